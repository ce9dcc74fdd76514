// Actions posted to run once the current event is done.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/engine/formulcalc.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>

namespace orv {

// Takes the document and the symbols out of the box now and doesn't keep the box pointer, because
// the box may be gone by the time the action runs. The method and the box are needed only by some
// actions.
void TFormulWindowFrame::PostFrameAction(int action, std::function<void()> method, TFormulField* box)
{
    TFormulData* doc = box ? box->FormulData() : nullptr;
    const QString symbol = box ? box->Symbol() : QString();
    const QString sub = box ? box->SubSymbol() : QString();
    // With the frame as context, Qt drops the queued call if the frame is destroyed first.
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
                // Reached only if the document is still in the set and its calculator is a
                // TPITFormulCalc; the box is named by its symbols.
                c->FieldFunctionExec(symbol, subSymbol);
                m_errPanel->UpdateErrors();
            }
        break;
    case 5:
        if (QAction* a = Action(QStringLiteral("menu_OpenAdder")))
            a->trigger();
        break;
    case 7:
        // Sets the buttons from the frame's real state: an FColCount of 2 checks the second one, 1
        // clears it.
        Action(QStringLiteral("b_Icons"))->setChecked(IconsVisible());
        Action(QStringLiteral("b_ColCount"))->setChecked(FColCount > 1);
        break;
    case 8:
        m_iconView->SetScale(kFitWidth);
        UpdateIconView();
        break;
    case 10:
        // Looked up when the action runs, since the edit may have ended after posting.
        if (FormulEditManager0 && FormulEditManager0->Editor())
            FormulEditManager0->Editor()->UpdateToolbar();
        break;
    // Numbers without a case do nothing.
    default:
        break;
    }
}

} // namespace orv
