/*
 * Registers the annex modules through explicit calls, which also make the linker keep their object
 * files. A new annex needs both its header and its call here, or this start-up step passes it
 * over.
 */
#include "annexes/annexmodules.h"

#include "annexes/payment/uspw_2.h"
#include "annexes/pit28a/p28a_15.h"
#include "annexes/pit28b/p28b_13.h"
#include "annexes/pit2k/pit2k_8.h"
#include "annexes/pitb/pitb_13.h"
#include "annexes/pitd/pitd_24.h"
#include "annexes/pitm/pitm_6.h"
#include "annexes/pito/pito_20.h"
#include "annexes/pitz/pitz_5.h"
#include "annexes/pituz/pituz_1.h"
#include "annexes/pitzg/pitzg_5.h"

namespace orv {

void RegisterAnnexModules() {
    RegisterPITO_20();
    RegisterPITD_24();
    RegisterPIT2K_8();
    RegisterPITUZ_1();
    RegisterUSPW_2();
    RegisterP28A_15();
    RegisterP28B_13();
    RegisterPITZG_5();
    RegisterPITB_13();
    RegisterPITM_6();
    RegisterPITZ_5();
}

} // namespace orv
