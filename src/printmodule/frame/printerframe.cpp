// TPrinterFrameState: the documents, the pages to print and the sheets they print on.
#include "printmodule/frame/printerframe.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "printmodule/document/printdocument.h"
#include "printmodule/frame/printerframeinternal.h"

#include <algorithm>

namespace orv::print {

using frameinternal::numberedForPrint;

TPrinterFrameState::TPrinterFrameState() : FPrinter(std::make_shared<TWEKT3LIBPDFPrinter>()) {}

// --- documents ---------------------------------------------------------------------------

void TPrinterFrameState::SetFormuls(afi2::TAFI2Formuls* formuls)
{
    // The page list and the sheets belong to the former documents and are dropped first; both are
    // built again on demand from the new ones. The page texts in FPagesText stay, so
    // ArrangeOrderPages(false) respects a text already kept for the chosen symbol.
    FFormuls = formuls;
    FPagesToPrint.clear();
    FNewPagesSetup.Clear();
    QStringList visible;
    // Each line is "symbol=caption", so "bg=Background" adds "bg" in quotes. All layers of the new
    // documents thus start visible.
    for (const QString& l : Layers())
        visible << u'"' + l.section(u'=', 0, 0) + u'"';
    VisibleLayersSymbols = visible.join(u',');
    UpdatePrinters();
    NewPagesSetup(false);
    ArrangeOrderPages(false);
}

void TPrinterFrameState::SetFormulDataIndex(int index)
{
    // Choosing the same document again must not throw away the page list and sheet settings.
    if (index == FFormulDataIndex)
        return;
    FFormulDataIndex = index;
    // Only cleared here: the sheets are built at the next NewPagesSetup call, for the new index.
    FNewPagesSetup.Clear();
    FPagesToPrint.clear();
    ArrangeOrderPages(false);
}

QStringList TPrinterFrameState::Layers() const
{
    QStringList out;
    for (int i = 0; FFormuls && i < FFormuls->FormulDefinitionCount(); ++i)
        AppendDesignLayers(FFormuls->FormulDefinition(i)->FormulDesign(), out);
    return out;
}

void TPrinterFrameState::SetDualPageMode(bool on)
{
    if (on == FDualPageMode)
        return;
    // Page texts are kept apart for the two modes, so switching back finds the earlier text of
    // that mode.
    FDualPageMode = on;
    FPagesToPrint.clear();
    FNewPagesSetup.Clear();
    NewPagesSetup(false);
    ArrangeOrderPages(false);
}

void TPrinterFrameState::SetOddFirst(bool on)
{
    AnyPagesArrange = false;
    // Emptying the list makes ArrangeOrderPages(true) start from the default pages, not from the
    // order now shown. A page text typed for the chosen symbol is replaced.
    FPagesToPrint.clear();
    OddFirstPrint = on;
    FNewPagesSetup.Clear();
    ArrangeOrderPages(true);
}

void TPrinterFrameState::SetEvenInReverseOrder(bool on)
{
    AnyPagesArrange = false;
    EvenInReverseOrderPrint = on;
    // Reversed even pages are used only together with odd pages first. Switching this off leaves
    // OddFirstPrint as it is.
    if (on)
        OddFirstPrint = true;
    FNewPagesSetup.Clear();
    FPagesToPrint.clear();
    ArrangeOrderPages(true);
}

void TPrinterFrameState::SetStopAllPages(bool on)
{
    AnyPagesArrange = false;
    const TPagesToPrint list = PagesToPrint();
    // Tests whether the list still equals its standard arrangement under the old stop setting, so
    // it must run before StopAllPages changes. If it does, the list is arranged in standard order
    // again; if not, the user's own order is kept and only the stops are redone.
    const bool standard =
        PagesToText(list) == PagesToText(ArrangePages(list, true, OddFirstPrint, EvenInReverseOrderPrint, StopAllPages));
    StopAllPages = on;
    FPagesToPrint = ArrangePages(list, standard, OddFirstPrint, EvenInReverseOrderPrint, StopAllPages);
}

// --- pages -------------------------------------------------------------------------------

TPagesContext TPrinterFrameState::context() const
{
    return FFormuls ? PagesContextOf(*FFormuls, FFormulDataIndex, FDualPageMode) : TPagesContext{};
}

// An empty result means that no single document is chosen or it has no definition; callers then
// neither read nor store a page text.
QString TPrinterFrameState::chosenSymbol() const
{
    if (!FFormuls || FFormulDataIndex < 0 || FFormulDataIndex >= FFormuls->FormulDataCount())
        return {};
    afi2::TAFI2FormulDefinition* def = FFormuls->FormulData(FFormulDataIndex)->FormulDefinition();
    return def ? def->Symbol() : QString();
}

// The symbol's letter case does not matter, as the key is upper case. Asking for an unknown symbol
// creates an empty entry, which counts as no text.
QString& TPrinterFrameState::pagesTextOf(const QString& symbol) { return FPagesText[FDualPageMode ? 1 : 0][symbol.toUpper()]; }

int TPrinterFrameState::MaxPageNum() const { return FFormuls ? print::MaxPageNum(context()) : 0; }

TPagesToPrint TPrinterFrameState::PagesToPrint()
{
    // An empty list is the sign to build it again, which is why other methods just clear
    // FPagesToPrint. The stored page text of the chosen symbol shapes the new list; without
    // documents it stays empty.
    if (FPagesToPrint.empty() && FFormuls) {
        const QString symbol = chosenSymbol();
        FPagesToPrint = MakePagesToPrint(context(), StopAllPages, symbol.isEmpty() ? QString() : pagesTextOf(symbol));
        FPagesToPrint = PagesWithin(FPagesToPrint, MaxPageNum());
    }
    return FPagesToPrint;
}

void TPrinterFrameState::SetPagesToPrint(const TPagesToPrint& pages) { FPagesToPrint = PagesWithin(pages, MaxPageNum()); }

QString TPrinterFrameState::PagesText() { return PagesToText(PagesToPrint(), FDualPageMode, FParyStron); }

bool TPrinterFrameState::ApplyPagesText(const QString& text)
{
    // The text is read into locals first, so a failure leaves the list, the pairs and the switches
    // untouched.
    TPagesToPrint pages;
    TParyStron pairs;
    if (!text.trimmed().isEmpty()) {
        try {
            pages = PagesFromText(text, context(), &pairs);
        } catch (const Exception& e) {
            // The list stays as it was; the user corrects the text.
            ShowMessageText(QStringLiteral("Niepoprawny zapis stron do druku: \"%1\".\n\n%2").arg(text, e.message()),
                            mb::IconWarning);
            return false;
        }
    }
    AnyPagesArrange = true;
    // The typed order takes the place of the order switches.
    OddFirstPrint = EvenInReverseOrderPrint = false;
    FNewPagesSetup.Clear();
    FParyStron = pairs;
    const QString symbol = chosenSymbol();
    if (!text.trimmed().isEmpty()) {
        FPagesToPrint = PagesWithin(pages, MaxPageNum());
        // Stores the text written anew from the accepted pages, not the user's wording, so pages
        // beyond the last one do not come back later.
        if (!symbol.isEmpty())
            pagesTextOf(symbol) = PagesToText(FPagesToPrint, FDualPageMode, FParyStron);
    } else {
        // An empty text returns to the defaults: with the list and the stored text both empty, the
        // NewPagesSetup call below builds the standard pages.
        FPagesToPrint.clear();
        if (!symbol.isEmpty())
            pagesTextOf(symbol).clear();
    }
    NewPagesSetup(false);
    return true;
}

void TPrinterFrameState::ArrangeOrderPages(bool always)
{
    const QString symbol = chosenSymbol();
    // A stored text is the user's own order and wins unless the caller forces a new arrangement.
    if (!always && !symbol.isEmpty() && !pagesTextOf(symbol).isEmpty())
        return;
    // Cleared before PagesToPrint, which would otherwise build an empty list from the old text.
    if (!symbol.isEmpty())
        pagesTextOf(symbol).clear();
    TPagesToPrint list = PagesToPrint();
    list = ArrangePages(list, true, OddFirstPrint, EvenInReverseOrderPrint, StopAllPages);
    FPagesToPrint = list;
    // A plain default order leaves the text empty, so DocumentSetupState does not take it for a
    // typed one.
    if (!symbol.isEmpty() && (always || OddFirstPrint || StopAllPages))
        pagesTextOf(symbol) = PagesToText(list, FDualPageMode, FParyStron);
}

TPrinterFrameState::TArrangementBoxes TPrinterFrameState::ArrangementBoxes()
{
    using S = TBoxState;
    // The page order alone, whatever the stops.
    auto plainText = [](const TPagesToPrint& p) {
        QStringList numbers;
        for (const TRPagesToPrint& x : p)
            numbers << QString::number(x.PageNo);
        return numbers.join(u',');
    };
    // The boxes are worked out from the page order itself, since the user may have typed it. For
    // pages 1 to 4, d is 1,2,3,4, a is 1,3,2,4 and b is 1,3,4,2; the current order c is compared
    // with each.
    const TPagesToPrint list = PagesToPrint();
    const QString c = plainText(list);
    const TPagesToPrint defaults = MakePagesToPrint(context(), false);
    const QString a = plainText(ArrangePages(defaults, true, true, false, false));
    const QString b = plainText(ArrangePages(defaults, true, true, true, false));
    const QString d = plainText(ArrangePages(defaults, true, false, false, false));
    TArrangementBoxes out{S::Unchecked, S::Unchecked, S::Unchecked};
    bool matched = false;
    if (c != a) {
        if (c == b) {
            out.OddFirst = out.EvenInReverseOrder = S::Checked;
            matched = true;
        }
    } else {
        out.OddFirst = S::Checked;
        // With a single even page a and b are the same, as 1,3,2 is for three pages, so the order
        // cannot show the reversal and the switch decides.
        out.EvenInReverseOrder = c != b ? S::Unchecked : (EvenInReverseOrderPrint ? S::Checked : S::Unchecked);
        matched = true;
    }
    const bool plain = c == d;
    if (plain)
        out.OddFirst = out.EvenInReverseOrder = S::Unchecked;
    // With one or two pages every arrangement gives the same order, so the boxes show the
    // switches. An order matching no arrangement, and dual page mode in general, gives grey boxes.
    if (matched && plain && !FDualPageMode) {
        out.OddFirst = OddFirstPrint ? S::Checked : S::Unchecked;
        out.EvenInReverseOrder = EvenInReverseOrderPrint ? S::Checked : S::Unchecked;
    } else if (FDualPageMode || (!matched && !plain)) {
        out.OddFirst = out.EvenInReverseOrder = S::Grey;
    }
    const auto stops = std::count_if(list.begin(), list.end(), [](const TRPagesToPrint& p) { return p.StopBeforePrint; });
    if (stops == qsizetype(list.size())) {
        out.StopPages = S::Checked;
    } else if (stops == 0) {
        out.StopPages = S::Unchecked;
    } else {
        // Stops on only some pages may still come from a standard arrangement. Twelve combinations
        // are tried and the first that gives the same text, stops included, sets the box; with
        // none it stays grey. Reversal without odd first is left out, as the switches do not allow
        // it.
        out.StopPages = S::Grey;
        const QString text = PagesToText(list);
        bool found = false;
        for (bool sorted : {false, true})
            for (bool stopAll : {true, false})
                for (auto [rev, odd] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, true}})
                    if (!found && PagesToText(ArrangePages(list, sorted, odd, rev, stopAll)) == text) {
                        out.StopPages = stopAll ? S::Checked : S::Unchecked;
                        found = true;
                    }
    }
    return out;
}

