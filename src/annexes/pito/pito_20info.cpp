// PIT/O formatting of typed identifiers, the information routine with its
// tables, the edit hook and the registration of the module.
#include "annexes/pito/pito_20.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/identifiers.h"

namespace orv {

// Supplies the non-calculating side of the PIT/O annex module: box formatting, descriptive data,
// sub-box and ordering tables, and choice of editor frames. RegisterPITO_20 puts the routines into
// one TFormModuleDef and hands it over, after which control arrives through those function
// pointers. InfoProcOldPITO_20 answers constant queries without a form and, given a PITO_20
// calculator, passes the tables and orders built here to that calculator's Tworz... methods. Box
// numbers tie the parts together: a sub-box in the sub-box table also has to fall inside a range
// of the calculation order, ahead of the box it feeds.
const char kPITOSymbol[] = "PITO_20";

namespace {

// Each row gives the parent box, the number of a box shown under it, its short label and its
// caption. A row whose two numbers are equal is the parent itself, placed last after its inputs:
// 11 lists 211 and then 11, and 41 lists 541, 241 and then 41. Boxes 60, 61, 80 and 81 have no
// such closing row; they split into four components instead, numbered parent plus 200, 300, 400
// and 500, so 60 gives 260, 360, 460 and 560.
const QVector<TPITFormulCalc::TRTabPodpol>& TabPodpol() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls don't construct the strings again. Nothing in a row may depend on a
    // particular form, because all forms share this one table.
    static const QVector<TPITFormulCalc::TRTabPodpol> tab = {
        {11, 211, QStringLiteral("11a"), QStringLiteral("11a. Suma darowizn podatnika przekazanych organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy wpisać w części D na drugiej stronie PIT/O)")},
        {11, 11, QStringLiteral("11"), QStringLiteral("11. Suma ww. darowizn podatnika możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu podatnika)")},
        {13, 213, QStringLiteral("13a"), QStringLiteral("13a. Suma darowizn podatnika przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy wpisać w części D na drugiej stronie PIT/O)")},
        {13, 13, QStringLiteral("13"), QStringLiteral("13. Suma ww. darowizn podatnika możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu podatnika pomniejszonej o kwotę z poz.11)")},
        {15, 215, QStringLiteral("15a"), QStringLiteral("15a. Suma darowizn podatnika przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy wpisać w części D na drugiej stronie PIT/O)")},
        {15, 15, QStringLiteral("15"), QStringLiteral("15. Suma ww. darowizn podatnika możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu podatnika pomniejszonej o kwoty z poz.11 i 13)")},
        {12, 212, QStringLiteral("12a"), QStringLiteral("12a. Suma darowizn małżonka przekazanych organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy wpisać w części D na drugiej stronie PIT/O)")},
        {12, 12, QStringLiteral("12"), QStringLiteral("12. Suma ww. darowizn małżonka możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu małżonka)")},
        {14, 214, QStringLiteral("14a"), QStringLiteral("14a. Suma darowizn małżonka przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy także wymienić w części D na drugiej stronie PIT/O)")},
        {14, 14, QStringLiteral("14"), QStringLiteral("14. Suma ww. darowizn małżonka możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu małżonka pomniejszonej o kwotę z poz.12)")},
        {16, 216, QStringLiteral("16a"), QStringLiteral("16a. Suma darowizn małżonka przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy˙(UWAGA! Kwoty poszczególnych darowizn należy także wymienić w części D na drugiej stronie PIT/O)")},
        {16, 16, QStringLiteral("16"), QStringLiteral("16. Suma ww. darowizn małżonka możliwa do odliczenia˙(kwota nie może przekroczyć kwoty stanowiącej 6% dochodu małżonka pomniejszonej o kwoty z poz.12 i 14)")},
        {17, 217, QStringLiteral("17a"), QStringLiteral("17a. Suma darowizn podatnika wynikających z odrębnych ustaw˙(UWAGA! Kwoty poszczególnych darowizn należy wpisać w części D na drugiej stronie PIT/O)")},
        {17, 17, QStringLiteral("17"), QStringLiteral("17. Suma ww. darowizn podatnika możliwa do odliczenia˙(kwota nie może przekroczyć kwoty dochodu podatnika po odliczeniach kwot z wiersza 1)")},
        {60, 260, QStringLiteral("D.1.10a"), QStringLiteral("D.1.10a. Darowizna podatnika przekazana organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy.")},
        {60, 360, QStringLiteral("D.1.10b"), QStringLiteral("D.1.10b. Darowizna podatnika przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy.")},
        {60, 460, QStringLiteral("D.1.10c"), QStringLiteral("D.1.10c. Darowizna podatnika przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy.")},
        {60, 560, QStringLiteral("D.1.10d"), QStringLiteral("D.1.10d. Darowizna podatnika wynikająca z odrębnych ustaw.")},
        {61, 261, QStringLiteral("D.1.11a"), QStringLiteral("D.1.11a. Darowizna małżonka przekazana organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy.")},
        {61, 361, QStringLiteral("D.1.11b"), QStringLiteral("D.1.11b. Darowizna małżonka przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy.")},
        {61, 461, QStringLiteral("D.1.11c"), QStringLiteral("D.1.11c. Darowizna małżonka przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy.")},
        {61, 561, QStringLiteral("D.1.11d"), QStringLiteral("D.1.11d. Darowizna małżonka wynikająca z odrębnych ustaw.")},
        {80, 280, QStringLiteral("D.2.10a"), QStringLiteral("D.2.10a. Darowizna podatnika przekazana organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy.")},
        {80, 380, QStringLiteral("D.2.10b"), QStringLiteral("D.2.10b. Darowizna podatnika przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy.")},
        {80, 480, QStringLiteral("D.2.10c"), QStringLiteral("D.2.10c. Darowizna podatnika przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy.")},
        {80, 580, QStringLiteral("D.2.10d"), QStringLiteral("D.2.10d. Darowizna podatnika wynikająca z odrębnych ustaw.")},
        {81, 281, QStringLiteral("D.2.11a"), QStringLiteral("D.2.11a. Darowizna małżonka przekazana organizacjom na prowadzoną przez nie działalność pożytku publicznego˙w sferze zadań publicznych, o których mowa w art.26 ust.1 pkt 9 lit. a ustawy.")},
        {81, 381, QStringLiteral("D.2.11b"), QStringLiteral("D.2.11b. Darowizna małżonka przekazana na cele kultu religijnego,˙o których mowa w art.26 ust.1 pkt 9 lit. b ustawy.")},
        {81, 481, QStringLiteral("D.2.11c"), QStringLiteral("D.2.11c. Darowizna małżonka przekazana na cele krwiodawstwa,˙o których mowa w art.26 ust.1 pkt 9 lit. c ustawy.")},
        {81, 581, QStringLiteral("D.2.11d"), QStringLiteral("D.2.11d. Darowizna małżonka wynikająca z odrębnych ustaw.")},
        {99, 299, QStringLiteral("E.1.7a"), QStringLiteral("E.1.7a. Kwota ulgi wykazana przez małżonka w osobnym zeznaniu.")},
        {99, 99, QStringLiteral("E.1.7"), QStringLiteral("E.1.7. Przysługujące odliczenie z tytułu ulgi na dzieci.")},
        {109, 309, QStringLiteral("E.2.7a"), QStringLiteral("E.2.7a. Kwota ulgi wykazana przez małżonka w osobnym zeznaniu.")},
        {109, 109, QStringLiteral("E.2.7"), QStringLiteral("E.2.7. Przysługujące odliczenie z tytułu ulgi na dzieci.")},
        {119, 319, QStringLiteral("E.3.7a"), QStringLiteral("E.3.7a. Kwota ulgi wykazana przez małżonka w osobnym zeznaniu.")},
        {119, 119, QStringLiteral("E.3.7"), QStringLiteral("E.3.7. Przysługujące odliczenie z tytułu ulgi na dzieci.")},
        {129, 329, QStringLiteral("E.4.7a"), QStringLiteral("E.4.7a. Kwota ulgi wykazana przez małżonka w osobnym zeznaniu.")},
        {129, 129, QStringLiteral("E.4.7"), QStringLiteral("E.4.7. Przysługujące odliczenie z tytułu ulgi na dzieci.")},
        {139, 339, QStringLiteral("E.5.7a"), QStringLiteral("E.5.7a. Kwota ulgi wykazana przez małżonka w osobnym zeznaniu.")},
        {139, 139, QStringLiteral("E.5.7"), QStringLiteral("E.5.7. Przysługujące odliczenie z tytułu ulgi na dzieci.")},
        {18, 218, QStringLiteral("18a"), QStringLiteral("18a. Suma darowizn małżonka wynikających z odrębnych ustaw˙(UWAGA! Kwoty poszczególnych darowizn należy także wymienić w części D na drugiej stronie PIT/O)")},
        {18, 18, QStringLiteral("18"), QStringLiteral("18. Suma ww. darowizn małżonka możliwa do odliczenia˙(kwota nie może przekroczyć kwoty dochodu małżonka po odliczeniach kwot z wiersza 1)")},
        {19, 219, QStringLiteral("19a"), QStringLiteral("19a. Wydatki podatnika na cele rehabilitacyjne oraz wydatki związane˙z ułatwieniem wykonywania czynności życiowych")},
        {19, 19, QStringLiteral("19"), QStringLiteral("19. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu podatnika ˙po odliczeniach darowizn z wierszy od 1 do 2")},
        {20, 220, QStringLiteral("20a"), QStringLiteral("20a. Wydatki małżonka na cele rehabilitacyjne oraz wydatki związane˙z ułatwieniem wykonywania czynności życiowych")},
        {20, 20, QStringLiteral("20"), QStringLiteral("20. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu małżonka ˙po odliczeniach darowizn z wierszy od 1 do 2")},
        {21, 221, QStringLiteral("21a"), QStringLiteral("21a. Zwrot nienależnie pobranych świadczeń, które˙uprzednio zwiększyły dochód podatnika podlegający˙opodatkowaniu (w kwotach uwzględniających podatek),˙jeżeli nie zostały one potrącone przez płatnika")},
        {21, 21, QStringLiteral("21"), QStringLiteral("21. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu podatnika ˙po odliczeniach z wierszy od 1 do 3")},
        {22, 222, QStringLiteral("22a"), QStringLiteral("22a. Zwrot nienależnie pobranych świadczeń, które˙uprzednio zwiększyły dochód małżonka podlegający˙opodatkowaniu (w kwotach uwzględniających podatek),˙jeżeli nie zostały one potrącone przez płatnika")},
        {22, 22, QStringLiteral("22"), QStringLiteral("22. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu małżonka ˙po odliczeniach z wierszy od 1 do 3")},
        {25, 225, QStringLiteral("25a"), QStringLiteral("25a. Wydatki podatnika z tytułu użytkowania sieci Internet")},
        {25, 25, QStringLiteral("25"), QStringLiteral("25. Wydatki podatnika możliwe do odliczenia˙(do wysokości 760 zł rocznie nie więcej ˙niż kwota dochodu podatnika po odliczeniach z wierszy od 1 do 4)")},
        {26, 226, QStringLiteral("26a"), QStringLiteral("26a. Wydatki małżonka z tytułu użytkowania sieci Internet")},
        {26, 26, QStringLiteral("26"), QStringLiteral("26. Wydatki małżonka możliwe do odliczenia˙(do wysokości 760 zł rocznie nie więcej ˙niż kwota dochodu małżonka po odliczeniach z wierszy od 1 do 4)")},
        {27, 227, QStringLiteral("27a"), QStringLiteral("27a. Wydatki podatnika na nabycie nowych technologii")},
        {27, 27, QStringLiteral("27"), QStringLiteral("27. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu podatnika ˙po odliczeniach z wierszy od 1 do 5")},
        {28, 228, QStringLiteral("28a"), QStringLiteral("28a. Wydatki małżonka na nabycie nowych technologii")},
        {28, 28, QStringLiteral("28"), QStringLiteral("28. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu małżonka ˙po odliczeniach z wierszy od 1 do 5")},
        {29, 229, QStringLiteral("29a"), QStringLiteral("29a. Kwota wpłat podatnika na indywidualne konto zabezpieczenia emerytalnego (IKZE)")},
        {29, 29, QStringLiteral("29"), QStringLiteral("29. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu podatnika ˙po odliczeniach z wierszy od 1 do 6")},
        {30, 230, QStringLiteral("30a"), QStringLiteral("30a. Kwota wpłat małżonka na indywidualne konto zabezpieczenia emerytalnego (IKZE)")},
        {30, 30, QStringLiteral("30"), QStringLiteral("30. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu małżonka ˙po odliczeniach z wierszy od 1 do 6")},
        {32, 232, QStringLiteral("32a"), QStringLiteral("32a. Inne ulgi podatnika, niewymienione w wierszach od 1 do 7")},
        {32, 32, QStringLiteral("32"), QStringLiteral("32. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu podatnika ˙po odliczeniach z wierszy od 1 do 7")},
        {33, 233, QStringLiteral("33a"), QStringLiteral("33a. Inne ulgi małżonka, niewymienione w wierszach od 1 do 7")},
        {33, 33, QStringLiteral("33"), QStringLiteral("33. Kwota możliwa do odliczenia˙- ograniczona do wysokości dochodu małżonka ˙po odliczeniach z wierszy od 1 do 7")},
        {36, 236, QStringLiteral("36a"), QStringLiteral("36a. Kwota ulgi podatnika za wyszkolenie uczniów ˙lub z tytułu zatrudnienia pracowników˙w celu przygotowania zawodowego, przyznana na podstawie decyzji")},
        {36, 36, QStringLiteral("36"), QStringLiteral("36. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu składki zdrowotnej")},
        {37, 237, QStringLiteral("37a"), QStringLiteral("37a. Kwota ulgi małżonka za wyszkolenie uczniów ˙lub z tytułu zatrudnienia pracowników˙w celu przygotowania zawodowego, przyznana na podstawie decyzji")},
        {37, 37, QStringLiteral("37"), QStringLiteral("37. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu składki zdrowotnej")},
        {38, 238, QStringLiteral("38a"), QStringLiteral("38a. Składki podatnika na ubezpieczenia społeczne opłacone ˙przez osobę prowadzącą gospodarstwo domowe ˙z tytułu zawarcia umowy aktywizacyjnej z osobą bezrobotną")},
        {38, 38, QStringLiteral("38"), QStringLiteral("38. Kwota składek możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wiersza 1")},
        {39, 239, QStringLiteral("39a"), QStringLiteral("39a. Składki małżonka na ubezpieczenia społeczne opłacone ˙przez osobę prowadzącą gospodarstwo domowe ˙z tytułu zawarcia umowy aktywizacyjnej z osobą bezrobotną")},
        {39, 39, QStringLiteral("39"), QStringLiteral("39. Kwota składek możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wiersza 1")},
        {41, 541, QStringLiteral("41a"), QStringLiteral("41a. Kwota ulgi odliczona przez małżonka / drugiego opiekuna ˙z tytułu opieki nad tymi samymi dziećmi w pokrywającym się z podatnikiem okresie.")},
        {41, 241, QStringLiteral("41b"), QStringLiteral("41b. Maksymalna kwota ulgi podatnika na dzieci")},
        {41, 41, QStringLiteral("41"), QStringLiteral("41. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy 1, 2, 4 i 5")},
        {42, 242, QStringLiteral("42a"), QStringLiteral("42a. Maksymalna kwota ulgi małżonka na dzieci")},
        {42, 42, QStringLiteral("42"), QStringLiteral("42. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy 1, 2, 4 i 5")},
        {43, 243, QStringLiteral("43a"), QStringLiteral("43a. Ulga podatnika, o której mowa w art.27g ustawy˙- obliczona przez podatnika zgodnie z art.27g ustawy")},
        {43, 43, QStringLiteral("43"), QStringLiteral("43. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy 1 i 2")},
        {44, 244, QStringLiteral("44a"), QStringLiteral("44a. Ulga małżonka, o której mowa w art.27g ustawy˙- obliczona przez małżonka zgodnie z art.27g ustawy")},
        {44, 44, QStringLiteral("44"), QStringLiteral("44. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy 1 i 2")},
        {46, 246, QStringLiteral("46a"), QStringLiteral("46a. Inne ulgi od podatku podatnika, niewymienione w wierszach od 1 do 4")},
        {46, 46, QStringLiteral("46"), QStringLiteral("46. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy od 1,2 i 4")},
        {47, 247, QStringLiteral("47a"), QStringLiteral("47a. Inne ulgi od podatku małżonka, niewymienione w wierszach od 1 do 4")},
        {47, 47, QStringLiteral("47"), QStringLiteral("47. Kwota ulgi możliwa do odliczenia˙- nie więcej niż kwota podatku po odliczeniu ˙składki zdrowotnej i odliczeń z wierszy od 1,2 i 4")},
    };
    return tab;
}

// Entered amounts before their deductible box, part D before part B,
// part E before the child relief.
const QVector<TPITFormulCalc::TRange>& KolejnoscObliczen() {
    // Ranges include both ends, so {4, 4} is a single box, and here 4 comes ahead of 3. Follow a
    // part D donation: 260 lies in {251, 281}, its parent 60 in {51, 81}, the total 211 in {211,
    // 218} and the deductible amount 11 in {11, 18}; swapping any two of these ranges would make a
    // later box read a stale amount. In the same way 299 precedes 99, which precedes 241 and 41.
    // The spans in the 200s, 300s, 400s and 500s for part D mirror 51-81 and are wider than the
    // sub-boxes in the table.
    static const QVector<TPITFormulCalc::TRange> tab = {
        {1, 2},     {201, 202}, {203, 204}, {4, 4},     {3, 3},     {5, 10},    {251, 281}, {351, 381},
        {451, 481}, {551, 581}, {51, 81},   {291, 340}, {91, 140},  {211, 218}, {11, 18},   {219, 220},
        {19, 20},   {221, 222}, {21, 22},   {225, 225}, {25, 25},   {226, 226}, {26, 26},   {227, 228},
        {27, 28},   {229, 230}, {29, 30},   {31, 31},   {232, 233}, {32, 33},   {34, 35},   {236, 237},
        {36, 37},   {238, 239}, {38, 39},   {40, 40},   {541, 541}, {241, 242}, {41, 42},   {243, 244},
        {43, 44},   {45, 45},   {246, 247}, {46, 47},   {48, 49}};
    return tab;
}

// Builds the order in which the cursor visits the boxes: first a full list in visiting order, then
// a set of boxes to leave out, then a copy of the list without them. The result depends on the
// return the annex belongs to and on the sheet number, so it is computed afresh on each call,
// unlike the two static tables above.
QVector<uint16_t> KolejnoscPoruszania(TPolaFormulPITO_20& pf) {
    QVector<uint16_t> base;
    for (int n = 1; n <= 49; ++n)
        base << uint16_t(n);
    // The two blocks of part D have the same shape twenty numbers apart: 51, 52, 54-61 and 71, 72,
    // 74-81. Numbers 53 and 73 are not stops, which is why neither block is a single loop.
    for (int n : {51, 52})
        base << uint16_t(n);
    for (int n = 54; n <= 61; ++n)
        base << uint16_t(n);
    for (int n : {71, 72})
        base << uint16_t(n);
    for (int n = 74; n <= 81; ++n)
        base << uint16_t(n);
    // Five blocks of ten boxes start at 91, 101, 111, 121 and 131. Offsets 6 and 5 are swapped on
    // purpose, so the first block runs 91, 92, 93, 94, 95, 97, 96, 98, 99, 100; a plain counting
    // loop would lose that swap.
    for (int k = 0; k < 5; ++k)
        for (int d : {0, 1, 2, 3, 4, 6, 5, 7, 8, 9})
            base << uint16_t(91 + 10 * k + d);
    // A set lets the conditions below overlap freely: 28 and 42, for instance, are inserted by two
    // of them when jestP28 is set, with no effect on the outcome.
    QSet<int> bez;
    const bool p3637 = pf.jestP36 || pf.jestP37;
    // The spouse's boxes drop out in two cases: a P36 or P37 return that is not joint, and any P28
    // return, whatever czyPitWspolny says. With none of the three return flags set they all stay
    // in the order.
    if ((p3637 && !pf.czyPitWspolny) || pf.jestP28) {
        for (int n : {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 33, 35, 37, 39, 42, 44, 47, 49, 61, 81})
            bez.insert(n);
        // Offsets 5, 7 and 9 are 96, 98 and 100 in the first block and 136, 138 and 140 in the
        // last. These have to be the same offsets as in the base list; renumbering a block means
        // changing both places.
        for (int k = 0; k < 5; ++k)
            for (int d : {5, 7, 9})
                bez.insert(91 + 10 * k + d);
    }
    // Adds to the spouse's boxes already removed above: the new technologies deduction, the child
    // relief in 41 and 42 and the whole of part E, 91-140, go as well.
    if (pf.jestP28) {
        for (int n : {27, 28, 40, 41, 42, 241, 242, 244})
            bez.insert(n);
        for (int n = 91; n <= 140; ++n)
            bez.insert(n);
    }
    // Box 4 holds the sheet number that opis prints after "PIT/O nr". From the second sheet on, 3
    // and 5-49 are skipped, so the cursor goes 1, 2, 4 and then straight to 51. Box 4 itself has
    // to stay reachable, since it is what decides this.
    if (pf.GetNumer(4) > 1) {
        bez.insert(3);
        for (int n = 5; n <= 49; ++n)
            bez.insert(n);
    }
    QVector<uint16_t> tab;
    // Filtering the base list, rather than building from the set, keeps the visiting order; QSet
    // has no defined iteration order.
    for (uint16_t n : base)
        if (!bez.contains(n))
            tab << n;
    return tab;
}

// Composes the caption of one sheet from boxes 4, 5, 6, 8 and 9, which TworzOpis then receives for
// kInfoDefCaption. With box 4 = 2 it starts "PIT/O nr 2, " and goes on with boxes 5 and 6.
QString opis(TPITFormulCalc& pf) {
    QString t = QStringLiteral("PIT/O nr ") + pf.GetTekst(4) + QStringLiteral(", ") + pf.GetTekst(5) + u' ' +
                pf.GetTekst(6) + u' ';
    // Box 8 is added when it differs from box 5, ignoring letter case, so the same text in both is
    // printed once. Box 9 follows either way. If 5 is filled and 8 is empty they count as
    // different, and just an extra space is added.
    if (pf.GetTekst(5).toUpper() != pf.GetTekst(8).toUpper())
        t += pf.GetTekst(8) + u' ';
    return t + pf.GetTekst(9);
}

// Fills one box of a pair of identifier markers: "01" when the identifier in box identyfikator is
// of kind rodzaj, empty text otherwise. SetWynikTekst takes no box number, so n must be the box
// now being formatted and para its partner.
void znacznikIdentyfikatora(TPITFormulCalc& pf, int n, int para, int identyfikator, uint8_t rodzaj) {
    // When either box of the pair is already filled, no result is set at all, so an existing mark
    // is not replaced by a derived one. The derived value is thus a default for a pair that is
    // still blank.
    if (!pf.GetPuste(n) || !pf.GetPuste(para))
        return;
    pf.SetWynikTekst(TaxIdKind(pf.GetTekst(identyfikator)) == rodzaj ? QStringLiteral("01") : QString());
}

} // namespace

