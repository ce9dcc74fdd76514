// The PIT/Z (edition 5) layout: parts B (exemption year) and C (the
// amount added back), each with the totals the main return takes.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPitzBoxes = {
    {"1,3,4", Kind::Text},
    {"2,27", Kind::Year},
    {"5", Kind::Date},
    {"6..26,28..35", Kind::Amount},
};

TEST(PitZLayout, LoadsWithoutErrorsAndHoldsEveryBox) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITZ_5"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(CheckBoxes(*t.doc, kPitzBoxes).join(u'\n').toStdString(), "");
}

} // namespace
