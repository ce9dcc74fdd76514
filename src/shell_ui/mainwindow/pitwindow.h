#pragma once
// TForm_PITWindow: the program's main window over one set of returns. It
// shows the start panel while no return is open, names and files the data
// files of its set, opens saved sets through the saved-returns browser,
// makes new sets through the wizard and imports, and switches to view-only
// for sets the program cannot calculate.
#include "shell/mainwindow/newset.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QStackedWidget;

namespace orv {

class DocumentView;
class TFrame_FormulWindow;
class TFrame_HTML;
class TFormulWindowFrame;
class TForm_MainFormFormul;
class TMenuHistory;
class TStartPanel;
class TControlBarManager;

class TForm_PITWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_PITWindow(TForm_MainFormFormul* mainForm);
    ~TForm_PITWindow() override;

    TFrame_FormulWindow& Frame() const { return *m_frame; }
    // False once the window closed its set.
    bool HasFrame() const { return m_frame != nullptr; }
    TForm_MainFormFormul* MainForm() const { return m_mainForm; }
    DocumentView* View() const { return m_view; }
    TStartPanel* StartPanel() const { return m_startPanel; }
    TFrame_HTML* StartPage() const { return m_startPage; }
    TMenuHistory* History() const { return m_history; }
    QMenu* FileMenu() const { return m_fileMenu; }

    bool OnlyViewer() const { return m_onlyViewer; }
    void SetOnlyViewer(bool value);

    // --- sets ---
    bool NewFunction();
    void FormulWindowmenu_AddClick();
    bool OtworzFormularze(TNewSetList& list, bool modyfikacja, const TNewSetMode& mode,
                          const QStringList& linkSymbolData);
    // 0 last year's data, 1 the accounting-office product, 2 the ledger
    // export, 3 the income ledger.
    void RunImport(int which);

    // Saves the set and opens the send window over its documents.
    void SendReturns();

    // --- files ---
    void OpenSavedReturn();
    void LoadFormul(const QString& fileName);
    bool Save(bool saveAs);
    bool ZapiszFormularzeZListaFormul(bool saveAs);
    void DoAfterSave();
    // "e-mail z plikiem danych": the set saved for the mail, with the
    // program's subject and body.
    void MailDataFile();
    // The name the save proposes.
    QString MakeFileNameFromData() const;

    // --- view ---
    void UpdateControls();
    void RecoverCaptions();
    void ApplyViewOnlyRule();
    void UpdateCaption();

    // Closes every main window, then opens the update page.
    void UpdateProgram();

    // Where the help texts of the "O podatkach" menu come from.
    void OpenTaxHelp(const QString& archive, const QString& page);

    TControlBarManager* ToolBars() const { return m_toolBars.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void adoptFrameMenus();
    void runHook(const std::function<void(TFormulWindowFrame&)>& hook, const QString& what);
    void buildStartPanel();
    void loadStartPanelTexts();
    void hookFrame();
    void unhookFrame();
    bool endEditingAndAsk();

    class Keys;
    std::unique_ptr<Keys> m_keys;
    TForm_MainFormFormul* m_mainForm;
    TFormulWindowFrame* m_docFrame = nullptr;
    TFrame_FormulWindow* m_frame = nullptr;
    DocumentView* m_view = nullptr;
    QStackedWidget* m_stack = nullptr;
    TStartPanel* m_startPanel = nullptr;
    TFrame_HTML* m_startPage = nullptr;
    QAction* m_moreMenu = nullptr;
    QAction* m_welcomeMenu = nullptr;
    QMenu* m_toolBarsMenu = nullptr;
    std::unique_ptr<TControlBarManager> m_toolBars;
    TMenuHistory* m_history = nullptr;
    QMenu* m_fileMenu = nullptr;
    bool m_onlyViewer = false;
    bool m_saveAs = false;
    bool m_closing = false;
};

// The program's file version (the "?v=" of the web pages).
QString ProgramFileVersion();

// The main form of the run (set by main(); the windows are made through it).
void SetPITMainForm(TForm_MainFormFormul* mainForm);
TForm_MainFormFormul* PITMainForm();
// The main window over a frame of the main form, null when it has none.
TForm_PITWindow* PITWindowOf(const TFrame_FormulWindow* frame);
QList<TForm_PITWindow*> PITWindows();

// Entry functions.
TForm_PITWindow* ShowPITWindow(TForm_PITWindow* window, bool noShow);
TForm_PITWindow* OpenFileInPITWindow(const QString& fileName);
TForm_PITWindow* LoadStringsIntoPITWindow(const QStringList* source, QStringList* dest, bool add, bool calculate,
                                          bool noClearModify);
// The "PITHTMLProc" command of the program's pages: a payment order.
void PITHTMLProc(QObject* sender, const QString& params);

} // namespace orv

namespace orv {

// The main form whose command line the main windows follow; the
// payment-order command is registered with the shell's other start-up
// steps (RegisterShellParts).
void InstallPITWindows(TForm_MainFormFormul& mainForm);
// After the command line ran: the first main window appears and opens the
// files the command line named.
void ShowPITWindowsAfterStart(TForm_MainFormFormul& mainForm);

} // namespace orv
