// The menus' states and the window list of the view menu.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStatusBar>

namespace orv {

using namespace frame_detail;

// Rebuilds the changing tail of the view menu: the open windows, if there are several, then the
// tabs of this frame. The fixed items from buildMenus() are not touched, since only actions in
// ViewMenuList are removed.
void TFormulWindowFrame::updateViewMenu()
{
    for (QAction* a : std::as_const(ViewMenuList)) {
        m_viewMenu->removeAction(a);
        // Removed from the menu at once, but deleted only when control is back in the event loop,
        // so an action still busy with its signal is not destroyed under it.
        a->deleteLater();
    }
    ViewMenuList.clear();
    // Each added action must also enter the list, or the next rebuild would leave it in the menu
    // and add it again.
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
            // The window is the receiver, so Qt drops the connection when it is destroyed and the
            // captured pointer goes out of use with it.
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
        // The index is fixed when the action is made. It fits the tabs because the list is rebuilt
        // whenever the menu opens.
        connect(a, &QAction::triggered, this, [this, i] { SelectTab(i); });
        add(a);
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

// Sets texts, marks and enabled states from four facts: whether there are tabs, whether the set is
// read-only, whether a box is being edited and which one. It changes no data. buildMenus() must
// have run, as several actions are used without a null test.
void TFormulWindowFrame::UpdateMenuStates()
{
    const bool tabs = TabCount() > 0;
    const bool ro = ReadOnly();
    TFormulEditManager* m = FormulEditManager0;
    TFormulEditor* e = m ? m->Editor() : nullptr;
    // All four parts are needed, so box is null unless an editor with a field is at work. The
    // tests of box below rely on that.
    const bool editing = m && m->IsEdit() && e && e->Field();
    TFormulField* box = editing ? (e->SubField() ? e->SubField() : e->Field()) : nullptr;
    // A name without an action is passed over, so names that buildMenus() does not make, such as
    // b_ZoomIn, may stand in the lists.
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
    // Saving under another name needs one of three signs: a data file name, a DBFormulName entry
    // or a true BylZapisZewnetrzny. Without any of them the command is disabled, while menu_Save
    // does not ask for one.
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
    // Without an edited box the mark is cleared and the text goes back to locking.
    lock->setChecked(box && box->NoCalc);
    lock->setText(box && box->NoCalc ? QStringLiteral("Odblokuj obliczanie pola")
                                     : QStringLiteral("Zablokuj obliczanie pola"));
    set("menu_Notes", FormulData0 && !ro);
    set("menu_HelpToDoc1", FormulData0 && !FormulData0->HelpIndexFileName.isEmpty());
    set("menu_Calendar", editing && m->IsCalendarEdit() && !ro);
    // The list box may be missing, in which case both marks are off.
    Action(QStringLiteral("m_HiddenErr"))->setChecked(m_errPanel->ErrListBox() && m_errPanel->ErrListBox()->ShowingHidden);
    Action(QStringLiteral("m_InfoErr"))->setChecked(m_errPanel->ErrListBox() && m_errPanel->ErrListBox()->ShowingInfo);
    Action(QStringLiteral("m_HideStatusbar"))->setChecked(m_statusBar->isHidden());
    Action(QStringLiteral("m_Icons"))->setChecked(IconsVisible());
    // NoSave takes both commands out of the menu altogether, apart from the enabling above.
    Action(QStringLiteral("menu_Save"))->setVisible(!m_set->NoSave);
    Action(QStringLiteral("menu_SaveAs"))->setVisible(!m_set->NoSave);
}

} // namespace orv
