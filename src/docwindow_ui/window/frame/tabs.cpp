// The tabs of the set's documents, the tree beside them and their captions.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>

namespace orv {

using namespace frame_detail;

// Builds the view of one document and appends it to m_tabViews and TabControl together. The two
// must stay in step, because a tab's index is used directly as the index of its view.
void TFormulWindowFrame::createView(TFormulData* doc)
{
    auto* view = new TFormulScrollBox(m_viewStack);
    view->ColCount = FColCount;
    view->AutoScroll = true;
    // Room above the first page for its number.
    view->TopMarg = 26;
    view->SetPageNumberTemplate(QStringLiteral("Strona %s z %s"));
    view->SetScale(m_params ? InitialViewScale(m_params) : 100.0);
    // Scrolling can change the current page and move the edited box on screen, so the thumbnails,
    // the page selector and the balloon follow it.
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
        // The first tab added to an empty bar becomes current at once. Blocking the signal keeps a
        // tab change from running before m_editing knows the view.
        const QSignalBlocker block(TabControl);
        TabControl->addTab(QString::number(TabControl->count() + 1));
    }
    m_editing->AddView(doc, view);
}

// Takes a document's view out of every place that refers to it, and deletes the view last. A
// document without a view only goes through RemoveView() and the refresh.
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
        // The current view, document and edit manager are cleared together, as the rest of the
        // frame tests any one of them before using it.
        if (FormulWindow0 == view) {
            FormulWindow0 = nullptr;
            FormulData0 = nullptr;
            FormulEditManager0 = nullptr;
        }
        // The side panels may show the same document, so they let go of it too.
        if (m_iconView->FormulData() == doc)
            m_iconView->SetFormulData(nullptr);
        if (m_errPanel->FormulData() == doc)
            m_errPanel->SetFormulData(nullptr);
        m_viewStack->removeWidget(view);
        view->hide();
        view->SetFormulData(nullptr);
        // Deletion waits for the event loop, so a call still running inside the view can return
        // first.
        view->deleteLater();
        break;
    }
    // While the frame is being destroyed its controls are not refreshed.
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

// Views without a document are left out, so a position in this list can be lower than the tab's
// index.
QVector<TFormulData*> TFormulWindowFrame::TabOrder() const
{
    QVector<TFormulData*> order;
    for (TFormulScrollBox* v : m_tabViews)
        if (v->FormulData())
            order << v->FormulData();
    return order;
}

// The test of doc matters: a view may hold no document, and a null argument must not match it.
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
    // The tab bar signals only a real change of index, so choosing the tab already current calls
    // the handler directly to refresh it.
    if (TabControl->currentIndex() != i)
        TabControl->setCurrentIndex(i); // runs the tab change
    else
        TabControlChange();
}

// Makes the current tab's view, document and edit manager those of the frame, then refreshes
// everything that depends on them. It also serves as a plain refresh when the tab has not changed.
void TFormulWindowFrame::TabControlChange()
{
    if (m_destroying)
        return;
    // Override cursors are stacked, so this needs the matching restore near the end; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // FormulEditManager0 still belongs to the tab being left, so a changed box is entered into its
    // own document before the pointers move on.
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
        // Focus already on the view or within it, for example in its box editor, is left where it
        // is.
        if (!(focus && (focus == view || view->isAncestorOf(focus))) && view->isVisible())
            view->setFocus();
        // SetColCount() changes only the view on show; the others catch up here when their tab is
        // chosen.
        if (view->ColCount != FColCount) {
            view->ColCount = FColCount;
            if (view->Scale() != kFitWidth)
                view->UpdatePanelsScale(0);
            view->UpdatePanelsPosition();
        }
        UpdateStatus(true);
    }
    // These read the frame's current view and document, so they run only after the assignments
    // above. The box list is filled before UpdateFieldSelector() looks up the edited box in it.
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
            // Setting the same node again is skipped, and the search stops at the first match.
            if (tree_formul->currentItem() != *it)
                tree_formul->setCurrentItem(*it);
            break;
        }
    QApplication::restoreOverrideCursor();
    MenuUpdate(false);
}

