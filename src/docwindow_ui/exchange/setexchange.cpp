// The clipboard and exchange-file commands of the document window.
#include "docwindow_ui/exchange/setexchange.h"

#include "docwindow/formulwindow.h"
#include "docwindow/textexchange.h"
#include "docwindow_ui/exchange/pastedatadialog.h"

#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>

namespace orv {

namespace {

QString clipboardText()
{
    return QApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

// One runner shared by the whole process, kept in a function static so that it exists on first
// use. While it is empty the real dialog is shown.
std::function<bool(TForm_PasteData&)>& pasteRunner()
{
    static std::function<bool(TForm_PasteData&)> run;
    return run;
}

using TFileChooser = std::function<QString(bool save, const QString& title, const QString& filter)>;

TFileChooser& fileChooser()
{
    static TFileChooser choose;
    return choose;
}

} // namespace

// Passing an empty function brings the real dialog back.
void SetPasteDialogRunner(std::function<bool(TForm_PasteData&)> run)
{
    pasteRunner() = std::move(run);
}

// The chooser's first argument is true for saving and false for opening; an empty name from it
// counts as cancelled.
void SetExchangeFileChooser(TFileChooser choose)
{
    fileChooser() = std::move(choose);
}

void TSetExchangeCommands::menu_ExportClipboardClick()
{
    if (!active())
        return;
    const QString text = SetClipboardExportText(FFrame);
    // With nothing to export the clipboard keeps what it held and no message is shown.
    if (text.isEmpty())
        return;
    setClipboardText(text);
    AppMessageBox(QStringLiteral("Export do schowka został wykonany!"), QStringLiteral("Informacja"),
                  mb::IconInformation);
}

void TSetExchangeCommands::menu_ImportClipboardClick()
{
    // Asked before the clipboard is read. Only Cancel stops the import; any other answer lets it
    // go on.
    if (FFrame.SaveQuery() == id::Cancel)
        return;
    const TClipboardImport result = ImportSetFromClipboardText(FFrame, clipboardText());
    const auto [text, caption] = ClipboardImportMessage(result);
    // An empty text means the result needs no message.
    if (!text.isEmpty())
        AppMessageBox(text, caption, mb::IconWarning);
    if (UpdateMenus)
        UpdateMenus();
}

void TSetExchangeCommands::menu_CopyDataClick()
{
    // Without an active document the clipboard is left as it was.
    if (TFormulData* doc = active())
        setClipboardText(CopyDataText(*doc));
}

void TSetExchangeCommands::menu_PasteDataClick()
{
    TFormulData* doc = active();
    const QString text = clipboardText();
    if (!doc || text.isEmpty())
        return;
    const QStringList lines = ClipboardLines(text);
    // A non-empty refusal is the reason shown to the user, and the dialog is not opened.
    const QString refusal = PasteRefusal(lines);
    if (!refusal.isEmpty()) {
        AppMessageBox(refusal, PasteRefusalCaption(), mb::IconError);
        return;
    }
    QStringList fields;
    for (const auto& [name, box] : doc->GetFieldList())
        fields << name;
    TForm_PasteData dialog(Owner);
    // The field list goes in before the selected field, because the selection is looked up in that
    // list.
    dialog.SetFieldList(fields);
    const QString edited = EditedSymbol ? EditedSymbol() : QString();
    // The paste starts at the box being edited, or else at the first field. For a document without
    // fields value(0) gives an empty string instead of reading past the end.
    dialog.SetSelField(edited.isEmpty() ? fields.value(0) : edited);
    dialog.SetText(lines);
    // The object's own runner comes first, then the shared one, and with neither the dialog is run
    // modally.
    const auto& run = ExecPasteDialog ? ExecPasteDialog : pasteRunner();
    const bool ok = run ? run(dialog) : dialog.exec() == QDialog::Accepted;
    if (ok) {
        // The start field is passed only when numbers are ignored; otherwise it is empty and the
        // lines are pasted by their own numbers.
        const QStringList boxLines =
            PasteBoxLines(dialog.GetText(), dialog.FieldList(), dialog.NoNum() ? dialog.SelField() : QString(),
                          dialog.NoNum());
        {
            // The inner block ends the wait cursor as soon as the paste is done, before the
            // recalculation and the callbacks.
            WaitCursor wait;
            PasteIntoDocument(FFrame, *doc, boxLines);
        }
        // The error and status displays are refreshed only when the calculation call returns true.
        if (FFrame.FormulCalcOf(doc)) {
            if (RefreshErrors)
                RefreshErrors();
            if (UpdateStatus)
                UpdateStatus();
        }
    }
    if (UndoSnapshot)
        UndoSnapshot(QStringLiteral("Wklej dane"));
    if (UpdateMenus)
        UpdateMenus();
}

void TSetExchangeCommands::menu_ImpFormulORVClick()
{
    if (FFrame.SaveQuery() == id::Cancel)
        return;
    const QString title = QStringLiteral("Import formularzy z Blankietów ORV.");
    const QString filter = QStringLiteral("Plik eksportowy programu Zeznik'XXXX (*.PIT);;Wszystkie pliki (*)");
    // The object's own chooser comes first, then the shared one, then the system dialog.
    const QString fileName = ChooseImportFile ? ChooseImportFile(title, filter)
                             : fileChooser()  ? fileChooser()(false, title, filter)
                                              : QFileDialog::getOpenFileName(Owner, title, QString(), filter);
    if (fileName.isEmpty())
        return;
    QStringList lines;
    QString error;
    // Stays 0 when the file cannot be read, so that case takes the same branch below as an unknown
    // format.
    int result = 0;
    if (ReadExchangeFile(fileName, lines, error))
        result = ImportFormulsStd(FFrame, lines, true, false);
    // Too many forms ends the command here, without the closing message or the menu update.
    if (result == -2) {
        AppMessageBoxCaption(ExchangeTooManyFormsText(fileName), QStringLiteral("UWAGA!"), mb::IconWarning);
        return;
    }
    if (result == -1 || result == 0)
        AppMessageBoxCaption(ExchangeUnknownFormatText(fileName), QStringLiteral("UWAGA!"), mb::IconWarning);
    AppMessageBox(QStringLiteral("Import został zakończony!"), QStringLiteral("Informacja"), mb::IconInformation);
    if (UpdateMenus)
        UpdateMenus();
}

void TSetExchangeCommands::menu_ExpFormulORVClick()
{
    TFormulData* doc = active();
    if (!doc)
        return;
    const QString title = QStringLiteral("Export do blankietów ORV");
    const QString filter = QStringLiteral("Plik dla Blankietów ORV (*.PIT);;Wszystkie pliki (*)");
    QString fileName;
    if (ChooseExportFile) {
        fileName = ChooseExportFile(title, filter);
    } else if (fileChooser()) {
        fileName = fileChooser()(true, title, filter);
    } else {
        QFileDialog dialog(Owner, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one, so "set" becomes "set.PIT". Names from the
        // two choosers above are used as they come.
        dialog.setDefaultSuffix(QStringLiteral("PIT"));
        // A cancelled dialog leaves the name empty, which ends the command below.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            fileName = dialog.selectedFiles().front();
    }
    if (fileName.isEmpty())
        return;
    QStringList lines;
    // The whole text is collected in memory before the file is written.
    ExportFormSetText(ExportStartDocument(doc), &lines, true, true);
    QString error;
    // A failed write shows its reason and skips the success message.
    if (!WriteExchangeFile(fileName, lines, error)) {
        AppMessageBox(error, QStringLiteral("UWAGA!"), mb::IconError);
        return;
    }
    AppMessageBox(ExchangeExportDoneText(fileName), QStringLiteral("Informacja"), mb::IconInformation);
}

} // namespace orv
