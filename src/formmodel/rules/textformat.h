#pragma once
// Normalisation of typed-in values (digits only, dates, telephone and house
// numbers), a substring routine, Roman numerals and the packed date code,
// for the form modules.
#include <QString>

#include <cstdint>

namespace orv {

// Kinds of FormatujTekst.
enum FormatKind : uint8_t {
    kFormatDigitsOnly = 1,  // every non-digit removed
    kFormatDate = 2,        // spaces removed, "-" and "." become "/"
    kFormatNinthChar = 3,   // a non-digit ninth character removed, then spaces
    kFormatTelephone = 4,   // area part marked with "-", the rest digits only
    kFormatNoSeparators = 5, // " ", "-", "." and "/" removed
    kFormatHouseNumber = 6, // trimmed, the first non-digit moved to column 4
};

// Normalises text by kind; any other kind returns it unchanged. Kinds 1, 2,
// 4, 5 and 6 work on the first 255 characters and keep the rest as it is.
// *ok, when given, is always set true.
QString FormatujTekst(uint8_t kind, const QString& text, bool* ok = nullptr);

// Characters from..to (1-based, inclusive) of s taken as a short string:
// at most 255 characters of code page 1250.
QString FormatTekst(const QString& s, uint8_t from, uint8_t to);

// Empty for n < 1.
QString IntToRoman(int n);

// Year in the high 16 bits, (month * 256 + day) in the low 16 bits.
int32_t MakeDateCode(int year, int month, int day);

} // namespace orv
