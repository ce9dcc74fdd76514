// PIT-28 formatting, the information routine with its tables, the edit
// hook of the organisation boxes, the script callback of box 109 and the
// registration of the module.
#include "returns/pit28/pit28_18.h"
#include "returns/kit/returninfo.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/engine/calctables.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/oppsettings.h"
#include "formmodel/rules/usadr.h"
#include "foundation/platform/userprompts.h"

namespace orv {

// Module info, default field parameters and the callback registration all use this symbol, so they
// stay tied to the same module.
const char kPIT28Symbol[] = "P28_18";

namespace {

using Podpole = TPITFormulCalc::TRTabPodpol;
using Zakres = TPITFormulCalc::TRange;

// The index is the column offset used throughout the form: entry 2, 8.5%, belongs to boxes 22, 29,
// 38 and 45. Changing the order would put wrong rates in the descriptions.
const char* const kStawki[] = {"3,0%", "5,5%", "8,5%", "10%", "17%", "20%"};

QString s(const char* t) { return QString::fromUtf8(t); }

// Table of sub-boxes: main box, sub-box, printed label and description. It is built on the first
// call and then returned by reference, so callers share one copy. The pairs have to match the sums
// in ObliczPole.
const QVector<Podpole>& tabPodpol() {
    static const QVector<Podpole> tab = [] {
        QVector<Podpole> t;
        auto dodaj = [&t](int p, int pp, const QString& nr, const QString& opis) {
            t.append({uint16_t(p), uint16_t(pp), nr, opis});
        };
        // Each box of the two revenue rows gets three sub-boxes, at offsets 200, 300 and 500. Box
        // 20 lists 220 as 20a, 320 as 20b and 520 as 20c.
        for (int wiersz : {20, 27})
            for (int i = 0; i < 6; ++i) {
                const int b = wiersz + i;
                const QString nr = QString::number(b);
                const QString st = s(kStawki[i]);
                dodaj(b, b + 200, nr + u'a',
                      nr + QStringLiteral("a. Przychody podatnika objęte ryczałtem ") + st +
                          QStringLiteral("˙NIEOBJĘTE ZWOLNIENIEM"));
                dodaj(b, b + 300, nr + u'b',
                      nr + QStringLiteral("b. Przychody podatnika objęte ryczałtem ") + st +
                          QStringLiteral("˙OBJĘTE ZWOLNIENIEM na podst. art.21 ust.6-13 ustawy"));
                dodaj(b, b + 500, nr + u'c',
                      nr + QStringLiteral("c. Doliczenia do przychodu wg stawki ") + st +
                          (b == 28 ? QStringLiteral("˙ ") : QStringLiteral("˙")) +
                          QStringLiteral("z tytułów wymienionych w art.21 ust.2a ustawy˙(tj. otrzymania zwrotu "
                                         "uprzednio odliczonych kwot), wg źródła przychodów"));
            }
        // Box 34 has no exempt sub-box, so its label b belongs to offset 500, unlike in the rows
        // above.
        dodaj(34, 234, QStringLiteral("34a"),
              QStringLiteral("34a. Przychody podatnika objęte ryczałtem 8,5%˙NIEOBJĘTE ZWOLNIENIEM"));
        dodaj(34, 534, QStringLiteral("34b"),
              QStringLiteral("34b. Doliczenia do przychodu wg stawki 8,5%˙z tytułów wymienionych w art.21 ust.2a "
                             "ustawy˙(tj. otrzymania zwrotu uprzednio odliczonych kwot), wg źródła przychodów"));
        for (int i = 0; i < 6; ++i) {
            const int b = 36 + i;
            const QString nr = QString::number(b);
            dodaj(b, b + 200, nr + u'a',
                  nr + QStringLiteral("a. Razem przychody podatnika objęte ryczałtem ") + s(kStawki[i]) +
                      QStringLiteral("˙NIEOBJĘTE ZWOLNIENIEM"));
            dodaj(b, b + 300, nr + u'b',
                  nr + QStringLiteral("b. Razem przychody podatnika objęte ryczałtem ") + s(kStawki[i]) +
                      QStringLiteral("˙OBJĘTE ZWOLNIENIEM na podst. art.21 ust.6-13 ustawy"));
        }
        // Here too label b means offset 500, the additions to revenue; there is no sub-box at
        // offset 300.
        for (int i = 0; i < 6; ++i) {
            const int b = 43 + i;
            const QString nr = QString::number(b);
            dodaj(b, b + 200, nr + u'a',
                  nr + QStringLiteral("a. Przychody określone przez organ podatkowy˙na podstawie art.17 ustawy "
                                      "objęte ryczałtem ") +
                      s(kStawki[i]));
            dodaj(b, b + 500, nr + u'b',
                  nr + QStringLiteral("b. Doliczenia do przychodu wg stawki ") + s(kStawki[i]) +
                      QStringLiteral("˙z tytułów wymienionych w art.21 ust.2a ustawy"));
        }
        // Box 63 is listed with 163, where the contribution is entered, and with itself, which
        // holds the amount cut to the limit. Box 99 follows the same pattern with 199.
        dodaj(63, 163, QStringLiteral("63a"), QStringLiteral("63a. Kwota składki na ubezpieczenie społeczne"));
        dodaj(63, 63, QStringLiteral("63"),
              QStringLiteral("63. Kwota składki na ubezpieczenie społeczne - ˙w wysokości nieprzekraczającej sumy "
                             "przychodów pomniejszonej o odliczenia z poz.62"));
        dodaj(99, 199, QStringLiteral("99a"),
              QStringLiteral("99a. Kwota składek na ubezpieczenie zdrowotne˙Kwota składki na ubezpieczenie "
                             "zdrowotne, o którą zmniejsza się podatek,˙nie może przekroczyć 7,75% podstawy wymiaru "
                             "tej składki."));
        dodaj(99, 99, QStringLiteral("99"),
              QStringLiteral("99. Kwota składki na ubezpieczenie zdrowotne - ˙w wysokości nieprzekraczającej kwoty "
                             "ryczałtu"));
        dodaj(105, 105, QStringLiteral("105"), QStringLiteral("105. Kwota należnego ryczałtu po zmniejszeniu"));
        dodaj(105, 205, QStringLiteral("105a"),
              QStringLiteral("105a. W tym kwota należnego ryczałtu OBJĘTEGO ZWOLNIENIEM˙na podst. art.21 ust.6-13 "
                             "ustawy"));
        dodaj(125, 125, QStringLiteral("125"), QStringLiteral("125. Numer KRS Organizacji Pożytku Publicznego"));
        dodaj(125, 729, QStringLiteral("125a"),
              QStringLiteral("125a. Nazwa Organizacji Pożytku Publicznego˙Wypełnienie nie jest wymagane"));
        dodaj(126, 426, QStringLiteral("126a"),
              QStringLiteral("126a. Maksymalna kwota jaką podatnik chce przekazać dla OPP ˙(wypełnić w przypadku "
                             "wnioskowania niższej kwoty niż limit 1% podatku)"));
        dodaj(126, 126, QStringLiteral("126"), QStringLiteral("126. Wnioskowana kwota dla OPP (do 1% podatku)"));
        return t;
    }();
    return tab;
}

// Ranges of the calculation and Tab orders: per rate column the given
// sub-boxes, then the closing ranges.
void kolumny(QVector<Zakres>& t, std::initializer_list<int> podpola) {
    // Goes column by column, not sub-box by sub-box: {220, 320, 520} gives 220, 320, 520, 221,
    // 321, 521 and so on, as the rows read on the form.
    for (int i = 0; i < 6; ++i)
        for (int p : podpola)
            t.append({uint16_t(p + i), uint16_t(p + i)});
}

void pojedyncze(QVector<Zakres>& t, std::initializer_list<Zakres> z) {
    for (const Zakres& r : z)
        t.append(r);
}

// Calculation order. A box is calculated from the values other boxes hold at that moment, so
// sub-boxes come before the boxes that add them up. A new box has to be placed after everything it
// reads.
const QVector<Zakres>& kolejnoscObliczen() {
    static const QVector<Zakres> tab = [] {
        QVector<Zakres> t;
        pojedyncze(t, {{1, 1}, {201, 202}, {4, 19}});
        kolumny(t, {220, 320, 520});
        pojedyncze(t, {{20, 26}});
        kolumny(t, {227, 327, 527});
        pojedyncze(t, {{27, 33}, {234, 234}, {534, 534}, {34, 35}});
        kolumny(t, {236, 336});
        pojedyncze(t, {{36, 42}});
        kolumny(t, {243, 543});
        // Three places leave the numeric order on purpose: 163 and 199 come before the capped
        // boxes 63 and 99; 205 follows 105 because it scales by it; and the advances in 112 to 123
        // come before 109 to 111.
        pojedyncze(t, {{43, 62},    {163, 163}, {63, 98},   {199, 199}, {99, 105},  {205, 205},
                       {106, 108},  {112, 123}, {109, 111}, {124, 125}, {729, 729}, {426, 426},
                       {126, 137},  {440, 440}, {441, 441}, {138, 140}, {600, 600}});
        return t;
    }();
    return tab;
}

// Order in which Tab visits the boxes. Where a box is a sum of sub-boxes, only the sub-boxes are
// visited, so 20 to 25 are missing while their total in 26 is present. It is built anew on each
// call because it depends on two choices in the form.
QVector<uint16_t> kolejnoscPoruszania(bool pitdMalzonka, bool calyZwolniony) {
    QVector<Zakres> t;
    pojedyncze(t, {{1, 1}, {5, 19}});
    kolumny(t, {220, 320, 520});
    pojedyncze(t, {{26, 26}});
    kolumny(t, {227, 327, 527});
    pojedyncze(t, {{33, 33}, {234, 234}, {534, 534}, {35, 35}});
    kolumny(t, {236, 336});
    pojedyncze(t, {{42, 42}});
    kolumny(t, {243, 543});
    pojedyncze(t, {{49, 62},   {163, 163}, {63, 98},   {199, 199}, {99, 105},  {205, 205}, {106, 108},
                   {112, 123}, {109, 111}, {124, 125}, {426, 426}, {126, 137}, {440, 440}, {441, 441},
                   {138, 140}});
    // The ranges above describe the full form; boxes that do not apply are collected here and
    // taken out when the ranges are expanded. The spouse's boxes stay only with choice 2 in box
    // 135.
    QVector<uint16_t> pominiete;
    if (!pitdMalzonka)
        pominiete << 137 << 440 << 441;
    // Under choice 1 of box 108 parts K and L are not filled in, so Tab passes over them.
    if (calyZwolniony)
        for (uint16_t n = 109; n <= 124; ++n)
            pominiete << n;
    QVector<uint16_t> wynik;
    ExpandFieldRanges(t, pominiete, wynik);
    return wynik;
}

// The organisation boxes are answered by the shared routine.
QString skrypt(TPolaFormulPIT28_18&, uint16_t n) {
    // The name returned here must match the one registered in RegisterP28_18, or box 109 would
    // refer to a callback that does not exist.
    return n == 109 ? QStringLiteral("CzySumaMiesPIT28") : QString();
}

const TModuleInfo kModul{kPIT28Symbol, nullptr, "PIT28",
                         "PIT-28(18)(za 2014) Zeznanie o wysokości uzyskanego przychodu, wysokości "
                         "dokonanych odliczeń i należnego ryczałtu od przychodów ewidencjonowanych",
                         "PIT-28", 180};

const TOPPBoxes kPolaOPP{/*NameBox*/ 729, /*KRSBox*/ 125, /*AmountBox*/ 126, /*TaxBox*/ 105,
                         /*LimitBox*/ 426, /*ConsentBox*/ 128, /*PurposeBox*/ 127};

// The codes this return answers with.
const TReturnInfoTable<TPolaFormulPIT28_18>& infoTable() {
    // The shared information routine is driven by this table, so the return supplies only data and
    // small functions. The Tab order is given as a function of the current form because it changes
    // with boxes 135 and 108; the calculation order is fixed.
    static const TReturnInfoTable<TPolaFormulPIT28_18> info{
        .Module = kModul, .Caption = [](TPolaFormulPIT28_18& pf) { return ReturnCaption(pf, "PIT-28", 4, {7, 8}); },
        .CalcOrder = kolejnoscObliczen,
        .TabOrderFor = [](TPolaFormulPIT28_18& pf) { return kolejnoscPoruszania(pf.Tak(135, {2}), pf.Tak(108, {1})); },
        .OfficeBoxes = {5, 441}, .SubFields = tabPodpol, .FieldFunction = skrypt, .OPP = kPolaOPP,
        .Refresh = RefreshModuleVarsP28_18, .RefreshBeforeFieldFunction = true};
    return info;
}

} // namespace

// Rewrites the text of a single box for display. The organisation boxes are offered to the shared
// formatter first, and when it accepts the box nothing else is done.
void FormatowanieP28_18(uint16_t NrPola, uint16_t, TPITFormulCalc* Calc) {
    if (!Calc)
        return;
    TPITFormulCalc& pf = *Calc;
    if (FormatujPolaOPP(pf, NrPola, kPolaOPP))
        return;
    switch (NrPola) {
    case 1:
        // Only an identifier recognised as a NIP is reformatted; other text in box 1 stays as
        // entered.
        if (TaxIdKind(pf.GetTekst(1)) == 2)
            pf.SetWynikTekst(FormatNIP(pf.GetTekst(1), 0));
        break;
    // The signature must be handwritten, so typed text is removed here; the calculation reports it
    // as well.
    case 139: pf.SetWynikTekst(QString()); break;
    case 201:
    case 202: ZnacznikiParyIdentyfikatora(pf, NrPola, 201, 1); break;
    case 600: FormatujNumerReferencyjny(pf, 600); break;
    default: break;
    }
}

QVariant InfoProcOldP28_18(uint8_t Code, TPITFormulCalc* Calc, uint16_t NrPola) {
    return ReturnInfoAnswer(infoTable(), Code, Calc, NrPola);
}

// Hands the edit event to the shared hook, naming the organisation's name box 729 and KRS box 125.
void* InfoProcP28_18(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field) {
    return ReturnEditHook(id, formulWindow, formulCalc, editManager, field, {}, 729, 125);
}

// Offers to move the advances for January to November into box 109 and recalculates the form if
// the user agrees. Another calculator class is ignored. Box 109 is changed only after a Yes.
void CzySumaMiesPIT28(TPITFormulCalc& calc, int) {
    auto* pf = dynamic_cast<TPolaFormulPIT28_18*>(&calc);
    if (!pf)
        return;
    RefreshModuleVarsP28_18(*pf);
    const QString pytanie = QStringLiteral("Czy przenieść do poz.") + pf->NrPolaTx(109) +
                            QStringLiteral(" sumę kwot ryczałtu wykazanych za miesiące od stycznia do listopada ") +
                            QStringLiteral("w pozycjach od ") + pf->NrPolaTx(112) + QStringLiteral(" do ") +
                            pf->NrPolaTx(122) + QStringLiteral(" lub kwot kwartalnych wykazanych w pozycjach ") +
                            pf->NrPolaTx(114) + QStringLiteral(", ") + pf->NrPolaTx(117) + QStringLiteral(" i ") +
                            pf->NrPolaTx(120) + QStringLiteral("?");
    // No is the default button, so pressing Enter by reflex does not overwrite an amount already
    // in box 109.
    const int odp = userPrompts().messageBox(
        {pytanie, QStringLiteral("Czy sumować?"), mb::YesNo | mb::IconQuestion | mb::DefButton2, true});
    if (odp != id::Yes)
        return;
    // One sum serves monthly and quarterly payers, because the quarterly boxes 114, 117 and 120
    // lie inside the same run. Box 124 is outside it and is not added.
    pf->SetKwota(109, pf->Suma({112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122}));
    // Pairs BeginCalc with EndCalc even if the recalculation throws. The guard lives to the end of
    // the function, so EndCalc runs only after the confirmation below has been closed.
    struct Nawias {
        TPITFormulCalc& c;
        explicit Nawias(TPITFormulCalc& calc) : c(calc) { c.BeginCalc(); }
        ~Nawias() { c.EndCalc(); }
    } nawias(*pf);
    // Boxes 110 and 111 depend on box 109, so the form is recalculated after the new amount is
    // set.
    pf->CalcAll(nullptr, false, false, true, false);
    userPrompts().messageBox({QStringLiteral("Przeniesiono do poz.") + pf->NrPolaTx(109) +
                                  QStringLiteral(" sumę kwot ryczałtu od stycznia do listopada lub") +
                                  QStringLiteral(" kwot ryczałtu kwartalnego."),
                              QStringLiteral("Potwierdzenie sumowania"), mb::Ok | mb::IconInformation, true});
}

// Hides field 1006 by default, through a parameter stored under the module symbol.
void AddDefFieldsP28_18() {
    static const int ukryte[] = {1006};
    AddDefaultParams(QString::fromLatin1(kPIT28Symbol), ukryte, {{QStringLiteral("HIDE"), QVariant(true)}});
}

// Fills in the module's entry points and registers them. If registration is refused, it returns
// false before any default parameters or the callback are added, so nothing is left tied to an
// unregistered module.
bool RegisterP28_18() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaP28_18;
    def.Formatowanie = FormatowanieP28_18;
    def.InfoProcOld = InfoProcOldP28_18;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT28_18>;
    def.InfoProc = InfoProcP28_18;
    if (!RegisterReturnModule(def))
        return false;
    AddDefFieldsP28_18();
    RegisterModuleCallback(QString::fromLatin1(kPIT28Symbol), QStringLiteral("CzySumaMiesPIT28"), CzySumaMiesPIT28);
    return true;
}

} // namespace orv
