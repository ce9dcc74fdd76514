#include "printmodule/frame/printerframe.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/text/encodings.h"
#include "foundation/text/textutils.h"
#include "foundation/text/uniqueid.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "printmodule/document/printdocument.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace orv::print {

namespace {

QString quotedItem(const QString& s)
{
    bool plain = !s.isEmpty();
    for (QChar c : s)
        if (c.unicode() <= 32 || c == u'"' || c == u',')
            plain = false;
    if (plain)
        return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString commaText(const QStringList& items)
{
    QStringList out;
    for (const QString& s : items)
        out << quotedItem(s);
    return out.join(u',');
}

QByteArray hexLines(const QStringList& lines)
{
    return TextToUtf8Hex(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QHash<QString, QString> readHexLines(const QByteArray& hex, bool* any = nullptr)
{
    QHash<QString, QString> out;
    const QStringList lines = SplitTextLines(Utf8HexToText(QString::fromLatin1(hex)));
    for (const QString& l : lines) {
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0)
            out.insert(l.left(eq), l.mid(eq + 1));
    }
    if (any)
        *any = !lines.isEmpty();
    return out;
}

QStringList orderedKeys(const QByteArray& hex)
{
    QStringList keys;
    for (const QString& l : SplitTextLines(Utf8HexToText(QString::fromLatin1(hex)))) {
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0)
            keys << l.left(eq);
    }
    return keys;
}

// The pages numbered for printing: sheet indexes over the non-empty pages
// in printing order, as the sheets of NewPagesSetup are made.
TPagesToPrint numberedForPrint(TPagesToPrint pages)
{
    int index = 0;
    for (TRPagesToPrint& p : pages)
        p.PageSetupIndex = p.EmptyPage ? -1 : index++;
    return pages;
}

void showFailure(const QString& what, const QString& why)
{
    ShowMessageText(what + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why), mb::IconError);
}

} // namespace

TPrinterFrameState::TPrinterFrameState() : FPrinter(std::make_shared<TWEKT3LIBPDFPrinter>()) {}

// --- documents ---------------------------------------------------------------------------

void TPrinterFrameState::SetFormuls(afi2::TAFI2Formuls* formuls)
{
    FFormuls = formuls;
    FPagesToPrint.clear();
    FNewPagesSetup.Clear();
    QStringList visible;
    for (const QString& l : Layers())
        visible << u'"' + l.section(u'=', 0, 0) + u'"';
    VisibleLayersSymbols = visible.join(u',');
    UpdatePrinters();
    NewPagesSetup(false);
    ArrangeOrderPages(false);
}

void TPrinterFrameState::SetFormulDataIndex(int index)
{
    if (index == FFormulDataIndex)
        return;
    FFormulDataIndex = index;
    FNewPagesSetup.Clear();
    FPagesToPrint.clear();
    ArrangeOrderPages(false);
}

QStringList TPrinterFrameState::Layers() const
{
    QStringList out, symbols;
    if (!FFormuls)
        return out;
    for (int i = 0; i < FFormuls->FormulDefinitionCount(); ++i) {
        afi2::TAFI2FormulDesign* design = FFormuls->FormulDefinition(i)->FormulDesign();
        if (!design)
            continue;
        for (afi2::TAFI2Basic* a : design->Attributes)
            if (auto* layer = dynamic_cast<afi2::TAFI2Layer*>(a))
                if (!layer->Symbol.isEmpty() && !symbols.contains(layer->Symbol, Qt::CaseInsensitive)) {
                    symbols << layer->Symbol;
                    out << layer->Symbol + u'=' + layer->Caption;
                }
    }
    return out;
}

void TPrinterFrameState::SetDualPageMode(bool on)
{
    if (on == FDualPageMode)
        return;
    FDualPageMode = on;
    FPagesToPrint.clear();
    FNewPagesSetup.Clear();
    NewPagesSetup(false);
    ArrangeOrderPages(false);
}

void TPrinterFrameState::SetOddFirst(bool on)
{
    AnyPagesArrange = false;
    FPagesToPrint.clear();
    OddFirstPrint = on;
    FNewPagesSetup.Clear();
    ArrangeOrderPages(true);
}

