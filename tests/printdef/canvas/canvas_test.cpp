/*
 * Checks the arithmetic that turns layout units, 2540 to the inch, into device pixels, and the
 * canvas that applies it as a matrix. Tests that only measure or read back the transform give the
 * canvas a null painter. Where exact widths are expected, a logging canvas with fixed character
 * widths is used instead of a real font. The one test that draws sets the transform, the font and
 * the colour before its text, since each shapes what lands in the image.
 */
#include "printdef/canvas/canvas.h"
#include "printdef/canvas/scaler.h"

#include "fakecanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

TEST(Afi2Scaler, DeviceAndPlainFactors)
{
    // The factor is percent times dpi over 100 * 2540, here 30000 / 254000. An A4 page of 21000 by
    // 29700 units gives 2480.3 by 3507.9, rounded to 2480 by 3508.
    TAFI2Scaler s(100, 100, 300, 300);
    EXPECT_EQ(s.NumeratorX(), 30000);
    EXPECT_EQ(s.DenominatorX(), 254000);
    EXPECT_EQ(s.LogToPix(QPoint(21000, 29700)), QPoint(2480, 3508));
    EXPECT_TRUE(s.Isproportional());
    EXPECT_FALSE(TAFI2Scaler(100, 100, 300, 600).Isproportional());

    TAFI2Scaler plain(1.5, 0.5);
    EXPECT_EQ(plain.NumeratorX(), 150000);
    EXPECT_EQ(plain.NumeratorY(), 50000);
    EXPECT_EQ(plain.LogToPix(QPoint(100, 100)), QPoint(150, 50));

    // Zeros as second and fourth arguments leave the point as it was, not at the -1 that MulDiv
    // returns for a zero divisor. A scale of 0 percent, in contrast, sends each point to the
    // origin.
    TAFI2Scaler z(1, 1);
    z.SetArgs(7, 0, 9, 0);
    EXPECT_EQ(z.LogToPix(QPoint(123, 45)), QPoint(123, 45));
    EXPECT_EQ(TAFI2Scaler(0, 0, 300, 300).LogToPix(QPoint(500, 500)), QPoint(0, 0));
}

TEST(Afi2Scaler, MulDivRoundsHalvesAway)
{
    // 2.5 goes to 3 and -2.5 to -3. A zero divisor and a result beyond 32 bits, here 8000000000,
    // both give -1, so a caller can't tell them from a true -1.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(2000000000, 4, 1), -1);
}

TEST(Afi2Canvas, RotationMatrix)
{
    // Angles are in tenths of a degree, so 900 is a quarter turn. The point (1000, 0) lands about
    // 37.8 pixels above the offset (7, 9): text turned this way runs up the page. -900 and 2700
    // must give the same matrix.
    TAFI2CustomCanvas c(nullptr, 96, 96);
    c.SetTransform(ScaleXY(100, 100), 900, QPoint(7, 9));
    const double k = 9600.0 / 254000.0;
    const QTransform& t = c.WorldTransform();
    EXPECT_NEAR(t.m11(), 0, 1e-12);
    EXPECT_NEAR(t.m12(), -k, 1e-12);
    EXPECT_NEAR(t.m21(), k, 1e-12);
    EXPECT_NEAR(t.m22(), 0, 1e-12);
    EXPECT_EQ(t.dx(), 7);
    EXPECT_EQ(t.dy(), 9);
    TAFI2CustomCanvas d(nullptr, 96, 96), e(nullptr, 96, 96);
    d.SetTransform(ScaleXY(100, 100), -900, QPoint(7, 9));
    e.SetTransform(ScaleXY(100, 100), 2700, QPoint(7, 9));
    EXPECT_NEAR(d.WorldTransform().m12(), e.WorldTransform().m12(), 1e-12);
    EXPECT_NEAR(d.WorldTransform().m12(), k, 1e-12);
}

TEST(Afi2Canvas, TransformStackRestoresAndIgnoresAnEmptyRestore)
{
    TAFI2CustomCanvas c(nullptr, 300, 300);
    c.TransformRestore(); // nothing stored: ignored
    c.SetTransform(ScaleXY(100, 100), 0, QPoint(1, 2));
    c.TransformStore();
    c.SetTransform(ScaleXY(50, 50), 900, QPoint(3, 4));
    c.TransformRestore();
    EXPECT_EQ(c.LastDXYTransform(), QPoint(1, 2));
    EXPECT_EQ(c.LastRotateTransform(), 0);
    EXPECT_DOUBLE_EQ(c.WorldTransform().m11(), 30000.0 / 254000.0);
}

