// PIT-36L: formatting, the information routine with its tables, the edit
// hook, the script callback of box 48, and the registration.
#include "returns/pit36l/p36l_10rules.h"
#include "returns/kit/returninfo.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"

namespace orv {

// Connects the return to the form engine: it supplies the box tables, the calculation and
// formatting entry points, the answers to information queries and two questions put to the user.
// RegisterP36L_10 hands the entry points to the engine, then adds field defaults and callbacks
// under this symbol. A calculation call takes one box through the early checks, its calculation
// and the final checks, in that order. The information routine and the edit hook mostly pass on
// the tables defined here to shared routines. The two questions write their answers into boxes and
// recalculate the return where needed.
const char kPIT36LSymbol[] = "P36L_10";

namespace {

using namespace pit36l;
using Podpole = TPITFormulCalc::TRTabPodpol;

// Builds one row. The label is plain Latin-1, but the description holds Polish letters and has to
// be read as UTF-8.
Podpole p(int pole, int podpole, const char* nr, const char* opis) {
    return {uint16_t(pole), uint16_t(podpole), QString::fromLatin1(nr), QString::fromUtf8(opis)};
}

// Ties each sub-box to the printed box it belongs to, so 313 to 316 appear as 13a to 13d. Some
// printed boxes are listed under themselves as well: row 24/24 is the deduction limited by income,
// next to 324, which holds the contributions before that limit. The table is built on the first
// call and shared afterwards.
const QVector<Podpole>& tabPodpol() {
    static const QVector<Podpole> tab = {
        p(13, 313, "13a", "13a. Przychód z pozarolniczej działalności gospodarczej"),
        p(13, 314, "13b", "13b. Kwoty zwiększające przychód z tytułu utraty przez podatnika˙prawa do ulg inwestycyjnych, w związku z art.7 ust.19 i 20 ustawy z˙dnia 9 listopada 2000 r. (Dz.U. Nr 104, poz.1104, z późn. zm.)˙- jeśli tej kwoty nie wykazano w przychodzie w załączniku PIT/B"),
        p(13, 315, "13c", "13c. Przychód uzyskany z zagranicy, o którym mowa w art.30c ust.4 i 5 ustawy˙ wykazany w informacji PIT/ZG"),
        p(13, 316, "13d", "13d. Doliczenia do dochodu z tytułów wymienionych w art.45 ust.3a ustawy˙(tj. otrzymania zwrotu uprzednio odliczonych od dochodu kwot),˙w wysokości uprzednio odliczonej od źródła przychodów"),
        p(14, 414, "14a", "14a. Koszty uzyskania przychodów z pozarolniczej działalności gospodarczej"),
        p(14, 514, "14b", "14b. Koszty uzyskania przychodów z zagranicy, o których mowa w art.30c ust.4 i 5 ustawy˙ wykazanych w informacji PIT/ZG"),
        p(23, 123, "23a", "23a. Straty z lat ubiegłych˙z pozarolniczej działalności gospodarczej"),
        p(23, 323, "23b", "23b. Straty z lat ubiegłych˙z działów specjalnych produkcji rolnej"),
        p(24, 324, "24a", "24a. Składki na ubezpieczenia społeczne"),
        p(24, 24, "24", "24. Składki na ubezpieczenia społeczne - w wysokości nieprzekraczającej˙dochodu pomniejszonego o straty z lat ubiegłych"),
        p(26, 326, "26a", "26a. Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)"),
        p(26, 26, "26", "26. Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE) - w wysokości nieprzekraczającej˙dochodu pomniejszonego o straty z lat ubiegłych i o składki na ubezpieczenia społeczne"),
        p(42, 242, "42a", "42a. Ulga podatnika, o której mowa w art.27g ustawy˙- obliczona przez podatnika zgodnie z art.27g ustawy"),
        p(42, 42, "42", "42. Ulga, o której mowa w art.27g ustawy - ˙w wysokości nieprzekraczającej podatku pomniejszonego ˙o kwotę składek na ubezpieczenie zdrowotne"),
        p(40, 340, "40a", "40a. Składki na ubezpieczenie zdrowotne ˙Kwota składki na ubezpieczenie zdrowotne, o którą zmniejsza się podatek, ˙nie może przekroczyć 7,75% podstawy wymiaru tej składki."),
        p(40, 40, "40", "40. Składki na ubezpieczenie zdrowotne - w wysokości nieprzekraczającej podatku"),
        p(38, 338, "38a", "38a. Podatek zapłacony za granicą przeliczony na złote"),
        p(38, 38, "38", "38. Podatek możliwy do odliczenia przeliczony na złote"),
        p(28, 428, "28a", "28a. Utrata prawa do odliczeń z pozarolniczej działalności gospodarczej ˙albo utrata prawa do zwolnienia na podst. przepisów wykonawcz.˙do ustawy o SSE lub art.21 ust.5b-5c ustawy"),
        p(28, 528, "28b", "28b. Utrata prawa do odliczeń z działów specjalnych produkcji rolnej"),
        p(49, 349, "49a", "49a. Zryczałtowany podatek dochodowy, o którym mowa w art.29, 30 i 30a (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.50, 51, 52 i w części K˙(po zaokrągleniu do pełnych złotych)"),
        p(49, 249, "49b", "49b. Zryczałtowany podatek dochodowy, o którym mowa w art.30a ust.1 pkt 1-3 ustawy,˙jeżeli podatek ten nie został pobrany przez płatnika,˙z wyjątkiem podatku wykazanego w poz.50, 51, 52 i w części K˙(w zł i gr - zgodnie z przypisem \"3)\")"),
        p(50, 350, "50a", "50a. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-5 (Z WYJĄTKIEM art.30a ust.1 pkt 1-3) ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej"),
        p(50, 250, "50b", "50b. Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art.30a ust.1 pkt 1-3 ustawy,˙uzyskanych poza granicami Rzeczypospolitej Polskiej"),
        p(51, 351, "51a", "51a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy"),
        p(51, 251, "51b", "51b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.9 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy"),
        p(52, 352, "52a", "52a. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art.30a ust.1 pkt 1-3 ustawy"),
        p(52, 252, "52b", "52b. Podatek zapłacony za granicą, o którym mowa w art.30a ust.10 ustawy (przeliczony na złote)˙dotyczący przychodów (dochodów) wymienionych w art.30a ust.1 pkt 1-3 ustawy"),
        p(94, 94, "94", "94. Numer KRS Organizacji Pożytku Publicznego."),
        p(94, 694, "94a", "94a. Nazwa Organizacji Pożytku Publicznego˙Wypełnienie nie jest wymagane."),
        p(95, 409, "95a", "95a. Maksymalna kwota jaką podatnik chce przekazać dla OPP˙(wypełnić w przypadku wnioskowania niższej kwoty niż limit 1% podatku)"),
        p(95, 95, "95", "95. Wnioskowana kwota dla OPP (do 1% podatku)"),
    };
    return tab;
}

// Calculation order. Sub-boxes stand before the printed box they feed, for example 123 and 323
// before 23, or 249 and 349 before 49; moved behind it, they would leave the total working with
// old values. Box 242 likewise comes after 338 and 39, which the relief of art. 27g reads. A new
// sub-box needs a place here as well as in tabPodpol.
const QVector<TPITFormulCalc::TRange>& kolejnoscObliczen() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 12},    {313, 316}, {414, 414}, {514, 514}, {13, 22},   {223, 223}, {123, 123}, {323, 323},
        {23, 23},   {324, 324}, {24, 25},   {326, 326}, {26, 27},   {428, 428}, {528, 528}, {28, 37},
        {338, 338}, {38, 39},   {340, 340}, {40, 41},   {242, 242}, {42, 48},   {249, 249}, {349, 349},
        {49, 49},   {250, 250}, {350, 350}, {50, 50},   {251, 251}, {351, 351}, {51, 51},   {252, 252},
        {352, 352}, {52, 52},   {53, 94},   {694, 694}, {409, 409}, {95, 105},  {404, 407}, {600, 600}};
    return tab;
}

