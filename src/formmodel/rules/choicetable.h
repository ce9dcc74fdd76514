#pragma once
// Choice tables: the lists of values a box offers. Row 0 is a title row
// (empty value, the table's title, kind 2); data rows have kind 0.
#include <QString>
#include <QVector>

#include <cstdint>

namespace orv {

struct TRTabWyboru {
    QString w;     // value or code written into the box
    QString o;     // description shown
    uint8_t d = 0; // row kind; kCaptionRow marks the list's caption
};

constexpr uint8_t kCaptionRow = 2;
// A table holds at most this many rows, its title row included.
constexpr int kMaxChoiceRows = 10001;

using TTabWyboruDyn = QVector<TRTabWyboru>;

} // namespace orv
