#pragma once
// One row of a message table: boxes typed into a return of its own, a
// calculation (optionally with the full check) and the message expected
// on one box.
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orv::test {

struct TypedBox {
    const char* box;
    const char* text;
};

struct CheckCase {
    const char* name;
    std::vector<TypedBox> typed;
    bool full;
    const char* box;
    const char* message;
};

inline void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
inline std::string CheckCaseName(const testing::TestParamInfo<CheckCase>& i) { return i.param.name; }

// Fails the running test when the message is not on the box of the
// return (alias = project symbol).
void ExpectCheckCase(const QString& projectSymbol, const CheckCase& c);

} // namespace orv::test
