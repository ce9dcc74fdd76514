// The built-in print path on a PIT-37 return: sheets arranged from the
// sheet-list text and from a print profile, printed to a printer that logs
// its sheets and to a PDF file.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"
#include "foundation/print/pageorder.h"
#include "pageview/print/builtinprint.h"
#include "pageview/print/printdialogs.h"
#include "pageview/print/printinfo.h"
#include "pageview/print/printjobs.h"
#include "pageview/print/printprofiles.h"
#include "pageview/print/printsheet.h"
#include "pageview/print/sheetprinter.h"
#include "printtest.h"

#include <QDir>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

// Gives every fixture test its own PIT-37 return, prompts that answer by themselves, and two lists
// the printers write to. Tests lay pages out on sheets, print them or store them as a profile,
// then compare the log, images and messages. Printers hold plain pointers to log and sheets, and
// one destroyed with a page still open adds that page to sheets, so both lists must outlive them.
struct PrintPath : ::testing::Test {
    QTemporaryDir tmp;
    std::unique_ptr<TFormulData> doc = std::make_unique<TFormulData>();
    AnsweringPrompts prompts;
    QStringList log;
    QVector<QImage> sheets;

    // A skip here also keeps the test body from running. Three pages are required because sheet
    // lists such as [1,2],3 name pages up to 3.
    void SetUp() override
    {
        if (!LoadFilledPit37(*doc))
            GTEST_SKIP() << "PIT-37 is not embedded in this build";
        ASSERT_GE(doc->PageCount(), 3);
    }
    // Each call makes a new printer, but they share one log and one list of images, so successive
    // documents line up in order.
    std::unique_ptr<TSheetPrinter> logging() { return std::make_unique<LoggingPrinter>(&log, &sheets); }
    // The sheet on the logging printer's paper, showing the return.
    void onPaper(TFormulPrinterSheet& sheet)
    {
        LoggingPrinter paper(&log, &sheets);
        sheet.SetPrinterMetrics(paper.Dpi(), paper.PaperSize(), paper.PageRect());
        sheet.SetFormulData(doc.get());
    }
};

TEST_F(PrintPath, TwoPagesSideBySideFitTheWidthOfThePrintableArea)
{
    TFormulPrinterSheet sheet;
    LoggingPrinter paper(&log, &sheets);
    sheet.SetPrinterMetrics(paper.Dpi(), paper.PaperSize(), paper.PageRect());
    sheet.SetCols(2);
    sheet.SetFormulData(doc.get());
    sheet.SetPages(QStringLiteral("[1,2],3"));
    ASSERT_EQ(sheet.LogPageCount(), 2);
    sheet.AdjustWidth(1);
    const QRect margins = sheet.SheetMargRectLog();
    const QRect group = sheet.LogPageRect(1);
    EXPECT_NEAR(group.left(), margins.left(), 1);
    EXPECT_NEAR(group.width(), margins.width(), 3);
    const TPagesRec* first = sheet.LogPages().PagesList().GetItemsById(1);
    const TPagesRec* second = sheet.LogPages().PagesList().GetItemsById(2);
    EXPECT_EQ(first->PositionLog.y(), second->PositionLog.y());
    EXPECT_GT(second->PositionLog.x(), first->PositionLog.x() + first->Panel()->WidthLog());
    // The pair counts as two pages of 2100 plus 100, 4300 in all: margins 2150 wide would give 100
    // * 2150 / 4300 = 50 percent.
    EXPECT_NEAR(sheet.GetScaleLogPage(1), 100.0 * margins.width() / (2 * 2100 + 100), 1.0);
}

TEST_F(PrintPath, WaitingSheetIsItsOwnDocumentReleasedAfterOk)
{
    TBuiltInPrintRequest r;
    r.Documents = {doc.get()};
    r.MakePrinter = [this] { return logging(); };
    r.Pages = QStringLiteral("[1,2],S 3");
    r.AdjustToMargins = true;
    r.PauseMs = 0;
    ASSERT_EQ(PrintSetBuiltIn(r), 1);
    const QString caption = doc->GetCaption(true);
    // The printer logs the part of the title between its first two quotation marks, where the
    // caption is expected. There is no "page" entry, because S ends the first document and begins
    // another instead of calling NewPage.
    EXPECT_EQ(log, (QStringList{QStringLiteral("begin ") + caption, QStringLiteral("end"), QStringLiteral("begin ") + caption,
                                QStringLiteral("end")}));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Oczekiwanie przed drukowaniem stron(y) 3  (lp.2) - naciśnij OK")));
    // Two half-size pages across the first sheet, both printed.
    const QImage& two = sheets[0];
    QDir().mkpath(QStringLiteral("pages"));
    two.save(QStringLiteral("pages/print_sheet_two_pages.png"));
    EXPECT_GT(inkIn(two, QRect(0, 0, two.width() / 2, two.height() / 2)), 200);
    EXPECT_GT(inkIn(two, QRect(two.width() / 2, 0, two.width() / 2, two.height() / 2)), 200);
    // The paper is 1169 pixels high, so this strip covers rows 876 to 1166; two pages at about
    // half size end well above it.
    EXPECT_LT(inkIn(two, QRect(0, two.height() * 3 / 4, two.width(), two.height() / 4 - 1)), 50);
    EXPECT_TRUE(doc->Printed());
}

