/*
 * Keeps a number and its formatted text in step inside a line edit, and steps the number by keys,
 * wheel and a two-part button. A key goes first to keyPress, which handles or refuses it or leaves
 * it to QLineEdit. An edit of the text then reaches Change through textChanged, and Change reads
 * FValue back from the text. The other way, SetValue and the format setters store their field and
 * call rewrite, which raises FIntChngCnt so that Change does not parse the text just written. The
 * button keeps its press state and repeat timer in the control, and both halves step through
 * DoIncrement.
 */
#include "shell_ui/controls/spinfloatedit.h"
#include "shell_ui/controls/smallcontrols.h"

#include "foundation/text/formatsettings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace orv {

// Reads the characters once from left to right, gathering in long double and narrowing to double
// at the end. With a comma as decimal separator and a blank in the thousands, "-1 234,5" gives
// 1234, then 5 * 0.1, then the sign: -1234.5. Empty text and a lone sign give zero.
double SpinTextToValue(const QString& numberPart, QChar decimalSeparator, QChar thousandSeparator)
{
    long double value = 0;
    long double scale = 0; // 0: integer part; else the weight of the next decimal
    bool negative = false;
    bool started = false;
    for (QChar c : numberPart) {
        // Blanks are skipped without setting started, so a sign may still follow leading blanks.
        if (c == QLatin1Char(' ') || (!thousandSeparator.isNull() && c == thousandSeparator))
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !started) {
            negative = c == QLatin1Char('-');
            started = true;
            continue;
        }
        started = true;
        // Only the first separator gets in here. A second one finds scale set, falls to the digit
        // test and throws, as does a second sign.
        if (c == decimalSeparator && scale == 0) {
            scale = 0.1L;
            continue;
        }
        // isDigit also accepts digits of other scripts; the upper bound leaves just 0 to 9, which
        // the subtraction below relies on.
        if (!c.isDigit() || c.unicode() > '9')
            throw TSpinConvertError(QStringLiteral("'%1' nie jest dozwoloną liczbą").arg(numberPart).toStdString());
        const int d = c.unicode() - '0';
        if (scale == 0) {
            value = value * 10 + d;
        } else {
            value += d * scale;
            scale /= 10;
        }
    }
    return double(negative ? -value : value);
}

// --- inner edit -------------------------------------------------------------

TSFEEdit::TSFEEdit(TSpinFloatEdit* owner) : QLineEdit(owner), m_owner(owner)
{
    setFrame(false);
}

void TSFEEdit::keyPressEvent(QKeyEvent* e)
{
    // True from keyPress means the key is done with, refused keys included. After Detach the edit
    // behaves as a plain QLineEdit.
    if (!m_owner || !m_owner->keyPress(e))
        QLineEdit::keyPressEvent(e);
}

void TSFEEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!m_owner)
        return;
    // The base class call comes first. The edit has the focus by now, so formatted leaves out the
    // thousand separators.
    m_owner->rewrite();
    // Selects the number alone: in "A 12,00 kg" with prefix "A " and suffix " kg" it starts at 2
    // and takes 10 - 2 - 3 = 5 characters.
    if (m_owner->AutoSelect)
        setSelection(int(m_owner->FPrefix.size()), int(text().size() - m_owner->FPrefix.size() - m_owner->FSuffix.size()));
}

void TSFEEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // With the focus gone the text is built again from FValue, which brings back the thousand
    // separators and the fixed decimals.
    if (m_owner)
        m_owner->rewrite();
}

void TSFEEdit::wheelEvent(QWheelEvent* e)
{
    if (!m_owner)
        return;
    // One wheel event makes one step whatever the size of its angle; Ctrl picks the larger step.
    const double step = e->modifiers() & Qt::ControlModifier ? m_owner->MaxIncrement : m_owner->Increment;
    if (e->angleDelta().y() > 0)
        m_owner->DoIncrement(step);
    else if (e->angleDelta().y() < 0)
        m_owner->DoIncrement(-step);
    e->accept();
}

