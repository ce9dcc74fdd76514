// What counts as a failure an input may cause, and what as a fault of the
// program that strict checks stop at.
#include "foundation/errors/errors.h"
#include "foundation/errors/listerror.h"
#include "foundation/errors/strictchecks.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orv;

namespace {

// Copies the exception under its own static type, so the classification sees the exact class, and
// nothing has to be thrown and caught here.
template <class E>
std::exception_ptr raised(E e) {
    return std::make_exception_ptr(std::move(e));
}

TEST(StrictChecks, InputFailuresAreTheProgramsOwnExceptions) {
    EXPECT_TRUE(IsInputFailure(raised(Exception(QStringLiteral("plik uszkodzony")))));
    EXPECT_TRUE(IsInputFailure(raised(EConvertError(QStringLiteral("'x' nie jest liczbą")))));
    EXPECT_TRUE(IsInputFailure(raised(EInvalidOp(QStringLiteral("poza zakresem")))));
    EXPECT_TRUE(IsInputFailure(raised(EAbort())));
    // A list index out of range comes from the program's own logic, not from the input, so it
    // counts as a fault along with the standard exceptions and thrown values of other types.
    EXPECT_FALSE(IsInputFailure(raised(EListError(QStringLiteral("Indeks listy poza zakresem (3).")))));
    EXPECT_FALSE(IsInputFailure(raised(std::logic_error("invariant"))));
    EXPECT_FALSE(IsInputFailure(raised(std::out_of_range("at"))));
    EXPECT_FALSE(IsInputFailure(raised(std::runtime_error("other"))));
    EXPECT_FALSE(IsInputFailure(raised(42)));
}

TEST(StrictChecks, AFaultAbortsOnlyUnderStrictChecks) {
    ASSERT_TRUE(StrictChecks()) << "test programs run with strict checks";
    // An input failure must pass even with strict checks on; a wrong abort here would end the
    // whole test program.
    CheckInputFailure(raised(EConvertError(QStringLiteral("zły tekst"))), "a test");
    // This style runs the death test in a freshly started process, which is the dependable way
    // when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CheckInputFailure(raised(std::logic_error("invariant")), "a test"),
                 "fault of the program caught in a test: .*invariant");
    // With the checks off the same fault is let through. The setting must go back on afterwards,
    // since later tests expect it.
    SetStrictChecks(false);
    CheckInputFailure(raised(std::logic_error("invariant")), "a test");
    SetStrictChecks(true);
}

} // namespace
