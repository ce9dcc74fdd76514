// The print window over a joint PIT-37 with its annexes: the preview shows
// the sheet of the visible page, the main button runs the default action,
// and the PDF settings dialog finds the paper by its size.
#include "../printmodule/fakeprinter.h"
#include "printsetfixture.h"
#include "../support/windowfit.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "printmodule/host/printhost.h"
#include "printmodule_ui/documentseditor.h"
#include "printmodule_ui/documentviewer.h"
#include "printmodule_ui/fieldeditors.h"
#include "printmodule_ui/frameicons.h"
#include "printmodule_ui/printwindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>

#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

// Works on one open form: the grabbed picture proves that the page is drawn, then the visible page
// is moved through the frame's own calls.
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
    // QImage::save creates no folders, so the target folder has to exist first.
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(SHOT_DIR "/print_window.png")));
    // The left part holds the preview: the page drawn on its sheet.
    EXPECT_GT(inkIn(shot, QRect(20, 80, 450, 500)), 500);
    // The wheel turns the pages of the list; it stops at either end.
    form.Frame().StepVisiblePage(1);
    EXPECT_EQ(form.Frame().VisiblePageIndex(), 1);
    form.Frame().StepVisiblePage(-1);
    // From index 1 the first step back reaches 0; this second one must leave it there and not give
    // -1.
    form.Frame().StepVisiblePage(-1);
    EXPECT_EQ(form.Frame().VisiblePageIndex(), 0);
    // Another visible page repaints the sheet it prints on.
    form.Frame().SetVisiblePageIndex(3);
    // The PIT-37 has three pages, 0 to 2, so index 3 lies on the document after it; its repaint is
    // let through before the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(form.grab().toImage().save(QStringLiteral(SHOT_DIR "/print_window_pito.png")));
}

// The click runs the whole default action before it returns, so the dialog's result and the folder
// can be read at once. Texts noted by the fixture's prompts are printed on failure, as they may
// tell why the action stopped.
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
    // One file holds the whole set, though it has four documents; a file for each document would
    // fail here.
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.front().startsWith(QStringLiteral("PDFFormul_")));
    EXPECT_FALSE(window->Frame().IsCancel);
}

// Width and height are set one after the other, so the dialog passes through mixed pairs such as
// 297 x 297; the paper is read only once both values stand.
TEST(PdfSetupDialog, FindsThePaperBySizeAndElseTakesAnySize)
{
    TPDFPrinterSetupForm form;
    struct Case {
        int w, h;
        QString preset;
    };
    // The middle case is a size with no preset of its own, so it falls to "Dowolny rozmiar"; the
    // last one shows that the choice finds its way back to a preset afterwards.
    for (const Case& c : {Case{210, 297, "A4"}, Case{297, 420, "Dowolny rozmiar"}, Case{150, 210, "A5"}}) {
        form.SheetWidth()->setValue(c.w);
        form.SheetHeight()->setValue(c.h);
        EXPECT_EQ(form.PaperSize()->currentText(), c.preset) << c.w << "x" << c.h;
    }
    TWEKT3LIBPDFPrinter printer;
    form.Store(printer);
    // The edits count millimetres and the stored settings hundredths of them: the last case left
    // 150 in the width, which is stored as 15000. The left margin of 500 is 5 mm, a value this
    // test never entered.
    EXPECT_EQ(printer.StoredSettings().sheetWidth, 15000);
    EXPECT_EQ(printer.StoredSettings().LeftMarg, 500);
}

// The size and margins come from a fake model printer. The dialog must show them turned for
// landscape, lock them while the printer rules, and free them again with the values kept.
TEST(PdfSetupDialog, TakesTheModelPrintersPageTurnedAsItPrints)
{
    struct LandscapeModel : test::FakePrinter {
        print::TPrinterOrientation Orientation() const override { return print::TPrinterOrientation::poLandscape; }
        // Given for the upright sheet, in hundredths of a millimetre: 21000 x 29700 must show as
        // 297 wide and 210 high, and the first two margins, 400 and 500, as top 4 and left 5.
        print::TPrinterMargins PrinterMargins() override { return {400, 500, 600, 700, 21000, 29700, 0, 0, 300, 300}; }
    };
    TPDFPrinterSetupForm form;
    form.SetModelPrinter(std::make_shared<LandscapeModel>());
    // Choosing this entry is what takes the values over, so the model printer has to be set before
    // it.
    form.PaperSize()->setCurrentIndex(form.PaperSize()->findText(QStringLiteral("Pobrany z drukarki")));
    EXPECT_TRUE(form.UsePrinter());
    EXPECT_EQ(form.SheetWidth()->value(), 297);
    EXPECT_EQ(form.SheetHeight()->value(), 210);
    EXPECT_EQ(form.MargLeft()->value(), 5);
    EXPECT_EQ(form.MargTop()->value(), 4);
    // While the printer gives the size it can't be typed, and the printer list is open instead;
    // "Dowolny rozmiar" below turns both round.
    EXPECT_FALSE(form.SheetWidth()->isEnabled());
    EXPECT_TRUE(form.PrinterList()->isEnabled());
    TWEKT3LIBPDFPrinter printer;
    form.Store(printer);
    EXPECT_TRUE(printer.UsePrinter());
    EXPECT_EQ(printer.StoredSettings().sheetWidth, 29700);
    // Any size keeps the values and frees every edit.
    form.PaperSize()->setCurrentIndex(form.PaperSize()->findText(QStringLiteral("Dowolny rozmiar")));
    EXPECT_FALSE(form.UsePrinter());
    EXPECT_EQ(form.SheetWidth()->value(), 297);
    EXPECT_TRUE(form.SheetWidth()->isEnabled());
    EXPECT_TRUE(form.MargTop()->isEnabled());
    EXPECT_FALSE(form.PrinterList()->isEnabled());
    // Stored into the same printer object as before, so the flag set by the first Store must be
    // cleared and not just left alone.
    form.Store(printer);
    EXPECT_FALSE(printer.UsePrinter());
}

