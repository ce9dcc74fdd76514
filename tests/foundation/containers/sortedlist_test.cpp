/*
 * Checks a list that keeps its items ordered by a comparison and finds them by binary search, or,
 * with sorting off, appends them and searches from the front. The comparison can be the built-in
 * one, an overridden Compare or a function set on the list. The duplicates setting decides what
 * Add does with an equal item and where Find stops. Other tests cover removal by identity, sorting
 * of awkward inputs and indexes out of range.
 */
#include "foundation/containers/sortedlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace orv;

namespace {

// Uses the default settings, sorted with duplicates accepted, so the order of the arguments does
// not matter.
TSortedList<int> listOf(std::initializer_list<int> items)
{
    TSortedList<int> list;
    for (const int i : items)
        list.Add(i);
    return list;
}

struct Child {
    int born;
};

// Ordered by a key, as the lists of children and boxes are.
class ChildrenByBirth : public TSortedList<Child*> {
public:
    // Two different children born in the same year compare as 0, so an equal key does not mean the
    // same item. Comparing instead of subtracting also rules out integer overflow.
    int Compare(Child* const& a, Child* const& b) const override
    {
        return a->born == b->born ? 0 : (a->born > b->born ? 1 : -1);
    }
};

} // namespace

TEST(SortedList, FindWithDuplicatesAcceptedEndsAtFirstEqual)
{
    auto list = listOf({1, 2, 2, 2, 3});
    int index = -1;
    // The middle of five items is index 2, already a match, but with duplicates accepted the
    // search goes on to the left and ends at index 1.
    EXPECT_TRUE(list.Find(2, index));
    EXPECT_EQ(index, 1);
}

TEST(SortedList, FindWithDuplicatesIgnoredStopsAtFirstMatchMet)
{
    auto list = listOf({1, 2, 2, 2, 3});
    list.SetDuplicates(dupIgnore);
    int index = -1;
    // The same list and key, but the search stops at its first hit, the middle index 2.
    EXPECT_TRUE(list.Find(2, index));
    EXPECT_EQ(index, 2);
}

