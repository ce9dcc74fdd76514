// PIT-39 formatting, the module's state in its set, the links of the
// identification boxes, the information routine, the edit hook and the
// registration.
#include "returns/pit39/pit39_6.h"
#include "returns/kit/returninfo.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"

namespace orv {

// Also the alias by which RefreshModuleVarsPIT39_6 recognises the main copy. The ZAP-3 module
// looks for the same text as its own literal, so a rename has to reach it too.
const char kPIT39Symbol[] = "PIT39_6";

namespace {

// A row gives the main box, the box edited under it, the label and the description. Boxes 25, 28,
// 51 and 52 also list themselves, because they stay visible beside their helper value instead of
// being split into two parts: 25 is worked out from the expenses in 325, and 28 is the credit
// allowed out of 328.
const QVector<TPITFormulCalc::TRTabPodpol>& tabPodpol() {
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = {
    {20, 320, QStringLiteral("20a"), QStringLiteral("20a. Przychód (uzyskany w Polsce)")},
    {20, 321, QStringLiteral("20b"), QStringLiteral("20b. Przychód uzyskany z zagranicy, o którym mowa w art.30e ust.8 i 9 ustawy˙ wykazany w informacji PIT/ZG")},
    {21, 421, QStringLiteral("21a"), QStringLiteral("21a. Koszty uzyskania przychodów (w Polsce)")},
    {21, 422, QStringLiteral("21b"), QStringLiteral("21b. Koszty uzyskania przychodów z zagranicy, o których mowa w art.30e ust.8 i 9 ustawy˙ wykazanych w informacji PIT/ZG")},
    {22, 222, QStringLiteral("22a"), QStringLiteral("22a. Suma odpisów amortyzacyjnych (ze źródeł w Polsce)")},
    {22, 322, QStringLiteral("22b"), QStringLiteral("22b. Suma odpisów amortyzacyjnych od źródła przychodu˙z zagranicy wykazana w informacji PIT/ZG")},
    {25, 325, QStringLiteral("25a"), QStringLiteral("25a. Wydatki poniesione na własne cele mieszkaniowe od dnia odpłatnego zbycia,˙nie później niż w okresie dwóch lat od końca roku podatkowego, w którym nastąpiło odpłatne zbycie˙(wydatki za kwotę przychodu uzyskanego ze zbycia tej nieruchomości lub tego prawa majątkowego)")},
    {25, 25, QStringLiteral("25"), QStringLiteral("25. Kwota dochodu zwolnionego na podstawie art.21 ust.1 pkt 131 ustawy")},
    {28, 328, QStringLiteral("28a"), QStringLiteral("28a. Podatek zapłacony za granicą przeliczony na złote (art.30e ust.8 i 9 ustawy)")},
    {28, 28, QStringLiteral("28"), QStringLiteral("28. Podatek możliwy do odliczenia przeliczony na złote (art.30e ust.8 i 9 ustawy)")},
    {30, 330, QStringLiteral("30a"), QStringLiteral("30a. Zryczałtowany podatek dochodowy, o którym mowa w art.29, 30 i 30a (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.31, 32, 33 oraz w części F˙(po zaokrągleniu do pełnych złotych)")},
    {30, 230, QStringLiteral("30b"), QStringLiteral("30b. Zryczałtowany podatek dochodowy, o którym mowa w art.30a ust.1 pkt 1-3 ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.31, 32, 33 oraz w części F˙(w zł i gr - zgodnie z przypisem \"2)\")")},
    {31, 331, QStringLiteral("31a"), QStringLiteral("31a. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-5 (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej")},
    {31, 231, QStringLiteral("31b"), QStringLiteral("31b. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-3 ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej")},
    {32, 332, QStringLiteral("32a"), QStringLiteral("32a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy")},
    {32, 232, QStringLiteral("32b"), QStringLiteral("32b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy")},
    {33, 333, QStringLiteral("33a"), QStringLiteral("33a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy")},
    {33, 233, QStringLiteral("33b"), QStringLiteral("33b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy")},
    {51, 51, QStringLiteral("51"), QStringLiteral("51. Numer KRS Organizacji Pożytku Publicznego")},
    {51, 751, QStringLiteral("51a"), QStringLiteral("51a. Nazwa Organizacji Pożytku Publicznego˙Wypełnienie nie jest wymagane")},
    {52, 358, QStringLiteral("52a"), QStringLiteral("52a. Maksymalna kwota jaką podatnik chce przekazać dla OPP˙(wypełnić w przypadku wnioskowania niższej kwoty niż limit 1% podatku)")},
    {52, 52, QStringLiteral("52"), QStringLiteral("52. Wnioskowana kwota dla OPP (do 1% podatku)")},
    };
    return tab;
}

// The order carries the dependencies: subfields come before the box that uses them, for example
// 320 and 321 before 20. 325 stands after income 23 and before exemption 25, and 328 just before
// 28, which also needs tax 27. A box moved ahead of its source would be worked out from the value
// left there earlier.
const QVector<TPITFormulCalc::TRange>& kolejnoscObliczen() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 19},    {101, 102}, {320, 320}, {321, 321}, {20, 20},   {421, 421}, {422, 422}, {21, 21},
        {222, 222}, {322, 322}, {22, 24},   {325, 325}, {25, 27},   {328, 328}, {28, 29},   {230, 230},
        {330, 330}, {30, 30},   {231, 231}, {331, 331}, {31, 31},   {232, 232}, {332, 332}, {32, 32},
        {233, 233}, {333, 333}, {33, 33},   {34, 51},   {751, 751}, {358, 358}, {52, 58},   {404, 407},
        {600, 600}};
    return tab;
}

