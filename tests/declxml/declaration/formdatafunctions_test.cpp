// The script functions over a small return: each function group, the
// resolutions of office codes and the settled conflicts.
#include "declxml/declaration/formdatafunctions.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::pascal;

namespace {

// Stands in for the user: answers each question with Cancel and keeps its text, so a test can see
// what was asked and no window waits for a reply.
struct Cancel : UserPrompts {
    int messageBox(const MessageRequest& r) override {
        texts << r.text;
        return id::Cancel;
    }
    QStringList texts;
};

// A return with two annexes of the same project symbol, told apart by alias, and a script
// interpreter with the form functions registered. Tests either run one expression through run() or
// call the functions object directly.
struct Fixture : testing::Test {
    TFormulData doc, annex, annex2;
    TFormDataFunctions f;
    TORVPasInterpreter h;
    Cancel prompts;
    Fixture() {
        // The prompts are set globally while the object belongs to the fixture, so the destructor
        // has to take the pointer back.
        setUserPrompts(&prompts);
        doc.ProjectSymbol = QStringLiteral("PIT37_20");
        doc.ShortCaption = QStringLiteral("PIT-37");
        annex.ProjectSymbol = QStringLiteral("PITO_20");
        annex.SetAliasSymbol(QStringLiteral("PITO_Z1"));
        annex2.ProjectSymbol = QStringLiteral("PITO_20");
        annex2.SetAliasSymbol(QStringLiteral("PITO_Z2"));
        doc.AddSubData(&annex);
        doc.AddSubData(&annex2);
        // "001" has its mark at index 2 counted from zero; box 9 with "000" is the same kind of
        // box with nothing chosen.
        box(doc, 6, dt_Bits, QStringLiteral("001"));
        // A year held as a number, next to box 8 with a full date: Rok has to read both.
        box(doc, 7, dt_Number, QStringLiteral("2014"));
        box(doc, 8, dt_Date, QStringLiteral("15-03-2015"));
        box(doc, 9, dt_Bits, QStringLiteral("000"));
        box(doc, 10, dt_Text, QStringLiteral("Kowalski"));
        box(doc, 11, dt_Text, QStringLiteral("Ala"));
        box(doc, 12, dt_Text, QStringLiteral("Ma"));
        box(doc, 13, dt_Text, QStringLiteral("nowy 1471"));
        // Two codes in one text, for the case where neither may be picked over the other.
        box(doc, 14, dt_Text, QStringLiteral("1471 0202"));
        box(doc, 15, dt_Date, QString());
        // Box 30 is added to the first annex alone, so a script reaches it by naming that annex's
        // alias.
        box(annex, 30, dt_Currency, QStringLiteral("12,50"));
        RegisterFormDataFunctions(h, f);
        f.BeginBuild(&doc, nullptr);
    }
    ~Fixture() override {
        // The annexes are members here and are destroyed before doc, since members go in reverse
        // order of declaration. Detaching them first leaves doc with no pointers to dead objects.
        doc.RemoveSubData(&annex);
        doc.RemoveSubData(&annex2);
        setUserPrompts(nullptr);
    }
    // The result of GetField is used at once, so with true as the last argument it has to give a
    // box even where the document had none. The value is set as typed text, with a comma in
    // amounts.
    static void box(TFormulData& d, int n, TDataType t, const QString& v) {
        d.GetField(QString::number(n), QString(), 0, t, true)->SetValue(v);
    }
    // Wraps an expression in a Main function and gives its outcome as text. Errors win over the
    // value and are joined with "|"; a null value reads "Null", which keeps it apart from an empty
    // string.
    QString run(const QString& expr) {
        // Begins a new script for each expression. Upper-case switches and boxes made by
        // UtworzPole last beyond this call, as tests below set them in one run and rely on them in
        // the next.
        f.BeginScript(nullptr, 0, false);
        h.SetPas({QStringLiteral("function Main: Variant;"), QStringLiteral("begin"), QStringLiteral("Result := ") + expr + u';', QStringLiteral("end;")});
        // Goes with each SetPas in these tests, so that Run works from the new text.
        h.SetModified(true);
        const Variant v = h.Run(QStringLiteral("Main"));
        QString out = h.Errors().isEmpty() ? (v.isNull() ? QStringLiteral("Null") : v.toString()) : h.Errors().join(u'|');
        // Errors would otherwise pile up and spoil the result of the next expression in the same
        // test.
        h.ClearErrors();
        return out;
    }
};

TEST_F(Fixture, BoxReaders) {
    // The mark of box 6 has index 2, so Tak is true when 2 is in the list and false for [1] alone.
    EXPECT_EQ(run(QStringLiteral("Tak(6, [1, 2])")), QStringLiteral("True"));
    EXPECT_EQ(run(QStringLiteral("Tak(6, [1])")), QStringLiteral("False"));
    // Error texts are compared whole, down to the blanks before and after the full stop.
    EXPECT_EQ(run(QStringLiteral("Tak(99, [1])")), QStringLiteral("Wystąpił błąd: W formularzu PIT37_20 w poleceniu TAK nieznane pole 99 . "));
    EXPECT_EQ(run(QStringLiteral("Rok(7)")), QStringLiteral("2014"));
    EXPECT_EQ(run(QStringLiteral("Rok(8)")), QStringLiteral("2015"));
    // Checks two functions at once: 15-03-2015 gives 3 * 100 + 15 = 315.
    EXPECT_EQ(run(QStringLiteral("Miesiac(8) * 100 + Dzien(8)")), QStringLiteral("315"));
    // A date box with no value gives null, not zero and not an error.
    EXPECT_EQ(run(QStringLiteral("Rok(15)")), QStringLiteral("Null"));
    EXPECT_EQ(run(QStringLiteral("DajNumerPrzelacznika(6)")), QStringLiteral("2"));
    // With nothing chosen the number is 0.
    EXPECT_EQ(run(QStringLiteral("DajNumerPrzelacznika(9)")), QStringLiteral("0"));
    EXPECT_EQ(run(QStringLiteral("SumaTx([11, 12])")), QStringLiteral("AlaMa"));
    EXPECT_EQ(run(QStringLiteral("SumaTx([11, 98])")), QStringLiteral("Wystąpił błąd: W formularzu PIT37_20 w funkcji SumaTx() nieznane pole 98 . "));
    EXPECT_EQ(run(QStringLiteral("Kwota(97)")), QStringLiteral("Wystąpił błąd: W formularzu PIT37_20 nienane pole 97 . "));
    // The box holds "12,50"; the amount becomes a number in the script, and its text form drops
    // the last zero.
    EXPECT_EQ(run(QStringLiteral("Kwota('PITO_Z1', 30)")), QStringLiteral("12,5"));
    EXPECT_EQ(run(QStringLiteral("KwotaEx('PITO_Z1', 30)")), QStringLiteral("12,5"));
    EXPECT_EQ(run(QStringLiteral("Kwota('PITO_Z9', 30)")), QStringLiteral("Wystąpił błąd: Nieznany alias formularza: PITO_Z9 "));
    // reading a year does not retype the box
    EXPECT_EQ(doc.GetField_(QStringLiteral("7"), QString())->DataType(), dt_Number);
}

TEST_F(Fixture, DocumentsAndControl) {
    EXPECT_EQ(run(QStringLiteral("DajGlownyAlias")), QStringLiteral("PIT37_20"));
    // The project symbol is matched without regard to case, and occurrences count from one: 2 is
    // the second PIT/O, and 3 gives an empty alias, not an error.
    EXPECT_EQ(run(QStringLiteral("DajAliasFormularza('pito_20', 2)")), QStringLiteral("PITO_Z2"));
    EXPECT_EQ(run(QStringLiteral("DajAliasFormularza('PITO_20', 3)")), QString());
    EXPECT_EQ(run(QStringLiteral("CzyJestFormularz('PITO_Z1')")), QStringLiteral("True"));
    EXPECT_EQ(run(QStringLiteral("CheckModuleVersion(5, 'stara')")), QStringLiteral("True"));
    // The wanted version is above what the program offers, so the script's own message becomes the
    // error; 5 on the line before still passes.
    EXPECT_EQ(run(QStringLiteral("CheckModuleVersion(6, 'Zbyt stary program')")), QStringLiteral("Wystąpił błąd: Zbyt stary program "));
    EXPECT_EQ(run(QStringLiteral("SetMaxCount(3)")), QStringLiteral("False"));
    // The value is dropped. The call is there for the BeginScript inside run(), which the direct
    // h.Run below does not make.
    run(QStringLiteral("Ord(0)"));
    // The second assignment replaces the first under the same name, so Import gives 2.
    h.SetPas({QStringLiteral("function Main: Variant; begin Eksport('A') := 1; Eksport('A') := 2; Result := Import('A'); end;")});
    h.SetModified(true);
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toString(), QStringLiteral("2"));
    EXPECT_TRUE(run(QStringLiteral("VarIsEmpty(Import('B'))")) == u"True");
    // Read as a value, Eksport does not give back what was stored; Import does that.
    EXPECT_EQ(run(QStringLiteral("Eksport('A')")), QStringLiteral("0"));
}

