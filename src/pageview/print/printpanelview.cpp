// The print panel's view of the sheet: its two faces, the range, the sheet
// list, the position and scale of pages, layers and correction sets.
#include "pageview/print/printframe.h"
#include "pageview/print/printpanelparts.h"

#include "pageview/formulpanel.h"
#include "pageview/print/printdialogs.h"
#include "pageview/print/sheetprinter.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/paramsections.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace orv {

using printpanel::quietly;

namespace {

// Text of the first row in both correction lists. Its item data is an empty name, which is how
// fillCorrects tells the sheet to use no set.
const QString NoCorrection = QStringLiteral("- bez korekty -");

} // namespace

// --- the two faces and the view ---

void TFrame_FormulPrint::SetEasyPanelMode(bool on)
{
    // The wish is stored, then the mode in force is read back through EasyPanelMode() and used for
    // everything below, so the two may differ.
    State.EasyPanelMode = on;
    const bool easy = EasyPanelMode();
    EasyPanel->setVisible(easy);
    b_ProofPanel->setVisible(!FOnlyEasyMode);
    // findChildren searches all levels below ControlBar, so toolbars nested in other widgets are
    // switched as well.
    for (QToolBar* t : ControlBar->findChildren<QToolBar*>())
        t->setVisible(!easy);
    // The easy face is brought up to date with the current settings and shows the whole sheet,
    // whatever fit was chosen before.
    if (easy) {
        syncControls();
        SetAdjWindowType(awt_ToWH);
    }
}

void TFrame_FormulPrint::SetOnlyEasyMode(bool on)
{
    FOnlyEasyMode = on;
    // Passes the stored mode in again, so the panels and the b_ProofPanel button follow the new
    // flag while the user's own choice of mode is kept.
    SetEasyPanelMode(State.EasyPanelMode);
}

// Stores the fit, lets the three buttons mirror it and lays the sheet out again from the top left
// corner. awt_none is never stored; it becomes awt_ToWH. A value matching none of the three
// buttons leaves them all unchecked, and fitSheetToView treats it like awt_ToWH.
void TFrame_FormulPrint::SetAdjWindowType(TAdjWindowType t)
{
    FAdjWindowType = t == awt_none ? awt_ToWH : t;
    b_ToWidth->setChecked(FAdjWindowType == awt_ToWidth);
    b_ToHeight->setChecked(FAdjWindowType == awt_ToHeight);
    b_SizeToWindow->setChecked(FAdjWindowType == awt_ToWH);
    ScrollSheet->horizontalScrollBar()->setValue(0);
    ScrollSheet->verticalScrollBar()->setValue(0);
    fitSheetToView();
}

// Scales the paper to the scroll area's viewport, less 8 pixels each way. A viewport of 808 by 608
// leaves 800 by 600; for paper of 2100 by 2970 the factors are about 0.381 and 0.202. Fitting the
// whole sheet takes the smaller and gives 424 by 600, while fitting the width gives 800 by 1131.
void TFrame_FormulPrint::fitSheetToView()
{
    // Empty paper would mean dividing by zero. The depth count stops endless recursion when
    // resizing the sheet changes the viewport and leads back here: one nested call may correct the
    // size, a further one returns.
    if (FPaper.isEmpty() || FLayoutDepth >= 2)
        return;
    ++FLayoutDepth;
    const QSize view = ScrollSheet->viewport()->size() - QSize(8, 8);
    const double kw = double(view.width()) / FPaper.width(), kh = double(view.height()) / FPaper.height();
    const double k = FAdjWindowType == awt_ToWidth    ? kw
                     : FAdjWindowType == awt_ToHeight ? kh
                                                      : std::min(kw, kh);
    // The floor of 0.05 keeps the size positive when the viewport is tiny; one narrower than 8
    // pixels would otherwise give a negative factor.
    const QSize size = (QSizeF(FPaper) * std::max(k, 0.05)).toSize();
    if (size != FormulPrinterSheet1->size())
        FormulPrinterSheet1->resize(size);
    --FLayoutDepth;
}

