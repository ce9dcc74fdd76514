/*
 * Runs the program's main windows, each switching between a start page and a document view under
 * one shared menu bar. A new window enters a common list, builds its panels and menus, then hooks
 * the document frame, which calls back for saving, file naming and loading; UpdateControls
 * afterwards matches the page, actions and title to the number of documents. Functions outside the
 * class find windows through that list, and those that bring in data reuse one "entry" window
 * after asking about unsaved work. InstallPITWindows must come before the first window, because a
 * window takes its main form when it is constructed.
 */
#include "shell_ui/mainwindow/pitwindow.h"

#include "docwindow/formulwindow.h"
#include "docwindow/mainformformul.h"
#include "docwindow/setmail.h"
#include "formmodel/layout/formutils.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/appmessages.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/settings/apliparams.h"
#include "foundation_ui/orvform.h"
#include "shell/apptitle.h"
#include "shell/html/htafile.h"
#include "shell/html/helpfile.h"
#include "shell/mainwindow/pitwindowrules.h"
#include "shell/savedindex/savedindex.h"
#include "shell/storage/formplacement.h"
#include "shell_ui/about/aboutwindow.h"
#include "shell_ui/about/welcomewindow.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/mainwindow/seams.h"
#include "shell_ui/mainwindow/startpanel.h"
#include "shell/mainwindow/startpanel.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/versioninfo.h"
#include "shell_ui/mainwindow/wiring.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/formwindow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "efiling/sendflow/sendrules.h"
#include "docwindow/window/windowrules.h"
#include "pageview/formulerrpanel.h"
#include "shell_ui/savedindex/savedreturnsbrowser.h"
#include "shell_ui/storage/menuhistorymenu.h"
#include "shell_ui/toolbars/controlbarmanager.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

namespace {

// Not owned, and null until SetPITMainForm runs. Being a local static, it is ready whatever the
// order in which globals are initialised.
TForm_MainFormFormul*& mainFormRef()
{
    static TForm_MainFormFormul* form = nullptr;
    return form;
}

// Entries are added by the constructor and turn null when a window is destroyed, so a reader must
// test each one.
QList<QPointer<TForm_PITWindow>>& windows()
{
    static QList<QPointer<TForm_PITWindow>> list;
    return list;
}

// The window that entry() reuses; null before the first use and again once that window is gone.
QPointer<TForm_PITWindow>& entryWindow()
{
    static QPointer<TForm_PITWindow> w;
    return w;
}

// The start panel's page: the program's own, so its links may run commands.
QString startPageHtml()
{
    // arg() replaces just %1: the % in "100%" is followed by a quote, not a digit, so it stays.
    // The title is escaped because it lands inside HTML. The words after "cmd:" must match those
    // handled in buildStartPanel.
    return QStringLiteral(
        "<html><body style=\"font-family: Arial; background: white;\">"
        "<table width=\"100%\" cellpadding=\"24\"><tr><td>"
        "<h2 style=\"color:#1f4e79;\">%1</h2>"
        "<p style=\"font-size: 13pt;\"><a href=\"cmd:nowe\"><b>Twórz nowe PIT-y</b></a> – kreator dobierze zeznanie "
        "i załączniki</p>"
        "<p style=\"font-size: 13pt;\"><a href=\"cmd:otworz\"><b>Otwórz zapisane ...</b></a> – spis zapisanych "
        "zeznań według podatników</p>"
        "<hr>"
        "<p><a href=\"cmd:jakiform\">Jaki formularz wybrać?</a></p>"
        "<p><a href=\"cmd:pdof\">O podatku dochodowym od osób fizycznych</a><br>"
        "<a href=\"cmd:zpd\">O zryczałtowanym podatku dochodowym</a><br>"
        "<a href=\"cmd:zagranica\">O rozliczaniu dochodów uzyskanych za granicą</a></p>"
        "<hr>"
        "<p><a href=\"cmd:aktualizuj\">Aktualizowanie programu &gt;&gt;</a><br>"
        "<a href=\"cmd:strona\">Strona programu w internecie &gt;&gt;</a><br>"
        "<a href=\"cmd:forum\">Internetowe FORUM programu &gt;&gt;</a><br>"
        "<a href=\"cmd:porady\">Czy wiesz, że ... ?</a></p>"
        "</td></tr></table></body></html>")
        .arg(ApplicationTitle().toHtmlEscaped());
}

} // namespace

QString ProgramFileVersion()
{
    const QString v = GetVersionInfo()->FileVersion();
    // Without a version in the file's own data the one set on the Qt application is used.
    return v.isEmpty() ? QCoreApplication::applicationVersion() : v;
}

void SetPITMainForm(TForm_MainFormFormul* mainForm)
{
    // Windows copy this pointer when they are built, so a later change reaches new windows only.
    mainFormRef() = mainForm;
}

TForm_MainFormFormul* PITMainForm()
{
    return mainFormRef();
}

