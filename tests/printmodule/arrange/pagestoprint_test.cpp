// The pages-to-print text both ways and the odd/even arrangements.
#include "printmodule/arrange/pagestoprint.h"

#include <gtest/gtest.h>

using namespace orv::print;

namespace {

// Takes each page as its number and whether printing stops before it. The second member starts as
// n - 1, so it follows the page number and not the place in the list.
TPagesToPrint pages(std::initializer_list<std::pair<int, bool>> numbersAndStops)
{
    TPagesToPrint out;
    for (auto [n, stop] : numbersAndStops)
        out.push_back({n, n - 1, 0, stop, false});
    return out;
}

QList<int> numbers(const TPagesToPrint& p)
{
    QList<int> out;
    for (const auto& x : p)
        out << x.PageNo;
    return out;
}

// One document of five pages, none of them blank; -1 selects all documents and the last false
// leaves dual mode off.
TPagesContext fivePages() { return {{std::vector<bool>(5, false)}, -1, false}; }

} // namespace

TEST(PagesToPrintText, ReadsAndWritesTheUsersText)
{
    struct Case {
        QString text;
        QList<int> numbers;
        QList<int> stopsBefore;
        QString written;
    };
    // A stop belongs to the page after the "s". In "s1,s,2,s,3" the leading one sets nothing and
    // the others mark pages 2 and 3. Spaces are dropped, and runs are written back as ranges in
    // either direction.
    const Case cases[] = {
        {"1..5", {1, 2, 3, 4, 5}, {}, "1..5"},
        {" 1, 3 ,5", {1, 3, 5}, {}, "1,3,5"},
        {"1,3,5,s,2,4", {1, 3, 5, 2, 4}, {2}, "1,3,5,s,2,4"},
        {"s1,s,2,s,3", {1, 2, 3}, {2, 3}, "1,s,2,s,3"},
        {"5..3", {5, 4, 3}, {}, "5..3"},
        // An upper-case S is not a stop mark: it is passed over.
        {"1S2", {12}, {}, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TPagesToPrint p = PagesFromText(c.text, fivePages());
        EXPECT_EQ(numbers(p), c.numbers);
        QList<int> stops;
        for (const auto& x : p)
            if (x.StopBeforePrint)
                stops << x.PageNo;
        EXPECT_EQ(stops, c.stopsBefore);
        EXPECT_EQ(PagesToText(p), c.written);
    }
}

TEST(PagesToPrintText, TheBlankLastPageOfAFormIsAnEmptyPageWithoutASheet)
{
    // Two documents: the first ends with a blank page (page 3 of all).
    const TPagesContext ctx{{{false, false, true}, {false, false}}, -1, false};
    const TPagesToPrint p = PagesFromText(QStringLiteral("1..5"), ctx);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_TRUE(p[2].EmptyPage);
    EXPECT_EQ(p[2].PageSetupIndex, -1);
    EXPECT_FALSE(p[4].EmptyPage);
    const TPagesToPrint d = MakePagesToPrint(ctx, false);
    EXPECT_TRUE(d[2].EmptyPage);
    EXPECT_EQ(MaxPageNum(ctx), 5);
    // With document 1 selected, only the second document's two pages count.
    EXPECT_EQ(MaxPageNum({ctx.Docs, 1, false}), 2);
}

TEST(PagesToPrintText, DualModeKeepsThePairGroupsOfItsPrefix)
{
    const TPagesContext ctx{{std::vector<bool>(3, false)}, -1, true};
    TParyStron pairs;
    const TPagesToPrint p = PagesFromText(QStringLiteral("[(1,2)(3,x)]2,3"), ctx, &pairs);
    EXPECT_EQ(numbers(p), QList<int>({2, 3}));
    ASSERT_EQ(pairs.size(), 2u);
    // The "x" stands for no page: it is read as 0 and written back as 0.
    EXPECT_EQ(pairs[1], QList<int>({3, 0}));
    EXPECT_EQ(PagesToText(p, true, pairs), QStringLiteral("[(1,2)(3,0)]2,3"));
}

TEST(PagesArrangement, OddFirstAndEvenBackwardsStopBeforeTheFirstEvenPage)
{
    // The flags mean, in order: sort by number, odd pages first, even pages backwards, stop before
    // each page after the first. With all four off the given order stays.
    const TPagesToPrint five = pages({{5, false}, {1, false}, {2, false}, {4, false}, {3, false}});
    EXPECT_EQ(PagesToText(ArrangePages(five, true, true, true, false)), QStringLiteral("1,3,5,s,4,2"));
    EXPECT_EQ(PagesToText(ArrangePages(five, true, true, false, false)), QStringLiteral("1,3,5,s,2,4"));
    EXPECT_EQ(PagesToText(ArrangePages(five, false, false, false, false)), QStringLiteral("5,1,2,4,3"));
    EXPECT_EQ(PagesToText(ArrangePages(five, true, false, false, true)), QStringLiteral("1,s,2,s,3,s,4,s,5"));
    const TPagesToPrint arranged = ArrangePages(five, true, true, true, false);
    // Arranging renumbers the indexes by place: page 3 comes second and gets 1, although it was
    // built with 2.
    for (size_t i = 0; i < arranged.size(); ++i)
        EXPECT_EQ(arranged[i].PageSetupIndex, int(i));
}
