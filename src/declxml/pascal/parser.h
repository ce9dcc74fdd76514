#pragma once
// Parses one unit of the dialect: "unit Name;" [uses ...;] declarations of
// var, const, functions and procedures, ["begin" statements] "end.".
// A text without the unit frame parses as the declarations alone.
#include "declxml/pascal/ast.h"

namespace orv::pascal {

// A damaged mapping must not overflow the stack.
constexpr int kMaxNesting = 200;

// Throws CompileError with line and column.
std::unique_ptr<Unit> parseUnit(const QString& source);

} // namespace orv::pascal
