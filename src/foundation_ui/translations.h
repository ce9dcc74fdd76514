#pragma once
// Polish for Qt's own dialogs and buttons: the system's qtbase_pl
// catalogue, and the program's words for the standard texts it lacks.
#include <QCoreApplication>

namespace orv {

// Installs both translators on the application; call once at start,
// before the first window. False when the system catalogue is missing
// (the program's own words are installed all the same).
bool InstallPolishTranslations(QCoreApplication& app);

} // namespace orv
