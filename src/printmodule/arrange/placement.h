#pragma once
// Sizing, turning and placing the page panels of one sheet, on a printer or
// on the preview.
#include "printmodule/arrange/pagepanel.h"
#include "printmodule/arrange/pagessetup.h"
#include "printmodule/printers/printers.h"

#include "printdef/canvas/scaler.h"

#include <vector>

namespace orv::print {

struct TSheetPlacement {
    std::vector<TAFI2PagePanel*> Panels; // one per slot, in slot order
    const TPagesSetup* Setup = nullptr;
    int SheetIndex = 0;
    bool DualPagesMode = false;
    TPrinterMargins Margins;
    double ZoomX = 100, ZoomY = 100;
    // pix() and design(): the device at the zoom.
    afi2::TAFI2Scaler Scaler{100, 100, 96, 96};
    QPoint Origin;
    bool PixelPush = false;
    // Only the data layer printed (preprinted forms): the true size stays.
    bool DataLayerOnly = false;
};

// The scale a method uses; a stored scale of 0 (never written by us, but
// readable from a text) prints at 100 %.
TScaleXY ScaleOfMethod(TPageScaleMethod method, TScaleXY stored);

void PlacePagesOnSheet(TSheetPlacement& in);

// Whether a comma text of layer symbols holds the data layer alone.
bool IsDataLayerOnly(const QString& visibleLayersSymbols);

} // namespace orv::print
