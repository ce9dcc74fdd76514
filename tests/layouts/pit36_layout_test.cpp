// The PIT-36 (edition 20) layout: the boxes the return's rules use, with
// their kind, rounding and squares; typed parts stand in the columns of
// the printed boxes they make up, which are kept hidden.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

const QVector<BoxSpec> kPit36Boxes = {
    {"1..4,9,11,12,14..25,27..36", Kind::Text},
    {"5", Kind::Year, "", true},
    {"6", Kind::Marks, "1..4"},
    {"7,8", Kind::Marks, "1"},
    {"10", Kind::Marks, "1,2"},
    {"13,26", Kind::Date},
    {"37..40", Kind::Marks, "1,2"},
    {"41,42", Kind::Year},
    // section D: printed columns, the typed parts in their place
    {"44..47,50..53,55..63,65..68,71..73,76..78,81,83..89", Kind::Amount},
    {"91..94,97..100,102..110,112..115,118..120,123..125,128,130..136", Kind::Amount},
    {"543,548,549,554,564,569,570,574,575,579,580,582", Kind::Amount},
    {"590,595,596,601,611,616,617,621,622,626,627,629", Kind::Amount},
    {"43,48,49,54,64,69,70,74,75,79,80,82", Kind::Amount, "", true},
    {"90,95,96,101,111,116,117,121,122,126,127,129", Kind::Amount, "", true},
    {"1055,1056,1102,1103", Kind::Amount, "", true},
    {"137..175,177..191,193..195,197..208", Kind::Amount},
    {"176,192,196,209,210", Kind::Zl},
    {"211..258,283..307", Kind::Amount}, // neutral positions
    {"259..282", Kind::Zl},
    {"308,310,312,327,328..330,335,351,352", Kind::Text},
    {"309", Kind::Amount},
    {"311", Kind::Marks, "1"},
    {"313..324", Kind::Number},
    {"325", Kind::Marks, "1,2"},
    {"326", Kind::Marks, "1..3"},
    {"411..414,404..407,600,374,375,705..708,1161,1162,1999", Kind::Text, "", true},
};

TEST(Pit36Layout, LoadsWithoutErrorsAndHasSoundPages) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT36_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
}

TEST(Pit36Layout, HoldsEveryBoxOfTheReturnWithItsKind) {
    FormUnderTest t = LoadEmbeddedForm(QStringLiteral("PIT36_20"));
    ASSERT_TRUE(t.doc);
    EXPECT_EQ(CheckBoxes(*t.doc, kPit36Boxes).join(u'\n').toStdString(), "");
}

} // namespace
