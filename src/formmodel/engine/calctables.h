#pragma once
// Routines over lists of box numbers that the form modules share.
#include <QVector>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace orv {

using TFieldRange = std::pair<uint16_t, uint16_t>;

// Modules answer information code 19 with it.
inline const void* EmptyFieldTable(std::initializer_list<uint16_t>) { return nullptr; }
// Every number of src not in excluded, in order.
QVector<uint16_t> ExcludeFieldNumbers(const QVector<uint16_t>& src, const QVector<uint16_t>& excluded);
// Ranges (upward or downward, both ends included) expanded in order, excluded numbers left out.
void ExpandFieldRanges(const QVector<TFieldRange>& ranges, const QVector<uint16_t>& excluded,
                       QVector<uint16_t>& result);
void AppendFieldNumbers(QVector<uint16_t>& arr, const QVector<uint16_t>& numbers);

} // namespace orv
