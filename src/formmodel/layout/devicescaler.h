#pragma once
// Scalers for a screen or a printer. The user interface fills the metrics
// from QScreen or QPrinter; the arithmetic here needs no device.
#include "formmodel/layout/scaler.h"

#include <memory>

namespace orv {

struct TDeviceMetrics {
    int HorzSize = 0; // millimetres
    int VertSize = 0;
    int HorzRes = 0; // pixels
    int VertRes = 0;
    int AspectX = 0; // relative width and height of a pixel
    int AspectY = 0;
    bool RasterDisplay = false; // a screen, not a printer
};

// Vertical logical values are stretched by yPercent / 100 (0 counts as 100).
std::unique_ptr<TScaler> CreateDeviceScaler(const TDeviceMetrics& dc, bool useAspect, double yPercent);
// The same on an existing scaler, which keeps its saved factors.
void UpdateDeviceScaler(TScaler* scaler, const TDeviceMetrics& dc, bool useAspect, double yPercent);

} // namespace orv
