// The PIT-16A (edition 8) layout: identification and the contributions by
// month.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// Loads the embedded P16A_8 layout in both tests, once for its load problems and once to compare
// its boxes with this table, which covers 1 to 36 with no gap, and 600.
const QVector<BoxSpec> kP16ABoxes = {
    {"1,2,3,5,7,8,35,36", Kind::Text},
    {"600", Kind::Text, {}, true},
    {"4", Kind::Year, {}, true},
    {"6", Kind::Marks, "1,2"},
    {"9", Kind::Date},
    {"10..34", Kind::Amount},
};

TEST(P16ALayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("P16A_8"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(P16ALayout, HoldsEveryBoxOfTheDeclarationWithItsKind) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("P16A_8"));
    ASSERT_TRUE(t.doc);
    // An empty text means no differences; otherwise the failure prints them.
    EXPECT_EQ(CheckBoxes(*t.doc, kP16ABoxes).join(u'\n').toStdString(), "");
}

} // namespace
