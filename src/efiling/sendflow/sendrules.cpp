/*
 * Answers questions about one return and its annexes by reading box texts and form symbols, and
 * builds a few texts for the user and for mail. Most of the decisions hang on exact ProjectSymbol
 * values, so a form whose symbol is not named here falls to the default of each function.
 * BoxNumber and ChosenOption are the two readers of boxes; the annex, correction and taxation
 * rules rest on them. Nothing is stored between calls and the data passed in is not changed.
 */
#include "efiling/sendflow/sendrules.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/text/textutils.h"

#include <QFileInfo>

namespace orv {

// The whole trimmed text must parse as an int: " 2 " gives 2, while "2,50" gives 0, just like an
// empty or missing box.
int BoxNumber(const TFormulData& d, const QString& symbol) {
    TFormulField* f = d.GetField_(symbol, QString());
    if (!f)
        return 0;
    bool ok = false;
    const int n = f->ValueText().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool ListedWithReturn(const TFormulData& ret, const TFormulData& annex) {
    const QString r = ret.ProjectSymbol, a = annex.ProjectSymbol;
    // The three arguments are the box symbols of the same claim in P28_18, PIT36_20 and PIT37_20,
    // in that order. Under any other return the claim counts as not made.
    auto claimed = [&](const char* p28, const char* p36, const char* p37) {
        if (r == u"P28_18")
            return BoxNumber(ret, QString::fromLatin1(p28)) > 0;
        if (r == u"PIT36_20")
            return BoxNumber(ret, QString::fromLatin1(p36)) > 0;
        if (r == u"PIT37_20")
            return BoxNumber(ret, QString::fromLatin1(p37)) > 0;
        return false;
    };
    if (a == u"PITD_24")
        return claimed("131", "315", "138");
    if (a == u"PIT2K_8")
        return claimed("132", "316", "139");
    return true;
}

QDate DeadlineOf(const QString& projectSymbol) {
    QDate d = projectSymbol == u"P28_18" ? QDate(2015, 1, 31) : QDate(2015, 4, 30);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. 31 January 2015 is a Saturday and moves
    // to 2 February; 30 April 2015 is a Thursday and stays. Public holidays are not considered.
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

// Returns the position of the single '1' in the box text: "0010" gives 2. A '1' at position 0
// gives 0 too, so it reads the same as no choice.
int ChosenOption(const TFormulData& d, const QString& symbol) {
    TFormulField* f = d.GetField_(symbol, QString());
    if (!f)
        return 0;
    const QString t = f->ValueText();
    if (t.count(u'1') != 1)
        return 0;
    return t.indexOf(u'1');
}

// The deciding box depends on the form: "10" in the first pair, "6" in the others. In the first
// pair box "6" holds the taxation method instead, so the two groups cannot be merged.
bool IsCorrection(const TFormulData& d) {
    const QString s = d.ProjectSymbol;
    if (s == u"PIT37_20" || s == u"PIT36_20")
        return ChosenOption(d, QStringLiteral("10")) == 2;
    if (s == u"P36L_10" || s == u"PIT38_10" || s == u"PIT39_6" || s == u"P28_18" || s == u"P16A_8")
        return ChosenOption(d, QStringLiteral("6")) == 2;
    return false;
}

int TaxationMethod(const TFormulData& d) {
    if (d.ProjectSymbol != u"PIT37_20" && d.ProjectSymbol != u"PIT36_20")
        return 1;
    switch (ChosenOption(d, QStringLiteral("6"))) {
    case 2:
    case 3: return 2;
    case 4: return 4;
    default: return 1;
    }
}

QStringList AttachmentLimitQuestions(const TFormulData& ret) {
    auto count = [&](const char* sym) {
        int n = 0;
        // A null annex slot is skipped.
        for (int i = 0; i < ret.SubDataCount(); ++i)
            n += ret.SubData(i) && ret.SubData(i)->ProjectSymbol == QLatin1String(sym) ? 1 : 0;
        return n;
    };
    QStringList q;
    // The first two checks are independent, so one PIT36_20 return can yield two questions. Two
    // PITM_6 annexes pass, a third brings the question.
    if (ret.ProjectSymbol == u"PIT36_20" && count("PITM_6") > 2)
        q << QStringLiteral("UWAGA ! Do zeznania PIT-36 załączono więcej niż 2 załączniki PIT/M. Obecnie system e-Deklaracji Min.Fin. nie przyjmuje więcej niż 2 załączniki PIT/M! Wysłanie zeznania nie może być poprawie zrealizowane!");
    if (ret.ProjectSymbol == u"PIT36_20" && count("SSER_2") > 1)
        q << QStringLiteral("UWAGA ! Do zeznania PIT-36 załączono dwie deklaracje SSE-R. Program umożliwia wysłanie tylko jednej deklaracji SSE-R załączonej do zeznania PIT-36!");
    if (ret.ProjectSymbol == u"P28_18" && count("P28A_15") > 1)
        q << QStringLiteral("UWAGA ! Do zeznania PIT-28 załączono więcej niż jeden załaczniki PIT-28/A. Obecnie system e-Deklaracji Min.Fin. przyjmuje tylko jeden załącznik PIT-28/A! Wysłanie zeznania nie może być poprawie zrealizowane!");
    return q;
}

QString ErrorsQuestion(const QStringList& errors) {
    QStringList lines;
    for (int i = 0; i < errors.size(); ++i) {
        QString l = errors[i];
        // The items read as one sentence: "Brak A" and "Brak B" become "- Brak A," and "- brak
        // B.".
        if (i > 0 && !l.isEmpty())
            l[0] = l[0].toLower();
        lines << QStringLiteral("- ") + l + (i + 1 < errors.size() ? QStringLiteral(",") : QStringLiteral("."));
    }
    return QStringLiteral("UWAGA!\n\n%1\n\nAby powrócić i naprawić błędy, naciśnij Tak.").arg(lines.join(u'\n'));
}

QString MailAttachmentName(const QString& dataFileName, const QString& dnSwitch, const QString& defaultName) {
    const QString ext = QStringLiteral(".ZEZNIK2014NG");
    QString name = QFileInfo(dataFileName).fileName();
    if (name.isEmpty())
        name = dnSwitch;
    if (name.isEmpty())
        name = defaultName;
    if (name.isEmpty())
        name = QStringLiteral("Zeznanie");
    // Only a file name: a DN switch naming a folder cannot lead the file elsewhere.
    name = QFileInfo(name).fileName();
    name.replace(u',', u' ').replace(u';', u' ');
    // Another last suffix is replaced, not kept: "a,b.dat" becomes "a b.ZEZNIK2014NG".
    if (!name.endsWith(ext, Qt::CaseInsensitive))
        name = QFileInfo(name).completeBaseName() + ext;
    return name;
}

QString MailSubject(const QString& attachmentName) {
    return QStringLiteral("Zeznanie(a) ") + QFileInfo(attachmentName).completeBaseName();
}

QString MailBody(const QString& applicationTitle, const QString& downloadPage) {
    return QStringLiteral("To jest plik danych z zeznaniem podatkowym, który może być otwarty przy pomocy programu \"") + applicationTitle
           + QStringLiteral("\" do pobrania z ") + downloadPage + QStringLiteral(" .");
}

// Items without '=' are dropped; the others keep their order, and a repeated field stays repeated.
std::vector<std::pair<QString, QString>> UPOPrintPairs(const QString& commaText) {
    std::vector<std::pair<QString, QString>> out;
    for (const QString& item : SplitCommaText(commaText))
        if (item.contains(u'='))
            out.emplace_back(NameOfPair(item), ValueOfPair(item));
    return out;
}

} // namespace orv
