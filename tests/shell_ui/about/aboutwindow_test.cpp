/*
 * Builds the about box and the hints window and reads their public members back without user
 * input. The box gets its contacts from the parameters handed to its constructor, so a test fills
 * these first and then looks at the labels. The hints window has to load its pages before it can
 * be paged, and Current() tells whether such a window exists.
 */
#include "shell_ui/about/aboutwindow.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/html/framehtml.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Every text the box shows, to look for made-up contacts.
QString shownTexts(const QWidget& w)
{
    QString all;
    for (const QLabel* l : w.findChildren<QLabel*>())
        all += l->text() + u'\n';
    return all;
}

TEST(AboutWindow, ShowsOneVersionLineAndTheContactsAndIsPhotographed)
{
    TApliParams params;
    params.SetParam(QStringLiteral("AboutSupportMail"), QStringLiteral("wsparcie@zeznik.test"));
    params.SetParam(QStringLiteral("AboutWebPage2"), QStringLiteral("https://zeznik.test/pytania/"));
    Tform_info box(params);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("O programie"));
    EXPECT_FALSE(box.l_Version->text().contains(QLatin1Char('\n')));
    EXPECT_TRUE(box.l_Version->text().contains(QStringLiteral(" z dnia: ")));
    // A null label would crash the next line, so the test stops here instead of going on.
    ASSERT_NE(box.l_Mail, nullptr);
    EXPECT_TRUE(box.l_Mail->text().contains(QStringLiteral("wsparcie@zeznik.test")));
    ASSERT_EQ(box.WebLabels.size(), 1);
    EXPECT_TRUE(box.WebLabels[0]->text().contains(QStringLiteral("zeznik.test/pytania")));
    box.show();
    // Saving fails when the folder is missing, so it is made first.
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(box.grab().save(QStringLiteral(SHOT_DIR "/about_window.png")));
}

TEST(AboutWindow, UnsetContactsShowNothingInTheirPlace)
{
    TApliParams params;
    Tform_info box(params);
    EXPECT_EQ(box.l_Mail, nullptr);
    EXPECT_TRUE(box.WebLabels.isEmpty());
    const QString texts = shownTexts(box);
    EXPECT_FALSE(texts.contains(QStringLiteral("example.org"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("00 000"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Pomoc techniczna:")));
}

TEST(AdviceWindow, OpensAHintFromTheEmbeddedArchiveAndPagesRound)
{
    auto* tips = new TForm_Tips;
    ASSERT_TRUE(tips->LoadTips());
    ASSERT_GE(tips->Pages().size(), 2);
    EXPECT_TRUE(tips->Pages().contains(tips->CurrentPage()));
    const QString first = tips->CurrentPage();
    // As many steps as there are pages must end on the starting page, whichever page that was.
    for (qsizetype i = 0; i < tips->Pages().size(); ++i)
        tips->Next();
    EXPECT_EQ(tips->CurrentPage(), first);
    tips->Previous();
    // One step back can differ from the start only with two pages or more, which the size check
    // above ensures.
    EXPECT_NE(tips->CurrentPage(), first);
    EXPECT_TRUE(tips->Frame()->DocumentTitle().contains(QStringLiteral("Czy wiesz")));
    EXPECT_EQ(TForm_Tips::Current(), tips);
    delete tips;
    EXPECT_EQ(TForm_Tips::Current(), nullptr);
}

} // namespace
} // namespace orv
