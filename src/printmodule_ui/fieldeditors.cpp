/*
 * Boxes for typing into the fields of a drawn page: running text with caret and selection, numbers
 * that can switch to a plain line edit, and squares that step through marks. An editor is laid
 * over its field by PlaceOver, which also sets the offset that painting and caret geometry depend
 * on. It keeps the typed text itself and shows it by drawing the page through a panel of its own,
 * with that text in place of the stored one. Edits end in changed(), which repaints and then tells
 * the host through OnChange. Escape and the keys that leave a field go to the host by OnCancel and
 * OnSpecialKeyDown.
 */
#include "printmodule_ui/fieldeditors.h"

#include "printdef/elements/elements.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace orv::print {

namespace {

// Gives the field's elements of type T in the field's own order. An ID that leads to nothing or to
// another kind of element fails the cast and is skipped; without a design or field the list is
// empty.
template <class T>
std::vector<T*> elementsOf(afi2::TAFI2FormulDesign* design, const afi2::TAFI2FieldDefinition* field)
{
    std::vector<T*> out;
    if (!design || !field)
        return out;
    for (int i = 0; i < field->GraphicElementCount(); ++i)
        if (auto* e = dynamic_cast<T*>(design->GetElementByID(field->GetGraphicElementID(i))))
            out.push_back(e);
    return out;
}

// FText keeps every line break it normalises as these two characters, and text positions count
// both of them. The literal 2 in lineStart, the line search and the steps is this length.
const QString kBreak = QStringLiteral("\r\n");

} // namespace

// The first definition whose symbol matches without regard to case, or null when the design, its
// definitions or the symbol is missing. The constructors pass its result on unchecked to
// elementsOf, which accepts null.
afi2::TAFI2FieldDefinition* FieldDefinitionOf(afi2::TAFI2FormulDesign* design, const QString& symbol)
{
    afi2::TAFI2DataFieldsDefinitions* fields = design ? design->FieldsDefinitions() : nullptr;
    if (!fields)
        return nullptr;
    for (int i = 0; i < fields->Count(); ++i)
        if (fields->GetFieldDefinition(i)->Symbol().compare(symbol, Qt::CaseInsensitive) == 0)
            return fields->GetFieldDefinition(i);
    return nullptr;
}

// --- the common part -----------------------------------------------------------------------------

TAFI2VCLCustomEdit::TAFI2VCLCustomEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                                       const QString& symbol, int sub)
    : QWidget(parent), FFormuls(formuls), FPage(page), FSymbol(symbol), FMainSymbol(symbol), FSub(sub)
{
    // The private panel takes over scale, angle, resolution and layers so that its drawing lines
    // up with the page underneath. Being separate, it can be invalidated at each keystroke without
    // touching the page's own panel.
    FPrivate = std::make_unique<TAFI2PagePanel>(formuls, page.FormulDataID(), page.PageDefID());
    FPrivate->ScaleX = page.ScaleX;
    FPrivate->ScaleY = page.ScaleY;
    FPrivate->RotateAngle = page.RotateAngle;
    FPrivate->SetDeviceResolution(page.DpiX(), page.DpiY());
    FPrivate->VisibleLayers = page.VisibleLayers;
    if (afi2::TAFI2FieldDefinition* f = FieldDefinitionOf(design(), symbol))
        if (afi2::TAFI2FieldDefinition* main = f->MainField()) {
            // A part of a divided field is drawn under the main field's symbol with a part number
            // counted from 1, so index 0 becomes part 1. This replaces the number the caller gave;
            // paintEvent compares against both values.
            FMainSymbol = main->Symbol();
            FSub = main->IndexOfSubField(f->ID()) + 1;
        }
    setFocusPolicy(Qt::StrongFocus);
    // Text is taken from plain key presses, not from an input method's composition.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

TAFI2VCLCustomEdit::~TAFI2VCLCustomEdit() = default;

// Looked up again at each call by the document's ID instead of being kept, so a document that has
// left the set gives null. Callers have to expect that.
afi2::TAFI2FormulDesign* TAFI2VCLCustomEdit::design() const
{
    afi2::TAFI2FormulData* doc = FFormuls ? FFormuls->FormulDataByID(FPage.FormulDataID()) : nullptr;
    return doc ? doc->FormulDesign() : nullptr;
}

void TAFI2VCLCustomEdit::SetColorEdit(const QColor& c)
{
    if (c == ColorEdit)
        return;
    ColorEdit = c;
    update();
}

// The box is one pixel larger than the field on each side, which leaves room for the frame. The
// rectangle must be in the same coordinates as the page's Bounds: with the field at x 100 and the
// page at x 20, the box starts at 99 and the offset is 20 - 99 = -79.
void TAFI2VCLCustomEdit::PlaceOver(const QRect& pixels)
{
    setGeometry(pixels.adjusted(-1, -1, 1, 1));
    FPageOffset = FPage.Bounds.topLeft() - geometry().topLeft();
    show();
    update();
}

// The private panel is invalidated before the repaint is asked for, and the host is told last,
// when the new text can already be read. The SetText methods come here only for a text that
// differs, so a host writing the same text back from OnChange causes no loop.
void TAFI2VCLCustomEdit::changed()
{
    FPrivate->Invalidate();
    update();
    if (OnChange)
        OnChange();
}

bool TAFI2VCLCustomEdit::navigation(int key, Qt::KeyboardModifiers modifiers)
{
    return OnSpecialKeyDown && OnSpecialKeyDown(key, modifiers);
}

bool TAFI2VCLCustomEdit::event(QEvent* e)
{
    // Tab would move the focus before the key handler sees it.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // The result is ignored: Tab counts as handled even without a listener, so Qt does not
            // move the focus on its own.
            navigation(k->key(), k->modifiers());
            return true;
        }
    }
    return QWidget::event(e);
}