// Formatting step for a single box, chosen by nrPola. A box without a case here gets no result
// from this routine and keeps its ordinary form; a null calculator ends the call before anything
// is read.
void FormatowaniePITO_20(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    switch (nrPola) {
    case 1:
    case 2:
        // Kind 2 is the NIP, the one kind that is rewritten with FormatNIP. Text of another kind,
        // including an incomplete entry that is not recognised as a NIP, is left as typed.
        if (TaxIdKind(pf.GetTekst(nrPola)) == 2) {
            QString nip;
            FormatNIP(pf.GetTekst(nrPola), 0, nip);
            pf.SetWynikTekst(nip);
        }
        break;
    // Markers 201 and 202 belong to the identifier in box 1, 203 and 204 to the one in box 2.
    // Within each pair the odd number stands for kind 3 and the even one for kind 2. Both calls of
    // a pair have to name each other as partner, or one marker could be set while the other is
    // already filled.
    case 201: znacznikIdentyfikatora(pf, 201, 202, 1, 3); break;
    case 202: znacznikIdentyfikatora(pf, 202, 201, 1, 2); break;
    case 203: znacznikIdentyfikatora(pf, 203, 204, 2, 3); break;
    case 204: znacznikIdentyfikatora(pf, 204, 203, 2, 2); break;
    default: break;
    }
}

