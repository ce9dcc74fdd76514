/*
 * Builds a 2014 PIT-36 or PIT-36L from the PIT-5 and PIT-5L forms of November and December.
 * UpdateDataList offers the usable export files, and CzytajDane2013 reads the taxpayer and then,
 * if needed, the spouse from the INI that TworzIniFile supplies. ImportujFormularz sends each form
 * by its alias to code that creates documents and adds amounts to totals kept per person, index 0
 * for the taxpayer and 1 for the spouse. The order matters: monthly needs the documents made from
 * the December forms, and RozmiescKwoty runs once the totals of both are complete.
 */
#include "import/ledger/importtramel.h"

#include "import/accounting/accountingpaths.h"
#include "foundation/platform/safefile.h"

#include "foundation/settings/inifile.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/textcodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

// A tenth of a grosz, smaller than any real amount; businessRow uses it to tell zero from not
// zero.
const Currency kTiny = Currency::fromRaw(10); // 0.001 zł


// Month 3 of "kwota" gives "kwota03".
QString monthKey(const char* stem, int month) { return QString::fromLatin1(stem) + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

Currency amount(const importdata::TFormulDataList& l, int box) { return ReadImportAmount(l.GetValues(QString::number(box))); }

} // namespace

// The path is empty when the data folder does not exist or the name is refused, which
// UpdateDataList takes as nothing to offer.
QString TImportTRAMEL::tramelDir() const { return ResolveAccountingPath(AccountingDataDir, QStringLiteral("TRAMEL"), QString()).Path; }

void TImportTRAMEL::UpdateDataList()
{
    DataList.clear();
    const QString dir = tramelDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    const QStringList files = QDir(dir).entryList({QStringLiteral("1*.DTA"), QStringLiteral("1*.dta")}, QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase);
    QStringList seen;
    for (const QString& name : files) {
        if (seen.contains(name))
            continue;
        seen << name;
        const QString full = QDir(dir).filePath(name);
        // An export that cannot be read (oversized, unreadable) is not
        // offered; the others still are.
        try {
            auto ini = OpenAccountingIni(full);
            const int count = ini->ReadInteger(QStringLiteral("Formularze"), QStringLiteral("Count"), 0);
            bool usable = false;
            // One form dated 1 November or 1 December 2014 is enough, and the search stops there.
            // The limit of 1000 keeps a wrong Count in the file from holding up the list.
            for (int i = 1; i <= count && i <= 1000 && !usable; ++i) {
                const QString date = ini->ReadString(QStringLiteral("Form_%1").arg(i), QStringLiteral("Date"));
                usable = date == QLatin1String("01112014") || date == QLatin1String("01122014");
            }
            const QString nazwa = ini->ReadString(QStringLiteral("podatnik"), QStringLiteral("nazwa"));
            if (!usable || nazwa.isEmpty())
                continue;
            // Only an ident of exactly two items adds a number to the shown name, and it is the
            // second item.
            const QStringList ident =
                CommaTextItems(ini->ReadString(QStringLiteral("podatnik"), QStringLiteral("ident")));
            DataList << full + u'=' + nazwa + (ident.size() == 2 ? QStringLiteral(" (nip:") + ident[1] + u')' : QString());
        } catch (const std::exception& e) {
            Report.Skipped(name, QString::fromUtf8(e.what()));
        }
    }
}

QString TImportTRAMEL::GetFileNameByIndex(int index) const
{
    // An index outside the list gives an empty line and so an empty file name.
    const QString line = DataList.value(index);
    return line.left(line.indexOf(u'='));
}

int TImportTRAMEL::GetIndexByFileName(const QString& fileName) const
{
    for (int i = 0; i < DataList.size(); ++i)
        if (GetFileNameByIndex(i) == fileName)
            return i;
    return -1;
}

QString TImportTRAMEL::CheckChoice() const
{
    if (FFileName[0].isEmpty())
        return QStringLiteral("Wybierz dane do importowania.");
    // Two empty names cannot meet here, since an empty first one was refused above.
    if (FFileName[0] == FFileName[1])
        return QStringLiteral("Dla podatnika i małżonka wybrano te same dane !.");
    return {};
}