void TFrame_FormulPrint::RefreshFormulPrinter()
{
    // Laid now and once more when the window has taken its final size.
    fitSheetToView();
    Timer1.start();
}

// --- range, sheet list, position, scale ---

int TFrame_FormulPrint::ForPage() const
{
    return e_Page2->value();
}

void TFrame_FormulPrint::SetForPage(int n)
{
    // 0 stands for the first page; other numbers are held to the spin box's range.
    e_Page2->setValue(n == 0 ? 1 : n);
}

int TFrame_FormulPrint::ToPage() const
{
    return e_ToPage2->value();
}

void TFrame_FormulPrint::SetToPage(int n)
{
    // 0 stands for the last page, which is the maximum of the spin box at the time of the call.
    e_ToPage2->setValue(n == 0 ? e_ToPage2->maximum() : n);
}

// Copies the range from e_Page2 and e_ToPage2 to l_Page and l_ToPage, and shows in red an end that
// leaves pages out. With ten pages and a range of 1 to 7, only l_ToPage turns red.
void TFrame_FormulPrint::refreshRangeColours()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    // Limits go first, because a spin box cuts a value to its range: setting 8 while the old
    // maximum is 5 would leave 5.
    for (QSpinBox* e : {l_Page, l_ToPage})
        quietly(e, [&] { e->setRange(1, e_Page2->maximum()); });
    quietly(l_Page, [&] { l_Page->setValue(e_Page2->value()); });
    quietly(l_ToPage, [&] { l_ToPage->setValue(e_ToPage2->value()); });
    const QString red = QStringLiteral("QSpinBox { color: red; }");
    l_Page->setStyleSheet(l_Page->value() != 1 ? red : QString());
    l_ToPage->setStyleSheet(l_ToPage->value() != l_ToPage->maximum() ? red : QString());
    // The earlier value is put back rather than false, so a caller that is itself loading stays
    // protected after this returns.
    FLoading = wasLoading;
}

void TFrame_FormulPrint::fillPagesList()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    quietly(c_Pages, [&] { c_Pages->setText(s.Pages()); });
    quietly(c_PagesList, [&] {
        c_PagesList->clear();
        for (int i = 0; i < s.LogPageCount(); ++i) {
            const TLogPagesRec& r = *s.LogPages().GetLogPagesRec(i);
            c_PagesList->addItem(QStringLiteral("%1 - [%2]").arg(r.LogNum).arg(MakePagesString(s.LogPages(), r)));
        }
        // Sheets are numbered from 1 and list rows from 0.
        c_PagesList->setCurrentIndex(s.CurrentLogPage() - 1);
    });
    refreshRangeColours();
}

// Shows the active page's position and angle and the current sheet's wait flag. Without an active
// page the positions show 0 and are disabled. The edits here are not signal-blocked; FLoading is
// what marks their changes as not the user's.
void TFrame_FormulPrint::refreshPagePos()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const TPagesRec* page = s.LogPages().PagesList().GetItemsById(s.GetActivePageId());
    const bool wasLoading = FLoading;
    FLoading = true;
    // Positions are held in tenths of the unit shown, so 125 appears as 12.5; moveActivePage
    // multiplies by 10 on the way back.
    for (QDoubleSpinBox* e : {e_PageLeft, e_PageLeft2})
        e->setValue(page ? page->PositionLog.x() / 10.0 : 0);
    for (QDoubleSpinBox* e : {e_PageTop, e_PageTop2})
        e->setValue(page ? page->PositionLog.y() / 10.0 : 0);
    e_PageLeft->setEnabled(page);
    e_PageTop->setEnabled(page);
    // The second pair of edits is also locked while pages are adjusted to the margins.
    e_PageLeft2->setEnabled(page && !State.AdjustToMargins);
    e_PageTop2->setEnabled(page && !State.AdjustToMargins);
    // When the angle applies to all pages it can be chosen without an active page.
    const bool angle = page || FAngleAllPages;
    l_PageAngle->setEnabled(angle);
    for (const char* n : {"m_Angle0", "m_Angle90", "m_Angle180", "m_Angle270"})
        Action(QString::fromLatin1(n))->setEnabled(angle);
    if (page) {
        // Brings the angle into 0 to 359 and turns it into a row of quarter turns. The remainder
        // of a negative number is negative in C++, hence the added 360: -90 becomes 270 and row 3,
        // and 450 becomes 90 and row 1.
        const int a = int(std::lround(page->Angle())) % 360;
        l_PageAngle->setCurrentIndex(((a + 360) % 360) / 90);
    } else if (!FAngleAllPages) {
        // With no page and no common angle there is nothing to show, so the list goes blank. With
        // a common angle the last choice stays.
        l_PageAngle->setCurrentIndex(-1);
    }
    if (const TLogPagesRec* r = s.CurrentSheet())
        quietly(b_WaitPrint, [&] { b_WaitPrint->setChecked(r->Wait); });
    FLoading = wasLoading;
}

