// TPrinterFrame: the main button, the visible page and the controls following the state.
#include "printmodule_ui/printwindow.h"

#include "printmodule_ui/framecorrections.h"
#include "printmodule_ui/frameicons.h"
#include "printmodule_ui/window/windowparts.h"

#include "printdef/model/formuls.h"
#include "printmodule/document/printdocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>

namespace orv::print {

using windowparts::kActionCaptions;

// Keeps the controls in step with FState. UpdateFrame copies the state into the controls and ends
// by repainting the viewer; the page methods change FVisiblePage or the page list and then call
// it. Setting controls emits signals, so IsUpdateFrame marks that time and stops a nested run.
// FVisiblePage is a zero-based page index, which visibleSheet turns into the sheet the viewer
// draws. Execute first takes over a page list still being typed, so that the default action works
// on it, and closes only if that action returns true.
void TPrinterFrame::Execute()
{
    commitPages();
    if (FState.RunDefaultAction() && OnClose)
        OnClose();
}

// Applies the typed page list at once. It does nothing while UpdateFrame is writing the box, or
// when the user has not changed the text.
void TPrinterFrame::commitPages()
{
    if (IsUpdateFrame || !e_Pages->isModified())
        return;
    FPagesTimer->stop();
    // Text that is refused stays marked as modified, so UpdateFrame leaves it in the box for
    // correction as long as the box has the focus.
    if (FState.ApplyPagesText(e_Pages->text()))
        e_Pages->setModified(false);
    UpdateFrame();
}

// A negative sheet means that the page is not among those to print; UpdateFrame then hides the
// preview.
int TPrinterFrame::visibleSheet() { return FState.SheetOfPage(FVisiblePage); }

void TPrinterFrame::repaintViewer()
{
    PrintDocumentViewer->SheetIndex = visibleSheet();
    PrintDocumentViewer->UpdateAndRepaint(false);
}

// Steps through the list of pages to print, blanks left out, and not through page numbers. With
// pages 0, 2 and 4 listed, a step of 1 from 2 goes to 4, and a further one stays there. If the
// current page is not listed, any step goes to the first one.
void TPrinterFrame::StepVisiblePage(int step)
{
    std::vector<int> indexes;
    for (const TRPagesToPrint& p : FState.PagesToPrint())
        if (!p.EmptyPage)
            indexes.push_back(p.PageIndex);
    const auto it = std::find(indexes.begin(), indexes.end(), FVisiblePage);
    if (indexes.empty())
        return;
    long at = it == indexes.end() ? 0 : long(it - indexes.begin()) + step;
    at = std::clamp(at, 0L, long(indexes.size()) - 1);
    SetVisiblePageIndex(indexes[size_t(at)]);
}

void TPrinterFrame::SetVisiblePageIndex(int index)
{
    FVisiblePage = index;
    UpdateFrame();
}

void TPrinterFrame::rebuildVisiblePages()
{
    e_VisiblePage->clear();
    bool found = false;
    for (const TRPagesToPrint& p : FState.PagesToPrint()) {
        if (p.EmptyPage)
            continue;
        // The user sees PageNo, while the item carries PageIndex, the value that FVisiblePage is
        // compared with.
        e_VisiblePage->addItem(QString::number(p.PageNo), p.PageIndex);
        if (p.PageIndex == FVisiblePage) {
            e_VisiblePage->setCurrentIndex(e_VisiblePage->count() - 1);
            found = true;
        }
    }
    // Falls back to the first listed page only when the index lies past the last page, such as 5
    // with 3 pages. A page that exists but is not listed stays current, so that UpdateFrame can
    // say so.
    if (!found && e_VisiblePage->count() > 0 && FVisiblePage >= FState.MaxPageNum()) {
        FVisiblePage = e_VisiblePage->itemData(0).toInt();
        e_VisiblePage->setCurrentIndex(0);
    }
}

void TPrinterFrame::UpdateFrame()
{
    if (IsUpdateFrame)
        return;
    IsUpdateFrame = true;
    // Profiles.
    c_Printers->clear();
    for (const TRProfileInfo& p : FState.Profiles())
        c_Printers->addItem(p.Name);
    c_Printers->setCurrentIndex(FState.ProfileIndex());
    // Documents: "Wszystkie" and a tab a document.
    while (tc_Document->count() > 0)
        tc_Document->removeTab(0);
    afi2::TAFI2Formuls* set = FState.Formuls();
    // Without a set the count is 0, so the loop below never touches the null pointer.
    const int docs = set ? set->FormulDataCount() : 0;
    if (docs > 1)
        tc_Document->addTab(QStringLiteral("Wszystkie"));
    for (int i = 0; i < docs; ++i) {
        const QString caption = set->FormulData(i)->FTitleShort;
        tc_Document->addTab(caption.isEmpty() ? set->FormulData(i)->ID() : caption);
    }
    // With several documents the tab for all of them takes place 0, so document 2 is on tab 3 and
    // an index of -1 selects the first tab.
    tc_Document->setCurrentIndex(docs > 1 ? FState.FormulDataIndex() + 1 : 0);
    tc_Document->setVisible(docs > 0);
    updateTabIcons();
    // Pages and options.
    if (!e_Pages->hasFocus() || !e_Pages->isModified()) {
        // Skipped while the user is typing: a changed text in a focused box would be lost.
        e_Pages->setText(FState.PagesText());
        e_Pages->setModified(false);
    }
    // Must run before visibleSheet is read below, as it may change FVisiblePage.
    rebuildVisiblePages();
    c_DualModePage->setChecked(FState.DualPageMode());
    // The boxes follow the list itself: a list of the user's own order shows grey.
    const TPrinterFrameState::TArrangementBoxes boxes = FState.ArrangementBoxes();
    auto show = [](QCheckBox* box, TPrinterFrameState::TBoxState s) {
        // Three states are allowed just while the box is grey; otherwise a click goes between
        // checked and unchecked.
        box->setTristate(s == TPrinterFrameState::TBoxState::Grey);
        box->setCheckState(s == TPrinterFrameState::TBoxState::Grey      ? Qt::PartiallyChecked
                           : s == TPrinterFrameState::TBoxState::Checked ? Qt::Checked
                                                                         : Qt::Unchecked);
    };
    show(c_OddFirst, boxes.OddFirst);
    show(c_EvenInReverseOrder, boxes.EvenInReverseOrder);
    show(c_StopPages, boxes.StopPages);
    c_OddFirst->setEnabled(!FState.DualPageMode());
    c_EvenInReverseOrder->setEnabled(!FState.DualPageMode());
    c_DocsSeparate->setChecked(FState.FormulsSeparate);
    // The visible sheet.
    const int sheet = visibleSheet();
    const TPagesSetup& setup = FState.NewPagesSetup();
    const TPageScaleMethod method = setup.PageScaleMethod(sheet);
    rb_AutoAdjust->setChecked(method == psm_auto);
    rb_OrginalSize->setChecked(method == psm_orginal);
    rb_InScale->setChecked(method == psm_scale);
    rb_fitToPages->setChecked(method == psm_Justify || method == psm_ProportionalJustify);
    c_proportional->setEnabled(rb_fitToPages->isChecked());
    // Under another method the box keeps its last value, ready for when fitting is chosen again.
    if (rb_fitToPages->isChecked())
        c_proportional->setChecked(method == psm_ProportionalJustify);
    e_Scale->setEditText(method == psm_scale ? QString::number(setup.LargePageScale(sheet).scaleX) : QString());
    const int angle = setup.LargePageAngle(sheet);
    // The angle is in tenths of a degree: 2700 gives index 3, the 270 degree entry. An angle that
    // is not a quarter turn leaves the list as it was.
    if (angle % 900 == 0 && angle >= 0 && angle < 3600)
        cb_PageAngle->setCurrentIndex(angle / 900);
    // The state holds hundredths of the unit shown, so 250 shows as 2. The second argument picks
    // the page on the sheet: 0 the first, 1 the second.
    e_MoveHorz->setValue(setup.PagePosCorrect(sheet, 0).x() / 100);
    e_MoveVert->setValue(setup.PagePosCorrect(sheet, 0).y() / 100);
    b_DuoPageMarg->setEnabled(FState.DualPageMode());
    // Leaving dual page mode closes the second page's panel, and the button gets back the caption
    // for a closed panel.
    if (!FState.DualPageMode() && p_DuoPageParams->isVisible()) {
        p_DuoPageParams->hide();
        b_DuoPageMarg->setText(QStringLiteral("strona obok ->"));
    }
    e_MoveHorzDuoPage->setValue(setup.PagePosCorrect(sheet, 1).x() / 100);
    e_MoveVertDuoPage->setValue(setup.PagePosCorrect(sheet, 1).y() / 100);
    PrinterPtr printer = FState.Printer();
    const unsigned caps = printer->Capabilities();
    r_Landscape->setEnabled(caps & pcOrientation);
    r_Portrait->setChecked(printer->Orientation() == TPrinterOrientation::poPortrait);
    r_Landscape->setChecked(printer->Orientation() == TPrinterOrientation::poLandscape);
    e_CopiesCount->setEnabled(caps & pcCopies);
    // A printer that cannot make copies shows 1, while the number in the state is kept.
    e_CopiesCount->setValue((caps & pcCopies) ? FState.CopiesNum : 1);
    c_Collate->setChecked(FState.CopiesCollate);
    c_Collate->setEnabled((caps & pcCollation) && FState.CopiesNum > 1);
    // Layers.
    const QStringList layers = FState.Layers();
    const QStringList visible = LayerSymbols(FState.VisibleLayersSymbols);
    cb_Layers->clear();
    for (const QString& l : layers) {
        // A layer reads "symbol=name": "A=Ramka" shows Ramka and keeps A as its data. Without a
        // name the symbol is shown.
        auto* item = new QListWidgetItem(l.section(u'=', 1).isEmpty() ? l.section(u'=', 0, 0) : l.section(u'=', 1));
        item->setData(Qt::UserRole, l.section(u'=', 0, 0));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(visible.contains(l.section(u'=', 0, 0), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
        cb_Layers->addItem(item);
    }
    // The main button shows the default action.
    const int a = FState.DefaultPrintAction;
    // The value is an index into kActionCaptions, so one outside the range leaves the caption
    // alone.
    if (a >= dpa_Print && a <= dpa_CreatePDFAndEmail)
        b_Print->setText(QString::fromUtf8(kActionCaptions[a]));
    // The preview, or why there is none.
    const bool shown = sheet >= 0;
    PrintDocumentViewer->setVisible(shown);
    l_Info1->setVisible(!shown);
    if (!shown)
        l_Info1->setText(QStringLiteral("Strona %1 nie jest wymieniona\nw stronach do druku.").arg(FVisiblePage + 1));
    // Both calls run with the flag still set, so an UpdateFrame they might cause returns at once.
    FCorrects->Updatecb_CorrectFieldList();
    FCorrects->UpdateMenuState();
    IsUpdateFrame = false;
    repaintViewer();
}

} // namespace orv::print
