/*
 * Exercises TImport2013 from an old data file on disk to its results: new documents in Docs,
 * identification lines in LinkSymbolData and housing amounts in RKwoty, with Report or Refusal
 * telling what happened. Most tests go through the Imported fixture, which writes a list of
 * OldForm entries to a temporary file and reads it in its constructor, so the assertions start
 * from a finished import. Tests of unreadable input drive the importer by hand. One test also
 * loads the result into a set of 2014 forms, documents first and link symbols after.
 */
#include "import/previous/import2013.h"

#include "importfixtures.h"
#include "returnset.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/errors/errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

using test::OldForm;

// A joint 2013 PIT-37 with two PIT/O (the same child in the first slot of
// one and the second slot of the other) and a PIT/D; the attachments come
// after the return, as the previous edition saved them.
std::vector<OldForm> jointPit37()
{
    // Box 110 has an attribute after its comma and box 125 a quoted decimal comma, so two
    // spellings of an amount are read: 1234.50 and 100,00 add up to 1334.50. Box 300 and the form
    // XYZ_1 are input that must reach neither the documents nor the link lines. A change here has
    // to be followed in both tests that use this set.
    return {
        {"PIT37_19", "",
         {"1=\"44051401359\"", "2=\"46031201234\"", "6=001", "9=\"Urząd Skarbowy Warszawa-Mokotów\"",
          "11=\"KOWALSKI\"", "12=\"JAN\"", "13=16177", "14=\"POLSKA\"", "15=\"MAZOWIECKIE\"", "21=\"WARSZAWA\"",
          "24=\"KOWALSKA\"", "25=\"ANNA\"", "26=16863", "110=1234.50, dt=2", "125=\"100,00\"", "300=\"pominięte\""}},
        {"PITO_19", "PITO_Z1", {"91=\"08210412345\"", "92=\"PIOTR\"", "93=\"KOWALSKI\"", "94=39481"}},
        {"PITO_19", "PITO_Z2", {"101=\"08210412345\"", "102=\"PIOTR\"", "103=\"KOWALSKI\"", "104=39481"}},
        {"PITD_23", "PITD", {"17=\"remont\""}},
        {"XYZ_1", "", {"1=\"cokolwiek\""}},
    };
}

// Runs a whole import on construction. The importer and its source folder live equally long, so
// tests can inspect imp for as long as they hold the fixture.
struct Imported {
    QTemporaryDir dir;
    TImport2013 imp;
    // A constructor cannot use ASSERT macros, so a failed read is recorded by EXPECT and the test
    // goes on; later checks have to cope with a null Docs.
    explicit Imported(const std::vector<OldForm>& forms, bool newSet = true)
    {
        // The path and NewFormul have to be set before CzytajDane2013, which works from both.
        imp.DanePath = dir.filePath(QStringLiteral("zestaw.ZEZNIK2013NG"));
        test::WriteOldDataFile(imp.DanePath, forms);
        imp.NewFormul = newSet;
        EXPECT_TRUE(imp.CzytajDane2013());
    }
    // Replaces the generated ids by D1, D2 and so on, so the text can be compared between runs.
    // Without documents the result is an empty string.
    QString docs() const { return imp.Docs ? test::StableIds(imp.Docs->Text()) : QString(); }
};

