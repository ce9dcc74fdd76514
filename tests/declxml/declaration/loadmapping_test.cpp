// Where a form's mapping is read from: a file the user cannot change comes
// before the built-in mapping (beside the program, then in "DigX"); a file
// the user could have put there or changed never replaces a built-in one.
#include "declxml/declaration/declarationbuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A temporary program folder whose write permissions are pretended: a path counts as writable when
// it is in the set, whatever the account running the tests may really do.
struct ProgramFolder {
    QTemporaryDir dir;
    // Holds absolute paths as abs() makes them, because the lookup compares whole strings.
    QSet<QString> writable;   // what the user may change

    QString put(const QString& relative, const QByteArray& text) {
        const QString path = dir.filePath(relative);
        // Opening a file does not create its folder, which the entries under DigX need.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return QFileInfo(path).absoluteFilePath();
    }
    QString abs(const QString& relative) const {
        return relative.isEmpty() ? QDir(dir.path()).absolutePath() : QFileInfo(dir.filePath(relative)).absoluteFilePath();
    }
    TMappingFolders folders() const {
        TMappingFolders f;
        f.programDir = dir.path();
        // The lambda keeps a pointer to this object, so the ProgramFolder must outlive the folders
        // it gives out. The match is exact: a writable folder does not make its files writable
        // here, so LoadMapping has to ask about the folder too.
        f.userWritable = [this](const QString& p) { return writable.contains(QFileInfo(p).absoluteFilePath()); };
        return f;
    }
};

} // namespace

TEST(LoadMapping, FollowsTheProgramFolderOnlyWhereTheUserCannotWrite) {
    struct Case {
        const char* what;
        QStringList files;      // relative to the program folder
        QStringList writable;   // "" is the program folder itself
        const char* from;       // the file read, or "res" for the built-in mapping
    };
    // Each row puts files in place, marks some paths writable and names the winner. A writable
    // folder rules out what lies under it, while a writable file beside the program does not rule
    // out a guarded one in DigX.
    const Case cases[] = {
        {"beside the program", {"PIT37_20.DIGX"}, {}, "PIT37_20.DIGX"},
        {"in DigX", {"DigX/PIT37_20.DIGX"}, {}, "DigX/PIT37_20.DIGX"},
        {"both: beside the program first", {"PIT37_20.DIGX", "DigX/PIT37_20.DIGX"}, {}, "PIT37_20.DIGX"},
        {"letters' case ignored", {"pit37_20.digx"}, {}, "pit37_20.digx"},
        {"file writable", {"PIT37_20.DIGX"}, {"PIT37_20.DIGX"}, "res"},
        {"program folder writable", {"PIT37_20.DIGX"}, {""}, "res"},
        {"DigX writable", {"DigX/PIT37_20.DIGX"}, {"DigX"}, "res"},
        {"program folder writable, so DigX too", {"DigX/PIT37_20.DIGX"}, {""}, "res"},
        {"a writable copy beside, a guarded one in DigX", {"PIT37_20.DIGX", "DigX/PIT37_20.DIGX"}, {"PIT37_20.DIGX"}, "DigX/PIT37_20.DIGX"},
        {"nothing there", {}, {}, "res"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so files and writable paths do not carry over.
        ProgramFolder pf;
        // Each file contains its own relative path, so the data that comes back tells which one
        // was read.
        for (const QString& f : c.files)
            pf.put(f, "<PlikPowiazan>" + f.toUtf8() + "</PlikPowiazan>");
        for (const QString& w : c.writable)
            pf.writable.insert(pf.abs(w));
        QString source;
        QStringList passedOver;
        const QByteArray data = LoadMapping(QStringLiteral("PIT37_20"), &source, pf.folders(), &passedOver);
        ASSERT_FALSE(data.isEmpty()) << c.what;
        if (QByteArray(c.from) == "res") {
            EXPECT_EQ(source, QStringLiteral("res.PIT37_20.DIGX")) << c.what;
            EXPECT_FALSE(data.startsWith("<PlikPowiazan>")) << c.what;
            // When the built-in mapping wins, all files laid out were refused, and each must be
            // reported.
            EXPECT_EQ(passedOver.size(), c.files.size()) << c.what << ": the files set aside are named";
        } else {
            // Where a file wins, the one kind of writable entry in these rows is a refused copy,
            // so the counts agree: 1 for the guarded DigX case, 0 for the others.
            EXPECT_EQ(passedOver.size(), c.writable.size()) << c.what;
            EXPECT_EQ(source, pf.abs(QString::fromLatin1(c.from))) << c.what;
            EXPECT_EQ(data, "<PlikPowiazan>" + QByteArray(c.from) + "</PlikPowiazan>") << c.what;
        }
    }
}

TEST(LoadMapping, AFileTheUserCouldWriteServesOnlyAFormWithoutABuiltInMapping) {
    ProgramFolder pf;
    pf.put(QStringLiteral("NOWY_1.DIGX"), "<PlikPowiazan/>");
    pf.writable.insert(pf.abs(QString()));
    QString source;
    // The folder is writable, yet the file is used, since no built-in mapping exists that it could
    // replace.
    EXPECT_EQ(LoadMapping(QStringLiteral("NOWY_1"), &source, pf.folders()), QByteArray("<PlikPowiazan/>"));
    EXPECT_EQ(source, pf.abs(QStringLiteral("NOWY_1.DIGX")));
    // Neither a file nor a built-in mapping: the result is empty data.
    EXPECT_TRUE(LoadMapping(QStringLiteral("BRAK_1"), &source, pf.folders()).isEmpty());
    // A symbol is a name, never a path.
    pf.put(QStringLiteral("x.DIGX"), "<PlikPowiazan/>");
    // x.DIGX lies in the program folder, where this symbol would lead once its ".." is resolved,
    // and still nothing may be returned.
    EXPECT_TRUE(LoadMapping(QStringLiteral("DigX/../x"), &source, pf.folders()).isEmpty());
}
