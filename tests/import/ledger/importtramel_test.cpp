/*
 * Checks the import of the ledger's PIT-5 and PIT-5L exports into yearly returns with their
 * attachments. Some tests write export files and run the whole read, from choosing the file to the
 * finished set, the report and the archive. Others skip the files: they hand box lists to
 * ImportujFormularz, which collects each person's values, and then call RozmiescKwoty, which puts
 * the collected amounts into boxes. Arrays with two places hold the taxpayer at 0 and the spouse
 * at 1, but in a joint settlement both persons share the documents at 0.
 */
#include "import/ledger/importtramel.h"

#include "importfixtures.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// The product's data folder with one client and the ledger's export.
struct LedgerTree {
    QTemporaryDir dir;
    QString data() const { return dir.path() + u'/'; }
    void write(const QString& rel, const QString& text) const
    {
        test::WriteProductFile(dir.filePath(rel), text);
    }
    LedgerTree()
    {
        // The code line holds the same surname and number as the ident line of pit5Export.
        write(QStringLiteral("sPodat.ini"), QStringLiteral("[nazwy]\r\nDANE0001.OBS=Kowalski Jan\r\n[kody]\r\n"
                                                           "DANE0001.OBS=\"KOWALSKI\",5260001246\r\n"));
        // Holds the client's PESEL under its variant 1. An export without a PESEL of its own can
        // still get one from here when it names the client's folder.
        write(QStringLiteral("DANE0001.OBS/DANEST.DTA"),
              QStringLiteral("[warianty]\r\n1=podstawowy\r\n[wariant-1]\r\npesel=44051401359\r\n"));
    }
};

// November and December of a taxpayer's PIT-5: an own shop, a half share
// in a partnership, a rental, contributions, a housing relief and a
// deduction without a box of its own.
QString pit5Export(const QString& name = QStringLiteral("KOWALSKI"))
{
    // Dates are day, month, year without separators. Form_1 is November's and Form_3 December's;
    // Form_2 is dated October and has to be skipped with a report line. The one arg call fills in
    // the name at each %1.
    return QStringLiteral(
               "[Formularze]\r\nCount=3\r\n"
               "[Form_1]\r\nsymbol=PIT5_15\r\ndate=01112014\r\nP53=1500,00\r\n"
               "[Form_2]\r\nsymbol=PIT5_15\r\ndate=01102014\r\nP52=7\r\n"
               "[Form_3]\r\nsymbol=PIT5_15\r\ndate=01122014\r\nP1=5260001246\r\nP6=%1\r\nP7=JAN\r\n"
               "P66=Sklep\r\nP67=Warszawa\r\nP69=50 000,00\r\nP70=20000\r\n"
               "P73=1111111111\r\nP75=Spolka jawna\r\nP77=50\r\nP78=10000\r\nP79=4000\r\n"
               "P135=12000\r\nP136=1000\r\nP34=3000\r\nP35=500\r\nP36=remont\r\nP37=1000\r\nP52=2000\r\n"
               "[podatnik]\r\nnazwa=%1 JAN\r\nident=\"%1\",5260001246\r\n"
               "[ZALICZKI]\r\nkwota01=100\r\nkwota02=100\r\nkwota12=100,50\r\n"
               "[ODSETKI]\r\nkwota03=5\r\n"
               "[DaneIdent]\r\nPESEL=44051401359\r\n")
        .arg(name);
}

