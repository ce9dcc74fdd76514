#pragma once
// Design units (0.01 mm) to device pixels and back, per axis, with integer
// ratios.
#include "printdef/model/afi2syntax.h"

#include <QRect>
#include <QSize>

namespace orv::afi2 {

// 64-bit product divided, halves away from zero; -1 for a zero divisor or
// a result beyond 32 bits.
int MulDiv(int a, int b, int c);

class TAFI2Scaler {
public:
    // With dpi > 0: a device of that resolution at a zoom in percent; with
    // dpi 0: plain factors (1 = unchanged) to five decimals.
    TAFI2Scaler(double scaleX, double scaleY, int dpiX = 0, int dpiY = 0);
    void Update(double scaleX, double scaleY, int dpiX, int dpiY);
    void SetArgs(long double numX, long double denX, long double numY, long double denY);

    QPoint LogToPix(QPoint p) const;
    TPoints LogToPix(const TPoints& pts) const;
    QRect LogToPix(const QRect& r) const;
    QSize LogToPix(QSize s) const;
    QPoint PixToLog(QPoint p) const;
    QRect PixToLog(const QRect& r) const;
    QSize PixToLog(QSize s) const;
    bool Isproportional() const;

    int NumeratorX() const { return FNumeratorX; }
    int DenominatorX() const { return FDenominatorX; }
    int NumeratorY() const { return FNumeratorY; }
    int DenominatorY() const { return FDenominatorY; }
    int PrecisionMM = 1000;

private:
    int FNumeratorX = 1, FDenominatorX = 1, FNumeratorY = 1, FDenominatorY = 1;
};

} // namespace orv::afi2
