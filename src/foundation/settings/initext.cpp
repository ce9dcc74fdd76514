/*
 * Converts floating values and whole records to text and back. Writing a record picks the form
 * from each variant's own type, but the text carries no types, so reading needs a list of kinds in
 * the same order. Floats go out through iniScientificText and come back through iniParseFloat,
 * which removes the leading blank that non-negative numbers get.
 */
#include "foundation/settings/initext.h"

#include "foundation/text/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace orv {

namespace {

constexpr int kMaxFloatText = 40;
constexpr int kMaxRecordText = 255;

} // namespace

bool iniParseFloat(const QString& text, double& value)
{
    // The cut comes before the blanks are removed, so they count towards the limit. " 1 234,5"
    // becomes "1234.5"; "1,234,5" becomes "1.234,5" and fails, as just the first comma is
    // replaced.
    QString t = text.left(kMaxFloatText);
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    t.remove(QLatin1Char(' '));
    bool ok = false;
    const double v = t.toDouble(&ok);  // QString::toDouble is locale-free
    // On failure value keeps what the caller put there; iniRecordValues relies on this for its 0.
    if (ok)
        value = v;
    return ok;
}

QString iniScientificText(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", value);
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    // Infinities and NaN have no exponent to rewrite, so they leave as printed.
    if (!std::isfinite(value) || e < 0)
        return s;
    // The exponent is rebuilt with a fixed width: -0.00025 prints as "-2.50000000000000E-04" and
    // leaves as "-2.50000000000000E-0004".
    const int exponent = s.mid(e + 1).toInt();
    // A minus is already part of the digits, so the blank is added just for numbers without one.
    // signbit catches negative zero, which is not below 0 yet prints with a minus.
    QString out = value < 0 || std::signbit(value) ? QString() : QStringLiteral(" ");
    out += s.left(e);
    out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QString::number(std::abs(exponent)).rightJustified(4, QLatin1Char('0'));
    return out;
}

QString iniRecordText(const QVariantList& values)
{
    QString text;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            text += v.toString();
            break;
        case QMetaType::Bool:
            text += v.toBool() ? QLatin1Char('1') : QLatin1Char('0');
            break;
        case QMetaType::QChar:
            text += v.toChar();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            text += iniScientificText(v.toDouble());
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            text += v.toString();
            break;
        // A type not listed adds no text, but its TAB still follows, so later values keep their
        // position.
        default:
            break;
        }
        text += QLatin1Char('\t');
    }
    return text.left(kMaxRecordText);
}

void iniRecordValues(QString rest, const QList<RecordKind>& kinds, QVariantList& values)
{
    if (rest.isEmpty())
        return;
    // The shorter of the two lists ends the loop; values beyond it stay unchanged.
    for (qsizetype i = 0; i < kinds.size() && i < values.size(); ++i) {
        QString item;
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            item = rest.left(tab);
            rest = rest.mid(tab + 1);
        } else {
            // For three String kinds "a", TAB, "b" gives a, b, b. With a closing TAB, as
            // iniRecordText writes it, the rest is empty and the third value becomes "".
            item = rest;  // stays: further entries get it again
        }
        switch (kinds[i]) {
        case RecordKind::Integer: {
            int v = 0;
            StrictTextToInt(item, v);
            values[i] = v;
            break;
        }
        case RecordKind::Boolean: {
            int v = 0;
            StrictTextToInt(item, v);
            values[i] = v != 0;
            break;
        }
        case RecordKind::Char:
        case RecordKind::WideChar:
            // front() needs a non-empty string, so an empty field gives the null character.
            values[i] = item.isEmpty() ? QChar() : item.front();
            break;
        case RecordKind::Float: {
            double v = 0;
            iniParseFloat(item, v);
            values[i] = v;
            break;
        }
        case RecordKind::String:
            values[i] = item;
            break;
        }
    }
}

} // namespace orv