// Order in which the cursor moves, separate from the calculation order. Boxes 13, 14, 23, 28, 50,
// 51 and 52 are left out because their sub-boxes are visited instead, and the "a" sub-box comes
// before "b" even where the calculation takes them the other way round, as with 350 and 250. Box
// 694 is missing too, in line with its NOTAB setting.
const QVector<TPITFormulCalc::TRange>& kolejnoscPoruszania() {
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 1},     {5, 12},    {313, 316}, {414, 414}, {514, 514}, {15, 22},   {223, 223}, {123, 123},
        {323, 323}, {324, 324}, {24, 25},   {326, 326}, {26, 26},   {27, 27},   {428, 428}, {528, 528},
        {29, 37},   {338, 338}, {38, 38},   {39, 39},   {340, 340}, {40, 49},   {349, 349}, {249, 249},
        {350, 350}, {250, 250}, {351, 351}, {251, 251}, {352, 352}, {252, 252}, {53, 93},   {94, 94},
        {409, 409}, {95, 105}};
    return tab;
}

const TModuleInfo kModul{kPIT36LSymbol, "PIT36L_10", "PIT36L",
                         "PIT-36L(10)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej "
                         "straty) w roku podatkowym",
                         "PIT-36L", 100};

// The values are matched by position, so their order must not change. By the table above, 694 is
// the organisation's name, 94 its KRS number, 95 the amount requested and 409 the taxpayer's own
// upper limit. InfoProcP36L_10 repeats 694 and 94 as plain numbers and has to follow any change.
const TOPPBoxes kPolaOPP{694, 94, 95, 44, 409, 97, 96};

