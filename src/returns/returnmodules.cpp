#include "returns/returnmodules.h"

#include "returns/pit37/pit37_20.h"
#include "returns/pit38/pit38_10.h"
#include "returns/pit16a/p16a_8.h"
#include "returns/pit39/pit39_6.h"

namespace orv {

void RegisterReturnModules() {
    RegisterPIT37_20();
    RegisterPIT38_10();
    RegisterPIT39_6();
    RegisterP16A_8();
}

} // namespace orv