// Lists the windows oldest first, since the constructor appends; entry() relies on the last being
// the newest. The result is a copy, so a caller may close windows while looping over it.
QList<TForm_PITWindow*> PITWindows()
{
    QList<TForm_PITWindow*> out;
    // A window that closed its set is on its way out.
    for (const auto& w : windows())
        if (w && w->HasFrame())
            out << w.data();
    return out;
}

TForm_PITWindow* PITWindowOf(const TFrame_FormulWindow* frame)
{
    // Compares addresses, so it finds the window that holds this very frame; one already closing
    // is not found.
    for (TForm_PITWindow* w : PITWindows())
        if (&w->Frame() == frame)
            return w;
    return nullptr;
}

// The document window's Ctrl keys that have no shortcut of the main
// window's own (Ctrl+P and Ctrl+S have).
class TForm_PITWindow::Keys final : public TAppMessageHandler {
public:
    // Registered for exactly as long as the object lives. The window creates it last, when
    // m_docFrame exists, and destroys it first, so no key reaches a half-built or half-destroyed
    // window.
    explicit Keys(TForm_PITWindow* w) : m_window(w) { AddAppMessageHandler(this); }
    ~Keys() override { RemoveAppMessageHandler(this); }
    bool appMessage(QObject* receiver, QEvent* event) override
    {
        return WindowCtrlKey(m_window, *m_window->m_docFrame, receiver, event, false);
    }

private:
    TForm_PITWindow* m_window;
};

// The order of steps counts: the panels need m_stack, adoptFrameMenus needs the menus made by
// buildMenus, the tool bar manager takes the submenu that adoptFrameMenus adds, and hookFrame
// needs m_frame.
TForm_PITWindow::TForm_PITWindow(TForm_MainFormFormul* mainForm) : m_mainForm(mainForm)
{
    // Closing deletes the window, which is why the shared holders above are QPointers.
    setAttribute(Qt::WA_DeleteOnClose);
    windows() << this;
    m_stack = new QStackedWidget(this);
    setCentralWidget(m_stack);
    buildStartPanel();
    m_docFrame = new TFormulWindowFrame(&ApliParams(), m_stack);
    // Points at the set reached through m_docFrame and is not deleted separately; closeEvent sets
    // it to null before the widgets go.
    m_frame = &m_docFrame->Set();
    m_view = CreateFrameDocumentView(m_docFrame);
    m_stack->addWidget(m_startPanel);
    m_stack->addWidget(m_docFrame);
    buildMenus();
    adoptFrameMenus();
    // The tool bars keep their layout between runs in the document window's section.
    m_toolBars = std::make_unique<TControlBarManager>(this, ApliParams(), QStringLiteral("WindowParam"), m_toolBarsMenu);
    hookFrame();
    // No status bar of its own: the document window's status line below the
    // pages is the one the user reads.
    const TFormPlacementStore store(ApliParams(), QStringLiteral("MainForm\\"), fpPosition);
    const TPlacement p = store.Load();
    // The size for a first run; a valid stored placement replaces it below.
    resize(1000, 720);
    if (p.valid)
        setGeometry(p.geometry);
    loadStartPanelTexts();
    m_view->Refresh();
    // Comes before UpdateControls, which switches viewer mode off again when there are no
    // documents.
    ApplyViewOnlyRule();
    RecoverCaptions();
    UpdateControls();
    m_keys = std::make_unique<Keys>(this);
}

TForm_PITWindow::~TForm_PITWindow()
{
    m_keys.reset();
    // Does nothing after a normal close, as closeEvent has unhooked already; it matters for a
    // window destroyed without being closed.
    unhookFrame();
    if (entryWindow() == this)
        entryWindow().clear();
    // Set to null after deletion because methods and callbacks of this window test m_view before
    // they use it.
    delete m_view;
    m_view = nullptr;
}

