// TPrinterFrameState: the printer profiles, their stored data and the per-form print setups.
#include "printmodule/frame/printerframe.h"

#include "foundation/errors/errors.h"
#include "foundation/text/encodings.h"
#include "foundation/text/textutils.h"
#include "foundation/text/uniqueid.h"
#include "printdef/model/formuls.h"

#include <algorithm>

namespace orv::print {

namespace {

// Keeps the list of printer profiles and turns the frame's state into stored bytes and back. What
// is stored goes through transfer under a text key: a profile under its ID, the list under
// "ProfileList", a form's sheet setup under profile, mode and symbol. The texts are name=value
// lines in hex. Choosing a profile first puts its printer in place, then loads its data, then
// makes the sheets and page order. Saving works on the selected profile and the current page mode,
// so both must be right before a save is called.
QString quotedItem(const QString& s)
{
    // An item that is empty or holds a blank, quote or comma is quoted, with inner quotes doubled,
    // so that it stays one item in the comma text: a"b,c becomes "a""b,c".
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
        // Only the first equals sign splits, so a value may hold more of them: "LS=A=1,B=0" gives
        // the key LS with the value "A=1,B=0". Lines without a key are skipped, and a repeated key
        // keeps its last value.
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0)
            out.insert(l.left(eq), l.mid(eq + 1));
    }
    // Tells whether the text had lines at all, even if none of them held a pair.
    if (any)
        *any = !lines.isEmpty();
    return out;
}

// The hash of readHexLines has no order, so the keys are read again here in the order they were
// written.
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

} // namespace

void TPrinterFrameState::transfer(const QString& id, QByteArray& data, TDataTransferType type,
                                  TDataTransferAction action) const
{
    // Without a handler the data stays as the caller passed it, so a load of an empty array looks
    // the same as nothing stored.
    if (OnDataTransfer)
        OnDataTransfer(id, data, type, action);
}

QString TPrinterFrameState::ProfileID() const
{
    // Empty when no profile is selected; LoadProfileData and SaveProfile take that as a reason to
    // do nothing.
    return FProfileIndex >= 0 && FProfileIndex < int(FProfiles.size()) ? FProfiles[size_t(FProfileIndex)].ID : QString();
}

void TPrinterFrameState::SetProfileID(const QString& id)
{
    // An unknown ID leaves the selection as it is, which UpdatePrinters relies on for its
    // fallbacks.
    for (size_t i = 0; i < FProfiles.size(); ++i)
        if (FProfiles[i].ID == id) {
            SetProfileIndex(int(i));
            return;
        }
}

void TPrinterFrameState::makePrinter(const TRProfileInfo& p)
{
    // The printer object is kept when its class already fits, and only its ID changes. With no
    // printer yet both casts give null, so one is made.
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
    // Choosing the selected index again does nothing, so code that rebuilds the list sets
    // FProfileIndex to -1 first.
    if (index == FProfileIndex || index < 0 || index >= int(FProfiles.size()))
        return;
    // Set before the work below because LoadProfileData finds its key through ProfileID. If a
    // later step throws, the new profile stays selected.
    FProfileIndex = index;
    try {
        FPagesToPrint.clear();
        FNewPagesSetup.Clear();
        for (auto& texts : FPagesText)
            texts.clear();
        BasicPagesSetup().Clear();
        // The printer has to be in place before the load, since SetProfileData checks its ID and
        // driver and writes the stored data into it.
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
    // Read before the list is emptied, as the ID is looked up in the list.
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
    // Selection falls through three steps: the SelectID of the stored list wins, then the profile
    // selected before the call, then index 0, the PDF profile added first above.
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
    // Hidden layers are written too: layers A and B with only A visible give "LS=A=1,B=0". Without
    // layers the LS line is left out, and SetProfileData then shows whatever layers the documents
    // have.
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
    // Hex digits hold no comma, so the first comma marks where the printer's own data begins,
    // whatever that data contains. SetProfileData cuts at the same place.
    return hexLines(lines) + ',' + FPrinter->PrinterData();
}

// Empty data is valid input and puts the options at their defaults without touching the printer;
// ResetProfileAndForms uses it that way. A missing key means off, except for FS and PDFOF, where
// missing means on.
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
    // A missing or unreadable number, zero and negative values all become one copy.
    CopiesNum = m.value(QStringLiteral("CN")).toInt(&ok);
    if (!ok || CopiesNum < 1)
        CopiesNum = 1;
    CopiesCollate = m.value(QStringLiteral("CC")) == u"1";
    PDFAutoLaunch = m.value(QStringLiteral("PDFAL")) == u"1";
    PDFOpenFolder = !m.contains(QStringLiteral("PDFOF")) || m.value(QStringLiteral("PDFOF")) == u"1";
    QStringList visible;
    // The reverse of ProfileData: "A=1,B=0" leaves only A, in quotes, as VisibleLayersSymbols
    // expects. Data without an LS entry makes every layer of the documents visible.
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
    // The ID is asked again because SetID need not have taken it. The printer's data is applied
    // only when printer and driver are the ones it was saved for; the options above stay in force
    // either way.
    if (FPrinter->ID() != pid || FPrinter->DriverID() != m.value(QStringLiteral("PDID")) || comma < 0)
        return;
    FPrinter->SetPrinterData(data.mid(comma + 1));
}

