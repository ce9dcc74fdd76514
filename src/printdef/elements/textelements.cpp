// Text elements: the text base, labels and cell labels.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

#include <cmath>

namespace orv::afi2 {

using namespace elementparts;

// --- text ------------------------------------------------------------------------------

bool TAFI2TextElement::Accepts(const TAFI2GraphicAttribute* a) const
{
    // Other attributes, such as pens, are refused. A null pointer is refused as well, since each
    // cast then gives null.
    return dynamic_cast<const TAFI2Layer*>(a) || dynamic_cast<const TAFI2Font*>(a) ||
           dynamic_cast<const TAFI2InternalFont*>(a);
}

// Keeps the font in FLogFont and in an internal font attribute, which is updated in place if there
// is one and added otherwise. The Transform methods call this so that the attributes painted
// afterwards match the layout.
void TAFI2TextElement::storeFont(const TLogFont& font)
{
    FLogFont = font;
    if (TAFI2InternalFont* f = InternalFont()) {
        f->LogFont = font;
        return;
    }
    auto* f = new TAFI2InternalFont;
    f->LogFont = font;
    AddAttribute(f);
}

void TAFI2TextElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2GraphicElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2TextElement::FText, &TAFI2TextElement::HideFilters, &TAFI2TextElement::Angle,
               &TAFI2TextElement::MaxChars, &TAFI2TextElement::MaxLines, &TAFI2TextElement::FLogFont);
}

void TAFI2TextElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("TX"), TVariants{FText}});
    if (Angle != 0)
        out.push_back({QStringLiteral("AE"), TVariants{Angle}});
    if (!HideFilters.isEmpty())
        out.push_back({QStringLiteral("HF"), TVariants{HideFilters.join(u',')}});
}

TPoints TAFI2TextElement::GetPoints(bool useTransform, bool) const
{
    if (FXY.size() < 2)
        return {};
    TPoints corners = RectToPoints(QRect(FXY[0], FXY[1]).normalized(), false);
    // The box is stored upright and turned only on request, about its first point. Rotate relies
    // on that pivot when it moves the point and adds to Angle.
    if (useTransform && turned())
        RotatePoints(corners, FXY[0], Angle);
    return corners;
}

QRect TAFI2TextElement::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return useTransform && turned() ? PointsBounds(GetPoints(true, true)) : QRect(FXY[0], FXY[1]).normalized();
}

bool TAFI2TextElement::PtIn(QPoint point) const
{
    if (FXY.size() < 2)
        return false;
    if (turned())
        return PointInPolygon(point, GetPoints(true, true));
    const QRect r = GetRect(false);
    // The right and bottom edges are outside: a box from (10, 10) to (50, 30) accepts x from 10 to
    // 49 and y from 10 to 29, so boxes sharing an edge do not both claim it.
    return point.x() >= r.left() && point.y() >= r.top() && point.x() < r.right() && point.y() < r.bottom();
}

void TAFI2TextElement::Rotate(QPoint center, int angle)
{
    if (FXY.size() >= 2) {
        // Taken before the first point moves, since the second is rebuilt from it. The box keeps
        // its upright size, and the turn itself goes into Angle.
        const QPoint size = FXY[1] - FXY[0];
        FXY[0] = RotatePoint(FXY[0], center, angle);
        FXY[1] = FXY[0] + size;
    }
    Angle += angle;
    clearTransform();
}

void TAFI2TextElement::ScaleSize(const TAFI2Scaler& scaler)
{
    if (!turned() || FXY.isEmpty()) {
        TAFI2GraphicElement::ScaleSize(scaler);
        return;
    }
    // Scaled as drawn: turned to the page's axes, scaled, turned back.
    RotatePoints(FXY, FXY[0], Angle);
    // A box stored as 40 by 20 and turned by 900 stands 20 by 40 on the page. Doubling only x
    // makes that 40 by 40, so the box turned back is 40 by 40 and not 80 by 20.
    TAFI2GraphicElement::ScaleSize(scaler);
    RotatePoints(FXY, FXY[0], -Angle);
}

