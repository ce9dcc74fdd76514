// The print window's full panel on a PIT-37 return: its tool-bar controls
// change the sheet and what reaches the printer, a page dragged with the
// mouse moves on the sheet and on paper, the profile commands create,
// rename, copy and delete profiles that the next window finds, and the
// window keeps its view parameters.
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/settings/apliparams.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"
#include "pageview/print/printframe.h"
#include "printtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Lets the window's timers run for a while.
void waitMs(int ms)
{
    // The events are processed in slices of at most 20 ms until the time is up. Merely sleeping
    // would not do, as the window's timers fire only while this thread handles events.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Pixels that are not white, light colours included.
int paintedOf(const QImage& img)
{
    // Looks at every second pixel both ways, about a quarter of the image, so counts can be
    // compared only between images of the same size. The limit of 250 lets pale backgrounds count,
    // which a test for dark ink would miss.
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            n += qGray(img.pixel(x, y)) < 250;
    return n;
}

// The parameters belong to the fixture, so windows made one after another in a test share them,
// and a later window finds what an earlier one stored. The document, log and sheets are lent to
// the windows by pointer and must outlive them.
struct FullPanel : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<TFormulData> doc = std::make_unique<TFormulData>();
    AnsweringPrompts prompts;
    QStringList log;
    QVector<QImage> sheets;
    int infoDraws = 0;
    TApliParams params;

    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        if (!LoadFilledPit37(*doc))
            GTEST_SKIP() << "PIT-37 is not embedded in this build";
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    std::unique_ptr<TForm_FormulPrint> window()
    {
        auto w = std::make_unique<TForm_FormulPrint>(&params);
        TFrame_FormulPrint& f = *w->FormulPrint;
        f.PrinterNames = [] { return QStringList{QStringLiteral("Drukarka testowa")}; };
        f.MakePrinter = [this](const QString&, int, int) -> std::unique_ptr<TSheetPrinter> {
            auto p = std::make_unique<LoggingPrinter>(&log, &sheets);
            // Drawing into the information printer is only counted, apart from the sheets that
            // reach paper.
            p->infoDraws = &infoDraws;
            return p;
        };
        f.Queue().PauseMs = 0;
        f.RefreshPrinters();
        w->SetFormulData(doc.get());
        w->resize(1200, 800);
        return w;
    }
    // Typing alone changes nothing on the sheet here; the click on the apply button hands the text
    // over.
    static void typePages(TFrame_FormulPrint& f, const QString& text)
    {
        f.c_Pages->setText(text);
        f.b_PagesApply->click();
    }
    // Empties the log and the sheets first, so that what they hold afterwards belongs to this run
    // alone. The infoDraws counter is not reset and goes on adding up.
    void print(TFrame_FormulPrint& f)
    {
        log.clear();
        sheets.clear();
        f.b_Print->click();
    }
};

