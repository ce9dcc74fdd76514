/*
 * Checks the index of saved returns against real data files written into temporary folders. A
 * return is saved through a form window, UpdateIndexEntry or SynchronizeIndex records it, and the
 * index is then loaded from disk again and read section by section. The section podatnicy maps a
 * taxpayer key to a shown name, and a section formul_ plus that key maps relative file paths to
 * base names. The two kinds have to stay in step: a taxpayer is listed only while some file
 * belongs to them.
 */
#include "shell/savedindex/savedindex.h"

#include "docwindow/formulwindow.h"
#include "formmodel/boxes/formulfield.h"
#include "shell/report/raport.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

struct Person {
    const char* id;
    const char* surname;
    const char* first;
};

// A data file with one PIT-37 of a taxpayer and, when given, a spouse.
void writeReturn(const QString& file, const Person& taxpayer, const Person* spouse = nullptr)
{
    // FormulWindowSettings() gives access to settings shared by all windows, so a copy is kept
    // here and put back at the end; otherwise the extensions set for this file would leak into
    // later tests.
    TFormulWindowSettings saved = FormulWindowSettings();
    FormulWindowSettings().DataFileExt = QStringLiteral(".ZEZNIK2014NG");
    FormulWindowSettings().BackupDataFileExt = QStringLiteral(".~ZEZNIK2014NG");
    {
        // The window lives in an inner block, so it is destroyed while the changed extensions are
        // still in force, before the old settings return.
        TFrame_FormulWindow frame;
        TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        ASSERT_NE(doc, nullptr);
        // The box name is streamed into the failure because an ASSERT in a lambda leaves only the
        // lambda; the remaining boxes are still filled.
        const auto set = [&](const char* box, const char* value) {
            TFormulField* f = doc->GetField_(QString::fromLatin1(box), QString());
            ASSERT_NE(f, nullptr) << box;
            f->SetValue(QString::fromUtf8(value));
        };
        set("1", taxpayer.id);
        set("11", taxpayer.surname);
        set("12", taxpayer.first);
        // Boxes 2, 24 and 25 identify the spouse just as 1, 11 and 12 identify the taxpayer. Left
        // unset, they give a return that is listed under one person.
        if (spouse) {
            set("2", spouse->id);
            set("24", spouse->surname);
            set("25", spouse->first);
        }
        frame.SetDataFileName(file);
        frame.Modified = true;
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false)) << frame.LastError().toStdString();
    }
    FormulWindowSettings() = saved;
}

class SavedIndexTest : public testing::Test {
protected:
    // A new folder for each test, removed with the fixture, so no index entry carries over from
    // one test to another.
    QTemporaryDir dir;
    QString app = SavedReturnsAppName(0);
    QString path(const QString& name) const { return dir.filePath(name); }
    // Loads from disk on every call, so a test sees what was really written and has to call it
    // again after a change.
    TSavedReturnsIndex index() const
    {
        TSavedReturnsIndex i;
        i.Load(IndexFileName(dir.path(), app));
        return i;
    }
};

TEST(SavedIndexNames, KeysAndShownNames)
{
    struct Case {
        const char* id;
        const char* surname;
        const char* first;
        const char* key;
        const char* shown;
    };
    // The id is cut at its first comma, so "1234563218,x" gives 1234563218. In a key, = and ,
    // become _, which turns an empty id with A=B and C,D into _A_B_C_D. The shown name keeps those
    // characters, changes only the letter case, and ends with a space when the id is empty. With
    // all three parts empty the key is "?" and a fixed text is shown.
    const Case cases[] = {
        {"12345678903", "KOWALSKI-NOWAK", "JAN", "12345678903_KOWALSKI-NOWAK_JAN", "Kowalski-Nowak Jan 12345678903"},
        {"1234563218,x", "ŻÓŁW", "ANNA MARIA", "1234563218_ŻÓŁW_ANNA MARIA", "Żółw Anna Maria 1234563218"},
        {"", "A=B", "C,D", "_A_B_C_D", "A=b C,d "},
        {"", "", "", "?", "- Nieznany podatnik -"},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromUtf8(c.id), s = QString::fromUtf8(c.surname), f = QString::fromUtf8(c.first);
        EXPECT_EQ(TaxpayerKey(id, s, f), QString::fromUtf8(c.key)) << c.key;
        EXPECT_EQ(TaxpayerDisplayName(id, s, f), QString::fromUtf8(c.shown)) << c.key;
    }
    EXPECT_EQ(SavedReturnsFileExt(2013), QStringLiteral(".ZEZNIK2013NG"));
    // A year without a saved-returns name yields an empty string rather than an invented one.
    EXPECT_EQ(SavedReturnsAppName(2006), QString());
}