// Answers the numbered queries about the module in two stages. The first switch needs no form and
// works with a null PolaFormul; the second needs a PITO_20 calculator. A number handled in the
// first switch never reaches the second, so a form-dependent answer must not be put under a code
// already used above, a clash the compiler does not report across two switches.
QVariant InfoProcOldPITO_20(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    switch (Nr) {
    case 0: return QStringLiteral("01");
    case kInfoProjectSymbol:
    case kInfoFileName: return QString::fromLatin1(kPITOSymbol);
    case kInfoFamily: return QStringLiteral("PITO");
    case 3: return QStringLiteral("PIT/O(20)(za 2014r)");
    case kInfoCaption:
        return QStringLiteral("PIT/O(20)(za 2014r) Informacja o odliczeniach od dochodu (przychodu) i od podatku w "
                              "roku podatkowym");
    case kInfoTopicGroup: return QStringLiteral("01. US - Urząd skarbowy");
    case kInfoTopicSubgroup: return QStringLiteral("Podatek dochodowy - PIT\\Załączniki");
    case kInfoRank: return 200;
    case 23: return 0; // the previous edition (PITO_19) carries nothing over
    case 28: return 3;
    default: break;
    }
    // From here on the answer depends on a concrete form. Without a matching calculator a refresh
    // request gets 0 and any other query an invalid QVariant, whereas an unknown query with a
    // calculator present gets 0 from the default branch below.
    auto* pf = ModuleCalc<TPolaFormulPITO_20>(PolaFormul);
    if (!pf)
        return Nr == kInfoRefreshVars ? QVariant(0) : QVariant();
    switch (Nr) {
    case 10: return int(pf->Data_Rok(3));
    case kInfoDefCaption: return pf->TworzOpis(opis(*pf));
    // The calculation order is given as ranges and the cursor order as a flat list of box numbers,
    // hence the two different builder methods. The cursor order is recomputed at each query so
    // that it follows the return flags and box 4.
    case kInfoCalcOrder: return pf->TworzTabKolejnosci(KolejnoscObliczen());
    case kInfoTabOrder: return pf->TworzTabKolejnosci2(KolejnoscPoruszania(*pf));
    case kInfoSubFields: return pf->TworzTabPodpol(TabPodpol());
    // The module variables are refreshed when FirstRefreshModuleVars is set and skipped otherwise;
    // the caller gets 0 in both cases and cannot tell from the result which one happened.
    case kInfoRefreshVars:
        if (pf->FirstRefreshModuleVars)
            RefreshModuleVarsPITO_20(*pf);
        return 0;
    default: (void)NrPola; return 0;
    }
}

