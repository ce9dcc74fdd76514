#include "returns/returnmodules.h"

#include "returns/pit37/pit37_20.h"

namespace orv {

void RegisterReturnModules() { RegisterPIT37_20(); }

} // namespace orv
