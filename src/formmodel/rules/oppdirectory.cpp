#include "formmodel/rules/oppdirectory.h"

#include "foundation/errors/errors.h"
#include "foundation/text/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zlib.h>

namespace orv {

namespace {

constexpr qint64 kMaxCompressed = 4 * 1024 * 1024;
constexpr qint64 kMaxInflated = 16 * 1024 * 1024;
constexpr int kMaxLines = 100000;

const QString kListName = QStringLiteral("LISTA_OPP");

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
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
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
    QStringList rest;
    const QStringList lines = fromCp1250(cp1250Text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        if (rest.size() >= kMaxLines)
            break;
        if (!line.trimmed().isEmpty())
            rest.append(line);
    }
    const QString& recommended = m_settings.RecommendedOPPKRS;
    auto place = [&](const QString& line) {
        const QStringList f = SplitCommaText(line);
        if (!recommended.isEmpty() && f.value(opp_KRS) == recommended)
            m_lista.prepend(line);
        else
            m_lista.append(line);
    };
    // Lines marked "!" keep their file order ahead of the drawn rest.
    for (qsizetype i = 0; i < rest.size();) {
        if (SplitCommaText(rest[i]).value(opp_Znacznik) == QLatin1String("!")) {
            place(rest.takeAt(i));
        } else {
            ++i;
        }
    }
    while (!rest.isEmpty()) {
        int k = random ? random(int(rest.size())) : 0;
        if (k < 0 || k >= rest.size())
            k = 0;
        place(rest.takeAt(k));
    }
    m_filter = QStringLiteral(" ");
    SetFilter(QString());
}

QString TSpisOPP::GetItems(int index) const
{
    return ListaOPP().value(index);
}

QString TSpisOPP::Field(int index, int field) const
{
    if (index < 0 || index >= Count())
        return QString();
    return SplitCommaText(ListaOPP()[index]).value(field);
}

int TSpisOPP::IndexById(int id) const
{
    const QStringList& l = ListaOPP();
    for (int i = 0; i < l.size(); ++i) {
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
    const QStringList f = SplitCommaText(GetItems(index));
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
    if (m_upper.isEmpty()) {
        for (const QString& line : m_lista)
            m_upper.append(line.toUpper());
    }
    QStringList words = SplitCommaText(filter.toUpper());
    if (words.isEmpty())
        words.append(QString());
    for (qsizetype i = 0; i < m_lista.size(); ++i) {
        const QStringList f = SplitCommaText(m_lista[i]);
        if (f.value(opp_Znacznik) == QLatin1String("H") && !m_settings.AddedOPPKRSList.contains(f.value(opp_KRS)))
            continue;
        bool pass = words.first().isEmpty();
        for (qsizetype w = 0; !pass && w < words.size(); ++w)
            pass = !words[w].isEmpty() && m_upper[i].contains(words[w]);
        if (pass)
            m_filtered.append(m_lista[i]);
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