TEST(Import2013, JointPit37GoldenTexts)
{
    Imported r(jointPit37());
    EXPECT_EQ(r.imp.SposRozlicz, trWspolne);
    // One joint return fills both persons: boxes 11 and 24 give the two surnames, and the single
    // tax office of box 9 is written under 1_ and 2_. The child appears twice because each PIT/O
    // slot has its own key, UPR01 and UPR07. The comparison is exact in order and letter case, and
    // the order is the importer's, not that of the boxes: Kraj from box 14 comes before nazwisko
    // from box 11.
    EXPECT_EQ(r.imp.LinkSymbolData,
              (QStringList{"1_NIP_PESEL=44051401359", "1_urzadskarb=Urząd Skarbowy Warszawa-Mokotów",
                           "1_Kraj=POLSKA", "1_nazwisko=KOWALSKI", "1_imie1=JAN", "1_data_ur=16177",
                           "1_woj=MAZOWIECKIE", "1_miejsc=WARSZAWA", "2_NIP_PESEL=46031201234",
                           "2_urzadskarb=Urząd Skarbowy Warszawa-Mokotów", "2_nazwisko=KOWALSKA", "2_imie1=ANNA",
                           "2_data_ur=16863", "1_UPR01_PESEL=08210412345", "1_UPR01_imie1=PIOTR",
                           "1_UPR01_nazwisko=KOWALSKI", "1_UPR01_data_ur=39481", "1_UPR07_PESEL=08210412345",
                           "1_UPR07_imie1=PIOTR", "1_UPR07_nazwisko=KOWALSKI", "1_UPR07_data_ur=39481"}));
    // Index 0 is the taxpayer. The amounts of a PIT-37 must stay out of the P36 fields and out of
    // index 1.
    EXPECT_EQ(r.imp.RKwoty.P37_Wydatki[0], Currency::fromLongDouble(1234.5));
    EXPECT_EQ(r.imp.RKwoty.P37_Ulgi[0], Currency::fromZl(100));
    EXPECT_EQ(r.imp.RKwoty.Suma, Currency::fromLongDouble(1334.5));
    EXPECT_TRUE(r.imp.RKwoty.P36_Wydatki[0].isZero() && r.imp.RKwoty.P37_Wydatki[1].isZero());
    const QString crlf = QStringLiteral("\r\n");
    // Four documents come from five old forms, each under its next symbol, such as PIT37_19 to
    // PIT37_20. The return lists its three annexes as LDID1 to LDID3 and each annex points back
    // with MDID1=D1. Box 6 stays with the return, 1005="3" goes into all four, and the PIT/D gets
    // the two housing amounts while its old box 17 is dropped.
    const QString expected = QStringList{
        "[BEGINDATA]", "[Files]", "ProjectSymbol=PIT37_20", "ProjectFileName=PIT37_20.AFDEF", "[PARAM]", "ID=D1",
        "LDID1=D2", "LDID2=D3", "LDID3=D4", "ALIAS=PIT37_20", "SysValues=1", "[FormulData]", "1005=\"3\"", "6=001",
        "[ENDDATA]",
        "[BEGINDATA]", "[Files]", "ProjectSymbol=PITO_20", "ProjectFileName=PITO_20.AFDEF", "[PARAM]", "ID=D2",
        "MDID1=D1", "ALIAS=PITO_Z1", "SysValues=1", "[FormulData]", "1005=\"3\"", "[ENDDATA]",
        "[BEGINDATA]", "[Files]", "ProjectSymbol=PITO_20", "ProjectFileName=PITO_20.AFDEF", "[PARAM]", "ID=D3",
        "MDID1=D1", "ALIAS=PITO_Z2", "SysValues=1", "[FormulData]", "1005=\"3\"", "[ENDDATA]",
        "[BEGINDATA]", "[Files]", "ProjectSymbol=PITD_24", "ProjectFileName=PITD_24.AFDEF", "[PARAM]", "ID=D4",
        "MDID1=D1", "ALIAS=PITD", "SysValues=1", "[FormulData]", "1005=\"3\"", "19=1234.50", "28=100.00",
        "[ENDDATA]"}.join(crlf) + crlf;
    EXPECT_EQ(r.docs(), expected);
    // The report names what was read, made, placed and skipped.
    const QString report = r.imp.Report.Lines.join(u'\n');
    EXPECT_TRUE(report.contains(QStringLiteral("Odczytano: formularz PITO_19 (PITO_Z2)")));
    EXPECT_TRUE(report.contains(QStringLiteral("Umieszczono: wydatki mieszkaniowe z lat ubiegłych 1234,50 zł w PIT/D poz. 19")));
    EXPECT_TRUE(report.contains(QStringLiteral("Pominięto: formularz XYZ_1 (XYZ_1)")));
}

