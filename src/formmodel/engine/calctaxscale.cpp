/*
 * Computes the tax through a routine shared by the whole program, which can be replaced under a
 * lock.
 */
#include "formmodel/engine/calctaxscale.h"

#include <mutex>

namespace orv {

namespace {
std::mutex g_lock;
TTaxScaleRoutine& routine() {
    static TTaxScaleRoutine r;
    return r;
}
} // namespace

void SetTaxScaleRoutine(TTaxScaleRoutine r) {
    std::lock_guard lock(g_lock);
    routine() = std::move(r);
}

long double CalcTaxScaleLookup(Currency income, uint16_t year, int& status) {
    TTaxScaleRoutine r;
    {
        // Copied under the lock but called outside it, so a routine may itself call
        // SetTaxScaleRoutine without a deadlock.
        std::lock_guard lock(g_lock);
        r = routine();
    }
    if (!r)
        return TaxByScale(year, income, &status);
    return r(income, year, status);
}

} // namespace orv
