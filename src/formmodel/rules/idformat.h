#pragma once
// Identifiers written in their standard forms: the NIP with or without its
// dashes, a foreign tax id, identifier texts stripped of separators, and the
// birth date of a PESEL as text.
#include <QString>

#include <cstdint>

namespace orv {

enum NipFormatKind : uint8_t {
    kNipPlain = 0,       // trimmed, dashes removed
    kNipGroups3322 = 1,  // digits only, XXX-XXX-XX-XX
    kNipGroups3223 = 2,  // digits only, XXX-XX-XX-XXX
    kNipForeign = 10,    // digits and A-Z; a long id keeps its two-letter prefix
};

// *ok, when given, receives the status of the text normalisation (always true).
QString FormatNIPText(const QString& text, uint8_t kind, bool* ok = nullptr);
QString FormatNIP(const QString& text, uint8_t kind);
// Blanks, "-", "." and "/" removed.
QString StripIdSeparators(const QString& text);

// The birth date of a valid PESEL written by a date format such as
// "dd-mm-yyyy" ("d", "m" and "y" runs; "/" is written as "-"); empty when
// the text is not a valid PESEL or carries no real date.
QString PESELBirthDateText(const QString& pesel, const QString& format);

} // namespace orv