std::unique_ptr<TIniFile> TImportTRAMEL::TworzIniFile(int n)
{
    // Persons are numbered from 1, the names from 0. Null tells CzytajDane2013 that there is
    // nothing to read for this person.
    const QString& name = FFileName[size_t(n - 1)];
    if (name.isEmpty())
        return nullptr;
    return OpenAccountingIni(name);
}

bool TImportTRAMEL::CzytajDane2013()
{
    SposRozlicz = trPodatnika;
    // The first flag set wins, in this order. The result is only a starting point:
    // ImportujFormularz may still change SposRozlicz when it meets a PIT-5L.
    if (CzyWspolne)
        SposRozlicz = trWspolne;
    else if (CzyOsobne)
        SposRozlicz = trMalzonkow;
    else if (CzySamotne)
        SposRozlicz = trSamotne;
    RKwoty = TRKwoty();
    const QString sPodat = ResolveAccountingPath(AccountingDataDir, QStringLiteral("sPodat.ini"), QString()).Path;
    const QStringList kody = SectionLines(sPodat, QStringLiteral("kody"));
    for (int n = 1; n <= 2; ++n) {
        if (n == 2 && !CzyWspolne && !CzyOsobne)
            break;
        std::unique_ptr<TIniFile> ini = TworzIniFile(n);
        // Ends the loop, not just this turn: without the taxpayer's data the spouse's are not read
        // either.
        if (!ini)
            break;
        const int r = n - 1;
        const QString who = n == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
        Report.Read(ini->FileName().isEmpty()
                        ? QStringLiteral("formularze PIT-5 %1 z programu Kantorek ORV").arg(who)
                        : QStringLiteral("dane %1 z pliku %2").arg(who, QFileInfo(ini->FileName()).fileName()));
        // a. The client's data variant: the PESEL.
        const QString ident = ini->ReadString(QStringLiteral("podatnik"), QStringLiteral("ident"));
        QString folder;
        // A line of [kody] is "folder=ident", so the client's folder is found from the ident,
        // without regard to case, and the first match wins. Only an export without an ident names
        // its folder itself, as the INI built in memory by TImportPIT5zKT does.
        if (!ident.isEmpty()) {
            for (const QString& line : kody) {
                const qsizetype eq = line.indexOf(u'=');
                if (eq > 0 && line.mid(eq + 1).compare(ident, Qt::CaseInsensitive) == 0) {
                    folder = line.left(eq);
                    break;
                }
            }
        } else {
            folder = ini->ReadString(QStringLiteral("podatnik"), QStringLiteral("subfolder"));
        }
        if (!folder.isEmpty()) {
            const TAccountingPath client = ResolveAccountingPath(AccountingDataDir, folder, ini->FileName());
            if (!client.Ok()) {
                Report.Skipped(QStringLiteral("dane identyfikacyjne ") + who, client.Error);
            } else {
                const QString danest = ResolveAccountingPath(client.Path, QStringLiteral("DANEST.DTA"), QString()).Path;
                const QStringList variants = SectionLines(danest, QStringLiteral("warianty"));
                QString variant;
                // With one variant or none there is nothing to ask, and number 1 is assumed.
                if (variants.size() < 2) {
                    variant = QStringLiteral("1");
                } else if (Prompts.Choose) {
                    QStringList names;
                    for (const QString& v : variants)
                        names << v.mid(v.indexOf(u'=') + 1);
                    // The user sees only the names, so the answer is an index into variants, from
                    // which the id is taken. An answer outside the list leaves the variant empty,
                    // and the PESEL is then reported as skipped.
                    const int i = Prompts.Choose(QStringLiteral("Wybierz \"wariant\" danych ") + who, names);
                    if (i >= 0 && i < variants.size())
                        variant = variants[i].left(variants[i].indexOf(u'='));
                }
                const QString pesel = variant.isEmpty() ? QString()
                                                        : OpenAccountingIni(danest)->ReadString(
                                                              QStringLiteral("wariant-") + variant, QStringLiteral("pesel"));
                if (!pesel.isEmpty())
                    LinkSymbolData << QString::number(n) + QStringLiteral("_pesel=") + pesel;
                else
                    Report.Skipped(QStringLiteral("PESEL ") + who, QStringLiteral("nie wybrano wariantu danych lub brak numeru"));
            }
        }
        // b. The forms of November and December 2014.
        const int count = qBound(0, ini->ReadInteger(QStringLiteral("Formularze"), QStringLiteral("Count"), 0), 1000);
        QString lastSymbol;
        for (int i = 1; i <= count; ++i) {
            const QString section = QStringLiteral("Form_%1").arg(i);
            const QString symbol = ini->ReadString(section, QStringLiteral("symbol"));
            const QString date = ini->ReadString(section, QStringLiteral("date"));
            // Set before the form is tested, so a form skipped below still counts: monthly gets
            // the symbol of the last form listed, whatever its date.
            lastSymbol = symbol;
            QString alias;
            // The date is day, month, year without separators. For "01122014" the four characters
            // from position 4 are "2014" and the start "0112" means December, so a PIT5_15 gets
            // the alias PIT5_15_grudzien. A date on another day of the month leaves the alias
            // empty.
            if (date.mid(4, 4) == QLatin1String("2014") && (symbol == QLatin1String("PIT5_15") || symbol == QLatin1String("PIT5L_3"))) {
                if (date.startsWith(QLatin1String("0111")))
                    alias = symbol + QStringLiteral("_listopad");
                else if (date.startsWith(QLatin1String("0112")))
                    alias = symbol + QStringLiteral("_grudzien");
            }
            if (alias.isEmpty()) {
                Report.Skipped(QStringLiteral("formularz %1 z dnia %2").arg(symbol, date),
                               QStringLiteral("importuje się tylko PIT-5 i PIT-5L za listopad i grudzień 2014"));
                continue;
            }
            // The same form of the spouse becomes, for example, PIT5_15_grudzien_mal, which
            // ImportujFormularz handles in a branch of its own.
            if (n == 2)
                alias += QStringLiteral("_mal");
            QStringList lines;
            ini->ReadSectionValues(section, lines);
            ImportujFormularz(SavedFormBoxes(lines), symbol, alias);
        }
        // c. Monthly advances and interest.
        monthly(*ini, r, lastSymbol);
    }
    RozmiescKwoty();
    return true;
}

