// PIT/UZ: the roles in the set, the links, the tables, the format routine
// and the registration.
#include "annexes/pituz/pituz_1.h"

#include "annexes/pitd/housingroles.h"

namespace orv {

// Describes PIT/UZ to the form engine and prepares the state its calculation relies on. The
// refresh routine works out which spouse's copy this is, which main return it accompanies and
// whether filing is joint; the calculation, the links and the tab order read those flags. The
// information routine hands out texts, the order of calculation and the sub-box table, and also
// starts the refresh. Registration ties these routines to the form class.
const char kPITUZSymbol[] = "PITUZ_1";

namespace {

using Podpole = TPITFormulCalc::TRTabPodpol;

const QString kTylkoNieodliczone = QStringLiteral(" (UWAGA! Tylko w części nie odliczonej w innych zeznaniach)");

// Built once on first use and then shared. The same six sources are listed for box 10 and again
// for box 11, followed by the two entries of box 14.
const QVector<Podpole>& tabPodpol() {
    static const QVector<Podpole> tab = [] {
        QVector<Podpole> t;
        struct Zrodlo {
            int nr;
            const char* symbol;
            const char* opis;
            bool pomniejszone;
        };
        static const Zrodlo zrodla[] = {
            {10, "pit16A", "Składki na ubezpieczenie zdrowotne wykazane w zeznaniu PIT-16A pomniejszone o odliczone",
             true},
            {20, "pit19A", "Składki na ubezpieczenie zdrowotne dotyczące PIT-19A zapłacone i nieodliczone", false},
            {30, "pit28", "Składki na ubezpieczenia społeczne i zdrowotne wykazane w zeznaniu PIT-28 pomniejszone o "
                          "odliczone",
             true},
            {40, "pit36", "Składki na ubezpieczenia społeczne i zdrowotne wykazane w zeznaniu PIT-36", false},
            {50, "pit36L", "Składki na ubezpieczenia społeczne i zdrowotne wykazane w zeznaniu PIT-36L pomniejszone o "
                           "odliczone",
             true},
            {60, "pit37", "Składki na ubezpieczenia społeczne i zdrowotne wykazane w zeznaniu PIT-37", false},
        };
        for (int poz : {10, 11})
            for (const Zrodlo& z : zrodla) {
                const QString nr = QString::number(poz) + u'_' + QLatin1String(z.symbol);
                const QString osoba = poz == 10 ? QStringLiteral(" - podatnik") : QStringLiteral(" - małżonek");
                // The sub-box number is the source number times ten plus the box: 10 and 10 give
                // 110, 60 and 11 give 611. The calculation's own table relies on these numbers, so
                // changing one side means changing the other.
                t.append({uint16_t(poz), uint16_t(z.nr * 10 + poz), nr,
                          QString::number(poz) + u':' + QLatin1String(z.symbol) + QStringLiteral(". ") +
                              QString::fromUtf8(z.opis) + osoba + (z.pomniejszone ? kTylkoNieodliczone : QString())});
            }
        t.append({14, 114, QStringLiteral("14a"),
                  QStringLiteral("14a. Przysługująca kwota różnicy wykazana w odrębnym PIT/UZ małżonka")});
        t.append({14, 14, QStringLiteral("14"),
                  QStringLiteral("14. Przysługująca kwota różnicy - w wysokości nieprzekraczającej sumy kwot z poz. 10 "
                                 "i 11 pomniejszonej o kwotę z podpola 14a")});
        return t;
    }();
    return tab;
}

} // namespace

// Sets the flags afresh, but just when FirstRefreshModuleVars is on; otherwise the earlier values
// stand. The alias flags say that a document is in the set, the others that DocumentPresent
// accepts it as well.
void RefreshModuleVarsPITUZ_1(TPolaFormulPITUZ_1& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    pf.pit.clear();
    pf.jestP36 = pf.jestP37 = false;
    pf.ToJestPITUZ = pf.CzyWlasnyAlias(QStringLiteral("PITUZ"));
    pf.ToJestPITUZ_2 = pf.CzyWlasnyAlias(QStringLiteral("PITUZ_M"));
    pf.jestPITUZ_2 = pf.CzyJestAlias(QStringLiteral("PITUZ_M"));
    pf.pituz = pf.AliasSymbol();
    auto znajdz = [&](const QString& a, bool& alias, bool& jest) {
        alias = pf.CzyJestAlias(a);
        jest = DocumentPresent(pf, a);
    };
    znajdz(QStringLiteral("PIT36_20_M"), pf.jestAliasP36_2, pf.jestP36_2);
    znajdz(QStringLiteral("PIT37_20_M"), pf.jestAliasP37_2, pf.jestP37_2);
    // The spouse's copy works with the spouse's own returns, so their flags are copied into the
    // general ones and the rest of the code need not tell the two cases apart. If both returns are
    // present, PIT-37 is tested last and wins. Such a copy exists for separate filing, hence the
    // joint flag is off.
    if (pf.ToJestPITUZ_2) {
        pf.jestAliasP36 = pf.jestAliasP36_2;
        pf.jestP36 = pf.jestP36_2;
        pf.jestAliasP37 = pf.jestAliasP37_2;
        pf.jestP37 = pf.jestP37_2;
        if (pf.jestP36)
            pf.pit = QStringLiteral("PIT36_20_M");
        if (pf.jestP37)
            pf.pit = QStringLiteral("PIT37_20_M");
        pf.czyPITWspolny = false;
        return;
    }
    znajdz(QStringLiteral("PIT36_20"), pf.jestAliasP36, pf.jestP36);
    if (pf.jestP36)
        pf.pit = QStringLiteral("PIT36_20");
    znajdz(QStringLiteral("PIT37_20"), pf.jestAliasP37, pf.jestP37);
    if (pf.jestP37)
        pf.pit = QStringLiteral("PIT37_20");
    // Filing counts as joint if box 6 of the main return has mark 2 or 3, and also while none of
    // its four marks is set. Mark 1 or 4 makes it separate.
    pf.czyPITWspolny = pf.TakEx(pf.pit, 6, Znaczniki({2, 3})) || !pf.TakEx(pf.pit, 6, Znaczniki({1, 2, 3, 4}));
}

void TPolaFormulPITUZ_1::CreateLinks() {
    // Existing links are kept until the joint flag differs from the value they were built with.
    if (FieldLinkList.Count() > 0 && czyPITWspolny == OldCzyPitWspolny)
        return;
    OldCzyPitWspolny = czyPITWspolny;
    ClearLinks();
    if (!ToJestPITUZ && !ToJestPITUZ_2)
        return;
    const QString nipPesel = QStringLiteral("NIP_PESEL");
    // Boxes 1 and 4 to 6 describe the person filing, boxes 2 and 7 to 9 the other spouse. On
    // PITUZ_M the two link groups therefore swap, and the taxpayer becomes the other spouse.
    const QString wlasny = ToJestPITUZ ? QStringLiteral("1") : QStringLiteral("2");
    const QString drugi = ToJestPITUZ ? QStringLiteral("2") : QStringLiteral("1");
    AddLinksEx({1}, true, {nipPesel}, wlasny);
    AddLinks({4, 5, 6}, wlasny);
    AddLinksEx({2}, true, {nipPesel}, drugi);
    AddLinks({7, 8, 9}, drugi);
}

void FormatowaniePITUZ_1(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    // The setting is switched on just for the formatting and then put back, so the caller finds it
    // as it was.
    const bool org = polaFormul->OrgValue();
    polaFormul->SetOrgValue(true);
    FormatIdentifierBoxes(*polaFormul, nrPola);
    polaFormul->SetOrgValue(org);
}

QVariant InfoProcOldPITUZ_1(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // These answers are constants and need no form object, so they can be given even when
    // PolaFormul is null. The questions further down depend on a form of this class and get an
    // empty value without one.
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol:
    case kInfoFileName: return QString::fromLatin1(kPITUZSymbol);
    case kInfoFamily: return QStringLiteral("PITUZ");
    case 3: return QStringLiteral("PIT/UZ(1)(za 2014)");
    case kInfoCaption:
        return QStringLiteral("PIT/UZ(1)(za 2014) Część uzupełniająca zeznania podatkowego PIT-36 i PIT-37 za 2014 r");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Załączniki");
    case kInfoRank: return 10;
    case 28: return 3;
    case 53: return 1;
    default: break;
    }
    auto* pf = dynamic_cast<TPolaFormulPITUZ_1*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    // The tax year is the main return's (box 2 holds the spouse's identifier).
    case 10: return pf->pit.isEmpty() ? 0 : int(pf->GetDataCzasEx_(pf->pit, 5, 1));
    case kInfoDefCaption: return pf->TworzOpis(QStringLiteral("PIT/UZ - ") + pf->GetTekst(4) + u' ' + pf->GetTekst(5));
    case kInfoCalcOrder: {
        // Sub-box 114 comes after boxes 10 to 13 and before 14, because box 14 subtracts it from
        // the limit. Boxes 15 to 18 follow, as 16 and 18 use the result of 14.
        static const QVector<TPITFormulCalc::TRange> tab = {{4, 4}, {1, 2}, {101, 104}, {3, 13}, {114, 114}, {14, 18}};
        return pf->TworzTabKolejnosci(tab);
    }
    case kInfoTabOrder: {
        QVector<uint16_t> t;
        // Box 13 holds the spouse's relief difference from a joint return, so the tab order passes
        // over it in separate filing.
        for (uint16_t n = 1; n <= 18; ++n)
            if (pf->czyPITWspolny || n != 13)
                t << n;
        return pf->TworzTabKolejnosci2(t);
    }
    case kInfoSubFields: return pf->TworzTabPodpol(tabPodpol());
    case kInfoRefreshVars: RefreshModuleVarsPITUZ_1(*pf); return {};
    default: return {};
    }
}

bool RegisterPITUZ_1() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITUZ_1;
    def.Formatowanie = FormatowaniePITUZ_1;
    def.InfoProcOld = InfoProcOldPITUZ_1;
    // The factory has to create the class that the calculation and information routines cast to;
    // with another class the calculation would return without doing anything.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITUZ_1>;
    def.AutoWchodzenieWPodpola = true;
    return RegisterReturnModule(def);
}

} // namespace orv
