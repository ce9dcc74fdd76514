#pragma once
// Folders of the program. The XDG folders (QStandardPaths) stand in for the
// Windows shell folders; every result ends in "/" unless it is empty.
#include "foundation/text/pathutils.h"
#include <QString>

namespace orv {

// Full path of the program file.
QString ProgramFilePath();
// Folder of the program file.
QString GetAppDir();
// The user's documents folder; else the home folder; else GetAppDir.
QString GetPersonalFolder();
// The user's application data ($XDG_DATA_HOME); else GetAppDir.
QString GetAppDataFolder();
// Application data of all users (the first of $XDG_DATA_DIRS); else GetAppDir.
QString GetCommonAppDataFolder();
// The system's temporary folder.
QString GetTempDirectory();

// The per-user key store that stands in for the registry's current-user
// hive: one INI file in $XDG_CONFIG_HOME/ORVPI/, sections named by the
// registry key paths ("Software\ORVPI\ZEZNIK2014NG\Params").
QString GetUserKeyStoreFile();
// The machine-wide one, in the first of $XDG_CONFIG_DIRS.
QString GetMachineKeyStoreFile();

// A new folder of mode 0700 under the temporary folder, left in place
// (its files must outlive the program); empty when it cannot be made.
QString CreatePrivateTempFolder(const QString& prefix);

} // namespace orv