TEST(ImportTramel, TaxpayerPit5GivesTheGoldenSet)
{
    LedgerTree t;
    t.write(QStringLiteral("TRAMEL/1kowal.DTA"), pit5Export());
    TImportTRAMEL imp;
    imp.AccountingDataDir = t.data();
    imp.UpdateDataList();
    ASSERT_EQ(imp.DataList.size(), 1);
    // An entry is the file's path, an equals sign and a caption made from the name and the number
    // in the ident line.
    EXPECT_TRUE(imp.DataList[0].endsWith(QStringLiteral("=KOWALSKI JAN (nip:5260001246)")));
    imp.FFileName[0] = imp.GetFileNameByIndex(0);
    EXPECT_EQ(imp.CheckChoice(), QString());
    QStringList asked;
    // Records the questions as well as answering yes, so the test can check both the wording and
    // that there was just one.
    imp.Prompts.Ask = [&](const QString& q) { asked << q; return true; };
    ASSERT_TRUE(imp.CzytajDane2013());
    // The advances are 100 + 100 + 100.50 = 300.50. The question shows them rounded to 301, while
    // boxes 357 and 196 keep the exact sum.
    EXPECT_EQ(asked, QStringList{"Czy należna zaliczka podatnika w kwocie 301 zł. została zapłacona w całości ?"});
    ASSERT_TRUE(imp.Docs);
    // Advances of the months written with zeros, the interest without; the
    // advances' sum replaces what the forms gave (1500 + 2000).
    const char* golden = R"([BEGINDATA]
[Files]
ProjectSymbol=PIT36_20
ProjectFileName=PIT36_20.AFDEF
[PARAM]
ID=D1
LDID1=D2
LDID2=D3
ALIAS=PIT36_20
SysValues=1
[FormulData]
1005="1"
6=01
1="44051401359"
259=100.00
260=100.00
261=0.00
237=5.00
262=0.00
263=0.00
264=0.00
265=0.00
266=0.00
267=0.00
268=0.00
269=0.00
270=100.50
569=12000.00
570=1000.00
345=3000.00
357=300.50
196=300.50
[ENDDATA]
[BEGINDATA]
[Files]
ProjectSymbol=PITB_13
ProjectFileName=PITB_13.AFDEF
[PARAM]
ID=D2
MDID1=D1
ALIAS=PITB_Z1
SysValues=1
[FormulData]
1005="1"
7="Sklep"
8=""
9="Warszawa"
10=50000.00
11=20000.00
19="Spolka jawna"
20= 5.00000000000000E+0001
21="1111111111"
22=""
23=""
24=20000.00
25=10000.00
26=8000.00
27=4000.00
[ENDDATA]
[BEGINDATA]
[Files]
ProjectSymbol=PITD_24
ProjectFileName=PITD_24.AFDEF
[PARAM]
ID=D3
MDID1=D1
ALIAS=PITD
SysValues=1
[FormulData]
1005="1"
17="remont"
18=1000.00
[ENDDATA]
)";
    // Ids differ on each run, so they are renamed by first use: D1 is the PIT-36, D2 the PIT/B and
    // D3 the PIT/D, and the links can be compared too. The partnership's P78 is the half share:
    // 10000 goes to box 25 and the whole, 10000 / 50% = 20000, to box 24. Months run from box 259
    // for January to 270 for December.
    EXPECT_EQ(test::StableIds(imp.Docs->Text()).split(QStringLiteral("\r\n")).join(u'\n'), QString::fromUtf8(golden));
    EXPECT_EQ(imp.LinkSymbolData, (QStringList{"1_pesel=44051401359", "1_NIP_PESEL=5260001246", "1_nazwisko=KOWALSKI",
                                              "1_imie1=JAN"}));
    const QStringList& report = imp.Report.Lines;
    // The October form is left out, but the user is told so.
    EXPECT_TRUE(report.contains(QStringLiteral("Pominięto: formularz PIT5_15 z dnia 01102014 - importuje się tylko "
                                               "PIT-5 i PIT-5L za listopad i grudzień 2014")));
    EXPECT_TRUE(report.contains(QStringLiteral("Do PIT/D importowano kwotę odliczeń mieszkaniowych")));
    EXPECT_TRUE(report.contains(QStringLiteral("Umieszczono: zaliczka 300,50 zł w PIT36_20 poz. 357")));
    EXPECT_TRUE(report.contains(QStringLiteral(
        "<b><font color=Red>UWAGA !</font> Wystapiła kwota 500,00zł. odliczenia od dochodu <u>podatnika</u>, która "
        "powinna być umieszczona w załaczniku PIT/O. Ponieważ importowane dane nie zawierają szczegółowych informacji "
        "o rodzaju odliczenia program nie może umieścić tej kwoty w załączniku. Należy pamiętać o uzupełnieniu "
        "załącznika PIT/O !</b><br>")));
    // The export is consumed into the archive beside it.
    const QString exportFile = imp.FFileName[0];
    EXPECT_TRUE(imp.ArchiwizujEksport(exportFile));
    EXPECT_FALSE(QFile::exists(exportFile));
    QFile archive(t.dir.filePath(QStringLiteral("TRAMEL/archiwum.txt")));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    const QByteArray archived = archive.readAll();
    // An archived export begins with a row of 60 asterisks, which sets it apart from its
    // neighbours in the same file.
    EXPECT_TRUE(archived.startsWith(QByteArray(60, '*')));
    EXPECT_TRUE(archived.contains("[Form_3]"));
}

