#pragma once
// The rules of the two editor frames of PIT/O, kept apart from the
// widgets so that the frames only bind controls to them: the child-relief
// frame over boxes 41/42 (method code 341, income conditions 441, which
// controls are enabled) and the rehabilitation frame over boxes 19/20
// (medicines above 100 zł a month, three limited expenses of 2 280 zł).
#include "foundation/money/currency.h"

#include <QString>

#include <array>

namespace orv {

class TPITFormulCalc;
class TPolaFormulPITO_20;

// --- child relief (boxes 41, 42) ---

// The income conditions in the order of box 441.
enum TWarunekDochodu : uint8_t { wdMalzonkowie, wdNiezamezny, wdSamotny };

struct TUlgaProrodzinnaDane {
    QString kod341, kod441;
    int n = 0;            // children of this (or the taxpayer's) PIT/O
    int m = 0;            // the smaller with the other spouse's PIT/O
    bool zestawMalzonka = false; // a spouse's PIT/O or a spouse's return in the set
    bool indywidualne = false, wspolne = false, samotny = false, zeZmarlym = false;
    bool drugiPITO = false;
};

struct TUlgaProrodzinnaStan {
    bool samodzielnie = true, mies = false, dzielRowno = false;
    bool dzielRownoDostepny = false;
    bool tytulWarunkowDostepny = false; // the titles of the conditions
    std::array<bool, 3> warunekDostepny{};
    std::array<bool, 3> warunek{};
    bool warunek3Dostepny = false; // the note on different limits of a joint settlement
    bool kwotaTylkoDoOdczytu = false;
    bool panelZolty = false;      // a condition could be marked and none is
};

// What the frame shows for the boxes as they stand.
TUlgaProrodzinnaStan StanUlgiProrodzinnej(const TUlgaProrodzinnaDane& d);
// Box 341 from the method switches; neither checked keeps the code.
QString Kod341(bool samodzielnie, bool mies, bool dzielRowno, const QString& dotychczasowy);
// Box 441: "1" for a condition enabled and checked, else "0".
QString Kod441(const TUlgaProrodzinnaStan& s);
// Checking one condition clears the other two.
void ZaznaczWarunek(TUlgaProrodzinnaStan& s, TWarunekDochodu w, bool zaznaczony);
// The boxes the frame reads for the annex (the taxpayer's PIT/O when a
// spouse's frame has one to show).
TUlgaProrodzinnaDane DaneUlgiProrodzinnej(TPolaFormulPITO_20& pf);
// Writes the codes into the annex and into the other spouse's first PIT/O,
// so that both carry the same method and conditions.
void ZapiszKodyUlgiProrodzinnej(TPolaFormulPITO_20& pf, const QString& kod341, const QString& kod441);

// --- rehabilitation (boxes 19, 20) ---

// The first sub-box of a main box: 880 for 19, 900 for 20; index 0-11 the
// months' medicines, 12 the unlimited expenses, 13-15 the limited ones.
constexpr int PierwszePodpoleRehabilitacji(int glowne) { return glowne * 20 + 500; }
Currency LekiDoOdliczenia(Currency wydane);
Currency LimitowaneDoOdliczenia(Currency wydane);
Currency SumaRehabilitacyjna(const std::array<Currency, 16>& wpisane);
// Box 219/220 from what its sub-boxes hold now; a total of 0 empties it.
// The frame calls it after every save, also after a rejected write, so the
// total is always that of the saved amounts.
void UaktualnijSumeRehabilitacyjna(TPITFormulCalc& pf, int glowne);

} // namespace orv
