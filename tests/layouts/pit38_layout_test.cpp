// The PIT-38 (edition 10) layout: identification, income from capital,
// the tax, the flat-rate taxes, part G by month, the 1% and the annexes.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPit38Boxes = {
    {"1,5,7,8,10..19,57,59,61,63,64", Kind::Text},
    {"2,3", Kind::Text},
    {"101,102,141,142,404..407,600", Kind::Text, {}, true},
    {"4", Kind::Year, {}, true},
    {"6", Kind::Marks, "1,2"},
    {"9", Kind::Date},
    {"20..28,31..33,36..43,56,58", Kind::Amount},
    {"29,34,35,44..55", Kind::Zl},
    {"30", Kind::Percent},
    {"60", Kind::Marks, "1"},
    {"62", Kind::Number},
};

TEST(Pit38Layout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT38_10"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(Pit38Layout, HoldsEveryBoxOfTheReturnWithItsKindAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT38_10"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPit38Boxes).join(u'\n').toStdString(), "");
}

} // namespace
