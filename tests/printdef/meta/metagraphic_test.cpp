/*
 * Checks how drawing calls are recorded in a TAFI2MetaGraphic and played back: which calls leave a
 * record, how the shift is applied, and which records layers and a region let through. Most tests
 * compare the log of a TLoggingCanvas obtained through replay(); the last one paints into real
 * images. A playback needs its layers, canvas and position set before Play.
 */
#include "printdef/meta/metagraphic.h"

#include "fakecanvas.h"

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

QStringList replay(TAFI2MetaGraphic& g, const QStringList& layers, const QRegion& region = {})
{
    test::TLoggingCanvas c;
    // At 2540 dots per inch one pixel is a hundredth of a millimetre, the unit of the recorded
    // coordinates, so logged numbers equal recorded ones.
    c.SetPainter(nullptr, 2540, 2540);
    c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0)); // one pixel per unit
    // Layers and position are reset so that a graphic can be replayed again without anything left
    // from an earlier run.
    g.ClearLayers();
    for (const QString& l : layers)
        g.AddActiveLayer(l);
    g.SetCanvas(&c);
    g.Position = 0;
    g.Play(region);
    // The canvas is local, so it is detached before it goes out of scope.
    g.SetCanvas(nullptr);
    return c.log;
}

TEST(Afi2MetaGraphic, AttributesRecordOnChangeAndTheFirstAlways)
{
    TAFI2MetaGraphic g;
    g.UseBrush(TLogBrush{}); // solid black: the zero record, still recorded
    g.UseBrush(TLogBrush{});
    EXPECT_EQ(g.Count(), 1);
    TLogPen pen{PS_SOLID, 10, 0};
    // The same pen is recorded a second time because an extended pen came between. The count is
    // then brush, pen, extended pen, pen: 4. One text colour and two layers bring it to 7.
    g.UsePen(pen);
    g.UseExtPen(TExtLogPen{});
    g.UsePen(pen);
    EXPECT_EQ(g.Count(), 4);
    g.SetTextColor(0);
    g.SetTextColor(0);
    g.UseLayer(QStringLiteral("bg"));
    g.UseLayer(QStringLiteral("BG")); // recording is case-sensitive
    EXPECT_EQ(g.Count(), 7);
    EXPECT_EQ(replay(g, {}).first(), QStringLiteral("brush 0 0"));
}

TEST(Afi2MetaGraphic, ShiftAndZeroPitch)
{
    TAFI2MetaGraphic g;
    // SetDXY sets the shift and IncXY adds to it, giving (105,5) for what follows. The text with a
    // zero pitch in the middle leaves no record, while a zero in last place is accepted, hence
    // three records.
    g.SetDXY(QPoint(100, 0));
    g.Rectangle({{0, 0}, {10, 10}});
    g.IncXY(QPoint(5, 5));
    g.Rectangle({{0, 0}, {10, 10}});
    g.TextOut(0, 0, QStringLiteral("abc"), {10, 0, 12});
    g.TextOut(0, 0, QStringLiteral("abc"), {10, 12, 0});
    EXPECT_EQ(g.Count(), 3);
    EXPECT_EQ(replay(g, {}), (QStringList{QStringLiteral("rect (100,0) (110,10)"), QStringLiteral("rect (105,5) (115,15)"),
                                          QStringLiteral("text 105,5 \"abc\" [10,12,0]")}));
}

TEST(Afi2MetaGraphic, LayersFilterDrawingButNotAttributes)
{
    TAFI2MetaGraphic g;
    g.Rectangle({{0, 0}, {1, 1}}); // before any layer: always drawn
    g.UseLayer(QStringLiteral("B"));
    g.Rectangle({{2, 2}, {3, 3}});
    TLogFont f;
    f.lfFaceName = QStringLiteral("Arial");
    f.lfHeight = 300;
    g.UseFont(f);
    g.UseLayer(QStringLiteral("a"));
    g.TextOut(50, 50, QStringLiteral("x"), {});
    // Playback matches layer names without regard to case, so "A" shows layer "a". The font was
    // recorded under the hidden layer "B" and is still replayed, as the later text depends on it.
    EXPECT_EQ(replay(g, {QStringLiteral("A")}),
              (QStringList{QStringLiteral("rect (0,0) (1,1)"), QStringLiteral("font Arial 300"),
                           QStringLiteral("text 50,43 \"x\" []")}));
    // No active layer: only what comes before the first layer record.
    TAFI2MetaGraphic h;
    h.Rectangle({{0, 0}, {1, 1}});
    h.UseLayer(QStringLiteral("A"));
    h.Rectangle({{2, 2}, {3, 3}});
    EXPECT_EQ(replay(h, {}), QStringList{QStringLiteral("rect (0,0) (1,1)")});
}

TEST(Afi2MetaGraphic, RegionSkipsRecordsOutsideIt)
{
    TAFI2MetaGraphic g;
    g.Rectangle({{0, 0}, {100, 100}});
    g.Rectangle({{0, 2000}, {100, 2100}});
    const QStringList log = replay(g, {}, QRegion(0, 0, 1000, 1000));
    EXPECT_EQ(log, QStringList{QStringLiteral("rect (0,0) (100,100)")});
}

TEST(Afi2MetaGraphic, ReplaysAtAnyScale)
{
    TAFI2MetaGraphic g;
    g.UseBrush(TLogBrush{BS_SOLID, qRgb(0, 0, 0), 0});
    // Without a pen the fill alone colours pixels, so no outline blurs the edges being tested.
    g.UsePen(TLogPen{PS_NULL, 0, 0});
    g.Rectangle({{1000, 1000}, {2000, 2000}});
    for (int dpi : {100, 300}) {
        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        TAFI2CustomCanvas c(&p, dpi, dpi);
        c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
        g.SetCanvas(&c);
        // Rewound so that the second resolution replays from the first record too.
        g.Position = 0;
        g.Play();
        // Painting has to be finished before the pixels are read.
        p.end();
        // 10 mm to 20 mm: at 100 dpi pixels 39..78, at 300 dpi 118..236.
        const int mid = dpi * 15 * 100 / 2540;
        // The middle of the square, 15 mm, is pixel 59 at 100 dpi and 177 at 300 dpi. A third of
        // that, 19 and 59, lies before the square begins and must have stayed white.
        EXPECT_EQ(qGray(img.pixel(mid, mid)), 0) << dpi;
        EXPECT_EQ(qGray(img.pixel(mid / 3, mid / 3)), 255) << dpi;
    }
}

} // namespace
} // namespace orv::afi2
