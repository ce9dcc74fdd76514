/*
 * Exercises a single form box and what hangs on it: stored values, errors, the bits shared by a
 * group of check boxes, hints, sub-fields and the number kept from its symbol. Most tests take
 * boxes from a BoxDoc, so a store runs from the box through its document to the data links; others
 * build bare boxes to control who is freed first. Where order or parsing matters, a plain
 * reference built in the test is compared with the result. Random runs use fixed seeds, so a
 * failure repeats.
 */
#include "boxtestdoc.h"

#include <QElapsedTimer>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;
using orv::test::BoxDoc;

namespace {

// Counts the data changes a view hears.
struct ChangeCounter {
    // The document gets the address of this link and the handler captures this, so a counter has
    // to stay where it was built. Declared after the BoxDoc, it is destroyed before the document.
    TDataLink link;
    int changes = 0;
    TFormulData& doc;
    explicit ChangeCounter(TFormulData& d) : doc(d) {
        link.OnDataChange = [this](TDataLink*) { ++changes; };
        // Counting begins here: stores made before the counter is built are not in changes, which
        // lets a test prepare its box first.
        doc.AddDataLink(&link);
    }
    // A view freed before its document leaves it.
    ~ChangeCounter() { doc.RemoveDataLink(&link); }
};

// The second store brings the text already held, so it ends before the document is told; one
// change is heard, not two.
TEST(BoxStore, SameValueTwiceNotifiesOnce) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    ChangeCounter c(d.doc);
    f->SetValue(QStringLiteral("abc"));
    f->SetValue(QStringLiteral("abc"));
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(d.doc.LastChangedField, f);
    EXPECT_TRUE(f->Changed);
}

TEST(BoxStore, SameAmountInOtherTextNotifiesAndKeepsFormula) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("1 000"));
    // The formula goes in after the value, since a store that changes the amount drops it.
    f->SetFormula(QStringLiteral("500+500"));
    ChangeCounter c(d.doc);
    // "1 000" and "1000" are both 1000: the text differs, so the view hears it, but the amount is
    // the same and the formula still explains it. With 999 the amount differs and the formula
    // goes.
    f->SetValue(QStringLiteral("1000"));
    EXPECT_EQ(c.changes, 1);
    EXPECT_EQ(f->Formula(), QStringLiteral("500+500"));
    f->SetValue(QStringLiteral("999"));
    EXPECT_EQ(c.changes, 2);
    EXPECT_TRUE(f->Formula().isEmpty());
}

// While a box is being calculated, a store by system text that empties it
// marks it changed against the value it held when its calculation began,
// whatever happened to it between two calculations. (A store that leaves
// an amount is re-formatted, and that marks the box changed anyway.)
TEST(BoxStore, ACalculationComparesWithTheValueItFoundAtItsStart) {
    // An empty optional means that no store is made at all, while "" is a store of empty text; the
    // cases need both.
    const struct {
        const char* name;
        std::optional<const char*> before;  // typed before the first calculation
        std::optional<const char*> between; // typed between the two
        bool changed;                       // after "7" and "" stored in the second
    } cases[] = {
        {"typed once", "5", {}, true},
        {"never typed", {}, {}, false},
        {"emptied between", "5", "", false},
        {"typed first between", {}, "5", true},
        {"other amount between", "5", "8", true},
        {"the same text typed anew between", "5", "5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxDoc d;
        TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
        if (c.before)
            f->SetValue(QString::fromUtf8(*c.before));
        // A whole first calculation, begun and ended, leaves its own starting value behind. The
        // second one must take a fresh value instead of comparing with that.
        f->SetCalculate(true);
        f->SetCalculate(false);
        if (c.between)
            f->SetValue(QString::fromUtf8(*c.between));
        f->SetCalculate(true);
        // Reset after the calculation has begun, so the mark read below comes only from the two
        // system stores.
        f->IsValueChanged = false;
        f->SetValueSys(QStringLiteral("7"));
        // The emptying store settles the mark against the starting value. In "never typed" that
        // value was empty, so the box ends unchanged although "7" passed through it; in "typed
        // once" it was "5", so it ends changed.
        f->SetValueSys(QString());
        f->SetCalculate(false);
        EXPECT_EQ(f->ValueText(), QString());
        EXPECT_EQ(f->IsValueChanged, c.changed);
    }
}

TEST(BoxStore, ZeroAmountAlwaysRewritesTheBox) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("abc")); // typed value 0, text kept
    // The amount is 0 before and after, so a store that skipped equal amounts would leave "abc"
    // standing.
    f->SetAsCurrency(Currency());
    EXPECT_EQ(f->ValueText(), QString());
    f->NullVisible = true;
    // Zero over zero again: only because the text is rewritten does NullVisible turn the empty box
    // into "0,00".
    f->SetAsCurrency(Currency());
    EXPECT_EQ(f->ValueText(), QStringLiteral("0,00"));
}