TEST(SortedList, FindMissingGivesInsertionPoint)
{
    const auto list = listOf({10, 20, 30});
    const struct {
        int key;
        int index;
    } cases[] = {{5, 0}, {15, 1}, {25, 2}, {35, 3}};
    for (const auto& c : cases) {
        int index = -1;
        // On a miss, index is where the key would have to be inserted to keep the order: 15 goes
        // between 10 and 20, at 1, and 35 goes after the end, at 3.
        EXPECT_FALSE(list.Find(c.key, index)) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    TSortedList<int> empty;
    int index = -1;
    EXPECT_FALSE(empty.Find(1, index));
    EXPECT_EQ(index, 0);
}

TEST(SortedList, AddKeepsOrderAndInsertsBeforeEqualItems)
{
    auto list = listOf({5, 1, 4, 1, 3});
    EXPECT_EQ(list.List(), (QList<int>{1, 1, 3, 4, 5}));
    // The list is 1, 1, 3, 4, 5, and the new 4 goes in front of the old one, at index 3.
    EXPECT_EQ(list.Add(4), 3);
}

TEST(SortedList, DuplicateIgnoredIsNotAdded)
{
    auto list = listOf({1, 2});
    list.SetDuplicates(dupIgnore);
    // A return of -1 tells the caller that nothing was added.
    EXPECT_EQ(list.Add(2), -1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Add(0), 0);
}

TEST(SortedList, DuplicateErrorRaisesEachClassOwnMessage)
{
    TSortedList<int> own;
    own.SetDuplicates(dupError);
    own.Add(7);
    try {
        own.Add(7);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Powtórzony element w posortowanej liście."));
    }
    // A second list class of the same name in another namespace; it reports a duplicate with a
    // different text, which a caller may show.
    wekt3::TSortedList<int> inHouse;
    inHouse.SetDuplicates(dupError);
    inHouse.Add(7);
    try {
        inHouse.Add(7);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Powtórzony element listy."));
    }
    EXPECT_EQ(own.Count(), 1);
    EXPECT_TRUE(inHouse.Find(7));
    EXPECT_FALSE(inHouse.Find(8));
}

TEST(SortedList, UnsortedListAppendsAndFindsByIdentity)
{
    TSortedList<int> list;
    list.SetSorted(false);
    for (const int i : {3, 1, 2, 1})
        list.Add(i);
    EXPECT_EQ(list.List(), (QList<int>{3, 1, 2, 1}));
    int index = -1;
    EXPECT_TRUE(list.Find(1, index));
    EXPECT_EQ(index, 1);
    // A miss in an unsorted list gives -1, not an insertion point, since there is no order to
    // insert into.
    EXPECT_FALSE(list.Find(9, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list.Remove(1), 1);
    EXPECT_EQ(list.List(), (QList<int>{3, 2, 1}));
}

TEST(SortedList, SwitchingSortingOnSortsTheItems)
{
    TSortedList<int> list;
    list.SetSorted(false);
    for (const int i : {3, 1, 2})
        list.Add(i);
    // The items already present must be sorted at this moment, because the next Find uses binary
    // search and relies on the order.
    list.SetSorted(true);
    EXPECT_EQ(list.List(), (QList<int>{1, 2, 3}));
    int index = -1;
    EXPECT_TRUE(list.Find(3, index));
    EXPECT_EQ(index, 2);
}

TEST(SortedList, CompareProcReplacesTheOrder)
{
    TSortedList<int> list;
    // Returning 1 when a is smaller puts smaller items later, so the list runs downwards.
    list.SetCompareProc([](const int& a, const int& b) { return a == b ? 0 : (a < b ? 1 : -1); });
    for (const int i : {1, 3, 2})
        list.Add(i);
    EXPECT_EQ(list.List(), (QList<int>{3, 2, 1}));
}

TEST(SortedList, PointersWithoutComparisonAreOrderedByAddress)
{
    int cells[3] = {};
    TSortedList<int*> list;
    list.Add(&cells[2]);
    list.Add(&cells[0]);
    list.Add(&cells[1]);
    EXPECT_EQ(list.List(), (QList<int*>{&cells[0], &cells[1], &cells[2]}));
    int index = -1;
    EXPECT_TRUE(list.Find(&cells[1], index));
    EXPECT_EQ(index, 1);
}

TEST(SortedList, RemoveTakesTheIdenticalItemAmongEqualKeys)
{
    Child a{2010}, b{2010}, c{2012};
    ChildrenByBirth list;
    list.Add(&c);
    list.Add(&a);
    list.Add(&b);
    ASSERT_EQ(list.Count(), 3);
    // Both a and b have the key 2010, so finding an equal key is not enough: the item with the
    // same address must go and b must stay.
    const int removed = list.Remove(&a);
    EXPECT_GE(removed, 0);
    EXPECT_EQ(list.IndexOf(&a), -1);
    EXPECT_GE(list.IndexOf(&b), 0);

    // A search key equal to a listed item removes that item.
    Child key{2012};
    // The address of key is not in the list, so its equal, c, is removed from index 1, behind b. A
    // second try finds no equal and gives -1.
    EXPECT_EQ(list.Remove(&key), 1);
    EXPECT_EQ(list.List(), (QList<Child*>{&b}));
    EXPECT_EQ(list.Remove(&key), -1);
}

TEST(SortedList, SortAgreesWithStandardOrderOnAwkwardInputs)
{
    // A fixed seed makes the input the same on every run, and 2000 values below 50 guarantee many
    // equal items.
    std::mt19937 rng(12345);
    std::vector<std::vector<int>> inputs;
    std::vector<int> random(2000);
    for (int& v : random)
        v = static_cast<int>(rng() % 50);
    inputs.push_back(random);
    // Already ordered input, here reversed, is the classic bad case for a quicksort with a poorly
    // chosen pivot: quadratic time and very deep recursion.
    std::vector<int> descending(100000);
    for (int i = 0; i < 100000; ++i)
        descending[i] = 100000 - i;
    inputs.push_back(descending);
    inputs.push_back(std::vector<int>(5000, 7));
    inputs.push_back({2, 1});
    for (const auto& input : inputs) {
        TSortedList<int> list;
        list.SetSorted(false);
        for (const int v : input)
            list.Add(v);
        list.Sort();
        auto expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), list.List().begin())) << input.size();
    }
}

TEST(SortedList, IndexOutsideTheListRaises)
{
    auto list = listOf({1});
    // Valid indexes run from 0 to Count() - 1, so with one item index 1 is already outside.
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.SetItems(5, 0), EListError);
}
