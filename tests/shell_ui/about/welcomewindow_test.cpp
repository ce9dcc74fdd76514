/*
 * Follows the welcome window from construction to its deletion, with test archives supplied as a
 * named memory file. With true as the third argument the window settles later, in the event loop,
 * whether it appears, so a test lets events run before looking; with false the test shows it or
 * inspects it unshown. The window can delete itself, so tests that wait for this hold it in a
 * QPointer, which turns null when it goes.
 */
#include "shell_ui/about/welcomewindow.h"

#include "foundation/containers/memoryfiles.h"
#include "foundation/settings/apliparams.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/html/framehtml.h"
#include "htaarchive.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv {
namespace {

// The installation's welcome archive for one test.
struct WelcomeArchive {
    // Has to be in place before the window is built. The destructor removes the name again, so the
    // next test does not find this archive.
    explicit WelcomeArchive(QByteArray bytes)
    {
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        AddMemFile(QStringLiteral("odAutora.hta"), b);
    }
    ~WelcomeArchive() { DeleteMemFile(QStringLiteral("odAutora.hta")); }
};

// Posted events get their turn even with 0 ms. Deferred deletes are then sent by hand, since plain
// event processing outside a running event loop can leave them waiting.
void settle(int ms = 0)
{
    QTest::qWait(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WelcomeWindow, ShowsOurOwnTextAtStartAndRemembersTheUsersChoice)
{
    TApliParams params;
    QPointer<Tform_OdAutora> w = new Tform_OdAutora(params, nullptr, true);
    EXPECT_FALSE(w->isVisible());
    settle();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Od autora"));
    EXPECT_EQ(w->HTML()->DocumentTitle(), QStringLiteral("Od autora"));
    EXPECT_TRUE(w->b_dalej->isVisibleTo(w));
    EXPECT_FALSE(w->OppLabel->isVisibleTo(w));
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    EXPECT_TRUE(w->grab().save(QStringLiteral(SHOT_DIR "/welcome_window.png")));

    w->CheckBox->setChecked(true);
    // The tick reaches the parameters at once, before the window closes; the second window below
    // starts from the same params.
    EXPECT_TRUE(params.GetParam(QStringLiteral("OdAutora_Check")).toBool());
    bool closedTold = false;
    w->OnCloseForm = [&] { closedTold = true; };
    w->close();
    settle();
    EXPECT_TRUE(closedTold);
    EXPECT_FALSE(w);
    EXPECT_EQ(Tform_OdAutora::Current(), nullptr);

    // The next start honours the tick: made, never shown, gone.
    QPointer<Tform_OdAutora> next = new Tform_OdAutora(params, nullptr, true);
    EXPECT_TRUE(next->CheckBox->isChecked());
    settle(50);
    EXPECT_FALSE(next);
}

TEST(WelcomeWindow, AnArchiveAskingToBeAlwaysShownAppearsAfterADelayDespiteTheTick)
{
    TApliParams params;
    params.SetParam(QStringLiteral("OdAutora_Check"), true);
    WelcomeArchive archive(archiveOf({{"ODAUTORA.HTM", "<html><head><title>Nasze</title></head><body>x</body></html>"},
                                      {"ALLVISIBLE.TXT", "1"}}));
    QPointer<Tform_OdAutora> w = new Tform_OdAutora(params, nullptr, true);
    settle(50);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    // The window is still hidden here, so isVisible would be false for every child; isVisibleTo
    // tells whether the button would show along with its window.
    EXPECT_FALSE(w->b_dalej->isVisibleTo(w));
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms for up to about 3 s, so the test does not depend on the exact delay.
    while (!w->isVisible() && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->HTML()->DocumentTitle(), QStringLiteral("Nasze"));
    delete w.data();
}

TEST(WelcomeWindow, ATooShortArchiveIsNotOpenedAndNineBytesAreNotShown)
{
    TApliParams params;
    {
        // Ten bytes let the window appear, but no archive name is set. The inner block ends this
        // archive's life before the nine-byte one takes the same name.
        WelcomeArchive ten(QByteArray("0123456789"));
        QPointer<Tform_OdAutora> w = new Tform_OdAutora(params, nullptr, true);
        EXPECT_FALSE(w->NoVisible);
        settle();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->HTML()->HTAFileName().isEmpty());
        delete w.data();
    }
    WelcomeArchive nine(QByteArray("012345678"));
    QPointer<Tform_OdAutora> w = new Tform_OdAutora(params, nullptr, true);
    EXPECT_TRUE(w->NoVisible);
    settle(50);
    // Unlike a window held back by the tick, which is gone by this point, this one lives on
    // hidden, so the test deletes it.
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    delete w.data();
}

TEST(WelcomeWindow, TheMenuShowsTheOpenWindowOrAFreshOne)
{
    TApliParams params;
    // The tick holds back the showing at start, not a request through ShowWelcomeWindow.
    params.SetParam(QStringLiteral("OdAutora_Check"), true);
    Tform_OdAutora* w = ShowWelcomeWindow(nullptr, params);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ShowWelcomeWindow(nullptr, params), w);
    delete w;
}

TEST(WelcomeWindow, LinksCloseItOpenTheHelpOrStayOnItsOwnPage)
{
    TApliParams params;
    QPointer<Tform_OdAutora> w = new Tform_OdAutora(params, nullptr, false);
    w->show();
    // A link to an anchor on the window's own page opens no help window, while the other page name
    // below brings up teksty.hta.
    EXPECT_TRUE(w->HTML()->FollowLink(QStringLiteral("odAutora.htm#dalej"), QString()));
    EXPECT_EQ(FindHelpWindow(QStringLiteral("teksty.hta")), nullptr);
    EXPECT_TRUE(w->HTML()->FollowLink(QStringLiteral("jakiform.htm"), QString()));
    TForm_HTML* help = FindHelpWindow(QStringLiteral("teksty.hta"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->HTML()->DocumentTitle(), QString::fromUtf8("Jaki formularz wybrać?"));
    delete help;
    EXPECT_TRUE(w->HTML()->FollowLink(QStringLiteral("CMD:Close"), QString()));
    settle();
    EXPECT_FALSE(w);
}

TEST(WelcomeWindow, ABorderlessArchiveFillsTheWindowWithItsPage)
{
    TApliParams params;
    WelcomeArchive archive(archiveOf({{"ODAUTORA.HTM", "<html><head><title>Bez ramki</title></head><body>x</body></html>"},
                                      {"NOFRAME.TXT", "1"}}));
    // Can live on the stack because nothing here closes it, so it does not delete itself.
    Tform_OdAutora w(params, nullptr, false);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.CheckBox->isVisibleTo(&w));
    EXPECT_FALSE(w.b_dalej->isVisibleTo(&w));
    EXPECT_EQ(w.HTML()->DocumentTitle(), QStringLiteral("Bez ramki"));
}

} // namespace
} // namespace orv