// Tint, caret and selection depend on the focus, so gaining or losing it needs a repaint.
void TAFI2VCLCustomEdit::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void TAFI2VCLCustomEdit::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void TAFI2VCLCustomEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The page is drawn with the typed text in place of the stored value.
    if (afi2::TAFI2FormulDesign* d = design()) {
        // The callback belongs to the document's design, not to this editor, so it is replaced
        // just for the one PaintTo below and put back right after. Leaving early between the two
        // would make other drawings show the unsaved text.
        const auto stored = d->OnGetTextForField;
        const QString doc = FPage.FormulDataID(), main = FMainSymbol, drawn = DrawnText();
        const int sub = FSub;
        d->OnGetTextForField = [stored, doc, main, sub, drawn](const QString& symbol, int subField, const QString& id,
                                                              QString& text, afi2::TRParamForFieldData& param) {
            // The stored callback is asked first even for the edited field, because it also
            // receives param by reference; after that only the text is overridden.
            const bool known = stored && stored(symbol, subField, id, text, param);
            // Document, part number and symbol must all match, so other parts of the same field
            // keep their stored text.
            if (id == doc && subField == sub && symbol.compare(main, Qt::CaseInsensitive) == 0) {
                text = drawn;
                return true;
            }
            return known;
        };
        FPrivate->PaintTo(p, FPageOffset);
        d->OnGetTextForField = stored;
    }
    // A disabled editor is tinted as well, with or without the focus.
    if (hasFocus() || !isEnabled()) {
        // White paper takes the colour, the print stays dark.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(rect(), ColorEdit);
        // Back to normal painting, or the selection, caret and frame would be multiplied with the
        // page too.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    paintOver(p);
    p.setPen(QColor(64, 64, 64));
    // An outline is drawn one pixel beyond the rectangle's width and height, hence the -1 to keep
    // it inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- text, dates, numbers --------------------------------------------------------------------------

TAFI2VCLPrecisionEdit::TAFI2VCLPrecisionEdit(QWidget* parent, afi2::TAFI2Formuls* formuls,
                                             const TAFI2PagePanel& page, const QString& symbol)
    : TAFI2VCLCustomEdit(parent, formuls, page, symbol, 0)
{
    const std::vector<afi2::TAFI2TextElement*> texts =
        elementsOf<afi2::TAFI2TextElement>(design(), FieldDefinitionOf(design(), symbol));
    // The first text element decides the layout of caret and lines. Without one, metrics() falls
    // back to the inside of the widget.
    FElement = texts.empty() ? nullptr : texts.front();
    // A limit of 0 takes lines without limit; one-line boxes carry 1.
    if (auto* memo = dynamic_cast<afi2::TAFI2MemoElement*>(FElement))
        FMaxLines = memo->MaxLines;
    setCursor(Qt::IBeamCursor);
    // The order of the entries matters: mousePressEvent enables them by index, counting the
    // separator as 5 and the last entry as 6.
    FPopupMenu = new QMenu(this);
    FPopupMenu->addAction(QStringLiteral("Cofnij"), this, [this] { Undo(); });
    FPopupMenu->addAction(QStringLiteral("Usun"), this, [this] { ClearSelection(); });
    FPopupMenu->addAction(QStringLiteral("Kopiuj"), this, [this] { CopyToClipboard(); });
    FPopupMenu->addAction(QStringLiteral("Wklej"), this, [this] { PasteFromClipboard(); });
    FPopupMenu->addAction(QStringLiteral("Wytnij"), this, [this] { CutToClipboard(); });
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(QStringLiteral("Zaznacz wszystko"), this, [this] { SelectAll(); });
}

TAFI2VCLPrecisionEdit::~TAFI2VCLPrecisionEdit() = default;

QString TAFI2VCLPrecisionEdit::DrawnText() const
{
    QString t = FText;
    return t.replace(kBreak, QStringLiteral("\n"));
}

// Pairs are reduced to "\n" first, otherwise "\r\n" would turn into two breaks; "a\rb\nc" becomes
// "a\r\nb\r\nc". The comparison comes after this, so a text differing only in its kind of break is
// no change. The caret is pulled back to the new end if needed and the selection is dropped.
void TAFI2VCLPrecisionEdit::SetText(const QString& text)
{
    QString t = text;
    t.replace(kBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), kBreak);
    if (t == FText)
        return;
    FText = t;
    FCaret = FAnchor = std::min<int>(FCaret, int(FText.size()));
    changed();
}

