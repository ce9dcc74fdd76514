#pragma once
// Constants of this edition of the program: the name that data files,
// their backups and the open and save dialogs carry.
#include <QString>

namespace orv {

struct TEditionInfo {
    QString Name;          // "ZEZNIK2014NG"
    QString DataFileExt;   // "." and the name
    QString BackupFileExt; // ".~" and the name
    QString FileFilter;    // for the open and the save dialogs
    QString NewsPageUrl;   // set by the deployment; empty: no link shown
    QString HistoryPageUrl;
};

const TEditionInfo& Edition();

} // namespace orv