const TPagesSetup& TPrinterFrameState::NewPagesSetup(bool noDataLoad)
{
    // Sheets are built once and kept with the user's changes until a method clears FNewPagesSetup.
    if (FNewPagesSetup.Count() > 0 || !FFormuls)
        return FNewPagesSetup;
    // CreateOrgPagesSetup gets page numbers counted from 1, so page index 0 is passed as 1. Blank
    // pages are left out.
    QList<int> numbers;
    for (const TRPagesToPrint& p : PagesToPrint())
        if (!p.EmptyPage)
            numbers << p.PageIndex + 1;
    FNewPagesSetup = CreateOrgPagesSetup(FFormuls, BasicPagesSetup(), FDualPageMode, numbers, FFormulDataIndex);
    loadFormulPrintSetup(BasicPagesSetup(), noDataLoad);
    return FNewPagesSetup;
}

TPrinterFrameState::TSetupState TPrinterFrameState::DocumentSetupState(int documentIndex)
{
    if (!FFormuls)
        return TSetupState::None;
    // A negative index stands for the whole set, except that a lone document is then taken as
    // chosen.
    if (documentIndex < 0 && FFormuls->FormulDataCount() == 1)
        documentIndex = 0;
    afi2::TAFI2FormulData* doc =
        documentIndex >= 0 && documentIndex < FFormuls->FormulDataCount() ? FFormuls->FormulData(documentIndex) : nullptr;
    const QString symbol = doc && doc->FormulDefinition() ? doc->FormulDefinition()->Symbol() : QString();
    // Builds the sheets if they were cleared; otherwise the loop below would find none and miss a
    // stored setup.
    NewPagesSetup();
    const TPagesSetup& setup = BasicPagesSetup();
    bool any = false, changed = false, stored = false, neither = false;
    for (int i = 0; i < setup.Count(); ++i) {
        if (!symbol.isEmpty() && setup.FormulDefSymbol(i) != symbol)
            continue;
        any = true;
        const LargePagesPtr lp = setup.GetLargePage(i);
        if (lp->LastModified())
            changed = true;
        else if (lp->IsDataLoaded)
            stored = true;
        else
            neither = true;
    }
    const int mode = FDualPageMode ? 1 : 0;
    // A page text that differs from its old copy is a change even when no sheet was touched.
    // Reading with value() adds no entry for an unknown symbol.
    if (!symbol.isEmpty() && FPagesText[mode].value(symbol.toUpper()) != FPagesTextOld[mode].value(symbol.toUpper()))
        changed = true;
    if (!any && !changed)
        return TSetupState::None;
    // For the whole set, a mix of stored and untouched sheets counts as changed; for one document
    // the same mix counts as stored.
    if (changed || (!doc && stored && neither))
        return TSetupState::Changed;
    return stored ? TSetupState::Stored : TSetupState::None;
}

