/*
 * Checks the import of returns from an accounting-office product and of its ledger exports. The
 * import tests build a small product folder on disk, give an importer that folder and a picked
 * form or export, run the read and compare the person links, amounts and report lines that come
 * out. Other tests cover what comes before a read: resolving names inside the data folder, listing
 * and searching clients, and finding the folders from configuration files. The data folder and the
 * pick have to be set before the read, because the read starts from them.
 */
#include "import/accounting/accountingdata.h"
#include "import/accounting/accountingpaths.h"
#include "import/accounting/importkt.h"
#include "import/ledger/importtramel.h"

#include "importfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// A product data folder with three named clients, of which client 1 has one return for 2013. It
// lives in a temporary folder that is removed with the object, so a test may overwrite its files
// freely.
struct ProductTree {
    QTemporaryDir dir;
    // The trailing slash matters: the tests join file names to this path by plain concatenation.
    QString data() const { return dir.filePath(QStringLiteral("dane")) + u'/'; }
    void write(const QString& rel, const QString& text) const { test::WriteProductFile(data() + rel, text); }
    ProductTree()
    {
        // Client 0012 stands before 0003 on purpose: the client list is expected in number order,
        // not in the order of the file.
        write(QStringLiteral("sPodat.ini"),
              QStringLiteral("[nazwy]\r\nDANE0001.OBS=Kowalski, Jan\r\nDANE0012.OBS=Nowak Anna\r\n"
                             "DANE0003.OBS=Wisniewski Piotr\r\n"));
        // Names of the product's files in another case than on the disk.
        write(QStringLiteral("dane0001.obs/rok2013/daneform.fri"),
              QStringLiteral("[spis]\r\nPIT37_19=pit37.dta\r\n[PIT37_19]\r\n5=PIT-37 za 2013\r\n"));
        // Section [5] belongs to entry 5 of daneform.fri, which is how a picked form finds its
        // boxes. P110 has a space between thousands and a decimal comma, as the reader must
        // accept.
        write(QStringLiteral("dane0001.obs/rok2013/PIT37.DTA"),
              QStringLiteral("[5]\r\nP1=44051401359\r\nP6=01\r\nP11=KOWALSKI\r\nP12=JAN\r\nP110=1 234,50\r\n"));
    }
};

// The only 2013 form of client 1 picked, as the form picker does.
bool pickTheReturn(const ProductTree& t, TImport2013KT& imp)
{
    imp.AccountingDataDir = t.data();
    // ConfirmFormPick fills the record through a reference, so the record has to exist first.
    imp.Rec = std::make_unique<TResultWyborFormularzaKT>();
    const auto forms = AccountingForms(t.data(), QStringLiteral("DANE0001.OBS"), 2013, TImport2013KT::OfferedSymbols());
    // Exactly one form makes forms[0] both valid and unambiguous. On false the record stays
    // unfilled, so callers stop with ASSERT_TRUE.
    if (forms.size() != 1)
        return false;
    ConfirmFormPick(*imp.Rec, t.data(), QStringLiteral("DANE0001.OBS"), forms[0]);
    return true;
}

TEST(AccountingPath, StaysInsideTheDataFolder)
{
    ProductTree t;
    // The folder "poza" lies beside the data folder, not in it. A link inside the data folder then
    // gives a name that looks harmless as text and leaves the folder only when the link is
    // followed.
    QDir().mkpath(t.dir.filePath(QStringLiteral("poza")));
    ASSERT_TRUE(QFile::link(t.dir.filePath(QStringLiteral("poza")), t.data() + QStringLiteral("LINK")));
    struct Case {
        const char* name;
        bool ok;
    };
    // Backslashes and letter case don't matter, and a file that doesn't exist yet (nowy.txt) is
    // accepted. In "DANE0001.OBS/../../poza" the first ".." returns to the data folder and the
    // second leaves it. Absolute, network and drive paths and the empty name are refused too.
    const Case cases[] = {{"DANE0001.OBS\\ROK2013\\DANEFORM.FRI", true},
                          {"dane0001.obs/nowy.txt", true},
                          {"../../etc", false},
                          {"DANE0001.OBS/../../poza", false},
                          {"/etc/passwd", false},
                          {"\\\\serwer\\x", false},
                          {"C:\\WINDOWS", false},
                          {"LINK/x.ini", false},
                          {"", false}};
    for (const Case& c : cases) {
        // The last argument is the file in which the name was read. It plays no part in the
        // resolving, but an error has to mention it so that the user knows where to look.
        const TAccountingPath p =
            ResolveAccountingPath(t.data(), QString::fromUtf8(c.name), QStringLiteral("/x/sPodat.ini"));
        EXPECT_EQ(p.Ok(), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_TRUE(p.Error.contains(QStringLiteral("sPodat.ini"))) << p.Error.toStdString();
        }
    }
    // The result carries the spelling found on the disk, not the one asked for; a case-sensitive
    // file system couldn't open it otherwise.
    EXPECT_TRUE(ResolveAccountingPath(t.data(), QStringLiteral("DANE0001.OBS/ROK2013/DANEFORM.FRI"), {})
                    .Path.endsWith(QStringLiteral("dane0001.obs/rok2013/daneform.fri")));
}