TEST_F(SavedIndexTest, JointReturnIsListedUnderBothSpousesAndFilesWithEqualsSignsSurvive)
{
    const Person jan{"12345678903", "KOWALSKI", "JAN"};
    const Person anna{"98765432109", "KOWALSKA", "ANNA"};
    // The subfolder makes the index hold a path relative to the indexed folder, 2014/..., and not
    // just a file name.
    QDir().mkpath(path(QStringLiteral("2014")));
    const QString joint = path(QStringLiteral("2014/wspolne=1.ZEZNIK2014NG"));
    const QString second = path(QStringLiteral("jan.ZEZNIK2014NG"));
    writeReturn(joint, jan, &anna);
    writeReturn(second, jan);
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), joint, app));
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), second, app));
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), second, app)); // a second save changes nothing

    const TSavedReturnsIndex i = index();
    EXPECT_EQ(i.ReadSectionValues(QStringLiteral("podatnicy")),
              (QStringList{QStringLiteral("12345678903_KOWALSKI_JAN=Kowalski Jan 12345678903"),
                           QStringLiteral("98765432109_KOWALSKA_ANNA=Kowalska Anna 98765432109")}));
    // An = separates the two halves of an index line, so one inside a file name is stored as ţ on
    // both sides: wspolne=1 becomes wspolneţ1. Code that turns an entry back into a path has to
    // allow for this.
    EXPECT_EQ(i.ReadSectionValues(QStringLiteral("formul_12345678903_KOWALSKI_JAN")),
              (QStringList{QString::fromUtf8("2014/wspolneţ1.ZEZNIK2014NG=wspolneţ1"),
                           QStringLiteral("jan.ZEZNIK2014NG=jan")}));
    // Anna appears only in the joint return; the second file names Jan alone.
    EXPECT_EQ(i.ReadSectionValues(QStringLiteral("formul_98765432109_KOWALSKA_ANNA")).size(), 1);

    // Deleting the only file of a taxpayer removes the taxpayer.
    ASSERT_TRUE(DeleteSavedReturn(dir.path(), joint, 0));
    EXPECT_FALSE(QFile::exists(joint));
    const TSavedReturnsIndex after = index();
    EXPECT_EQ(after.ReadSectionValues(QStringLiteral("podatnicy")),
              QStringList{QStringLiteral("12345678903_KOWALSKI_JAN=Kowalski Jan 12345678903")});
    EXPECT_FALSE(after.SectionExists(QStringLiteral("formul_98765432109_KOWALSKA_ANNA")));
}

// Names the code page lacks make the index UTF-8 with its mark; the
// entry still names the file, so the browser finds it. A set with only
// Polish names keeps the code-page index.
TEST_F(SavedIndexTest, NamesOutsideTheCodePageSurviveTheIndex)
{
    const Person polish{"11111111116", "ŻÓŁW", "ŁUCJA"};
    const QString plain = path(QStringLiteral("zolw.ZEZNIK2014NG"));
    writeReturn(plain, polish);
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), plain, app));
    QFile indexFile(IndexFileName(dir.path(), app));
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    // A first byte of [ means that the section header starts the file with no encoding mark before
    // it.
    EXPECT_TRUE(indexFile.readAll().startsWith('[')) << "a code-page index stays one";
    indexFile.close();

    const Person orsted{"12345678903", "ØRSTED", "HANS"};
    const Person ivanova{"98765432109", "ИВАНОВА", "ОЛЬГА"};
    const QString file = path(QString::fromUtf8("Ørsted-Иванова.ZEZNIK2014NG"));
    writeReturn(file, orsted, &ivanova);
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), file, app));
    ASSERT_TRUE(indexFile.open(QIODevice::ReadOnly));
    // EF BB BF is the UTF-8 byte order mark; the first section header has to follow it directly.
    EXPECT_TRUE(indexFile.readAll().startsWith("\xEF\xBB\xBF["));
    indexFile.close();

    const TSavedReturnsIndex i = index();
    EXPECT_EQ(i.ReadSectionValues(QStringLiteral("podatnicy")),
              (QStringList{QString::fromUtf8("11111111116_ŻÓŁW_ŁUCJA=Żółw Łucja 11111111116"),
                           QString::fromUtf8("12345678903_ØRSTED_HANS=Ørsted Hans 12345678903"),
                           QString::fromUtf8("98765432109_ИВАНОВА_ОЛЬГА=Иванова Ольга 98765432109")}));
    for (const char* key : {"formul_12345678903_ØRSTED_HANS", "formul_98765432109_ИВАНОВА_ОЛЬГА"}) {
        const QStringList files = i.ReadSectionValues(QString::fromUtf8(key));
        ASSERT_EQ(files.size(), 1) << key;
        // Cutting at the first = is enough, since no stored file name contains one.
        const QString relative = files[0].left(files[0].indexOf(u'='));
        EXPECT_EQ(relative, QString::fromUtf8("Ørsted-Иванова.ZEZNIK2014NG"));
        EXPECT_TRUE(QFileInfo(dir.filePath(relative)).isFile()) << key;
    }
    // The next save reads the UTF-8 index and keeps every name.
    ASSERT_TRUE(UpdateIndexEntry(dir.path(), plain, app));
    // Updating the plain Polish entry must not push the file back to the code page, which would
    // lose the Cyrillic and Ø names.
    EXPECT_EQ(index().ReadSectionValues(QStringLiteral("podatnicy")).size(), 3);
}

