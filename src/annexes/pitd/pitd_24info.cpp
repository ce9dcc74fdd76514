// PIT/D: what the module answers about itself, its sub-boxes, the roles
// in the set, the links, the format routine and the registration.
#include "annexes/pitd/pitd_24.h"

#include "formmodel/engine/scopeexit.h"

namespace orv {

const char kPITDSymbol[] = "PITD_24";

namespace {

using Podpole = TPITFormulCalc::TRTabPodpol;

// Each row gives the form box, the number of the sub-box, its symbol and its caption. The rows
// with two equal numbers (10, 18, 27) stand for the box itself among its sub-boxes. Box 610 and
// the marks 811, 821 and 830 are not listed, as they serve the calculation alone.
const QVector<Podpole>& tabPodpol() {
    static const QVector<Podpole> tab = {
        {10, 710, QStringLiteral("10rok"), QStringLiteral("10Rok zakończenia inwestycji")},
        {10, 210, QStringLiteral("10"),
         QStringLiteral("10a. Kwota zaciągniętego kredytu (pożyczki) udzielonego podatnikowi po dniu 1 stycznia 2002 r. "
                        "a przed dniem 1 stycznia 2007 r. przeznaczona na własne potrzeby mieszkaniowe")},
        {10, 310, QStringLiteral("10"),
         QStringLiteral("10b. Kwota zapłaconych odsetek od kredytu (pożyczki) przeznaczonego na własne potrzeby "
                        "mieszkaniowe (jeszcze nieodliczonych w poprzednich latach)")},
        {10, 410, QStringLiteral("10"),
         QStringLiteral("10c. Kwota kredytu (pożyczki) przeznaczona na wydatki niepodlegające odliczeniu, zakup "
                        "gruntu")},
        {10, 510, QStringLiteral("10"), QStringLiteral("10d. Łączna kwota wydatków poniesionych w związku z inwestycją")},
        {10, 10, QStringLiteral("10"),
         QStringLiteral("10. Wydatki poniesione na spłatę odsetek od kredytu (pożyczki) przypadające do odliczenia w "
                        "2014 r.")},
        {10, 810, QStringLiteral("10"), QStringLiteral("10. Kwota obliczona samodzielnie")},
        {18, 218, QStringLiteral("18a"),
         QStringLiteral("18a. Przysługujący podatnikowi (i/lub małżonkowi) limit odliczeń w latach 1992-2014")},
        {18, 318, QStringLiteral("18b"), QStringLiteral("18b. Limit odliczeń wykorzystany w latach 1992-2013")},
        {18, 418, QStringLiteral("18c"), QStringLiteral("18c. Wydatki mieszkaniowe poniesione w 2014 r. (pełna kwota)")},
        {18, 18, QStringLiteral("18"),
         QStringLiteral("18. Wydatki poniesione w 2014 r. do wysokości pozostałego limitu")},
        {27, 247, QStringLiteral("27a"), QStringLiteral("27a. Limit odliczeń wykorzystany w latach ubiegłych 1992-2013")},
        {27, 347, QStringLiteral("27b"),
         QStringLiteral("27b. Kwota dalszych wpłat dokonanych w 2014 r. na systematyczne oszczędzanie w kasie "
                        "mieszkaniowej")},
        {27, 447, QStringLiteral("27c"),
         QStringLiteral("27c. Odsetki spłacone w 2014 r. od kredytów mieszkaniowych z lat 1992-1993 (zawarte w poz. "
                        "18c)")},
        {27, 27, QStringLiteral("27"), QStringLiteral("27. Kwota odliczenia z tytułu oszczędzania za 2014 r.")},
    };
    return tab;
}

// Inputs come before the box made from them: 710, 810 and 210 to 510 before 10, 218 to 418 before
// 18, and 247 to 447 before 27. Box 418 also has to precede 447, which is compared with it. Inside
// a group the plain order of numbers gives total, parts, shares, and each rule relies on that. A
// new sub-box with a rule needs a place here.
const QVector<TPITFormulCalc::TRange>& kolejnoscObliczen() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 9},     {101, 102}, {103, 104}, {710, 710}, {810, 810}, {210, 210}, {310, 310}, {410, 410},
        {510, 510}, {10, 17},   {218, 218}, {318, 318}, {418, 418}, {18, 26},   {247, 247}, {347, 347},
        {447, 447}, {27, 35}};
    return tab;
}