TEST(AccountingData, ClientsSearchAndPicks)
{
    ProductTree t;
    const auto clients = AccountingClients(t.data());
    ASSERT_EQ(clients.size(), 3u);
    // The number comes from the folder name DANE0001.OBS and the rest from its value in
    // sPodat.ini.
    EXPECT_EQ(clients[0].Text, QStringLiteral("0001. Kowalski, Jan"));
    // A search matches on part of the name in any letter case or on the client's number.
    // Punctuation counts: "KOWALSKI JAN" misses "Kowalski, Jan" because of the comma.
    EXPECT_TRUE(PickSearchMatches(clients[0].Candidate, QStringLiteral("KOWAL")));
    EXPECT_TRUE(PickSearchMatches(clients[2].Candidate, QStringLiteral("0012")));
    EXPECT_FALSE(PickSearchMatches(clients[0].Candidate, QStringLiteral("KOWALSKI JAN")));
    EXPECT_EQ(FormatPickedValue(QStringLiteral("NIP_f"), QStringLiteral("123")), QStringLiteral("nip=123"));
    // A date becomes a day number counted from 30-12-1899, so 01-01-1900 gives 2. Text that is no
    // date, like "wczoraj" below, is kept as it stands.
    EXPECT_EQ(FormatPickedValue(QStringLiteral("dataUr"), QStringLiteral("01-01-1900")), QStringLiteral("data_ur=2"));
    EXPECT_EQ(FormatPickedValue(QStringLiteral("dataX"), QStringLiteral("wczoraj")), QStringLiteral("dataX=wczoraj"));
    // The prefix "1_" limits the pick to the taxpayer's lines. The surname is replaced in its old
    // place, the missing nip is added at the end as 1_NIP_PESEL, and the line with "2_" stays
    // untouched.
    QStringList picked{"2_nazwisko=NOWAK", "1_nazwisko=STARY"};
    ApplyPick(picked, {"nip=123", "nazwisko=KOWALSKI"}, QStringLiteral("1_"));
    EXPECT_EQ(picked, (QStringList{"2_nazwisko=NOWAK", "1_nazwisko=KOWALSKI", "1_NIP_PESEL=123"}));
}

TEST(ImportKT, ClientsReturnOf2013)
{
    ProductTree t;
    const auto forms = AccountingForms(t.data(), QStringLiteral("DANE0001.OBS"), 2013, TImport2013KT::OfferedSymbols());
    ASSERT_EQ(forms.size(), 1u);
    TImport2013KT imp;
    imp.AccountingDataDir = t.data();
    // With no pick record yet, the check answers with a message for the user instead of failing.
    EXPECT_EQ(imp.CheckChoice(), QStringLiteral("Wybierz zeznanie za 2013 rok."));
    imp.Rec = std::make_unique<TResultWyborFormularzaKT>();
    ConfirmFormPick(*imp.Rec, t.data(), QStringLiteral("DANE0001.OBS"), forms[0]);
    EXPECT_EQ(imp.Rec->IdFormul, QStringLiteral("5"));
    EXPECT_EQ(imp.Rec->FormulCaption, QStringLiteral("PIT-37 za 2013"));
    ASSERT_TRUE(imp.CzytajDane2013());
    EXPECT_EQ(imp.LinkSymbolData,
              (QStringList{"1_NIP_PESEL=44051401359", "1_nazwisko=KOWALSKI", "1_imie1=JAN"}));
    // P110 was written as "1 234,50"; index 0 holds the taxpayer's amount.
    EXPECT_EQ(imp.RKwoty.P37_Wydatki[0], Currency::fromLongDouble(1234.5));
    EXPECT_EQ(imp.SposRozlicz, trPodatnika);
}

