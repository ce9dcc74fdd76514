// The static tables of PIT-37 that the information routine hands to the
// engine: sub-boxes, the calculation order and the Tab order.
#include "returns/pit37/pit37_20tables.h"

namespace orv::pit37 {

// Holds the fixed tables of the form and builds the Tab order for a given filing method. TabPodpol
// ties each sub-box to its main box together with a label and a hint, KolejnoscObliczen lists
// boxes in the order they are to be calculated, and KolejnoscPoruszania lists the boxes the user
// steps through. The first two are built once and returned by reference, while the Tab order is a
// new list on each call. The cost sub-boxes occur in all three, so a change to their numbers has
// to be made in each.
const QVector<TPITFormulCalc::TRTabPodpol>& TabPodpol() {
    // A row reads main box, sub-box, label, hint: {38, 439, "38", "38b. ..."} places box 439 under
    // box 38. Where both numbers are equal, as in {99, 99}, the main box itself is offered beside
    // its sub-box 299. Cost sub-boxes carry the number of the main box as their label, while the
    // contribution sub-boxes carry their own, such as 99a.
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = {
    {38, 438, QStringLiteral("38"), QStringLiteral("38a. Koszty uzyskania przychodu z jednego stosunku pracy (jeden PIT-11) max 1335 zł˙(wybierz właściwe podpole!)")},
    {38, 439, QStringLiteral("38"), QStringLiteral("38b. Koszty uzyskania przychodu z wielu stosunków pracy (wiele PIT-11) max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {38, 440, QStringLiteral("38"), QStringLiteral("38c. Koszty uzyskania przychodu z jednego stosunku pracy + dojazd z innej˙miejscowości (jeden PIT-11) max 1668,72 zł˙(wybierz właściwe podpole!)")},
    {38, 441, QStringLiteral("38"), QStringLiteral("38d. Koszty uzyskania przychodu z wielu stosunków pracy + dojazd z innej˙miejscowości (wiele PIT-11) max 2502,56 zł˙(wybierz właściwe podpole!)")},
    {38, 442, QStringLiteral("38"), QStringLiteral("38e. Koszty uzyskania przychodu z jednego lub wielu stosunków pracy + dojazd˙z innej miejscowości udokumentowany imiennymi biletami okresowymi˙(wybierz właściwe podpole!)")},
    {38, 443, QStringLiteral("38"), QStringLiteral("38f. Rzeczywiste, udokumentowane koszty uzyskania przychodu z tyt.przychodów \"autoskich\" (art. 22 ust.9 pkt 3 ustawy)˙(wybierz właściwe podpole!)")},
    {48, 448, QStringLiteral("48"), QStringLiteral("48a. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 5 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {48, 449, QStringLiteral("48"), QStringLiteral("48b. Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu,˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 5 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {48, 450, QStringLiteral("48"), QStringLiteral("48c. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 7 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {48, 451, QStringLiteral("48"), QStringLiteral("48d. Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu,˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 7 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {48, 452, QStringLiteral("48"), QStringLiteral("48e. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 9 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {48, 453, QStringLiteral("48"), QStringLiteral("48f. Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu, ˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 9 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {48, 454, QStringLiteral("48"), QStringLiteral("48g. Koszty uzyskania przychodu - art.13 pkt 2, 4, 6 i 8 ustawy˙(np. z PIT-11, PIT-40 z tego tytułu)˙(wybierz właściwe podpole!)")},
    {69, 469, QStringLiteral("69"), QStringLiteral("69a. Koszty uzyskania przychodu z jednego stosunku pracy (jeden PIT-11) max 1335 zł˙(wybierz właściwe podpole!)")},
    {69, 470, QStringLiteral("69"), QStringLiteral("69b. Koszty uzyskania przychodu z wielu stosunków pracy (wiele PIT-11) max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {69, 471, QStringLiteral("69"), QStringLiteral("69c. Koszty uzyskania przychodu z jednego stosunku pracy + dojazd z innej˙miejscowości (jeden PIT-11) max 1668,72 zł˙(wybierz właściwe podpole!)")},
    {69, 472, QStringLiteral("69"), QStringLiteral("69d. Koszty uzyskania przychodu z wielu stosunków pracy + dojazd z innej˙miejscowości (wiele PIT-11) max 2502,56 zł˙(wybierz właściwe podpole!)")},
    {69, 473, QStringLiteral("69"), QStringLiteral("69e. Koszty uzyskania przychodu z jednego lub wielu stosunków pracy + dojazd˙z innej miejscowości udokumentowany imiennymi biletami okresowymi˙(wybierz właściwe podpole!)")},
    {69, 474, QStringLiteral("69"), QStringLiteral("69f. Rzeczywiste, udokumentowane koszty uzyskania przychodu z tyt.przychodów \"autorskich\" (art.22 ust.9 pkt 3 ustawy)˙(wybierz właściwe podpole!)")},
    {79, 479, QStringLiteral("79"), QStringLiteral("79a. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 5 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {79, 480, QStringLiteral("79"), QStringLiteral("79b. Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu,˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 5 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {79, 481, QStringLiteral("79"), QStringLiteral("79c. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 7 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {79, 482, QStringLiteral("79"), QStringLiteral("79Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu,˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 7 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {79, 483, QStringLiteral("79"), QStringLiteral("79e. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 9 ustawy˙(np. z PIT-11, PIT-40); max 1335 zł˙(wybierz właściwe podpole!)")},
    {79, 484, QStringLiteral("79"), QStringLiteral("79f. Koszty uzyskania przychodu od więcej niż jednego podmiotu albo od tego samego podmiotu, ˙ale z tytułu KILKU stosunków prawnych - art.13 pkt 9 ustawy˙(np. z PIT-11, PIT-40); max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {79, 485, QStringLiteral("79"), QStringLiteral("79g. Koszty uzyskania przychodu - art.13 pkt 2, 4, 6 i 8 ustawy˙(np. z PIT-11, PIT-40 z tego tytułu)˙(wybierz właściwe podpole!)")},
    {99, 299, QStringLiteral("99a"), QStringLiteral("99a. Składki na ubezpieczenia społeczne podatnika")},
    {99, 99, QStringLiteral("99"), QStringLiteral("99. Składki na ubezpieczenia społeczne podatnika - w wysokości nieprzekraczającej dochodu")},
    {100, 400, QStringLiteral("100a"), QStringLiteral("100a. Składki na ubezpieczenia społeczne małżonka")},
    {100, 100, QStringLiteral("100"), QStringLiteral("100. Składki na ubezpieczenia społeczne małżonka - w wysokości nieprzekraczającej dochodu")},
    {116, 316, QStringLiteral("116a"), QStringLiteral("116a. Składki na ubezpieczenie zdrowotne podatnika ˙Kwota składki na ubezpieczenie zdrowotne podatnika, o którą zmniejsza się podatek, ˙nie może przekroczyć 7,75% podstawy wymiaru tej składki.")},
    {116, 116, QStringLiteral("116"), QStringLiteral("116. Składki na ubezpieczenie zdrowotne podatnika - w wysokości nieprzekraczającej podatku")},
    {117, 317, QStringLiteral("117a"), QStringLiteral("117a. Składki na ubezpieczenie zdrowotne małżonka˙Kwota składki na ubezpieczenie zdrowotne małżonka, o którą zmniejsza się podatek, ˙nie może przekroczyć 7,75% podstawy wymiaru tej składki.")},
    {117, 117, QStringLiteral("117"), QStringLiteral("117. Składki na ubezpieczenie zdrowotne małżonka - w wysokości nieprzekraczającej podatku")},
    {131, 131, QStringLiteral("131"), QStringLiteral("131. Numer KRS Organizacji Pożytku Publicznego")},
    {131, 731, QStringLiteral("131a"), QStringLiteral("131a. Nazwa Organizacji Pożytku Publicznego˙Wypełnienie nie jest wymagane.")},
    {132, 332, QStringLiteral("132a"), QStringLiteral("132a. Maksymalna kwota jaką podatnik (i małżonek) chce przekazać dla OPP˙(wypełnić w przypadku wnioskowania niższej kwoty niż limit 1% podatku)")},
    {132, 132, QStringLiteral("132"), QStringLiteral("132. Wnioskowana kwota dla OPP (do 1% podatku)")},
    };
    return tab;
}

// The order follows the formulas: a box should come after the boxes it is computed from, so an
// entry cannot be moved without checking what reads it.
const QVector<TPITFormulCalc::TRange>& KolejnoscObliczen() {
    // Sub-boxes stand before the box they feed: 438 to 443 before 38, 448 to 454 before 48, 469 to
    // 474 before 69 and 479 to 485 before 79. Some boxes are listed twice on purpose of order: box
    // 39 is (37 + 42) - (38 + 43), so 42 and 43 are placed ahead of 39 to 47 and appear again
    // inside it. For the spouse, 73 and 74 likewise precede 70 to 78. Box 244 comes after 116 to
    // 143, and 600 closes the list.
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 37},    {438, 443}, {38, 38},   {42, 43},   {39, 47},   {448, 454}, {48, 53},   {52, 53},
        {54, 68},   {469, 474}, {69, 69},   {73, 74},   {70, 78},   {479, 485}, {79, 84},   {83, 84},
        {85, 98},   {299, 400}, {99, 107},  {108, 115}, {316, 317}, {116, 143}, {243, 243}, {244, 244},
        {130, 130}, {731, 131}, {404, 407}, {332, 332}, {132, 146}, {600, 600}};
    return tab;
}

namespace {

// Both ends are included, so 39 to 47 adds nine boxes; a start above the end adds none.
void dodaj(QVector<uint16_t>& v, int od, int doPola) {
    for (int n = od; n <= doPola; ++n)
        v.append(uint16_t(n));
}

// Decides for one box whether the Tab order skips it. bezMalzonka rules first: samotny counts only
// when it is set, and wspolnie3 only when it is not. Box 143 is therefore skipped for square 4 but
// kept for square 1, and box 145 is skipped for squares 1, 3 and 4 but kept for square 2.
bool wyklucz(int n, bool bezMalzonka, bool samotny, bool wspolnie3) {
    if (bezMalzonka) {
        // The spouse's boxes: identifier and personal data, then 68 to 98, which mirror the
        // taxpayer's 37 to 67, single boxes from the later sections, and the cost sub-boxes. A new
        // spouse's box must be added here, or it stays reachable on a return without a spouse.
        if (n == 2 || (n >= 24 && n <= 36) || (n >= 68 && n <= 98) || n == 100 || n == 102 || n == 104 ||
            n == 106 || n == 117 || n == 119 || n == 121 || n == 145 || (n >= 469 && n <= 474) ||
            (n >= 479 && n <= 486))
            return true;
        return samotny && (n == 143 || n == 243);
    }
    // Square 3 loses this one box; everything else of the spouse's section stays reachable.
    return wspolnie3 && n == 145;
}

} // namespace

// Lists every box in screen order, then drops the excluded ones, so the remaining boxes keep their
// relative order. The flags come from box 6: square 1 gives true, false, false; square 4 gives
// true, true, false; square 3 gives false, false, true. Square 2 and an unmarked box 6 give three
// times false and so the full list.
QVector<uint16_t> KolejnoscPoruszania(bool bezMalzonka, bool samotny, bool wspolnie3) {
    // Boxes 3 to 5 are left out of the list, so the cursor goes from box 2 straight to box 6.
    QVector<uint16_t> wszystkie{1, 2};
    dodaj(wszystkie, 6, 37);
    // The sub-boxes take the place of box 38, which is not listed itself; the same holds for 48,
    // 69 and 79 below.
    dodaj(wszystkie, 438, 443);
    dodaj(wszystkie, 39, 47);
    // 454 is put ahead of 448 to 453 although its number is higher, and 485 ahead of 479 to 484 in
    // the same way. Merging either with its range would change the way the cursor moves.
    wszystkie.append(454);
    dodaj(wszystkie, 448, 453);
    dodaj(wszystkie, 49, 68);
    dodaj(wszystkie, 469, 474);
    dodaj(wszystkie, 70, 78);
    wszystkie.append(485);
    dodaj(wszystkie, 479, 484);
    dodaj(wszystkie, 80, 141);
    // The extra boxes are slotted in by hand: 241 and 341 follow 141, while 243 and 244 follow
    // 143, so a plain range would not do.
    for (uint16_t n : {241, 341, 142, 143, 243, 244, 144, 145, 146})
        wszystkie.append(n);
    QVector<uint16_t> wynik;
    // as_const makes the loop use const iterators, so the Qt container has no cause to detach and
    // copy itself.
    for (uint16_t n : std::as_const(wszystkie))
        if (!wyklucz(n, bezMalzonka, samotny, wspolnie3))
            wynik.append(n);
    return wynik;
}

} // namespace orv::pit37
