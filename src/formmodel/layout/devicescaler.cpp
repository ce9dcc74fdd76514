/*
 * Fills a TScaler with ratios between device pixels and tenths of a millimetre. Creating and
 * updating both take their numbers from deviceFactors and finish with setAspect. They differ in
 * the vertical denominator, which creation cuts and update rounds: 300 mm at 70 percent is
 * 4285.71, giving 4285 and 4286.
 */
#include "formmodel/layout/devicescaler.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orv {

namespace {

int clampToInt(double v) {
    // Converting a double outside the range of int is undefined, so the value is clamped first;
    // clamp cannot handle NaN, hence the 0.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

struct Factors {
    int nx, dx, ny;
    double dy; // before cutting or rounding
};

Factors deviceFactors(const TDeviceMetrics& dc, double yPercent) {
    int w = dc.HorzSize, h = dc.VertSize;
    const int nx = dc.HorzRes, ny = dc.VertRes;
    // a screen with square pixels: both axes take the smaller density
    if (dc.RasterDisplay && dc.AspectX == dc.AspectY && w > 0 && h > 0 && nx > 0 && ny > 0) {
        // For 1920 by 1080 pixels on 480 by 300 mm the densities are 4 and 3.6, so w becomes 1920
        // / 3.6 = 533.
        const double densX = double(nx) / w, densY = double(ny) / h;
        if (densY >= densX)
            h = clampToInt(std::nearbyint(ny / densX));
        else
            w = clampToInt(std::nearbyint(nx / densY));
    }
    if (yPercent == 0)
        yPercent = 100;
    return {nx, clampToInt(w * 10.0), ny, 100.0 / yPercent * (h * 100.0 / 10)};
}

void setAspect(TScaler& s, const TDeviceMetrics& dc, bool useAspect) {
    if (useAspect) {
        s.SetAx(dc.AspectX);
        s.SetAy(dc.AspectY);
    } else {
        s.SetAx(1);
        s.SetAy(1);
    }
    // A zero aspect cannot serve as a divisor, so both ratios fall back to 1.
    if (useAspect && dc.AspectX != 0 && dc.AspectY != 0) {
        s.SetAspectY(double(dc.AspectY) / dc.AspectX);
        s.SetAspectX(double(dc.AspectX) / dc.AspectY);
    } else {
        s.SetAspectY(1);
        s.SetAspectX(1);
    }
}

} // namespace

std::unique_ptr<TScaler> CreateDeviceScaler(const TDeviceMetrics& dc, bool useAspect, double yPercent) {
    const Factors f = deviceFactors(dc, yPercent);
    auto s = std::make_unique<TScaler>(f.nx, f.dx, f.ny, clampToInt(std::trunc(f.dy)));
    setAspect(*s, dc, useAspect);
    return s;
}

void UpdateDeviceScaler(TScaler* scaler, const TDeviceMetrics& dc, bool useAspect, double yPercent) {
    if (!scaler)
        return;
    const Factors f = deviceFactors(dc, yPercent);
    scaler->SetNominatorX(f.nx);
    scaler->SetDenominatorX(f.dx);
    scaler->SetNominatorY(f.ny);
    scaler->SetDenominatorY(clampToInt(std::nearbyint(f.dy)));
    setAspect(*scaler, dc, useAspect);
}

} // namespace orv