// --- button -----------------------------------------------------------------

TSFEButton::TSFEButton(TSpinFloatEdit* owner) : QWidget(owner), m_owner(owner)
{
    resize(10, owner->height());
    setMouseTracking(false);
}

void TSFEButton::Layout()
{
    const int w = width(), h = height();
    // The same test as in resizeEvent, on the control's height; the two must agree, since the
    // button's width is chosen there for the arrangement made here. With the default minimum of 7
    // the halves are stacked from a height of 14.
    FVerticalAlign = m_owner->height() >= 2 * m_owner->ButtonMinHeight;
    if (FVerticalAlign) {
        FPlusRect = QRect(0, 0, w, h / 2);
        // The lower half takes the odd pixel: a height of 21 splits into 10 and 11, leaving no
        // gap.
        FMinusRect = QRect(0, h / 2, w, h - h / 2);
    } else if (m_owner->FButtonAlign == TSpinButtonAlign::sba_Right) {
        // Side by side, plus lies at the outer edge of the control on either alignment.
        FMinusRect = QRect(0, 0, w / 2, h);
        FPlusRect = QRect(w / 2, 0, w - w / 2, h);
    } else {
        FPlusRect = QRect(0, 0, w / 2, h);
        FMinusRect = QRect(w / 2, 0, w - w / 2, h);
    }
}

void TSFEButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    const TSpinButtonPressState s = m_owner->FPressState;
    // A half held down but left by the mouse is drawn as released, although FPressState still
    // names it.
    const bool plusDown = !FPressOut && (s == TSpinButtonPressState::sbps_Plus || s == TSpinButtonPressState::sbps_PlusPressed);
    const bool minusDown =
        !FPressOut && (s == TSpinButtonPressState::sbps_Minus || s == TSpinButtonPressState::sbps_MinusPressed);
    auto half = [&](const QRect& r, bool down, bool plus) {
        const QColor light = palette().light().color(), dark = palette().dark().color();
        p.setPen(down ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const int w = qMin(r.width(), r.height()) - 2;
        // The sign spans half of the square w and its bar is w / 24 thick, at least 1. Their
        // difference must be even or the arms would differ in length. For w = 9, g is 5 and t is
        // 1, so the arms run 2 to 4 and 5 to 7. For w = 8, g = 4 leaves an odd 3 and is raised to
        // 5.
        int g = int(std::lround(w * 24.0 / 48.0));
        const int t = qMax(1, int(std::lround(w * 4.0 / 96.0)));
        if ((g - t) % 2 != 0)
            g += (w / 2 >= g) ? 1 : -1;
        const int o = (w - g) / 2, e = o + g, b1 = (w - t) / 2, b2 = b1 + t;
        // Centres the square inside the one-pixel frame and shifts it by one pixel while pressed.
        const QPoint off = r.topLeft() + QPoint(1 + (r.width() - 2 - w) / 2, 1 + (r.height() - 2 - w) / 2) +
                           (down ? QPoint(1, 1) : QPoint());
        QPolygon shape;
        if (plus)
            shape << QPoint(b1, o) << QPoint(b2, o) << QPoint(b2, b1) << QPoint(e, b1) << QPoint(e, b2)
                  << QPoint(b2, b2) << QPoint(b2, e) << QPoint(b1, e) << QPoint(b1, b2) << QPoint(o, b2)
                  << QPoint(o, b1) << QPoint(b1, b1);
        else
            shape << QPoint(o, b1) << QPoint(e, b1) << QPoint(e, b2) << QPoint(o, b2);
        shape.translate(off);
        const QColor text = palette().buttonText().color();
        p.setPen(text);
        p.setBrush(isEnabled() ? text : palette().dark().color());
        p.drawPolygon(shape);
    };
    half(FPlusRect, plusDown, true);
    half(FMinusRect, minusDown, false);
}

