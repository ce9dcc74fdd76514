// The document viewer: which pages it shows by its page specification
// (clones of a page under further numbers), how it fits the rows to the
// window (margins, the scroll bar's width, the room of a row spread), the
// keys, the wheel and the deferred layout after a resize, and the drag
// that goes on scrolling while the mouse is outside the window.
#include "../printmodule/barsdef.h"
#include "printsetfixture.h"

#include "printdef/model/design.h"
#include "printmodule_ui/documentseditor.h"
#include "printmodule_ui/documentviewer.h"
#include "printmodule_ui/fieldeditors.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

using namespace orv;
using namespace orv::print;

namespace {

struct Shown {
    int pageDefID, pageNum;
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> shown(const TAFI2VCLDocumentViewer& v)
{
    std::vector<Shown> out;
    for (int i = 0; i < v.PagePanelsCount(); ++i)
        out.push_back({v.PagePanels(i)->PageDefID(), v.PagePanels(i)->PageNum});
    return out;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A form of `pages` pages, every `narrowEvery`-th of them A5 instead of A4.
QString MixedPages(int pages, int narrowEvery)
{
    QString def = test::BarsDefinition(QStringLiteral("A"), pages);
    for (int k = narrowEvery; narrowEvery > 0 && k <= pages; k += narrowEvery)
        def.replace(QStringLiteral("<PAGEDEF ID=\"%1\"><R>0,0,21000,29700</R>").arg(k),
                    QStringLiteral("<PAGEDEF ID=\"%1\"><R>0,0,14800,21000</R>").arg(k));
    return QStringLiteral("<root>") + def + test::BarsDocument(QStringLiteral("D"), QStringLiteral("A")) +
           QStringLiteral("</root>");
}

} // namespace

// Fitted to the width: the widest row fills the window less its margins of
// 5 pixels, every page at the one scale; beside the vertical bar when the
// pages are taller than the window, so no horizontal bar is needed; the
// pages of a row spread so that the last ends at the right margin; the
// panels' own margins stay blank around their pages.
TEST(DocumentViewerFit, TheWidestRowFillsTheWindowBesideTheBarTheRowsSpreadAndMarginsStayBlank)
{
    struct Case {
        const char* what;
        int pages, narrowEvery, columns, marginX, marginY;
        QSize size;
        bool vertical;
    };
    const Case cases[] = {
        {"one a row, a narrow second page, all in view", 2, 2, 1, 0, 0, {600, 1800}, false},
        {"one a row, taller than the window", 3, 2, 1, 0, 0, {600, 500}, true},
        {"three a row, seven pages", 7, 0, 3, 0, 0, {900, 700}, true},
        {"margins of 12 and 8", 2, 0, 2, 12, 8, {800, 600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        afi2::TAFI2Formuls set;
        ASSERT_TRUE(set.LoadFromStrings(MixedPages(c.pages, c.narrowEvery)));
        TAFI2VCLDocumentViewer viewer;
        viewer.ColumnPageCount = c.columns;
        viewer.PanelsMarginX = c.marginX;
        viewer.PanelsMarginY = c.marginY;
        viewer.resize(c.size);
        viewer.show();
        viewer.SetFormuls(&set);
        QApplication::processEvents();
        ASSERT_EQ(viewer.PagePanelsCount(), c.pages);
        EXPECT_EQ(viewer.verticalScrollBar()->isVisible(), c.vertical);
        EXPECT_FALSE(viewer.horizontalScrollBar()->isVisible());
        const int client = viewer.viewport()->width();
        EXPECT_EQ(client, viewer.contentsRect().width() - (c.vertical ? viewer.verticalScrollBar()->width() : 0));
        const double scale = viewer.PagePanels(0)->ScaleX;
        int widest = 0;
        for (int i = 0; i < viewer.PagePanelsCount(); ++i) {
            SCOPED_TRACE(i);
            const TAFI2PagePanel* p = viewer.PagePanels(i);
            EXPECT_DOUBLE_EQ(p->ScaleX, scale);
            const QRect window = viewer.PanelWindow(*p);
            EXPECT_EQ(p->Bounds.left() - window.left(), c.marginX);
            EXPECT_EQ(p->Bounds.top() - window.top(), c.marginY);
            widest = std::max(widest, window.right());
            const bool firstOfRow = i % c.columns == 0;
            const bool lastOfFullRow = i % c.columns == c.columns - 1;
            if (firstOfRow) {
                EXPECT_EQ(window.left(), TAFI2VCLDocumentViewer::kLeft);
            }
            if (i < c.columns) {
                EXPECT_EQ(window.top(), TAFI2VCLDocumentViewer::kTop);
            }
            // The last page of a full row ends five pixels from the edge.
            if (c.columns > 1 && lastOfFullRow) {
                EXPECT_EQ(window.right(), client - 1 - TAFI2VCLDocumentViewer::kRight);
            }
        }
        // The widest row fills the width, within the pages' rounding.
        EXPECT_LE(widest, client - 1 - TAFI2VCLDocumentViewer::kRight);
        EXPECT_GE(widest, client - 1 - TAFI2VCLDocumentViewer::kRight - 3 * c.columns);
        if (c.marginX > 0) {
            QDir().mkpath(QStringLiteral(SHOT_DIR));
            ASSERT_TRUE(viewer.grab().save(QStringLiteral(SHOT_DIR "/document_viewer_margins.png")));
            // Blank paper between the window's edge and the page's bars.
            const QImage shot = viewer.grab().toImage();
            const TAFI2PagePanel* p = viewer.PagePanels(0);
            EXPECT_EQ(shot.pixelColor(viewer.PanelWindow(*p).topLeft() + QPoint(2, 2)), QColor(Qt::white));
        }
    }
}

// Page Down and Up move by the window's height, the arrows by a tenth of
// it, the wheel by its own distance; a resize lays the pages out 50 ms
// later, once; the layers read back as every layer of the set.
TEST_F(PrintWindowTest, TheViewerScrollsByKeysAndWheelAndLaysOutAfterAResize)
{
    TAFI2VCLDocumentViewer viewer;
    showViewer(viewer, {600, 400});
    QScrollBar* v = viewer.verticalScrollBar();
    ASSERT_TRUE(v->isVisible());
    const int h = viewer.viewport()->height();
    struct Step {
        int key, delta;
    };
    for (const Step& s : {Step{Qt::Key_PageDown, h}, Step{Qt::Key_Down, h / 10}, Step{Qt::Key_Up, -(h / 10)},
                          Step{Qt::Key_PageUp, -h}}) {
        v->setValue(2 * h);
        const int from = v->value();
        QKeyEvent key(QEvent::KeyPress, s.key, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &key);
        EXPECT_EQ(v->value(), from + s.delta) << s.key;
    }
    v->setValue(500);
    QWheelEvent wheel(QPointF(100, 100), QPointF(viewer.viewport()->mapToGlobal(QPoint(100, 100))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer.viewport(), &wheel);
    EXPECT_EQ(v->value(), 620);

    // Wider: the pages wait for the window to settle, then fill it.
    const TAFI2PagePanel* first = viewer.PagePanels(0);
    const int width = first->Bounds.width();
    viewer.resize(900, 400);
    QApplication::processEvents();
    EXPECT_TRUE(viewer.UpdateTimer()->isActive());
    EXPECT_EQ(first->Bounds.width(), width);
    waitMs(80);
    EXPECT_FALSE(viewer.UpdateTimer()->isActive());
    EXPECT_GT(first->Bounds.width(), width + 250);
    EXPECT_EQ(viewer.PagePanels(0), first) << "a layout keeps the panels";

    // Every layer of the set when none was chosen; a choice reaches every page.
    const QStringList all = viewer.VisibleLayersSymbols().split(u',');
    EXPECT_TRUE(all.contains(QStringLiteral("bg")) && all.contains(QStringLiteral("dt"))) << all.join(u',').toStdString();
    viewer.SetVisibleLayersSymbols(QStringLiteral("\"dt\""));
    for (int i = 0; i < viewer.PagePanelsCount(); ++i)
        EXPECT_EQ(viewer.PagePanels(i)->VisibleLayers, QStringList{QStringLiteral("dt")});
    viewer.SetPageLabelsVisible(true);
    EXPECT_TRUE(viewer.PageLabelsVisible());
    EXPECT_EQ(viewer.PagePanels(0), first);
}

// Made again with fewer pages, the viewer lets go of a page whose box is
// being edited: the editor goes with it.
TEST_F(PrintWindowTest, APageThatGoesTakesItsOpenEditorWithIt)
{
    TAFI2VCLDocumentsEditor editor;
    showViewer(editor, {700, 500});
    const TAFI2PagePanel* page1 = editor.PagePanels(0);
    const QRect name = page1->FieldRect(QStringLiteral("11"));
    ASSERT_TRUE(editor.OpenEdit(name.center() + page1->Bounds.topLeft()));
    ASSERT_TRUE(editor.Editor());
    // Only the PIT/O's pages are left.
    editor.PagesSpecification = u'"' + set->Formuls().FormulData(1)->ID() + u'"';
    editor.UpdatePanels();
    EXPECT_EQ(editor.Editor(), nullptr);
    EXPECT_EQ(editor.EditPanel(), nullptr);
    editor.UpdatePanelsPosition();
    QApplication::processEvents();
    EXPECT_GT(editor.PagePanelsCount(), 0);
}

TEST(DocumentViewerPages, TheSpecificationChoosesPagesAndShowsClonesUnderFurtherNumbers)
{
    // Page 2 of form A may be cloned without limit.
    QString def = test::BarsDefinition(QStringLiteral("A"), 3);
    def.replace(QStringLiteral("<PAGEDEF ID=\"2\">"), QStringLiteral("<PAGEDEF ID=\"2\"><CLX>-1</CLX>"));
    afi2::TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QStringLiteral("<root>") + def + test::BarsDocument(QStringLiteral("D"), QStringLiteral("A")) +
                                    QStringLiteral("</root>")));
    TAFI2VCLDocumentViewer viewer;
    viewer.resize(600, 400);
    viewer.SetFormuls(&set);
    ASSERT_EQ(viewer.PagePanelsCount(), 3) << "every page without a specification";

    struct Case {
        const char* spec;
        std::vector<Shown> pages; // 0 for a clone's page, checked apart
    };
    const Case cases[] = {
        {"\"D=3=3,1=1\"", {{3, 3}, {1, 1}}},
        {"D", {{1, 1}, {2, 2}, {3, 3}}},
        {"D=1=1;4", {{1, 1}}}, // page 1 takes no clones
        {"D=9=1 X=1=1", {}}, // no such page, no such document
        {"D=2=0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        viewer.PagesSpecification = QString::fromLatin1(c.spec);
        viewer.UpdatePanels();
        EXPECT_EQ(shown(viewer), c.pages);
    }

    viewer.PagesSpecification = QStringLiteral("D=2=2;5;6");
    viewer.UpdatePanels();
    ASSERT_EQ(viewer.PagePanelsCount(), 3);
    const std::vector<Shown> first = shown(viewer);
    EXPECT_EQ(first[0], (Shown{2, 2}));
    afi2::TAFI2FormulDefinition* a = set.FormulDataByID(QStringLiteral("D"))->FormulDefinition();
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(first[size_t(k)].pageNum, k == 1 ? 5 : 6);
        auto* clone = dynamic_cast<afi2::TAFI2ClonePageDefinition*>(a->PageDefByID(first[size_t(k)].pageDefID));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->SourcePageDefinition()->ID(), 2);
    }
    EXPECT_NE(first[1].pageDefID, first[2].pageDefID);
    // Made again, the panels show the same clones: none is added.
    const int pages = a->PageDefCount();
    viewer.UpdatePanels();
    EXPECT_EQ(shown(viewer), first);
    EXPECT_EQ(a->PageDefCount(), pages);
}

TEST_F(PrintWindowTest, ADragOutsideTheViewerGoesOnScrollingUntilTheButtonIsReleased)
{
    TAFI2VCLDocumentViewer viewer;
    viewer.Scale = 100;
    showViewer(viewer, {500, 400});
    QScrollBar* v = viewer.verticalScrollBar();
    ASSERT_GT(v->maximum(), 1000) << viewer.PagePanelsCount() << " pages, " << viewer.widget()->height() << " high";
    v->setValue(v->maximum() / 2);
    const int start = v->value();
    QWidget* pages = viewer.widget();
    const QPoint inside = pages->mapFrom(viewer.viewport(), QPoint(250, 200));
    mouse(pages, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    // Below the window: the pages follow the mouse down, on and on.
    const QPoint below = pages->mapFrom(viewer.viewport(), QPoint(250, viewer.viewport()->height() + 40));
    mouse(pages, QEvent::MouseMove, below, Qt::LeftButton);
    waitMs(220);
    const int moved = v->value();
    EXPECT_LT(moved, start - 80 * 2) << "at least two steps of twice the distance";
    mouse(pages, QEvent::MouseButtonRelease, below, Qt::NoButton);
    waitMs(120);
    EXPECT_EQ(v->value(), moved) << "released: it stops";
}

// A press and release within 3 pixels is a click at the press point; a
// longer way is a drag. A held button shows the move cursor after half a
// second.
TEST_F(PrintWindowTest, ATwoPixelDragIsAClickAndAHeldButtonShowsTheMoveCursor)
{
    TAFI2VCLDocumentViewer viewer;
    viewer.Scale = 100;
    showViewer(viewer, {500, 400});
    QList<QPoint> clicks;
    viewer.OnMouseClick = [&](QPoint at, bool& used) {
        clicks << at;
        used = true;
    };
    QWidget* pages = viewer.widget();
    const QPoint from = pages->mapFrom(viewer.viewport(), QPoint(200, 200));
    struct Case {
        QPoint way;
        bool click;
    };
    for (const Case& c : {Case{{2, -2}, true}, Case{{3, 3}, true}, Case{{4, 0}, false}, Case{{0, -6}, false}}) {
        SCOPED_TRACE(c.way.x() * 100 + c.way.y());
        clicks.clear();
        viewer.horizontalScrollBar()->setValue(0);
        viewer.verticalScrollBar()->setValue(0);
        const QPoint start = pages->mapFrom(viewer.viewport(), QPoint(200, 200));
        // The mouse stays where it is on the screen while the pages move under it.
        const QPoint screen = pages->mapToGlobal(start);
        auto at = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(pages->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(pages, &e);
        };
        at(QEvent::MouseButtonPress, screen, Qt::LeftButton);
        at(QEvent::MouseMove, screen + c.way, Qt::LeftButton);
        at(QEvent::MouseButtonRelease, screen + c.way, Qt::NoButton);
        ASSERT_EQ(clicks.size(), c.click ? 1 : 0);
        if (c.click) {
            // Where the press was on the screen, on the pages as they now lie.
            EXPECT_EQ(clicks.front(), pages->mapFromGlobal(screen));
        }
    }
    mouse(pages, QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_NE(pages->cursor().shape(), viewer.MovePageCursor);
    waitMs(600);
    EXPECT_EQ(pages->cursor().shape(), viewer.MovePageCursor);
    mouse(pages, QEvent::MouseButtonRelease, from, Qt::NoButton);
    EXPECT_EQ(pages->cursor().shape(), Qt::ArrowCursor);
}