// Empty parts are kept, so an empty text is one empty line. The clamps to size - 1 further down
// rely on there being at least one.
QStringList TAFI2VCLPrecisionEdit::lines() const { return FText.split(kBreak); }

int TAFI2VCLPrecisionEdit::LineCount() const { return int(lines().size()); }

int TAFI2VCLPrecisionEdit::lineStart(int line) const
{
    const QStringList l = lines();
    int pos = 0;
    for (int i = 0; i < line && i < l.size(); ++i)
        pos += int(l[i].size()) + 2;
    return pos;
}

int TAFI2VCLPrecisionEdit::CalcTextLineFromTextPosition(int pos) const
{
    const QStringList l = lines();
    for (int i = 0; i < l.size(); ++i) {
        if (pos <= l[i].size())
            return i;
        pos -= int(l[i].size()) + 2;
    }
    return 0;
}

void TAFI2VCLPrecisionEdit::SetSelStart(int pos)
{
    FCaret = FAnchor = std::clamp(pos, 0, int(FText.size()));
    update();
}

// The anchor stays at the start and the caret goes to the far end, cut at the limits of the text.
void TAFI2VCLPrecisionEdit::SetSelLength(int length)
{
    FAnchor = SelStart();
    FCaret = std::clamp(FAnchor + length, 0, int(FText.size()));
    update();
}

// Has to run before the text is altered, as it stores the whole text with caret and anchor. Beyond
// 100 steps the oldest is dropped.
void TAFI2VCLPrecisionEdit::rememberUndo()
{
    FUndo.push_back({FText, FCaret, FAnchor});
    if (FUndo.size() > 100)
        FUndo.erase(FUndo.begin());
}

// Typing, pasting and deleting all pass through here, which gives each of them an undo step and a
// change notice. An empty selection makes it an insertion; the caret ends up behind the new text
// with nothing selected.
void TAFI2VCLPrecisionEdit::replaceSelection(const QString& text)
{
    rememberUndo();
    const int start = SelStart();
    FText.replace(start, SelLength(), text);
    FCaret = FAnchor = start + int(text.size());
    changed();
}

