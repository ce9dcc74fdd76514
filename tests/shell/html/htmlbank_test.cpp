/*
 * Checks how THTMLBank splits lines into named sections and whom it notifies. SetText replaces the
 * text, GetSection looks names up without regard to case, and callbacks report changes and
 * destruction.
 */
#include "shell/html/htmlbank.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(HTMLBank, SectionsFollowTheTextGrammar)
{
    THTMLBank bank;
    bank.SetText({"#A", "x", "", "y", "#END", "z", "#a", "w", "#Lead", "", "", "first"});
    EXPECT_EQ(bank.GetSection(QStringLiteral("a")), QStringLiteral("x\n\ny"));
    // The second opening of A is ignored, so w is unreachable; END opens nothing.
    EXPECT_FALSE(bank.HasSection(QStringLiteral("END")));
    // Blank lines before the first text are dropped, while the one inside section A is kept.
    EXPECT_EQ(bank.GetSection(QStringLiteral("LEAD")), QStringLiteral("first"));
    EXPECT_EQ(bank.GetSection(QStringLiteral("none")), QString());
}

TEST(HTMLBank, ListenersHearOfRealChangesOnly)
{
    THTMLBank bank;
    int calls = 0;
    const int token = bank.AddChangeEvent([&](THTMLBank* sender) {
        EXPECT_EQ(sender, &bank);
        ++calls;
    });
    bank.SetText({"#A", "x"});
    // Setting equal text again is no change, so the count stays at 1.
    bank.SetText({"#A", "x"});
    EXPECT_EQ(calls, 1);
    bank.Clear();
    bank.Clear();
    EXPECT_EQ(calls, 2);
    bank.RemoveChangeEvent(token);
    bank.SetText({"#B"});
    EXPECT_EQ(calls, 2);
}

TEST(HTMLBank, TellsItsHoldersWhenItGoes)
{
    bool told = false;
    {
        THTMLBank bank;
        bank.AddFreeNotification([&] { told = true; });
    }
    EXPECT_TRUE(told);
}

} // namespace
} // namespace orv
