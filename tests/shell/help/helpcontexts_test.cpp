/*
 * Checks the help numbers given to menu items and windows, and that those numbers lead to real
 * pages. The first two tests look names up in the tables; the last takes the numbers from 1000 to
 * 1047 through their topics into the help archive, down to the bookmark within a page.
 */
#include "shell/help/helpcontexts.h"

#include "foundation/platform/resources.h"
#include "shell/html/htafile.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(HelpContexts, MenuItemsTakeTheMainTablesNumberOverThePrintTables)
{
    struct Case {
        const char* name;
        int current;
        int expected;
    };
    // Names match in any letter case. A number found replaces the current one, as 1034 replaces 7,
    // and an unknown name returns what was passed in.
    const Case cases[] = {
        {"m_Scale", 0, 1019},        // in both tables: the main one wins
        {"M_PRINT", 0, 1004},        // print table only
        {"m_Rotate", 7, 1034},
        {"menu_SaveAs", 0, 1003},
        {"MENU_IMPORTCLIPBOARD", 0, 1012},
        {"m_ImportTRAMEL", 0, 1047},
        {"menu_Unknown", 1234, 1234}, // keeps its number
        {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuItemHelpContext(QString::fromLatin1(c.name), c.current), c.expected) << c.name;
}

TEST(HelpContexts, WindowsByClassGetTheirNumbersAndOthersNone)
{
    EXPECT_EQ(WindowHelpContexts(QStringLiteral("TForm_Import2013KT")).window, 1046);
    EXPECT_EQ(WindowHelpContexts(QStringLiteral("TForm_ImportTRAMEL")).window, 1047);
    // Class names match whole, not by their beginning: this name also starts the KT one above, yet
    // has a number of its own.
    EXPECT_EQ(WindowHelpContexts(QStringLiteral("TForm_Import2013")).window, 1013);
    EXPECT_EQ(WindowHelpContexts(QStringLiteral("TForm_AdderGrid")).window, 1017);
    const TWindowHelpContexts settings = WindowHelpContexts(QStringLiteral("TForm_ApliParams"));
    // This window has no number of its own; its help hangs on the six part classes.
    EXPECT_EQ(settings.window, 0);
    EXPECT_EQ(settings.partClasses.size(), 6u);
    const TWindowHelpContexts main = WindowHelpContexts(QStringLiteral("TForm_PITWindow"));
    EXPECT_EQ(main.window, 1000);
    EXPECT_TRUE(main.menu);
    const TWindowHelpContexts none = WindowHelpContexts(QStringLiteral("TForm_Notes"));
    EXPECT_EQ(none.window, 0);
    EXPECT_TRUE(none.parts.empty());
    EXPECT_FALSE(none.menu);
}

// Every number the program hands out opens a page that our help archive
// really holds; the three unused numbers open nothing.
TEST(HelpContexts, EveryNumberOpensAPageOfTheHelpArchive)
{
    QByteArray bytes;
    // The help archive is a program resource; without it the checks below would mean nothing, so
    // the test stops.
    ASSERT_TRUE(LoadResourceFile(QStringLiteral("pomoc.hta"), bytes));
    tHTAFile archive;
    archive.LoadFromBytes(bytes);
    for (int n = 1000; n <= 1047; ++n) {
        const THelpTopic t = HelpTopicOfContext(n);
        if (n == 1021 || n == 1036 || n == 1045) {
            EXPECT_FALSE(t.valid()) << n;
            continue;
        }
        ASSERT_TRUE(t.valid()) << n;
        EXPECT_EQ(t.archive, QStringLiteral("pomoc.hta"));
        const QByteArray page = archive.Entry(t.page);
        EXPECT_FALSE(page.isEmpty()) << n << " " << t.page.toStdString();
        // A topic may point inside a page. Its bookmark must then stand there as a name attribute
        // in double quotes, or the jump would have no target.
        if (!t.bookmark.isEmpty()) {
            EXPECT_TRUE(page.contains("name=\"" + t.bookmark.toLatin1() + "\"")) << n;
        }
    }
    // Zero and the number just below the range must open nothing.
    EXPECT_FALSE(HelpTopicOfContext(0).valid());
    EXPECT_FALSE(HelpTopicOfContext(999).valid());
}

} // namespace
} // namespace orv
