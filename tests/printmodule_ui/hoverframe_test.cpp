// The box under the mouse shows a frame on the page: it follows the mouse
// from box to box, goes when the mouse leaves the pages, and never reaches
// the printed sheet.
#include "../printmodule/fakeprinter.h"
#include "printsetfixture.h"

#include "printdef/elements/elements.h"
#include "printdef/model/design.h"
#include "printdef/model/formuls.h"
#include "printmodule_ui/documentseditor.h"
#include "printmodule_ui/printwindow.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>

using namespace orv;
using namespace orv::print;

namespace {

// Holds a documents editor over the fixture's set and a pointer to its first page panel. The panel
// belongs to the editor, and page1 stays null until showPages runs, so a test must call that
// before the helpers that look at or aim at the page.
struct HoverFrames : PrintWindowTest {
    TAFI2VCLDocumentsEditor editor;
    TAFI2PagePanel* page1 = nullptr;

    void showPages()
    {
        editor.resize(900, 700);
        editor.show();
        // The panels can be asked for only once the editor has its documents, so page1 is taken
        // last.
        editor.SetFormuls(&set->Formuls());
        QApplication::processEvents();
        page1 = editor.PagePanels(0);
    }
    afi2::TAFI2PageDefinition& page() const { return *page1->PageDefinition(); }
    // The field rectangles of a box on the first page.
    std::vector<afi2::TAFI2FieldRectangle*> rectangles(const QString& symbol) const
    {
        // The page keeps elements of several kinds in one list, so the cast picks out the
        // rectangles. A symbol without a match gives an empty list.
        std::vector<afi2::TAFI2FieldRectangle*> out;
        for (afi2::TAFI2Basic* b : page().Elements)
            if (auto* r = dynamic_cast<afi2::TAFI2FieldRectangle*>(b);
                r && r->FieldSymbol.compare(symbol, Qt::CaseInsensitive) == 0)
                out.push_back(r);
        return out;
    }
    int rectangleCount() const
    {
        int n = 0;
        for (afi2::TAFI2Basic* b : page().Elements)
            n += dynamic_cast<afi2::TAFI2FieldRectangle*>(b) != nullptr;
        return n;
    }
    bool framed(const QString& symbol) const
    {
        // One marked rectangle of the box is enough. The mark is a temporary text "mf", looked up
        // by rectangle, document and panel. A box without rectangles also reads as not framed,
        // which is why the tests first check that there are some.
        bool any = false;
        for (afi2::TAFI2FieldRectangle* r : rectangles(symbol))
            any |= page().Design->GetTempTextForElement(r->ID(), page1->FormulDataID(), page1) == u"mf";
        return any;
    }
    void moveOver(const QString& symbol)
    {
        // FieldRect counts from the page's corner while the mouse event needs the widget's
        // coordinates: a centre at (100, 50) on a page whose Bounds start at (20, 10) is sent as
        // (120, 60).
        const QPoint p = page1->FieldRect(symbol).center() + page1->Bounds.topLeft();
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(editor.widget()->mapToGlobal(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor.widget(), &e);
    }
    void leave()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(editor.widget(), &e);
    }
    QImage render() const
    {
        // The page is painted at the image's origin, so a FieldRect can crop the result directly.
        // A new QImage holds undefined pixels; without the white fill two renders could differ by
        // chance.
        QImage img(page1->Bounds.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        page1->PaintTo(p, QPoint(0, 0));
        return img;
    }
};

} // namespace

TEST_F(HoverFrames, TheFrameFollowsTheMouseFromBoxToBoxAndGoesOnLeaving)
{
    showPages();
    const QString a = QStringLiteral("11"), b = QStringLiteral("37");
    ASSERT_FALSE(rectangles(a).empty());
    ASSERT_FALSE(rectangles(b).empty());
    const QRect ra = page1->FieldRect(a), rb = page1->FieldRect(b);
    // The boxes must lie apart, or the frame of one would show in the crop of the other.
    ASSERT_FALSE(ra.intersects(rb));
    const QImage plain = render();

    moveOver(a);
    EXPECT_TRUE(framed(a));
    EXPECT_FALSE(framed(b));
    const QImage overA = render();
    EXPECT_NE(overA.copy(ra), plain.copy(ra));
    EXPECT_EQ(overA.copy(rb), plain.copy(rb));
    QDir().mkpath(QStringLiteral(SHOT_DIR));
    ASSERT_TRUE(editor.grab().toImage().save(QStringLiteral(SHOT_DIR "/hover_frame.png")));

    moveOver(b);
    EXPECT_FALSE(framed(a));
    EXPECT_TRUE(framed(b));
    const QImage overB = render();
    EXPECT_EQ(overB.copy(ra), plain.copy(ra));
    EXPECT_NE(overB.copy(rb), plain.copy(rb));

    // With a button down the pages are dragged: the frame stays put.
    const QPoint p = ra.center() + page1->Bounds.topLeft();
    // For a move Qt reports the held button in buttons(), with button() left at NoButton. The
    // point lies in the first box, so a plain move there would have taken the frame from the
    // second.
    QMouseEvent drag(QEvent::MouseMove, QPointF(p), QPointF(editor.widget()->mapToGlobal(p)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.widget(), &drag);
    EXPECT_TRUE(framed(b));

    leave();
    EXPECT_FALSE(framed(a));
    EXPECT_FALSE(framed(b));
    EXPECT_EQ(render(), plain);
}

TEST_F(HoverFrames, EveryBoxGetsOneRectangleHoweverOftenThePagesAreMade)
{
    showPages();
    const int count = rectangleCount();
    EXPECT_GT(count, 0);
    // The boxes already have their rectangles from showPages, so a further call has none to add.
    EXPECT_EQ(afi2::AppendFieldsRectangle(page()), 0);
    editor.SetFormuls(&set->Formuls());
    // The panel is fetched again because the old pointer need not outlive the second SetFormuls.
    page1 = editor.PagePanels(0);
    EXPECT_EQ(rectangleCount(), count);
    for (const char* box : {"11", "37"})
        EXPECT_EQ(rectangles(QString::fromLatin1(box)).size(), 1u) << box;
}

TEST_F(HoverFrames, PrintingShowsNoFrameAndNoRectangle)
{
    std::shared_ptr<TPrintWindow> window = set->NewPrintWindow();
    auto printed = [&] {
        // A new printer for each run, so Sheets holds that run's pages alone.
        auto fake = std::make_shared<test::FakePrinter>();
        window->Frame().SetPrinter(fake);
        EXPECT_TRUE(window->Frame().Print()) << prompts.texts.join(u'\n').toStdString();
        return fake->Sheets;
    };
    // Printed before showPages, so the reference comes from pages the editor has not touched yet.
    const std::vector<QImage> before = printed();
    ASSERT_FALSE(before.empty());
    // The pages get their rectangles, and a box its frame.
    showPages();
    moveOver(QStringLiteral("11"));
    ASSERT_TRUE(framed(QStringLiteral("11")));
    // Compares the number of sheets as well as the pixels of each.
    EXPECT_EQ(printed(), before);
    window.reset();
}
