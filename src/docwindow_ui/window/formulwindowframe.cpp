#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/updatecheck.h"
#include "docwindow/window/windowrules.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/toolbarflow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "formmodel/engine/formulcalc.h"
#include "formmodel/layout/formutils.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/formatsettings.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QActionGroup>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace orv {

namespace {

std::vector<TFormulWindowFrame*>& frames()
{
    static std::vector<TFormulWindowFrame*> list;
    return list;
}

// Runs the command's hook, or says that the function is not available.
void runHook(const TFormulWindowHooks::Command& hook, TFormulWindowFrame& frame)
{
    if (hook)
        hook(frame);
    else
        ReportNotAvailable();
}

TFormulData* docOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TFormulData*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// A combo box whose list opens on typing, as the box selector does.
class TFieldsCombo : public QComboBox {
public:
    explicit TFieldsCombo(QWidget* parent) : QComboBox(parent) { setEditable(true); }
    std::function<void()> OnEnter;
    std::function<void()> OnFocusIn, OnFocusOut;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        if (OnFocusIn)
            OnFocusIn();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        // The list of its own takes the focus for a while: that is no leaving.
        if (OnFocusOut && e->reason() != Qt::PopupFocusReason)
            OnFocusOut();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            hidePopup();
            if (OnEnter)
                OnEnter();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};

// The undo caption of a box's calculation lock set or cleared.
QString lockCaption(const TFormulField* f)
{
    return QStringLiteral("Zablokuj obliczanie pola ") + (f->ExtSymbol().isEmpty() ? f->Symbol() : f->ExtSymbol());
}

// A selector of the tool bars: 15 rows, as wide as minChars characters.
QComboBox* selector(QComboBox* c, const char* name, const QString& hint, int minChars)
{
    c->setObjectName(QString::fromLatin1(name));
    c->setToolTip(hint);
    c->setMaxVisibleItems(15);
    c->setMinimumContentsLength(minChars);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// The plain edit commands act on the focused edit control: a one-line
// edit or the box editor's text field.
struct FocusedEdit {
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    static FocusedEdit find()
    {
        QWidget* w = QApplication::focusWidget();
        return {qobject_cast<QLineEdit*>(w), qobject_cast<QPlainTextEdit*>(w)};
    }
    explicit operator bool() const { return line || text; }
    QWidget* widget() const { return line ? static_cast<QWidget*>(line) : text; }
    bool readOnly() const { return line ? line->isReadOnly() : text->isReadOnly(); }
    bool hasSelection() const { return line ? line->hasSelectedText() : text->textCursor().hasSelection(); }
    bool canUndo() const { return line ? line->isUndoAvailable() : text->document()->isUndoAvailable(); }
    bool empty() const { return line ? line->text().isEmpty() : text->document()->isEmpty(); }
    void undo() const { line ? line->undo() : text->undo(); }
    void cut() const { line ? line->cut() : text->cut(); }
    void copy() const { line ? line->copy() : text->copy(); }
    void paste() const { line ? line->paste() : text->paste(); }
    void del() const
    {
        if (line) {
            line->del();
        } else {
            QTextCursor c = text->textCursor();
            c.hasSelection() ? c.removeSelectedText() : c.deleteChar();
            text->setTextCursor(c);
        }
    }
    void selectAll() const { line ? line->selectAll() : text->selectAll(); }
};

// A copy of every item of a menu at the end of another: same caption,
// handler (the source item is triggered), visibility, state and image.
void copyMenuItems(const QMenu& from, QMenu& to)
{
    for (QAction* a : from.actions()) {
        if (a->isSeparator()) {
            to.addSeparator();
            continue;
        }
        if (QMenu* sub = a->menu()) {
            QMenu* copy = to.addMenu(a->icon(), a->text());
            copy->menuAction()->setVisible(a->isVisible());
            copy->menuAction()->setEnabled(a->isEnabled());
            copyMenuItems(*sub, *copy);
            continue;
        }
        QAction* copy = to.addAction(a->icon(), a->text());
        copy->setObjectName(a->objectName());
        copy->setVisible(a->isVisible());
        copy->setEnabled(a->isEnabled());
        copy->setCheckable(a->isCheckable());
        copy->setChecked(a->isChecked());
        QObject::connect(copy, &QAction::triggered, a, [source = QPointer<QAction>(a)] {
            if (source)
                source->trigger();
        });
    }
}

} // namespace

const std::vector<TFormulWindowFrame*>& TFormulWindowFrame::FormulWindowList() { return frames(); }

TFormulWindowFrame::TFormulWindowFrame(TApliParams* params, QWidget* parent)
    : QWidget(parent), m_params(params), m_set(std::make_unique<TFrame_FormulWindow>(params))
{
    setObjectName(QStringLiteral("FormulWindowFrame"));
    // F1 on the pages is the window's own: the box's help, else the document's.
    setProperty("OwnHelpKey", true);
    m_editing = std::make_unique<TFormulWindowEditing>(*m_set, this);
    if (params)
        m_editing->SetParams(params);
    frames().push_back(this);

    m_set->FormulData1().OnAfterActivate = [this](TFormulData*) {
        UpdatePagesCombo();
        UpdateFieldsCombo();
        MenuUpdate(false);
    };
    m_set->OnCreateView = [this](TFormulData* d) { createView(d); };
    m_set->OnRemoveView = [this](TFormulData* d) { removeView(d); };
    m_set->OnTabOrder = [this] { return TabOrder(); };
    m_set->OnGetFormulWindow = [this](const TFormulData* d) -> void* {
        return static_cast<QWidget*>(FindWindowByFormulData(d));
    };
    m_set->OnChangeFormuls = [this] {
        if (OnChangeFormuls)
            OnChangeFormuls();
    };
    m_set->OnChooseSaveFile = [this](const QString& proposed) {
        const TFormulWindowSettings& s = FormulWindowSettings();
        return QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz dane"),
                                            QDir(s.LastDataFileDir).filePath(proposed + s.DataFileExt),
                                            s.DataFileSaveFilter.section(u'|', 0, 0));
    };

    m_editing->OnRefreshControls = [this] {
        if (m_destroying)
            return;
        UpdateStatus(true);
        UpdatePagesCombo();
        UpdateCaptions();
        UpdateTree();
        syncTabsVisibility();
        if (CurrentTab() >= 0)
            TabControlChange();
    };
    m_editing->OnUpdateMenuStates = [this] { UpdateMenuStates(); };
    m_editing->OnFieldLockChanged = [this](TFormulField* f) {
        UpdateStatus(true);
        AddUndo(lockCaption(f), TUndoKind::Values);
    };
    m_editing->OnEditorMoved = [this](TFormulEditManager* m) {
        if (m == FormulEditManager0)
            UpdateFieldSelector();
    };
    m_editing->OnPostFrameAction = [this](int action, TFormulField* box) { PostFrameAction(action, {}, box); };
    m_editing->OnAfterChangeValue = [this] {
        UpdateStatus(true);
        UndoTimer.start();
    };
    m_editing->OnShowDocument = [this](TFormulData* doc) {
        if (QWidget* w = window()) {
            w->raise();
            w->activateWindow();
        }
        GoFormulWindow(doc);
    };
    m_editing->OnNextTab = [this](bool backward) {
        const int n = TabCount();
        if (n == 0)
            return;
        SelectTab((CurrentTab() + (backward ? n - 1 : 1)) % n);
    };
    m_editing->OnAdderFieldExec = [this](TFormulEditManager* m, TFormulField* f) {
        if (!FormulWindowHooks().AdderExec) {
            ReportNotAvailable();
            return false;
        }
        return FormulWindowHooks().AdderExec(*this, m, f);
    };
    m_editing->OnNoteFieldExec = [this](TFormulEditManager* m, TFormulField* f) {
        if (!FormulWindowHooks().NoteExec) {
            ReportNotAvailable();
            return false;
        }
        const bool changed = FormulWindowHooks().NoteExec(*this, m, f);
        if (changed)
            AddUndo(QStringLiteral("Notatka"), TUndoKind::Values);
        return changed;
    };
    m_editing->OnShowFieldHelp = [this](TFormulField* f) {
        return FormulWindowHooks().DocumentHelp && f ? FormulWindowHooks().DocumentHelp(*this, f->FormulData(), f)
                                                     : false;
    };
    m_editing->OnHelpToDoc = [this] {
        if (QAction* a = Action(QStringLiteral("menu_HelpToDoc1")); a && a->isEnabled())
            a->trigger();
    };

