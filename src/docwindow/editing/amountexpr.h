#pragma once
// Amounts typed as arithmetic: "100+250,50", "2*3,5", "(1 000-20)/3".
// The expression is worked out in fixed-point amounts (1/10000 zł), never
// in binary floating point, so what the user sees on paper is what the
// box gets; the box then rounds the result by its own rule.
//
// Grammar: sums and differences of products and quotients of powers;
// a power is a signed factor raised to a whole exponent ("^"); a factor is
// a number or an expression in brackets. Numbers take "," or "." as the
// decimal point and blanks (also the non-breaking ones) between digit
// groups. "×", "·" and "÷", "−" are read as "*", "/" and "-".
#include "foundation/money/currency.h"

#include <QString>
#include <QStringView>

namespace orv {

struct TAmountExprResult {
    enum Kind { Ok, SyntaxError, TooLarge };
    Kind kind = Ok;
    Currency value;
    // Polish, for the box's error text; empty when Ok.
    QString message;
    bool ok() const { return kind == Ok; }
};

// Never throws. Division by zero and a malformed text are SyntaxError; a
// number or a result outside the amount's range is TooLarge.
TAmountExprResult EvaluateAmountExpr(QStringView text);

} // namespace orv
