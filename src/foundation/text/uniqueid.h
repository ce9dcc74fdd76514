#pragma once
// Identifiers unique within the run and across runs: the process id, the
// current local date and time as a day number with ten decimals (decimal
// comma, as the program writes numbers) and a running counter, e.g.
// "4711-46012,5208333333-0".
#include <QString>

namespace orv {

// Joined by "-"; each call takes the next value of its own counter.
QString UniqueId();
// The same text from a second counter, without the dashes when withDashes
// is false.
QString UniqueIdText(bool withDashes);

} // namespace orv
