#pragma once
// Housing amounts of the previous year carried into the set's PIT/D after
// an import. None is dropped silently: when no PIT/D of the taxpayer can
// take them, or the filing modes do not fit, the user is told which
// amounts wait.
#include <QString>

namespace orv {

class TFrame_FormulWindow;
struct TRKwoty;

struct THousingCarry {
    bool placed = false;
    QString report;  // the line for the import's report
    QString message; // shown to the user, empty when none is needed
};

// importType, setType: 1 alone ... 6 jointly as widow(er), of the imported
// and of the open set; spouseData: "pobierz dane małżonka" was ticked.
THousingCarry PlaceHousingAmounts(TFrame_FormulWindow& frame, const TRKwoty& amounts, int importType, int setType,
                                  bool spouseData);

// The amounts an import already put into the PIT/D of the set it made:
// nothing is placed again, the report says where they are.
THousingCarry HousingPlacedByImport(const TRKwoty& amounts);

} // namespace orv