TEST(BoxStore, AddendsLockTheValue) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("5"));
    // Giving the addends does not touch the value by itself: it stays 5, and from here both the
    // typed and the system store are turned away.
    f->SetAddendsString(QStringLiteral("2;3"));
    f->SetValue(QStringLiteral("7"));
    f->SetValueSys(QStringLiteral("8"));
    EXPECT_EQ(f->ValueText(), QStringLiteral("5"));
    // An empty addends text lifts the lock, and the next store goes through.
    f->SetAddendsString(QString());
    f->SetValue(QStringLiteral("7"));
    EXPECT_EQ(f->ValueText(), QStringLiteral("7"));
}

TEST(BoxStore, DisplayTextDiffersFromValueOrIsDropped) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    f->SetValue(QStringLiteral("a"));
    f->SetValueVisible(QStringLiteral("A"));
    EXPECT_TRUE(f->IsValueVisible());
    EXPECT_EQ(f->ValueVisible(), QStringLiteral("A"));
    // A display text equal to the value says nothing new, so it is not kept. IsValueVisible
    // therefore means that a differing text exists, and ValueVisible falls back to the value
    // without one.
    f->SetValueVisible(QStringLiteral("a"));
    EXPECT_FALSE(f->IsValueVisible());
    f->SetValueVisible(QStringLiteral("B"));
    f->SetValue(QStringLiteral("b")); // a new value drops the display text
    EXPECT_EQ(f->ValueVisible(), QStringLiteral("b"));
}

TEST(BoxStore, ClearKeepsNoteAndOwnErrors) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("x"));
    f->Note = QStringLiteral("uwaga");
    // ExtErrors is a list apart from the box's own error: Clear resets Error with the value but
    // leaves the list and the note.
    f->ExtErrors.Add(QStringLiteral("błąd"), fe_UserTextError1);
    f->Clear();
    EXPECT_EQ(f->ValueText(), QString());
    EXPECT_EQ(f->Error(), fe_none);
    EXPECT_EQ(f->Note, QStringLiteral("uwaga"));
    EXPECT_EQ(f->ExtErrors.Count(), 1);
}

// --- errors ------------------------------------------------------------------------

TEST(BoxErrors, NegativeAmountIsMarkedOnlyByTheCheckedReader) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("-5"));
    // The raw amount counts ten-thousandths: -5 is -5 * 10000 = -50000.
    EXPECT_EQ(f->AsCurrency().raw(), -50000);
    EXPECT_EQ(f->Error(), fe_none);
    // The checked reader returns the same amount as the plain one; its mark on the box is a side
    // effect, not a refusal.
    EXPECT_EQ(f->AsCurrencyChecked().raw(), -50000);
    EXPECT_EQ(f->Error(), fe_UserTextError2);
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Kwota nie może być ujemna."));
    // The earlier mark has to go first, or the last check would see it and not what the second
    // reading did.
    f->ResetError();
    // A result box may be negative, so the same reading of -5 now leaves no error.
    f->IsResultField = true;
    f->AsCurrencyChecked();
    EXPECT_EQ(f->Error(), fe_none);
}

TEST(BoxErrors, NoErrorValueTakesOnlyModuleKinds) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Currency);
    f->SetValue(QStringLiteral("abc"));
    ASSERT_EQ(f->Error(), fe_TextNotValid);
    // Switching this on also removes the fe_TextNotValid already there, and later bad text sets
    // none. An error set outright with fe_UserTextError1 still gets through.
    f->SetNoErrorValue(true);
    EXPECT_EQ(f->Error(), fe_none);
    f->SetValue(QStringLiteral("xyz"));
    EXPECT_EQ(f->Error(), fe_none);
    f->SetError(fe_UserTextError1);
    EXPECT_EQ(f->Error(), fe_UserTextError1);
}

TEST(BoxErrors, MessagesByKind) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    f->SetError(fe_ValueNoComp);
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Zawartość pola jest niezgodna z obliczoną wartością!"));
    // A text set on the box wins over the message of its kind, and goes on winning when the kind
    // changes, until it is set to empty.
    f->SetErrorText(QStringLiteral("Inna"));
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Inna"));
    f->SetError(fe_TextToLong);
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Inna"));
    // The kind is still fe_TextToLong, so its standard message comes back.
    f->SetErrorText(QString());
    EXPECT_EQ(f->ErrorText(), QStringLiteral("Tekst jest zbyt długi."));
    // This kind has no message for a box, so the text is empty although an error is set.
    f->SetError(de_FieldNotFound);
    EXPECT_EQ(f->ErrorText(), QString());
}

TEST(BoxErrors, SevereErrorIgnoresInformation) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    // fe_UserTextError0 is mere information: an entry in the list is not enough to make the box's
    // state severe, its kind decides.
    f->ExtErrors.Add(QStringLiteral("info"), fe_UserTextError0);
    EXPECT_FALSE(f->SevereError());
    f->ExtErrors.Add(QStringLiteral("błąd"), fe_UserTextError1);
    EXPECT_TRUE(f->SevereError());
}

