// Where a form's definition comes from, and that all embedded definitions
// pass the validator.
#include "boxexpect.h"
#include "resources/formdefinition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;

namespace {

const QStringList kForms = {"P16A_8", "P28A_15", "P28B_13", "P28_18", "P36L_10", "PIT2K_8", "PIT36_20", "PIT37_20", "PIT38_10", "PIT39_6", "PITB_13", "PITD_24", "PITM_6", "PITO_20", "PITUZ_1", "PITZG_5", "PITZ_5", "USP1_2", "USP4_2", "USP5_2", "ZAP3_3"};

TEST(FormDefinitions, EveryFormOfTheFamilyIsEmbedded) {
    // Further forms may join; these five must be there.
    const QStringList embedded = EmbeddedFormSymbols();
    for (const QString& symbol : kForms)
        EXPECT_TRUE(embedded.contains(symbol)) << symbol.toStdString();
}

TEST(FormDefinitions, EveryEmbeddedDefinitionPassesTheValidator) {
    for (const QString& symbol : EmbeddedFormSymbols()) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        EXPECT_EQ(t.problems.join(u'\n').toStdString(), "") << symbol.toStdString();
        EXPECT_GT(t.doc->FieldList.Count(), 0) << symbol.toStdString();
    }
}

// Each page of an annex names the form and the page of the count, as the
// printed annex does at its foot.
TEST(FormDefinitions, EveryPageOfAnAnnexCarriesItsFooter) {
    const QList<QPair<QString, QString>> annexes = {
        {"PITO_20", "PIT/O(20)"},  {"PITD_24", "PIT/D(24)"},       {"PIT2K_8", "PIT-2K(8)"},
        {"PITUZ_1", "PIT/UZ(1)"},  {"PITB_13", "PIT/B(13)"},       {"PITZ_5", "PIT/Z(5)"},
        {"PITM_6", "PIT/M(6)"},    {"PITZG_5", "PIT/ZG(5)"},       {"P28A_15", "PIT-28/A(15)"},
        {"P28B_13", "PIT-28/B(13)"},
    };
    for (const auto& [symbol, footer] : annexes) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        const int pages = t.doc->ElementList.PageCount();
        ASSERT_GT(pages, 0) << symbol.toStdString();
        for (int page = 1; page <= pages; ++page) {
            const QString expected = QStringLiteral("%1 %2/%3").arg(footer).arg(page).arg(pages);
            bool found = false;
            for (int i = 0; i < t.doc->ElementList.Count() && !found; ++i) {
                const TSourceElement* e = t.doc->ElementList[i];
                found = e->Kind() == TSourceKind::Text && e->PageNum == page && e->Caption == expected;
            }
            EXPECT_TRUE(found) << expected.toStdString();
        }
    }
}

TEST(FormDefinitions, ResourceNamesIgnoreLetterCase) {
    const QByteArray upper = EmbeddedFormDefinition(QStringLiteral("PIT37_20"));
    ASSERT_FALSE(upper.isEmpty());
    EXPECT_EQ(EmbeddedFormDefinition(QStringLiteral("pit37_20")), upper);
    EXPECT_TRUE(EmbeddedFormDefinition(QStringLiteral("PIT99_1")).isEmpty());
}

TEST(FormDefinitions, AFileInTheProgramsFolderComesBeforeTheResource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(LoadFormDefinition(QStringLiteral("PITO_20"), dir.path()), EmbeddedFormDefinition(QStringLiteral("PITO_20")));
    QFile f(dir.filePath(QStringLiteral("PITO_20.AFDef")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("own");
    f.close();
    EXPECT_EQ(LoadFormDefinition(QStringLiteral("PITO_20"), dir.path()), QByteArray("own"));
}

TEST(FormDefinitions, OnlyAProjectSymbolNamesADefinition) {
    // A name that would lead out of the program's folder finds nothing,
    // even where a file of that name exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("prog")));
    QFile f(dir.filePath(QStringLiteral("x.AFDef")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outside");
    f.close();
    const QString prog = dir.filePath(QStringLiteral("prog"));
    for (const char* name : {"../x", "/tmp/x", "x.AFDef", "", "PIT37_20 "})
        EXPECT_TRUE(LoadFormDefinition(QLatin1String(name), prog).isEmpty()) << name;
    EXPECT_FALSE(IsProjectSymbolName(QStringLiteral("..\\x")));
    EXPECT_TRUE(IsProjectSymbolName(QStringLiteral("P36L_10")));
}

} // namespace

#include "printdefinitioncheck.h"

namespace {

TEST(PrintDefinitions, EveryEmbeddedFormHasAPrintDefinitionThatPassesTheValidator) {
    for (const QString& symbol : EmbeddedFormSymbols()) {
        test::FormUnderTest t = test::LoadEmbeddedForm(symbol);
        ASSERT_TRUE(t.doc) << symbol.toStdString();
        const QByteArray afi2 = EmbeddedPrintDefinition(symbol);
        ASSERT_FALSE(afi2.isEmpty()) << symbol.toStdString();
        EXPECT_TRUE(afi2.startsWith("\xEF\xBB\xBF<?xml")) << symbol.toStdString();
        EXPECT_EQ(test::CheckPrintDefinition(afi2, *t.doc).join(u'\n').toStdString(), "") << symbol.toStdString();
    }
}

TEST(PrintDefinitions, TheValidatorFindsAnUnboundBoxAndAPageWithoutItsSheet) {
    test::FormUnderTest t = test::LoadEmbeddedForm(QStringLiteral("PIT37_20"));
    ASSERT_TRUE(t.doc);
    const QByteArray bare = "<root><FDEF SYMBOL=\"PIT37_20\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
                            "</PAGEDEF><FIELDSDEF/></GRAPHICS></FDEF></root>";
    const QStringList problems = test::CheckPrintDefinition(bare, *t.doc);
    EXPECT_TRUE(problems.contains(QStringLiteral("strona 1 nie ma elementu całego arkusza")));
    EXPECT_TRUE(problems.contains(QStringLiteral("pole 1 nie ma elementu na wydruku"))) << problems.join(u'\n').toStdString();
}

} // namespace
