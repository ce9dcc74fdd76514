#pragma once
// TForm_PasteData: the clipboard's lines, of which the user picks the ones
// to paste, and the box the values go to from when they are pasted without
// their box numbers.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv {

class TForm_PasteData : public QDialog {
public:
    explicit TForm_PasteData(QWidget* parent = nullptr);

    QStringList Text() const;
    void SetText(const QStringList& lines);
    QStringList FieldList() const;
    void SetFieldList(const QStringList& symbols);
    QString SelField() const;
    void SetSelField(const QString& symbol);
    bool NoNum() const;
    void SetNoNum(bool on);
    // The selected lines in list order.
    QStringList GetText() const;

    QListWidget* lb_Text = nullptr;
    QPushButton* b_SelAll = nullptr;
    QCheckBox* c_NoNumFields = nullptr;
    QLabel* l_Field = nullptr;
    QComboBox* lb_Field = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void OKBtnClick();

private:
    void c_NoNumFieldsClick();
};

} // namespace orv
