/*
 * Checks small rules of the main window that need no window to run: cleaning and checking file
 * names, turning a payment link into the text of a transfer order, choosing the settlement type
 * from flags, and recognising a start without windows. Each rule is called with plain values and
 * judged by its result alone.
 */
#include "shell/mainwindow/pitwindowrules.h"

#include "shell/mainwindow/newset.h"
#include "shell/mainwindow/shellstartup.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SaveNames, CleanedAndChecked)
{
    // Each forbidden character becomes one underscore, so the name keeps its length.
    EXPECT_EQ(CleanSaveName(QStringLiteral("a'b\"c:d?e*f\\g/h")), QStringLiteral("a_b_c_d_e_f_g_h"));
    // Only the part after the last slash is judged. Spaces and commas are allowed there, a
    // backslash is not, and an empty name is invalid.
    const struct {
        const char* file;
        bool invalid;
    } cases[] = {
        {"/home/u/Dokumenty AFi/PIT-37, JAN KOWALSKI.ZEZNIK2014NG", false},
        {"/home/u/Dokumenty AFi/a<b.ZEZNIK2014NG", true},
        {"/home/u/Dokumenty AFi/a|b.ZEZNIK2014NG", true},
        {"/home/u/Dokumenty AFi/a\\b.ZEZNIK2014NG", true},
        {"/home/u/Dokumenty AFi/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInvalidDataFileName(QString::fromUtf8(c.file)), c.invalid) << c.file;
    EXPECT_EQ(InvalidFileNameMessage(QStringLiteral("x")), QStringLiteral("Nazwa pliku: \nx\n jest nieprawidłowa. Proszę poprawić"));
}

TEST(PaymentLink, BuildsTheOrderOnlyForItsCommand)
{
    EXPECT_TRUE(PaymentOrderText(QStringLiteral("cmd=XYZ&Nazwa=A")).isEmpty());
    // An unquoted value is not cut at the "&" of &nbsp;, and that entity in either case, like the
    // character U+00A0, ends up as an ordinary space.
    const QStringList text = PaymentOrderText(
        QString::fromUtf8("cmd=BPW&Nazwa=\"Fundacja A&B\"&Konto=12 3456&Tytul=Darowizna&nbsp;na&NBSP;cel\u00a0x"));
    const QString joined = text.join(u'\n');
    EXPECT_TRUE(joined.contains(QStringLiteral("ProjectSymbol=USP1_2"))) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QStringLiteral("Fundacja A&B"))) << "a quoted value keeps its \"&\"";
    EXPECT_TRUE(joined.contains(QStringLiteral("Darowizna na cel x"))) << joined.toStdString();
}

TEST(NewSetMode, LastFlagThatAppliesWins)
{
    // Without flags the type is 1. The first flag alone gives 3, but with the second also set the
    // result is 6; likewise the fifth turns 4 into 5.
    const struct {
        TNewSetMode mode;
        int type;
    } cases[] = {
        {{}, 1},
        {{false, false, true, false, false}, 2},
        {{true, false, false, false, false}, 3},
        {{true, true, false, false, false}, 6},
        {{false, false, false, true, false}, 4},
        {{false, false, false, true, true}, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettlementTypeOf(c.mode), c.type);
}

TEST(StartUp, OnlyHideRunsWithoutWindows)
{
    // HIDE may stand anywhere among the arguments, in either case and with a leading dash.
    EXPECT_TRUE(RunsWithoutWindows({QStringLiteral("DTX=a.txt"), QStringLiteral("CALC"), QStringLiteral("HIDE")}));
    EXPECT_TRUE(RunsWithoutWindows({QStringLiteral("-hide")}));
    EXPECT_FALSE(RunsWithoutWindows({QStringLiteral("zestaw.ZEZNIK2014NG")}));
    EXPECT_FALSE(RunsWithoutWindows({}));
}

} // namespace
} // namespace orv
