#pragma once
// The identifier rules (NIP, PESEL, identifier shapes and the text
// formatting of identifiers) as the engine's identifier-box checks call
// them. By default they are the program's identifier checks (identifiers.h)
// and text formatting (textformat.h); SetIdentifierRules replaces them,
// for a test that needs a rule of its own.
#include <QDate>
#include <QString>

#include <functional>

namespace orv {

struct TIdentifierRules {
    std::function<bool(const QString&)> IsNIP;
    std::function<bool(const QString&)> IsPESEL;
    // 3 PESEL, 2 NIP, 1 other, 0 empty, by the identifier's shape (the
    // text is taken as it is, not trimmed).
    std::function<int(const QString&)> RecognizeKind;
    // The date a PESEL carries; invalid when it carries none. Callers check
    // the PESEL first.
    std::function<QDate(const QString&)> PESELBirthDate;
    // FormatujTekst by kind (1: the digits only; 5: without separators);
    // status 0, the text was normalised.
    std::function<QString(const QString& text, int kind, int& status)> FormatujTekst;
};

// The program's own rules.
TIdentifierRules DefaultIdentifierRules();
// Set at start-up, before any calculation; a rule left empty falls back to
// the program's own.
void SetIdentifierRules(const TIdentifierRules& rules);
TIdentifierRules IdentifierRules();

} // namespace orv
