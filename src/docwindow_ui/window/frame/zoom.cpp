// The scale of the pages and the number of their columns.
#include "docwindow_ui/window/formulwindowframe.h"

#include "docwindow/window/windowrules.h"
#include "docwindow_ui/window/windowhooks.h"
#include "foundation/text/formatsettings.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QAction>
#include <QComboBox>

#include <algorithm>

namespace orv {

// Reloads the user's scale and the list from the settings. A missing or zero user scale becomes
// 100, and it is set before UpdateScaleSelector() compares it with the view.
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

// Makes the selector and the fit button show the view's real scale. Without a view nothing is
// selected and the button is unchecked.
void TFormulWindowFrame::UpdateScaleSelector()
{
    // Makes ScaleChosen() return at once, so updating the display never counts as a choice.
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
    // Entry 1 holds the user's scale, so its text is rewritten in place and the selection put
    // back. A list not yet filled is left alone.
    if (l_Scale->count() > 1) {
        const QSignalBlocker block(l_Scale);
        const int sel = l_Scale->currentIndex();
        l_Scale->setItemText(1, floatToStrFixed(static_cast<long double>(x), 15, 1, u',') + QStringLiteral(" %"));
        l_Scale->setCurrentIndex(sel);
    }
}

// Always keeps the scale as the last one used. With setting 3 it is also kept under the document's
// ProjectSymbol, from which DocumentsChanged() restores it.
void TFormulWindowFrame::storeScale(double scale)
{
    if (FormulData0 && param(QStringLiteral("BeginDocScaleId")).toInt() == 3)
        setParam(QStringLiteral("LDS_") + FormulData0->ProjectSymbol, scale);
    setParam(QStringLiteral("LastScale"), scale);
}

// Turns the chosen entry into a scale, applies it and stores it.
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
            // A declined dialog sets the selector back to the view's scale, and nothing is applied
            // or stored. Where no dialog is installed, the user's scale is applied as it stands.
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
    // Runs after SetScale(), because it reads the scale back from the view.
    UpdateScaleSelector();
    giveFocusBack();
}

void TFormulWindowFrame::ZoomIn() { zoomBy(1); }

void TFormulWindowFrame::ZoomOut() { zoomBy(-1); }

// Zooms one step in or out, and the result becomes the user's scale. At 100 with a step of 15,
// ZoomStep() is given 100 and 15 for zooming in, or 100 and -15 for zooming out.
void TFormulWindowFrame::zoomBy(int direction)
{
    l_Scale->setCurrentIndex(1);
    if (!FormulWindow0)
        return;
    // From the fitted width, the scale actually shown.
    const double shown = FormulWindow0->Scale() < 0 && FormulWindow0->PanelCount() > 0
                             ? FormulWindow0->Panel(0)->ScaleX()
                             : FormulWindow0->Scale();
    // A step that is missing, zero or negative in the settings counts as 15.
    const double step = param(QStringLiteral("ScaleStep")).toDouble() > 0 ? param(QStringLiteral("ScaleStep")).toDouble()
                                                                           : 15;
    FormulWindow0->SetScale(ZoomStep(shown, direction * step));
    // The scale is read back from the view, so what is remembered is what the view holds.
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
    // Setting the index by code does not emit activated(), so ScaleChosen() does not run and the
    // scale is applied and stored below.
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
    // Only 1 or 2 columns are possible: 0 or -3 gives 1, and 5 gives 2.
    FColCount = n <= 0 ? 1 : std::min(n, 2);
    if (QAction* a = Action(QStringLiteral("m_2Cols")))
        a->setChecked(FColCount > 1);
    if (QAction* a = Action(QStringLiteral("b_ColCount")))
        a->setChecked(FColCount > 1);
    // Only the view on show is laid out again, and only if its count differs; TabControlChange()
    // sees to the others when they are opened.
    if (FormulWindow0 && FormulWindow0->ColCount != FColCount) {
        FormulWindow0->ColCount = FColCount;
        FormulWindow0->UpdatePanelsScale(0);
        FormulWindow0->UpdatePanelsPosition();
        UpdateIconView();
        giveFocusBack();
    }
    setParam(QStringLiteral("ColCount"), FColCount);
}

} // namespace orv
