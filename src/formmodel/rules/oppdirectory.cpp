/*
 * Loads the organisation list, fixes its display order and serves its lines, fields and named
 * resources. A constructor finds the text, load() splits and orders it, and SetFilter() builds the
 * view that index-taking methods read. m_lista, m_fields and m_upper share one index;
 * m_filteredIndex leads from a filtered line back to it, so indexes held by callers go stale when
 * the filter changes. m_sourceFolder decides where resource() looks first.
 */
#include "formmodel/rules/oppdirectory.h"

#include "foundation/errors/errors.h"
#include "foundation/text/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

#include <zlib.h>

namespace orv {

namespace {

constexpr qint64 kMaxCompressed = 4 * 1024 * 1024;
constexpr qint64 kMaxInflated = 16 * 1024 * 1024;
constexpr int kMaxLines = 100000;

const QString kListName = QStringLiteral("LISTA_OPP");

// Positions 0..n-1 of which some are taken; Take(k) takes the k-th that is
// left (from 0) in logarithmic time, so drawing a long list in turn stays
// linear-logarithmic.
class TRemaining {
public:
    // A Fenwick tree: node i counts the free positions among the i & -i ending at i. For n = 5,
    // nodes 1 to 5 hold 1, 2, 1, 4, 1 and m_top is 4.
    explicit TRemaining(int n) : m_tree(size_t(n) + 1, 0)
    {
        for (int i = 1; i <= n; ++i) {
            m_tree[size_t(i)] += 1;
            const int parent = i + (i & -i);
            if (parent <= n)
                m_tree[size_t(parent)] += m_tree[size_t(i)];
        }
        for (m_top = 1; m_top * 2 <= n; m_top *= 2) {
        }
    }
    int Take(int k)
    {
        int pos = 0;
        // Steps over each block holding no more than k free positions. With n = 5, Take(2) returns
        // 2; a second Take(2) returns 3, as node 3 then holds 0 and is passed. k must be below the
        // number left.
        for (int step = m_top; step > 0; step /= 2) {
            const int next = pos + step;
            if (next < int(m_tree.size()) && m_tree[size_t(next)] <= k) {
                pos = next;
                k -= m_tree[size_t(next)];
            }
        }
        // Position pos is node pos + 1; the nodes covering it each lose one.
        for (int i = pos + 1; i < int(m_tree.size()); i += i & -i)
            m_tree[size_t(i)] -= 1;
        return pos;
    }

private:
    std::vector<int> m_tree;
    int m_top = 1;
};

std::optional<QByteArray> readFile(const QString& path, qint64 limit)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limit)
        return std::nullopt;
    return f.readAll();
}

// A whole zlib stream, refused when damaged or larger than the limit.
std::optional<QByteArray> inflateBounded(const QByteArray& data)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::nullopt;
    QByteArray out;
    char buf[16384];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buf, qsizetype(sizeof buf - zs.avail_out));
        // Checked after each chunk, so out exceeds the limit by at most one buffer.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full buffer may mean more output is waiting, so only a part-filled one with no input
        // left proves the cut.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
            rc = Z_DATA_ERROR; // stream cut short
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// Resource names come from the list's data: a plain file name only.
bool isPlainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.\\-]{1,128}$"));
    // The pattern has no slash but admits "." and "..", hence the dot test.
    return re.match(name).hasMatch() && !name.startsWith(QLatin1Char('.'));
}

int toIntOr(const QString& s, int fallback)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

TSpisOPP::TSpisOPP() : TSpisOPP(OPPSettings(), DefaultRandomIndex()) {}