// Mouse events are sent straight to the preview, so positions are in its own coordinates and no
// real pointer is needed. The line edit is there only to hold the focus that a press must take
// away.
TEST(PrintPreviewMouse, AClickIsAPressAndReleaseWithinThreePixelsAndAHeldButtonShowsTheMoveCursor)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    // Both children belong to the window, which deletes them; neither is deleted here.
    auto* previewInWindow = new TPrintDocumentViewer(&window);
    TPrintDocumentViewer& preview = *previewInWindow;
    preview.setGeometry(0, 30, 300, 400);
    window.resize(300, 430);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    // Without the focus in the edit at the start, the later check that the preview took it would
    // prove nothing.
    ASSERT_TRUE(edit->hasFocus());
    int clicks = 0;
    preview.OnMouseClick = [&](QPoint, bool&) { ++clicks; };
    auto send = [&](QEvent::Type type, QPoint at) {
        // In Qt the set of held buttons no longer contains the one just let go, so a release is
        // sent with none and a press or move with the left one.
        QMouseEvent e(type, QPointF(at), preview.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&preview, &e);
    };
    struct Case {
        QPoint move;
        bool click;
    };
    // The limit holds for each axis and not for the distance: (3, 3) is about 4.2 pixels away and
    // still a click, while 4 pixels along one axis are not, in either direction.
    for (const Case& c : {Case{{3, 3}, true}, Case{{4, 0}, false}, Case{{0, -4}, false}, Case{{1, 0}, true}}) {
        clicks = 0;
        send(QEvent::MouseButtonPress, {100, 100});
        // The press only starts the timer that would bring the move cursor to a button held still;
        // a move brings the cursor without waiting for it.
        EXPECT_TRUE(preview.CursorTimer()->isActive());
        send(QEvent::MouseMove, QPoint(100, 100) + c.move);
        // Moved at all: the move cursor at once.
        EXPECT_EQ(preview.cursor().shape(), Qt::SizeAllCursor);
        send(QEvent::MouseButtonRelease, QPoint(100, 100) + c.move);
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.move.x() << "," << c.move.y();
        EXPECT_TRUE(preview.hasFocus()) << "the sheet takes the keys from the edit";
        EXPECT_EQ(preview.cursor().shape(), Qt::ArrowCursor);
        // A timer left running here would turn the cursor into the move cursor after the button is
        // already up.
        EXPECT_FALSE(preview.CursorTimer()->isActive());
    }
    // Held still, the move cursor comes after half a second; outside the
    // window the move timer runs.
    clicks = 0;
    send(QEvent::MouseButtonPress, {100, 100});
    QEventLoop wait;
    // An event loop and not a plain sleep, as the preview's timer fires only while events are
    // handled; 650 ms leaves 150 ms to spare over the half second.
    QTimer::singleShot(650, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(preview.cursor().shape(), Qt::SizeAllCursor);
    // x = -20 is left of the preview, so the move timer starts; the move back to x = 20 must stop
    // it although the button is still down.
    send(QEvent::MouseMove, {-20, 100});
    EXPECT_TRUE(preview.MoveTimer()->isActive());
    send(QEvent::MouseMove, {20, 100});
    EXPECT_FALSE(preview.MoveTimer()->isActive());
    send(QEvent::MouseButtonRelease, {20, 100});
    // The release lies 80 pixels from the press at x = 100, far over the limit, so the long drag
    // ends without a click.
    EXPECT_EQ(clicks, 0);
}

