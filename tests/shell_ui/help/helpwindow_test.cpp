/*
 * Checks when a help request reuses an open window and when it gets a new one. Requests go in
 * through ShowHelpTopic, ShowHelpHTMLString or a followed link, and the result is read from the
 * returned pointer, FindHelpWindow and the list of open windows. That list is shared by the whole
 * process, so the fixture empties it after each test and a size check counts only the test's own
 * windows.
 */
#include "shell_ui/help/helpwindow.h"

#include "shell_ui/html/framehtml.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The list is read afresh on each turn because deleting a window takes it out of the list;
        // the loop ends only through that.
        while (!TForm_HTML::OpenWindows().isEmpty())
            delete TForm_HTML::OpenWindows().first();
    }
};

TEST_F(HelpWindowTest, RequestsForOneArchiveShareAWindowUnlessTheTargetDiffers)
{
    TForm_HTML* first = ShowHelpTopic(nullptr, QStringLiteral("teksty.hta"), QStringLiteral("jakiform.htm"));
    ASSERT_NE(first, nullptr);
    TForm_HTML* second = ShowHelpTopic(nullptr, QStringLiteral("TEKSTY.HTA"), QStringLiteral("qaa.html"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(TForm_HTML::OpenWindows().size(), 1);
    // The archive still matches, but the window now has target "a" and the request asks for "b",
    // so it may not be reused.
    first->Target = QStringLiteral("a");
    TForm_HTML* third =
        ShowHelpTopic(nullptr, QStringLiteral("teksty.hta"), QStringLiteral("qaa.html"), {}, false, false, false,
                      QStringLiteral("b"));
    EXPECT_NE(third, first);
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(first->grab().save(QStringLiteral(SHOT_DIR "/help_window.png")));
}

TEST_F(HelpWindowTest, LinksIntoOtherArchivesAndThroughTheLinkTableOpenTheirOwnWindow)
{
    TForm_HTML* w = ShowHelpTopic(nullptr, QStringLiteral("teksty.hta"), QStringLiteral("jakiform.htm"));
    EXPECT_TRUE(w->HTML()->FollowLink(QStringLiteral("zpd2014.hta\\index.html"), QString()));
    TForm_HTML* zpd = FindHelpWindow(QStringLiteral("zpd2014.hta"));
    ASSERT_NE(zpd, nullptr);
    EXPECT_NE(zpd, w);

    // This link names no archive; the link table leads it to pdof2014.hta, the third window after
    // teksty.hta and zpd2014.hta.
    EXPECT_TRUE(w->HTML()->FollowLink(QStringLiteral("staryadres.htm"), QString()));
    EXPECT_NE(FindHelpWindow(QStringLiteral("pdof2014.hta")), nullptr);
    EXPECT_EQ(TForm_HTML::OpenWindows().size(), 3);
    // A plain page of the same archive is left to the viewer.
    EXPECT_FALSE(w->HTML()->FollowLink(QStringLiteral("qaa.html"), QString()));
}

TEST_F(HelpWindowTest, TextsReuseTheWindowWithoutAnArchiveOnly)
{
    TForm_HTML* archive = ShowHelpTopic(nullptr, QStringLiteral("teksty.hta"), QStringLiteral("jakiform.htm"));
    TForm_HTML* a = ShowHelpHTMLString(nullptr, QStringLiteral("<p>Pierwszy</p>"));
    TForm_HTML* b = ShowHelpHTMLString(nullptr, QStringLiteral("<p>Drugi</p>"));
    EXPECT_NE(a, archive);
    EXPECT_EQ(a, b);
    std::unique_ptr<TForm_HTML> made(CreateHelpHTMLWindow(nullptr, QStringLiteral("Podpis"), QStringLiteral("<p>x</p>")));
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(made->windowTitle(), QStringLiteral("Podpis"));
}

TEST_F(HelpWindowTest, TheNextWindowOpensWhereTheLastOneWasLeft)
{
    auto* first = new TForm_HTML;
    first->show();
    first->setGeometry(QRect(120, 90, 500, 330));
    const QRect left = first->geometry();
    first->close();
    // close() leaves the deletion to a posted event, and no event loop runs here to deliver it.
    // Afterwards first is only compared as an address.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TForm_HTML::OpenWindows().contains(first));
    TForm_HTML second;
    EXPECT_EQ(second.geometry(), left);
}

} // namespace
} // namespace orv