// Tekst follows the document's own upper-case setting (not always upper case).
TEST_F(Fixture, TekstUpperCasesByTheDocumentSetting) {
    EXPECT_EQ(run(QStringLiteral("Tekst(10)")), QStringLiteral("Kowalski"));
    doc.UpperCaseDoc = true;
    EXPECT_EQ(run(QStringLiteral("Tekst(10)")), QStringLiteral("KOWALSKI"));
    run(QStringLiteral("NoUpperCase(True)"));
    // NoUpperCase outranks the document's setting, which is still on here.
    EXPECT_EQ(run(QStringLiteral("Tekst(10)")), QStringLiteral("Kowalski"));
    run(QStringLiteral("NoUpperCase(False)"));
    // Switched off again so that the capitals below can come from SetUpperCaseAll alone.
    doc.UpperCaseDoc = false;
    run(QStringLiteral("SetUpperCaseAll(True)"));
    EXPECT_EQ(run(QStringLiteral("Tekst(10)")), QStringLiteral("KOWALSKI"));
}

// UtworzPole and assignments to Tekst leave the return as it was.
TEST_F(Fixture, UtworzPoleAndAssignmentsStayOutOfTheSet) {
    EXPECT_EQ(run(QStringLiteral("UtworzPole(500)")), QStringLiteral("True"));
    // The created box reads as empty text where an unknown box would give an error, and it is
    // still there in this later run.
    EXPECT_EQ(run(QStringLiteral("Tekst(500)")), QString());
    h.SetPas({QStringLiteral("function Main: Variant; begin Tekst(500) := 'x'; Tekst(10) := 'Nowak'; Result := Tekst(500) + Tekst(10); end;")});
    h.SetModified(true);
    // Within the script the assigned values are seen: "x" from the created box and "Nowak" in
    // place of the return's own value.
    EXPECT_EQ(h.Run(QStringLiteral("Main")).toString(), QStringLiteral("xNowak"));
    // GetField_ looks a box up without adding it, so null proves that the document never received
    // box 500.
    EXPECT_EQ(doc.GetField_(QStringLiteral("500"), QString()), nullptr);
    EXPECT_EQ(doc.GetField_(QStringLiteral("10"), QString())->ValueVisible(), QStringLiteral("Kowalski"));
    h.SetPas({QStringLiteral("function Main: Variant; begin UstawFormularz(''); Result := UtworzPole(501); end;")});
    h.SetModified(true);
    // With no form selected there is nowhere to put a box, and UtworzPole answers false.
    EXPECT_FALSE(h.Run(QStringLiteral("Main")).toBool());
}

