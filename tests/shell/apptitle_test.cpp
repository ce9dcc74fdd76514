/*
 * Pins the exact application title, with the program's name and the tax year.
 */
#include "shell/apptitle.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ApplicationTitle, NamesTheProgramAndItsTaxYear)
{
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8("Zeznik2014 ORV - Rozliczenia PIT za 2014 rok"));
}

} // namespace
} // namespace orv
