#pragma once
// Parses one unit of the dialect: "unit Name;" [uses ...;] declarations of
// var, const, functions and procedures, ["begin" statements] "end.".
// A text without the unit frame parses as the declarations alone.
#include "declxml/pascal/ast.h"

namespace orv::pascal {

// A damaged mapping must not overflow the stack.
constexpr int kMaxNesting = 200;
// Longest chain of operations in one expression: a flat a+b+c... is as deep
// a tree as the same terms in parentheses, and running it recurses as deep.
constexpr int kMaxExprHeight = 500;

// Throws CompileError with line and column.
std::unique_ptr<Unit> parseUnit(const QString& source);

// The tree of a source parsed before in this process, else parsed now and
// kept: a mapping's many small scripts recur in every build. Trees are never
// changed after parsing, so one tree serves every program and thread. Failed
// parses are not kept (each attempt throws again).
std::shared_ptr<const Unit> parseUnitShared(const QString& source);

} // namespace orv::pascal
