#pragma once
// The note editor: a note to the document or to one of its boxes, or all
// of the document's notes at once (read only). The window shows it
// modally; after OK it marks the editor modified and records the undo step.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class TFormulData;
class TFormulEditor;
class TFormulField;

class TForm_Notes : public QDialog {
public:
    explicit TForm_Notes(QWidget* parent = nullptr);

    TFormulData* FormulData() const { return FFormulData; }
    // Clears the box and refills the box list (only when it changes).
    void SetFormulData(TFormulData* data);
    TFormulField* Field() const { return FField; }
    // A pending change of the memo is saved first.
    void SetField(TFormulField* field);
    TFormulEditor* Editor() const { return FEditor; }
    void SetEditor(TFormulEditor* editor) { FEditor = editor; }
    bool AllNote() const { return FAllNote; }
    void SetAllNote(bool on);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);

    // The text of "Wszystkie notatki".
    static QString AllNotesText(const TFormulData& data);
    // Saves the memo into the box or the document when it was changed.
    void SaveNote();

    QLabel* l_Field;
    QComboBox* l_Fields;
    QPlainTextEdit* Memo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* b_zeruj;

    // Escape and the window's close button: asks about unsaved changes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void loadMemo();
    void updateState();
    void chooseItem(int index);
    // The closing question; false keeps the dialog open.
    bool mayClose();

    TFormulData* FFormulData = nullptr;
    TFormulField* FField = nullptr;
    TFormulEditor* FEditor = nullptr;
    bool First = false;
    bool FAllNote = false;
    bool FReadOnly = false;
    bool m_filling = false;
    bool m_closing = false;
};

// The window's opening of the editor: all notes when no box is given.
// True when a note may have changed (OK in a window that is not read-only):
// the window then marks its editor modified and records the undo step.
bool ExecNotes(QWidget* owner, TFormulData* data, TFormulEditor* editor, TFormulField* field, bool readOnly);

} // namespace orv
