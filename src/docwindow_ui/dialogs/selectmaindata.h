#pragma once
// The choice of the return an annex is attached to ("Załącz do
// głównego"), and under which of its aliases (which PIT/O slot).
#include <QDialog>
#include <QStringList>
#include <QVector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace orv {

class TFormulData;
class TFrame_FormulWindow;

class TForm_SelectMainData : public QDialog {
public:
    explicit TForm_SelectMainData(QWidget* parent = nullptr);

    const QVector<TFormulData*>& MainDataList() const { return FMainDataList; }
    void SetMainDataList(const QVector<TFormulData*>& list);
    TFormulData* SubData() const { return FSubData; }
    void SetSubData(TFormulData* data);
    // The selected main document; nullptr without a selection.
    TFormulData* GetMainData() const;
    // The alias of the checked item (the last one when several are);
    // empty when none is.
    QString GetAlias() const;

    QListWidget* MainDataListBox;
    QWidget* AliasPanel;
    QListWidget* AliasListBox;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* PanelInfo1;

    // The main list (algorithm: candidates accepting the annex's form).
    void RefreshMainList();
    // The alias list of the selected main document.
    void MainDataListBoxClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aliasChecked(QListWidgetItem* item);

    QVector<TFormulData*> FMainDataList;
    TFormulData* FSubData = nullptr;
    QStringList AliasList;
    bool m_filling = false;
};

// The candidates: the window's documents with an alias table.
QVector<TFormulData*> MainDataCandidates(const TFrame_FormulWindow& window);

// Runs the choice for the first document of list; nullptr and an empty
// alias when there is nothing to choose or the dialog is not closed with
// "Dołącz". The window refuses an empty alias with its message.
TFormulData* ChooseMainData(TFrame_FormulWindow* window, const QVector<TFormulData*>& list, QString& alias,
                            QWidget* parent = nullptr);

} // namespace orv
