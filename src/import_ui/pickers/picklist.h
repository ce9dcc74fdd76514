#pragma once
// What both pickers of the accounting-office product's data share: a list
// filled from entries through its search text, and the keys of a search
// edit that move its list.
#include "import/accounting/accountingdata.h"

#include <QObject>

#include <functional>

#include <vector>

class QLineEdit;
class QListWidget;

namespace orv {

// Each item keeps its entry's index (Qt::UserRole).
void FillPickList(QListWidget* list, const std::vector<TPickEntry>& entries, const QString& search);
// The entry of the current item; null without one.
const TPickEntry* CurrentPick(QListWidget* list, const std::vector<TPickEntry>& entries);
// Makes the item of the entry with the key current; false when none is.
bool SelectPick(QListWidget* list, const std::vector<TPickEntry>& entries, const QString& key);

// Reads the product's files for a picker (read runs at once). A file that
// cannot be read (oversized, unreadable) is told to the user and the read
// answers false: a picker's handlers must not let it escape.
bool ReadProductFiles(const std::function<void()>& read);

// Page Up/Down, End, Home, Up and Down typed in the edit (without shift
// keys) go to the list.
class PickListKeys : public QObject {
public:
    PickListKeys(QLineEdit* edit, QListWidget* list);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
};

} // namespace orv
