#pragma once
// A home of its own for a test program with windows: the parameters store,
// the saved-returns index and the documents folder of a test run never
// touch the user's.
#include <QByteArray>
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

} // namespace orv::testsupport
