// Moving between pages and boxes, and the focus given back to the page.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QComboBox>

namespace orv {

// Lists one entry per panel of the current view, holding the page that panel shows: two panels on
// pages 4 and 5 give "4" and "5". With no view the list stays empty, and the selector and both
// arrows are disabled; a single entry disables only the arrows.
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

// Finds the current page by its text, not by its position. A page missing from the list gives
// index -1, which leaves nothing selected.
void TFormulWindowFrame::SelectCurrentPageItem()
{
    if (!FormulWindow0)
        return;
    // While this flag is set, the selector's activated handler returns at once, so showing the
    // page cannot turn into a jump to it.
    NoClick_l_Pages = true;
    l_Pages->setCurrentIndex(l_Pages->findText(QString::number(FormulWindow0->ActivePage())));
    NoClick_l_Pages = false;
}

void TFormulWindowFrame::PrevPage()
{
    const int i = l_Pages->currentIndex();
    if (i > 0) {
        // setCurrentIndex() does not emit activated(), so the signal is sent by hand to run the
        // same page jump as a user's pick.
        l_Pages->setCurrentIndex(i - 1);
        emit l_Pages->activated(i - 1);
    }
    giveFocusBack();
}

void TFormulWindowFrame::NextPage()
{
    const int i = l_Pages->currentIndex();
    // With three entries, index 2 is the last and goes no further; index -1, when nothing is
    // selected, moves to entry 0.
    if (i + 1 < l_Pages->count()) {
        l_Pages->setCurrentIndex(i + 1);
        emit l_Pages->activated(i + 1);
    }
    giveFocusBack();
}

void TFormulWindowFrame::UpdateFieldsCombo()
{
    const QSignalBlocker block(l_Fields);
    // clear() also wipes the typed text, so it is kept here and put back once the list is
    // refilled.
    const QString text = l_Fields->currentText();
    l_Fields->clear();
    if (FormulData0)
        for (const auto& [name, box] : FormulData0->GetFieldList())
            l_Fields->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(box)));
    l_Fields->setEnabled(l_Fields->count() > 0);
    l_Fields->setEditText(l_Fields->count() > 0 ? text : QString());
}

// Shows the box being edited in the selector. Without an edit in progress the selector keeps what
// it had.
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
    // Matching is exact and by case, so a partly typed name finds nothing and merely ends the
    // current edit.
    const int i = l_Fields->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        FormulEditManager0->StopEdit();
        return;
    }
    l_Fields->setCurrentIndex(i);
    auto* box = reinterpret_cast<TFormulField*>(l_Fields->itemData(i).value<quintptr>());
    try {
        // If the move to the box throws, the keyboard is first returned to the editor and the
        // error then goes on to the caller.
        FormulEditManager0->EditToField(box->Symbol(), box->SubSymbol());
    } catch (...) {
        FormulEditManager0->SetFocus();
        throw;
    }
}

void TFormulWindowFrame::giveFocusBack() { Activated(); }

// Gives the keyboard to the open box editor if there is one, otherwise to the page view, provided
// that it is visible.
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

} // namespace orv
