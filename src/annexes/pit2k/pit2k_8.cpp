/*
 * Checks the PIT-2K statement of housing expenses and ties it to the related forms of the taxpayer
 * and the spouse. RefreshModuleVarsPIT2K_8 finds those forms and stores them in the calculator
 * object, where CreateLinks and the tab order read them, so it has to run before both. For a box,
 * ObliczeniaPIT2K_8 runs regulyPol, which works in every calculation, and then kontrolaBledow,
 * which acts only during error checking. InfoProcOldPIT2K_8 answers numbered queries about the
 * form.
 */
#include "annexes/pit2k/pit2k_8.h"

#include "annexes/pitd/housingroles.h"
#include "formmodel/engine/scopeexit.h"

namespace orv {

const char kPIT2KSymbol[] = "PIT2K_8";

namespace {

// Shorthand for the calculation of one box. It holds a reference, so it must not outlive the
// calculator.
struct R {
    TPolaformulPIT2K_8& pf;
    uint16_t nr;
    QString T(int n) { return pf.GetTekst(n); }
    bool Puste(int n) { return pf.GetPuste(uint16_t(n)); }
    QString Nr(int n) const { return pf.NrPolaTx(n); }
    int Rok(int n) { return pf.Data_Rok(n); }
    // Kinds 1 and 4 build: they have a start and a completion of building.
    bool Budowa() { return pf.Tak(9, {1, 4}); }
    void NieWypelniono(int n) { pf.Blad0(QStringLiteral("Nie wypełniono poz.") + Nr(n) + u'.'); }
};

void regulyPol(R& r) {
    TPolaformulPIT2K_8& pf = r.pf;
    switch (r.nr) {
    case 0: pf.ZmianaKolPoruszania(); break;
    case 1:
    case 2: CheckHousingIdentifiers(pf, r.nr, 5, 8); break;
    case 7:
        // Surname and first name are compared as one joined text, ignoring case. An empty first
        // name of the spouse skips the test.
        if (!r.Puste(7) && (r.T(6) + r.T(7)).toUpper() == (r.T(3) + r.T(4)).toUpper())
            pf.Blad0(QStringLiteral("Imiona i nazwiska podatnika i małżonka są takie same. Proszę poprawić."));
        break;
    case 13:
        // An empty date has the year 0, which must not be taken for one before 2002.
        if (r.Rok(13) != 0 && r.Rok(13) < 2002 && r.Budowa())
            pf.Blad1(QStringLiteral("Odliczenie stosuje się, jeżeli inwestycja dotyczy budynku mieszkalnego lub lokalu "
                                    "mieszkalnego, którego budowa została zakończona nie wcześniej niż w 2002 r."));
        break;
    case 14:
        // The years 2002 and 2006 themselves pass. During error checking kontrolaBledow tests the
        // same range again with Blad0, so the limits have to change in both places.
        if (r.Rok(14) != 0 && (r.Rok(14) < 2002 || r.Rok(14) > 2006))
            pf.Blad1(QStringLiteral("Odliczenie stosuje się, jeżeli kredyt (pożyczka) został udzielony w latach "
                                    "2002-2006."));
        break;
    case 16:
    case 17:
        if (!r.Puste(r.nr))
            pf.Blad1(QStringLiteral("Nie należy wypełniać poz.") + r.Nr(r.nr) + u'.');
        break;
    default: break;
    }
}

void kontrolaBledow(R& r) {
    TPolaformulPIT2K_8& pf = r.pf;
    const int n = r.nr;
    if (!pf.SprawdzanieBledow() || n < 3 || n > 15)
        return;
    switch (n) {
    case 3:
    case 4:
    case 5:
    case 10:
    case 15:
        if (r.Puste(n))
            r.NieWypelniono(n);
        break;
    case 6:
    case 7:
    case 8:
        // One filled spouse box, or box 2, makes 6, 7 and 8 all required; with all four empty the
        // spouse may be left out.
        if (r.Puste(n) && (!r.Puste(2) || !r.Puste(6) || !r.Puste(7) || !r.Puste(8)))
            r.NieWypelniono(n);
        break;
    case 9:
        if (!pf.Tak(9, {1, 2, 3, 4}))
            pf.Blad0(QStringLiteral("Nie zaznaczono żadnego przełącznika w poz.") + r.Nr(9) + u'.');
        // A missing completion date is noticed while box 9 is checked, so the number of the last
        // error's box is set to 13 afterwards. The case for box 13 itself only compares the dates.
        if (r.Puste(13) && r.Budowa()) {
            pf.Blad0(QStringLiteral("W poz.") + r.Nr(13) + QStringLiteral(" należy wpisać rok zakończenia budowy."));
            pf.SetNumerPolaOstBledu(13);
        }
        break;
    case 11:
        if (pf.GetKwota(11) > pf.GetKwota(10))
            pf.Blad0(QStringLiteral("Kwota w poz.") + r.Nr(11) + QStringLiteral(" jest większa od kwoty z poz.") +
                     r.Nr(10) + u'.');
        break;
    case 12:
        if (r.Puste(12) && r.Budowa())
            r.NieWypelniono(12);
        break;
    case 13:
        // An empty date is 0 and would distort the comparison, so both must be present. Equal
        // dates pass.
        if (pf.GetDataCzas(12) != 0 && pf.GetDataCzas(13) != 0 && pf.GetDataCzas(12) > pf.GetDataCzas(13))
            pf.Blad0(QStringLiteral("Data w poz.") + r.Nr(13) + QStringLiteral(" jest wcześniejsza od daty z poz.") +
                     r.Nr(12) + u'.');
        break;
    case 14:
        if (r.Puste(14))
            r.NieWypelniono(14);
        else if (r.Rok(14) < 2002 || r.Rok(14) > 2006)
            pf.Blad0(QStringLiteral("Rok udzielenia kredytu w poz.") + r.Nr(14) +
                     QStringLiteral(" nie zawiera się w przedziale 2002-2006."));
        break;
    default: break;
    }
}

QVector<uint16_t> kolejnoscPoruszania(TPolaformulPIT2K_8& pf) {
    // Box 6 of the linked return decides: mark 4 leaves out the spouse's boxes 2, 6, 7 and 8 as
    // well as 17, mark 3 leaves out 17 alone. Without a linked return the numbers 1-40 all stay.
    const bool samotny = !pf.pit.isEmpty() && pf.TakEx(pf.pit, 6, Znaczniki({4}));
    const bool wdowiec = !pf.pit.isEmpty() && pf.TakEx(pf.pit, 6, Znaczniki({3}));
    QVector<uint16_t> wynik;
    for (uint16_t n = 1; n <= 40; ++n) {
        if (samotny && (n == 2 || n == 6 || n == 7 || n == 8 || n == 17))
            continue;
        if (wdowiec && n == 17)
            continue;
        wynik << n;
    }
    return wynik;
}

QString opis(TPolaformulPIT2K_8& pf) {
    const QString imie = pf.GetTekst(4), nazwisko = pf.GetTekst(3);
    const QString imie2 = pf.GetTekst(7), nazwisko2 = pf.GetTekst(6);
    QString t = QStringLiteral("PIT-2K - ");
    // The spouse counts as present by first name alone. Equal surnames, compared without regard to
    // case, are written once after both first names; different ones each follow their own first
    // name.
    if (imie2.isEmpty())
        return t + imie + u' ' + nazwisko;
    if (nazwisko.toUpper() != nazwisko2.toUpper())
        return t + imie + u' ' + nazwisko + QStringLiteral(" i ") + imie2 + u' ' + nazwisko2;
    return t + imie + QStringLiteral(" i ") + imie2 + u' ' + nazwisko;
}

} // namespace

void RefreshModuleVarsPIT2K_8(TPolaformulPIT2K_8& pf) {
    if (!pf.FirstRefreshModuleVars)
        return;
    // The partner form here is the PIT-D; pitd and jestPD keep it for RelinkPartner in
    // CreateLinks.
    const THousingRoles r = FindHousingRoles(pf, QStringLiteral("PIT2K"), QStringLiteral("PITD"), true);
    pf.ToJestP2K_P = r.own1;
    pf.ToJestP2K_M = r.own2;
    pf.jestP36 = r.jestP36;
    pf.jestP37 = r.jestP37;
    pf.jestP28 = r.jestP28;
    pf.jestP36_M = r.jestP36_2;
    pf.jestP37_M = r.jestP37_2;
    pf.jestP28_M = r.jestP28_2;
    pf.pit = r.pit;
    pf.pit28 = r.pit28;
    pf.pit_M = r.pit_2;
    pf.pit28_M = r.pit28_2;
    pf.pitd = r.partner;
    pf.jestPD = r.jestPartner;
    pf.Odwrocone = r.Odwrocone;
}

void TPolaformulPIT2K_8::CreateLinks() {
    // Links are built only when there are none yet or Odwrocone has changed since the last build.
    // StayCreateLinks turns away a nested call made while they are being built.
    if (StayCreateLinks || (FieldLinkList.Count() > 0 && Odwrocone == OldOdwrocone))
        return;
    StayCreateLinks = true;
    // Clears the flag on every way out, including an exception; left set, it would block later
    // linking.
    ScopeExit done{[this] { StayCreateLinks = false; }};
    THousingRoles roles;
    roles.own1 = ToJestP2K_P;
    roles.own2 = ToJestP2K_M;
    roles.Odwrocone = Odwrocone;
    CreateHousingLinks(*this, roles, 2, {3, 4, 5}, {6, 7, 8});
    if (jestPD)
        RelinkPartner(*this, pitd);
    OldOdwrocone = Odwrocone;
}

void ObliczeniaPIT2K_8(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaformulPIT2K_8*>(PolaFormul);
    if (!pf)
        return;
    R r{*pf, NrPola};
    regulyPol(r);
    kontrolaBledow(r);
}

void FormatowaniePIT2K_8(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    // Boxes 16 and 17 are not to be filled in, so their text is replaced with a single blank.
    if (nrPola == 16 || nrPola == 17)
        polaFormul->SetWynikTekst(QStringLiteral(" "));
    else
        FormatIdentifierBoxes(*polaFormul, nrPola);
}

QVariant InfoProcOldPIT2K_8(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    // These answers need no form object and so come before the cast. For the other numbers a null
    // or differently typed PolaFormul gives an empty QVariant.
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol:
    case kInfoFileName: return QString::fromLatin1(kPIT2KSymbol);
    case kInfoFamily: return QStringLiteral("PIT2K");
    case 3: return QStringLiteral("PIT-2K(8)");
    case kInfoCaption:
        return QStringLiteral("PIT-2K(8) Oświadczenie o wysokości wydatków związanych z inwestycją służącą "
                              "zaspokojeniu potrzeb mieszkaniowych");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Oświadczenia");
    case kInfoRank: return 80;
    case 28: return 3;
    default: break;
    }
    auto* pf = dynamic_cast<TPolaformulPIT2K_8*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    case kInfoDefCaption: return pf->TworzOpis(opis(*pf));
    case kInfoCalcOrder: {
        static const QVector<TPITFormulCalc::TRange> tab = {{1, 2}, {101, 102}, {103, 104}, {3, 18}};
        return pf->TworzTabKolejnosci(tab);
    }
    // Worked out anew at each query, unlike the static calculation order, because it depends on
    // the linked return.
    case kInfoTabOrder: return pf->TworzTabKolejnosci2(kolejnoscPoruszania(*pf));
    case kInfoRefreshVars: RefreshModuleVarsPIT2K_8(*pf); return {};
    default: return {};
    }
}

bool RegisterPIT2K_8() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPIT2K_8;
    def.Formatowanie = FormatowaniePIT2K_8;
    def.InfoProcOld = InfoProcOldPIT2K_8;
    def.FormulCalcClass = &FormulCalcFactory<TPolaformulPIT2K_8>;
    return RegisterReturnModule(def);
}

} // namespace orv
