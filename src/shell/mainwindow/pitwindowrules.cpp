/*
 * Rules a document window uses for its data files, calculators and payment orders.
 * MakeFileNameFromData proposes a name from the open returns and the people in them, CleanSaveName
 * replaces characters in a name, and IsInvalidDataFileName tests a path. PaymentOrderText stands
 * apart: it turns a parameter string into the saved lines of a payment order. The functions keep
 * no state between calls.
 */
#include "shell/mainwindow/pitwindowrules.h"

#include "docwindow/formulwindow.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/settings/apliparams.h"
#include "import/builder/tdoc.h"

#include <QFileInfo>
#include <typeinfo>

namespace orv {

QString PITAppName()
{
    return QString::fromLatin1(kEditionName);
}

QString PITDataFileExt()
{
    return u'.' + PITAppName();
}

// Captions of the returns come first, then the names. Captions X and Y with 1@imie1 "Ewa" and
// 2@imie1 "Jan" give "X; Y, Ewa, Jan". The result may still hold characters that CleanSaveName
// replaces.
QString MakeFileNameFromData(const TFrame_FormulWindow& frame)
{
    QStringList links;
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        QStringList own;
        if (const TCustomFormulCalc* calc = frame.FormulCalcOf(frame.Document(i)))
            calc->LinkSymbolsDataSaveToStrings(own, false);
        // Whole lines are compared, so two documents with different values for one name both stay
        // in the list; the lookup below then takes the earlier one.
        for (const QString& line : own)
            if (!links.contains(line))
                links << line;
    }
    const auto link = [&](const char* name) {
        const QString prefix = QString::fromLatin1(name) + u'=';
        for (const QString& l : links)
            if (l.startsWith(prefix, Qt::CaseInsensitive))
                return l.mid(prefix.size());
        return QString();
    };
    QString text;
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        const TFormulData* d = frame.Document(i);
        if (!d->MainDatas().isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += d->GetShortCaption(true);
    }
    const std::pair<const char*, const char*> parts[] = {
        {"1@imie1", ", "}, {"1@nazwisko", " "}, {"2@imie1", ", "}, {"2@nazwisko", " "}};
    for (const auto& [name, separator] : parts) {
        const QString v = link(name);
        if (v.isEmpty())
            continue;
        // The separator goes in only after existing text, so a missing caption or first name
        // leaves no stray comma in front.
        if (!text.isEmpty())
            text += QLatin1String(separator);
        text += v;
    }
    return text;
}

// Meant for a bare name, not a path, since separators are replaced as well: "a/b:c" becomes
// "a_b_c".
QString CleanSaveName(const QString& name)
{
    QString s = name;
    for (QChar c : {u'\'', u'"', u':', u'?', u'*', u'\\', u'/'})
        s.replace(c, u'_');
    return s;
}

bool IsInvalidDataFileName(const QString& fileName)
{
    // The argument may be a full path, so "/" and ":" pass here. A backslash is tested only in the
    // last part, and a path ending in "/" fails because that part is empty.
    for (QChar c : {u'<', u'>', u'"', u'?', u'*', u'|'})
        if (fileName.contains(c))
            return true;
    const QString name = QFileInfo(fileName).fileName();
    return name.contains(u'\\') || name.isEmpty();
}

QString InvalidFileNameMessage(const QString& fileName)
{
    return QStringLiteral("Nazwa pliku: \n") + fileName + QStringLiteral("\n jest nieprawidłowa. Proszę poprawić");
}

QString OverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("Plik danych o nazwie: \n") + fileName + QStringLiteral("\njest już na dysku.\n\nCzy nadpisać ?");
}

bool ViewOnlyRuleApplies(const TFrame_FormulWindow& frame)
{
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        const TCustomFormulCalc* calc = frame.FormulCalcOf(frame.Document(i));
        // typeid matches the exact class, so a calculator derived from TFormulCalc does not count,
        // as it would with dynamic_cast. One document with a plain or missing calculator is
        // enough; an empty frame gives false.
        if (!calc || typeid(*calc) == typeid(TFormulCalc))
            return true;
    }
    return false;
}

QStringList PaymentOrderText(const QString& params)
{
    QHash<QString, QString> values;
    // "&nbsp;" stands for a blank; taken before the split, or its "&" would
    // cut the value in two.
    QString text = params;
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    text.replace(QChar(0x00A0), u' ');
    // Pairs split at "&"; a double-quoted value may hold one.
    QString current;
    bool quoted = false;
    QStringList pairs;
    for (QChar c : text) {
        // Quotes only switch the splitting off and on and are not kept: nazwa="A&B"&konto=1 gives
        // the pairs nazwa=A&B and konto=1.
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (c == u'&' && !quoted) {
            pairs << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last pair has no "&" after it, so it is added here.
    pairs << current;
    for (const QString& p : pairs) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq <= 0)
            continue;
        // Names are lower-cased to match the lookups below, a repeated name keeps its last value,
        // and a value may itself contain "=".
        values.insert(p.left(eq).toLower(), p.mid(eq + 1));
    }
    // The command's value is compared with case; another command, or none, gives an empty list.
    if (values.value(QStringLiteral("cmd")) != QLatin1String("BPW"))
        return {};
    // The program's payment order (one order on a sheet): recipient in
    // boxes 1 and 2, account in 3, title in 13 and its rest in 33.
    TDoc doc;
    doc.Symbol = QStringLiteral("USP1_2");
    doc.Alias = QStringLiteral("BPW");
    // Recipient, account and title are written even when absent, as empty text; the two
    // continuation boxes are set only when their parameter was given.
    doc.SetTekst(1, values.value(QStringLiteral("nazwa")));
    if (values.contains(QStringLiteral("nazwa2")))
        doc.SetTekst(2, values.value(QStringLiteral("nazwa2")));
    doc.SetTekst(3, values.value(QStringLiteral("konto")));
    doc.SetTekst(13, values.value(QStringLiteral("tytul")));
    if (values.contains(QStringLiteral("tytul2")))
        doc.SetTekst(33, values.value(QStringLiteral("tytul2")));
    QStringList lines;
    doc.SaveToStrings(lines);
    return lines;
}

} // namespace orv
