/*
 * Draws a small check box and turns a left click or Space into a change of its state. Both kinds
 * of input end in one private toggle, which flips the flag, asks for a repaint and then calls the
 * click handler. Painting reads nothing but the stored flags and the focus, so whatever changes
 * them has to call update.
 */
#include "docwindow_ui/editing/sizecheckbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace orv {

TSizeCheckBox::TSizeCheckBox(QWidget* parent) : QWidget(parent) {
    resize(13, 13);
    setFocusPolicy(Qt::StrongFocus);
}

void TSizeCheckBox::SetChecked(bool on) {
    FChecked = on;
    update();
}

void TSizeCheckBox::SetEnabled(bool on) {
    FEnabled = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void TSizeCheckBox::SetCaption(const QString& c) {
    FCaption = c;
    update();
}

void TSizeCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton o;
    o.initFrom(this);
    // The side follows the height, so the mark stays square at any width: 13 high gives a 12 pixel
    // square over pixels 1 to 12.
    const int side = height() - 1;
    o.rect = QRect(1, 1, side, side);
    o.state = (FChecked ? QStyle::State_On : QStyle::State_Off) |
              (FEnabled ? QStyle::State_Enabled : QStyle::State_None);
    if (hasFocus())
        o.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, this);
}

// The enabled flag is this class's own and QWidget is not told of it, so mouse events still arrive
// when it is off and must be stopped here.
void TSizeCheckBox::toggle() {
    if (!FEnabled)
        return;
    SetChecked(!FChecked);
    // Runs after the flip, so the handler reads the new state. SetChecked from code does not call
    // it.
    if (OnClick)
        OnClick();
}

void TSizeCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the box leaves the state alone, so a press can be taken back by dragging
    // away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        toggle();
}

void TSizeCheckBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TSizeCheckBox::focusInEvent(QFocusEvent* e) {
    update();
    QWidget::focusInEvent(e);
}

void TSizeCheckBox::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

} // namespace orv
