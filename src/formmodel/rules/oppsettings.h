#pragma once
// Process-wide settings of the 1% organisations, written by the application
// shell from the edition's optional settings and read by the organisation
// list, its chooser and the 1% rules. Reads and writes are locked: the
// shell writes on the user-interface thread, tests from their own.
#include "foundation/money/currency.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

struct TOPPSettings {
    QString RecommendedOPPKRS;     // recommended organisation; empty: none
    bool NoOPPDraw = false;        // no recommended organisation is drawn
    bool ExclusiveOPP = false;     // the edition serves one organisation only
    Currency OPPLowerLimit;        // below it the hint about a larger 1% is not shown
    bool OPPLowerLimitSet = false; // OPPLowerLimit was given
    bool LockOPPBoxes = false;     // the 1% boxes keep the recommended organisation
    QString OPPPurposeNote;        // note of the specific-purpose box; empty: none
    QStringList AddedOPPKRSList;   // organisations marked "H" that are shown
    QString OPPDataFolder;         // folder that may hold our own "LISTA_OPP"; empty: none
};

TOPPSettings OPPSettings();
void SetOPPSettings(const TOPPSettings& settings);
void SetRecommendedOPPKRS(const QString& krs);
// Sets RecommendedOPPKRS to draw() when it is empty and drawing is allowed;
// all under one lock, so the draw happens at most once.
void SetRecommendedOPPKRSOnce(const std::function<QString()>& draw);

// A uniform index 0..bound-1 (bound > 0). The default draws from the
// program's generator; tests pass their own to fix the order.
using TRandomIndex = std::function<int(int bound)>;
TRandomIndex DefaultRandomIndex();

} // namespace orv
