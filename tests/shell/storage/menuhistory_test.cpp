/*
 * Checks the model behind the recent-files menu: which slots, separator and "more" item are
 * visible, and how each path is shortened and labelled.
 */
#include "shell/storage/menuhistory.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

QStringList entries(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("/home/u/Dokumenty AFi/plik%1.ZEZNIK2014NG").arg(i);
    return l;
}

TEST(MenuHistory, ShowsTheNewestEntriesAndTheMoreItemWhenThereAreMore)
{
    TMenuHistoryModel m;
    const auto three = m.Items(entries(3));
    // There are always five slots, and the unused ones are hidden, not missing. Seven entries fill
    // all five and bring up the "more" item.
    ASSERT_EQ(three.size(), 5);
    EXPECT_TRUE(three[2].visible);
    EXPECT_FALSE(three[3].visible);
    EXPECT_TRUE(m.SeparatorVisible(entries(3)));
    EXPECT_FALSE(m.MoreVisible(entries(3)));
    EXPECT_TRUE(m.MoreVisible(entries(7)));
    EXPECT_FALSE(m.SeparatorVisible({}));
    EXPECT_EQ(m.Items(entries(7))[4].fileName, entries(7)[4]);
}

TEST(MenuHistory, DefaultFoldersAreCutAndTheShortestNameWins)
{
    TMenuHistoryModel m;
    m.AddDefaultPath(QStringLiteral("/home/u/"));
    m.AddDefaultPath(QStringLiteral("/HOME/U/Dokumenty AFi/"));
    m.AddDefaultPath(QStringLiteral("/home/u/"));
    // The repeated folder is not added a second time.
    EXPECT_EQ(m.DefaultPathCount(), 2);
    // Both folders match, ignoring case. Cutting the first leaves "Dokumenty AFi/plik1...",
    // cutting the second leaves the shorter "plik1...", which is used.
    EXPECT_EQ(m.Caption(1, entries(1)[0]), QStringLiteral("1. plik1.ZEZNIK2014NG"));
    EXPECT_EQ(m.ShownText(QStringLiteral("Opis=/inny/plik.ZEZNIK2014NG")), QStringLiteral("/inny/plik.ZEZNIK2014NG"));
    m.FirstLpChar = u'A';
    // Labels count up from FirstLpChar, so position 2 is B; a null character switches back to
    // numbers.
    EXPECT_EQ(m.Caption(2, QStringLiteral("/x/y")), QStringLiteral("B. /x/y"));
    m.FirstLpChar = QChar();
    EXPECT_EQ(m.Caption(12, QStringLiteral("/x/y")), QStringLiteral("12. /x/y"));
}

} // namespace
} // namespace orv
