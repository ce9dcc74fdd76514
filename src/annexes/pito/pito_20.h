#pragma once
// PIT/O edition 20 (tax year 2014): deductions from income and from tax,
// the recipients of donations and the children of the child relief, an
// annex of PIT-36, PIT-37 or PIT-28 (up to 20 per return; only the first
// carries parts B, C and E).
//
// The calculator keeps the annex's place in its set (pattern, number, main
// return, joint or not); RefreshModuleVarsPITO_20 sets it when the engine
// asks, the rules only read it. The children table is rebuilt once per
// calculation; the child-relief engine belongs to the set (the first annex
// of the couple owns it), so two open sets never share children.
#include "annexes/pito/pito_20children.h"
#include "returns/kit/formmodule.h"

#include <QString>

#include <memory>

namespace orv {

class TUlgaNaDzieci2014;

class TPolaFormulPITO_20 : public TPITFormulCalc {
public:
    TPolaFormulPITO_20();
    ~TPolaFormulPITO_20() override;
    void ClearCalc() override;
    void CreateLinks() override;

    QString pit;      // the main return's alias
    QString mojAlias; // the annex's own alias
    QString PITO;     // the own alias pattern
    bool ok = false;
    bool ToJestPITO = false, ToJestPITO_2 = false, ToJestPITO28 = false, ToJestPITO28_2 = false;
    int nrPITO = 0;
    int ilePITO = 0;
    bool JestPITO = false, jestPITO_2 = false, jestPITO28 = false, jestPITO28_2 = false;
    bool czyTrwaTwFormul = false, czyTrwaWpisDanych = false, czyTrwaDolDoGl = false;
    int stanFormul = 0;
    bool jestP36 = false, jestP37 = false, jestP28 = false;
    bool jestP36_2 = false, jestP37_2 = false, jestP28_2 = false, jestP38_2 = false, jestP39_2 = false;
    bool CzyAliasy = false;
    bool czyPitWspolny = false, czyPitWspolnyZeZmarlym = false, oldCzyPITWspolny = false;
    bool czyOsobaSamotna = false, czyIndywidualne = false;
    bool czytajKwoteDochodu = true, czytajKwoteDochoduM = true, czytajKwoteDochoduDoOpodatkowania = true,
         czytajKwotePodatku = true;
    Currency odczytanaKwotaDochodu, odczytanaKwotaDochoduM;
    Currency odczytanaKwotaPodatku, odczytanaKwotaSkladekZdrowotnych;
    Currency FDochodBezZUS_pod, FDochodBezZUS_mal;
    bool FCzyObliczDochodBezZUS = false;
    bool FCzyOsobaSamotnieWych = false;
    bool TrwaWypelnianieTabeliDzieci = false;
    bool UzyjObliczeniaUlgiNaDzieci = false;
    // What the Tab order was last built for (-1: not yet).
    int kluczKolejnosci = -1;

    // A taxpayer's annex (PITO_Z%n or PITO_28_Z%n), not the spouse's.
    bool Podatnika() const { return ToJestPITO || ToJestPITO28; }
    // An annex of the patterns that carry part E (PITO_Z%n, PITO_M_Z%n).
    bool ZCzesciaE() const { return ToJestPITO || ToJestPITO_2; }

    // The first annex of the own pattern; null when absent.
    TPolaFormulPITO_20* DajGlownyPITO();
    // The other spouse's annex number n; null from PIT-28 annexes or when absent.
    TPolaFormulPITO_20* DajDrugiPITO(int n);
    // The person's children table (the first annex's), filled on first use.
    TTabelaDzieci* TabelaDzieci();
    // The set's child-relief engine.
    TUlgaNaDzieci2014* FUlgaNaDzieci();
    int IloscDzieci();
    bool CzyAutoObliczenia();
    void OblDochodBezZUS();
    void WypelnijTabeleDzieci(int id);
    void ClearTabelaDzieci();

private:
    std::unique_ptr<TTabelaDzieci> FtabelaDzieci;
    std::unique_ptr<TUlgaNaDzieci2014> m_ulga; // only in the set's owner annex
};

extern const char kPITOSymbol[]; // "PITO_20"

// The alias of number n of an alias pattern ("PITO_Z%n", 3: "PITO_Z3").
QString AliasPITO(const QString& wzor, int n);

void ObliczeniaPITO_20(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul);
void FormatowaniePITO_20(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul);
QVariant InfoProcOldPITO_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola);
void* InfoProcPITO_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                      TFormulField* field);
void RefreshModuleVarsPITO_20(TPolaFormulPITO_20& pf);

// Registers the module; false when PITO_20 was registered already.
bool RegisterPITO_20();

} // namespace orv
