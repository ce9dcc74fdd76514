/*
 * Runs the update check against an HTTPS server on the loopback address and checks what the user
 * sees and what gets launched. The fixture supplies a shown parent window, a temporary directory
 * and an in-memory secret store, and builds the options of a check from them. In the server tests
 * prompts and the HTML page go to recorders, so the returned outcome can be compared with what was
 * shown. The page host is global and is set back to null once the check returns. The last test
 * needs no server: a timer answers the modal question and the stored parameters are read back.
 */
#include "docwindow_ui/dialogs/htmlpage.h"
#include "docwindow_ui/dialogs/updatecheckui.h"

#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/shellopen.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"

#include "support/updateservice.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testsupport;

namespace {

class RecordingLauncher : public ShellLauncher {
public:
    RecordingLauncher() { setShellLauncher(this); }
    // Passes null, not the launcher that was set before, so nesting two of these does not bring
    // the outer one back.
    ~RecordingLauncher() override { setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        // Returning true makes the caller take the launch as done while nothing really opens.
        opened << url.toString();
        return true;
    }
    bool startProgram(const QString& program, const QStringList&) override
    {
        started << program;
        return true;
    }
    QStringList opened;
    QStringList started;
};

class UpdateCheckWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    TUpdateServiceOptions optionsFor(const HttpsLoopbackServer& server, const TestCertificates& certs)
    {
        return UpdateServiceFor(server, certs, dir.path(), &secrets);
    }
    static void serveList(HttpsLoopbackServer& server)
    {
        // The note carries italic markup, which the news test expects to find escaped in the page.
        ServeVersionList(server, VersionLine(QStringLiteral("14.0.2.7"), QStringLiteral("https://dl.example/setup.exe"),
                                             QStringLiteral("Poprawki <i>PIT-37</i>"), 2014, 3, 5));
    }

    QWidget window;
    QTemporaryDir dir;
    TMemorySecretStore secrets;
};

TEST_F(UpdateCheckWindow, ShowsTheNewsAndOpensTheInstallerOnlyWhenClicked)
{
    const TestCertificates certs = MakeTestCertificates("IP:127.0.0.1");
    HttpsLoopbackServer server(&certs);
    ASSERT_TRUE(server.Start());
    serveList(server);
    RecordingLauncher launcher;
    ScriptedPrompts prompts;
    QString shown;
    // The lambda writes to a local by reference, so the host has to be cleared before that local
    // goes out of scope.
    SetHtmlPageHost([&shown](QWidget*, const QString&, const QString& html, bool) { shown = html; });
    EXPECT_EQ(CheckForUpdates(&window, QStringLiteral("PIT2014"), {}, optionsFor(server, certs)), TUpdateOutcome::News);
    SetHtmlPageHost(nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("Poprawki &lt;i&gt;PIT-37&lt;/i&gt;")));
    EXPECT_TRUE(window.findChildren<QFrame*>(QStringLiteral("InfoPanel")).isEmpty());
    // Nothing was opened or started by the check itself.
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());

    // The page is built from the HTML the check produced, and emitting the browser's signal stands
    // for the user's click on a link.
    TForm_HTMLPage page(&window, QStringLiteral("Co nowego?"), shown);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    emit page.Browser()->anchorClicked(QUrl(QStringLiteral("https://dl.example/setup.exe")));
    EXPECT_EQ(launcher.opened, QStringList{QStringLiteral("https://dl.example/setup.exe")});
    // A file link is refused: the list of opened links stays at 1, and the one prompt comes from
    // this click, as the check itself showed none.
    emit page.Browser()->anchorClicked(QUrl(QStringLiteral("file:///usr/bin/xterm")));
    EXPECT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(UpdateCheckWindow, ReportsAServerItCannotTrust)
{
    const TestCertificates wrong = MakeTestCertificates("DNS:wrong.example");
    HttpsLoopbackServer server(&wrong);
    ASSERT_TRUE(server.Start());
    serveList(server);
    ScriptedPrompts prompts;
    bool pageShown = false;
    SetHtmlPageHost([&pageShown](QWidget*, const QString&, const QString&, bool) { pageShown = true; });
    EXPECT_EQ(CheckForUpdates(&window, QStringLiteral("PIT2014"), {}, optionsFor(server, wrong)),
              TUpdateOutcome::FetchFailed);
    SetHtmlPageHost(nullptr);
    EXPECT_FALSE(pageShown);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, UpdateFetchFailedText());
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Uwaga!"));
    // Only the icon bits are compared; the other flags are masked out.
    EXPECT_EQ(prompts.shown[0].flags & mb::IconMask, mb::IconError);
    EXPECT_TRUE(window.findChildren<QFrame*>(QStringLiteral("InfoPanel")).isEmpty());
    // Null means that the failure path left no wait cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UpdateCheckWindow, StoresTheAnswerToTheQuestion)
{
    TApliParams params;
    params.SetParam(QString::fromLatin1(kAutoUpdateParam), QStringLiteral("2"));
    // Queued before the call, because AskUpdateQuestion blocks in its own event loop; the timer
    // fires inside that loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* q = dynamic_cast<TForm_UpdateQuestion*>(QApplication::activeModalWidget());
        ASSERT_TRUE(q);
        EXPECT_EQ(q->windowTitle(), QStringLiteral("Pytanie o pobranie informacji"));
        // With the box ticked even a refusal is stored: the first parameter goes from 2 to 1 and
        // the query parameter becomes 2.
        q->cb_Save->setChecked(true);
        q->reject();
    });
    EXPECT_FALSE(AskUpdateQuestion(&window, params));
    EXPECT_EQ(params.GetParam(QString::fromLatin1(kAutoUpdateParam)).toString(), QStringLiteral("1"));
    EXPECT_EQ(params.GetParam(QString::fromLatin1(kAutoUpdateQueryParam)).toString(), QStringLiteral("2"));
}

} // namespace
