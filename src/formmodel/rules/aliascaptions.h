#pragma once
// Short captions of the documents of a set, worked out from their aliases
// ("PIT37_20_M" reads "PIT-37 żony", "PITO_Z2" reads "drugi PIT/O"), and
// the program ids that tie a saved set of returns to this program.
#include <QString>

namespace orv {

// The id written as "DedicationId=" into every saved set.
inline constexpr char16_t kSavedDocProgramId[] = u"ZEZNIK2014NG_2_0";

// The caption of the alias, followed by " do: " and mainCaption when that
// is not empty; empty when the alias (compared exactly, with case) is not
// one of the known ones. neutral: the set does not say which spouse is the
// husband; husband: the taxpayer is the husband.
QString AliasCaption(const QString& alias, const QString& mainCaption, bool neutral, bool husband);

// The alias pattern numbered: "%n" becomes n, "%s" the letter 64 + n.
QString SymbolWithNumber(const QString& symbol, int n);

// productName followed by " wersja późniejsza od 1.0.0.0".
QString SavedDocCreatorText(const QString& productName);
// The same with the product name of the program's own version information.
QString SavedDocCreatorText();

// True for the program ids of this edition, compared without regard to
// case; false for an empty text.
bool IsAcceptedProgramId(const QString& id);

} // namespace orv