// Follows one tab through its three states: no icon, the changed mark, then the stored mark.
TEST_F(PrintWindowTest, TheTabsShowWhetherTheirSettingsAreStored)
{
    auto window = set->NewPrintWindow();
    QHash<QString, QByteArray> stored;
    window->Frame().OnDataTransfer = MemoryStore(stored);
    TPrintForm form(*window);
    TPrinterFrame& frame = form.Frame();
    ASSERT_GT(frame.DocumentTabs()->count(), 1);
    // QIcon can't be compared, so both sides are drawn at 16 x 16 and compared as images.
    auto icon = [&](int tab) { return frame.DocumentTabs()->tabIcon(tab).pixmap(16, 16).toImage(); };
    // Nothing stored nor changed yet: no state to show.
    EXPECT_TRUE(frame.DocumentTabs()->tabIcon(1).isNull());
    // A sheet setting changed: the changed mark, until the settings are stored.
    window->Frame().SetFormulDataIndex(0);
    // The change is made on the state and not through a control, so UpdateFrame must run before
    // the tab shows it. Index 0 in the state is seen here on tab 1.
    window->Frame().SetSheetShift(0, QPoint(5, 0), false);
    frame.UpdateFrame();
    EXPECT_EQ(icon(1), SetupStateIcon(true).pixmap(16, 16).toImage());
    // Writes through OnDataTransfer into the memory store, which is why that handler is set at the
    // start of the test.
    window->Frame().ApplySettings();
    frame.UpdateFrame();
    EXPECT_EQ(icon(1), SetupStateIcon(false).pixmap(16, 16).toImage());
}

