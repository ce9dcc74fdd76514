#include "pageview/formullabel.h"

#include "foundation/text/textutils.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/boxes/formulfieldlist.h"
#include "formmodel/layout/sourceelement.h"
#include "pageview/formulpanel.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

namespace orv {

void TLabelForFormulLabel::SetEscapement(int value) {
    while (value < 0)
        value += 360;
    while (value > 360)
        value -= 360;
    fEscapement = value;
}

void TLabelForFormulLabel::SetBoundsRect(const QRect& r) {
    if (r != BoundsRect())
        ClearMemValues();
    TDrawnControl::SetBoundsRect(r);
}

void TLabelForFormulLabel::SetCaption(const QString& c) {
    if (c != m_caption)
        ClearMemValues();
    m_caption = c;
}

void TLabelForFormulLabel::SetFont(const TLabelFont& f) {
    if (!(f == m_font))
        ClearMemValues();
    m_font = f;
}

int TLabelForFormulLabel::formatFlags() const {
    int f = WordWrap ? DT_WORDBREAK : 0;
    if (Alignment == TAlignment::taRightJustify)
        f |= DT_RIGHT;
    else if (Alignment == TAlignment::taCenter)
        f |= DT_CENTER;
    return f;
}

namespace {

// Recorded and printed pages keep every call they were drawn with: their
// engines write the painter's state as it is at each call.
bool onScreen(const QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

} // namespace

bool TLabelForFormulLabel::emptyTextDone() const {
    // An empty text draws nothing: once its fitting is kept (or it needs
    // none) there is no work left for it, as for most boxes of a page.
    const bool combed = Element && Element->MaxChars > 0 &&
                        (Element->EqualSpansChar || Element->NoStretchEqualSpansChar) &&
                        (fEscapement == 0 || fEscapement == 360);
    return combed || !MemValues.RectEmpty() || !(AutoAdjust || Squeeze);
}

void TLabelForFormulLabel::Paint(QPainter& p) {
    TextToDraw = m_caption;
    const QRect b = BoundsRect();
    // Drawing text leaves the painter as it found it but for the move to
    // the label: on screen that alone is undone, which costs less than a
    // saved state for every label.
    const bool screen = onScreen(p);
    const QTransform world = p.worldTransform();
    if (!screen)
        p.save();
    p.translate(b.topLeft());
    const QRect rect(0, 0, b.width(), b.height());
    if (!Transparent)
        p.fillRect(rect, ColorOf(Color));
    PaintText(p, rect, formatFlags(), -1);
    if (screen)
        p.setWorldTransform(world);
    else
        p.restore();
}

namespace {

// Maps the label's rectangle into the frame of a text turned by angle
// degrees (counter-clockwise), so that the text runs along its long side.
QTransform turnedFrame(int angle, const QRect& r) {
    QTransform t;
    switch (angle) {
    case 90: t.translate(r.left(), r.bottom() + 1).rotate(-90); break;
    case 180: t.translate(r.right() + 1, r.bottom() + 1).rotate(180); break;
    case 270: t.translate(r.right() + 1, r.top()).rotate(90); break;
    default: t.translate(r.left(), r.top()).rotate(-angle); break;
    }
    return t;
}

} // namespace

void TLabelForFormulLabel::PaintText(QPainter& p, QRect rect, int format, int aliasLevel) {
    if (!Parent || rect.width() <= 2 || rect.height() <= 2)
        return;
    const int level = aliasLevel >= 0 ? aliasLevel : Parent->AliasLevel();
    QString text = TextToDraw;
    if (FUpperCase)
        text = WideUpperCaseFull(text);
    format |= DT_NOPREFIX;
    TLabelCanvas canvas(&p);
    canvas.Color = Enabled ? ColorOf(m_font.Color) : QColor(Qt::gray);
    TLogFont lf;
    lf.FaceName = m_font.Name;
    lf.Height = m_font.Height;
    lf.Italic = m_font.Italic;
    lf.CharSet = m_font.CharSet;
    lf.Weight = FontWeight;
    const bool multi = DefLineCount > 1 || MemValues.MultiLine;
    if (text.isEmpty() && emptyTextDone())
        return;
    if (fEscapement != 0 && fEscapement != 360) {
        lf.Escapement = fEscapement * 10;
        canvas.SetFont(lf);
        const QTransform t = turnedFrame(fEscapement, rect);
        const QRect turned = t.inverted().mapRect(QRectF(rect)).toAlignedRect();
        p.save();
        p.setTransform(t, true);
        if (AutoAdjust)
            DrawLabelText(canvas, text, turned, MemValues, level, LeftMargin, LeftMargin, Squeeze, AutoAdjust,
                          AutoBreak, multi, format);
        else
            canvas.DrawText(text, turned, DT_NOCLIP | DT_SINGLELINE);
        p.restore();
        return;
    }
    canvas.SetFont(lf);
    const int cells = Element ? Element->MaxChars : 0;
    if (Element && cells > 0 &&
        ((Element->EqualSpansChar && text.size() <= cells) || Element->NoStretchEqualSpansChar)) {
        canvas.Antialiased = level > 0;
        DrawTextInCells(canvas, text, rect, cells, format);
    } else if (AutoAdjust || Squeeze) {
        DrawLabelText(canvas, text, rect, MemValues, level, RightMargin, LeftMargin, Squeeze, AutoAdjust, AutoBreak,
                      multi, format);
    } else {
        canvas.Antialiased = level > 0;
        canvas.DrawText(text, rect, format);
    }
}

QString ApplyFieldMask(const QString& typed, const QString& mask, int format) {
    if (mask.isEmpty() || (format & DT_CENTER))
        return typed;
    // A stored text without the mask's dash keeps every character.
    const QString text = CompleteMaskedText(typed, mask);
    QString out;
    const bool backwards = format & DT_RIGHT;
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = backwards ? n - 1 - k : k;
        const qsizetype j = backwards ? mask.size() - 1 - k : k;
        QChar c = text[i];
        if (j >= 0 && j < mask.size()) {
            const QChar m = mask[j];
            if (m.unicode() == 0)
                continue;
            if (m.unicode() != 1)
                c = m;
        }
        if (backwards)
            out.prepend(c);
        else
            out.append(c);
    }
    return out;
}

void TLabelForFormulFieldLabel::SetUpperCase(bool on) {
    TLabelForFormulLabel::SetUpperCase(on && !(Field && Field->NoUpperCase));
}

bool TLabelForFormulFieldLabel::drawsNothing() const {
    // an empty box of no background, mask or strike line of its own
    if (!Transparent || !Caption().isEmpty() || (Element && !Element->Mask.isEmpty()))
        return false;
    if (Field && StrikeLineWidth != 0) {
        const TStrikeOutField so = Field->StrikeOut();
        if (so == sof_Ever || so == sof_OnlyNull || so == sof_ByNullAndChar)
            return false;
    }
    return emptyTextDone();
}

void TLabelForFormulFieldLabel::Paint(QPainter& p) {
    // most boxes of a page are empty: on screen they skip the label's drawing
    if (onScreen(p) && drawsNothing())
        TextToDraw = Caption();
    else
        TLabelForFormulLabel::Paint(p);
    // A box in error is framed in red on screen only; a page that prints
    // or exports has no scroll box.
    if (Field && Parent && Parent->ParentScrollBox() && HasCountedError(*Field)) {
        p.save();
        p.setPen(QPen(QColor(220, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(BoundsRect().adjusted(1, 1, -1, -1));
        p.restore();
    }
}

namespace {

bool isStrikeChar(const TFormulField* f, const QString& text) {
    return text.size() == 1 && !f->StrikeOutChar.isNull() && text.toUpper() == QString(f->StrikeOutChar).toUpper();
}

} // namespace

void TLabelForFormulFieldLabel::PaintText(QPainter& p, QRect rect, int format, int aliasLevel) {
    const int maxChars = Element ? Element->MaxChars : 0;
    if (Element && !Element->Mask.isEmpty()) {
        const QString masked = ApplyFieldMask(TextToDraw, Element->Mask, format);
        if (!(masked.size() > maxChars))
            TextToDraw = masked;
    }
    const int esc = Escapement();
    if (maxChars == 0 || (TextToDraw.size() > maxChars && esc != 0)) {
        // narrowed along the direction the text runs
        switch (esc) {
        case 90: rect.adjust(0, RightMargin, 0, -LeftMargin); break;
        case 180: rect.adjust(RightMargin, 0, -LeftMargin, 0); break;
        case 270: rect.adjust(0, LeftMargin, 0, -RightMargin); break;
        default: rect.adjust(LeftMargin, 0, -RightMargin, 0); break;
        }
    }
    const QString shown = TextToDraw;
    bool draw = true;
    if (Field) {
        const TStrikeOutField so = Field->StrikeOut();
        if (so == sof_ByChar && isStrikeChar(Field, shown))
            draw = false;
        if (so == sof_ByNullAndChar && (shown.isEmpty() || isStrikeChar(Field, shown)))
            draw = false;
    }
    if (draw)
        TLabelForFormulLabel::PaintText(p, rect, format, aliasLevel);
    if (Field && StrikeLineWidth != 0) {
        bool strike = false;
        switch (Field->StrikeOut()) {
        case sof_Ever: strike = true; break;
        case sof_OnlyNull: strike = shown.isEmpty(); break;
        case sof_ByChar: strike = isStrikeChar(Field, shown); break;
        case sof_ByNullAndChar: strike = shown.isEmpty() || isStrikeChar(Field, shown); break;
        default: break;
        }
        if (strike)
            PaintStrikeLine(p);
    }
}

void TLabelForFormulFieldLabel::PaintStrikeLine(QPainter& p) {
    if (!Field)
        return;
    const int w = StrikeLineWidth, W = Width(), H = Height(), h = w / 2;
    QPen pen(ColorOf(Font().Color));
    pen.setWidth(w);
    p.save();
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (Field->StrikeOutType()) {
    case sot_Cross:
        p.drawLine(0, h, W, H - h - w % 2);
        p.drawLine(W, h, 0, H - h - w % 2);
        break;
    case sot_UpLeftDownRightLine: p.drawLine(0, h, W, H - h - w % 2); break;
    case sot_HorzLine: p.drawLine(0, H / 2, W, H / 2); break;
    default: break;
    }
    p.restore();
}

void TLabelForFormulFieldLabel::UpdateData(const TFormulFieldList* fields) {
    if (!fields)
        return;
    // by sub-symbol too: a sub-box shows its own value, not its main box's
    if (const TFormulField* f = fields->FieldBySymbol(Symbol, SubSymbol, true))
        SetCaption(f->ValueVisible());
}

} // namespace orv
