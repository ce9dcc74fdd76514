// Amounts typed into boxes that an attached but empty annex fills: the
// module explains where the amount will come from, instead of calling
// the typed amount a mismatch.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Doubles as the form symbol and as the alias of the return, so later calls reach the return under
// the name it was opened with.
const QString P = QStringLiteral("PIT37_20");

// One row of the table below. The fields are plain literals, converted in the test: codes as
// Latin-1, the message as UTF-8 because of its Polish letters.
struct TypedCase {
    const char* name;
    const char* annexAlias;
    const char* annexSymbol;
    const char* method; // box 6
    const char* box;
    const char* message;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of its pointers.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class Pit37TypedBesideEmptyAnnex : public testing::TestWithParam<TypedCase> {};

// The order matters: the annex is attached with nothing typed in it and the return is calculated
// once, so the 300 arrives as a later edit of a box that the annex would fill.
TEST_P(Pit37TypedBesideEmptyAnnex, IsExplained) {
    const TypedCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QString::fromLatin1(c.annexAlias), QString::fromLatin1(c.annexSymbol), P);
    s.Type(P, "6", QString::fromLatin1(c.method));
    s.Type(P, "37", "40000");
    // Box 68 gets an amount just for method 001, which the rows for boxes 106 and 121 use. The
    // std::string makes this a comparison of text; two const char pointers would be compared by
    // address.
    s.Type(P, "68", c.method == std::string("001") ? "20000" : "");
    s.Calculate();
    const QString box = QString::fromLatin1(c.box);
    s.Type(P, box, "300");
    s.CalculateAfterEdit(P, box);
    const QStringList m = s.Messages(P, box);
    // The list must hold the whole message, letter for letter, so the box number inside the text
    // is checked too. The second expectation makes sure the mismatch message does not stand beside
    // it.
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.message))) << m.join(u'|').toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!")));
}

INSTANTIATE_TEST_SUITE_P(
    Pit37, Pit37TypedBesideEmptyAnnex,
    testing::Values(
        TypedCase{"spouse_income_deduction", "PITO_Z1", "PITO_20", "001", "106",
                  "Kwota odliczeń do poz.106 zostanie przeniesiona z załącznika PIT/O w wysokości dochodu po odliczeniu "
                  "składki. Proszę wypełnić załącznik PIT/O."},
        TypedCase{"tax_deduction", "PITO_Z1", "PITO_20", "01", "120",
                  "Kwota odliczeń do poz.120 zostanie przeniesiona z załącznika PIT/O w wysokości nieprzekraczającej "
                  "podatku po odliczeniu składki. Proszę wypełnić załącznik PIT/O."},
        TypedCase{"spouse_tax_deduction", "PITO_Z1", "PITO_20", "001", "121",
                  "Kwota odliczeń do poz.121 zostanie przeniesiona z załącznika PIT/O w wysokości nieprzekraczającej "
                  "podatku po odliczeniu składki. Proszę wypełnić załącznik PIT/O."},
        TypedCase{"interest_relief", "PITD", "PITD_24", "01", "107",
                  "Kwota odsetek do poz.107 zostanie przeniesiona z załącznika PIT/D w wysokości nieprzekraczającej "
                  "dochodu po odliczeniu składki na ubezpieczenia społeczne i odliczeń z poz.105 i 106. Proszę wypełnić "
                  "załącznik PIT/D."},
        TypedCase{"housing_income_deduction", "PITD", "PITD_24", "01", "108",
                  "Kwota odliczeń do poz.108 zostanie przeniesiona z załącznika PIT/D. Proszę wypełnić załącznik PIT/D."},
        TypedCase{"housing_tax_deduction", "PITD", "PITD_24", "01", "123",
                  "Kwota odliczeń do poz.123 zostanie przeniesiona z załącznika PIT/D. Proszę wypełnić załącznik PIT/D."}),
    [](const testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

} // namespace