// Boxes that don't apply are left out of the tab order. It depends on the same two flags that
// ObliczeniaPITD_24 passes to ZmianaKolPoruszania; a new condition here needs a bit there too, or
// its change will not be signalled.
QVector<uint16_t> kolejnoscPoruszania(const TPolaFormulPITD_24& pf) {
    QVector<uint16_t> wynik;
    const bool wspolnie = (pf.jestP36 || pf.jestP37) && pf.czyPitWspolny;
    for (uint16_t n = 1; n <= 55; ++n) {
        // The spouses' shares of the PIT-36/37 part, which a joint return doesn't use. They are Q1
        // and Q2 of each group in the calculation.
        const bool q2 = n == 15 || n == 16 || n == 25 || n == 26 || n == 34 || n == 35;
        // For a return with a child this covers the spouse's identification and all the shares,
        // the taxpayer's included, because there is nobody to share with. So after box 12 the next
        // stop is 17.
        const bool malzonek = n == 2 || (n >= 7 && n <= 9) || (n >= 13 && n <= 16) || (n >= 23 && n <= 26) ||
                              (n >= 32 && n <= 35);
        if ((wspolnie && q2) || (pf.PITZDzieckiem && malzonek))
            continue;
        wynik << n;
    }
    return wynik;
}

QString opis(TPolaFormulPITD_24& pf) {
    QString t = QStringLiteral("PIT/D - ") + pf.GetTekst(3) + u' ' + pf.GetTekst(4) + u' ' + pf.GetTekst(5);
    // Box 7 is added only when it differs from box 4, so a name the spouses have in common appears
    // once in the caption.
    if (pf.GetTekst(7).toUpper() != pf.GetTekst(4).toUpper())
        t += u' ' + pf.GetTekst(7);
    t += u' ' + pf.GetTekst(8);
    return t;
}

} // namespace

// Copies the roles of the forms in the set into the module. The calculation and CreateLinks read
// only these copies, so they have to be refreshed first. While FirstRefreshModuleVars is false the
// earlier values stay.
void RefreshModuleVarsPITD_24(TPolaFormulPITD_24& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    const THousingRoles r = FindHousingRoles(pf, QStringLiteral("PITD"), QStringLiteral("PIT2K"), false);
    pf.ToJestPD_1 = r.own1;
    pf.ToJestPD_2 = r.own2;
    pf.jestP36 = r.jestP36;
    pf.jestP37 = r.jestP37;
    pf.jestP28 = r.jestP28;
    pf.jestP36_2 = r.jestP36_2;
    pf.jestP37_2 = r.jestP37_2;
    pf.jestP28_2 = r.jestP28_2;
    pf.pit = r.pit;
    pf.pit28 = r.pit28;
    pf.pit_2 = r.pit_2;
    pf.pit28_2 = r.pit28_2;
    pf.pit2k = r.partner;
    pf.jestP2K = r.jestPartner;
    // CreateLinks compares this with OldOdwrocone to see whether the existing links still fit.
    pf.Odwrocone = r.Odwrocone;
}

// Leaves at once when a call is already running, or when links exist and the order of the spouses,
// Odwrocone, is the one they were built for. A change of that order makes them again.
void TPolaFormulPITD_24::CreateLinks() {
    if (StayCreateLinks || (FieldLinkList.Count() > 0 && Odwrocone == OldOdwrocone))
        return;
    StayCreateLinks = true;
    // Clears the flag on every way out, an exception included; if it stayed set, no later call
    // would build links.
    ScopeExit done{[this] { StayCreateLinks = false; }};
    // Only the three values copied below come from the module; the other fields of the structure
    // keep their defaults.
    THousingRoles roles;
    roles.own1 = ToJestPD_1;
    roles.own2 = ToJestPD_2;
    roles.Odwrocone = Odwrocone;
    CreateHousingLinks(*this, roles, 2, {4, 5, 6}, {7, 8, 9});
    if (jestP2K)
        RelinkPartner(*this, pit2k);
    // Noted only after the links are made, so an exception on the way doesn't record an order that
    // was not applied.
    OldOdwrocone = Odwrocone;
}

