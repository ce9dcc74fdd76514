#pragma once
// The value every script expression yields: a tagged value whose tag is the
// variant type code the mappings and the schema model speak (3 Integer,
// 5 Double, 6 Currency, 7 Date, 11 Boolean, 256 String, + 8192 for arrays).
// Conversions follow the desktop platform's variant rules: numbers and
// texts convert both ways through the Polish number texts, a failed
// conversion throws VariantError with a Polish message.
#include "foundation/money/currency.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace orv::pascal {

enum VarType : uint16_t {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varBoolean = 11,
    varVariant = 12,
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varUInt64 = 21,
    varString = 256,
    varUString = 258,
    varArray = 0x2000,
};

class VariantError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit VariantError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class Variant {
public:
    Variant() = default;
    Variant(bool b) : m_type(varBoolean), m_int(b ? 1 : 0) {}
    Variant(int i) : m_type(varInteger), m_int(i) {}
    Variant(qint64 i) : m_type(varInt64), m_int(i) {}
    Variant(double d) : m_type(varDouble), m_dbl(d) {}
    Variant(Currency c) : m_type(varCurrency), m_int(c.raw()) {}
    Variant(const QString& s) : m_type(varString), m_str(s) {}
    Variant(const char* s) : m_type(varString), m_str(QString::fromUtf8(s)) {}

    static Variant null() { Variant v; v.m_type = varNull; return v; }
    static Variant fromDate(double dayNumber) { Variant v; v.m_type = varDate; v.m_dbl = dayNumber; return v; }
    // An integer of one of the integer codes (2, 3, 16..21).
    static Variant integer(qint64 value, uint16_t type);
    static Variant array(uint16_t elementType, QVector<Variant> items);

    uint16_t type() const { return m_type; }
    uint16_t elementType() const { return uint16_t(m_type & ~varArray); }
    bool isEmpty() const { return m_type == varEmpty; }
    bool isNull() const { return m_type == varNull; }
    bool isArray() const { return (m_type & varArray) != 0; }
    bool isString() const { return m_type == varString || m_type == varUString; }
    bool isInteger() const;
    bool isFloat() const { return m_type == varDouble || m_type == varSingle; }
    bool isNumeric() const { return isInteger() || isFloat() || m_type == varCurrency; }

    // Conversions; each throws VariantError when the value has no such form.
    qint64 toInt64() const;
    int toInt() const;
    double toDouble() const;
    long double toLongDouble() const;
    Currency toCurrency() const;
    double toDate() const;
    bool toBool() const;
    QString toString() const;
    // The value as the given type code (a new array for an array code).
    Variant convertTo(uint16_t type) const;

    const QVector<Variant>& items() const;
    QVector<Variant>& itemsRef();

    // Raw access for the evaluator's arithmetic.
    qint64 rawInt() const { return m_int; }
    double rawDouble() const { return m_dbl; }

    bool operator==(const Variant&) const = delete;

private:
    uint16_t m_type = varEmpty;
    qint64 m_int = 0;
    double m_dbl = 0;
    QString m_str;
    std::shared_ptr<QVector<Variant>> m_items;
};

// The name of a type code as the dialect and the listings write it
// ("Integer", "Array Variant"); "Null" for an unknown code.
QString varTypeName(uint16_t type);
// The type code of a dialect type name (case-insensitive), varVariant when
// the name is unknown; "array of X" gives X's code plus varArray.
uint16_t varTypeOf(const QString& name);

// Variant comparison with the platform's rules: numbers by value, texts
// exactly, Null equal only to Null. compare() throws VariantError when the
// two cannot be ordered.
bool variantEquals(const Variant& a, const Variant& b);
int variantCompare(const Variant& a, const Variant& b);

} // namespace orv::pascal