void TAFI2VCLPrecisionEdit::SetSelText(const QString& text)
{
    // Remembered beforehand because replaceSelection collapses the selection; moving the anchor
    // back leaves the inserted text selected.
    const int start = SelStart();
    replaceSelection(text);
    FAnchor = start;
    update();
}

void TAFI2VCLPrecisionEdit::ClearSelection()
{
    // An empty selection would otherwise add an undo step and report a change that did not happen.
    if (SelLength() > 0)
        replaceSelection(QString());
}

void TAFI2VCLPrecisionEdit::CopyToClipboard()
{
    if (SelLength() > 0)
        QApplication::clipboard()->setText(SelText());
}

void TAFI2VCLPrecisionEdit::CutToClipboard()
{
    CopyToClipboard();
    ClearSelection();
}

void TAFI2VCLPrecisionEdit::PasteFromClipboard()
{
    QString t = QApplication::clipboard()->text();
    if (t.isEmpty())
        return;
    // Reduced first so that one "\r\n" gives one blank in a one-line box, not a stray "\r" and a
    // blank.
    t.replace(kBreak, QStringLiteral("\n"));
    // Line breaks only where the element takes more lines.
    if (FMaxLines == 1)
        t.replace(u'\n', u' ');
    else
        t.replace(QStringLiteral("\n"), kBreak);
    replaceSelection(t);
}

void TAFI2VCLPrecisionEdit::SelectAll()
{
    FAnchor = 0;
    FCaret = int(FText.size());
    update();
}

void TAFI2VCLPrecisionEdit::Undo()
{
    if (FUndo.empty())
        return;
    // A copy, since the step is removed from the list before it is used. There is no redo: the
    // undone state is not kept.
    const TUndoStep s = FUndo.back();
    FUndo.pop_back();
    FText = s.Text;
    FCaret = s.Caret;
    FAnchor = s.Anchor;
    changed();
}

// Steps over a line break as a whole, so the caret does not stop between its two characters: in
// "a\r\nb" it goes from 3 to 1, and stepRight goes from 1 to 3.
int TAFI2VCLPrecisionEdit::stepLeft(int pos) const
{
    if (pos >= 2 && FText.mid(pos - 2, 2) == kBreak)
        return pos - 2;
    return std::max(0, pos - 1);
}

int TAFI2VCLPrecisionEdit::stepRight(int pos) const
{
    if (FText.mid(pos, 2) == kBreak)
        return pos + 2;
    return std::min(int(FText.size()), pos + 1);
}

// With select the anchor stays where it is, so the selection grows or shrinks with the caret.
void TAFI2VCLPrecisionEdit::moveCaret(int pos, bool select)
{
    FCaret = std::clamp(pos, 0, int(FText.size()));
    if (!select)
        FAnchor = FCaret;
    update();
}

bool TAFI2VCLPrecisionEdit::typeChar(QChar c)
{
    if (c == u'\n') {
        // Lines are counted before the selection is replaced. With a limit of 3, a break is
        // refused once there are three lines; 0 means no limit.
        if (FMaxLines != 0 && LineCount() >= std::max(1, FMaxLines)) {
            QApplication::beep();
            return false;
        }
        replaceSelection(kBreak);
        return true;
    }
    replaceSelection(QString(c));
    return true;
}