// Hook for the editor: picks a special frame for some boxes and decides whether the automatic
// sub-box frame is held back. A null result means that this module does not step in, HookHandled()
// that it has dealt with the request.
void* InfoProcPITO_20(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                      TFormulField* field) {
    // The cast also gives null for a null formulCalc, so one test covers a missing calculator and
    // one of another form.
    auto* pf = dynamic_cast<TPolaFormulPITO_20*>(formulCalc);
    if (!field || !pf)
        return nullptr;
    // toInt gives 0 for a symbol that is not a number. Zero matches none of the listed boxes, but
    // it does satisfy n <= 50 further down and so counts as a box of the first part on later
    // sheets.
    const int n = field->Symbol().toInt();
    switch (id) {
    case kHookEditorFrame:
        // The special frames belong to the first sheet: later sheets do not use 5-49, as the
        // cursor order shows. Rehabilitation expenses in 19 and 20 share one frame class and the
        // child relief in 41 and 42 another, with field telling the frame which of the two boxes
        // it serves.
        if (pf->nrPITO != 1)
            return nullptr;
        if (n == 19 || n == 20)
            return CreateFieldFrame(QStringLiteral("TFrame_RehabilitacyjneField_2014"), formulWindow, formulCalc,
                                    editManager, field);
        if (n == 41 || n == 42)
            return CreateFieldFrame(QStringLiteral("TFrame_UlgaProrodzinna_2014"), formulWindow, formulCalc,
                                    editManager, field);
        return nullptr;
    case kHookNoAutoSubFrame: {
        // On the second and later sheets the sub-box frames of boxes up to 50 are held back, in
        // line with the cursor order that skips them there. Part D boxes such as 60 or 81 pass
        // through to the final null and keep their frames.
        if (n <= 50 && pf->nrPITO >= 2)
            return HookHandled();
        // These are the five part E boxes whose sub-box is the relief the spouse shows in a
        // separate return: 299 for 99, up to 339 for 139.
        if (n == 99 || n == 109 || n == 119 || n == 129 || n == 139) {
            TPolaFormulPITO_20* g = pf->DajGlownyPITO();
            // Box 341 is read from the main sheet, whichever sheet is being edited, and a missing
            // main sheet counts as not automatic. The comparison is between texts, not numbers:
            // empty and "1" sort before "2" and fail, "2" and "3" pass. Trimming matters because a
            // leading space would sort before any digit.
            const bool automat = g && g->GetTekst(341).trimmed() >= QStringLiteral("2");
            // All three conditions must hold for the frame to open: the return is not joint,
            // DajDrugiPITO(1) finds no second annex, and box 341 passes the test above. If one
            // fails, the frame is held back.
            const bool oferuj = !pf->czyPitWspolny && !pf->DajDrugiPITO(1) && automat;
            return oferuj ? nullptr : HookHandled();
        }
        return nullptr;
    }
    default: return nullptr;
    }
}