void TImportTRAMEL::monthly(TIniFile& ini, int r, const QString& lastSymbol)
{
    // In a joint return the spouse has no PIT-36 of their own; the figures go into the taxpayer's
    // document, in the boxes meant for the spouse.
    const bool jointSpouse = r == 1 && CzyWspolne;
    TDoc* d = nullptr;
    int adv = 0, intr = 0;
    if (lastSymbol == QLatin1String("PIT5_15")) {
        d = jointSpouse ? DocPIT36[0] : DocPIT36[size_t(r)];
        // First of twelve boxes in a row: advances fill 259-270 for the document's owner or
        // 271-282 for the joint spouse, and interest 235-246 or 247-258.
        adv = jointSpouse ? 271 : 259;
        intr = jointSpouse ? 247 : 235;
        const QString pesel = ini.ReadString(QStringLiteral("DaneIdent"), QStringLiteral("PESEL"));
        if (d && !pesel.isEmpty())
            d->SetTekst(quint16(jointSpouse ? 2 : 1), pesel);
    } else if (lastSymbol == QLatin1String("PIT5L_3")) {
        // PIT-36L is not filed jointly, so each person has a separate document and the box numbers
        // do not depend on the spouse.
        d = DocPIT36L[size_t(r)];
        adv = 81;
        intr = 69;
    }
    // No document means that no form read so far has created it, for example when only November
    // was given; the monthly amounts are then left out.
    if (!d)
        return;
    Currency sum;
    const bool hasAdv = ini.SectionExists(QStringLiteral("ZALICZKI"));
    const bool hasInt = ini.SectionExists(QStringLiteral("ODSETKI"));
    for (int m = 1; m <= 12; ++m) {
        if (hasAdv) {
            const Currency a = ReadImportAmount(ini.ReadString(QStringLiteral("ZALICZKI"), monthKey("kwota", m)));
            // Zeros are switched on for the advances alone, so a month without one is written as
            // "0.00". NZ must go back on at once, or the interest below and later amounts in this
            // document would show their zeros too.
            d->NZ = false;
            d->SetKwota(quint16(adv + m - 1), a);
            d->NZ = true;
            sum += a;
        }
        if (hasInt)
            d->SetKwota(quint16(intr + m - 1), ReadImportAmount(ini.ReadString(QStringLiteral("ODSETKI"), monthKey("kwota", m))));
    }
    // Replaces the advances collected from the forms instead of adding to them, as the twelve
    // months already give the year's total. A zero sum leaves the collected amount in place.
    if (!sum.isZero())
        Zaliczka[size_t(r)] = sum;
    if (hasAdv)
        Report.Placed(QStringLiteral("miesięczne zaliczki w %1 poz. %2-%3").arg(d->Alias).arg(adv).arg(adv + 11));
}

