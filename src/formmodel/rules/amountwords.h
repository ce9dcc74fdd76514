#pragma once
// Amounts in Polish words, as the payment order writes them:
// "dwa miliony dwieście trzydzieści cztery tysiące pięćset sześćdziesiąt
// siedem zł", the fraction after two spaces ("dwanaście zł  pięćdziesiąt gr").
#include <QString>
#include <QStringView>

#include <cstdint>

namespace orv {

// value written with `decimals` digits after the point; the integer part in
// words followed by unitWord, then (with decimals) the fraction in words
// followed by fractionWord when that is not empty. "minus " before a
// negative value; empty from 1e100 on and for values that are not finite.
QString AmountInWords(uint8_t decimals, const QString& unitWord, const QString& fractionWord,
                      long double value);

// The words of one group of up to three digits with the scale word of its
// position (1 units, 2 thousands, 3 millions, 4 "miliard", 5 "bilion";
// higher positions get no scale word); empty for a group of zeros in a
// higher position.
QString GroupInWords(int groupIndex, QStringView digits);

} // namespace orv
