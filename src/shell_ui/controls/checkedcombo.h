#pragma once
// TCheckedComboBox: a combo-box look-alike whose drop-down is a check list
// and whose text is the comma list of the checked items, in the order they
// were checked (the print window's choice of layers).
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QToolButton;

namespace orv {

// The comma list's rules, apart from the widget. Adding refuses an item
// that would make the text 1256 characters or longer.
enum class TCheckedListChange { Changed, Unchanged, NoRoom };
TCheckedListChange CheckedListAdd(QString& list, const QString& item);
TCheckedListChange CheckedListRemove(QString& list, const QString& item);

enum class TCHBQuoteStyle { qsNone, qsSingle, qsDouble };

class TCheckedComboBox : public QWidget {
    Q_OBJECT
public:
    explicit TCheckedComboBox(QWidget* parent = nullptr);
    ~TCheckedComboBox() override;

    void SetItems(const QStringList& items);
    QStringList Items() const { return FItems; }
    void Clear();
    void SetCheckedAll();
    void SetUnCheckedAll();
    bool IsChecked(int index) const { return GetChecked(index); }
    bool GetChecked(int index) const;
    void SetChecked(int index, bool checked);
    QString GetText() const;
    QString Text() const;
    int CheckedCount() const { return FCheckedCount; }

    QString CapSelectAll() const { return FCapSelAll; }
    void SetCapSelectAll(const QString& s);
    QString CapDeSelectAll() const { return FCapDeselAll; }
    void SetCapDeSelectAll(const QString& s);
    TCHBQuoteStyle QuoteStyle = TCHBQuoteStyle::qsNone;
    bool Sorted() const { return FSorted; }
    void SetSorted(bool on);
    int Columns() const { return FColumns; }
    void SetColumns(int n);
    int DropDownLines() const { return FDropDownLines; }
    // Only 6 to 50 are taken.
    void SetDropDownLines(int n);
    // The lines the drop-down opens with for the current items and columns.
    int EffectiveDropDownLines() const;
    QColor NotFocusColor;

    // The drop-down (opened by the button).
    void DropDown();
    bool IsDroppedDown() const;
    QListWidget* ListBox() const { return FListBox; }
    QLineEdit* Edit() const { return FEdit; }
    QToolButton* Button() const { return FButton; }

    std::function<void()> OnChange;
    // The message of a full list (the window shows a box; tests record it).
    std::function<void(const QString&)> OnNoRoom;

protected:
    void changeEvent(QEvent* e) override;

public:
    // The height follows the font (EditAutoHeight).
    void AdjustHeight();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void itemToggled(QListWidgetItem* item);
    void setListText(const QString& text);
    void changed();

    QLineEdit* FEdit;
    QToolButton* FButton;
    QWidget* FPrivForm;
    QListWidget* FListBox;
    QMenu* FPopup;
    QAction *FSelectAll, *FDeSelectAll;
    QStringList FItems;
    QString FCapSelAll = QStringLiteral("Zaznacz wszystkie");
    QString FCapDeselAll = QStringLiteral("Odznacz wszystkie");
    QString FText;
    bool FSorted = false;
    int FCheckedCount = 0;
    int FColumns = 0;
    int FDropDownLines = 6;
    bool FLoading = false;
    qint64 FClosedAt = 0;
};

// The variant the program's windows use: its menu says "&Zaznacz wszystko"
// and "&Usuń wszystkie zaznaczenia".
class TORVCheckedComboBox : public TCheckedComboBox {
    Q_OBJECT
public:
    explicit TORVCheckedComboBox(QWidget* parent = nullptr);
};

} // namespace orv
