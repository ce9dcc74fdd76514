#pragma once
// The list of the program's versions that the update service sends back,
// with its sort orders and filter, and the fetch that asks the service.
//
// The reply is a zlib stream of UTF-8 text, one version a line:
// version, download address, description, release date (an MS-DOS
// date-time as a decimal number), application name; an optional header
// line "wersja,plik,opis,data" is skipped.
//
// Errors: Filtruj throws EConvertError for a date field that is not a
// valid MS-DOS date-time. FetchVersionList never throws.
#include "foundation/net/httpclient.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace orv {

class ISecretStore;

struct TRecordVersion {
    QString wersja;
    QString url;
    QString opis;
    QString data;  // "yyyy-mm-dd"
    QString AppName;
};

class TFiltr {
public:
    QString FromVersion;
    QString ToVersion;
    QString FromDate;
    QString ToDate;
    void Clear();
};

enum class TSortType { stVersion, stDate };

// -1, 0 or 1; nothing when either text has an empty or non-numeric part.
std::optional<int> CompareVersions(const QString& a, const QString& b);
// Up to four numbers, each kept in 16 bits, the first highest.
std::optional<quint64> VersionNumber(const QString& version);
// "yyyy-mm-dd" of an MS-DOS date-time (date in the high 16 bits); nothing
// when it is not a valid one.
std::optional<QString> DosDateTimeText(quint32 value);

class TListVersions {
public:
    // Resets the shared sort order to stVersion.
    TListVersions();

    // One order for every list of the process.
    static TSortType SortType();
    static void SetSortType(TSortType type);

    void SetAsString(const QString& text) { FMainText = text; }
    const QString& AsString() const { return FMainText; }
    // Rebuilds the entries from the text: parsed, sorted newest first,
    // filtered. Nothing while the text is empty.
    void Filtruj();
    int Count() const { return static_cast<int>(FVerList.size()); }
    TRecordVersion GetItems(int index) const { return FVerList.at(static_cast<size_t>(index)); }
    TFiltr& Filtr() { return FFiltr; }

    // One line of the reply to its entry.
    static TRecordVersion ParseLine(const QString& line);

private:
    QString FMainText;
    std::vector<TRecordVersion> FVerList;
    TFiltr FFiltr;
};

// Where the fetch asks and how; the defaults are the program's own.
struct TUpdateServiceOptions {
    // The service's address without the path; https only. Empty: the
    // parameter "UpdateServiceURL" of the program's parameters store.
    QString ServiceUrl;
    THttpOptions Http = DefaultHttpOptions();
    // The version the filter starts above; nothing: the running program's.
    std::optional<QString> RunningVersion;
    // The proxy password's store; nullptr: the program's.
    ISecretStore* Secrets = nullptr;
};

inline constexpr const char* kUpdateServiceUrlParam = "UpdateServiceURL";
inline constexpr const char* kDefaultUpdateServiceUrl = "https://aktualizacje.orvpi.pl";
// The largest reply inflated.
inline constexpr qint64 kMaxVersionListText = qint64(4) << 20;

// The query "/external/ask.php?ask=4&p1=..&p2=0&arch=zip&ID=".."" over
// HTTPS; true when a non-empty text came back, which is then the list's
// text, with the shared order stVersion and the filter above the running
// version. On false the list is as it was and error says why (Polish).
bool FetchVersionList(const QString& p1, const QString& ID, TListVersions& versions, QByteArrayView settingsText,
                      const TUpdateServiceOptions& options = {}, QString* error = nullptr);

} // namespace orv
