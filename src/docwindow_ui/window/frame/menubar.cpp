// The menu bar: its menus, their commands and what each one runs.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/platform/userprompts.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace orv {

using namespace frame_detail;

namespace {

// Runs the command's hook, or says that the function is not available.
void runHook(const TFormulWindowHooks::Command& hook, TFormulWindowFrame& frame)
{
    if (hook)
        hook(frame);
    else
        ReportNotAvailable();
}

} // namespace

QAction* TFormulWindowFrame::addAction(QMenu* menu, const QString& name, const QString& text,
                                       std::function<void()> run, bool checkable)
{
    // The frame owns the action, and the object name is the key by which Action() finds it later.
    // Without a menu the action still belongs to the frame.
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    // run may be empty: commands that need the new check state pass {} and connect to
    // triggered(bool) themselves.
    connect(a, &QAction::triggered, this, [run = std::move(run)] {
        if (run)
            run();
    });
    if (menu)
        menu->addAction(a);
    return a;
}

// Searches all descendants of the frame and gives null for an unknown name. Names must therefore
// be unique within the frame, or a call may reach the wrong action.
QAction* TFormulWindowFrame::Action(const QString& name) const { return findChild<QAction*>(name); }

// Makes every menu in one pass and needs m_menuBar to exist. The hooks are looked up inside the
// lambdas, when a command runs, so one set after the menus were built is still found. The names
// given here are used again by UpdateMenuStates() and the icon methods; renaming an action means
// changing them there too.
void TFormulWindowFrame::buildMenus()
{
    // The pop-up menu of every page view, filled as it opens.
    FormulMenu = new QMenu(this);
    FormulMenu->setObjectName(QStringLiteral("FormulMenu"));
    connect(FormulMenu, &QMenu::aboutToShow, this, [this] { FormulMenuPopup(); });
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&Plik"));
    file->setObjectName(QStringLiteral("menu_Files"));
    addAction(file, QStringLiteral("menu_New"), QStringLiteral("&Nowy"), [this] {
        // The order matters: the edit is ended before the question about saving, and the hook runs
        // only if the edit could be ended and the answer was not Cancel.
        if (StopEdit() && m_set->SaveQuery() != id::Cancel)
            runHook(FormulWindowHooks().AddForms, *this);
    });
    addAction(file, QStringLiteral("menu_Open"), QStringLiteral("&Otwórz"), [this] { OpenFunction(); });
    addAction(file, QStringLiteral("menu_Add"), QStringLiteral("Dołącz"), [this] { AddDocuments(); });
    file->addSeparator();
    addAction(file, QStringLiteral("menu_Save"), QStringLiteral("&Zapisz"), [this] { Save(false); });
    addAction(file, QStringLiteral("menu_SaveAs"), QStringLiteral("Zapisz jako"), [this] { Save(true); });
    file->addSeparator();
    addAction(file, QStringLiteral("menu_Print"), QStringLiteral("Drukuj"), [this] {
        // An edit that cannot be ended stops the printing. The export commands below go straight
        // to their hooks.
        if (StopEdit())
            runHook(FormulWindowHooks().Print, *this);
    });
    addAction(file, QStringLiteral("menu_Export"), QStringLiteral("Do PDF"),
              [this] { runHook(FormulWindowHooks().ExportPdf, *this); });
    addAction(file, QStringLiteral("menu_Sendmail"), QStringLiteral("Wyślij pocztą"),
              [this] { runHook(FormulWindowHooks().SendMail, *this); });
    addAction(file, QStringLiteral("menu_ExportPages"), QStringLiteral("Eksport stron"),
              [this] { runHook(FormulWindowHooks().ExportPages, *this); });
    addAction(file, QStringLiteral("menu_ImpFormulORV"), QStringLiteral("Z Blankietów ORV"),
              [this] { runHook(FormulWindowHooks().ImportForms, *this); });
    addAction(file, QStringLiteral("menu_ExpFormulORV"), QStringLiteral("Do Blankietów ORV"),
              [this] { runHook(FormulWindowHooks().ExportForms, *this); });
    addAction(file, QStringLiteral("menu_ExportClipboard"), QStringLiteral("Do schowka"),
              [this] { runHook(FormulWindowHooks().ExportClipboard, *this); })
        ->setToolTip(QStringLiteral("Zapisuje dane w schowku Windows'a"));
    addAction(file, QStringLiteral("menu_ImportClipboard"), QStringLiteral("Ze schowka"),
              [this] { runHook(FormulWindowHooks().ImportClipboard, *this); });
    file->addSeparator();
    addAction(file, QStringLiteral("menu_CloseDoc"), QStringLiteral("Zamknij dokumenty"),
              [this] { CloseAllDocuments(); });
    addAction(file, QStringLiteral("menu_NewWindow"), QStringLiteral("Nowe okno"), [this] { NewWindow(); });
    // Closes the top window that holds the frame, not just the frame, and so passes through that
    // window's own close handling.
    addAction(file, QStringLiteral("menu_Close"), QStringLiteral("Koniec"), [this] { window()->close(); });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Edycja"));
    edit->setObjectName(QStringLiteral("menu_Edit"));
    // Each row ties an action to a FocusedEdit method, so one loop can make all six. The names are
    // plain ASCII; the texts hold Polish letters and are read as UTF-8.
    struct EditCommand {
        const char* name;
        const char* text;
        void (FocusedEdit::*run)() const;
    };
    const EditCommand editCommands[] = {
        {"menu_Undo", "Cofnij", &FocusedEdit::undo},       {"menu_Cut", "Wytnij", &FocusedEdit::cut},
        {"menu_Copy", "Kopiuj", &FocusedEdit::copy},       {"menu_Paste", "Wklej", &FocusedEdit::paste},
        {"menu_Del", "Usuń", &FocusedEdit::del},           {"menu_SelectAll", "Zaznacz wszystko", &FocusedEdit::selectAll},
    };
    for (const EditCommand& c : editCommands)
        addAction(edit, QString::fromLatin1(c.name), QString::fromUtf8(c.text), [run = c.run] {
            // The focused control is looked up when the command runs, not when the menu is built.
            // With the focus on anything but a line edit or a plain text edit, nothing happens.
            if (const FocusedEdit e = FocusedEdit::find())
                (e.*run)();
        });
    // Action() may be used without a test here because the loop above has just made these three.
    Action(QStringLiteral("menu_Undo"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action(QStringLiteral("menu_Copy"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Action(QStringLiteral("menu_Paste"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // What can be cut, copied or undone depends on the focused control, so the states are worked
    // out each time the menu opens.
    connect(edit, &QMenu::aboutToShow, this, [this] { updateEditMenu(); });
    edit->addSeparator();
    // Apart from menu_Undo, which takes back typing in the focused control: these two run the
    // frame's own undo and redo, whose captions UpdateMenuStates() takes from m_undo.
    addAction(edit, QStringLiteral("menu_UndoData"), QStringLiteral("Cofnij dane"), [this] { Undo(); });
    addAction(edit, QStringLiteral("menu_RedoData"), QStringLiteral("Przywróć dane"), [this] { Redo(); });
    edit->addSeparator();
    addAction(edit, QStringLiteral("menu_CopyData"), QStringLiteral("Kopiuj dane"),
              [this] { runHook(FormulWindowHooks().CopyData, *this); });
    addAction(edit, QStringLiteral("menu_PasteData"), QStringLiteral("Wklej dane"), [this] {
        runHook(FormulWindowHooks().PasteData, *this);
    });
    edit->addSeparator();
    addAction(edit, QStringLiteral("menu_GoToField"), QStringLiteral("Idź do pola"), [this] {
        l_Fields->setFocus();
        l_Fields->showPopup();
    });
    addAction(edit, QStringLiteral("menu_StopEdit"), QStringLiteral("Zakończ edycję pola"), [this] {
        if (FormulEditManager0)
            FormulEditManager0->StopEdit();
        // Gives the keyboard back to the pages once the box editor is closed; a view that is not
        // visible is left alone.
        if (FormulWindow0 && FormulWindow0->isVisible())
            FormulWindow0->setFocus();
    });

    // Kept in a member because updateViewMenu() adds the windows and tabs after the fixed items
    // and takes them out again.
    m_viewMenu = m_menuBar->addMenu(QStringLiteral("&Widok"));
    m_viewMenu->setObjectName(QStringLiteral("m_View"));
    QMenu* v = m_viewMenu;
    addAction(v, QStringLiteral("m_GotoPage"), QStringLiteral("Pokaż stronę"), [this] {
        l_Pages->setFocus();
        l_Pages->showPopup();
    });
    addAction(v, QStringLiteral("m_Scale"), QStringLiteral("Skala"), [this] {
        l_Scale->setFocus();
        l_Scale->showPopup();
    });
    addAction(v, QStringLiteral("m_ZoomIn"), QStringLiteral("Powiększ"), [this] { ZoomIn(); });
    addAction(v, QStringLiteral("m_ZoomOut"), QStringLiteral("Pomniejsz"), [this] { ZoomOut(); });
    addAction(v, QStringLiteral("m_AdjustW"), QStringLiteral("Dopasuj szerokość"), [this] { AdjustWidth(); });
    // A checkable action has already changed its mark when triggered() is sent, so the bool is the
    // new state: on gives 2 columns, off gives 1. Marks set from code with setChecked() do not
    // send triggered(), which lets UpdateMenuStates() and the icon methods set them without
    // running the command.
    QAction* twoCols = addAction(v, QStringLiteral("m_2Cols"), QStringLiteral("Dwie kolumny"), {}, true);
    connect(twoCols, &QAction::triggered, this, [this](bool on) { SetColCount(on ? 2 : 1); });
    v->addSeparator();
    QMenu* icons = v->addMenu(QStringLiteral("Miniaturki"));
    icons->setObjectName(QStringLiteral("m_IconsMenu"));
    QAction* shown = addAction(icons, QStringLiteral("m_Icons"), QStringLiteral("Widoczne"), {}, true);
    connect(shown, &QAction::triggered, this, [this](bool on) { SetIconsVisible(on); });
    icons->addSeparator();
    // An action group is exclusive by default in Qt: marking one side clears the other three, also
    // when applyIconsLayout() does the marking.
    auto* group = new QActionGroup(this);
    const std::pair<const char*, const char*> places[] = {
        {"m_IconLeft", "Z lewej"}, {"m_IconTop", "U góry"}, {"m_IconRight", "Z prawej"}, {"m_IconBottom", "U dołu"}};
    // The rows must stay in the order left, top, right, bottom, since row i stands for position i
    // + 1. applyIconsLayout() relies on the same order in its own list of names.
    for (int i = 0; i < 4; ++i) {
        QAction* a = addAction(icons, QString::fromLatin1(places[i].first), QString::fromUtf8(places[i].second),
                               [this, i] { SetIconsPos(i + 1); }, true);
        group->addAction(a);
    }
    icons->addSeparator();
    QAction* toWindow = addAction(icons, QStringLiteral("m_ToWindow"), QStringLiteral("W osobnym oknie"), {}, true);
    // SetIconsToWindow() sets this mark as well, so it stays right when the icons are moved from
    // their pop-up menu.
    connect(toWindow, &QAction::triggered, this, [this](bool on) { SetIconsToWindow(on); });
    v->addSeparator();
    QAction* hideStatus = addAction(v, QStringLiteral("m_HideStatusbar"), QStringLiteral("Ukryj stopkę"), {}, true);
    // The mark means hidden, the reverse of setVisible(). The state is stored as StatBarHide, and
    // UpdateMenuStates() reads the mark back from the status bar itself.
    connect(hideStatus, &QAction::triggered, this, [this](bool hide) {
        m_statusBar->setVisible(!hide);
        setParam(QStringLiteral("StatBarHide"), hide);
    });
    QAction* info = addAction(v, QStringLiteral("m_InfoErr"), QStringLiteral("Informacje w okienku błędów"), {}, true);
    connect(info, &QAction::triggered, this, [this](bool on) {
        // The switch changes what the panel has to list, so whether it should be seen is decided
        // afterwards. The command for hidden errors below keeps the same order.
        m_errPanel->SetShowInfo(on);
        m_editing->UpdateErrPanelVisibility();
    });
    // The descriptions of the boxes in balloons, for this run only.
    QAction* hints = addAction(v, QStringLiteral("m_FieldHint"), QStringLiteral("Opisy pól"), {}, true);
    connect(hints, &QAction::triggered, this, [this](bool on) { SetFieldsHints(on); });
    QAction* hidden =
        addAction(v, QStringLiteral("m_HiddenErr"), QStringLiteral("Wyświetlanie błędów ukrytych"), {}, true);
    connect(hidden, &QAction::triggered, this, [this](bool on) {
        m_errPanel->SetShowingHidden(on);
        m_editing->UpdateErrPanelVisibility();
    });
    // Other windows and tabs may have come or gone since the last time, so the tail of the menu is
    // rebuilt at each opening, together with the marks.
    connect(v, &QMenu::aboutToShow, this, [this] {
        UpdateMenuStates();
        updateViewMenu();
    });

    QMenu* doc = m_menuBar->addMenu(QStringLiteral("&Formularz"));
    doc->setObjectName(QStringLiteral("menu_Formul"));
    QAction* upper = addAction(doc, QStringLiteral("menu_UpperCase"), QStringLiteral("Teksty WIELKIMI literami"), {},
                               true);
    connect(upper, &QAction::triggered, this, [this](bool on) { SetUpperCaseDoc(on); });
    addAction(doc, QStringLiteral("menu_FontDoc"), QStringLiteral("Właściwości"), [this] {
        if (!FormulData0)
            return;
        // runHook() does not fit here: this hook also takes the document, and its result tells
        // whether anything was changed.
        if (!FormulWindowHooks().FontDocDialog) {
            ReportNotAvailable();
            return;
        }
        // Only a true result goes further: the view is redrawn, an undo step is added and then the
        // menus of all windows are updated. The undo step comes before MenuUpdate().
        if (FormulWindowHooks().FontDocDialog(*this, FormulData0)) {
            if (FormulWindow0) {
                FormulWindow0->UpdateGraphic();
                FormulWindow0->UpdateFieldValue();
                FormulWindow0->RepaintPanels();
            }
            AddUndo(QStringLiteral("Właściwości"), TUndoKind::Values);
            MenuUpdate(true);
        }
    });
    doc->addSeparator();
    QAction* lock = addAction(doc, QStringLiteral("menu_SetNoCalc"), QStringLiteral("Zablokuj obliczanie pola"), {},
                              true);
    // SetNoCalc() gets the new mark. UpdateMenuStates() sets the mark again from the edited box
    // and turns the text to unlocking when the box is locked.
    connect(lock, &QAction::triggered, this, [this](bool on) { SetNoCalc(on); });
    QAction* calc = addAction(doc, QStringLiteral("menu_CalcDoc"), QStringLiteral("Przeliczaj i wykrywaj wszystkie błędy"),
                              {}, true);
    connect(calc, &QAction::triggered, this, [this](bool on) { CalcDoc(on); });
    addAction(doc, QStringLiteral("menu_OpenAdder"), QStringLiteral("Otwórz sumator"), [this] {
        QAction* a = Action(QStringLiteral("menu_OpenAdder"));
        TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
        // The enabled state carries the rule from UpdateMenuStates() that the edited box must be
        // of type dt_Currency or dt_Float, so the type is not tested again here.
        if (!a->isEnabled() || !e || !e->Field())
            return;
        // A sub-field, if there is one, goes before the field that holds it; the notes command and
        // UpdateMenuStates() choose in the same way.
        m_editing->OnAdderFieldExec(FormulEditManager0, e->SubField() ? e->SubField() : e->Field());
        MenuUpdate(false);
    });
    addAction(doc, QStringLiteral("menu_Notes"), QStringLiteral("Notatka"), [this] {
        if (!Action(QStringLiteral("menu_Notes"))->isEnabled() || !FormulData0)
            return;
        TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
        // With no box being edited f stays null and the note command still runs, since it needs
        // only a document.
        TFormulField* f = e && e->Field() ? (e->SubField() ? e->SubField() : e->Field()) : nullptr;
        m_editing->OnNoteFieldExec(FormulEditManager0, f);
        MenuUpdate(false);
        // The focus is given back last, after the note has been dealt with and the menu updated.
        giveFocusBack();
    });
    addAction(doc, QStringLiteral("menu_Calendar"), QStringLiteral("Wybór daty"), [this] {
        // Ctrl+D comes here as well, so the test is made in the command itself: without a calendar
        // edit it does nothing.
        if (FormulEditManager0 && FormulEditManager0->IsCalendarEdit())
            FormulEditManager0->CalendarExec(FormulEditManager0->Editor());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    doc->addSeparator();
    addAction(doc, QStringLiteral("menu_ConnectToMainForm"), QStringLiteral("Załącz do głównego"), [this] {
        if (!FormulData0)
            return;
        // A missing hook is reported before the document is looked at, so the user gets an answer
        // even where MayConnectToMainForm() would have ended the command silently.
        if (!FormulWindowHooks().ConnectToMainForm) {
            ReportNotAvailable();
            return;
        }
        // An attachment already, or printed and not to be changed: no choice is offered.
        if (!m_set->MayConnectToMainForm(FormulData0))
            return;
        // Only a true result marks the documents as modified and has the frame take in the changed
        // set.
        if (FormulWindowHooks().ConnectToMainForm(*this, FormulData0)) {
            SetModified(true);
            DocumentsChanged();
        }
    });
    addAction(doc, QStringLiteral("menu_DisconnectSubForm"), QStringLiteral("Odłącz od głównego"),
              [this] { DisconnectSubForm(); });
    addAction(doc, QStringLiteral("menu_DocDelete"), QStringLiteral("Usuń"), [this] { DeleteDocument(); });

    QMenu* help = m_menuBar->addMenu(QStringLiteral("Pomo&c"));
    help->setObjectName(QStringLiteral("menu_Help"));
    addAction(help, QStringLiteral("menu_HelpToDoc1"), QStringLiteral("Pomoc do dokumentu"), [this] {
        if (!FormulEditManager0)
            return;
        // The edit manager gets the first chance. Only if its HelpExec() returns false is the help
        // for the whole document asked for, with a null last argument. With no document open
        // either, nothing is said.
        if (FormulEditManager0->HelpExec())
            return;
        if (FormulData0 && FormulWindowHooks().DocumentHelp)
            FormulWindowHooks().DocumentHelp(*this, FormulData0, nullptr);
        else if (FormulData0)
            ReportNotAvailable();
    });
    addAction(help, QStringLiteral("m_Help"), QStringLiteral("Pomoc do programu"), [this] {
        // This command has a message of its own in place of the general one from
        // ReportNotAvailable(), so it does not go through runHook().
        if (FormulWindowHooks().ProgramHelp)
            FormulWindowHooks().ProgramHelp(*this);
        else
            userPrompts().messageBox({QStringLiteral("Pomoc do programu jest jeszcze niedostępna. Sprawdź czy jest "
                                                     "nowsza wersja programu."),
                                      QStringLiteral("Informacja"), mb::Ok | mb::IconInformation});
    });
    addAction(help, QStringLiteral("menu_HistAppl"), QStringLiteral("Historia aktualizacji"),
              [this] { runHook(FormulWindowHooks().UpdateHistory, *this); });
    addAction(help, QStringLiteral("m_ActualApp"), QStringLiteral("Aktualizuj program przez internet"),
              [this] { runHook(FormulWindowHooks().CheckUpdate, *this); });
    help->addSeparator();
    addAction(help, QStringLiteral("menu_ApliParams"), QStringLiteral("Właściwości programu"),
              [this] { runHook(FormulWindowHooks().ProgramSettings, *this); });
}

} // namespace orv
