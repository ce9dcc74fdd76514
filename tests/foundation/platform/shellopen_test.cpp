/*
 * Checks how addresses, files and mails are handed to the desktop without starting anything: a
 * fake launcher records the calls and scripted prompts collect the messages. A good target reaches
 * the launcher and shows no message, while a bad one is stopped before it and, unless blank,
 * reported in an error box. Mail goes two ways: as a mailto address through openUrl, or as an
 * argument list for xdg-email through startProgram.
 */
#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/waitcursor.h"

#include "testfiles.h"
#include "xdgsandbox.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Registers itself when built and clears the registration when destroyed, so it must live as long
// as the calls under test and two must not overlap. Both methods answer with result, which a test
// sets to false to act out a failed start.
class FakeLauncher : public ShellLauncher {
public:
    FakeLauncher() { setShellLauncher(this); }
    ~FakeLauncher() override { setShellLauncher(nullptr); }

    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        // Taken during the call, because the depth is back at 0 once ShellOpen has returned.
        depthWhileLaunching = WaitCursorDepth();
        return result;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        programs.append(program);
        // Only the last call's arguments are kept, while the program names add up.
        args = arguments;
        return result;
    }

    QList<QUrl> opened;
    QStringList programs;
    QStringList args;
    bool result = true;
    // Means that openUrl has not run yet; a real depth is never below 0.
    int depthWhileLaunching = -1;
};

// The members are destroyed in reverse order: the launcher is unregistered first and the sandbox
// goes last.
class ShellOpenTest : public ::testing::Test {
protected:
    XdgSandbox sandbox;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
};

} // namespace

