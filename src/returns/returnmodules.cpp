#include "returns/returnmodules.h"

#include "returns/pit36/pit36_20.h"
#include "returns/pit37/pit37_20.h"

namespace orv {

void RegisterReturnModules() {
    RegisterPIT37_20();
    RegisterPIT36_20();
}

} // namespace orv
