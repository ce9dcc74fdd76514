// The element list: symbol lookup, pages, moving and copying elements.
#include "formmodel/layout/sourceelement.h"
#include "formmodel/layout/picturemanager.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {
// The text is taken as Latin-1, so symbols passed here must stay within that set.
std::unique_ptr<TSourceElement> element(const char* symbol, int page = 1) {
    auto e = std::make_unique<TSourceField>();
    e->Symbol = QLatin1String(symbol);
    e->PageNum = page;
    return e;
}
} // namespace

// A null element is refused with -1 and leaves no slot behind: the two that follow land at 0 and
// 1. Both answer to the symbol a1, and the later one at 1 wins until it is deleted, when the
// lookup must fall back on the one at 0.
TEST(SourceElementList, SymbolLookupFindsTheLastAddedWithoutRegardToCase) {
    TSourceElementList list;
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Add(element("a1"));
    list.Add(element("A1", 3));
    list.Add(element(""));
    EXPECT_EQ(list.PageCount(), 3);
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("a1")), list[1]);
    list.Delete(1);
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("A1")), list[0]);
    auto taken = list.Take(0);
    EXPECT_EQ(taken->Symbol, QStringLiteral("a1"));
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("a1")), nullptr);
    EXPECT_EQ(list.Count(), 1);
    list.SetSource(0, element("b"));
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("B")), list[0]);
}

TEST(SourceElementList, AppendFromMovesInOrderAndEmptiesTheSource) {
    TSourceElementList from, to;
    to.Add(element("1"));
    from.Add(element("2", 2));
    from.Add(element("3"));
    // The target already holds symbol 1, so the moved elements take slots 1 and 2. The page count
    // becomes the higher of the two lists, here 2, and the source loses its index entries along
    // with its elements.
    to.AppendFrom(from);
    ASSERT_EQ(to.Count(), 3);
    EXPECT_EQ(to[2]->Symbol, QStringLiteral("3"));
    EXPECT_EQ(to.ElementBySymbol(QStringLiteral("2")), to[1]);
    EXPECT_EQ(to.PageCount(), 2);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(from.ElementBySymbol(QStringLiteral("2")), nullptr);
}

// Into an empty list the index moves along: it must answer as one built
// element by element, whatever happened to either list before.
TEST(SourceElementList, AppendFromIntoAnEmptyListKeepsTheIndexWhole) {
    struct Case {
        const char* name;
        bool emptiedByTake; // the target had elements, taken away again
        bool nullInSource;  // the source holds a freed slot
        bool takeFromSource; // the source lost an element before
    };
    const Case cases[] = {
        {"fresh", false, false, false},
        {"target emptied by Take", true, false, false},
        {"source with a null slot", false, true, false},
        {"source after a Take", false, false, true},
        {"all of them", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSourceElementList from, to;
        if (c.emptiedByTake) {
            // Page 9 lies above the pages used in the source, so the page count checked at the end
            // shows that Take does not lower it.
            to.Add(element("old", 9));
            to.Take(0);
        }
        // x and X are the same symbol to the lookup but sit on pages 2 and 4, so a removed X shows
        // both in the position found and in the page count.
        from.Add(element("x", 2));
        from.Add(element("X", 4));
        from.Add(element("y"));
        // Slot 2 is y. It has to be nulled before the Take below, which removes X from slot 1 and
        // shifts y down.
        if (c.nullInSource)
            from.SetSource(2, nullptr);
        if (c.takeFromSource)
            from.Take(1);
        // Null slots count in the source but are not carried over. In the last case three slots
        // become two after the Take and one once the null is dropped, leaving just x.
        const int expected = from.Count() - (c.nullInSource ? 1 : 0);
        to.AppendFrom(from);
        ASSERT_EQ(to.Count(), expected);
        EXPECT_EQ(from.Count(), 0);
        EXPECT_EQ(from.ElementBySymbol(QStringLiteral("x")), nullptr);
        for (const auto& e : to)
            EXPECT_NE(e, nullptr);
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("x")), to[c.takeFromSource ? 0 : 1]);
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("Y")), c.nullInSource ? nullptr : to[expected - 1]);
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("old")), nullptr);
        // Three outcomes: 9 kept from the emptied target, 2 when X on page 4 was taken out of the
        // source, otherwise 4. After a Take the count must therefore reflect the elements that
        // really move.
        EXPECT_EQ(to.PageCount(), c.emptiedByTake ? 9 : c.takeFromSource ? 2 : 4);
        // Later changes go through the moved index.
        to.Add(element("x", 5));
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("X")), to[to.Count() - 1]);
        // With the newest x gone the lookup must find the previous holder again, so the moved
        // index needs its earlier entries too.
        to.Delete(to.Count() - 1);
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("x")), to[c.takeFromSource ? 0 : 1]);
    }
}