void TAFI2VCLPrecisionEdit::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        if (OnCancel)
            OnCancel();
        return;
    }
    // Up and Down leave a one-line box but move the caret in one with more lines, so they are
    // sorted out before the caret keys below.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
        ((key == Qt::Key_Up || key == Qt::Key_Down) && FMaxLines == 1)) {
        navigation(key, e->modifiers());
        return;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_A: SelectAll(); return;
        case Qt::Key_C: CopyToClipboard(); return;
        case Qt::Key_X: CutToClipboard(); return;
        case Qt::Key_V: PasteFromClipboard(); return;
        case Qt::Key_Z: Undo(); return;
        // Other keys with Ctrl go on to the switch below, so Ctrl+Left moves like Left alone.
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Left: moveCaret(stepLeft(FCaret), shift); return;
    case Qt::Key_Right: moveCaret(stepRight(FCaret), shift); return;
    case Qt::Key_Home: moveCaret(lineStart(CalcTextLineFromTextPosition(FCaret)), shift); return;
    case Qt::Key_End: {
        const int line = CalcTextLineFromTextPosition(FCaret);
        moveCaret(lineStart(line) + int(lines().value(line).size()), shift);
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const QPoint at = CalcPointFromTextPosition(FCaret);
        const int dy = std::max(1, metrics().LineHeight);
        moveCaret(CalcTextPositionFromPoint(at + QPoint(1, key == Qt::Key_Up ? -dy / 2 : dy + dy / 2)), shift);
        return;
    }
    case Qt::Key_Backspace:
        // With nothing selected, one step to the left is selected and then deleted, so a line
        // break goes in one piece. At the start of the text the step is empty and nothing happens.
        if (SelLength() == 0)
            FAnchor = stepLeft(FCaret);
        ClearSelection();
        return;
    case Qt::Key_Delete:
        if (SelLength() == 0)
            FAnchor = stepRight(FCaret);
        ClearSelection();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: typeChar(u'\n'); return;
    default: break;
    }
    const QString text = e->text();
    if (!ctrl && !text.isEmpty() && text.front().isPrint()) {
        // Each character is an edit of its own: the first replaces the selection, the others
        // follow it, and each can be undone singly.
        for (QChar c : text)
            typeChar(c);
        return;
    }
    QWidget::keyPressEvent(e);
}

TAFI2VCLPrecisionEdit::TLineMetrics TAFI2VCLPrecisionEdit::metrics() const
{
    // Starts from the widget's inside without the frame; a field element with a non-empty
    // rectangle replaces this by its own place, moved from page to widget coordinates.
    TLineMetrics m{rect().adjusted(1, 1, -1, -1), 0, 0, 0, 0};
    if (FElement) {
        const QRect r = FPage.DesignToPixels(FElement->GetRect());
        if (!r.isEmpty())
            m.Box = r.translated(pageOffset());
    }
    afi2::TAFI2TextAlign align = afi2::TAFI2TextAlign::ata_Left;
    if (auto* cell = dynamic_cast<afi2::TAFI2CellLabelElement*>(FElement)) {
        // One position a cell, laid out when the page was drawn.
        m.Cells = int(cell->CharPositions().size());
        align = cell->Align;
    } else if (auto* memo = dynamic_cast<afi2::TAFI2MemoElement*>(FElement)) {
        align = memo->Align;
        if (memo->FontHeight > 0)
            m.FontHeight = FPage.DesignToPixels(QRect(0, 0, 10, memo->FontHeight)).height();
    }
    // 1 is right, 2 centred, 0 left; decimal alignment is treated as right.
    m.Align = align == afi2::TAFI2TextAlign::ata_Right || align == afi2::TAFI2TextAlign::ata_Decimal ? 1
              : align == afi2::TAFI2TextAlign::ata_Center                                         ? 2
                                                                                                  : 0;
    // The box is shared out among the lines present: 60 pixels with three lines give 20 each, and
    // a further line makes all of them lower. At least 1 is kept because the height is used as a
    // divisor.
    const int rows = FMaxLines == 1 ? 1 : std::max(1, LineCount());
    m.LineHeight = std::max(1, m.Box.height() / rows);
    return m;
}

namespace {

// The page's fonts are given by their cell height (ascent and descent).
QFontMetricsF lineFont(int cellHeight)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Measured at 100 pixels and scaled from there: if that font is 115 high, a cell height of 23
    // gives 23 * 100 / 115 = 20 pixels. The size does not go below 4.
    f.setPixelSize(100);
    const double per100 = QFontMetricsF(f).height();
    f.setPixelSize(std::max(4, int(std::lround(cellHeight * 100.0 / std::max(1.0, per100)))));
    return QFontMetricsF(f);
}

} // namespace