TEST_F(PrintPath, ProfileKeepsTheArrangementForTheFormOnThatPrinter)
{
    QTemporaryDir config;
    // Set before params is built, so that settings located through XDG_CONFIG_HOME land in the
    // temporary directory and not in the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    TApliParams params;
    const QString printer = QStringLiteral("\\\\serwer\\HP");
    {
        TFormulPrinterSheet sheet;
        LoggingPrinter paper(&log, &sheets);
        sheet.SetPrinterMetrics(paper.Dpi(), paper.PaperSize(), paper.PageRect());
        sheet.SetCols(2);
        sheet.SetFormulData(doc.get());
        TPrintFrameState frame;
        TPrintSettingMan man(params, frame, sheet);
        man.PrinterName = printer;
        man.FormulSymbol = QStringLiteral("PIT37_20");
        // Comes before the scale and the angle, because those are set on what this text creates:
        // sheet 1 and the page with id 3.
        sheet.SetPages(QStringLiteral("[1,2],S 3"));
        sheet.SetScaleLogPage(1, 48);
        sheet.LogPages().PagesList().GetItemsById(3)->SetAngle(90);
        frame.Copies = 2;
        man.Save();
        EXPECT_EQ(man.Caption(), QStringLiteral("Bez nazwy"));
        EXPECT_FALSE(man.Modified());
        // Backslashes separate the levels of the settings path, so those in the printer name are
        // stored as slashes: \\serwer\HP becomes //serwer/HP and stays one level.
        EXPECT_TRUE(params.IsValue(QStringLiteral("PrintProfiles\\") + man.IdProfile + QStringLiteral("\\//serwer/HP"),
                                   QStringLiteral("PIT37_20")));

        TPrintSettingMan second(params, frame, sheet);
        second.PrinterName = printer;
        second.FormulSymbol = QStringLiteral("PIT37_20");
        second.IdProfile = QStringLiteral("inny");
        second.Save();
        EXPECT_EQ(second.Caption(), QStringLiteral("Bez nazwy(1)"));
        man.IdProfile.clear(); // the next reading takes the one chosen last
    }
    TFormulPrinterSheet sheet;
    onPaper(sheet);
    TPrintFrameState frame;
    TPrintSettingMan man(params, frame, sheet);
    man.PrinterName = printer;
    man.FormulSymbol = QStringLiteral("PIT37_20");
    // Both profiles were saved from the same sheet and frame, so the values expected below hold
    // for whichever one index 0 gives.
    man.IdProfile = man.GetProfileID(0);
    ASSERT_TRUE(man.Load());
    EXPECT_EQ(sheet.Pages(), QStringLiteral("[1,2],S 3"));
    EXPECT_DOUBLE_EQ(sheet.GetScaleLogPage(1), 48);
    EXPECT_EQ(sheet.LogPages().PagesList().GetItemsById(3)->Angle(), 90);
    EXPECT_EQ(frame.Copies, 2);

    // Another printer of the same profile has nothing stored yet.
    TPrintSettingMan other(params, frame, sheet);
    other.IdProfile = man.IdProfile;
    other.PrinterName = QStringLiteral("PDF");
    other.FormulSymbol = QStringLiteral("PIT37_20");
    EXPECT_FALSE(other.Load());
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(PrintPath, PdfPrinterWritesTheSheetsWithTheirTexts)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString file = tmp.filePath(QStringLiteral("wydruk.pdf"));
    TBuiltInPrintRequest r;
    r.Documents = {doc.get()};
    r.MakePrinter = [&file] { return std::make_unique<TPdfSheetPrinter>(file, 150); };
    // Without an S both sheets stay in one document, so the single file is expected to hold two
    // pages.
    r.Pages = QStringLiteral("[1,2],3");
    r.PauseMs = 0;
    ASSERT_EQ(PrintSetBuiltIn(r), 1);
    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    // The line break after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Pages: +2\\n")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("(A4)"))) << meta.toStdString();
    QProcess text;
    // The dash sends the text to standard output. The name sought is the one LoadFilledPit37 typed
    // in, so finding it shows that field values reach the file as text.
    text.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("KOWALSKI")));
}

