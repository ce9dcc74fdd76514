#include "annexes/annexmodules.h"

#include "annexes/pito/pito_20.h"

namespace orv {

void RegisterAnnexModules() {
    RegisterPITO_20();
}

} // namespace orv
