#pragma once
// The date picker dropped under the editor: a month calendar and a date
// edit that follow each other, OK and Cancel.
#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QDateEdit;
class QPushButton;

namespace orv {

class TForm_Calendar : public QDialog {
public:
    explicit TForm_Calendar(QWidget* parent = nullptr);
    QDate Date() const;
    // An invalid date shows today.
    void SetDate(const QDate& d);
    QCalendarWidget* Calendar = nullptr;
    QDateEdit* e_DateEdit = nullptr;
    QPushButton* b_OK = nullptr;
    QPushButton* b_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool CalDatechange = false;
    bool EditDatechange = false;
};

// Shows the calendar modally under the control (above it when the screen
// ends below, left of the screen's right edge); true with the chosen date
// when confirmed. An invalid date starts at today.
bool SelectDate(QWidget* control, QDate& date);

} // namespace orv