TEST_F(ShellOpenTest, RefusesAFileAddressOfAMissingPathAndScriptAddresses)
{
    // Two grounds for refusal are covered: a path that does not exist, plain or as a file address,
    // and a scheme that is not accepted. The mixed-case spelling is there because URL schemes
    // ignore case.
    for (const QString& target : {QStringLiteral("file:///nie/ma/takiego/pliku.pdf"),
                                  QStringLiteral("javascript:alert(1)"), QStringLiteral("JavaScript:alert(1)"),
                                  QStringLiteral("ftp://example.com/a"), QStringLiteral("/nie/ma/takiego")}) {
        SCOPED_TRACE(target.toStdString());
        // The prompts are shared by the passes, so the list is emptied to keep the count at one
        // message for each target.
        prompts.shown.clear();
        EXPECT_FALSE(ShellOpen(target));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Błąd !"));
        EXPECT_TRUE(prompts.shown[0].text.contains(target));
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(ShellOpenTest, OpensWebAndMailAddressesAndExistingFilesAndFolders)
{
    // The space in the name has to survive the way through a QUrl: entry 3 below must give back
    // the same local path.
    const QString file = sandbox.sub(QStringLiteral("data/zeznanie 1.pdf"));
    writeAll(file, "%PDF");
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://www.example.com/a?b=1")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("HTTP://example.com/")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("mailto:a@b.pl")));
    EXPECT_TRUE(ShellOpen(file));
    EXPECT_TRUE(ShellOpenWide(QUrl::fromLocalFile(sandbox.sub(QStringLiteral("data"))).toString()));
    // A blank target is refused silently: it adds neither a launch to the five nor a message.
    EXPECT_FALSE(ShellOpen(QStringLiteral("   ")));
    ASSERT_EQ(launcher.opened.size(), 5);
    EXPECT_EQ(launcher.opened[0].toString(), QStringLiteral("https://www.example.com/a?b=1"));
    EXPECT_EQ(launcher.opened[3].toLocalFile(), file);
    EXPECT_EQ(launcher.opened[4].toLocalFile(), sandbox.sub(QStringLiteral("data")));
    // The wait cursor is up while the launcher runs. The value comes from the last launch, since
    // each one overwrites it.
    EXPECT_EQ(launcher.depthWhileLaunching, 1);
    EXPECT_EQ(WaitCursorDepth(), 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// One row of the MailToUri table. The texts are UTF-16 so that they can hold Polish letters; the
// expected address is plain ASCII.
struct MailCase {
    const char* name;
    const char* address;
    const char16_t* subject;
    const char16_t* body;
    const char* uri;
};

class MailToTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailToTest, EncodesEveryPartSoNoHeaderCanBeAdded)
{
    const MailCase& c = GetParam();
    EXPECT_EQ(MailToUri(QString::fromLatin1(c.address), QString::fromUtf16(c.subject), QString::fromUtf16(c.body)),
              QString::fromLatin1(c.uri));
}

// The rows also fix the shape: no query when both texts are empty, no body field without a body,
// but an empty subject= before a body that stands alone. A CR LF pair becomes a single %0A, and a
// letter outside ASCII becomes its UTF-8 bytes, so ż gives %C5%BC. In the address ? and # are
// encoded while = and @ stay.
INSTANTIATE_TEST_SUITE_P(
    Table, MailToTest,
    ::testing::Values(
        MailCase{"address_only", "a@b.pl", u"", u"", "mailto:a@b.pl"},
        MailCase{"body_drops_cr", "a@b.pl", u"", u"a b\r\n", "mailto:a@b.pl?subject=&body=a%20b%0A"},
        MailCase{"subject_only", "a@b.pl", u"PIT-37 2014", u"", "mailto:a@b.pl?subject=PIT-37%202014"},
        MailCase{"header_chars_in_texts", "a@b.pl", u"x&bcc=evil@c.pl", u"1?2#3",
                 "mailto:a@b.pl?subject=x%26bcc%3Devil%40c.pl&body=1%3F2%233"},
        MailCase{"query_in_address", "a@b.pl?cc=evil@c.pl", u"", u"", "mailto:a@b.pl%3Fcc=evil@c.pl"},
        MailCase{"anchor_in_address", "a@b.pl#x", u"", u"", "mailto:a@b.pl%23x"},
        MailCase{"polish_and_percent", "a@b.pl", u"Zażółć", u"100%",
                 "mailto:a@b.pl?subject=Za%C5%BC%C3%B3%C5%82%C4%87&body=100%25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellOpenTest, SendMailToOpensTheEncodedAddress)
{
    EXPECT_TRUE(SendMailTo(QStringLiteral("a@b.pl"), QStringLiteral("Temat"), QStringLiteral("x&y")));
    ASSERT_EQ(launcher.opened.size(), 1);
    // Compared in encoded form, where the & of the body is still %26 and does not start another
    // field.
    EXPECT_EQ(launcher.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:a@b.pl?subject=Temat&body=x%26y"));
}

TEST_F(ShellOpenTest, MapiMailPassesAnArgumentListWithPrivateCopiesOfTheAttachments)
{
    const QString a = sandbox.sub(QStringLiteral("data/zeznanie.pdf"));
    const QString b = sandbox.sub(QStringLiteral("data/z spacją.f3i"));
    writeAll(a, "pdf");
    writeAll(b, "f3i");
    // The attachments come as one string separated by commas, the second in quotes that must not
    // end up in its name. The semicolon and the backticks have to arrive unchanged, as arguments
    // in a list pass through no shell.
    ASSERT_TRUE(SendMapiMail(QStringLiteral("us@example.pl"), QStringLiteral("Urząd"), QStringLiteral("Temat; rm -rf"),
                             QStringLiteral("Treść\n`x`"), a + QStringLiteral(",\"") + b + QLatin1Char('"')));
    ASSERT_EQ(launcher.programs, QStringList({"xdg-email"}));
    const QStringList& args = launcher.args;
    // Five arguments for the encoding, subject and body, two pairs of --attach and path, and the
    // address last: 5 + 4 + 1. The recipient's name is not among them.
    ASSERT_EQ(args.size(), 10);
    EXPECT_EQ(args.mid(0, 5), QStringList({"--utf8", "--subject", "Temat; rm -rf", "--body", "Treść\n`x`"}));
    EXPECT_EQ(args[5], QStringLiteral("--attach"));
    EXPECT_EQ(args[7], QStringLiteral("--attach"));
    EXPECT_EQ(args[9], QStringLiteral("us@example.pl"));

    // The copies live in a private folder and outlast the caller's files.
    const QString copyA = args[6];
    const QString copyB = args[8];
    EXPECT_EQ(QFileInfo(copyA).fileName(), QStringLiteral("zeznanie.pdf"));
    EXPECT_EQ(QFileInfo(copyB).fileName(), QStringLiteral("z spacją.f3i"));
    EXPECT_TRUE(copyA.startsWith(sandbox.sub(QStringLiteral("tmp/"))));
    // With the original gone, a symbolic link or the caller's own path would no longer give the
    // bytes.
    QFile::remove(a);
    EXPECT_EQ(readAll(copyA), QByteArray("pdf"));
    // Two steps up: the copy sits in a folder of its own inside the private one, whose rights are
    // checked next.
    const QString folder = QFileInfo(QFileInfo(copyA).absolutePath()).absolutePath();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ShellOpenTest, MapiMailReportsFailuresInsteadOfSwallowingThem)
{
    EXPECT_FALSE(SendMapiMail(QStringLiteral("a@b.pl"), {}, {}, {}, sandbox.sub(QStringLiteral("brak.pdf"))));
    // This address contains an @ but begins with dashes, so xdg-email could take it for an option.
    // The next one has no @ at all.
    EXPECT_FALSE(SendMapiMail(QStringLiteral("--help@b.pl"), {}, {}, {}, {}));
    EXPECT_FALSE(SendMapiMail(QStringLiteral("bez-malpy"), {}, {}, {}, {}));
    EXPECT_TRUE(launcher.programs.isEmpty());
    // The input is good from here on and the launcher is reached, so the fourth message is about
    // the program.
    launcher.result = false;
    EXPECT_FALSE(SendMapiMail(QStringLiteral("a@b.pl"), {}, {}, {}, {}));
    ASSERT_EQ(prompts.shown.size(), 4);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Nie znaleziono załącznika: ") + sandbox.sub(QStringLiteral("brak.pdf")));
    EXPECT_EQ(prompts.shown[3].text, QStringLiteral("Nie można uruchomić programu pocztowego (xdg-email)."));
    for (const auto& shown : prompts.shown)
        EXPECT_EQ(shown.caption, QStringLiteral("Błąd !"));
}
