// ZAP-3: the checks of its countries, its bank account and the signature
// marks, the country codes, and the PESEL taken from the person's return.
#include "checkcase.h"
#include "returnset.h"

#include "formmodel/boxes/formulfield.h"
#include "returns/zap3/zap3_3.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Serves as the project symbol and, where the return stands alone, as its alias too.
const QString Z = QStringLiteral("ZAP3_3");

// The fixture adds nothing of its own; the parameter is one row of the table below, holding what
// is typed and the message expected on a box. In the wrong_pesel row the weighted digit sum is
// 217, which calls for a check digit of 3, while the number ends in 1.
class Zap3Checks : public testing::TestWithParam<CheckCase> {};

TEST_P(Zap3Checks, ReportTheBox) { ExpectCheckCase(Z, GetParam()); }

// A valid PESEL (checksum 4) and an account of 26 digits whose check digits fail.
INSTANTIATE_TEST_SUITE_P(
    Messages, Zap3Checks,
    testing::Values(
        CheckCase{"unknown_country", {{"7", "ATLANTYDA"}}, false, "7",
                  "Program nie potrafi rozpoznać nazwy państwa  w poz. 7. Proszę wybrać nazwę państwa z dołączonego "
                  "spisu."},
        CheckCase{"polish_account_failing_check", {{"35", "PL12345678901234567890123456"}}, false, "35",
                  "Numer rachunku w poz. 35 wydaje się niepoprawny."},
        CheckCase{"account_too_short", {{"35", "PL1234"}}, false, "35", "Numer rachunku w poz. 35 ma zbyt mało znaków."},
        CheckCase{"account_without_country_code", {{"35", "12345678901234567890123456"}}, false, "35",
                  "Numer rachunku w poz. 35 powinien zaczynać się od dwuliterowego kodu kraju."},
        CheckCase{"bank_country_poland", {{"32", "POLSKA"}}, true, "32", "Niepotrzebnie wypełniono poz. 32."},
        CheckCase{"account_without_bank_name", {{"35", "DE89370400440532013000"}}, true, "33",
                  "Nie wypełniono poz. 33 pomimo podania innych danych w części B.4."},
        CheckCase{"both_signature_marks", {{"110", "01"}, {"111", "01"}}, true, "110",
                  "Skreślono jednocześnie poz. 110 i poz. 111."},
        CheckCase{"no_signature_mark", {}, true, "110", "Nie skreślono żadnej możliwości: poz. 110 lub poz. 111."},
        CheckCase{"representative_signs_without_name", {{"110", "01"}}, true, "37", "Nie wypełniono poz. 37."},
        CheckCase{"filer_signed_by_hand", {{"111", "01"}, {"42", "X"}}, true, "42",
                  "W poz. 42 składający powinien złożyć własnoręczny podpis."},
        CheckCase{"wrong_pesel", {{"1", "12345678901"}}, false, "1", "W poz. 1 wpisano błędny numer PESEL."},
        CheckCase{"same_correspondence_address",
                  {{"7", "POLSKA"},  {"8", "MAZOWIECKIE"}, {"9", "WARSZAWA"}, {"10", "WARSZAWA"}, {"11", "DŁUGA"},
                   {"12", "1"},      {"13", "2"},           {"14", "WARSZAWA"}, {"15", "00-001"},  {"16", "WARSZAWA"},
                   {"22", "POLSKA"}, {"23", "MAZOWIECKIE"}, {"24", "WARSZAWA"}, {"25", "WARSZAWA"}, {"26", "DŁUGA"},
                   {"27", "1"},      {"28", "2"},           {"29", "WARSZAWA"}, {"30", "00-001"},  {"31", "WARSZAWA"}},
                  true, "22",
                  "Adres do korespondencji jest taki sam jak adres zamieszkania, w takim przypadku nie wypełnia się "
                  "części B.3.2."}),
    CheckCaseName);