// Shows the common scale when scaling applies to all pages or there is no current sheet, otherwise
// the sheet's own. applyScaleEdit picks its target by the same flag.
void TFrame_FormulPrint::refreshScaleEdits()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const TLogPagesRec* r = s.CurrentSheet();
    const double scale = FScaleAllPages || !r ? s.Scale() : r->Scale;
    const double height = FScaleAllPages || !r ? s.ScaleHeight() : r->ScaleHeight;
    quietly(e_Scale, [&] { e_Scale->setValue(scale); });
    quietly(e_ScaleHeight, [&] { e_ScaleHeight->setValue(height); });
}

// Hands one of the two scale edits to the sheet, for all pages or for the current one. The flag
// selects the height scale; only the other scale is mirrored in e_Scale2, which takes whole
// numbers, so 87.5 shows there as 88.
void TFrame_FormulPrint::applyScaleEdit(bool height)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const double v = height ? e_ScaleHeight->value() : e_Scale->value();
    if (FScaleAllPages)
        height ? s.SetScaleHeight(v) : s.SetScale(v);
    else
        height ? s.SetScaleHightLogPage(s.CurrentLogPage(), v) : s.SetScaleLogPage(s.CurrentLogPage(), v);
    if (!height)
        quietly(e_Scale2, [&] { e_Scale2->setValue(int(std::lround(v))); });
    // Position edits are read again, since scaling may have moved the active page.
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::moveActivePage()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TPagesRec* page = s.LogPages().PagesList().GetItemsById(s.GetActivePageId());
    if (!page)
        return;
    s.MovePanelTo(page, QPoint(int(std::lround(e_PageLeft->value() * 10)), int(std::lround(e_PageTop->value() * 10))));
}

void TFrame_FormulPrint::applyTypedPages()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    // Unchanged text is ignored, so leaving the field without an edit does not rebuild the pages.
    if (FLoading || !FormulData() || c_Pages->text() == s.Pages())
        return;
    // The flag is on only for the SetPages call and must be cleared straight after it.
    s.SavedOldSettings = true;
    s.SetPages(c_Pages->text());
    s.SavedOldSettings = false;
    s.UpdateLayers();
    syncControls();
    RefreshFormulPrinter();
}

void TFrame_FormulPrint::setOrientation(int o)
{
    // Stored first, because applyPrinter and syncControls are given no orientation of their own.
    State.Orientation = o;
    applyPrinter();
    syncControls();
}

