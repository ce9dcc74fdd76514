// The PIT-39 (edition 6) layout: identification, income from the disposal,
// the exemption, the tax, the flat-rate taxes, part F by month, the 1% and
// the annexes.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPit39Boxes = {
    {"1,2,3,5,7,8,10..19,51,53,55,57,58", Kind::Text},
    {"101,102,134,135,404..407,600", Kind::Text, {}, true},
    {"4", Kind::Year, {}, true},
    {"6", Kind::Marks, "1,2"},
    {"9", Kind::Date},
    {"20..25,27,28,30..37,50,52", Kind::Amount},
    {"26,29,38..49", Kind::Zl},
    {"54", Kind::Marks, "1"},
    {"56", Kind::Number},
};

TEST(Pit39Layout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT39_6"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(Pit39Layout, HoldsEveryBoxOfTheReturnWithItsKindAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT39_6"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPit39Boxes).join(u'\n').toStdString(), "");
}

} // namespace