TEST(ImportTramel, ExportStaysUntilItsArchiveIsWrittenWhole)
{
    // A small disk that the test can fill and free again, to make the writing of the archive fail
    // for real.
    testsupport::FullDisk disk;
    const QString folder = QString::fromStdString(disk.dir());
    const QString exportFile = folder + QStringLiteral("/1kowal.DTA");
    const QString archiveFile = folder + QStringLiteral("/archiwum.txt");
    // At 65536 bytes the export needs new room on the disk and can't slip into space the short
    // archive already occupies.
    const QByteArray exported(64 * 1024, 'e');
    const QByteArray archived = "wcześniejsze archiwum\r\n";
    for (const auto& [name, bytes] : {std::pair{exportFile, exported}, std::pair{archiveFile, archived}}) {
        // The file is closed at the end of each pass, so both are on the disk before it is filled.
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const auto bytesOf = [](const QString& name) {
        QFile f(name);
        // A marker instead of empty bytes, so that a deleted file can't pass for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    TImportTRAMEL imp;
    disk.fill();
    // The export may be deleted only after its copy is complete. When the copy fails, both files
    // must keep their old bytes, or the user's data would be lost.
    EXPECT_FALSE(imp.ArchiwizujEksport(exportFile));
    disk.release();
    EXPECT_EQ(bytesOf(exportFile), exported);
    EXPECT_EQ(bytesOf(archiveFile), archived);
    // With room the export moves into the archive, after what it held.
    EXPECT_TRUE(imp.ArchiwizujEksport(exportFile));
    EXPECT_FALSE(QFile::exists(exportFile));
    EXPECT_TRUE(bytesOf(archiveFile).startsWith(archived));
    EXPECT_TRUE(bytesOf(archiveFile).endsWith(exported + "\r\n"));
}

TEST(ImportTramel, AnsweringNoLeavesThePaidAdvanceToTheUser)
{
    LedgerTree t;
    t.write(QStringLiteral("TRAMEL/1kowal.DTA"), pit5Export());
    TImportTRAMEL imp;
    imp.AccountingDataDir = t.data();
    imp.FFileName[0] = t.dir.filePath(QStringLiteral("TRAMEL/1kowal.DTA"));
    imp.Prompts.Ask = [](const QString&) { return false; };
    ASSERT_TRUE(imp.CzytajDane2013());
    // The advance counts as paid only when the user confirms it. After a no, box 196 stays empty
    // and the report asks the user to fill it in.
    EXPECT_TRUE(imp.DocPIT36[0]->GetData(196).isEmpty());
    EXPECT_TRUE(imp.Report.Lines.contains(QStringLiteral(
        "<b>W zeznaniu <u>podatnika</u> należy samodzielnie usupełnić pole zapłacona zaliczka.</b>")));
}

// The exports 1a (taxpayer) and 1b (spouse) read.
void readCouple(const LedgerTree& t, TImportTRAMEL& imp)
{
    // The caller sets CzyOsobne or CzyWspolne on the importer beforehand, since the read decides
    // by them how the couple settles.
    imp.AccountingDataDir = t.data();
    imp.FFileName = {t.dir.filePath(QStringLiteral("TRAMEL/1a.DTA")), t.dir.filePath(QStringLiteral("TRAMEL/1b.DTA"))};
    // ASSERT_TRUE needs a function that returns void. A failure here leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(imp.CzytajDane2013());
}

TEST(ImportTramel, SeparateSpousesAndBusinessRows)
{
    LedgerTree t;
    // The taxpayer: three own businesses (the third starts PIT/B 2); the
    // spouse's own file, separate settlement.
    t.write(QStringLiteral("TRAMEL/1a.DTA"),
            QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5_15\r\ndate=01122014\r\n"
                           "P66=A\r\nP69=10\r\nP75=B\r\nP77=100\r\nP78=20\r\nP84=C\r\nP87=30\r\n"
                           "[podatnik]\r\nnazwa=A\r\nsubfolder=DANE0001.OBS\r\n"));
    t.write(QStringLiteral("TRAMEL/1b.DTA"),
            QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5_15\r\ndate=01122014\r\n"
                           "P6=NOWAK\r\nP52=0\r\n[podatnik]\r\nnazwa=B\r\n"));
    TImportTRAMEL imp;
    imp.CzyOsobne = true;
    readCouple(t, imp);
    EXPECT_EQ(imp.SposRozlicz, trMalzonkow);
    ASSERT_TRUE(imp.DocPIT36[1]);
    // The spouse's own PIT-36 is told apart from the taxpayer's by the ending _M of its alias.
    EXPECT_EQ(imp.DocPIT36[1]->Alias, QStringLiteral("PIT36_20_M"));
    EXPECT_EQ(imp.DocPIT36[1]->GetData(6), QStringLiteral("01"));
    // One PIT/B has two rows for own businesses, starting at boxes 7 and 13. A and B fill the
    // first document, so C opens a second one and lands in its box 7.
    ASSERT_EQ(imp.DocPITB[0].size(), 2u);
    EXPECT_EQ(imp.DocPITB[0][0]->GetTekst(13), QStringLiteral("B")); // share 100: own business
    EXPECT_EQ(imp.DocPITB[0][1]->GetTekst(7), QStringLiteral("C"));
    EXPECT_TRUE(imp.LinkSymbolData.contains(QStringLiteral("2_nazwisko=NOWAK")));
    // The export 1a has no PESEL; it comes from DANEST.DTA in the client folder that its subfolder
    // line names.
    EXPECT_TRUE(imp.LinkSymbolData.contains(QStringLiteral("1_pesel=44051401359")));
}

