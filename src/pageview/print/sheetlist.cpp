/*
 * Keeps the pages to print and the sheets they lie on, and turns the sheet-list text into these
 * records and back. Sheets hold only page ids; the page records live in the pages list and are
 * looked up by id, so one page number can be placed several times under different ids. SetText
 * tidies the typed text, splits it into sheets at commas and into pages at semicolons, and
 * replaces the whole list. A page record also passes its angle and selection on to the panel that
 * shows it, if it has one.
 */
#include "pageview/print/sheetlist.h"

#include "foundation/print/pageorder.h"
#include "pageview/formulpanel.h"

#include <QRegularExpression>

namespace orv {

TPagesRec::TPagesRec(int AId, int ANum, double AAngle) : Id(AId), Num(ANum)
{
    SetAngle(AAngle);
}

// The angle is kept here even without a panel; SetPanel hands it over later.
void TPagesRec::SetAngle(double a)
{
    FAngle = NormalizeAngle(a);
    if (FPanel)
        FPanel->SetAngle(FAngle);
}

// The record does not own the panel. A new panel takes over the angle and screen position stored
// here; null just detaches the old one.
void TPagesRec::SetPanel(TFormulPanel* p)
{
    FPanel = p;
    if (p) {
        p->SetAngle(FAngle);
        p->move(Position);
    }
}

// While there is a panel, its state counts; the record's own flag answers only without one.
bool TPagesRec::Selected() const
{
    return FPanel ? FPanel->Selected() : FSelected;
}

void TPagesRec::SetSelected(bool on)
{
    FSelected = on;
    if (FPanel)
        FPanel->SetSelected(on);
}

// Resets the placement and lets go of the panel; id, page number, angle and selection stay.
void TPagesRec::Clear()
{
    PositionLog = Position = OrgPositionLog = QPoint();
    FPanel = nullptr;
    NoCalcPanelPos = false;
}

// Returns the first record with the id, or null, so ids have to be unique within the list.
TPagesRec* TPagesList::GetItemsById(int id) const
{
    for (const auto& p : FItems)
        if (p->Id == id)
            return p.get();
    return nullptr;
}

// The records are held by pointer, so the one returned stays valid while the list grows, until it
// is removed.
TPagesRec* TPagesList::Add(int id, int num, double angle)
{
    FItems.push_back(std::make_unique<TPagesRec>(id, num, angle));
    return FItems.back().get();
}

// Actions is a set of bits, and adding one removes those that contradict it. Width and height may
// stand together, but both give way to the two combined fits, and these to each other.
void TLogPagesRec::AddAction(TLogPagesAction a)
{
    switch (a) {
    case lpa_AdjWidth:
    case lpa_AdjHeight: DelAction(lpa_AdjWH); DelAction(lpa_AdjWOrH); break;
    case lpa_AdjWH: DelAction(lpa_AdjWidth); DelAction(lpa_AdjHeight); DelAction(lpa_AdjWOrH); break;
    case lpa_ToLeftMarg: DelAction(lpa_ToRightMarg); break;
    case lpa_ToRightMarg: DelAction(lpa_ToLeftMarg); break;
    case lpa_ToTopMarg: DelAction(lpa_ToBottomMarg); break;
    case lpa_ToBottomMarg: DelAction(lpa_ToTopMarg); break;
    case lpa_AdjWOrH: DelAction(lpa_AdjWidth); DelAction(lpa_AdjHeight); DelAction(lpa_AdjWH); break;
    case lpa_LeftToRight:
    case lpa_UpToDown: break;
    }
    Actions |= ActionBit(a);
}

TLogPagesRec* TLogPagesList::FindLogPageRec(int logNum) const
{
    for (const auto& s : FItems)
        if (s->LogNum == logNum)
            return s.get();
    return nullptr;
}

TLogPagesRec* TLogPagesList::GetLogPageByPageId(int id) const
{
    for (const auto& s : FItems)
        if (s->IdPages.contains(id))
            return s.get();
    return nullptr;
}

// Pages and sheets go together, as a sheet's ids mean nothing without the page records. Pointers
// to either kind of record are invalid afterwards.
void TLogPagesList::Clear()
{
    FPagesList.Clear();
    FItems.clear();
}

// Page, id and sheet number are the same here; a count of zero or less leaves the list empty.
void TLogPagesList::SetPageCount(int n)
{
    Clear();
    for (int i = 1; i <= n; ++i) {
        FPagesList.Add(i, i, 0);
        FItems.push_back(std::make_unique<TLogPagesRec>(i, QVector<int>{i}));
    }
}

// The page number also serves as id and sheet number: pages 3 and 7 become sheets 3 and 7, not 1
// and 2. A repeated number would make the lookups find just its first record.
void TLogPagesList::SetPages(const QVector<int>& pages)
{
    Clear();
    for (const int p : pages) {
        FPagesList.Add(p, p, 0);
        FItems.push_back(std::make_unique<TLogPagesRec>(p, QVector<int>{p}));
    }
}

// Writes a form that SetText reads: page 1 followed by a waiting sheet with pages 2 and 3 gives
// "1,S [2,3]". Angles are not written.
QString TLogPagesList::Text() const
{
    QString out;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TLogPagesRec& s = *FItems[i];
        if (s.IdPages.isEmpty())
            continue;
        if (i > 0)
            out += u',';
        if (s.Wait)
            out += QStringLiteral("S ");
        const bool many = s.IdPages.size() > 1;
        if (many)
            out += u'[';
        out += MakePagesString(*this, s);
        if (many)
            out += u']';
    }
    return out;
}