// The organisation boxes are answered by the shared routine.
QString skrypt(TPolaFormulPIT36L_10&, uint16_t n) {
    // The name must be spelled exactly as in RegisterP36L_10, since the callback is registered
    // under that string. Other boxes get an empty string, meaning no function of their own.
    return n == 48 ? QStringLiteral("PytaniePIT36L_SumaZaliczekWplaconych") : QString();
}

const TEditorFrame kRamki[] = {{42, 42, "TFrame_UlgaAbolicyjnaPIT36L_2014"}};

// The codes this return answers with.
const TReturnInfoTable<TPolaFormulPIT36L_10>& infoTable() {
    // Built once and kept for the life of the program. The named initialisers have to follow the
    // order in which the struct declares its members, or the code will not compile.
    static const TReturnInfoTable<TPolaFormulPIT36L_10> info{
        .Module = kModul, .Caption = [](TPolaFormulPIT36L_10& pf) { return ReturnCaption(pf, "PIT-36L", 4, {7, 8}); },
        .CalcOrder = kolejnoscObliczen, .TabOrder = kolejnoscPoruszania, .OfficeBoxes = {5}, .SubFields = tabPodpol,
        .FieldFunction = skrypt, .OPP = kPolaOPP, .Refresh = RefreshModuleVarsP36L_10};
    return info;
}

} // namespace

// Entry point for one box; an object of another return's class is ignored. The early checks go
// first because they may fill the box from an attachment, and the final checks go last because
// they compare finished amounts, such as box 17 with the sum of part M.
void ObliczeniaP36L_10(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT36L_10*>(PolaFormul);
    if (!pf)
        return;
    auto rek = std::make_unique<TRek>(TRek{{*pf, NrPola, NrPolaZmienianego}});
    SprawdzFormularzP36L(*rek);
    pf->SetOrgValue(true);
    ObliczPoleP36L(*rek);
    KontrolaKoncowaP36L(*rek);
}