// Confirm is called three times: with no name, with a name but no printer, and with both. The
// first two must each note one text and leave the dialog open, the third must accept without a
// text.
TEST(ProfileDialog, ANameAndAPrinterAreNeeded)
{
    Quiet prompts;
    setUserPrompts(&prompts);
    TAFI2VCLProfileEditorForm dialog({{QStringLiteral("=> Do pliku PDF"), QStringLiteral("WPPDFPrinter"),
                                       QStringLiteral("WPPDFPrinter"), TPrinterClass::PDFPrinter, true, false}});
    dialog.Confirm();
    dialog.e_ProfileName->setText(QStringLiteral("Mój"));
    dialog.Confirm();
    // No printer is chosen until this line, otherwise the second Confirm would already have
    // passed; entry 0 is the one printer given to the dialog.
    dialog.c_Printers->setCurrentIndex(0);
    dialog.Confirm();
    // Taken back before the first ASSERT, which could leave the test early with the hook still
    // pointing to the local prompts.
    setUserPrompts(nullptr);
    EXPECT_EQ(prompts.texts, QStringList({QStringLiteral("Profil musi mieć nazwę!"),
                                          QStringLiteral("Profil musi mieć wybraną drukarkę!")}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->ID, QStringLiteral("WPPDFPrinter"));
}

// Two forms are made one after the other on the same window: what the first one stores as its
// placement the second must take up when it is built.
TEST_F(PrintWindowTest, TheCaptionCarriesTheLatestTitleOnceAndThePlacementIsKept)
{
    auto window = set->NewPrintWindow();
    QHash<QString, QByteArray> stored;
    window->Frame().OnDataTransfer = MemoryStore(stored);
    {
        TPrintForm form(*window);
        form.SetPrintTitle(QStringLiteral("A"));
        form.SetPrintTitle(QStringLiteral("B"));
        // The fixed part stands once and "B" has replaced "A"; titles that were appended would
        // give both.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: B"));
        form.setGeometry(40, 50, 800, 600);
        // Called while the form still exists, since the placement saved is that of the open form.
        window->Frame().ApplySettings();
    }
    ASSERT_TRUE(stored.contains(QStringLiteral("PrintWindow")));
    TPrintForm again(*window);
    // Only the size is compared, not the position 40, 50 given with it.
    EXPECT_EQ(again.size(), QSize(800, 600));
    EXPECT_EQ(window->Frame().ProposedProfileName(QStringLiteral("=> Do pliku PDF")),
              QStringLiteral("Nowy => Do pliku PDF"));
}

TEST_F(PrintWindowTest, TheDocumentViewerFitsTheWidestRowToTheWindow)
{
    TAFI2VCLDocumentViewer viewer;
    // Set before the set of forms is given in showViewer, so that the first layout already places
    // two pages in a row.
    viewer.ColumnPageCount = 2;
    showViewer(viewer, {820, 600});
    // PIT-37 3 pages, two PIT/O of 2, the PIT/D of 1.
    ASSERT_EQ(viewer.PagePanelsCount(), 8);
    // Panels 0 and 1 make the first row and panel 2 begins the next. QRect::right() is the last
    // pixel inside, so each gap is counted from right() + 1, and likewise from bottom() + 1.
    const TAFI2PagePanel* a = viewer.PagePanels(0);
    const TAFI2PagePanel* b = viewer.PagePanels(1);
    EXPECT_EQ(a->Bounds.top(), b->Bounds.top());
    // The second page of the row ends at the right margin: the room left over lies between them.
    EXPECT_GE(b->Bounds.left(), a->Bounds.right() + 1 + TAFI2VCLDocumentViewer::kGapX);
    EXPECT_LE(b->Bounds.right() + TAFI2VCLDocumentViewer::kRight, viewer.viewport()->width());
    // Together with the line above this lets the row end 0 to 3 pixels short of the viewport's
    // right margin.
    EXPECT_GE(b->Bounds.right() + TAFI2VCLDocumentViewer::kRight + 3, viewer.viewport()->width());
    EXPECT_EQ(viewer.PagePanels(2)->Bounds.top(), a->Bounds.bottom() + 1 + TAFI2VCLDocumentViewer::kGapY);
    // Painted again and again, the pages stay drawn.
    viewer.grab();
    const QImage shot = viewer.grab().toImage();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(shot.save(QStringLiteral(SHOT_DIR "/document_viewer.png")));
    // Cut to the picture because a page may reach below the window, and inkIn reads every pixel it
    // is given; the 2 pixels taken off each side leave out the page's edge.
    EXPECT_GT(inkIn(shot, a->Bounds.adjusted(2, 2, -2, -2).intersected(shot.rect())), 500);
    viewer.Scale = 50;
    // Scale is a plain member, so a new value reaches the panels only through this call.
    viewer.UpdatePanelsPosition();
    EXPECT_DOUBLE_EQ(viewer.PagePanels(0)->ScaleX, 50);
}

// Drives the editor as a user would, by points on the page, and reads the result from the
// document's data and not from the picture. The told list records the order in which the host
// hears of it.
TEST_F(PrintWindowTest, TypingOnThePageWritesTheFieldAndAnUnreadNumberLeavesZeroWithTheReason)
{
    TAFI2VCLDocumentsEditor editor;
    editor.resize(820, 600);
    editor.show();
    editor.SetFormuls(&set->Formuls());
    QApplication::processEvents();
    const TAFI2PagePanel* page1 = editor.PagePanels(0);
    afi2::TAFI2FormulData* doc = set->Formuls().FormulDataByID(page1->FormulDataID());
    QStringList told;
    editor.OnEditOpen = [&](TAFI2PagePanel&, const QString& s) { told << QStringLiteral("open ") + s; };
    editor.OnEditClose = [&](TAFI2PagePanel&, const QString& s) { told << QStringLiteral("close ") + s; };
    editor.OnCalculate = [&](afi2::TAFI2CustomFieldData& v, afi2::TAFI2Formuls&) { told << QStringLiteral("calculate ") + v.Symbol(); };
    // Surname (box 11): a text.
    const QRect name = page1->FieldRect(QStringLiteral("11"));
    ASSERT_FALSE(name.isEmpty());
    // FieldRect counts from the page's corner and OpenEdit from the viewer's, so the page's own
    // position is added; every opening below does the same.
    ASSERT_TRUE(editor.OpenEdit(name.center() + page1->Bounds.topLeft()));
    EXPECT_EQ(editor.EditedSymbol(), QStringLiteral("11"));
    EXPECT_EQ(editor.Editor()->Text(), QStringLiteral("KOWALSKI"));
    editor.Editor()->SetText(QStringLiteral("NOWAK"));
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_EQ(doc->FieldDataList().ItemBySymbol(QStringLiteral("11"))->GetValueVisible(0), QStringLiteral("NOWAK"));
    // The host is asked to calculate after the new text is in and before it hears of the close.
    EXPECT_EQ(told, QStringList({"open 11", "calculate 11", "close 11"}));
    // An amount (box 37): "-" alone reads as no number: 0 and the reason,
    // and the editor opens on the typed text again.
    const QRect income = page1->FieldRect(QStringLiteral("37"));
    ASSERT_TRUE(editor.OpenEdit(income.center() + page1->Bounds.topLeft()));
    editor.Editor()->SetText(QStringLiteral("-"));
    prompts.texts.clear();
    // Closing succeeds even though "-" can't be read: the reason goes into the field's ErrTx and
    // no prompt is shown, so the user isn't held in the box.
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(editor.Editor(), nullptr);
    afi2::TAFI2CustomFieldData* amount = doc->FieldDataList().ItemBySymbol(QStringLiteral("37"));
    EXPECT_EQ(amount->GetValueVisible(0), QStringLiteral("0,00"));
    EXPECT_EQ(amount->ErrTx(), QStringLiteral("Nieprawidłowy tekst: -."));
    ASSERT_TRUE(editor.OpenEdit(income.center() + page1->Bounds.topLeft()));
    // The field shows "0,00" now, yet the editor must bring back what was typed, so that the user
    // can correct it.
    EXPECT_EQ(editor.Editor()->Text(), QStringLiteral("-"));
    editor.Editor()->SetText(QStringLiteral("31 000,50"));
    EXPECT_TRUE(editor.CloseEdit());
    EXPECT_EQ(amount->GetValueVisible(0), QStringLiteral("31 000,50"));
    // A readable number must also clear the reason left by the earlier text, or the field would
    // stay marked as wrong.
    EXPECT_TRUE(amount->ErrTx().isEmpty());
    // Nowhere near a field: nothing opens.
    EXPECT_FALSE(editor.OpenEdit(QPoint(1, 1)));

    // The host may refuse a box, or keep the open one; with editing off nothing opens.
    editor.OnEditOpenQuery = [](TAFI2PagePanel&, afi2::TAFI2CustomFieldData* v, bool, bool& canOpen) {
        // v may be null, so it is tested before its symbol is read; in that case opening is
        // allowed.
        canOpen = !v || v->Symbol() != QStringLiteral("12");
    };
    EXPECT_FALSE(editor.OpenEdit(page1->FieldRect(QStringLiteral("12")).center() + page1->Bounds.topLeft()));
    ASSERT_TRUE(editor.OpenEdit(name.center() + page1->Bounds.topLeft()));
    editor.OnEditCloseQuery = [](TAFI2PagePanel&, const QString&, bool& canClose) { canClose = false; };
    // Opening another box first has to close the open one; as the host refuses that, the call
    // fails and box 11 stays in the editor.
    EXPECT_FALSE(editor.OpenEdit(income.center() + page1->Bounds.topLeft()));
    EXPECT_EQ(editor.EditedSymbol(), QStringLiteral("11"));
    editor.OnEditCloseQuery = nullptr;
    editor.SetEditorEnable(false);
    // Once the refusal is lifted, switching editing off also closes the box that was still open.
    EXPECT_EQ(editor.Editor(), nullptr);
    EXPECT_FALSE(editor.OpenEdit(income.center() + page1->Bounds.topLeft()));
}

// Rejects the same form twice, with the host's answer changed in between, and counts what the host
// hears.
TEST_F(PrintWindowTest, TheHostMayKeepThePrintWindowOpen)
{
    struct Host : IFeedBack {
        bool allow = false;
        int asked = 0, closed = 0;
        bool LoadData(const QString&, int, QString&) override { return false; }
        bool SaveData(const QString&, int, const QString&) override { return true; }
        bool DeleteData(const QString&, int) override { return true; }
        bool RegisterFormDefinition(TMain&, const QString&) override { return false; }
        // The comma counts the question first and then returns the answer, so refused questions
        // are counted too.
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
        // One question for each reject, the refused one included.
        EXPECT_EQ(host->asked, 2);
    }
    // Read after the form is gone: exactly one notice, though closing was tried twice and the form
    // was destroyed after that.
    EXPECT_EQ(host->closed, 1);
    // The main is shared through GetPrintModuleInterface, so the host is taken off it and hears
    // nothing of later windows.
    GetPrintModuleInterface()->SetEvents(nullptr);
}

namespace {

// The main menu's item reached through its captions, its menu opened first
// so that it shows the frame's state.
QAction* menuItem(QMenuBar* bar, const QStringList& path)
{
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        // Captions must match in full, with the "&" of the shortcut; if two items share one, the
        // later is taken.
        for (QAction* a : actions)
            if (a->text() == caption)
                found = a;
        if (!found)
            return nullptr;
        if (QMenu* m = found->menu()) {
            // The signal is sent by hand because nothing is shown on screen; the actions are read
            // only afterwards, as its handlers may change them. It is sent for the last item of
            // the path too, if that has a menu.
            emit m->aboutToShow();
            actions = m->actions();
        }
    }
    return found;
}

} // namespace

