#pragma once
// The documents of a new set, made from the wizard's list in the set of a
// document window: returns first, each annex attached to the returns it
// names, the couple's returns linked, the filing mode written into every
// document, the whole set calculated.
#include "shell/wizard/documentlist.h"
#include "shell/wizard/wizardtables.h"

namespace orv {

class TFrame_FormulWindow;

// Settlement type of the filing modes, the last that applies winning:
// 1 alone, 2 single parent, 3 jointly, 6 widow(er), 4 separately, 5 separation.
int SettlementType(bool samotne, bool wspolne, bool wspolneWdow, bool malzonkow, bool separacja);
int SettlementType(const TWizardModes& modes);

// The document's short caption from its alias and its main documents'
// ("PIT/O podatnika nr 2 do: PIT-37"), set as its user short caption and
// kept as its clipboard value "ShortUserCaption". Nothing for null.
void SetDocumentShortCaption(TFormulData* data, bool taxpayerIsHusband, bool spouseUnknown);

// Closes the set's documents and creates the list's; MainData and
// FormulData of each record are filled. False (after a message) when a
// return's definition is missing; annexes whose definition is missing are
// named in a message and left out.
// The filing mode goes into box 1005 of every document and into the
// method squares (box 6) of PIT-36 and PIT-37.
bool CreateNewSetDocuments(TFrame_FormulWindow& frame, TDocumentList& list, const TWizardModes& modes,
                           bool userInterface);

} // namespace orv
