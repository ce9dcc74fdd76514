#pragma once
// The identifier rules (NIP, PESEL, identifier shapes and the text
// formatting of identifiers) as the engine's identifier-box checks call
// them. The rules themselves live with the identifier checks; until they
// are plugged in with SetIdentifierRules, small built-in forms of the
// checksums serve.
#include <QDate>
#include <QString>

#include <functional>

namespace orv {

struct TIdentifierRules {
    std::function<bool(const QString&)> IsNIP;
    std::function<bool(const QString&)> IsPESEL;
    // 3 PESEL, 2 NIP, 1 other, by the identifier's shape.
    std::function<int(const QString&)> RecognizeKind;
    // Invalid date when the text is not a valid PESEL.
    std::function<QDate(const QString&)> PESELBirthDate;
    // Kind 1: the digits only; kind 5: without separators.
    std::function<QString(const QString& text, int kind, int& status)> FormatujTekst;
};

// Set at start-up, before any calculation.
void SetIdentifierRules(const TIdentifierRules& rules);
TIdentifierRules IdentifierRules();

} // namespace orv
