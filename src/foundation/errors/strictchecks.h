#pragma once
// Failures that no input can cause: a std::logic_error, an index outside a
// list, anything not of the program's own kinds. They are faults of the
// program. The shipped program shows them as a message like any failure, so
// nothing is lost; tests and fuzz targets switch strict checks on, and then
// such a fault aborts where it was caught, so the test or the fuzzer sees it.
#include <exception>

namespace orv {

void SetStrictChecks(bool on);
bool StrictChecks();

// True for what a damaged input or a module's rule may raise: the
// program's own exceptions, except the list errors of a wrong index.
bool IsInputFailure(const std::exception_ptr& e);

// Under strict checks, names a fault on stderr and aborts; else returns.
// `where` says which handler caught it.
void CheckInputFailure(const std::exception_ptr& e, const char* where);

} // namespace orv