// Codes are recognised in either letter case. Text that is no known code comes back upper-cased,
// so "xq" gives "XQ" and a country name already written out survives.
TEST(Zap3Country, TwoLetterCodesBecomeCountryNames) {
    EXPECT_EQ(CountryFromCode(QStringLiteral("de")), QStringLiteral("NIEMCY"));
    EXPECT_EQ(CountryFromCode(QStringLiteral("DE")), QStringLiteral("NIEMCY"));
    EXPECT_EQ(CountryFromCode(QStringLiteral("xq")), QStringLiteral("XQ"));
    EXPECT_EQ(CountryFromCode(QStringLiteral("polska")), QStringLiteral("POLSKA"));
}

// The account is the German one from the table with its check digits 89 replaced by 00, which
// cannot pass the check. With the bank's country typed in box 32, box 35 must still carry no
// message. A missing box would also read as no messages, but Type() would have failed first.
TEST(Zap3Account, ForeignAccountFailingTheCheckIsNotReportedWithItsCountry) {
    ReturnSet s;
    s.Return(Z, Z);
    s.Type(Z, "32", "NIEMCY");
    s.Type(Z, "35", "DE00370400440532013000");
    s.Calculate();
    EXPECT_TRUE(s.Messages(Z, "35").isEmpty()) << s.Messages(Z, "35").join(u'|').toStdString();
}

// The number typed into box 2 of the joint return must arrive in box 1 of the linked form. That
// form is entered under an alias different from its project symbol, and both documents are created
// before Link(), which ignores unknown aliases. The PESEL is a valid one: its weighted digit sum
// is 101, so the check digit is 9.
TEST(Zap3Pesel, SpouseUpdateTakesThePeselFromTheJointReturn) {
    ReturnSet s;
    const QString P = QStringLiteral("PIT37_20");
    s.Return(P, P);
    s.Return(QStringLiteral("ZAP3_MAL"), Z);
    s.Link(P, QStringLiteral("ZAP3_MAL"));
    s.Type(P, "6", "001");
    s.Type(P, "2", "44051401359");
    s.Calculate();
    EXPECT_EQ(s.Text(QStringLiteral("ZAP3_MAL"), "1"), QStringLiteral("44051401359"));
}

// The value moves from box 126 to box 39 and the source is emptied, so a later calculation finds
// nothing there to take over again.
TEST(Zap3Representative, IdentifierByLinkIsTakenOverOnce) {
    ReturnSet s;
    s.Return(Z, Z);
    s.Type(Z, "126", "44051401359");
    s.Calculate();
    EXPECT_EQ(s.Text(Z, "39"), QStringLiteral("44051401359"));
    EXPECT_TRUE(s.Empty(Z, "126"));
}

} // namespace

namespace {

// Codes 50-52: one table of 13 numbers, the boxes the update takes over
// from the person's return; each is a box of the layout carrying a link.
TEST(Zap3Info, TheTableOfCode51IsTheLinkedIdentification) {
    ReturnSet s;
    s.Return(Z, Z);
    TPITFormulCalc* calc = s.Calc(Z);
    // The calculation is passed on to every call below, so the test stops here if there is none.
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(InfoProcOldZap3_3(50, calc, 0).toInt(), 1);
    const QVariantList table = InfoProcOldZap3_3(51, calc, 0).toList();
    // Code 52 gives the length of the table that code 51 returns, and the two must agree.
    ASSERT_EQ(table.size(), InfoProcOldZap3_3(52, calc, 0).toInt());
    for (const QVariant& n : table) {
        // The table holds plain numbers; as text each one is the symbol of a box. The lookup is
        // asserted because the next check reads through the pointer.
        TFormulField* f = s.Box(Z, n.toString());
        ASSERT_NE(f, nullptr) << n.toInt();
        EXPECT_FALSE(f->LinkSymbols.isEmpty()) << n.toInt();
    }
}

} // namespace