void FormatowaniePITD_24(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (polaFormul)
        FormatIdentifierBoxes(*polaFormul, nrPola);
}

QVariant InfoProcOldPITD_24(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // These answers are constant and don't touch PolaFormul, so they can be asked without an open
    // form.
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol:
    case kInfoFileName: return QString::fromLatin1(kPITDSymbol);
    case kInfoFamily: return QStringLiteral("PITD");
    case 3: return QStringLiteral("PIT/D(24)(za 2014)");
    case kInfoCaption:
        return QStringLiteral("PIT/D(24)(za 2014) Informacja o odliczeniu wydatków mieszkaniowych w roku podatkowym");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Załączniki");
    case kInfoRank: return 240;
    case 28: return 3;
    case 60: return 1;
    case kInfoShortCaption2: return QStringLiteral("PIT/D");
    default: break;
    }
    // From here on the answers depend on the data of the form. Without a calculation object of
    // this module the answer is an empty QVariant.
    auto* pf = ModuleCalc<TPolaFormulPITD_24>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    case 10: return int(pf->Data_Rok(3));
    case kInfoDefCaption: return pf->TworzOpis(opis(*pf));
    case kInfoCalcOrder: return pf->TworzTabKolejnosci(kolejnoscObliczen());
    // Built anew at each question, unlike the two static tables, because it follows the current
    // flags.
    case kInfoTabOrder: return pf->TworzTabKolejnosci2(kolejnoscPoruszania(*pf));
    case kInfoSubFields: return pf->TworzTabPodpol(tabPodpol());
    case kInfoRefreshVars: RefreshModuleVarsPITD_24(*pf); return {};
    default: return {};
    }
}

void* InfoProcPITD_24(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                      TFormulField* field) {
    // Only box 10 itself, with no sub-symbol, gets the special frame for the interest relief. For
    // any other hook or box nullptr says that this module supplies none.
    if (id != kHookEditorFrame || !field || field->Symbol() != QStringLiteral("10") || !field->SubSymbol().isEmpty())
        return nullptr;
    return CreateFieldFrame(QStringLiteral("TFrame_UlgaOdsetkowaField"), formulWindow, formulCalc, editManager, field);
}

bool RegisterPITD_24() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITD_24;
    def.Formatowanie = FormatowaniePITD_24;
    def.InfoProcOld = InfoProcOldPITD_24;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITD_24>;
    def.InfoProc = InfoProcPITD_24;
    def.AutoWchodzenieWPodpola = true;
    // A refused registration ends here, before the default parameters would be added again.
    if (!RegisterReturnModule(def))
        return false;
    const QString s = QString::fromLatin1(kPITDSymbol);
    // Box 710 holds a date but shows just the year, which is why the calculation reads it with
    // Data_Rok.
    AddDefaultParams(s, std::array{710},
                     {{QStringLiteral("DATATYPE"), QVariant(int(dt_Date))},
                      {QStringLiteral("DATEFORMAT"), QVariant(QStringLiteral("yyyy"))},
                      {QStringLiteral("DATEFORMATVISIBLE"), QVariant(QStringLiteral("yyyy"))}});
    // Amounts to the grosz, like every amount box of the form.
    AddDefaultParams(s, std::array{810, 610},
                     {{QStringLiteral("DATATYPE"), QVariant(int(dt_Currency))},
                      {QStringLiteral("DECIMAL"), QVariant(2)},
                      {QStringLiteral("ROUND"), QVariant(0.01)}});
    return true;
}

} // namespace orv