// The top of the caret for a text position, in widget coordinates. Line and column are clamped, so
// a position inside a break or beyond the text still gives a valid point.
QPoint TAFI2VCLPrecisionEdit::CalcPointFromTextPosition(int pos) const
{
    const TLineMetrics m = metrics();
    const QStringList l = lines();
    const int line = std::clamp(CalcTextLineFromTextPosition(pos), 0, int(l.size()) - 1);
    const int column = std::clamp(pos - lineStart(line), 0, int(l[line].size()));
    const int y = m.Box.top() + line * m.LineHeight;
    const int length = int(l[line].size());
    if (m.Cells > 0) {
        // In cells the place follows from counting, not from the font. With 10 cells over 200
        // pixels and 4 characters aligned right, the first is in cell 6, so column 2 lies (6 + 2)
        // * 20 = 160 from the left. A text longer than the cells starts at cell 0.
        const double cw = double(m.Box.width()) / m.Cells;
        const int first = m.Align == 1 ? m.Cells - length : m.Align == 2 ? (m.Cells - length) / 2 : 0;
        return {m.Box.left() + int((std::max(0, first) + column) * cw), y};
    }
    // Without a font height of its own, the text is taken as 7/10 of the line height, 14 for a
    // line of 20.
    const QFontMetricsF fm = lineFont(m.FontHeight > 0 ? m.FontHeight : m.LineHeight * 7 / 10);
    const double whole = fm.horizontalAdvance(l[line]);
    const double start = m.Align == 1   ? m.Box.right() - 2 - whole
                         : m.Align == 2 ? m.Box.left() + (m.Box.width() - whole) / 2
                                        : m.Box.left() + 2;
    return {int(start + fm.horizontalAdvance(l[line].left(column))), y};
}

// The reverse of CalcPointFromTextPosition, which it asks for the edges of each character, so
// clicks follow the same alignment and cells as the caret. A character from 10 to 20 has its
// middle at 15: a click at 14 lands before it, one at 16 after it. Points outside the box go to
// the nearest line.
int TAFI2VCLPrecisionEdit::CalcTextPositionFromPoint(QPoint p) const
{
    const TLineMetrics m = metrics();
    const QStringList l = lines();
    const int line = std::clamp((p.y() - m.Box.top()) / std::max(1, m.LineHeight), 0, int(l.size()) - 1);
    const int base = lineStart(line);
    int column = 0;
    // A character counts while its middle lies left of the point.
    while (column < l[line].size()) {
        const int left = CalcPointFromTextPosition(base + column).x();
        const int right = CalcPointFromTextPosition(base + column + 1).x();
        if ((left + right) / 2 >= p.x())
            break;
        ++column;
    }
    return base + column;
}

void TAFI2VCLPrecisionEdit::paintOver(QPainter& p)
{
    const TLineMetrics m = metrics();
    if (SelLength() > 0 && hasFocus()) {
        const int from = SelStart(), to = from + SelLength();
        const int first = CalcTextLineFromTextPosition(from), last = CalcTextLineFromTextPosition(to);
        QColor h = palette().color(QPalette::Highlight);
        h.setAlpha(110);
        // The first line is marked from the selection's start, the last up to its end, those
        // between in full. The minimum width below keeps an empty line visible as a narrow strip.
        for (int line = first; line <= last; ++line) {
            const int a = line == first ? from : lineStart(line);
            const int b = line == last ? to : lineStart(line) + int(lines().value(line).size());
            const QPoint pa = CalcPointFromTextPosition(a), pb = CalcPointFromTextPosition(b);
            p.fillRect(QRect(pa, QPoint(std::max(pa.x() + 2, pb.x()), pa.y() + m.LineHeight - 1)), h);
        }
    }
    if (hasFocus()) {
        QPoint c = CalcPointFromTextPosition(FCaret);
        // At the right edge the caret is pulled back so that it is not cut off by the widget's
        // border.
        if (c.x() >= width() - 1)
            c.rx() = width() - 2;
        p.fillRect(QRect(c.x(), c.y() + 1, 2, std::max(4, m.LineHeight - 2)), Qt::black);
    }
}