    UndoTimer.setSingleShot(true);
    UndoTimer.setInterval(10);
    connect(&UndoTimer, &QTimer::timeout, this, [this] {
        AddUndo(QString(), TUndoKind::Values);
        MenuUpdate(false);
    });
    // The update question waits a second after the window was made.
    Timer2.setSingleShot(true);
    Timer2.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, [this] {
        if (!FAutoUpdateActive || !FormulWindowHooks().UpdateQuestion)
            return;
        // The question waits until the window is active.
        if (window() != QApplication::activeWindow()) {
            Timer2.start();
            return;
        }
        FormulWindowHooks().UpdateQuestion(*this);
    });
    Timer2.start();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    buildMenus();
    // The bars wrap into a second row rather than hide "Strona:" or "Pole:"
    // behind chevrons in a narrow window.
    auto* barArea = new QWidget(this);
    barArea->setObjectName(QStringLiteral("ControlBar"));
    auto* bars = new TToolBarFlow(barArea);
    bars->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(barArea);
    buildToolBars();
    for (QToolBar* b : {tb_Buttons, tb_GoToPage, tb_GoToField, tb_Scale})
        bars->addWidget(b);

    sp_Icon = new QSplitter(Qt::Horizontal, this);
    sp_Icon->setObjectName(QStringLiteral("sp_Icon"));
    sp_Icon->setChildrenCollapsible(false);
    p_Icon = new QSplitter(Qt::Vertical, sp_Icon);
    p_Icon->setObjectName(QStringLiteral("p_Icon"));
    tree_formul = new QTreeWidget(p_Icon);
    tree_formul->setObjectName(QStringLiteral("tree_formul"));
    tree_formul->setHeaderHidden(true);
    tree_formul->setRootIsDecorated(false);
    tree_formul->setIndentation(14);
    tree_formul->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(tree_formul, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        GoFormulWindow(docOfItem(item));
    });
    m_iconView = new TFormulScrollBox(p_Icon);
    m_iconView->setObjectName(QStringLiteral("IconWindow"));
    m_iconView->TopMarg = 15;
    m_iconView->DistancePanels = 15;
    m_iconView->ShowPageNumbers = false;
    m_iconView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_iconView, &QWidget::customContextMenuRequested, this, [this](QPoint at) { iconMenu(at); });
    // The tree keeps its height when the window grows; the icons take the rest.
    p_Icon->setStretchFactor(0, 0);
    p_Icon->setStretchFactor(1, 1);

    auto* right = new QWidget(sp_Icon);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    TabControl = new QTabBar(right);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setExpanding(false);
    TabControl->setDocumentMode(true);
    TabControl->setElideMode(Qt::ElideNone);
    TabControl->setUsesScrollButtons(true);
    connect(TabControl, &QTabBar::currentChanged, this, [this](int) { TabControlChange(); });
    rightLayout->addWidget(TabControl);
    Splitter1 = new QSplitter(Qt::Vertical, right);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_viewStack = new QStackedWidget(Splitter1);
    m_errPanel = new TFormulErrPanel(Splitter1);
    m_errPanel->setObjectName(QStringLiteral("ErrPanel"));
    m_errPanel->SetShowInfo(true);
    Splitter1->setStretchFactor(0, 4);
    Splitter1->setStretchFactor(1, 1);
    // Dragged down to nothing the messages would be out of sight.
    Splitter1->setChildrenCollapsible(false);
    m_errPanel->setMinimumHeight(2 * m_errPanel->fontMetrics().lineSpacing() + 8);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        if (m_errPanel->isVisible())
            m_editing->ErrPanelHeight = m_errPanel->height();
    });
    m_editing->SetErrorPanel(m_errPanel);
    rightLayout->addWidget(Splitter1, 1);
    sp_Icon->setStretchFactor(0, 0);
    sp_Icon->setStretchFactor(1, 1);
    layout->addWidget(sp_Icon, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusLabel = new QLabel(m_statusBar);
    m_statusBar->addWidget(m_statusLabel, 1);
    m_statusBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_statusBar, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Ukryj stopkę"), this, [this] {
            m_statusBar->hide();
            setParam(QStringLiteral("StatBarHide"), true);
            MenuUpdate(false);
        });
        menu.exec(m_statusBar->mapToGlobal(at));
    });
    layout->addWidget(m_statusBar);

    // What the user chose last time.
    if (m_params) {
        if (param(QStringLiteral("StatBarHide")).toBool())
            m_statusBar->hide();
        SetColCount(param(QStringLiteral("ColCount")).toInt());
        m_editing->ErrPanelHeight = std::max(0, param(QStringLiteral("ErrPanelH")).toInt());
        const QVariant hints = param(QStringLiteral("FieldsHints"));
        SetFieldsHints(!hints.isValid() || hints.toString().isEmpty() || hints.toBool());
        const int w = param(QStringLiteral("IconsWidth")).toInt();
        if (w > 0)
            m_iconsWidth = w;
        FIconsPos = std::clamp(param(QStringLiteral("IconsPos")).toInt(), 0, 4);
        if (FIconsPos == 0)
            FIconsPos = 1;
    }
    applyIconsLayout();
    UpdateFont();
    if (m_params && m_params->GetParam(QStringLiteral("IconsVisible")).isValid() &&
        !param(QStringLiteral("IconsVisible")).toBool())
        SetIconsVisible(false);
    if (param(QStringLiteral("IconsInForm")).toBool())
        SetIconsToWindow(true);
    sp_Icon->setSizes({m_iconsWidth, 800});
    // The tree keeps the height the user gave it.
    const int treeHeight = param(QStringLiteral("TreeHeight")).toInt();
    p_Icon->setSizes({treeHeight > 0 ? treeHeight : 110, 600});
    connect(p_Icon, &QSplitter::splitterMoved, this, [this] {
        if (tree_formul->isVisible())
            setParam(QStringLiteral("TreeHeight"), tree_formul->height());
    });
    FillScaleCombo();
    UpdatePagesCombo();
    UpdateFieldsCombo();
    syncTabsVisibility();
    UpdateMenuStates();
}

TFormulWindowFrame::~TFormulWindowFrame()
{
    m_destroying = true;
    // The selector outlives this part of the frame while the widgets go, and
    // focus may still move into it then: its handlers must not reach back.
    if (auto* fields = dynamic_cast<TFieldsCombo*>(l_Fields)) {
        fields->OnEnter = {};
        fields->OnFocusIn = {};
        fields->OnFocusOut = {};
    }
    // Likewise the signals of the widgets that go after this part.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    if (m_params && IconsVisible() && !m_iconForm)
        setParam(QStringLiteral("IconsWidth"), p_Icon->width());
    if (m_params && m_editing->ErrPanelHeight > 0)
        setParam(QStringLiteral("ErrPanelH"), m_editing->ErrPanelHeight);
    if (m_iconForm) {
        // The icon window's place for next time; the panel goes with the frame.
        const QRect r = m_iconForm->geometry();
        setParam(QStringLiteral("IconsForm"),
                 QStringLiteral("FL=%1,FT=%2,FW=%3,FH=%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()));
    }
    m_set->RemoveFormuls();
    m_editing.reset();
    auto& list = frames();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    for (TFormulWindowFrame* f : list)
        f->MenuUpdate(false);
}

QVariant TFormulWindowFrame::param(const QString& key) const
{
    return m_params ? m_params->GetParam(key) : QVariant();
}

void TFormulWindowFrame::setParam(const QString& key, const QVariant& value)
{
    if (m_params)
        m_params->SetParam(key, value);
}

// --- menus and tool bars ---

QAction* TFormulWindowFrame::addAction(QMenu* menu, const QString& name, const QString& text,
                                       std::function<void()> run, bool checkable)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [run = std::move(run)] {
        if (run)
            run();
    });
    if (menu)
        menu->addAction(a);
    return a;
}

QAction* TFormulWindowFrame::Action(const QString& name) const { return findChild<QAction*>(name); }

void TFormulWindowFrame::updateEditMenu()
{
    const FocusedEdit e = FocusedEdit::find();
    const bool sel = e && e.hasSelection();
    Action(QStringLiteral("menu_Undo"))->setEnabled(e && e.canUndo());
    Action(QStringLiteral("menu_Cut"))->setEnabled(sel);
    Action(QStringLiteral("menu_Copy"))->setEnabled(sel);
    Action(QStringLiteral("menu_Del"))->setEnabled(sel);
    Action(QStringLiteral("menu_Paste"))->setEnabled(e && !QApplication::clipboard()->text().isEmpty());
    Action(QStringLiteral("menu_SelectAll"))->setEnabled(e && !e.empty());
}

void TFormulWindowFrame::FormulMenuPopup()
{
    FormulMenu->clear();
    updateEditMenu();
    if (const FocusedEdit e = FocusedEdit::find()) {
        bool readOnly = e.readOnly();
        // The box editor: what counts is whether the box may be typed in.
        if (FormulEditManager0 && FormulEditManager0->Editor()
            && FormulEditManager0->Editor()->Control() == e.widget()) {
            const TFormulField* f = FormulEditManager0->EditSubField() ? FormulEditManager0->EditSubField()
                                                                       : FormulEditManager0->EditField();
            readOnly = f && (f->NoCalc || f->NoEdit());
        }
        for (const char* name : {"menu_Cut", "menu_Paste", "menu_Del"})
            Action(QString::fromLatin1(name))->setEnabled(!readOnly);
    }
    if (const QMenu* edit = findChild<QMenu*>(QStringLiteral("menu_Edit")))
        copyMenuItems(*edit, *FormulMenu);
    FormulMenu->addSeparator();
    if (const QMenu* doc = findChild<QMenu*>(QStringLiteral("menu_Formul")))
        copyMenuItems(*doc, *FormulMenu);
}