TEST_F(SavedIndexTest, FullDiskLeavesTheIndexAsItWasAndSaysSo)
{
    orv::testsupport::FullDisk disk;
    const QString folder = QString::fromStdString(disk.dir());
    const QString first = folder + QStringLiteral("/jan.ZEZNIK2014NG");
    const QString second = folder + QStringLiteral("/anna.ZEZNIK2014NG");
    // Both returns are saved before the disk is filled, so the later failure can come only from
    // writing the index.
    writeReturn(first, {"12345678903", "KOWALSKI", "JAN"});
    writeReturn(second, {"98765432109", "KOWALSKA", "ANNA"});
    ASSERT_TRUE(UpdateIndexEntry(folder, first, app));
    QFile file(IndexFileName(folder, app));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact bytes are kept, because a comparison of parsed entries would miss a partly
    // rewritten file.
    const QByteArray before = file.readAll();
    file.close();

    disk.fill();
    QString error;
    // The new entry makes the index longer, and there is no room left for it. The caller gets
    // false and a message that names the index file.
    EXPECT_FALSE(UpdateIndexEntry(folder, second, app, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać spisu zapisanych zeznań ") + file.fileName()))
        << error.toStdString();
    // A report saved there fails the same way.
    const QString report = folder + QStringLiteral("/raport.html");
    const TReportSaveResult r = SaveReportFile(report, QStringLiteral("Zeznania"), {QStringLiteral("A<br>")});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Nie udało się zapisać raportu do pliku "))) << r.error.toStdString();
    disk.release();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Neither failed save leaves a trace: the index is byte for byte the old one, and no partial
    // report exists.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(report));
}

TEST_F(SavedIndexTest, RebuildFindsFilesBelowTheFolderAndStopsWhenAsked)
{
    // A return with no identity at all is filed under the key "?", which is checked below.
    writeReturn(path(QStringLiteral("a.ZEZNIK2014NG")), {"", "", ""});
    QDir().mkpath(path(QStringLiteral("sub")));
    writeReturn(path(QStringLiteral("sub/b.ZEZNIK2014NG")), {"11111111116", "NOWAK", "EWA"});
    // It has the right extension but unreadable contents; the rebuild has to get past it and still
    // list the other files.
    QFile junk(path(QStringLiteral("sub/broken.ZEZNIK2014NG")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a data file");
    junk.close();

    SynchronizeIndex(dir.path(), dir.path(), app, true);
    TSavedReturnsIndex i = index();
    EXPECT_EQ(i.ReadString(QStringLiteral("param"), QStringLiteral("ver")), QStringLiteral("1"));
    EXPECT_EQ(i.ReadString(QStringLiteral("podatnicy"), QStringLiteral("?")), QStringLiteral("- Nieznany podatnik -"));
    EXPECT_EQ(i.ReadString(QStringLiteral("formul_11111111116_NOWAK_EWA"), QStringLiteral("sub/b.ZEZNIK2014NG")),
              QStringLiteral("b"));

    // Stopped at once: nothing read, so no taxpayer stays listed.
    int asked = 0;
    // The callback returns true on its first call, which means stop. A count of exactly 1 shows
    // that it is not asked again, and the empty list shows that a forced rebuild starts from
    // nothing instead of keeping the old entries.
    SynchronizeIndex(dir.path(), dir.path(), app, true, [&](const QString&) { return ++asked == 1; });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(index().ReadSectionValues(QStringLiteral("podatnicy")).isEmpty());
}

TEST(SavedIndexFilter, SearchIgnoresSeparatorsInTheLinesOnly)
{
    // The line is compared as kowalskijan, without its separators and regardless of case, so
    // "kowalski" finds it. The search text is not stripped: "nowak ewa" keeps its space and cannot
    // match nowakewa. An empty search returns every index.
    const QStringList lines{QStringLiteral("K.o,w a/l`s\"ki Jan"), QStringLiteral("Nowak Ewa")};
    EXPECT_EQ(FilterIndexLines(lines, QStringLiteral("kowalski")), (QList<int>{0}));
    EXPECT_EQ(FilterIndexLines(lines, QString()), (QList<int>{0, 1}));
    EXPECT_TRUE(FilterIndexLines(lines, QStringLiteral("nowak ewa")).isEmpty());
}

} // namespace
} // namespace orv