void TPrinterFrameState::SetEvenInReverseOrder(bool on)
{
    AnyPagesArrange = false;
    EvenInReverseOrderPrint = on;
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

QString TPrinterFrameState::chosenSymbol() const
{
    if (!FFormuls || FFormulDataIndex < 0 || FFormulDataIndex >= FFormuls->FormulDataCount())
        return {};
    afi2::TAFI2FormulDefinition* def = FFormuls->FormulData(FFormulDataIndex)->FormulDefinition();
    return def ? def->Symbol() : QString();
}

QString& TPrinterFrameState::pagesTextOf(const QString& symbol) { return FPagesText[FDualPageMode ? 1 : 0][symbol.toUpper()]; }

int TPrinterFrameState::MaxPageNum() const { return FFormuls ? print::MaxPageNum(context()) : 0; }

TPagesToPrint TPrinterFrameState::PagesToPrint()
{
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
    OddFirstPrint = EvenInReverseOrderPrint = false;
    FNewPagesSetup.Clear();
    FParyStron = pairs;
    const QString symbol = chosenSymbol();
    if (!text.trimmed().isEmpty()) {
        FPagesToPrint = PagesWithin(pages, MaxPageNum());
        if (!symbol.isEmpty())
            pagesTextOf(symbol) = PagesToText(FPagesToPrint, FDualPageMode, FParyStron);
    } else {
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
    if (!always && !symbol.isEmpty() && !pagesTextOf(symbol).isEmpty())
        return;
    if (!symbol.isEmpty())
        pagesTextOf(symbol).clear();
    TPagesToPrint list = PagesToPrint();
    list = ArrangePages(list, true, OddFirstPrint, EvenInReverseOrderPrint, StopAllPages);
    FPagesToPrint = list;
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
        out.EvenInReverseOrder = c != b ? S::Unchecked : (EvenInReverseOrderPrint ? S::Checked : S::Unchecked);
        matched = true;
    }
    const bool plain = c == d;
    if (plain)
        out.OddFirst = out.EvenInReverseOrder = S::Unchecked;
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
    if (FNewPagesSetup.Count() > 0 || !FFormuls)
        return FNewPagesSetup;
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
    if (documentIndex < 0 && FFormuls->FormulDataCount() == 1)
        documentIndex = 0;
    afi2::TAFI2FormulData* doc =
        documentIndex >= 0 && documentIndex < FFormuls->FormulDataCount() ? FFormuls->FormulData(documentIndex) : nullptr;
    const QString symbol = doc && doc->FormulDefinition() ? doc->FormulDefinition()->Symbol() : QString();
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
    if (!symbol.isEmpty() && FPagesText[mode].value(symbol.toUpper()) != FPagesTextOld[mode].value(symbol.toUpper()))
        changed = true;
    if (!any && !changed)
        return TSetupState::None;
    if (changed || (!doc && stored && neither))
        return TSetupState::Changed;
    return stored ? TSetupState::Stored : TSetupState::None;
}

int TPrinterFrameState::SheetOfPage(int pageIndex)
{
    for (const TRPagesToPrint& p : numberedForPrint(PagesToPrint()))
        if (p.PageIndex == pageIndex && !p.EmptyPage)
            return p.PageSetupIndex;
    return -1;
}

void TPrinterFrameState::SetSheetAngle(int sheet, int angle, bool forAll)
{
    NewPagesSetup();
    for (int i = 0; i < FNewPagesSetup.Count(); ++i)
        if (forAll || i == sheet)
            FNewPagesSetup.SetLargePageAngle(i, angle);
}

void TPrinterFrameState::SetSheetScale(int sheet, TPageScaleMethod method, double scale, bool forAll)
{
    NewPagesSetup();
    TScaleXY s{100, 100};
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
    for (int i = 0; i < FNewPagesSetup.Count(); ++i)
        if (forAll || i == sheet)
            FNewPagesSetup.SetPagePosCorrect(i, 0, mm * 100);
}

void TPrinterFrameState::SetSecondPageShift(int sheet, QPoint mm)
{
    NewPagesSetup();
    for (int s = 1; s < FNewPagesSetup.PageCount(sheet); ++s)
        FNewPagesSetup.SetPagePosCorrect(sheet, s, mm * 100);
}

// --- profiles ----------------------------------------------------------------------------

void TPrinterFrameState::transfer(const QString& id, QByteArray& data, TDataTransferType type,
                                  TDataTransferAction action) const
{
    if (OnDataTransfer)
        OnDataTransfer(id, data, type, action);
}

QString TPrinterFrameState::ProfileID() const
{
    return FProfileIndex >= 0 && FProfileIndex < int(FProfiles.size()) ? FProfiles[size_t(FProfileIndex)].ID : QString();
}

void TPrinterFrameState::SetProfileID(const QString& id)
{
    for (size_t i = 0; i < FProfiles.size(); ++i)
        if (FProfiles[i].ID == id) {
            SetProfileIndex(int(i));
            return;
        }
}

void TPrinterFrameState::makePrinter(const TRProfileInfo& p)
{
    const bool isPDF = dynamic_cast<TWEKT3LIBPDFPrinter*>(FPrinter.get()) != nullptr;
    const bool isSystem = dynamic_cast<TWEKT3LIBPrinter*>(FPrinter.get()) != nullptr;
    if (p.PrinterClass == TPrinterClass::PDFPrinter && !isPDF)
        FPrinter = std::make_shared<TWEKT3LIBPDFPrinter>();
    else if (p.PrinterClass == TPrinterClass::Printer && !isSystem)
        FPrinter = std::make_shared<TWEKT3LIBPrinter>();
    FPrinter->SetID(p.PrinterID);
}

void TPrinterFrameState::SetProfileIndex(int index)
{
    if (index == FProfileIndex || index < 0 || index >= int(FProfiles.size()))
        return;
    FProfileIndex = index;
    try {
        FPagesToPrint.clear();
        FNewPagesSetup.Clear();
        for (auto& texts : FPagesText)
            texts.clear();
        BasicPagesSetup().Clear();
        makePrinter(FProfiles[size_t(index)]);
        LoadProfileData();
        NewPagesSetup(false);
        ArrangeOrderPages(false);
    } catch (const Exception&) {
        // A profile whose stored data cannot be applied keeps the defaults.
    }
}

void TPrinterFrameState::UpdatePrinters()
{
    const QString remembered = ProfileID();
    FProfiles.clear();
    FProfileIndex = -1;
    FProfiles.push_back({kPDFProfileName, kPDFPrinterID, kPDFPrinterID, TPrinterClass::PDFPrinter, true, false});
    QStringList names = SystemPrinterNames();
    std::sort(names.begin(), names.end());
    for (const QString& n : names)
        FProfiles.push_back({n, n, n, TPrinterClass::Printer, true, false});
    QByteArray list;
    transfer(QStringLiteral("ProfileList"), list, dtt_PrinterProfile, dta_Load);
    if (!list.isEmpty())
        SetProfileListData(list);
    if (FProfileIndex < 0)
        SetProfileID(remembered);
    if (FProfileIndex < 0)
        SetProfileIndex(0);
}

QByteArray TPrinterFrameState::ProfileData() const
{
    QStringList lines{QStringLiteral("PID=") + FPrinter->ID(),
                      QStringLiteral("PDID=") + FPrinter->DriverID(),
                      QStringLiteral("DM=%1").arg(int(FDualPageMode)),
                      QStringLiteral("OF=%1").arg(int(OddFirstPrint)),
                      QStringLiteral("FS=%1").arg(int(FormulsSeparate)),
                      QStringLiteral("SP=%1").arg(int(StopAllPages)),
                      QStringLiteral("RO=%1").arg(int(EvenInReverseOrderPrint)),
                      QStringLiteral("CN=%1").arg(CopiesNum),
                      QStringLiteral("CC=%1").arg(int(CopiesCollate)),
                      QStringLiteral("PDFAL=%1").arg(int(PDFAutoLaunch)),
                      QStringLiteral("PDFOF=%1").arg(int(PDFOpenFolder))};
    const QStringList layers = Layers();
    if (!layers.isEmpty()) {
        const QStringList visible = SplitCommaText(VisibleLayersSymbols);
        QStringList items;
        for (const QString& l : layers) {
            const QString symbol = l.section(u'=', 0, 0);
            items << symbol + u'=' + (visible.contains(symbol, Qt::CaseInsensitive) ? u'1' : u'0');
        }
        lines << QStringLiteral("LS=") + commaText(items);
    }
    return hexLines(lines) + ',' + FPrinter->PrinterData();
}

void TPrinterFrameState::SetProfileData(const QByteArray& data)
{
    const qsizetype comma = data.indexOf(',');
    bool any = false;
    const auto m = readHexLines(comma < 0 ? data : data.left(comma), &any);
    FDualPageMode = m.value(QStringLiteral("DM")) == u"1";
    OddFirstPrint = m.value(QStringLiteral("OF")) == u"1";
    FormulsSeparate = !m.contains(QStringLiteral("FS")) || m.value(QStringLiteral("FS")) == u"1";
    StopAllPages = m.value(QStringLiteral("SP")) == u"1";
    EvenInReverseOrderPrint = m.value(QStringLiteral("RO")) == u"1";
    bool ok = false;
    CopiesNum = m.value(QStringLiteral("CN")).toInt(&ok);
    if (!ok || CopiesNum < 1)
        CopiesNum = 1;
    CopiesCollate = m.value(QStringLiteral("CC")) == u"1";
    PDFAutoLaunch = m.value(QStringLiteral("PDFAL")) == u"1";
    PDFOpenFolder = !m.contains(QStringLiteral("PDFOF")) || m.value(QStringLiteral("PDFOF")) == u"1";
    QStringList visible;
    if (m.contains(QStringLiteral("LS"))) {
        for (const QString& item : SplitCommaText(m.value(QStringLiteral("LS"))))
            if (item.section(u'=', 1) == u"1")
                visible << u'"' + item.section(u'=', 0, 0) + u'"';
    } else {
        for (const QString& l : Layers())
            visible << u'"' + l.section(u'=', 0, 0) + u'"';
    }
    VisibleLayersSymbols = visible.join(u',');
    if (!any)
        return;
    const QString pid = m.value(QStringLiteral("PID"));
    if (FPrinter->ID() != pid)
        FPrinter->SetID(pid);
    if (FPrinter->ID() != pid || FPrinter->DriverID() != m.value(QStringLiteral("PDID")) || comma < 0)
        return;
    FPrinter->SetPrinterData(data.mid(comma + 1));
}

QByteArray TPrinterFrameState::ProfileListData() const
{
    QStringList lines, written;
    for (const TRProfileInfo& p : FProfiles) {
        if (written.contains(p.ID))
            continue;
        written << p.ID;
        QStringList items;
        if (p.Hide)
            items << QStringLiteral("HD=1");
        if (!p.Simple)
            items << QStringLiteral("NAME=") + p.Name
                  << QStringLiteral("CN=") +
                         (p.PrinterClass == TPrinterClass::PDFPrinter ? QStringLiteral("TWEKT3LIBPDFPrinter")
                                                                       : QStringLiteral("TWEKT3LIBPrinter"))
                  << QStringLiteral("PID=") + p.PrinterID;
        lines << p.ID + u'=' + commaText(items);
    }
    lines << QStringLiteral("SelectID=") + ProfileID();
    return hexLines(lines);
}

void TPrinterFrameState::SetProfileListData(const QByteArray& data)
{
    const auto m = readHexLines(data);
    std::vector<TRProfileInfo> added;
    for (const QString& key : orderedKeys(data)) {
        if (key == u"SelectID")
            continue;
        QHash<QString, QString> items;
        for (const QString& item : SplitCommaText(m.value(key))) {
            const qsizetype eq = item.indexOf(u'=');
            if (eq > 0)
                items.insert(item.left(eq).toUpper(), item.mid(eq + 1));
        }
        const bool hide = items.value(QStringLiteral("HD")) == u"1";
        auto it = std::find_if(FProfiles.begin(), FProfiles.end(), [&](const TRProfileInfo& p) { return p.ID == key; });
        if (it != FProfiles.end()) {
            it->Hide = hide;
            continue;
        }
        const QString cls = items.value(QStringLiteral("CN"));
        TPrinterClass pc;
        if (cls == u"TWEKT3LIBPrinter")
            pc = TPrinterClass::Printer;
        else if (cls == u"TWEKT3LIBPDFPrinter")
            pc = TPrinterClass::PDFPrinter;
        else
            continue;
        added.push_back({items.value(QStringLiteral("NAME")), key, items.value(QStringLiteral("PID")), pc, false, hide});
    }
    std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    FProfiles.insert(FProfiles.end(), added.begin(), added.end());
    const QString select = m.value(QStringLiteral("SelectID"));
    if (!select.isEmpty())
        SetProfileID(select);
}

void TPrinterFrameState::LoadProfileData()
{
    const QString id = ProfileID();
    if (!OnDataTransfer || id.isEmpty() || id == FLastLoadProfileID)
        return;
    QByteArray data;
    transfer(id, data, dtt_PrinterProfile, dta_Load);
    SetProfileData(data);
    FLastLoadProfileID = id;
}

void TPrinterFrameState::SaveProfile()
{
    const QString id = ProfileID();
    if (!OnDataTransfer || id.isEmpty())
        return;
    QByteArray data = ProfileData();
    transfer(id, data, dtt_PrinterProfile, dta_Save);
    QByteArray list = ProfileListData();
    transfer(QStringLiteral("ProfileList"), list, dtt_PrinterProfile, dta_Save);
}

QString TPrinterFrameState::formSetupID(const QString& symbol) const
{
    return ProfileID() + (FDualPageMode ? QStringLiteral("#DM#") : QStringLiteral("#")) + symbol;
}

void TPrinterFrameState::loadFormulPrintSetup(TPagesSetup& setup, bool noDataLoad)
{
    if (!FFormuls || !OnDataTransfer)
        return;
    QStringList handled;
    for (int d = 0; d < FFormuls->FormulDataCount(); ++d) {
        afi2::TAFI2FormulData* doc = FFormuls->FormulData(d);
        afi2::TAFI2FormulDefinition* def = doc->FormulDefinition();
        if (!def)
            continue;
        const QString id = formSetupID(def->Symbol());
        std::vector<int> sheets;
        for (int i = 0; i < setup.Count() && int(sheets.size()) < def->DefaultPageCount(); ++i)
            if (setup.FormulDataID(i) == doc->ID() && setup.FormulDefSymbol(i) == def->Symbol())
                sheets.push_back(i);
        const bool allLoaded = std::all_of(sheets.begin(), sheets.end(),
                                           [&](int i) { return setup.GetLargePage(i)->IsDataLoaded; });
        if (allLoaded || handled.contains(id)) {
            handled << id;
            continue;
        }
        QByteArray text;
        if (!noDataLoad)
            transfer(id, text, dtt_FormulPrintSetup, dta_Load);
        handled << id;
        if (text.isEmpty())
            continue;
        const auto m = readHexLines(text);
        pagesTextOf(def->Symbol()) = m.value(QStringLiteral("PTP"));
        FPagesTextOld[FDualPageMode ? 1 : 0][def->Symbol().toUpper()] = m.value(QStringLiteral("PTP"));
        for (size_t k = 0; k < sheets.size(); ++k) {
            const int i = sheets[k];
            if (setup.GetLargePage(i)->IsDataLoaded)
                continue;
            // The stored shift stays with the sheet when its default place moves.
            std::vector<QPoint> places;
            for (int s = 0; s < setup.PageCount(i); ++s)
                places.push_back(setup.PagePos(i, s));
            setup.SetPagesSetupData(i, m.value(QString::number(k + 1)));
            for (int s = 0; s < setup.PageCount(i) && size_t(s) < places.size(); ++s) {
                const QPoint p = setup.PagePos(i, s) + setup.PagePosCorrect(i, s);
                setup.SetPagePos(i, s, places[size_t(s)]);
                setup.SetPagePosCorrect(i, s, p - places[size_t(s)]);
            }
            setup.GetLargePage(i)->ClearLastModified();
        }
    }
}

void TPrinterFrameState::SaveFormulPrintSetup()
{
    if (!FFormuls || !OnDataTransfer)
        return;
    TPagesSetup& setup = BasicPagesSetup();
    QStringList stored;
    for (int d = 0; d < FFormuls->FormulDataCount(); ++d) {
        if (FFormulDataIndex >= 0 && d != FFormulDataIndex)
            continue;
        afi2::TAFI2FormulData* doc = FFormuls->FormulData(d);
        afi2::TAFI2FormulDefinition* def = doc->FormulDefinition();
        if (!def || def->DefaultPageCount() == 0)
            continue;
        const QString id = formSetupID(def->Symbol());
        if (stored.contains(id))
            continue;
        std::vector<int> sheets;
        for (int i = 0; i < setup.Count() && int(sheets.size()) < def->DefaultPageCount(); ++i)
            if (setup.FormulDataID(i) == doc->ID() && setup.FormulDefSymbol(i) == def->Symbol())
                sheets.push_back(i);
        const bool changed =
            std::any_of(sheets.begin(), sheets.end(), [&](int i) { return setup.GetLargePage(i)->LastModified(); });
        const QString text = pagesTextOf(def->Symbol());
        const bool textChanged = text != FPagesTextOld[FDualPageMode ? 1 : 0].value(def->Symbol().toUpper());
        if (!changed && !textChanged && d != FFormulDataIndex)
            continue;
        QStringList lines{QStringLiteral("FS=") + def->Symbol(), QStringLiteral("FV=") + def->Version()};
        for (size_t k = 0; k < sheets.size(); ++k) {
            lines << QString::number(k + 1) + u'=' + setup.GetPagesSetupData(sheets[k]);
            if (k == 0 && !text.isEmpty())
                lines << QStringLiteral("PTP=") + text;
            setup.GetLargePage(sheets[k])->ClearLastModified();
            setup.GetLargePage(sheets[k])->IsDataLoaded = true;
        }
        FPagesTextOld[FDualPageMode ? 1 : 0][def->Symbol().toUpper()] = text;
        QByteArray data = hexLines(lines);
        transfer(id, data, dtt_FormulPrintSetup, dta_Save);
        stored << id;
    }
}

void TPrinterFrameState::ResetProfileAndForms()
{
    for (bool dual : {true, false}) {
        SetDualPageMode(dual);
        BasicPagesSetup().Clear();
        FPagesToPrint.clear();
        FNewPagesSetup.Clear();
        SetProfileData(QByteArray());
        SaveProfile();
        FDualPageMode = dual;
        if (FFormuls && OnDataTransfer) {
            for (int d = 0; d < FFormuls->FormulDataCount(); ++d) {
                if (FFormulDataIndex >= 0 && d != FFormulDataIndex)
                    continue;
                const afi2::TAFI2FormulDefinition* def = FFormuls->FormulData(d)->FormulDefinition();
                if (!def)
                    continue;
                QByteArray none;
                transfer(formSetupID(def->Symbol()), none, dtt_FormulPrintSetup, dta_Delete);
                pagesTextOf(def->Symbol()).clear();
                FPagesTextOld[dual ? 1 : 0].remove(def->Symbol().toUpper());
            }
        }
        FPagesToPrint.clear();
        NewPagesSetup(true);
    }
    ArrangeOrderPages(true);
}

void TPrinterFrameState::ApplySettings()
{
    SaveProfile();
    SaveFormulPrintSetup();
    if (OnApply)
        OnApply();
}

int TPrinterFrameState::AddUserProfile(const QString& name, const TRProfileInfo& basic)
{
    FProfiles.push_back({name, UniqueIdText(true), basic.PrinterID, basic.PrinterClass, false, false});
    const int index = int(FProfiles.size()) - 1;
    SetProfileIndex(index);
    SaveProfile();
    return index;
}

void TPrinterFrameState::EditUserProfile(int index, const QString& name, const TRProfileInfo& basic)
{
    if (index < 0 || index >= int(FProfiles.size()) || FProfiles[size_t(index)].Simple)
        return;
    TRProfileInfo& p = FProfiles[size_t(index)];
    p.Name = name;
    p.PrinterID = basic.PrinterID;
    p.PrinterClass = basic.PrinterClass;
    if (index == FProfileIndex)
        makePrinter(p);
    SaveProfile();
}

QString TPrinterFrameState::ProposedProfileName(const QString& printerName) const
{
    auto taken = [this](const QString& name) {
        return std::any_of(FProfiles.begin(), FProfiles.end(), [&](const TRProfileInfo& p) {
            return p.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    QString name = QStringLiteral("Nowy %1").arg(printerName);
    for (int n = 1; taken(name); ++n)
        name = QStringLiteral("Nowy(%1) %2").arg(n).arg(printerName);
    return name;
}

bool TPrinterFrameState::DeleteProfile(int index)
{
    if (index < 0 || index >= int(FProfiles.size()) || FProfiles[size_t(index)].Simple)
        return false;
    const TRProfileInfo gone = FProfiles[size_t(index)];
    // Its data and the setups of every form go with it.
    QByteArray none;
    transfer(gone.ID, none, dtt_PrinterProfile, dta_Delete);
    if (FFormuls) {
        QStringList done;
        for (int d = 0; d < FFormuls->FormulDataCount(); ++d)
            if (afi2::TAFI2FormulDefinition* def = FFormuls->FormulData(d)->FormulDefinition()) {
                if (done.contains(def->Symbol()))
                    continue;
                done << def->Symbol();
                transfer(gone.ID + u'#' + def->Symbol(), none, dtt_FormulPrintSetup, dta_Delete);
                transfer(gone.ID + QStringLiteral("#DM#") + def->Symbol(), none, dtt_FormulPrintSetup, dta_Delete);
            }
    }
    const bool chosen = index == FProfileIndex;
    FProfiles.erase(FProfiles.begin() + index);
    if (chosen || FProfileIndex > index)
        FProfileIndex = -1;
    FLastLoadProfileID.clear();
    SetProfileIndex(0);
    QByteArray list = ProfileListData();
    transfer(QStringLiteral("ProfileList"), list, dtt_PrinterProfile, dta_Save);
    return true;
}

// --- actions -----------------------------------------------------------------------------

QString TPrinterFrameState::ProposedPDFName(const QString& folder, const QDateTime& when, const QString& title)
{
    QString name = title.simplified();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u' ';
    name = name.simplified().left(120);
    if (name.isEmpty())
        name = QStringLiteral("PDF_") + when.toString(QStringLiteral("dd-MM-yyyy'g'hh'm'mm"));
    const QString where =
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    return QDir(where).filePath(name + QStringLiteral(".pdf"));
}

bool TPrinterFrameState::finish(const QString& failure, const std::function<bool()>& action)
{
    try {
        if (!action())
            return false;
    } catch (const Exception& e) {
        showFailure(failure, e.message());
        return false;
    } catch (const std::exception& e) {
        showFailure(failure, QString::fromUtf8(e.what()));
        return false;
    }
    if (OnActionDone)
        OnActionDone();
    return true;
}

bool TPrinterFrameState::Print()
{
    IsCancel = false;
    if (!FFormuls || FPrinter->Printing())
        return false;
    return finish(QStringLiteral("Drukowanie nie powiodło się."), [this] {
        ApplySettings();
        WaitCursor wait;
        TAFI2VCLPrintDocument doc;
        doc.SetPrinter(FPrinter);
        doc.Formuls = FFormuls;
        doc.DualPagesMode = FDualPageMode;
        FNewPagesSetup.Clear();
        doc.SetPagesSetup(NewPagesSetup(false));
        doc.PagesToPrint = numberedForPrint(PagesToPrint());
        doc.Copies = CopiesNum;
        doc.Collate = CopiesCollate;
        doc.VisibleLayersSymbols = VisibleLayersSymbols;
        doc.OnStopBeforePrintPage = [this](const TRPagesToPrint& page, bool&) {
            if (OnStopBeforePrintPage)
                OnStopBeforePrintPage(page);
        };
        doc.FormulsSeparate = FormulsSeparate;
        doc.Title = PrintTitle;
        return doc.PrintPagesToPrinter();
    });
}

bool TPrinterFrameState::CreatePDF(bool email)
{
    IsCancel = false;
    if (!FFormuls)
        return false;
    if (!PDFDir.isEmpty() && !QDir().mkpath(PDFDir))
        PDFDir.clear();
    return finish(QStringLiteral("Tworzenie pliku PDF nie powiodło się."), [this, email] { return runPDF(email); });
}

bool TPrinterFrameState::runPDF(bool email)
{
    auto* pdfProfile = dynamic_cast<TWEKT3LIBPDFPrinter*>(FPrinter.get());
    auto* system = dynamic_cast<TWEKT3LIBPrinter*>(FPrinter.get());
    if (!pdfProfile && !system)
        return false;
    if (pdfProfile && pdfProfile->Printing())
        return false;
    SaveProfile();
    SaveFormulPrintSetup();
    std::shared_ptr<TWEKT3LIBPDFPrinter> own;
    TWEKT3LIBPDFPrinter* pdf = pdfProfile;
    if (!pdf) {
        own = std::make_shared<TWEKT3LIBPDFPrinter>();
        QByteArray stored;
        transfer(own->ID() + u'_' + own->DriverID(), stored, dtt_PrinterProfile, dta_Load);
        if (!stored.isEmpty())
            own->SetPrinterData(stored);
        pdf = own.get();
    }
    struct Saved {
        bool sendEmail, autoLaunch, openFolder, tempFolder;
        QString fileName, folder;
    } saved{pdf->SendEmail, pdf->AutoLaunch, pdf->OpenFolderAfterSave, pdf->TempFolderPDF, pdf->PDFFileName(),
            pdf->FolderPDF};
    auto restore = [&] {
        if (!pdfProfile)
            return;
        pdf->SendEmail = saved.sendEmail;
        pdf->AutoLaunch = saved.autoLaunch;
        pdf->OpenFolderAfterSave = saved.openFolder;
        pdf->TempFolderPDF = saved.tempFolder;
        pdf->SetPDFFileName(saved.fileName);
    };
    if (email) {
        pdf->SendEmail = true;
        pdf->AutoLaunch = pdf->OpenFolderAfterSave = false;
        pdf->SetPDFFileName({});
    } else {
        if (!PDFDir.isEmpty()) {
            pdf->AutoLaunch = pdf->OpenFolderAfterSave = pdf->TempFolderPDF = false;
            pdf->FolderPDF = PDFDir;
            pdf->SetPDFFileName({});
        } else {
            const QString name = OnAskPDFFileName
                                     ? OnAskPDFFileName(ProposedPDFName(pdf->FolderPDF, QDateTime::currentDateTime(), PrintTitle))
                                     : QString();
            if (name.isEmpty()) {
                restore();
                return false;
            }
            pdf->SetPDFFileName(QFileInfo(name).absoluteFilePath());
            pdf->AutoLaunch = PDFAutoLaunch;
            pdf->OpenFolderAfterSave = PDFOpenFolder;
        }
        pdf->SendEmail = false;
    }
    if (system)
        pdf->SetSourcePrinter(*system);
    WaitCursor wait;
    TAFI2VCLPrintDocument doc;
    doc.SetPrinter(pdfProfile ? FPrinter : own);
    doc.Formuls = FFormuls;
    doc.DualPagesMode = FDualPageMode;
    if (pdfProfile)
        FNewPagesSetup.Clear();
    doc.SetPagesSetup(NewPagesSetup(false));
    doc.PagesToPrint = numberedForPrint(PagesToPrint());
    doc.VisibleLayersSymbols = VisibleLayersSymbols;
    if (pdfProfile)
        doc.FormulsSeparate = FormulsSeparate;
    // Every PDF carries its title, which also becomes the mail's subject.
    doc.Title = PrintTitle;
    try {
        doc.PrintPagesToPrinter();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

bool TPrinterFrameState::RunDefaultAction()
{
    switch (DefaultPrintAction) {
    case dpa_Print: return Print();
    case dpa_CreatePDF: return CreatePDF(false);
    case dpa_CreatePDFAndEmail: return CreatePDF(true);
    }
    return false;
}

} // namespace orv::print
