/*
 * Lets the user pick a day in a frameless dialog placed beside a control. The month view and the
 * date edit copy their date to each other, each under a flag that keeps the other from answering
 * back. SelectDate fills the dialog, finds it a place on the screen, runs it modally and reads the
 * result from the date edit.
 */
#include "docwindow_ui/editing/calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orv {

TForm_Calendar::TForm_Calendar(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Kalendarz"));
    setFont(QFont(QStringLiteral("Arial")));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(1, 1, 1, 1);
    Calendar = new QCalendarWidget(this);
    Calendar->setFixedSize(240, 180);
    Calendar->setGridVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    v->addWidget(Calendar);
    auto* bottom = new QHBoxLayout;
    e_DateEdit = new QDateEdit(this);
    e_DateEdit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    e_DateEdit->setFixedWidth(85);
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bottom->addWidget(e_DateEdit);
    bottom->addWidget(b_OK);
    bottom->addWidget(b_Cancel);
    v->addLayout(bottom);
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] {
        // Set while the date edit is driving the calendar; without it the two handlers would call
        // each other.
        if (EditDatechange)
            return;
        CalDatechange = true;
        e_DateEdit->setDate(Calendar->selectedDate());
        CalDatechange = false;
    });
    connect(e_DateEdit, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (CalDatechange)
            return;
        EditDatechange = true;
        Calendar->setSelectedDate(d);
        EditDatechange = false;
    });
    // A double-click on a day confirms; one on the month header does not.
    connect(Calendar, &QCalendarWidget::activated, this, [this](QDate) { b_OK->click(); });
    // The filter sees Enter and Escape before the date edit can use them.
    e_DateEdit->installEventFilter(this);
    e_DateEdit->setFocus();
    adjustSize();
}

QDate TForm_Calendar::Date() const { return e_DateEdit->date(); }

// Both widgets are set, because the calendar sends no signal when it already shows the day, and
// the date edit would then keep its old date.
void TForm_Calendar::SetDate(const QDate& d) {
    const QDate day = d.isValid() ? d : QDate::currentDate();
    Calendar->setSelectedDate(day);
    e_DateEdit->setDate(day);
}

bool TForm_Calendar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == e_DateEdit && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            b_OK->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// The caller's date is written only after OK; on false it is as it was.
bool SelectDate(QWidget* control, QDate& date) {
    if (!control)
        return false;
    TForm_Calendar f(control->window());
    f.SetDate(date);
    QPoint p = control->mapToGlobal(QPoint(0, control->height()));
    const QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        // p is the control's bottom left corner. With the screen ending at 1079, p.y at 1000, a
        // control 20 high and a dialog 220 high, 1220 does not fit, so y becomes 1000 - 20 - 220 =
        // 760 and the dialog ends at the control's top.
        if (s.bottom() < p.y() + f.height())
            p.setY(p.y() - control->height() - f.height());
        // With a right edge of 1919 and a dialog 250 wide, a start at 1800 moves to 1669.
        if (s.right() < p.x() + f.width())
            p.setX(s.right() - f.width());
    }
    f.move(p);
    if (f.exec() != QDialog::Accepted)
        return false;
    date = f.Date();
    return true;
}

} // namespace orv