// Brings the tabs and m_tabViews into the order given by orv::SortTabs(), moving both in the same
// way. Signals are blocked, so no tab change runs while the two lists differ.
void TFormulWindowFrame::SortTabs()
{
    const QVector<TFormulData*> order = orv::SortTabs(TabOrder());
    const QSignalBlocker block(TabControl);
    // The current view is kept by pointer, since its index may change with every move.
    TFormulScrollBox* current = TabView(CurrentTab());
    for (int k = 0; k < order.size(); ++k) {
        TFormulScrollBox* v = FindWindowByFormulData(order[k]);
        // Places before k are already final, so the view is found at k or later. With tabs A, B, C
        // and the wanted order C, A, B, step 0 moves C from 2 to 0, and steps 1 and 2 find A and B
        // already in place.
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

// A tab with an active document shows its short caption, any other its number counted from 1.
// Numbers depend on position, so this follows the sorting.
void TFormulWindowFrame::UpdateCaptions()
{
    for (int i = 0; i < TabCount(); ++i) {
        const TFormulData* d = TabDocument(i);
        TabControl->setTabText(i, d && d->Active() ? d->GetShortCaption(true) : QString::number(i + 1));
    }
    UpdatePagesCombo();
    UpdateFieldsCombo();
}

// Rebuilds the tree from the tabs. It uses their captions, so UpdateCaptions() has to run first.
// Painting is switched off meanwhile to avoid showing the tree half filled.
void TFormulWindowFrame::UpdateTree()
{
    tree_formul->setUpdatesEnabled(false);
    tree_formul->clear();
    QStringList captions;
    for (int i = 0; i < TabCount(); ++i)
        captions << TabCaption(i);
    const QVector<TFormTreeNode> nodes = BuildFormTree(TabOrder(), captions);
    // A std::function held by name, because the lambda calls itself for the children of each node.
    std::function<void(QTreeWidgetItem*, const TFormTreeNode&)> add = [&](QTreeWidgetItem* parent,
                                                                          const TFormTreeNode& n) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_formul);
        item->setText(0, n.text);
        // The node keeps its document's address, so the tree must be rebuilt when documents are
        // removed.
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

void TFormulWindowFrame::syncTabsVisibility()
{
    // A single document needs no tabs, so the bar stays hidden then even when switched on.
    TabControl->setVisible(FTabsVisible && TabCount() > 1);
}

void TFormulWindowFrame::SetTabsVisible(bool on)
{
    FTabsVisible = on;
    syncTabsVisibility();
}

// Brings the frame up to date after documents were added, removed or replaced. The order counts:
// sorting fixes the numbers used in captions, and the tree takes its texts from the captions.
void TFormulWindowFrame::DocumentsChanged()
{
    SortTabs();
    UpdateStatus(true);
    UpdateCaptions();
    UpdateTree();
    syncTabsVisibility();
    // With no tab chosen yet the first one is selected; otherwise the current tab is refreshed,
    // since its document may be another one now.
    if (CurrentTab() < 0 && TabCount() > 0)
        SelectTab(0);
    else
        TabControlChange();
    // A document opened with the scale last used for its form.
    if (m_params && param(QStringLiteral("BeginDocScaleId")).toInt() == 3)
        for (TFormulScrollBox* v : m_tabViews)
            if (v->FormulData()) {
                // Reads back what storeScale() saved under the same key. A missing or zero value
                // leaves the view's scale alone.
                const QVariant s = param(QStringLiteral("LDS_") + v->FormulData()->ProjectSymbol);
                if (s.isValid() && s.toDouble() != 0)
                    v->SetScale(ClampScale(s.toDouble()));
            }
    UpdateScaleSelector();
    MenuUpdate(false);
}

} // namespace orv