// Subfields such as 320 or 421 are absent here, as they belong to their main boxes in tabPodpol.
// The organisation's name, 751, is the exception and follows its KRS number in 51.
const QVector<TPITFormulCalc::TRange>& kolejnoscPoruszania() {
    static const QVector<TPITFormulCalc::TRange> tab = {{1, 1}, {5, 51}, {751, 751}, {52, 58}};
    return tab;
}

const TModuleInfo kModul{kPIT39Symbol, nullptr, "PIT39",
                         "PIT-39(6)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) "
                         "w roku podatkowym",
                         "PIT-39", 60};

// The order is name, KRS number, amount, tax, limit, consent, purpose. The table in pola() must
// hold the same numbers, or the checks and the formatting would work on different boxes.
const TOPPBoxes& polaOPP() {
    static const TOPPBoxes pola{751, 51, 52, 29, 358, 54, 53};
    return pola;
}

// Being in the set is not enough: TakEx must also accept the return's box 0 with mark 1. It is
// asked only once the alias is known to exist.
bool obecny(TPITFormulCalc& pf, const QString& alias) { return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, Znaczniki({1})); }

// The codes this return answers with (its purpose box asks nothing).
const TReturnInfoTable<TPolaFormulPIT39_6>& infoTable() {
    // Built on the first query and then reused. The order and subfield tables are handed over as
    // functions, while the OPP boxes are read at once.
    static const TReturnInfoTable<TPolaFormulPIT39_6> info{
        .Module = kModul, .Caption = [](TPolaFormulPIT39_6& pf) { return FlatReturnCaption(pf, "PIT-39"); },
        .CalcOrder = kolejnoscObliczen, .TabOrder = kolejnoscPoruszania,
        .OfficeBoxes = {5}, .SubFields = tabPodpol, .OPP = polaOPP(), .OPPAskPurpose = false,
        .Refresh = RefreshModuleVarsPIT39_6};
    return info;
}

} // namespace

// Settles which copy of the return this is and which other returns accompany it. The work is done
// only while FirstRefreshModuleVars is set; later calls leave the flags unchanged.
void RefreshModuleVarsPIT39_6(TPolaFormulPIT39_6& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.ToJestP39 = pf.CzyWlasnyAlias(QString::fromLatin1(kPIT39Symbol));
    // Any alias other than the main symbol makes this the second copy, so exactly one of the two
    // flags is true after a refresh.
    pf.ToJestP39_2 = !pf.ToJestP39;
    // In each pair below the plain flag stands for the main return and the _2 flag for the copy
    // whose alias ends in _M.
    pf.JestP36L = obecny(pf, QStringLiteral("P36L_10"));
    pf.JestP36L_2 = obecny(pf, QStringLiteral("P36L_10_M"));
    pf.JestP37 = obecny(pf, QStringLiteral("PIT37_20"));
    pf.JestP37_2 = obecny(pf, QStringLiteral("PIT37_20_M"));
    pf.JestP36 = obecny(pf, QStringLiteral("PIT36_20"));
    pf.JestP36_2 = obecny(pf, QStringLiteral("PIT36_20_M"));
    pf.JestP38 = obecny(pf, QStringLiteral("PIT38_10"));
    pf.JestP38_2 = obecny(pf, QStringLiteral("PIT38_10_M"));
    // The attachments of the two copies have different aliases, so this has to come after
    // ToJestP39 is set.
    RefreshPZG(pf, pf.ToJestP39 ? QStringLiteral("PITZG39_Z%n") : QStringLiteral("PITZG39_M_Z%n"));
}

// Links are added once; a non-empty list ends the call, which prevents duplicates. ToJestP39
// starts as false, so the refresh has to run first, or the main return would be linked as the
// second copy.
void TPolaFormulPIT39_6::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    CreateFlatReturnLinks(*this, ToJestP39, {230, 231, 232, 233}, {331, 332, 333}, 330);
}

// The shared helpers are asked first and return true for a box they have dealt with, so the switch
// sees only what they left. A box added here has no effect if one of them already claims it.
void FormatowaniePIT39_6(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT39_6*>(polaFormul);
    if (!pf || FormatujIdentyfikacje(*pf, nrPola))
        return;
    if (FormatujPolaOPP(*pf, nrPola, polaOPP()))
        return;
    switch (nrPola) {
    case 55:
        pf->SetOrgValue(true);
        // The calculation may have put the organisation's address text into box 55, so the
        // footnote note is written only when the box is empty.
        if (pf->GetTekst(55).isEmpty())
            pf->SetWynikTekst(NotaPrzypisu(*pf, BoxyZryczaltowanePIT39()));
        break;
    // The signature box is set to a single space, so no typed text stands where the signature
    // goes.
    case 57: pf->SetWynikTekst(QStringLiteral(" ")); break;
    default: break;
    }
}

QVariant InfoProcOldPIT39_6(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Nr, PolaFormul, NrPola);
}

// Leaves the work to the shared hook for choosing an organisation, giving it the box of the KRS
// number and the box of the name.
void* InfoProcPIT39_6(int id, void*, TPITFormulCalc* formulCalc, void*, TFormulField* field) {
    return OPPChooserHook(id, formulCalc, field, 51, 751);
}

// Gathers the routines above into one module definition. The factory has to create
// TPolaFormulPIT39_6, because the calculation and formatting routines cast to that class and do
// nothing for another.
bool RegisterPIT39_6() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPIT39_6;
    def.Formatowanie = FormatowaniePIT39_6;
    def.InfoProcOld = InfoProcOldPIT39_6;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT39_6>;
    def.InfoProc = InfoProcPIT39_6;
    def.AutoWchodzenieWPodpola = true;
    return RegisterReturnModule(def);
}

} // namespace orv
