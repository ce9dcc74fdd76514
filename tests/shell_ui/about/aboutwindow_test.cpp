#include "shell_ui/about/aboutwindow.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/html/framehtml.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(AboutWindow, ShowsOneVersionLineAndTheContactsAndIsPhotographed)
{
    TApliParams params;
    Tform_info box(params);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("O programie"));
    EXPECT_FALSE(box.l_Version->text().contains(QLatin1Char('\n')));
    EXPECT_TRUE(box.l_Version->text().contains(QStringLiteral(" z dnia: ")));
    EXPECT_TRUE(box.l_Mail->text().contains(QStringLiteral("example.org")));
    EXPECT_EQ(box.WebLabels.size(), 3);
    box.show();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(box.grab().save(QStringLiteral(SHOT_DIR "/about_window.png")));
}

TEST(AdviceWindow, OpensAHintFromTheEmbeddedArchiveAndPagesRound)
{
    auto* tips = new TForm_Tips;
    ASSERT_TRUE(tips->LoadTips());
    ASSERT_GE(tips->Pages().size(), 2);
    EXPECT_TRUE(tips->Pages().contains(tips->CurrentPage()));
    const QString first = tips->CurrentPage();
    for (qsizetype i = 0; i < tips->Pages().size(); ++i)
        tips->Next();
    EXPECT_EQ(tips->CurrentPage(), first);
    tips->Previous();
    EXPECT_NE(tips->CurrentPage(), first);
    EXPECT_TRUE(tips->Frame()->DocumentTitle().contains(QStringLiteral("Czy wiesz")));
    EXPECT_EQ(TForm_Tips::Current(), tips);
    delete tips;
    EXPECT_EQ(TForm_Tips::Current(), nullptr);
}

} // namespace
} // namespace orv
