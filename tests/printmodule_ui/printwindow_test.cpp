// The print window over a joint PIT-37 with its annexes: the preview shows
// the sheet of the visible page, the main button runs the default action,
// and the PDF settings dialog finds the paper by its size.
#include "../printmodule/pit37set.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printdef/model/formuls.h"
#include "printmodule/host/printhost.h"
#include "printmodule_ui/documentseditor.h"
#include "printmodule_ui/documentviewer.h"
#include "printmodule_ui/printwindow.h"

#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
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
    // The wheel turns the pages of the list; it stops at either end.
    form.Frame().StepVisiblePage(1);
    EXPECT_EQ(form.Frame().VisiblePageIndex(), 1);
    form.Frame().StepVisiblePage(-1);
    form.Frame().StepVisiblePage(-1);
    EXPECT_EQ(form.Frame().VisiblePageIndex(), 0);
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

TEST(ProfileDialog, ANameAndAPrinterAreNeeded)
{
    Quiet prompts;
    setUserPrompts(&prompts);
    TAFI2VCLProfileEditorForm dialog({{QStringLiteral("=> Do pliku PDF"), QStringLiteral("WPPDFPrinter"),
                                       QStringLiteral("WPPDFPrinter"), TPrinterClass::PDFPrinter, true, false}});
    dialog.Confirm();
    dialog.e_ProfileName->setText(QStringLiteral("Mój"));
    dialog.Confirm();
    dialog.c_Printers->setCurrentIndex(0);
    dialog.Confirm();
    setUserPrompts(nullptr);
    EXPECT_EQ(prompts.texts, QStringList({QStringLiteral("Profil musi mieć nazwę!"),
                                          QStringLiteral("Profil musi mieć wybraną drukarkę!")}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->ID, QStringLiteral("WPPDFPrinter"));
}

TEST_F(PrintWindowTest, TheCaptionCarriesTheLatestTitleOnceAndThePlacementIsKept)
{
    auto window = set->NewPrintWindow();
    QMap<QString, QByteArray> stored;
    window->Frame().OnDataTransfer = [&](const QString& id, QByteArray& d, TDataTransferType, TDataTransferAction a) {
        if (a == dta_Save)
            stored.insert(id, d);
        else if (a == dta_Load)
            d = stored.value(id);
    };
    {
        TPrintForm form(*window);
        form.SetPrintTitle(QStringLiteral("A"));
        form.SetPrintTitle(QStringLiteral("B"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: B"));
        form.setGeometry(40, 50, 800, 600);
        window->Frame().ApplySettings();
    }
    ASSERT_TRUE(stored.contains(QStringLiteral("PrintWindow")));
    TPrintForm again(*window);
    EXPECT_EQ(again.size(), QSize(800, 600));
    EXPECT_EQ(window->Frame().ProposedProfileName(QStringLiteral("=> Do pliku PDF")),
              QStringLiteral("Nowy => Do pliku PDF"));
}

TEST_F(PrintWindowTest, TheDocumentViewerFitsTheWidestRowToTheWindow)
{
    TAFI2VCLDocumentViewer viewer;
    viewer.ColumnPageCount = 2;
    viewer.resize(820, 600);
    viewer.show();
    viewer.SetFormuls(&set->Formuls());
    QApplication::processEvents();
    // PIT-37 3 pages, two PIT/O of 2, the PIT/D of 1.
    ASSERT_EQ(viewer.PagePanelsCount(), 8);
    const TAFI2PagePanel* a = viewer.PagePanels(0);
    const TAFI2PagePanel* b = viewer.PagePanels(1);
    EXPECT_EQ(a->Bounds.top(), b->Bounds.top());
    EXPECT_EQ(b->Bounds.left(), a->Bounds.right() + 1 + TAFI2VCLDocumentViewer::kGapX);
    EXPECT_LE(b->Bounds.right() + TAFI2VCLDocumentViewer::kRight, viewer.viewport()->width());
    EXPECT_GE(b->Bounds.right() + TAFI2VCLDocumentViewer::kRight + 3, viewer.viewport()->width());
    EXPECT_EQ(viewer.PagePanels(2)->Bounds.top(), a->Bounds.bottom() + 1 + TAFI2VCLDocumentViewer::kGapY);
    // Painted again and again, the pages stay drawn.
    viewer.grab();
    const QImage shot = viewer.grab().toImage();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(SHOT_DIR "/document_viewer.png")));
    EXPECT_GT(inkIn(shot, a->Bounds.adjusted(2, 2, -2, -2).intersected(shot.rect())), 500);
    viewer.Scale = 50;
    viewer.UpdatePanelsPosition();
    EXPECT_DOUBLE_EQ(viewer.PagePanels(0)->ScaleX, 50);
}

TEST_F(PrintWindowTest, TypingOnThePageWritesTheFieldAndALoneSignIsRefused)
{
    TAFI2VCLDocumentsEditor editor;
    editor.resize(820, 600);
    editor.show();
    editor.SetFormuls(&set->Formuls());
    QApplication::processEvents();
    const TAFI2PagePanel* page1 = editor.PagePanels(0);
    afi2::TAFI2FormulData* doc = set->Formuls().FormulDataByID(page1->FormulDataID());
    // Surname (box 11): a text.
    const QRect name = page1->FieldRect(QStringLiteral("11"));
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(editor.OpenEdit(name.center() + page1->Bounds.topLeft()));
    EXPECT_EQ(editor.EditedSymbol(), QStringLiteral("11"));
    EXPECT_EQ(editor.Editor()->text(), QStringLiteral("KOWALSKI"));
    editor.Editor()->setText(QStringLiteral("NOWAK"));
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_EQ(doc->FieldDataList().ItemBySymbol(QStringLiteral("11"))->GetValueVisible(0), QStringLiteral("NOWAK"));
    // An amount (box 37): "-" alone is refused, the editor stays for a correction.
    const QRect income = page1->FieldRect(QStringLiteral("37"));
    ASSERT_TRUE(editor.OpenEdit(income.center() + page1->Bounds.topLeft()));
    const QString before = doc->FieldDataList().ItemBySymbol(QStringLiteral("37"))->GetValueVisible(0);
    editor.Editor()->setText(QStringLiteral("-"));
    prompts.texts.clear();
    EXPECT_FALSE(editor.CloseEdit());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts.front(), QStringLiteral("Nieprawidłowy tekst: -."));
    ASSERT_NE(editor.Editor(), nullptr);
    EXPECT_EQ(doc->FieldDataList().ItemBySymbol(QStringLiteral("37"))->GetValueVisible(0), before);
    editor.Editor()->setText(QStringLiteral("31 000,50"));
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_EQ(doc->FieldDataList().ItemBySymbol(QStringLiteral("37"))->GetValueVisible(0), QStringLiteral("31 000,50"));
    // Nowhere near a field: nothing opens.
    EXPECT_FALSE(editor.OpenEdit(QPoint(1, 1)));
}

TEST_F(PrintWindowTest, TheHostMayKeepThePrintWindowOpen)
{
    struct Host : IFeedBack {
        bool allow = false;
        int asked = 0, closed = 0;
        bool LoadData(const QString&, int, QString&) override { return false; }
        bool SaveData(const QString&, int, const QString&) override { return true; }
        bool DeleteData(const QString&, int) override { return true; }
        bool RegisterFormDefinition(TMain&, const QString&) override { return false; }
        bool PrintWindowCloseQuery(TPrintWindow&) override { return ++asked, allow; }
        void PrintWindowClosed(TPrintWindow&) override { ++closed; }
    };
    auto host = std::make_shared<Host>();
    GetPrintModuleInterface()->SetEvents(host);
    auto window = set->NewPrintWindow();
    {
        TPrintForm form(*window);
        form.show();
        form.reject();
        EXPECT_TRUE(form.isVisible());
        host->allow = true;
        form.reject();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(host->asked, 2);
    }
    EXPECT_EQ(host->closed, 1);
    GetPrintModuleInterface()->SetEvents(nullptr);
}
