/*
 * Checks where THTMLFrameModel finds the pages it is asked for: a fixed text, a folder on disk,
 * files held in memory, or an HTA archive. Memory files are registered for the whole process, so a
 * test that adds one deletes it at the end, while pages stored through the model are removed by
 * the model itself. The last test covers FrameSourceOf, which picks the source address of a named
 * frame out of a page's markup.
 */
#include "shell/html/htmlframemodel.h"

#include "foundation/containers/memoryfiles.h"
#include "foundation/errors/errors.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

QByteArray archiveOf(const QByteArray& name, const QByteArray& content)
{
    QByteArray data = "HTA01" + content + "\r\n";
    const QByteArray dir = name + "=5," + QByteArray::number(content.size()) + "\r\n";
    return data + dir + QByteArray::number(dir.size()).rightJustified(6, '0');
}

// The buffer reads the by-value parameter, which is gone after the return, so AddMemFile has to
// take the content during the call.
void addMem(const QString& name, QByteArray bytes)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    AddMemFile(name, b);
}

TEST(HTMLFrameModel, SourcesAreTakenInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile loose(dir.filePath(QStringLiteral("page.htm")));
    ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
    loose.write("<p>loose</p>");
    loose.close();
    addMem(QStringLiteral("memonly.htm"), "<p>memory</p>");

    THTMLFrameModel model;
    model.SetPath(dir.path());
    bool own = true;
    // The part from "#" on is not used in the file lookup. own starts as true, so the check below
    // proves that the call wrote false.
    EXPECT_EQ(model.Request(QStringLiteral("page.htm#x"), &own), QByteArray("<p>loose</p>"));
    EXPECT_FALSE(own) << "a file outside the program's folder is not the program's page";
    EXPECT_EQ(model.Request(QStringLiteral("memonly.htm"), &own), QByteArray("<p>memory</p>"));
    EXPECT_TRUE(own);
    EXPECT_TRUE(model.Request(QStringLiteral("nothing.htm"), &own).isEmpty());

    // A fixed text answers every request, pictures too.
    model.SetStringList({"<p>fixed</p>", "x"});
    // The lines of the fixed text are joined with CR LF, with none after the last.
    EXPECT_EQ(model.Request(QStringLiteral("picture.gif")), QByteArray("<p>fixed</p>\r\nx"));
    DeleteMemFile(QStringLiteral("memonly.htm"));
}

TEST(HTMLFrameModel, ArchiveFromMemoryAndItsHelpDocumentPage)
{
    addMem(QStringLiteral("pomoc.hta"), archiveOf("POMOC.HTM", "<frameset><frame name=MAIN src=t.htm></frameset>"));
    THTMLFrameModel model;
    EXPECT_TRUE(model.SetHTAFileName(QStringLiteral("pomoc.hta")));
    // The result tells whether the archive changed, so the same name a second time gives false.
    EXPECT_FALSE(model.SetHTAFileName(QStringLiteral("pomoc.hta")));
    EXPECT_TRUE(model.HTAFromProgram());
    EXPECT_EQ(model.HelpDocumentPage(), QStringLiteral("pomoc.HTM"));
    // With an archive set, a missing page raises; without one, as in the test above, the answer is
    // just empty.
    EXPECT_THROW(model.Request(QStringLiteral("missing.htm")), Exception);
    EXPECT_TRUE(model.SetHTAFileName(QString()));
    EXPECT_EQ(model.HTAFile(), nullptr);
    DeleteMemFile(QStringLiteral("pomoc.hta"));
}

TEST(HTMLFrameModel, TextPagesLiveInMemoryUntilReplaced)
{
    QString first;
    {
        THTMLFrameModel model;
        first = model.StoreHTMLString(QStringLiteral("<p>a</p>\nb"));
        EXPECT_EQ(model.Request(first), QByteArray("<p>a</p>\r\nb"));
        // Storing a new page deletes the previous one from memory and gives a different name.
        const QString second = model.StoreHTMLString(QStringLiteral("<p>c</p>"));
        EXPECT_NE(first, second);
        EXPECT_EQ(GetMemFile(first), nullptr);
        // The name is kept outside the block to show that the model's destructor removes its last
        // page.
        first = second;
    }
    EXPECT_EQ(GetMemFile(first), nullptr);
}

TEST(FrameSet, TheNamedFrameIsFound)
{
    const QString page = QStringLiteral(
        "<html><frameset cols=\"30%,*\"><frame name=\"TOC\" src=\"toc.htm\">"
        "<FRAME SRC='main page.htm' NAME='main'></frameset></html>");
    // Attribute order, quote style and letter case do not matter. An empty name takes the first
    // frame.
    EXPECT_EQ(FrameSourceOf(page, QStringLiteral("MAIN")), QStringLiteral("main page.htm"));
    EXPECT_EQ(FrameSourceOf(page, QString()), QStringLiteral("toc.htm"));
    EXPECT_EQ(FrameSourceOf(QStringLiteral("<frameset><frame name=MAIN src=x.htm></frameset>"), QStringLiteral("MAIN")),
              QStringLiteral("x.htm"));
    EXPECT_EQ(FrameSourceOf(QStringLiteral("<p>no frames</p>"), QStringLiteral("MAIN")), QString());
}

} // namespace
} // namespace orv
