// PIT-38 formatting, the module's state in its set, the links of the
// identification boxes, the information routine, the edit hook and the
// registration.
#include "returns/pit38/pit38_10.h"
#include "returns/kit/returninfo.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"

namespace orv {

// The header's extern declaration gives this constant external linkage. The text is both the
// module's symbol and the alias by which RefreshModuleVarsPIT38_10 recognises the main return, so
// changing it affects both.
const char kPIT38Symbol[] = "PIT38_10";

namespace {

const TModuleInfo kModul{kPIT38Symbol, nullptr, "PIT38",
                         "PIT-38(10)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) "
                         "w roku podatkowym",
                         nullptr, 90};

// The OPP boxes for formatting and for the information table. The values are positional: name, KRS
// number, amount, tax, limit, consent, purpose. They repeat the table in sekcjaOPP of
// pit38_10calc.cpp and must change together with it.
const TOPPBoxes& polaOPP() {
    static const TOPPBoxes pola{757, 57, 58, 34, 358, 60, 59};
    return pola;
}

// Each row gives the main box, the box opened under it, its short number and its full caption.
// Boxes 32, 57 and 58 also list themselves, because they are filled in next to their own sub-box;
// a box such as 22 lists only its parts, whose sum it is.
const QVector<TPITFormulCalc::TRTabPodpol>& tabPodpol() {
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = {
    {22, 322, QStringLiteral("22a"), QStringLiteral("22a. Przychód - inne przychody")},
    {22, 323, QStringLiteral("22b"), QStringLiteral("22b. Przychód uzyskany z zagranicy, o którym mowa w art.30b ust.5a i 5b ustawy˙ wykazany w informacji PIT/ZG")},
    {23, 423, QStringLiteral("23a"), QStringLiteral("23a. Koszty - inne przychody")},
    {23, 424, QStringLiteral("23b"), QStringLiteral("23b. Koszty uzyskania przychodów z zagranicy, o których mowa w art.30b ust.5a i 5b ustawy˙ wykazanych w informacji PIT/ZG")},
    {32, 332, QStringLiteral("32a"), QStringLiteral("32a. Podatek zapłacony za granicą przeliczony na złote (art.30b ust.5a i 5b ustawy)")},
    {32, 32, QStringLiteral("32"), QStringLiteral("32. Podatek możliwy do odliczenia przeliczony na złote (art.30b ust.5a i 5b ustawy)")},
    {36, 336, QStringLiteral("36a"), QStringLiteral("36a. Zryczałtowany podatek dochodowy, o którym mowa w art.29, 30 i 30a (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.37, 38, 39 oraz w części F˙(po zaokrągleniu do pełnych złotych)")},
    {36, 236, QStringLiteral("36b"), QStringLiteral("36b. Zryczałtowany podatek dochodowy, o którym mowa w art.30a ust.1 pkt 1-3 ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.37, 38, 39 oraz w części F˙(w zł i gr - zgodnie z przypisem \"4)\")")},
    {37, 337, QStringLiteral("37a"), QStringLiteral("37a. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-5 (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej")},
    {37, 237, QStringLiteral("37b"), QStringLiteral("37b. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-3 ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej")},
    {38, 338, QStringLiteral("38a"), QStringLiteral("38a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy")},
    {38, 238, QStringLiteral("38b"), QStringLiteral("38b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy")},
    {39, 339, QStringLiteral("39a"), QStringLiteral("39a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy")},
    {39, 239, QStringLiteral("39b"), QStringLiteral("39b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy")},
    {57, 57, QStringLiteral("57"), QStringLiteral("57. Numer KRS Organizacji Pożytku Publicznego")},
    {57, 757, QStringLiteral("57a"), QStringLiteral("57a. Nazwa Organizacji Pożytku Publicznego˙Wypełnienie nie jest wymagane")},
    {58, 358, QStringLiteral("58a"), QStringLiteral("58a. Maksymalna kwota jaką podatnik chce przekazać dla OPP˙(wypełnić w przypadku wnioskowania niższej kwoty niż limit 1% podatku)")},
    {58, 58, QStringLiteral("58"), QStringLiteral("58. Wnioskowana kwota dla OPP (do 1% podatku)")},
    };
    return tab;
}

// Sub-boxes come before the box that adds them up: 322 and 323 before 22, 236 and 336 before 36.
// Box 332 stands between 31 and 32, because the foreign credit in box 32 needs both the tax and
// the amount paid abroad. Moving a range can make a sum use old amounts.
const QVector<TPITFormulCalc::TRange>& kolejnoscObliczen() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 21},    {101, 102}, {322, 323}, {22, 22},   {423, 424}, {23, 23},   {24, 31},   {332, 332},
        {32, 35},   {236, 236}, {336, 336}, {36, 36},   {237, 237}, {337, 337}, {37, 37},   {238, 238},
        {338, 338}, {38, 38},   {239, 239}, {339, 339}, {39, 39},   {40, 57},   {757, 757}, {358, 358},
        {58, 64},   {404, 407}, {600, 600}};
    return tab;
}

