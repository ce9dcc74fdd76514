// Values against the schema's facets: each deviation an error line handed
// to the host, the value text formatted by type, normalised and escaped.
#include "declxml/xsd/xsdmodel.h"

#include "foundation/dates/daynumber.h"
#include "foundation/money/rounding.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/textutils.h"

#include <libxml/tree.h>
#include <libxml/xmlregexp.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orv {

using namespace pascal;

namespace {

// Routes a type into the text branch of ValidateElementValue, with its trimming, length and
// pattern checks. A type missing here that no later branch claims either ends in the error for an
// unimplemented type.
bool isStringLike(TXSDType t) {
    switch (t) {
    case txsdString: case txsdNormalizedString: case txsdToken: case txsdLanguage: case txsdNMTOKEN:
    case txsdName: case txsdNCName: case txsdID: case txsdIDREF: case txsdENTITY: case txsdanyType:
    case txsd1type:
        return true;
    default:
        return false;
    }
}

// Rests on the order of TXSDType: the integer types must stay one unbroken run from txsdInteger to
// txsdPositiveInteger. Another enumerator put inside that run would be checked as an integer and,
// without a case of its own, make GetXSDMaxInt throw.
bool isIntegerType(TXSDType t) { return t >= txsdInteger && t <= txsdPositiveInteger; }

// A failed conversion becomes an empty text, so error lines and comparisons can still be built
// from a value that has no text form. The caller cannot tell such a value from an empty one.
QString safeText(const Variant& v) {
    try {
        return v.toString();
    } catch (const VariantError&) {
        return QString();
    }
}

// Digits as the XSD standard counts them: no sign, no leading zeros, no
// trailing zeros of the fraction.
int totalDigits(QString t) {
    // Traced for "-012.50": the sign goes, "012" becomes "12", "50" becomes "5", so the count is
    // 3. "100" keeps its zeros and counts 3, while "0.00" loses both parts and counts 0.
    t.remove(u'-');
    QString intPart = t.section(u'.', 0, 0), frac = t.section(u'.', 1);
    while (intPart.startsWith(u'0'))
        intPart.remove(0, 1);
    while (frac.endsWith(u'0'))
        frac.chop(1);
    return int(intPart.size() + frac.size());
}

// False means there is no bound to test, either because the facet is absent or because its text is
// not a number; x must not be read then. The decimal separator is given as a point, the way
// schemas write it.
bool boundNumber(const Variant& bound, long double& x) {
    if (bound.isEmpty() || bound.isNull())
        return false;
    return tryStrToFloat(bound.toString().trimmed(), x, u'.');
}

// Works in text because the number after the largest qint64 has no qint64 form, and signed
// overflow is undefined in C++. It lets an inclusive bound be worded as an exclusive one: 255
// becomes "smaller than 256".
QString plusOne(qint64 v) {
    if (v == std::numeric_limits<qint64>::max())
        return QStringLiteral("9223372036854775808");
    return QString::number(v + 1);
}

// The mirror of plusOne for lower bounds: an inclusive 1 is worded as "greater than 0", and the
// smallest qint64 gets its predecessor as a literal.
QString minusOne(qint64 v) {
    if (v == std::numeric_limits<qint64>::min())
        return QStringLiteral("-9223372036854775809");
    return QString::number(v - 1);
}

bool kindIn(uint16_t k, std::initializer_list<uint16_t> ks) {
    for (uint16_t x : ks)
        if (x == k)
            return true;
    return false;
}

// An empty result means that null is acceptable for the type: ValidateElementValue then returns an
// empty text without reporting anything. Text types fall in this group.
QString missingValueMessage(TXSDType t) {
    switch (t) {
    case txsdBoolean: return QStringLiteral("Pole wyboru nie może być puste");
    case txsdDecimal: case txsdFloat: case txsdDouble: return QStringLiteral("Wartość musi być podana");
    case txsdDateTime: return QStringLiteral("Data i czas musza być podane");
    case txsdTime: return QStringLiteral("Czas musi być podany");
    case txsdDate: return QStringLiteral("Data musi być podana");
    case txsdGYear: return QStringLiteral("Rok musi być podany");
    case txsdGMonth: return QStringLiteral("Miesiąc musi być podany");
    default: return isIntegerType(t) ? QStringLiteral("Wartość musi być podana") : QString();
    }
}

} // namespace

