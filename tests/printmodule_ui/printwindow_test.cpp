// The print window over a joint PIT-37 with its annexes: the preview shows
// the sheet of the visible page, the main button runs the default action,
// and the PDF settings dialog finds the paper by its size.
#include "../printmodule/pit37set.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printmodule/host/printhost.h"
#include "printmodule_ui/printwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

struct Quiet : UserPrompts {
    QStringList texts;
    int messageBox(const MessageRequest& r) override
    {
        texts << r.text;
        return id::No;
    }
};

struct NoLaunch : ShellLauncher {
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

struct PrintWindowTest : ::testing::Test {
    Quiet prompts;
    NoLaunch launcher;
    test::JointPit37Set joint;
    QTemporaryDir& tmp = joint.tmp;
    TFormulData*& pit37 = joint.pit37;
    std::shared_ptr<TSetForms> set;

    void SetUp() override
    {
        setUserPrompts(&prompts);
        setShellLauncher(&launcher);
        ReleaseFormORVMain();
        joint.build();
        set = GetPrintModuleInterface()->NewSetForms();
        TTransfer t;
        t.Set = set.get();
        TransferSetToPrintModule(*pit37, t);
    }
    void TearDown() override
    {
        set.reset();
        ReleaseFormORVMain();
        setUserPrompts(nullptr);
        setShellLauncher(nullptr);
    }
};

int inkIn(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

TEST_F(PrintWindowTest, ShowsTheSetInItsPreview)
{
    auto window = set->NewPrintWindow();
    window->SetPrintTitle(pit37->GetCaption(true));
    window->SetDefaultAction(dpa_CreatePDF);
    TPrintForm form(*window);
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Frame().PrintButton()->text(), QStringLiteral("Twórz PDF"));
    const QImage shot = form.grab().toImage();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(SHOT_DIR "/print_window.png")));
    // The left part holds the preview: the page drawn on its sheet.
    EXPECT_GT(inkIn(shot, QRect(20, 80, 450, 500)), 500);
    // Another visible page repaints the sheet it prints on.
    form.Frame().SetVisiblePageIndex(3);
    QApplication::processEvents();
    ASSERT_TRUE(form.grab().toImage().save(QStringLiteral(SHOT_DIR "/print_window_pito.png")));
}

TEST_F(PrintWindowTest, TheMainButtonWritesThePdfIntoTheGivenFolderAndCloses)
{
    auto window = set->NewPrintWindow();
    window->SetPrintTitle(pit37->GetCaption(true));
    window->SetDefaultAction(dpa_CreatePDF);
    window->SetPDFDir(tmp.filePath(QStringLiteral("pdf")));
    TPrintForm form(*window);
    form.show();
    QApplication::processEvents();
    form.Frame().PrintButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << prompts.texts.join(u'\n').toStdString();
    const QStringList files = QDir(tmp.filePath(QStringLiteral("pdf"))).entryList({QStringLiteral("*.PDF")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().startsWith(QStringLiteral("PDFFormul_")));
    EXPECT_FALSE(window->Frame().IsCancel);
}

TEST(PdfSetupDialog, FindsThePaperBySizeAndElseTakesAnySize)
{
    TPDFPrinterSetupForm form;
    struct Case {
        int w, h;
        QString preset;
    };
    for (const Case& c : {Case{210, 297, "A4"}, Case{297, 420, "Dowolny rozmiar"}, Case{150, 210, "A5"}}) {
        form.SheetWidth()->setValue(c.w);
        form.SheetHeight()->setValue(c.h);
        EXPECT_EQ(form.PaperSize()->currentText(), c.preset) << c.w << "x" << c.h;
    }
    TWEKT3LIBPDFPrinter printer;
    form.Store(printer);
    EXPECT_EQ(printer.StoredSettings().sheetWidth, 15000);
    EXPECT_EQ(printer.StoredSettings().LeftMarg, 500);
}