void TAFI2VCLPrecisionEdit::mousePressEvent(QMouseEvent* e)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton) {
        FDragging = true;
        // Sets caret and anchor together; the moves that follow shift the caret alone and so
        // select from this point.
        moveCaret(CalcTextPositionFromPoint(e->position().toPoint()), false);
    } else if (e->button() == Qt::RightButton) {
        const QList<QAction*> a = FPopupMenu->actions();
        a[0]->setEnabled(CanUndo());
        for (int i : {1, 2, 4})
            a[i]->setEnabled(SelLength() > 0);
        a[3]->setEnabled(!QApplication::clipboard()->text().isEmpty());
        a[6]->setEnabled(!FText.isEmpty());
        FPopupMenu->popup(e->globalPosition().toPoint());
    }
}

void TAFI2VCLPrecisionEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (FDragging)
        moveCaret(CalcTextPositionFromPoint(e->position().toPoint()), true);
}

void TAFI2VCLPrecisionEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        FDragging = false;
}

void TAFI2VCLPrecisionEdit::mouseDoubleClickEvent(QMouseEvent*)
{
    // The word around the caret, between the delimiters of either side.
    static const QString leftStops = QStringLiteral("\n !%)-?]}");
    static const QString rightStops = QStringLiteral("\r\n $(-[\\{");
    // The first press of the double click has already put the caret here. The two stop lists
    // differ so that brackets stay with their word: in "ab (cd)" a double click on cd selects
    // "(cd)". With a stop on both sides the selection is empty.
    int start = FCaret, end = FCaret;
    while (start > 0 && !leftStops.contains(FText[start - 1]))
        --start;
    while (end < FText.size() && !rightStops.contains(FText[end]))
        ++end;
    FAnchor = start;
    FCaret = end;
    FDragging = false;
    update();
}

// --- numbers ---------------------------------------------------------------------------------------

namespace {

// Digits, blanks and separators, with a sign only in front.
bool plainNumberText(const QString& text)
{
    // Only the characters are checked, not that they form a number: "-1 234,50" and an empty text
    // pass, "2-1" fails at its second character.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() || c == u' ' || c == u',' || c == u'.' || c == QChar(0xA0))
            continue;
        if (i == 0 && (c == u'+' || c == u'-'))
            continue;
        return false;
    }
    return true;
}

// The plain box over a number editor. It takes the leaving keys and Escape in event(), before
// QLineEdit or Qt's own Tab handling, and hands them to the owner's callbacks. They are swallowed
// even if no callback is set.
class PlainBox : public QLineEdit {
public:
    PlainBox(QWidget* parent, TAFI2VCLCustomEdit& owner) : QLineEdit(parent), FOwner(owner) {}

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_PageUp ||
                k->key() == Qt::Key_PageDown || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                if (FOwner.OnSpecialKeyDown)
                    FOwner.OnSpecialKeyDown(k->key(), k->modifiers());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                if (FOwner.OnCancel)
                    FOwner.OnCancel();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

private:
    TAFI2VCLCustomEdit& FOwner;
};

} // namespace

TAFI2VCLFloatEdit::TAFI2VCLFloatEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                                     const QString& symbol)
    : TAFI2VCLPrecisionEdit(parent, formuls, page, symbol)
{
}

QString TAFI2VCLFloatEdit::Text() const { return FStdEdit && FPlain ? FPlain->text() : TAFI2VCLPrecisionEdit::Text(); }

// While the plain box is open the text goes there alone, and its textChanged tells the host.
void TAFI2VCLFloatEdit::SetText(const QString& text)
{
    if (FStdEdit && FPlain) {
        FPlain->setText(text);
        return;
    }
    TAFI2VCLPrecisionEdit::SetText(text);
    // A formula is typed in the plain box, after this event is done.
    if (!plainNumberText(text))
        QMetaObject::invokeMethod(this, [this] { SetStdEdit(true); }, Qt::QueuedConnection);
}

