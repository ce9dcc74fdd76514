#pragma once
// Text forms of the typed values of INI files: integers (decimal, "$" or
// "0x" hexadecimal), floating values (a "," read as the decimal point, the
// 23-character scientific form) and TAB-separated records.
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

enum class RecordKind { Integer, Boolean, Char, WideChar, Float, String };

// Integers go through StrictTextToInt (numtext.h), the platform's
// strict conversion: "$", "x" and "0x" introduce hexadecimal.
// Cut to 40 characters, the first "," read as ".", blanks removed.
bool iniParseFloat(const QString& text, double& value);
// " 3.14159000000000E+0000": sign or blank, 15 digits, a 4-digit exponent.
QString iniScientificText(double value);

// Each value in its text form followed by a TAB, at most 255 characters.
QString iniRecordText(const QVariantList& values);
// Fills values by kinds from a record text; an empty text sets nothing.
void iniRecordValues(QString text, const QList<RecordKind>& kinds, QVariantList& values);

} // namespace orv
