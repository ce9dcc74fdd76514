// The PIT/UZ (edition 1) layout: the supplemented return, identification
// and the refund.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// The third value lists the squares expected of a marks box, here 1 and 2 for box 3. The other
// entries leave it empty.
const QVector<BoxSpec> kPituzBoxes = {
    {"1,2", Kind::Text},
    {"101..104", Kind::Text, {}, true},
    {"3", Kind::Marks, "1,2"},
    {"4,5,7,8", Kind::Text},
    {"6,9", Kind::Date},
    {"10..18", Kind::Amount},
};

TEST(PitUZLayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITUZ_1"));
    // A fatal check, placed ahead of the one on the messages, since the second test dereferences
    // the document.
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(PitUZLayout, HoldsEveryBoxOfTheAnnexWithItsKindAndSquares) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITUZ_1"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPituzBoxes).join(u'\n').toStdString(), "");
}

} // namespace