TEST_F(PrintWindowTest, TheMainMenuTurnsSizesAndLaysOutTheSheetAsTheControlsDo)
{
    auto window = set->NewPrintWindow();
    TPrintForm form(*window);
    form.show();
    QApplication::processEvents();
    TPrinterFrameState& state = window->Frame();
    QMenuBar* bar = form.Frame().MainMenu1();
    // The menu acts on the visible page, but the setup is asked by sheet, so the page is turned
    // into its sheet once here.
    const int sheet = state.SheetOfPage(form.Frame().VisiblePageIndex());

    QAction* quarter = menuItem(bar, {"&Strona", "Obrót rysunku strony", "90 st."});
    ASSERT_TRUE(quarter);
    quarter->trigger();
    // Angles are kept in tenths of a degree: 90 degrees are 900.
    EXPECT_EQ(state.NewPagesSetup().LargePageAngle(sheet), 900);
    // Looked up anew and not read from quarter, since going through the menus is what brings the
    // check marks up to date.
    EXPECT_TRUE(menuItem(bar, {"&Strona", "Obrót rysunku strony", "90 st."})->isChecked());

    menuItem(bar, {"&Strona", "Rozmiar rysunku", "Oryginalny"})->trigger();
    EXPECT_EQ(state.NewPagesSetup().PageScaleMethod(sheet), psm_orginal);
    menuItem(bar, {"&Strona", "Rozmiar rysunku", "Dopasowany z zachowaniem proporcji"})->trigger();
    EXPECT_EQ(state.NewPagesSetup().PageScaleMethod(sheet), psm_ProportionalJustify);
    menuItem(bar, {"&Strona", "Rozmiar rysunku", "Dopasowany"})->trigger();
    EXPECT_EQ(state.NewPagesSetup().PageScaleMethod(sheet), psm_Justify);
    // The sizes exclude each other: the chosen one is checked and "Automatyczny" is not.
    EXPECT_TRUE(menuItem(bar, {"&Strona", "Rozmiar rysunku", "Dopasowany"})->isChecked());
    EXPECT_FALSE(menuItem(bar, {"&Strona", "Rozmiar rysunku", "Automatyczny"})->isChecked());

    // Placing the second page makes sense only with two pages on a sheet, so the item is disabled
    // now and enabled once that layout is chosen.
    EXPECT_FALSE(menuItem(bar, {"&Strona", "Pozycja rysunku", "Drugiej strony w poziomie"})->isEnabled());
    menuItem(bar, {"&Profil", "Układ stron do drukowania", "Dwie strony razem"})->trigger();
    EXPECT_TRUE(state.DualPageMode());
    EXPECT_TRUE(menuItem(bar, {"&Profil", "Układ stron do drukowania", "Dwie strony razem"})->isChecked());
    EXPECT_TRUE(menuItem(bar, {"&Strona", "Pozycja rysunku", "Drugiej strony w poziomie"})->isEnabled());
    EXPECT_FALSE(menuItem(bar, {"&Profil", "Układ stron do drukowania", "Oddzielanie formularzy"})->isVisible());

    QAction* full = menuItem(bar, {"&Okno", "Na cały ekran"});
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->isChecked());
    full->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_TRUE(menuItem(bar, {"&Okno", "Na cały ekran"})->isChecked());
    // These two are only looked up and never triggered, so the test shows that they exist and not
    // what they do.
    ASSERT_TRUE(menuItem(bar, {"&Profil", "Wybierz profil drukowania"}));
    ASSERT_TRUE(menuItem(bar, {"&Profil", "Resetuj ustawienia aktualnego profilu i formularzy"}));
}

