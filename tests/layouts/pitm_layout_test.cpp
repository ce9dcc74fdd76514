// The PIT/M (edition 6) layout: the children's income by source and the
// part carried to the parent.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPitmBoxes = {
    {"1,3,4", Kind::Text},
    {"101,102,201,202", Kind::Text, {}, true},
    {"2", Kind::Year},
    {"5", Kind::Date},
    {"6,7,9..12,14..17,19..22,24..26,29,30", Kind::Amount},
    {"8,13,18,23,27", Kind::Zl},
    {"28", Kind::Marks, "1,2"},
};

TEST(PitMLayout, LoadsWithoutErrorsAndHoldsEveryBox) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITM_6"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(CheckBoxes(*t.doc, kPitmBoxes).join(u'\n').toStdString(), "");
}

} // namespace
