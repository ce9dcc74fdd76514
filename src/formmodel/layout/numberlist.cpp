/*
 * Scans the text once, holding at most one open range start between numbers; the next number
 * closes that range, whatever separators lie between.
 */
#include "formmodel/layout/numberlist.h"

namespace orv {

QVector<uint16_t> ExpandNumberList(QStringView text, int maxCount, bool* tooMany) {
    QVector<uint16_t> out;
    bool full = false;
    auto add = [&](uint16_t n) {
        // Full is set by the first number that does not fit, so a list of exactly maxCount numbers
        // is not reported as too many.
        if (maxCount >= 0 && out.size() >= maxCount) {
            full = true;
            return false;
        }
        out.append(n);
        return true;
    };
    const qsizetype len = text.size();
    qsizetype i = 0;
    bool rangeOpen = false;
    uint16_t rangeStart = 0;
    while (i < len && !full) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9') {
            ++i;
            continue;
        }
        unsigned value = 0;
        int digits = 0;
        while (i < len && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            // Later digits are consumed but ignored: "123456" reads as 12345. The cut to 16 bits
            // then turns 70000 into 4464 and 65536 into 0, which is dropped.
            if (digits < 5) {
                value = value * 10 + unsigned(text[i].unicode() - '0');
                ++digits;
            }
            ++i;
        }
        const uint16_t n = uint16_t(value & 0xFFFF);
        // spaces between a number and ".." do not matter
        qsizetype j = i;
        while (j < len && text[j] == QLatin1Char(' '))
            ++j;
        const bool opensRange = j + 1 < len && text[j] == QLatin1Char('.') && text[j + 1] == QLatin1Char('.');
        // "5..3" gives 5, 4, 3. A number that closes a range cannot open another: "1..3..5" gives
        // 1, 2, 3, 5. A range left open at the end adds nothing.
        if (rangeOpen) {
            rangeOpen = false;
            if (rangeStart != 0 && n != 0) {
                const int step = n >= rangeStart ? 1 : -1;
                for (int k = rangeStart;; k += step) {
                    if (!add(uint16_t(k)))
                        break;
                    if (k == n)
                        break;
                }
            }
        } else if (opensRange) {
            rangeOpen = true;
            rangeStart = n;
        } else if (n != 0) {
            add(n);
        }
        if (opensRange)
            i = j + 2;
    }
    if (tooMany)
        *tooMany = full;
    return out;
}

} // namespace orv
