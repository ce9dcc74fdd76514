/*
 * Checks the help numbers of menu items and windows, then the choice of help file, which is kept
 * between calls until it is reset.
 */
#include "shell/html/helpfile.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(HelpContexts, MenuItemsAndWindowsByName)
{
    const struct {
        const char* item;
        int number;
    } cases[] = {{"m_Scale", 1019}, {"menu_SaveAs", 1003}, {"M_ROTATE", 1034}, {"m_Print", 1004}, {"menu_Unknown", 7}};
    // The 7 is the item's current number, returned for the unknown name.
    for (const auto& c : cases)
        EXPECT_EQ(MenuHelpContext(QString::fromLatin1(c.item), 7), c.number) << c.item;
    EXPECT_EQ(WindowHelpContext(QStringLiteral("TForm_ImportTRAMEL")), 1047);
    EXPECT_EQ(WindowHelpContext(QStringLiteral("TForm_Import2013")), 1013);
    EXPECT_EQ(WindowHelpContext(QStringLiteral("QDialog")), 0);
}

TEST(HelpFile, TheFirstChoiceIsKeptAndAMissingFileAnswersFalse)
{
    // The choice outlives a single call, so it is cleared before the test and again at its end.
    ResetChosenHelpFile();
    EXPECT_FALSE(OpenHelpFile(true, true));
    const QString first = ChosenHelpFile();
    EXPECT_TRUE(first.endsWith(QStringLiteral(".chm")));
    // The first argument now differs, yet the file chosen by the first call must stay.
    EXPECT_FALSE(OpenHelpFile(false, true));
    EXPECT_EQ(ChosenHelpFile(), first);
    EXPECT_EQ(UpdateHistoryFileStamp(QStringLiteral("hta")), QString());
    ResetChosenHelpFile();
}

} // namespace
} // namespace orv