TEST(ImportTramel, SpousePit5LMakesAJointSettlementSeparate)
{
    LedgerTree t;
    t.write(QStringLiteral("TRAMEL/1a.DTA"), pit5Export());
    t.write(QStringLiteral("TRAMEL/1b.DTA"),
            QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5L_3\r\ndate=01122014\r\n"
                           "P24=800\r\n[podatnik]\r\nnazwa=B\r\n[ZALICZKI]\r\nkwota01=10\r\n"));
    TImportTRAMEL imp;
    // A joint settlement is asked for, but the spouse's PIT-5L rules it out, so the read has to
    // change the choice to separate returns.
    imp.CzyWspolne = true;
    readCouple(t, imp);
    EXPECT_EQ(imp.SposRozlicz, trMalzonkow);
    ASSERT_TRUE(imp.DocPIT36L[1]);
    // P24 goes to box 324 of the spouse's PIT-36L, and January's advance of 10 to box 81.
    EXPECT_EQ(imp.DocPIT36L[1]->GetKwota(324), Currency::fromZl(800));
    EXPECT_EQ(imp.DocPIT36L[1]->GetKwota(81), Currency::fromZl(10));
    // Box 6 reads "01" for a separate return; a joint one would have "001".
    EXPECT_EQ(imp.DocPIT36[0]->GetData(6), QStringLiteral("01"));
}

TEST(ImportTramel, ChoiceChecks)
{
    TImportTRAMEL imp;
    EXPECT_EQ(imp.CheckChoice(), QStringLiteral("Wybierz dane do importowania."));
    // No such file is needed: the check compares the two names before anything is read.
    imp.FFileName = {QStringLiteral("/a/1x.DTA"), QStringLiteral("/a/1x.DTA")};
    EXPECT_EQ(imp.CheckChoice(), QStringLiteral("Dla podatnika i małżonka wybrano te same dane !."));
}

TEST(ZamienFormySlow, WordsInThePersonsForm)
{
    // The texts are written for the taxpayer and reworded for person 2. The grammatical ending has
    // to follow, and markup around a word must survive.
    EXPECT_EQ(ZamienFormySlow(QStringLiteral("W danych <u>podatnika</u> polu podatnika"), 2),
              QStringLiteral("W danych <u>małżonka</u> polu małżonka"));
    // Capitals are kept as in the source, for a first letter and for a whole word. The word for
    // the couple also becomes the spouse.
    EXPECT_EQ(ZamienFormySlow(QStringLiteral("Podatnik, PODATNIKOWI; małżeństwa"), 2),
              QStringLiteral("Małżonek, MAŁŻONKOWI; małżonka"));
    // Person 1 gets the opposite change, from spouse to taxpayer.
    EXPECT_EQ(ZamienFormySlow(QStringLiteral("małżonka"), 1), QStringLiteral("podatnika"));
}

} // namespace
} // namespace orv