void TForm_PITWindow::buildStartPanel()
{
    m_startPanel = new TStartPanel(m_stack);
    m_startPage = m_startPanel->StartPage();
    m_startPanel->OnContact = [this] { ShowAboutBox(this, ApliParams()); };
    m_startPage->OnCommandLink = [this](const QString& url) {
        // Drops the four characters of "cmd:", so "cmd:Nowe" becomes "nowe".
        const QString cmd = url.mid(4).toLower();
        // The page's own commands; a registered one (the payment order) goes
        // on to its procedure.
        static const QStringList own{QStringLiteral("nowe"),      QStringLiteral("otworz"), QStringLiteral("jakiform"),
                                     QStringLiteral("pdof"),      QStringLiteral("zpd"),    QStringLiteral("zagranica"),
                                     QStringLiteral("porady"),    QStringLiteral("aktualizuj"),
                                     QStringLiteral("strona"),    QStringLiteral("forum")};
        // The list and the branches below must agree: a name with no branch would be claimed and
        // do nothing, and a branch missing from the list would not be reached.
        if (!own.contains(cmd))
            return false;
        // Queued: a command may close or replace the page it was clicked on.
        QTimer::singleShot(0, this, [this, cmd] {
            if (cmd == QLatin1String("nowe"))
                NewFunction();
            else if (cmd == QLatin1String("otworz"))
                OpenSavedReturn();
            else if (cmd == QLatin1String("jakiform"))
                OpenTaxHelp(QStringLiteral("teksty.hta"), QStringLiteral("jakiform.htm"));
            else if (cmd == QLatin1String("pdof"))
                OpenTaxHelp(QStringLiteral("pdof2014.hta"), QStringLiteral("index.html"));
            else if (cmd == QLatin1String("zpd"))
                OpenTaxHelp(QStringLiteral("zpd2014.hta"), QStringLiteral("index.html"));
            else if (cmd == QLatin1String("zagranica"))
                OpenTaxHelp(QStringLiteral("teksty.hta"), QStringLiteral("zagranica.html"));
            else if (cmd == QLatin1String("porady"))
                ShowAdviceWindow(this);
            else if (cmd == QLatin1String("aktualizuj"))
                UpdateProgram();
            else if (cmd == QLatin1String("strona"))
                ShellOpen(LoadProgramWebPages(ApliParams()).HomePage);
            else if (cmd == QLatin1String("forum"))
                ShellOpen(LoadProgramWebPages(ApliParams()).Forum);
        });
        // Says that the link is claimed, not that the command has run. The timer is tied to this
        // window, so a command still waiting when the window is deleted is dropped.
        return true;
    };
    // Opened after OnCommandLink is set, so the page's links have their handler from the start.
    m_startPage->OpenHTMLString(this, startPageHtml());
}

// Called after buildMenus so that both menu entries exist. "Więcej >>" starts hidden and appears
// only if the panel, once its texts are loaded, says so.
void TForm_PITWindow::loadStartPanelTexts()
{
    m_startPanel->LoadLogo();
    m_startPanel->LoadTexts();
    if (m_moreMenu)
        m_moreMenu->setVisible(m_startPanel->MoreVisible());
    if (m_welcomeMenu)
        m_welcomeMenu->setVisible(m_startPanel->WelcomeVisible());
}

void TForm_PITWindow::UpdateProgram()
{
    // Built before any window closes, so the last step needs nothing from this window, which is
    // itself among those closed.
    const QString page = WithVersionQuery(LoadProgramWebPages(ApliParams()).Update, ProgramFileVersion());
    // The update replaces the program: it runs only once every window closed.
    for (TForm_PITWindow* w : PITWindows())
        if (!w->close())
            return;
    // Reached only when each window agreed to close. If one refuses, those closed before it stay
    // closed and no page is opened.
    ShellOpen(page);
}