TEST(ImportKT, SetMembersFromOtherClientsAndYears)
{
    ProductTree t;
    // Set 5 has two members. Member 7 points to client 3 and the year 2012, so it is read from
    // DANE0003.OBS/ROK2012. Member 8 has client 0 and no year, which means the picked return's own
    // client and year.
    t.write(QStringLiteral("dane0001.obs/rok2013/ZESTFORM.DTA"),
            QStringLiteral("[zestaw_5]\r\n7=PIT37_19\r\n!podat_7=3\r\n!rok_7=2012\r\n8=PIT37_19\r\n!podat_8=0\r\n"));
    t.write(QStringLiteral("DANE0003.OBS/ROK2012/PIT37.DTA"), QStringLiteral("[7]\r\nP6=01\r\nP11=WISNIEWSKI\r\n"));
    // Replaces the fixture's file, so section [5] is gone and the names can come from the set's
    // members alone: the surname from [7], the first name from [8].
    t.write(QStringLiteral("dane0001.obs/rok2013/PIT37.DTA"), QStringLiteral("[8]\r\nP6=01\r\nP12=JAN\r\n"));
    TImport2013KT imp;
    ASSERT_TRUE(pickTheReturn(t, imp));
    ASSERT_TRUE(imp.CzytajDane2013());
    EXPECT_EQ(imp.LinkSymbolData, (QStringList{"1_nazwisko=WISNIEWSKI", "1_imie1=JAN"}));
}

// A client folder or data file named by the product's INI files as a way
// out of its data folder is refused, and the report names the file.
TEST(ImportKT, HostileNamesAreRefused)
{
    ProductTree t;
    t.write(QStringLiteral("dane0001.obs/rok2013/daneform.fri"),
            QStringLiteral("[spis]\r\nPIT37_19=../../../etc/passwd\r\n[PIT37_19]\r\n5=PIT-37\r\n"));
    TImport2013KT imp;
    ASSERT_TRUE(pickTheReturn(t, imp));
    // A refused name doesn't fail the read: it returns true, brings in no person data and leaves a
    // line in the report.
    ASSERT_TRUE(imp.CzytajDane2013());
    EXPECT_TRUE(imp.LinkSymbolData.isEmpty());
    EXPECT_TRUE(imp.Report.Lines.join(u'\n').contains(QStringLiteral("z pliku DANEFORM.FRI wskazuje miejsce poza folderem")));

    // The ledger export naming "../../etc" as the client's folder.
    t.write(QStringLiteral("TRAMEL/1x.DTA"),
            QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5_15\r\ndate=01122014\r\nP6=X\r\n"
                           "[podatnik]\r\nnazwa=X\r\nsubfolder=../../etc\r\n"));
    TImportTRAMEL ledger;
    ledger.AccountingDataDir = t.data();
    ledger.FFileName[0] = t.data() + QStringLiteral("TRAMEL/1x.DTA");
    ASSERT_TRUE(ledger.CzytajDane2013());
    // The report is HTML: the quotes come escaped.
    EXPECT_TRUE(ledger.Report.Lines.join(u'\n').contains(
        QStringLiteral("Nazwa &quot;../../etc&quot; odczytana z pliku 1x.DTA wskazuje miejsce poza folderem danych")));
}

// A product file far too large to be one (sparse here: no disk is filled)
// is refused with a message and leaves no half-read result; the ledger's
// list of exports passes it over and keeps the readable ones.
TEST(ImportKT, OversizedProductFilesAreRefusedWithAMessage)
{
    ProductTree t;
    // ReadWrite keeps the file's text, where WriteOnly alone would cut it to nothing. The file
    // grows to 65 * 1024 * 1024 = 68157440 bytes.
    const auto inflate = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) && f.resize(65LL * 1024 * 1024);
    };
    TImport2013KT kt;
    // The form is picked while PIT37.DTA is still small, so the later read is the step that meets
    // the large file.
    ASSERT_TRUE(pickTheReturn(t, kt));
    ASSERT_TRUE(inflate(t.data() + QStringLiteral("dane0001.obs/rok2013/PIT37.DTA")));

    const QString export1 = QStringLiteral("TRAMEL/1duzy.DTA"), export2 = QStringLiteral("TRAMEL/1maly.DTA");
    const QString exportText = QStringLiteral("[Formularze]\r\nCount=1\r\n[Form_1]\r\nsymbol=PIT5_15\r\n"
                                              "date=01122014\r\nP6=X\r\n[podatnik]\r\nnazwa=X\r\n");
    // Both exports hold the same text, so nothing but the size can explain why one is missing from
    // the list.
    t.write(export1, exportText);
    t.write(export2, exportText);
    ASSERT_TRUE(inflate(t.data() + export1));
    TImportTRAMEL ledger;
    ledger.AccountingDataDir = t.data();
    ledger.UpdateDataList();
    ASSERT_EQ(ledger.DataList.size(), 1);
    EXPECT_TRUE(ledger.DataList[0].startsWith(t.data() + export2));
    // Sets the large export directly, past the list that left it out, so that the read itself has
    // to refuse it.
    ledger.FFileName[0] = t.data() + export1;

    // The list type is spelled out because the two pointers have different types, from which a
    // plain braced list couldn't be deduced.
    for (TImport2013* imp : std::initializer_list<TImport2013*>{&kt, &ledger}) {
        EXPECT_FALSE(imp->ReadSource());
        EXPECT_TRUE(imp->Refusal.contains(QStringLiteral("jest zbyt duży"))) << imp->Refusal.toStdString();
        EXPECT_TRUE(imp->Refusal.contains(QStringLiteral("otwarty zestaw formularzy nie został zmieniony")));
        EXPECT_FALSE(imp->Docs);
        EXPECT_TRUE(imp->LinkSymbolData.isEmpty());
    }
}

