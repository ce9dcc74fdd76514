/*
 * Checks the registry that maps command names to procedures, and the sorting of links into
 * commands, outside addresses and the rest. The registry is shared by the whole process, so the
 * test that uses it empties it before and after.
 */
#include "shell/html/htmlcommands.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

QString g_called;

void first(QObject*, const QString& params) { g_called = QStringLiteral("first:") + params; }
void second(QObject*, const QString& params) { g_called = QStringLiteral("second:") + params; }

TEST(HTMLCommands, FirstRegistrationOfANameWinsAndRemovalGoesByProcedure)
{
    ClearHTMLProcs();
    RegisterHTMLProc(QStringLiteral("PITHTMLProc"), first);
    RegisterHTMLProc(QStringLiteral("pithtmlproc"), second);
    FindHTMLProc(QStringLiteral("PitHtmlProc"))(nullptr, QStringLiteral("p"));
    EXPECT_EQ(g_called, QStringLiteral("first:p"));
    // Removal goes by procedure here. The later registration was kept behind the first one, so the
    // same name now leads to second.
    UnregisterHTMLProc(QString(), first);
    FindHTMLProc(QStringLiteral("PITHTMLPROC"))(nullptr, QStringLiteral("q"));
    EXPECT_EQ(g_called, QStringLiteral("second:q"));
    UnregisterHTMLProc(QString(), first); // none left: nothing happens
    EXPECT_EQ(FindHTMLProc(QStringLiteral("KwotaPrzychodu")), nullptr);
    ClearHTMLProcs();
}

TEST(HTMLCommands, LinksAreToldApart)
{
    struct Case {
        const char* url;
        THTMLLink::Kind kind;
        const char* name;
        const char* params;
    };
    // The prefix must be lower-case "cmd:", and what follows "?" is passed on unsplit. The word
    // mailto makes a link Outside even inside a query.
    const Case cases[] = {
        {"cmd:PITHTMLProc?cmd=BPW&Nazwa=X", THTMLLink::Command, "PITHTMLProc", "cmd=BPW&Nazwa=X"},
        {"cmd:close", THTMLLink::Command, "close", ""},
        {"https://example.invalid/", THTMLLink::Outside, "", ""},
        {"page.htm?x=mailto", THTMLLink::Outside, "", ""},
        {"page.htm#top", THTMLLink::Other, "", ""},
        {"CMD:upper", THTMLLink::Other, "", ""},
    };
    for (const Case& c : cases) {
        const THTMLLink link = ClassifyHTMLLink(QString::fromUtf8(c.url));
        EXPECT_EQ(link.kind, c.kind) << c.url;
        EXPECT_EQ(link.name, QString::fromUtf8(c.name)) << c.url;
        EXPECT_EQ(link.params, QString::fromUtf8(c.params)) << c.url;
    }
}

} // namespace
} // namespace orv
