/*
 * Checks the update notice from the stored answers to the finished news page. Two parameters
 * decide whether the user is asked, the check runs at once or nothing happens. Version lines are
 * then parsed into a list, filtered and turned into HTML in which foreign text is escaped. The
 * last group runs the complete check against an HTTPS server on the local machine, with
 * certificates made for the test, and looks at both the outcome and the requests the server
 * received. Each of those tests has to set the served list before it starts a check.
 */
#include "docwindow/updatecheck.h"

#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"

#include "support/updateservice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testsupport;

namespace {

TEST(UpdateQuestion, FollowsTheStoredAnswers)
{
    struct Case {
        const char* autoUpdate;
        const char* query;
        TUpdateQuestion expected;
    };
    // The first answer must be 2 for anything to happen. The second then chooses: 2 means the
    // question was settled earlier and the check runs directly, while an empty value or 1 still
    // leads to the question.
    const Case cases[] = {
        {"", "", TUpdateQuestion::None},        {"1", "2", TUpdateQuestion::None},
        {"2", "", TUpdateQuestion::Ask},        {"2", "1", TUpdateQuestion::Ask},
        {"2", "2", TUpdateQuestion::CheckNow},
    };
    for (const Case& c : cases) {
        // A new store for each row keeps the answers of one case out of the next.
        TApliParams params;
        params.SetParam(QString::fromLatin1(kAutoUpdateParam), QString::fromLatin1(c.autoUpdate));
        params.SetParam(QString::fromLatin1(kAutoUpdateQueryParam), QString::fromLatin1(c.query));
        EXPECT_EQ(UpdateQuestionFor(params), c.expected) << c.autoUpdate << "/" << c.query;
    }

    // A refusal switches the check off; "remember" stops the question.
    TApliParams params;
    params.SetParam(QString::fromLatin1(kAutoUpdateParam), QStringLiteral("2"));
    // Refusing with "remember" writes both answers, 1 for the check and 2 for the question, which
    // is the second row of the table above and therefore gives None.
    EXPECT_FALSE(AnswerUpdateQuestion(params, false, true));
    EXPECT_EQ(params.GetParam(QString::fromLatin1(kAutoUpdateParam)).toString(), QStringLiteral("1"));
    EXPECT_EQ(params.GetParam(QString::fromLatin1(kAutoUpdateQueryParam)).toString(), QStringLiteral("2"));
    EXPECT_EQ(UpdateQuestionFor(params), TUpdateQuestion::None);
    EXPECT_FALSE(CheckAfterSettingsApplied(false, params));
    // Switched on in the settings dialog: one check at once, not on a second apply.
    params.SetParam(QString::fromLatin1(kAutoUpdateParam), QStringLiteral("2"));
    // The first argument carries the state before the dialog was applied. Going from off to on
    // asks for a check; with the check already on, the same stored answer does not.
    EXPECT_TRUE(CheckAfterSettingsApplied(false, params));
    EXPECT_FALSE(CheckAfterSettingsApplied(true, params));
}

TEST(UpdateNewsPage, EscapesEveryTextOfTheListAndLinksOnlyToHttps)
{
    TListVersions list;
    // The arguments end with year, month and day, so 2014, 4, 2 appears on the page as 02-04-2014.
    // The description holds markup and an ampersand, the address an ampersand of its own, so
    // escaping is tested both in text and in an attribute. Only the first entry's address becomes
    // a link; the second entry has no description and gets an empty list.
    list.SetAsString(VersionLine(QStringLiteral("14.2"), QStringLiteral("https://x/a?b=1&c=2"),
                                 QStringLiteral("Nowe <script>alert(1)</script> & więcej"), 2014, 4, 2) +
                     VersionLine(QStringLiteral("14.1"), QStringLiteral("https://x/b"), QString(), 1980, 1, 1));
    list.Filtruj();
    const QString html = BuildUpdateNewsPage(list);
    EXPECT_EQ(html,
              QStringLiteral("<html><head><title>Co nowego?</title><link rel=\"stylesheet\" type=\"text/css\" "
                             "href=\"UpgradeHistory.css\"></head><body><small><h3>Co nowego w programie?</h3>"
                             "<p></p><a href=\"https://x/a?b=1&amp;c=2\">Instalator aktualizacji do pobrania "
                             "&gt;&gt;</a><p></p><ul>"
                             "<li><b>Najnowsza wersja</b> 14.2 z dnia 02-04-2014: <ul>Nowe &lt;script&gt;alert(1)"
                             "&lt;/script&gt; &amp; więcej</ul></li>"
                             "<li>wersja 14.1 z dnia 01-01-1980: <ul></ul></li></ul></body></html>"));

    // Plain http is refused along with the script, file and mail addresses. The page normally has
    // a single link, so finding no opening anchor means that the address was dropped altogether.
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.pl", "http://x/instalator.exe"}) {
        TListVersions bad;
        bad.SetAsString(VersionLine(QStringLiteral("14.2"), QString::fromLatin1(address), QStringLiteral("o"), 2014, 4, 2));
        bad.Filtruj();
        EXPECT_FALSE(BuildUpdateNewsPage(bad).contains(QStringLiteral("<a "))) << address;
    }
}

class UpdateCheckService : public ::testing::Test {
protected:
    void SetUp() override { m_good = MakeTestCertificates("IP:127.0.0.1"); }