// Show modes 2 and 3 put the print window inside the host's window: in mode 2
// without a frame at the host's corner, in mode 3 as one of its child
// windows; neither stores a placement of its own.
TEST_F(PrintWindowTest, ShowModesTwoAndThreeShowTheWindowInsideTheHostsWindow)
{
    // Installs the hook through which ShowByMode gets its form; the last line of the test takes it
    // out again, so that later tests start without it.
    InstallPrintWindow();
    // One store serves both rounds, so a placement written in either mode would be found.
    QHash<QString, QByteArray> store;
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        QWidget host;
        host.resize(1000, 700);
        host.show();
        auto window = set->NewPrintWindow();
        // The parent and the mode have to stand before ShowByMode, which builds the form by them.
        window->ParentWindow = &host;
        window->SetShowMode(mode);
        window->Frame().OnDataTransfer = MemoryStore(store);
        window->ShowByMode();
        QApplication::processEvents();
        // Found only if the form really is a child of the host; a window of its own would give
        // null.
        auto* form = host.findChild<TPrintForm*>();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        // Says something for mode 2 alone; for mode 3 the window type on the next line decides.
        EXPECT_FALSE(form->isWindow() && mode == 2);
        EXPECT_EQ(form->windowType(), mode == 2 ? Qt::Widget : Qt::SubWindow);
        if (mode == 2) {
            EXPECT_EQ(form->pos(), QPoint(0, 0));
            EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(host.grab().save(QStringLiteral(SHOT_DIR "/print_window_inside_host.png")));
        }
        window->Frame().ApplySettings();
        EXPECT_FALSE(store.contains(QStringLiteral("PrintWindow")));
        // Deleted by hand while its print window still exists: locals die in reverse order, so
        // window would go before host, and host would delete the form only after that.
        delete form;
    }
    TPrintWindow::ShowWindow = nullptr;
}

