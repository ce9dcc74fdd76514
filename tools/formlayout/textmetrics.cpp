/*
 * Estimates how wide a text is drawn and breaks captions to fit, using fixed tables of character
 * advances instead of a font. BreakLines measures each candidate line with TextWidth, which sums
 * CharAdvance over the text and scales the sum by the em derived from the line height. Nothing is
 * kept between calls, so equal input gives equal breaks.
 */
#include "formlayout/textmetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv::layout {

namespace {

// Printable ASCII from the space on, regular and bold.
constexpr std::array<short, 95> kRegular = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
// Must stay in the same order as kRegular, since one index, the character code minus 32, serves
// both.
constexpr std::array<short, 95> kBold = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// Rows are found by a linear search on c, so their order does not matter.
struct Wide {
    char16_t c;
    short regular, bold;
};
// Polish letters and the few signs the forms print besides ASCII.
constexpr Wide kWide[] = {
    {0x00A7, 556, 556}, {0x00AB, 556, 556}, {0x00B0, 400, 400}, {0x00BB, 556, 556}, {0x00D3, 778, 778},
    {0x00F3, 556, 611}, {0x0104, 667, 722}, {0x0105, 556, 556}, {0x0106, 722, 722}, {0x0107, 500, 556},
    {0x0118, 667, 667}, {0x0119, 556, 556}, {0x0141, 556, 611}, {0x0142, 222, 278}, {0x0143, 722, 722},
    {0x0144, 556, 611}, {0x015A, 667, 667}, {0x015B, 500, 556}, {0x0179, 611, 611}, {0x017A, 500, 500},
    {0x017B, 611, 611}, {0x017C, 500, 500}, {0x2013, 556, 556}, {0x201D, 333, 500}, {0x201E, 333, 500},
};

constexpr int kUnknownAdvance = 600; // a little wide: an odd sign must not overrun its cell
constexpr double kLineHeightPerEm = 1.1172; // ascent plus descent of the face

} // namespace

int CharAdvance(QChar c, bool bold) {
    // Codes 32 to 126 match the 95 table entries. "A" is 65, so index 33: 667 regular, 722 bold. A
    // character stored as a surrogate pair arrives as two units, each given the unknown advance.
    const char16_t u = c.unicode();
    if (u >= 32 && u < 127)
        return (bold ? kBold : kRegular)[u - 32];
    for (const Wide& w : kWide)
        if (w.c == u)
            return bold ? w.bold : w.regular;
    return kUnknownAdvance;
}

int TextWidth(const QString& text, int lineHeight, bool bold) {
    long long sum = 0;
    for (QChar c : text)
        sum += CharAdvance(c, bold);
    // the page view measures the element from its first to its last unit
    const double em = std::max(0, lineHeight - 1) / kLineHeightPerEm;
    // For example, "AA" regular at line height 101 has sum 1334 and em 100 / 1.1172 = 89.5, so
    // 119.4 becomes 120. A line height of 1 or less gives width 0.
    return int(std::ceil(double(sum) * em / 1000.0));
}

QStringList BreakLines(const QString& text, int width, int lineHeight, bool bold) {
    QStringList out;
    QString line;
    // Runs of spaces collapse, and only the plain space separates words.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // The empty-line test comes first so that a word wider than width is still taken. The
        // whole candidate is measured anew, which rounds up once instead of once per word.
        if (line.isEmpty() || TextWidth(longer, lineHeight, bold) <= width) {
            line = longer;
            continue;
        }
        out << line;
        line = word;
    }
    // The last line is still pending when the words run out; a text of spaces alone leaves none.
    if (!line.isEmpty())
        out << line;
    return out;
}

} // namespace orv::layout
