#pragma once
// Where the previous edition keeps its data files: the folder remembered in
// this run, the user's setting, the previous edition's own registration,
// its default; a folder that does not exist gives the documents folder.
#include <QString>

namespace orv {

class TApliParams;
class TCustomIniFile;

// previousRegistry: the current user's key store (null: not consulted).
QString GetPreviousEditionFolder(TApliParams* params, TCustomIniFile* previousRegistry, const QString& documentsDir);
// After a file of that folder was chosen.
void RememberPreviousEditionFolder(const QString& folder);

} // namespace orv
