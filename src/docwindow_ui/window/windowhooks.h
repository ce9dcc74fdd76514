#pragma once
// Commands of the document window that other parts of the program carry
// out: printing, PDF, clipboard, mail, page export, the dialogs of the
// adding machine, notes, scale, document font and main-data selection,
// the program's settings, help and update check. Each is a hook the
// program installs at start-up; one not installed tells the user that the
// function is not available and does nothing else.
#include <QString>

#include <functional>

class QWidget;

namespace orv {

class TFormulData;
class TFormulEditManager;
class TFormulField;
class TFormulWindowFrame;

struct TFormulWindowHooks {
    using Command = std::function<void(TFormulWindowFrame&)>;
    Command Print, ExportPdf, CopyData, PasteData, SendMail, ExportPages, ImportForms, UpdateHistory, ProgramHelp,
        ProgramSettings, AddForms;
    // The whole set to the clipboard and back, and the set into the forms
    // product's exchange file.
    Command ExportClipboard, ImportClipboard, ExportForms;
    // The set as PDF made by the print module and handed to the mail program.
    Command MailPdf;
    // "Aktualizuj program przez internet", and the question whether to
    // check for updates, asked once a second after a window was made
    // until the window is active.
    Command CheckUpdate, UpdateQuestion;
    // The check itself, without the question.
    Command UpdateCheckNow;
    // The adding machine and the note of a box (or of the document when f
    // is null); true when the box or document changed.
    std::function<bool(TFormulWindowFrame&, TFormulEditManager*, TFormulField*)> AdderExec, NoteExec;
    // The free-scale dialog under the selector: true with the chosen scale.
    std::function<bool(TFormulWindowFrame&, QWidget* under, double& scale)> ScaleDialog;
    // The document-font dialog: true when accepted.
    std::function<bool(TFormulWindowFrame&, TFormulData*)> FontDocDialog;
    // Attaching the document to a main document of the set; true when attached.
    std::function<bool(TFormulWindowFrame&, TFormulData*)> ConnectToMainForm;
    // The document's help at its help index (false: none shown).
    std::function<bool(TFormulWindowFrame&, TFormulData*, TFormulField*)> DocumentHelp;
};

// The program's hooks (set on the user-interface thread at start-up).
TFormulWindowHooks& FormulWindowHooks();
// Installs the window's own dialogs: the adding machine, notes, the free
// scale, the document font, and the update question and check. The
// program calls it once at start-up, after the QApplication exists.
void InstallWindowDialogs();
// What a command without its hook tells the user.
void ReportNotAvailable();

} // namespace orv
