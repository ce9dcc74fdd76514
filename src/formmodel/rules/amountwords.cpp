/*
 * Spells a number in Polish by cutting its decimal digits into groups of three. AmountInWords
 * fixes the number of decimals by printing the value, splits the text at the point and passes both
 * halves to numberInWords, which walks from the lowest group up and puts the words of GroupInWords
 * in front of what it has. GroupInWords adds the scale word chosen by scaleWord, whose form
 * depends on the last digits of the group.
 */
#include "formmodel/rules/amountwords.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <vector>

namespace orv {

namespace {

// Covers 0 to 19, because the teens have words of their own and are not composed from tens and
// units.
constexpr std::array<const char16_t*, 20> kUnits{
    u"zero", u"jeden", u"dwa", u"trzy", u"cztery", u"pięć", u"sześć", u"siedem", u"osiem",
    u"dziewięć", u"dziesięć", u"jedenaście", u"dwanaście", u"trzynaście", u"czternaście",
    u"piętnaście", u"szesnaście", u"siedemnaście", u"osiemnaście", u"dziewiętnaście"};
// Indexed by the tens digit; entries 0 and 1 stay empty because values below 20 come from kUnits.
constexpr std::array<const char16_t*, 10> kTens{
    u"", u"", u"dwadzieścia", u"trzydzieści", u"czterdzieści", u"pięćdziesiąt",
    u"sześćdziesiąt", u"siedemdziesiąt", u"osiemdziesiąt", u"dziewięćdziesiąt"};
constexpr std::array<const char16_t*, 10> kHundreds{
    u"", u"sto", u"dwieście", u"trzysta", u"czterysta", u"pięćset", u"sześćset",
    u"siedemset", u"osiemset", u"dziewięćset"};

// Singular, plural of 2-4, plural of the rest, by group position.
struct ScaleWords {
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;
};
// Entry 0 belongs to group position 2, hence the index groupIndex - 2 in scaleWord. A further
// scale needs the upper limit there raised as well.
constexpr std::array<ScaleWords, 4> kScales{{
    {u"tysiąc", u"tysiące", u"tysięcy"},
    {u"milion", u"miliony", u"milionów"},
    {u"miliard", u"miliardy", u"miliardów"},
    {u"bilion", u"biliony", u"bilionów"},
}};

constexpr long double kWordsLimit = 1e100L;

int digitValue(QChar c) { return c.unicode() - u'0'; }

int groupValue(QStringView digits)
{
    int v = 0;
    for (QChar c : digits)
        v = v * 10 + digitValue(c);
    return v;
}

// g is the whole group and rest its digits after the hundreds. The hundreds do not affect the
// choice between few and many: 234 ends in 34 and takes "tysiące", as 34 does.
QString scaleWord(int groupIndex, int g, QStringView rest)
{
    if (groupIndex < 2 || groupIndex > 5)
        return {};
    // Makes the size of rest tell whether there is a tens digit: "02" becomes "2", and "00"
    // becomes empty.
    while (!rest.isEmpty() && rest.front() == u'0')
        rest = rest.mid(1);
    const ScaleWords& words = kScales[groupIndex - 2];
    if (groupIndex == 2 && g >= 10 && g <= 19)
        return QString::fromUtf16(words.many);
    // Only a group worth exactly 1 takes the singular; 101 also leaves rest "1", but g is 101, so
    // it becomes "sto jeden tysięcy".
    if (rest.size() == 1 && g == 1)
        return QString::fromUtf16(words.one);
    const int c = rest.isEmpty() ? 0 : digitValue(rest.back());
    const bool hasTens = rest.size() == 2;
    const int t = hasTens ? digitValue(rest.front()) : 0;
    // Last digit 2 to 4 takes the few form unless the tens digit is 1: 22 gives "tysiące", 12 and
    // 112 give "tysięcy".
    if (c >= 2 && c <= 4 && (!hasTens || t > 1))
        return QString::fromUtf16(words.few);
    if (c != 0 || g != 0)
        return QString::fromUtf16(words.many);
    return {};
}

// Integer digits in words, group by group from the lowest.
QString numberInWords(const QString& digits)
{
    QString words;
    qsizetype end = digits.size();
    int index = 1;
    // "1234567" is cut into "567", "234" and "1", with positions 1, 2 and 3; only the highest
    // group can be shorter than three digits. A group of "000" adds no words.
    while (end > 0) {
        const qsizetype begin = end >= 3 ? end - 3 : 0;
        const QString group = GroupInWords(index, QStringView(digits).mid(begin, end - begin));
        if (!group.isEmpty())
            words.prepend(u' ' + group);
        end = begin;
        ++index;
    }
    // Drops the space that was put before the highest group.
    return words.mid(1);
}

} // namespace

QString GroupInWords(int groupIndex, QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 3)
        return {};
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    const int g = groupValue(digits);
    QStringList words;
    QStringView rest = digits;
    if (rest.size() == 3) {
        const int h = digitValue(rest.front());
        if (h != 0)
            words << QString::fromUtf16(kHundreds[h]);
        rest = rest.mid(1);
    }
    // "100" and "000" must not end in "zero", so a remainder of "00" adds nothing, while the
    // single digit "0" does give "zero".
    if (rest != u"00") {
        if (rest.size() == 1) {
            words << QString::fromUtf16(kUnits[digitValue(rest.front())]);
        } else if (groupValue(rest) > 19) {
            words << QString::fromUtf16(kTens[digitValue(rest.front())]);
            if (rest.back() != u'0')
                words << QString::fromUtf16(kUnits[digitValue(rest.back())]);
        } else {
            words << QString::fromUtf16(kUnits[groupValue(rest)]);
        }
    }
    const QString scale = scaleWord(groupIndex, g, rest);
    if (!scale.isEmpty())
        words << scale;
    return words.join(u' ');
}

QString AmountInWords(uint8_t decimals, const QString& unitWord, const QString& fractionWord,
                      long double value)
{
    if (!std::isfinite(value))
        return {};
    const bool negative = value < 0;
    if (negative)
        value = -value;
    // Keeps the integer part within the room reserved below: 100 digits, a point and up to 255
    // decimals.
    if (value >= kWordsLimit)
        return {};

    // Below 1e100 the integer part has at most 100 digits. to_chars writes
    // "." whatever the process locale says.
    std::vector<char> buffer(static_cast<size_t>(decimals) + 128);
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, int(decimals));
    if (written.ec != std::errc())
        return {};
    const QString fixed = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    const qsizetype point = fixed.indexOf(u'.');
    const QString integerPart = point < 0 ? fixed : fixed.left(point);
    QString fraction;
    if (point >= 0) {
        fraction = fixed.mid(point + 1);
        // A fraction of "00" would give no words at all, so it is cut to "0", which reads "zero".
        // Other fractions keep their leading zeros: "05" reads "pięć".
        if (std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; }))
            fraction = QStringLiteral("0");
    }

    QString text = numberInWords(integerPart);
    if (!text.isEmpty() || !fraction.isEmpty()) {
        // A comma or a point is attached to the last word without a space, unlike a real unit
        // word.
        if (unitWord == u"," || unitWord == u".")
            text += unitWord;
        else if (!unitWord.isEmpty())
            text += u' ' + unitWord;
    }
    if (!fraction.isEmpty()) {
        QString fractionText = numberInWords(fraction);
        if (!fractionWord.isEmpty())
            fractionText += u' ' + fractionWord;
        text += QStringLiteral("  ") + fractionText;
    }
    if (negative)
        text.prepend(QStringLiteral("minus "));
    return text;
}

} // namespace orv
