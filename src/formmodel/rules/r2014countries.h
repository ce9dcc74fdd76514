#pragma once
// The country table of the returns (249 countries with their ISO 3166 codes,
// in the forms' order) and the countries excluded from the abolition relief.
#include "formmodel/rules/choicetable.h"

#include <QString>

namespace orv {

struct TCountry {
    const char16_t* code;
    const char16_t* name;
};

// The 249 countries in the table's order.
const TCountry* Countries();
constexpr int kCountryCount = 249;

// Row 0 "Spis państw" (kind 2), then one row per country whose value and
// description are both its name; built once.
const TTabWyboruDyn& CountryChoiceTable();
// Its last index; a caller hands the table over with this + 1 rows.
int CountryChoiceTableHigh();

// The text names a country of the table, compared in upper case without
// blanks and no-break spaces.
bool IsCountryName(const QString& text);
// One of the 39 countries whose income is excluded from the abolition
// relief (art. 27g of the income tax act); pairs of blanks fold to one.
bool IsReliefExcludedCountry(const QString& name);

} // namespace orv