TEST_F(FullPanel, ToolBarControlsChangeTheSheetAndThePrint)
{
    auto w = window();
    TFrame_FormulPrint& f = *w->FormulPrint;
    TFormulPrinterSheet& sheet = *f.FormulPrinterSheet1;
    f.b_ProofPanel->click();
    w->show();
    // Lets the show and layout events through before visibility is asked for.
    QApplication::processEvents();
    EXPECT_FALSE(f.EasyPanelMode());
    EXPECT_TRUE(f.tb_Scale->isVisible());
    EXPECT_FALSE(f.EasyPanel->isVisible());

    typePages(f, QStringLiteral("[1,2],3"));
    // The brackets put pages 1 and 2 on one sheet and page 3 gets its own, so three pages make two
    // sheets. A single page is also listed in brackets, as [3].
    ASSERT_EQ(sheet.LogPageCount(), 2);
    ASSERT_EQ(f.c_PagesList->count(), 2);
    EXPECT_EQ(f.c_PagesList->itemText(0), QStringLiteral("1 - [1,2]"));
    EXPECT_EQ(f.c_PagesList->itemText(1), QStringLiteral("2 - [3]"));
    EXPECT_EQ(f.l_ToPage->maximum(), 2);

    // The range: a start after the end moves the end; off the ends it is red.
    f.l_ToPage->setValue(1);
    // With the end at 1, a start of 2 would leave an empty range, so the end follows to 2. The
    // start is then no longer the first sheet, which turns it red.
    f.l_Page->setValue(2);
    EXPECT_EQ(f.l_ToPage->value(), 2);
    EXPECT_EQ(f.State.RangeStart, 2);
    EXPECT_TRUE(f.l_Page->styleSheet().contains(QStringLiteral("red")));
    f.l_Page->setValue(1);
    EXPECT_TRUE(f.l_Page->styleSheet().isEmpty());

    // The scale edit applies its last value 300 ms after typing stops.
    f.e_Scale->setValue(60);
    f.e_Scale->setValue(50);
    // No events have been handled since the edits, so the delayed change cannot have run yet.
    EXPECT_EQ(sheet.GetScaleLogPage(1), 100) << "not at once";
    // 150 ms more than the delay, so a slow timer still fires in time.
    waitMs(450);
    EXPECT_EQ(sheet.GetScaleLogPage(1), 50);
    EXPECT_EQ(sheet.GetScaleLogPage(2), 100) << "the sheet shown only";
    f.b_100->click();
    EXPECT_EQ(sheet.GetScaleLogPage(1), 100);

    // Fit the width of the printable area, then the arrangement in a column.
    f.b_WidthToMarg->click();
    const QRect margins = sheet.SheetMargRectLog(), group = sheet.LogPageRect(1);
    EXPECT_NEAR(group.left(), margins.left(), 2);
    EXPECT_NEAR(group.width(), margins.width(), 4);
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral("pages"));
    w->grab().save(QStringLiteral("pages/print_window_full.png"));
    f.e_ColsRows->setValue(2);
    f.b_UpToDown->click();
    // These are references into the sheet's own lists, not copies, so they are taken after the
    // pages have been rearranged.
    const TPagesList& pages = sheet.LogPages().PagesList();
    const TLogPagesRec& first = *sheet.LogPages().GetLogPagesRec(0);
    const TPagesRec& top = *pages.GetItemsById(first.IdPages[0]);
    const TPagesRec& below = *pages.GetItemsById(first.IdPages[1]);
    EXPECT_EQ(top.PositionLog.x(), below.PositionLog.x()) << "one column";
    EXPECT_GT(below.PositionLog.y(), top.PositionLog.y());

    // Position and angle of the page shown alone on the second sheet.
    f.c_PagesList->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt sends only for a choice by
    // the user, so the test emits it itself. The angle and correction lists below need the same.
    f.c_PagesList->activated(1);
    ASSERT_EQ(sheet.CurrentLogPage(), 2);
    // The second sheet holds a single page, which becomes the active one without a click; the
    // position edits work on the active page.
    ASSERT_NE(sheet.GetActivePageId(), 0);
    EXPECT_TRUE(f.e_PageLeft->isEnabled());
    f.e_PageLeft->setValue(30.5);
    f.e_PageTop->setValue(12);
    const TPagesRec* alone = pages.GetItemsById(sheet.GetActivePageId());
    // The edits are in millimetres and PositionLog in tenths of them: 30.5 becomes 305 and 12
    // becomes 120. The pointer was taken once and sees the later changes of the page.
    EXPECT_EQ(alone->PositionLog, QPoint(305, 120));
    f.l_PageAngle->setCurrentIndex(2);
    f.l_PageAngle->activated(2);
    EXPECT_EQ(alone->Angle(), 180);
    f.b_WaitPrint->setChecked(true);
    EXPECT_TRUE(sheet.CurrentSheet()->Wait);
    f.b_WaitPrint->setChecked(false);

    f.e_Copies->setValue(3);
    EXPECT_EQ(f.State.Copies, 3);
    EXPECT_EQ(f.e_Copies2->value(), 3);

    // Only the second sheet is printed, drawn into the information printer
    // first.
    f.l_Page->setValue(2);
    print(f);
    EXPECT_EQ(log.count(QStringLiteral("end")), 1);
    // Three copies are set, yet the sheet is drawn once; the copies do not show up as repeated
    // drawing.
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_GT(infoDraws, 0);
    // Turned upside down the page prints from its top-left place down.
    EXPECT_GT(inkIn(sheets[0], QRect(0, 0, 827, 600)), 0);
}