void TSFEButton::mousePressEvent(QMouseEvent* e)
{
    // The edit takes the focus on a press of any mouse button, also when it is read-only; only the
    // stepping depends on the checks below.
    m_owner->FEdit->setFocus();
    if (e->button() != Qt::LeftButton || m_owner->ReadOnly())
        return;
    FPressOut = false;
    if (FPlusRect.contains(e->pos()))
        m_owner->startPress(TSpinButtonPressState::sbps_Plus);
    else if (FMinusRect.contains(e->pos()))
        m_owner->startPress(TSpinButtonPressState::sbps_Minus);
    update();
}

void TSFEButton::mouseMoveEvent(QMouseEvent* e)
{
    const TSpinButtonPressState s = m_owner->FPressState;
    if (s == TSpinButtonPressState::sbps_None)
        return;
    const bool plus = s == TSpinButtonPressState::sbps_Plus || s == TSpinButtonPressState::sbps_PlusPressed;
    const bool inside = (plus ? FPlusRect : FMinusRect).contains(e->pos());
    // Leaving the pressed half pauses the repeat but keeps FPressState, so coming back can resume
    // the same direction.
    if (!inside && !FPressOut) {
        FPressOut = true;
        m_owner->FTimer.stop();
        update();
    } else if (inside && FPressOut) {
        FPressOut = false;
        // Starts with the interval last set: a full wait passes before the next step, long if the
        // repeat had not begun, short if it had.
        m_owner->FTimer.start();
        update();
    }
}

void TSFEButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_owner->FPressState = TSpinButtonPressState::sbps_None;
    m_owner->FTimer.stop();
    FPressOut = false;
    update();
}

// --- the control ------------------------------------------------------------

TSpinFloatEdit::TSpinFloatEdit(QWidget* parent) : QWidget(parent)
{
    // Both separators must be set before the first rewrite below, which formats with them.
    DecimalSeparator = polishFormatSettings().decimalSeparator;
    ThousandSeparator = polishFormatSettings().thousandSeparator;
    resize(50, 22);
    FEdit = new TSFEEdit(this);
    FButton = new TSFEButton(this);
    setFocusProxy(FEdit);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    connect(FEdit, &QLineEdit::textChanged, this, [this] { Change(); });
    connect(&FTimer, &QTimer::timeout, this, &TSpinFloatEdit::timerStep);
    rewrite();
    if (AutoSize)
        resize(width(), EditAutoHeight(font()));
    // A widget not yet shown gets its resize event only on showing, so the children are laid out
    // by hand here.
    resizeEvent(nullptr);
}

QSize TSpinFloatEdit::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    return AutoSize ? QSize(qMax(hint.width(), 50), EditAutoHeight(font())) : hint;
}

TSpinFloatEdit::~TSpinFloatEdit()
{
    FTimer.stop();
    // The edit is a child and outlives this destructor body, being deleted by the QWidget base.
    // Cutting the pointer and the signal keeps its late events from reaching a control already
    // half destroyed.
    FEdit->Detach();
    FEdit->disconnect(this);
}

QString TSpinFloatEdit::formatted() const
{
    // Thousand separators appear only without the focus, so they do not shift under the caret
    // while the user types.
    QString n = FThousandSep && !FEdit->hasFocus() && !ThousandSeparator.isNull()
                    ? floatToStrNumber(FValue, FDecimal, DecimalSeparator, ThousandSeparator)
                    : floatToStrFixed(FValue, 18, FDecimal, DecimalSeparator);
    return FPrefix + n + FSuffix;
}

void TSpinFloatEdit::rewrite()
{
    // A counter rather than a flag, so that nested changes work. FValue is not read back from the
    // written text and keeps decimals beyond FDecimal that the text does not show.
    ++FIntChngCnt;
    FEdit->setText(formatted());
    --FIntChngCnt;
    // setText leaves the caret at the very end, behind the suffix, where typing is refused; it
    // goes to the start of the number.
    if (FEdit->hasFocus())
        FEdit->setCursorPosition(int(FPrefix.size()));
}

