// PIT/ZG: the country, income from the sub-boxes with the employee cost
// limits, the parts that belong to other returns, the annex's place in its
// set and its checks.
#include "annexes/pitzg/pitzg_5.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Z is the form symbol and A the alias the annex goes by in the set. They stay apart because the
// same form can sit under another numbered alias, as PITZG38_Z2 does below.
const QString Z = QStringLiteral("PITZG_5");
const QString P38 = QStringLiteral("PIT38_10");
const QString A = QStringLiteral("PITZG38_Z1");

// Types a list such as "108=10000;430=1500" box by box, in the order written. An empty list types
// nothing, since empty parts are skipped. Each pair needs its '=': with none, indexOf gives -1 and
// the whole text would serve as both box and value.
void typeAll(ReturnSet& s, const QString& alias, const char* typed) {
    for (const QString& pair : QString::fromUtf8(typed).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        s.Type(alias, pair.left(eq), pair.mid(eq + 1));
    }
}

// A PIT-38 with its first PIT/ZG.
struct Set38 {
    ReturnSet s;
    // The return, the annex and the typing all come before the single Calculate, so a test reads
    // results worked out from the complete input.
    Set38(const char* typed, bool full = false) {
        s.Return(P38, P38);
        s.Annex(A, Z, P38);
        s.Type(P38, "6", "01");
        typeAll(s, A, typed);
        s.Calculate(full);
    }
};

struct AmountCase {
    // Ends the generated test's name, so GoogleTest wants it unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    const char* typed;
    const char* box;
    const char* expected;
};
// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// be printed as the raw bytes of the struct.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
class PitZgAmount : public testing::TestWithParam<AmountCase> {};

TEST_P(PitZgAmount, ComesFromTheSubBoxes) {
    Set38 t(GetParam().typed);
    EXPECT_EQ(t.s.Amount(A, QString::fromLatin1(GetParam().box)), Zl(QString::fromUtf8(GetParam().expected)));
}

// Costs above a limit are cut before they are deducted: 10 000 less 1 335 leaves 8 665, and 10 000
// less 2 002,05 leaves 7 997,95. For box 9 both costs count in full, 10 000 - 1 000 - 3 000 = 6
// 000. In pensions_and_other the 100 less 300 stops at 0, so the 1 000 and 500 of pensions stay
// whole. Box 26 is 1 000 + 300; the 1 500 left of 118 less 218 is not in it. Box 33 adds 333 after
// the costs: 10 000 - 6 000 + 500.
INSTANTIATE_TEST_SUITE_P(
    Income, PitZgAmount,
    testing::Values(
        // one employment: 1 500 zł of costs cut to 1 335 zł
        AmountCase{"one_employment_cut", "108=10000;430=1500", "8", "8665"},
        // the larger limit wins: 1 000 + 1 600 cut to 1 668,72
        AmountCase{"larger_limit_wins", "108=10000;430=1000;432=1600", "8", "8331,28"},
        AmountCase{"actual_costs_unlimited", "109=10000;440=1000;445=3000", "9", "6000"},
        AmountCase{"business_costs_above_revenue", "112=1000;212=1500", "12", "0"},
        // pkt 5, several relationships: 3 000 cut to 2 002,05
        AmountCase{"personal_activity_cut", "115=10000;460=3000", "15", "7997,95"},
        AmountCase{"author_rights", "121=5000;221=1000;321=2000;421=1000", "21", "5000"},
        // pensions carry no costs; other sources net of theirs, never below 0
        AmountCase{"pensions_and_other", "245=1000;246=500;273=100;224=300", "24", "1500"},
        AmountCase{"column_totals", "108=1000;118=2000;218=500;23=300", "26", "1300"},
        AmountCase{"capital_part", "131=10000;231=6000", "31", "4000"},
        AmountCase{"real_estate_part", "133=10000;233=6000;333=500", "33", "4500"}),
    [](const testing::TestParamInfo<AmountCase>& i) { return std::string(i.param.name); });

struct MessageCase {
    const char* name;
    const char* typed;
    // Handed to Calculate. Only no_country sets it, to get the message about a box left blank.
    bool full;
    const char* box;
    const char* message;
};
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
class PitZgMessage : public testing::TestWithParam<MessageCase> {};

// The list must hold the message as a whole entry, so the wording has to match to the letter, but
// other messages on the box do no harm. On a failure all those found are printed.
TEST_P(PitZgMessage, AppearsOnItsBox) {
    const MessageCase& c = GetParam();
    Set38 t(c.typed, c.full);
    const QStringList got = t.s.Messages(A, QString::fromLatin1(c.box));
    EXPECT_TRUE(got.contains(QString::fromUtf8(c.message))) << "got: " << got.join(QStringLiteral(" | ")).toStdString();
}

