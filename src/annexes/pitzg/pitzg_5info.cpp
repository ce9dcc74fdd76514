// PIT/ZG: the annex's place in its set, the links, formatting, the
// information routine with the sub-box table, the edit hook and the
// registration.
#include "annexes/pitzg/pitzg_5.h"

#include "formmodel/rules/aliases.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/r2014countries.h"

namespace orv {

// The header's extern declaration gives this constant external linkage. Without that include, a
// const at namespace scope would be visible in this file only.
const char kPITZGSymbol[] = "PITZG_5";

namespace {

// Highest annex number tried, both when looking for the own alias and when counting the set. An
// annex numbered 11 would match no kind and would be treated as unattached.
constexpr int kMaxPZG = 10;

// The eight kinds: pattern, main return, spouse's kind.
struct TRodzaj {
    const char* wzor;
    const char* zeznanie;
    bool malzonka;
};
// The order carries meaning: each return has two neighbouring rows, taxpayer first and spouse
// second, so the index halved gives the return and row 1 is the spouse's PIT-36 annex. The pointer
// arrays in RefreshModuleVarsPITZG_5 follow the same order and must change with it. The number
// replaces %n.
const TRodzaj kRodzaje[8] = {
    {"PITZG_Z%n", "PIT36_20", false},      {"PITZG_M_Z%n", "PIT36_20_M", true},
    {"PITZG36L_Z%n", "P36L_10", false},    {"PITZG36L_M_Z%n", "P36L_10_M", true},
    {"PITZG38_Z%n", "PIT38_10", false},    {"PITZG38_M_Z%n", "PIT38_10_M", true},
    {"PITZG39_Z%n", "PIT39_6", false},     {"PITZG39_M_Z%n", "PIT39_6_M", true},
};

// The alias is tested first, so the field of a return is read only when that return is in the set.
bool obecny(TPITFormulCalc& pf, const QString& alias) { return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, Znaczniki({1})); }

QString kosztyPracy(char litera, const char* limit) {
    return QString(QLatin1Char(litera)) + QStringLiteral(". Koszty uzyskania przychodu ") + QString::fromUtf8(limit) +
           QStringLiteral("˙(wybierz właściwe podpole!)");
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The sub-box numbers must agree with those written out in the calculation routine, and the
// limits in the captions are plain text that does not follow EmployeeCostLimit.
const QVector<TPITFormulCalc::TRTabPodpol>& tabPodpol() {
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = [] {
        static const char* const prace[] = {"z jednego stosunku pracy max 1335 zł", "z wielu stosunków pracy max 2002,05 zł",
                                            "z jednego stosunku pracy + dojazd z innej miejscowości max 1668,72 zł",
                                            "z wielu stosunków pracy + dojazd z innej miejscowości max 2502,56 zł",
                                            "- dojazd udokumentowany imiennymi biletami okresowymi"};
        QVector<TPITFormulCalc::TRTabPodpol> t;
        auto dodaj = [&t](int pole, int podpole, const QString& nr, const QString& opis) {
            t.append({uint16_t(pole), uint16_t(podpole), nr, opis});
        };
        for (int pole : {8, 9}) {
            // The same bases as in praca. For box 8 the loop gives 430 to 434 the letters a to e,
            // and 435 follows as f; box 9 does the same from 440.
            const int baza = pole == 8 ? 430 : 440;
            const QString p = QString::number(pole);
            dodaj(pole, pole + 100, p + u'a', p + QStringLiteral("a. Przychód ze stosunku pracy"));
            for (int i = 0; i < 5; ++i)
                dodaj(pole, baza + i, p + QStringLiteral("-koszty ") + QChar(u'a' + i), kosztyPracy(char('a' + i), prace[i]));
            dodaj(pole, baza + 5, p + QStringLiteral("-koszty f"),
                  pole == 8 ? kosztyPracy('f', "rzeczywiste, udokumentowane i koszty z praw autorskich")
                            : kosztyPracy('f', "inne, bez limitu"));
            // Box 8 has no such revenue, so its list goes from the costs straight to letter h and
            // both boxes keep the same letter for the 50% costs.
            if (pole == 9)
                dodaj(9, 209, QStringLiteral("9g"), QStringLiteral("9g. Przychód, do którego zastosowano 50% koszty uzyskania przychodów"));
            dodaj(pole, pole + 300, p + u'h',
                  p + QStringLiteral("h. 50% koszty uzyskania przychodu (art. 22 ust. 9 pkt 3 ustawy)˙(program pilnuje limitu 42764,00 zł)"));
        }
        dodaj(12, 112, QStringLiteral("12a"), QStringLiteral("12a. Przychód z działalności gospodarczej"));
        dodaj(12, 212, QStringLiteral("12b"), QStringLiteral("12b. Koszty uzyskania przychodu z działalności gospodarczej"));
        dodaj(15, 115, QStringLiteral("15a"), QStringLiteral("15a. Przychód z działalności wykonywanej osobiście"));
        static const char* const punkty[] = {"5", "7", "9"};
        // Even steps are a single relation and odd ones several, and i / 2 picks the point of art.
        // 13. Step 3 is thus 462, letter e, several relations, pkt 7, which matches the pairs in
        // dzialalnoscOsobista.
        for (int i = 0; i < 6; ++i) {
            const bool jeden = i % 2 == 0;
            dodaj(15, 459 + i, QStringLiteral("15") + QChar(u'b' + i),
                  QStringLiteral("15") + QChar(u'b' + i) + QStringLiteral(". Koszty uzyskania przychodu z tytułu ") +
                      (jeden ? QStringLiteral("JEDNEGO stosunku prawnego") : QStringLiteral("KILKU stosunków prawnych")) +
                      QStringLiteral(" - art.13 pkt ") + QLatin1String(punkty[i / 2]) + QStringLiteral(" ustawy; max ") +
                      (jeden ? QStringLiteral("1335 zł") : QStringLiteral("2002,05 zł")) +
                      QStringLiteral("˙(wybierz właściwe podpole!)"));
        }
        dodaj(15, 465, QStringLiteral("15h"), QStringLiteral("15h. Koszty uzyskania przychodu - art.13 pkt 2, 4, 6 i 8 ustawy˙(wybierz właściwe podpole!)"));
        dodaj(18, 118, QStringLiteral("18a"), QStringLiteral("18a. Przychód z najmu lub dzierżawy"));
        dodaj(18, 218, QStringLiteral("18b"), QStringLiteral("18b. Koszty uzyskania przychodu z najmu lub dzierżawy"));
        // Box 20 is listed as its own sub-box because its income is typed in directly. 420 beside
        // it does not alter that income; it only feeds the check of the 50% limit.
        dodaj(20, 20, QStringLiteral("20"), QStringLiteral("20. Dochód z kolumny \"b\""));
        dodaj(20, 420, QStringLiteral("20a"), QStringLiteral("20a. Przy obliczaniu dochodu w poz.20 uwzględniono 50% koszty uzyskania przychodów˙na podstawie art. 22 ust. 9 pkt 1-3 ustawy˙(można wykazać w celu pilnowania przez program limitu 42764,00 zł)"));
        dodaj(21, 121, QStringLiteral("21a"), QStringLiteral("21a. Przychód z praw autorskich i innych praw (art. 18)"));
        dodaj(21, 221, QStringLiteral("21b"), QStringLiteral("21b. Koszty uzyskania przychodu z praw autorskich"));
        dodaj(21, 321, QStringLiteral("21c"), QStringLiteral("21c. Przychód, do którego stosuje się 50% koszty uzyskania przychodów"));
        dodaj(21, 421, QStringLiteral("21d"), QStringLiteral("21d. 50% koszty uzyskania przychodów (art. 22 ust. 9 pkt 1-3 ustawy)"));
        // The two pension rows have no cost row of their own; 224 belongs to 273 alone, and the
        // calculation keeps to that.
        dodaj(24, 245, QStringLiteral("24a"), QStringLiteral("24a. Emerytury - renty z zagranicy, do których stosuje się art. 55 ust. 6 ustawy"));
        dodaj(24, 246, QStringLiteral("24b"), QStringLiteral("24b. Emerytury - renty z zagranicy, do których nie stosuje się art. 55 ust. 6 ustawy"));
        dodaj(24, 273, QStringLiteral("24c"), QStringLiteral("24c. Przychód z innych źródeł"));
        dodaj(24, 224, QStringLiteral("24d"), QStringLiteral("24d. Koszty uzyskania przychodu z innych źródeł"));
        dodaj(29, 129, QStringLiteral("29a"), QStringLiteral("29a. Przychód"));
        dodaj(29, 229, QStringLiteral("29b"), QStringLiteral("29b. Koszty uzyskania przychodu"));
        dodaj(31, 131, QStringLiteral("31a"), QStringLiteral("31a. Przychód"));
        dodaj(31, 231, QStringLiteral("31b"), QStringLiteral("31b. Koszty uzyskania przychodu"));
        dodaj(33, 133, QStringLiteral("33a"), QStringLiteral("33a. Przychód"));
        dodaj(33, 233, QStringLiteral("33b"), QStringLiteral("33b. Koszty uzyskania przychodu"));
        dodaj(33, 333, QStringLiteral("33c"), QStringLiteral("33c. Suma odpisów amortyzacyjnych"));
        return t;
    }();
    return tab;
}

// Sub-boxes come first and boxes 2 to 34 last, so a box is worked out from finished parts. Within
// the sub-boxes, 308 follows 430 to 435, 224 follows the pensions and 273, and 421 follows 308,
// 309 and 420, because their checks read those amounts. Moving a range can make a check use old
// values.
const QVector<TPITFormulCalc::TRange>& kolejnoscObliczen() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {108, 108}, {430, 435}, {308, 308}, {109, 109}, {440, 445}, {209, 209}, {309, 309}, {112, 112}, {212, 212},
        {115, 115}, {459, 465}, {118, 118}, {218, 218}, {420, 420}, {321, 321}, {421, 421}, {121, 121}, {221, 221},
        {321, 322}, {245, 246}, {273, 273}, {224, 224}, {129, 129}, {229, 229}, {131, 131}, {231, 231}, {133, 133},
        {233, 233}, {333, 333}, {303, 304}, {1, 1},     {101, 102}, {2, 34}};
    return tab;
}

