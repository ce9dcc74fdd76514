// The PIT/D (edition 24) layout: identification and the three housing
// reliefs, each a group of seven boxes.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPitdBoxes = {
    {"1,2", Kind::Text},
    {"101..104,201..204,811,821,830", Kind::Text, {}, true},
    {"610", Kind::Amount, {}, true},
    {"3", Kind::Year},
    {"4,5,7,8", Kind::Text},
    {"6,9", Kind::Date},
    {"10..16", Kind::Amount}, // interest relief
    {"17", Kind::Text},
    {"18..26", Kind::Amount}, // housing expenses
    {"27..35", Kind::Amount}, // building-society saving
};

TEST(PitDLayout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITD_24"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(PitDLayout, HoldsEveryBoxOfTheAnnexWithItsKind) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PITD_24"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPitdBoxes).join(u'\n').toStdString(), "");
}

} // namespace
