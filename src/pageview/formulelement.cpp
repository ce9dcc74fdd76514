/*
 * Turns the definitions of a form page into controls that a panel can draw. MakeFormulElement
 * chooses the class by the definition's kind, CreateControls converts logical coordinates to
 * pixels and sets up the element's one control, UpdateData brings in the document's values, and
 * Paint draws the control and then its frame. CreateControls may run again on the same element; it
 * then adjusts the control it has instead of making a new one. Until it has run, or where a field
 * is hidden, there is no control, so the other methods test for it.
 */
#include "pageview/formulelement.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/layout/picturemanager.h"
#include "formmodel/layout/scaler.h"
#include "pageview/formulpanel.h"

#include <QPainter>

#include <algorithm>

namespace orv {

TFormulElement::TFormulElement(TFormulData* data, TSourceElement* source, TFormulPanel* parent, TScaler* scaler)
    : Scaler(scaler), Parent(parent), FormulData(data), Source(source) {}

// The derived part is already gone at this point, so the call names this class's own version
// outright.
TFormulElement::~TFormulElement() { TFormulElement::FreeControls(); }

void TFormulElement::FreeControls() {
    m_frame.reset();
    m_control.reset();
}

// Without a control the request is dropped, not remembered for a control made later.
void TFormulElement::SetVisible(bool value) {
    if (m_control)
        m_control->Visible = value;
}

bool TFormulElement::HitVisible() const { return m_control && m_control->Visible; }

// Either symbol alone is enough. This is the same test by which UpdateData decides whether there
// is a condition to follow.
bool TFormulElement::FollowsData() const {
    return Source && (!Source->FieldConditionSymbol.isEmpty() || !Source->FieldConditionSubSymbol.isEmpty());
}

namespace {

// The variant "and" of a check-box state with the definition's condition.
bool conditionHolds(bool checked, const QVariant& condition) {
    // An unchecked box fails either way, and so does a condition that is not set, since it
    // converts to false. A checked box counts as -1, all bits set, so with a number any non-zero
    // condition holds: -1 & 2 is 2.
    if (condition.typeId() == QMetaType::Bool || !condition.isValid())
        return checked && condition.toBool();
    return ((checked ? -1 : 0) & condition.toInt()) != 0;
}

// The document's value style (bit 0 bold, bit 1 italic); a definition
// that asks for italic keeps it.
TLabelFont docFontStyle(TLabelFont f, int fontStyle, const TSourceElement* source) {
    // Style 3 gives bold and italic; style 1 gives bold, and italic as well when the definition
    // asks for it. Bold comes from the style alone.
    f.Bold = fontStyle & 1;
    f.Italic = (fontStyle & 2) || (source && source->Italic > 0);
    return f;
}

} // namespace

// Visibility is left as it was when the element has no condition or the field it names is not
// found.
void TFormulElement::UpdateData(const TFormulFieldList* fields) {
    if (!fields || !Source)
        return;
    if (Source->FieldConditionSymbol.isEmpty() && Source->FieldConditionSubSymbol.isEmpty())
        return;
    TFormulField* cond =
        fields->FieldBySymbol(Source->FieldConditionSymbol, Source->FieldConditionSubSymbol, true);
    if (!cond)
        return;
    // A condition that holds still cannot show an element whose layer is switched off.
    SetVisible(conditionHolds(cond->AsBooleanVisible(), Source->VisibleCondition) && LayerVisible);
}

// Control and frame have separate visibility, so a check box, whose shape stays hidden, can still
// show its frame on top.
void TFormulElement::Paint(QPainter& p) {
    if (m_control && m_control->Visible)
        m_control->Paint(p);
    if (m_frame && m_frame->Visible)
        m_frame->Paint(p);
}

// FBoundsRect stands in while there is no control, as for a hidden field, so the element still has
// a place on the page.
QRect TFormulElement::BoundRect() const { return m_control ? m_control->BoundsRect() : FBoundsRect; }

void TFormulElement::SetBoundRect(const QRect& r) {
    if (m_control)
        m_control->SetBoundsRect(r);
    else
        FBoundsRect = r;
}

QRect TFormulElement::BoundRectLog() const {
    if (!Scaler)
        return QRect();
    const QRect b = BoundRect();
    // The far corner comes from left plus width because QRect::right() is one less: left 10 and
    // width 5 give 15, while right() would give 14.
    return QRect(QPoint(Scaler->PixToLog(b.left(), true, true), Scaler->PixToLog(b.top(), false, true)),
                 QPoint(Scaler->PixToLog(b.left() + b.width(), true, true),
                        Scaler->PixToLog(b.top() + b.height(), false, true)));
}

// An unchanged value returns at once. Code that has moved the control therefore calls
// UpdateControlFrame itself, as setting the same frame again would not move it.
void TFormulElement::SetControlFrame(TControlFrame f) {
    if (f == FControlFrame)
        return;
    FControlFrame = f;
    UpdateControlFrame();
}

// A correction that is not empty replaces the definition's rectangle altogether. Without one
// Source is used unchecked, so callers test it first.
QRect TFormulElement::logicalRect() const {
    if (!CorrectRect.isEmpty())
        return CorrectRect;
    // Built from two corner points, so right() and bottom() give the second point exactly, while
    // width() would be one more than the distance. That is why the methods below subtract
    // coordinates.
    return QRect(Source->p1(), Source->p2());
}

// The second argument picks the axis, true for horizontal and false for vertical. The scaler must
// be set; each CreateControls checks that before converting.
int TFormulElement::cx(int x) const { return Scaler->LogToPix(x, true, true); }
int TFormulElement::cy(int y) const { return Scaler->LogToPix(y, false, true); }

// The frame is made on first use and afterwards only moved and restyled. Its clear brush lets the
// content under it show through.
void TFormulElement::showFrame(const QRect& bounds, bool dashed) {
    if (!m_frame) {
        m_frame = std::make_unique<TFormulShape>();
        m_frame->Parent = Parent;
        m_frame->BrushStyle = TBrushStyle::bsClear;
        m_frame->Cursor = Qt::PointingHandCursor;
    }
    m_frame->SetBoundsRect(bounds);
    m_frame->PenDashed = dashed;
    m_frame->Visible = true;
}

// Gives the element's control, making it if there is none. The cast is unchecked: one element must
// ask for the same T every time, or an existing control would be taken for a type it is not.
template <class T>
static T* ensure(std::unique_ptr<TDrawnControl>& c, TFormulPanel* parent) {
    if (!c) {
        c = std::make_unique<T>();
        c->Parent = parent;
    }
    return static_cast<T*>(c.get());
}

void TFormulRectangle::CreateControls() {
    if (!Source || !Scaler)
        return;
    TFormulShape* s = ensure<TFormulShape>(m_control, Parent);
    const QRect r = logicalRect();
    s->Shape = shapeType();
    s->BrushColor = Source->BrushColor;
    s->BrushStyle = Source->BrushStyle;
    s->PenColor = Source->PenColor;
    s->PenStyle = Source->PenStyle;
    s->PenWidth = Scaler->LogToPix(Source->PenWidth, false, true);
    // Each edge is converted by itself and the size is their difference, so two elements that
    // share a logical edge share its pixel too, whatever the rounding.
    s->SetBoundsRect(QRect(cx(r.left()), cy(r.top()), cx(r.right()) - cx(r.left()), cy(r.bottom()) - cy(r.top())));
}

// The shape is kept only for its bounds, which the frame needs; it is made clear and hidden so
// that it never covers the page.
void TFormulFieldCheckBox::CreateControls() {
    TFormulRectangle::CreateControls();
    if (TFormulShape* s = Shape()) {
        s->PenStyle = TPenStyle::psClear;
        s->BrushStyle = TBrushStyle::bsClear;
        s->Visible = false;
    }
    UpdateControlFrame(); // the frame keeps to the shape's new bounds
}

// The argument is ignored on purpose of the rule above: a condition on the data must not bring the
// hidden shape up.
void TFormulFieldCheckBox::SetVisible(bool) {
    if (m_control)
        m_control->Visible = false;
}

void TFormulFieldCheckBox::UpdateControlFrame() {
    if (FControlFrame == cf_none || !m_control) {
        m_frame.reset();
        return;
    }
    // Two pixels outside the shape on each side, so a box of 20 by 20 gets a frame of 24 by 24.
    showFrame(m_control->BoundsRect().adjusted(-2, -2, 2, 2), FControlFrame == cf_dash);
}

void TFormulLine::CreateControls() {
    if (!Source || !Scaler)
        return;
    TAdvLine* l = ensure<TAdvLine>(m_control, Parent);
    QPoint a = Source->LineP1, b = Source->LineP2;
    // Both points at the origin mean that the definition has no line points, so its corners are
    // used.
    if (a == b && a.isNull()) {
        a = Source->p1();
        b = Source->p2();
    }
    if (!CorrectRect.isEmpty()) {
        // the correction moves the line; its direction stays
        const bool down = (b.x() - a.x()) * (b.y() - a.y()) >= 0;
        a = down ? CorrectRect.topLeft() : CorrectRect.bottomLeft();
        b = down ? CorrectRect.bottomRight() : CorrectRect.topRight();
    }
    const int x1 = cx(a.x()), x2 = cx(b.x()), y1 = cy(a.y()), y2 = cy(b.y());
    // At least one pixel, so a thin line does not vanish at a small scale.
    const int w = std::max(1, Scaler->LogToPix(Source->PenWidth, true, true));
    // From here on the bounds no longer tell which way the line runs, so the direction is taken
    // from the signed differences below.
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int width = std::abs(x2 - x1), height = std::abs(y2 - y1);
    // drawn along its points: only a rising line (one coordinate grows as
    // the other falls) is mirrored; (10, 10)-(50, 40) falls to the right
    // on the page and is drawn so
    l->Odbicie = (x2 - x1) * (y2 - y1) < 0;
    l->Color = Source->PenColor;
    l->PenStyle = Source->PenStyle;
    l->PenWidth = w;
    // A level line has no height of its own, so the bounds grow to the pen's width around it:
    // width 4 at y 100 gives top 98 and height 4. With width 1 the halves are 0 and the length
    // gains a pixel instead, to take in the end point. Upright lines are treated the same way with
    // the axes exchanged.
    if (a.y() == b.y()) {
        left += w / 2;
        if (w == 1)
            width += 1;
        top -= w / 2;
        height += w;
    } else if (a.x() == b.x()) {
        left -= w / 2;
        width += w;
        top += w / 2;
        if (w == 1)
            height += 1;
    } else if (w == 1) {
        width += 1;
        height += 1;
    }
    l->SetBoundsRect(QRect(left, top, width, height));
}

void TFormulLabel::CreateControls() {
    if (!Source || !Scaler)
        return;
    const bool made = !m_control;
    TLabelForFormulLabel* t = ensure<TLabelForFormulLabel>(m_control, Parent);
    // A reused label forgets its earlier fitting, because the size and font set below may differ
    // from those it was measured with.
    if (!made)
        t->ClearMemValues();
    t->Element = Source;
    t->TextStyle = tsNone;
    t->Alignment = Source->Align;
    if (Source->BrushColor != clNone) {
        t->Color = Source->BrushColor;
        t->Transparent = false;
    }
    t->SetEscapement(Source->angle);
    const QRect r = logicalRect();
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const bool turned = Source->angle == 90 || Source->angle == 270;
    TLabelFont f = t->Font();
    f.Color = Source->FontColor;
    f.Name = Source->FontName.isEmpty() ? QStringLiteral("Arial") : Source->FontName;
    f.CharSet = Source->CharSet;
    // The text is as high as its rectangle. When it is turned that height lies across the page, so
    // it is converted along the horizontal axis.
    f.Height = Scaler->LogToPix(y2 - y1, turned, true);
    f.Italic = Source->Italic > 0;
    t->SetFont(f);
    if (turned) {
        // A turned text has its sides exchanged, and its top lies above y1 by the text's length
        // and height. The length goes to pixels and back first, so it is the length as rounded to
        // pixels. For x 100 to 400 and y 500 to 540, with nothing lost in rounding, the top is at
        // 500 - 300 - 40 = 160.
        const int a = Scaler->PixToLog(Scaler->LogToPix(x2 - x1, false, true), false, true);
        const int top = cy(y1 - a - (y2 - y1));
        t->SetBoundsRect(QRect(cx(x1), top, Scaler->LogToPix(y2, true, true) - Scaler->LogToPix(y1, true, true) + 1,
                               cy(x2) - cy(x1) + 1));
    } else {
        t->SetBoundsRect(QRect(cx(x1), cy(y1), cx(x2) - cx(x1) + 1, cy(y2) - cy(y1) + 1));
    }
    t->FontWeight = Source->FontWeight != 0 ? Source->FontWeight : 400;
    t->SetCaption(Source->Caption);
    t->AutoAdjust = true;
    t->Squeeze = true;
}

void TFormulFieldLabel::CreateControls() {
    if (!FormulData || !Source || !Scaler)
        return;
    const QRect r = logicalRect();
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const bool turned = Source->angle == 90 || Source->angle == 270;
    QRect bounds;
    // Turning exchanges width and height but keeps the top left corner, unlike in TFormulLabel,
    // which also moves the top.
    if (turned)
        bounds = QRect(cx(x1), cy(y1), cy(x2) - cy(x1), cx(y2) - cx(y1));
    else
        bounds = QRect(cx(x1), cy(y1), cx(x2) - cx(x1), cy(y2) - cy(y1));
    TFormulField* box = FormulData->FieldList.FieldBySymbol(Source->Symbol, Source->SubSymbol, true);
    // A hidden field, by its definition or by the document, loses its control but keeps its bounds
    // for BoundRect.
    if (Source->Hidden || (box && box->Hidden)) {
        m_control.reset();
        FBoundsRect = bounds;
        return;
    }
    const bool made = !m_control;
    TLabelForFormulFieldLabel* t = ensure<TLabelForFormulFieldLabel>(m_control, Parent);
    if (!made)
        t->ClearMemValues();
    t->Element = Source;
    t->Field = box;
    // Only fields of the text type break their lines by themselves; a box missing from the
    // document does not.
    t->AutoBreak = box && box->DataType() == dt_Text;
    t->Alignment = Source->Align;
    t->Symbol = Source->Symbol;
    t->SubSymbol = Source->SubSymbol;
    t->ExtSymbol = Source->ExtSymbol;
    // both margins along the horizontal axis
    t->LeftMargin = Scaler->LogToPix(Source->LeftMargin, true, true);
    t->RightMargin = Scaler->LogToPix(Source->RightMargin, true, true);
    // on screen the setting may leave boxes unstruck; print and export strike them
    const bool onScreen = Parent && Parent->ParentScrollBox();
    t->StrikeLineWidth = onScreen && StrikeoutNoScreen() ? 0 : Scaler->LogToPix(2, true, true);
    t->SetUpperCase(FormulData->UpperCaseDoc);
    TLabelFont f = t->Font();
    // The definition's font name wins, then the document's, and with neither the label keeps the
    // one it has.
    if (Source->FontName.isEmpty() && !FormulData->FontNameDoc.isEmpty())
        f.Name = FormulData->FontNameDoc;
    f = docFontStyle(f, FormulData->FontStyleDoc, Source);
    t->DefLineCount = Source->LineCount;
    if (!Source->FontName.isEmpty())
        f.Name = Source->FontName;
    // Colour 0 in the definition counts as not given, and the document's colour is used.
    f.Color = Source->FontColor != 0 ? Source->FontColor : FormulData->FontColorDoc;
    f.CharSet = Source->CharSet;
    const int lines = std::max(1, Source->LineCount); // no lines given: the whole height
    // A given font height wins. Otherwise the lines share the box: 60 pixels and three lines give
    // 20 each. For a turned field the text's height lies along the width of the bounds.
    if (Source->DefFontHeight != 0)
        f.Height = Scaler->LogToPix(Source->DefFontHeight, turned, true);
    else
        f.Height = (turned ? bounds.width() : bounds.height()) / lines;
    t->SetFont(f);
    t->SetBoundsRect(bounds);
    // 400 is the regular weight and 700 bold; they apply only where the definition sets no weight.
    t->FontWeight = Source->FontWeight != 0 ? Source->FontWeight : (f.Bold ? 700 : 400);
    // Only an empty label takes the definition's caption, so a rebuild does not overwrite the text
    // a reused label already shows.
    if (t->Caption().isEmpty())
        t->SetCaption(Source->Caption);
    t->SetEscapement(Source->angle);
    t->Squeeze = true;
    UpdateControlFrame();
}

void TFormulFieldLabel::UpdateData(const TFormulFieldList* fields) {
    // The base decides visibility by the condition; the rest brings font, case and value up to
    // date.
    TFormulElement::UpdateData(fields);
    TLabelForFormulFieldLabel* t = Text();
    if (!t || !FormulData)
        return;
    // the label keeps its fitting while its text, font and case stay: a
    // change of one box re-measures that box alone
    TLabelFont f = t->Font();
    if (!FormulData->FontNameDoc.isEmpty() && f.Name != FormulData->FontNameDoc)
        f.Name = FormulData->FontNameDoc;
    if (f.Color != FormulData->FontColorDoc)
        f.Color = FormulData->FontColorDoc;
    const TLabelFont styled = docFontStyle(f, FormulData->FontStyleDoc, Source);
    // The weight follows a change of the document's bold style only where the definition has no
    // weight of its own. Bold text has other widths, so the old fitting is dropped with it.
    if (styled.Bold != f.Bold && Source && Source->FontWeight == 0 && t->FontWeight != (styled.Bold ? 700 : 400)) {
        t->FontWeight = styled.Bold ? 700 : 400;
        t->ClearMemValues();
    }
    // Font and case are set before the label takes its new value from the fields.
    t->SetFont(styled);
    t->SetUpperCase(FormulData->UpperCaseDoc);
    t->UpdateData(fields);
}

void TFormulFieldLabel::UpdateControlFrame() {
    if (FControlFrame == cf_none || !m_control) {
        m_frame.reset();
        return;
    }
    showFrame(m_control->BoundsRect(), FControlFrame == cf_dash);
}

// 0 when the field has no control, as when it is hidden.
int TFormulFieldLabel::FontHeight() const { return Text() ? Text()->Font().Height : 0; }

// The height lasts until the next CreateControls, which works it out again from the definition.
void TFormulFieldLabel::SetFontHeight(int h) {
    if (TLabelForFormulFieldLabel* t = Text()) {
        TLabelFont f = t->Font();
        f.Height = h;
        t->SetFont(f);
    }
}

bool TFormulStrikeMark::Struck() const {
    if (!FormulData || !Source)
        return false;
    TFormulField* box = FormulData->FieldList.FieldBySymbol(Source->Symbol, Source->SubSymbol, true);
    // Bits count from 0, so this is the bit of value 2. A field that is not in the document leaves
    // the word unstruck.
    return box && box->AsBits().test(1);
}

void TFormulStrikeMark::CreateControls() {
    if (!Source || !Scaler)
        return;
    // on screen the setting may leave words unstruck; print and export strike them
    const bool onScreen = Parent && Parent->ParentScrollBox();
    if (onScreen && StrikeoutNoScreen()) {
        // The control is removed, not just hidden, so a later showStroke has nothing to show.
        m_control.reset();
        return;
    }
    TAdvLine* l = ensure<TAdvLine>(m_control, Parent);
    const QRect r = logicalRect();
    const int w = std::max(1, Scaler->LogToPix(2, true, true));
    // Halfway in logical units, then centred by half the stroke: top 100 and bottom 120 give 110,
    // and a stroke of 3 pixels starts one pixel above that.
    const int middle = cy((r.top() + r.bottom()) / 2);
    l->Color = Source->FontColor != clNone ? Source->FontColor : clBlack;
    l->PenWidth = w;
    l->SetBoundsRect(QRect(cx(r.left()), middle - w / 2, std::max(1, cx(r.right()) - cx(r.left()) + 1), w));
    showStroke();
}

void TFormulStrikeMark::UpdateData(const TFormulFieldList* fields) {
    TFormulElement::UpdateData(fields);
    // The base returns early for a mark without a condition, yet the box that decides about
    // striking may have changed, so the stroke is checked here in any case.
    showStroke();
}

// The wish is kept in m_shown, so it outlasts a missing control and is applied when CreateControls
// makes one.
void TFormulStrikeMark::SetVisible(bool value) {
    m_shown = value;
    showStroke();
}

// The stroke needs both: the element shown and its box struck. Keeping the two apart means that
// showing the element again does not strike a word whose box is not set.
void TFormulStrikeMark::showStroke() {
    if (m_control)
        m_control->Visible = m_shown && Struck();
}

void TFormulPicture::CreateControls() {
    if (!Source || !Scaler)
        return;
    const bool made = !m_control;
    TFormulImage* img = ensure<TFormulImage>(m_control, Parent);
    // The image is decoded only for a new control; a rebuild just moves and resizes it. A picture
    // not found now is not looked for again until FreeControls has dropped the control.
    if (made)
        if (const auto pic = GetManagedPicture(Source->PictureName))
            img->Picture = QImage::fromData(pic->Data);
    const QRect r = logicalRect();
    img->SetBoundsRect(QRect(cx(r.left()), cy(r.top()), cx(r.right()) - cx(r.left()), cy(r.bottom()) - cy(r.top())));
}

// The source must not be null. The element comes without controls, so CreateControls has to
// follow, and a kind not handled here gives nullptr, which the caller has to expect.
std::unique_ptr<TFormulElement> MakeFormulElement(TFormulData* data, TSourceElement* source, TFormulPanel* parent,
                                                  TScaler* scaler) {
    switch (source->Kind()) {
    case TSourceKind::Rectangle:
    case TSourceKind::Background: return std::make_unique<TFormulRectangle>(data, source, parent, scaler);
    case TSourceKind::Ellipse: return std::make_unique<TFormulEllipse>(data, source, parent, scaler);
    case TSourceKind::Line: return std::make_unique<TFormulLine>(data, source, parent, scaler);
    case TSourceKind::Text:
        // A text that names a field is not drawn as text: it becomes the stroke over a word, shown
        // when that field says so.
        if (!source->Symbol.isEmpty())
            return std::make_unique<TFormulStrikeMark>(data, source, parent, scaler);
        return std::make_unique<TFormulLabel>(data, source, parent, scaler);
    case TSourceKind::Field: return std::make_unique<TFormulFieldLabel>(data, source, parent, scaler);
    case TSourceKind::CheckBox: return std::make_unique<TFormulFieldCheckBox>(data, source, parent, scaler);
    case TSourceKind::Picture: return std::make_unique<TFormulPicture>(data, source, parent, scaler);
    default: return nullptr;
    }
}

} // namespace orv
