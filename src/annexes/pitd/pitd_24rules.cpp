/*
 * Works out the amounts of the housing reliefs from plain values, with no access to the form and
 * no state between calls. The calculation routine first takes the loan limit for a year, then
 * passes it on with the loan, interest and expenses. The other two rules stand alone and cut a
 * relief to what is left of its limit.
 */
#include "annexes/pitd/pitd_24rules.h"

#include "returns/kit/formmodule.h"

namespace orv::pitd {

namespace {

// Multiplied then divided on the exact 1/10000 zł, rounded half away
// from zero once at the end.
Currency razyPrzez(Currency a, Currency mnoznik, Currency dzielnik) {
    // Without a positive divisor there is no ratio, so the amount comes back whole.
    if (!Dodatnia(dzielnik))
        return a;
    const long double v = a.toLongDouble() * mnoznik.toLongDouble() / dzielnik.toLongDouble();
    return Currency::fromLongDouble(v);
}

// Integer arithmetic on 1/10000 zł; the remainder is dropped.
Currency procent(Currency a, int p) { return Currency::fromRaw(a.raw() * p / 100); }

} // namespace

Currency LimitKredytu(int rok) {
    if (rok == 0 || rok >= 2011)
        return Currency::fromZl(325990);
    switch (rok) {
    case 2010: return Currency::fromZl(264810);
    case 2009: return Currency::fromZl(243460);
    case 2008: return Currency::fromZl(212870);
    default: return Currency::fromZl(189000);
    }
}

// Loan 400 000, interest 16 000, C 50 000 of D 200 000: 16 000 - 4 000 = 12 000, and with the
// limit 325 990 the result is 9 779.70.
Currency OdsetkiDoOdliczenia(Currency kredyt, Currency odsetki, Currency niepodlegajace, Currency wydatki,
                             Currency limit) {
    Currency b = odsetki;
    if (Dodatnia(niepodlegajace) && Dodatnia(wydatki) && niepodlegajace < wydatki)
        b = odsetki - razyPrzez(odsetki, niepodlegajace, wydatki);
    if (Przekracza(kredyt, limit))
        return razyPrzez(b, limit, kredyt);
    return b;
}

Currency WydatkiDoLimitu(Currency limit, Currency wykorzystany, Currency wydatki) {
    const Currency pozostaly = limit - Mniejsza(wykorzystany, limit);
    return Mniejsza(wydatki, pozostaly);
}

// Payments of 40 000 give 12 000, cut to 11 340. With 30 000 used and interest of 10 000, 31 900
// is taken and 4 010 remains, which is the result.
Currency OdliczenieKasaMieszkaniowa(Currency wykorzystany, Currency wplaty, Currency odsetki9293) {
    const Currency limit = Currency::fromZl(35910);
    const Currency odliczenie = Mniejsza(procent(wplaty, 30), Currency::fromZl(11340));
    const Currency uzyty = Mniejsza(wykorzystany + procent(odsetki9293, 19), limit);
    return Mniejsza(odliczenie, limit - uzyty);
}

} // namespace orv::pitd
