/*
 * Builds the XML text of a filled document and draws one of its pages to an image. Drawing records
 * the page against a measuring canvas, then replays the chosen layers on a canvas of the same
 * resolution, so text is laid out for the pixels it lands on.
 */
#include "printdef/painter/printrender.h"

#include "printdef/canvas/scaler.h"
#include "printdef/elements/elements.h"

#include <QPainter>

namespace orv::afi2 {

namespace {
// Quotes are doubled and added first and escaped last, so the outer ones become XML entities too:
// a"b turns into "a""b" before escaping.
QString item(QString s)
{
    s.replace(u'"', QStringLiteral("\"\""));
    return (u'"' + s + u'"').toHtmlEscaped();
}
} // namespace

QString DocumentDataText(const QString& id, const QString& symbol, const QString& version,
                         const QList<std::pair<QString, QString>>& values)
{
    QString doc = QStringLiteral("<DOCDATA ID=\"%1\"><FDS>%2</FDS><FDV>%3</FDV>")
                      .arg(id.toHtmlEscaped(), item(symbol), item(version));
    for (const auto& [box, text] : values)
        doc += QStringLiteral("<S S=\"%1\"><VV>%2</VV></S>").arg(box.toHtmlEscaped(), item(text));
    return doc + QStringLiteral("</DOCDATA>");
}

QImage RenderPrintPage(TAFI2Formuls& set, const QString& formulDataID, int pageID, int dpi, const QStringList& layers)
{
    TAFI2FormulData* doc = set.FormulDataByID(formulDataID);
    TAFI2FormulDesign* design = doc ? doc->FormulDesign() : nullptr;
    TAFI2PageDefinition* page = design ? design->PageDefByID(pageID) : nullptr;
    if (!page || dpi <= 0)
        return {};
    QRect sheet = page->PageRect();
    if (sheet.isEmpty()) // a page without its rectangle stands for A4
        sheet = QRect(QPoint(0, 0), QPoint(21000, 29700));
    const TAFI2Scaler scaler(100, 100, dpi, dpi);
    // The corner serves as the size because the sheet is measured from the origin. QRect's width
    // counts both edges and would give 21001 for a right edge of 21000.
    const QPoint size = scaler.LogToPix(sheet.bottomRight());
    QImage img(std::max(1, size.x()), std::max(1, size.y()), QImage::Format_RGB32);
    img.fill(Qt::white);
    TAFI2MetaGraphic meta;
    TAFI2CustomCanvas measure(nullptr, dpi, dpi);
    TPaintParams params{&meta, &measure, formulDataID};
    RecordPage(*page, params);
    QPainter p(&img);
    TAFI2CustomCanvas canvas(&p, dpi, dpi);
    canvas.SetTransform(ScaleXY(100, 100), 0, QPoint(0, 0));
    for (const QString& l : layers)
        meta.AddActiveLayer(l);
    meta.SetCanvas(&canvas);
    meta.Play();
    return img;
}

} // namespace orv::afi2
