#pragma once
// zlib streams (header and Adler-32) as the program stores them: written at
// the best compression, read back whole but never beyond a size the caller
// names, so damaged or hostile data cannot make us allocate without end.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace orv {

// Nothing when zlib fails (it can only run out of memory here).
std::optional<QByteArray> DeflateBest(QByteArrayView data);
// Appends the inflated bytes to out; false for a damaged or cut stream and
// for one that inflates beyond maxSize (out is then unchanged).
bool InflateBounded(QByteArrayView stored, QByteArray& out, qint64 maxSize);

} // namespace orv