// Registers the module and then its default box parameters, returning false if the registration is
// refused. No symbol is set in def; InfoProcOldPITO_20 reports it from kPITOSymbol, the same
// constant that keys the defaults below, so the two cannot drift apart.
bool RegisterPITO_20() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITO_20;
    def.Formatowanie = FormatowaniePITO_20;
    def.InfoProcOld = InfoProcOldPITO_20;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITO_20>;
    def.InfoProc = InfoProcPITO_20;
    def.AutoWchodzenieWPodpola = true;
    // A refused registration ends here, so no defaults are added for a module that was not
    // accepted.
    if (!RegisterReturnModule(def))
        return false;
    // The rehabilitation totals are made on demand (the layout has no such
    // boxes); they are amounts to the grosz. The defaults registered with
    // the module for boxes 840-875 are left out: no box of the form uses them.
    static const int sumy[] = {219, 220};
    // Both totals, 219 for the taxpayer and 220 for the spouse, get the same parameters. DECIMAL
    // and ROUND have to agree: two decimal places go with rounding to 0.01.
    AddDefaultParams(QString::fromLatin1(kPITOSymbol), sumy,
                     {{QStringLiteral("DATATYPE"), QVariant(1)},
                      {QStringLiteral("DECIMAL"), QVariant(2)},
                      {QStringLiteral("ROUND"), QVariant(0.01)}});
    return true;
}

} // namespace orv
