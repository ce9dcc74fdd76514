/*
 * Shows the lines of a select list, each "description=value", as a sorted list with a search box.
 * Every item carries its line number in the select list and its search text as item data, so
 * neither sorting nor hiding rows changes the number ChosenLine returns. The search box keeps the
 * focus while the event filter hands the movement keys on to the list.
 */
#include "docwindow_ui/editing/choicelist.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace orv {

namespace {

// The line's index in the select list, which differs from the row after sorting.
constexpr int kLineRole = Qt::UserRole;
// The text the filter searches, description and value together.
constexpr int kSearchRole = Qt::UserRole + 1;

// The split is at the first '=': "A=1=2" has the description "A" and the value "1=2". A line
// without '=' has an empty value.
QString descriptionOf(const QString& line) { return line.section(u'=', 0, 0); }
QString valueOf(const QString& line) { return line.section(u'=', 1); }

} // namespace

TChoiceListDialog::TChoiceListDialog(const TSelectList& list, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChoiceList"));
    setWindowTitle(list.Caption().isEmpty() ? QStringLiteral("Wybór z listy") : list.Caption());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Szukaj (część nazwy lub kodu):"), this));
    Filter = new QLineEdit(this);
    Filter->setObjectName(QStringLiteral("ChoiceFilter"));
    Filter->setClearButtonEnabled(true);
    layout->addWidget(Filter);
    Lines = new QListWidget(this);
    Lines->setObjectName(QStringLiteral("ChoiceLines"));
    Lines->setUniformItemSizes(true);
    layout->addWidget(Lines, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Wybierz"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Lines, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(Filter, &QLineEdit::textChanged, this, [this](const QString& t) { SetFilter(t); });

    // Ordered by the description as a person reads it (Polish letters in
    // their places); the lines without a value, such as "- nie wypełnione",
    // stay on top.
    const QStringList& lines = list.List();
    std::vector<int> order(size_t(lines.size()));
    std::iota(order.begin(), order.end(), 0);
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so lines whose descriptions compare equal keep the order of the select list.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool aEmpty = valueOf(lines[a]).trimmed().isEmpty(), bEmpty = valueOf(lines[b]).trimmed().isEmpty();
        if (aEmpty != bEmpty)
            return aEmpty;
        return collator.compare(descriptionOf(lines[a]), descriptionOf(lines[b])) < 0;
    });
    // The default line holds unless a line's value equals the current one. If several do, the last
    // in sorted order wins. An empty current value is not compared, or it would pick a line
    // without a value.
    int selected = list.DefaultIndex();
    for (int i : order) {
        auto* item = new QListWidgetItem(descriptionOf(lines[i]), Lines);
        item->setData(kLineRole, i);
        // The line break keeps a search from matching across the two parts: "apl" does not find
        // "Polska" with the value "PL".
        item->setData(kSearchRole, descriptionOf(lines[i]) + u'\n' + valueOf(lines[i]));
        if (!current.isEmpty() && valueOf(lines[i]) == current)
            selected = i;
    }
    // selected is a line number, not a row, so the row is looked up by its stored number.
    for (int r = 0; r < Lines->count(); ++r)
        if (Lines->item(r)->data(kLineRole).toInt() == selected)
            Lines->setCurrentRow(r);
    if (Lines->currentItem())
        Lines->scrollToItem(Lines->currentItem(), QAbstractItemView::PositionAtCenter);
    Filter->installEventFilter(this);
    Filter->setFocus();
    resize(520, 440);
}

// A current row hidden by the filter counts as no choice. The dialog can therefore be accepted
// with -1, and callers have to check for it.
int TChoiceListDialog::ChosenLine() const
{
    const QListWidgetItem* item = Lines->currentItem();
    return item && !item->isHidden() ? item->data(kLineRole).toInt() : -1;
}

// Blanks around the text are ignored, and an empty text shows every line. The current row stays as
// long as it is shown; otherwise the first shown row takes over, so that confirming takes
// something visible.
void TChoiceListDialog::SetFilter(const QString& text)
{
    const QString t = text.trimmed();
    for (int r = 0; r < Lines->count(); ++r) {
        QListWidgetItem* item = Lines->item(r);
        item->setHidden(!t.isEmpty() && !item->data(kSearchRole).toString().contains(t, Qt::CaseInsensitive));
    }
    if (!Lines->currentItem() || Lines->currentItem()->isHidden())
        selectFirstShown();
}

QStringList TChoiceListDialog::ShownDescriptions() const
{
    QStringList out;
    for (int r = 0; r < Lines->count(); ++r)
        if (!Lines->item(r)->isHidden())
            out << Lines->item(r)->text();
    return out;
}

void TChoiceListDialog::selectFirstShown()
{
    for (int r = 0; r < Lines->count(); ++r)
        if (!Lines->item(r)->isHidden()) {
            Lines->setCurrentRow(r);
            Lines->scrollToItem(Lines->item(r));
            return;
        }
    // Nothing matches, so no row stays current.
    Lines->setCurrentRow(-1);
}

bool TChoiceListDialog::eventFilter(QObject* watched, QEvent* e)
{
    // The arrows and page keys move in the list while typing goes on in the
    // search box.
    if (watched == Filter && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The list gets a key event of its own and the original is swallowed, so the focus and
            // the caret stay in the search box.
            QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers());
            QCoreApplication::sendEvent(Lines, &copy);
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace orv
