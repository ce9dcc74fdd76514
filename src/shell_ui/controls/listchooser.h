#pragma once
// The searchable list chooser: one small modal window with a list and a
// search field that narrows it as the user types. The entry functions give
// back the chosen line's index in the caller's list (never changed), or -1.
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv {

// The form lines and the search text are compared in: upper case, without
// blanks, double quotes, commas, periods, slashes and back quotes.
QString ListSearchKey(const QString& text);
// Indexes of the lines that contain the search text, in the caller's order.
QVector<int> FilterListLines(const QStringList& lines, const QString& search);

class TForm_UniversalListBox : public QDialog {
    Q_OBJECT
public:
    explicit TForm_UniversalListBox(QWidget* parent = nullptr);
    void SetStrings(const QStringList& lines);
    const QStringList& Strings() const { return FStrings; }
    // The caller's index of the selected line, -1 when none.
    int SelectIndex() const;
    // Selects by the position in the shown list.
    void SetSelectIndex(int shownRow);
    QString SelectString() const;
    // Runs the filter now (it also runs 500 ms after the last typed change).
    void Filter();

    QListWidget* ListBox = nullptr;
    QLabel* l_Szukaj = nullptr;
    QLineEdit* e_Szukaj = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Wybierz"
    QPushButton* BitBtn2 = nullptr; // "Zamknij"
    QTimer Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    QStringList FStrings;
};

// At the mouse cursor.
int SelectFromList(const QString& caption, const QStringList* items);
int SelectFromListText(const QString& caption, const QStringList* items, QString& text);
// Under the control (at the cursor when control is null); startIndex >= 0
// selects that line first.
int SelectFromListUnder(QWidget* control, const QString& caption, const QStringList* items, int startIndex);
int SelectFromListUnderText(QWidget* control, const QString& caption, const QStringList* items, int startIndex,
                            QString& text);

// Where a window of the size goes: at the cursor point (offset already
// applied), kept inside the work area; or under a control's bottom-left
// corner, above the control (of the height) when it would reach below.
QPoint PlaceAtCursor(QPoint topLeft, QSize size, QPoint cursor, const QRect& workArea);
QPoint PlaceUnderControl(QPoint bottomLeft, int controlHeight, QSize size, const QRect& workArea);

// Runs a made window modally (tests replace it to answer for the user).
extern std::function<int(TForm_UniversalListBox&)> RunListChooser;

} // namespace orv
