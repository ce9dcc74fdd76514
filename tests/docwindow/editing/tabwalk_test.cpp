// The Tab walk over the real PIT-37 Tab queue.
#include "pit37doc.h"

#include "docwindow/editing/tabwalk.h"

using namespace orv;
using namespace orv::test;

namespace {
using TabWalk = Pit37Doc;
}

TEST_F(TabWalk, ComputedBoxesArePassedOverAndEnteredAtTheirTypedPart) {
    // 109 is computed, 110 and 111 cannot be typed into.
    TFormulField* next = TabStepTarget(*doc, box(108), false, false);
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->IsResultField);
    EXPECT_GT(next->SymbolAsInteger(), 111);
    // With computed boxes as Tab stops, 109 is visited.
    EXPECT_EQ(TabStepTarget(*doc, box(108), false, true), box(109));
    // 99 is computed from its part 299.
    EXPECT_EQ(TabStepTarget(*doc, box(94), false, false), box(299));
    // A computed box with an error of its own is visited.
    box(109)->SetError(fe_UserTextError1);
    EXPECT_EQ(TabStepTarget(*doc, box(108), false, false), box(109));
}

TEST_F(TabWalk, SubFieldsAreSteppedOverAsAWhole) {
    EXPECT_EQ(TabStepTarget(*doc, box(37), false, false), box(438));
    EXPECT_EQ(TabStepTarget(*doc, box(440), false, false), box(41));
    EXPECT_EQ(TabStepTarget(*doc, box(440), true, false), box(37));
    EXPECT_EQ(TabStepTarget(*doc, box(41), true, false), box(443));
}

TEST_F(TabWalk, TheWalkWrapsAndStopsWhenNothingCanBeReached) {
    TFormulField* first = box(1);
    TFormulField* last = TabStepTarget(*doc, first, true, false);
    ASSERT_TRUE(last);
    EXPECT_NE(last, first);
    EXPECT_EQ(TabStepTarget(*doc, last, false, false), first);

    for (const auto& f : doc->FieldList) {
        f->IsResultField = true;
        f->ResetError();
        f->ExtErrors.Clear();
    }
    EXPECT_EQ(TabStepTarget(*doc, box(37), false, false), nullptr);
}
