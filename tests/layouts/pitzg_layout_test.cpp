// The PIT/ZG (edition 5) layout: identification, the country and parts
// C.1 to C.4.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// Entries are grouped by kind and not by position on the page, so the date box 5 stands apart from
// its neighbours 4 and 6.
const QVector<BoxSpec> kPitzgBoxes = {
    {"1,3,4,6", Kind::Text},
    {"101,102", Kind::Text, {}, true},
    {"2", Kind::Year, {}, true},
    {"5", Kind::Date},
    {"8..34", Kind::Amount},
};

TEST(PitZGLayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITZG_5"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

// Loads the form anew, so this check does not depend on the loading test having run first.
TEST(PitZGLayout, HoldsEveryBoxOfTheAnnexWithItsKind) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITZG_5"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPitzgBoxes).join(u'\n').toStdString(), "");
}

} // namespace