QString TSpinFloatEdit::numberPart(const QString& text) const
{
    // Cuts by length alone, without comparing the characters, so the text must still carry the
    // current prefix and suffix. A text shorter than both gives an empty number.
    const int p = int(FPrefix.size()), s = int(FSuffix.size());
    return text.mid(p, qMax(0, int(text.size()) - p - s));
}

void TSpinFloatEdit::Change()
{
    if (FIntChngCnt == 0) {
        try {
            FValue = SpinTextToValue(numberPart(FEdit->text()), DecimalSeparator, ThousandSeparator);
        } catch (const TSpinConvertError&) {
            // The keys let nothing through that fails; a text set from
            // outside keeps the last good value.
        }
    }
    // Called on each change of the text, also one made by rewrite or one that did not convert.
    if (OnChange)
        OnChange();
}

// Stores v as given; the limits are applied by DoIncrement, SetMin and SetMax.
void TSpinFloatEdit::SetValue(double v)
{
    if (v == FValue)
        return;
    FValue = v;
    rewrite();
}

void TSpinFloatEdit::SetMin(double v)
{
    if (v == FMin)
        return;
    FMin = v;
    // Both limits at 0 mean no limits. Otherwise raising the minimum to 5 lifts a value of 3 to 5.
    if ((FMin != 0 || FMax != 0) && FValue < FMin)
        SetValue(FMin);
}

void TSpinFloatEdit::SetMax(double v)
{
    if (v == FMax)
        return;
    FMax = v;
    if ((FMin != 0 || FMax != 0) && FValue > FMax)
        SetValue(FMax);
}

void TSpinFloatEdit::SetDecimal(int d)
{
    FDecimal = qBound(0, d, 6);
    rewrite();
}

void TSpinFloatEdit::SetThousandSep(bool on)
{
    FThousandSep = on;
    rewrite();
}

void TSpinFloatEdit::SetPrefix(const QString& s)
{
    FPrefix = s;
    // The old text still has the old prefix length, so it is replaced whole from FValue and not
    // parsed.
    rewrite();
}

void TSpinFloatEdit::SetSuffix(const QString& s)
{
    FSuffix = s;
    rewrite();
}

void TSpinFloatEdit::SetButtonAlign(TSpinButtonAlign a)
{
    FButtonAlign = a;
    resizeEvent(nullptr);
}

// Checks only the limit in the direction of the step. With limits 0 and 10, 9 stepped by 5 gives
// 10. A typed 20 stepped by -1 gives 19, while a step up brings it to 10.
double TSpinFloatEdit::bounded(double v, double delta) const
{
    if (FMin == 0 && FMax == 0)
        return v;
    if (delta >= 0 && v > FMax)
        return FMax;
    if (delta < 0 && v < FMin)
        return FMin;
    return v;
}

void TSpinFloatEdit::DoIncrement(double delta)
{
    const double v = bounded(FValue + delta, delta);
    if (v != FValue)
        SetValue(v);
}

// Trims the selection to the number. With all of "A 12,00 kg" selected, 0 to 10 becomes 2 to 7. A
// selection wholly inside the prefix or suffix is dropped and the caret put at the nearer end of
// the number.
void TSpinFloatEdit::shrinkSelection()
{
    if (!FEdit->hasSelectedText())
        return;
    const int p = int(FPrefix.size()), l = int(FEdit->text().size()), s = int(FSuffix.size());
    const int a = qMax(FEdit->selectionStart(), p);
    const int b = qMin(FEdit->selectionEnd(), l - s);
    if (b > a)
        FEdit->setSelection(a, b - a);
    else
        FEdit->setCursorPosition(qBound(p, a, l - s));
}

