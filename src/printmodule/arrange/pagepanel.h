#pragma once
// One form page of a document drawn at a scale and a rotation on any
// painter: the page is recorded once and replayed at the device's
// resolution. A simulating panel stands for the empty half of a spread; it
// only lends its neighbour's size.
#include "printdef/meta/metagraphic.h"

#include <QRect>
#include <QStringList>

#include <memory>

class QPainter;

namespace orv::afi2 {
class TAFI2Formuls;
class TAFI2PageDefinition;
class TCorrectPositions;
}

namespace orv::print {

class TAFI2PagePanel {
public:
    TAFI2PagePanel(afi2::TAFI2Formuls* formuls, const QString& formulDataID, int pageDefID, bool simulating = false);
    ~TAFI2PagePanel();
    TAFI2PagePanel(const TAFI2PagePanel&) = delete;
    TAFI2PagePanel& operator=(const TAFI2PagePanel&) = delete;

    bool Simulating() const { return FSimulating; }
    // Whether the panel has a page of a definition to draw.
    bool HasPageDef() const { return PageDefinition() != nullptr; }
    afi2::TAFI2PageDefinition* PageDefinition() const;
    const QString& FormulDataID() const { return FFormulDataID; }
    int PageDefID() const { return FPageDefID; }
    // The page's size in 0.01 mm (A4 when the page names none).
    QSize PageSize() const;
    // The turned page at a scale, in device pixels, from (0, 0).
    QRect WindowRect(double scaleX, double scaleY) const;

    void SetDeviceResolution(int dpiX, int dpiY);
    int DpiX() const { return FDpiX; }
    int DpiY() const { return FDpiY; }
    int PageNum = 1;
    double ScaleX = 100, ScaleY = 100;
    int RotateAngle = 0;
    QStringList VisibleLayers{QStringLiteral("bg"), QStringLiteral("dt")};
    QRect Bounds;
    bool Visible = false;
    void SetBounds(int left, int top, int width, int height) { Bounds = QRect(left, top, width, height); }
    // Draws the page with its top-left corner at the given device point.
    void PaintTo(QPainter& painter, QPoint topLeft);
    // The values changed: the next paint lays the page out again.
    void Invalidate();
    // The correction set the page is drawn with (empty: none); the fields'
    // rectangles follow it.
    const QString& FieldsCorrectID() const { return FFieldsCorrectID; }
    void SetFieldsCorrectID(const QString& id);
    // Where the correction set moves the page's elements (null: nowhere);
    // made from the set on first use after every change.
    const afi2::TCorrectPositions* corrections() const;
    // The symbols of the fields under a point of the panel (pixels from its
    // top-left corner), and a field's rectangle in those pixels (empty
    // when the field has nothing on this page).
    QStringList FieldsAt(QPoint point) const;
    QRect FieldRect(const QString& symbol) const;
    // A field's rectangle on this page in design units, where the page
    // itself puts it (no correction); empty when the page does not show it.
    QRect FieldDesignRect(const QString& symbol) const;
    // A rectangle in design units in this panel's pixels.
    QRect DesignToPixels(const QRect& designRect) const;
    // A point of this panel's pixels in design units.
    QPoint PixelsToDesign(QPoint point) const;

private:
    afi2::TAFI2Formuls* FFormuls;
    QString FFormulDataID;
    int FPageDefID;
    bool FSimulating;
    int FDpiX = 96, FDpiY = 96;
    std::unique_ptr<afi2::TAFI2MetaGraphic> FMeta;
    int FRecordedDpi = 0;
    QString FFieldsCorrectID;
    mutable std::unique_ptr<afi2::TCorrectPositions> FCorrections;
};

} // namespace orv::print
