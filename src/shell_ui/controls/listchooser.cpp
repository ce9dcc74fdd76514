/*
 * Lets the user pick one line of a list in a modal window and returns its place in the caller's
 * list. The entry functions all lead to runChooser, which fills a window, places it, runs it
 * through RunListChooser and reads the selection before the window is destroyed. Typing restarts a
 * timer whose end calls Filter, which rebuilds the shown rows. As shown positions then differ from
 * the caller's, each row carries its original index under Qt::UserRole, and SelectIndex reads
 * that.
 */
#include "shell_ui/controls/listchooser.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace orv {

// A replacement must return QDialog::Accepted for the selection to be read; with another value the
// entry functions return -1.
std::function<int(TForm_UniversalListBox&)> RunListChooser = [](TForm_UniversalListBox& f) { return f.exec(); };

QString ListSearchKey(const QString& text)
{
    QString out = text.toUpper();
    // Both sides of a comparison pass through here, so "Polna 1/2" and "polna 12" give the same
    // key, POLNA12.
    out.remove(QRegularExpression(QStringLiteral("[\\s\",./`]")));
    return out;
}

QVector<int> FilterListLines(const QStringList& lines, const QString& search)
{
    // The key may be empty although something was typed, for example only blanks or commas; then
    // all lines are kept. For the lines Ala, Ola, Ela the search "o" gives the single index 1.
    const QString key = ListSearchKey(search);
    QVector<int> out;
    for (int i = 0; i < lines.size(); ++i)
        if (key.isEmpty() || ListSearchKey(lines[i]).contains(key))
            out.append(i);
    return out;
}

TForm_UniversalListBox::TForm_UniversalListBox(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    resize(428, 285);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    ListBox = new QListWidget(this);
    v->addWidget(ListBox, 1);
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("SearchPanel"));
    auto* h = new QHBoxLayout(search);
    h->setContentsMargins(0, 0, 0, 0);
    l_Szukaj = new QLabel(QStringLiteral("&Szukaj"), search);
    e_Szukaj = new QLineEdit(search);
    l_Szukaj->setBuddy(e_Szukaj);
    BitBtn1 = new QPushButton(QStringLiteral("Wybierz"), search);
    BitBtn2 = new QPushButton(QStringLiteral("Zamknij"), search);
    h->addWidget(l_Szukaj);
    h->addWidget(e_Szukaj, 1);
    h->addWidget(BitBtn1);
    h->addWidget(BitBtn2);
    v->addWidget(search);
    // QDialog makes its push buttons auto-default, and Enter could then click one of them; Enter
    // in the search field is handled by eventFilter instead.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    Timer1.setSingleShot(true);
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TForm_UniversalListBox::Filter);
    // start() on a running timer begins the 500 ms anew, so fast typing causes one filtering after
    // the last change.
    connect(e_Szukaj, &QLineEdit::textChanged, this, [this] { Timer1.start(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_UniversalListBox::choose);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TForm_UniversalListBox::choose);
    e_Szukaj->installEventFilter(this);
    e_Szukaj->setFocus();
}

void TForm_UniversalListBox::SetStrings(const QStringList& lines)
{
    FStrings = lines;
    Filter();
}

void TForm_UniversalListBox::Filter()
{
    // Drops a waiting run when Filter is called directly; a late second run would clear the
    // selection made in the meantime.
    Timer1.stop();
    ListBox->setUpdatesEnabled(false);
    ListBox->clear();
    for (int i : FilterListLines(FStrings, e_Szukaj->text())) {
        auto* item = new QListWidgetItem(FStrings[i], ListBox);
        item->setData(Qt::UserRole, i);
    }
    ListBox->setUpdatesEnabled(true);
}

