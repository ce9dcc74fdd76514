/*
 * Checks the message boxes through a scripted handler that records each box and returns a prepared
 * answer. Captions, texts and flags are read back from its records. The last test covers the
 * headless handler, which answers when there is nobody to ask.
 */
#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/userprompts.h"

#include <gtest/gtest.h>

using namespace orv;

struct CaptionCase {
    const char* name;
    unsigned flags;
    const char16_t* caption;
};

class MessageCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(MessageCaptionTest, ShowMessageTextChoosesTheCaptionByTheIcon)
{
    ScriptedPrompts prompts;
    // Queued before the call. It comes back even for a box without a Yes button, so the handler's
    // answer is passed on unchanged.
    prompts.answer(id::Yes);
    EXPECT_EQ(ShowMessageText(QStringLiteral("Tekst"), GetParam().flags), id::Yes);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QString::fromUtf16(GetParam().caption));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Tekst"));
    EXPECT_EQ(prompts.shown[0].flags, GetParam().flags);
    EXPECT_TRUE(prompts.shown[0].ownedByActiveWindow);
}

// Warning and question share one caption, and a box without an icon gets an empty one. Two rows
// add button flags to show that these do not affect the choice.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageCaptionTest,
                         ::testing::Values(CaptionCase{"information", mb::IconInformation, u"Informacja"},
                                           CaptionCase{"error", mb::IconError, u"Błąd !"},
                                           CaptionCase{"warning", mb::IconWarning | mb::YesNo, u"Uwaga !"},
                                           CaptionCase{"question", mb::IconQuestion | mb::OkCancel, u"Uwaga !"},
                                           CaptionCase{"no_icon", mb::Ok, u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserPrompts, InfoTextTakesTheApplicationTitleAndOtherBoxesTheirOwnCaption)
{
    ScriptedPrompts prompts;
    prompts.title = QStringLiteral("Zeznik");
    ShowInfoText(QStringLiteral("i"));
    AppMessageBox(QStringLiteral("t"), QStringLiteral("Własny"), mb::IconError);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Zeznik"));
    // The mask removes the button bits, so only the icon is compared.
    EXPECT_EQ(prompts.shown[0].flags & mb::IconMask, mb::IconInformation);
    EXPECT_EQ(prompts.shown[1].caption, QStringLiteral("Własny"));
}

TEST(UserPrompts, WithoutAUserEveryQuestionGetsItsNegativeAnswer)
{
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::Ok), id::Ok);
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::OkCancel), id::Cancel);
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::YesNo | mb::IconQuestion), id::No);
    // Cancel goes before No when a box offers both. A box with Ok alone has no negative button, so
    // Ok is its answer.
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::YesNoCancel), id::Cancel);
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::RetryCancel), id::Cancel);
    EXPECT_EQ(HeadlessPrompts::negativeAnswer(mb::AbortRetryIgnore), id::Abort);
    {
        // Takes over as the current handler while it lives. At the closing brace the headless one
        // is back, which the cast below confirms.
        ScriptedPrompts prompts;
        EXPECT_EQ(&userPrompts(), &prompts);
    }
    EXPECT_NE(dynamic_cast<HeadlessPrompts*>(&userPrompts()), nullptr);
}