// A limit of zero or less means no limit. Lines are cut first, then characters, and a line break
// counts as two: with 2 lines and 5 characters, "abc", "def" and "ghi" shrink to "abc" plus its
// break.
QString TAFI2TextElement::CutToLimits(const QString& text) const
{
    QString out = text;
    if (MaxLines > 0) {
        QStringList lines = out.split(QStringLiteral("\r\n"));
        if (lines.size() > MaxLines)
            out = lines.mid(0, MaxLines).join(QStringLiteral("\r\n"));
    }
    if (MaxChars > 0 && out.size() > MaxChars)
        out.truncate(MaxChars);
    return out;
}

// Hides the element when the whole text equals one of the hide filters, ignoring case, and shows
// it again when it no longer does. The layout is dropped only if the text or the visibility
// changed, so setting the same text again costs no new Transform.
void TAFI2TextElement::SetText(const QString& text)
{
    bool hide = false;
    for (const QString& f : HideFilters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            hide = true;
    if (hide != bool(State & bgs_hide)) {
        // Toggling is enough here because the condition has shown that the flag differs from the
        // wanted state.
        State ^= bgs_hide;
        clearTransform();
    }
    if (text != FText) {
        FText = text;
        clearTransform();
    }
}

void TAFI2TextElement::UpdateTextAndParam(TPaintParams& params)
{
    if (ID() == 0 || (State & bgs_NoTextChange) || !FDesign)
        return;
    QString text;
    TRParamForFieldData param;
    if (!FDesign->GetVisibleTextAndParamForElement(ID(), params.FormulDataID, text, param)) {
        // The design has no text for this element, so the flag makes later calls return before
        // asking again.
        State |= bgs_NoTextChange;
        return;
    }
    SetText(text);
    if (TAFI2Font* f = AttributeByClass<TAFI2Font>(); f && param.DataColor.isValid()) {
        const QRgb c = param.DataColor.rgb();
        // QRgb holds red in the high colour byte, while the font colour wants it in the lowest:
        // red 255, green 128, blue 0 becomes 0x0080FF.
        const QRgb tcolor = qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
        if (f->Color != tcolor) {
            // A private copy: the font is shared by other elements.
            auto* copy = new TAFI2Font;
            copy->Color = tcolor;
            copy->FontName = param.FontName.isEmpty() ? f->FontName : param.FontName;
            copy->Bold = param.Bold;
            copy->Italic = param.Italic;
            copy->Underline = param.Underline;
            copy->StrikeOut = param.StrikeOut;
            // The weight follows the data's Bold and not the old font; FontName is the one setting
            // that falls back to the old font when the data leaves it empty.
            copy->FWeight = param.Bold ? 600 : 400;
            AddAttribute(copy);
        }
    }
}

// Reads the children in two passes, the text first and then attributes and parameters. The result
// is true whatever the individual parameters returned.
bool TAFI2TextElement::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        if (name == u"TEXT" || name == u"TX") {
            // Read whole: commas belong to the text.
            QString t = c->text.trimmed();
            if (t.startsWith(u'"'))
                t.remove(0, 1);
            if (t.endsWith(u'"'))
                t.chop(1);
            // Doubled quotes stand for one quote inside the text, and the outer pair is already
            // gone: "a ""b"", c" is read as a "b", c.
            t.replace(QStringLiteral("\"\""), QStringLiteral("\""));
            SetText(t);
        }
    }
    for (const auto& c : node->children) {
        const QString name = c->name.toUpper();
        if (name == u"TEXT" || name == u"TX")
            continue;
        if (name == u"ATTR" || name == u"A") {
            addListedAttributes(c->Value().value_or(QString()));
            continue;
        }
        LoadParamsFromNode(c.get(), AFI2DesignRegister());
    }
    // Hide filters may have arrived in the second pass, after the text was set, and storing them
    // does not test the text. This call does.
    SetText(FText);
    return true;
}