TEST(ImportKT, Pit5OfTheTaxpayerGivesAPit36)
{
    ProductTree t;
    // There is no [spis] entry naming a data file here; the boxes are found in PIT5_15.FRI, named
    // after the symbol.
    t.write(QStringLiteral("dane0001.obs/ROK2014/DANEFORM.FRI"),
            QStringLiteral("[PIT5_15]\r\n12=PIT-5 grudzień\r\n11=PIT-5 listopad\r\n"));
    t.write(QStringLiteral("dane0001.obs/ROK2014/PIT5_15.FRI"),
            QStringLiteral("[12]\r\nP6=KOWALSKI\r\nP52=1000\r\nP66=Sklep\r\nP69=100\r\n[11]\r\nP53=900\r\n"));
    const auto forms = AccountingForms(t.data(), QStringLiteral("DANE0001.OBS"), 2014, TImportPIT5zKT::OfferedSymbols());
    ASSERT_EQ(forms.size(), 2u);
    TImportPIT5zKT imp;
    imp.AccountingDataDir = t.data();
    imp.RecPIT5 = std::make_unique<TResultWyborFormularzaKT>();
    // The December record exists, though still unfilled, so the check moves on to the November
    // one, which is null.
    EXPECT_EQ(imp.CheckChoice(), QStringLiteral("Wybierz PIT-5 podatnika za listopad."));
    imp.RecPIT5Listopad = std::make_unique<TResultWyborFormularzaKT>();
    ConfirmFormPick(*imp.RecPIT5, t.data(), QStringLiteral("DANE0001.OBS"), forms[0]);
    ConfirmFormPick(*imp.RecPIT5Listopad, t.data(), QStringLiteral("DANE0001.OBS"), forms[1]);
    EXPECT_EQ(imp.CheckChoice(), QString());
    imp.Prompts.Ask = [](const QString&) { return true; };
    ASSERT_TRUE(imp.CzytajDane2013());
    ASSERT_TRUE(imp.DocPIT36[0]);
    EXPECT_FALSE(imp.DocPIT36[1]);
    // December's P52 and November's P53 are added: 1000 + 900 = 1900.
    EXPECT_EQ(imp.DocPIT36[0]->GetKwota(357), Currency::fromZl(1900));
    EXPECT_EQ(imp.DocPITB[0].at(0)->GetTekst(7), QStringLiteral("Sklep"));
    EXPECT_TRUE(imp.LinkSymbolData.contains(QStringLiteral("1_nazwisko=KOWALSKI")));
}

} // namespace
} // namespace orv

namespace orv {
namespace {

TEST(AccountingFolders, ConfigAndSettings)
{
    QTemporaryDir dir;
    const QString forms = dir.filePath(QStringLiteral("formularze")), data = dir.filePath(QStringLiteral("dane"));
    QDir().mkpath(forms);
    QDir().mkpath(data);
    test::WriteText(forms + QStringLiteral("/FORMUL.INI"), "[x]\r\n");
    const QString ini = dir.filePath(QStringLiteral("win.ini"));
    test::WriteText(ini, QStringLiteral("[Formularze]\r\nkatalog=%1\r\nkat_danych=%2\r\n").arg(forms, data).toUtf8());
    // The first INI file doesn't exist and is passed over for the next. The folders come back with
    // a closing slash that the INI text lacks.
    TAccountingFolders f = LocateAccountingFolders({dir.filePath(QStringLiteral("brak.ini")), ini}, {}, {});
    EXPECT_EQ(f.FormsDir, forms + u'/');
    EXPECT_EQ(f.DataDir, data + u'/');
    EXPECT_TRUE(f.Installed);
    // The program's settings win over what the INI files say.
    f = LocateAccountingFolders({ini}, {}, QStringLiteral("/inne/dane"));
    // Nothing here creates this folder: a path from the settings is taken as given, unlike one
    // from an INI file.
    EXPECT_EQ(f.DataDir, QStringLiteral("/inne/dane/"));
    // A folder that does not exist is left empty.
    test::WriteText(ini, "[Formularze]\r\nkatalog=/nie/ma/takiego\r\n");
    EXPECT_TRUE(ReadAccountingFormsConfig(ini).FormsDir.isEmpty());
}

} // namespace
} // namespace orv
