// The PDF printer's settings text, page geometry and file names.
#include "printmodule/printers/printers.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/shellopen.h"
#include "printmodule/frame/printerframe.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::print;

TEST(PdfPrinter, SettingsTextReadsBackTheSameSettings)
{
    TWEKT3LIBPDFPrinter a;
    a.AutoLaunch = true;
    a.OpenFolderAfterSave = false;
    a.TempFolderPDF = false;
    // The folder's name holds a comma, yet the data below has none, because the settings are
    // stored as hex digits.
    a.FolderPDF = QStringLiteral("/tmp/pdf, ze spacją");
    a.SetOrientation(TPrinterOrientation::poLandscape);
    TPrinterMargins m = a.StoredSettings();
    m.LeftMarg = 1000;
    a.SetStoredSettings(m);
    const QByteArray data = a.PrinterData();
    EXPECT_FALSE(data.contains(',')) << "no source printer, no device part";
    TWEKT3LIBPDFPrinter b;
    b.SetPrinterData(data);
    EXPECT_EQ(b.PrinterData(), data);
    EXPECT_TRUE(b.AutoLaunch);
    EXPECT_FALSE(b.OpenFolderAfterSave);
    EXPECT_EQ(b.FolderPDF, a.FolderPDF);
    EXPECT_EQ(b.StoredSettings().LeftMarg, 1000);
    // Missing keys: the temporary folder and opening the folder are on.
    TWEKT3LIBPDFPrinter c;
    // Both are turned off first, so finding them on afterwards shows that reading set them and did
    // not merely leave the starting values.
    c.TempFolderPDF = c.OpenFolderAfterSave = false;
    c.SetPrinterData(BytesToHex("AutoLaunch=1"));
    EXPECT_TRUE(c.TempFolderPDF && c.OpenFolderAfterSave && c.AutoLaunch);
    // The PDF printer stays at one copy whatever number is set.
    c.SetCopies(5);
    EXPECT_EQ(c.Copies(), 1);
}

TEST(PdfPrinter, LandscapeTurnsTheSheetAndItsMargins)
{
    TWEKT3LIBPDFPrinter p;
    TPrinterMargins m = p.StoredSettings();
    m.LeftMarg = 1000;
    m.TopMarg = 2000;
    m.RightMarg = 3000;
    m.BottomMarg = 4000;
    p.SetStoredSettings(m);
    p.SetOrientation(TPrinterOrientation::poLandscape);
    const TPrinterMargins g = p.PrinterMargins();
    EXPECT_EQ(g.sheetWidth, 29700);
    EXPECT_EQ(g.sheetHeight, 21000);
    // The margins turn with the sheet: left takes the stored top, 2000, top the stored left, 1000,
    // right the bottom, 4000, and bottom the right, 3000. The printable width is then 29700 -
    // (2000 + 4000) = 23700.
    EXPECT_EQ(g.LeftMarg, 2000);
    EXPECT_EQ(g.TopMarg, 1000);
    EXPECT_EQ(g.RightMarg, 4000);
    EXPECT_EQ(g.BottomMarg, 3000);
    EXPECT_EQ(g.sheetAreaW, 29700 - 6000);
}

TEST(PdfPrinter, ASecondFileOfTheSameMinuteGetsACounter)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 12, 20), QTime(14, 5));
    const QString first = TWEKT3LIBPDFPrinter::NextFileName(dir.path(), when);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("PDFFormul_20-12-2026g14m05.PDF"));
    // An empty file is enough, since it is the taken name that calls for the counter. The counter
    // starts at 2 and goes before the extension.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(TWEKT3LIBPDFPrinter::NextFileName(dir.path(), when)).fileName(),
              QStringLiteral("PDFFormul_20-12-2026g14m05(2).PDF"));
}

TEST(PdfPrinter, WritesOnePageASheetAtTheStoredSize)
{
    QTemporaryDir dir;
    TWEKT3LIBPDFPrinter p;
    // The folder a does not exist yet; the printer has to create it for the file to be found at
    // the end.
    p.SetPDFFileName(dir.filePath(QStringLiteral("a/b.pdf")));
    p.OpenFolderAfterSave = false;
    p.Title = QStringLiteral("Tytuł");
    p.BeginDoc();
    ASSERT_TRUE(p.Canvas());
    EXPECT_TRUE(p.Printing());
    p.NewPage();
    p.EndDoc();
    EXPECT_FALSE(p.Printing());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("a/b.pdf"))).size(), 0);
}