void TForm_PITWindow::buildMenus()
{
    // This menu must come first on the bar and "Pomoc" second: adoptFrameMenus takes the help menu
    // by its position.
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&Plik"));
    QMenu* file = m_fileMenu;
    QToolBar* tools = addToolBar(QStringLiteral("Przyciski"));
    tools->setObjectName(QStringLiteral("tb_Buttons"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction* aNew = file->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Nowe zeznanie"), this,
                                    [this] { NewFunction(); });
    aNew->setObjectName(QStringLiteral("menu_New"));
    QAction* aOpen = file->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                     QStringLiteral("&Otwórz zapisane zeznanie"), this, [this] { OpenSavedReturn(); });
    aOpen->setObjectName(QStringLiteral("menu_Open"));
    QAction* aAdd = file->addAction(QStringLiteral("Dołącz / odłącz zeznanie i załączniki"), this,
                                    [this] { FormulWindowmenu_AddClick(); });
    aAdd->setObjectName(QStringLiteral("menu_Add"));
    file->addSeparator();
    QAction* aSave = file->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Zapisz"), this,
                                     [this] { Save(false); });
    aSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // UpdateControls finds this action by its object name, as it does menu_SaveAs and menu_Print,
    // so a renamed action would stay enabled in an empty window.
    aSave->setObjectName(QStringLiteral("menu_Save"));
    file->addAction(QStringLiteral("Zapisz jako"), this, [this] { Save(true); })->setObjectName(QStringLiteral("menu_SaveAs"));
    file->addSeparator();
    file->addAction(QStringLiteral("Nowe okno"), this, [] { ShowPITWindow(nullptr, false); });
    file->addAction(QStringLiteral("Zamknij formularze"), this, [this] {
        if (!endEditingAndAsk())
            return;
        // Reached unless the save question was cancelled. Once no document is left, UpdateControls
        // brings the start panel back.
        m_frame->RemoveFormuls();
        m_view->Refresh();
        UpdateControls();
    });
    // The hook is read at the click, not while the menu is built, so one installed later still
    // takes effect. The other hook items work the same way.
    QAction* aPrint = file->addAction(QStringLiteral("Drukuj"), this,
                                      [this] { runHook(FormulWindowHooks().Print, QStringLiteral("Drukowanie")); });
    aPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    aPrint->setObjectName(QStringLiteral("menu_Print"));
    QMenu* send = file->addMenu(QStringLiteral("Wyślij >>"));
    send->addAction(QStringLiteral("Zeznania do Urzędu"), this, [this] { SendReturns(); });
    send->addAction(QStringLiteral("e-mail z plikiem danych"), this, [this] { MailDataFile(); });
    send->addAction(QStringLiteral("e-mail z PDF"), this,
                    [this] { runHook(FormulWindowHooks().MailPdf, QStringLiteral("Wysyłanie e-mailem")); });
    QMenu* exportMenu = file->addMenu(QStringLiteral("Eksportuj"));
    exportMenu->addAction(QStringLiteral("Do PDF"), this,
                          [this] { runHook(FormulWindowHooks().ExportPdf, QStringLiteral("Eksport do PDF")); });
    exportMenu->addAction(QStringLiteral("Do metapliku (EMF)"), this,
                          [this] { runHook(FormulWindowHooks().ExportPages, QStringLiteral("Eksport stron")); });
    exportMenu->addAction(QStringLiteral("Do schowka"), this,
                          [this] { runHook(FormulWindowHooks().ExportClipboard, QStringLiteral("Eksport do schowka")); });
    QMenu* import = file->addMenu(QStringLiteral("Importuj"));
    // The position in this array is all that RunImport receives: the third caption calls
    // RunImport(2). Reordering the captions changes what they start, and the loop's 4 must match
    // their number.
    const char* imports[] = {"Z Zeznik2013", "Z programu Kantorek ORV - PIT-y za 2013 r.",
                             "Dane eksportowane z programu Fiskon/Tramel - tworzenie PIT-36, PIT-36L",
                             "Dane z \"Księgi Dochodów\" programu Kantorek ORV - tworzenie PIT-36, PIT-36L"};
    for (int i = 0; i < 4; ++i)
        import->addAction(QString::fromUtf8(imports[i]), this, [this, i] { RunImport(i); });
    import->addAction(QStringLiteral("Ze schowka"), this, [this] {
        runHook(FormulWindowHooks().ImportClipboard, QStringLiteral("Import ze schowka"));
        // The import may have changed the set, so the view-only rule is tested again.
        ApplyViewOnlyRule();
    });
    file->addAction(QStringLiteral("Właściwości programu"), this,
                    [this] { ShowProgramSettings(this); });
    m_history = new TMenuHistory(this);
    m_history->SetApliParams(&ApliParams());
    m_history->AddDefaultPath(ReadDocumentsDir(false));
    m_history->SetMenu(file);
    m_history->OnHistClick = [this](const QString& f) { LoadFormul(f); };
    m_history->OnAllHistClick = [this] {
        QString f;
        if (m_history->OpenAllHistory(f))
            LoadFormul(f);
    };
    file->addSeparator();
    // Each window gets its own closeEvent and may refuse; the last one to close queues the quit.
    file->addAction(QStringLiteral("Koniec"), this, [] { QApplication::closeAllWindows(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("Pomo&c"));
    QMenu* about = help->addMenu(QStringLiteral("O programie"));
    about->addAction(QStringLiteral("O programie"), this, [this] { ShowAboutBox(this, ApliParams()); });
    m_welcomeMenu = about->addAction(QStringLiteral("Okno powitalne"), this,
                                     [this] { ShowWelcomeWindow(this, ApliParams()); });
    about->addAction(QStringLiteral("Historia aktualizacji"), this, [] {
        ShellOpen(WithVersionQuery(LoadProgramWebPages(ApliParams()).UpdateHistory, ProgramFileVersion()));
    });
    // Our help archive stands for the help file.
    help->addAction(QStringLiteral("Pomoc do programu"), this, [this] {
        // The fallback runs only when OpenHelpFile returns false.
        if (!OpenHelpFile(true, true))
            ShowProgramHelp(this);
    })->setObjectName(QStringLiteral("m_Help"));
    QMenu* taxes = help->addMenu(QStringLiteral("O podatkach"));
    taxes->setObjectName(QStringLiteral("m_Podatki"));
    QAction* docHelp = taxes->addAction(QStringLiteral("Pomoc do otwartego dokumentu"), this, [this] {
        // Forwards the click to the document window's own help action, looked up at that moment
        // because it may be absent or disabled.
        if (QAction* own = m_docFrame->Action(QStringLiteral("menu_HelpToDoc1")); own && own->isEnabled())
            own->trigger();
    });
    docHelp->setObjectName(QStringLiteral("menu_HelpToDoc2"));
    // Worked out afresh at each opening of the menu, so nothing else has to keep this item's state
    // current.
    connect(taxes, &QMenu::aboutToShow, this, [this, docHelp] {
        QAction* own = m_docFrame->Action(QStringLiteral("menu_HelpToDoc1"));
        docHelp->setEnabled(own && own->isEnabled() && m_frame->DocumentCount() > 0);
    });
    const struct {
        const char* caption;
        const char* archive;
        const char* page;
    } topics[] = {
        {"Jaki formularz wybrać?", "teksty.hta", "jakiform.htm"},
        {"O podatku dochodowym od osób fizycznych", "pdof2014.hta", "index.html"},
        {"O zryczałtowanym podatku dochodowym", "zpd2014.hta", "index.html"},
        {"Umowy o unikaniu podwójnego opodatkowania", "UmowyUPO2014.hta", "indexUPO.html"},
        {"Umowy o wymianie informacji w sprawach podatkowych", "UmowyOWI2014.hta", "index.html"},
        {"O rozliczaniu dochodów uzyskanych za granicą", "teksty.hta", "zagranica.html"},
    };
    for (const auto& t : topics) {
        // Copied into strings that the lambda holds by value: t refers to a local array that is
        // gone by the time the item is clicked.
        const QString archive = QString::fromUtf8(t.archive), page = QString::fromUtf8(t.page);
        taxes->addAction(QString::fromUtf8(t.caption), this, [this, archive, page] { OpenTaxHelp(archive, page); });
    }
    m_moreMenu = taxes->addAction(QStringLiteral("Więcej >>"), this,
                                  [this] { OpenTaxHelp(QStringLiteral("portal.hta"), QStringLiteral("index_menu.html")); });
    m_moreMenu->setVisible(false);
    QMenu* web = help->addMenu(QStringLiteral("Program w internecie"));
    web->setObjectName(QStringLiteral("Programwinternecie1"));
    web->addAction(QStringLiteral("Strona \"domowa\""), this, [] { ShellOpen(LoadProgramWebPages(ApliParams()).HomePage); });
    web->addAction(QStringLiteral("Forum o programie i podatkach"), this,
                   [] { ShellOpen(LoadProgramWebPages(ApliParams()).Forum); });
    web->addAction(QStringLiteral("Aktualizuj program"), this, [this] { UpdateProgram(); });
    help->addAction(QStringLiteral("Aktualizuj program przez internet"), this, [this] { UpdateProgram(); })
        ->setObjectName(QStringLiteral("m_ActualApp"));

    // The tool bar shows the same action objects as the menu, so disabling "Zapisz" greys both.
    tools->addAction(aNew);
    tools->addAction(aOpen);
    tools->addAction(aSave);
}

// Needs the finished main menu bar. If the frame has no menu bar it returns at once, and then no
// tool bar submenu is made and the document actions at the end stay as they are.
void TForm_PITWindow::adoptFrameMenus()
{
    // One menu bar: the document window's own menus stand between the
    // main window's "Plik" and "Pomoc"; its file and help menus are the
    // main window's.
    QMenuBar* own = m_docFrame->MenuBar();
    if (!own)
        return;
    own->hide();
    // Index 0 is "Plik" and 1 is "Pomoc". Each menu is inserted just before "Pomoc", so frame
    // menus A and B give Plik, A, B, Pomoc.
    QAction* helpMenu = menuBar()->actions().value(1);
    for (QAction* a : own->actions()) {
        QMenu* m = a->menu();
        if (!m)
            continue;
        // The & only marks the access key; without it "&Plik" and "Plik" compare equal.
        const QString title = QString(m->title()).remove(u'&');
        if (title == QLatin1String("Plik") || title == QLatin1String("Pomoc"))
            continue;
        menuBar()->insertMenu(helpMenu, m);
    }
    // Looks through the main bar after the move, so it finds a "Widok" menu that came from the
    // frame.
    for (QAction* a : menuBar()->actions())
        if (a->menu() && QString(a->menu()->title()).remove(u'&') == QLatin1String("Widok"))
            m_toolBarsMenu = a->menu()->addMenu(QStringLiteral("Paski narzędzi"));
    // Attaching and detaching go through the wizard here, so the document
    // menu's own items stay hidden.
    for (const char* name : {"menu_ConnectToMainForm", "menu_DisconnectSubForm", "menu_DocDelete"})
        if (QAction* a = m_docFrame->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
}

// Works in stages: end the open edit, check the documents, put the questions, save, send, save
// again. A refusal at any stage before the send window returns without sending.
void TForm_PITWindow::SendReturns()
{
    if (!m_docFrame->StopEdit())
        return;
    // The checks must leave no trace in the set's Modified flag: it is put back after each
    // document, because the save question further down depends on it.
    const bool modified = m_frame->Modified;
    const QString limitCaption = QStringLiteral("Wysyłanie zeznań do systemu e-Deklaracje.");
    QStringList errors;
    QVector<TFormulData*> docs;
    for (int i = 0; i < m_frame->DocumentCount(); ++i) {
        TFormulData* doc = m_frame->Document(i);
        // A document with a non-zero MainDataCount skips the checks and the limit questions but
        // still goes into docs.
        if (doc->MainDataCount() == 0) {
            WaitCursor wait;
            // Every check, as before printing.
            m_frame->CalcEveryCheck({doc});
            const QString e = PrintErrorText(doc);
            // Two documents with the same error text add it once.
            if (!e.isEmpty() && !errors.contains(e))
                errors << e;
            if (m_docFrame->ErrPanel())
                m_docFrame->ErrPanel()->UpdateErrors();
        }
        m_frame->Modified = modified;
        docs << doc;
        if (doc->MainDataCount() == 0)
            for (const QString& q : AttachmentLimitQuestions(*doc))
                if (AppMessageBox(q, limitCaption, mb::OkCancel | mb::IconInformation) != id::Ok)
                    return;
    }
    if (docs.isEmpty())
        return;
    // "Yes" shows the errors and stops; any other answer goes on to sending despite them. Without
    // errors the box does not appear.
    if (!errors.isEmpty() &&
        AppMessageBox(ErrorsQuestion(errors), QStringLiteral("UWAGA!"), mb::YesNo | mb::IconWarning) == id::Yes) {
        m_docFrame->ShowErrors();
        return;
    }
    // The send window works on the set as saved.
    const QString saveQuestion =
        m_frame->DataFileName().isEmpty()
            ? QStringLiteral("Aby wysłać zeznanie(-a) do Urzędu Skarbowego należy je zapisać?\n\nCzy zapisać zeznanie(-a)?")
        : m_frame->Modified ? QStringLiteral("W zeznaniu od ostatniego zapisu modyfikowano dane.\n\nCzy zapisać zmienione dane?")
                            : QString();
    // Three cases: a set with no file name asks for a first save, whatever Modified says; a named
    // set asks if it was modified; a named, unmodified set has an empty text and goes straight on.
    if (!saveQuestion.isEmpty()) {
        if (AppMessageBox(saveQuestion, QStringLiteral("Wysyłanie zeznań"), mb::OkCancel | mb::IconQuestion) != id::Ok)
            return;
        // A save the user called off sends nothing.
        if (!Save(false) || m_frame->DataFileName().isEmpty())
            return;
    }
    // A false result skips everything below, so neither the recalculation nor the second save
    // takes place.
    if (!RunSendWindowFor(this, docs))
        return;
    // The send history went into the returns: keep it in the data file.
    for (TFormulData* doc : docs) {
        if (doc->MainDataCount() != 0)
            continue;
        // The recalculation must not pass for an edit by the user, so the document's own flag is
        // restored after it.
        const bool changed = doc->Changed();
        m_frame->CalcAll({doc}, false);
        doc->SetChanged(changed);
    }
    m_docFrame->update();
    if (m_docFrame->ErrPanel())
        m_docFrame->ErrPanel()->UpdateErrors();
    // The set as a whole is marked modified, although each document's flag was just put back,
    // because the send history still has to reach the file.
    m_frame->Modified = true;
    Save(false);
}

void TForm_PITWindow::runHook(const std::function<void(TFormulWindowFrame&)>& hook, const QString& what)
{
    // Calling an empty std::function would throw, so a missing hook leads to a message naming the
    // feature instead.
    if (hook)
        hook(*m_docFrame);
    else
        ShowNotAvailableYet(this, what);
}

void TForm_PITWindow::OpenTaxHelp(const QString& archive, const QString& page)
{
    bool shown = false;
    try {
        // A false result and an Exception end in the same message. Exceptions of other types pass
        // through to the caller.
        shown = ShowHelpTopic(this, archive, page);
    } catch (const Exception&) {
        shown = false;
    }
    if (!shown)
        AppMessageBox(TextNotAvailableText(), TextNotAvailableCaption(), mb::Ok | mb::IconInformation);
}

// The callbacks capture this window, so each one set here must also be cleared in unhookFrame, or
// it could run after the window is gone.
void TForm_PITWindow::hookFrame()
{
    TFrame_FormulWindow* f = m_frame;
    f->OnSaveForm = [this](bool& handled, bool& save) {
        if (handled)
            return;
        // With this value at "1" the callback leaves handled and save untouched, so the save stays
        // with the caller.
        if (m_frame->FormulData1().GetClipboard(QStringLiteral("dowysylki")).toString() == QLatin1String("1"))
            return;
        // m_saveAs is passed on here because the callback's own parameters do not say whether a
        // new name was asked for.
        save = ZapiszFormularzeZListaFormul(m_saveAs);
        handled = true;
    };
    f->OnAfterSave = [this] { DoAfterSave(); };
    // This callback and the next decline: they return false without touching the device.
    f->OnGetExtraDataBlock = [](int, QIODevice&, QString& name) {
        name.clear();
        return false;
    };
    f->OnSetExtraDataBlock = [](int, QIODevice&, const QString&) { return false; };
    f->OnMakeFileName = [this](QString& name) { name = MakeFileNameFromData(); };
    // UpdateControls uses m_frame without a test of its own, hence the check here.
    m_docFrame->OnChangeFormuls = [this] {
        if (m_frame)
            UpdateControls();
    };
    f->OnAfterLoadData = [this] {
        if (m_view)
            m_view->Refresh();
        UpdateControls();
    };
}

void TForm_PITWindow::unhookFrame()
{
    // Null after closeEvent, which makes the destructor's second call harmless.
    if (!m_frame)
        return;
    m_frame->OnSaveForm = nullptr;
    m_frame->OnAfterSave = nullptr;
    m_frame->OnGetExtraDataBlock = nullptr;
    m_frame->OnSetExtraDataBlock = nullptr;
    m_frame->OnMakeFileName = nullptr;
    m_frame->OnAfterLoadData = nullptr;
    m_docFrame->OnChangeFormuls = nullptr;
}

void TForm_PITWindow::MailDataFile()
{
    // If the edit cannot be ended, nothing is mailed.
    if (!m_docFrame->StopEdit())
        return;
    TSetMailTexts texts;
    // Offers three names to choose from: the set's data file, the default file name without its
    // folder, and one made from the data.
    texts.attachmentName = MailAttachmentName(m_frame->DataFileName(),
                                              QFileInfo(FormulWindowSettings().DefaultDataFileName).fileName(),
                                              MakeFileNameFromData());
    texts.subject = &MailSubject;
    texts.body = MailBody(ApplicationTitle(), LoadProgramWebPages(ApliParams()).Download);
    MailSetWithDataFile(*m_frame, texts, [this] { m_docFrame->UpdateMenuStates(); });
}

QString TForm_PITWindow::MakeFileNameFromData() const
{
    // The orv:: prefix is needed because the method hides the free function of the same name.
    return orv::MakeFileNameFromData(*m_frame);
}

// Keeps the flag, the set and the view in step, then rebuilds the title. Setting m_onlyViewer
// alone would leave the documents editable.
void TForm_PITWindow::SetOnlyViewer(bool value)
{
    m_onlyViewer = value;
    m_frame->ReadOnly = value;
    if (m_view)
        m_view->SetReadOnly(value);
    UpdateCaption();
}

void TForm_PITWindow::ApplyViewOnlyRule()
{
    // Can only turn viewer mode on. UpdateControls turns it off for an empty window, and
    // OpenFileInPITWindow does so before a load.
    if (ViewOnlyRuleApplies(*m_frame))
        SetOnlyViewer(true);
}

void TForm_PITWindow::UpdateCaption()
{
    // The program's title stands in both when there is no main form and when the main form gives
    // an empty caption.
    QString caption = m_mainForm ? m_mainForm->WindowCaption(m_frame, ApplicationTitle()) : ApplicationTitle();
    if (caption.isEmpty())
        caption = ApplicationTitle();
    setWindowTitle(caption);
}

void TForm_PITWindow::RecoverCaptions()
{
    if (m_view)
        m_view->Refresh();
}

// Takes the whole state from DocumentCount(), so it can be called after any change to the set
// without knowing what changed. m_frame must not be null.
void TForm_PITWindow::UpdateControls()
{
    const bool noTabs = m_frame->DocumentCount() == 0;
    m_stack->setCurrentWidget(noTabs ? m_startPanel : m_view->widget());
    m_startPanel->SetLogoWanted(noTabs);
    // Viewer mode belongs to the documents that caused it; clearing it here lets the next set be
    // edited.
    if (noTabs && m_onlyViewer)
        SetOnlyViewer(false);
    // Without a set there is nothing to save or print.
    for (const char* name : {"menu_Save", "menu_SaveAs", "menu_Print"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setEnabled(!noTabs);
    if (m_history)
        m_history->Update();
    UpdateCaption();
}

bool TForm_PITWindow::endEditingAndAsk()
{
    // Any result but Cancel lets the caller go on.
    return m_frame->SaveQuery() != id::Cancel;
}

void TForm_PITWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Once, on the first show: the layout saved at the last close.
    if (m_toolBars && !m_toolBars->ParamLoaded())
        m_toolBars->LoadParams();
}

void TForm_PITWindow::closeEvent(QCloseEvent* event)
{
    // A second close event must stop here: m_frame is already null and CloseQuery below would go
    // through it.
    if (m_closing) {
        event->accept();
        return;
    }
    // A refusal comes before anything is stored or unhooked, so the window carries on as it was.
    if (!m_frame->CloseQuery()) {
        event->ignore();
        return;
    }
    // The same section the constructor reads. All main windows share it, so the last one closed
    // sets the place for the next run.
    const TFormPlacementStore store(ApliParams(), QStringLiteral("MainForm\\"), fpPosition);
    store.Save({geometry(), false, true});
    if (m_toolBars)
        m_toolBars->SaveParams();
    m_closing = true;
    unhookFrame();
    // The set goes with the window's widgets.
    m_frame = nullptr;
    event->accept();
    // With m_frame null this window no longer counts, so an empty list means the last window is
    // closing. The quit is queued to let this event and its callers, such as UpdateProgram, finish
    // first.
    if (PITWindows().isEmpty())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// --- entry functions ---

TForm_PITWindow* ShowPITWindow(TForm_PITWindow* window, bool noShow)
{
    // A null window asks for a new one, which has no parent and deletes itself when closed.
    if (!window)
        window = new TForm_PITWindow(PITMainForm());
    if (!noShow) {
        window->show();
        // Clears only the minimized bit, so a window that was maximized comes back maximized.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
    return window;
}

namespace {

// Gives the window that incoming data goes into. An existing one is reused after its save
// question; otherwise a new one is made. Null means the user cancelled, and callers must then
// stop.
TForm_PITWindow* entry()
{
    // A reference, so the assignment further down also stores the new window for later calls.
    QPointer<TForm_PITWindow>& w = entryWindow();
    if (w) {
        // Noted before the entry window comes to the front for its question, so that Cancel can
        // return the focus to where the user was.
        QWidget* before = QApplication::activeWindow();
        ShowPITWindow(w, false);
        if (w->Frame().SaveQuery() == id::Cancel) {
            if (before)
                before->activateWindow();
            return nullptr;
        }
        return w;
    }
    // Read before the new window is made; afterwards the last entry would be the new window
    // itself.
    QList<TForm_PITWindow*> all = PITWindows();
    TForm_PITWindow* last = all.isEmpty() ? nullptr : all.back();
    w = ShowPITWindow(nullptr, false);
    if (w && last && last != w) {
        const QRect g = last->frameGeometry();
        // Steps the new window down by the title bar and right by the borders plus 24. With the
        // last frame at (100, 50), 1016 by 759 around a 1000 by 720 window, it goes to x = 100 +
        // 16 + 24 = 140 and y = 50 + 39 = 89.
        w->move(g.left() + (last->frameGeometry().width() - last->width()) + 24,
                g.top() + (last->frameGeometry().height() - last->height()));
    }
    return w;
}

} // namespace

TForm_PITWindow* OpenFileInPITWindow(const QString& fileName)
{
    TForm_PITWindow* w = entry();
    if (!w)
        return nullptr;
    // Lifts viewer mode left by the previous file before loading; the rule is then applied to the
    // new one.
    w->SetOnlyViewer(false);
    // A failed load returns null although the window stays open.
    if (!w->Frame().LoadData(fileName, false, nullptr, false, true, true, false))
        return nullptr;
    w->ApplyViewOnlyRule();
    w->UpdateControls();
    return w;
}

// A null source skips the load and works on what the window already holds; a null dest skips
// writing the result back.
TForm_PITWindow* LoadStringsIntoPITWindow(const QStringList* source, QStringList* dest, bool add, bool calculate,
                                          bool noClearModify)
{
    TForm_PITWindow* w = entry();
    if (!w)
        return nullptr;
    WaitCursor wait;
    if (source) {
        // LoadData takes a list it may change, so it gets a copy and the caller's list stays as it
        // was.
        QStringList lines = *source;
        if (!w->Frame().LoadData(QString(), add, &lines, false, true, calculate, false))
            w = nullptr;
    }
    if (!w)
        return nullptr;
    if (calculate) {
        w->Frame().CalcAll({}, false);
        // Cleared after the calculation, so a set just generated does not count as edited. Without
        // calculate the flag stays as the load left it.
        w->Frame().Modified = false;
    }
    // Set before RecoverCaptions, which refreshes the view.
    w->Frame().FormulData1().Caption = QStringLiteral("Nowe zeznanie(a) podatkowe");
    w->RecoverCaptions();
    w->UpdateControls();
    // Last, so dest receives the calculated set. If this save fails the result is null, though the
    // documents are already loaded and shown.
    if (dest && !w->Frame().SaveData(dest, true, false, false, noClearModify))
        return nullptr;
    return w;
}

void PITHTMLProc(QObject* sender, const QString& params)
{
    // Parameters that yield no text end the call before any window is opened or asked about.
    const QStringList text = PaymentOrderText(params);
    if (text.isEmpty())
        return;
    // The link must lie on a main window.
    QObject* o = sender;
    // Climbs from the sender itself through its parents. The window found is only a condition: the
    // data goes to the entry window, which may be another one.
    while (o && !qobject_cast<TForm_PITWindow*>(o))
        o = o->parent();
    if (!o)
        return;
    LoadStringsIntoPITWindow(&text, nullptr, false, true, false);
}

} // namespace orv

namespace orv {

void InstallPITWindows(TForm_MainFormFormul& mainForm)
{
    // Keeps the address, so the form must outlive the windows that use it.
    SetPITMainForm(&mainForm);
}

void ShowPITWindowsAfterStart(TForm_MainFormFormul& mainForm)
{
    // A QPointer because the user may close this window before the queued files open; a file meant
    // for it is then dropped.
    QPointer<TForm_PITWindow> first = ShowPITWindow(nullptr, false);
    // A main form that is already set is kept.
    if (!ORVApplication().MainForm)
        ORVApplication().MainForm = first.data();
    // The files the command line named open once the loop runs.
    for (const TForm_MainFormFormul::PendingOpen& p : mainForm.PendingOpens()) {
        // Copied out because the lambda runs later, when p no longer exists.
        const QString file = p.fileName;
        const bool newWindow = p.newWindow;
        QTimer::singleShot(0, qApp, [file, newWindow, first] {
            // Each file marked newWindow gets a window of its own; the others load one after
            // another into the first.
            TForm_PITWindow* target = newWindow ? ShowPITWindow(nullptr, false) : first.data();
            if (target && target->HasFrame())
                target->LoadFormul(file);
        });
    }
}

} // namespace orv
