#pragma once
// Headless drawing of a document's page at a zoom, at 96 dots per inch:
// what the page view shows at that zoom on a common screen.
#include <QImage>

namespace orv {

class TFormulData;

// A null image for a page the document does not have.
QImage RenderFormPage(TFormulData& data, int page, double zoomPercent, int aliasLevel);

} // namespace orv