namespace orv {
namespace {

// Where the advance goes: the PIT/B income or a filled box 69 send it to
// 357, otherwise to 73; a joint spouse's goes to the taxpayer's 424 / 120.
TEST(ImportTramel, AdvanceBoxes)
{
    struct Case {
        bool pitb, box69, joint;
        int box;
    };
    const Case cases[] = {{true, false, false, 357}, {false, true, false, 357}, {false, false, false, 73},
                          {true, false, true, 424},  {false, false, true, 120}};
    for (const Case& c : cases) {
        // A new importer for each row, so sums and documents of one case can't reach the next.
        TImportTRAMEL imp;
        imp.CzyWspolne = c.joint;
        // An empty box list is enough to have the PIT-36 created; the amounts are then set by
        // hand.
        imp.ImportujFormularz({}, QStringLiteral("PIT5_15"), QStringLiteral("PIT5_15_grudzien"));
        TDoc* d = imp.DocPIT36[0];
        // A joint spouse's sums are kept at index 1, although the boxes filled are in the
        // taxpayer's document. In the fourth row, Zaliczka[1] = 100 with PIT/B income at index 1
        // must arrive in box 424 of DocPIT36[0].
        const int r = c.joint ? 1 : 0;
        imp.Zaliczka[size_t(r)] = Currency::fromZl(100);
        if (c.pitb)
            imp.SumaPrzychPITB[size_t(r)] = Currency::fromZl(1);
        if (c.box69)
            d->SetKwota(c.joint ? 116 : 69, Currency::fromZl(5));
        imp.RozmiescKwoty();
        EXPECT_EQ(d->GetKwota(quint16(c.box)), Currency::fromZl(100)) << c.box;
        EXPECT_TRUE(d->GetData(196).isEmpty()); // the paid advance was not confirmed
    }
}

// A joint settlement puts each person's contributions in the person's own
// column of the one PIT-36: social 345 / 346, health 432 / 433.
TEST(ImportTramel, JointContributionsInEachPersonsColumn)
{
    TImportTRAMEL imp;
    imp.CzyWspolne = true;
    // Set by hand, because these tests don't run the read that would otherwise settle it.
    imp.SposRozlicz = trWspolne;
    // Values come quoted and with a decimal comma, as from a file: "800,25" must arrive in box 432
    // as 800.25.
    imp.ImportujFormularz(importdata::TFormulDataList({"34=\"3000\"", "46=\"800,25\""}), QStringLiteral("PIT5_15"),
                          QStringLiteral("PIT5_15_grudzien"));
    // The ending _mal marks the form as the spouse's. Both forms are handed over before
    // RozmiescKwoty, which needs the two persons' sums together.
    imp.ImportujFormularz(importdata::TFormulDataList({"34=\"1000\"", "46=\"300\""}), QStringLiteral("PIT5_15"),
                          QStringLiteral("PIT5_15_grudzien_mal"));
    imp.RozmiescKwoty();
    ASSERT_TRUE(imp.DocPIT36[0]);
    // No second PIT-36 may appear, or the couple would get separate returns.
    EXPECT_FALSE(imp.DocPIT36[1]);
    TDoc* d = imp.DocPIT36[0];
    EXPECT_EQ(d->GetKwota(345), Currency::fromZl(3000));
    EXPECT_EQ(d->GetKwota(346), Currency::fromZl(1000));
    EXPECT_EQ(d->GetKwota(432), Currency::fromLongDouble(800.25));
    EXPECT_EQ(d->GetKwota(433), Currency::fromZl(300));
}

// The joint spouse's housing relief follows the taxpayer's in the one PIT/D.
TEST(ImportTramel, JointHousingInOnePitD)
{
    TImportTRAMEL imp;
    imp.CzyWspolne = true;
    imp.SposRozlicz = trWspolne;
    imp.ImportujFormularz(importdata::TFormulDataList({"36=\"remont\"", "37=\"1000\""}), QStringLiteral("PIT5_15"), QStringLiteral("PIT5_15_grudzien"));
    // Box 35 carries a deduction that has no box to go to, which brings up the warning checked at
    // the end.
    imp.ImportujFormularz(importdata::TFormulDataList({"36=\"zakup\"", "37=\"500,50\"", "35=\"20\""}), QStringLiteral("PIT5_15"),
                          QStringLiteral("PIT5_15_grudzien_mal"));
    imp.RozmiescKwoty();
    ASSERT_TRUE(imp.DocPITD);
    // The descriptions are joined with a comma, the taxpayer's first, and the amounts are added:
    // 1000 + 500.50 = 1500.50.
    EXPECT_EQ(imp.DocPITD->GetTekst(17), QStringLiteral("remont, zakup"));
    EXPECT_EQ(imp.DocPITD->GetKwota(18), Currency::fromLongDouble(1500.5));
    EXPECT_EQ(imp.DocPIT36[0]->GetData(6), QStringLiteral("001"));
    EXPECT_FALSE(imp.DocPIT36[1]);
    // The spouse's deduction warning speaks of the spouse.
    EXPECT_TRUE(imp.Report.Lines.join(u'\n').contains(QStringLiteral("odliczenia od dochodu <u>małżonka</u>")));
}

} // namespace
} // namespace orv
