/*
 * Checks the HTML writer as exact strings, from single tags up to a whole page. Tags form a tree
 * through AddTag, and GetText writes a tag with its children while collecting the attributes it
 * wrote into a list. TORVHTMLGenerator holds the top tags and also offers ready-made paragraphs,
 * images and links. Line breaks are part of the expected strings, so a change in a tag's spacing
 * shows up here even where a browser would display the same page.
 */
#include "shell/htmlgen/htmlgenerator.h"

#include <gtest/gtest.h>

namespace orv {
namespace htmlgen {
namespace {

// GetText needs a list to record the written attributes in; the tests that compare only text throw
// it away.
QString textOf(const TORVHTMLTag& tag)
{
    TORVHTMLAttributeList actual;
    return tag.GetText(actual);
}

TEST(HtmlGenerator, PageWritesEachTagOnItsLineAndCollapsesDoubleLineFeeds)
{
    TORVHTMLGenerator gen;
    auto html = gen.Add(std::make_shared<THTMLhtml>());
    auto head = html->AddTag(std::make_shared<THTMLHead>());
    head->AddTag(std::make_shared<THTMLTitle>(QStringLiteral("T")));
    auto body = html->AddTag(std::make_shared<THTMLBody>(Attrs(THTMLBgColor(0xFFFFFF))));
    body->AddTag(std::make_shared<THTMLText>(QStringLiteral("x")));
    // The generator squeezes double line feeds. Taken straight from a tag they stay, as the
    // expected table text in the next test shows with its empty lines after </td> and </tr>.
    EXPECT_EQ(gen.GetText(), QStringLiteral("<html>\n<head>\n<title>T</title>\n</head>\n<body bgcolor=\"#FFFFFF\">\nx\n"
                                            "</body>\n</html>"));
}

TEST(HtmlGenerator, TagsAndAttributesWriteTheirOwnText)
{
    struct Case {
        const char* what;
        TTagPtr tag;
        const char* expected;
    };
    // THTMLWidthProc writes a percentage, so 100 becomes width="100%", while THTMLWidth writes the
    // bare number.
    auto table = std::make_shared<THTMLTable>(Attrs(THTMLBorder(1), THTMLCellSpacing(0), THTMLCellPadding(5),
                                                    THTMLWidthProc(100)));
    auto row = table->AddTag(std::make_shared<THTMLTableRow>(Attrs(THTMLVAlign(QStringLiteral("top")))));
    // Colours are read as RRGGBB and padded to six digits: 0xFF gives #0000FF, which is blue.
    auto cell = row->AddTag(std::make_shared<THTMLTableCell>(Attrs(THTMLColSpan(3), THTMLFontColor(0xFF))));
    cell->AddTag(std::make_shared<THTMLText>(QStringLiteral("a")));
    // Both tags are given attributes on purpose; the expected text has none, because these two
    // classes write their bare names.
    auto big = std::make_shared<THTMLBig>(Attrs(THTMLAlign(QStringLiteral("left"))));
    big->AddTags({std::make_shared<THTMLStrong>(Attrs(THTMLWidth(3))), std::make_shared<THTMLSpace>(2)});
    // An image size of zero or below leaves its attribute out, so (0, 20) writes only the height
    // and (7, -1) only the width. THTMLText takes markup, which is why a single "<" passes
    // unchanged, while the pair "<<" is escaped.
    const Case cases[] = {
        {"meta", std::make_shared<THTMLMeta>(Attrs(THTMLEquiv(QStringLiteral("Content-Type")),
                                                   THTMLContent(QStringLiteral("text/html"),
                                                                QStringLiteral("windows-1250")))),
         "<meta  http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"},
        {"heading", TORVHTMLGenerator::NewParagraph(Attrs(THTMLAlign(QStringLiteral("center"))), QStringLiteral("h1"),
                                                    {QStringLiteral("Tytuł")}),
         "\n<h1 align=\"center\">Tytuł</h1>\n"},
        {"image without width", TORVHTMLGenerator::NewImage(QStringLiteral("logo.png"), 0, 20),
         "<img src=\"logo.png\" height=\"20\">"},
        {"image with both", TORVHTMLGenerator::NewImage(QStringLiteral("qrc:/a.png"), 7, -1),
         "<img src=\"qrc:/a.png\" width=\"7\">"},
        {"link", TORVHTMLGenerator::NewLink(QStringLiteral("cmd://idOPP.1"), QStringLiteral("<b>Fundacja</b>")),
         "<a href=\"cmd://idOPP.1\"><b>Fundacja</b></a>"},
        {"table", table,
         "<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"100%\">\n<tr valign=\"top\">\n"
         "<td colspan=\"3\" color=\"#0000FF\">\na</td>\n\n</tr>\n\n</table>\n"},
        {"big and strong drop attributes", big, "<big><strong></strong>&nbsp;&nbsp;</big>"},
        {"three spaces", std::make_shared<THTMLSpace>(3), "&nbsp;&nbsp;&nbsp;"},
        {"no spaces", std::make_shared<THTMLSpace>(0), ""},
        {"negative spaces", std::make_shared<THTMLSpace>(-2), ""},
        {"double angle", std::make_shared<THTMLText>(QStringLiteral("a<<b")), "a&lt;&lt;b"},
        {"single angle", std::make_shared<THTMLText>(QStringLiteral("a<b")), "a<b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(*c.tag), QString::fromUtf8(c.expected)) << c.what;
}

TEST(HtmlGenerator, ParagraphItemsBecomeSpacesTextsAndTagsInOrder)
{
    // An empty pointer stands for a link that was not made. The paragraph skips it, so five items
    // give four children.
    std::shared_ptr<THTMLLink> none;
    // The type of an item decides its treatment: a number becomes that many &nbsp;, a string goes
    // in as markup, THTMLPlain is escaped, and a tag is added as a child.
    auto p = TORVHTMLGenerator::NewParagraph(
        {}, QStringLiteral("p"),
        {2, QStringLiteral("<i>x</i>"), THTMLPlain{QStringLiteral("R&K <Sp.>")},
         TORVHTMLGenerator::NewLink(QStringLiteral("a.htm"), QStringLiteral("y")), none});
    EXPECT_EQ(textOf(*p), QStringLiteral("\n<p>&nbsp;&nbsp;<i>x</i>R&amp;K &lt;Sp.&gt;<a href=\"a.htm\">y</a></p>\n"));
    EXPECT_EQ(p->Children().Count(), 4);
}

// Outside text (names from a list, a user's descriptions) cannot change the
// page: values are escaped and nothing is loaded from elsewhere or run.
TEST(HtmlGenerator, OutsideTextCannotAddMarkupScriptOrOutsideContent)
{
    struct Case {
        const char* what;
        TTagPtr tag;
        const char* expected;
    };
    // The script link is caught despite its leading space and mixed case, and its address becomes
    // "#". Pictures from another host lose their address but keep the tag. In markup only the "<"
    // of a script tag is replaced, so <b> beside it still works, whereas titles, attribute values
    // and plain text are escaped in full.
    const Case cases[] = {
        {"quote in a link", TORVHTMLGenerator::NewLink(QStringLiteral("a.htm\" onclick=\"x"), QStringLiteral("t")),
         "<a href=\"a.htm&quot; onclick=&quot;x\">t</a>"},
        {"script link", TORVHTMLGenerator::NewLink(QStringLiteral(" JavaScript:alert(1)"), QStringLiteral("t")),
         "<a href=\"#\">t</a>"},
        {"remote picture", TORVHTMLGenerator::NewImage(QStringLiteral("https://example.org/p.png"), 0, 0),
         "<img src=\"\">"},
        {"picture without scheme", TORVHTMLGenerator::NewImage(QStringLiteral("//example.org/p.png"), 0, 0),
         "<img src=\"\">"},
        {"plain text", THTMLText::Plain(QStringLiteral("<b>\"A&B\"</b>")), "&lt;b&gt;&quot;A&amp;B&quot;&lt;/b&gt;"},
        {"script in markup", std::make_shared<THTMLText>(QStringLiteral("<b>a</b><SCRIPT>x()</ script>")),
         "<b>a</b>&lt;SCRIPT>x()&lt;/ script>"},
        {"title", std::make_shared<THTMLTitle>(QStringLiteral("</title><script>")),
         "<title>&lt;/title&gt;&lt;script&gt;</title>"},
        {"align value", std::make_shared<THTMLTableCell>(Attrs(THTMLAlign(QStringLiteral("left\"><b")))),
         "<td align=\"left&quot;&gt;&lt;b\">\n</td>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOf(*c.tag), QString::fromUtf8(c.expected)) << c.what;
}

TEST(HtmlGenerator, ASharedTagLivesUntilItsLastParentReleasesIt)
{
    std::weak_ptr<TORVHTMLTag> watch;
    auto first = std::make_unique<THTMLBody>();
    auto second = std::make_unique<THTMLTable>();
    {
        // The inner block drops the test's own pointer at its end, so that afterwards only the two
        // parents keep the tag alive.
        auto shared = std::make_shared<THTMLStrong>();
        watch = shared;
        first->AddTag(shared);
        second->AddTag(shared);
        // UseCount counts parents, not pointers: the local variable holds the tag too, yet the
        // result is 2.
        EXPECT_EQ(shared->UseCount(), 2);
    }
    first.reset();
    ASSERT_FALSE(watch.expired());
    // The temporary pointer from lock() is not counted either, which leaves the second parent
    // alone.
    EXPECT_EQ(watch.lock()->UseCount(), 1);
    second.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(HtmlGenerator, AttributesWrittenArePassedDownAndCompareByClassAndValue)
{
    auto body = std::make_shared<THTMLBody>(Attrs(THTMLBgColor(0xFFFFFF)));
    auto cell = body->AddTag(std::make_shared<THTMLTableCell>(Attrs(THTMLAlign(QStringLiteral("right")),
                                                                    THTMLBgColor(0xF0F0F0))));
    TORVHTMLAttributeList actual;
    body->GetText(actual);
    // The order is that of writing: the body's background at 0, then the cell's alignment at 1 and
    // background at 2.
    ASSERT_EQ(actual.Count(), 3);
    // The search runs from the end and ignores case, so it finds the innermost setting in force.
    // Once the cell's background is removed, the body's at 0 is found again.
    EXPECT_EQ(actual.IndexLastByClassName(QStringLiteral("thtmlbgcolor")), 2);
    EXPECT_EQ(actual.IndexLastByClassName(QStringLiteral("THTMLBorder")), -1);
    EXPECT_TRUE(actual.GetAttributes(0)->Global());
    EXPECT_FALSE(actual.GetAttributes(1)->Global());
    actual.Remove(actual.GetAttributes(2));
    EXPECT_EQ(actual.IndexLastByClassName(QStringLiteral("THTMLBgColor")), 0);

    EXPECT_TRUE(THTMLWidth(5).CompareTo(THTMLWidth(5)));
    // Equal numbers are not enough: the classes must match too. Text values are compared with
    // regard to case, and THTMLContent compares both of its parts.
    EXPECT_FALSE(THTMLWidth(5).CompareTo(THTMLHeight(5)));
    EXPECT_FALSE(THTMLWidth(5).CompareTo(THTMLWidthProc(5)));
    EXPECT_FALSE(THTMLAlign(QStringLiteral("Left")).CompareTo(THTMLAlign(QStringLiteral("left"))));
    EXPECT_TRUE(THTMLContent(QStringLiteral("a"), QStringLiteral("b")).CompareTo(THTMLContent(QStringLiteral("a"),
                                                                                              QStringLiteral("b"))));
    EXPECT_FALSE(THTMLContent(QStringLiteral("a"), QStringLiteral("b")).CompareTo(THTMLContent(QStringLiteral("a"),
                                                                                               QStringLiteral("c"))));
}

} // namespace
} // namespace htmlgen
} // namespace orv
