/*
 * Converts between text and integers, integer lists and version numbers. scanInt does the reading
 * for ValInt and both StrictTextToInt forms: it returns the value of the digits it could take and
 * reports in whole whether they ended the text, so lenient and strict reading differ only in their
 * use of that flag. ParseIntegerList relies on the throwing StrictTextToInt, and IntegerListToText
 * writes runs in the ".." form it reads. CompareVersionText stands apart and compares versions
 * packed into 64 bits.
 */
#include "foundation/text/numtext.h"

#include "foundation/errors/errors.h"

#include <limits>

namespace orv {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

namespace {

// The platform's Val for a 32-bit integer: reads while it can and stops at
// the first character it cannot take, or at a digit that would leave the
// range. whole: the text was one number up to its end.
int scanInt(QStringView s, bool& whole)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Hexadecimal fills all 32 bits ("$FFFFFFFF" is -1); decimal keeps the
    // sign, and a negative number reaches one further than a positive one.
    const int64_t limit = base == 16 ? 0xFFFFFFFFLL : int64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    // Without a digit after the sign or prefix i stays here, so "-" and "0x" do not count as
    // whole.
    const qsizetype digitsFrom = i;
    int64_t acc = 0;
    // The limit is tested before the digit is added: "2147483648" stops after 214748364, while
    // "-2147483648" passes because its limit is one higher. The 64-bit accumulator has room for
    // both.
    for (; i < n; ++i) {
        const int d = HexDigitValue(s[i]);
        if (d < 0 || d >= base || acc * base + d > limit)
            break;
        acc = acc * base + d;
    }
    whole = i > digitsFrom && i == n;
    if (base == 16)
        acc = static_cast<int32_t>(static_cast<uint32_t>(acc));
    return static_cast<int>(negative ? -acc : acc);
}

} // namespace

int ValInt(const QString& s)
{
    bool whole = false;
    return scanInt(s, whole);
}

// On failure value keeps what the caller had; TryTextToInt then fills it through ValInt.
bool StrictTextToInt(QStringView text, int& value)
{
    bool whole = false;
    const int v = scanInt(text, whole);
    if (whole)
        value = v;
    return whole;
}

int StrictTextToInt(QStringView text)
{
    int value = 0;
    if (!StrictTextToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(text));
    return value;
}

bool TryTextToInt(const QString& s, int& value)
{
    if (!s.startsWith(u'#')) {
        if (StrictTextToInt(s, value))
            return true;
        value = ValInt(s);
        return false;
    }
    uint64_t acc = 0;
    bool ok = true;
    for (qsizetype i = 1; i < s.size(); ++i) {
        const int d = HexDigitValue(s[i]);
        if (d < 0) {
            ok = false;
            continue;
        }
        // Only the low eight digits survive the 32-bit cast below: "#1000000FF" gives 255. A bad
        // character is skipped, so "#1G2" gives 18 and false.
        acc = (acc << 4) | uint64_t(d);
    }
    value = static_cast<int>(static_cast<uint32_t>(acc));
    return ok;
}

QList<int> ParseIntegerList(const QString& s)
{
    QString text = s;
    // Blanks go first, so "1 . . 3" is still a range and "1 2" reads as 12.
    text.remove(u' ');
    text.replace(QStringLiteral(".."), QStringLiteral("x"));

    QList<int> out;
    QChar pending; // null: append; ',' or 'x'
    QString number;
    auto endNumber = [&]() {
        // Returning before pending is cleared matters for "3..-1": the sign calls this with no
        // number yet, and the range mark must survive until -1 is complete.
        if (number.isEmpty())
            return;
        const int n = StrictTextToInt(number);
        number.clear();
        if (pending == u'x') {
            // The previous number is already in the list, so the range starts one past it; with an
            // empty list it starts after -1, and "..2" gives 0, 1, 2. Equal ends, as in "4..4",
            // add nothing more. The size is checked before the loops, so a huge range throws
            // without filling memory first.
            const int64_t last = out.isEmpty() ? -1 : out.last();
            const int64_t count = n > last ? n - last : last - n;
            if (out.size() + count > kMaxIntegerListSize)
                throw EConvertError(QStringLiteral("Lista liczb jest zbyt długa (ponad %1 pozycji).").arg(kMaxIntegerListSize));
            if (n > last) {
                for (int64_t v = last + 1; v <= n; ++v)
                    out.append(int(v));
            } else {
                for (int64_t v = last - 1; v >= n; --v)
                    out.append(int(v));
            }
        } else {
            if (out.size() >= kMaxIntegerListSize)
                throw EConvertError(QStringLiteral("Lista liczb jest zbyt długa (ponad %1 pozycji).").arg(kMaxIntegerListSize));
            out.append(n);
        }
        pending = QChar();
    };

    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            number.append(c);
        } else if (c == u'+' || c == u'-') {
            // A sign always starts a new number.
            endNumber();
            number.append(c);
        } else if (c == u',' || c == u'x') {
            endNumber();
            pending = c;
        }
    }
    endNumber();
    return out;
}

QString IntegerListToText(const QList<int>& values)
{
    QStringList items;
    const qsizetype n = values.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        if (i + 1 < n) {
            // Taken in 64 bits, since the difference of two ints can overflow an int.
            const int64_t step = int64_t(values[i + 1]) - values[i];
            if (step == 1 || step == -1) {
                j = i + 1;
                while (j + 1 < n && int64_t(values[j + 1]) - values[j] == step)
                    ++j;
            }
        }
        // A run of two is written as single numbers and only its first is consumed, so the second
        // may open another run: [1, 2, 1, 0] gives "1,2..0".
        if (j - i + 1 >= 3) {
            items.append(QString::number(values[i]) + QStringLiteral("..") + QString::number(values[j]));
            i = j + 1;
        } else {
            items.append(QString::number(values[i]));
            ++i;
        }
    }
    return items.join(u',');
}

namespace {

bool readVersion(const QString& s, uint64_t& out)
{
    if (!s.startsWith(QLatin1String("V_")))
        return false;
    const QStringList parts = s.mid(2).split(u'.');
    if (parts.size() > 4)
        return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
        uint64_t part = 0;
        if (k < parts.size()) {
            const QString& p = parts[k];
            if (p.isEmpty() || p.size() > 5)
                return false;
            for (QChar c : p) {
                if (c.unicode() < u'0' || c.unicode() > u'9')
                    return false;
                part = part * 10 + (c.unicode() - u'0');
            }
            if (part > 0xFFFF)
                return false;
        }
        out = (out << 16) | part;
    }
    return true;
}

} // namespace

int CompareVersionText(const QString& a, const QString& b)
{
    uint64_t va = 0;
    uint64_t vb = 0;
    if (!readVersion(a, va) || !readVersion(b, vb))
        return -2;
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

} // namespace orv