// The new set loads into the 2014 forms and the identification, the child
// and the housing amounts land in their boxes.
TEST(Import2013, NewSetLoadsIntoThe2014Forms)
{
    Imported r(jointPit37());
    test::ReturnSet set;
    set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    // The aliases must equal those of the imported documents, because the loop below finds the
    // target of each document by its alias.
    set.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
    set.Annex(QStringLiteral("PITO_Z2"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
    set.Annex(QStringLiteral("PITD"), QStringLiteral("PITD_24"), QStringLiteral("PIT37_20"));
    QStringList lines;
    r.imp.Docs->SaveToStrings(lines);
    // Each document is saved to its own list and loaded into the form of the same alias.
    // ASSERT_TRUE stops the test before a missing form would be dereferenced.
    for (int i = 0; i < r.imp.Docs->Count(); ++i) {
        QStringList one;
        r.imp.Docs->GetDoc(i)->SaveToStrings(one);
        TFormulData* d = set.Doc(r.imp.Docs->GetDoc(i)->Alias);
        ASSERT_TRUE(d);
        d->DataLoad(&one, false, false, true);
    }
    set.Calculate();
    // The document texts hold no names or identifiers; these arrive through the link lines, which
    // every form of the set is given. The set is then calculated again before its boxes are read.
    for (const char* alias : {"PIT37_20", "PITO_Z1", "PITO_Z2", "PITD"})
        set.Calc(QString::fromLatin1(alias))->LinkSymbolsDataLoadFromStrings(r.imp.LinkSymbolData);
    set.Calculate();
    EXPECT_EQ(set.Text("PIT37_20", "11"), QStringLiteral("KOWALSKI"));
    EXPECT_EQ(set.Text("PIT37_20", "24"), QStringLiteral("KOWALSKA"));
    // The old file keeps dates as day counts from 30 December 1899: 16177 is 15 April 1944.
    EXPECT_EQ(set.Text("PIT37_20", "13"), QStringLiteral("15-04-1944"));
    EXPECT_EQ(set.Text("PITO_Z1", "91"), QStringLiteral("08210412345"));
    // The same child lands in box 91 of the first annex and box 101 of the second, as in the old
    // set.
    EXPECT_EQ(set.Text("PITO_Z2", "101"), QStringLiteral("08210412345"));
    EXPECT_EQ(set.Text("PITO_Z2", "102"), QStringLiteral("PIOTR"));
    EXPECT_EQ(set.Amount("PITD", "19"), Currency::fromLongDouble(1234.5));
    EXPECT_EQ(set.Amount("PITD", "28"), Currency::fromZl(100));
}

TEST(Import2013, SettlementType)
{
    struct Case {
        QStringList boxes;
        TTypRozliczenia type;
        bool spouse;
    };
    // The place of the digit 1 in box 6 picks the type: 01 taxpayer, 0001 widowed, 00001 single
    // parent. Box 1005 goes before it, so 4 wins over 001 in the first case. An invalid 1005 does
    // not fall back to box 6 either, or the last case would give the joint type that 001 means in
    // the set above.
    const std::vector<Case> cases{
        {{"1005=\"4\"", "6=001", "2=\"X\""}, trMalzonkow, true},
        {{"6=01", "2=\"X\""}, trPodatnika, false},
        {{"6=0001", "2=\"X\""}, trWspolneWdow, true},
        {{"6=00001"}, trSamotne, false},
        {{"1005=\"99\"", "6=001"}, trPodatnika, false}, // not a type: left as it was
    };
    for (const Case& c : cases) {
        Imported r({{"PIT36_19", "", c.boxes}}, false);
        EXPECT_EQ(r.imp.SposRozlicz, c.type) << c.boxes.join(u' ').toStdString();
        // The spouse's identifier in box 2 is taken only when the type has a spouse: with 6=01 the
        // X is present in the file and still left out.
        EXPECT_EQ(r.imp.LinkSymbolData.contains(QStringLiteral("2_NIP_PESEL=X")), c.spouse);
        // Settlement type and link lines are read even when no new set is asked for, but then no
        // documents are made.
        EXPECT_FALSE(r.imp.Docs);
    }
}

TEST(Import2013, IdentifiersOfRepeatedFormsMergeIntoOneLine)
{
    Imported r({{"P28_17", "", {"1=\"111\""}}, {"PIT38_9", "", {"1=\"222\"", "1005=\"1\""}},
                {"PIT39_5", "", {"1=\"111\""}}, {"PIT36L_9", "", {"1=\"333\"", "7=\"NOWAK\"", "10=\"PL\""}}},
               false);
    // Identifiers are joined with semicolons in the order of the forms, and a repeated one is kept
    // once: 111, 222, 111, 333 gives 111;222;333. Box 10 of the PIT-36L yields no line.
    EXPECT_EQ(r.imp.LinkSymbolData, (QStringList{"1_NIP_PESEL=111;222;333", "1_nazwisko=NOWAK"}));
}

TEST(Import2013, HousingAmountWithDecimalCommaInQuotes)
{
    Imported a({{"PIT36_19", "", {"6=01", "158=1234.50"}}}, false);
    // The quotes keep the thousands space and the decimal comma inside one value; both spellings
    // must come out as 1234.50.
    Imported b({{"PIT36_19", "", {"6=01", "158=\"1 234,50\""}}}, false);
    EXPECT_EQ(a.imp.RKwoty.P36_Wydatki[0], Currency::fromLongDouble(1234.5));
    EXPECT_EQ(b.imp.RKwoty.P36_Wydatki[0], Currency::fromLongDouble(1234.5));
    EXPECT_EQ(b.imp.RKwoty.Suma, Currency::fromLongDouble(1234.5));
}

TEST(Import2013, LinksWhateverTheOrderOfTheForms)
{
    // An activity annex before its return, and a PIT-36L of a joint set.
    Imported r({{"PITB_12", "PITB_Z2", {}}, {"PIT36_19", "", {"6=001"}}, {"PIT36L_9", "", {}}});
    ASSERT_TRUE(r.imp.Docs);
    // The PIT-36L makes no document in a joint set, so two remain of three forms, and the report
    // has to mention it.
    EXPECT_EQ(r.imp.Docs->Count(), 2);
    TDoc* pitb = r.imp.DocByAlias(QStringLiteral("PITB_Z2"));
    TDoc* pit36 = r.imp.DocByAlias(QStringLiteral("PIT36_20"));
    ASSERT_TRUE(pitb && pit36);
    // The link must hold in both directions although the annex was read before its return existed.
    EXPECT_EQ(pitb->MDID(), QStringList{pit36->Id()});
    EXPECT_EQ(pit36->LDID(), QStringList{pitb->Id()});
    // The 2 is the annex number in the alias PITB_Z2.
    EXPECT_EQ(r.imp.nrPITB[0], 2);
    EXPECT_TRUE(r.imp.Report.Lines.join(u'\n').contains(QStringLiteral("PIT-36L")));
}

TEST(Import2013, SpousePit28AnnexesAsFarAsTheTaxpayers)
{
    // High annex numbers are used on purpose: the seventh PIT/28A and the ninth PIT/28B of the
    // spouse must still give documents and 2_ lines, with 07 and 18 in their keys.
    Imported r({{"P28_17", "P28_17_M", {}},
                {"P28A_14", "PIT28A_MAL_Z7", {"6=\"handel\""}},
                {"P28B_12", "PIT28B_MAL_Z9", {"36=\"Spółka\""}}});
    EXPECT_TRUE(r.imp.DocByAlias(QStringLiteral("PIT28A_MAL_Z7")));
    EXPECT_TRUE(r.imp.DocByAlias(QStringLiteral("PIT28B_MAL_Z9")));
    EXPECT_TRUE(r.imp.LinkSymbolData.contains(QStringLiteral("2_DG2807_rodz_dzial=handel")));
    EXPECT_TRUE(r.imp.LinkSymbolData.contains(QStringLiteral("2_SPDG2818_nazwa=Spółka")));
}

TEST(Import2013, MissingFileReadsNothing)
{
    // The first call has no path set at all, the second names a file that does not exist; both
    // return false and the report is left with something to show.
    TImport2013 imp;
    EXPECT_FALSE(imp.CzytajDane2013());
    imp.DanePath = QStringLiteral("/nonexistent/x.ZEZNIK2013NG");
    EXPECT_FALSE(imp.CzytajDane2013());
    EXPECT_FALSE(imp.Report.Lines.isEmpty());
}

TEST(FormulDataList, FirstCommaTextItem)
{
    // The value is the first item of a comma list. Outside quotes a space ends the item too, so
    // 6=Jan Maria gives Jan, while the quoted form keeps both words. An empty value and an absent
    // key compare equal here.
    importdata::TFormulDataList l(QStringList{"123=4500.00, dt=2", "5=\"Jan Maria\",vv=x", "6=Jan Maria", "7="});
    EXPECT_EQ(l.GetValues(QStringLiteral("123")), QStringLiteral("4500.00"));
    EXPECT_EQ(l.GetValues(QStringLiteral("5")), QStringLiteral("Jan Maria"));
    EXPECT_EQ(l.GetValues(QStringLiteral("6")), QStringLiteral("Jan"));
    EXPECT_EQ(l.GetValues(QStringLiteral("7")), QString());
    EXPECT_EQ(l.GetValues(QStringLiteral("8")), QString());
}

} // namespace
} // namespace orv