// The path of the cursor, separate from the order of calculation. Boxes 8, 9, 12, 18, 21, 24, 29
// and 31 are left out and their sub-boxes stand in their place, while 15, 20 and 33 are stops
// themselves.
const QVector<uint16_t>& kolejnoscPoruszania() {
    static const QVector<uint16_t> tab = {1,   2,   3,   4,   5,   6,   108, 430, 431, 432, 433, 434, 435,
                                          308, 109, 440, 441, 442, 443, 444, 445, 209, 309, 10,  11,  112,
                                          212, 13,  14,  15,  16,  17,  118, 218, 19,  20,  420, 121, 221,
                                          321, 421, 22,  23,  245, 246, 273, 224, 25,  26,  27,  28,  129,
                                          229, 30,  131, 231, 32,  133, 233, 333, 33,  34};
    return tab;
}

// Sets one of the two marks beside the identifier: "01" when box 1 is of the given kind, otherwise
// empty text. It acts only if GetPuste holds for both marks, so the state of either one can stop
// the change.
void znacznik(TPITFormulCalc& pf, int n, int para, uint8_t rodzaj) {
    if (!pf.GetPuste(uint16_t(n)) || !pf.GetPuste(uint16_t(para)))
        return;
    pf.SetWynikTekst(TaxIdKind(pf.GetTekst(1)) == rodzaj ? QStringLiteral("01") : QString());
}

} // namespace

