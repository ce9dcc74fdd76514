// The formula window frame: its widgets built and wired, and the settings it keeps.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "docwindow_ui/window/toolbarflow.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

using namespace frame_detail;

// The list holds plain pointers it doesn't own: each frame adds itself in its constructor and
// takes itself out in its destructor. A frame is listed before its widgets exist, so code walking
// the list can meet one still under construction.
const std::vector<TFormulWindowFrame*>& TFormulWindowFrame::FormulWindowList() { return frames(); }

// The set is built first because the editing object keeps a reference to it. Then come the
// callbacks, the timers, the widgets and last the stored settings, which need the widgets to act
// on. The callbacks capture this frame, so they must not run after it is gone.
TFormulWindowFrame::TFormulWindowFrame(TApliParams* params, QWidget* parent)
    : QWidget(parent), m_params(params), m_set(std::make_unique<TFrame_FormulWindow>(params))
{
    setObjectName(QStringLiteral("FormulWindowFrame"));
    // F1 on the pages is the window's own: the box's help, else the document's.
    setProperty("OwnHelpKey", true);
    // Held by the unique_ptr and also a QObject child of the frame. The destructor resets the
    // pointer while the frame is still whole, and that deletion takes the object off the child
    // list, so it is not deleted twice.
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
    // The host's handler is looked up at each call, so it may be set or replaced after the frame
    // was built.
    m_set->OnChangeFormuls = [this] {
        if (OnChangeFormuls)
            OnChangeFormuls();
    };
    m_set->OnChooseSaveFile = [this](const QString& proposed) {
        // The settings are read each time the dialog opens, so a changed folder, extension or
        // filter counts at once. Of the filter only the part before the first '|' is passed on:
        // "Dane (*.abc)|*.abc" gives "Dane (*.abc)". A cancelled dialog returns an empty string.
        const TFormulWindowSettings& s = FormulWindowSettings();
        return QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz dane"),
                                            QDir(s.LastDataFileDir).filePath(proposed + s.DataFileExt),
                                            s.DataFileSaveFilter.section(u'|', 0, 0));
    };

    m_editing->OnRefreshControls = [this] {
        // These refreshes are deferred by timers, so one may come due during destruction, when the
        // widgets must no longer be touched.
        if (m_destroying)
            return;
        UpdateStatus(true);
        UpdatePagesCombo();
        UpdateCaptions();
        UpdateTree();
        syncTabsVisibility();
        // Called directly because the tab bar signals only a change of index, and here the same
        // tab may still be current. With no tab the index is -1 and there is nothing to show.
        if (CurrentTab() >= 0)
            TabControlChange();
    };
    m_editing->OnUpdateMenuStates = [this] { UpdateMenuStates(); };
    m_editing->OnFieldLockChanged = [this](TFormulField* f) {
        UpdateStatus(true);
        // A lock change gets its own captioned undo step at once, unlike typed values, which wait
        // for UndoTimer.
        AddUndo(lockCaption(f), TUndoKind::Values);
    };
    // The box selector follows the shown tab only; editor moves reported by the managers of other
    // tabs are ignored.
    m_editing->OnEditorMoved = [this](TFormulEditManager* m) {
        if (m == FormulEditManager0)
            UpdateFieldSelector();
    };
    m_editing->OnPostFrameAction = [this](int action, TFormulField* box) { PostFrameAction(action, {}, box); };
    m_editing->OnAfterChangeValue = [this] {
        UpdateStatus(true);
        // Each start() begins the 10 ms wait again, so values committed in quick succession end in
        // a single undo step, taken after the last of them.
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
        // Adding n - 1 steps back without a negative remainder. With three tabs, back from 0 is (0
        // + 2) % 3 = 2, and forward from 2 is (2 + 1) % 3 = 0. The check for n == 0 above also
        // keeps the division valid.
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
        // The hook's result says whether the note changed; without a change no undo step is added.
        const bool changed = FormulWindowHooks().NoteExec(*this, m, f);
        if (changed)
            AddUndo(QStringLiteral("Notatka"), TUndoKind::Values);
        return changed;
    };
    m_editing->OnShowFieldHelp = [this](TFormulField* f) {
        // && binds tighter than ?:, so the box is dereferenced only when the hook is set and f is
        // not null; otherwise the answer is false, no help shown.
        return FormulWindowHooks().DocumentHelp && f ? FormulWindowHooks().DocumentHelp(*this, f->FormulData(), f)
                                                     : false;
    };
    m_editing->OnHelpToDoc = [this] {
        // Goes through the menu item, so the key and the menu share one command and one enabled
        // state.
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
        // Both conditions are tested when the timer fires, so the host can still install the hook
        // or switch the question off during the first second.
        if (!FAutoUpdateActive || !FormulWindowHooks().UpdateQuestion)
            return;
        // The question waits until the window is active.
        if (window() != QApplication::activeWindow()) {
            // The timer is single-shot, so it is started again here and looks once a second until
            // the window is active. Once the question is asked it is not restarted.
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
    // Must come before the loop below: the four tool-bar pointers are null until the bars are
    // built.
    buildToolBars();
    for (QToolBar* b : {tb_Buttons, tb_GoToPage, tb_GoToField, tb_Scale})
        bars->addWidget(b);

    // The outer splitter has the tree over the page icons on its left, and on its right the tab
    // bar over Splitter1, which divides the page views from the error panel.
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
    // The signal also comes when code changes the current index or adds the first tab, not just on
    // a click.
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
    // Room for two lines of text plus 8 pixels: a line spacing of 16 gives a minimum of 40.
    m_errPanel->setMinimumHeight(2 * m_errPanel->fontMetrics().lineSpacing() + 8);
    // The height is kept only while the panel shows, since a hidden panel's height is not one the
    // user chose. The destructor writes it to the store.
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
            // The key records hiding, not showing, so a store without it leaves the status line
            // visible.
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
        // A missing or negative height becomes 0, which stands for the default of a few lines.
        m_editing->ErrPanelHeight = std::max(0, param(QStringLiteral("ErrPanelH")).toInt());
        const QVariant hints = param(QStringLiteral("FieldsHints"));
        // Descriptions are on unless the store plainly says no: a missing or empty value counts as
        // on, while "0" or "false" turns them off.
        SetFieldsHints(!hints.isValid() || hints.toString().isEmpty() || hints.toBool());
        const int w = param(QStringLiteral("IconsWidth")).toInt();
        if (w > 0)
            m_iconsWidth = w;
        // A missing or unreadable value reads as 0 and ends as 1, the default; 9 is cut to 4.
        FIconsPos = std::clamp(param(QStringLiteral("IconsPos")).toInt(), 0, 4);
        if (FIconsPos == 0)
            FIconsPos = 1;
    }
    applyIconsLayout();
    UpdateFont();
    // The store is asked first whether the key exists, because a missing value would convert to
    // false and hide the icons on a first start.
    if (m_params && m_params->GetParam(QStringLiteral("IconsVisible")).isValid() &&
        !param(QStringLiteral("IconsVisible")).toBool())
        SetIconsVisible(false);
    if (param(QStringLiteral("IconsInForm")).toBool())
        SetIconsToWindow(true);
    // The splitter shares out its real width in proportion to these numbers, so 800 is a weight
    // for the page side, not a width it must have.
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

// The order matters: handlers are cut off first, then settings are saved while the widgets can
// still be measured, then the documents go, then the editing object, and last the frame leaves the
// shared list.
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
    // The width is stored only while the icons are visible inside the frame; hidden or in their
    // own window, the panel's width says nothing about the splitter, and the earlier value stays.
    if (m_params && IconsVisible() && !m_iconForm)
        setParam(QStringLiteral("IconsWidth"), p_Icon->width());
    if (m_params && m_editing->ErrPanelHeight > 0)
        setParam(QStringLiteral("ErrPanelH"), m_editing->ErrPanelHeight);
    if (m_iconForm) {
        // The icon window's place for next time; the panel goes with the frame.
        const QRect r = m_iconForm->geometry();
        // One string holds the whole place: left 10, top 20, width 200 and height 600 give
        // "FL=10,FT=20,FW=200,FH=600".
        setParam(QStringLiteral("IconsForm"),
                 QStringLiteral("FL=%1,FT=%2,FW=%3,FH=%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()));
    }
    // Documents are removed while the editing object still exists, because the set's callbacks
    // lead back into this frame. The editing object goes next, ahead of the set it refers to.
    m_set->RemoveFormuls();
    m_editing.reset();
    auto& list = frames();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // This frame is already off the list, so only the remaining windows refresh their menus.
    for (TFormulWindowFrame* f : list)
        f->MenuUpdate(false);
}

// Without a store the result is an invalid QVariant, which converts to 0, false or an empty
// string, so callers need no check of their own unless the default differs.
QVariant TFormulWindowFrame::param(const QString& key) const
{
    return m_params ? m_params->GetParam(key) : QVariant();
}

// Without a store the value is dropped silently.
void TFormulWindowFrame::setParam(const QString& key, const QVariant& value)
{
    if (m_params)
        m_params->SetParam(key, value);
}

} // namespace orv