void TImportTRAMEL::identification(const importdata::TFormulDataList& l, const QString& prefix)
{
    static const char* kKeys[] = {"NIP_PESEL", "urzadskarb", "nazwisko", "imie1", "data_ur", "kraj",   "woj",   "powiat",
                                  "gmina",     "ulica",      "nr_domu",  "nr_lok", "miejsc", "kod_p", "poczta"};
    static const int kBoxes[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // The two tables run in parallel, so a key and its box must be added or removed together. For
    // the spouse, box 6 gives "2_nazwisko=" and its value; an empty box adds no line.
    for (size_t i = 0; i < std::size(kBoxes); ++i) {
        const QString v = l.GetValues(QString::number(kBoxes[i]));
        if (!v.isEmpty())
            LinkSymbolData << prefix + QString::fromLatin1(kKeys[i]) + u'=' + v;
    }
}

// Routes one form by its alias. December forms create the return where one is needed and pass on
// amounts and personal data; November forms only add their advance. An alias not known here is
// reported as skipped and changes nothing.
void TImportTRAMEL::ImportujFormularz(const importdata::TFormulDataList& l, const QString& symbol, const QString& a)
{
    // Created on the first call and found again later, so several forms of one person share a
    // single return.
    const auto make36 = [&](int r) {
        if (!DocPIT36[size_t(r)])
            DocPIT36[size_t(r)] = DodajDoc(QStringLiteral("PIT36_20"), r == 0 ? QStringLiteral("PIT36_20") : QStringLiteral("PIT36_20_M"), {});
        return DocPIT36[size_t(r)];
    };
    const auto make36L = [&](int r) {
        if (!DocPIT36L[size_t(r)])
            DocPIT36L[size_t(r)] = DodajDoc(QStringLiteral("P36L_10"), r == 0 ? QStringLiteral("P36L_10") : QStringLiteral("P36L_10_M"), {});
        return DocPIT36L[size_t(r)];
    };
    // A PIT-5L rules out settling jointly or as a single parent, so the choice falls back to
    // separate returns or to the taxpayer alone. The flags CzyWspolne and CzySamotne keep their
    // values, so later code that needs the outcome must look at SposRozlicz.
    const auto noJointLinear = [&] {
        if (SposRozlicz == trWspolne)
            SposRozlicz = trMalzonkow;
        if (SposRozlicz == trSamotne)
            SposRozlicz = trPodatnika;
    };
    if (a == QLatin1String("PIT5_15_grudzien")) {
        TDoc* d = make36(0);
        // A spouse with a PIT-36L cannot share this return, so the joint choice is dropped and box
        // 6 gets member 1 directly, stored as "01". Otherwise setBox6 fills the box.
        if (DocPIT36L[1]) {
            if (SposRozlicz == trWspolne)
                SposRozlicz = trMalzonkow;
            d->SetTak(6, TBits().set(1));
        } else {
            setBox6(d);
        }
        gatherPit5(l, 0);
        identification(l, QStringLiteral("1_"));
    } else if (a == QLatin1String("PIT5_15_grudzien_mal")) {
        // Tests SposRozlicz and not the flag, because a PIT-5L of the taxpayer, read earlier, may
        // have turned a joint return into separate ones. While the return stays joint no second
        // document is made, and the amounts wait in the totals at index 1.
        if (SposRozlicz == trMalzonkow)
            make36(1);
        if (DocPIT36[1])
            DocPIT36[1]->SetTak(6, TBits().set(1));
        gatherPit5(l, 1);
        identification(l, QStringLiteral("2_"));
    } else if (a == QLatin1String("PIT5_15_listopad") || a == QLatin1String("PIT5_15_listopad_mal")) {
        // Adds to the December advance. With 300.00 in box 53 here and 400.00 in box 52 of the
        // December form, the total is 700.00, unless monthly replaces it.
        Zaliczka[a.endsWith(QLatin1String("_mal")) ? 1 : 0] += amount(l, 53);
    } else if (a == QLatin1String("PIT5L_3_grudzien")) {
        make36L(0);
        noJointLinear();
        gatherPit5L(l, 0);
        identification(l, QStringLiteral("1_"));
    } else if (a == QLatin1String("PIT5L_3_grudzien_mal")) {
        make36L(1);
        noJointLinear();
        // The taxpayer is read first, so a PIT-36 may already have box 6 filled for a joint
        // return; it is overwritten now that the spouse turns out to file a PIT-36L.
        if (DocPIT36[0])
            DocPIT36[0]->SetTak(6, TBits().set(1));
        gatherPit5L(l, 1);
        identification(l, QStringLiteral("2_"));
    } else if (a == QLatin1String("PIT5L_3_listopad") || a == QLatin1String("PIT5L_3_listopad_mal")) {
        Zaliczka[a.endsWith(QLatin1String("_mal")) ? 1 : 0] += amount(l, 32);
    } else {
        Report.Skipped(QStringLiteral("formularz ") + symbol + QStringLiteral(" (") + a + u')',
                       QStringLiteral("z tego formularza nie przenosi się danych"));
        return;
    }
    Report.Read(QStringLiteral("formularz ") + symbol + QStringLiteral(" (") + a + u')');
}

void TImportTRAMEL::gatherPit5(const importdata::TFormulDataList& l, int r)
{
    const size_t i = size_t(r);
    // First boxes of the four business rows, nine apart; businessRow reads the rest of a row by
    // its distance from them.
    for (int b : {64, 73, 82, 91})
        businessRow(l, r, b);
    // Two rental rows, with income three boxes and costs four boxes after the start: 135 and 136,
    // then 142 and 143.
    for (int b : {132, 139}) {
        PrzychNajem[i] += amount(l, b + 3);
        KosztyNajem[i] += amount(l, b + 4);
    }
    DochodZwolnionyOdPodatkuArt21Ust1pkt63a[i] += amount(l, 31);
    StratyZLatUbieglych[i] += amount(l, 32);
    SkladkaZUS[i] += amount(l, 34);
    OdliczOdDoch[i] += amount(l, 35);
    const QString housing = l.GetValues(QStringLiteral("36"));
    // This description replaces the earlier one, and only when it is not empty, whereas the two
    // descriptions below are appended to what is there.
    if (!housing.isEmpty())
        OdliczMieszkOdDoch_opis[i] = housing;
    OdliczMieszkOdDoch[i] += amount(l, 37);
    InneUlgiOdDochodu_opis[i] += l.GetValues(QStringLiteral("38"));
    InneUlgiOdDochodu[i] += amount(l, 39);
    DodatkowaObnizkaDochod[i] += amount(l, 40);
    KwotyWplywNaZwZmPodstOpod[i] += amount(l, 43);
    SkladkaZdrowotna[i] += amount(l, 46);
    UlgiInwestOdPodatku[i] += amount(l, 47);
    UlgaZaWyszkolenieUczniow[i] += amount(l, 48);
    InneUlgiOdPodatku_opis[i] += l.GetValues(QStringLiteral("49"));
    InneUlgiOdPodatku[i] += amount(l, 50);
    Zaliczka[i] += amount(l, 52);
}

void TImportTRAMEL::gatherPit5L(const importdata::TFormulDataList& l, int r)
{
    const size_t i = size_t(r);
    // The business rows have the same inner layout as in PIT-5, only with other starting boxes, so
    // businessRow serves both forms.
    for (int b : {43, 52, 61, 70})
        businessRow(l, r, b);
    StratyZLatUbieglych[i] += amount(l, 23);
    SkladkaZUS[i] += amount(l, 24);
    KwotyWplywNaZwZmPodstOpod[i] += amount(l, 26);
    SkladkaZdrowotna[i] += amount(l, 29);
    Zaliczka[i] += amount(l, 31);
}

// Copies one business into the next free section of a PIT/B. A row takes seven boxes from its
// start: NIP, REGON, name, place, share, income and costs, so the row at 64 ends at 70.
void TImportTRAMEL::businessRow(const importdata::TFormulDataList& l, int r, int b)
{
    const size_t i = size_t(r);
    const QString nip = l.GetValues(QString::number(b)), regon = l.GetValues(QString::number(b + 1));
    const QString name = l.GetValues(QString::number(b + 2)), place = l.GetValues(QString::number(b + 3));
    const Currency share = amount(l, b + 4), income = amount(l, b + 5), costs = amount(l, b + 6);
    // An unused row has neither a name nor amounts. A named business with no income or costs is
    // kept.
    if (name.isEmpty() && income + costs < kTiny)
        return;
    // A share of 50 means a partnership; 100, or no share at all, means a business run alone. The
    // lower limit also ensures that the division by the share below is never by zero.
    const bool partnership = share > kTiny && share < Currency::fromZl(100) - kTiny;
    int& section = partnership ? nrSekcjiSP[i] : nrSekcjiDG[i];
    ++section;
    if (nrPITB[i] == 0)
        nrPITB[i] = 1;
    // One PIT/B holds two businesses run alone and three partnerships, so a third business run
    // alone goes to section 1 of the next PIT/B. Both kinds share the PIT/B number but count
    // sections separately: the other kind carries on with its own next section in the new
    // document. As the number only grows, no filled section is written twice.
    if (section > (partnership ? 3 : 2)) {
        section = 1;
        ++nrPITB[i];
    }
    // Must follow the counting above, since pitb returns the document that nrPITB points to at
    // this moment.
    TDoc* d = pitb(r);
    if (!partnership) {
        // Section 1 starts at box 7 and section 2 at box 13, with five boxes used in each.
        const int k = 6 * section + 1;
        d->SetTekst(quint16(k), name);
        d->SetTekst(quint16(k + 1), regon);
        d->SetTekst(quint16(k + 2), place);
        d->SetKwota(quint16(k + 3), income);
        d->SetKwota(quint16(k + 4), costs);
    } else {
        // Section 1 starts at box 19, section 2 at 30 and section 3 at 41, with nine boxes used in
        // each.
        const int k = 11 * section + 8;
        const long double s = share.toLongDouble();
        d->SetTekst(quint16(k), name);
        d->SetFloat(quint16(k + 1), s);
        d->SetTekst(quint16(k + 2), nip);
        d->SetTekst(quint16(k + 3), regon);
        d->SetTekst(quint16(k + 4), place);
        // The row holds only this person's part, so the partnership's whole amount is worked back
        // from the share: 5000 at 25 percent gives 20000. The whole goes into one box and the
        // person's part into the next, first for income and then for costs.
        d->SetKwota(quint16(k + 5), Currency::fromLongDouble(income.toLongDouble() / s * 100));
        d->SetKwota(quint16(k + 6), income);
        d->SetKwota(quint16(k + 7), Currency::fromLongDouble(costs.toLongDouble() / s * 100));
        d->SetKwota(quint16(k + 8), costs);
    }
    // Adds the person's own part, not the partnership's whole income.
    SumaPrzychPITB[i] += income;
}

TDoc* TImportTRAMEL::pitb(int r)
{
    auto& list = DocPITB[size_t(r)];
    const int n = nrPITB[size_t(r)];
    // Creates documents until the current number exists. nrPITB must be at least 1 here, which
    // businessRow sees to before calling.
    while (int(list.size()) < n) {
        const int number = int(list.size()) + 1;
        // The names passed along are the aliases of the returns the PIT/B may belong to. The
        // spouse's goes with the taxpayer's PIT36_20 only in a joint return; once the spouse has a
        // PIT-36L it goes with the spouse's own returns, although CzyWspolne is still set.
        if (r == 0)
            list.push_back(DodajDoc(QStringLiteral("PITB_13"), QStringLiteral("PITB_Z%1").arg(number),
                                    {QStringLiteral("PIT36_20"), QStringLiteral("P36L_10")}));
        else
            list.push_back(DodajDoc(QStringLiteral("PITB_13"), QStringLiteral("PITB_M_Z%1").arg(number),
                                    CzyWspolne && !DocPIT36L[1] ? QStringList{QStringLiteral("PIT36_20")}
                                                               : QStringList{QStringLiteral("PIT36_20_M"), QStringLiteral("P36L_10_M")}));
    }
    return list[size_t(n - 1)];
}

TDoc* TImportTRAMEL::pito(int r)
{
    auto& list = DocPITO[size_t(r)];
    // One PIT/O per person, created at the first call and returned again afterwards.
    if (list.empty())
        list.push_back(r == 0 ? DodajDoc(QStringLiteral("PITO_20"), QStringLiteral("PITO_Z1"), {QStringLiteral("PIT36_20")})
                              : DodajDoc(QStringLiteral("PITO_20"), QStringLiteral("PITO_M_Z1"), {QStringLiteral("PIT36_20_M")}));
    return list.front();
}

TDoc* TImportTRAMEL::pitd()
{
    // A single PIT/D serves both persons, so it is given the aliases of both PIT-36 returns.
    if (!DocPITD)
        DocPITD = DodajDoc(QStringLiteral("PITD_24"), QStringLiteral("PITD"), {QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20_M")});
    return DocPITD;
}

// Moves an imported export into archiwum.txt in the same folder: the old archive is read, the
// export is added under a dated heading, the whole is written and compared, and only then is the
// export deleted. An export that is not there counts as done.
bool TImportTRAMEL::ArchiwizujEksport(const QString& fileName)
{
    QFile in(fileName);
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    in.close();
    const QString archive = QDir(QFileInfo(fileName).absolutePath()).filePath(QStringLiteral("archiwum.txt"));
    QByteArray old;
    QFile prev(archive);
    // An archive that cannot be read is not replaced by one without its past.
    if (prev.exists()) {
        if (!prev.open(QIODevice::ReadOnly))
            return false;
        old = prev.readAll();
        // A read that broke off halfway would otherwise look like a shorter archive, and writing
        // it back would lose the earlier entries.
        if (prev.error() != QFileDevice::NoError)
            return false;
    }
    const QByteArray stars = QByteArray(60, '*') + "\r\n";
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray bytes = old;
    bytes += stars;
    bytes += toCp1250(QStringLiteral("Importowane do programu Zeznik2014 dnia: ") + now.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"))) + "\r\n";
    bytes += stars;
    bytes += text;
    // Ends the entry with a line break, so the row of stars of the next one starts on its own
    // line.
    if (!text.endsWith('\n'))
        bytes += "\r\n";
    if (!SafeWriteFile(archive, bytes))
        return false;
    // The export goes only once the archive on disk is read back whole.
    QFile check(archive);
    if (!check.open(QIODevice::ReadOnly) || check.readAll() != bytes)
        return false;
    // False at this point means that the export could not be deleted, although its copy is already
    // in the archive.
    return QFile::remove(fileName);
}

} // namespace orv