// The preview's zoom counts against the whole sheet fitting the window; a
// resize shows the paper at once and the pages 50 ms later, at the new scale.
TEST_F(PrintWindowTest, ThePreviewZoomsAgainstTheFittedSheetAndBringsThePagesBackAfterAResize)
{
    auto window = set->NewPrintWindow();
    TPrinterFrameState& state = window->Frame();
    TPrintDocumentViewer preview;
    preview.SetFrame(&state);
    preview.resize(400, 560);
    preview.show();
    QApplication::processEvents();
    const QImage fitted = preview.grab().toImage();
    // The scale at 100 % depends on the window's size, so it is measured here and the zoomed
    // scales are compared with it.
    const double fit = preview.ScaleX();
    EXPECT_GT(inkIn(fitted, QRect(60, 60, 280, 440)), 500);
    preview.SetPrintScale(200, 200);
    // Makes the preview paint once with the new zoom before its scales are read.
    preview.grab();
    EXPECT_NEAR(preview.ScaleX(), 2 * fit, 1e-9);
    EXPECT_NEAR(preview.ScaleY(), 2 * fit, 1e-9);
    preview.SetPrintScale(100, 100);

    preview.resize(300, 420);
    QApplication::processEvents();
    // The events just handled include the resize but take far less than 50 ms, so the pages must
    // still be hidden.
    EXPECT_FALSE(preview.PagesShown());
    EXPECT_LT(inkIn(preview.grab().toImage(), QRect(40, 40, 220, 340)), 50) << "only the paper while resizing";
    QEventLoop loop;
    // 120 ms with events running is enough for the 50 ms timer to bring the pages back.
    QTimer::singleShot(120, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(preview.PagesShown());
    // Zoom is 100 % again, so the smaller window alone must give a smaller scale than the first
    // fit.
    EXPECT_LT(preview.ScaleX(), fit);
    const QImage resized = preview.grab().toImage();
    EXPECT_GT(inkIn(resized, QRect(40, 40, 220, 340)), 300);
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(resized.save(QStringLiteral(SHOT_DIR "/print_preview.png")));

    // The whole sheet fits the new size and stands in the middle: as much
    // of the window's gray on the left as on the right (seen on the bare
    // paper, without a sheet's pages over it).
    preview.resize(360, 420);
    QApplication::processEvents();
    preview.SheetIndex = -1;
    preview.UpdateAndRepaint(false);
    const QImage paper = preview.grab().toImage();
    const QRgb gray = QColor(128, 128, 128).rgb();
    // The middle row is walked from both ends to the first pixel that isn't gray; the bounds in
    // the loops stop the walk if the whole row is gray.
    const int row = paper.height() / 2;
    int left = 0, right = paper.width() - 1;
    while (left < paper.width() && paper.pixel(left, row) == gray)
        ++left;
    while (right > 0 && paper.pixel(right, row) == gray)
        --right;
    // 420 pixels high hold A4 at 37.4 %: 297 pixels wide.
    EXPECT_NEAR(right - left + 1, 297, 1);
    // 360 pixels less 297 of paper leave 63, which can't be halved: 31 on one side and 32 on the
    // other, hence the allowed difference of 1.
    EXPECT_LE(std::abs(left - (paper.width() - 1 - right)), 1);
    EXPECT_NE(paper.pixel(paper.width() / 2, 0), gray) << "the sheet's height fills the window";
    EXPECT_NE(paper.pixel(paper.width() / 2, paper.height() - 1), gray);
}

TEST_F(PrintWindowTest, ThePreviewKeepsThePagePanelsOfItsSheetFromPaintToPaint)
{
    auto window = set->NewPrintWindow();
    TPrinterFrameState& state = window->Frame();
    TPrintDocumentViewer preview;
    preview.SetFrame(&state);
    preview.resize(400, 560);
    preview.show();
    QApplication::processEvents();
    ASSERT_GE(preview.PagePanelsCount(), 1);
    // The pointer itself is compared later, so panels rebuilt with equal contents would be
    // noticed.
    TAFI2PagePanel* first = preview.PagePanels(0);
    const QString firstDocument = first->FormulDataID();
    preview.grab();
    preview.repaint();
    // Called without a change of sheet, so it must paint again on the same panels, as the grab and
    // the repaint before it do.
    preview.UpdateAndRepaint(false);
    EXPECT_EQ(preview.PagePanels(0), first) << "the same sheet keeps its panels";
    // The page labels are only kept: switching them lays the sheet out
    // again on the same panels.
    preview.SetPageLabelsVisible(true);
    EXPECT_TRUE(preview.PageLabelsVisible());
    EXPECT_EQ(preview.PagePanels(0), first);
    // Elements drawn again leave their area for the next paint of the panel.
    int elementID = 0;
    for (afi2::TAFI2Basic* b : first->PageDefinition()->Elements)
        if (auto* g = dynamic_cast<afi2::TAFI2BasicGraph*>(b); g && g->ID() != 0 && !g->GetRect().isEmpty()) {
            // Only an element with an ID can be named to RepaintElements, and one with an empty
            // rectangle would leave the region empty and the check below meaningless.
            elementID = g->ID();
            break;
        }
    ASSERT_NE(elementID, 0);
    preview.RepaintElements({elementID});
    EXPECT_FALSE(first->ActiveRGN.isEmpty());
    preview.repaint();
    // The paint has used the region up; if it stayed, later paints would carry the old area along.
    EXPECT_TRUE(first->ActiveRGN.isEmpty());

    // A sheet of another document gets panels of its own.
    const TPagesSetup& setup = state.NewPagesSetup();
    int other = -1;
    for (int i = 0; i < setup.Count() && other < 0; ++i)
        if (setup.FormulDataID(i) != firstDocument)
            other = i;
    ASSERT_GE(other, 0);
    preview.SheetIndex = other;
    preview.UpdateAndRepaint(false);
    ASSERT_GE(preview.PagePanelsCount(), 1);
    // The panel must match the setup in both document and page, as a panel kept from the former
    // sheet could still show ink.
    EXPECT_EQ(preview.PagePanels(0)->FormulDataID(), setup.FormulDataID(other));
    EXPECT_EQ(preview.PagePanels(0)->PageDefID(), setup.PageDefID(other, 0));
    EXPECT_GT(inkIn(preview.grab().toImage(), QRect(60, 60, 280, 440)), 500);

    // A spread without its second page: a blank of the first page's size
    // holds the second place and is not shown.
    state.SetDualPageMode(true);
    // Asked again after the switch, because in dual mode a sheet has two places and the sheets are
    // counted anew.
    const TPagesSetup& spreads = state.NewPagesSetup();
    int lone = -1;
    // A page ID of 0 in the second place marks the blank. The three pages of the PIT-37 give such
    // a sheet: pages 1 and 2 go together and page 3 is left alone.
    for (int i = 0; i < spreads.Count() && lone < 0; ++i)
        if (spreads.PageCount(i) == 2 && spreads.PageDefID(i, 0) != 0 && spreads.PageDefID(i, 1) == 0)
            lone = i;
    ASSERT_GE(lone, 0) << "a form with an odd number of pages";
    preview.SheetIndex = lone;
    preview.UpdateAndRepaint(false);
    ASSERT_EQ(preview.PagePanelsCount(), 2);
    EXPECT_FALSE(preview.PagePanels(0)->Simulating());
    EXPECT_TRUE(preview.PagePanels(0)->Visible);
    EXPECT_TRUE(preview.PagePanels(1)->Simulating());
    EXPECT_FALSE(preview.PagePanels(1)->Visible);
    // The blank takes its size from the page beside it, having no page of its own to measure.
    EXPECT_EQ(preview.PagePanels(1)->Bounds.size(), preview.PagePanels(0)->Bounds.size());

    // No sheet, no page.
    preview.SheetIndex = -1;
    preview.UpdateAndRepaint(false);
    EXPECT_EQ(preview.PagePanelsCount(), 0);
    // The old page must be gone from the picture as well as from the list of panels.
    EXPECT_LT(inkIn(preview.grab().toImage(), QRect(60, 60, 280, 440)), 50);
}

TEST_F(PrintWindowTest, AtItsDefaultSizeEveryControlOfTheRightPaneIsWhole)
{
    auto window = set->NewPrintWindow();
    window->SetPrintTitle(pit37->GetCaption(true));
    TPrintForm form(*window);
    form.show();
    // Several rounds, since a layout handled in one may ask for another in the widgets inside it;
    // measured too early, controls would still have passing sizes.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    // the smallest screen the window must fit
    ASSERT_EQ(form.screen()->geometry().size(), QSize(1280, 800));
    QList<QWidget*> named;
    // Takes visible buttons, combo boxes, spin boxes and line edits, but not the parts Qt builds
    // into its own widgets, such as the edit inside a spin box or the scroll buttons of a tab bar,
    // which are laid out by their owner.
    for (QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w)) &&
            !w->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
            !qobject_cast<QTabBar*>(w->parentWidget()) &&
            !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            named << w;
    // Keeps the test from passing on an empty list if the filter ever stops matching.
    ASSERT_GT(named.size(), 10);
    // The report must be empty; compared as text, it prints the controls it names when the check
    // fails. Being an EXPECT, it still lets the picture below be saved for a look.
    EXPECT_EQ(test::WholeControlsReport(&form, named).join(QStringLiteral("; ")).toStdString(), "")
        << form.width() << "x" << form.height();
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(form.grab().save(QStringLiteral(SHOT_DIR "/default_size_print_window.png")));
}
