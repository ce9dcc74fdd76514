#include "annexes/annexmodules.h"

namespace orv {

void RegisterAnnexModules() {}

} // namespace orv