TSpisOPP::TSpisOPP(const TOPPSettings& settings, TRandomIndex random) : m_settings(settings)
{
    if (!settings.OPPDataFolder.isEmpty()) {
        const QString path = QDir(settings.OPPDataFolder).filePath(kListName);
        // An existing file that is unreadable, too large or damaged throws and does not fall back
        // to the embedded list; only a missing one does.
        if (QFileInfo::exists(path)) {
            const auto packed = readFile(path, kMaxCompressed);
            const auto text = packed ? inflateBounded(*packed) : std::nullopt;
            if (!text)
                throw Exception(QStringLiteral("Plik listy organizacji pożytku publicznego %1 jest uszkodzony.")
                                    .arg(QDir::toNativeSeparators(path)));
            m_sourceFolder = settings.OPPDataFolder;
            load(*text, std::move(random));
            return;
        }
    }
    const auto text = readFile(QStringLiteral(":/tables/") + kListName, kMaxInflated);
    if (!text)
        throw Exception(QStringLiteral("Nie znaleziono zasobu LISTA_OPP."));
    load(*text, std::move(random));
}

TSpisOPP::TSpisOPP(const QByteArray& cp1250Text, const TOPPSettings& settings, TRandomIndex random)
    : m_settings(settings)
{
    load(cp1250Text, std::move(random));
}

void TSpisOPP::load(const QByteArray& cp1250Text, TRandomIndex random)
{
    std::vector<QString> rest;
    const QStringList lines = fromCp1250(cp1250Text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        if (rest.size() >= size_t(kMaxLines))
            break;
        if (!line.trimmed().isEmpty())
            rest.push_back(line);
    }
    std::vector<QStringList> fields;
    fields.reserve(rest.size());
    for (const QString& line : rest)
        fields.push_back(SplitCommaText(line));

    // Lines marked "!" keep their file order ahead of the drawn rest; the
    // rest is drawn one by one from what is left, in file order.
    std::vector<int> order, unmarked;
    for (int i = 0; i < int(rest.size()); ++i)
        (fields[size_t(i)].value(opp_Znacznik) == QLatin1String("!") ? order : unmarked).push_back(i);
    TRemaining remaining(int(unmarked.size()));
    for (int left = int(unmarked.size()); left > 0; --left) {
        int k = random ? random(left) : 0;
        if (k < 0 || k >= left)
            k = 0;
        order.push_back(unmarked[size_t(remaining.Take(k))]);
    }

    const QString& recommended = m_settings.RecommendedOPPKRS;
    m_lista.reserve(qsizetype(order.size()));
    m_fields.reserve(order.size());
    for (const int i : order) {
        // The recommended organisation goes ahead even of the "!" lines; text and fields move
        // together to keep their indexes equal.
        if (!recommended.isEmpty() && fields[size_t(i)].value(opp_KRS) == recommended) {
            m_lista.prepend(rest[size_t(i)]);
            m_fields.insert(m_fields.begin(), std::move(fields[size_t(i)]));
        } else {
            m_lista.append(rest[size_t(i)]);
            m_fields.push_back(std::move(fields[size_t(i)]));
        }
    }
    // A value unlike the empty filter, or SetFilter would return early and leave the "H" lines
    // visible.
    m_filter = QStringLiteral(" ");
    SetFilter(QString());
}

const QStringList& TSpisOPP::fieldsAt(int index) const
{
    static const QStringList none;
    // The search methods' -1 lands here and reads as empty fields, which HTAExists relies on.
    if (index < 0 || index >= Count())
        return none;
    return m_fields[size_t(m_isFiltered ? m_filteredIndex[size_t(index)] : index)];
}

QString TSpisOPP::GetItems(int index) const
{
    return ListaOPP().value(index);
}

QString TSpisOPP::Field(int index, int field) const
{
    return fieldsAt(index).value(field);
}

int TSpisOPP::IndexById(int id) const
{
    const QStringList& l = ListaOPP();
    for (int i = 0; i < l.size(); ++i) {
        // An id that is not a number counts as 0, so searching for 0 can match such a line.
        if (toIntOr(l[i].section(QLatin1Char(','), 0, 0), 0) == id)
            return i;
    }
    return -1;
}

