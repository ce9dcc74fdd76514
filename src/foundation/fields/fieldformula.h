#pragma once
// The arithmetic a user may type into a number field of a table: numbers
// with "," or "." as the decimal point, + - * /, brackets and signs.
#include <QString>

namespace orv {

// False for anything else: an unbalanced bracket, a division by zero, a
// stray character, an empty text. Nesting is bounded, so a long text of
// brackets cannot exhaust the stack.
bool EvaluateFieldFormula(const QString& text, long double& value);

} // namespace orv