bool TAFI2TextElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (symbol.compare(QStringLiteral("HF"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("HIDEFILTER"), Qt::CaseInsensitive) == 0) {
        HideFilters = values.isEmpty() ? QStringList() : SplitItems(values.front().toString());
        return true;
    }
    if (symbol.compare(QStringLiteral("TX"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("TEXT"), Qt::CaseInsensitive) == 0) {
        SetText(values.isEmpty() ? QString() : values.front().toString());
        return true;
    }
    if (symbol.compare(QStringLiteral("AE"), Qt::CaseInsensitive) == 0 ||
        symbol.compare(QStringLiteral("ANGLE"), Qt::CaseInsensitive) == 0) {
        Angle = values.isEmpty() ? 0 : values.front().toInt();
        clearTransform();
        return true;
    }
    return false;
}

// Fills in the face, weight and style only; height, width and angle are left to the Transform
// methods. Without a font attribute it returns false and leaves lf as it was.
bool TAFI2TextElement::baseFont(TLogFont& lf) const
{
    const TAFI2Font* f = AttributeByClass<TAFI2Font>();
    if (!f)
        return false;
    lf = TLogFont{};
    lf.lfFaceName = f->FontName.left(32);
    lf.lfWeight = f->Weight();
    // Bold lifts a lighter weight to 700, so 400 becomes 700, while 600 and above stay as given.
    if (f->Bold && lf.lfWeight < 600)
        lf.lfWeight = 700;
    lf.lfItalic = f->Italic;
    lf.lfUnderline = f->Underline;
    lf.lfStrikeOut = f->StrikeOut;
    return true;
}

bool TAFI2LabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: readPoints(values); return true;
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2LabelElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("R"), pointValues(FXY)});
    TAFI2TextElement::ReportParams(out);
}

// Computes the layout once and marks it with bgs_transform, which clearTransform has to drop after
// a change. An empty text or a missing font counts as done. False means that the box cannot be
// used; the flag then stays unset and the next call tries again.
bool TAFI2LabelElement::Transform(TAFI2CustomCanvas& canvas)
{
    if (State & bgs_transform)
        return true;
    TLogFont lf;
    if (FText.isEmpty() || !baseFont(lf)) {
        State |= bgs_transform;
        return true;
    }
    if (FXY.size() < 2)
        return false;
    // Both ends count: from 10 to 50 the width is 41.
    const int W = FXY[1].x() - FXY[0].x() + 1;
    const int H = FXY[1].y() - FXY[0].y() + 1;
    if (W <= 0)
        return false;
    lf.lfHeight = H;
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    // Drawn at the natural width: the narrowed font only measures.
    storeFont(lf);
    canvas.UseLogFont(lf);
    // At least 1, because the measured width is a divisor below.
    int measured = std::max(1, canvas.TextWidth(FText));
    // Narrow or widen the measuring font to the box; the glyphs keep their width.
    if (W < measured) {
        TLogFont m = lf;
        // First guess by proportion: a box of 60, a text of 120 and an average width of 10 give 5.
        // Rounding in the font can still leave the text too wide, so the loop measures again and
        // shrinks further until it fits, the width reaches 1 or eight tries are used up.
        m.lfWidth = std::max(1, static_cast<int>(qint64(W) * canvas.AverageCharWidth() / measured));
        for (int guard = 0; guard < 8 && W < measured && m.lfWidth > 1; ++guard) {
            canvas.UseLogFont(m);
            measured = std::max(1, canvas.TextWidth(FText));
            const int next = static_cast<int>(qint64(W) * m.lfWidth / measured);
            m.lfWidth = next == m.lfWidth ? next - 1 : next;
        }
    }
    FTabPitch.assign(static_cast<size_t>(FText.size()) + 1, 0);
    // The canvas must still hold the font that gave the measured width, so the natural font is
    // selected again only after this call.
    canvas.CalcAddPitch(FText, measured, W, FTabPitch, false);
    canvas.UseLogFont(lf);
    PStart = FXY[0];
    State |= bgs_transform;
    return true;
}

void TAFI2LabelElement::Paint(TPaintParams& params)
{
    // The canvas is tested before it is used. Transform comes ahead of PaintAttributes because it
    // sets PStart and the pitches and may change the internal font among the attributes.
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (FText.isEmpty() || !AttributeByClass<TAFI2Font>())
        return;
    params.MetaGraphic->TextOut(PStart.x(), PStart.y(), FText, FTabPitch);
}

