/*
 * Checks version records read from the running program, from files with no record or no existence,
 * and from data built by hand. The hand-built cases show the lookup: the first translation gives
 * an eight-digit key, the key selects a string table, and the table holds the strings. A failed
 * read shows as Valid() being false, with empty or zero answers.
 */
#include "foundation/dates/daynumber.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/platform/folders.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

TEST(VersionInfo, ProgramCarriesItsCompiledRecord)
{
    const IVersionInfo info = GetVersionInfo();
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->Valid());
    EXPECT_EQ(info->FileName(), ProgramFilePath());
    EXPECT_EQ(info->ProductName(), "Zeznik 2014");
    EXPECT_FALSE(info->CompanyName().isEmpty());
    // Anchored at both ends: three numbers and a fourth part that must be 0, such as 1.2.3.0.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.0$").match(info->FileVersion()).hasMatch())
        << info->FileVersion().toStdString();
    EXPECT_EQ(info->ProductVersion(), info->FileVersion());
    EXPECT_EQ(info->VersionNum(), info->FileLongVersion().MS);
    // Language and code page as four hex digits each: 1045 is 0415 and 1250 is 04E2.
    EXPECT_EQ(info->TranslationKey(), "041504E2");
    EXPECT_EQ(info->VersionLanguage(), vlPolish);
    EXPECT_EQ(info->VersionCharSet(), vcsEasternEuropean);
    EXPECT_DOUBLE_EQ(info->VerFileDate(), dayNumberFromDateTime(QFileInfo(ProgramFilePath()).lastModified()));
}

TEST(VersionInfo, FileWithoutRecordIsInvalidAndEmpty)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const IVersionInfo info = GetVersionInfo(file.fileName());
    // The pointer is set even without a record, so only Valid() tells the two cases apart.
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->Valid());
    EXPECT_EQ(info->ProductName(), "");
    EXPECT_EQ(info->FileVersion(), "");
    EXPECT_EQ(info->ProductVersion(), "");
    EXPECT_EQ(info->VersionNum(), 0u);
    EXPECT_FALSE(info->Translation());
    EXPECT_FALSE(info->FixedFileInfo());
    EXPECT_EQ(info->TranslationKey(), "");
    EXPECT_EQ(info->VersionLanguage(), vlUnknown);
    EXPECT_EQ(info->VersionCharSet(), vcsUnknown);
    // The date comes from the file itself and is there without a record.
    EXPECT_GT(info->VerFileDate(), 0);
}

TEST(VersionInfo, FileVersionFallsBackToFixedPart)
{
    TVersionData d;
    // Each half packs two 16-bit numbers, 14 and 0, then 2 and 7, which read as 14.0.2.7. They are
    // used because the table has no FileVersion string.
    d.Fixed.FileVersion = {(14u << 16) | 0u, (2u << 16) | 7u};
    d.Translations.append({1045, 1250});
    d.StringTables.insert("041504E2", {{"ProductName", "Inny"}});
    TVersionInfo info("inny.so", d);
    EXPECT_EQ(info.FileVersion(), "14.0.2.7");
    EXPECT_EQ(info.ProductVersion(), "0.0.0.0");
    EXPECT_EQ(info.ProductName(), "Inny");

    // A string in the table goes before the fixed numbers, even when it is free text.
    d.StringTables["041504E2"].insert("FileVersion", "14.0 (build 7)");
    EXPECT_EQ(TVersionInfo("inny.so", d).FileVersion(), "14.0 (build 7)");
}

TEST(VersionInfo, StringsComeFromFirstTranslationOnly)
{
    TVersionData d;
    // 1119 and 1200 give the key 045F04B0, which has no table. The lookup stops there, although
    // the second translation's key would find one.
    d.Translations.append({1119, 1200});
    d.Translations.append({1045, 1250});
    d.StringTables.insert("041504E2", {{"ProductName", "Polski"}});
    TVersionInfo info("inny.so", d);
    EXPECT_EQ(info.TranslationKey(), "045F04B0");
    EXPECT_EQ(info.ProductName(), "");
    EXPECT_EQ(info.VersionLanguage(), vlUnknown);
    EXPECT_EQ(info.VersionCharSet(), vcsUnicode);
}

TEST(VersionInfo, LanguageAndCodePageTables)
{
    const std::pair<quint16, TVersionLanguage> languages[] = {
        {1025, vlArabic}, {1045, vlPolish}, {1057, vlBahasa}, {2052, vlSimplifiedChinese},
        {2074, vlSerboCroatian}, {4108, vlSwissFrench}, {1058, vlUnknown}, {1119, vlUnknown}, {0, vlUnknown}};
    for (const auto& [id, lang] : languages)
        EXPECT_EQ(versionLanguageOf(id), lang) << id;
    // Code page 0 counts as ASCII and not as unknown; a page outside the table, such as 1257, does
    // not borrow from its neighbour 1256.
    const std::pair<quint16, TVersionCharSet> pages[] = {
        {0, vcsASCII}, {932, vcsJapan}, {1200, vcsUnicode}, {1250, vcsEasternEuropean}, {1256, vcsArabic},
        {1257, vcsUnknown}};
    for (const auto& [cp, cs] : pages)
        EXPECT_EQ(versionCharSetOf(cp), cs) << cp;
}

TEST(VersionInfo, FactoriesForMissingFile)
{
    const QString missing = QStringLiteral("/nonexistent/brak.so");
    // The two factories differ for a missing file: this one returns an empty pointer, which a
    // caller must test, while GetVersionInfo returns an object that is not valid and has the date
    // 0.
    EXPECT_FALSE(GetLibVersionInfo(missing));
    const IVersionInfo info = GetVersionInfo(missing);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->Valid());
    EXPECT_EQ(info->VerFileDate(), 0);
    ASSERT_TRUE(GetLibVersionInfo());
    EXPECT_TRUE(GetLibVersionInfo()->Valid());
}

TEST(VersionInfo, SettingFileNameReadsAgain)
{
    TVersionInfo info(ProgramFilePath());
    ASSERT_TRUE(info.Valid());
    // The earlier record must not outlive the change of name, and a failed read must not spoil the
    // good one after it.
    info.SetFileName("/nonexistent/brak.so");
    EXPECT_FALSE(info.Valid());
    info.SetFileName(ProgramFilePath());
    EXPECT_TRUE(info.Valid());
}

} // namespace