TEST_F(FullPanel, DraggedPageMovesOnTheSheetAndOnPaper)
{
    auto w = window();
    TFrame_FormulPrint& f = *w->FormulPrint;
    TFormulPrinterSheet& sheet = *f.FormulPrinterSheet1;
    f.b_ProofPanel->click();
    typePages(f, QStringLiteral("1"));
    w->show();
    QApplication::processEvents();
    f.e_Scale->setValue(40);
    waitMs(450);
    TPagesRec* page = sheet.LogPages().PagesList().GetItemsById(sheet.GetActivePageId());
    ASSERT_NE(page, nullptr);
    TFormulPanel* panel = page->Panel();
    ASSERT_TRUE(panel->isVisible());
    print(f);
    ASSERT_EQ(sheets.size(), 1);
    // A copy, since the page's own position changes during the drag.
    const QPoint before = page->PositionLog;

    // Pressed, dragged 60 pixels right and 30 down, released.
    const QPoint at(10, 10);
    // Worked out once before the drag. The panel moves along with the mouse, so mapping the point
    // again later would add the distance already covered.
    const QPoint global = panel->mapToGlobal(at);
    auto send = [panel](QEvent::Type type, QPoint local, QPoint globalPos, Qt::MouseButtons buttons) {
        // Qt gives a move no button of its own and reports the held one in the button state; on
        // release the state is already empty.
        QMouseEvent e(type, QPointF(local), QPointF(globalPos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    send(QEvent::MouseButtonPress, at, global, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(30, 15), global + QPoint(30, 15), Qt::LeftButton);
    // Both moves are measured from the press, so the page must end 60 pixels to the right, not 30
    // + 60 = 90.
    send(QEvent::MouseMove, at + QPoint(60, 30), global + QPoint(60, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPoint(60, 30), global + QPoint(60, 30), Qt::NoButton);

    // Tenths of a millimetre for each pixel of the sheet shown. The sheet stands for 827 printer
    // pixels across, so at 100 dpi and a width of 827 a pixel is 254 / 100 = 2.54 tenths, and 60
    // pixels are about 152.
    const double perPixel = 254.0 / (sheet.PrinterDpi() * double(sheet.width()) / 827);
    EXPECT_NEAR(page->PositionLog.x() - before.x(), 60 * perPixel, 3);
    EXPECT_NEAR(page->PositionLog.y() - before.y(), 30 * perPixel, 3);
    // OrgPositionLog holds the position as it would be at 100%: at the scale of 40 a position of
    // 400 is kept as 1000, rounded down.
    EXPECT_EQ(page->OrgPositionLog.x(), int(std::floor(page->PositionLog.x() / 40.0 * 100)));
    EXPECT_NEAR(f.e_PageLeft->value(), page->PositionLog.x() / 10.0, 0.05) << "the position edits follow";

    print(f);
    ASSERT_EQ(sheets.size(), 1);
    // Drawn at the new place: nothing left of it, ink just right of it.
    const int left = int(std::lround(page->PositionLog.x() * 100 / 254.0));
    // From tenths of a millimetre to the pixels of the printed image at 100 to the inch: 254
    // tenths are 100 pixels.
    const int oldLeft = int(std::lround(before.x() * 100 / 254.0));
    // Four pixels are left out before the edge, for rounding and soft edges of the drawing.
    EXPECT_EQ(inkIn(sheets[0], QRect(0, 0, left - 4, 1169)), 0);
    EXPECT_GT(inkIn(sheets[0], QRect(left, 0, 40, 1169)), 0);
    // Without a clear move the two checks above could also pass with the page printed at its old
    // place.
    EXPECT_GT(left - oldLeft, 40);
}

TEST_F(FullPanel, ProfileCommandsKeepTheirProfilesForTheNextWindow)
{
    // The empty first answer must be refused and the second accepted, which is why two questions
    // are counted below. Both lists are captured by reference and so stand outside the window's
    // block.
    QStringList answers{QString(), QStringLiteral("Dwie na kartce")};
    QStringList titles;
    {
        auto w = window();
        TFrame_FormulPrint& f = *w->FormulPrint;
        f.AskText = [&](const QString& title, const QString&, const QString&, bool& ok) {
            titles << title;
            // Once the answers run out the question is cancelled, so a repeated question ends
            // instead of going round for good.
            ok = !answers.isEmpty();
            return ok ? answers.takeFirst() : QString();
        };
        f.Action(QStringLiteral("m_ProfileNew"))->trigger();
        EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Musisz wprowadzić nazwę nowego profilu ustawień wydruku!")))
            << "an empty name is asked again";
        EXPECT_EQ(titles.size(), 2);
        EXPECT_EQ(f.c_ProfileList->currentText(), QStringLiteral("Dwie na kartce"));
        f.c_TwoPages->click();
        // Kept to recognise these settings when they are copied into the other profile.
        const QString twoPages = f.FormulPrinterSheet1->Pages();
        f.Action(QStringLiteral("m_ProfileSave"))->trigger();

        // A second profile, then the first renamed and given the second's
        // settings.
        answers = QStringList{QStringLiteral("Pojedyncze")};
        f.ProfileNew();
        EXPECT_EQ(f.c_ProfileList->count(), 2);
        EXPECT_EQ(f.FormulPrinterSheet1->LogPageCount(), doc->PageCount()) << "a new profile starts standard";
        answers = QStringList{QStringLiteral("Zapasowy")};
        f.Action(QStringLiteral("m_ProfileRename"))->trigger();
        EXPECT_EQ(f.c_ProfileList->currentText(), QStringLiteral("Zapasowy"));
        // Returns the place of the wanted name among those offered, or -1 if it is missing.
        f.ChooseName = [](const QString& title, const QStringList& names) {
            EXPECT_EQ(title, QStringLiteral("Wybór danych do skopiowania"));
            return int(names.indexOf(QStringLiteral("Dwie na kartce")));
        };
        f.Action(QStringLiteral("m_ProfileCopy"))->trigger();
        EXPECT_EQ(f.FormulPrinterSheet1->Pages(), twoPages);
        EXPECT_EQ(f.PrintSet()->Caption(), QStringLiteral("Zapasowy")) << "the own name stays";
        w->hide();
    }
    auto again = window();
    TFrame_FormulPrint& f = *again->FormulPrint;
    QStringList names;
    for (int i = 0; i < f.c_ProfileList->count(); ++i)
        names << f.c_ProfileList->itemText(i);
    // Sorted because the order of the profiles in the list is not what is tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dwie na kartce"), QStringLiteral("Zapasowy")}));
    EXPECT_EQ(f.c_ProfileList->currentText(), QStringLiteral("Zapasowy"));
    // The copy was not saved by a command of its own, yet the next window finds it under the
    // renamed profile.
    EXPECT_TRUE(f.c_TwoPages->isChecked()) << "copied settings were saved";

    f.Action(QStringLiteral("m_ProfileDelete"))->trigger();
    EXPECT_TRUE(prompts.texts.contains(QStringLiteral("Czy usunąć profil \"Zapasowy\"?")));
    ASSERT_EQ(f.c_ProfileList->count(), 1);
    EXPECT_EQ(f.c_ProfileList->itemText(0), QStringLiteral("Dwie na kartce"));
    QStringList stored;
    params.ReadSectionValues(QStringLiteral("PrintProfiles\\List"), stored);
    EXPECT_EQ(stored.size(), 1);
    // An entry of the list is written as an id, an equals sign and the name. The id is not known
    // here, so only the end is compared.
    EXPECT_TRUE(stored.value(0).endsWith(QStringLiteral("=Dwie na kartce")));
}

TEST_F(FullPanel, UntickedLayerIsNeitherShownNorPrintedAndTheProfileKeepsIt)
{
    auto w = window();
    TFrame_FormulPrint& f = *w->FormulPrint;
    TFormulPrinterSheet& sheet = *f.FormulPrinterSheet1;
    // With a single layer, switching it off would leave nothing to compare the print with.
    ASSERT_GE(f.c_Layers->Count(), 2) << "PIT-37 draws in layers";
    typePages(f, QStringLiteral("1"));
    print(f);
    ASSERT_EQ(sheets.size(), 1);
    const int allInk = paintedOf(sheets[0]);

    // The background layer off: less ink on paper, "id=0" in the profile.
    int background = -1;
    // The layer is looked up by its name, since its place depends on the definition. If it is
    // missing, the index stays -1 and the test stops before using it.
    for (int i = 0; i < f.c_Layers->Count(); ++i)
        if (f.c_Layers->Combo()->itemText(i) == QStringLiteral("Tło"))
            background = i;
    ASSERT_GE(background, 0);
    const int id = f.c_Layers->Id(background);
    f.c_Layers->Toggle(background);
    EXPECT_FALSE(f.c_Layers2->Checked(background)) << "the simplified panel's twin follows";
    // Split into whole ids, so that 1 is not found inside 12.
    EXPECT_FALSE(sheet.ActiveLayers().split(u',').contains(QString::number(id)));
    EXPECT_TRUE(f.PrintSet()->LayersCheck.contains(QStringLiteral("%1=0").arg(id)));
    print(f);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_LT(paintedOf(sheets[0]), allInk);

    // Stores the settings before the next window reads them. The index can be used again there, as
    // both windows list the layers of the same document.
    f.ApplyParams();
    auto again = window();
    EXPECT_FALSE(again->FormulPrint->c_Layers->Checked(background));
}

TEST_F(FullPanel, CorrectionSetOfTheActiveLayersIsOfferedAndStored)
{
    TLayerList layers(doc.get());
    layers.Refresh();
    ASSERT_GE(layers.Count(), 2);
    QStringList all;
    for (int i = 0; i < layers.Count(); ++i)
        all << QString::number(layers.GetLayerId(i));
    const int firstId = layers.GetLayerId(0);
    // Two sets, put in before the window is made: the first names all layers, the second only the
    // first layer.
    doc->CorrectList = {QStringLiteral("[przesun]"), QStringLiteral("caption=Przesunięte nazwisko"),
                        QStringLiteral("IdLayers=") + all.join(u','), QStringLiteral("[inne]"),
                        QStringLiteral("caption=Inne"), QStringLiteral("IdLayers=%1").arg(firstId)};
    auto w = window();
    TFrame_FormulPrint& f = *w->FormulPrint;
    TFormulPrinterSheet& sheet = *f.FormulPrinterSheet1;
    const auto offered = [&f] {
        QStringList items;
        for (int i = 0; i < f.c_Corrects->count(); ++i)
            items << f.c_Corrects->itemText(i);
        return items;
    };
    // A set is offered when its layers include every active layer.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("- bez korekty -"), QStringLiteral("Przesunięte nazwisko")}));
    // Switches off all but the first layer; both sets then include what is active.
    for (int i = 1; i < f.c_Layers->Count(); ++i)
        f.c_Layers->Toggle(i);
    EXPECT_EQ(sheet.ActiveLayers(), QString::number(firstId));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("- bez korekty -"), QStringLiteral("Przesunięte nazwisko"),
                                      QStringLiteral("Inne")}));
    EXPECT_TRUE(f.c_Corrects->isEnabled());
    f.c_Corrects->setCurrentIndex(2);
    f.c_Corrects->activated(2);
    // The sheet keeps the name of the section, while the lists show its caption.
    EXPECT_EQ(sheet.UseCorrectName(), QStringLiteral("inne"));
    EXPECT_EQ(f.c_Corrects2->currentText(), QStringLiteral("Inne"));
    EXPECT_EQ(f.PrintSet()->GetCorrectForLayers(sheet.ActiveLayers()), QStringLiteral("inne"));

    // Kept per combination of layers: all layers again show no correction.
    for (int i = 1; i < f.c_Layers->Count(); ++i)
        f.c_Layers->Toggle(i);
    EXPECT_EQ(f.c_Corrects->currentText(), QStringLiteral("- bez korekty -"));
    EXPECT_TRUE(sheet.UseCorrectName().isEmpty());
    // Goes back to the first layer alone, and the choice made earlier for that combination returns
    // without being picked again.
    f.c_Layers->Toggle(1);
    for (int i = 2; i < f.c_Layers->Count(); ++i)
        f.c_Layers->Toggle(i);
    EXPECT_EQ(f.c_Corrects->currentText(), QStringLiteral("Inne"));
}

TEST_F(FullPanel, WindowKeepsItsViewParameters)
{
    {
        auto w = window();
        TFrame_FormulPrint& f = *w->FormulPrint;
        f.b_ProofPanel->click();
        w->show();
        f.b_ToWidth->click();
        f.b_AdjAllPages->click();
        EXPECT_EQ(f.AdjWindowType(), awt_ToWidth);
        EXPECT_GE(f.FormulPrinterSheet1->width(), f.FormulPrinterSheet1->parentWidget()->width() - 10);
        // The window is closed, not just hidden, before the stored value is read below.
        w->close();
    }
    EXPECT_EQ(params.GetValues(QStringLiteral("PrintParam"), QStringLiteral("AdjustViewType")).toInt(), awt_ToWidth);
    auto again = window();
    again->FormulPrint->SetEasyPanelMode(false);
    again->show();
    EXPECT_EQ(again->FormulPrint->AdjWindowType(), awt_ToWidth);
    EXPECT_TRUE(again->FormulPrint->FAdjustAllPages);
    again->hide();

    // A view type that does not read fits the whole sheet.
    params.SetValues(QStringLiteral("PrintParam"), QStringLiteral("AdjustViewType"), QStringLiteral("x"));
    auto third = window();
    // Called directly, because this window is never shown.
    third->FormulPrint->LoadWindowParam();
    EXPECT_EQ(third->FormulPrint->AdjWindowType(), awt_ToWH);
}

TEST_F(FullPanel, PrinterAspectStretchesVerticalPositionsOnTheSheet)
{
    auto w = window();
    TFormulPrinterSheet& sheet = *w->FormulPrint->FormulPrinterSheet1;
    typePages(*w->FormulPrint, QStringLiteral("1"));
    w->show();
    QApplication::processEvents();
    TPagesRec* page = sheet.LogPages().PagesList().GetItemsById(sheet.GetActivePageId());
    ASSERT_NE(page, nullptr);
    // Sheet pixels for a tenth of a millimetre, the inverse of the factor used for the drag.
    const double k = sheet.PrinterDpi() * double(sheet.width()) / 827 / 254.0;
    sheet.MovePanelTo(page, QPoint(500, 1000));
    EXPECT_EQ(page->Position.y(), int(std::lround(1000 * k)));
    sheet.SetAspectRatioPrinter(110);
    sheet.MovePanelTo(page, QPoint(500, 1000));
    // At 110 percent only the vertical position is stretched: 1000 becomes 1100 before it is
    // turned into pixels, while 500 across stays as it is.
    EXPECT_EQ(page->Position, QPoint(int(std::lround(500 * k)), int(std::lround(1100 * k))));
    EXPECT_EQ(page->Panel()->pos(), page->Position);
}

} // namespace

