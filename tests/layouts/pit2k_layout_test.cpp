// The PIT-2K (edition 8) layout: identification, the investment and the
// signatures.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// Loads the embedded PIT2K_8 layout in both tests, once for its load problems and once to compare
// its boxes with this table. The entries without the flag split 1 to 18 by kind with no gap.
const QVector<BoxSpec> kPit2kBoxes = {
    {"1,2", Kind::Text},
    {"101..104,201..204", Kind::Text, {}, true},
    {"3,4,6,7", Kind::Text},
    {"5,8", Kind::Date},
    {"9", Kind::Marks, "1..4"},
    {"10,11,15", Kind::Amount},
    {"12..14", Kind::Year},
    {"16..18", Kind::Text},
};

TEST(Pit2KLayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT2K_8"));
    // Must come before the next lines, as CheckBoxes below also needs a document.
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(Pit2KLayout, HoldsEveryBoxOfTheStatementWithItsKindAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT2K_8"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPit2kBoxes).join(u'\n').toStdString(), "");
}

} // namespace