// The sheet index comes from the numbering done for printing, so it follows the current page
// order. A page that is not in the list gives -1.
int TPrinterFrameState::SheetOfPage(int pageIndex)
{
    for (const TRPagesToPrint& p : numberedForPrint(PagesToPrint()))
        if (p.PageIndex == pageIndex && !p.EmptyPage)
            return p.PageSetupIndex;
    return -1;
}

void TPrinterFrameState::SetSheetAngle(int sheet, int angle, bool forAll)
{
    // Without this call a cleared setup would have no sheets to change. An index outside the range
    // then alters nothing, and forAll ignores it.
    NewPagesSetup();
    for (int i = 0; i < FNewPagesSetup.Count(); ++i)
        if (forAll || i == sheet)
            FNewPagesSetup.SetLargePageAngle(i, angle);
}

void TPrinterFrameState::SetSheetScale(int sheet, TPageScaleMethod method, double scale, bool forAll)
{
    NewPagesSetup();
    TScaleXY s{100, 100};
    // Negative pairs are marks, not percentages: -1 for fitting and -2 for fitting in proportion.
    // The automatic method leaves the sheet's scale as it was.
    if (method == psm_scale)
        s = {scale, scale};
    else if (method == psm_Justify)
        s = {-1, -1};
    else if (method == psm_ProportionalJustify)
        s = {-2, -2};
    for (int i = 0; i < FNewPagesSetup.Count(); ++i)
        if (forAll || i == sheet) {
            FNewPagesSetup.SetPageScaleMethod(i, method);
            if (method != psm_auto)
                FNewPagesSetup.SetLargePageScale(i, s);
        }
}

