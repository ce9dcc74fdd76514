/*
 * Gives the pickers their common list handling: guarded reading, filling a list through a search,
 * finding entries again and steering the list from its edit. FillPickList stores each entry's
 * index in its row, and CurrentPick and SelectPick rely on it, so they need the same vector,
 * unchanged since the fill.
 */
#include "import_ui/pickers/picklist.h"

#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace orv {

// A standard exception becomes a message and false; other kinds pass through. What read had
// already changed stays changed.
bool ReadProductFiles(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        AppMessageBoxCaption(QStringLiteral("Nie udało się odczytać danych programu Kantorek ORV:\n%1")
                                 .arg(QString::fromUtf8(e.what())),
                             QStringLiteral("UWAGA !"), mb::IconError);
        return false;
    }
}

void FillPickList(QListWidget* list, const std::vector<TPickEntry>& entries, const QString& search)
{
    list->clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!search.isEmpty() && !PickSearchMatches(entries[i].Candidate, search))
            continue;
        auto* item = new QListWidgetItem(entries[i].Text, list);
        // With a filter on, rows and entries differ: if entries 3 and 7 match, rows 0 and 1 carry
        // 3 and 7.
        item->setData(Qt::UserRole, int(i));
    }
}

// The pointer leads into entries and dies when that vector is refilled.
const TPickEntry* CurrentPick(QListWidget* list, const std::vector<TPickEntry>& entries)
{
    QListWidgetItem* item = list->currentItem();
    return item ? &entries[size_t(item->data(Qt::UserRole).toInt())] : nullptr;
}

// Searches the shown rows only, so an entry filtered out is not found, and the selection then
// stays as it was.
bool SelectPick(QListWidget* list, const std::vector<TPickEntry>& entries, const QString& key)
{
    for (int i = 0; i < list->count(); ++i)
        if (entries[size_t(list->item(i)->data(Qt::UserRole).toInt())].Key == key) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

PickListKeys::PickListKeys(QLineEdit* edit, QListWidget* list) : QObject(edit), m_list(list)
{
    edit->installEventFilter(this);
}

bool PickListKeys::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // With Shift, Ctrl or Alt the key stays with the edit, so Shift+Home still selects text there.
    if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    static const int keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Down};
    for (int key : keys)
        if (k->key() == key) {
            // sendEvent delivers at once, so an event on the stack is enough. Returning true then
            // keeps the edit's own cursor still.
            QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(m_list, &copy);
            return true;
        }
    return false;
}

} // namespace orv