// Works out which annex this is and which return it belongs to. The calculation and CreateLinks
// read these flags, so this has to run before them. It does its work only while
// FirstRefreshModuleVars is set.
void RefreshModuleVarsPITZG_5(TPolaFormulPITZG_5& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    // The object keeps its fields between refreshes, so everything found earlier is cleared first.
    // Otherwise a return taken out of the set would still count as found.
    pf.pit.clear();
    pf.jestP36 = pf.jestP36_2 = pf.jestP36L = pf.jestP36L_2 = false;
    pf.jestP38 = pf.jestP38_2 = pf.jestP39 = pf.jestP39_2 = false;
    bool* kinds[8] = {&pf.ToJestPITZG36, &pf.ToJestPITZG36_2, &pf.ToJestPITZG36L, &pf.ToJestPITZG36L_2,
                      &pf.ToJestPITZG38, &pf.ToJestPITZG38_2, &pf.ToJestPITZG39, &pf.ToJestPITZG39_2};
    for (bool* k : kinds)
        *k = false;
    int rodzaj = -1;
    pf.nrPITZG = 0;
    // Tries all eight kinds for one number before going on to the next, and stops at the first
    // match. The alias PITZG36L_M_Z3 gives kind 3 and number 3: the spouse's annex to PIT-36L.
    for (int n = 1; n <= kMaxPZG && rodzaj < 0; ++n)
        for (int i = 0; i < 8; ++i)
            if (pf.CzyWlasnyAlias(InsertAliasNumber(QLatin1String(kRodzaje[i].wzor), n))) {
                rodzaj = i;
                pf.nrPITZG = n;
                *kinds[i] = true;
                break;
            }
    pf.PITZG = rodzaj < 0 ? QString() : QString::fromLatin1(kRodzaje[rodzaj].wzor);
    pf.ilePITZG = 0;
    if (rodzaj >= 0)
        for (int n = 1; n <= kMaxPZG && pf.CzyJestAlias(InsertAliasNumber(pf.PITZG, n)); ++n)
            ++pf.ilePITZG;
    if (rodzaj >= 0) {
        const QString glowne = QString::fromLatin1(kRodzaje[rodzaj].zeznanie);
        bool* plain[4] = {&pf.jestP36, &pf.jestP36L, &pf.jestP38, &pf.jestP39};
        bool* spouse[4] = {&pf.jestP36_2, &pf.jestP36L_2, &pf.jestP38_2, &pf.jestP39_2};
        // Integer division joins the taxpayer's and the spouse's row of one return: kinds 2 and 3
        // both give 1, which is PIT-36L in the two arrays above.
        const int grupa = rodzaj / 2;
        // A spouse's own return sets the plain flag as well as the spouse's one. The calculation
        // can then ask about the kind of return without caring whose it is.
        if (obecny(pf, glowne)) {
            *plain[grupa] = true;
            if (kRodzaje[rodzaj].malzonka)
                *spouse[grupa] = true;
            pf.pit = glowne;
        } else if (rodzaj == 1 && obecny(pf, QStringLiteral("PIT36_20"))) {
            // a joint PIT-36 carries the spouse's annexes
            pf.jestP36 = true;
            // Reached only when the spouse has no PIT-36 of their own. The year is then read from
            // the taxpayer's return, and jestP36_2 stays false, which tells this case from a
            // separate return.
            pf.pit = QStringLiteral("PIT36_20");
        }
    }
    pf.jestPITZG = rodzaj >= 0 && !kRodzaje[rodzaj].malzonka;
    pf.jestPITZGm = rodzaj >= 0 && kRodzaje[rodzaj].malzonka;
    pf.jestPITZGa = rodzaj >= 0;
    // True only when a main return was found; knowing the own kind is not enough. An annex on its
    // own keeps this false, and the calculation then checks boxes 1 to 5 for missing entries
    // instead of copying the year.
    pf.czyAliasy = pf.jestP36 || pf.jestP36L || pf.jestP38 || pf.jestP39;
}

