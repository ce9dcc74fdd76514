#pragma once
// One form page of a document drawn at a scale and a rotation on any
// painter: the page is recorded once and replayed at the device's
// resolution. A simulating panel stands for the empty half of a spread; it
// only lends its neighbour's size.
#include "printdef/canvas/scaler.h"
#include "printdef/meta/metagraphic.h"

#include <QRect>
#include <QRegion>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace orv::afi2 {
class TAFI2BasicGraph;
class TAFI2FieldDefinition;
class TAFI2Formuls;
class TAFI2PageDefinition;
class TCorrectPositions;
}

namespace orv::print {

// A panel's scale in percent: a page at 0 or below would vanish, so such a
// value becomes 1.
class TPanelScale {
public:
    TPanelScale(double percent = 100) : FValue(percent > 0 ? percent : 1) {}
    TPanelScale& operator=(double percent)
    {
        FValue = percent > 0 ? percent : 1;
        return *this;
    }
    operator double() const { return FValue; }

private:
    double FValue;
};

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
    afi2::TAFI2Formuls* Formuls() const { return FFormuls; }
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
    TPanelScale ScaleX = 100, ScaleY = 100;
    int RotateAngle = 0;
    QStringList VisibleLayers{QStringLiteral("bg"), QStringLiteral("dt")};
    // The panel's place in its owner's pixels; the page stands in it at
    // DXY, the margins from its top-left corner.
    QRect Bounds;
    bool Visible = false;
    // A new size refits the scale (see the Adjust flags) unless
    // DisableAdjustPage is set, which this one resize then clears.
    void SetBounds(int left, int top, int width, int height);
    void Resize(int width, int height) { SetBounds(Bounds.left(), Bounds.top(), width, height); }
    QRect ClientRect() const { return {QPoint(0, 0), Bounds.size()}; }
    int MarginX = 0, MarginY = 0;
    QPoint DXY() const { return {MarginX, MarginY}; }

    // Fitting the scale to the client area: to its width, to its height,
    // and one scale for both axes (the last on by default).
    bool AdjustHorz() const { return FAdjustHorz; }
    bool AdjustVert() const { return FAdjustVert; }
    bool AdjustProp() const { return FAdjustProp; }
    void SetAdjustHorz(bool on);
    void SetAdjustVert(bool on);
    void SetAdjustProp(bool on);
    int DisableAdjustPage = 0;
    void AdjustPage();
    // The panel takes the size of its page and margins when it paints.
    bool AutoSize = false;
    // With AutoSize, resizes a panel of another size and answers true (the
    // owner lays out and paints again); false without a page.
    bool AdjustPanelSize();

    // The turned page at a scale, from (0, 0); empty without a page.
    QRect GetRect(double scaleX, double scaleY) const;
    // The outer size a panel needs for the page at a scale: the page and
    // twice the margins.
    QRect GetWindowRect(double scaleX, double scaleY) const;
    // The unturned page in design units, and in pixels at 100 %.
    QSize SizeOrgLog() const;
    QSize SizeOrg() const;
    // Between client pixels and design units at the panel's scale; the
    // page's turn is not undone (the hit tests do that).
    QPoint DPToLP(QPoint p) const;
    QRect DPToLP(const QRect& r) const;
    QPoint LPToDP(QPoint p) const;
    afi2::TPoints LPToDP(const afi2::TPoints& pts) const;
    QRect LPToDP(const QRect& r) const;

    // The elements under a client point of the turned page (only those
    // with an ID when asked), and the fields they show, each once in
    // element order. A simulating panel has none.
    void GetElementsByPoint(QPoint point, std::vector<afi2::TAFI2BasicGraph*>& elements, bool withIDOnly) const;
    void GetFieldsByPoint(QPoint point, std::vector<afi2::TAFI2FieldDefinition*>& fields) const;
    // Where an editor over a field goes, in client pixels: its field
    // rectangle on this page when it has one (rectangleExists), else the
    // bounds of what shows it; false when nothing of it is here.
    bool FindEditorRect(const afi2::TAFI2FieldDefinition& field, QRect& rect, bool& rectangleExists) const;
    // The same walk giving the corners of what shows the field; with
    // useFieldRectangle a field rectangle's corners alone.
    bool FindPointsForDataField(const afi2::TAFI2FieldDefinition& field, afi2::TPoints& points,
                                bool& rectangleExists, bool useFieldRectangle) const;
    // Gives every field shown on the page without a field rectangle a
    // temporary one (the mouse frames); how many were added.
    int AppendFieldsRectangle();
    // Appends "symbol=caption" of every layer the page's elements use,
    // each once and not when the list has it.
    void GetLayers(QStringList& layers) const;

    // The panel's own paint at its bounds: white, then the page at DXY,
    // within ActiveRGN when a partial repaint left one (it is cleared).
    // An update region in the owner's pixels replaces that region unless
    // it lies within it, so a region survives the paint it caused. False when AdjustPanelSize resized the panel instead.
    bool Paint(QPainter& painter, const QRegion& update = {});
    // The area of the client the next paint replays (empty: all).
    QRegion ActiveRGN;
    // Record the page but do not draw it.
    bool NoPaintTransformOnly = false;
    // Painting for a printer: the panel draws although it is not visible.
    bool ToPrinter = false;
    // The whole panel is drawn at the next paint: its bounds, to update.
    QRegion Repaint();
    // Draws the elements again (laid out anew with transform): the page is
    // recorded again and only their area is replayed. Answers that area in
    // the owner's pixels, for the owner to update; unknown IDs are skipped.
    QRegion Repaint(const std::vector<afi2::TAFI2BasicGraph*>& elements, bool transform);
    QRegion Repaint(const QList<int>& elementIDs);

    // Draws the page with its top-left corner at the given device point;
    // a region (pixels from that corner) limits the replay to it.
    void PaintTo(QPainter& painter, QPoint topLeft, const QRegion& limit = {});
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
    // when the field has nothing on this page or the panel simulates).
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
    void record();
    afi2::TAFI2Scaler scaler() const;
    afi2::TAFI2Formuls* FFormuls;
    QString FFormulDataID;
    int FPageDefID;
    bool FSimulating;
    int FDpiX = 96, FDpiY = 96;
    bool FAdjustHorz = false, FAdjustVert = false, FAdjustProp = true;
    std::unique_ptr<afi2::TAFI2MetaGraphic> FMeta;
    int FRecordedDpi = 0;
    QString FFieldsCorrectID;
    mutable std::unique_ptr<afi2::TCorrectPositions> FCorrections;
};

} // namespace orv::print
