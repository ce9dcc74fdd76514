/*
 * Keeps the ticks of a popup check list and a comma-separated text in step. FText is the leading
 * copy of the selection: the read-only edit shows it and FCheckedCount moves along with it. A tick
 * by the user reaches itemToggled through the list's itemChanged signal, while methods called from
 * code set the ticks with FLoading on, so that the same signal is not handled twice. Single items
 * go through CheckedListAdd and CheckedListRemove, and a successful change ends in setListText and
 * OnChange. Loading or clearing the items drops the selection without calling OnChange.
 */
#include "shell_ui/controls/checkedcombo.h"
#include "shell_ui/controls/smallcontrols.h"

#include "foundation/platform/userprompts.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Exclusive limit: the longest text CheckedListAdd makes has 1255 characters, the same length the
// edit is set to accept.
constexpr int kListLimit = 1256;

// Position of the whole element item in the list, -1 when not there.
int elementIndex(const QStringList& parts, const QString& item)
{
    // Compares whole elements, so "ab" is not found in "abc,d".
    for (int i = 0; i < parts.size(); ++i)
        if (parts[i] == item)
            return i;
    return -1;
}

} // namespace

TCheckedListChange CheckedListAdd(QString& list, const QString& item)
{
    // The 1 stands for the comma and is counted for an empty list too. With 1250 characters in the
    // list an item of 4 gives 1255 and fits, an item of 5 gives 1256 and is refused.
    if (list.size() + item.size() + 1 >= kListLimit)
        return TCheckedListChange::NoRoom;
    if (list.isEmpty()) {
        list = item;
        return TCheckedListChange::Changed;
    }
    // An item must contain no comma itself: split would take it apart, and neither this search nor
    // CheckedListRemove would find it again.
    if (elementIndex(list.left(kListLimit).split(QLatin1Char(',')), item) >= 0)
        return TCheckedListChange::Unchanged;
    list += QLatin1Char(',') + item;
    return TCheckedListChange::Changed;
}

TCheckedListChange CheckedListRemove(QString& list, const QString& item)
{
    QStringList parts = list.split(QLatin1Char(','));
    // Splitting an empty text gives one empty element, so without the isEmpty test an empty item
    // would be "found" in an empty list.
    const int at = list.isEmpty() ? -1 : elementIndex(parts, item);
    if (at < 0)
        return TCheckedListChange::Unchanged;
    parts.removeAt(at);
    list = parts.join(QLatin1Char(','));
    return TCheckedListChange::Changed;
}

TCheckedComboBox::TCheckedComboBox(QWidget* parent) : QWidget(parent), NotFocusColor(Qt::white)
{
    resize(121, 24);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    FEdit = new QLineEdit(this);
    FEdit->setReadOnly(true);
    FEdit->setMaxLength(kListLimit - 1);
    FEdit->setContextMenuPolicy(Qt::NoContextMenu);
    FButton = new QToolButton(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFixedWidth(16);
    FButton->setFocusPolicy(Qt::NoFocus);
    h->addWidget(FEdit, 1);
    h->addWidget(FButton);
    AdjustHeight();

    FPrivForm = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
    auto* v = new QVBoxLayout(FPrivForm);
    v->setContentsMargins(1, 1, 1, 1);
    FListBox = new QListWidget(FPrivForm);
    FListBox->setFrameShape(QFrame::NoFrame);
    v->addWidget(FListBox);
    // Installed only after the three pointers are set, because eventFilter tells the widgets apart
    // by comparing with them.
    FListBox->installEventFilter(this);
    FPrivForm->installEventFilter(this);
    FEdit->installEventFilter(this);

    FPopup = new QMenu(this);
    FSelectAll = FPopup->addAction(FCapSelAll, this, &TCheckedComboBox::SetCheckedAll);
    FDeSelectAll = FPopup->addAction(FCapDeselAll, this, &TCheckedComboBox::SetUnCheckedAll);
    FListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports this position in viewport coordinates, hence the mapping
    // through viewport().
    connect(FListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopup->popup(FListBox->viewport()->mapToGlobal(p)); });
    connect(FListBox, &QListWidget::itemChanged, this, &TCheckedComboBox::itemToggled);
    connect(FButton, &QToolButton::clicked, this, [this] {
        // The click that closed the drop-down must not open it again.
        if (QDateTime::currentMSecsSinceEpoch() - FClosedAt < 200)
            return;
        DropDown();
    });
    OnNoRoom = [](const QString& text) { AppMessageBox(text, QString(), mb::IconWarning); };
}