TEST_F(Fixture, OfficeCodes) {
    // a word and a known four-digit code: the code, nothing cached
    EXPECT_EQ(f.OfficeCode(&doc, QStringLiteral("13"), true), QStringLiteral("1471"));
    // The code was read straight from the text, so the store of recognised names must not have
    // learned it.
    EXPECT_TRUE(f.FKodUSXML[0].GetKod(QStringLiteral("nowy 1471")).isEmpty());
    // two codes give no candidate; the user cancels: empty, with the question asked
    EXPECT_TRUE(f.OfficeCode(&doc, QStringLiteral("14"), true).isEmpty());
    // Confirms that a question was asked before last() is used, which needs a list with something
    // in it.
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Program nie potrafi rozpoznać Urzędu Skarbowego wg.wpisanej nazwy: \"1471 0202\"")));
    // a head given as a bare code: the heads' entry of that code
    box(doc, 16, dt_Text, QStringLiteral("1471"));
    // A head is given as its code, " - " and more text, unlike an office, which is the bare code.
    EXPECT_TRUE(f.HeadCode(&doc, QStringLiteral("16")).startsWith(QStringLiteral("1471 - ")));
}

// A documented office name with an address after a comma: found through
// the part before the comma, cached under the whole text.
TEST_F(Fixture, OfficeNameWithAddressFoundThroughTheCodeList) {
    box(doc, 18, dt_Text, QStringLiteral("Pierwszy Urząd Skarbowy w Bydgoszczy, ul. Długa 1"));
    const QString code = f.OfficeCode(&doc, QStringLiteral("18"), false);
    EXPECT_EQ(code, QStringLiteral("0404"));
    // Asks with capitals and without blanks on purpose: keys ignore both, but the comma and the
    // address stay part of the key.
    EXPECT_EQ(f.FKodUSXML[0].GetKod(QStringLiteral("PIERWSZY URZĄD SKARBOWY W BYDGOSZCZY,UL.DŁUGA 1")), QStringLiteral("0404"));
}

