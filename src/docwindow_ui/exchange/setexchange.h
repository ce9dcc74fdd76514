#pragma once
// The document window's commands that move a set or a document's boxes
// through the clipboard and the forms product's exchange files. The window
// owns one TSetExchangeCommands and answers its questions through the
// functions below; the texts themselves are made in docwindow/textexchange.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace orv {

class TForm_PasteData;
class TFormulData;
class TFrame_FormulWindow;

class TSetExchangeCommands {
public:
    explicit TSetExchangeCommands(TFrame_FormulWindow& frame) : FFrame(frame) {}

    // The document shown, or null.
    std::function<TFormulData*()> ActiveDocument;
    // The external symbol of the box being edited, empty when none is.
    std::function<QString()> EditedSymbol;
    // An undo snapshot with the command's caption.
    std::function<void(const QString& caption)> UndoSnapshot;
    // The window's error panel, captions, status and menus after a change.
    std::function<void()> RefreshErrors;
    std::function<void()> UpdateStatus;
    std::function<void()> UpdateMenus;
    // File choice: an empty answer cancels. Default: the Qt file dialogs.
    std::function<QString(const QString& title, const QString& filter)> ChooseImportFile;
    std::function<QString(const QString& title, const QString& filter)> ChooseExportFile;
    // Shows the paste dialog; true for "Wklej". Default: the runner below.
    std::function<bool(TForm_PasteData&)> ExecPasteDialog;
    QWidget* Owner = nullptr;

    void menu_ExportClipboardClick();
    void menu_ImportClipboardClick();
    void menu_CopyDataClick();
    void menu_PasteDataClick();
    void menu_ImpFormulORVClick();
    void menu_ExpFormulORVClick();

private:
    TFormulData* active() const { return ActiveDocument ? ActiveDocument() : nullptr; }
    TFrame_FormulWindow& FFrame;
};

// How every paste dialog is shown when its commands set none; exec()
// unless a test answers instead (nullptr puts exec() back).
void SetPasteDialogRunner(std::function<bool(TForm_PasteData&)> run);
// How the exchange file is chosen when the commands set no chooser (save
// true for the export); the file dialogs unless a test answers instead.
void SetExchangeFileChooser(std::function<QString(bool save, const QString& title, const QString& filter)> choose);

} // namespace orv
