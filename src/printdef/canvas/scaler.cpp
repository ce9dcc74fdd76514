/*
 * Turns design units into device pixels and back with one integer fraction per axis. Update
 * derives the fractions from zoom and resolution, or from plain factors, and SetArgs rounds and
 * stores them. The LogToPix and PixToLog overloads then pass the stored pairs to MulDiv, with the
 * pair swapped for the way back, so rounding is the same in both directions.
 */
#include "printdef/canvas/scaler.h"

#include <cmath>
#include <limits>

namespace orv::afi2 {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two ints fits in 64 bits, so only the quotient needs a range check. With 5 *
    // 1 / 2, q is 2 and r is 1; twice r reaches c, giving 3, and -5 gives -3.
    const qint64 p = static_cast<qint64>(a) * b;
    qint64 q = p / c;
    const qint64 r = p % c;
    // Halves away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<qint64>(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(q);
}

TAFI2Scaler::TAFI2Scaler(double scaleX, double scaleY, int dpiX, int dpiY)
{
    Update(static_cast<float>(scaleX), static_cast<float>(scaleY), dpiX, dpiY);
}

void TAFI2Scaler::Update(double scaleX, double scaleY, int dpiX, int dpiY)
{
    if (dpiX > 0 && dpiY > 0) {
        // With PrecisionMM 1000 this is 254000. At 600 dpi and zoom 100 the numerator is 60000, so
        // 2540 units, one inch, become 600 pixels.
        const long double den = std::nearbyint(PrecisionMM * 2.54L * 100);
        SetArgs(static_cast<long double>(dpiX) * scaleX, den, static_cast<long double>(dpiY) * scaleY, den);
    } else {
        SetArgs(std::nearbyint(scaleX * 100000.0L), 100000, std::nearbyint(scaleY * 100000.0L), 100000);
    }
}

void TAFI2Scaler::SetArgs(long double numX, long double denX, long double numY, long double denY)
{
    FNumeratorX = static_cast<int>(std::nearbyint(numX));
    FDenominatorX = static_cast<int>(std::nearbyint(denX));
    FNumeratorY = static_cast<int>(std::nearbyint(numY));
    FDenominatorY = static_cast<int>(std::nearbyint(denY));
    // A zero denominator makes the ratio 1.
    if (FDenominatorX == 0)
        FDenominatorX = FNumeratorX;
    if (FDenominatorY == 0)
        FDenominatorY = FNumeratorY;
}

QPoint TAFI2Scaler::LogToPix(QPoint p) const
{
    return {MulDiv(p.x(), FNumeratorX, FDenominatorX), MulDiv(p.y(), FNumeratorY, FDenominatorY)};
}

TPoints TAFI2Scaler::LogToPix(const TPoints& pts) const
{
    TPoints out;
    out.reserve(pts.size());
    for (const QPoint& p : pts)
        out << LogToPix(p);
    return out;
}

QRect TAFI2Scaler::LogToPix(const QRect& r) const
{
    // QRect's right and bottom are inclusive, so the edge one past them is scaled and then stepped
    // back. At factor 0.5, 0..9 becomes 0..4, and adjoining rectangles still adjoin.
    return QRect(LogToPix(r.topLeft()), LogToPix(QPoint(r.right() + 1, r.bottom() + 1)) - QPoint(1, 1));
}

QSize TAFI2Scaler::LogToPix(QSize s) const
{
    return {MulDiv(s.width(), FNumeratorX, FDenominatorX), MulDiv(s.height(), FNumeratorY, FDenominatorY)};
}

QPoint TAFI2Scaler::PixToLog(QPoint p) const
{
    return {MulDiv(p.x(), FDenominatorX, FNumeratorX), MulDiv(p.y(), FDenominatorY, FNumeratorY)};
}

QRect TAFI2Scaler::PixToLog(const QRect& r) const
{
    return QRect(PixToLog(r.topLeft()), PixToLog(QPoint(r.right() + 1, r.bottom() + 1)) - QPoint(1, 1));
}

QSize TAFI2Scaler::PixToLog(QSize s) const
{
    return {MulDiv(s.width(), FDenominatorX, FNumeratorX), MulDiv(s.height(), FDenominatorY, FNumeratorY)};
}

bool TAFI2Scaler::Isproportional() const
{
    // Compares what 1000 units become, so factors 1 and 1.0004 count as equal.
    return MulDiv(1000, FNumeratorX, FDenominatorX) == MulDiv(1000, FNumeratorY, FDenominatorY);
}

} // namespace orv::afi2