// Fits the current sheet by width, by height or, for other actions, by both. With FAdjustAllPages
// the action is first set through LogPagesSetAction, and the current sheet is still fitted
// directly. The scale edits are read again because a fit changes the scale.
void TFrame_FormulPrint::fitAction(TLogPagesAction a)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    if (FAdjustAllPages)
        s.LogPagesSetAction(a);
    const int cur = s.CurrentLogPage();
    a == lpa_AdjWidth ? s.AdjustWidth(cur) : a == lpa_AdjHeight ? s.AdjustHeight(cur) : s.AdjustWidthHeight(cur);
    refreshScaleEdits();
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::arrangeAction(bool leftToRight)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    // One field serves both directions: 3 means three columns when filling left to right and three
    // rows when filling downwards. It must reach the sheet before the arranging below.
    leftToRight ? s.SetCols(e_ColsRows->value()) : s.SetRows(e_ColsRows->value());
    if (FCalcPosAllPages)
        s.LogPagesSetAction(leftToRight ? lpa_LeftToRight : lpa_UpToDown);
    leftToRight ? s.ArrangeLeftToRight(s.CurrentLogPage()) : s.ArrangeTopToDown(s.CurrentLogPage());
    refreshPagePos();
    s.update();
}

// Moves to the left or right margin and in both cases to the top margin too. FCalcPosAllPages adds
// the same pair of actions for the sheets as a whole.
void TFrame_FormulPrint::marginAction(bool left)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    if (FCalcPosAllPages) {
        s.LogPagesSetAction(left ? lpa_ToLeftMarg : lpa_ToRightMarg);
        s.LogPagesSetAction(lpa_ToTopMarg);
    }
    left ? s.MovetoLeftMarg(s.CurrentLogPage()) : s.MoveToRightMarg(s.CurrentLogPage());
    s.MoveToTopMarg(s.CurrentLogPage());
    refreshPagePos();
    s.update();
}

void TFrame_FormulPrint::anglePages(double angle)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    // For all pages the sheet number is passed as 0; otherwise it is the current sheet, counted
    // from 1.
    s.AnglePage(angle, FAngleAllPages, FAngleAllPages ? 0 : s.CurrentLogPage());
    // Positions are worked out again on every sheet, even when only one was turned.
    for (int n = 1; n <= s.LogPageCount(); ++n)
        s.CalcPagesPosition(false, n);
    refreshPagePos();
    s.update();
}

// --- layers and corrections ---

void TFrame_FormulPrint::fillLayers()
{
    // Rebuilds both layer lists from the document and the profile's ticks. LayersCheck holds
    // id=flag entries: with 3=0 and 5=1, layer 3 is off, 5 is on, and a layer not named is on. An
    // empty text therefore means all layers.
    const bool wasLoading = FLoading;
    FLoading = true;
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    const QString text = FPrintSet ? FPrintSet->LayersCheck : QString();
    QMap<int, bool> ticked;
    for (const QString& line : ProfileCommaLines(text))
        ticked[line.section(u'=', 0, 0).toInt()] = line.section(u'=', 1) != u"0";
    TLayerList layers(FormulData());
    if (FormulData())
        layers.Refresh();
    for (TCheckedList* list : {c_Layers, c_Layers2}) {
        list->Clear();
        for (int i = 0; i < layers.Count(); ++i) {
            const int id = layers.GetLayerId(i);
            const bool on = ticked.value(id, true);
            list->AddItem(layers.GetLayerName(i), id, on);
            // Both lists get the same ticks, so the sheet's active layers are set on the first
            // pass only.
            if (list == c_Layers)
                on ? s.AddActLayer(id) : s.DeleteActLayer(id);
        }
    }
    s.UpdateLayers();
    FLoading = wasLoading;
}

// Carries the ticks of the list the user changed to its twin, the sheet and the profile. Rows can
// be matched by index because fillLayers fills both lists in the same order.
void TFrame_FormulPrint::layersChanged(TCheckedList* from)
{
    if (FLoading)
        return;
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TCheckedList* twin = from == c_Layers ? c_Layers2 : c_Layers;
    QStringList lines;
    bool all = true;
    for (int i = 0; i < from->Count(); ++i) {
        const bool on = from->Checked(i);
        twin->SetChecked(i, on);
        on ? s.AddActLayer(from->Id(i)) : s.DeleteActLayer(from->Id(i));
        lines << QStringLiteral("%1=%2").arg(from->Id(i)).arg(on ? 1 : 0);
        all = all && on;
    }
    // All layers ticked is stored as an empty text, which fillLayers reads back as everything on.
    if (FPrintSet)
        FPrintSet->LayersCheck = all ? QString() : ProfileCommaText(lines);
    s.UpdateLayers();
    // Which correction sets fit depends on the active layers, so the choice is made anew.
    fillCorrects();
}