int TForm_UniversalListBox::SelectIndex() const
{
    const QListWidgetItem* item = ListBox->currentItem();
    // A list can have a current row that is not selected, so both are tested before the index is
    // trusted as a choice.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void TForm_UniversalListBox::SetSelectIndex(int shownRow)
{
    if (shownRow >= 0 && shownRow < ListBox->count())
        ListBox->setCurrentRow(shownRow);
}

QString TForm_UniversalListBox::SelectString() const
{
    const int i = SelectIndex();
    return i >= 0 ? FStrings.value(i) : QString();
}

void TForm_UniversalListBox::choose()
{
    // Wybierz, a double click and Enter all come here; without a selection they end like Zamknij,
    // so the caller gets -1.
    if (SelectIndex() < 0)
        reject();
    else
        accept();
}

bool TForm_UniversalListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == e_Szukaj && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Combinations such as Shift+Home stay with the search field, where they edit or mark
        // text. The plain navigation keys below go to the list while the focus remains in the
        // field.
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (k->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            QApplication::sendEvent(ListBox, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Typed text may still be waiting for the timer; filtering first keeps a line selected
            // before that change from being taken.
            if (Timer1.isActive())
                Filter();
            choose();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QPoint PlaceAtCursor(QPoint topLeft, QSize size, QPoint cursor, const QRect& workArea)
{
    QPoint p = topLeft;
    // QRect::bottom() is the last row inside, hence the + 1. With a 1024 x 768 area, a 428 x 285
    // window and the cursor at (600, 700), a start of (550, 690) would reach 975, so y becomes 700
    // - 285 = 415 while x stays 550.
    if (p.y() + size.height() > workArea.bottom() + 1)
        p.setY(cursor.y() - size.height());
    if (p.y() < 0)
        p.setY(0);
    if (p.x() + size.width() > workArea.right() + 1)
        p.setX(workArea.right() + 1 - size.width());
    if (p.x() < 0)
        p.setX(0);
    return p;
}

QPoint PlaceUnderControl(QPoint bottomLeft, int controlHeight, QSize size, const QRect& workArea)
{
    QPoint p = bottomLeft;
    if (p.y() + size.height() > workArea.bottom() + 1)
        p.setY(p.y() - controlHeight - size.height());
    if (p.x() + size.width() > workArea.right() + 1)
        p.setX(workArea.right() + 1 - size.width());
    return p;
}

namespace {

QRect workAreaAt(QPoint p)
{
    // screenAt gives null for a point outside the screens, as can happen after the cursor offset
    // is applied; the fixed rectangle serves when there is no screen at all.
    QScreen* s = QGuiApplication::screenAt(p);
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QWidget* ownerWindow(QWidget* control)
{
    if (control)
        return control->window();
    return QApplication::activeWindow();
}

int runChooser(QWidget* control, const QString& caption, const QStringList* items, int startIndex,
               QPoint cursorOffset, QString* text)
{
    // Cleared before anything can return, so a null list or a cancelled window leaves no old text
    // with the caller.
    if (text)
        text->clear();
    if (!items)
        return -1;
    TForm_UniversalListBox f(ownerWindow(control));
    f.setWindowTitle(caption);
    f.SetStrings(*items);
    if (control) {
        const QPoint bottomLeft = control->mapToGlobal(QPoint(0, control->height()));
        f.move(PlaceUnderControl(bottomLeft, control->height(), f.size(), workAreaAt(bottomLeft)));
        // SetSelectIndex takes a shown position; it equals the caller's index here because the
        // search field is still empty.
        if (startIndex >= 0)
            f.SetSelectIndex(startIndex);
    } else {
        const QPoint c = QCursor::pos();
        const QPoint at = c + cursorOffset;
        f.move(PlaceAtCursor(at, f.size(), c, workAreaAt(at)));
    }
    if (RunListChooser(f) != QDialog::Accepted)
        return -1;
    if (text)
        *text = f.SelectString();
    return f.SelectIndex();
}

} // namespace

int SelectFromList(const QString& caption, const QStringList* items)
{
    // The offset puts the window's corner 50 pixels left of the pointer and 10 above it, so the
    // pointer lies over the window.
    return runChooser(nullptr, caption, items, -1, QPoint(-50, -10), nullptr);
}

int SelectFromListText(const QString& caption, const QStringList* items, QString& text)
{
    return runChooser(nullptr, caption, items, -1, QPoint(-20, 0), &text);
}

int SelectFromListUnder(QWidget* control, const QString& caption, const QStringList* items, int startIndex)
{
    // On this path startIndex is not used: the chooser at the cursor opens without a selection.
    if (!control)
        return SelectFromList(caption, items);
    return runChooser(control, caption, items, startIndex, {}, nullptr);
}

int SelectFromListUnderText(QWidget* control, const QString& caption, const QStringList* items, int startIndex,
                            QString& text)
{
    if (!control)
        return SelectFromListText(caption, items, text);
    return runChooser(control, caption, items, startIndex, {}, &text);
}

} // namespace orv
