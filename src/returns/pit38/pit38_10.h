#pragma once
// PIT-38 edition 10 (tax year 2014): the return of the income from capital
// taxed at a flat rate and of flat-rate taxes no payer collected.
//
// RefreshModuleVarsPIT38_10 finds at the start of every calculation loop
// which role this return plays and which of its PIT/ZG annexes are
// connected; the rules only read that.
#include "returns/kit/formmodule.h"

#include <QString>
#include <QStringList>

namespace orv {

class TPolaFormulPIT38_10 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    bool ToJestP38 = false, ToJestP38_2 = false;
    bool JestP36L = false, JestP36L_2 = false;
    bool JestP37 = false, JestP37_2 = false;
    bool JestP36 = false, JestP36_2 = false;
    QString pitzg; // alias pattern of this return's PIT/ZG annexes
    bool jestAliaspzg = false, jestpzg = false;
    int ilepzg = 0, ilepzg_real = 0;
    // The connected PIT/ZG annexes whatever their numbering: a gap in the
    // numbers drops none of them.
    QStringList pzgPolaczone;
    bool jest_RoznicaPomZryczPodAPodZaplZaGranica = false;
    bool jest_RoznicaPomPodZaplZaGranicaAZryczPod = false;
};

extern const char kPIT38Symbol[]; // "PIT38_10"

void ObliczeniaPIT38_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT38_10(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT38_10(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPIT38_10(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field);
void RefreshModuleVarsPIT38_10(TPolaFormulPIT38_10& pf);

// The flat-rate taxes of boxes 40 and 41: the taxes of art. 30a ust. 1
// pkt 1-3 (sub-boxes 237-239) keep their grosze, the others (337-339) are
// rounded to whole złoty. `forDue` picks box 40 (tax less foreign tax),
// else box 41 (the reverse). `bTyped`/`aTyped`: a sub-box of the part holds
// text.
struct TZryczaltowany {
    Currency a337, a338, a339; // other than art. 30a ust. 1 pkt 1-3
    Currency b237, b238, b239; // art. 30a ust. 1 pkt 1-3
    bool aTyped = false, bTyped = false;
};
Currency RoznicaZryczaltowanegoPIT38(const TZryczaltowany& z, bool forDue);

// Registers the module; false when PIT38_10 was registered already.
bool RegisterPIT38_10();

} // namespace orv