TEST(ErrorList, SameTextAndKindIsKeptOnce) {
    TErrorList e;
    EXPECT_EQ(e.Add(QStringLiteral("A"), fe_UserTextError1, QStringLiteral("m1")), 0);
    EXPECT_EQ(e.Add(QStringLiteral("B"), fe_UserTextError1, QStringLiteral("m2")), 1);
    // A repeat adds nothing and returns the index of the entry already there. The sender is not
    // compared: "A" came from m1 and is met again from m2.
    EXPECT_EQ(e.Add(QStringLiteral("A"), fe_UserTextError1, QStringLiteral("m2")), 0);
    // LastErrIndex counts from one and follows the last Add, even a repeated one: "A" sits at
    // index 0, so it gives 1. Zero means there is no last entry.
    EXPECT_EQ(e.LastErrIndex(), 1);
    EXPECT_EQ(e.Add(QStringLiteral("A"), fe_UserTextError2), 2); // another kind
    EXPECT_EQ(e.Add(QStringLiteral("a"), fe_UserTextError1), 3); // case counts
    EXPECT_EQ(e.Count(), 4);
    EXPECT_TRUE(e.IsErr(fe_UserTextError2));
    EXPECT_FALSE(e.IsErr(fe_UserTextError3));
}

TEST(ErrorList, ClearBySenderAndDeleteLast) {
    TErrorList e;
    e.Add(QStringLiteral("A"), fe_UserTextError1, QStringLiteral("Mod"));
    e.Add(QStringLiteral("B"), fe_UserTextError1, QStringLiteral("other"));
    e.Add(QStringLiteral("C"), fe_UserTextError1, QStringLiteral("MOD"));
    // Senders are compared without regard to case, unlike the texts: "mod" removes the entries of
    // "Mod" and "MOD".
    e.Clear(QStringLiteral("mod"));
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.ErrorText(0), QStringLiteral("B"));
    // Indexes shift when entries go, so Clear forgets the last entry; otherwise the next
    // DeleteLastErr could remove an entry it was not meant for.
    EXPECT_EQ(e.LastErrIndex(), 0);
    e.DeleteLastErr(); // nothing after Clear
    EXPECT_EQ(e.Count(), 1);
    e.Add(QStringLiteral("D"), fe_UserTextError1);
    // Now there is a last entry again, "D", and only that one leaves; "B" remains.
    e.DeleteLastErr();
    EXPECT_EQ(e.Count(), 1);
    e.Clear();
    EXPECT_EQ(e.Count(), 0);
}

// The entries are made with the first one and dropped by a full Clear: a
// copy holds entries of its own, and an emptied list takes new ones.
TEST(ErrorList, CopiesAreApartAndAnEmptiedListFillsAgain) {
    TErrorList e;
    e.Add(QStringLiteral("A"), fe_UserTextError1);
    TErrorList copy = e;
    copy.Add(QStringLiteral("B"), fe_UserTextError2);
    EXPECT_EQ(e.Count(), 1);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.LastErrIndex(), 2);
    // Assignment over a list that already has an entry replaces it. The Clear of the source that
    // follows shows that e got entries of its own.
    e = copy;
    copy.Clear();
    EXPECT_EQ(e.Count(), 2);
    EXPECT_TRUE(e.IsErr(fe_UserTextError2));
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.LastErrIndex(), 0);
    EXPECT_FALSE(copy.IsErr(fe_UserTextError1));
    // On an emptied list this must do nothing, as there is no last entry to remove.
    copy.DeleteLastErr();
    EXPECT_EQ(copy.Add(QStringLiteral("C"), fe_UserTextError3), 0);
    EXPECT_EQ(copy.LastErrIndex(), 1);
    const TErrorList empty;
    // A source that never had an entry must still empty the target, not leave its two entries
    // standing.
    e = empty;
    EXPECT_EQ(e.Count(), 0);
}

// --- check boxes and bits ---------------------------------------------------------------

struct Group {
    // Owns the document the boxes below come from, so the pointers are good only as long as the
    // Group lives.
    BoxDoc d;
    TFormulField* bits;
    // Slot 0 stays null, so that a slot number is also the box's sub-symbol, its index and its
    // bit. Start loops at 1.
    TFormulField* cb[4] = {};
    explicit Group(TDataSubType sub) {
        bits = d.doc.GetField(QStringLiteral("12"), QString(), 0, dt_Bits, true);
        for (int i = 1; i <= 3; ++i) {
            cb[i] = d.doc.GetField(QStringLiteral("12"), QString::number(i), 0, dt_Boolean, true);
            // The index comes before SetBitsField, because a box takes its place in the group when
            // it joins; a later change would not move it.
            cb[i]->SubTabIndex = i;
            cb[i]->SetDataSubType(sub);
            cb[i]->SetBitsField(bits);
        }
    }
};

TEST(CheckBoxes, BitsTextSetsEveryCheckBox) {
    Group g(dst_BoolInd);
    // The character at place i belongs to the box with SubTabIndex i. In "0101" places 1 and 3 are
    // set, and place 0 has no box.
    g.bits->SetValue(QStringLiteral("0101"));
    EXPECT_TRUE(g.cb[1]->GetAsBoolean());
    EXPECT_FALSE(g.cb[2]->GetAsBoolean());
    EXPECT_TRUE(g.cb[3]->GetAsBoolean());
    EXPECT_EQ(g.bits->BoolFieldCount(), 3);
    // BoolField counts the boxes in the group from 0, not their bits, so its first one is the box
    // with index 1.
    EXPECT_EQ(g.bits->BoolField(0), g.cb[1]);
}