int TSpisOPP::IndexByKRS(const QString& krs) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Field(i, opp_KRS) == krs)
            return i;
    }
    return -1;
}

QString TSpisOPP::DajTextOPP(int index) const
{
    const QString name = DajTekstIDOPP(index);
    // A folder list can still take a description from the embedded tables, so this flag, not
    // m_sourceFolder, tells whether to inflate.
    bool fromFolder = false;
    const auto bytes = name.isEmpty() ? std::nullopt : resource(name, &fromFolder);
    if (!bytes)
        return QString();
    // A data folder keeps descriptions as zlib streams; the embedded ones are plain.
    if (!fromFolder)
        return fromCp1250(*bytes);
    const auto text = inflateBounded(*bytes);
    return text ? fromCp1250(*text) : QString();
}

QString TSpisOPP::DajNazweHTA(int index) const
{
    QString name = Field(index, opp_HTA);
    // The extension is looked for anywhere and in any case: "abc" becomes abc.hta, "Abc.HTA"
    // stays.
    if (!name.isEmpty() && !name.toUpper().contains(QLatin1String(".HTA")))
        name += QStringLiteral(".hta");
    return name;
}

bool TSpisOPP::HTAExists(const QString& krs) const
{
    const QString name = DajNazweHTA(IndexByKRS(krs));
    return !name.isEmpty() && Resource(name).has_value();
}

int TSpisOPP::DajIloscUdzialow(int index) const
{
    const QStringList& f = fieldsAt(index);
    // A line too short for the field gives 1, as does a field that is not a number; a written 0
    // stays 0.
    if (f.size() <= opp_Udzialy)
        return 1;
    return toIntOr(f[opp_Udzialy], 1);
}

void TSpisOPP::SetFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_filtered.clear();
    m_filteredIndex.clear();
    // Built once and reused, since m_lista does not change after load().
    if (m_upper.isEmpty()) {
        m_upper.reserve(m_lista.size());
        for (const QString& line : m_lista)
            m_upper.append(line.toUpper());
    }
    QStringList words = SplitCommaText(filter.toUpper());
    if (words.isEmpty())
        words.append(QString());
    for (qsizetype i = 0; i < m_lista.size(); ++i) {
        const QStringList& f = m_fields[size_t(i)];
        // Applies to an empty filter too: an "H" line shows only when its KRS is in
        // AddedOPPKRSList.
        if (f.value(opp_Znacznik) == QLatin1String("H") && !m_settings.AddedOPPKRSList.contains(f.value(opp_KRS)))
            continue;
        // One matching word is enough: "kot pies" passes lines with KOT or PIES. Empty words are
        // skipped in the loop because contains() is true for them.
        bool pass = words.first().isEmpty();
        for (qsizetype w = 0; !pass && w < words.size(); ++w)
            pass = !words[w].isEmpty() && m_upper[i].contains(words[w]);
        if (pass) {
            m_filtered.append(m_lista[i]);
            m_filteredIndex.push_back(int(i));
        }
    }
    m_isFiltered = true;
}

std::optional<QByteArray> TSpisOPP::Resource(const QString& name) const
{
    return resource(name, nullptr);
}

std::optional<QByteArray> TSpisOPP::resource(const QString& name, bool* fromFolder) const
{
    if (fromFolder)
        *fromFolder = false;
    if (!isPlainName(name))
        return std::nullopt;
    if (!m_sourceFolder.isEmpty()) {
        // A folder file that is absent, unreadable or over the limit falls through to the embedded
        // tables.
        if (auto b = readFile(QDir(m_sourceFolder).filePath(name), kMaxCompressed)) {
            if (fromFolder)
                *fromFolder = true;
            return b;
        }
    }
    const QString embedded = QStringLiteral(":/tables/") + name;
    if (QFileInfo::exists(embedded))
        return readFile(embedded, kMaxInflated);
    return std::nullopt;
}

} // namespace orv
