/*
 * Completes folder names with "/" and searches a folder tree for files. FindFilesRecursive turns
 * the mask into a name filter for findIn, which calls itself for the subfolders. All levels append
 * to the same list, and a stop from the callback travels up as false.
 */
#include "foundation/text/pathutils.h"

#include <QDir>

namespace orv {

QString DirWithBackslash(const QString& path)
{
    // An empty path must not become "/", which would turn a relative name into one under the root.
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString PathWithBackslash(const QString& path)
{
    return DirWithBackslash(path);
}

QString ShortToLongPath(const QString& path)
{
    return path;
}

namespace {

// False when the callback asked to stop.
bool findIn(const QStringList& filters, const QString& folder, QStringList& list, const FindFilesCallback& callback)
{
    const QString prefix = DirWithBackslash(folder);
    const QDir dir(folder);
    const QStringList files = dir.entryList(filters, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (name.startsWith(u'.'))
            continue;
        // Added before the callback is asked, so the file that ends the search is in the list.
        list.append(prefix + name);
        if (callback && callback(prefix + name))
            return false;
    }
    // The mask is not applied here: folders are searched even when their own names do not match
    // it.
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : subfolders) {
        if (name.startsWith(u'.'))
            continue;
        if (!findIn(filters, prefix + name, list, callback))
            return false;
    }
    return true;
}

} // namespace

void FindFilesRecursive(const QString& mask, const QString& folder, QStringList& list,
                        const FindFilesCallback& callback)
{
    if (mask.isEmpty())
        return;
    // Without QDir::CaseSensitive the name filters ignore case.
    const QStringList filters{mask == QLatin1String("*.*") ? QStringLiteral("*") : mask};
    findIn(filters, folder, list, callback);
}

} // namespace orv