bool TSpinFloatEdit::keyPress(QKeyEvent* e)
{
    // The clipboard shortcuts are matched first, because a Ctrl key can carry a control character
    // as its text and would be refused below.
    if (e->matches(QKeySequence::Copy))
        return false;
    if (e->matches(QKeySequence::Paste)) {
        if (!ReadOnly())
            PasteFromClipboard();
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        if (!ReadOnly())
            CutToClipboard();
        return true;
    }
    const QString text = FEdit->text();
    const int p = int(FPrefix.size()), s = int(FSuffix.size()), l = int(text.size());
    // Without a selection a and b are both the caret, so one set of range checks serves both
    // cases.
    const int a = FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
    const int b = FEdit->hasSelectedText() ? FEdit->selectionEnd() : FEdit->cursorPosition();
    auto refuse = [] {
        QApplication::beep();
        return true;
    };
    if (e->key() == Qt::Key_Delete) {
        // Refuses a range that ends in the prefix or starts in the suffix. In "A 12,00 kg" the
        // caret at 2 may delete the 1, while at 7 it would hit the suffix.
        if (ReadOnly() || b < p || (b == p && a != b) || a > l - s - 1)
            return refuse();
        if (!(e->modifiers() & Qt::ShiftModifier))
            shrinkSelection();
        return false;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool backspace = e->key() == Qt::Key_Backspace;
    QString typed = e->text();
    if (!enter && !backspace && typed.isEmpty())
        return false; // moving keys, modifiers
    if (ReadOnly())
        return refuse();
    // Enter only puts the text in its final form. The key goes no further, so QLineEdit sends no
    // returnPressed and a dialog's default button is not pressed.
    if (enter) {
        rewrite();
        return true;
    }
    QChar c = backspace ? QChar() : typed.at(0);
    // Comma and dot both stand for the decimal separator, whichever the keyboard gives.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = DecimalSeparator;
    const bool digit = !c.isNull() && c.unicode() >= '0' && c.unicode() <= '9';
    const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
    const bool sep = !c.isNull() && c == DecimalSeparator;
    if (!backspace && !digit && !sign && !sep)
        return refuse();
    // The caret may stand right behind the number, so a == l - s passes. Backspace at the start of
    // the number is refused, as it would eat the prefix.
    if (b < p || (backspace && b == p) || a > l - s)
        return refuse();
    const QString number = numberPart(text);
    if (backspace) {
        shrinkSelection();
        return false;
    }
    if (digit) {
        shrinkSelection();
        FEdit->insert(QString(c));
        return true;
    }
    if (sign) {
        int i = int(number.indexOf(QLatin1Char('-')));
        if (i < 0)
            i = int(number.indexOf(QLatin1Char('+')));
        if (i >= 0)
            i += p;
        // A sign goes in at the start of a number that has none, or over a selection that covers
        // the old one. Here i has been moved from a place in the number to one in the text.
        const bool ok = (a == p && i < 0) || (i >= 0 && a <= i && i < b);
        if (!ok)
            return refuse();
        shrinkSelection();
        FEdit->insert(QString(c));
        return true;
    }
    // A new decimal separator takes the place of the old one.
    int i = int(number.indexOf(DecimalSeparator));
    if (i >= 0) {
        i += p;
        if (!(a <= i && i < b)) {
            // The old separator is outside the selection and goes first, moving later positions
            // back by one. With the caret at 4 in "12,50" the text becomes "1250", the caret 3,
            // and the insert below makes "125,0". Change runs for both steps, so FValue is 1250 in
            // between.
            QString t = text;
            t.remove(i, 1);
            int na = a, nb = b;
            if (i < a) {
                --na;
                --nb;
            }
            FEdit->setText(t);
            if (nb > na)
                FEdit->setSelection(na, nb - na);
            else
                FEdit->setCursorPosition(na);
        }
    }
    FEdit->insert(QString(c));
    return true;
}

void TSpinFloatEdit::CutToClipboard()
{
    if (!FEdit->hasSelectedText())
        return;
    // Copied before the selection is trimmed, so a selected prefix or suffix goes to the clipboard
    // but stays in the text.
    QApplication::clipboard()->setText(FEdit->selectedText());
    shrinkSelection();
    const int at = FEdit->selectionStart();
    FEdit->del();
    FEdit->setCursorPosition(at);
}

void TSpinFloatEdit::PasteFromClipboard()
{
    const QString clip = QApplication::clipboard()->text();
    shrinkSelection();
    if (FEdit->hasSelectedText())
        FEdit->del();
    ++FIntChngCnt;
    int pos = FEdit->cursorPosition();
    double last = FValue;
    bool any = false;
    // Each character is tried in place and kept only if the number still converts, so "1a2" pasted
    // into an empty number gives "12". Blanks and thousand separators convert and are kept as they
    // are.
    for (QChar c : clip) {
        QString t = FEdit->text();
        t.insert(pos, c);
        try {
            last = SpinTextToValue(numberPart(t), DecimalSeparator, ThousandSeparator);
        } catch (const TSpinConvertError&) {
            continue;
        }
        any = true;
        FEdit->setText(t);
        ++pos;
    }
    --FIntChngCnt;
    if (any)
        FValue = last;
    FEdit->setCursorPosition(pos);
    // While the loop ran, FValue still held the former number; this call is the one that comes
    // with the pasted value.
    if (OnChange)
        OnChange();
}

void TSpinFloatEdit::startPress(TSpinButtonPressState s)
{
    // The first step is made at once and by Increment; the timer's steps use MaxIncrement. With
    // the defaults a value of 0 goes to 1, after 500 ms to 6, then up by 5 every 100 ms.
    DoIncrement(s == TSpinButtonPressState::sbps_Plus ? Increment : -Increment);
    FPressState = s;
    FTimer.setInterval(RepeatStartTime);
    FTimer.start();
}

void TSpinFloatEdit::timerStep()
{
    switch (FPressState) {
    case TSpinButtonPressState::sbps_Plus:
        DoIncrement(MaxIncrement);
        // The first tick moves to the Pressed state, which marks that the short interval is
        // already set.
        FPressState = TSpinButtonPressState::sbps_PlusPressed;
        FTimer.setInterval(RepeatTime);
        break;
    case TSpinButtonPressState::sbps_PlusPressed: DoIncrement(MaxIncrement); break;
    case TSpinButtonPressState::sbps_Minus:
        DoIncrement(-MaxIncrement);
        FPressState = TSpinButtonPressState::sbps_MinusPressed;
        FTimer.setInterval(RepeatTime);
        break;
    case TSpinButtonPressState::sbps_MinusPressed: DoIncrement(-MaxIncrement); break;
    case TSpinButtonPressState::sbps_None: FTimer.stop(); break;
    }
}

void TSpinFloatEdit::resizeEvent(QResizeEvent*)
{
    const int h = height();
    const bool stacked = h >= 2 * ButtonMinHeight;
    // Stacked halves share a width of half the height, at least 10; side by side each half is a
    // square of the full height. A height of 22 gives a button 11 wide, a height of 12 one of 24.
    const int bw = stacked ? qMax(10, h / 2) : 2 * h;
    if (FButtonAlign == TSpinButtonAlign::sba_Right) {
        FButton->setGeometry(width() - bw, 0, bw, h);
        if (AutoSize)
            FEdit->setGeometry(2, 0, width() - bw - 2, h);
    } else {
        FButton->setGeometry(0, 0, bw, h);
        if (AutoSize)
            FEdit->setGeometry(bw + 2, 0, width() - bw - 2, h);
    }
    // Must follow setGeometry, since Layout divides the button's new size.
    FButton->Layout();
}

void TSpinFloatEdit::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange && AutoSize) {
        resize(width(), EditAutoHeight(font()));
        updateGeometry();
    }
    if (e->type() == QEvent::EnabledChange) {
        FEdit->setEnabled(isEnabled());
        FButton->setEnabled(isEnabled());
    }
    QWidget::changeEvent(e);
}

} // namespace orv
