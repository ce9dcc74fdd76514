// Amounts typed as arithmetic, worked out in fixed point.
#include "docwindow/editing/amountexpr.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// One row of the table that the first test walks through: a typed text, the kind of result
// expected, and the amount in ten-thousandths. For a row that expects an error, raw is a filler 0
// that is not compared.
struct Case {
    const char16_t* text;
    TAmountExprResult::Kind kind;
    int64_t raw; // 1/10000 zł
};

// Each operation rounds to four places before the next one starts: 10/3 becomes 33333 and times 3
// gives 99999, not 100000. Powers group from the right, so 2^3^2 is 2^9 = 512. Spaces between
// digits are dropped, which makes "1 2" twelve. Division by zero counts as a syntax error, while
// TooLarge is kept for amounts out of range.
const Case kCases[] = {
    {u"2*3,5", TAmountExprResult::Ok, 70000},
    {u"1 000,50+0.5", TAmountExprResult::Ok, 10010000},
    {u"1\u00A0000,50", TAmountExprResult::Ok, 10005000},
    {u"100+250,50", TAmountExprResult::Ok, 3505000},
    {u"0,1+0,2", TAmountExprResult::Ok, 3000},
    {u"(1 000-20)/3", TAmountExprResult::Ok, 3266667},
    {u"10/3*3", TAmountExprResult::Ok, 99999},
    {u"-5+2", TAmountExprResult::Ok, -30000},
    {u"2*-3", TAmountExprResult::Ok, -60000},
    {u"2^10", TAmountExprResult::Ok, 10240000},
    {u"2^3^2", TAmountExprResult::Ok, 5120000},
    {u"2^-2", TAmountExprResult::Ok, 2500},
    {u"7 × 3 ÷ 2 − 1", TAmountExprResult::Ok, 95000},
    {u"1,23456", TAmountExprResult::Ok, 12346},
    {u",5", TAmountExprResult::Ok, 5000},
    {u"  42  ", TAmountExprResult::Ok, 420000},
    {u"", TAmountExprResult::SyntaxError, 0},
    {u"2*", TAmountExprResult::SyntaxError, 0},
    {u"abc", TAmountExprResult::SyntaxError, 0},
    {u"(1+2", TAmountExprResult::SyntaxError, 0},
    {u"1,2,3", TAmountExprResult::SyntaxError, 0},
    {u"5/0", TAmountExprResult::SyntaxError, 0},
    {u"5/(2-2)", TAmountExprResult::SyntaxError, 0},
    {u"2^0,5", TAmountExprResult::SyntaxError, 0},
    {u"1 2", TAmountExprResult::Ok, 120000},
    {u"1 +", TAmountExprResult::SyntaxError, 0},
    {u"99999999999999999999", TAmountExprResult::TooLarge, 0},
    {u"900000000000000*900000000000000", TAmountExprResult::TooLarge, 0},
    {u"10^30", TAmountExprResult::TooLarge, 0},
};

} // namespace

TEST(AmountExpr, TextsGiveAmountsOrErrors) {
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf16(c.text);
        // The checks below are EXPECTs and print the text, so one bad row is named and the
        // remaining rows still run.
        const TAmountExprResult r = EvaluateAmountExpr(text);
        EXPECT_EQ(r.kind, c.kind) << text.toStdString();
        // Only an Ok row has an amount to compare. The other rows must bring a message, as the
        // user needs something to read.
        if (c.kind == TAmountExprResult::Ok)
            EXPECT_EQ(r.value.raw(), c.raw) << text.toStdString();
        else
            EXPECT_FALSE(r.message.isEmpty()) << text.toStdString();
    }
}

// Bracket, sign and power chains nest by recursion: a pasted text of
// thousands of them gets the message instead of ending the program, while
// deep but sensible nesting still works.
TEST(AmountExpr, NestingBeyondTheBoundIsRefusedWithItsMessage) {
    // nested(3) gives "(((2)))", which is worth 2 at whatever depth.
    const auto nested = [](int n) { return QString(n, u'(') + QStringLiteral("2") + QString(n, u')'); };
    struct Deep {
        QString text;
        bool ok;
    };
    // The accepted texts all come to 2, so one comparison below serves them: 400 minus signs are
    // an even number and cancel out. The last row cuts the text to its first 20000 characters,
    // which leaves opening brackets only, with no number and no closing bracket.
    const Deep cases[] = {
        {nested(400), true},
        {nested(20000), false},
        {QString(20000, u'-') + QStringLiteral("2"), false},
        {QString(400, u'-') + QStringLiteral("2"), true},
        {QStringLiteral("1") + QStringLiteral("^1").repeated(20000), false},
        {nested(20000).left(20000), false},
    };
    for (const Deep& c : cases) {
        const TAmountExprResult r = EvaluateAmountExpr(c.text);
        // A text here can be 40001 characters long, so a failure prints its first 12 and its
        // length.
        EXPECT_EQ(r.ok(), c.ok) << c.text.left(12).toStdString() << " of " << c.text.size();
        if (c.ok) {
            EXPECT_EQ(r.value, Currency::fromZl(2));
        } else {
            // Too deep nesting shares its kind with ordinary syntax errors, so only the start of
            // the message tells the two apart.
            EXPECT_EQ(r.kind, TAmountExprResult::SyntaxError);
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("Wyrażenie jest zbyt głęboko zagnieżdżone"))) << r.message.toStdString();
        }
    }
}