// The form attributes live apart from the element: copies must own theirs,
// and an element that never had them reads empty ones.
TEST(SourceElementList, CopiesCarryTheirOwnFormAttributes) {
    TSourceElementList from;
    auto data = std::make_unique<TSourceData>();
    data->EditForm().FormulSymbol = QStringLiteral("PIT37_20");
    data->EditForm().HelpIndex = QStringList{QStringLiteral("10=A")};
    data->EditForm().ProjectBuild = 4;
    from.Add(std::move(data));
    from.Add(element("5"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "AppendCopiesOf" : "Detach");
        TSourceElementList to;
        if (round == 0) {
            to.AppendCopiesOf(from);
        } else {
            // After sharing, Detach has to leave this list with elements of its own, or the
            // pointer check below fails.
            to.ShareWith(from);
            to.Detach();
        }
        ASSERT_EQ(to.Count(), 2);
        ASSERT_NE(to[0], from[0]);
        EXPECT_EQ(to[0]->Form().FormulSymbol, QStringLiteral("PIT37_20"));
        EXPECT_EQ(to[0]->Form().HelpIndex, QStringList{QStringLiteral("10=A")});
        EXPECT_EQ(to[0]->Form().ProjectBuild, 4);
        EXPECT_TRUE(to[1]->Form().FormulSymbol.isEmpty());
        // The writes cover a copy that received attributes and one that gets its first through
        // EditForm(). The second round reads the same source again, so it must come out of the
        // first unchanged.
        to[0]->EditForm().FormulSymbol = QStringLiteral("ZMIANA");
        to[1]->EditForm().Author = QStringLiteral("ktoś");
        EXPECT_EQ(from[0]->Form().FormulSymbol, QStringLiteral("PIT37_20"));
        EXPECT_TRUE(from[1]->Form().Author.isEmpty());
    }
    // A rectangle turned ellipse hands its whole block over.
    TSourceRectangle rect;
    rect.EditForm().Cataloque = QStringLiteral("K");
    TSourceEllipse ellipse;
    rect.AssignTo(ellipse);
    EXPECT_EQ(ellipse.Form().Cataloque, QStringLiteral("K"));
    EXPECT_TRUE(rect.Form().Cataloque.isEmpty());
}

TEST(SourceElement, SizesAndCornerCorrection) {
    TSourceField e;
    e.setP1(QPoint(10, 20));
    // Both corners belong to the element, so p2 = p1 + size - 1: 10 + 5 - 1 = 14 across and 20 + 3
    // - 1 = 22 down.
    e.setWidth(5);
    e.setHeight(3);
    EXPECT_EQ(e.p2(), QPoint(14, 22));
    EXPECT_EQ(e.OrgP1, QPoint(10, 20));
    EXPECT_EQ(e.OrgP2, QPoint(14, 0)); // the first value given to p2
    // Moving p1 past p2 turns the rectangle inside out; RectCorrect swaps the corners back and
    // does not touch the recorded OrgP1.
    e.setP1(QPoint(30, 40));
    e.RectCorrect();
    EXPECT_EQ(e.p1(), QPoint(14, 22));
    EXPECT_EQ(e.p2(), QPoint(30, 40));
    EXPECT_EQ(e.OrgP1, QPoint(10, 20));
    e.SubSymbol = QStringLiteral("2");
    e.Symbol = QStringLiteral("7");
    EXPECT_EQ(e.LongSymbol(), QStringLiteral("7/2"));
    EXPECT_TRUE(sourceAs<TSourceField>(&e));
    EXPECT_FALSE(sourceAs<TSourceCheckBox>(&e));
}

