// Amounts typed into PIT-36 boxes that an attached but empty annex fills:
// the message says where the amount will come from.
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Each case attaches one annex with nothing typed in it, calculates, and then types 300 into a box
// of the return which that annex feeds. The second calculation is run as the follow-up to that
// edit, and the messages of the edited box are compared with the text of the case. One test body
// serves all the cases, so a new annex or box needs only a new row.
const QString P = QStringLiteral("PIT36_20");

struct TypedCase {
    // Becomes part of the test's name, so it must be unique in the list and use only letters,
    // digits and underscores.
    const char* name;
    const char* annexAlias;
    const char* annexSymbol;
    const char* box;
    // Holds Polish letters and is therefore decoded as UTF-8, unlike the other fields, which are
    // read as Latin-1.
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class Pit36TypedBesideEmptyAnnex : public testing::TestWithParam<TypedCase> {};

TEST_P(Pit36TypedBesideEmptyAnnex, IsExplained) {
    const TypedCase& c = GetParam();
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QString::fromLatin1(c.annexAlias), QString::fromLatin1(c.annexSymbol), P);
    s.Type(P, "6", "01");
    s.Type(P, "543", "40000");
    // Must come before the 300 is typed, so that the amount arrives as an edit of an already
    // calculated return.
    s.Calculate();
    const QString box = QString::fromLatin1(c.box);
    s.Type(P, box, "300");
    s.CalculateAfterEdit(P, box);
    const QStringList m = s.Messages(P, box);
    EXPECT_TRUE(m.contains(QString::fromUtf8(c.message))) << m.join(u'|').toStdString();
    // The specific explanation has to replace the general mismatch message, not appear beside it.
    EXPECT_FALSE(m.contains(QStringLiteral("Zawartość pola jest niezgodna z obliczoną kwotą!")));
}

// PIT/O appears twice because it feeds two boxes with different limits: 151 is bounded by the
// income, 186 by the tax left after contributions.
INSTANTIATE_TEST_SUITE_P(
    Pit36, Pit36TypedBesideEmptyAnnex,
    testing::Values(
        TypedCase{"business_revenue", "PITB_Z1", "PITB_13", "453",
                  "Do poz.53a zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B. Proszę wypełnić "
                  "załącznik(-i) PIT/B."},
        TypedCase{"minors_income", "PITM_Z1", "PITM_6", "137",
                  "Do poz.137 zostanie przeniesiona kwota z załącznika PIT/M. Proszę wypełnić załącznik PIT/M."},
        TypedCase{"income_deduction", "PITO_Z1", "PITO_20", "151",
                  "Do poz.151 zostanie przeniesiona kwota odliczeń z załącznika PIT/O w wysokości nieprzekraczającej "
                  "dochodu. Proszę wypełnić załącznik PIT/O."},
        TypedCase{"tax_deduction", "PITO_Z1", "PITO_20", "186",
                  "Do poz.186 zostanie przeniesiona kwota odliczeń z załącznika PIT/O w wysokości nieprzekraczającej "
                  "podatku po odliczeniu składek. Proszę wypełnić załącznik PIT/O."},
        TypedCase{"housing_expenses", "PITD", "PITD_24", "156",
                  "Do poz.156 zostanie przeniesiona kwota odliczeń z załącznika PIT/D. Proszę wypełnić załącznik "
                  "PIT/D."}),
    [](const testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

} // namespace
