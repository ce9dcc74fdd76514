/*
 * Finds the folders and files the program works with, mostly from Qt's standard locations. The
 * data and documents getters fall back to the program's own folder, while the key store getters
 * return an empty text that the caller has to check. Apart from CreatePrivateTempFolder, which
 * makes a folder, the functions just compute paths and create nothing.
 */
#include "foundation/platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

namespace orv {

namespace {

QString writable(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

// The system folders of a location, after the user's own writable one.
QString firstSystemFolder(QStandardPaths::StandardLocation location)
{
    const QStringList all = QStandardPaths::standardLocations(location);
    const QString own = writable(location);
    // standardLocations lists the user's own folder too, so it is passed over; the result is empty
    // when no other is left.
    for (const QString& dir : all)
        if (dir != own)
            return dir;
    return QString();
}

} // namespace

QString ProgramFilePath()
{
    QString path;
    // Without an application object Qt cannot give the path, so the Linux link to the running
    // executable is resolved instead.
    if (QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return path;
}

QString GetAppDir()
{
    return DirWithBackslash(QFileInfo(ProgramFilePath()).absolutePath());
}

QString GetPersonalFolder()
{
    QString dir = writable(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = writable(QStandardPaths::HomeLocation);
    return dir.isEmpty() ? GetAppDir() : DirWithBackslash(dir);
}

QString GetAppDataFolder()
{
    const QString dir = writable(QStandardPaths::GenericDataLocation);
    return dir.isEmpty() ? GetAppDir() : DirWithBackslash(dir);
}

QString GetCommonAppDataFolder()
{
    const QString dir = firstSystemFolder(QStandardPaths::GenericDataLocation);
    return dir.isEmpty() ? GetAppDir() : DirWithBackslash(dir);
}

QString GetTempDirectory()
{
    return DirWithBackslash(QDir::tempPath());
}

QString GetUserKeyStoreFile()
{
    const QString dir = writable(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty())
        return QString();
    return DirWithBackslash(dir) + QStringLiteral("ORVPI/registry.ini");
}

QString GetMachineKeyStoreFile()
{
    const QString dir = firstSystemFolder(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty())
        return QString();
    return DirWithBackslash(dir) + QStringLiteral("ORVPI/registry.ini");
}

QString CreatePrivateTempFolder(const QString& prefix)
{
    // mkdtemp replaces the six X characters in this buffer, so the pattern must be writable and
    // the folder's real name is read back from it.
    QByteArray pattern = QFile::encodeName(GetTempDirectory() + prefix + QStringLiteral("XXXXXX"));
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(pattern.data()))
        return QString();
    return DirWithBackslash(QFile::decodeName(pattern));
}

} // namespace orv