TEST(Afi2Canvas, AddPitchSpreadsTheDifference)
{
    test::TLoggingCanvas c;
    const QString text = QStringLiteral("AB CD");
    struct Case {
        int present, wanted;
        bool gaps;
        TIntegerDynArray expected;
    } cases[] = {
        {50, 58, false, {12, 12, 10, 12, 10, 0}},
        {50, 58, true, {10, 10, 16, 10, 10, 0}},
        {50, 50, false, {10, 10, 8, 10, 10, 0}},
    };
    // Characters are 10 wide and the blank 8. The 8 units missing go 2 each to the first four
    // characters, or all to the blank when gaps is set (8 + 8 = 16). The last character is not
    // widened.
    for (const Case& k : cases) {
        TIntegerDynArray pitch(6, 0);
        EXPECT_TRUE(c.CalcAddPitch(text, k.present, k.wanted, pitch, k.gaps));
        EXPECT_EQ(pitch, k.expected) << k.wanted << k.gaps;
    }
    // Remaining units spread evenly: L = H = 10, three units left.
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    TIntegerDynArray p10(11, 0);
    c.CalcAddPitch(ten, 100, 103, p10, false);
    EXPECT_EQ(p10, (TIntegerDynArray{10, 11, 10, 11, 10, 10, 11, 10, 10, 10, 0}));

    // With no blank to widen, the natural widths stay. Empty text succeeds and leaves the array
    // alone; a single character that would need widening fails and its entry is zeroed.
    TIntegerDynArray none(6, 0);
    EXPECT_TRUE(c.CalcAddPitch(QStringLiteral("ABCDE"), 50, 58, none, true));
    EXPECT_EQ(none, (TIntegerDynArray{10, 10, 10, 10, 10, 0}));
    TIntegerDynArray untouched{5};
    EXPECT_TRUE(c.CalcAddPitch(QString(), 0, 10, untouched, false));
    EXPECT_EQ(untouched, TIntegerDynArray{5});
    EXPECT_FALSE(c.CalcAddPitch(QStringLiteral("A"), 10, 20, untouched, false));
    EXPECT_EQ(untouched, TIntegerDynArray{0});
}

TEST(Afi2Canvas, WidthCacheAsksOncePerTextAndAgainAfterAFont)
{
    test::TLoggingCanvas c;
    const QString t = QStringLiteral("Łódź");
    for (QChar ch : t)
        c.GetFontWidth(ch, t);
    // One range query for ó..d, one each for the two characters above 255.
    EXPECT_EQ(c.DeviceQueries(), 3);
    c.GetFontWidth(u'Ł', t);
    EXPECT_EQ(c.DeviceQueries(), 3);
    // Setting a font drops the cached widths, even those asked for a moment ago, so d costs a
    // fourth query.
    c.UseLogFont(TLogFont{});
    c.GetFontWidth(u'd', t);
    EXPECT_EQ(c.DeviceQueries(), 4);
}

TEST(Afi2Canvas, RealFontMetrics)
{
    // Liberation Sans at a cell height of 400 units (4 mm).
    TAFI2CustomCanvas c(nullptr, 300, 300);
    TLogFont f;
    f.lfHeight = 400;
    f.lfFaceName = QStringLiteral("Arial");
    c.UseLogFont(f);
    EXPECT_NEAR(c.TextHeight(QStringLiteral("X")), 400, 2);
    const int w = c.TextWidth(QStringLiteral("MMMM"));
    EXPECT_GT(w, 4 * 250);
    EXPECT_GE(c.AscentCorrection(), 0);
    // Condensing to half the average width narrows the text about by half.
    TLogFont narrow = f;
    c.UseLogFont(narrow);
    const int natural = c.TextWidth(QStringLiteral("abcdefgh"));
    // An average width of one unit, against a cell 400 high, squeezes the letters to under a tenth
    // of their natural width.
    narrow.lfWidth = 1;
    c.UseLogFont(narrow);
    EXPECT_LT(c.TextWidth(QStringLiteral("abcdefgh")), natural / 10);
}

TEST(Afi2Canvas, DrawsTextIntoAnImage)
{
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TAFI2CustomCanvas c(&p, 300, 300);
    c.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
    TLogFont f;
    f.lfHeight = 500;
    f.lfFaceName = QStringLiteral("Arial");
    c.UseLogFont(f);
    c.UseTextColor(qRgb(0, 0, 0));
    c.TextOut(100, 100, QStringLiteral("PIT-37"));
    p.end();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 50);
}

} // namespace
} // namespace orv::afi2
