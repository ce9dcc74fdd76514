/*
 * Converts, compares and names the tagged values that scripts compute with. The tag m_type decides
 * which payload counts: m_int carries integers, booleans and raw currency, m_dbl floats and dates,
 * m_str texts, and m_items the array elements, shared between copies. convertTo picks the target
 * and hands the work to the single conversions, several of which fall back on toLongDouble, where
 * texts are parsed and values without a numeric form are refused. Integer targets pass checkRange
 * before they get their new tag. A conversion that cannot be done throws VariantError.
 */
#include "declxml/pascal/variant.h"

#include "foundation/dates/datetext.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"

#include <cmath>
#include <limits>

namespace orv::pascal {

namespace {

[[noreturn]] void cannotConvert(uint16_t from, uint16_t to) {
    throw VariantError(QStringLiteral("Nie można przekształcić wartości typu (%1) na typ (%2)")
                           .arg(varTypeName(from), varTypeName(to)));
}

// Tries a whole number, then a decimal comma, then a decimal point, so the comma reading wins
// wherever both would succeed. Blank text is no number: the result is false and value stays
// untouched.
bool parseNumber(const QString& text, long double& value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    qint64 i = 0;
    if (tryStrToInt64(t, i)) {
        value = static_cast<long double>(i);
        return true;
    }
    return tryStrToFloat(t, value, u',') || tryStrToFloat(t, value, u'.');
}

// Rounding of a variant to an integer: to the nearest, halves to even.
qint64 roundToInt(long double x, uint16_t from) {
    // Must come before the cast, because casting NaN or a number outside 64 bits to qint64 is
    // undefined. The limit lies a little below the true maximum of about 9.223e18, so numbers in
    // that last strip are refused too.
    if (!std::isfinite(static_cast<double>(x)) || x > 9.2e18L || x < -9.2e18L)
        cannotConvert(from, varInt64);
    // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(static_cast<double>(x)));
}

// Both bounds are inclusive. A code without its own case, such as varInt64, keeps the full qint64
// limits and passes.
void checkRange(qint64 v, uint16_t type) {
    qint64 lo = std::numeric_limits<qint64>::min(), hi = std::numeric_limits<qint64>::max();
    switch (type) {
    case varSmallint: lo = -32768; hi = 32767; break;
    case varInteger: lo = std::numeric_limits<int>::min(); hi = std::numeric_limits<int>::max(); break;
    case varShortInt: lo = -128; hi = 127; break;
    case varByte: lo = 0; hi = 255; break;
    case varWord: lo = 0; hi = 65535; break;
    case varLongWord: lo = 0; hi = 4294967295LL; break;
    case varUInt64: lo = 0; break;
    default: break;
    }
    if (v < lo || v > hi)
        throw VariantError(QStringLiteral("Przekroczony zakres wartości typu (%1)").arg(varTypeName(type)));
}

} // namespace

// Neither the code nor the range is checked here. convertTo runs checkRange first; a direct caller
// has to pass a value that fits the type.
Variant Variant::integer(qint64 value, uint16_t type) {
    Variant v;
    v.m_type = type;
    v.m_int = value;
    return v;
}

// The element type is only added to the tag (Integer, 3, gives 8195). The items are stored as they
// come, so convertTo converts them before it calls this.
Variant Variant::array(uint16_t elementType, QVector<Variant> items) {
    Variant v;
    v.m_type = uint16_t(elementType | varArray);
    v.m_items = std::make_shared<QVector<Variant>>(std::move(items));
    return v;
}

// True for the codes whose m_int is the value itself. Boolean and Currency use m_int as well but
// must stay out: toLongDouble reads True as -1 and divides currency by its scale.
bool Variant::isInteger() const {
    switch (m_type) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64:
        return true;
    default:
        return false;
    }
}

const QVector<Variant>& Variant::items() const {
    // Static, because the method returns a reference that has to outlive the call when there is no
    // item list.
    static const QVector<Variant> none;
    return m_items ? *m_items : none;
}

// Copies of a Variant share one item list. Before giving out a writable reference this clones a
// shared list, so a change through it does not show in the other copies. Code that writes elements
// has to come through here, not through items().
QVector<Variant>& Variant::itemsRef() {
    if (!m_items)
        m_items = std::make_shared<QVector<Variant>>();
    else if (m_items.use_count() > 1)
        m_items = std::make_shared<QVector<Variant>>(*m_items);
    return *m_items;
}

