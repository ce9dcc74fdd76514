#pragma once
// The program's help file and update history beside the program, and the
// help-context numbers (1000 to 1047) its windows, tool buttons and menu
// items carry.
#include <QString>

namespace orv {

// The help file: the program's name with ".chm" (useChm) or ".hlp",
// chosen at the first call and kept for the run. False when it is not
// there (with a message unless quiet) or cannot be opened.
bool OpenHelpFile(bool useChm, bool quiet);
// The help file name chosen by the first OpenHelpFile, empty before.
QString ChosenHelpFile();
void ResetChosenHelpFile();

// The update history: "<program>hist.hta" (start page "<program>hist.htm")
// or "<program>hist.htm"; empty when there is none.
QString UpdateHistoryFile(const QString& kind);
// File age "_" size of that history file, empty when it is not there.
QString UpdateHistoryFileStamp(const QString& kind);

// The number of a main-window menu item by its name (print table first,
// then the main table), or def when it has none.
int MenuHelpContext(const QString& itemName, int def);
// The number of a window of that class, 0 for none.
int WindowHelpContext(const QString& className);

} // namespace orv
