// The test program may reach no service outside this computer.
#include "efiling/soap/gatewaysettings.h"

namespace {
const bool g_loopbackOnly = [] {
    orv::RequireLoopbackEndpoints(true);
    return true;
}();
} // namespace
