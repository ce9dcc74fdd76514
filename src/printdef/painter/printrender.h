#pragma once
// Headless drawing of one page of a print definition with a document's
// values: recorded once, replayed onto an image at the given resolution.
#include "printdef/model/formuls.h"

#include <QImage>
#include <QStringList>

namespace orv::afi2 {

// A document text (DOCDATA) for a definition, its boxes' visible texts given
// as symbol and text; texts are escaped for XML and comma text.
QString DocumentDataText(const QString& id, const QString& symbol, const QString& version,
                         const QList<std::pair<QString, QString>>& values);

// A null image when the set has no such document or page.
QImage RenderPrintPage(TAFI2Formuls& set, const QString& formulDataID, int pageID, int dpi,
                       const QStringList& layers = {QStringLiteral("bg"), QStringLiteral("dt")});

} // namespace orv::afi2
