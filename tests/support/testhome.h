#pragma once
// A home of its own for a test program with windows: the parameters store,
// the saved-returns index and the documents folder of a test run never
// touch the user's.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace orv::testsupport {

inline void UseTemporaryHome(const QTemporaryDir& home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Dokumenty")).toLocal8Bit());
}

// The smallest screen the windows must fit, 1280 x 800 at 96 dpi: the
// offscreen platform makes it from a configuration file in the folder.
// Call before the application is made.
inline bool UseScreenOf1280x800(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("screen-1280x800.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,
                "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.toLocal8Bit());
    return true;
}

} // namespace orv::testsupport