// Goes through the input once, character by character, so the ampersand of an entity just written
// is not escaped again. An entity already present in the input is treated as plain text: "&lt;"
// comes out as "&amp;lt;".
QString EscapeXmlNamed(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("&quot;"); break;
        case '&': out += QStringLiteral("&amp;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// Default upper bound for ValidateElementValue when the schema gives none. Types whose range goes
// beyond qint64 are capped at its maximum, because the checked value is itself a qint64. A type
// that is not an integer throws.
qint64 GetXSDMaxInt(TXSDType t) {
    switch (t) {
    case txsdInteger: case txsdLong: case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdPositiveInteger:
        return std::numeric_limits<qint64>::max();
    case txsdNonPositiveInteger: return 0;
    case txsdNegativeInteger: return -1;
    case txsdInt: return 2147483647;
    case txsdShort: return 32767;
    case txsdByte: return 127;
    case txsdUnsignedInt: return 4294967295LL;
    case txsdUnsignedShort: return 65535;
    case txsdUnsignedByte: return 255;
    default: throw std::runtime_error("Niewłaściwy typ XSD w GetXSDMaxInt");
    }
}

// Default lower bound, with the same cap at the qint64 range. The types that exclude negatives
// start at 0, except txsdPositiveInteger, which starts at 1.
qint64 GetXSDMinInt(TXSDType t) {
    switch (t) {
    case txsdInteger: case txsdLong: case txsdNonPositiveInteger: case txsdNegativeInteger:
        return std::numeric_limits<qint64>::min();
    case txsdInt: return -2147483648LL;
    case txsdShort: return -32768;
    case txsdByte: return -128;
    case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdUnsignedInt: case txsdUnsignedShort:
    case txsdUnsignedByte:
        return 0;
    case txsdPositiveInteger: return 1;
    default: throw std::runtime_error("Niewłaściwy typ XSD w GetXSDMinInt");
    }
}

// Three results: 1 for a match, 0 for none, -1 when the pattern is empty, does not compile or
// fails while running. libxml2 matches the whole text, so [0-9]{2} accepts "12" and refuses "123".
// The compiled pattern is freed before returning and is built anew on each call.
int RegexMatch(const QString& pattern, const QString& text) {
    if (pattern.isEmpty())
        return -1;
    const QByteArray p = pattern.toUtf8();
    xmlRegexpPtr re = xmlRegexpCompile(reinterpret_cast<const xmlChar*>(p.constData()));
    if (!re)
        return -1;
    const QByteArray t = text.toUtf8();
    const int r = xmlRegexpExec(re, reinterpret_cast<const xmlChar*>(t.constData()));
    xmlRegFreeRegexp(re);
    return r == 1 ? 1 : (r == 0 ? 0 : -1);
}

// Hands the collected lines to the host and empties CurrentErrors for the next check. The lines
// move to ReportedErrors even when no handler is set or c is null, since the duplicate tests look
// there.
void TORVXSDXML::ReportErrors(TXSDClass* c, const QString& name, int pass) {
    if (c && FOnErrors && !CurrentErrors.isEmpty())
        FOnErrors(c, name, c, pass, CurrentErrors);
    ReportedErrors << CurrentErrors;
    CurrentErrors.clear();
}

namespace {
// A value in an error line: a character XML cannot carry is named, not shown.
QString shownValue(const Variant& v) {
    QString t = safeText(v);
    // Each round replaces every occurrence of one forbidden character, so the loop ends once no
    // kind is left. The character's code is read as hexadecimal after skipping the first two
    // characters of its name.
    for (QString bad; !(bad = FirstXmlForbiddenChar(t)).isEmpty();)
        t.replace(QChar(bad.mid(2).toUShort(nullptr, 16)), u'[' + bad + u']');
    return t;
}
} // namespace

void TORVXSDXML::AddValueError(TXSDClass* c, const Variant& value, const QString& prefix, int pass,
                               const QString& message) {
    // The path is part of the line, so equal values at different places in the document give
    // different lines and are both reported.
    const QString name = prefix + c->FName + QStringLiteral(", ") + CurrentPath;
    const QString line = c->FDocumentation.isEmpty()
                             ? QStringLiteral("Nazwa: %1, Wartość: %2, Nr Wywołania: %3 Komunikat: %4.")
                                   .arg(name, shownValue(value)).arg(pass).arg(message)
                             : QStringLiteral("Nazwa: %1, Opis: %2, Wartość: %3, Nr Wywołania: %4 Komunikat: %5.")
                                   .arg(name, c->FDocumentation, shownValue(value)).arg(pass).arg(message);
    // The whole line is the key for duplicates: same name, path, value, pass and message are told
    // once until ReturnXML clears the list. Another pass number makes another line.
    if (ReportedErrors.contains(line))
        return;
    CurrentErrors << line;
    ReportErrors(c, prefix + c->FName + QStringLiteral(", ") + prefix + c->FTitle, pass);
}

// Called by the builder for an attribute whose value script gave null. A fixed value fills it in;
// without one the gap is reported and value stays null.
void TORVXSDXML::FillAttributeValue(TXSDClass* owner, TXSDAttribute* a, Variant& value, int pass) {
    if (!a->FFixed.isNull()) {
        // An optional namespace declaration keeps its null value, and the builder then leaves the
        // attribute out, as it writes a null one only when FUse is set.
        if (a->FName.contains(QStringLiteral("xmlns")) && !a->FUse)
            return;
        value = a->FFixed;
        return;
    }
    const QString line = QStringLiteral("Nazwa: %1, Wartość: %2, Nr Wywołania: %3 Komunikat: %4.")
                             .arg(a->FName, QString()).arg(pass).arg(QStringLiteral("Brak Wartości"));
    if (ReportedErrors.contains(line))
        return;
    CurrentErrors << line;
    ReportErrors(owner, a->FName, pass);
}

// Checks one value and returns the text to write, already escaped with named entities. Deviations
// go to the host at once through err, and a text is still returned, so a faulty value does not
// stop the build. The order is fixed value, single enumeration, null, then the branch for the base
// type, which fills built.
QString TORVXSDXML::ValidateElementValue(TXSDClass* c, const Variant& v, const QString& prefix, int pass) {
    if (!c)
        throw std::runtime_error("Wystąpił błąd w kodzie programu: W ValidateElementValue parametr AElement=nil");
    auto err = [&](const QString& m) { AddValueError(c, v, prefix, pass, m); };
    QString text = safeText(v);
    if (!c->FFixed.isNull()) {
        bool same = false;
        try {
            // Equality is tried on the values first and on their texts second, so that a number
            // can equal a fixed value kept as text. A comparison that throws counts as a
            // difference.
            same = variantEquals(v, c->FFixed) || (!v.isNull() && safeText(v) == safeText(c->FFixed));
        } catch (const VariantError&) {
        }
        if (!same)
            err(QStringLiteral("Wartość elementu jest różna od wartości fixed ") + safeText(c->FFixed));
        return EscapeXmlNamed(text);
    }
    // A single enumeration with a non-empty value acts like a fixed value: the raw text is
    // compared and returned, and the type checks are passed over. With two or more entries the
    // list is tested at the end instead, after formatting.
    if (c->FEnumerations.size() == 1 && !c->FEnumerations[0].second->FValue.isEmpty()) {
        const Variant& only = c->FEnumerations[0].second->FValue;
        if (v.isNull() || safeText(v) != safeText(only))
            err(QStringLiteral("Wartość elementu jest różna od wartości pojedyńczego elementu enumeration ") +
                safeText(only));
        return EscapeXmlNamed(text);
    }
    // Null is settled before the branches, as they all look at the variant's type and convert it.
    // Length and pattern facets are therefore not applied to a null value.
    if (v.isNull()) {
        const QString m = missingValueMessage(c->FBaseType);
        if (!m.isEmpty())
            err(m);
        return QString();
    }
    const TXSDType t = c->FBaseType;
    const uint16_t k = v.type();
    QString built;
    // Cleared for a type with no branch, so that its empty built text is not also reported as
    // missing from the enumeration.
    bool checked = true;
    try {
        if (isStringLike(t)) {
            if (!v.isString()) {
                err(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ tekstowy").arg(varTypeName(k)));
                return EscapeXmlNamed(text);
            }
            // Trimming comes before the length tests, so outer blanks do not count: "  ab " has
            // length 2.
            built = v.toString().trimmed();
            if (const QString bad = FirstXmlForbiddenChar(built); !bad.isEmpty()) {
                err(QStringLiteral("Tekst zawiera znak %1, którego nie można zapisać w danych XML").arg(bad));
                // The error names the first forbidden character found; the removal then takes out
                // all of them. It has to happen before the length and pattern tests so that these
                // see the text as it will be written.
                built = WithoutXmlForbiddenChars(built);
            }
            if (t == txsdString || t == txsdToken) {
                // The pair goes first so that a line break becomes one space: "a\r\nb" turns into
                // "a b". After the single replacements below it would have given two spaces and a
                // length of 4.
                built.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                built.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
                // The same order as for line breaks: the two characters side by side give one
                // space, and the next line deals with each of them standing alone.
                built.replace(QString(QChar(0x02D9)) + QChar(0x0163), QStringLiteral(" "));
                built.replace(QChar(0x02D9), u' ').replace(QChar(0x0163), u' ');
            } else {
                // In the remaining text types these characters are dropped, not turned into
                // spaces, so "a\tb" becomes "ab".
                built.remove(u'\n').remove(u'\r').remove(u'\t');
            }
            const int n = int(built.size());
            // Length is tested before the patterns and excludes them, so a text of the wrong
            // length gets one message and not a second about its format. A limit of 0 or less
            // means no limit.
            if (c->FMinLength > 0 && n < c->FMinLength) {
                err(c->FMinLength == 1 ? QStringLiteral("Tekst nie może być pusty")
                                       : QStringLiteral("Ilość znaków tekstu nie może być mniejsza niż %1 znak/ów").arg(c->FMinLength));
            } else if (c->FMaxLength > 0 && n > c->FMaxLength) {
                err(QStringLiteral("Długość tekstu wynosi %1 znaków. Ilość znaków tekstu nie może przekraczać %2 znaków")
                        .arg(n).arg(c->FMaxLength));
            } else if (c->FRestriction) {
                // The patterns are alternatives: the first match ends the search. If none matches,
                // last and lastPattern describe the final non-empty pattern tried, and the message
                // is chosen from those; a list without usable patterns passes.
                int last = 1;
                QString lastPattern;
                bool matched = false;
                for (const QString& p : c->FRestriction->FPattern) {
                    if (p.isEmpty())
                        continue;
                    last = RegexMatch(p, built);
                    lastPattern = p;
                    if (last == 1) {
                        matched = true;
                        break;
                    }
                }
                if (!matched && !lastPattern.isEmpty()) {
                    if (last == -1)
                        err(QStringLiteral("Nieprawidłowy \"xs:pattern\" %1").arg(lastPattern));
                    else if (built.isEmpty())
                        err(QStringLiteral("Brak wartości"));
                    else
                        err(QStringLiteral("Tekst %1 zawiera nieprawidłowe znaki lub jest zapisany w nieprawidłowym formacie. Wymagany format to:%2 ")
                                .arg(built, lastPattern));
                }
            }
        } else if (t == txsdBoolean) {
            if (k != varBoolean && k != varByte) {
                err(QStringLiteral("Nieprawidłowy typ"));
                return EscapeXmlNamed(text);
            }
            // A byte counts as true when above 0, so both 1 and 255 are written as "1".
            built = (k == varBoolean ? v.toBool() : v.toInt64() > 0) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (t == txsdDecimal || t == txsdFloat || t == txsdDouble) {
            if (!kindIn(k, {5, 4, 6, 256, 17, 3, 20, 2, 16})) {
                err(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwana wartość liczbowa").arg(varTypeName(k)));
                return EscapeXmlNamed(text);
            }
            // Currency values keep their own type through rounding and formatting, so that money
            // does not pass through binary floating point. The conversion to long double comes
            // last, for comparing with the bounds.
            const bool curr = k == varCurrency;
            Currency cv;
            long double x = 0;
            try {
                if (curr)
                    cv = v.toCurrency();
                else
                    x = v.toLongDouble();
            } catch (const VariantError&) {
                err(QStringLiteral("Nieprawidłowa wartość"));
                return EscapeXmlNamed(text);
            }
            if (c->FFractionDigits >= 0) {
                // Decimals are counted on the value as given, since the rounding below would hide
                // the surplus. With two digits allowed, 1.239 gives "1.239", three decimals and an
                // error, yet the build goes on with the rounded number.
                const QString shortest = curr ? currToStrGeneral(cv, 19, u'.') : floatToStrGeneral(x, 15, u'.');
                const int decimals = shortest.contains(u'.') ? int(shortest.section(u'.', 1).size()) : 0;
                if (decimals > c->FFractionDigits)
                    err(c->FFractionDigits == 0 ? QStringLiteral("Oczekiwana liczba bez cyfr po przecinku")
                                                : QStringLiteral("Ilość cyfr po przecinku przekracza %1").arg(c->FFractionDigits));
            }
            // A negative facet means that the schema sets none; 10 decimals and 30 digits in total
            // then apply.
            const int fd = c->FFractionDigits >= 0 ? c->FFractionDigits : 10;
            const int td = c->FTotalDigits >= 0 ? c->FTotalDigits : 30;
            if (curr) {
                // Currency holds four decimals, so only a limit below four leaves something to
                // round. The digit just past the limit decides: for a limit of 2, 1.230 is left
                // alone and 1.231 is rounded.
                if (fd < 4) {
                    const QString more = currToStrFixed(cv, fd + 1, u'.');
                    if (!more.endsWith(u'0'))
                        cv = RoundAwayFromZeroCurr(-fd, cv);
                }
                built = currToStrFixed(cv, fd, u'.');
            } else {
                // Looking at one digit past the limit keeps tiny binary remainders from being
                // rounded. For a limit of 2, the sum of 0.1 and 0.2 formats as "0.300", ends in 0
                // and stays 0.30.
                const QString more = floatToStrFixed(x, 18, fd + 1, u'.');
                if (!more.endsWith(u'0'))
                    x = RoundUp(-fd, x);
                built = floatToStrFixed(x, 18, fd, u'.');
            }
            // Counted on the rounded text, and padding zeros do not matter: "12.50" has three
            // digits.
            if (totalDigits(built) > td)
                err(QStringLiteral("Ilość cyfr przekracza %1").arg(td));
            const long double val = curr ? cv.toLongDouble() : x;
            long double b = 0;
            // A readable exclusive bound takes precedence, and the inclusive one is then not
            // looked at. The lower side works the same way. Both sides compare the rounded number,
            // which is the one written.
            if (boundNumber(c->FMaxExclusive, b)) {
                if (val >= b)
                    err(QStringLiteral("Wartość jest większa lub równa %1").arg(c->FMaxExclusive.toString()));
            } else if (boundNumber(c->FMaxInclusive, b) && val > b) {
                err(QStringLiteral("Wartość jest większa od %1").arg(c->FMaxInclusive.toString()));
            }
            if (boundNumber(c->FMinExclusive, b)) {
                if (val <= b)
                    err(QStringLiteral("Wartość jest mniejsza lub równa %1").arg(c->FMinExclusive.toString()));
            } else if (boundNumber(c->FMinInclusive, b) && val < b) {
                err(QStringLiteral("Wartość jest mniejsza od %1").arg(c->FMinInclusive.toString()));
            }
        } else if (t == txsdDate || t == txsdDateTime || t == txsdTime) {
            if (k != varDate) {
                err(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\"").arg(varTypeName(k)));
                return EscapeXmlNamed(text);
            }
            const double d = v.toDate();
            // Takes the first ten characters of the facet as the date, so a time or zone after
            // them is ignored: "2024-05-31T00:00:00" gives the day number of 2024-05-31. An
            // unreadable date means no bound.
            auto boundDay = [](const Variant& bnd, double& out) {
                if (bnd.isEmpty() || bnd.isNull())
                    return false;
                const QDate bd = QDate::fromString(bnd.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
                if (!bd.isValid())
                    return false;
                out = dayNumberFromDate(bd);
                return true;
            };
            double b = 0;
            if (boundDay(c->FMaxExclusive, b) && d >= b)
                err(QStringLiteral("Data nie może być późniejsza od %1").arg(c->FMaxExclusive.toString()));
            if (boundDay(c->FMaxInclusive, b) && d > b)
                err(QStringLiteral("Data nie może być późniejsza od %1").arg(c->FMaxInclusive.toString()));
            if (boundDay(c->FMinExclusive, b) && d <= b)
                err(QStringLiteral("Data nie może być wcześniejsza od %1").arg(c->FMinExclusive.toString()));
            if (boundDay(c->FMinInclusive, b) && d < b) {
                // Day number 0 below a limit of 1900-01-01 is reported as an empty date, which
                // tells the user more than a date that is too early.
                if (d == 0 && c->FMinInclusive.toString().trimmed() == u"1900-01-01")
                    err(QStringLiteral("Data nie może być pusta"));
                else
                    err(QStringLiteral("Data nie może być wcześniejsza od %1").arg(c->FMinInclusive.toString()));
            }
            // The day number must give a real date before it is formatted; if it does not, the raw
            // text is returned. The formats below carry neither fractions of a second nor a time
            // zone.
            const QDateTime dt = dateTimeFromDayNumber(d);
            if (!dt.isValid()) {
                err(QStringLiteral("Nieprawidłowa wartość"));
                return EscapeXmlNamed(text);
            }
            if (t == txsdDate)
                built = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
            else if (t == txsdTime)
                built = dt.time().toString(QStringLiteral("hh:mm:ss"));
            else
                built = dt.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
        } else if (t == txsdGYear || t == txsdGMonth) {
            const bool year = t == txsdGYear;
            if (!kindIn(k, {7, 18, 3, 256})) {
                err(year ? QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\", \"Word\", \"Integer\" lub tekstowy").arg(varTypeName(k))
                         : QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\", \"Integer\", \"Word\" lub tekstowy").arg(varTypeName(k)));
                return EscapeXmlNamed(text);
            }
            qint64 n = 0;
            try {
                // A date supplies its year or month part; the other accepted kinds are converted
                // to an integer as they are.
                if (k == varDate) {
                    const QDate d = dateFromDayNumber(v.toDate());
                    n = year ? d.year() : d.month();
                } else {
                    n = v.toInt64();
                }
            } catch (const VariantError&) {
                err(QStringLiteral("Nieprawidłowa wartość"));
                return EscapeXmlNamed(text);
            }
            long double b = 0;
            const QString later = year ? QStringLiteral("Rok musi być wcześniejszy od %1 r") : QStringLiteral("Miesiąc musi być wcześniejszy od %1");
            const QString earlier = year ? QStringLiteral("Rok musi być późniejszy od %1 r") : QStringLiteral("Miesiąc musi być późniejszy od %1");
            if (boundNumber(c->FMaxExclusive, b)) {
                if (n >= b)
                    err(later.arg(c->FMaxExclusive.toString()));
            } else if (boundNumber(c->FMaxInclusive, b) && n > b) {
                // The message speaks of an exclusive limit, so an inclusive one is moved by one: a
                // maximum of 2020 reads "earlier than 2021". The minimum below moves the other
                // way.
                err(later.arg(qint64(b) + 1));
            }
            if (boundNumber(c->FMinExclusive, b)) {
                if (n <= b)
                    err(earlier.arg(c->FMinExclusive.toString()));
            } else if (boundNumber(c->FMinInclusive, b) && n < b) {
                err(earlier.arg(qint64(b) - 1));
            }
            built = QString::number(n);
        } else if (isIntegerType(t)) {
            if (!kindIn(k, {3, 20, 16, 2, 17, 19})) {
                err(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ całkowity").arg(varTypeName(k)));
                return EscapeXmlNamed(text);
            }
            const qint64 n = v.toInt64();
            built = QString::number(n);
            long double b = 0;
            if (boundNumber(c->FMaxExclusive, b)) {
                if (n >= b)
                    err(QStringLiteral("Liczba musi być mniejsza od %1").arg(c->FMaxExclusive.toString()));
            } else {
                // The type's own limit is stored in the model as text, so later calls find it as
                // if the schema had given it. This makes the check a writer of c, not just a
                // reader. The minimum below is filled in the same way.
                if (c->FMaxInclusive.isEmpty())
                    c->FMaxInclusive = Variant(QString::number(GetXSDMaxInt(t)));
                qint64 mx = 0;
                // Compared as qint64, not through boundNumber, so limits near the ends of the
                // range stay exact. A facet that does not parse as an integer is skipped.
                if (tryStrToInt64(c->FMaxInclusive.toString().trimmed(), mx) && n > mx)
                    err(QStringLiteral("Liczba musi być mniejsza od %1").arg(plusOne(mx)));
            }
            if (boundNumber(c->FMinExclusive, b)) {
                if (n <= b)
                    err(QStringLiteral("Liczba musi być większa od %1").arg(c->FMinExclusive.toString()));
            } else {
                if (c->FMinInclusive.isEmpty())
                    c->FMinInclusive = Variant(QString::number(GetXSDMinInt(t)));
                qint64 mn = 0;
                if (tryStrToInt64(c->FMinInclusive.toString().trimmed(), mn) && n < mn)
                    err(QStringLiteral("Liczba musi być większa od %1").arg(minusOne(mn)));
            }
            // A qint64 has at most 19 digits, so the default of 30 lets every integer through and
            // only a facet can trigger this error.
            const int td = c->FTotalDigits >= 0 ? c->FTotalDigits : 30;
            if (totalDigits(built) > td)
                err(QStringLiteral("Ilość cyfr przekracza %1").arg(td));
        } else {
            err(QStringLiteral("Niezaimplementowany typ danej"));
            built.clear();
            checked = false;
        }
        if (checked && !c->FEnumerations.isEmpty()) {
            QStringList values;
            bool found = false;
            for (const auto& [key, e] : c->FEnumerations) {
                const QString ev = safeText(e->FValue);
                values << ev;
                // Either form may match: the formatted text or the value's raw text. A number
                // written as "1.50" still matches an entry "1.5" if its raw text is "1.5".
                if (ev == built || ev == text)
                    found = true;
            }
            if (!found)
                err(QStringLiteral("Element musi przyjąć jedną z wartości: %1").arg(values.join(QStringLiteral(", "))));
        }
        // With a restriction the checked text is taken even when empty. Without one an empty
        // result leaves the raw text in place, so a value of blanks is returned as it came.
        if (c->FRestriction)
            text = c->FRestriction->FWhiteSpaces == ws_collapse ? built.trimmed() : built;
        else if (!built.isEmpty())
            text = built;
    } catch (const std::exception&) {
        // the text at hand is written
    }
    return EscapeXmlNamed(text);
}

// ---- unique constraints --------------------------------------------------

namespace {

// Expects pairs separated by spaces, such as "a=urn:x b=urn:y". The split is at the first equals
// sign, so further ones stay in the address. A prefix used in a selector but not registered here
// makes its evaluation fail.
void registerNamespaces(xmlXPathContextPtr ctx, const QString& nsText) {
    for (const QString& pair : nsText.split(u' ', Qt::SkipEmptyParts)) {
        const QByteArray prefix = pair.section(u'=', 0, 0).toUtf8();
        const QByteArray uri = pair.section(u'=', 1).toUtf8();
        xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(prefix.constData()),
                           reinterpret_cast<const xmlChar*>(uri.constData()));
    }
}

// Returns the first direct text child that is not blank, trimmed. Text inside child elements is
// not taken: for <a> <b>x</b> y</a> the result is "y".
QString nodeText(xmlNodePtr n) {
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE && c->content) {
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c->content)).trimmed();
            if (!t.isEmpty())
                return t;
        }
    return QString();
}

QString nodeName(xmlNodePtr n) {
    const QString local = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (n->ns && n->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + u':' + local;
    return local;
}

} // namespace

// Each constraint selects nodes by XPath, joins the field texts of each node into a key and looks
// for a key seen before. True means no repeats were found; nothing to check also gives true, while
// XML that cannot be parsed gives false with a message.
bool TORVXSDXML::CheckUniqueConstraints(const TKeyedList<TXSDUnique>& list, const QString& nsText,
                                        const QString& xml, QString& report) const {
    report.clear();
    if (list.isEmpty() || xml.isEmpty())
        return true;
    const QByteArray bytes = xml.toUtf8();
    // The options keep the parser off the network and its messages off the error stream; the
    // caller learns of a failure from the null document alone.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "unique.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        report = QStringLiteral(" Nie można odczytać danych do sprawdzenia powtórzeń");
        return false;
    }
    QStringList lines;
    for (const auto& [key, u] : list) {
        QString sel = u->FSelector.trimmed();
        // A plain path is searched at any depth: "Item/Row" becomes "//Item/Row". Selectors
        // already written that way, and unions with a bar, are evaluated unchanged.
        if (!sel.contains(u'|') && !sel.startsWith(QStringLiteral(".//")) && !sel.startsWith(QStringLiteral("//")))
            sel = QStringLiteral("//") + sel;
        xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
        if (!ctx)
            continue;
        // Relative selectors such as ".//Row" need a starting node, and here it is the root
        // element. The context is made anew for each constraint because the field loop moves this
        // node.
        ctx->node = xmlDocGetRootElement(doc);
        registerNamespaces(ctx, nsText);
        const QByteArray s = sel.toUtf8();
        xmlXPathObjectPtr res = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(s.constData()), ctx);
        if (res && res->nodesetval) {
            // Keys are collected per constraint, so the same key under two constraints is no
            // repeat.
            QSet<QString> seen;
            for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
                xmlNodePtr node = res->nodesetval->nodeTab[i];
                if (node->type != XML_ELEMENT_NODE)
                    continue;
                QStringList parts;
                bool failed = false;
                for (const QString& f : u->FFields) {
                    // Fields are evaluated relative to the selected node, not to the root.
                    ctx->node = node;
                    const QByteArray fx = f.toUtf8();
                    xmlXPathObjectPtr fr = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(fx.constData()), ctx);
                    if (!fr) {
                        failed = true;
                        break;
                    }
                    if (fr->nodesetval)
                        for (int j = 0; j < fr->nodesetval->nodeNr; ++j) {
                            xmlNodePtr fn = fr->nodesetval->nodeTab[j];
                            if (fn->type != XML_ELEMENT_NODE)
                                continue;
                            const QString t = nodeText(fn);
                            if (!t.isEmpty())
                                parts << t.toUpper();
                        }
                    xmlXPathFreeObject(fr);
                }
                // Fields holding "ab1" and "x" give the key "[AB1; X]". A node whose fields are
                // all empty, or where a field expression fails, has no key and is left out of the
                // comparison.
                const QString k = failed ? QString() : parts.join(QStringLiteral("; "));
                if (k.isEmpty())
                    continue;
                const QString keyText = u'[' + k + u']';
                if (seen.contains(keyText)) {
                    lines << QStringLiteral("UniqueName: %1 Elemet: %2 Wartość: %3").arg(u->FName, nodeName(node), keyText);
                    // The first repeat ends this constraint, so the report holds at most one line
                    // for each.
                    break;
                }
                seen.insert(keyText);
            }
        }
        if (res)
            xmlXPathFreeObject(res);
        xmlXPathFreeContext(ctx);
    }
    xmlFreeDoc(doc);
    report = lines.join(QStringLiteral("\r\n"));
    return report.isEmpty();
}

} // namespace orv