namespace {

// Behaves like the logging printer except that it reports itself as not usable, which is what
// brings up the question for another one.
struct InactivePrinter : LoggingPrinter {
    using LoggingPrinter::LoggingPrinter;
    bool Valid() const override { return false; }
};

TEST_F(FullPanel, InactivePrinterAsksForAnotherOrAbandons)
{
    // Made by hand instead of through window(), because the second printer must be in the list and
    // the factory before the printers are refreshed.
    auto w = std::make_unique<TForm_FormulPrint>(&params);
    TFrame_FormulPrint& f = *w->FormulPrint;
    f.PrinterNames = [] { return QStringList{QStringLiteral("Drukarka testowa"), QStringLiteral("Wyłączona")}; };
    f.MakePrinter = [this](const QString& name, int, int) -> std::unique_ptr<TSheetPrinter> {
        if (name == QStringLiteral("Wyłączona"))
            return std::make_unique<InactivePrinter>(&log, &sheets);
        return std::make_unique<LoggingPrinter>(&log, &sheets);
    };
    QStringList offered;
    // Captured by reference, so the same handler first abandons the choice and later accepts it.
    bool pick = false;
    f.ChoosePrinter = [&](QString& printer) {
        offered << printer;
        // The name is filled in even when the answer is false, so the window has to go by the
        // answer and not by the name.
        printer = QStringLiteral("Drukarka testowa");
        return pick;
    };
    f.RefreshPrinters();
    w->SetFormulData(doc.get());
    ASSERT_EQ(f.CurrentPrinter(), QStringLiteral("Drukarka testowa"));

    const QString inactive = QStringLiteral("Wybrana drukarka jest nieaktywna !\nWybierz inną drukarkę.");
    f.c_PrinterList->setCurrentIndex(1);
    EXPECT_EQ(prompts.texts.count(inactive), 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Wyłączona")});
    EXPECT_TRUE(f.PrintSet()->PrinterName != QStringLiteral("Wyłączona")) << "abandoned: nothing taken from it";

    pick = true;
    // Selecting the entry that is already current sends no signal, so the list is first put on the
    // working printer; choosing the second one is then a change.
    f.c_PrinterList->setCurrentIndex(0);
    f.c_PrinterList->setCurrentIndex(1);
    // One more message than before: neither going back to the working printer nor taking the one
    // picked raised another.
    EXPECT_EQ(prompts.texts.count(inactive), 2);
    EXPECT_EQ(f.CurrentPrinter(), QStringLiteral("Drukarka testowa"));
    EXPECT_EQ(f.c_PrinterList->currentText(), QStringLiteral("Drukarka testowa"));
}

} // namespace
