// Linked into every test and fuzz program: a fault of the program that the
// engine or an opening catches aborts there instead of becoming a message,
// so the test or the fuzzer sees it.
#include "foundation/errors/strictchecks.h"

#ifdef ORVPI_STRICT
namespace {
const bool kStrict = (orv::SetStrictChecks(true), true);
} // namespace
#endif