TEST(SourceElementList, CopiesCarryTheValuesAndTakeTheirOwnPictureUse) {
    RegisterPictureHex(QStringLiteral("CAFE"), pt_Metafile, QStringLiteral("kopia_znak"));
    TSourceElementList from;
    auto pic = std::make_unique<TSourcePicture>();
    pic->PictureName = QStringLiteral("kopia_znak");
    pic->setP1(QPoint(5, 6));
    pic->setP2(QPoint(50, 60));
    pic->PageNum = 2;
    from.Add(std::move(pic));
    auto text = element("t1");
    text->Caption = QStringLiteral("Przychód");
    text->Fields = QStringList{QStringLiteral("10"), QStringLiteral("12/1")};
    text->IdAkapitu = QStringLiteral("A7");
    text->PustePolaPrzekreslone = true;
    from.Add(std::move(text));
    auto unregistered = std::make_unique<TSourcePicture>();
    unregistered->PictureName = QStringLiteral("kopia_brak");
    from.Add(std::move(unregistered));
    {
        TSourceElementList to;
        // The element already present moves the copies one slot up: to[1] is a copy of from[0] and
        // to[2] of from[1].
        to.Add(element("0"));
        to.AppendCopiesOf(from);
        ASSERT_EQ(to.Count(), 4);
        ASSERT_EQ(from.Count(), 3);
        EXPECT_EQ(to.PageCount(), 2);
        ASSERT_TRUE(sourceAs<TSourcePicture>(to[1]));
        EXPECT_EQ(to[1]->p1(), QPoint(5, 6));
        EXPECT_EQ(to[1]->OrgP2, QPoint(50, 60));
        EXPECT_EQ(to[2]->Caption, QStringLiteral("Przychód"));
        EXPECT_EQ(to[2]->Fields, QStringList({QStringLiteral("10"), QStringLiteral("12/1")}));
        EXPECT_EQ(to[2]->IdAkapitu, QStringLiteral("A7"));
        EXPECT_TRUE(to[2]->PustePolaPrzekreslone);
        EXPECT_EQ(to.ElementBySymbol(QStringLiteral("T1")), to[2]);
        EXPECT_NE(to[2], from[1]);
        to[2]->Caption.clear();
        EXPECT_EQ(from[1]->Caption, QStringLiteral("Przychód"));
        // The picture in each list holds one use. When the inner list goes out of scope the count
        // falls to 1, and destroying the source's elements gives up the last use, after which the
        // picture is no longer found.
        EXPECT_EQ(PictureManager().RecByName(QStringLiteral("kopia_znak")).UserCount, 2);
        // A name that was never registered gains no entry.
        EXPECT_EQ(PictureManager().RecByName(QStringLiteral("kopia_brak")).UserCount, 0);
    }
    EXPECT_EQ(PictureManager().RecByName(QStringLiteral("kopia_znak")).UserCount, 1);
    from.DestroySources();
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("kopia_znak")));
}

// A text is completed when it has exactly as many characters as the mask has cells marked 1. With
// slash, 12 fills two cells and gives 1/2; 3101 has four characters for five cells and stays as
// typed. The blank in the postcode mask comes out as a dash, while the slash comes out as itself.
TEST(MaskedText, TheMasksFixedCharactersArePutIntoATextTypedWithoutThem)
{
    // A postcode's cells "2-3": the separator cell is a blank of the mask.
    const QString postcode = QString(QChar(1)) + QChar(1) + u' ' + QChar(1) + QChar(1) + QChar(1);
    const QString slash = QString(QChar(1)) + u'/' + QChar(1);
    const QString dropping = QString(QChar(1)) + QChar(0) + QChar(1);
    struct Row {
        const char* text;
        QString mask;
        const char* expected;
    };
    const Row rows[] = {
        {"31019", postcode, "31-019"},  // the dash would have hidden the 0
        {"31-019", postcode, "31-019"}, // typed in full
        {"3101", postcode, "3101"},     // too short: left to the box's check
        {"310199", postcode, "310199"},
        {"", postcode, ""},
        {"12", slash, "1/2"},
        {"12", dropping, "12"}, // a mask that drops characters is not completed
        {"31019", QString(), "31019"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CompleteMaskedText(QString::fromLatin1(r.text), r.mask), QString::fromLatin1(r.expected)) << r.text;
}
