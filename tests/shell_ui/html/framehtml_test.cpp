/*
 * Checks the frame that shows HTML pages and the label that shows sections of a bank. For the
 * frame, the page's origin decides whether a cmd: link runs: text given by the program may run
 * commands, a file from the disk may not. Documents are also opened from archives, one added in
 * memory and one embedded. The label tests move between sections by name, link and back, and then
 * change or destroy the bank under the label.
 */
#include "shell_ui/html/framehtml.h"

#include "foundation/containers/memoryfiles.h"
#include "shell/html/htmlbank.h"
#include "shell/html/htmlcommands.h"
#include "shell_ui/html/htmllabel.h"
#include "shell_ui/html/htmlview.h"
#include "htaarchive.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

// The command is registered as a plain function, so it reports through globals; SetUp resets them
// for each test.
QString g_params;
int g_calls = 0;
void recordCommand(QObject*, const QString& params)
{
    g_params = params;
    ++g_calls;
}

// QBuffer reads from the array it points to, so bytes is taken by value and lives until the call
// is over.
void addMem(const QString& name, QByteArray bytes)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    AddMemFile(name, b);
}

class FrameHTMLTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clearing first leaves PITHTMLProc as the only known command, which makes cmd:nosuch
        // unknown below.
        ClearHTMLProcs();
        RegisterHTMLProc(QStringLiteral("PITHTMLProc"), recordCommand);
        g_params.clear();
        g_calls = 0;
    }
    void TearDown() override { ClearHTMLProcs(); }
};

TEST_F(FrameHTMLTest, ProgramPagesRunCommandsAndPagesFromDiskDoNot)
{
    TFrame_HTML frame;
    frame.OpenHTMLString(nullptr, QStringLiteral("<a href=\"cmd:PITHTMLProc?cmd=BPW&Nazwa=X\">x</a>"));
    EXPECT_TRUE(frame.FollowLink(QStringLiteral("cmd:PITHTMLProc?cmd=BPW&Nazwa=X"), QString()));
    // The command receives what follows the question mark, without its own name.
    EXPECT_EQ(g_params, QStringLiteral("cmd=BPW&Nazwa=X"));
    // An unknown command does nothing and is not the viewer's either.
    EXPECT_TRUE(frame.FollowLink(QStringLiteral("cmd:nosuch?a=1"), QString()));
    EXPECT_EQ(g_calls, 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("obcy.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<a href=\"cmd:PITHTMLProc?cmd=BPW&Konto=1\">zaplac</a>");
    page.close();
    frame.OpenHTML(nullptr, dir.filePath(QStringLiteral("obcy.htm")), QString());
    EXPECT_TRUE(frame.Viewer()->plainText().contains(QStringLiteral("zaplac")));
    // The command is still registered and the link is of the same form, so only the page's origin
    // has changed. True means the link was consumed, and the count staying at 1 shows that nothing
    // ran.
    EXPECT_TRUE(frame.FollowLink(QStringLiteral("cmd:PITHTMLProc?cmd=BPW&Konto=1"), QString()));
    EXPECT_EQ(g_calls, 1) << "a page from the disk ran a command";
}

TEST_F(FrameHTMLTest, HelpDocumentShowsItsMainFrameAtTheBookmark)
{
    // The document is a frameset, and its text comes from the frame named MAIN, not from the table
    // of contents. The bytes 9C and E6 are ś and ć in Windows-1250, so the text check also covers
    // decoding.
    addMem(QStringLiteral("doc.hta"),
           archiveOf({{"DOC.HTM", "<frameset cols=\"20%,*\"><frame name=toc src=toc.htm>"
                                  "<frame name=MAIN src=body.htm></frameset>"},
                      {"TOC.HTM", "<p>spis</p>"},
                      {"BODY.HTM", "<p>Tre\x9C\xE6 pomocy</p><a name=\"dol\"></a><p>koniec</p>"}}));
    TFrame_HTML frame;
    frame.OpenHTML(nullptr, QStringLiteral("doc.hta"), QStringLiteral("doc.htm"), QStringLiteral("dol"));
    EXPECT_TRUE(frame.Viewer()->plainText().contains(QString::fromUtf8("Treść pomocy")))
        << frame.Viewer()->plainText().toStdString();
    // The two differ in the case of the extension: Bookmark gives HTM, while URL keeps the name as
    // it was passed in.
    EXPECT_EQ(frame.Bookmark(), QStringLiteral("doc.HTM#dol"));
    EXPECT_EQ(frame.URL(), QStringLiteral("doc.htm#dol"));
    // Memory files outlive the frame, so the test removes its own.
    DeleteMemFile(QStringLiteral("doc.hta"));
}

TEST_F(FrameHTMLTest, ShippedTextsOpenFromTheEmbeddedArchive)
{
    TFrame_HTML frame;
    frame.OpenHTML(nullptr, QStringLiteral("teksty.hta"), QStringLiteral("zagranica.html"));
    EXPECT_TRUE(frame.Viewer()->plainText().contains(QString::fromUtf8("wyłączenia z progresją")));
}

TEST(HtmlLabel, FollowsSectionsAndGoesBack)
{
    THTMLBank bank;
    bank.SetText({"#Start", "<p>start</p>", "#Intro", "<p>intro</p>"});
    THtmlLabel label;
    label.SetHTMLBank(&bank);
    label.GoBack(); // nothing to go back to
    // Section names ignore case: "start" finds "#Start".
    label.SetSectionName(QStringLiteral("start"));
    EXPECT_EQ(label.Caption(), QStringLiteral("<p>start</p>"));
    // A link of the form "#:Name" moves to that section, and "back" returns to the one before it.
    EXPECT_TRUE(label.FollowLink(QStringLiteral("#:Intro")));
    EXPECT_EQ(label.Caption(), QStringLiteral("<p>intro</p>"));
    EXPECT_TRUE(label.FollowLink(QStringLiteral("back")));
    EXPECT_EQ(label.SectionName(), QStringLiteral("start"));
    EXPECT_EQ(label.Caption(), QStringLiteral("<p>start</p>"));
    const QString shown = label.Caption();
    label.GoBack(); // the second back does nothing
    EXPECT_EQ(label.Caption(), shown);
    // The label keeps the name of a section the bank lacks, so the text appears as soon as the
    // bank gains "#brak", with no further call on the label.
    label.SetSectionName(QStringLiteral("brak"));
    EXPECT_EQ(label.Caption(), THtmlLabel::NotAvailableText());
    // The bank's changes reach the label; its end leaves the label without one.
    bank.SetText({"#brak", "<p>jest</p>"});
    EXPECT_EQ(label.Caption(), QStringLiteral("<p>jest</p>"));
}

TEST(HtmlLabel, ForgetsABankThatGoes)
{
    THtmlLabel label;
    {
        // The inner block destroys the bank while the label lives on; the label has to drop its
        // pointer or it would dangle.
        THTMLBank bank;
        label.SetHTMLBank(&bank);
    }
    EXPECT_EQ(label.HTMLBank(), nullptr);
}

} // namespace
} // namespace orv
