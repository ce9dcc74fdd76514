/*
 * Converts the print window's state to key=value lines and back, and keeps them in the parameters
 * store under a profile id and a printer. BuildSettings reads the frame and the sheet, nesting a
 * comma text per page inside one per sheet; ApplySettings unpacks the same shape. Load settles the
 * id, then the printer, then applies the stored lines, while Save runs the other way and ends by
 * saving the store. OrgString and OrgDevHex hold the last loaded or saved state, and Modified
 * compares a fresh build against them. A profile needs its id before SetCaption can enter it in
 * the index.
 */
#include "pageview/print/printprofiles.h"

#include "pageview/formulpanel.h"
#include "pageview/print/printsheet.h"

#include "formmodel/document/savedtext.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/uniqueid.h"

namespace orv {

namespace {

const QString kRoot = QStringLiteral("PrintProfiles");
const QString kList = QStringLiteral("PrintProfiles\\List");

// The first line with the key wins, ignoring case, and only the first equals sign splits it:
// "K=a=b" gives "a=b". A missing key and an empty value both return empty text, so callers that
// must tell them apart pass found.
QString value(const QStringList& lines, const QString& key, bool* found = nullptr)
{
    for (const QString& l : lines) {
        const qsizetype eq = l.indexOf(u'=');
        if (eq > 0 && l.left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return l.mid(eq + 1);
        }
    }
    if (found)
        *found = false;
    return {};
}

QString line(const QString& key, const QString& v)
{
    return key + u'=' + v;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// A list holding one empty line becomes a pair of quotes, because ProfileCommaLines reads empty
// text as no lines at all.
QString ProfileCommaText(const QStringList& lines)
{
    if (lines.size() == 1 && lines.front().isEmpty())
        return QStringLiteral("\"\"");
    return JoinSavedItems(lines);
}

QStringList ProfileCommaLines(const QString& text)
{
    return text.isEmpty() ? QStringList() : SplitSavedItems(text);
}

TPrintSettingMan::TPrintSettingMan(TApliParams& params, TPrintFrameState& frame, TFormulPrinterSheet& sheet)
    : FParams(params), FFrame(frame), FSheet(sheet)
{
    ReadProfiles();
}

void TPrintSettingMan::ReadProfiles()
{
    FParams.SetSectionType(kList, TRegSectionType::st_LocalMachine);
    FProfiles.clear();
    FParams.ReadSectionValues(kList, FProfiles);
}

// An index out of range gives an empty name, since the list then yields an empty line. A line
// without an equals sign is returned whole, because -1 + 1 starts the cut at 0.
QString TPrintSettingMan::GetProfileName(int index) const
{
    const QString l = FProfiles.value(index);
    return l.mid(l.indexOf(u'=') + 1);
}

// Without an equals sign left() gets -1 and returns the whole line, so such an entry has the same
// text as id and name.
QString TPrintSettingMan::GetProfileID(int index) const
{
    const QString l = FProfiles.value(index);
    return l.left(l.indexOf(u'='));
}

// Without an id only the caption in memory changes. With one, the list in memory and the stored
// index are updated together, so the two agree without another ReadProfiles.
void TPrintSettingMan::SetCaption(const QString& name)
{
    FCaption = name;
    if (IdProfile.isEmpty())
        return;
    bool found = false;
    for (QString& l : FProfiles)
        if (l.startsWith(IdProfile + u'=')) {
            l = line(IdProfile, name);
            found = true;
        }
    // An id not yet in the list is appended; this is how New and Save enter a fresh profile in the
    // index.
    if (!found)
        FProfiles << line(IdProfile, name);
    FParams.SetSectionType(kList, TRegSectionType::st_LocalMachine);
    FParams.SetValues(kList, IdProfile, name);
}

// Backslashes separate section levels, so those in a printer name are turned into slashes:
// "\\srv\hp" becomes "//srv/hp". The change is made on a copy; PrinterName keeps its real form,
// which Save stores as SelectPrinter.
QString TPrintSettingMan::printerSection() const
{
    return kRoot + u'\\' + IdProfile + u'\\' + QString(PrinterName).replace(u'\\', u'/');
}

// Keys such as N, C and P repeat with other meanings at different levels: C counts sheets at the
// top and pages inside a sheet. They don't clash because each level is packed into one value and
// read back from its own list. Modified compares this output as text, so the order and number
// formats must stay stable.
QStringList TPrintSettingMan::BuildSettings() const
{
    QStringList out;
    out << line(QStringLiteral("FPP"), flag(devModeFormul));
    // A single copy is not written; ApplySettings falls back to 1 when CC is missing.
    if (FFrame.Copies > 1)
        out << line(QStringLiteral("CC"), QString::number(FFrame.Copies));
    out << line(QStringLiteral("EP"), flag(FFrame.EasyPanelMode));
    // These five choices are stored only while the simplified panel is on. When they are missing,
    // ApplySettings reads them as off.
    if (FFrame.EasyPanelMode)
        out << line(QStringLiteral("AP"), flag(FFrame.AdjustToMargins)) << line(QStringLiteral("RA"), flag(FFrame.KeepProportions))
            << line(QStringLiteral("TP"), flag(FFrame.TwoPages)) << line(QStringLiteral("RC"), flag(FFrame.OddFirst))
            << line(QStringLiteral("RCR"), flag(FFrame.EvenReversed));
    out << line(QStringLiteral("O"), QString::number(FFrame.Orientation)) << line(QStringLiteral("P"), FSheet.Pages())
        << line(QStringLiteral("PS"), QString::number(FFrame.RangeStart))
        << line(QStringLiteral("PE"), QString::number(FFrame.RangeEnd)) << line(QStringLiteral("LC"), LayersCheck)
        << line(QStringLiteral("CN"), CorrectsString);
    TLogPagesList& list = FSheet.LogPages();
    out << line(QStringLiteral("C"), QString::number(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        const TLogPagesRec& s = *list.GetLogPagesRec(i);
        // Scales are fixed to five decimals, so a smaller difference does not make the profile
        // count as modified.
        QStringList sl{line(QStringLiteral("N"), QString::number(s.LogNum)), line(QStringLiteral("W"), flag(s.Wait)),
                       line(QStringLiteral("S"), QString::number(s.Scale, 'f', 5)),
                       line(QStringLiteral("SH"), QString::number(s.ScaleHeight, 'f', 5)),
                       line(QStringLiteral("C"), QString::number(s.IdPages.size())),
                       line(QStringLiteral("ACT"), QString::number(s.Actions))};
        // Counts only pages whose record is found, so the keys P1, P2 and so on have no gaps when
        // an id is skipped.
        int k = 0;
        for (const int id : s.IdPages) {
            const TPagesRec* p = list.PagesList().GetItemsById(id);
            if (!p)
                continue;
            const QStringList pl{line(QStringLiteral("ID"), QString::number(p->Id)),
                                 line(QStringLiteral("N"), QString::number(p->Num)),
                                 line(QStringLiteral("A"), QString::number(p->Angle(), 'f', 2)),
                                 line(QStringLiteral("XO"), QString::number(p->OrgPositionLog.x())),
                                 line(QStringLiteral("YO"), QString::number(p->OrgPositionLog.y())),
                                 line(QStringLiteral("X"), QString::number(p->PositionLog.x())),
                                 line(QStringLiteral("Y"), QString::number(p->PositionLog.y()))};
            // The page's lines become one quoted value of the sheet, and the sheet's lines are
            // packed again below, so quotes are doubled once more at each level. Reading has to
            // unpack in the reverse order.
            sl << line(QStringLiteral("P%1").arg(++k), ProfileCommaText(pl));
        }
        out << line(QStringLiteral("P%1").arg(i + 1), ProfileCommaText(sl));
    }
    return out;
}

// The order matters: SetPages rebuilds the sheet and page records, so it has to run before the
// stored scales, angles and positions are written into them. Some missing keys leave the present
// value alone, others reset it to off, zero or empty.
void TPrintSettingMan::ApplySettings(const QStringList& lines)
{
    OrgString = ProfileCommaText(lines);
    bool has = false;
    devModeFormul = value(lines, QStringLiteral("FPP")) == u"1";
    FFrame.DevModeFormul = devModeFormul;
    if (const QString o = value(lines, QStringLiteral("O"), &has); has)
        FFrame.Orientation = o.toInt();
    // A missing P passes empty text, which SetPages turns into the form's full page list when a
    // form is set.
    FSheet.SetPages(value(lines, QStringLiteral("P")));
    FFrame.RangeStart = value(lines, QStringLiteral("PS")).toInt();
    FFrame.RangeEnd = value(lines, QStringLiteral("PE")).toInt();
    LayersCheck = value(lines, QStringLiteral("LC"));
    CorrectsString = value(lines, QStringLiteral("CN"));
    bool ok = false;
    const int copies = value(lines, QStringLiteral("CC")).toInt(&ok);
    // Missing, unreadable, zero or negative counts become one copy.
    FFrame.Copies = ok && copies > 0 ? copies : 1;
    TLogPagesList& list = FSheet.LogPages();
    const int sheets = value(lines, QStringLiteral("C")).toInt();
    // The stored count is capped so a damaged value can't keep the loop running: with 3 sheets and
    // C=5000000 it stops after 1003. Numbers without a matching sheet are skipped.
    for (int k = 1; k <= std::min(sheets, list.Count() + 1000); ++k) {
        const QStringList sl = ProfileCommaLines(value(lines, QStringLiteral("P%1").arg(k)));
        TLogPagesRec* s = list.FindLogPageRec(value(sl, QStringLiteral("N")).toInt());
        if (!s)
            continue;
        s->Wait = value(sl, QStringLiteral("W")) == u"1";
        // Needs both a present key and a readable number; otherwise the scale given by SetPages
        // stays.
        if (const double v = value(sl, QStringLiteral("S"), &has).toDouble(&ok); has && ok)
            s->Scale = v;
        if (const double v = value(sl, QStringLiteral("SH"), &has).toDouble(&ok); has && ok)
            s->ScaleHeight = v;
        if (const uint v = value(sl, QStringLiteral("ACT"), &has).toUInt(&ok); has && ok)
            s->Actions = v;
        const int placed = value(sl, QStringLiteral("C")).toInt();
        for (int i = 1; i <= std::min(placed, int(s->IdPages.size()) + 1000); ++i) {
            const QStringList pl = ProfileCommaLines(value(sl, QStringLiteral("P%1").arg(i)));
            TPagesRec* p = list.PagesList().GetItemsById(value(pl, QStringLiteral("ID")).toInt());
            if (!p)
                continue;
            if (const double a = value(pl, QStringLiteral("A"), &has).toDouble(&ok); has && ok)
                p->SetAngle(a);
            bool hx = false, hy = false;
            const QString xo = value(pl, QStringLiteral("XO"), &hx), yo = value(pl, QStringLiteral("YO"), &hy);
            if (hx && hy)
                p->OrgPositionLog = QPoint(xo.toInt(), yo.toInt());
            const QString x = value(pl, QStringLiteral("X"), &hx), y = value(pl, QStringLiteral("Y"), &hy);
            // Only a complete pair fixes the page in place. With X or Y missing, the cleared flag
            // lets the next CalcPagesPosition lay the page out by the grid.
            if (hx && hy) {
                p->PositionLog = QPoint(x.toInt(), y.toInt());
                p->NoCalcPanelPos = true;
            } else {
                p->NoCalcPanelPos = false;
            }
        }
        // The sheet's own scales reach its pages; the stored positions stay.
        for (const int id : std::as_const(s->IdPages))
            if (TPagesRec* p = list.PagesList().GetItemsById(id); p && p->Panel())
                p->Panel()->SetScaleXY(s->Scale, s->Scale * s->ScaleHeight / 100);
    }
    // A missing EP keeps the panel mode as it was, unlike the choices after it, which go to off.
    if (const QString ep = value(lines, QStringLiteral("EP"), &has); has)
        FFrame.EasyPanelMode = ep == u"1";
    FFrame.AdjustToMargins = value(lines, QStringLiteral("AP")) == u"1";
    FFrame.KeepProportions = value(lines, QStringLiteral("RA")) == u"1";
    FFrame.TwoPages = value(lines, QStringLiteral("TP")) == u"1";
    FFrame.OddFirst = value(lines, QStringLiteral("RC")) == u"1";
    FFrame.EvenReversed = value(lines, QStringLiteral("RCR")) == u"1";
    // With nothing stored, the state just set up becomes the reference, so Modified compares
    // against these defaults instead of against empty text.
    if (OrgString.isEmpty() || lines.isEmpty())
        OrgString = ProfileCommaText(BuildSettings());
}

// The form's own printer settings come first when FPP is on; if there are none, the printer's
// common ones serve. What was read is also kept as the reference for Modified.
void TPrintSettingMan::loadDevMode()
{
    DevHex.clear();
    const QString section = printerSection();
    FParams.SetSectionType(section, TRegSectionType::st_LocalMachine);
    if (devModeFormul)
        DevHex = FParams.GetValues(section, FormulSymbol + QStringLiteral("_DevMode")).toString();
    if (DevHex.isEmpty())
        DevHex = FParams.GetValues(section, QStringLiteral("DevMode")).toString();
    OrgDevHex = DevHex;
}

// An id or printer name already set by the caller wins; the stored selection only fills an empty
// one. Without either of them no section can be named, so the method stops with the simplified
// panel on.
bool TPrintSettingMan::Load()
{
    FParams.SetSectionType(kRoot, TRegSectionType::st_LocalMachine);
    if (IdProfile.isEmpty())
        IdProfile = FParams.GetValues(kRoot, QStringLiteral("Select")).toString();
    FCaption = IdProfile.isEmpty() ? QString() : FParams.GetValues(kList, IdProfile).toString();
    if (IdProfile.isEmpty()) {
        FFrame.EasyPanelMode = true;
        return false;
    }
    if (PrinterName.isEmpty()) {
        FParams.SetSectionType(kRoot + u'\\' + IdProfile, TRegSectionType::st_LocalMachine);
        PrinterName = FParams.GetValues(kRoot + u'\\' + IdProfile, QStringLiteral("SelectPrinter")).toString();
    }
    if (PrinterName.isEmpty()) {
        FFrame.EasyPanelMode = true;
        return false;
    }
    const QString section = printerSection();
    FParams.SetSectionType(section, TRegSectionType::st_LocalMachine);
    const QStringList lines = ProfileCommaLines(FParams.GetValues(section, FormulSymbol).toString());
    // Runs even with no lines, so that choices from the profile shown before are reset.
    ApplySettings(lines);
    // Has to follow ApplySettings, which sets devModeFormul from the stored FPP; that flag decides
    // which key is read.
    loadDevMode();
    return !lines.isEmpty();
}

// The profile's own entry is left out of the comparison, so saving again does not rename it.
// Otherwise a number is added until the name is free: with "A4" and "A4(1)" taken the result is
// "A4(2)".
QString TPrintSettingMan::uniqueName(const QString& name) const
{
    const auto taken = [this](const QString& n) {
        for (int i = 0; i < FProfiles.size(); ++i)
            if (GetProfileID(i) != IdProfile && GetProfileName(i) == n)
                return true;
        return false;
    };
    QString out = name;
    for (int k = 1; taken(out); ++k)
        out = name + QStringLiteral("(%1)").arg(k);
    return out;
}

// The references are renewed first, so Modified turns false. The id must exist before SetCaption,
// which would otherwise skip the index, and before the section names are built from it.
void TPrintSettingMan::Save()
{
    const QStringList lines = BuildSettings();
    OrgString = ProfileCommaText(lines);
    OrgDevHex = DevHex;
    if (IdProfile.isEmpty())
        IdProfile = UniqueId();
    SetCaption(uniqueName(FCaption.isEmpty() ? QStringLiteral("Bez nazwy") : FCaption));
    FParams.SetSectionType(kRoot, TRegSectionType::st_LocalMachine);
    FParams.SetValues(kRoot, QStringLiteral("Select"), IdProfile);
    FParams.SetSectionType(kRoot + u'\\' + IdProfile, TRegSectionType::st_LocalMachine);
    FParams.SetValues(kRoot + u'\\' + IdProfile, QStringLiteral("SelectPrinter"), PrinterName);
    const QString section = printerSection();
    FParams.SetSectionType(section, TRegSectionType::st_LocalMachine);
    FParams.SetValues(section, FormulSymbol, OrgString);
    // Only the key of the current mode is written; the other one keeps what it held.
    FParams.SetValues(section, devModeFormul ? FormulSymbol + QStringLiteral("_DevMode") : QStringLiteral("DevMode"),
                      DevHex);
    FParams.Save();
}

// Without a form there is nothing to compare, so the profile counts as unchanged.
bool TPrintSettingMan::Modified() const
{
    if (!FSheet.FormulData())
        return false;
    return ProfileCommaText(BuildSettings()) != OrgString || DevHex != OrgDevHex;
}

// The id comes first because SetCaption enters a profile in the index only when it has one. The
// settings themselves are written by Save.
void TPrintSettingMan::New(const QString& name)
{
    IdProfile = UniqueId();
    SetCaption(uniqueName(name));
}

void TPrintSettingMan::Delete()
{
    if (IdProfile.isEmpty())
        return;
    const QString prefix = kRoot + u'\\' + IdProfile;
    // The trailing backslash in the second test keeps other profiles out: deleting id "12" takes
    // "12\printer" but not "123".
    for (const QString& s : FParams.SectionNames())
        if (s.compare(prefix, Qt::CaseInsensitive) == 0 || s.startsWith(prefix + u'\\', Qt::CaseInsensitive))
            FParams.DeleteSection(s);
    FParams.DeleteKey(kList, IdProfile);
    // Load would otherwise pick the deleted id again as the last one chosen.
    FParams.DeleteKey(kRoot, QStringLiteral("Select"));
    // Must run before IdProfile is cleared, since the test reads it. The empty id afterwards makes
    // the next Save create a new profile.
    FProfiles.removeIf([this](const QString& l) { return l.startsWith(IdProfile + u'='); });
    IdProfile.clear();
    FCaption.clear();
}

// Holds one correction name per layers text: the old entry is dropped before the new one is added,
// and an empty name just removes it. The result is itself a comma text, stored as the single value
// CN.
void TPrintSettingMan::AddCorrectName(const QString& name, const QString& layers)
{
    QStringList lines = ProfileCommaLines(CorrectsString);
    lines.removeIf([&layers](const QString& l) { return l.section(u'=', 0, 0) == layers; });
    if (!name.isEmpty())
        lines << line(layers, name);
    CorrectsString = lines.isEmpty() ? QString() : ProfileCommaText(lines);
}

QString TPrintSettingMan::GetCorrectForLayers(const QString& layers) const
{
    return value(ProfileCommaLines(CorrectsString), layers);
}

} // namespace orv
