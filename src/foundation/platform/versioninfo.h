#pragma once
// Version information of a module file: file and product version, the
// string values (product name, company name, ...) under the first
// translation, and the file date.
//
// Only the program itself carries a version record here: it is compiled in
// from the build's version number. Any other file reads as one without a
// version record (Valid false, every text empty).
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orv {

// A version a.b.c.d: a and b are the high and low 16 bits of MS, c and d
// those of LS.
struct TLongVersion {
    quint32 MS = 0;
    quint32 LS = 0;
    quint64 All() const { return (quint64(MS) << 32) | LS; }
};

struct TTranslation {
    quint16 Language = 0; // Windows language identifier, 1045 Polish
    quint16 CodePage = 0;
};

struct TFixedFileInfo {
    TLongVersion FileVersion;
    TLongVersion ProductVersion;
};

// Windows language identifiers 1025..1057, then 2052, 2055, 2057, 2058,
// 2060, 2064, 2067, 2068, 2070, 2074, 3084, 4108.
enum TVersionLanguage {
    vlArabic, vlBulgarian, vlCatalan, vlTraditionalChinese, vlCzech, vlDanish, vlGerman, vlGreek,
    vlUSEnglish, vlCastilianSpanish, vlFinnish, vlFrench, vlHebrew, vlHungarian, vlIcelandic,
    vlItalian, vlJapanese, vlKorean, vlDutch, vlNorwegianBokmel, vlPolish, vlBrazilianPortuguese,
    vlRhaetoRomanic, vlRomanian, vlRussian, vlCroatoSerbian, vlSlovak, vlAlbanian, vlSwedish, vlThai,
    vlTurkish, vlUrdu, vlBahasa, vlSimplifiedChinese, vlSwissGerman, vlUKEnglish, vlMexicanSpanish,
    vlBelgianFrench, vlSwissItalian, vlBelgianDutch, vlNorwegianNynorsk, vlPortuguese,
    vlSerboCroatian, vlCanadianFrench, vlSwissFrench, vlUnknown
};

// Code pages 0, 932, 949, 950, 1200, 1250, 1251, 1252, 1253, 1254, 1255, 1256.
enum TVersionCharSet {
    vcsASCII, vcsJapan, vcsKorea, vcsTaiwan, vcsUnicode, vcsEasternEuropean, vcsCyrillic,
    vcsMultilingual, vcsGreek, vcsTurkish, vcsHebrew, vcsArabic, vcsUnknown
};

TVersionLanguage versionLanguageOf(quint16 languageId);
TVersionCharSet versionCharSetOf(quint16 codePage);

// What a version record holds: the fixed part, the translations and one
// string table per translation key ("041504E2").
struct TVersionData {
    TFixedFileInfo Fixed;
    QList<TTranslation> Translations;
    QHash<QString, QHash<QString, QString>> StringTables;
};

// The version record of a file: the program's own compiled-in record for
// the program file, none for any other file.
std::optional<TVersionData> ReadVersionData(const QString& fileName);

class TVersionInfo {
public:
    // Reads the version record of the file at once.
    explicit TVersionInfo(const QString& fileName);
    // A record given as it stands (a file whose record is known otherwise).
    TVersionInfo(const QString& fileName, std::optional<TVersionData> data);

    const QString& FileName() const { return m_fileName; }
    // Drops the old record and reads the new file's.
    void SetFileName(const QString& fileName);
    // Reads the record of the same file again.
    void Reread();
    bool Valid() const { return m_data.has_value(); }

    std::optional<TTranslation> Translation() const;
    std::optional<TFixedFileInfo> FixedFileInfo() const;
    TLongVersion FileLongVersion() const;
    TLongVersion ProductLongVersion() const;
    // Language and code page as 8 upper-case hex digits: "041504E2".
    QString TranslationKey() const;
    quint32 VersionNum() const;
    TVersionLanguage VersionLanguage() const;
    TVersionCharSet VersionCharSet() const;

    // The string value under the first translation; empty when missing.
    QString GetVerValue(const QString& verName) const;
    QString Comments() const { return GetVerValue(QStringLiteral("Comments")); }
    QString CompanyName() const { return GetVerValue(QStringLiteral("CompanyName")); }
    QString FileDescription() const { return GetVerValue(QStringLiteral("FileDescription")); }
    QString InternalName() const { return GetVerValue(QStringLiteral("InternalName")); }
    QString LegalCopyright() const { return GetVerValue(QStringLiteral("LegalCopyright")); }
    QString LegalTrademarks() const { return GetVerValue(QStringLiteral("LegalTrademarks")); }
    QString OriginalFilename() const { return GetVerValue(QStringLiteral("OriginalFilename")); }
    QString ProductName() const { return GetVerValue(QStringLiteral("ProductName")); }
    QString SpecialBuild() const { return GetVerValue(QStringLiteral("SpecialBuild")); }
    QString PrivateBuild() const { return GetVerValue(QStringLiteral("PrivateBuild")); }
    // The string value, else the fixed part's version as "a.b.c.d".
    QString FileVersion() const;
    QString ProductVersion() const;

    // The file's last change as a day number; 0 when the file is missing.
    double VerFileDate() const;

private:
    QString m_fileName;
    std::optional<TVersionData> m_data;
};

// Shared and freed with the last holder.
using IVersionInfo = std::shared_ptr<TVersionInfo>;

// The version information of the file, of the running program when the
// name is empty; an object also for a file that does not exist.
IVersionInfo GetVersionInfo(const QString& fileName = {});
// The same for the update check: null when the file does not exist.
IVersionInfo GetLibVersionInfo(const QString& fileName = {});

} // namespace orv
