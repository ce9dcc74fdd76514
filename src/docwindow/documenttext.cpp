#include "docwindow/documenttext.h"

#include "formmodel/formuldata.h"
#include "foundation/textutils.h"
#include "foundation/uniqueid.h"

namespace orv {

// Stand-in until the form model writes its own text: the document id, the
// stored links and one "symbol=value" line per box.
void SaveDocumentText(TFormulData& doc, QStringList& s, bool withNull, bool sysValues, bool extSymbols)
{
    Q_UNUSED(extSymbols);
    if (doc.ID.isEmpty())
        doc.ID = UniqueId();
    s << QStringLiteral("[PARAM]") << QStringLiteral("ID=") + doc.ID;
    for (const TFormulData* m : doc.MainDatas())
        s << QStringLiteral("MD=") + m->ID;
    for (const TFormulData* l : doc.LinkedDatas())
        s << QStringLiteral("LD=") + l->ID;
    s << QStringLiteral("[FormulData]");
    for (int i = 0; i < doc.FieldList.Count(); ++i) {
        const TFormulField* f = doc.FieldList[i];
        if (f->NoSave)
            continue;
        const QString v = sysValues ? f->ValueSys() : f->ValueText();
        if (v.isEmpty() && !withNull)
            continue;
        s << f->LongSymbol() + u'=' + v;
    }
}

int LoadDocumentText(TFormulData& doc, const QStringList& s)
{
    enum { None, Param, Data } part = None;
    int i = 0;
    for (; i < s.size(); ++i) {
        const QString& line = s[i];
        if (line == QLatin1String("[ENDDATA]")) {
            ++i;
            break;
        }
        if (line == QLatin1String("[PARAM]")) {
            part = Param;
            continue;
        }
        if (line == QLatin1String("[FormulData]")) {
            part = Data;
            continue;
        }
        if (line.startsWith(u'[')) {
            part = None;
            continue;
        }
        const QString name = NameOfPair(line), value = ValueOfPair(line);
        if (part == Param) {
            if (name == QLatin1String("ID"))
                doc.ID = value;
            else if (name == QLatin1String("MD"))
                doc.MainDataIDs << value;
            else if (name == QLatin1String("LD"))
                doc.LinkedDataIDs << value;
            else if (name == QLatin1String("Err3"))
                doc.Err.Add(value, fe_UserTextError3);
        } else if (part == Data) {
            QString symbol, sub;
            SplitLongSymbol(name, symbol, sub);
            if (TFormulField* f = doc.GetField_(symbol, sub))
                f->SetValue(value);
        }
    }
    return i;
}

} // namespace orv