// Formats one box. The organisation boxes are offered to the shared routine first, and if it
// reports that it dealt with the box, the switch is not reached.
void FormatowanieP36L_10(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    auto* pf = dynamic_cast<TPolaFormulPIT36L_10*>(polaFormul);
    if (!pf)
        return;
    if (FormatujPolaOPP(*pf, nrPola, kPolaOPP))
        return;
    switch (nrPola) {
    case 1:
        // An empty identifier is left alone, so that no formatted text is written into an unfilled
        // box.
        if (!pf->GetPuste(1))
            pf->SetWynikTekst(FormatNIP(pf->GetTekst(1), 0));
        break;
    case 17:
    case 22:
    case 48:
        // Boxes 17, 22 and 48 are also the ones given two decimals in AddDefFieldsP36L_10; a
        // change to one list should be weighed against the other.
        ZaliczkaZGroszamiOstrzezenie(*pf, nrPola);
        break;
    case 98:
        pf->SetOrgValue(true);
        // The note is written only into an empty box, so text already there is kept. It names box
        // 53 or 54, depending on which difference flag is set, and if both were set, 53 would win.
        // With neither flag the box stays empty.
        if (pf->GetPuste(98)) {
            if (pf->jest_RoznicaPomZryczPodatkiemAPodZaplZaGranica)
                pf->SetWynikTekst(QStringLiteral("Kwotę w poz.") + pf->NrPolaTx(53) +
                                  QStringLiteral(" obliczono z zastosowaniem przypisu 3)."));
            else if (pf->jest_RoznicaPomPodZaplZaGranicaAZryczPodatkiem)
                pf->SetWynikTekst(QStringLiteral("Kwotę w poz.") + pf->NrPolaTx(54) +
                                  QStringLiteral(" obliczono z zastosowaniem przypisu 3)."));
        }
        break;
    // Whatever the box held is replaced by a single space, as the signature is to be made by hand
    // on the form.
    case 104: pf->SetWynikTekst(QStringLiteral(" ")); break;
    case 600: FormatujNumerReferencyjny(*pf, 600); break;
    default: break;
    }
}

QVariant InfoProcOldP36L_10(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Nr, PolaFormul, NrPola);
}

// Editing events go to the shared hook together with kRamki, which names the special editor for
// box 42, and the boxes for the organisation's name and number.
void* InfoProcP36L_10(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field) {
    return ReturnEditHook(id, formulWindow, formulCalc, editManager, field, kRamki, 694, 94);
}

// Offers to copy the advances due in box 45 into box 48 as the advances paid. Yes copies and
// recalculates, No only explains that the real payments must be typed in, and Cancel does nothing.
// The third button is the default, so a hasty Enter changes no amounts.
void PytaniePIT36L_SumaZaliczekWplaconych(TPITFormulCalc& calc, int) {
    const int odp = userPrompts().messageBox(
        {QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH przez podatnika jest równa kwocie zaliczek "
                        "NALEŻNYCH?\nJeśli tak, to do poz.") +
             QStringLiteral("48") + QStringLiteral(" można przenieść kwotę z poz.") + QStringLiteral("45") +
             QStringLiteral(".\n\n") + QStringLiteral("Czy przenieść tę kwotę?"),
         QStringLiteral("Kwota w poz.") + QStringLiteral("48"), mb::YesNoCancel | mb::IconQuestion | mb::DefButton3,
         true});
    if (odp == id::Yes) {
        calc.SetTekst(48, calc.GetTekst(45));
        {
            // Pairs BeginCalc with EndCalc through the destructor, so the calculation is closed
            // even if CalcAll throws. The inner block ends before the next message box, so that
            // box is not shown while the calculation is still open.
            struct Nawias {
                TPITFormulCalc& c;
                explicit Nawias(TPITFormulCalc& k) : c(k) { c.BeginCalc(); }
                ~Nawias() { c.EndCalc(); }
            } nawias(calc);
            calc.CalcAll(nullptr, false, false, true, false);
        }
        userPrompts().messageBox({QStringLiteral("Przeniesiono kwotę z poz.") + QStringLiteral("45") +
                                      QStringLiteral(" do poz.") + QStringLiteral("48") + u'.',
                                  QStringLiteral("Informacja"), mb::Ok | mb::IconInformation, true});
    } else if (odp == id::No) {
        userPrompts().messageBox({QStringLiteral("Kwotę w poz.") + QStringLiteral("48") +
                                      QStringLiteral(" należy wpisać na podstawie faktycznie dokonanych wpłat przez "
                                                     "podatnika."),
                                  QStringLiteral("Informacja"), mb::Ok | mb::IconInformation, true});
    }
}

