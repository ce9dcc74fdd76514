/*
 * Registers eight return modules by one explicit call each; a result such as the false
 * RegisterPIT39_6 gives for a repeated registration is dropped, not passed on.
 */
#include "returns/returnmodules.h"

#include "returns/pit16a/p16a_8.h"
#include "returns/pit28/pit28_18.h"
#include "returns/pit36/pit36_20.h"
#include "returns/pit36l/p36l_10.h"
#include "returns/pit37/pit37_20.h"
#include "returns/pit38/pit38_10.h"
#include "returns/pit39/pit39_6.h"
#include "returns/zap3/zap3_3.h"

namespace orv {

void RegisterReturnModules() {
    RegisterPIT37_20();
    RegisterP28_18();
    RegisterP36L_10();
    RegisterZap3_3();
    RegisterPIT38_10();
    RegisterPIT39_6();
    RegisterP16A_8();
    RegisterPIT36_20();
}

} // namespace orv