    // The certificates are a parameter so that a test can run its server with a different set and
    // still pass the matching one to the client. The options receive the address of m_secrets,
    // which lives as long as the test object.
    TUpdateServiceOptions optionsFor(const HttpsLoopbackServer& server, const TestCertificates& certs)
    {
        return UpdateServiceFor(server, certs, m_dir.path(), &m_secrets, "/svc/");
    }

    static void serve(HttpsLoopbackServer& server, const QString& text) { ServeVersionList(server, text); }

    QTemporaryDir m_dir;
    TMemorySecretStore m_secrets;
    TestCertificates m_good;
};

TEST_F(UpdateCheckService, ShowsNewerVersionsFromAVerifiedService)
{
    HttpsLoopbackServer server(&m_good);
    ASSERT_TRUE(server.Start());
    // The older entry has no address and an earlier date. It must be left out of the page without
    // making the whole list count as damaged.
    serve(server, VersionLine(QStringLiteral("14.0.2.7"), QStringLiteral("https://dl/setup.exe"),
                              QStringLiteral("Poprawki"), 2014, 3, 5) +
                      VersionLine(QStringLiteral("13.0.0.1"), QString(), QStringLiteral("stara"), 2013, 1, 2));
    const TUpdateCheckResult r = RunUpdateCheck(QStringLiteral("PIT2014"), {}, optionsFor(server, m_good));
    ASSERT_EQ(r.Outcome, TUpdateOutcome::News) << r.Detail.toStdString();
    EXPECT_TRUE(r.Html.contains(QStringLiteral("<b>Najnowsza wersja</b> 14.0.2.7 z dnia 05-03-2014")));
    EXPECT_FALSE(r.Html.contains(QStringLiteral("13.0.0.1")));
    // The size is asserted first because the next lines read element 0.
    ASSERT_EQ(server.Requests().size(), 1u);
    // The key given to RunUpdateCheck travels as p1, and the path begins with the /svc/ prefix set
    // in optionsFor.
    EXPECT_EQ(server.Requests()[0].target, "/svc/external/ask.php?ask=4&p1=PIT2014&p2=0&arch=zip&ID=%22%22");
    // Nothing is fetched beyond the list itself.
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(UpdateCheckService, IsRefusedByAServerWithAnotherHostName)
{
    const TestCertificates wrong = MakeTestCertificates("DNS:updates.wrong.example");
    HttpsLoopbackServer server(&wrong);
    ASSERT_TRUE(server.Start());
    serve(server, VersionLine(QStringLiteral("14.0.2.7"), QStringLiteral("https://dl/x"), QStringLiteral("o"), 2014, 3, 5));
    // The client gets the same certificates the server uses, so the host name is what is left to
    // fail on.
    const TUpdateCheckResult r = RunUpdateCheck(QStringLiteral("PIT2014"), {}, optionsFor(server, wrong));
    EXPECT_EQ(r.Outcome, TUpdateOutcome::FetchFailed);
    EXPECT_TRUE(r.Detail.startsWith(QStringLiteral("Nie można potwierdzić tożsamości serwera"))) << r.Detail.toStdString();
    EXPECT_TRUE(r.Html.isEmpty());
    // The connection has to end during the handshake, before any request is sent; a refusal after
    // the answer had arrived would leave an entry here.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(UpdateCheckService, SortsOutWhatCameBack)
{
    struct Case {
        const char* name;
        QString text;
        TUpdateOutcome expected;
    };
    // The second text has digits that form no date. In the third the first entry is complete, but
    // the one after it lacks an address, and that alone makes the whole list damaged instead of
    // showing the good part.
    const Case cases[] = {
        {"nothing_newer", VersionLine(QStringLiteral("14.0.0.0"), QStringLiteral("https://dl/x"), QStringLiteral("o"), 2014, 1, 1),
         TUpdateOutcome::NothingNew},
        {"bad_date", QStringLiteral("14.1,https://dl/x,o,12345,A"), TUpdateOutcome::DataDamaged},
        {"next_without_address",
         VersionLine(QStringLiteral("14.2"), QStringLiteral("https://dl/x"), QStringLiteral("o"), 2014, 5, 1) +
             VersionLine(QStringLiteral("14.1"), QString(), QStringLiteral("o"), 2014, 4, 1),
         TUpdateOutcome::DataDamaged},
    };
    HttpsLoopbackServer server(&m_good);
    ASSERT_TRUE(server.Start());
    for (const Case& c : cases) {
        // One server handles all the cases, so its text is replaced before each check.
        serve(server, c.text);
        const TUpdateCheckResult r = RunUpdateCheck(QStringLiteral("K"), {}, optionsFor(server, m_good));
        EXPECT_EQ(r.Outcome, c.expected) << c.name;
        EXPECT_TRUE(r.Html.isEmpty()) << c.name;
    }
    // The loop above has already made requests, so the count is compared with its earlier value,
    // not with zero. An empty key must end the check before the network is used.
    const size_t asked = server.Requests().size();
    EXPECT_EQ(RunUpdateCheck(QString(), {}, optionsFor(server, m_good)).Outcome, TUpdateOutcome::NoKey);
    EXPECT_EQ(server.Requests().size(), asked);
}

} // namespace
