// PIT-39: the checks by box, the housing exemption as a rule, the spouse's
// return and the module's answers.
#include "returnset.h"

#include "returns/pit39/pit39_6.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Used as form symbol and, for the taxpayer's return, as alias too.
const QString P = QStringLiteral("PIT39_6");

// Boxes and texts are pairs in a vector, typed in the order listed, so a text may contain any
// separator. The full flag selects the one check that is run.
struct MessageCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    bool full;
    const char* box;
    const char* message;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
class Pit39Message : public testing::TestWithParam<MessageCase> {};

// Each row is calculated once, with the check it names. A row marked full thus shows that the full
// check gives the message, but says nothing about the normal one.
TEST_P(Pit39Message, AppearsOnItsBox) {
    const MessageCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    for (const auto& [box, text] : c.typed)
        s.Type(P, QString::fromLatin1(box), QString::fromUtf8(text));
    s.Calculate(c.full);
    const QStringList got = s.Messages(P, QString::fromLatin1(c.box));
    EXPECT_TRUE(got.contains(QString::fromUtf8(c.message))) << "got: " << got.join(QStringLiteral(" | ")).toStdString();
}

// The credit_cut row types 15 against a tax of 10, and the message names these boxes 32b and 31b,
// not 232 and 231. The footnote_2 row combines amounts from two boxes, and its message belongs to
// the result, box 34, where nothing was typed.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit39Message,
    testing::Values(
        MessageCase{"no_country", {{"6", "01"}}, true, "10", "Nie wypełniono poz.10 - kraj."},
        MessageCase{"annex_count_missing", {{"321", "1000"}}, false, "56", "W poz.56 nie wpisano ilości załączników PIT/ZG."},
        MessageCase{"foreign_tax_without_revenue", {{"328", "100"}, {"56", "1"}}, false, "321",
                    "W poz.20b nie wpisano kwoty przychodu uzyskanego za granicą."},
        MessageCase{"credit_cut", {{"231", "10"}, {"232", "15"}}, false, "232",
                    "Przy obliczaniu wartości w poz.32 skorygowano kwotę z poz.32b do wysokości kwoty z poz.31b."},
        MessageCase{"footnote_2", {{"331", "1000,40"}, {"231", "10,37"}}, false, "34",
                    "Kwota w poz.34 została obliczona z uwzględnieniem przypisu 2) - szczegóły w tekście pomocy "
                    "dołączonym do pola."},
        MessageCase{"signature_typed", {{"57", "Nowak"}}, false, "57",
                    "W poz.57 podatnik powinien złożyć własnoręczny podpis."}),
    [](const testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

TEST(Pit39Exemption, IsTheIncomeInTheProportionOfTheExpensesToTheRevenue) {
    // The arguments are income, revenue and expenses, in that order: 100 000 x 150 000 / 300 000 =
    // 50 000. Swapping the last two would exempt the whole income. In the next case, without the
    // limit, 70 000 x 400 000 / 250 000 would exempt 112 000, more than was earned.
    EXPECT_EQ(DochodZwolnionyPIT39(Zl("100000"), Zl("300000"), Zl("150000")), Zl("50000"));
    // expenses above the revenue count up to it: the whole income is exempt
    EXPECT_EQ(DochodZwolnionyPIT39(Zl("70000"), Zl("250000"), Zl("400000")), Zl("70000"));
    // no revenue: nothing to divide by, nothing exempt
    EXPECT_EQ(DochodZwolnionyPIT39(Zl("0"), Zl("0"), Zl("1000")), Zl("0"));
}

TEST(Pit39Module, TheSpousesReturnLinksWithPrefix2AndAnswersItsShortName) {
    ReturnSet s;
    // An alias ending in _M on the ordinary form symbol opens the spouse's return.
    const QString M = QStringLiteral("PIT39_6_M");
    s.Return(M, P);
    s.Calculate();
    auto* pf = dynamic_cast<TPolaFormulPIT39_6*>(s.Calc(M));
    // A failed cast ends the test here, before the pointer is used.
    ASSERT_TRUE(pf);
    EXPECT_EQ(pf->pitzg, QStringLiteral("PITZG39_M_Z%n"));
    // The identifier in box 1 must link through prefix 2; a link without it would not be told
    // apart as the spouse's.
    EXPECT_EQ(pf->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("1")), QStringLiteral("2@NIP_PESEL"));
    // Query 202 returns the short name without needing any data, hence the null pointer and 0.
    EXPECT_EQ(InfoProcOldPIT39_6(202, nullptr, 0).toString(), QStringLiteral("PIT-39"));
    EXPECT_EQ(InfoProcOldPIT39_6(14, nullptr, 0).toInt(), 60);
}

} // namespace
