/*
 * Answers version queries from a TVersionData that is either the record compiled into the program
 * or absent. ReadVersionData decides which by comparing the file with the running program, and
 * TVersionInfo keeps the result. The first translation then selects the string table, the language
 * and the character set. Without a record the getters give empty texts, zeros or the unknown
 * values, while the file date is read from disk regardless.
 */
#include "foundation/platform/versioninfo.h"
#include "foundation/platform/folders.h"

#include "foundation/dates/daynumber.h"

#include <QFileInfo>

#include <array>

namespace orv {

namespace {

// Entry i belongs to the enumerator vlSimplifiedChinese + i, so this list and TVersionLanguage
// must change together and in the same order.
constexpr std::array<quint16, 12> kLanguagesAfterBahasa = {2052, 2055, 2057, 2058, 2060, 2064,
                                                           2067, 2068, 2070, 2074, 3084, 4108};
// The position is the TVersionCharSet value itself: 1250 stands at index 5, which is
// vcsEasternEuropean.
constexpr std::array<quint16, 12> kCodePages = {0, 932, 949, 950, 1200, 1250, 1251, 1252, 1253, 1254, 1255, 1256};

QString versionText(const TLongVersion& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v.MS >> 16).arg(v.MS & 0xFFFF).arg(v.LS >> 16).arg(v.LS & 0xFFFF);
}

QString translationKeyOf(const TTranslation& t)
{
    // Each number is padded to four hex digits so that keys have a fixed width: 1045 is 0x415 and
    // gives "0415", 1250 gives "04E2". Tables are stored and looked up through this one function,
    // so the keys agree.
    return QStringLiteral("%1%2").arg(t.Language, 4, 16, QChar(u'0')).arg(t.CodePage, 4, 16, QChar(u'0')).toUpper();
}

// The program's own record. The version number comes from the build; the
// texts are the product's.
TVersionData programRecord()
{
    TVersionData d;
    // Major goes into the high 16 bits and minor into the low 16, so each has to stay below 65536.
    // The patch number fills the high half of LS, which leaves the fourth part 0.
    const quint32 ms = (quint32(ORVPI_VERSION_MAJOR) << 16) | quint32(ORVPI_VERSION_MINOR);
    const quint32 ls = quint32(ORVPI_VERSION_PATCH) << 16;
    d.Fixed.FileVersion = {ms, ls};
    d.Fixed.ProductVersion = {ms, ls};
    const TTranslation polish{1045, 1250};
    d.Translations.append(polish);
    // The table has no FileVersion or ProductVersion entry, so those getters fall back to the
    // numbers in Fixed.
    d.StringTables.insert(translationKeyOf(polish), {
        {QStringLiteral("CompanyName"), QStringLiteral("ORV")},
        {QStringLiteral("ProductName"), QStringLiteral("Zeznik 2014")},
        {QStringLiteral("FileDescription"), QStringLiteral("Zeznania PIT za 2014 r.")},
        {QStringLiteral("Comments"), QStringLiteral("Zeznania podatkowe PIT za rok 2014")},
        {QStringLiteral("InternalName"), QStringLiteral("zeznik2014")},
        {QStringLiteral("OriginalFilename"), QStringLiteral("zeznik2014")},
        {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright © ORV")},
    });
    return d;
}

} // namespace

TVersionLanguage versionLanguageOf(quint16 languageId)
{
    // This range is contiguous in the enum, so a subtraction is enough: 1045 - 1025 = 20, which is
    // vlPolish.
    if (languageId >= 1025 && languageId <= 1057)
        return static_cast<TVersionLanguage>(languageId - 1025);
    // The later identifiers have gaps and need the table: 2057 is at index 2, and
    // vlSimplifiedChinese + 2 is vlUKEnglish.
    for (std::size_t i = 0; i < kLanguagesAfterBahasa.size(); ++i) {
        if (kLanguagesAfterBahasa[i] == languageId)
            return static_cast<TVersionLanguage>(vlSimplifiedChinese + int(i));
    }
    return vlUnknown;
}

TVersionCharSet versionCharSetOf(quint16 codePage)
{
    for (std::size_t i = 0; i < kCodePages.size(); ++i) {
        if (kCodePages[i] == codePage)
            return static_cast<TVersionCharSet>(i);
    }
    return vcsUnknown;
}

std::optional<TVersionData> ReadVersionData(const QString& fileName)
{
    const QString program = ProgramFilePath();
    // Canonical paths resolve links and relative parts, so another spelling of the program's path
    // still matches. A missing file has an empty canonical path and does not match an existing
    // program.
    if (fileName.isEmpty() || program.isEmpty() || QFileInfo(fileName).canonicalFilePath() != QFileInfo(program).canonicalFilePath())
        return std::nullopt;
    return programRecord();
}

TVersionInfo::TVersionInfo(const QString& fileName) : m_fileName(fileName), m_data(ReadVersionData(fileName)) {}

TVersionInfo::TVersionInfo(const QString& fileName, std::optional<TVersionData> data)
    : m_fileName(fileName), m_data(std::move(data))
{
}

void TVersionInfo::SetFileName(const QString& fileName)
{
    m_data.reset();
    m_fileName = fileName;
    m_data = ReadVersionData(fileName);
}

void TVersionInfo::Reread()
{
    // The argument refers to m_fileName itself, so SetFileName must not clear that member before
    // it has used its parameter.
    SetFileName(m_fileName);
}

std::optional<TTranslation> TVersionInfo::Translation() const
{
    if (!m_data || m_data->Translations.isEmpty())
        return std::nullopt;
    // The first entry alone counts; TranslationKey, VersionLanguage and VersionCharSet all build
    // on it.
    return m_data->Translations.first();
}

std::optional<TFixedFileInfo> TVersionInfo::FixedFileInfo() const
{
    if (!m_data)
        return std::nullopt;
    return m_data->Fixed;
}

TLongVersion TVersionInfo::FileLongVersion() const
{
    return m_data ? m_data->Fixed.FileVersion : TLongVersion{};
}

TLongVersion TVersionInfo::ProductLongVersion() const
{
    return m_data ? m_data->Fixed.ProductVersion : TLongVersion{};
}

QString TVersionInfo::TranslationKey() const
{
    const auto t = Translation();
    return t ? translationKeyOf(*t) : QString();
}

quint32 TVersionInfo::VersionNum() const
{
    // Only the upper half of the version, major and minor: 2.5 gives 0x00020005.
    return m_data ? m_data->Fixed.FileVersion.MS : 0;
}

TVersionLanguage TVersionInfo::VersionLanguage() const
{
    const auto t = Translation();
    return t ? versionLanguageOf(t->Language) : vlUnknown;
}

TVersionCharSet TVersionInfo::VersionCharSet() const
{
    const auto t = Translation();
    return t ? versionCharSetOf(t->CodePage) : vcsUnknown;
}

QString TVersionInfo::GetVerValue(const QString& verName) const
{
    if (!m_data)
        return {};
    // A missing table and a missing name both end as an empty text. Names are matched with their
    // case.
    const auto table = m_data->StringTables.constFind(TranslationKey());
    return table == m_data->StringTables.cend() ? QString() : table->value(verName);
}

QString TVersionInfo::FileVersion() const
{
    const QString text = GetVerValue(QStringLiteral("FileVersion"));
    return text.isEmpty() && m_data ? versionText(m_data->Fixed.FileVersion) : text;
}

QString TVersionInfo::ProductVersion() const
{
    const QString text = GetVerValue(QStringLiteral("ProductVersion"));
    return text.isEmpty() && m_data ? versionText(m_data->Fixed.ProductVersion) : text;
}

double TVersionInfo::VerFileDate() const
{
    // Asks the disk on each call, so the date can be newer than the record held in m_data.
    const QFileInfo info(m_fileName);
    if (m_fileName.isEmpty() || !info.exists())
        return 0;
    return dayNumberFromDateTime(info.lastModified());
}

IVersionInfo GetVersionInfo(const QString& fileName)
{
    return std::make_shared<TVersionInfo>(fileName.isEmpty() ? ProgramFilePath() : fileName);
}

IVersionInfo GetLibVersionInfo(const QString& fileName)
{
    const QString name = fileName.isEmpty() ? ProgramFilePath() : fileName;
    // This existence check is the difference from GetVersionInfo: callers must test the pointer
    // for null here, and for an existing file without a record they get an object whose Valid() is
    // false.
    if (name.isEmpty() || !QFileInfo::exists(name))
        return nullptr;
    return std::make_shared<TVersionInfo>(name);
}

} // namespace orv
