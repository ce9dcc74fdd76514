// The PIT-28 (edition 18) layout with its revenue annexes, and the PIT-36L
// (edition 10) and ZAP-3 (edition 3) layouts: every box of the printed form with its kind, the
// sub-boxes hidden under their boxes.
#include "boxexpect.h"

#include <gtest/gtest.h>

using namespace orv::test;

namespace {

// Compares five embedded layouts with tables of the boxes they must hold. A table entry joins the
// box numbers and ranges that share a kind, the squares where the kind is Marks, and the last
// flag. kForms ties a table to the symbol of its form, and the single test loads the forms in turn
// and hands document and table to CheckBoxes. A box that changes its kind in a layout has to move
// to another entry here.
const QVector<BoxSpec> kPit28Boxes = {
    {"1,2,3,5,7,8,10..19,106,125,127,129,137,139,440,441", Kind::Text},
    {"201,202,401..403,600,702,1006,729", Kind::Text, {}, true},
    {"4", Kind::Year, {}, true},
    {"9,140", Kind::Date},
    {"6", Kind::Marks, "1,2"},
    {"20..49,62..79,88..104", Kind::Amount},
    {"50..61", Kind::Percent},
    {"80..87,105,107,109..124", Kind::Zl},
    {"220..225,320..325,520..525,227..232,327..332,527..532,234,534", Kind::Amount, {}, true},
    {"236..241,336..341,243..248,543..548,163,199,205,426", Kind::Amount, {}, true},
    {"108", Kind::Marks, "1..3"},
    {"128", Kind::Marks, "1"},
    {"130..134,138", Kind::Number},
    {"135", Kind::Marks, "1,2"},
    {"136", Kind::Marks, "1..3"},
};

const QVector<BoxSpec> kPit28ABoxes = {
    {"1,3,4,6,7", Kind::Text},
    {"101,102,201,202", Kind::Text, {}, true},
    {"2", Kind::Year},
    {"5", Kind::Date},
    {"8..20", Kind::Amount},
    {"208..213,308..313", Kind::Amount, {}, true},
};

// The entries without the flag cover 1 to 76 with no gap. The flagged amounts are ten runs of six,
// in pairs a hundred apart, such as 211..216 and 311..316.
const QVector<BoxSpec> kPit28BBoxes = {
    {"1,3,4,7,8,36,37", Kind::Text},
    {"201,202", Kind::Text, {}, true},
    {"2", Kind::Year},
    {"5", Kind::Date},
    {"6", Kind::Number},
    {"9,38", Kind::Percent},
    {"10..35,39..76", Kind::Amount},
    {"211..216,311..316,224..229,324..329,240..245,340..345,253..258,353..358,265..270,365..370", Kind::Amount, {},
     true},
};

const QVector<BoxSpec> kPit36LBoxes = {
    {"1,2,3,5,7,8,12,96,98,104,223", Kind::Text},
    {"153,154,342,404..407,600,694,1028", Kind::Text, {}, true},
    {"4", Kind::Year, {}, true},
    {"9,105", Kind::Date},
    {"6", Kind::Marks, "1,2"},
    {"10,11,97", Kind::Marks, "1"},
    {"13..16,18..21,23..34,36..43,49..54,95", Kind::Amount},
    {"17,22,35,44..48,55..92", Kind::Zl},
    {"313..316,414,514,123,323,324,326,428,528,338,340,242,249..252,349..352,409,1015,1016", Kind::Amount, {}, true},
    {"99..101", Kind::Number},
};

const QVector<BoxSpec> kZap3Boxes = {
    {"1,4..20,22..35,37..40,42,99,600", Kind::Text},
    {"100,101,110,111,126,127", Kind::Text, {}, true},
    {"21,36", Kind::Marks, "1"},
    {"41", Kind::Date},
};

// Points to the table without copying it; the tables stand at namespace scope and so outlive the
// test.
struct Form {
    const char* symbol;
    const QVector<BoxSpec>* boxes;
};

// A new form needs its table above and an entry here; without the entry the test does not look at
// its table.
const Form kForms[] = {{"P28_18", &kPit28Boxes}, {"P28A_15", &kPit28ABoxes}, {"P28B_13", &kPit28BBoxes}, {"P36L_10", &kPit36LBoxes}, {"ZAP3_3", &kZap3Boxes}};

TEST(LumpSumAndFlatTaxLayouts, LoadWithoutErrorsAndHoldEveryBoxWithItsKind) {
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.symbol);
        FormUnderTest t = LoadEmbeddedForm(QString::fromLatin1(f.symbol));
        // A form without a document ends the whole test, so the forms after it are not checked.
        // The trace above tells which one it was.
        ASSERT_TRUE(t.doc);
        // Joined into one string, so that a failure prints the problems themselves.
        EXPECT_EQ(t.problems.join(u'\n').toStdString(), "");
        EXPECT_EQ(CheckBoxes(*t.doc, *f.boxes).join(u'\n').toStdString(), "");
    }
}

} // namespace
