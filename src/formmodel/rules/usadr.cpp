/*
 * Turns a tab-separated Windows-1250 list of tax offices, held in numbered resource pieces, into
 * tables for pick lists and for lookups between office, head, account and office code. The
 * directory object fills its tables in its constructor, and its lookups only scan them from the
 * top, so the first matching row wins. A single shared instance sits behind the free functions at
 * the end. It is built once, either ahead of time in the background or on the first lookup, and a
 * mutex guards the slot that holds it.
 */
#include "formmodel/rules/usadr.h"

#include "foundation/text/textcodec.h"

#include <QFile>
#include <QRegularExpression>

#include <future>
#include <memory>
#include <mutex>

namespace orv {

namespace {

constexpr int kFieldCount = 9;
constexpr int kMaxFieldLength = 254;
constexpr int kMaxPieces = 999;
// A piece above this size ends the loading just as an absent one does.
constexpr qint64 kMaxPieceSize = 4 * 1024 * 1024;

bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

QString trimmedLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlankOrControl(s[i]))
        ++i;
    return s.mid(i);
}

QString trimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlankOrControl(s[n - 1]))
        --n;
    return s.left(n);
}

QString foldBlanks(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char(' '));
    return out.toUpper();
}

QString foldBlanksAndCommas(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char(','));
    return foldBlanks(out);
}

// Two passes: first the whole name regardless of case, then a looser comparison without blanks.
// Commas are removed from the searched text only, not from the stored names.
QString findCode(const QList<QPair<QString, QString>>& map, const QString& text, bool dropLeadingNonLetters)
{
    if (text.isEmpty())
        return QString();
    for (const auto& [name, code] : map) {
        if (name.compare(text, Qt::CaseInsensitive) == 0) {
            if (!code.isEmpty())
                return code;
            // An exact match without a code ends only this pass; the looser one below still runs.
            break;
        }
    }
    QString key = foldBlanksAndCommas(text);
    // Drops a prefix such as a number: "12 Naczelnik" folds to "12NACZELNIK" and is searched as
    // "NACZELNIK". Keys of four characters or fewer stay whole.
    if (dropLeadingNonLetters && key.size() > 4) {
        key = key.trimmed();
        qsizetype i = 0;
        while (i < key.size() && !key[i].isLetter())
            ++i;
        key = key.mid(i);
    }
    for (const auto& [name, code] : map) {
        if (foldBlanks(name) == key)
            return code;
    }
    return QString();
}

// Row 0 of a table is its caption, which is why the searches below start at row 1.
TTabWyboruDyn titled(const QString& title)
{
    return {TRTabWyboru{QString(), title, kCaptionRow}};
}

} // namespace

// Always returns exactly nine fields, so the caller may index 0 to 8 unchecked. The first field
// keeps its leading blanks, and only the last one present loses trailing blanks. "A\t B " gives
// "A", "B" and seven empty fields.
QStringList SplitTaxOfficeLine(const QString& line)
{
    QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() > kFieldCount)
        fields.erase(fields.begin() + kFieldCount, fields.end());
    for (qsizetype i = 1; i < fields.size(); ++i)
        fields[i] = trimmedLeft(fields[i]);
    // Must come before the padding, while the last field is still the one read from the line. The
    // list is never empty here, since split returns at least one element.
    fields.last() = trimmedRight(fields.last());
    for (QString& f : fields)
        f.truncate(kMaxFieldLength);
    while (fields.size() < kFieldCount)
        fields.append(QString());
    return fields;
}

// Empty parts are left out, so the label has no doubled or trailing separator because of them.
QString TaxOfficeLabel(const TTaxOffice& o)
{
    QStringList parts;
    for (const QString* p : {&o.nazwa, &o.kodPocztowy, &o.miasto, &o.ulica}) {
        if (!p->isEmpty())
            parts.append(*p);
    }
    return parts.join(QLatin1Char(' '));
}

TTaxOfficeDirectory::TTaxOfficeDirectory(const QList<QByteArray>& pieces)
    : m_officeTable(titled(QStringLiteral("Urzędy skarbowe"))),
      m_headTable(titled(QStringLiteral("Naczelnicy urzędów skarbowych"))),
      m_accountTable(titled(QStringLiteral("Konta urzędów skarbowych"))),
      m_accountHeadTable(titled(QStringLiteral("Konta urzędów skarbowych")))
{
    // Joined before decoding and splitting, because a line may run across the border of two
    // pieces.
    QByteArray joined;
    for (const QByteArray& p : pieces)
        joined += p;
    // The two-character line end stands first in the pattern, so that it counts as one break and
    // not two.
    const QStringList lines = fromCp1250(joined).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The first line is skipped whatever it holds.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1Char('\t')))
            continue;
        const QStringList f = SplitTaxOfficeLine(lines[i]);
        if (f[0].isEmpty())
            continue;
        const TTaxOffice o{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]};
        const QString label = TaxOfficeLabel(o);
        m_offices.append(o);
        m_officeTable.append({label, label, 0});
        m_accountTable.append({o.rachunek, label, 0});
        m_labelCodes.append({label, o.kodUS});
        m_headCodes.append({o.naczelnik, o.kodUS});
        m_labelCodeLines.append(label + QLatin1Char('=') + o.kodUS);
        m_headCodeLines.append(o.naczelnik + QLatin1Char('=') + o.kodUS);
        // Offices without a head get no row in the head tables, so row numbers there need not
        // agree with those of the office table.
        if (!o.naczelnik.isEmpty()) {
            m_headTable.append({o.naczelnik, o.naczelnik, 0});
            m_accountHeadTable.append({o.rachunek, o.naczelnik, 0});
        }
    }
}

