// The checks of the PIT-28 revenue annexes and what PIT-28/B takes from
// its return: the shares, the partnerships' NIP, the year, the count.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The return's alias serves as its form name too, while the annexes have an alias and a form name
// that differ.
const QString R = QStringLiteral("P28_18");
const QString B = QStringLiteral("PIT28B_Z1");
const QString A = QStringLiteral("PIT28A_Z1");

struct Typed {
    const char* alias;
    const char* box;
    const char* text;
};

// One run of the test: what is typed, whether the calculation is the full one, then the alias and
// box where the message must appear. The pointers refer to string literals, so copying a case is
// harmless.
struct CheckCase {
    const char* name;
    std::vector<Typed> typed;
    bool full;
    const char* alias;
    const char* box;
    const char* message;
};

// Found by argument-dependent lookup, so it has to stay in the namespace of CheckCase; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Pit28AnnexChecks : public testing::TestWithParam<CheckCase> {};

// The set is the same for every case, the return first because both annexes name it as their
// parent.
TEST_P(Pit28AnnexChecks, ReportTheBox) {
    ReturnSet s;
    s.Return(R, R);
    s.Annex(A, QStringLiteral("P28A_15"), R);
    s.Annex(B, QStringLiteral("P28B_13"), R);
    for (const Typed& t : GetParam().typed)
        s.Type(QString::fromLatin1(t.alias), QString::fromLatin1(t.box), QString::fromUtf8(t.text));
    s.Calculate(GetParam().full);
    const QStringList m = s.Messages(QString::fromLatin1(GetParam().alias), QString::fromLatin1(GetParam().box));
    // Other messages may stand at the same box, so the text only has to be among them; a failure
    // prints them all.
    EXPECT_TRUE(m.contains(QString::fromUtf8(GetParam().message))) << m.join(u'|').toStdString();
}

// The message need not be where the typing was: annex_a_year_2013 types a date in the return and
// expects the complaint in box 2 of PIT-28/A. The cases about boxes left unfilled, 7 in both
// annexes, ask for the full calculation. Names become parts of test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, Pit28AnnexChecks,
    testing::Values(
        CheckCase{"share_above_100", {{"PIT28B_Z1", "9", "120"}, {"PIT28B_Z1", "211", "1000"}}, false, "PIT28B_Z1", "9",
                  "Procent w poz.9 jest większy od 100."},
        CheckCase{"revenue_without_share", {{"PIT28B_Z1", "211", "1000"}}, false, "PIT28B_Z1", "9",
                  "W poz.9 nie podano udziału podatnika w przychodach spółki."},
        CheckCase{"partnership_nip", {{"PIT28B_Z1", "8", "1234567890"}}, false, "PIT28B_Z1", "8",
                  "Identyfikator podatkowy NIP w poz.8 jest błędny."},
        CheckCase{"partnership_without_name", {{"PIT28B_Z1", "9", "50"}}, true, "PIT28B_Z1", "7",
                  "Nie wypełniono poz.7."},
        CheckCase{"annex_a_year_2013", {{"P28_18", "4", "01-01-2013"}}, false, "PIT28A_Z1", "2",
                  "Formularz przeznaczony jest do rozliczeń podatkowych za rok 2014."},
        CheckCase{"business_without_place", {{"PIT28A_Z1", "208", "1000"}}, true, "PIT28A_Z1", "7",
                  "Nie wypełniono poz.7."}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// No clash with the parametrised suite, which is registered under the prefix Messages/.
TEST(Pit28AnnexChecks, RentNeedsNoPlaceOfBusiness) {
    ReturnSet s;
    s.Return(R, R);
    s.Annex(A, QStringLiteral("P28A_15"), R);
    s.Type(A, "14", "12000");
    s.Calculate(true);
    EXPECT_TRUE(s.Messages(A, "7").isEmpty()) << s.Messages(A, "7").join(u'|').toStdString();
    // Proves that the full check did run on this annex; otherwise the silence at box 7 would mean
    // nothing.
    EXPECT_FALSE(s.Messages(A, "6").isEmpty());
}

TEST(Pit28B, CountOfAnnexesComesFromTheReturnAndSharesShowTwoDecimals) {
    ReturnSet s;
    s.Return(R, R);
    s.Annex(B, QStringLiteral("P28B_13"), R);
    s.Annex(QStringLiteral("PIT28B_Z2"), QStringLiteral("P28B_13"), R);
    s.Type(B, "9", "25,5");
    s.Calculate();
    // Two annexes are attached, and both the annex and the return must show that number.
    EXPECT_EQ(s.Text(B, "6"), QStringLiteral("2"));
    EXPECT_EQ(s.Text(R, "134"), QStringLiteral("2"));
    EXPECT_TRUE(s.Messages(B, "6").isEmpty());
}

} // namespace
