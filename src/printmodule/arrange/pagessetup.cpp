/*
 * Keeps the list of large sheets to be printed, where an entry pairs a document's ID with a shared
 * record of angle, scale, correction set and the small pages placed on the sheet. The list's
 * accessors check the index first, so a wrong index reads as a default value and a write to it
 * does nothing. A record is written out as comma text of key=value items and read back from it.
 * CreateOrgPagesSetup brings the basic list in line with a document set and returns the sheets
 * asked for. Because records are held by shared pointer, a change made through one list or entry
 * shows in the others that hold the same record.
 */
#include "printmodule/arrange/pagessetup.h"

#include "foundation/text/textutils.h"

#include <QHash>

#include <algorithm>

namespace orv::print {

namespace {

QString number(double v) { return QString::number(v, 'g', 15); }

// Quotes an item only when a blank, comma or quote would break the list apart, doubling inner
// quotes: a"b,c becomes "a""b,c".
QString commaItem(const QString& s)
{
    if (!s.contains(u' ') && !s.contains(u',') && !s.contains(u'"'))
        return s;
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

// The form's symbol and version are left out, so two records of different forms with equal
// arrangements do not differ. Scales are compared exactly, without a tolerance.
bool TRLargePages::differs(const TRLargePageRec& r) const
{
    return PageAngle != r.PageAngle || Scale.scaleX != r.Scale.scaleX || Scale.scaleY != r.Scale.scaleY ||
           ScaleMethod != r.ScaleMethod || FieldCorrectID != r.FieldCorrectID || SmallPages != r.SmallPages;
}

// Copies the arrangement by value, so dest gets small pages of its own. IsDataLoaded is not
// copied, and dest's modification state is not reset here.
void TRLargePages::AssignTo(TRLargePages& dest) const
{
    dest.FormulDefSymbol = FormulDefSymbol;
    dest.FormulDefVersion = FormulDefVersion;
    dest.PageAngle = PageAngle;
    dest.Scale = Scale;
    dest.ScaleMethod = ScaleMethod;
    dest.FieldCorrectID = FieldCorrectID;
    dest.SmallPages = SmallPages;
}

// Writes the sheet's values first, then five items per small page numbered from 0, as in SPA_0=90.
// PageDefID and the form's symbol and version are not written, so they have to come from
// elsewhere. A new key needs its counterpart in SetText.
QString TRLargePages::Text() const
{
    QStringList items{QStringLiteral("PA=%1").arg(PageAngle),
                      QStringLiteral("SM=%1").arg(int(ScaleMethod)),
                      QStringLiteral("SCX=") + number(Scale.scaleX),
                      QStringLiteral("SCY=") + number(Scale.scaleY),
                      QStringLiteral("FCID=") + FieldCorrectID,
                      QStringLiteral("SPC=%1").arg(SmallPages.size())};
    for (size_t i = 0; i < SmallPages.size(); ++i) {
        const TRPageSetup& s = SmallPages[i];
        items << QStringLiteral("SPA_%1=%2").arg(i).arg(s.PageAngle)
              << QStringLiteral("SPPX_%1=%2").arg(i).arg(s.PagePos.x())
              << QStringLiteral("SPPY_%1=%2").arg(i).arg(s.PagePos.y())
              << QStringLiteral("SPPCX_%1=%2").arg(i).arg(s.PagePosCorrect.x())
              << QStringLiteral("SPPCY_%1=%2").arg(i).arg(s.PagePosCorrect.y());
    }
    // Quoting covers the whole item, key included, so a correction ID with a comma stays one item.
    for (QString& item : items)
        item = commaItem(item);
    return items.join(u',');
}

// Replaces the arrangement with the one in the text. Order and case of the keys do not matter, and
// a repeated key takes its last value. A missing or unreadable number becomes 0, so an empty text
// leaves scale 0 and no small pages.
void TRLargePages::SetText(const QString& text)
{
    QHash<QString, QString> values;
    for (const QString& item : SplitCommaText(text)) {
        const qsizetype eq = item.indexOf(u'=');
        // The first equals sign ends the key, so a value may hold more of them: FCID=a=b gives
        // a=b. Items without a key or without the sign are dropped.
        if (eq > 0)
            values.insert(item.left(eq).toUpper(), item.mid(eq + 1));
    }
    auto integer = [&](const QString& key) { return values.value(key).trimmed().toInt(); };
    auto real = [&](const QString& key) {
        bool ok = false;
        const double v = values.value(key).trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    };
    PageAngle = integer(QStringLiteral("PA"));
    const int method = integer(QStringLiteral("SM"));
    // A number outside the enum's range falls back to psm_auto instead of being cast to a value
    // that does not exist.
    ScaleMethod = method >= psm_auto && method <= psm_ProportionalJustify ? TPageScaleMethod(method) : psm_auto;
    Scale = {real(QStringLiteral("SCX")), real(QStringLiteral("SCY"))};
    FieldCorrectID = values.value(QStringLiteral("FCID"));
    // A stored count is bounded by what a sheet can hold.
    const int count = std::clamp(integer(QStringLiteral("SPC")), 0, 64);
    // Resizing keeps the slots already there, and with them their PageDefID, which the text does
    // not carry. Added slots start from the defaults of TRPageSetup.
    SmallPages.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        TRPageSetup& s = SmallPages[size_t(i)];
        const QString n = QString::number(i);
        s.PageAngle = integer(QStringLiteral("SPA_") + n);
        s.PagePos = {integer(QStringLiteral("SPPX_") + n), integer(QStringLiteral("SPPY_") + n)};
        s.PagePosCorrect = {integer(QStringLiteral("SPPCX_") + n), integer(QStringLiteral("SPPCY_") + n)};
    }
    IsDataLoaded = true;
    // Comes after all values are set, so that loading a text does not itself count as a last
    // change.
    ClearLastModified();
}

// --- the list of sheets ------------------------------------------------------------------

const TRLargePages* TPagesSetup::at(int index) const
{
    return index >= 0 && index < Count() ? FLargePages[size_t(index)].SetupData.get() : nullptr;
}

TRLargePages* TPagesSetup::at(int index)
{
    return index >= 0 && index < Count() ? FLargePages[size_t(index)].SetupData.get() : nullptr;
}

// Access for the setters: a slot past the end is created along with those before it, so writing
// slot 3 of an empty sheet makes four. The limit of 64 matches the one in SetText. The pointer
// holds only until SmallPages is next resized.
TRPageSetup* TPagesSetup::slot(int index, int s)
{
    TRLargePages* l = at(index);
    if (!l || s < 0 || s >= 64)
        return nullptr;
    if (size_t(s) >= l->SmallPages.size())
        l->SmallPages.resize(size_t(s) + 1);
    return &l->SmallPages[size_t(s)];
}

int TPagesSetup::PageCount(int index) const
{
    const TRLargePages* l = at(index);
    return l ? int(l->SmallPages.size()) : 0;
}

int TPagesSetup::New()
{
    FLargePages.push_back({std::make_shared<TRLargePages>(), {}});
    return Count() - 1;
}

// Shares the record instead of copying it, and starts with an empty document ID that the caller
// sets. Null is refused with -1; other methods here rely on that when they use SetupData
// unchecked.
int TPagesSetup::Add(const LargePagesPtr& setup)
{
    if (!setup)
        return -1;
    FLargePages.push_back({setup, {}});
    return Count() - 1;
}

// Entries behind the deleted one move down by one, so indexes kept by a caller go stale. The
// record itself lives on while another holder shares it.
void TPagesSetup::Delete(int index)
{
    if (index >= 0 && index < Count())
        FLargePages.erase(FLargePages.begin() + index);
}

void TPagesSetup::ClearModified()
{
    for (Entry& e : FLargePages) {
        e.SetupData->ClearOrgModified();
        e.SetupData->ClearLastModified();
    }
}

bool TPagesSetup::Modified() const
{
    for (const Entry& e : FLargePages)
        if (e.SetupData->LastModified())
            return true;
    return false;
}

LargePagesPtr TPagesSetup::GetLargePage(int index) const
{
    return index >= 0 && index < Count() ? FLargePages[size_t(index)].SetupData : nullptr;
}

QString TPagesSetup::FormulDataID(int index) const
{
    return index >= 0 && index < Count() ? FLargePages[size_t(index)].FormulDataID : QString();
}

void TPagesSetup::SetFormulDataID(int index, const QString& id)
{
    if (index >= 0 && index < Count())
        FLargePages[size_t(index)].FormulDataID = id;
}

QString TPagesSetup::FormulDefSymbol(int index) const { return at(index) ? at(index)->FormulDefSymbol : QString(); }
QString TPagesSetup::FormulDefVersion(int index) const { return at(index) ? at(index)->FormulDefVersion : QString(); }
int TPagesSetup::LargePageAngle(int index) const { return at(index) ? at(index)->PageAngle : 0; }

void TPagesSetup::SetLargePageAngle(int index, int angle)
{
    if (TRLargePages* l = at(index))
        l->PageAngle = angle;
}

TScaleXY TPagesSetup::LargePageScale(int index) const { return at(index) ? at(index)->Scale : TScaleXY{0, 0}; }

void TPagesSetup::SetLargePageScale(int index, TScaleXY scale)
{
    if (TRLargePages* l = at(index))
        l->Scale = scale;
}

TPageScaleMethod TPagesSetup::PageScaleMethod(int index) const { return at(index) ? at(index)->ScaleMethod : psm_auto; }

void TPagesSetup::SetPageScaleMethod(int index, TPageScaleMethod m)
{
    if (TRLargePages* l = at(index))
        l->ScaleMethod = m;
}

namespace {
// Reads a small page's value without growing the sheet, unlike slot. A missing sheet or slot gives
// T{}, which is 0 for a number and (0, 0) for a point.
template <typename T, typename F>
T slotValue(const TRLargePages* l, int s, F get)
{
    if (!l || s < 0 || size_t(s) >= l->SmallPages.size())
        return T{};
    return get(l->SmallPages[size_t(s)]);
}
} // namespace

int TPagesSetup::PageDefID(int index, int s) const
{
    return slotValue<int>(at(index), s, [](const TRPageSetup& p) { return p.PageDefID; });
}

void TPagesSetup::SetPageDefID(int index, int s, int id)
{
    if (TRPageSetup* p = slot(index, s))
        p->PageDefID = id;
}

int TPagesSetup::PageAngle(int index, int s) const
{
    return slotValue<int>(at(index), s, [](const TRPageSetup& p) { return p.PageAngle; });
}

void TPagesSetup::SetPageAngle(int index, int s, int angle)
{
    if (TRPageSetup* p = slot(index, s))
        p->PageAngle = angle;
}

QPoint TPagesSetup::PagePos(int index, int s) const
{
    return slotValue<QPoint>(at(index), s, [](const TRPageSetup& p) { return p.PagePos; });
}

void TPagesSetup::SetPagePos(int index, int s, QPoint pos)
{
    if (TRPageSetup* p = slot(index, s))
        p->PagePos = pos;
}

QPoint TPagesSetup::PagePosCorrect(int index, int s) const
{
    return slotValue<QPoint>(at(index), s, [](const TRPageSetup& p) { return p.PagePosCorrect; });
}

void TPagesSetup::SetPagePosCorrect(int index, int s, QPoint pos)
{
    if (TRPageSetup* p = slot(index, s))
        p->PagePosCorrect = pos;
}

// Takes the first entry of the document; SetFieldCorrectID writes to all of its entries, which
// keeps them equal.
QString TPagesSetup::GetFieldCorrectID(const QString& formulDataID) const
{
    for (const Entry& e : FLargePages)
        if (e.FormulDataID == formulDataID)
            return e.SetupData->FieldCorrectID;
    return {};
}

// The value goes into the shared record, so entries of another document that share it get the
// correction set too.
void TPagesSetup::SetFieldCorrectID(const QString& formulDataID, const QString& value)
{
    for (Entry& e : FLargePages)
        if (e.FormulDataID == formulDataID)
            e.SetupData->FieldCorrectID = value;
}

QString TPagesSetup::GetPagesSetupData(int index) const { return at(index) ? at(index)->Text() : QString(); }

void TPagesSetup::SetPagesSetupData(int index, const QString& text)
{
    if (TRLargePages* l = at(index))
        l->SetText(text);
}

} // namespace orv::print

#include "printdef/model/formuls.h"
#include "printmodule/arrange/pagestoprint.h"

namespace orv::print {

// Works in four steps: list the sheets of the set, find or create an entry in basic for each,
// collect the requested pages, then drop the entries no sheet claimed. The basic list is changed
// in place and the result shares its records. A null set leaves basic untouched and ok false.
TPagesSetup CreateOrgPagesSetup(const afi2::TAFI2Formuls* set, TPagesSetup& basic, bool dual, const QList<int>& pages,
                                int formulDataIndex, bool* ok)
{
    if (ok)
        *ok = false;
    TPagesSetup result;
    if (!set)
        return result;
    // Sheets of every document, in set order.
    struct Sheet {
        QString id, symbol, version;
        int position;
        TDefPage page;
        afi2::TAFI2FormulDefinition* def;
    };
    std::vector<Sheet> sheets;
    int base = 0;
    for (int d = 0; d < set->FormulDataCount(); ++d) {
        afi2::TAFI2FormulData* doc = set->FormulData(d);
        afi2::TAFI2FormulDefinition* def = doc->FormulDefinition();
        if (!def)
            continue;
        // The requested page numbers count from this document's first sheet. The base stays 0 when
        // the index matches no document with a definition.
        if (d == formulDataIndex)
            base = int(sheets.size());
        const std::vector<TDefPage> defPages = DefinitionPages(*def, dual);
        for (size_t c = 0; c < defPages.size(); ++c)
            sheets.push_back({doc->ID(), def->Symbol(), def->Version(), int(c), defPages[c], def});
    }
    // Entries already arranged, by document.
    std::vector<std::pair<QString, int>> arranged;
    for (int i = 0; i < basic.Count(); ++i)
        arranged.push_back({basic.FormulDataID(i), i});
    // Runs parallel to basic: entries appended below push a true here, so both keep the same
    // length.
    std::vector<bool> keep(size_t(basic.Count()), false);
    std::vector<int> sheetEntry;
    for (const Sheet& s : sheets) {
        // The first entry left for the document is taken and then erased, so its next sheet gets
        // the next one. With entries 2 and 5, the first sheet takes 2 and the second takes 5.
        auto it = std::find_if(arranged.begin(), arranged.end(), [&](const auto& a) { return a.first == s.id; });
        if (it != arranged.end()) {
            // The document's sheets keep their arrangements in list order.
            keep[size_t(it->second)] = true;
            sheetEntry.push_back(it->second);
            arranged.erase(it);
            continue;
        }
        // The c-th arrangement of the same form, shared.
        int seen = 0;
        LargePagesPtr shared;
        // The count rises only on entries of the same symbol and version, thanks to the
        // short-circuit. Entries added earlier in this run are searched too, so a second document
        // of a form shares the sheets just made for the first.
        for (int i = 0; i < basic.Count() && !shared; ++i)
            if (basic.FormulDefSymbol(i) == s.symbol && basic.FormulDefVersion(i) == s.version && seen++ == s.position)
                shared = basic.GetLargePage(i);
        int index;
        if (shared) {
            index = basic.Add(shared);
        } else {
            index = basic.New();
            // The pointer refers to the record inside basic, so filling it fills the new entry.
            LargePagesPtr l = basic.GetLargePage(index);
            l->FormulDefSymbol = s.symbol;
            l->FormulDefVersion = s.version;
            l->Scale = {100, 100};
            l->ScaleMethod = psm_auto;
            const afi2::TAFI2PageDefinition* first = s.def->PageDefByID(s.page.Page1ID);
            if (!dual) {
                l->SmallPages.push_back({s.page.Page1ID, first ? first->DefaultPrintRotateAngle() : 0,
                                         first ? first->DefaultPrintMargins().topLeft() : QPoint(0, 0), QPoint(0, 0)});
            } else {
                const afi2::TAFI2PageDefinition* second = s.def->PageDefByID(s.page.Page2ID);
                l->SmallPages.push_back({s.page.Page1ID, first ? first->DefaultPrintRotateAngleForDualMode() : 0,
                                         first ? first->DefaultPrintMarginsForDualMode().topLeft() : QPoint(0, 0),
                                         QPoint(0, 0)});
                // The second page's place is its offset from the first; a
                // definition that gives no spread margins puts it beside.
                QPoint offset;
                if (second && second->HasDualModeMargins()) {
                    offset = second->DefaultPrintMarginsForDualMode().topLeft();
                    // Alone on the right half: the first place keeps the
                    // page's own margins.
                    if (!first) {
                        l->SmallPages[0].PagePos = second->DefaultPrintMargins().topLeft();
                        // Taking off the first place keeps the sum right: with spread margins at
                        // (21500, 500) and own margins at (500, 500), the offset is (21000, 0).
                        offset -= second->DefaultPrintMargins().topLeft();
                    }
                } else {
                    const afi2::TAFI2PageDefinition* sized = first ? first : second;
                    offset = QPoint(sized && !sized->PageRect().isEmpty() ? sized->PageRect().right() : 21000, 0);
                }
                l->SmallPages.push_back({s.page.Page2ID, second ? second->DefaultPrintRotateAngleForDualMode() : 0,
                                         offset, QPoint(0, 0)});
            }
            // The defaults just filled in become the state that later changes are measured
            // against.
            l->ClearOrgModified();
            l->ClearLastModified();
        }
        basic.SetFormulDataID(index, s.id);
        keep.push_back(true);
        sheetEntry.push_back(index);
    }
    for (int q : pages) {
        // Page numbers start at 1: with base 3, page 2 is sheet index 4. The signed test guards
        // against a negative index, which would wrap in size_t; numbers out of range are skipped,
        // and repeated ones are added again.
        const size_t i = size_t(base + q - 1);
        if (base + q - 1 >= 0 && i < sheetEntry.size()) {
            const int added = result.Add(basic.GetLargePage(sheetEntry[i]));
            result.SetFormulDataID(added, basic.FormulDataID(sheetEntry[i]));
        }
    }
    // Deleting waits until the result is built, since sheetEntry holds indexes into basic, and
    // runs backwards so that the indexes still to be visited stay valid.
    for (int i = basic.Count() - 1; i >= 0; --i)
        if (!keep[size_t(i)])
            basic.Delete(i);
    if (ok)
        *ok = true;
    return result;
}

} // namespace orv::print