QByteArray TPrinterFrameState::ProfileListData() const
{
    QStringList lines, written;
    for (const TRProfileInfo& p : FProfiles) {
        // Of several profiles with the same ID only the first is written, since the ID is the key
        // of the line.
        if (written.contains(p.ID))
            continue;
        written << p.ID;
        QStringList items;
        if (p.Hide)
            items << QStringLiteral("HD=1");
        // A basic profile needs no more than its key and hide mark, because UpdatePrinters makes
        // it anew from the system's printers. A user profile exists only in this list and so
        // carries its name, class and printer.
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

// Works on top of the basic profiles, so UpdatePrinters must have added them before. A key found
// in the list only sets its hide mark; other keys become user profiles.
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
        // A basic profile whose printer is gone from the system was stored without a class, so it
        // ends in the last branch and is dropped.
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
    // Selected only after the user profiles are in the list, as the stored choice may be one of
    // them. Selecting also loads that profile's data.
    const QString select = m.value(QStringLiteral("SelectID"));
    if (!select.isEmpty())
        SetProfileID(select);
}

void TPrinterFrameState::LoadProfileData()
{
    const QString id = ProfileID();
    // The ID loaded last is remembered so that unsaved options are not overwritten by a second
    // load of the same profile. DeleteProfile clears it to allow a new load.
    if (!OnDataTransfer || id.isEmpty() || id == FLastLoadProfileID)
        return;
    QByteArray data;
    transfer(id, data, dtt_PrinterProfile, dta_Load);
    SetProfileData(data);
    // Noted only after the data was applied, so a load that throws can be tried again.
    FLastLoadProfileID = id;
}

void TPrinterFrameState::SaveProfile()
{
    const QString id = ProfileID();
    if (!OnDataTransfer || id.isEmpty())
        return;
    QByteArray data = ProfileData();
    transfer(id, data, dtt_PrinterProfile, dta_Save);
    // The list goes along because it holds SelectID, so saving a profile also stores which one is
    // selected.
    QByteArray list = ProfileListData();
    transfer(QStringLiteral("ProfileList"), list, dtt_PrinterProfile, dta_Save);
}

QString TPrinterFrameState::formSetupID(const QString& symbol) const
{
    // Each mode has its own setup: profile P and form F give "P#F" in single-page mode and
    // "P#DM#F" in dual-page mode.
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
        // Collects the document's own sheets, at most as many as the form has pages by default.
        // SaveFormulPrintSetup picks them the same way, so the k-th sheet here meets the k-th one
        // stored.
        for (int i = 0; i < setup.Count() && int(sheets.size()) < def->DefaultPageCount(); ++i)
            if (setup.FormulDataID(i) == doc->ID() && setup.FormulDefSymbol(i) == def->Symbol())
                sheets.push_back(i);
        // A document without sheets counts as loaded as well. The stored setup belongs to the
        // form, not to one document, so a form is handled once, by the first of its documents
        // reached here.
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
        // The current and the last stored text are set alike, so SaveFormulPrintSetup sees no
        // change until the user edits the pages.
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
                // The stored position is kept as a sum while the default place wins. With a
                // default place of 10 and stored data giving place 8 and correction 3, the sum is
                // 11, so the place goes back to 10 and the correction becomes 1.
                const QPoint p = setup.PagePos(i, s) + setup.PagePosCorrect(i, s);
                setup.SetPagePos(i, s, places[size_t(s)]);
                setup.SetPagePosCorrect(i, s, p - places[size_t(s)]);
            }
            // Restoring is not an edit; with the mark left on, the next save would write the same
            // data again.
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
        // With a document chosen only its form is saved; at -1 the whole set is gone through.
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
        // The chosen document is written even without changes. At -1 the last test is true for
        // every document, so only forms with a changed sheet or pages text are written.
        if (!changed && !textChanged && d != FFormulDataIndex)
            continue;
        QStringList lines{QStringLiteral("FS=") + def->Symbol(), QStringLiteral("FV=") + def->Version()};
        for (size_t k = 0; k < sheets.size(); ++k) {
            lines << QString::number(k + 1) + u'=' + setup.GetPagesSetupData(sheets[k]);
            // The pages text belongs to the form, so it is written once, after the first sheet. An
            // empty text is left out and reads back as empty.
            if (k == 0 && !text.isEmpty())
                lines << QStringLiteral("PTP=") + text;
            setup.GetLargePage(sheets[k])->ClearLastModified();
            setup.GetLargePage(sheets[k])->IsDataLoaded = true;
        }
        FPagesTextOld[FDualPageMode ? 1 : 0][def->Symbol().toUpper()] = text;
        QByteArray data = hexLines(lines);
        transfer(id, data, dtt_FormulPrintSetup, dta_Save);
        // Only written forms are noted, so an unchanged first document does not stop a later,
        // changed one of the same form from being saved.
        stored << id;
    }
}