TCheckedComboBox::~TCheckedComboBox() = default;

void TCheckedComboBox::SetCapSelectAll(const QString& s)
{
    // The menu action exists since the constructor, so the new caption has to be put into it as
    // well as into the field.
    FCapSelAll = s;
    FSelectAll->setText(s);
}

void TCheckedComboBox::SetCapDeSelectAll(const QString& s)
{
    FCapDeselAll = s;
    FDeSelectAll->setText(s);
}

void TCheckedComboBox::SetItems(const QStringList& items)
{
    FItems = items;
    if (FSorted)
        FItems.sort();
    reload();
}

void TCheckedComboBox::SetSorted(bool on)
{
    // Sorting goes through SetItems and so clears the ticks. Turning it off leaves the items as
    // sorted, since the earlier order is not kept.
    FSorted = on;
    if (on)
        SetItems(FItems);
}

void TCheckedComboBox::reload()
{
    // Creating the rows below raises itemChanged for them; without the flag itemToggled would call
    // OnChange while the list is still being filled.
    FLoading = true;
    FListBox->clear();
    setListText(QString());
    FCheckedCount = 0;
    for (const QString& s : FItems) {
        auto* item = new QListWidgetItem(s, FListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    FLoading = false;
}

void TCheckedComboBox::Clear()
{
    FItems.clear();
    reload();
}

void TCheckedComboBox::setListText(const QString& text)
{
    FText = text;
    FEdit->setText(text);
    // Puts the view back to the start, so a text wider than the edit shows its first items.
    FEdit->setCursorPosition(0);
}

void TCheckedComboBox::changed()
{
    if (OnChange)
        OnChange();
}

void TCheckedComboBox::itemToggled(QListWidgetItem* item)
{
    if (FLoading)
        return;
    // Works on a copy of FText. The count moves only on Changed, so it follows the elements of the
    // text and not the ticks: with two rows both reading "a", ticking the second is Unchanged and
    // the count stays 1.
    QString text = FText;
    TCheckedListChange r;
    if (item->checkState() == Qt::Checked)
        r = CheckedListAdd(text, item->text());
    else
        r = CheckedListRemove(text, item->text());
    if (r == TCheckedListChange::NoRoom && OnNoRoom)
        OnNoRoom(QStringLiteral("Brak miejsca na więcej zaznaczeń."));
    if (r == TCheckedListChange::Changed)
        FCheckedCount += item->checkState() == Qt::Checked ? 1 : -1;
    setListText(text);
    changed();
}

bool TCheckedComboBox::GetChecked(int index) const
{
    if (index < 0 || index >= FListBox->count())
        return false;
    return FListBox->item(index)->checkState() == Qt::Checked;
}

void TCheckedComboBox::SetChecked(int index, bool checked)
{
    if (index < 0 || index >= FListBox->count() || GetChecked(index) == checked)
        return;
    QListWidgetItem* item = FListBox->item(index);
    QString text = FText;
    // The text is decided before the row is touched, so an item refused for lack of room stays
    // unticked and OnChange is not called.
    const TCheckedListChange r =
        checked ? CheckedListAdd(text, item->text()) : CheckedListRemove(text, item->text());
    if (r == TCheckedListChange::NoRoom && OnNoRoom)
        OnNoRoom(QStringLiteral("Brak miejsca na więcej zaznaczeń."));
    if (r != TCheckedListChange::Changed)
        return;
    // Without the flag itemToggled would also handle this tick, counting the item twice and
    // calling OnChange twice.
    FLoading = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    FLoading = false;
    FCheckedCount += checked ? 1 : -1;
    setListText(text);
    changed();
}

void TCheckedComboBox::SetCheckedAll()
{
    FLoading = true;
    for (int i = 0; i < FListBox->count(); ++i)
        FListBox->item(i)->setCheckState(Qt::Checked);
    FLoading = false;
    // Builds the text in list order, whatever order the rows were ticked in before, and reports
    // once for the whole change.
    QStringList all;
    for (int i = 0; i < FListBox->count(); ++i)
        all << FListBox->item(i)->text();
    FCheckedCount = FListBox->count();
    setListText(all.join(QLatin1Char(',')));
    changed();
}

void TCheckedComboBox::SetUnCheckedAll()
{
    FCheckedCount = 0;
    FLoading = true;
    for (int i = 0; i < FListBox->count(); ++i)
        FListBox->item(i)->setCheckState(Qt::Unchecked);
    FLoading = false;
    setListText(QString());
    changed();
}

QString TCheckedComboBox::Text() const
{
    return FText;
}

QString TCheckedComboBox::GetText() const
{
    if (FText.isEmpty() || QuoteStyle == TCHBQuoteStyle::qsNone)
        return FText;
    const QString q = QuoteStyle == TCHBQuoteStyle::qsSingle ? QStringLiteral("'") : QStringLiteral("\"");
    QString t = FText;
    // Quotes go around every comma and then around the whole: a,b becomes 'a','b' with qsSingle.
    // An empty selection was returned above without quotes.
    t.replace(QLatin1String(","), q + QLatin1Char(',') + q);
    return q + t + q;
}

void TCheckedComboBox::SetColumns(int n)
{
    FColumns = n;
    if (n > 1) {
        FListBox->setViewMode(QListView::ListMode);
        FListBox->setFlow(QListView::TopToBottom);
        FListBox->setWrapping(true);
    } else {
        FListBox->setWrapping(false);
    }
}

void TCheckedComboBox::SetDropDownLines(int n)
{
    if (n >= 6 && n <= 50)
        FDropDownLines = n;
}

int TCheckedComboBox::EffectiveDropDownLines() const
{
    int lines = FDropDownLines;
    // With several columns the set number of lines gives way to one computed from the items: 40
    // items in 3 columns give 40 / 3 + 1 = 14 lines, while 10 items give 4, raised to 6.
    if (FColumns > 1)
        lines = int(FItems.size()) / FColumns + 1;
    return qBound(6, lines, 50);
}

bool TCheckedComboBox::IsDroppedDown() const
{
    return FPrivForm->isVisible();
}

void TCheckedComboBox::DropDown()
{
    // The result is stored, so DropDownLines() returns it from now on.
    FDropDownLines = EffectiveDropDownLines();
    // A popup is a window and does not inherit this widget's font; it is passed on before the row
    // height is measured.
    FPrivForm->setFont(font());
    const int itemHeight = FListBox->count() ? FListBox->sizeHintForRow(0) : fontMetrics().height() + 2;
    const int height = itemHeight * FDropDownLines + 4;
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    QScreen* s = screen();
    // Opens upwards when the bottom would come nearer than 20 pixels to the screen's end. With the
    // screen's bottom at 1079 the limit is 1059: 6 rows of 17 pixels make a height of 106, so from
    // y 1000 it would reach 1106, and the popup goes 106 above the control's top instead.
    if (s && at.y() + height > s->geometry().bottom() - 20)
        at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    FPrivForm->setGeometry(QRect(at, QSize(width(), height)));
    FPrivForm->show();
    FListBox->setFocus();
}

bool TCheckedComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // White while focused, NotFocusColor otherwise.
    if (watched == FEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette p = FEdit->palette();
        p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? QColor(Qt::white) : NotFocusColor);
        FEdit->setPalette(p);
    }
    // Pressing the button while the popup is open hides it before the click arrives; the button's
    // handler compares its time with this one.
    if (watched == FPrivForm && event->type() == QEvent::Hide)
        FClosedAt = QDateTime::currentMSecsSinceEpoch();
    if (watched == FListBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FPrivForm->hide();
        return true;
    }
    if (watched == FListBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Setting the state raises itemChanged, so the key takes the same way as a mouse tick.
        // Returning true keeps the list's own handling of Space from toggling the row back.
        if (QListWidgetItem* item = FListBox->currentItem())
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCheckedComboBox::AdjustHeight()
{
    setFixedHeight(EditAutoHeight(font()));
}

void TCheckedComboBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        AdjustHeight();
    if (e->type() == QEvent::EnabledChange) {
        // Needed in both directions: a child disabled by its own setEnabled call stays disabled
        // when its parent is enabled again.
        FEdit->setEnabled(isEnabled());
        FButton->setEnabled(isEnabled());
    }
    QWidget::changeEvent(e);
}

TORVCheckedComboBox::TORVCheckedComboBox(QWidget* parent) : TCheckedComboBox(parent)
{
    SetCapSelectAll(QStringLiteral("&Zaznacz wszystko"));
    SetCapDeSelectAll(QStringLiteral("&Usuń wszystkie zaznaczenia"));
}

} // namespace orv
