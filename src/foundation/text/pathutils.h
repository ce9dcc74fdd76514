#pragma once
// Folder and path texts. The folder separator here is "/"; there are no
// drive letters and no short 8.3 names, so the Windows rules for "C:" and
// "~" have nothing to act on.
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// The folder with a trailing separator; empty stays empty, a text already
// ending in "/" is unchanged.
QString DirWithBackslash(const QString& path);
QString PathWithBackslash(const QString& path);

// Every component in its long form: the path as it stands here.
QString ShortToLongPath(const QString& path);

// Called with each file found; returning true ends the whole search.
using FindFilesCallback = std::function<bool(const QString& path)>;

// Appends to list the full names of the files in folder whose names match
// mask (wildcards "*" and "?", case-insensitive; "*.*" matches every name),
// then searches every subfolder the same way. Names beginning with "." are
// skipped; links to folders are not followed, so a link loop cannot trap
// the search. Nothing happens for an empty mask.
void FindFilesRecursive(const QString& mask, const QString& folder, QStringList& list,
                        const FindFilesCallback& callback = {});

} // namespace orv
