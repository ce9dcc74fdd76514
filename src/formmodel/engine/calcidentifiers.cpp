/*
 * Keeps the replaceable set of functions that check, recognize and format identifiers. The set
 * starts with the built-in rules; SetIdentifierRules changes it and IdentifierRules hands out a
 * copy, both under one lock.
 */
#include "formmodel/engine/calcidentifiers.h"

#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/textformat.h"

#include <mutex>

namespace orv {

namespace {

QString formatujTekst(const QString& text, int kind, int& status) {
    status = 0;
    // A kind no byte can hold is no kind of the routine: the text stays.
    if (kind < 0 || kind > 255)
        return text;
    return FormatujTekst(static_cast<uint8_t>(kind), text);
}

std::mutex g_lock;
TIdentifierRules& rules() {
    static TIdentifierRules r = DefaultIdentifierRules();
    return r;
}

} // namespace

TIdentifierRules DefaultIdentifierRules() {
    TIdentifierRules r;
    r.IsNIP = [](const QString& s) { return IsValidNIP(s); };
    r.IsPESEL = [](const QString& s) { return IsValidPESEL(s); };
    r.RecognizeKind = [](const QString& s) { return int(TaxIdKind(s)); };
    r.PESELBirthDate = [](const QString& s) { return PESELBirthDate(s); };
    r.FormatujTekst = formatujTekst;
    return r;
}

void SetIdentifierRules(const TIdentifierRules& r) {
    // Gaps are filled from the defaults, not from the rules in force: passing only IsNIP puts the
    // other four back to the built-in ones. No member is thus left empty.
    const TIdentifierRules d = DefaultIdentifierRules();
    std::lock_guard lock(g_lock);
    TIdentifierRules& current = rules();
    current.IsNIP = r.IsNIP ? r.IsNIP : d.IsNIP;
    current.IsPESEL = r.IsPESEL ? r.IsPESEL : d.IsPESEL;
    current.RecognizeKind = r.RecognizeKind ? r.RecognizeKind : d.RecognizeKind;
    current.PESELBirthDate = r.PESELBirthDate ? r.PESELBirthDate : d.PESELBirthDate;
    current.FormatujTekst = r.FormatujTekst ? r.FormatujTekst : d.FormatujTekst;
}

TIdentifierRules IdentifierRules() {
    std::lock_guard lock(g_lock);
    // The copy is made under the lock, so callers run the rules without holding it, and a later
    // SetIdentifierRules does not alter a copy already taken.
    return rules();
}

} // namespace orv
