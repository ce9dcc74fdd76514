/*
 * Turns the update service's reply into a sorted, filtered list of program versions.
 * FetchVersionList builds the address, downloads and inflates the text and stores it with a lower
 * version bound, but does not build the entries; the caller then runs Filtruj, which parses, sorts
 * and filters the lines. The sort order is one process-wide atomic that both the TListVersions
 * constructor and a successful fetch set back to stVersion, so a date order has to be chosen after
 * them and before Filtruj.
 */
#include "foundation/net/versionlist.h"

#include "foundation/errors/errors.h"
#include "foundation/f3i/zlibdata.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace orv {

namespace {

std::atomic<TSortType> g_sortType{TSortType::stVersion};

const QString kHeader = QStringLiteral("wersja,plik,opis,data");
const QString kDroppedFromDescription = QStringLiteral("05.06.2013 - wersja 1.1.1.0 - ");

bool isBlank(QChar c) { return c.unicode() <= ' '; }

// Greater, with a pair that cannot be compared counting as not greater.
bool greater(const QString& a, const QString& b)
{
    const auto c = CompareVersions(a, b);
    return c && *c > 0;
}

bool keptByVersion(const TRecordVersion& r, const TFiltr& f)
{
    const bool from = !f.FromVersion.isEmpty();
    const bool to = !f.ToVersion.isEmpty();
    if (from && to)
        return greater(r.wersja, f.FromVersion) && !greater(r.wersja, f.ToVersion);
    if (from)
        return greater(r.wersja, f.FromVersion);
    if (to)
        return !greater(r.wersja, f.ToVersion);
    return true;
}

// Both bounds are exclusive, and plain text comparison orders the dates because they are
// yyyy-MM-dd with leading zeros. An entry without a date has an empty text, which sorts below a
// bound: it fails FromDate and passes ToDate alone.
bool keptByDate(const TRecordVersion& r, const TFiltr& f)
{
    const bool from = !f.FromDate.isEmpty();
    const bool to = !f.ToDate.isEmpty();
    if (from && to)
        return r.data > f.FromDate && r.data < f.ToDate;
    if (from)
        return r.data > f.FromDate;
    if (to)
        return r.data < f.ToDate;
    return true;
}

} // namespace

void TFiltr::Clear()
{
    FromVersion.clear();
    ToVersion.clear();
    FromDate.clear();
    ToDate.clear();
}

std::optional<quint64> VersionNumber(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    quint64 n = 0;
    for (int i = 0; i < 4; ++i) {
        quint64 part = 0;
        if (i < parts.size()) {
            const QString& p = parts[i];
            if (p.isEmpty())
                return std::nullopt;
            for (QChar c : p) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                    return std::nullopt;
                // Masking after each digit keeps the part in 16 bits however long the text is:
                // 70000 becomes 70000 - 65536 = 4464.
                part = (part * 10 + quint64(c.unicode() - '0')) & 0xFFFF;
            }
        }
        n = (n << 16) | part;
    }
    return n;
}