TEST(CheckBoxes, IndependentBoxesAddTheirBits) {
    Group g(dst_BoolInd);
    g.cb[1]->SetAsBoolean(true);
    g.cb[3]->SetAsBoolean(true);
    EXPECT_EQ(g.bits->ValueText(), QStringLiteral("0101"));
    g.cb[1]->SetAsBoolean(false);
    // Only bit 1 is taken out; bit 3 keeps the text four places long.
    EXPECT_EQ(g.bits->ValueText(), QStringLiteral("0001"));
}

TEST(CheckBoxes, DependentBoxLeavesOnlyItsBit) {
    Group g(dst_BoolDepend);
    g.cb[1]->SetAsBoolean(true);
    // Setting box 3 clears what box 1 had set: "0101" for independent boxes is "0001" here.
    g.cb[3]->SetAsBoolean(true);
    EXPECT_EQ(g.bits->ValueText(), QStringLiteral("0001"));
    EXPECT_FALSE(g.cb[1]->GetAsBoolean());
    EXPECT_TRUE(g.cb[3]->GetAsBoolean());
}

TEST(CheckBoxes, PassMarksReachTheWholeGroup) {
    Group g(dst_BoolInd);
    // The mark is written on one check box and goes through its bits box to the others, so the two
    // boxes not touched here must show it as well.
    g.cb[2]->SetIsCalculated(true);
    EXPECT_TRUE(g.bits->IsCalculated());
    EXPECT_TRUE(g.cb[1]->IsCalculated());
    EXPECT_TRUE(g.cb[3]->IsCalculated());
}

// Each of the three pass marks: written on a check box it reaches the
// whole group, written on the bits box or on a box of no group it stays
// there, and a check box whose bits box is gone keeps it to itself.
TEST(CheckBoxes, EachPassMarkReachesTheGroupOnlyFromACheckBox) {
    // Pointers to the setter and getter let each mark run through exactly the same steps.
    const struct {
        const char* name;
        void (TFormulField::*set)(bool);
        bool (TFormulField::*get)() const;
    } marks[] = {{"calculated", &TFormulField::SetIsCalculated, &TFormulField::IsCalculated},
                 {"formatted", &TFormulField::SetIsCalculatedFormatMode, &TFormulField::IsCalculatedFormatMode},
                 {"only test", &TFormulField::SetOnlyTestErrors, &TFormulField::OnlyTestErrors}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.name);
        Group g(dst_BoolInd);
        TFormulField* plain = g.d.doc.GetField(QStringLiteral("13"), QString(), 0, dt_Currency, true);
        (g.cb[2]->*m.set)(true);
        for (TFormulField* f : {g.bits, g.cb[1], g.cb[2], g.cb[3]})
            EXPECT_TRUE((f->*m.get)());
        // A box outside the group must not pick up the mark.
        EXPECT_FALSE((plain->*m.get)());
        (g.bits->*m.set)(false);
        EXPECT_FALSE((g.bits->*m.get)());
        // Clearing the mark on the bits box does not come back down: the check boxes keep theirs.
        for (TFormulField* f : {g.cb[1], g.cb[2], g.cb[3]})
            EXPECT_TRUE((f->*m.get)());
        (plain->*m.set)(true);
        EXPECT_TRUE((plain->*m.get)());
        EXPECT_FALSE((g.bits->*m.get)());
        (g.cb[3]->*m.set)(false);
        for (TFormulField* f : {g.bits, g.cb[1], g.cb[2], g.cb[3]})
            EXPECT_FALSE((f->*m.get)());
        EXPECT_TRUE((plain->*m.get)());
        // A check box that has no bits box: the setter must cope with the missing one and still
        // mark the box itself.
        auto lone = std::make_unique<TFormulField>();
        lone->SetDataType(dt_Boolean);
        (lone.get()->*m.set)(true);
        EXPECT_TRUE((lone.get()->*m.get)());
    }
}

TEST(CheckBoxes, VisibleStateFollowsTheBitsDisplayText) {
    Group g(dst_BoolInd);
    g.bits->SetValueVisible(QStringLiteral("01"));
    // The visible state reads the display text, where place 1 is set, while the real state reads
    // the value, which is still empty.
    EXPECT_TRUE(g.cb[1]->AsBooleanVisible());
    EXPECT_FALSE(g.cb[1]->GetAsBoolean());
}

