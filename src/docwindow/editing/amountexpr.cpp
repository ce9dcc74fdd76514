/*
 * Works out a typed amount expression by recursive descent over a copy of the text.
 * EvaluateAmountExpr starts the parser; sum calls product, product calls power, and power calls
 * signedFactor and factor, so the deeper method binds tighter, and a bracket leads back to sum.
 * They share one read position, which only moves forward. Faults leave as exceptions and become a
 * result kind and message at the top.
 */
#include "docwindow/editing/amountexpr.h"

#include "foundation/errors/errors.h"

namespace orv {

namespace {

// Thrown inside the parser only; turned into a result at the top.
struct SyntaxFault {
    QString message;
};
struct RangeFault {};

// Brackets, signs and powers nest by recursion; a bound keeps a pasted
// text of thousands of them from exhausting the stack.
constexpr int kMaxNesting = 500;

bool isBlank(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// One character always becomes one character, so the positions given in messages fit the text as
// typed.
QChar normalised(QChar c) {
    switch (c.unicode()) {
    case 0x00D7: // ×
    case 0x00B7: // ·
    case 0x2219:
        return u'*';
    case 0x00F7: // ÷
    case 0x2215:
        return u'/';
    case 0x2212: // −
    case 0x2013:
        return u'-';
    default: return c;
    }
}

class Parser {
public:
    explicit Parser(QStringView text) {
        m_text.reserve(text.size());
        for (QChar c : text)
            m_text.append(normalised(c));
    }

    Currency run() {
        skipBlanks();
        if (atEnd())
            fault(QStringLiteral("Brak wyrażenia."));
        const Currency v = sum();
        skipBlanks();
        // The whole text must be used up: "2 3)" or "5 x" ends here and not with a silent partial
        // value.
        if (!atEnd())
            fault(QStringLiteral("Nieoczekiwany znak \"%1\" w pozycji %2.").arg(m_text[m_pos]).arg(m_pos + 1));
        return v;
    }

private:
    [[noreturn]] void fault(const QString& m) { throw SyntaxFault{m}; }

    // Counts one level for as long as it lives, so the level is given back on return and on an
    // exception alike. If the constructor itself throws, its destructor does not run, but the
    // parser is then given up anyway.
    class Nesting {
    public:
        explicit Nesting(Parser& p) : m_p(p)
        {
            if (++m_p.m_depth > kMaxNesting)
                m_p.fault(QStringLiteral("Wyrażenie jest zbyt głęboko zagnieżdżone (najwyżej %1 poziomów nawiasów, "
                                         "znaków i potęg).")
                              .arg(kMaxNesting));
        }
        ~Nesting() { --m_p.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_p;
    };
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skipBlanks() {
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    // Skips blanks even when the character does not match, so callers may try several operators in
    // turn.
    bool take(QChar c) {
        skipBlanks();
        if (peek() == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Works from left to right: 10-4-3 is 6-3, that is 3.
    Currency sum() {
        Currency v = product();
        for (;;) {
            if (take(u'+'))
                v += product();
            else if (take(u'-'))
                v -= product();
            else
                return v;
        }
    }

    Currency product() {
        Currency v = power();
        for (;;) {
            if (take(u'*')) {
                v = v * power();
            } else if (take(u'/') || take(u':')) {
                const Currency d = power();
                // Tested before dividing, so the user gets the message about zero and not one
                // about the range.
                if (d.isZero())
                    fault(QStringLiteral("Dzielenie przez zero."));
                v = v / d;
            } else {
                return v;
            }
        }
    }

    // The sign belongs to the base: -2^2 is (-2)^2, that is 4. The exponent is read by power
    // itself, so 2^3^2 is 2^9, that is 512.
    Currency power() {
        const Currency base = signedFactor();
        if (!take(u'^'))
            return base;
        const int at = m_pos;
        const Nesting nested(*this);
        const Currency e = power(); // right-associative
        // Raw values count in steps of 1/kScale, so a remainder means a fraction: 2^0,5 is
        // refused.
        if (e.raw() % Currency::kScale != 0)
            throw SyntaxFault{QStringLiteral("Wykładnik potęgi w pozycji %1 musi być liczbą całkowitą.").arg(at + 1)};
        int64_t n = e.raw() / Currency::kScale;
        const bool inverse = n < 0;
        if (inverse)
            n = -n;
        // Bounds the loop below for bases other than 0, 1 and -1: 2^65 is out of range without
        // being multiplied out.
        if (n > 64 && base.raw() != Currency::kScale && base.raw() != 0 && base.raw() != -Currency::kScale)
            throw RangeFault{};
        // Starting from 1 makes any base to the power 0 give 1, zero included.
        Currency r = Currency::fromZl(1);
        for (int64_t i = 0; i < n; ++i)
            r = r * base;
        if (inverse) {
            // The power is formed first and then inverted: 2^-2 is 1/4, that is 0,25. A base of
            // zero, or a power rounded down to zero, ends here.
            if (r.isZero())
                fault(QStringLiteral("Dzielenie przez zero."));
            r = Currency::fromZl(1) / r;
        }
        return r;
    }

    // Takes signs in any number, each a level of nesting: --5 is 5, and 2*-3 works because product
    // reaches this method for its right side.
    Currency signedFactor() {
        if (take(u'-')) {
            const Nesting nested(*this);
            return -signedFactor();
        }
        if (take(u'+')) {
            const Nesting nested(*this);
            return signedFactor();
        }
        return factor();
    }

    Currency factor() {
        skipBlanks();
        if (take(u'(')) {
            const Nesting nested(*this);
            const Currency v = sum();
            if (!take(u')'))
                fault(QStringLiteral("Brak nawiasu zamykającego."));
            return v;
        }
        if (isDigit(peek()) || peek() == u',' || peek() == u'.')
            return number();
        if (atEnd())
            fault(QStringLiteral("Wyrażenie jest niepełne: brak liczby na końcu."));
        fault(QStringLiteral("Oczekiwano liczby w pozycji %1.").arg(m_pos + 1));
    }

    // Digits with blanks between groups, one decimal point ("," or "."),
    // at most four decimals kept (the fifth rounds half away from zero).
    Currency number() {
        const int start = m_pos;
        int64_t whole = 0;
        int64_t frac = 0;
        int fracDigits = 0;
        int roundDigit = -1;
        bool point = false, any = false;
        while (!atEnd()) {
            const QChar c = m_text[m_pos];
            if (isDigit(c)) {
                any = true;
                const int d = c.unicode() - u'0';
                if (!point) {
                    // The builtins report overflow instead of wrapping, so a number with too many
                    // digits is refused.
                    if (__builtin_mul_overflow(whole, int64_t(10), &whole) ||
                        __builtin_add_overflow(whole, int64_t(d), &whole))
                        throw RangeFault{};
                } else if (fracDigits < 4) {
                    frac = frac * 10 + d;
                    ++fracDigits;
                } else if (roundDigit < 0) {
                    // Only the fifth decimal is kept for rounding; later ones are read and
                    // ignored.
                    roundDigit = d;
                }
                ++m_pos;
            } else if ((c == u',' || c == u'.') && !point) {
                point = true;
                ++m_pos;
            } else if (isBlank(c) && !point && m_pos + 1 < m_text.size() && isDigit(m_text[m_pos + 1]) &&
                       m_pos > start && isDigit(m_text[m_pos - 1])) {
                // Just one blank between two digits and before the decimal point: in "1  2" the
                // number ends at 1, and run() then reports the 2.
                ++m_pos; // a blank between digit groups
            } else {
                break;
            }
        }
        if (!any)
            fault(QStringLiteral("Oczekiwano liczby w pozycji %1.").arg(start + 1));
        // The loop stops at a second point, so "1,2,3" gets this message and not the general one
        // about an unexpected character.
        if (!atEnd() && (m_text[m_pos] == u',' || m_text[m_pos] == u'.'))
            fault(QStringLiteral("Liczba w pozycji %1 ma dwa znaki dziesiętne.").arg(start + 1));
        // Fills up to four places: "1,5" turns 5 into 5000.
        while (fracDigits < 4) {
            frac *= 10;
            ++fracDigits;
        }
        int64_t raw = 0;
        // The rounding may carry into the whole part: 0,99995 gives 9999 + 1, that is 1. Signs are
        // applied later, so negative amounts round away from zero too.
        if (__builtin_mul_overflow(whole, Currency::kScale, &raw) || __builtin_add_overflow(raw, frac, &raw) ||
            __builtin_add_overflow(raw, int64_t(roundDigit >= 5 ? 1 : 0), &raw))
            throw RangeFault{};
        return Currency::fromRaw(raw);
    }

    QString m_text;
    int m_pos = 0;
    int m_depth = 0;
};

} // namespace

TAmountExprResult EvaluateAmountExpr(QStringView text) {
    TAmountExprResult r;
    auto fail = [&r](TAmountExprResult::Kind kind, const QString& message) {
        r.kind = kind;
        r.message = message;
    };
    const QString outOfRange = QStringLiteral("Wartość poza zakresem kwoty.");
    // Division by zero is told as a syntax error; an Exception not caught before the last handler
    // counts as out of range.
    try {
        r.value = Parser(text).run();
    } catch (const SyntaxFault& f) {
        fail(TAmountExprResult::SyntaxError, f.message);
    } catch (const EZeroDivide&) {
        fail(TAmountExprResult::SyntaxError, QStringLiteral("Dzielenie przez zero."));
    } catch (const RangeFault&) {
        fail(TAmountExprResult::TooLarge, outOfRange);
    } catch (const Exception&) {
        // the amount operations' overflow
        fail(TAmountExprResult::TooLarge, outOfRange);
    }
    // A failed result carries a zero amount.
    if (!r.ok())
        r.value = Currency();
    return r;
}

} // namespace orv
