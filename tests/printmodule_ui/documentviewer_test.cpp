// The document viewer: which pages it shows by its page specification
// (clones of a page under further numbers), and the drag that goes on
// scrolling while the mouse is outside the window.
#include "../printmodule/barsdef.h"
#include "printsetfixture.h"

#include "printdef/model/design.h"
#include "printmodule_ui/documentviewer.h"

#include <QApplication>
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

} // namespace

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
