#pragma once
// What the program does at its start before any window or batch run: the
// edition's file names for the document window, the program's names, the
// folders read from the parameters store, the tax-office directory built
// in the background and the partner-portal files.
#include <QString>

namespace orv {

class TApliParams;
struct TFormulWindowSettings;

// The edition's data-file extension, backup extension and dialog filters.
void ApplyEditionSettings(TFormulWindowSettings& settings);

// Runs every start-up step; answers the partner-portal icon to show, empty
// when there is none.
QString ProgramStartUp(TApliParams& params, const QString& executablePath);

} // namespace orv