void TPolaFormulPITZG_5::CreateLinks() {
    // Links are added once; a second call would otherwise put the same ones in the list again.
    if (FieldLinkList.Count() > 0)
        return;
    // The prefix selects whose data is linked, 1 for the taxpayer and 2 in every other case,
    // including an annex whose alias matched no kind. The flag must therefore be settled before
    // the links are made.
    const QString prefix = jestPITZG ? QStringLiteral("1") : QStringLiteral("2");
    AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, prefix);
    AddLinks({3, 4, 5}, prefix);
}

void FormatowaniePITZG_5(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    switch (nrPola) {
    case 1:
        // Kind 2 is the identifier that is written as a NIP, so only that one is reformatted;
        // other text stays as typed. Mark 102 below tests for the same kind and 101 for kind 3.
        if (TaxIdKind(pf.GetTekst(1)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(1), 0));
        break;
    case 101: znacznik(pf, 101, 102, 3); break;
    case 102: znacznik(pf, 102, 101, 2); break;
    default: break;
    }
}

QVariant InfoProcOldPITZG_5(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    // These answers describe the form itself and need no object, so they work with a null
    // PolaFormul. Questions that depend on the contents come after the cast and get an empty
    // QVariant when there is no annex object.
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol:
    case kInfoFileName: return QString::fromLatin1(kPITZGSymbol);
    case kInfoFamily: return QStringLiteral("PITZG");
    case 3: return QStringLiteral("PIT/ZG(5)(za 2014)");
    case kInfoCaption:
        return QStringLiteral("PIT/ZG(5)(za 2014) Informacja o wysokości dochodów z zagranicy i zapłaconym podatku");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Załączniki");
    case kInfoRank: return 50;
    case 28: return 3;
    case 202: return QStringLiteral("PIT/ZG");
    default: break;
    }
    auto* pf = dynamic_cast<TPolaFormulPITZG_5*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    case 10: return int(pf->Data_Rok(2));
    case kInfoDefCaption: return pf->TworzOpis(QStringLiteral("PIT/ZG - ") + pf->GetTekst(3) + u' ' + pf->GetTekst(4));
    case kInfoCalcOrder: return pf->TworzTabKolejnosci(kolejnoscObliczen());
    case kInfoTabOrder: return pf->TworzTabKolejnosci2(kolejnoscPoruszania());
    case kInfoSelectList:
        if (NrPola == 6)
            return pf->TworzTabWyboru0(CountryChoiceTable().constData(), CountryChoiceTableHigh() + 1);
        return {};
    case kInfoSubFields: return pf->TworzTabPodpol(tabPodpol());
    case kInfoRefreshVars: RefreshModuleVarsPITZG_5(*pf); return {};
    default: return {};
    }
}

void* InfoProcPITZG_5(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field) {
    if (id != kHookEditorFrame || !field)
        return nullptr;
    // A symbol that is not a number converts to 0 and falls to the default, so no special frame is
    // made. Boxes 8, 9 and 15 have their own because their costs are split by kind.
    switch (field->Symbol().toInt()) {
    case 8: return CreateFieldFrame(QStringLiteral("TFrame_KosztySPFieldZG"), formulWindow, formulCalc, editManager, field);
    case 9: return CreateFieldFrame(QStringLiteral("TFrame_KosztySPFieldZG2"), formulWindow, formulCalc, editManager, field);
    case 15:
        return CreateFieldFrame(QStringLiteral("TFrame_KosztyDzialOsobFieldZG"), formulWindow, formulCalc, editManager,
                                field);
    default: return nullptr;
    }
}

bool RegisterPITZG_5() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITZG_5;
    def.Formatowanie = FormatowaniePITZG_5;
    def.InfoProcOld = InfoProcOldPITZG_5;
    // The factory must create this class, because the calculation and the information routine both
    // cast to it and do nothing, or answer with an empty value, for another one.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITZG_5>;
    def.InfoProc = InfoProcPITZG_5;
    return RegisterReturnModule(def);
}

} // namespace orv