long double Variant::toLongDouble() const {
    if (isInteger())
        return static_cast<long double>(m_int);
    switch (m_type) {
    case varEmpty: return 0;
    // True is stored as 1 but counts as -1 in arithmetic, so True compared with the integer -1 is
    // equal, and with 1 it is not.
    case varBoolean: return m_int ? -1 : 0;
    case varSingle: case varDouble: case varDate: return m_dbl;
    // The cast comes before the division; dividing the raw integers would drop the fraction.
    case varCurrency: return static_cast<long double>(m_int) / Currency::kScale;
    case varString: case varUString: {
        long double x = 0;
        if (!parseNumber(m_str, x))
            cannotConvert(m_type, varDouble);
        return x;
    }
    // Null, arrays and unknown codes have no numeric form and end here.
    default: cannotConvert(m_type, varDouble);
    }
}

double Variant::toDouble() const { return static_cast<double>(toLongDouble()); }

qint64 Variant::toInt64() const {
    if (isInteger())
        return m_int;
    switch (m_type) {
    case varEmpty: return 0;
    case varBoolean: return m_int ? -1 : 0;
    case varCurrency: return roundToInt(static_cast<long double>(m_int) / Currency::kScale, m_type);
    case varString: case varUString: {
        qint64 i = 0;
        // A whole number is returned exactly as parsed: "9223372036854775807" passes here, though
        // roundToInt would refuse it as above 9.2e18. Other number texts are rounded, so "2,5"
        // gives 2.
        if (tryStrToInt64(m_str.trimmed(), i))
            return i;
        return roundToInt(toLongDouble(), m_type);
    }
    default: return roundToInt(toLongDouble(), m_type);
    }
}

int Variant::toInt() const {
    const qint64 v = toInt64();
    checkRange(v, varInteger);
    return int(v);
}

Currency Variant::toCurrency() const {
    if (m_type == varCurrency)
        return Currency::fromRaw(m_int);
    // An integer counts as whole zlotys, not as a raw scaled amount.
    if (isInteger())
        return Currency::fromZl(m_int);
    if (m_type == varString || m_type == varUString) {
        Currency c;
        const QString t = m_str.trimmed();
        // Text is read straight as currency, without a detour through floating point; the comma
        // form is tried first.
        if (tryStrToCurr(t, c, u',') || tryStrToCurr(t, c, u'.'))
            return c;
        cannotConvert(m_type, varCurrency);
    }
    return Currency::fromLongDouble(toLongDouble());
}

double Variant::toDate() const {
    if (m_type == varString || m_type == varUString) {
        const QString t = m_str.trimmed();
        QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid() && !tryStrToDate(t, d, u"dd-mm-yyyy", u'-', systemClock()))
            cannotConvert(m_type, varDate);
        return dayNumberFromDate(d);
    }
    return toDouble();
}

bool Variant::toBool() const {
    switch (m_type) {
    case varEmpty: return false;
    case varBoolean: return m_int != 0;
    case varString: case varUString: {
        const QString t = m_str.trimmed();
        // The two words are checked before numbers. Other text must parse as a number, so "0" is
        // false, "0,5" is true and blank text throws.
        if (t.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        long double x = 0;
        if (!parseNumber(t, x))
            cannotConvert(m_type, varBoolean);
        return x != 0;
    }
    default:
        if (isInteger() || m_type == varCurrency)
            return m_int != 0;
        if (isFloat() || m_type == varDate)
            return m_dbl != 0;
        cannotConvert(m_type, varBoolean);
    }
}

QString Variant::toString() const {
    if (isInteger())
        return QString::number(m_int);
    switch (m_type) {
    // Null gives an empty text here, but convertTo(varString) refuses Null before it gets this
    // far.
    case varEmpty: case varNull: return QString();
    case varBoolean: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case varSingle: case varDouble: return floatToStr(m_dbl);
    case varCurrency: return currToStr(Currency::fromRaw(m_int));
    case varDate: {
        const QDateTime dt = dateTimeFromDayNumber(m_dbl);
        if (!dt.isValid())
            cannotConvert(m_type, varString);
        const FormatSettings& fs = polishFormatSettings();
        QString s = formatDate(fs.shortDateFormat, dt.date(), fs);
        // The time is added only when the day number has a fraction: 45000.5 prints date and time,
        // 45000 the date alone.
        if (m_dbl != std::floor(m_dbl))
            s += u' ' + formatDateTime(fs.longTimeFormat, dt, fs);
        return s;
    }
    case varString: case varUString: return m_str;
    default: cannotConvert(m_type, varString);
    }
}

Variant Variant::convertTo(uint16_t type) const {
    if (type == varVariant || type == m_type)
        return *this;
    // Converts element by element, and one failing element fails the whole array. With Variant as
    // the element type each item keeps its own type.
    if (type & varArray) {
        if (!isArray())
            cannotConvert(m_type, type);
        const uint16_t el = uint16_t(type & ~varArray);
        QVector<Variant> out;
        out.reserve(items().size());
        for (const Variant& v : items())
            out.push_back(v.convertTo(el));
        return array(el, std::move(out));
    }
    // Has to precede the switch, or toString would turn Null into an empty text. At this point the
    // target is a single value, so an array cannot match it.
    if (isArray() || (m_type == varNull && type != varNull))
        cannotConvert(m_type, type);
    switch (type) {
    case varEmpty: return Variant();
    case varNull: return null();
    case varSingle: case varDouble: return Variant(toDouble());
    case varCurrency: return Variant(toCurrency());
    case varDate: return fromDate(toDate());
    case varBoolean: return Variant(toBool());
    case varString: case varUString: {
        Variant v(toString());
        // The constructor tags every text varString; this sets the code that was asked for.
        v.m_type = type;
        return v;
    }
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64: {
        const qint64 i = toInt64();
        // The check sees the rounded value: 127.4 fits ShortInt as 127, while 127.6 becomes 128
        // and throws.
        checkRange(i, type);
        return integer(i, type);
    }
    default: cannotConvert(m_type, type);
    }
}

QString varTypeName(uint16_t type) {
    // Strips the array flag and names the rest, so 8195 gives "Array Integer".
    if (type & varArray)
        return QStringLiteral("Array ") + varTypeName(uint16_t(type & ~varArray));
    switch (type) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint");
    case varInteger: return QStringLiteral("Integer");
    case varSingle: return QStringLiteral("Single");
    case varDouble: return QStringLiteral("Double");
    case varCurrency: return QStringLiteral("Currency");
    case varDate: return QStringLiteral("Date");
    case varBoolean: return QStringLiteral("Boolean");
    case varVariant: return QStringLiteral("Variant");
    case varShortInt: return QStringLiteral("ShortInt");
    case varByte: return QStringLiteral("Byte");
    case varWord: return QStringLiteral("Word");
    case varLongWord: return QStringLiteral("LongWord");
    case varInt64: return QStringLiteral("Int64");
    case varUInt64: return QStringLiteral("UInt64");
    case varString: return QStringLiteral("String");
    case varUString: return QStringLiteral("UnicodeString");
    default: return QStringLiteral("Null");
    }
}