// A bits box lists its check boxes by their index written with three
// places, as text: "0-5" before "000", "1000" before "999"; among equal
// indexes the box joined last comes first.
TEST(CheckBoxes, ABitsBoxListsItsCheckBoxesInTheOrderOfTheirIndexTexts) {
    // The rows cover repeated indexes, negative ones, numbers longer than three places and both
    // ends of int.
    const std::vector<int> orders[] = {
        {1, 2, 3},
        {3, 1, 2, 1},
        {0, -1, -5, -12, -123, 7, 70, 700, 999, 1000, 1001, 12345, INT_MIN, INT_MAX},
        {99, 9, 100, 10, 1, 1000, 0, -0, 255, 256, 9, 99},
    };
    for (const std::vector<int>& indexes : orders) {
        TFormulField bits;
        bits.SetDataType(dt_Bits);
        std::vector<std::unique_ptr<TFormulField>> boxes;
        std::vector<std::pair<QString, TFormulField*>> expected;
        for (int index : indexes) {
            auto cb = std::make_unique<TFormulField>();
            cb->SetDataType(dt_Boolean);
            cb->SubTabIndex = index;
            cb->SetBitsField(&bits);
            // Padding gives 7 the key "007" and -5 the key "0-5"; longer numbers stay whole, so
            // 1000 is "1000" and sorts before "999".
            const QString key = QString::number(index).rightJustified(3, u'0');
            // lower_bound gives the place before equal keys, so a later box precedes an earlier
            // one. For {3, 1, 2, 1} the second 1 ends up first, then the first 1, then 2 and 3.
            auto at = std::lower_bound(expected.begin(), expected.end(), key,
                                       [](const auto& e, const QString& k) { return e.first < k; });
            expected.insert(at, {key, cb.get()});
            boxes.push_back(std::move(cb));
        }
        // Stops here on a mismatch, as the loop below indexes expected by the box's own count.
        ASSERT_EQ(bits.BoolFieldCount(), int(expected.size()));
        for (int i = 0; i < bits.BoolFieldCount(); ++i)
            EXPECT_EQ(bits.BoolField(i), expected[size_t(i)].second)
                << i << " of " << ::testing::PrintToString(indexes) << ", key " << expected[size_t(i)].first.toStdString();
        // Freed check boxes must leave the list of a bits box that lives on.
        boxes.clear();
        EXPECT_EQ(bits.BoolFieldCount(), 0);
    }
}