void TPrinterFrameState::ResetProfileAndForms()
{
    // Dual-page mode goes first so that the frame is left in single-page mode.
    for (bool dual : {true, false}) {
        SetDualPageMode(dual);
        BasicPagesSetup().Clear();
        FPagesToPrint.clear();
        FNewPagesSetup.Clear();
        SetProfileData(QByteArray());
        SaveProfile();
        // The empty data has just switched to single-page mode, while formSetupID builds its key
        // from the mode. Without this line the dual pass would delete "P#F" instead of "P#DM#F".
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
    // Called after both saves, so the handler finds the new settings already stored.
    if (OnApply)
        OnApply();
}

int TPrinterFrameState::AddUserProfile(const QString& name, const TRProfileInfo& basic)
{
    FProfiles.push_back({name, UniqueIdText(true), basic.PrinterID, basic.PrinterClass, false, false});
    const int index = int(FProfiles.size()) - 1;
    // Nothing is stored under the new ID yet, so with a transfer handler the load puts the options
    // at their defaults, and SaveProfile then stores the profile and the extended list.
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
    // Only the selected profile has a living printer; for others makePrinter runs when they are
    // chosen. SaveProfile below writes the whole list, so the new name is stored in both cases.
    if (index == FProfileIndex)
        makePrinter(p);
    SaveProfile();
}

QString TPrinterFrameState::ProposedProfileName(const QString& printerName) const
{
    auto taken = [this](const QString& name) {
        // Case does not matter, so "nowy biuro" also makes the name "Nowy Biuro" taken.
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
                // Several documents may share a form, so each symbol is deleted once, under its
                // single-page and its dual-page key.
                if (done.contains(def->Symbol()))
                    continue;
                done << def->Symbol();
                transfer(gone.ID + u'#' + def->Symbol(), none, dtt_FormulPrintSetup, dta_Delete);
                transfer(gone.ID + QStringLiteral("#DM#") + def->Symbol(), none, dtt_FormulPrintSetup, dta_Delete);
            }
    }
    const bool chosen = index == FProfileIndex;
    FProfiles.erase(FProfiles.begin() + index);
    // Erasing moves later profiles down by one, so a selected index behind the gap would point to
    // the wrong profile. At -1 the call of SetProfileIndex(0) cannot be mistaken for no change.
    if (chosen || FProfileIndex > index)
        FProfileIndex = -1;
    FLastLoadProfileID.clear();
    SetProfileIndex(0);
    // Written after the new selection, so that SelectID does not name the deleted profile.
    QByteArray list = ProfileListData();
    transfer(QStringLiteral("ProfileList"), list, dtt_PrinterProfile, dta_Save);
    return true;
}

} // namespace orv::print