namespace orv {
namespace {

TEST(Import2013, SpousesOwnReturnAndAFileThatIsNotAContainer)
{
    // The _M ending of the alias marks the spouse's own return, so the boxes that would give 1_
    // lines give 2_ lines.
    Imported r({{"PIT37_19", "PIT37_19_M", {"1=\"46031201234\"", "14=\"POLSKA\"", "11=\"KOWALSKA\""}}}, false);
    EXPECT_EQ(r.imp.LinkSymbolData,
              (QStringList{"2_NIP_PESEL=46031201234", "2_kraj=POLSKA", "2_nazwisko=KOWALSKA"}));
    // Not a data file: refused with its message before anything is taken.
    QTemporaryDir dir;
    TImport2013 imp;
    imp.DanePath = dir.filePath(QStringLiteral("zly.ZEZNIK2013NG"));
    // The text has a ProjectSymbol line like a real form but no container around it, so the
    // refusal must rest on the format of the file and not on its words.
    test::WriteText(imp.DanePath, "1=\"44051401359\"\r\nProjectSymbol=PIT37_19\r\n");
    // With a new set requested, the null Docs below shows that the refusal prevented it; otherwise
    // Docs would be null anyway.
    imp.NewFormul = true;
    EXPECT_FALSE(imp.ReadSource());
    EXPECT_TRUE(imp.Refusal.contains(QStringLiteral("nie jest plikiem danych programu Zeznik 2013")))
        << imp.Refusal.toStdString();
    EXPECT_FALSE(imp.Docs);
    EXPECT_TRUE(imp.LinkSymbolData.isEmpty());
}

// A container cut short after its first form: the reader's error mid-way
// becomes a refusal, and what was read before it is dropped.
TEST(Import2013, AReadFailingMidWayLeavesNoHalfResult)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("caly.ZEZNIK2013NG"));
    test::WriteOldDataFile(whole, jointPit37());
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    TImport2013 imp;
    imp.NewFormul = true;
    imp.DanePath = dir.filePath(QStringLiteral("uciety.ZEZNIK2013NG"));
    // Losing the last 40 bytes leaves the start of the container intact, so reading begins
    // normally and fails later.
    test::WriteText(imp.DanePath, bytes.left(bytes.size() - 40));
    EXPECT_FALSE(imp.ReadSource());
    EXPECT_FALSE(imp.Refusal.isEmpty());
    EXPECT_FALSE(imp.Docs);
    EXPECT_TRUE(imp.LinkSymbolData.isEmpty());
    // The return with both housing amounts comes first in the set, so a zero sum shows that
    // partial results were cleared.
    EXPECT_TRUE(imp.RKwoty.Suma.isZero());
}

} // namespace
} // namespace orv