// Check boxes joining, moving between two bits boxes, joining again,
// changing their index and leaving in a seeded order: each bits box lists them as a map keyed by the
// index text lists them, and the number order agrees with the text order
// for every pair met.
TEST(CheckBoxes, BitsBoxesKeepTheTextOrderThroughAnyRunOfJoiningAndLeaving) {
    const auto text = [](int i) { return QString::number(i).rightJustified(3, u'0'); };
    unsigned seed = 37;
    // A small generator with a fixed start. The lowest eight bits are shifted out because in a
    // generator of this kind they repeat after short periods.
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // Values on both sides of each change in length, where number order and text order part: 999
    // and 1000, 9 and 10, -9 and -10.
    const int edges[] = {0, 1, 9, 10, 99, 100, 999, 1000, 1001, 9999, 10000, -1, -9, -10, -99, -100, INT_MAX, INT_MIN};
    const auto index = [&]() {
        // One draw in four is an edge, one lies in -1000 to 999, one in 0 to 19 so that equal
        // indexes turn up often, and one is any int.
        switch (next(4)) {
        case 0: return edges[next(std::size(edges))];
        case 1: return int(next(2000)) - 1000;
        case 2: return int(next(20));
        default: return int(seed);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const int a = index(), b = index();
        // Equal indexes are drawn as well, and for them both sides must be false: the order has to
        // be strict.
        ASSERT_EQ(TCheckBoxMap::indexBefore(a, b), text(a) < text(b)) << a << " " << b;
    }
    TFormulField bits[2];
    std::vector<std::pair<QString, TFormulField*>> expected[2];
    std::vector<std::unique_ptr<TFormulField>> boxes;
    for (int i = 0; i < 60; ++i) {
        boxes.push_back(std::make_unique<TFormulField>());
        boxes.back()->SetDataType(dt_Boolean);
    }
    // Looks through both reference lists, so the caller need not know which bits box the check box
    // was on.
    const auto drop = [&](TFormulField* cb) {
        for (auto& list : expected)
            std::erase_if(list, [cb](const auto& e) { return e.second == cb; });
    };
    for (int step = 0; step < 3000; ++step) {
        TFormulField* cb = boxes[next(unsigned(boxes.size()))].get();
        // Of the six draws, 0 to 3 join a bits box, 4 leaves through the check box and 5 leaves
        // through the bits box; both ways out must have the same effect.
        const unsigned what = next(6);
        if (what < 4) {
            const int to = int(next(2));
            // Only a real move gets a new index and a new place in the reference. When the box is
            // already there, both stay as they are.
            if (cb->BitsField() != &bits[to]) {
                drop(cb);
                cb->SubTabIndex = index();
                // The key is stored with the entry at the moment of joining, so the reference is
                // not disturbed when SubTabIndex is changed later.
                const QString key = text(cb->SubTabIndex);
                auto& list = expected[to];
                list.insert(std::lower_bound(list.begin(), list.end(), key,
                                             [](const auto& e, const QString& k) { return e.first < k; }),
                            {key, cb});
            }
            // Joining the bits box it is on already changes nothing.
            if (what == 3)
                bits[to].AddBoolField(cb);
            else
                cb->SetBitsField(&bits[to]);
        } else if (what == 4) {
            drop(cb);
            cb->SetBitsField(nullptr);
        } else {
            drop(cb);
            // The box may be on no bits box at this point, and then there is nothing to leave.
            if (TFormulField* on = cb->BitsField())
                on->RemoveBoolField(cb);
        }
        // An index changed later leaves the box where it joined.
        if (next(10) == 0)
            boxes[next(unsigned(boxes.size()))]->SubTabIndex = index();
        // Both are checked after every step, since a move takes a box out of one list and puts it
        // in the other.
        for (int b = 0; b < 2; ++b) {
            ASSERT_EQ(bits[b].BoolFieldCount(), int(expected[b].size())) << step;
            for (int i = 0; i < bits[b].BoolFieldCount(); ++i)
                ASSERT_EQ(bits[b].BoolField(i), expected[b][size_t(i)].second) << step << " at " << i;
        }
    }
    // The boxes go while both bits boxes still live, and each must unhook itself.
    boxes.clear();
    EXPECT_EQ(bits[0].BoolFieldCount() + bits[1].BoolFieldCount(), 0);
}

// Boxes joining or leaving while the check boxes are walked (a change
// handler may reach the group) move the others; the walk reads only boxes
// that are there and stops at the end it meets.
TEST(CheckBoxes, AWalkOverCheckBoxesThatChangeMeanwhileReadsOnlyBoxesThatAreThere) {
    TFormulField boxes[40];
    TCheckBoxMap map;
    map.insert(5, &boxes[0]);
    map.insert(6, &boxes[1]);
    int walked = 0;
    for (TFormulField* f : std::as_const(map)) {
        // Which box the second step gives is left open, because indexes 2 to 4 are put in before 5
        // and shift the rest. It only has to be one of the forty.
        EXPECT_TRUE(f >= boxes && f < boxes + 40);
        if (walked++ == 0)
            for (int i = 2; i < 40; ++i)
                map.insert(i, &boxes[i]); // grows the room, moves every box
    }
    // A range-based for takes its end once, before the first step, so the boxes added on the way
    // do not lengthen the walk.
    EXPECT_EQ(walked, 2);
    EXPECT_EQ(map.size(), 40);
    walked = 0;
    // This loop asks for cend() anew at each step. All boxes go during the fourth step, and the
    // walk must notice the end although its iterator already stands beyond it.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (walked++ == 3)
            for (int i = 0; i < 40; ++i)
                map.removeAll(&boxes[i]);
    EXPECT_EQ(walked, 4);
    EXPECT_TRUE(map.isEmpty());
}

TEST(CheckBoxes, FreeingEitherSideUnhooksTheOther) {
    BoxDoc d;
    auto bits = std::make_unique<TFormulField>();
    bits->SetDataType(dt_Bits);
    auto cb = std::make_unique<TFormulField>();
    cb->SetDataType(dt_Boolean);
    cb->SubTabIndex = 1;
    cb->SetBitsField(bits.get());
    // The bits box goes first here; the check box must lose its pointer to it, or the store below
    // would follow it into freed memory.
    bits.reset();
    EXPECT_EQ(cb->BitsField(), nullptr);
    cb->SetAsBoolean(true); // must not reach the freed bits box
    auto main = std::make_unique<TFormulField>();
    auto sub = std::make_unique<TFormulField>();
    sub->SetMainField(main.get());
    EXPECT_EQ(main->SubFieldCount(), 1);
    // The other direction: a freed sub-field has to leave its main box's list.
    sub.reset();
    EXPECT_EQ(main->SubFieldCount(), 0);
}

TEST(BitsText, HighestBitDecidesTheLength) {
    EXPECT_EQ(TFormulField::BitsToText(TBits()), QString());
    TBits b;
    b.set(0);
    EXPECT_EQ(TFormulField::BitsToText(b), QStringLiteral("1"));
    // Bit 0 is the first character and the text ends at the highest set bit, so bit 255 needs 256
    // places and no bits at all give an empty text.
    b.set(255);
    EXPECT_EQ(TFormulField::BitsToText(b).size(), 256);
}

// --- hints, sub-fields ----------------------------------------------------------------------

TEST(Hints, OrderedByGroupAndParagraphWithNoteAndMarks) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    // Added in the wrong order on purpose: the line with id "2" comes first, and Hint must put the
    // one with "1" before it.
    f->AddHint(QStringLiteral("drugi"), QStringLiteral("2"), QStringLiteral("1"), false);
    f->AddHint(QStringLiteral("pierwszy"), QStringLiteral("1"), QStringLiteral("1"), false);
    f->Note = QStringLiteral("moja");
    f->NoCalc = true;
    // The hint lines come first, each ended by a line break, then the note under its heading, and
    // last the remark that NoCalc brings.
    EXPECT_EQ(f->Hint(), QStringLiteral("pierwszy\r\ndrugi\r\n\n\nNotatka:\nmoja\n\n"
                                        "Użytkownik zablokował obliczanie tego pola."));
}