std::optional<int> CompareVersions(const QString& a, const QString& b)
{
    const auto x = VersionNumber(a);
    const auto y = VersionNumber(b);
    if (!x || !y)
        return std::nullopt;
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

std::optional<QString> DosDateTimeText(quint32 value)
{
    const quint32 date = value >> 16;
    const quint32 time = value & 0xFFFF;
    // The high half holds 7 bits of years since 1980, 4 of month and 5 of day. 1120206848 has the
    // high half 17093 = 33 * 512 + 6 * 32 + 5, which gives 2013-06-05. A month or day of 0 makes
    // the QDate invalid, so the value 0 yields nothing.
    const QDate d(int(1980 + (date >> 9)), int((date >> 5) & 0x0F), int(date & 0x1F));
    // The time half is checked though it is not returned; its seconds count in steps of two, hence
    // the limit 29.
    if (!d.isValid() || (time >> 11) > 23 || ((time >> 5) & 0x3F) > 59 || (time & 0x1F) > 29)
        return std::nullopt;
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

TListVersions::TListVersions() { SetSortType(TSortType::stVersion); }

TSortType TListVersions::SortType() { return g_sortType.load(); }
void TListVersions::SetSortType(TSortType type) { g_sortType.store(type); }

TRecordVersion TListVersions::ParseLine(const QString& line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(line[i]))
            ++i;
    };
    skipBlanks();
    // Each pass takes one field and the comma after it, if there is one. Reading stops at six
    // fields, of which the record uses the first five.
    while (i < n && fields.size() < 6) {
        QString field;
        if (line[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            // Outside quotes a blank ends the field just as a comma does, so a description with
            // spaces must be quoted or its second word lands in the next field.
            while (i < n && line[i] != QLatin1Char(',') && !isBlank(line[i]))
                field += line[i++];
        }
        fields << field;
        skipBlanks();
        if (i < n && line[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            if (i >= n)
                fields << QString();
        }
    }
    TRecordVersion r;
    r.wersja = fields.value(0);
    r.url = fields.value(1);
    r.opis = fields.value(2);
    const qsizetype dropped = r.opis.indexOf(kDroppedFromDescription);
    if (dropped >= 0)
        r.opis.remove(dropped, kDroppedFromDescription.size());
    if (fields.size() > 3) {
        bool ok = false;
        const quint32 value = fields[3].toUInt(&ok);
        // Text that is not a number is passed on as 0, which is no valid date, so it ends in the
        // same exception. A line with fewer than four fields skips this and keeps an empty date.
        const auto date = DosDateTimeText(ok ? value : 0);
        if (!date)
            throw EConvertError(QStringLiteral("'%1' nie jest prawidłową datą").arg(fields[3]));
        r.data = *date;
    }
    r.AppName = fields.value(4);
    return r;
}

void TListVersions::Filtruj()
{
    if (FMainText.isEmpty())
        return;
    // Work goes on in local lists and FVerList is replaced at the end, so an exception from
    // ParseLine leaves the earlier entries in place.
    std::vector<TRecordVersion> list;
    QStringList lines = FMainText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A line break ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        if (!line.startsWith(kHeader))
            list.push_back(ParseLine(line));
    }
    if (SortType() == TSortType::stVersion) {
        // Versions that cannot be read go last, in their order.
        std::stable_sort(list.begin(), list.end(), [](const TRecordVersion& a, const TRecordVersion& b) {
            const auto x = VersionNumber(a.wersja);
            const auto y = VersionNumber(b.wersja);
            if (!x || !y)
                return x.has_value() && !y.has_value();
            return *x > *y;
        });
    } else {
        std::stable_sort(list.begin(), list.end(),
                         [](const TRecordVersion& a, const TRecordVersion& b) { return a.data > b.data; });
    }
    std::vector<TRecordVersion> kept;
    for (TRecordVersion& r : list) {
        if (keptByVersion(r, FFiltr) && keptByDate(r, FFiltr))
            kept.push_back(std::move(r));
    }
    FVerList = std::move(kept);
}

bool FetchVersionList(const QString& p1, const QString& ID, TListVersions& versions, QByteArrayView settingsText,
                      const TUpdateServiceOptions& options, QString* error)
{
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString base = options.ServiceUrl;
    if (base.isEmpty())
        base = ApliParams().GetParam(QString::fromLatin1(kUpdateServiceUrlParam)).toString();
    if (base.isEmpty())
        base = QString::fromLatin1(kDefaultUpdateServiceUrl);
    QUrl url(base);
    // The list leads the user to an installer: it comes over verified TLS only.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return failed(QStringLiteral("Adres usługi aktualizacji %1 nie jest adresem https.").arg(base));
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/external/ask.php"));
    // Encoding the values keeps a character such as "&" in p1 or ID from starting another query
    // parameter.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    url.setQuery(QStringLiteral("ask=4&p1=") + enc(p1) + QStringLiteral("&p2=0&arch=zip&ID=") +
                     enc(QLatin1Char('"') + ID + QLatin1Char('"')),
                 QUrl::StrictMode);

    ISecretStore& secrets = options.Secrets ? *options.Secrets : SecretStore();
    auto client = MakeHttpClient(settingsText, secrets, options.Http);
    const THttpReply reply = client->Get(url.toString(QUrl::FullyEncoded));
    if (!reply.Ok())
        return failed(reply.Error);
    QByteArray raw;
    if (!InflateBounded(reply.Body, raw, kMaxVersionListText))
        return failed(QStringLiteral("Odpowiedź usługi aktualizacji jest uszkodzona."));
    const QString text = QString::fromUtf8(raw);
    if (text.isEmpty())
        return failed(QStringLiteral("Usługa aktualizacji nie przysłała listy wersji."));
    TListVersions::SetSortType(TSortType::stVersion);
    versions.SetAsString(text);
    // Just the lower version bound is set; the other bounds stay as the caller left them. An empty
    // version, from the options or for want of valid version information, means no lower bound.
    versions.Filtr().FromVersion =
        options.RunningVersion ? *options.RunningVersion
                               : (GetVersionInfo()->Valid() ? GetVersionInfo()->FileVersion() : QString());
    return true;
}

} // namespace orv