bool TPrinterFrameState::ApplyScaleText(int sheet, const QString& text, bool forAll)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("100");
    // Lets a decimal comma through: "87,5" is read as 87.5. An empty text was already turned into
    // 100.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v <= 0 || v > 1000) {
        ShowMessageText(QStringLiteral("Niepoprawna skala wydruku: \"%1\". Podaj liczbę od 1 do 1000.").arg(text),
                        mb::IconWarning);
        return false;
    }
    SetSheetScale(sheet, psm_scale, v, forAll);
    return true;
}

void TPrinterFrameState::SetSheetShift(int sheet, QPoint mm, bool forAll)
{
    NewPagesSetup();
    // The shift is stored in hundredths of a millimetre, so 3 mm becomes 300, and goes to the
    // first page of the sheet, slot 0.
    for (int i = 0; i < FNewPagesSetup.Count(); ++i)
        if (forAll || i == sheet)
            FNewPagesSetup.SetPagePosCorrect(i, 0, mm * 100);
}

void TPrinterFrameState::SetSecondPageShift(int sheet, QPoint mm)
{
    NewPagesSetup();
    // Starts at slot 1, so the first page keeps its own shift; all further pages of the sheet get
    // the same one. A sheet with one page is left unchanged.
    for (int s = 1; s < FNewPagesSetup.PageCount(sheet); ++s)
        FNewPagesSetup.SetPagePosCorrect(sheet, s, mm * 100);
}

} // namespace orv::print