// An option's paragraph id ("10_2": box 10, option 2) is longer than the
// key's three places: its text must still come whole, and stand apart.
TEST(Hints, AnIdLongerThanItsPlacesKeepsTheTextWhole) {
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("10"), dt_Text);
    f->AddHint(QStringLiteral("10. Cel złożenia formularza"), QString(), QString(), true);
    // Option 2 is added before option 1 and must come out after it. The full ids decide: cut to
    // three places, both would read "10_" and could not be told apart.
    f->AddHint(QStringLiteral("2. korekta zeznania"), QStringLiteral("10_2"), QString(), false);
    f->AddHint(QStringLiteral("1. złożenie zeznania"), QStringLiteral("10_1"), QString(), false);
    EXPECT_EQ(f->Hint(), QStringLiteral("10. Cel złożenia formularza\r\n1. złożenie zeznania\r\n\r\n"
                                        "2. korekta zeznania\r\n"));
}

// A definition can name one box in any number of texts, each a hint line:
// looking every new line up in the list before made that quadratic.
TEST(Hints, ManyLinesAreAddedInLinearTime) {
    constexpr int kLines = 100000;
    BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    QElapsedTimer timer;
    timer.start();
    // Text and ids are the same each time, so a look-up among earlier lines would have to compare
    // some 100000 * 100000 / 2 = 5 billion pairs.
    for (int i = 0; i < kLines; ++i)
        f->AddHint(QStringLiteral("opis"), QStringLiteral("1"), QStringLiteral("1"), false);
    EXPECT_LT(timer.elapsed(), 5000);
    // Repeated hint lines are all kept, unlike repeated entries of a TErrorList.
    EXPECT_EQ(f->Hint().count(QStringLiteral("opis")), kLines);
}

TEST(SubFields, HelpLinkReachesSubFieldsWithoutOne) {
    BoxDoc d;
    TFormulField* main = d.box(QStringLiteral("20"), dt_Currency);
    TFormulField* s1 = d.doc.CreateSubField(QStringLiteral("20"), QStringLiteral("a"), main, QStringLiteral("X"),
                                            QStringLiteral("Pierwsza˙linia"));
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->MainField(), main);
    // The ˙ in the given caption stands for a line break and is turned into one.
    EXPECT_EQ(s1->Caption, QStringLiteral("Pierwsza\nlinia"));
    // No type is passed to CreateSubField: the sub-field has that of its main box.
    EXPECT_EQ(s1->DataType(), dt_Currency);
    EXPECT_FALSE(s1->NoEditOwn());
    // Stored as "X" and found as "x": the look-up by this symbol ignores case.
    EXPECT_EQ(d.doc.FieldList.FieldByExtSymbol(QStringLiteral("x")), s1);
    s1->SetHelpLink(QStringLiteral("own"));
    TFormulField* s2 = d.doc.CreateSubField(QStringLiteral("20"), QStringLiteral("b"), main, QString(), QString());
    // Set after both sub-fields exist: the link goes down to s2, which has none, and passes over
    // s1, which has its own.
    main->SetHelpLink(QStringLiteral("main"));
    EXPECT_EQ(s1->HelpLink(), QStringLiteral("own"));
    EXPECT_EQ(s2->HelpLink(), QStringLiteral("main"));
    // A change of a sub-field is a change of its main box too.
    main->Changed = false;
    s2->SetValue(QStringLiteral("5"));
    EXPECT_TRUE(main->Changed);
    // With this set the call returns null, and the look-up after it shows that no half-made box
    // stays in the document.
    d.doc.NoSubfields = true;
    EXPECT_EQ(d.doc.CreateSubField(QStringLiteral("20"), QStringLiteral("c"), main, QString(), QString()), nullptr);
    EXPECT_EQ(d.doc.GetField_(QStringLiteral("20"), QStringLiteral("c")), nullptr);
}

TEST(CheckBoxes, ClearingTheCalculatedMarksReachesEveryBoxOfEveryGroup) {
    Group g(dst_BoolInd);
    TFormulField* other = g.d.doc.GetField(QStringLiteral("13"), QString(), 0, dt_Bits, true);
    TFormulField* lone = g.d.doc.GetField(QStringLiteral("13"), QStringLiteral("1"), 0, dt_Boolean, true);
    lone->SubTabIndex = 1;
    lone->SetBitsField(other);
    g.cb[2]->SetIsCalculated(true); // the whole group
    g.cb[3]->SetIsCalculatedFormatMode(true);
    // Leaves the group in a mixed state, the bits box unmarked and its check boxes marked. A
    // clearing that skipped groups with an unmarked bits box would miss them.
    g.bits->SetIsCalculated(false); // the bits box alone
    lone->SetIsCalculated(true);
    ASSERT_TRUE(g.cb[1]->IsCalculated());
    ASSERT_FALSE(g.bits->IsCalculated());
    g.d.doc.ClearFieldCalculated();
    for (TFormulField* f : {g.bits, g.cb[1], g.cb[2], g.cb[3], other, lone}) {
        EXPECT_FALSE(f->IsCalculated()) << f->LongSymbol().toStdString();
        EXPECT_FALSE(f->IsCalculatedFormatMode()) << f->LongSymbol().toStdString();
    }
}