bool TAFI2CellLabelElement::AddParamValues(const QString& symbol, const TVariants& values)
{
    switch (valueID(this, symbol)) {
    case 1: {
        readPoints(values);
        Truncate = false;
        // The first entry is the cell size and the cells start at index 1. A cell on another row
        // than the first one means the text cannot simply be spread along a line, so it is cut to
        // the cells there are.
        for (qsizetype i = 2; i < FXY.size(); ++i)
            if (FXY[i].y() != FXY[1].y())
                Truncate = true;
        MaxChars = std::max<int>(0, static_cast<int>(FXY.size()) - 1);
        return true;
    }
    case 6: {
        if (values.isEmpty())
            return true;
        const QVariant& v = values.front();
        // Words have the ids 21 to 23 and become 0 to 2, the same codes that may be given as
        // numbers: left, right, center. Another code leaves the alignment unchanged.
        int code = isNumber(v) ? v.toInt() : valueID(this, v.toString()) - 21;
        if (code == 0)
            Align = TAFI2TextAlign::ata_Left;
        else if (code == 1)
            Align = TAFI2TextAlign::ata_Right;
        else if (code == 2)
            Align = TAFI2TextAlign::ata_Center;
        clearTransform();
        return true;
    }
    default: return TAFI2TextElement::AddParamValues(symbol, values);
    }
}

void TAFI2CellLabelElement::CopyTo(TAFI2BasicGraph& dest) const
{
    TAFI2TextElement::CopyTo(dest);
    copyFields(*this, dest, &TAFI2CellLabelElement::Align, &TAFI2CellLabelElement::Truncate);
}

void TAFI2CellLabelElement::ReportParams(std::vector<TParamValue>& out) const
{
    out.push_back({QStringLiteral("XY"), pointValues(FXY)});
    out.push_back({QStringLiteral("AL"), TVariants{static_cast<int>(Align)}});
    TAFI2TextElement::ReportParams(out);
}

int TAFI2CellLabelElement::CellMaxChars() const
{
    const int cells = std::max<int>(0, static_cast<int>(FXY.size()) - 1);
    // With five cells and eight characters this gives 5 if the text is cut and 8 if it is squeezed
    // in; three characters give 5 both ways, the rest being blank.
    return Truncate ? cells : std::max<int>(cells, static_cast<int>(FText.size()));
}

TPoints TAFI2CellLabelElement::GetPoints(bool useTransform, bool rectOnly) const
{
    if (FXY.size() < 2)
        return {};
    TPoints out;
    const QSize size(FXY[0].x(), FXY[0].y());
    if (rectOnly) {
        QRect r;
        for (qsizetype i = 1; i < FXY.size(); ++i)
            r |= QRect(FXY[i], size);
        out = RectToPoints(r, false);
    } else {
        for (qsizetype i = 1; i < FXY.size(); ++i)
            out += RectToPoints(QRect(FXY[i], size), false);
    }
    // The cells are stored upright as well; the pivot is the corner of the first cell, not the
    // size in entry 0.
    if (useTransform && Angle != 0)
        RotatePoints(out, FXY[1], Angle);
    return out;
}

QRect TAFI2CellLabelElement::GetRect(bool useTransform) const
{
    if (FXY.size() < 2)
        return {};
    return PointsBounds(GetPoints(useTransform, true));
}

void TAFI2CellLabelElement::MovePosition(QPoint delta)
{
    // Starts at 1 because entry 0 is a size, which a move must not change.
    for (qsizetype i = 1; i < FXY.size(); ++i)
        FXY[i] += delta;
    clearTransform();
}

void TAFI2CellLabelElement::Rotate(QPoint center, int angle)
{
    // The cells keep their arrangement; the angle takes the turn.
    if (FXY.size() >= 2) {
        // Worked out before the loop, which overwrites FXY[1].
        const QPoint delta = RotatePoint(FXY[1], center, angle) - FXY[1];
        for (qsizetype i = 1; i < FXY.size(); ++i)
            FXY[i] += delta;
    }
    Angle += angle;
    clearTransform();
}

void TAFI2CellLabelElement::ScaleSize(const TAFI2Scaler& scaler)
{
    if (FXY.isEmpty()) {
        TAFI2GraphicElement::ScaleSize(scaler);
        return;
    }
    const QPoint size = FXY[0];
    TPoints corners = FXY.mid(1);
    const bool turn = turned() && !corners.isEmpty();
    if (turn)
        RotatePoints(corners, corners[0], Angle);
    // The size is taken out so that the base scales positions alone. It is scaled separately,
    // without its sign, and must go back to the front, where the other methods expect it.
    FXY = corners;
    TAFI2GraphicElement::ScaleSize(scaler);
    if (turn)
        RotatePoints(FXY, FXY[0], -Angle);
    const QPoint s = scaler.LogToPix(size);
    FXY.prepend(QPoint(std::abs(s.x()), std::abs(s.y())));
}

