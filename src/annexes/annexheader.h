#pragma once
// What the person's annexes PIT-28/A, PIT-28/B, PIT/M and PIT/Z share in
// their header: the identification linked across the set, and the module's
// own answers about itself before those of every form.
#include "returns/kit/formmodule.h"

namespace orv {

struct TAnnexHeaderInfo {
    TModuleInfo module;
    const char* shortCaption;  // code 3 (UTF-8)
    const char* subgroup;      // code 13; null: the returns' group
    bool answersCode53;        // code 53 answers 1
};

// Box 1 under "NIP_PESEL" and boxes 2-5 by their own link symbols, under
// prefix "1" on the taxpayer's annex and "2" on the spouse's.
void LinkAnnexIdentification(TPITFormulCalc& pf, bool taxpayers);

// The answer to a code the annex answers without a document (codes 0, 3,
// 13, 28, 53 and those of ModuleInfoAnswer); null for any other code.
QVariant AnnexHeaderAnswer(const TAnnexHeaderInfo& info, uint8_t code);

} // namespace orv