// Tab passes over boxes 2 to 4 and over the sub-boxes, except 757, the name of the organisation,
// which follows its KRS number in box 57.
const QVector<TPITFormulCalc::TRange>& kolejnoscPoruszania() {
    static const QVector<TPITFormulCalc::TRange> tab = {{1, 1}, {5, 57}, {757, 757}, {58, 64}};
    return tab;
}

// The alias is tested first, so TakEx is not asked about a return that is absent from the set.
bool obecny(TPITFormulCalc& pf, const QString& alias) { return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits()); }

// The codes this return answers with.
const TReturnInfoTable<TPolaFormulPIT38_10>& infoTable() {
    // Connects the shared information routine with this return. The orders and sub-boxes are given
    // as functions, while OPP is filled at once, when the table is first needed.
    static const TReturnInfoTable<TPolaFormulPIT38_10> info{
        .Module = kModul, .Caption = [](TPolaFormulPIT38_10& pf) { return FlatReturnCaption(pf, "PIT-38"); },
        .CalcOrder = kolejnoscObliczen, .TabOrder = kolejnoscPoruszania,
        .OfficeBoxes = {5}, .SubFields = tabPodpol, .OPP = polaOPP(), .Refresh = RefreshModuleVarsPIT38_10};
    return info;
}

} // namespace

void RefreshModuleVarsPIT38_10(TPolaFormulPIT38_10& pf) {
    // Outside the first refresh the flags found earlier stay in force, so the aliases are not
    // looked up again for each box.
    if (!pf.FirstRefreshModuleVars)
        return;
    // The role comes first, because the annex pattern below and the links depend on it. A return
    // whose own alias is not PIT38_10 counts as the second one.
    pf.ToJestP38 = pf.CzyWlasnyAlias(QString::fromLatin1(kPIT38Symbol));
    pf.ToJestP38_2 = !pf.ToJestP38;
    // Each related return is looked up twice, under its plain alias and under the one ending in
    // _M, and the two answers are kept in separate flags.
    pf.JestP36 = obecny(pf, QStringLiteral("PIT36_20"));
    pf.JestP36_2 = obecny(pf, QStringLiteral("PIT36_20_M"));
    pf.JestP36L = obecny(pf, QStringLiteral("P36L_10"));
    pf.JestP36L_2 = obecny(pf, QStringLiteral("P36L_10_M"));
    pf.JestP37 = obecny(pf, QStringLiteral("PIT37_20"));
    pf.JestP37_2 = obecny(pf, QStringLiteral("PIT37_20_M"));
    // The main return and the second one have annexes under different aliases, so each picks up
    // only its own PIT/ZG.
    RefreshPZG(pf, pf.ToJestP38 ? QStringLiteral("PITZG38_Z%n") : QStringLiteral("PITZG38_M_Z%n"));
}

// Builds the links once: a list that already has entries is left alone, so repeated calls add no
// duplicates. ToJestP38 starts as false, so the role must be known before the first call, or the
// links are made as for the second return.
void TPolaFormulPIT38_10::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    CreateFlatReturnLinks(*this, ToJestP38, {236, 237, 238, 239}, {337, 338, 339}, 336);
}

void FormatowaniePIT38_10(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* polaFormul) {
    (void)nrPolaZmienianego;
    auto* pf = dynamic_cast<TPolaFormulPIT38_10*>(polaFormul);
    if (!pf)
        return;
    const int n = nrPola;
    // The shared formatters go first, and each returns true when it has dealt with the box. The
    // switch below sees only boxes that neither of them took.
    if (FormatujIdentyfikacje(*pf, n))
        return;
    if (FormatujPolaOPP(*pf, n, polaOPP()))
        return;
    switch (n) {
    case 61:
        pf->SetOrgValue(true);
        // The footnote is put in only when box 61 is empty, so it does not replace a text already
        // there, such as the address text handled by sekcjaOPP.
        if (pf->GetTekst(61).isEmpty()) {
            pf->SetWynikTekst(NotaPrzypisu(*pf, BoxyZryczaltowanePIT38()));
        }
        break;
    // The signature is made by hand, so the box is formatted as a single space whatever was typed;
    // zalaczniki reports typed text as an error.
    case 63: pf->SetWynikTekst(QStringLiteral(" ")); break;
    default: break;
    }
}

QVariant InfoProcOldPIT38_10(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Nr, PolaFormul, NrPola);
}

// The hook works on the pair of boxes 57 and 757, the KRS number and the name of the organisation.
// The window and the edit manager are not needed here.
void* InfoProcPIT38_10(int id, void*, TPITFormulCalc* formulCalc, void*, TFormulField* field) {
    return OPPChooserHook(id, formulCalc, field, 57, 757);
}

bool RegisterPIT38_10() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPIT38_10;
    def.Formatowanie = FormatowaniePIT38_10;
    def.InfoProcOld = InfoProcOldPIT38_10;
    // The factory must create this very class: the calculation and formatting routines cast to it
    // and do nothing for an object of another type.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT38_10>;
    def.InfoProc = InfoProcPIT38_10;
    def.AutoWchodzenieWPodpola = true;
    def.OdstepPrzedGroszami = false;
    return RegisterReturnModule(def);
}

} // namespace orv
