#pragma once
// What the two revenue annexes of PIT-28 (PIT-28/A and PIT-28/B) share:
// their place in the set (instance number, whose annex, its PIT-28) and the
// year taken over from the return.
#include "returns/kit/formmodule.h"

namespace orv {

struct TPIT28AnnexPlace {
    int nr = 0;            // instance number 1-10, 0 when the alias is none of them
    bool podatnika = false; // a taxpayer's annex
    QString pit;           // its PIT-28 when present
};

// wzorPod/wzorMal: "PIT28A_Z%n" and "PIT28A_MAL_Z%n"; mainForm: the PIT-28
// must be the annex's main document, not merely in the set.
TPIT28AnnexPlace FindPIT28AnnexPlace(TPITFormulCalc& pf, const QString& wzorPod, const QString& wzorMal,
                                     bool mainForm);

// Box 2 := the PIT-28's year when it differs and the return has one.
void PIT28AnnexYear(TPITFormulCalc& pf, const QString& pit);
// The message of a year other than 2014 in box 2.
void PIT28AnnexYearCheck(TPITFormulCalc& pf);

} // namespace orv
