/*
 * Reads clients, employees, forms and variants from section files under an accounting data folder
 * and turns the user's pick into result records. Paths are resolved in steps, first the client's
 * folder under the data folder, then a file inside that folder, and a path that does not resolve
 * becomes an empty string. Section lines are split at "=" into pick entries or, for the picked
 * taxpayer, rewritten into the keys and values the forms use. ApplyPick then merges such lines
 * into a list under a prefix.
 */
#include "import/accounting/accountingdata.h"

#include "import/accounting/accountingpaths.h"

#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"

#include <QDate>

#include <algorithm>

namespace orv {

namespace {

QString fileIn(const QString& root, const QString& rel)
{
    const TAccountingPath p = ResolveAccountingPath(root, rel, QStringLiteral("sPodat.ini"));
    return p.Ok() ? p.Path : QString();
}

// Without "=" indexOf gives -1, and both keyOf and valueOf then return the whole line, whereas
// ValueOfPair would return an empty text.
QString keyOf(const QString& line) { return line.left(line.indexOf(u'=')); }
QString valueOf(const QString& line) { return line.mid(line.indexOf(u'=') + 1); }

} // namespace

std::vector<TPickEntry> AccountingClients(const QString& dataDir, bool emptyMeansProductData)
{
    std::vector<TPickEntry> out;
    QStringList lines = SectionLines(fileIn(dataDir, QStringLiteral("sPodat.ini")), QStringLiteral("nazwy"));
    if (lines.isEmpty() && emptyMeansProductData)
        lines << QStringLiteral("DANE0001.OBS=Katalog danych programu Blankiety ORV");
    for (const QString& line : lines) {
        // The four characters after the first four are the client's number: "DANE0001.OBS" gives
        // "0001".
        const QString folder = keyOf(line), name = valueOf(line), digits = folder.mid(4, 4);
        out.push_back({folder, digits + QStringLiteral(". ") + name, digits + name, {}});
    }
    // Text starts with those digits, so the list is ordered by client number and then by name.
    std::sort(out.begin(), out.end(), [](const TPickEntry& a, const TPickEntry& b) { return a.Text < b.Text; });
    return out;
}

std::vector<TPickEntry> AccountingEmployees(const QString& dataDir, const QString& client)
{
    std::vector<TPickEntry> out;
    const QString folder = fileIn(dataDir, client);
    // Stops here so that an empty folder is never used as the root for the next path.
    if (folder.isEmpty())
        return out;
    for (const QString& line : SectionLines(fileIn(folder, QStringLiteral("sPra.dta")), QStringLiteral("nazwy")))
        out.push_back({keyOf(line), valueOf(line), valueOf(line), {}});
    return out;
}

std::vector<TPickEntry> AccountingForms(const QString& dataDir, const QString& client, int year,
                                        const QStringList& symbols)
{
    std::vector<TPickEntry> out;
    const QString folder = fileIn(dataDir, client);
    if (folder.isEmpty())
        return out;
    const QString fri = fileIn(folder, QStringLiteral("ROK%1/DANEFORM.FRI").arg(year));
    for (const QString& symbol : symbols)
        for (const QString& line : SectionLines(fri, symbol))
            out.push_back({QString::number(year) + keyOf(line), valueOf(line), valueOf(line), symbol});
    return out;
}

bool PickSearchMatches(const QString& candidate, const QString& search)
{
    QString c = candidate.toUpper();
    // Marks are taken out of the candidate so that "jankow" finds "Jan Kow". An empty search
    // matches every candidate.
    for (QChar ch : {u' ', u'"', u',', u'.', u'/', u'`'})
        c.remove(ch);
    return c.contains(search.toUpper());
}

QString FormatPickedValue(const QString& key, const QString& value)
{
    static const char* kRenames[][2] = {
        {"NIP_f", "nip"},         {"miejsc_f", "miejsc"},   {"dataUr", "data_ur"},   {"kraj_f", "kraj"},
        {"powiat_f", "powiat"},   {"woj_f", "woj"},         {"poczta_F", "poczta"},  {"kodPoczt_f", "kod_p"},
        {"kodPoczt", "kod_p"},    {"nrDomu_f", "nr_domu"},  {"nrLok_f", "nr_lok"},   {"nrDomu", "nr_domu"},
        {"nrLok", "nr_lok"},      {"gmina_f", "gmina"},     {"ulica_f", "ulica"},    {"US_f", "urzadSkarb"},
        {"US", "urzadSkarb"},     {"konto_bank_us_f", "konto_bank_us"}, {"telefon_f", "telefon"}};
    QString v = value;
    // Tested on the key as read, before renaming. A value that is not a valid dd-MM-yyyy date
    // stays as it was.
    if (key.left(4).compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const QDate d = QDate::fromString(value, QStringLiteral("dd-MM-yyyy"));
        if (d.isValid())
            v = floatToStr(dayNumberFromDate(d));
    }
    QString k = key;
    for (const auto& r : kRenames)
        if (key.compare(QLatin1String(r[0]), Qt::CaseInsensitive) == 0) {
            k = QString::fromLatin1(r[1]);
            break;
        }
    return k + u'=' + v;
}

QStringList PickedLines(const QString& dataDir, const QString& client, const QString& idPrac, const QString& idWariant)
{
    const QString folder = fileIn(dataDir, client);
    if (folder.isEmpty())
        return {};
    // A given employee id decides alone and idWariant is then ignored; otherwise the variant's
    // section is read.
    const QStringList raw = idPrac.isEmpty()
                                ? SectionLines(fileIn(folder, QStringLiteral("danest.dta")), QStringLiteral("wariant-") + idWariant)
                                : SectionLines(fileIn(folder, QStringLiteral("prac.dta")), QStringLiteral("prac_") + idPrac);
    QStringList out;
    for (const QString& line : raw)
        out << FormatPickedValue(keyOf(line), valueOf(line));
    return out;
}

void ApplyPick(QStringList& picked, const QStringList& dataList, const QString& prefix)
{
    // Lines of an earlier pick under this prefix go first, so a new pick replaces them instead of
    // adding to them. An empty prefix matches every line and clears the list.
    picked.erase(std::remove_if(picked.begin(), picked.end(), [&](const QString& l) { return l.startsWith(prefix); }),
                 picked.end());
    // Goes backwards, so the lines are appended in the reverse of dataList's order.
    for (qsizetype i = dataList.size() - 1; i >= 0; --i) {
        QString line = dataList[i];
        line.replace(QStringLiteral("nip="), QStringLiteral("NIP_PESEL="), Qt::CaseInsensitive);
        picked << prefix + line;
    }
}

QStringList AccountingVariants(const QString& dataDir, const QString& client)
{
    const QString folder = fileIn(dataDir, client);
    // Returns the lines undivided, from the same file whose "wariant-" sections PickedLines reads.
    return folder.isEmpty() ? QStringList() : SectionLines(fileIn(folder, QStringLiteral("danest.dta")), QStringLiteral("warianty"));
}

void FillTaxpayerPick(TResultWyborPodatLubPrac& r, const QString& dataDir, const QString& client,
                      const QString& clientText, const QString& idPrac, const QString& employeeName,
                      const QString& idWariant, const QString& nameWariant)
{
    const QString folder = fileIn(dataDir, client);
    r.SubFolder = client;
    // The slash is added only to a resolved folder; otherwise the path stays empty and does not
    // become "/".
    r.PodatPath = folder.isEmpty() ? QString() : folder + u'/';
    r.DataList.clear();
    r.IdPrac = idPrac;
    r.IdWariant = idWariant;
    r.NameWariant = nameWariant;
    // An employee takes precedence over a variant, though the variant's id and name are recorded
    // either way. With neither, DataList stays empty.
    if (!idPrac.isEmpty()) {
        r.Caption = clientText + QStringLiteral(" / ") + employeeName;
        r.DataList = PickedLines(dataDir, client, idPrac, QString());
    } else {
        r.Caption = clientText + (nameWariant.isEmpty() ? QString() : QStringLiteral(" / ") + nameWariant);
        if (!idWariant.isEmpty())
            r.DataList = PickedLines(dataDir, client, QString(), idWariant);
    }
}

void ConfirmFormPick(TResultWyborFormularzaKT& r, const QString& dataDir, const QString& client, const TPickEntry& form)
{
    r.SubFolder = client;
    const QString folder = fileIn(dataDir, client);
    r.PodatPath = folder.isEmpty() ? QString() : folder + u'/';
    r.DataList.clear();
    // Undoes the key built by AccountingForms: "20237" gives the folder "ROK2023/" here and the
    // form id "7" below.
    r.FormulPath = folder.isEmpty() ? QString() : r.PodatPath + QStringLiteral("ROK") + form.Key.left(4) + u'/';
    r.IdFormul = form.Key.mid(4);
    r.SymbolFormul = form.Symbol;
    r.FormulCaption = form.Text;
}

} // namespace orv
