/*
 * Exercises the string list used for settings lines, and the register that shares such lists by
 * file name. The list answers two searches, one by whole line and one by the name before the
 * equals sign, both ignoring case, and they must stay right through every kind of change. So the
 * tests mix Add, AddStrings, SetStrings, Delete, Assign and Clear, and search again after each
 * step. The last test follows one shared list from its first user to its last.
 */
#include "foundation/settings/inistringlist.h"
#include "foundation/errors/listerror.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Goes through Add once per line, so a line's place in the braces is the index the tests expect.
TFastStringList linesOf(const QStringList& lines)
{
    TFastStringList list;
    for (const QString& l : lines)
        list.Add(l);
    return list;
}

} // namespace

TEST(FastStringList, LaterEqualNameWinsWholeLineFoundByText)
{
    auto list = linesOf({QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("a=3")});
    // The name a stands at 0 and 2, and the later place is returned. The whole-line search still
    // tells the two apart: a=1 at 0, a=3 at 2.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("a")), 2);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("B")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("a=1")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("A=3")), 2);
    // A bare name is not a whole line, so this search must miss although two lines carry that
    // name.
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), -1);
    EXPECT_EQ(list.GetName(1), QStringLiteral("b"));
}

TEST(FastStringList, DeleteShiftsTheLinesAfterIt)
{
    auto list = linesOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c=1")});
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("c=1")), 1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("c")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("a")), -1);
    // Two lines are left, so index 2 is one past the end and must throw.
    EXPECT_THROW(list.Delete(2), EListError);
}

TEST(FastStringList, LineWithoutEqualsHasNoName)
{
    auto list = linesOf({QStringLiteral("[Dane]"), QStringLiteral("=x")});
    EXPECT_EQ(list.IndexOf(QStringLiteral("[dane]")), 0);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("[Dane]")), -1);
    EXPECT_EQ(list.GetName(0), QString());
    // The line =x does have a name, an empty one, so searching for the empty name finds it at 1.
    EXPECT_EQ(list.IndexOfName(QString()), 1);
}

TEST(FastStringList, SetStringsReentersTheLineAsTheLatest)
{
    auto list = linesOf({QStringLiteral("k=1"), QStringLiteral("k=2")});
    list.SetStrings(0, QStringLiteral("k=9"));
    // Position 1 still holds k=2, yet 0 is the answer: the line set last wins, not the one
    // furthest down.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("k=1")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("k=9")), 0);
    list.SetStrings(1, QStringLiteral("x"));
    // Replacing k=2 must take only its own entry out of the name search and leave the one for k=9.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("x")), 1);
}

TEST(FastStringList, BulkAddsAreSearchedLikeSingleOnes)
{
    TFastStringList list;
    list.Add(QStringLiteral("k=first"));
    list.SetStrings(0, QStringLiteral("k=set"));
    list.AddStrings(QStringList{QStringLiteral("m=1"), QStringLiteral("K=bulk"), QStringLiteral("n")});
    EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 2);
    list.Add(QStringLiteral("k=last"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 4);
    // With k=last gone the search must fall back to K=bulk at 2, not report the name as missing.
    list.Delete(4);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("n")), 3);

    int marker = 0;
    TFastStringList copy;
    copy.AddObject(QStringLiteral("old"), nullptr);
    list.SetObjects(1, &marker);
    copy.Assign(list);
    EXPECT_EQ(copy.AsStrings(), list.AsStrings());
    EXPECT_EQ(copy.GetObjects(1), &marker);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("old")), -1);
    // The list is its own source here: four lines become eight, and the second m=1 lands at 1 + 4
    // = 5.
    copy.AddStrings(copy);
    EXPECT_EQ(copy.Count(), 8);
    EXPECT_EQ(copy.IndexOfName(QStringLiteral("m")), 5);
}

TEST(FastStringList, ClearEmptiesLinesAndIndexes)
{
    auto list = linesOf({QStringLiteral("a=1")});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("a")), -1);
    list.Add(QStringLiteral("a=2"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("a")), 0);
}

TEST(ListaStrings, ListIsSharedByNameUntilItsLastUserGoes)
{
    TListaStrings register_;
    TFastStringList* first = register_.GetStrings(QStringLiteral("C:\\dane.ini"));
    TFastStringList* second = register_.GetStrings(QStringLiteral("c:\\DANE.INI"));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->Used());
    // Two GetStrings calls made two users, so the first release keeps the list and the second
    // drops it. A further release of an unknown name changes nothing.
    register_.DeleteStrings(QStringLiteral("C:\\dane.ini"));
    EXPECT_EQ(register_.Count(), 1);
    register_.DeleteStrings(QStringLiteral("C:\\dane.ini"));
    EXPECT_EQ(register_.Count(), 0);
    register_.DeleteStrings(QStringLiteral("C:\\dane.ini"));
    EXPECT_EQ(register_.Count(), 0);
}
