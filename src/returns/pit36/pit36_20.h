#pragma once
// PIT-36 edition 20 (tax year 2014): the return of the self-employed taxed
// by the scale, of income without a payer and of joint filers with mixed
// incomes, with its section-D sources, deductions and the amount due.
//
// The calculator keeps the document's situation in its set;
// RefreshModuleVarsPIT36_20 sets it and the rules only read it.
#include "returns/kit/flatreturn.h"

#include <QString>

#include <initializer_list>

namespace orv {

class TPolaFormulPIT36_20 : public TPITFormulCalc {
public:
    void CreateLinks() override;
    // Whether the PIT/ZG annex with the alias is to be read for the boxes:
    // false for a missing annex or a document of another kind.
    bool CzyPodpolaPZG(const QString& alias, std::initializer_list<int> boxes);

    QString pito, pitd;
    int ilePITO = 0;
    // The role this return plays for the PIT/D boxes: the return of the
    // couple without the PIT/D acts as the spouse's, whatever its alias.
    bool ToJestP36 = true, ToJestP36_2 = false;
    bool Org_ToJestP36 = true; // not the spouse's copy by its own alias
    // The couple's returns (taxpayer's, spouse's), after the roles.
    QString pit, pit_2, pit28, pit28_2;
    bool JestP36 = false, JestP36_2 = false, JestP37 = false, JestP37_2 = false;
    bool JestP28 = false, jestP28_2 = false;
    bool JestAliasP36 = false, JestAliasP36_2 = false, JestAliasP37 = false, JestAliasP37_2 = false;
    bool JestAliasP28 = false, JestAliasP28_2 = false;
    bool org_jestP36_2 = false, org_jestP37_2 = false; // before the roles
    QString pit36L, pit38, pit38m;
    bool JestP36L = false, JestP36L_2 = false, JestP38 = false, JestP38m = false;
    bool jestpd_1 = false, jestpd_2 = false, jestp2k_1 = false, jestp2k_2 = false;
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
    int stanFormul = 0; // the set's state bits at the last whole-form step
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
