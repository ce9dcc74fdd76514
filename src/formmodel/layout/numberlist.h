#pragma once
// Lists of box numbers such as "1,201..202" or "5..3".
#include <QVector>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace orv {

// Spaces are skipped, a run of digits is a number (at most 5 digits kept,
// read as an unsigned 16-bit value), any other character ends it; "a..b"
// expands inclusively either way. Zero is dropped and a range with a zero
// end adds nothing. Stops once maxCount numbers are out (no limit for
// negative); tooMany, when given, tells whether numbers were left out.
QVector<uint16_t> ExpandNumberList(QStringView text, int maxCount = -1, bool* tooMany = nullptr);

} // namespace orv