uint16_t varTypeOf(const QString& name) {
    const QString n = name.simplified().toLower();
    // The prefix is nine characters long, and simplified() has already reduced runs of spaces to
    // one: "Array  of Integer" gives 3 + 8192 = 8195.
    if (n.startsWith(u"array of "))
        return uint16_t(varTypeOf(n.mid(9)) | varArray);
    static const std::pair<const char*, uint16_t> names[] = {
        {"integer", varInteger}, {"longint", varInteger}, {"cardinal", varLongWord},
        {"longword", varLongWord}, {"smallint", varSmallint}, {"shortint", varShortInt},
        {"byte", varByte}, {"word", varWord}, {"int64", varInt64}, {"uint64", varUInt64},
        {"double", varDouble}, {"extended", varDouble}, {"real", varDouble}, {"single", varSingle},
        {"currency", varCurrency}, {"date", varDate}, {"tdatetime", varDate}, {"tdate", varDate},
        {"boolean", varBoolean}, {"variant", varVariant}, {"string", varString},
        {"widestring", varString}, {"ansistring", varString}, {"unicodestring", varString},
        {"char", varString},
    };
    for (const auto& [text, code] : names)
        if (n == QLatin1String(text))
            return code;
    return varVariant;
}

bool variantEquals(const Variant& a, const Variant& b) {
    // Null is settled first because variantCompare throws on it. Arrays still reach that throw.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return variantCompare(a, b) == 0;
}

// Returns -1, 0 or 1. Pairs of the same kind are compared directly, mixed pairs as numbers: the
// texts "10" and "9" give -1 by their characters, but the text "10" against the integer 9 gives 1.
// A text that is no number throws in a mixed pair, and Empty counts as 0.
int variantCompare(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull() || a.isArray() || b.isArray())
        throw VariantError(QStringLiteral("Nie można porównać wartości typu (%1) z (%2)")
                               .arg(varTypeName(a.type()), varTypeName(b.type())));
    if (a.isString() && b.isString()) {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Puts False before True. The numeric path below would reverse them, since True counts as -1
    // there.
    if (a.type() == varBoolean && b.type() == varBoolean)
        return a.toBool() == b.toBool() ? 0 : (a.toBool() ? 1 : -1);
    // Both raw amounts have the same scale, so comparing them is exact.
    if (a.type() == varCurrency && b.type() == varCurrency) {
        const auto x = a.rawInt(), y = b.rawInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isInteger() && b.isInteger()) {
        const auto x = a.rawInt(), y = b.rawInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const long double x = a.toLongDouble(), y = b.toLongDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace orv::pascal