namespace {

// Repeats because a replacement can form a new match: four blanks become two, then one. The new
// text must not contain the old one, or the loop would not end.
void replaceAll(QString& s, const QString& from, const QString& to)
{
    while (s.contains(from))
        s.replace(from, to);
}

// The typed text brought to items of "," and parts of ";".
QString normalised(QString s)
{
    // One rule can make room for another, so the rules run until a whole round changes nothing.
    for (QString before; before != s;) {
        before = s;
        replaceAll(s, QStringLiteral("  "), QStringLiteral(" "));
        replaceAll(s, QStringLiteral(", "), QStringLiteral(","));
        replaceAll(s, QStringLiteral(" ,"), QStringLiteral(","));
        replaceAll(s, QStringLiteral("[ "), QStringLiteral("["));
    }
    // Bracket groups that touch become separate sheets.
    s.replace(QStringLiteral("]["), QStringLiteral("],["));
    QString out;
    bool afterS = false, inBrackets = false;
    for (const QChar c : std::as_const(s)) {
        // A blank or comma right after S is dropped, so the mark stays with its sheet: "S [2,3]"
        // becomes "S[2;3]". Elsewhere both separate, as ";" within brackets and "," outside. The
        // three kinds of bracket count as one and do not nest.
        if (c == u'A' || c == u'=' || (c >= u'0' && c <= u'9')) {
            out += c;
            afterS = false;
        } else if (c == u'S') {
            out += c;
            afterS = true;
        } else if (c == u'[' || c == u'(' || c == u'{') {
            out += u'[';
            inBrackets = true;
        } else if (c == u']' || c == u')' || c == u'}') {
            out += u']';
            inBrackets = false;
        } else if (c == u' ' || c == u',') {
            if (afterS)
                afterS = false;
            else
                out += inBrackets ? u';' : u',';
        } else {
            // Other characters become blanks, at which splitItems also splits: "1-3" means the
            // pages 1 and 3, not a range.
            out += u' ';
        }
    }
    out.replace(QStringLiteral(", "), QStringLiteral(","));
    out.replace(QStringLiteral(" ,"), QStringLiteral(","));
    // A separator right after the bracket stands for a blank page, number 0: "[,2]" becomes
    // "[0;2]". A doubled one further on is merged instead.
    out.replace(QStringLiteral("[;"), QStringLiteral("[0;"));
    out.replace(QStringLiteral("[ "), QStringLiteral("["));
    out.replace(QStringLiteral(";;"), QStringLiteral(";"));
    // Without this, a trailing comma would add an empty sheet.
    if (out.endsWith(u','))
        out.chop(1);
    return out;
}

// Split at the separator and at blanks; leading blanks are passed over,
// empty items between separators kept.
QStringList splitItems(const QString& s, QChar separator)
{
    QStringList out;
    const QString t = s.mid(s.indexOf(QRegularExpression(QStringLiteral("[^ ]"))) < 0
                                ? s.size()
                                : s.indexOf(QRegularExpression(QStringLiteral("[^ ]"))));
    if (t.isEmpty())
        return out;
    QString item;
    for (const QChar c : t) {
        if (c == separator || c == u' ') {
            out << item;
            item.clear();
        } else {
            item += c;
        }
    }
    out << item;
    return out;
}

} // namespace

// An empty text leaves the list as it was. Otherwise sheets are numbered from 1 in the order of
// the items, and an empty item still takes a number: in "1,,2" page 2 lies on sheet 3.
void TLogPagesList::SetText(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString s = normalised(text);
    Clear();
    int nextId = 1;
    double angle = 0;
    int logNum = 0;
    for (const QString& item : splitItems(s, u',')) {
        auto sheet = std::make_unique<TLogPagesRec>(++logNum, QVector<int>());
        for (QString part : splitItems(item, u';')) {
            if (part == u"S" || part.startsWith(u'S')) {
                sheet->Wait = true;
                part.remove(0, 1); // "S" alone still places a blank page
            }
            while (part.startsWith(u'['))
                part.remove(0, 1);
            while (part.endsWith(u']'))
                part.chop(1);
            // The angle holds for the next page only, since skipping the rest passes over the
            // reset below: "[A=90,3,4]" turns page 3 and leaves page 4 upright.
            if (part.startsWith(QLatin1String("A="))) {
                angle = part.mid(2).toDouble();
                continue;
            }
            bool ok = true;
            // An empty part is page 0, a blank one; a part that is no number places nothing.
            const int num = part.isEmpty() ? 0 : part.toInt(&ok);
            if (ok) {
                // Ids count through the whole text, whatever the page numbers: "1,[1,2]" gives the
                // ids 1, 2 and 3 to the pages 1, 1 and 2.
                FPagesList.Add(nextId, num, angle);
                sheet->IdPages << nextId++;
            }
            angle = 0;
        }
        FItems.push_back(std::move(sheet));
    }
}

// Lists page numbers, not ids, in the sheet's order; ids without a record are passed over, so the
// result can be empty.
QString MakePagesString(const TLogPagesList& list, const TLogPagesRec& sheet)
{
    QStringList nums;
    for (const int id : sheet.IdPages)
        if (const TPagesRec* p = list.PagesList().GetItemsById(id))
            nums << QString::number(p->Num);
    return nums.join(u',');
}

} // namespace orv