TPoints TAFI2CellLabelElement::CorrectedPoints(const TCorrectPositionElement& c) const
{
    // The first point is the cell's size, the others the cells' corners.
    TPoints out = TAFI2GraphicElement::CorrectedPoints(c);
    // The base has treated the size as a position, so this entry is replaced by one mapped from
    // the untouched FXY[0].
    if (!out.isEmpty())
        out[0] = c.MapSize(FXY[0]);
    return out;
}

bool TAFI2CellLabelElement::Transform(TAFI2CustomCanvas& canvas)
{
    if (State & bgs_transform)
        return true;
    TLogFont lf;
    if (!baseFont(lf)) {
        State |= bgs_transform;
        return true;
    }
    const int cells = static_cast<int>(FXY.size()) - 1;
    const int L = static_cast<int>(FText.size());
    if (cells <= 0)
        return false;
    // Text that is too long for a single row gets narrower slots: eight characters in five cells
    // of 40 give 0.625 and slots of 25, which again fill 200.
    const float f = (!Truncate && L > cells) ? float(cells) / float(L) : 1.0f;
    const int w = static_cast<int>(std::nearbyint(FXY[0].x() * f));
    if (w == 0)
        return false;
    lf.lfHeight = FXY[0].y();
    if (Angle != 0)
        lf.lfEscapement = lf.lfOrientation = Angle;
    canvas.UseLogFont(lf);
    const int wW = canvas.TextWidth(QStringLiteral("W"));
    // The letter W serves as the measure of a wide character. If it does not fit a slot, the font
    // is narrowed in proportion, to a width of at least 1.
    if (wW > w && wW != 0) {
        lf.lfWidth = std::max(1, static_cast<int>(float(w) / wW * canvas.AverageCharWidth() * f));
        canvas.UseLogFont(lf);
    }
    const int n = CellMaxChars();
    FStart.assign(static_cast<size_t>(n), {});
    FTabPitch.assign(static_cast<size_t>(n), 0);
    // One-based position of the character in the first slot, which may lie before the text. With
    // three characters in five slots, right alignment starts at -1 and leaves two blanks in front,
    // and centering starts at 0 and leaves one on each side. Cut to five, a right-aligned text of
    // eight starts at 4 and shows its end.
    int start = 1;
    if (Align == TAFI2TextAlign::ata_Right)
        start = L - n + 1;
    else if (Align == TAFI2TextAlign::ata_Center)
        start = (L - n) / 2 + 1;
    for (int i = 0; i < n; ++i) {
        const int c = start + i;
        // Cut text uses the stored corners, which may lie on several rows. Otherwise the slots
        // follow the first corner at steps of w, whatever the other corners say.
        const QPoint corner = Truncate ? FXY[std::min<qsizetype>(i + 1, FXY.size() - 1)] : FXY[1] + QPoint(i * w, 0);
        auto& cell = FStart[static_cast<size_t>(i)];
        if (c >= 1 && c <= L) {
            const QChar ch = FText[c - 1];
            const int B = canvas.GetABC(ch, FText).abcB;
            // Centers the glyph by its black width: 15 in a slot of 25 is moved 5 to the right.
            cell = {corner + QPoint((w - B) / 2, 0), ch};
            FTabPitch[static_cast<size_t>(i)] = B;
        } else {
            // The null character marks a blank slot, which Paint skips.
            cell = {corner, QChar()};
            FTabPitch[static_cast<size_t>(i)] = FXY[0].x();
        }
        // The position is turned here, while the glyph itself is turned by the escapement set in
        // the font.
        if (turned())
            cell.XY = RotatePoint(cell.XY, FXY[1], Angle);
    }
    // Stored after the narrowing, so these characters are drawn with the reduced width, whereas a
    // label is drawn at its natural one.
    storeFont(lf);
    State |= bgs_transform;
    return true;
}

void TAFI2CellLabelElement::Paint(TPaintParams& params)
{
    if (!params.Canvas || !Transform(*params.Canvas) || (State & bgs_hide))
        return;
    PaintAttributes(params);
    if (!AttributeByClass<TAFI2Font>())
        return;
    for (const TRCellPosition& c : FStart)
        if (!c.ch.isNull())
            params.MetaGraphic->TextOut(c.XY.x(), c.XY.y(), QString(c.ch), {});
}

} // namespace orv::afi2