// Asks whether box 28 relates wholly to one source of income, as the calculation of part F
// assumes. Box 1028 remembers the answer: empty means that the assumption holds, "1" that the
// taxpayer fills in part F alone.
void PytaniePIT36L_OdliczeniaDoKtorychUtraconoPrawo(TPITFormulCalc& calc, int) {
    const QString tytul = QStringLiteral("Obliczenia w części F");
    const int odp = userPrompts().messageBox(
        {QStringLiteral("Przy obliczeniu kwot w części F program przyjął, że kwota wpisana w poz.") +
             QStringLiteral("28") + QStringLiteral(" dotyczy ") + QStringLiteral("w całości przychodu z pozarol. dział. gosp. (poz.") +
             QStringLiteral("13") + QStringLiteral(") ") + QStringLiteral("lub działów spec. prod. rolnej (poz.") +
             QStringLiteral("18") + QStringLiteral(").") + QStringLiteral("\n\n") +
             QStringLiteral("Czy sytuacja podatnika jest faktycznie zgodna z tym założeniem?"),
         tytul, mb::YesNo | mb::IconQuestion, true});
    const bool bylZnak = !calc.GetTekst(1028).isEmpty();
    if (odp == id::Yes) {
        calc.SetTekst(1028, QString());
        // Recalculates only if the mark was there before; if box 1028 was already empty, nothing
        // has changed.
        if (bylZnak)
            calc.CalcAll(nullptr, false, false, true, false);
        return;
    }
    userPrompts().messageBox({QStringLiteral("W takim przypadku podatnik sam musi obliczyć kwoty w polach części F."), tytul,
                              mb::Ok | mb::IconInformation, true});
    // Boxes 29 to 33 are cleared only when the answer changes to No. If the mark was already set,
    // they may hold the user's own figures, and clearing them again would lose those.
    if (!bylZnak) {
        for (int n = 29; n <= 33; ++n)
            calc.SetTekst(n, QString());
        calc.CalcAll(nullptr, false, false, true, false);
    }
    // The mark is written after the recalculation, so CalcAll above still runs with box 1028
    // empty.
    calc.SetTekst(1028, QStringLiteral("1"));
}

// Sets the field defaults for this symbol: the listed amounts are kept to the grosz, with two
// decimals and a step of 0.01, and the organisation's name in box 694 is skipped by the Tab key.
void AddDefFieldsP36L_10() {
    const QString s = QString::fromLatin1(kPIT36LSymbol);
    static const int grosze[] = {17, 22, 48, 1015, 1016};
    AddDefaultParams(s, grosze, {{QStringLiteral("DECIMAL"), QVariant(2)}, {QStringLiteral("ROUND"), QVariant(0.01)}});
    static const int bezTab[] = {694};
    AddDefaultParams(s, bezTab, {{QStringLiteral("NOTAB"), QVariant(true)}});
}

bool RegisterP36L_10() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaP36L_10;
    def.Formatowanie = FormatowanieP36L_10;
    def.InfoProcOld = InfoProcOldP36L_10;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT36L_10>;
    def.InfoProc = InfoProcP36L_10;
    // If the engine refuses the module, the function stops here, so no field defaults or callbacks
    // are left behind for a return that is not registered.
    if (!RegisterReturnModule(def))
        return false;
    AddDefFieldsP36L_10();
    // Callbacks are found by symbol and name. The first name is the one that skrypt returns for
    // box 48, so the two strings must be changed together.
    RegisterModuleCallback(QString::fromLatin1(kPIT36LSymbol), QStringLiteral("PytaniePIT36L_SumaZaliczekWplaconych"),
                           PytaniePIT36L_SumaZaliczekWplaconych);
    RegisterModuleCallback(QString::fromLatin1(kPIT36LSymbol), QStringLiteral("PytaniePIT36L_OdliczeniaDoKtorychUtraconoPrawo"),
                           PytaniePIT36L_OdliczeniaDoKtorychUtraconoPrawo);
    return true;
}

} // namespace orv
