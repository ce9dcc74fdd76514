#pragma once
// Errors of the program's lists: an index outside the list and a refused
// duplicate. Both are failures of the caller, reported with a Polish text.
#include "foundation/errors/errors.h"

namespace orv {

class EListError : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] void raiseListIndexError(qsizetype index);
[[noreturn]] void raiseListError(const QString& message);

} // namespace orv
