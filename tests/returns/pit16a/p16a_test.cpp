// PIT-16A: its checks in the normal and the full check, the year of a new
// declaration, the foreign part of the deducted contribution, the links
// and the module's answers.
#include "returnset.h"

#include "returns/pit16a/p16a_8.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("P16A_8");

// Unlike the rows ExpectCheckCase takes, these can also demand silence, so a limit can be tested
// from both sides.
struct CheckCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    bool full;
    const char* box;
    const char* message; // "" : no message on the box
};
// GoogleTest finds this by argument-dependent lookup and shows the row's name when a test fails.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
class P16AMessage : public testing::TestWithParam<CheckCase> {};

TEST_P(P16AMessage, IsGivenOnlyWhereDue) {
    const CheckCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    for (const auto& [box, text] : c.typed)
        s.Type(P, QString::fromLatin1(box), QString::fromUtf8(text));
    s.Calculate(c.full);
    const QStringList got = s.Messages(P, QString::fromLatin1(c.box));
    // An empty expectation is strict: no message of any kind may be on the box. Otherwise the
    // expected text has to equal one of the messages, and others beside it are accepted.
    if (*c.message == 0)
        EXPECT_TRUE(got.isEmpty()) << got.join(QStringLiteral(" | ")).toStdString();
    else
        EXPECT_TRUE(got.contains(QString::fromUtf8(c.message))) << "got: " << got.join(QStringLiteral(" | ")).toStdString();
}

const char kForeign[] = "Kwota z poz. 34 jest większa od kwot (-y) z kolumny \"Odliczona kwota składki\".";

// The foreign rows pin the limit to the grosz: 100 + 50,25 = 150,25 is accepted in box 34, and
// 150,26 is reported. With boxes 11 and 13 both empty, 150 gives no message. The two rows without
// a NIP differ only in the full flag, showing that the missing number is reported by the full
// check alone. Row names become test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, P16AMessage,
    testing::Values(
        CheckCase{"new_declaration_year", {}, false, "4", ""},
        CheckCase{"wrong_year", {{"4", "01-01-2013"}}, false, "4",
                  "Wpisano nieprawidłowy rok. Formularz służy do rozliczenia 2014 roku."},
        CheckCase{"bad_nip", {{"1", "1234567890"}}, false, "1", "W poz. 1 wpisano błędny numer NIP."},
        CheckCase{"no_nip", {}, true, "1", "Nie wypełniono poz. 1."},
        CheckCase{"no_nip_normal_check", {}, false, "1", ""},
        CheckCase{"no_office", {}, true, "5", "Nie wypełniono poz. 5."},
        CheckCase{"no_birth_date", {}, true, "9", "Nie wypełniono poz. 9."},
        CheckCase{"no_purpose", {}, true, "6", "Nie zaznaczono kwadratu w poz. 6."},
        CheckCase{"foreign_equal_to_deducted", {{"11", "100"}, {"13", "50,25"}, {"34", "150,25"}}, false, "34", ""},
        CheckCase{"foreign_one_grosz_above", {{"11", "100"}, {"13", "50,25"}, {"34", "150,26"}}, false, "34", kForeign},
        CheckCase{"foreign_without_deducted", {{"34", "150"}}, false, "34", ""},
        CheckCase{"signature_typed", {{"35", "Nowak"}}, false, "35",
                  "W poz.35 podatnik powinien złożyć własnoręczny podpis."}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// Box 4 is left untyped, so the calculation has to supply the date; its last four characters are
// the year. The 300 in box 10 must not make the calculation fill box 11.
TEST(P16AModule, ANewDeclarationIsFor2014AndSetsNoAmount) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "10", "300");
    s.Calculate();
    EXPECT_EQ(s.Text(P, "4").right(4), QStringLiteral("2014"));
    EXPECT_TRUE(s.Empty(P, "11"));
}

TEST(P16AModule, AnswersWithItsFileNameAndLinksWithThePrefixOfItsAlias) {
    EXPECT_EQ(InfoProcOldP16A_8(201, nullptr, 0).toString(), QStringLiteral("P16a_8"));
    EXPECT_EQ(InfoProcOldP16A_8(202, nullptr, 0).toString(), QStringLiteral("PIT-16A"));
    EXPECT_EQ(InfoProcOldP16A_8(14, nullptr, 0).toInt(), 80);
    // Both returns have the same project symbol, so only the alias can tell them apart: links of P
    // start with "1@", those of the alias ending in _M with "2@".
    ReturnSet s;
    s.Return(P, P);
    s.Return(QStringLiteral("P16A_8_M"), P);
    s.Calculate();
    EXPECT_EQ(s.Calc(P)->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("1")), QStringLiteral("1@NIP_PESEL"));
    EXPECT_TRUE(s.Calc(QStringLiteral("P16A_8_M"))
                    ->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("7"))
                    .startsWith(QStringLiteral("2@")));
}

} // namespace
