/*
 * Sorts caught exceptions into failures that input can cause and faults of the program, and aborts
 * on the latter while the shared flag g_strict is set. A handler passes what it caught to
 * CheckInputFailure, which asks IsInputFailure and returns when there is nothing to report.
 */
#include "foundation/errors/strictchecks.h"

#include "foundation/errors/errors.h"
#include "foundation/errors/listerror.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace orv {

namespace {
std::atomic<bool> g_strict{false};
} // namespace

void SetStrictChecks(bool on) { g_strict = on; }

bool StrictChecks() { return g_strict; }

bool IsInputFailure(const std::exception_ptr& e) {
    // rethrow_exception must not be given a null pointer.
    if (!e)
        return true;
    try {
        std::rethrow_exception(e);
    } catch (const EListError&) {
        // Caught ahead of its base Exception, whose handler would otherwise take it for an input
        // failure.
        return false;
    } catch (const Exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

void CheckInputFailure(const std::exception_ptr& e, const char* where) {
    if (!g_strict || IsInputFailure(e))
        return;
    std::string kind = "unknown exception", what;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        kind = typeid(x).name();
        what = x.what();
    } catch (...) {
    }
    std::fprintf(stderr, "fault of the program caught in %s: %s: %s\n", where, kind.c_str(), what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace orv
