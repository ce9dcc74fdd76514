// The edit menu's states and the pages' pop-up menu built from the edit and document menus.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/frame/framesupport.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>

namespace orv {

using namespace frame_detail;

namespace {

// A copy of every item of a menu at the end of another: same caption,
// handler (the source item is triggered), visibility, state and image.
void copyMenuItems(const QMenu& from, QMenu& to)
{
    // Works down the source menu in order, calling itself for submenus, so the copy keeps the same
    // nesting.
    for (QAction* a : from.actions()) {
        if (a->isSeparator()) {
            to.addSeparator();
            continue;
        }
        // A submenu's visibility and state belong to its menuAction(), so they are set there and
        // not on the QMenu.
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
        // The copy holds no handler of its own: it triggers the source, so a choice in either menu
        // runs the same code. With the source as context object the connection ends when the
        // source is destroyed, and the QPointer guards the call as well.
        QObject::connect(copy, &QAction::triggered, a, [source = QPointer<QAction>(a)] {
            if (source)
                source->trigger();
        });
    }
}

} // namespace

// Sets the edit actions from whichever edit has the focus. With none focused, all six are
// disabled, since every condition starts from e.
void TFormulWindowFrame::updateEditMenu()
{
    const FocusedEdit e = FocusedEdit::find();
    const bool sel = e && e.hasSelection();
    Action(QStringLiteral("menu_Undo"))->setEnabled(e && e.canUndo());
    Action(QStringLiteral("menu_Cut"))->setEnabled(sel);
    Action(QStringLiteral("menu_Copy"))->setEnabled(sel);
    Action(QStringLiteral("menu_Del"))->setEnabled(sel);
    // Only text counts for pasting: a clipboard holding just an image leaves this disabled.
    Action(QStringLiteral("menu_Paste"))->setEnabled(e && !QApplication::clipboard()->text().isEmpty());
    Action(QStringLiteral("menu_SelectAll"))->setEnabled(e && !e.empty());
}

// Rebuilds the pop-up menu from nothing. The states must be settled before the copying, because
// the copies take over each action's state at that moment and do not follow later changes.
void TFormulWindowFrame::FormulMenuPopup()
{
    FormulMenu->clear();
    updateEditMenu();
    if (const FocusedEdit e = FocusedEdit::find()) {
        bool readOnly = e.readOnly();
        // The box editor: what counts is whether the box may be typed in.
        if (FormulEditManager0 && FormulEditManager0->Editor()
            && FormulEditManager0->Editor()->Control() == e.widget()) {
            // The sub-box, when there is one, decides instead of the box that holds it. With
            // neither, the edit counts as writable.
            const TFormulField* f = FormulEditManager0->EditSubField() ? FormulEditManager0->EditSubField()
                                                                       : FormulEditManager0->EditField();
            readOnly = f && (f->NoCalc || f->NoEdit());
        }
        // Replaces what updateEditMenu() set for these three: here only the right to type decides.
        for (const char* name : {"menu_Cut", "menu_Paste", "menu_Del"})
            Action(QString::fromLatin1(name))->setEnabled(!readOnly);
    }
    if (const QMenu* edit = findChild<QMenu*>(QStringLiteral("menu_Edit")))
        copyMenuItems(*edit, *FormulMenu);
    FormulMenu->addSeparator();
    if (const QMenu* doc = findChild<QMenu*>(QStringLiteral("menu_Formul")))
        copyMenuItems(*doc, *FormulMenu);
}

} // namespace orv
