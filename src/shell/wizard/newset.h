#pragma once
// The documents of a new set, made from the wizard's list in the set of a
// document window: returns first, each annex attached to the returns it
// names, the couple's returns linked, the filing mode written into every
// document, the whole set calculated.
#include "shell/wizard/documentlist.h"

namespace orv {

class TFrame_FormulWindow;

// Settlement type of the filing modes, the last that applies winning:
// 1 alone, 2 single parent, 3 jointly, 6 widow(er), 4 separately, 5 separation.
int SettlementType(bool samotne, bool wspolne, bool wspolneWdow, bool malzonkow, bool separacja);

// Closes the set's documents and creates the list's; MainData and
// FormulData of each record are filled. False (after a message) when a
// return's definition is missing; annexes whose definition is missing are
// named in a message and left out.
bool CreateNewSetDocuments(TFrame_FormulWindow& frame, TDocumentList& list, int settlementType,
                           bool userInterface);

} // namespace orv