// A message may belong to another box than the one typed in: 108 on a PIT-38 reports on 28, and
// 133 on 34. In limit_50_both the costs on 308, 420 and 421 come to 70 000 against 42 764.
INSTANTIATE_TEST_SUITE_P(
    Checks, PitZgMessage,
    testing::Values(
        MessageCase{"employment_cut", "108=10000;430=1500", false, "8",
                    "W poz.8 kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z jednego "
                    "stosunku pracy w wysokości 1 335,00 zł."},
        MessageCase{"tickets_and_lump_sums", "108=10000;430=100;434=100", false, "8",
                    "Nie można jednocześnie zastosować kosztów biletów imiennych i kosztów zryczałtowanych!"},
        MessageCase{"pair_pkt5", "115=10000;459=100;460=100", false, "15",
                    "Wypełniono poz.15b i 15c. Można wypełnić tylko jedną z tych pozycji dotyczących kosztów uzyskania "
                    "przychodów - art.13 pkt 5 ustawy."},
        MessageCase{"poland_refused", "6=polska", false, "6",
                    "W PIT/ZG wykazuje się dochody uzyskane poza Polską. Proszę wpisać nazwę właściwego państwa "
                    "uzyskania dochodu."},
        MessageCase{"unknown_country", "6=NIEMCYY", false, "6",
                    "Program nie potrafi rozpoznać nazwy państwa. Proszę wybrać nazwę państwa z dołączonego spisu!"},
        MessageCase{"no_country", "", true, "6", "W poz.6 nie wpisano nazwy państwa uzyskania dochodu."},
        MessageCase{"part_c1_on_pit38", "6=NIEMCY;108=1000", false, "28",
                    "Jeśli podatnik wypełnia część C.1. na PIT/ZG, załącznik PIT/ZG dołącza do zeznania PIT-36."},
        MessageCase{"part_c4_on_pit38", "6=NIEMCY;133=1000", false, "34",
                    "Jeśli podatnik wypełnia część C.4. na PIT/ZG, załącznik PIT/ZG dołącza do zeznania PIT-39."},
        MessageCase{"two_parts", "6=NIEMCY;131=1000;133=500", false, "33",
                    "Można wypełnić tylko jedną z części: C.1., C.2., C.3. lub C.4. Do zeznań PIT-36, PIT-36L, PIT-38, "
                    "PIT-39 załącza się odrębne załączniki PIT/ZG."},
        MessageCase{"pension_costs", "245=1000;224=100", false, "224",
                    "Koszty uzyskania przychodu nie przysługują od emerytury - renty z zagranicy."},
        MessageCase{"author_costs_twice", "108=10000;308=100;435=100", false, "308",
                    "Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw autorskich w ramach "
                    "stosunku pracy, tj. jedno z podpól w poz.8 a nie dwa podpola w poz.8 na koszty z praw "
                    "autorskich."},
        MessageCase{"limit_50_both", "108=50000;308=30000;420=20000;421=20000", false, "421",
                    "Przekroczono limit 42 764,00 zł dla kosztów uzyskania przychodów, dla których można zastosować "
                    "50% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisane kwoty mogą "
                    "pozostać w poz. 8, 9, 20 i 21 w tych podpolach, jeśli są to koszty uzyskania przychodów "
                    "faktycznie poniesione."}),
    [](const testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

// Letter case doesn't matter in what is typed; the box itself is rewritten with the list's name,
// in capitals.
TEST(PitZgCountry, OldNamesBecomeTheNamesOfTheList) {
    Set38 t("6=anglia");
    EXPECT_EQ(t.s.Text(A, "6"), QStringLiteral("WIELKA BRYTANIA"));
    Set38 h("6=Holandia");
    EXPECT_EQ(h.s.Text(A, "6"), QStringLiteral("NIDERLANDY (HOLANDIA)"));
}

// The annex is the only one in its set, so the 2 expected in nrPITZG can't be a count of annexes;
// it agrees with the alias. PITZG keeps its %n unfilled.
TEST(PitZgSet, KnowsItsKindNumberAndReturn) {
    ReturnSet s;
    s.Return(P38, P38);
    s.Annex(QStringLiteral("PITZG38_Z2"), Z, P38);
    s.Calculate();
    // A cast that fails gives null, and the assertion then ends the test before any field is read.
    auto* pf = dynamic_cast<TPolaFormulPITZG_5*>(s.Calc(QStringLiteral("PITZG38_Z2")));
    ASSERT_TRUE(pf);
    EXPECT_TRUE(pf->ToJestPITZG38);
    EXPECT_EQ(pf->nrPITZG, 2);
    EXPECT_EQ(pf->PITZG, QStringLiteral("PITZG38_Z%n"));
    EXPECT_TRUE(pf->jestP38);
    EXPECT_TRUE(pf->czyAliasy);
    EXPECT_EQ(pf->pit, P38);
    EXPECT_TRUE(pf->jestPITZG);
}

// Here the annex is opened by Return under its own alias, with no PIT-38 in the set, so boxes 1
// and 3 are blank.
TEST(PitZgSet, WithoutItsReturnTheIdentificationIsAskedFor) {
    ReturnSet s;
    s.Return(A, Z);
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(A, "3").contains(QStringLiteral("W poz.3 nie wpisano nazwiska.")));
    EXPECT_TRUE(s.Messages(A, "1").contains(QStringLiteral("W poz.1 nie wpisano identyfikatora podatkowego.")));
}

} // namespace