// The leading number of a symbol worked out the plain way.
int leadingNumber(const QString& symbol) {
    // Only the characters 0 to 9 count. The pieces below also hold digits of other scripts, which
    // end the number just as a letter does.
    qsizetype end = 0;
    while (end < symbol.size() && symbol[end] >= u'0' && symbol[end] <= u'9')
        ++end;
    QString digits = symbol.left(end);
    // Leading zeros go before the length is judged, so "00012" is 12 and not a number too long to
    // keep.
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    // More than five digits is always above 65535, and leaving here keeps toInt from ever meeting
    // a number too large for an int.
    if (digits.size() > 5)
        return 0;
    const int n = digits.isEmpty() ? 0 : digits.toInt();
    // 65535 is the largest number kept; 65536 gives 0, the same as a symbol with no leading
    // number.
    return n > 65535 ? 0 : n;
}

TEST(LongSymbol, TheKeptBoxNumberFollowsTheSymbolHoweverItIsSet) {
    // The number lives in the padding: a box is as large as before.
    EXPECT_EQ(sizeof(TFormulField), 416u);
    // Joined at random, the pieces meet the limits from many sides: "000" and "12" give 12, "7"
    // and "65535" give 765535 and so 0, "12" and "a" give 12.
    const QString pieces[] = {QStringLiteral("0"),      QStringLiteral("7"),      QStringLiteral("65535"),
                              QStringLiteral("65536"),  QStringLiteral("99999"),  QStringLiteral("000"),
                              QStringLiteral("a"),      QStringLiteral("/"),      QString::fromUtf8("\u0663"),
                              QString::fromUtf8("\uff11"), QStringLiteral("123456"), QStringLiteral("-"),
                              QStringLiteral("12"),     QStringLiteral("3"),      QStringLiteral("45")};
    std::mt19937 rng(20141231);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> count(0, 4);
    const auto randomSymbol = [&] {
        QString s;
        for (int k = count(rng); k > 0; --k)
            s += pieces[piece(rng)];
        return s;
    };
    BoxDoc d;
    TFormulField f;
    EXPECT_EQ(f.BoxNumber(), 0);
    int nonZero = 0;
    for (int round = 0; round < 400; ++round) {
        const QString symbol = randomSymbol();
        SCOPED_TRACE(symbol.toStdString());
        f.SetSymbol(symbol);
        // Compared with the symbol the box holds, not the one passed in: the number must agree
        // with what is stored.
        EXPECT_EQ(f.BoxNumber(), leadingNumber(f.Symbol()));
        EXPECT_EQ(f.BoxNumber(), BoxNumberOf(f.Symbol()));
        nonZero += f.BoxNumber() != 0;
        f.SetSubSymbol(randomSymbol()); // the sub-symbol has no say
        EXPECT_EQ(f.BoxNumber(), leadingNumber(f.Symbol()));
        // The range passes 65535, so a symbol set from an integer can also be too large to keep.
        const int n = std::uniform_int_distribution<int>(-70000, 70000)(rng);
        f.SetSymbolAsInteger(n);
        EXPECT_EQ(f.BoxNumber(), leadingNumber(f.Symbol())) << n;
        // A box the document makes for a symbol.
        if (!symbol.isEmpty()) {
            // The round serves as sub-symbol, so a symbol that turns up again still gets a newly
            // made box.
            const TFormulField* made = d.doc.GetField(symbol, QString::number(round), 0, dt_Text, true);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->BoxNumber(), leadingNumber(symbol));
        }
    }
    // Guards the test itself: if nearly all symbols gave 0, or hardly any did, the comparisons
    // above would prove little.
    EXPECT_GT(nonZero, 50);
    EXPECT_LT(nonZero, 350);
}

TEST(LongSymbol, JoinsAndSplitsAtTheFirstSlash) {
    EXPECT_EQ(MakeLongSymbol(QStringLiteral("12"), QStringLiteral("3")), QStringLiteral("12/3"));
    EXPECT_EQ(MakeLongSymbol(QStringLiteral("12"), QString()), QStringLiteral("12"));
    QString s, sub;
    // Only the first slash splits; the second stays in the sub-symbol as "3/4".
    EXPECT_TRUE(SplitLongSymbol(QStringLiteral("12/3/4"), s, sub));
    EXPECT_EQ(s, QStringLiteral("12"));
    EXPECT_EQ(sub, QStringLiteral("3/4"));
    // A slash with nothing before it leaves no symbol, so the split is refused.
    EXPECT_FALSE(SplitLongSymbol(QStringLiteral("/3"), s, sub));
    TFormulField f;
    f.SetSymbol(QStringLiteral("12"));
    f.SetSubSymbol(QStringLiteral("3"));
    // ExtSymbol joins the two parts with a backslash, where MakeLongSymbol uses a slash.
    EXPECT_EQ(f.ExtSymbol(), QStringLiteral("12\\3"));
    EXPECT_EQ(f.SymbolAsInteger(), 12);
}

} // namespace
