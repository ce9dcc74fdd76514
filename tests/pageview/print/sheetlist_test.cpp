// The sheet-list text read and written.
#include "pageview/print/sheetlist.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each sheet as "W{1,2}" (W: waits), pages "n" or "n@angle".
QString describe(const TLogPagesList& list)
{
    // Sheets hold only page ids, so each id is looked up in the page list they share. A sheet
    // without pages still shows, as {}.
    QStringList sheets;
    for (int i = 0; i < list.Count(); ++i) {
        const TLogPagesRec& s = *list.GetLogPagesRec(i);
        QStringList pages;
        for (const int id : s.IdPages) {
            const TPagesRec* p = list.PagesList().GetItemsById(id);
            pages << (p->Angle() != 0 ? QStringLiteral("%1@%2").arg(p->Num).arg(p->Angle()) : QString::number(p->Num));
        }
        sheets << (s.Wait ? QStringLiteral("W") : QString()) + u'{' + pages.join(u',') + u'}';
    }
    return sheets.join(u' ');
}

TEST(SheetList, TypedTextsBecomeSheets)
{
    // S makes the next sheet wait, even across a comma; a lower-case s only leaves an empty sheet.
    // An empty place is page 0 inside brackets but an empty sheet outside them. A semicolon ends
    // the sheet even inside brackets. A=90.5 gives an empty sheet, then page 5 at angle 90.
    const struct {
        const char* text;
        const char* sheets;
    } cases[] = {
        {"1,S 2,[3 4],A=90,5", "{1} W{2} {3,4} {} {5@90}"},
        {"[1, 2]", "{1,2}"},
        {"[,3]", "{0,3}"},
        {"[1;2]", "{1} {2}"},
        {"1, s 2", "{1} {} {2}"},
        {"S", "W{0}"},
        {"1,S,3", "{1} W{3}"},
        {"[1,]", "{1,0}"},
        {"[1,2,3", "{1,2,3}"},
        {"A=90.5", "{} {5@90}"},
        {",3", "{} {3}"},
        {"[1,2][3]", "{1,2} {3}"},
    };
    for (const auto& c : cases) {
        TLogPagesList list;
        list.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(describe(list), QString::fromUtf8(c.sheets)) << c.text;
    }
}

TEST(SheetList, WrittenTextReadsBackAsTheSameSheets)
{
    for (const char* text : {"1,S [2,3],[0,4]", ",3", "[1,2],3,S 4"}) {
        TLogPagesList list;
        list.SetText(QString::fromUtf8(text));
        EXPECT_EQ(list.Text(), QString::fromUtf8(text));
        TLogPagesList again;
        again.SetText(list.Text());
        EXPECT_EQ(describe(again), describe(list)) << text;
    }
    TLogPagesList list;
    list.SetText(QStringLiteral("1,2"));
    list.SetText(QString());
    EXPECT_EQ(list.Count(), 2) << "an empty text changes nothing";
    // Adds page 3 on a sheet of its own after the two that were kept.
    list.SetPageCount(3);
    EXPECT_EQ(list.Text(), QStringLiteral("1,2,3"));
}

TEST(SheetList, NewActionsDropTheOnesTheyContradict)
{
    TLogPagesRec s(1, {});
    // Each new fit replaces the one before, and the right margin replaces the left, but the two
    // groups leave each other alone: the right margin survives the last AddAction.
    s.AddAction(lpa_AdjWH);
    s.AddAction(lpa_ToLeftMarg);
    s.AddAction(lpa_AdjWidth);
    EXPECT_FALSE(s.Has(lpa_AdjWH));
    EXPECT_TRUE(s.Has(lpa_AdjWidth));
    s.AddAction(lpa_ToRightMarg);
    EXPECT_FALSE(s.Has(lpa_ToLeftMarg));
    s.AddAction(lpa_AdjWOrH);
    EXPECT_FALSE(s.Has(lpa_AdjWidth));
    EXPECT_EQ(s.Actions, ActionBit(lpa_ToRightMarg) | ActionBit(lpa_AdjWOrH));
}

} // namespace
