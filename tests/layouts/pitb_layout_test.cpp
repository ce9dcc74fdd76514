// The PIT/B (edition 13) layout: two businesses, three partnerships with
// the person's share, and the totals of part D.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPitbBoxes = {
    {"1,4,5,7..9,13..15,19,21..23,30,32..34,41,43..45", Kind::Text},
    {"2", Kind::Year},
    {"3", Kind::Number},
    {"6", Kind::Date},
    {"10..12,16..18,24..29,35..40,46..55", Kind::Amount},
    {"20,31,42", Kind::Percent},
};

TEST(PitBLayout, LoadsWithoutErrorsAndHoldsEveryBox) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITB_13"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(CheckBoxes(*t.doc, kPitbBoxes).join(u'\n').toStdString(), "");
}

} // namespace
