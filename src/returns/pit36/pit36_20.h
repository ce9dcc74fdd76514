#pragma once
// PIT-36 edition 20 (tax year 2014): the return of the self-employed taxed
// by the scale, of income without a payer and of joint filers with mixed
// incomes, with its section-D sources, deductions and the amount due.
//
// The calculator keeps the document's situation in its set;
// RefreshModuleVarsPIT36_20 sets it and the rules only read it.
#include "returns/kit/flatreturn.h"

#include <QString>

namespace orv {

class TPolaFormulPIT36_20 : public TPITFormulCalc {
public:
    void CreateLinks() override;

    QString pito, pitd;
    int ilePITO = 0;
    bool ToJestP36 = true, ToJestP36_2 = false;
    bool JestP37_2 = false, JestP36_2 = false;
    bool jestpo = false, jestAliaspo = false;
    bool jestpd = false, jestAliaspd = false;
    QString pitb, pitbm; // the first PIT/B of the taxpayer's, the spouse's column
    QString pitz, pitzm; // the taxpayer's, the spouse's PIT/Z
    bool jestpz = false, jestpzm = false, jestAliaspz = false, jestAliaspzm = false;
    QString pitm, pitmm; // alias patterns of the taxpayer's, the spouse's PIT/M ("%n")
    int ilepm = 0, ilepmm = 0;
    bool jestpm = false, jestpmm = false, jestAliaspm = false, jestAliaspmm = false;
    bool jestpb = false, jestpbm = false, jestAliaspb = false, jestAliaspbm = false;
    TPZGAnnexes pzg, pzgm; // PIT/ZG of the taxpayer's, the spouse's column
    // Boxes 205, 206, 207, 208 worked out with footnote 4 (they differ from
    // the plain difference of the form).
    bool jest_RoznicaPomZryczPodAPodZaplZaGranica_pod = false, jest_RoznicaPomZryczPodAPodZaplZaGranica_mal = false;
    bool jest_RoznicaPomPodZaplZaGranicaAZryczPod_pod = false, jest_RoznicaPomPodZaplZaGranicaAZryczPod_mal = false;
    // Personal-activity costs (65, 112) by group (art. 13 pkt 5, 7, 9 and
    // the costs without a limit) of the pass with the PIT/ZG annexes: the
    // PIT/ZG part, the total before and after the limits.
    Currency kwzgKosztyDzialOsob[2][4], kwKosztyDzialosobPrzedLim[2][4], kwKosztyDzialOsobPoLim[2][4];
    QString pit2k, pituz;
    bool jestp2k = false, jestAliasp2k = false, jestPUZ = false, jestAliasPUZ = false;
    bool czyTrwaTwformul = false, czyTrwaWpisDanych = false, czyTrwaDolDoGl = false;
};

extern const char kPIT36Symbol[]; // "PIT36_20"

void ObliczeniaPIT36_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePIT36_20(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPIT36_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPIT36_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                       TFormulField* field);
void RefreshModuleVarsPIT36_20(TPolaFormulPIT36_20& pf);
void AddDefFieldsPIT36_20();

// Registers the module, its default box parameters and its callbacks;
// false when PIT36_20 was registered already.
bool RegisterPIT36_20();

} // namespace orv