void TFormulWindowFrame::buildMenus()
{
    // The pop-up menu of every page view, filled as it opens.
    FormulMenu = new QMenu(this);
    FormulMenu->setObjectName(QStringLiteral("FormulMenu"));
    connect(FormulMenu, &QMenu::aboutToShow, this, [this] { FormulMenuPopup(); });
    QMenu* file = m_menuBar->addMenu(QStringLiteral("&Plik"));
    file->setObjectName(QStringLiteral("menu_Files"));
    addAction(file, QStringLiteral("menu_New"), QStringLiteral("&Nowy"), [this] {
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
    addAction(file, QStringLiteral("menu_Close"), QStringLiteral("Koniec"), [this] { window()->close(); });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("&Edycja"));
    edit->setObjectName(QStringLiteral("menu_Edit"));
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
            if (const FocusedEdit e = FocusedEdit::find())
                (e.*run)();
        });
    Action(QStringLiteral("menu_Undo"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action(QStringLiteral("menu_Copy"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Action(QStringLiteral("menu_Paste"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(edit, &QMenu::aboutToShow, this, [this] { updateEditMenu(); });
    edit->addSeparator();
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
        if (FormulWindow0 && FormulWindow0->isVisible())
            FormulWindow0->setFocus();
    });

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
    QAction* twoCols = addAction(v, QStringLiteral("m_2Cols"), QStringLiteral("Dwie kolumny"), {}, true);
    connect(twoCols, &QAction::triggered, this, [this](bool on) { SetColCount(on ? 2 : 1); });
    v->addSeparator();
    QMenu* icons = v->addMenu(QStringLiteral("Miniaturki"));
    icons->setObjectName(QStringLiteral("m_IconsMenu"));
    QAction* shown = addAction(icons, QStringLiteral("m_Icons"), QStringLiteral("Widoczne"), {}, true);
    connect(shown, &QAction::triggered, this, [this](bool on) { SetIconsVisible(on); });
    icons->addSeparator();
    auto* group = new QActionGroup(this);
    const std::pair<const char*, const char*> places[] = {
        {"m_IconLeft", "Z lewej"}, {"m_IconTop", "U góry"}, {"m_IconRight", "Z prawej"}, {"m_IconBottom", "U dołu"}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = addAction(icons, QString::fromLatin1(places[i].first), QString::fromUtf8(places[i].second),
                               [this, i] { SetIconsPos(i + 1); }, true);
        group->addAction(a);
    }
    icons->addSeparator();
    QAction* toWindow = addAction(icons, QStringLiteral("m_ToWindow"), QStringLiteral("W osobnym oknie"), {}, true);
    connect(toWindow, &QAction::triggered, this, [this](bool on) { SetIconsToWindow(on); });
    v->addSeparator();
    QAction* hideStatus = addAction(v, QStringLiteral("m_HideStatusbar"), QStringLiteral("Ukryj stopkę"), {}, true);
    connect(hideStatus, &QAction::triggered, this, [this](bool hide) {
        m_statusBar->setVisible(!hide);
        setParam(QStringLiteral("StatBarHide"), hide);
    });
    QAction* info = addAction(v, QStringLiteral("m_InfoErr"), QStringLiteral("Informacje w okienku błędów"), {}, true);
    connect(info, &QAction::triggered, this, [this](bool on) {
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
        if (!FormulWindowHooks().FontDocDialog) {
            ReportNotAvailable();
            return;
        }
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
    connect(lock, &QAction::triggered, this, [this](bool on) { SetNoCalc(on); });
    QAction* calc = addAction(doc, QStringLiteral("menu_CalcDoc"), QStringLiteral("Przeliczaj i wykrywaj wszystkie błędy"),
                              {}, true);
    connect(calc, &QAction::triggered, this, [this](bool on) { CalcDoc(on); });
    addAction(doc, QStringLiteral("menu_OpenAdder"), QStringLiteral("Otwórz sumator"), [this] {
        QAction* a = Action(QStringLiteral("menu_OpenAdder"));
        TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
        if (!a->isEnabled() || !e || !e->Field())
            return;
        m_editing->OnAdderFieldExec(FormulEditManager0, e->SubField() ? e->SubField() : e->Field());
        MenuUpdate(false);
    });
    addAction(doc, QStringLiteral("menu_Notes"), QStringLiteral("Notatka"), [this] {
        if (!Action(QStringLiteral("menu_Notes"))->isEnabled() || !FormulData0)
            return;
        TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
        TFormulField* f = e && e->Field() ? (e->SubField() ? e->SubField() : e->Field()) : nullptr;
        m_editing->OnNoteFieldExec(FormulEditManager0, f);
        MenuUpdate(false);
        giveFocusBack();
    });
    addAction(doc, QStringLiteral("menu_Calendar"), QStringLiteral("Wybór daty"), [this] {
        if (FormulEditManager0 && FormulEditManager0->IsCalendarEdit())
            FormulEditManager0->CalendarExec(FormulEditManager0->Editor());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    doc->addSeparator();
    addAction(doc, QStringLiteral("menu_ConnectToMainForm"), QStringLiteral("Załącz do głównego"), [this] {
        if (!FormulData0)
            return;
        if (!FormulWindowHooks().ConnectToMainForm) {
            ReportNotAvailable();
            return;
        }
        // An attachment already, or printed and not to be changed: no choice is offered.
        if (!m_set->MayConnectToMainForm(FormulData0))
            return;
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
        if (FormulEditManager0->HelpExec())
            return;
        if (FormulData0 && FormulWindowHooks().DocumentHelp)
            FormulWindowHooks().DocumentHelp(*this, FormulData0, nullptr);
        else if (FormulData0)
            ReportNotAvailable();
    });
    addAction(help, QStringLiteral("m_Help"), QStringLiteral("Pomoc do programu"), [this] {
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

void TFormulWindowFrame::buildToolBars()
{
    auto bar = [this](const char* name, const QString& title) {
        auto* b = new QToolBar(title, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    tb_Buttons = bar("tb_Buttons", QStringLiteral("Przyciski"));
    for (const char* n : {"menu_Save", "menu_Print", "menu_UndoData", "menu_RedoData"})
        tb_Buttons->addAction(Action(QString::fromLatin1(n)));
    tb_Buttons->addSeparator();
    QAction* icons = addAction(nullptr, QStringLiteral("b_Icons"), QStringLiteral("Miniaturki"), {}, true);
    icons->setToolTip(QStringLiteral("Wyświetla lub chowa widok miniaturek"));
    connect(icons, &QAction::triggered, this, [this] {
        SetIconsVisible(!IconsVisible());
        PostFrameAction(7);
    });
    tb_Buttons->addAction(icons);
    QAction* cols = addAction(nullptr, QStringLiteral("b_ColCount"), QStringLiteral("2 kolumny"), {}, true);
    cols->setToolTip(QStringLiteral("Przełącza wyświetlanie 1 / 2 kolumny"));
    connect(cols, &QAction::triggered, this, [this] {
        SetColCount(FColCount > 1 ? 1 : 2);
        PostFrameAction(7);
    });
    tb_Buttons->addAction(cols);
    // The same switch, kept for the next runs.
    QAction* hintsButton = addAction(nullptr, QStringLiteral("b_FieldHint"), QStringLiteral("Opisy pól"), {}, true);
    hintsButton->setToolTip(QStringLiteral("Otwiera lub zamyka opisy pól"));
    connect(hintsButton, &QAction::triggered, this, [this](bool on) {
        SetFieldsHints(on);
        setParam(QStringLiteral("FieldsHints"), on);
    });
    tb_Buttons->addAction(hintsButton);

    tb_GoToPage = bar("tb_GoToPage", QStringLiteral("Strona"));
    tb_GoToPage->addWidget(new QLabel(QStringLiteral(" Strona: "), tb_GoToPage));
    QAction* prev = addAction(nullptr, QStringLiteral("b_PrevPage"), QStringLiteral("◀"), [this] { PrevPage(); });
    prev->setToolTip(QStringLiteral("Poprzednia strona"));
    tb_GoToPage->addAction(prev);
    l_Pages = selector(new QComboBox(tb_GoToPage), "l_Pages", QStringLiteral("Skok do strony dokumentu"), 3);
    connect(l_Pages, &QComboBox::activated, this, [this](int i) {
        if (NoClick_l_Pages || i < 0 || !FormulWindow0)
            return;
        FormulWindow0->SetActivePage(l_Pages->itemText(i).toInt());
        UpdateIconView();
    });
    tb_GoToPage->addWidget(l_Pages);
    QAction* next = addAction(nullptr, QStringLiteral("b_NextPage"), QStringLiteral("▶"), [this] { NextPage(); });
    next->setToolTip(QStringLiteral("Następna strona"));
    tb_GoToPage->addAction(next);

    tb_GoToField = bar("tb_GoToField", QStringLiteral("Pole"));
    tb_GoToField->addWidget(new QLabel(QStringLiteral(" Pole: "), tb_GoToField));
    auto* fields = new TFieldsCombo(tb_GoToField);
    l_Fields = selector(fields, "l_Fields", QStringLiteral("Wybór pola do edycji"), 8);
    l_Fields->setInsertPolicy(QComboBox::NoInsert);
    fields->OnEnter = [this] {
        l_FieldsMemText = l_Fields->currentText();
        GoToSelectedField();
    };
    connect(l_Fields, &QComboBox::activated, this, [this](int) { GoToSelectedField(); });
    // Entering remembers the text (and opens the list unless the mouse is
    // on the selector); leaving with another text goes to that box.
    fields->OnFocusIn = [this] {
        l_FieldsMemText = l_Fields->currentText();
        if (!l_Fields->rect().contains(l_Fields->mapFromGlobal(QCursor::pos())))
            QTimer::singleShot(0, l_Fields, [this] {
                if (l_Fields->hasFocus())
                    l_Fields->showPopup();
            });
    };
    fields->OnFocusOut = [this] {
        if (l_Fields->currentText() != l_FieldsMemText) {
            l_FieldsMemText = l_Fields->currentText();
            GoToSelectedField();
        }
    };
    tb_GoToField->addWidget(l_Fields);

    tb_Scale = bar("tb_Scale", QStringLiteral("Skala"));
    tb_Scale->addWidget(new QLabel(QStringLiteral(" Skala: "), tb_Scale));
    QAction* out = addAction(nullptr, QStringLiteral("b_ZoomOut"), QStringLiteral("−"), [this] { ZoomOut(); });
    out->setToolTip(QStringLiteral("Pomniejsz"));
    tb_Scale->addAction(out);
    l_Scale = selector(new QComboBox(tb_Scale), "l_Scale", QStringLiteral("Skalowanie widoku"), 8);
    connect(l_Scale, &QComboBox::activated, this, [this](int i) { ScaleChosen(i); });
    tb_Scale->addWidget(l_Scale);
    QAction* in = addAction(nullptr, QStringLiteral("b_ZoomIn"), QStringLiteral("+"), [this] { ZoomIn(); });
    in->setToolTip(QStringLiteral("Powiększ"));
    tb_Scale->addAction(in);
    QAction* fit = addAction(nullptr, QStringLiteral("b_AdjustW"), QStringLiteral("Dopasuj"), [this] { AdjustWidth(); },
                             true);
    fit->setToolTip(QStringLiteral("Dopasuj szerokość"));
    tb_Scale->addAction(fit);
}

// --- documents and tabs ---

void TFormulWindowFrame::createView(TFormulData* doc)
{
    auto* view = new TFormulScrollBox(m_viewStack);
    view->ColCount = FColCount;
    view->AutoScroll = true;
    // Room above the first page for its number.
    view->TopMarg = 26;
    view->SetPageNumberTemplate(QStringLiteral("Strona %s z %s"));
    view->SetScale(m_params ? InitialViewScale(m_params) : 100.0);
    view->OnScroll = [this](QObject*) {
        UpdateIconView();
        SelectCurrentPageItem();
        m_editing->UpdateFieldBalloon();
    };
    view->SetFormulData(doc);
    view->PopupMenu = FormulMenu;
    view->installEventFilter(this); // a resized view moves the icons' marks
    m_viewStack->addWidget(view);
    m_tabViews.push_back(view);
    {
        const QSignalBlocker block(TabControl);
        TabControl->addTab(QString::number(TabControl->count() + 1));
    }
    m_editing->AddView(doc, view);
}

void TFormulWindowFrame::removeView(TFormulData* doc)
{
    m_editing->RemoveView(doc);
    for (size_t i = 0; i < m_tabViews.size(); ++i) {
        TFormulScrollBox* view = m_tabViews[i];
        if (view->FormulData() != doc)
            continue;
        {
            const QSignalBlocker block(TabControl);
            TabControl->removeTab(int(i));
        }
        m_tabViews.erase(m_tabViews.begin() + ptrdiff_t(i));
        if (FormulWindow0 == view) {
            FormulWindow0 = nullptr;
            FormulData0 = nullptr;
            FormulEditManager0 = nullptr;
        }
        if (m_iconView->FormulData() == doc)
            m_iconView->SetFormulData(nullptr);
        if (m_errPanel->FormulData() == doc)
            m_errPanel->SetFormulData(nullptr);
        m_viewStack->removeWidget(view);
        view->hide();
        view->SetFormulData(nullptr);
        view->deleteLater();
        break;
    }
    if (!m_destroying)
        RefreshControls();
}

int TFormulWindowFrame::TabCount() const { return int(m_tabViews.size()); }

TFormulScrollBox* TFormulWindowFrame::TabView(int i) const
{
    return i >= 0 && i < TabCount() ? m_tabViews[size_t(i)] : nullptr;
}

TFormulData* TFormulWindowFrame::TabDocument(int i) const
{
    TFormulScrollBox* v = TabView(i);
    return v ? v->FormulData() : nullptr;
}

int TFormulWindowFrame::CurrentTab() const { return TabControl->currentIndex(); }

QString TFormulWindowFrame::TabCaption(int i) const { return TabControl->tabText(i); }

QVector<TFormulData*> TFormulWindowFrame::TabOrder() const
{
    QVector<TFormulData*> order;
    for (TFormulScrollBox* v : m_tabViews)
        if (v->FormulData())
            order << v->FormulData();
    return order;
}

TFormulScrollBox* TFormulWindowFrame::FindWindowByFormulData(const TFormulData* doc) const
{
    for (TFormulScrollBox* v : m_tabViews)
        if (doc && v->FormulData() == doc)
            return v;
    return nullptr;
}

bool TFormulWindowFrame::GoFormulWindow(TFormulData* doc)
{
    TFormulScrollBox* v = FindWindowByFormulData(doc);
    if (!v)
        return false;
    SelectTab(int(std::find(m_tabViews.begin(), m_tabViews.end(), v) - m_tabViews.begin()));
    return true;
}

void TFormulWindowFrame::SelectTab(int i)
{
    if (i < 0 || i >= TabCount())
        return;
    if (TabControl->currentIndex() != i)
        TabControl->setCurrentIndex(i); // runs the tab change
    else
        TabControlChange();
}

void TFormulWindowFrame::TabControlChange()
{
    if (m_destroying)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FormulEditManager0 && FormulEditManager0->IsEdit() && FormulEditManager0->Modified())
        FormulEditManager0->EnterEdit();
    const int i = CurrentTab();
    TFormulScrollBox* view = TabView(i);
    if (view)
        m_viewStack->setCurrentWidget(view);
    if (!view || !view->FormulData()) {
        FormulWindow0 = nullptr;
        FormulData0 = nullptr;
        FormulEditManager0 = nullptr;
    } else {
        FormulWindow0 = view;
        FormulData0 = view->FormulData();
        FormulEditManager0 = m_editing->EditManagerOf(FormulData0);
        QWidget* focus = QApplication::focusWidget();
        if (!(focus && (focus == view || view->isAncestorOf(focus))) && view->isVisible())
            view->setFocus();
        if (view->ColCount != FColCount) {
            view->ColCount = FColCount;
            if (view->Scale() != kFitWidth)
                view->UpdatePanelsScale(0);
            view->UpdatePanelsPosition();
        }
        UpdateStatus(true);
    }
    UpdatePagesCombo();
    UpdateFieldsCombo();
    UpdateScaleSelector();
    UpdateFieldSelector();
    if (IconsVisible()) {
        UpdateIconView();
        PostFrameAction(8);
    }
    m_errPanel->SetFormulData(FormulData0);
    m_errPanel->Wait();
    if (QAction* cols = Action(QStringLiteral("b_ColCount")))
        cols->setChecked(FColCount > 1);
    m_editing->UpdateFieldBalloon();
    // The tree's node of the tab.
    for (QTreeWidgetItemIterator it(tree_formul); *it; ++it)
        if (docOfItem(*it) == FormulData0 && FormulData0) {
            if (tree_formul->currentItem() != *it)
                tree_formul->setCurrentItem(*it);
            break;
        }
    QApplication::restoreOverrideCursor();
    MenuUpdate(false);
}

void TFormulWindowFrame::SortTabs()
{
    const QVector<TFormulData*> order = orv::SortTabs(TabOrder());
    const QSignalBlocker block(TabControl);
    TFormulScrollBox* current = TabView(CurrentTab());
    for (int k = 0; k < order.size(); ++k) {
        TFormulScrollBox* v = FindWindowByFormulData(order[k]);
        const int from = int(std::find(m_tabViews.begin(), m_tabViews.end(), v) - m_tabViews.begin());
        if (from == k || from >= TabCount())
            continue;
        TabControl->moveTab(from, k);
        m_tabViews.erase(m_tabViews.begin() + from);
        m_tabViews.insert(m_tabViews.begin() + k, v);
    }
    const auto at = std::find(m_tabViews.begin(), m_tabViews.end(), current);
    if (current && at != m_tabViews.end())
        TabControl->setCurrentIndex(int(at - m_tabViews.begin()));
}

void TFormulWindowFrame::UpdateCaptions()
{
    for (int i = 0; i < TabCount(); ++i) {
        const TFormulData* d = TabDocument(i);
        TabControl->setTabText(i, d && d->Active() ? d->GetShortCaption(true) : QString::number(i + 1));
    }
    UpdatePagesCombo();
    UpdateFieldsCombo();
}

void TFormulWindowFrame::UpdateTree()
{
    tree_formul->setUpdatesEnabled(false);
    tree_formul->clear();
    QStringList captions;
    for (int i = 0; i < TabCount(); ++i)
        captions << TabCaption(i);
    const QVector<TFormTreeNode> nodes = BuildFormTree(TabOrder(), captions);
    std::function<void(QTreeWidgetItem*, const TFormTreeNode&)> add = [&](QTreeWidgetItem* parent,
                                                                          const TFormTreeNode& n) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_formul);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n.doc)));
        item->setToolTip(0, n.doc->GetCaption(true));
        for (const TFormTreeNode& c : n.children)
            add(item, c);
    };
    for (const TFormTreeNode& n : nodes)
        add(nullptr, n);
    tree_formul->expandAll();
    for (QTreeWidgetItemIterator it(tree_formul); *it; ++it)
        if (FormulData0 && docOfItem(*it) == FormulData0)
            tree_formul->setCurrentItem(*it);
    tree_formul->setUpdatesEnabled(true);
}

void TFormulWindowFrame::UpdateStatus(bool numbered)
{
    UpdateDocumentCaptions(*m_set, numbered);
    m_statusLabel->setText(StatusText(FormulData0));
}

QString TFormulWindowFrame::StatusBarText() const { return m_statusLabel->text(); }

bool TFormulWindowFrame::StopEdit()
{
    const std::vector<TFormulEditManager*>& all = EditManagerList();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        for (TFormulScrollBox* v : m_tabViews)
            if ((*it)->FormulScrollBox() == v && !(*it)->StopEdit())
                return false;
    return true;
}

void TFormulWindowFrame::syncTabsVisibility()
{
    TabControl->setVisible(FTabsVisible && TabCount() > 1);
}

void TFormulWindowFrame::SetAutoUpdateActive(bool on)
{
    FAutoUpdateActive = on;
    if (on)
        Timer2.start();
    else
        Timer2.stop();
}

void TFormulWindowFrame::SetTabsVisible(bool on)
{
    FTabsVisible = on;
    syncTabsVisibility();
}

void TFormulWindowFrame::DocumentsChanged()
{
    SortTabs();
    UpdateStatus(true);
    UpdateCaptions();
    UpdateTree();
    syncTabsVisibility();
    if (CurrentTab() < 0 && TabCount() > 0)
        SelectTab(0);
    else
        TabControlChange();
    // A document opened with the scale last used for its form.
    if (m_params && param(QStringLiteral("BeginDocScaleId")).toInt() == 3)
        for (TFormulScrollBox* v : m_tabViews)
            if (v->FormulData()) {
                const QVariant s = param(QStringLiteral("LDS_") + v->FormulData()->ProjectSymbol);
                if (s.isValid() && s.toDouble() != 0)
                    v->SetScale(ClampScale(s.toDouble()));
            }
    UpdateScaleSelector();
    MenuUpdate(false);
}

bool TFormulWindowFrame::OpenDoc(const QString& fileName, bool noSaveQuery)
{
    if (!StopEdit())
        return false;
    if (!noSaveQuery && m_set->SaveQuery() == id::Cancel)
        return false;
    SetCalcAllErrors(false);
    const bool ok = m_set->LoadData(fileName, false, nullptr, false, true, true, false);
    if (ok && QFileInfo(fileName).isFile()) {
        if (m_params)
            m_params->AddHistory(fileName);
    } else if (!ok && OnLoadFileError) {
        OnLoadFileError(fileName);
    }
    m_set->FormulData1().Caption = fileName.endsWith(QStringLiteral(".AFDef"), Qt::CaseInsensitive)
                                       ? fileName
                                       : QStringLiteral("Nowy dokument");
    m_set->DoChangeFormuls();
    m_set->TestSet();
    DocumentsChanged();
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    SetModified(false);
    ClearUndo();
    return ok;
}

void TFormulWindowFrame::NewSet(const QStringList& definitionFiles)
{
    m_set->NewSet(definitionFiles, true);
    DocumentsChanged();
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    SetModified(false);
    ClearUndo();
}

namespace {

// "Zeznania PIT za 2014 r.|*.ZEZNIK2014NG" as the file dialog writes it.
QString dataFileFilter()
{
    QString filter = FormulWindowSettings().DataFileOpenFilter;
    if (filter.contains(u'|'))
        filter = filter.section(u'|', 0, 0) + QStringLiteral(" (") + filter.section(u'|', 1, 1) + u')';
    return filter;
}

} // namespace

void TFormulWindowFrame::OpenFunction()
{
    if (!StopEdit() || m_set->SaveQuery() == id::Cancel)
        return;
    const TFormulWindowSettings& s = FormulWindowSettings();
    const QString filter = dataFileFilter();
    const QString name =
        QFileDialog::getOpenFileName(this, QStringLiteral("Wybierz dane do wczytania"), s.LastDataFileDir, filter);
    if (name.isEmpty())
        return;
    OpenDoc(name, false);
}

bool TFormulWindowFrame::AddDataFiles()
{
    const QString title = QStringLiteral("Wybierz dane do dołączenia");
    const QString folder = GetDocumentsDir(false);
    const QStringList files = OnChooseFiles ? OnChooseFiles(title, folder, dataFileFilter())
                                            : QFileDialog::getOpenFileNames(this, title, folder, dataFileFilter());
    if (files.isEmpty())
        return false;
    SetCalcAllErrors(false);
    QSet<const TFormulData*> before;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        before.insert(m_set->Document(i));
    for (const QString& file : files)
        m_set->LoadData(file, true, nullptr, true, true, false, false);
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        if (!before.contains(m_set->Document(i)))
            m_set->Document(i)->SetChanged(true);
    m_set->DoChangeFormuls();
    m_set->TestSet();
    return true;
}

void TFormulWindowFrame::AddDocuments()
{
    if (!StopEdit())
        return;
    AddUndo(QStringLiteral("Dołącz"), TUndoKind::SetBefore);
    if (FormulWindowHooks().AddForms)
        FormulWindowHooks().AddForms(*this);
    else
        AddDataFiles();
    SetCalcAllErrors(false);
    DocumentsChanged();
    AddUndo(QStringLiteral("Dołącz"), TUndoKind::SetAfter);
}

bool TFormulWindowFrame::Save(bool saveAs)
{
    if (!StopEdit())
        return false;
    if (OnSaveCommand && OnSaveCommand(saveAs))
        return true;
    const QString kept = m_set->DataFileName();
    if (saveAs)
        m_set->SetDataFileName(QString());
    const bool ok = m_set->SaveData(nullptr, false, false, false, false);
    if (!ok && m_set->DataFileName().isEmpty())
        m_set->SetDataFileName(kept);
    if (ok)
        FModified = false;
    if (OnChangeFormuls)
        OnChangeFormuls();
    MenuUpdate(false);
    return ok;
}

void TFormulWindowFrame::NewWindow()
{
    if (OnOpenNewWindow)
        OnOpenNewWindow(window());
    else
        ReportNotAvailable();
}

// --- navigation ---

void TFormulWindowFrame::UpdatePagesCombo()
{
    const QSignalBlocker block(l_Pages);
    l_Pages->clear();
    if (FormulWindow0)
        for (int i = 0; i < FormulWindow0->PanelCount(); ++i)
            l_Pages->addItem(QString::number(FormulWindow0->Panel(i)->ActivePage()));
    l_Pages->setEnabled(l_Pages->count() > 0);
    Action(QStringLiteral("b_PrevPage"))->setEnabled(l_Pages->count() > 1);
    Action(QStringLiteral("b_NextPage"))->setEnabled(l_Pages->count() > 1);
    SelectCurrentPageItem();
}

void TFormulWindowFrame::SelectCurrentPageItem()
{
    if (!FormulWindow0)
        return;
    NoClick_l_Pages = true;
    l_Pages->setCurrentIndex(l_Pages->findText(QString::number(FormulWindow0->ActivePage())));
    NoClick_l_Pages = false;
}

void TFormulWindowFrame::PrevPage()
{
    const int i = l_Pages->currentIndex();
    if (i > 0) {
        l_Pages->setCurrentIndex(i - 1);
        emit l_Pages->activated(i - 1);
    }
    giveFocusBack();
}

void TFormulWindowFrame::NextPage()
{
    const int i = l_Pages->currentIndex();
    if (i + 1 < l_Pages->count()) {
        l_Pages->setCurrentIndex(i + 1);
        emit l_Pages->activated(i + 1);
    }
    giveFocusBack();
}

void TFormulWindowFrame::UpdateFieldsCombo()
{
    const QSignalBlocker block(l_Fields);
    const QString text = l_Fields->currentText();
    l_Fields->clear();
    if (FormulData0)
        for (const auto& [name, box] : FormulData0->GetFieldList())
            l_Fields->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(box)));
    l_Fields->setEnabled(l_Fields->count() > 0);
    l_Fields->setEditText(l_Fields->count() > 0 ? text : QString());
}

void TFormulWindowFrame::UpdateFieldSelector()
{
    TFormulEditor* e = FormulEditManager0 && FormulEditManager0->IsEdit() ? FormulEditManager0->Editor() : nullptr;
    if (!e || !e->Field())
        return;
    const int i = l_Fields->findData(QVariant::fromValue(reinterpret_cast<quintptr>(e->Field())));
    if (i >= 0 && i != l_Fields->currentIndex()) {
        const QSignalBlocker block(l_Fields);
        l_Fields->setCurrentIndex(i);
    }
}

void TFormulWindowFrame::GoToSelectedField()
{
    const QString text = l_Fields->currentText();
    if (text.isEmpty() || !FormulEditManager0)
        return;
    const int i = l_Fields->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        FormulEditManager0->StopEdit();
        return;
    }
    l_Fields->setCurrentIndex(i);
    auto* box = reinterpret_cast<TFormulField*>(l_Fields->itemData(i).value<quintptr>());
    try {
        FormulEditManager0->EditToField(box->Symbol(), box->SubSymbol());
    } catch (...) {
        FormulEditManager0->SetFocus();
        throw;
    }
}

void TFormulWindowFrame::FillScaleCombo()
{
    const QSignalBlocker block(l_Scale);
    l_Scale->clear();
    FUserScale = param(QStringLiteral("UserScale")).toDouble();
    if (FUserScale == 0)
        FUserScale = 100;
    l_Scale->addItems(ScaleSelectorItems(param(QStringLiteral("ScaleDefs")).toString()));
    UpdateScaleSelector();
}

void TFormulWindowFrame::UpdateScaleSelector()
{
    NoClick_L_Scale = true;
    const QSignalBlocker block(l_Scale);
    QStringList items;
    for (int i = 0; i < l_Scale->count(); ++i)
        items << l_Scale->itemText(i);
    l_Scale->setCurrentIndex(FormulWindow0 ? MatchScaleItem(items, FormulWindow0->Scale(), FUserScale) : -1);
    if (QAction* fit = Action(QStringLiteral("b_AdjustW")))
        fit->setChecked(FormulWindow0 && FormulWindow0->Scale() == kFitWidth);
    NoClick_L_Scale = false;
}

void TFormulWindowFrame::SetUserScale(double x)
{
    if (x == FUserScale)
        return;
    FUserScale = x;
    if (l_Scale->count() > 1) {
        const QSignalBlocker block(l_Scale);
        const int sel = l_Scale->currentIndex();
        l_Scale->setItemText(1, floatToStrFixed(static_cast<long double>(x), 15, 1, u',') + QStringLiteral(" %"));
        l_Scale->setCurrentIndex(sel);
    }
}

void TFormulWindowFrame::storeScale(double scale)
{
    if (FormulData0 && param(QStringLiteral("BeginDocScaleId")).toInt() == 3)
        setParam(QStringLiteral("LDS_") + FormulData0->ProjectSymbol, scale);
    setParam(QStringLiteral("LastScale"), scale);
}

void TFormulWindowFrame::ScaleChosen(int index)
{
    if (NoClick_L_Scale || !FormulWindow0 || index < 0)
        return;
    double scale = FormulWindow0->Scale();
    QAction* fit = Action(QStringLiteral("b_AdjustW"));
    if (index == 0) {
        scale = kFitWidth;
        fit->setChecked(true);
    } else if (index == 1) {
        fit->setChecked(false);
        double chosen = FUserScale == 0 ? FormulWindow0->Scale() : FUserScale;
        if (FormulWindowHooks().ScaleDialog) {
            if (!FormulWindowHooks().ScaleDialog(*this, l_Scale, chosen)) {
                UpdateScaleSelector();
                return;
            }
            chosen = ClampScale(chosen);
            SetUserScale(chosen);
            setParam(QStringLiteral("UserScale"), chosen);
        }
        scale = chosen;
    } else {
        fit->setChecked(false);
        scale = ScaleOfItem(l_Scale->itemText(index), FormulWindow0->Scale());
    }
    FormulWindow0->SetScale(scale);
    storeScale(scale);
    UpdateIconView();
    UpdateScaleSelector();
    giveFocusBack();
}

void TFormulWindowFrame::ZoomIn() { zoomBy(1); }

void TFormulWindowFrame::ZoomOut() { zoomBy(-1); }

void TFormulWindowFrame::zoomBy(int direction)
{
    l_Scale->setCurrentIndex(1);
    if (!FormulWindow0)
        return;
    // From the fitted width, the scale actually shown.
    const double shown = FormulWindow0->Scale() < 0 && FormulWindow0->PanelCount() > 0
                             ? FormulWindow0->Panel(0)->ScaleX()
                             : FormulWindow0->Scale();
    const double step = param(QStringLiteral("ScaleStep")).toDouble() > 0 ? param(QStringLiteral("ScaleStep")).toDouble()
                                                                           : 15;
    FormulWindow0->SetScale(ZoomStep(shown, direction * step));
    SetUserScale(FormulWindow0->Scale());
    storeScale(FormulWindow0->Scale());
    l_Scale->setCurrentIndex(1);
    UpdateIconView();
    Action(QStringLiteral("b_AdjustW"))->setChecked(false);
    giveFocusBack();
}

void TFormulWindowFrame::AdjustWidth()
{
    FillScaleCombo();
    l_Scale->setCurrentIndex(0);
    if (!FormulWindow0)
        return;
    FormulWindow0->SetScale(kFitWidth);
    storeScale(kFitWidth);
    UpdateIconView();
    Action(QStringLiteral("b_AdjustW"))->setChecked(true);
    giveFocusBack();
}

void TFormulWindowFrame::SetColCount(int n)
{
    FColCount = n <= 0 ? 1 : std::min(n, 2);
    if (QAction* a = Action(QStringLiteral("m_2Cols")))
        a->setChecked(FColCount > 1);
    if (QAction* a = Action(QStringLiteral("b_ColCount")))
        a->setChecked(FColCount > 1);
    if (FormulWindow0 && FormulWindow0->ColCount != FColCount) {
        FormulWindow0->ColCount = FColCount;
        FormulWindow0->UpdatePanelsScale(0);
        FormulWindow0->UpdatePanelsPosition();
        UpdateIconView();
        giveFocusBack();
    }
    setParam(QStringLiteral("ColCount"), FColCount);
}

void TFormulWindowFrame::giveFocusBack() { Activated(); }

void TFormulWindowFrame::Activated()
{
    if (!FormulWindow0)
        return;
    TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
    if (e && e->Control() && FormulEditManager0->IsEdit())
        FormulEditManager0->SetFocus();
    else if (FormulWindow0->isVisible())
        FormulWindow0->setFocus();
}

void TFormulWindowFrame::updateViewMenu()
{
    for (QAction* a : std::as_const(ViewMenuList)) {
        m_viewMenu->removeAction(a);
        a->deleteLater();
    }
    ViewMenuList.clear();
    auto add = [this](QAction* a) {
        m_viewMenu->addAction(a);
        ViewMenuList << a;
    };
    const auto& all = frames();
    if (all.size() > 1) {
        auto* sep = new QAction(this);
        sep->setSeparator(true);
        add(sep);
        for (size_t i = 0; i < all.size(); ++i) {
            QWidget* form = all[i]->window();
            auto* a = new QAction(form->windowTitle(), this);
            connect(a, &QAction::triggered, form, [form] {
                form->raise();
                form->activateWindow();
            });
            add(a);
        }
    }
    auto* sep = new QAction(this);
    sep->setSeparator(true);
    add(sep);
    for (int i = 0; i < TabCount(); ++i) {
        auto* a = new QAction(TabCaption(i), this);
        a->setCheckable(true);
        a->setChecked(i == CurrentTab());
        connect(a, &QAction::triggered, this, [this, i] { SelectTab(i); });
        add(a);
    }
}

// --- page icons ---

bool TFormulWindowFrame::IconsVisible() const { return FIconsVisible; }

void TFormulWindowFrame::SetIconsVisible(bool on)
{
    for (const char* n : {"m_Icons", "b_Icons"})
        if (QAction* a = Action(QString::fromLatin1(n)))
            a->setChecked(on);
    if (on == FIconsVisible)
        return;
    FIconsVisible = on;
    if (m_iconForm) {
        m_iconForm->setVisible(on);
    } else {
        if (!on)
            m_iconsWidth = sp_Icon->orientation() == Qt::Horizontal ? p_Icon->width() : p_Icon->height();
        p_Icon->setVisible(on);
        if (on)
            applyIconsLayout();
    }
    if (on)
        UpdateIconView();
    else
        m_iconView->SetFormulData(nullptr);
    setParam(QStringLiteral("IconsVisible"), on);
}

void TFormulWindowFrame::SetIconsPos(int pos)
{
    if (m_destroying)
        return;
    FIconsPos = pos == 0 ? 1 : pos;
    applyIconsLayout();
    setParam(QStringLiteral("IconsPos"), FIconsPos);
    UpdateIconView();
}

namespace {

// "FL=…,FT=…,FW=…,FH=…" of the floating icon window; no bounds unless
// width and height are numbers other than 0.
std::optional<QRect> iconFormBounds(const QString& text)
{
    QHash<QString, int> v;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.section(u'=', 1).trimmed().toInt(&ok);
        if (ok)
            v.insert(item.section(u'=', 0, 0).trimmed().toUpper(), n);
    }
    if (v.value(QStringLiteral("FW")) == 0 || v.value(QStringLiteral("FH")) == 0)
        return std::nullopt;
    return QRect(v.value(QStringLiteral("FL")), v.value(QStringLiteral("FT")), v.value(QStringLiteral("FW")),
                 v.value(QStringLiteral("FH")));
}

} // namespace

void TFormulWindowFrame::SetIconsToWindow(bool on)
{
    if (QAction* a = Action(QStringLiteral("m_ToWindow")))
        a->setChecked(on);
    if (on == IconsToWindow() || m_destroying)
        return;
    if (on) {
        m_iconForm = new QWidget(this, Qt::Tool);
        m_iconForm->setObjectName(QStringLiteral("IconForm"));
        auto* l = new QVBoxLayout(m_iconForm);
        l->setContentsMargins(0, 0, 0, 0);
        p_Icon->setParent(m_iconForm);
        l->addWidget(p_Icon);
        p_Icon->show();
        const bool vertical = FIconsPos != 2 && FIconsPos != 4;
        m_iconForm->resize(vertical ? QSize(200, 600) : QSize(600, 220));
        if (const std::optional<QRect> r = iconFormBounds(param(QStringLiteral("IconsForm")).toString()))
            m_iconForm->setGeometry(*r);
        UpdateIconFormCaption();
        m_iconForm->setVisible(FIconsVisible);
    } else {
        const QRect r = m_iconForm->geometry();
        setParam(QStringLiteral("IconsForm"),
                 QStringLiteral("FL=%1,FT=%2,FW=%3,FH=%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()));
        p_Icon->setParent(sp_Icon);
        delete m_iconForm.data();
        p_Icon->setVisible(FIconsVisible);
        applyIconsLayout();
    }
    setParam(QStringLiteral("IconsInForm"), on);
    UpdateIconView();
}

void TFormulWindowFrame::UpdateIconFormCaption()
{
    if (!m_iconForm)
        return;
    const QString form = window() != this ? window()->windowTitle() : QString();
    m_iconForm->setWindowTitle(form.isEmpty() ? QStringLiteral("Miniaturki") : QStringLiteral("Miniaturki - ") + form);
}

void TFormulWindowFrame::iconMenu(QPoint at)
{
    QMenu menu;
    auto item = [&menu](const QString& text, bool checked, std::function<void()> run) {
        QAction* a = menu.addAction(text);
        a->setCheckable(true);
        a->setChecked(checked);
        QObject::connect(a, &QAction::triggered, &menu, [run = std::move(run)] { run(); });
    };
    if (m_iconForm) {
        const bool vertical = FIconsPos != 2 && FIconsPos != 4;
        item(QStringLiteral("Pionowo"), vertical, [this] { SetIconsPos(1); });
        item(QStringLiteral("Poziomo"), !vertical, [this] { SetIconsPos(2); });
        menu.addSeparator();
        item(QStringLiteral("Razem z formularzem"), false, [this] {
            SetIconsVisible(true);
            SetIconsToWindow(false);
        });
    } else {
        const char* places[] = {"Z lewej", "U góry", "Z prawej", "U dołu"};
        for (int i = 0; i < 4; ++i)
            item(QString::fromUtf8(places[i]), FIconsPos == i + 1, [this, i] { SetIconsPos(i + 1); });
        menu.addSeparator();
        item(QStringLiteral("W osobnym oknie"), false, [this] {
            SetIconsVisible(true);
            SetIconsToWindow(true);
        });
    }
    item(QStringLiteral("Ukryj"), false, [this] { SetIconsVisible(false); });
    menu.exec(m_iconView->viewport()->mapToGlobal(at));
}

void TFormulWindowFrame::applyIconsLayout()
{
    if (FIconsPos < 1 || FIconsPos > 4)
        return;
    const bool vertical = FIconsPos == 1 || FIconsPos == 3;
    const bool first = FIconsPos == 1 || FIconsPos == 2;
    p_Icon->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    m_iconView->DistancePanels = vertical ? 15 : 10;
    m_iconView->PagesArrange = vertical ? pa_TopToDown : pa_LeftToRight;
    m_iconView->SetScale(kFitWidth);
    const char* names[] = {"m_IconLeft", "m_IconTop", "m_IconRight", "m_IconBottom"};
    if (QAction* a = Action(QString::fromLatin1(names[FIconsPos - 1])))
        a->setChecked(true);
    if (m_iconForm) {
        // A tall window for a column of icons, a wide one for a row.
        const QSize sz = m_iconForm->size();
        if ((vertical && sz.width() > sz.height()) || (!vertical && sz.height() > sz.width()))
            m_iconForm->resize(sz.height(), sz.width());
        return;
    }
    sp_Icon->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    sp_Icon->insertWidget(first ? 0 : 1, p_Icon);
    sp_Icon->setStretchFactor(first ? 0 : 1, 0);
    sp_Icon->setStretchFactor(first ? 1 : 0, 1);
    const int total = vertical ? sp_Icon->width() : sp_Icon->height();
    const int icons = std::max(60, vertical ? m_iconsWidth : m_iconsWidth * 2 / 3);
    sp_Icon->setSizes(first ? QList<int>{icons, std::max(100, total - icons)}
                            : QList<int>{std::max(100, total - icons), icons});
}

void TFormulWindowFrame::UpdateIconView()
{
    if (!IconsVisible() || p_Icon->isHidden()) {
        if (m_iconView->FormulData())
            m_iconView->SetFormulData(nullptr);
        return;
    }
    if (m_iconView->FormulData() != FormulData0) {
        m_iconView->SetPanelsCursor(Qt::PointingHandCursor);
        m_iconView->SetFormulData(FormulData0);
        if (FormulData0) {
            m_iconView->SetAliasLevel(2);
            m_iconView->SetScale(kFitWidth);
            m_iconView->SetPanelsCursor(Qt::PointingHandCursor);
            m_iconView->RepaintPanels();
        }
    }
    for (int i = 0; i < m_iconView->PanelCount(); ++i) {
        TFormulPanel* icon = m_iconView->Panel(i);
        icon->installEventFilter(this); // a click scrolls the main view
        TFormulPanel* main = FormulWindow0 ? FormulWindow0->PanelByPage(icon->ActivePage()) : nullptr;
        icon->SetSelectedRect(main ? FormulWindow0->GetVisibleRectLog(main) : QRect());
    }
}

void TFormulWindowFrame::IconClick(QPoint at)
{
    giveFocusBack();
    if (!FormulWindow0)
        return;
    const bool horizontal = m_iconView->PagesArrange == pa_LeftToRight;
    const int tol = m_iconView->DistancePanels / 2;
    TFormulPanel* icon = m_iconView->PanelByPoint(at, horizontal ? tol : 0, horizontal ? 0 : tol);
    if (!icon)
        return;
    TFormulPanel* main = FormulWindow0->PanelByPage(icon->ActivePage());
    if (!main)
        return;
    const QPoint inIcon = at - icon->pos();
    const double x = icon->width() > 0 ? double(inIcon.x()) * icon->WidthLog() / icon->width() : 0;
    const double y = icon->height() > 0 ? double(inIcon.y()) * icon->HeightLog() / icon->height() : 0;
    const double w = icon->WidthLog(), h = icon->HeightLog();
    const auto even = [](double v) { return std::nearbyint(v); };
    const double px = even(1.1 * x - (1.1 * w - w) / 2), py = even(1.1 * y - (1.1 * h - h) / 2);
    const QPoint target(main->WidthLog() > 0 ? int(px * main->width() / main->WidthLog()) : 0,
                        main->HeightLog() > 0 ? int(py * main->height() / main->HeightLog()) : 0);
    FormulWindow0->ShowPanelPos(main, target, 1);
    UpdateIconView();
    SelectCurrentPageItem();
    const QPoint spot(std::clamp(target.x(), 0, main->width()), std::clamp(target.y(), 0, main->height()));
    QToolTip::showText(main->mapToGlobal(spot), QStringLiteral("Tutaj"), main, QRect(), 1000);
}

bool TFormulWindowFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize && watched == FormulWindow0) {
        UpdateIconView();
        SelectCurrentPageItem();
        m_editing->UpdateFieldBalloon();
    }
    auto* panel = qobject_cast<QWidget*>(watched);
    const bool mouseButton = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    if (mouseButton && panel && panel->parentWidget() == m_iconView->viewport()) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            m_iconPress = panel->mapTo(m_iconView->viewport(), m->position().toPoint());
        if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton) {
            const QPoint at = panel->mapTo(m_iconView->viewport(), m->position().toPoint());
            // A drag is no click.
            if ((at - m_iconPress).manhattanLength() <= QApplication::startDragDistance())
                IconClick(at);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TFormulWindowFrame::UpdateFont()
{
    if (!m_params)
        return;
    QFont f = font();
    const QString name = param(QStringLiteral("FontName")).toString();
    const int size = param(QStringLiteral("FontSize")).toInt();
    if (!name.isEmpty())
        f.setFamily(name);
    if (size > 0)
        f.setPointSize(size);
    const int style = param(QStringLiteral("FontStyle")).toInt();
    f.setBold(style & 1);
    f.setItalic(style & 2);
    setFont(f);
}

void TFormulWindowFrame::ApliParamsUse()
{
    UpdateFont();
    UpdateCaptions();
    MenuUpdate(false);
    const double aspect = param(QStringLiteral("AspectRatio")).toDouble();
    for (TFormulScrollBox* v : m_tabViews) {
        for (int i = 0; i < v->PanelCount(); ++i)
            v->Panel(i)->AspectRatio = aspect > 0 ? aspect : 100;
        v->UpdatePanelsScaler();
    }
    m_iconView->UpdatePanelsScaler();
    UpdateIconView();
    FillScaleCombo();
    if (OnParamsUse)
        OnParamsUse();
}

void TFormulWindowFrame::ApliParamsUseAll(bool wasAutoUpdate, TApliParams* params)
{
    for (TFormulWindowFrame* f : frames())
        f->ApliParamsUse();
    if (params && CheckAfterSettingsApplied(wasAutoUpdate, *params) && !frames().empty()) {
        TFormulWindowFrame* f = frames().front();
        QMetaObject::invokeMethod(
            f, [f] {
                if (FormulWindowHooks().UpdateCheckNow)
                    FormulWindowHooks().UpdateCheckNow(*f);
            },
            Qt::QueuedConnection);
    }
}

void TFormulWindowFrame::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    UpdateIconView();
}

// --- box descriptions ---

bool TFormulWindowFrame::FieldsHints() const { return m_editing->FieldsHints(); }

void TFormulWindowFrame::SetFieldsHints(bool on)
{
    m_editing->SetFieldsHints(on);
    for (const char* name : {"m_FieldHint", "b_FieldHint"})
        if (QAction* a = Action(QString::fromLatin1(name)))
            a->setChecked(on);
}

// --- undo ---

void TFormulWindowFrame::AddUndo(const QString& caption, TUndoKind kind)
{
    if (m_undo.NoUndoAdd)
        return;
    m_undo.Add(caption, kind, UndoSnapshot(*m_set, kind));
}

void TFormulWindowFrame::ClearUndo()
{
    m_undo.Clear();
    AddUndo(QString(), TUndoKind::Values);
}

void TFormulWindowFrame::restoreUndo(int index)
{
    if (index < 0 || index >= m_undo.Count())
        return;
    struct Hold {
        TUndoList& list;
        ~Hold() { list.NoUndoAdd = false; }
    } hold{m_undo};
    m_undo.NoUndoAdd = true;
    if (FormulEditManager0 && !FormulEditManager0->StopEdit())
        return;
    const QString entry = m_undo.Entry(index);
    const QString activeId = FormulData0 ? FormulData0->ID : QString();
    RestoreUndoEntry(*m_set, entry, true);
    FModified = true;
    if (TUndoList::KindOf(entry) != TUndoKind::Values) {
        DocumentsChanged();
        if (TFormulData* again = m_set->DocumentByID(activeId))
            GoFormulWindow(again);
    }
}

void TFormulWindowFrame::Undo()
{
    const int restore = m_undo.StepBack();
    if (restore < 0)
        return;
    restoreUndo(restore);
    afterRestore();
}

void TFormulWindowFrame::Redo()
{
    const int restore = m_undo.StepForward();
    if (restore < 0)
        return;
    restoreUndo(restore);
    afterRestore();
}

void TFormulWindowFrame::afterRestore()
{
    CalcDoc(CalcAllErrors());
    for (TFormulScrollBox* v : m_tabViews)
        v->UpdateFieldValue();
    UpdateStatus(true);
    MenuUpdate(false);
}

// --- deferred actions ---

void TFormulWindowFrame::PostFrameAction(int action, std::function<void()> method, TFormulField* box)
{
    TFormulData* doc = box ? box->FormulData() : nullptr;
    const QString symbol = box ? box->Symbol() : QString();
    const QString sub = box ? box->SubSymbol() : QString();
    QMetaObject::invokeMethod(
        this, [this, action, method = std::move(method), doc, symbol, sub] { frameAction(action, method, doc, symbol, sub); },
        Qt::QueuedConnection);
}

void TFormulWindowFrame::frameAction(int action, const std::function<void()>& method, TFormulData* doc,
                                     const QString& symbol, const QString& subSymbol)
{
    switch (action) {
    case 1:
        RefreshControls();
        break;
    case 2:
        if (method)
            method();
        break;
    case 3:
        CanOpenPrint(nullptr, true);
        break;
    case 4:
        // The box's document may have gone meanwhile.
        if (doc && m_set->IndexOfDocument(doc) >= 0)
            if (auto* c = dynamic_cast<TPITFormulCalc*>(m_set->FormulCalcOf(doc))) {
                c->FieldFunctionExec(symbol, subSymbol);
                m_errPanel->UpdateErrors();
            }
        break;
    case 5:
        if (QAction* a = Action(QStringLiteral("menu_OpenAdder")))
            a->trigger();
        break;
    case 7:
        Action(QStringLiteral("b_Icons"))->setChecked(IconsVisible());
        Action(QStringLiteral("b_ColCount"))->setChecked(FColCount > 1);
        break;
    case 8:
        m_iconView->SetScale(kFitWidth);
        UpdateIconView();
        break;
    case 10:
        if (FormulEditManager0 && FormulEditManager0->Editor())
            FormulEditManager0->Editor()->UpdateToolbar();
        break;
    default:
        break;
    }
}

void TFormulWindowFrame::RefreshControls() { m_editing->RefreshControls(); }

void TFormulWindowFrame::MenuUpdate(bool allWindows)
{
    if (allWindows)
        for (TFormulWindowFrame* f : frames())
            if (f != this)
                f->m_editing->MenuUpdate();
    m_editing->MenuUpdate();
}

void TFormulWindowFrame::UpdateMenuStates()
{
    const bool tabs = TabCount() > 0;
    const bool ro = ReadOnly();
    TFormulEditManager* m = FormulEditManager0;
    TFormulEditor* e = m ? m->Editor() : nullptr;
    const bool editing = m && m->IsEdit() && e && e->Field();
    TFormulField* box = editing ? (e->SubField() ? e->SubField() : e->Field()) : nullptr;
    auto set = [this](const char* name, bool enabled) {
        if (QAction* a = Action(QString::fromLatin1(name)))
            a->setEnabled(enabled);
    };
    QAction* undo = Action(QStringLiteral("menu_UndoData"));
    undo->setEnabled(tabs && m_undo.CanUndo());
    undo->setText(m_undo.UndoCaption());
    QAction* redo = Action(QStringLiteral("menu_RedoData"));
    redo->setEnabled(tabs && m_undo.CanRedo());
    redo->setText(m_undo.RedoCaption());
    for (const char* n : {"menu_CopyData", "menu_CloseDoc", "menu_Print", "menu_Export", "menu_Sendmail",
                          "menu_ExportPages", "menu_ExpFormulORV", "menu_ExportClipboard", "m_ZoomIn", "m_ZoomOut", "m_AdjustW", "b_ZoomIn", "b_ZoomOut",
                          "b_AdjustW"})
        set(n, tabs);
    set("menu_PasteData", tabs && !QApplication::clipboard()->text().isEmpty());
    for (const char* n : {"menu_Save", "menu_Add", "menu_ConnectToMainForm", "menu_DisconnectSubForm", "menu_DocDelete"})
        set(n, tabs && !ro);
    const bool named = !m_set->DataFileName().isEmpty() ||
                       !m_set->FormulData1().GetClipboard(QStringLiteral("DBFormulName")).toString().isEmpty() ||
                       m_set->FormulData1().GetClipboard(QStringLiteral("BylZapisZewnetrzny")).toBool();
    set("menu_SaveAs", tabs && !ro && named);
    for (const char* n : {"menu_GoToField", "menu_UpperCase", "menu_FontDoc"})
        set(n, m != nullptr);
    if (QAction* a = Action(QStringLiteral("menu_UpperCase")))
        a->setChecked(FormulData0 && FormulData0->UpperCaseDoc);
    set("menu_CalcDoc", m && !ro);
    Action(QStringLiteral("menu_CalcDoc"))->setChecked(CalcAllErrors());
    set("menu_StopEdit", editing);
    set("menu_OpenAdder", box && (box->DataType() == dt_Currency || box->DataType() == dt_Float));
    QAction* lock = Action(QStringLiteral("menu_SetNoCalc"));
    lock->setEnabled(editing && !ro);
    lock->setChecked(box && box->NoCalc);
    lock->setText(box && box->NoCalc ? QStringLiteral("Odblokuj obliczanie pola")
                                     : QStringLiteral("Zablokuj obliczanie pola"));
    set("menu_Notes", FormulData0 && !ro);
    set("menu_HelpToDoc1", FormulData0 && !FormulData0->HelpIndexFileName.isEmpty());
    set("menu_Calendar", editing && m->IsCalendarEdit() && !ro);
    Action(QStringLiteral("m_HiddenErr"))->setChecked(m_errPanel->ErrListBox() && m_errPanel->ErrListBox()->ShowingHidden);
    Action(QStringLiteral("m_InfoErr"))->setChecked(m_errPanel->ErrListBox() && m_errPanel->ErrListBox()->ShowingInfo);
    Action(QStringLiteral("m_HideStatusbar"))->setChecked(m_statusBar->isHidden());
    Action(QStringLiteral("m_Icons"))->setChecked(IconsVisible());
    Action(QStringLiteral("menu_Save"))->setVisible(!m_set->NoSave);
    Action(QStringLiteral("menu_SaveAs"))->setVisible(!m_set->NoSave);
}

// --- document commands ---

bool TFormulWindowFrame::Modified() const
{
    bool modified = FModified || m_set->Modified;
    for (int i = 0; !modified && i < m_set->DocumentCount(); ++i)
        modified = m_set->Document(i)->Changed();
    if (!FModified && OnGetModified)
        OnGetModified(modified);
    return modified;
}

void TFormulWindowFrame::SetModified(bool on)
{
    FModified = on;
    m_set->Modified = on;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        m_set->Document(i)->SetChanged(false);
}

void TFormulWindowFrame::SetReadOnly(bool on)
{
    m_set->ReadOnly = on;
    m_editing->ReadOnly = on;
    for (int i = 0; i < m_set->DocumentCount(); ++i)
        m_set->Document(i)->ReadOnlyData = on;
    UpdateMenuStates();
}

void TFormulWindowFrame::SetCalcAllErrors(bool on)
{
    m_set->CalcAllErrors = on;
    if (QAction* a = Action(QStringLiteral("menu_CalcDoc")))
        a->setChecked(on);
}

void TFormulWindowFrame::CalcDoc(bool allErrors)
{
    if (!FormulData0 || !m_set->FormulCalcOf(FormulData0))
        return;
    SetCalcAllErrors(allErrors);
    m_set->CalcAll({FormulData0}, false);
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
}

void TFormulWindowFrame::SetUpperCaseDoc(bool on)
{
    if (!FormulData0)
        return;
    FormulData0->UpperCaseDoc = on;
    if (FormulWindow0) {
        FormulWindow0->UpdateFieldValue();
        FormulWindow0->RepaintPanels();
    }
    AddUndo(QStringLiteral("Teksty WIELKIMI literami"), TUndoKind::Values);
    MenuUpdate(true);
}

void TFormulWindowFrame::SetNoCalc(bool lock)
{
    TFormulEditor* e = FormulEditManager0 ? FormulEditManager0->Editor() : nullptr;
    if (!e || !e->Field() || !FormulEditManager0->IsEdit())
        return;
    TFormulField* box = e->SubField() ? e->SubField() : e->Field();
    box->NoCalc = lock;
    e->SetReadOnly(TFormulWindowEditing::IsFieldLocked(box));
    if (!lock) {
        m_set->CalcAll({}, false);
        m_errPanel->UpdateErrors();
    }
    AddUndo(lockCaption(box), TUndoKind::Values);
    MenuUpdate(false);
    PostFrameAction(10);
    m_editing->UpdateFieldBalloon();
}

void TFormulWindowFrame::DeleteDocument()
{
    TFormulData* d = FormulData0;
    if (!d)
        return;
    if (d->MainDataCount() > 0 || d->SubDataCount() > 0) {
        userPrompts().messageBox({QStringLiteral("Ten dokument należy do zestawu. Aby go usunąć odłącz go od zestawu."),
                                  QStringLiteral("UWAGA!"), mb::Ok | mb::IconError});
        return;
    }
    if (userPrompts().messageBox({QStringLiteral("Czy usunąć ten dokument bez zapisania jego danych?"),
                                  QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion | mb::DefButton2}) == id::No)
        return;
    if (FormulEditManager0)
        FormulEditManager0->StopEdit();
    m_set->RemoveFormul(d, true);
    FModified = true;
    m_set->Modified = true;
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    DocumentsChanged();
    if (TabCount() == 0) {
        SetModified(false);
        m_set->FormulData1().ClipboardClear();
        m_set->FormulData1().Caption.clear();
    }
}

void TFormulWindowFrame::DisconnectSubForm()
{
    TFormulData* d = FormulData0;
    if (!d)
        return;
    if (d->MainDataCount() == 0) {
        userPrompts().messageBox({QStringLiteral("Ten dokument nie jest załączony do żadnego dokumentu więc nie można go "
                                                 "odłączyć!"),
                                  QStringLiteral("UWAGA!"), mb::Ok | mb::IconError});
        return;
    }
    for (TFormulData* main : d->MainDatas())
        if (main->GetPrintedAll(true) &&
            userPrompts().messageBox({QStringLiteral("Niektóre dokumenty w zestawie zostały już wydrukowane.\n\nCzy "
                                                     "odłączyć ten załącznik co może zmienić ich zawartość?"),
                                      QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion}) == id::No)
            return;
    d->SetPrintedAll(true, true);
    m_set->DisconnectFromMainForms(d);
    FModified = true;
    DocumentsChanged();
}

void TFormulWindowFrame::CloseAllDocuments()
{
    if (!StopEdit() || m_set->SaveQuery() == id::Cancel)
        return;
    SetCalcAllErrors(false);
    m_set->RemoveFormuls();
    m_set->SetDataFileName(QString());
    if (OnCloseAllDoc)
        OnCloseAllDoc();
    DocumentsChanged();
    SetModified(false);
    ClearUndo();
    if (OnChangeFormuls)
        OnChangeFormuls();
}

bool TFormulWindowFrame::CanOpenPrint(TFormulData* fd, bool showMessage, QString* errorText)
{
    TFormulData* d = fd ? fd : FormulData0;
    const QString text = PrintErrorText(d);
    if (errorText)
        *errorText = text;
    if (text.isEmpty() || !showMessage)
        return true;
    try {
        if (userPrompts().messageBox({QStringLiteral("UWAGA!\n\n") + text +
                                          QStringLiteral("\n\nAby powrócić i naprawić błędy, naciśnij Tak."),
                                      QStringLiteral("UWAGA!"), mb::YesNo | mb::IconWarning}) != id::Yes)
            return true;
        ShowErrors();
    } catch (...) {
    }
    return false;
}

void TFormulWindowFrame::ShowErrors()
{
    m_errPanel->SetShowingHidden(true);
    MenuUpdate(false);
    m_errPanel->UpdateErrors();
    m_editing->UpdateErrPanelVisibility();
    if (m_errPanel->ErrListBox() && m_errPanel->isVisible())
        m_errPanel->ErrListBox()->setFocus();
}

} // namespace orv