bool TAFI2VCLFloatEdit::typeChar(QChar c)
{
    // The sign just opens the plain box with the text so far; it is not inserted itself.
    if (c == u'=') {
        SetStdEdit(true);
        return true;
    }
    const bool typed = TAFI2VCLPrecisionEdit::typeChar(c);
    // The character is already in the text, so the box opens with it. The switch is queued to let
    // the key event finish first; if several are waiting, the later ones find the box open and
    // return.
    if (typed && !plainNumberText(TAFI2VCLPrecisionEdit::Text()))
        QMetaObject::invokeMethod(this, [this] { SetStdEdit(true); }, Qt::QueuedConnection);
    return typed;
}

void TAFI2VCLFloatEdit::SetStdEdit(bool on)
{
    if (on == FStdEdit)
        return;
    FStdEdit = on;
    if (!on) {
        const QString t = FPlain ? FPlain->text() : QString();
        delete FPlain;
        FPlain = nullptr;
        // The base method is called directly: this class's own SetText would queue the box again
        // for a text that is no plain number. FStdEdit is already off, so a host calling Text()
        // from OnChange reads the new text.
        TAFI2VCLPrecisionEdit::SetText(t);
        return;
    }
    auto* box = new PlainBox(this, *this);
    FPlain = box;
    box->setFrame(true);
    box->setStyleSheet(QStringLiteral("background: %1").arg(ColorEdit.name()));
    box->setGeometry(rect());
    box->setText(TAFI2VCLPrecisionEdit::Text());
    // After setText, which moves the cursor to the end. Connecting comes later still, so filling
    // the box is not reported as a change.
    box->setCursorPosition(CaretPosition());
    connect(box, &QLineEdit::textChanged, this, [this](const QString&) {
        if (OnChange)
            OnChange();
    });
    box->show();
    // The focus is passed on if the editor has it or nobody does, but not taken from another
    // widget.
    if (hasFocus() || (QApplication::focusWidget() == nullptr))
        box->setFocus();
}

void TAFI2VCLFloatEdit::resizeEvent(QResizeEvent* e)
{
    TAFI2VCLPrecisionEdit::resizeEvent(e);
    if (FPlain)
        FPlain->setGeometry(rect());
}

// --- squares ---------------------------------------------------------------------------------------

TAFI2VCLCheckBoxEdit::TAFI2VCLCheckBoxEdit(QWidget* parent, afi2::TAFI2Formuls* formuls, const TAFI2PagePanel& page,
                                           const QString& symbol, int sub)
    : TAFI2VCLCustomEdit(parent, formuls, page, symbol, sub)
{
    // A state a mark: the texts its filter shows it for; "" for no mark.
    for (const afi2::TAFI2Draw* d : elementsOf<afi2::TAFI2Draw>(design(), FieldDefinitionOf(design(), symbol))) {
        // A mark without filters stands for the empty state. Marks shown for "1" and "2" give the
        // states "1", "2" and, from the check after the loop, "" for unmarked.
        const QString state = d->HasFilters ? d->VisibleFilters.join(u',') : QString();
        if (!FStates.contains(state))
            FStates << state;
    }
    if (!FStates.contains(QString()))
        FStates << QString();
    setCursor(Qt::PointingHandCursor);
}

void TAFI2VCLCheckBoxEdit::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    changed();
}

// Steps to the next state and from the last back to the first: "1", "2", "", "1". A text that is
// no known state has index -1 and goes to the first.
void TAFI2VCLCheckBoxEdit::ClickState()
{
    if (!isEnabled() || FStates.isEmpty())
        return;
    const int i = int(FStates.indexOf(FText));
    SetText(i < 0 || i == FStates.size() - 1 ? FStates.front() : FStates[i + 1]);
}

void TAFI2VCLCheckBoxEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: navigation(e->key(), e->modifiers()); return;
    case Qt::Key_Escape:
        if (OnCancel)
            OnCancel();
        return;
    // A modifier pressed alone must not change the mark, as in Shift+Tab; any key not listed here
    // does.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return;
    default: ClickState(); return;
    }
}

// The press only takes the focus. The state changes on release, and moving off the square before
// letting go leaves it as it was.
void TAFI2VCLCheckBoxEdit::mousePressEvent(QMouseEvent*)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TAFI2VCLCheckBoxEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (rect().contains(e->position().toPoint()))
        ClickState();
}

} // namespace orv::print