TEST_F(PrintPath, SecondRequestWhilePrintingWaitsItsTurn)
{
    TFormulPrinterSheet sheet;
    onPaper(sheet);
    sheet.SetPages(QStringLiteral("S 1"));
    TPrintFrameState frame;
    TPrintJobQueue queue({&sheet, &frame, nullptr, nullptr, [this] { return logging(); }, {}});
    queue.PauseMs = 0;
    bool again = true;
    prompts.onAsk = [&](const QString& text) {
        // The second job has a waiting sheet too and asks the same question; without the flag that
        // question would add a third job, and so on.
        if (again && text.startsWith(QStringLiteral("Oczekiwanie"))) {
            again = false;
            queue.Print(); // the user presses Print while the first waits
            EXPECT_EQ(queue.Count(), 2);
        }
    };
    queue.Print();
    // The outer Print returns only after the job added during its question has run as well: one
    // end for each job, then an empty queue.
    EXPECT_EQ(log.count(QStringLiteral("end")), 2);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(queue.PrintInfo.Bufor().contains(QStringLiteral("<b>Koniec tworzenia wydruku.</b>")));
}

TEST_F(PrintPath, StopWithAJobWaitingAbortsBoth)
{
    TFormulPrinterSheet sheet;
    onPaper(sheet);
    sheet.SetPages(QStringLiteral("1,S 2"));
    TPrintFrameState frame;
    TPrintJobQueue queue({&sheet, &frame, nullptr, nullptr, [this] { return logging(); }, {}});
    queue.PauseMs = 0;
    prompts.onAsk = [&](const QString& text) {
        // Once the nested Print has added its job the count is 2, so the branch is not entered
        // again. The prompts answer Yes only to texts beginning with "Czy ", and those do not
        // match here.
        if (text.startsWith(QStringLiteral("Oczekiwanie")) && queue.Count() == 1) {
            queue.Print();
            queue.PrintInfoBreak(); // "Przerwij", and Yes to the waiting one
        }
    };
    queue.Print();
    // One job only: its waiting sheet is a document of its own, aborted.
    const QString begin = QStringLiteral("begin ") + doc->GetCaption(true);
    // Sheet 1 was finished before the stop, so its document keeps its end; the job added last
    // never gets as far as a begin.
    EXPECT_EQ(log, (QStringList{begin, QStringLiteral("end"), begin, QStringLiteral("abort")}));
    EXPECT_TRUE(queue.PrintInfo.Bufor().contains(QStringLiteral("<b>Tworzenie wydruku zostało przerwane!</b>")));
}

TEST(PrintInfo, OpenNestsAndLinesAreCentredWithTheirBreak)
{
    TPrintInfo info;
    info.AddText(QStringLiteral("przed"));
    // Text added before the first Open is dropped, not kept for later: further down the buffer
    // holds only X.
    EXPECT_TRUE(info.Bufor().isEmpty());
    info.Open();
    info.Open();
    // Two Opens need two Closes, so after this one the form must still be visible.
    info.Close();
    ASSERT_NE(info.PrintInfoForm(), nullptr);
    EXPECT_TRUE(info.PrintInfoForm()->isVisible());
    info.AutoBreak = true;
    info.Center = true;
    info.AddText(QStringLiteral("X"));
    EXPECT_EQ(info.Bufor(), QStringList{QStringLiteral("<center>X<br></center>")});
    info.Close();
    EXPECT_FALSE(info.PrintInfoForm()->isVisible());
}

} // namespace

namespace {

TEST(PrintDialogs, PageOrderDialogBuildsTheSheetListText)
{
    AnsweringPrompts prompts;
    TForm_SelectPages d;
    d.SetPageMin(1);
    d.SetPageMax(6);
    EXPECT_EQ(d.PageStop(), 6);
    EXPECT_EQ(d.e_PageStart->maximum(), 6);
    d.SetPagePerSheet(2);
    EXPECT_EQ(d.Pages(), PrintPageOrder(2, po_Sequential, 1, 6));
    d.rb_SeqRectoFirst->click();
    EXPECT_EQ(d.Pages(), PrintPageOrder(2, po_Sequential | po_OddFirst, 1, 6));
    d.SetPages(QStringLiteral("-2"));
    EXPECT_TRUE(d.Pages().isEmpty());
    d.SetPagePerSheet(3);
    // 3 is not an accepted count, and the dialog falls back to 1, not to the 2 set before.
    EXPECT_EQ(d.PagePerSheet(), 1);
    // value(0) gives an empty string when nothing was asked, so a missing message fails the
    // comparison instead of reading past the end. Standing first in the list, it also shows that
    // the earlier calls asked nothing.
    EXPECT_EQ(prompts.texts.value(0),
              QStringLiteral("Na stronie kartki może być jedna strona dokumentu lub 2, 4, 6, 8 lub 10."));

    TPrinterSelectDialog chooser;
    chooser.c_PrinterList->setCurrentIndex(-1);
    chooser.OKBtnClick();
    EXPECT_EQ(prompts.texts.back(), QStringLiteral("Proszę wybrać drukarkę."));
    EXPECT_NE(chooser.result(), QDialog::Accepted);
}

} // namespace