namespace orv {
namespace {

// Both persons' carry-over goes into the one PIT/D, made when the old set
// had none; without a return to attach it to, the report says so.
TEST(Import2013, HousingOfBothPersonsInOnePitD)
{
    Imported r({{"PIT37_19", "", {"6=01", "110=100.00"}}, {"PIT37_19", "PIT37_19_M", {"110=50.00", "125=7.00"}}});
    TDoc* pitd = r.imp.DocByAlias(QStringLiteral("PITD"));
    ASSERT_TRUE(pitd);
    // Box 110 of both returns adds up to 100 + 50 = 150 in box 19, and the spouse's 7 from box 125
    // goes to box 28. The two master ids tie the annex to both returns.
    EXPECT_EQ(pitd->GetKwota(19), Currency::fromZl(150));
    EXPECT_EQ(pitd->GetKwota(28), Currency::fromZl(7));
    EXPECT_EQ(pitd->MDID().size(), 2);

    Imported orphan({{"PITO_19", "PITO_Z1", {}}, {"P28_17", "P28_17", {"71=\"20\""}}});
    // P28_17 of a PIT-28 makes the 2014 PIT-28 (not built here yet): a
    // PIT/D still joins it.
    EXPECT_TRUE(orphan.imp.DocByAlias(QStringLiteral("PITD")));
    // A PIT-28 read as joint makes no 2014 PIT-28: its amount has nowhere to go.
    Imported none({{"P28_17", "", {"1005=\"3\"", "71=\"20\""}}});
    // The amount must not vanish silently: with no PIT/D made, the report line gives it as 20,00
    // zł together with the reason.
    EXPECT_FALSE(none.imp.DocByAlias(QStringLiteral("PITD")));
    EXPECT_TRUE(none.imp.Report.Lines.contains(
        QStringLiteral("Pominięto: wydatki mieszkaniowe z lat ubiegłych 20,00 zł - w zestawie nie ma zeznania, do "
                       "którego można dołączyć PIT/D")));
}

} // namespace
} // namespace orv