TEST_F(Fixture, OfficeAndHeadCachesAreSeparate) {
    box(doc, 19, dt_Text, QStringLiteral("Pierwszy Urząd Skarbowy w Bydgoszczy"));
    // The head is looked up first, so its longer text is already stored when the office is asked
    // for under the same name. A shared store would return "0404 - ..." there instead of "0404",
    // and the last check covers the opposite direction.
    const QString head = f.HeadCode(&doc, QStringLiteral("19"));
    EXPECT_TRUE(head.startsWith(QStringLiteral("0404 - "))) << head.toStdString();
    EXPECT_EQ(f.OfficeCode(&doc, QStringLiteral("19"), false), QStringLiteral("0404"));
    EXPECT_EQ(f.HeadCode(&doc, QStringLiteral("19")), head);
}

// A head nobody knows: the user is asked; Cancel gives empty and the cannot-read line.
TEST_F(Fixture, UnknownHeadGivesEmptyAndTheLine) {
    box(doc, 17, dt_Text, QStringLiteral("NACZELNIK NIGDZIE"));
    // The line names the form by its short caption, PIT-37, while the box errors above use the
    // project symbol, PIT37_20.
    EXPECT_EQ(run(QStringLiteral("DajKodNaczelnikaUs(17)")),
              QStringLiteral("W formularzu PIT-37 nie można odczytać naczelnika urzędu skarbowego."));
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Program nie potrafi rozpoznać Naczelnika Urzędu Skarbowego wg.wpisanej nazwy: \"NACZELNIK NIGDZIE\"")));
}

TEST(KodyUS, KeysIgnoreBlanksAndCaseAndKeepTheFirstCode) {
    TKodyUS k;
    k.SetKod(QStringLiteral("Urząd Skarbowy  w Opolu"), QStringLiteral("1609"));
    // The same key as the line before once case and the doubled blank are ignored, so 1609 stays
    // and 9999 is dropped.
    k.SetKod(QStringLiteral("URZĄD SKARBOWY W OPOLU"), QStringLiteral("9999"));
    // An empty code cannot be told from a missing one: GetKod gives empty text either way.
    k.SetKod(QStringLiteral("pusty"), QString());
    EXPECT_EQ(k.GetKod(QStringLiteral("urząd skarbowywopolu")), QStringLiteral("1609"));
    EXPECT_TRUE(k.GetKod(QStringLiteral("pusty")).isEmpty());
}

} // namespace
