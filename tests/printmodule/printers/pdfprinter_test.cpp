// The PDF printer's settings text, page geometry and file names.
#include "printmodule/printers/printers.h"

#include "foundation/errors/errors.h"
#include "support/fulldisk.h"

#include <QDir>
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
    c.TempFolderPDF = c.OpenFolderAfterSave = false;
    c.SetPrinterData(BytesToHex("AutoLaunch=1"));
    EXPECT_TRUE(c.TempFolderPDF && c.OpenFolderAfterSave && c.AutoLaunch);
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
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(TWEKT3LIBPDFPrinter::NextFileName(dir.path(), when)).fileName(),
              QStringLiteral("PDFFormul_20-12-2026g14m05(2).PDF"));
}

TEST(PdfPrinter, WritesOnePageASheetAtTheStoredSize)
{
    QTemporaryDir dir;
    TWEKT3LIBPDFPrinter p;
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
    try {
        p.EndDoc();
        ADD_FAILURE() << "the print reported success";
    } catch (const orv::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie udało się zapisać pliku PDF ") + file)) << e.what();
    }
    disk.release();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("poprzedni wydruk"));
}
