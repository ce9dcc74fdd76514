#pragma once
// The amounts of the PIT/D for 2014 as pure functions, so each rule can be
// checked apart from the form.
#include "foundation/money/currency.h"

namespace orv::pitd {

// Art. 26b ust. 2 pkt 1 (2014): the loan is taken into account up to the
// limit of the year in which the investment was completed (the cost of
// 70 m2 by the announcements of that year); year 0 (unknown) and any year
// from 2011 on take the newest limit.
Currency LimitKredytu(int rokZakonczenia);

// Interest deductible in 2014: the part of the interest B on the loan A
// not spent on non-deductible expenses (C of all expenses D), cut in the
// ratio of the limit to the loan when the loan is above the limit.
Currency OdsetkiDoOdliczenia(Currency kredyt, Currency odsetki, Currency niepodlegajace, Currency wydatki,
                             Currency limit);

// Housing expenses of 2014 up to the limit left from 1992-2013 (the used
// part counts up to the limit).
Currency WydatkiDoLimitu(Currency limit, Currency wykorzystany, Currency wydatki);

// Art. 27a (acquired rights): 30% of the payments into the building
// society, at most 11 340 zł, and the saving limit of 35 910 zł less what
// was used (earlier deductions plus 19% of the 1992-1993 loan interest).
Currency OdliczenieKasaMieszkaniowa(Currency wykorzystany, Currency wplaty, Currency odsetki9293);

inline constexpr int kRokPodatkowy = 2014;

} // namespace orv::pitd
