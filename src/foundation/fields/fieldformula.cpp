/*
 * Evaluates typed arithmetic by recursive descent, without building a tree. Sums call products,
 * products call signs and brackets, and those reach the number reader or go back to sums, so
 * "2+3*4" gives 2 + 12 = 14. The steps share one position in the text and one depth count. A
 * failure ends the whole parse, and the caller's value stays as it was.
 */
#include "foundation/fields/fieldformula.h"

#include <cmath>

namespace orv {

namespace {

// Each sign or bracket takes a level, and so does the number inside: 63 brackets around a number
// pass, 64 fail.
constexpr int kMaxNesting = 64;

struct Parser {
    const QString& s;
    qsizetype i = 0;
    int depth = 0;

    void blanks()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    bool at(QChar c)
    {
        blanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }

    // expression -> term { ("+" | "-") term }
    bool expression(long double& v)
    {
        if (!term(v))
            return false;
        // Looping here instead of recursing groups from the left: "8-3-2" is (8-3)-2 = 3, not 7.
        for (;;) {
            long double r = 0;
            if (at(u'+')) {
                if (!term(r))
                    return false;
                v += r;
            } else if (at(u'-')) {
                if (!term(r))
                    return false;
                v -= r;
            } else {
                return true;
            }
        }
    }

    // term -> factor { ("*" | "/") factor }
    bool term(long double& v)
    {
        if (!factor(v))
            return false;
        for (;;) {
            long double r = 0;
            if (at(u'*')) {
                if (!factor(r))
                    return false;
                v *= r;
            } else if (at(u'/')) {
                // A zero divisor fails the formula before the division could yield an infinity.
                if (!factor(r) || r == 0)
                    return false;
                v /= r;
            } else {
                return true;
            }
        }
    }

    // factor -> ("+" | "-") factor | "(" expression ")" | number
    bool factor(long double& v)
    {
        if (++depth > kMaxNesting)
            return false;
        // Gives the level back on each return below, so a long flat sum such as "1+1+1" never uses
        // up the nesting.
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth};
        if (at(u'-')) {
            if (!factor(v))
                return false;
            v = -v;
            return true;
        }
        if (at(u'+'))
            return factor(v);
        if (at(u'('))
            return expression(v) && at(u')');
        return number(v);
    }

    // number -> digits [ ("," | ".") digits ]
    bool number(long double& v)
    {
        blanks();
        const qsizetype start = i;
        long double whole = 0, scale = 1;
        bool digits = false, point = false;
        for (; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c.isDigit() && c.unicode() < 128) {
                digits = true;
                if (point) {
                    // After the point each digit weighs a tenth of the one before: "12,5" gives 12
                    // + 5 * 0.1 = 12.5. A second separator ends the number.
                    scale /= 10;
                    whole += (c.unicode() - '0') * scale;
                } else {
                    whole = whole * 10 + (c.unicode() - '0');
                }
            } else if ((c == u',' || c == u'.') && !point) {
                point = true;
            } else {
                break;
            }
        }
        v = whole;
        // ",5" and "5," pass, a lone "," does not.
        return digits && i > start && std::isfinite(double(v));
    }
};

} // namespace

bool EvaluateFieldFormula(const QString& text, long double& value)
{
    Parser p{text};
    long double v = 0;
    if (!p.expression(v))
        return false;
    p.blanks();
    // Text left over fails, as in "1.2.3" or "2)". The result must also fit a double, since finite
    // factors can multiply beyond it.
    if (p.i != text.size() || !std::isfinite(double(v)))
        return false;
    value = v;
    return true;
}

} // namespace orv