// Gathers correction sets from a file beside the project and from the document, then loads them in
// one go. The file wins where both have a set of the same name. A file that cannot be opened
// leaves just the document's sets.
void TFrame_FormulPrint::readCorrects()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    QStringList lines;
    if (TFormulData* doc = FormulData()) {
        const QString project = doc->GetClipboard(QStringLiteral("ProjectFileName")).toString();
        if (!project.isEmpty()) {
            const QFileInfo info(project);
            // completeBaseName drops only the last suffix, so a project named form.v2.x looks for
            // form.v2.AFCor.
            QFile file(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".AFCor"));
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                QTextStream in(&file);
                while (!in.atEnd())
                    lines << in.readLine();
            }
        }
        // The document's own sets, except those the file already has.
        TLayersCorrects fromFile;
        // Parsed here only to learn which set names the file has; the raw lines are what is loaded
        // at the end.
        fromFile.LoadFromStrings(lines);
        bool skip = false;
        for (const QString& line : std::as_const(doc->CorrectList)) {
            const QString t = line.trimmed();
            // A line in square brackets opens a set, and the decision made there holds for the
            // lines after it until the next such line. Lines before the first heading are kept.
            if (t.startsWith(u'[') && t.endsWith(u']'))
                skip = fromFile.IndexOf(t.mid(1, t.size() - 2)) >= 0;
            if (!skip)
                lines << line;
        }
    }
    s.LayersCorrects().LoadFromStrings(lines);
}

// Offers the sets that cover every active layer and selects the one the profile remembers for this
// combination of layers. It needs the active layers to be up to date when called.
void TFrame_FormulPrint::fillCorrects()
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    TLayersCorrects& sets = s.LayersCorrects();
    const TActiveLayers* active = s.ActLayers();
    const QString chosen = FPrintSet ? FPrintSet->GetCorrectForLayers(s.ActiveLayers()) : QString();
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        quietly(list, [&] {
            list->clear();
            list->addItem(NoCorrection, QString());
            for (int i = 0; i < sets.Count(); ++i) {
                const TIntegerList& ids = sets.GetIdLayers(i);
                // With layers 2 and 5 active, a set for 2, 5 and 7 is offered and one for 2 and 7
                // is not. With no active layers every set is offered.
                bool covers = true;
                for (int k = 0; active && k < active->Count() && covers; ++k)
                    covers = ids.IndexOf(active->Items(k)) >= 0;
                if (covers)
                    list->addItem(sets.GetCorrectCaption(i), sets.GetCorrectName(i));
            }
            // MatchFixedString compares without regard to case. A remembered set that is no longer
            // offered falls back to the first row.
            const int at = chosen.isEmpty() ? 0 : list->findData(chosen, Qt::UserRole, Qt::MatchFixedString);
            list->setCurrentIndex(at < 0 ? 0 : at);
            list->setEnabled(list->count() > 1);
        });
    // The name comes from the row actually selected, not from the profile, so the sheet and the
    // lists agree after a fallback.
    s.SetUseCorrectName(c_Corrects->currentData().toString());
}

// Shows the chosen set in both lists, applies it and remembers it for the present combination of
// layers, where fillCorrects finds it again. A name missing from a list selects its first row.
void TFrame_FormulPrint::correctChosen(const QString& name)
{
    TFormulPrinterSheet& s = *FormulPrinterSheet1;
    for (QComboBox* list : {c_Corrects, c_Corrects2})
        quietly(list, [&] { list->setCurrentIndex(std::max(0, int(list->findData(name)))); });
    s.SetUseCorrectName(name);
    if (FPrintSet)
        FPrintSet->AddCorrectName(name, s.ActiveLayers());
}

} // namespace orv
