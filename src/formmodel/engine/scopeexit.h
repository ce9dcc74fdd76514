#pragma once
// Runs a clean-up on every way out of a scope, exceptions included.
namespace orv {

template <class F>
struct ScopeExit {
    F f;
    ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

} // namespace orv