TEST(PdfPrinter, FullDiskIsReportedAndLeavesAnEarlierFileAsItWas)
{
    orv::testsupport::FullDisk disk;
    const QString file = QString::fromStdString(disk.path("wydruk.pdf"));
    {
        // The block closes this file, so its text is written out before the disk is filled.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("poprzedni wydruk");
    }
    TWEKT3LIBPDFPrinter p;
    p.SetPDFFileName(file);
    p.OpenFolderAfterSave = false;
    disk.fill();
    p.BeginDoc();
    p.NewPage();
    // Only EndDoc stands inside the try: the full disk is expected to surface there, and an
    // exception from BeginDoc or NewPage would fail the test.
    try {
        p.EndDoc();
        ADD_FAILURE() << "the print reported success";
    } catch (const orv::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie udało się zapisać pliku PDF ") + file)) << e.what();
    }
    disk.release();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old text must be there byte for byte; opening the target itself for writing would
    // already have truncated it.
    EXPECT_EQ(f.readAll(), QByteArray("poprzedni wydruk"));
}

namespace {

// Opens nothing, notes what it was asked, answers as the desktop would.
struct RecordingLauncher : orv::ShellLauncher {
    // One switch for both calls: false plays a desktop that can open nothing. A URL is noted
    // either way.
    bool answers = true;
    QStringList opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return answers;
    }
    bool startProgram(const QString&, const QStringList&) override { return answers; }
};

} // namespace

TEST(PdfPrinter, TheUserLearnsWhereThePdfWentWhenNoFileManagerShowsIt)
{
    // The four rows cover each pairing of openFolder and desktopAnswers. The answer is scripted in
    // each row, but in the first, where no box is shown, it goes unused.
    struct Case {
        const char* what;
        bool openFolder, desktopAnswers;
        int answer;    // to the question naming the file
        int questions; // message boxes shown
    };
    const Case cases[] = {
        {"the folder opens by itself", true, true, orv::id::No, 0},
        {"the folder does not open: the file is named", true, false, orv::id::No, 1},
        {"no folder wanted: named, the user opens it", false, true, orv::id::Yes, 1},
        {"the user asks, the desktop cannot", false, false, orv::id::Yes, 2},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        RecordingLauncher launcher;
        launcher.answers = c.desktopAnswers;
        orv::setShellLauncher(&launcher);
        orv::ScriptedPrompts prompts;
        prompts.answer(c.answer);
        TWEKT3LIBPDFPrinter p;
        p.SetPDFFileName(dir.filePath(QStringLiteral("zeznanie.pdf")));
        p.OpenFolderAfterSave = c.openFolder;
        p.AutoLaunch = false;
        p.BeginDoc();
        p.EndDoc();
        // Unset before the assertions: ASSERT_EQ leaves the test at once, and the global pointer
        // would then still refer to the launcher of this pass.
        orv::setShellLauncher(nullptr);
        ASSERT_EQ(prompts.shown.size(), c.questions) << c.what;
        if (c.questions > 0) {
            EXPECT_TRUE(prompts.shown[0].text.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("zeznanie.pdf")))))
                << c.what;
            EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("Czy otworzyć folder"))) << c.what;
        }
        if (c.questions > 1) {
            EXPECT_TRUE(prompts.shown[1].text.startsWith(QStringLiteral("Nie można otworzyć folderu"))) << c.what;
        }
        // Requests are counted, not successes. In the last row openFolder gives 0 and the Yes
        // gives 1, so one request is expected although the desktop refuses it.
        const int folderOpens = int(c.openFolder) + int(c.answer == orv::id::Yes);
        EXPECT_EQ(launcher.opened.size(), folderOpens) << c.what;
    }
}

TEST(PdfPrinter, TheProposedNameIsTheTitleInTheDocumentsFolder)
{
    const QDateTime when(QDate(2026, 12, 20), QTime(14, 5));
    // The slash becomes a space, and the colon leaves just the one space that followed it, so
    // neither reaches the file name.
    EXPECT_EQ(TPrinterFrameState::ProposedPDFName(QStringLiteral("/tmp/pdf"), when, QStringLiteral("PIT-37: Jan/Anna")),
              QStringLiteral("/tmp/pdf/PIT-37 Jan Anna.pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty folder means the user's documents folder, which is looked up here because it
    // differs between machines.
    EXPECT_EQ(TPrinterFrameState::ProposedPDFName(QString(), when, QStringLiteral("PIT-37")),
              QDir(documents).filePath(QStringLiteral("PIT-37.pdf")));
    // Without a title the name falls back to PDF_ and the minute. The prefix and the extension's
    // case differ from those of NextFileName.
    EXPECT_EQ(QFileInfo(TPrinterFrameState::ProposedPDFName(QString(), when)).fileName(),
              QStringLiteral("PDF_20-12-2026g14m05.pdf"));
}
