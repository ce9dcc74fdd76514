/*
 * Checks and converts identifiers typed into a form: PESEL, NIP, REGON, bank accounts, post codes
 * and e-mail addresses. The validators take their text by value and trim or strip that copy, so
 * the caller's text is unchanged. Lengths and digits are tested before digitAt is used, because it
 * does neither check itself. The account functions build on one another: IbanMod97 rearranges the
 * text, LettersToDigits makes it numeric and Mod97 reduces it.
 */
#include "formmodel/rules/identifiers.h"

#include "foundation/dates/daynumber.h"

#include <array>

namespace orv {

namespace {

// Accepts ASCII digits only; digits of other scripts would give wrong values when u'0' is
// subtracted from them.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isUpperLatin(QChar c) { return c >= u'A' && c <= u'Z'; }
int digitAt(const QString& s, int i) { return s.at(i).unicode() - u'0'; }

int leadingDigits(const QString& s)
{
    int n = 0;
    while (n < s.size() && isDigit(s.at(n)))
        ++n;
    return n;
}

// Removes a dash at 1-based position pos; false when there is none.
bool removeDashAt(QString& s, int pos)
{
    if (pos < 1 || pos > s.size() || s.at(pos - 1) != u'-')
        return false;
    s.remove(pos - 1, 1);
    return true;
}

// 10 digits, or 13 characters of digits and exactly three dashes.
bool hasNipShape(QStringView s)
{
    if (s.size() != 10 && s.size() != 13)
        return false;
    int dashes = 0;
    for (QChar c : s) {
        if (c == u'-')
            ++dashes;
        else if (!isDigit(c))
            return false;
    }
    return s.size() == 10 ? dashes == 0 : dashes == 3;
}

bool isEmailChar(QChar c)
{
    return isDigit(c) || isUpperLatin(c) || (c >= u'a' && c <= u'z') || c == u'-' || c == u'.'
        || c == u'_';
}

bool isEmailPart(QStringView part)
{
    if (part.isEmpty())
        return false;
    for (QChar c : part)
        if (!isEmailChar(c))
            return false;
    return true;
}

} // namespace

// Strips the plain space only, so tabs and other white space stay and make the later digit tests
// fail.
void TrimSpaces(QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    if (begin != 0 || end != s.size())
        s = s.mid(begin, end - begin);
}

QString TrimmedSpaces(QString s)
{
    TrimSpaces(s);
    return s;
}

// False for an empty text, so callers that need digits test the length as well.
bool HasNonDigit(const QString& s)
{
    for (QChar c : s)
        if (!isDigit(c))
            return true;
    return false;
}

bool IsValidPESEL(QString s)
{
    TrimSpaces(s);
    if (s.size() != 11 || HasNonDigit(s))
        return false;
    static constexpr std::array<int, 10> kWeights{1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += kWeights[i] * digitAt(s, i);
    // The outer % 10 handles a sum ending in 0: a sum of 123 requires check digit 7, and 120
    // requires 0, not 10.
    return digitAt(s, 10) == (10 - sum % 10) % 10;
}

// Reads only the first six digits and does not test the check digit, so a partly typed number
// already gives a date. "022113" has month 21, hence January 2002, and gives 13 January 2002.
QDate PESELBirthDate(QString s)
{
    TrimSpaces(s);
    if (s.size() < 6 || s.size() > 11 || HasNonDigit(s))
        return {};
    const int yy = digitAt(s, 0) * 10 + digitAt(s, 1);
    int month = digitAt(s, 2) * 10 + digitAt(s, 3);
    const int day = digitAt(s, 4) * 10 + digitAt(s, 5);
    // The month carries the century: +20 for the 2000s, +40, +60 for the
    // 2100s and 2200s, +80 for the 1800s.
    int century = 1900;
    if (month >= 21 && month <= 32) {
        month -= 20;
        century = 2000;
    } else if (month >= 41 && month <= 52) {
        month -= 40;
        century = 2100;
    } else if (month >= 61 && month <= 72) {
        month -= 60;
        century = 2200;
    } else if (month >= 81 && month <= 92) {
        month -= 80;
        century = 1800;
    }
    // A month outside the ranges above, such as 00 or 15, arrives here unchanged and makes the
    // date invalid, which gives a null date.
    const QDate date(century + yy, month, day);
    return date.isValid() ? date : QDate();
}

bool PESELMatchesBirthDate(const QString& s, QDate date)
{
    // An invalid number counts as matching, so this function reports only a conflict between a
    // valid PESEL and the date.
    if (!IsValidPESEL(s))
        return true;
    const QDate carried = PESELBirthDate(s);
    // When either date is missing, they match only if both are.
    if (!carried.isValid() || !date.isValid())
        return carried.isValid() == date.isValid();
    return carried == date;
}

bool PESELMatchesBirthDate(const QString& s, double dayNumber)
{
    // Day number 0 stands for "no date" as everywhere in the boxes.
    const QDate date = dayNumber == 0.0 ? QDate() : dateFromDayNumber(dayNumber);
    return PESELMatchesBirthDate(s, date);
}

bool IsValidNIP(QString s)
{
    TrimSpaces(s);
    if (s.size() == 12 || s.size() == 15)
        s.remove(0, 2); // country prefix such as "PL", not checked
    if (s.size() == 13) {
        // 3-3-2-2 or 3-2-2-3 groupings.
        if (!removeDashAt(s, 11) && !removeDashAt(s, 10))
            return false;
        if (!removeDashAt(s, 8) && !removeDashAt(s, 7))
            return false;
        if (!removeDashAt(s, 4))
            return false;
    }
    if (s.size() != 10 || HasNonDigit(s))
        return false;
    static constexpr std::array<int, 9> kWeights{6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += kWeights[i] * digitAt(s, i);
    const int r = sum % 11;
    // A remainder of 10 fits no single digit, so such a number is refused; a sum of 118 leaves 8,
    // which must be the tenth digit.
    return r != 10 && digitAt(s, 9) == r;
}

bool IsValidREGON(QString s)
{
    TrimSpaces(s);
    removeDashAt(s, 10); // 14 digits written as 9, a dash and 5
    if (s.size() < 9 || s.size() > 14 || HasNonDigit(s))
        return false;
    static constexpr std::array<int, 8> kWeights{8, 9, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += kWeights[i] * digitAt(s, i);
    // The ninth digit is the check digit in the long form too. Here a remainder of 10 counts as 0:
    // a sum of 175 leaves 10 and requires 0.
    return digitAt(s, 8) == sum % 11 % 10;
}

// Reduces after each digit, so r stays below 97 and the step below 970, and a number of any length
// fits an int.
int Mod97(const QString& digits)
{
    int r = 0;
    for (QChar c : digits)
        if (isDigit(c))
            r = (10 * r + (c.unicode() - u'0')) % 97;
    return r;
}

// "A" (65) becomes 10 and "Z" (90) becomes 35. The input must already be limited to digits and
// capital letters, as IbanMod97 does with KeepAccountChars.
QString LettersToDigits(const QString& s)
{
    QString out;
    out.reserve(s.size() * 2);
    for (QChar c : s) {
        if (isDigit(c))
            out += c;
        else
            out += QString::number(int(c.unicode()) - 55);
    }
    return out;
}

QString KeepAccountChars(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (isDigit(c) || isUpperLatin(c))
            out += c;
    return out;
}

int IbanMod97(const QString& s)
{
    // The country and check digits go to the end before the remainder is taken, so the first four
    // characters must be exactly those, with no separator among them.
    const QString rotated = s.mid(4) + s.left(4);
    return Mod97(LettersToDigits(KeepAccountChars(rotated)));
}

int IbanCheckDigits(const QString& country, const QString& account)
{
    const QString c = country.isEmpty() ? QStringLiteral("PL") : country.toUpper();
    if (c.size() != 2)
        return -1;
    // With "00" in place of the check digits the remainder is 0 to 96, so the result is 2 to 98
    // and cannot be confused with the -1 above.
    return 98 - IbanMod97(c + QStringLiteral("00") + account);
}

int CheckBankAccount(QString s)
{
    s = s.toUpper();
    qsizetype start = 0;
    while (start < s.size() && (s.at(start) == u' ' || s.at(start) == u'\t'))
        ++start;
    s.remove(0, start);

    const int run = leadingDigits(s);
    bool bare = false;
    // A first group of 2 or 10 digits followed by a separator or the end is read as an account
    // without its country, so separators may follow later. Any other start of two or more digits
    // is taken that way only if the text has no separators at all.
    if ((run == 2 || run == 10) && (run == s.size() || !isUpperLatin(s.at(run)))) {
        bare = true;
    } else if (run >= 2) {
        bare = KeepAccountChars(s).size() == s.size();
    }
    if (bare) {
        // At least two digits lead here, so the text now starts with "PL" and two digits, the
        // layout IbanMod97 relies on.
        s.prepend(QStringLiteral("PL"));
    } else {
        const bool international = s.size() >= 4 && isUpperLatin(s.at(0)) && isUpperLatin(s.at(1))
            && isDigit(s.at(2)) && isDigit(s.at(3));
        if (!international)
            return kAccountNotAccount;
    }
    return IbanMod97(s) == 1 ? kAccountValid : kAccountBadCheck;
}

// Refuses only a text that looks like an account and fails the check; an empty text or other
// wording passes.
bool IsAccountNumberAcceptable(QString s)
{
    TrimSpaces(s);
    return CheckBankAccount(s) != kAccountBadCheck;
}

QString AccountCheckDigits(const QString& s)
{
    // Pads to two digits, so a result of 5 is written "05". The empty country makes
    // IbanCheckDigits use "PL".
    return QStringLiteral("%1").arg(IbanCheckDigits(QString(), s), 2, 10, QChar(u'0'));
}

bool IsValidPostCode(QString s)
{
    TrimSpaces(s);
    // An empty box is accepted, so a required post code has to be enforced by the caller.
    if (s.isEmpty())
        return true;
    if (s.size() == 5)
        return !HasNonDigit(s);
    if (s.size() != 6)
        return false;
    const QChar sep = s.at(2);
    return (sep == u'-' || sep == u' ') && !HasNonDigit(s.left(2)) && !HasNonDigit(s.mid(3));
}

// Judges by form alone: no trimming and no check digits, so a number of a given kind may still
// fail its validator.
uint8_t TaxIdKind(const QString& s)
{
    if (s.isEmpty())
        return kTaxIdEmpty;
    if (s.size() == 11 && !HasNonDigit(s))
        return kTaxIdPESEL;
    if (hasNipShape(s))
        return kTaxIdNIP;
    // Allows a two-character prefix before either form, as IsValidNIP does.
    if ((s.size() == 12 || s.size() == 15) && hasNipShape(QStringView(s).mid(2)))
        return kTaxIdNIP;
    return kTaxIdOther;
}

QString TaxIdKindName(const QString& s)
{
    switch (TaxIdKind(s)) {
    case kTaxIdNIP:
        return QStringLiteral("NIP");
    case kTaxIdPESEL:
        return QStringLiteral("PESEL");
    default:
        return {};
    }
}

bool IsValidEmail(QString s)
{
    TrimSpaces(s);
    const qsizetype at = s.indexOf(u'@');
    if (at < 0 || !s.contains(u'.'))
        return false;
    const QStringView local = QStringView(s).left(at);
    const QStringView domain = QStringView(s).mid(at + 1);
    // "@" is not an accepted character, so a second one in the text fails here as part of the
    // domain.
    if (!isEmailPart(local) || !isEmailPart(domain))
        return false;
    const qsizetype dot = domain.indexOf(u'.');
    return dot < 0 || domain.size() - (dot + 1) >= 2;
}

} // namespace orv
