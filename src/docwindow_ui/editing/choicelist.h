#pragma once
// The choice of a long code table (tax offices, countries ...): a list that
// scrolls, ordered by what a person reads, narrowed by what is typed (any
// part of the description or of the value), chosen by keys alone.
#include "formmodel/layout/selectlist.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace orv {

// Lists longer than this open the filtered list; shorter ones a menu.
constexpr int kLongChoiceList = 30;

class TChoiceListDialog : public QDialog {
public:
    // current: the box's value, selected when it is one of the lines.
    TChoiceListDialog(const TSelectList& list, const QString& current, QWidget* parent = nullptr);
    // The line of the select list chosen, -1 for none.
    int ChosenLine() const;
    // Shows only the lines that hold the text, without regard to case.
    void SetFilter(const QString& text);
    // The descriptions shown now, top to bottom.
    QStringList ShownDescriptions() const;

    QLineEdit* Filter = nullptr;
    QListWidget* Lines = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void selectFirstShown();
};

} // namespace orv
