// The static tables of PIT-36 that the information routine hands to the
// engine: sub-boxes, the calculation order and the Tab orders.
#include "returns/pit36/pit36_20tables.h"

namespace orv::pit36 {

// Supplies the fixed PIT-36 layout data: which sub-boxes belong to which printed box, the order in
// which boxes are calculated, and the order in which Tab visits them. The first two are constant
// tables built on the first call and handed out by reference, while the Tab order is put together
// afresh for the filing situation passed in. The tables are tied together by bare box numbers,
// with no check between them. The sub-box numbers listed here also occur in the calculation
// ranges, so a renumbered sub-box has to change in both places, and in the Tab lists where it
// appears there.
const QVector<TPITFormulCalc::TRTabPodpol>& TabPodpol() {
    // A row gives the printed box, the number the part is stored under, a label and a description.
    // Boxes 44, 65, 91 and 112 repeat the plain box number as the label of their parts, leaving
    // the letter to the description. Some printed boxes are also rows of their own group, such as
    // 145 after 345. Do not work out the spouse's part numbers by adding kMalzonek: it holds for
    // the printed boxes 44 and 91 and for parts 444 and 491, but 53 with parts 453 and 454 pairs
    // with 100, whose parts are 400 and 401.
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = {
    {44, 444, QStringLiteral("44"), QStringLiteral("44a. Koszty uzyskania przychodu z jednego stosunku pracy (jeden PIT-11) max 1335 zł˙(wybierz właściwe podpole!)")},
    {44, 445, QStringLiteral("44"), QStringLiteral("44b. Koszty uzyskania przychodu z wielu stosunków pracy (wiele PIT-11) max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {44, 446, QStringLiteral("44"), QStringLiteral("44c. Koszty uzyskania przychodu z jednego stosunku pracy + dojazd z innej˙miejscowości (jeden PIT-11) max 1668,72 zł˙(wybierz właściwe podpole!)")},
    {44, 447, QStringLiteral("44"), QStringLiteral("44d. Koszty uzyskania przychodu z wielu stosunków pracy + dojazd z innej˙miejscowości (wiele PIT-11) max 2502,56 zł˙(wybierz właściwe podpole!)")},
    {44, 448, QStringLiteral("44"), QStringLiteral("44e. Koszty uzyskania przychodu z jednego lub wielu stosunków pracy + dojazd˙z innej miejscowości udokumentowany imiennymi biletami okresowymi˙(wybierz właściwe podpole!)")},
    {44, 449, QStringLiteral("44"), QStringLiteral("44f. Inne koszty uzyskania przychodu - nielimitowane˙(wybierz właściwe podpole!)")},
    {53, 453, QStringLiteral("53a"), QStringLiteral("53a. Przychód z pozarolniczej działalności gospodarczej")},
    {53, 454, QStringLiteral("53b"), QStringLiteral("53b. Kwoty zwiększające przychód w związku z utratą prawa do ulgi inwestycyjnej")},
    {57, 357, QStringLiteral("57a"), QStringLiteral("57a. Suma należnych zaliczek")},
    {57, 358, QStringLiteral("57b"), QStringLiteral("57b. Kwota zaliczek, jeśli podatnik obliczał zaliczkę metodą uproszczoną ")},
    {59, 359, QStringLiteral("59a"), QStringLiteral("59a. Przychód podatnika nieprowadzącego ksiąg")},
    {59, 360, QStringLiteral("59b"), QStringLiteral("59b. Przychód podatnika prowadzącego księgi")},
    {106, 506, QStringLiteral("106a"), QStringLiteral("106a. Przychód małżonka nieprowadzącego ksiąg")},
    {106, 507, QStringLiteral("106b"), QStringLiteral("106b. Przychód małżonka prowadzącego księgi")},
    {65, 471, QStringLiteral("65"), QStringLiteral("65g. Koszty uzyskania przychodu - art.13 pkt 2, 4, 6 i 8 ustawy")},
    {65, 465, QStringLiteral("65"), QStringLiteral("65a. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 5 ustawy; max 1335 zł")},
    {65, 466, QStringLiteral("65"), QStringLiteral("65b. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 5 ustawy; max 2002,05 zł")},
    {65, 467, QStringLiteral("65"), QStringLiteral("65c. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 7 ustawy; max 1335 zł")},
    {65, 468, QStringLiteral("65"), QStringLiteral("65d. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 7 ustawy; max 2002,05 zł")},
    {65, 469, QStringLiteral("65"), QStringLiteral("65e. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 9 ustawy; max 1335 zł")},
    {65, 470, QStringLiteral("65"), QStringLiteral("65f. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 9 ustawy; max 2002,05 zł")},
    {81, 382, QStringLiteral("81a"), QStringLiteral("81a. Emerytury - renty zagraniczne nieubruttowione stosownie do art.55 ust.6 ustawy")},
    {81, 383, QStringLiteral("81b"), QStringLiteral("81b. Emerytury - renty zagraniczne, do których nie stosuje się art.55 ust.6 ustawy")},
    {81, 381, QStringLiteral("81c"), QStringLiteral("81c. Inne źródła, niewymienione w wierszach od 1 do 7 i w podpolach 81a i 81b")},
    {91, 491, QStringLiteral("91"), QStringLiteral("91a. Koszty uzyskania przychodu z jednego stosunku pracy (jeden PIT-11) max 1335 zł˙(wybierz właściwe podpole!)")},
    {91, 492, QStringLiteral("91"), QStringLiteral("91b. Koszty uzyskania przychodu z wielu stosunków pracy (wiele PIT-11) max 2002,05 zł˙(wybierz właściwe podpole!)")},
    {91, 493, QStringLiteral("91"), QStringLiteral("91c. Koszty uzyskania przychodu z jednego stosunku pracy + dojazd z innej˙miejscowości (jeden PIT-11) max 1668,72 zł˙(wybierz właściwe podpole!)")},
    {91, 494, QStringLiteral("91"), QStringLiteral("91d. Koszty uzyskania przychodu z wielu stosunków pracy + dojazd z innej˙miejscowości (wiele PIT-11) max 2502,56 zł˙(wybierz właściwe podpole!)")},
    {91, 495, QStringLiteral("91"), QStringLiteral("91e. Koszty uzyskania przychodu z jednego lub wielu stosunków pracy + dojazd˙z innej miejscowości udokumentowany imiennymi biletami okresowymi˙(wybierz właściwe podpole!)")},
    {91, 496, QStringLiteral("91"), QStringLiteral("91f. Inne koszty uzyskania przychodu - nielimitowane˙(wybierz właściwe podpole!)")},
    {100, 400, QStringLiteral("100a"), QStringLiteral("100a. Przychód z pozarolniczej działalności gospodarczej")},
    {100, 401, QStringLiteral("100b"), QStringLiteral("100b. Kwoty zwiększające przychód w związku z utratą prawa do ulgi inwestycyjnej")},
    {104, 424, QStringLiteral("104a"), QStringLiteral("104a. Suma należnych zaliczek")},
    {104, 425, QStringLiteral("104b"), QStringLiteral("104b. Kwota zaliczek, jeśli małżonek obliczał zaliczkę metodą uproszczoną ")},
    {112, 518, QStringLiteral("112"), QStringLiteral("112g. Koszty uzyskania przychodu - art.13 pkt 2, 4, 6 i 8 ustawy")},
    {112, 512, QStringLiteral("112"), QStringLiteral("112a. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 5 ustawy; max 1335 zł")},
    {112, 513, QStringLiteral("112"), QStringLiteral("112b. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 5 ustawy; max 2002,05 zł")},
    {112, 514, QStringLiteral("112"), QStringLiteral("112c. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 7 ustawy; max 1335 zł")},
    {112, 515, QStringLiteral("112"), QStringLiteral("112d. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 7 ustawy; max 2002,05 zł")},
    {112, 516, QStringLiteral("112"), QStringLiteral("112e. Koszty uzyskania przychodu z tytułu JEDNEGO stosunku prawnego - art.13 pkt 9 ustawy; max 1335 zł")},
    {112, 517, QStringLiteral("112"), QStringLiteral("112f. Koszty uzyskania przychodu z tytułu KILKU stosunków prawnych - art.13 pkt 9 ustawy; max 2002,05 zł")},
    {128, 429, QStringLiteral("128a"), QStringLiteral("128a. Emerytury - renty zagraniczne nieubruttowione stosownie do art.55 ust.6 ustawy")},
    {128, 430, QStringLiteral("128b"), QStringLiteral("128b. Emerytury - renty zagraniczne, do których nie stosuje się art.55 ust.6 ustawy")},
    {128, 428, QStringLiteral("128c"), QStringLiteral("128c. Inne źródła, niewymienione w wierszach od 1 do 7 i w podpolach 128a i 128b")},
    {145, 345, QStringLiteral("145a"), QStringLiteral("145a. Składki na ubezpieczenia społeczne podatnika")},
    {145, 145, QStringLiteral("145"), QStringLiteral("145. Składki na ubezpieczenia społeczne podatnika - w wysokości nieprzekraczającej dochodu")},
    {146, 346, QStringLiteral("146a"), QStringLiteral("146a. Składki na ubezpieczenia społeczne małżonka")},
    {146, 146, QStringLiteral("146"), QStringLiteral("146. Składki na ubezpieczenia społeczne małżonka - w wysokości nieprzekraczającej dochodu")},
    {153, 153, QStringLiteral("153"), QStringLiteral("153. Odsetki od kredytu (pożyczki) mieszkaniowego")},
    {153, 353, QStringLiteral("153a"), QStringLiteral("153a. Część odsetek przypadająca na podatnika")},
    {153, 354, QStringLiteral("153b"), QStringLiteral("153b. Część odsetek przypadająca na małżonka")},
    {157, 157, QStringLiteral("157"), QStringLiteral("157. Wydatki mieszkaniowe odliczane w zeznaniu")},
    {157, 437, QStringLiteral("157a"), QStringLiteral("157a. Część wydatków przypadająca na podatnika")},
    {157, 438, QStringLiteral("157b"), QStringLiteral("157b. Część wydatków przypadająca na małżonka")},
    {161, 461, QStringLiteral("161a"), QStringLiteral("161a. Utrata prawa podatnika do odliczeń z pozarolniczej działalności gospodarczej")},
    {161, 761, QStringLiteral("161b"), QStringLiteral("161b. Utrata prawa podatnika do odliczeń z działów specjalnych produkcji rolnej")},
    {161, 861, QStringLiteral("161c"), QStringLiteral("161c. Utrata prawa podatnika do zwolnienia w specjalnej strefie ekonomicznej")},
    {162, 462, QStringLiteral("162a"), QStringLiteral("162a. Utrata prawa małżonka do odliczeń z pozarolniczej działalności gospodarczej")},
    {162, 762, QStringLiteral("162b"), QStringLiteral("162b. Utrata prawa małżonka do odliczeń z działów specjalnych produkcji rolnej")},
    {162, 862, QStringLiteral("162c"), QStringLiteral("162c. Utrata prawa małżonka do zwolnienia w specjalnej strefie ekonomicznej")},
    {179, 879, QStringLiteral("179a"), QStringLiteral("179a. Dochód podatnika uzyskany za granicą przeliczony na złote")},
    {179, 889, QStringLiteral("179b"), QStringLiteral("179b. Podatek podatnika zapłacony za granicą przeliczony na złote")},
    {179, 179, QStringLiteral("179"), QStringLiteral("179. Podatek zapłacony za granicą - podatnik")},
    {180, 880, QStringLiteral("180a"), QStringLiteral("180a. Dochód małżonka uzyskany za granicą przeliczony na złote")},
    {180, 890, QStringLiteral("180b"), QStringLiteral("180b. Podatek małżonka zapłacony za granicą przeliczony na złote")},
    {180, 180, QStringLiteral("180"), QStringLiteral("180. Podatek zapłacony za granicą - małżonek")},
    {182, 432, QStringLiteral("182a"), QStringLiteral("182a. Składki na ubezpieczenie zdrowotne podatnika ˙Kwota składki na ubezpieczenie zdrowotne podatnika, o którą zmniejsza się podatek, ˙nie może przekroczyć 7,75% podstawy wymiaru tej składki.")},
    {182, 182, QStringLiteral("182"), QStringLiteral("182. Składki na ubezpieczenie zdrowotne podatnika - w wysokości nieprzekraczającej podatku")},
    {183, 433, QStringLiteral("183a"), QStringLiteral("183a. Składki na ubezpieczenie zdrowotne małżonka˙Kwota składki na ubezpieczenie zdrowotne małżonka, o którą zmniejsza się podatek, ˙nie może przekroczyć 7,75% podstawy wymiaru tej składki.")},
    {183, 183, QStringLiteral("183"), QStringLiteral("183. Składki na ubezpieczenie zdrowotne małżonka - w wysokości nieprzekraczającej podatku")},
    {197, 797, QStringLiteral("197a"), QStringLiteral("197a. Zryczałtowany podatek podatnika - art. 30a ust. 1 pkt 1-3 ustawy")},
    {197, 655, QStringLiteral("197b"), QStringLiteral("197b. Zryczałtowany podatek podatnika - pozostałe przychody")},
    {198, 798, QStringLiteral("198a"), QStringLiteral("198a. Zryczałtowany podatek małżonka - art. 30a ust. 1 pkt 1-3 ustawy")},
    {198, 656, QStringLiteral("198b"), QStringLiteral("198b. Zryczałtowany podatek małżonka - pozostałe przychody")},
    {199, 799, QStringLiteral("199a"), QStringLiteral("199a. Przychód, od którego obliczono zryczałtowany podatek podatnika - art. 30a ust. 1 pkt 1-3 ustawy")},
    {199, 657, QStringLiteral("199b"), QStringLiteral("199b. Przychód, od którego obliczono zryczałtowany podatek podatnika - pozostałe przychody")},
    {200, 800, QStringLiteral("200a"), QStringLiteral("200a. Przychód, od którego obliczono zryczałtowany podatek małżonka - art. 30a ust. 1 pkt 1-3 ustawy")},
    {200, 658, QStringLiteral("200b"), QStringLiteral("200b. Przychód, od którego obliczono zryczałtowany podatek małżonka - pozostałe przychody")},
    {201, 801, QStringLiteral("201a"), QStringLiteral("201a. Podatek zapłacony za granicą podatnika - art. 30a ust. 1 pkt 1-3 ustawy")},
    {201, 659, QStringLiteral("201b"), QStringLiteral("201b. Podatek zapłacony za granicą podatnika - pozostałe przychody")},
    {202, 802, QStringLiteral("202a"), QStringLiteral("202a. Podatek zapłacony za granicą małżonka - art. 30a ust. 1 pkt 1-3 ustawy")},
    {202, 660, QStringLiteral("202b"), QStringLiteral("202b. Podatek zapłacony za granicą małżonka - pozostałe przychody")},
    {203, 803, QStringLiteral("203a"), QStringLiteral("203a. Zryczałtowany podatek od innych przychodów podatnika - art. 30a ust. 1 pkt 1-3 ustawy")},
    {203, 661, QStringLiteral("203b"), QStringLiteral("203b. Zryczałtowany podatek od innych przychodów podatnika - pozostałe przychody")},
    {204, 804, QStringLiteral("204a"), QStringLiteral("204a. Zryczałtowany podatek od innych przychodów małżonka - art. 30a ust. 1 pkt 1-3 ustawy")},
    {204, 662, QStringLiteral("204b"), QStringLiteral("204b. Zryczałtowany podatek od innych przychodów małżonka - pozostałe przychody")},
    {308, 308, QStringLiteral("308"), QStringLiteral("308. Numer KRS Organizacji Pożytku Publicznego")},
    {308, 728, QStringLiteral("308a"), QStringLiteral("308a. Nazwa Organizacji Pożytku Publicznego")},
    {309, 809, QStringLiteral("309a"), QStringLiteral("309a. Maksymalna kwota jaką podatnik (i małżonek) chce przekazać dla OPP ")},
    {309, 309, QStringLiteral("309"), QStringLiteral("309. Wnioskowana kwota dla OPP (do 1% podatku)")},
    };
    // The table lives until the program ends, so the reference stays valid between calls. It is
    // shared by all callers and const; a caller that needs a changed list has to work on its own
    // copy.
    return tab;
}

// Sub-boxes come before their printed box, so a box's parts are ready.
const QVector<TPITFormulCalc::TRange>& KolejnoscObliczen() {
    // Ranges include both ends, so a single box is written with the same number twice, as in {335,
    // 335}. Their sequence carries the dependencies: {444, 449} stands before {43, 47}, so the six
    // cost parts are ready when box 44 is reached. Numbers that no range covers are skipped, such
    // as 48 and 49 between {43, 47} and {50, 52}. Some boxes are placed early and covered again by
    // a later range: 548 and 549 come before {545, 575}, and 312 comes before 809 and again within
    // {309, 327}. Merging or sorting the ranges would lose this order.
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 42}, {411, 412}, {413, 414}, {444, 449}, {543, 544}, {548, 549}, {545, 575}, {579, 580}, {576, 583}, {43, 47}, {50, 52}, {453, 454}, {53, 56}, {357, 358}, {57, 58}, {359, 360}, {59, 63}, {64, 64}, {465, 471}, {65, 78}, {382, 383}, {381, 381}, {81, 89}, {491, 496}, {590, 591}, {595, 596}, {592, 622}, {626, 627}, {623, 630}, {90, 94}, {97, 99}, {400, 401}, {100, 103}, {424, 425}, {104, 105}, {506, 507}, {106, 110}, {111, 111}, {512, 518}, {112, 125}, {429, 430}, {428, 428}, {128, 136}, {137, 142}, {335, 335}, {143, 144}, {345, 345}, {145, 145}, {346, 346}, {146, 153}, {353, 354}, {154, 157}, {437, 438}, {158, 160}, {461, 461}, {761, 761}, {861, 861}, {161, 161}, {462, 462}, {762, 762}, {862, 862}, {162, 178}, {879, 879}, {889, 889}, {179, 179}, {880, 880}, {890, 890}, {180, 180}, {181, 181}, {432, 432}, {182, 182}, {433, 433}, {183, 196}, {655, 655}, {797, 797}, {197, 197}, {656, 656}, {798, 798}, {198, 198}, {657, 657}, {799, 799}, {199, 199}, {658, 658}, {800, 800}, {200, 200}, {659, 659}, {801, 801}, {201, 201}, {660, 660}, {802, 802}, {202, 202}, {661, 661}, {803, 803}, {203, 203}, {662, 662}, {804, 804}, {204, 204}, {205, 308}, {728, 728}, {312, 312}, {809, 809}, {309, 327}, {351, 351}, {352, 352}, {328, 330}, {404, 407}, {600, 600}};
    // Not every part precedes its printed box. Parts 353 and 354 are shares of box 153 and follow
    // {146, 153}; 437 and 438 are shares of 157 and follow {154, 157}; 728 follows the range that
    // ends with 308. The order within a group matters as well: 382 and 383 come before 381, which
    // is described as the sources not listed in those two, and income from abroad (879) and the
    // tax on it (889) come before box 179. For the flat-rate boxes the b part comes before the a
    // part, as 655 before 797 before 197.
    return tab;
}

namespace {

// Tab order for a return that includes the spouse. It is a sequence and not a sorted set: 579 and
// 580 come before 76, 335 stands between 142 and 143, and 351 and 352 between 327 and 328. In
// several places a number 500 higher takes the place of the printed box, so Tab stops at 543
// instead of 43 and at 554 instead of 54. These entries keep the distance of kMalzonek between the
// two people: 543 + 47 = 590 and 554 + 47 = 601. Parts such as 444 to 449 are left out, and box 44
// stands for them.
const uint16_t kWspolnie[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 543, 44, 45, 46, 47, 548, 549, 50, 51, 52, 53, 554, 55, 56, 57, 58, 59, 60, 61, 62, 63, 564, 65, 66, 67, 68, 569, 570, 71, 72, 73, 574, 575, 579, 580, 76, 77, 78, 81, 582, 83, 84, 85, 86, 87, 88, 89, 590, 91, 92, 93, 94, 595, 596, 97, 98, 99, 100, 601, 102, 103, 104, 105, 106, 107, 108, 109, 110, 611, 112, 113, 114, 115, 616, 617, 118, 119, 120, 621, 622, 626, 627, 123, 124, 125, 128, 629, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 335, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 353, 354, 154, 155, 156, 157, 437, 438, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 728, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 327, 351, 352, 328, 329, 330};
// Tab order without the spouse's boxes, kept as a list of its own because no simple rule derives
// it from kWspolnie. Section D loses 90 to 136 together with the matching entries from 590 to 629.
// Further on the taxpayer's box is often the odd one of a pair, as 143 without 144, but after 153
// the pattern shifts: 154 stays while 155 goes, and 174 stays while 175 goes. Later whole blocks
// of twelve drop out, such as 223 to 234 and 247 to 258. A box added to kWspolnie has to be
// considered here separately.
const uint16_t kIndywidualnie[] = {1, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 37, 38, 39, 40, 41, 543, 44, 45, 46, 47, 548, 549, 50, 51, 52, 53, 554, 55, 56, 57, 58, 59, 60, 61, 62, 63, 564, 65, 66, 67, 68, 569, 570, 71, 72, 73, 574, 575, 579, 580, 76, 77, 78, 81, 582, 83, 84, 85, 86, 87, 88, 89, 137, 139, 141, 335, 143, 145, 147, 149, 151, 153, 353, 354, 154, 156, 157, 437, 438, 158, 159, 161, 163, 165, 167, 169, 171, 173, 174, 176, 177, 178, 179, 181, 182, 184, 186, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 199, 201, 203, 205, 207, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 283, 284, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294, 307, 308, 728, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 327, 351, 352, 328, 330};

} // namespace

// Picks one of the two lists by bezMalzonka and filters it in a single pass, keeping the order of
// the list. Each of the other flags matters for one list only: samotny is ignored when the
// spouse's boxes are included, and wspolnie3 is ignored when they are not. With (true, true,
// false) the result ends in 326, 328, 330; with (false, false, true) it ends in 327, 351, 352,
// 328, 330.
QVector<uint16_t> KolejnoscPoruszania(bool bezMalzonka, bool samotny, bool wspolnie3) {
    // A new vector for each call, so the result belongs to the caller and changing it does not
    // affect the constant lists or a later call.
    QVector<uint16_t> wynik;
    if (bezMalzonka) {
        // samotny takes out 327, 351 and 352, which stand next to each other in the list, so Tab
        // goes from 326 straight to 328. Box 329 needs no test here because this list does not
        // contain it.
        for (uint16_t n : kIndywidualnie)
            if (!(samotny && (n == 327 || n == 351 || n == 352)))
                wynik.append(n);
    } else {
        // wspolnie3 takes out the single box 329, and Tab then goes from 328 to 330. Boxes 327,
        // 351 and 352 stay in this list whatever samotny says.
        for (uint16_t n : kWspolnie)
            if (!(wspolnie3 && n == 329))
                wynik.append(n);
    }
    // The result is not empty for any combination of flags, since the filters remove at most three
    // boxes, and it starts with box 1 in both cases. The second stop differs: 2 with the spouse, 6
    // without.
    return wynik;
}

} // namespace orv::pit36
