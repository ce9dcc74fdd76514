/*
 * Turns the wizard's document list into real documents in a window frame. One pass over the list
 * loads each record's project, gives returns their alias and links each to the return before it,
 * and hangs annexes on the returns whose ids they carry, so a return must stand in the list before
 * its annexes. Captions are set along the way; the settlement type is written and the returns are
 * calculated once the pass is over.
 */
#include "shell/wizard/newset.h"

#include "docwindow/formulwindow.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/rules/aliascaptions.h"
#include "foundation/platform/userprompts.h"

namespace orv {

// Separate ifs let a variant override its base mode: wspolne and wspolneWdow together give 3 and
// then 6, malzonkow with separacja gives 4 and then 5.
int SettlementType(bool samotne, bool wspolne, bool wspolneWdow, bool malzonkow, bool separacja)
{
    int type = 1;
    if (samotne)
        type = 2;
    if (wspolne)
        type = 3;
    if (wspolneWdow)
        type = 6;
    if (malzonkow)
        type = 4;
    if (separacja)
        type = 5;
    return type;
}

int SettlementType(const TWizardModes& m)
{
    return SettlementType(m.Samotne, m.Wspolne, m.WspolneWdow, m.Malzonkow, m.Separacja);
}

void SetDocumentShortCaption(TFormulData* data, bool taxpayerIsHusband, bool spouseUnknown)
{
    if (!data)
        return;
    QStringList mains;
    for (const TFormulData* m : data->MainDatas()) {
        QString c = AliasCaption(m->AliasSymbol(), QString(), spouseUnknown, taxpayerIsHusband);
        if (c.isEmpty())
            c = m->GetShortCaption(true);
        // Mains that share a caption are named once in the joined text.
        if (!mains.contains(c))
            mains << c;
    }
    const QString caption =
        AliasCaption(data->AliasSymbol(), mains.join(QStringLiteral(", ")), spouseUnknown, taxpayerIsHusband);
    data->UserShortCaption = caption;
    data->SetClipboard(QStringLiteral("ShortUserCaption"), caption);
}

namespace {

// The rental-only PIT-28 is the PIT-28 edition with box 1006 "N".
QString returnAlias(const QString& alias)
{
    if (alias == QLatin1String("P28N_18"))
        return QStringLiteral("P28_18");
    if (alias == QLatin1String("P28N_18_M"))
        return QStringLiteral("P28_18_M");
    return alias;
}

void setBox(TFormulData* doc, const char* box, const QString& value)
{
    // The box itself, not one of the squares that share its number.
    if (TFormulField* f = doc->FieldList.FieldBySymbol(QString::fromLatin1(box), QString(), true))
        f->SetValue(value);
}

} // namespace

bool CreateNewSetDocuments(TFrame_FormulWindow& frame, TDocumentList& list, const TWizardModes& modes,
                           bool userInterface)
{
    const int settlementType = SettlementType(modes);
    const bool husband = modes.Wspolne || modes.WspolneWdow;
    const bool spouseUnknown = modes.Malzonkow || modes.Separacja;
    QString method = QStringLiteral("01");
    // The widow variant is tested first because TNewDeclarationLogic reports it together with
    // Wspolne, which would otherwise choose "001".
    if (modes.WspolneWdow)
        method = QStringLiteral("0001");
    else if (modes.Wspolne)
        method = QStringLiteral("001");
    else if (modes.Samotne)
        method = QStringLiteral("00001");
    frame.RemoveFormuls();
    TFormulData* lastMain = nullptr;
    QVector<TFormulData*> returns;
    for (int i = 0; i < list.Count(); ++i) {
        const TRDocumentList& e = list.GetItems(i);
        const bool first = frame.DocumentCount() == 0;
        if (!e.MainFormuls.isEmpty()) {
            TFormulData* doc = nullptr;
            // Only the first named return decides whether the annex is loaded; later ids that find
            // no document are skipped when connecting.
            if (list.MainDataById(e.MainFormuls.front()))
                doc = frame.LoadProject(e.FileName + QStringLiteral(".AFDef"), nullptr, !first, false, userInterface);
            if (!doc) {
                AppMessageBox(QStringLiteral("Nie znalazłem formularza: ") + e.Alias + QStringLiteral("!"),
                              QStringLiteral("UWAGA !"), mb::IconError);
                continue;
            }
            list.SetFormulDatas(i, doc);
            for (int m : e.MainFormuls)
                if (TFormulData* main = list.MainDataById(m))
                    frame.ConnectSubDataToMainData(doc, e.Alias, main);
            SetDocumentShortCaption(doc, husband, spouseUnknown);
            continue;
        }
        // Taken before lastMain moves on: of three returns the second is linked to the first and
        // the third to the second.
        TFormulData* link = lastMain;
        const QString alias = returnAlias(e.Alias);
        TFormulData* doc = frame.LoadProject(e.FileName + QStringLiteral(".AFDef"), nullptr, !first, false,
                                             userInterface);
        if (!doc) {
            AppMessageBox(QStringLiteral("Nie znalazłem projektu formularza o symbolu: ") + e.Alias +
                              QStringLiteral("!"),
                          QStringLiteral("UWAGA !"), mb::IconError);
            // A missing return ends the work here: documents already loaded stay in the frame,
            // without a settlement type and without the CalcAll run.
            return false;
        }
        list.SetMainDatas(i, doc);
        list.SetFormulDatas(i, doc);
        lastMain = doc;
        returns << doc;
        doc->SetAliasSymbol(alias.isEmpty() ? doc->ProjectSymbol : alias);
        // The calculation object is fetched only after this call, and takes the final alias,
        // including the ProjectSymbol fallback.
        frame.CreateCalcFormuls();
        if (TCustomFormulCalc* c = frame.FormulCalcOf(doc))
            c->SetAliasSymbol(doc->AliasSymbol());
        if (link)
            doc->AddLinkedData(link);
        SetDocumentShortCaption(doc, husband, spouseUnknown);
        if (doc->ProjectSymbol == QLatin1String("PIT36_20") || doc->ProjectSymbol == QLatin1String("PIT37_20"))
            setBox(doc, "6", method);
        // The list's own alias tells the editions apart, since the local one is already folded:
        // P28N_18_M becomes P28_18_M but still puts "N" in the box.
        if (alias == QLatin1String("P28_18") || alias == QLatin1String("P28_18_M"))
            setBox(doc, "1006", e.Alias.startsWith(QLatin1String("P28N")) ? QStringLiteral("N") : QString());
    }
    // Runs over annexes too; setBox passes over documents without this box.
    for (int i = 0; i < frame.DocumentCount(); ++i)
        setBox(frame.Document(i), "1005", QString::number(settlementType));
    frame.CalcAll(returns, false);
    // Cleared last, so that filling and calculating do not leave a new set marked as changed.
    for (int i = 0; i < frame.DocumentCount(); ++i)
        frame.Document(i)->SetChanged(false);
    return true;
}

} // namespace orv