// Pieces are numbered from 1 without gaps: the first that cannot be opened ends the loop, and
// later ones are not read. With no pieces at all, the tables hold just their captions.
TTaxOfficeDirectory TTaxOfficeDirectory::FromResources()
{
    QList<QByteArray> pieces;
    for (int n = 1; n <= kMaxPieces; ++n) {
        QFile f(QStringLiteral(":/tables/USADR_%1").arg(n));
        if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPieceSize)
            break;
        pieces.append(f.readAll());
    }
    return TTaxOfficeDirectory(pieces);
}

namespace {

// The description of the first data row whose value is the account, exactly.
QString descriptionOf(const TTabWyboruDyn& table, const QString& account)
{
    // Without this check an empty account would match the first office that has none.
    if (account.isEmpty())
        return QString();
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (table[i].w == account)
            return table[i].o;
    }
    return QString();
}

// The value of the first data row whose description equals the text in upper case.
QString valueOf(const TTabWyboruDyn& table, const QString& description)
{
    if (description.isEmpty())
        return QString();
    const QString upper = description.toUpper();
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (table[i].o.toUpper() == upper)
            return table[i].w;
    }
    return QString();
}

} // namespace

QString TTaxOfficeDirectory::TaxOfficeByAccount(const QString& account) const
{
    return descriptionOf(m_accountTable, account);
}

QString TTaxOfficeDirectory::TaxOfficeHeadByAccount(const QString& account) const
{
    return descriptionOf(m_accountHeadTable, account);
}

QString TTaxOfficeDirectory::AccountByTaxOffice(const QString& label) const
{
    return valueOf(m_accountTable, label);
}

QString TTaxOfficeDirectory::AccountByTaxOfficeHead(const QString& head) const
{
    return valueOf(m_accountHeadTable, head);
}

QString TTaxOfficeDirectory::TaxOfficeCodeByName(const QString& label) const
{
    return findCode(m_labelCodes, label, false);
}

QString TTaxOfficeDirectory::TaxOfficeCodeByHead(const QString& head) const
{
    return findCode(m_headCodes, head, true);
}

bool TTaxOfficeDirectory::HasOfficeCode(const QString& code) const
{
    if (code.isEmpty())
        return false;
    for (const auto& lc : m_labelCodes) {
        if (lc.second == code)
            return true;
    }
    return false;
}

namespace {

using TBuild = std::shared_future<std::shared_ptr<const TTaxOfficeDirectory>>;

std::mutex& buildMutex()
{
    static std::mutex m;
    return m;
}

TBuild& buildSlot()
{
    static TBuild b; // destroyed at program end, after waiting for a running build
    return b;
}

// The first call fixes the launch policy; later calls get the same future whatever they ask for.
// The lock covers only creating the future, since a deferred build runs later, inside get or wait.
TBuild build(std::launch policy)
{
    std::lock_guard lock(buildMutex());
    TBuild& b = buildSlot();
    if (!b.valid()) {
        b = std::async(policy, [] {
                return std::make_shared<const TTaxOfficeDirectory>(TTaxOfficeDirectory::FromResources());
            }).share();
    }
    return b;
}

} // namespace

void StartTaxOfficeDirectoryBuild()
{
    // Dropping the returned future does not block, because the slot still shares its state.
    build(std::launch::async);
}

void WaitForTaxOfficeDirectoryBuild()
{
    // Waits on a copy, so the mutex is free during the build. Returns at once if none was
    // requested; a deferred build not yet run is carried out here, on the calling thread.
    TBuild b;
    {
        std::lock_guard lock(buildMutex());
        b = buildSlot();
    }
    if (b.valid())
        b.wait();
}

// The reference stays valid until the program's static objects are destroyed, as the slot keeps
// the result alive.
const TTaxOfficeDirectory& TaxOfficeDirectory()
{
    return *build(std::launch::deferred).get();
}

const TTabWyboruDyn& TaxOfficeTable() { return TaxOfficeDirectory().OfficeTable(); }
// The counts include the caption row.
int TaxOfficeTableCount() { return int(TaxOfficeTable().size()); }
const TTabWyboruDyn& TaxOfficeHeadTable() { return TaxOfficeDirectory().HeadTable(); }
int TaxOfficeHeadTableCount() { return int(TaxOfficeHeadTable().size()); }
const TTabWyboruDyn& TaxOfficeAccountTable() { return TaxOfficeDirectory().AccountTable(); }
int TaxOfficeAccountTableCount() { return int(TaxOfficeAccountTable().size()); }
QString TaxOfficeByAccount(const QString& account) { return TaxOfficeDirectory().TaxOfficeByAccount(account); }
QString TaxOfficeHeadByAccount(const QString& account) { return TaxOfficeDirectory().TaxOfficeHeadByAccount(account); }
QString AccountByTaxOffice(const QString& label) { return TaxOfficeDirectory().AccountByTaxOffice(label); }
QString AccountByTaxOfficeHead(const QString& head) { return TaxOfficeDirectory().AccountByTaxOfficeHead(head); }
QString TaxOfficeCodeByName(const QString& label) { return TaxOfficeDirectory().TaxOfficeCodeByName(label); }
QString TaxOfficeCodeByHead(const QString& head) { return TaxOfficeDirectory().TaxOfficeCodeByHead(head); }
const QStringList& TaxOfficeCodeMap() { return TaxOfficeDirectory().LabelCodeMap(); }
const QStringList& TaxOfficeHeadCodeMap() { return TaxOfficeDirectory().HeadCodeMap(); }
bool IsTaxOfficeCode(const QString& code) { return TaxOfficeDirectory().HasOfficeCode(code); }

} // namespace orv
