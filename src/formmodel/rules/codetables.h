#pragma once
// Code lists for boxes that take a coded value (document kinds, kinship,
// disability, insurance titles and the other codes of the social-insurance
// forms). Tables 1-51, 98-124 and 200 are static data of the program
// (":/tables/choice_tables.tsv"); table 125, the territorial units of the
// social insurer, is read from the resource "TABWYB125_A" (and
// "TABWYB125_B" when present). Every other number has no table.
//
// A table's line, as callers receive it, is "<description>=<mark><code>",
// the mark being U+0001 for kind 1, U+0002 for kind 2 (the title row) and
// nothing for kind 0.
#include "formmodel/rules/choicetable.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace orv {

constexpr uint16_t kZusUnitsTable = 125;

// True when the number names a table (static or 125).
bool ChoiceTableExists(uint16_t tableNo);
// The rows of a table, its title row first when it has one; empty when the
// table does not exist. Table 125 rows are split from its lines.
TTabWyboruDyn ChoiceTableRows(uint16_t tableNo);
// The table's lines, in row order, without line ends; empty when none.
QStringList ChoiceTableLines(uint16_t tableNo);

// The table's lines, each ended by CR LF; a null text when the table does
// not exist or is empty.
QString DajTabWyboru(uint16_t tableNo);
// True when some row's code (leading spaces dropped, emptied when it then
// begins with "-") equals code exactly.
bool CzyJestKod(uint16_t tableNo, const QString& code);
// The description of the first row whose code equals code; empty when none.
QString DajOpisKodu(uint16_t tableNo, const QString& code);

// One choice-table line as callers receive it.
QString ChoiceLine(const TRTabWyboru& row);

// Kinds of social insurance and of contribution results, as the
// calculation API's contribution routine takes them.
enum class TRodzUbezpZUS { uEmerytalne, uRentowe, uChorobowe, uWypadkowe, uFP, uFGSP, uZdrowotne };
enum class TWynikZUS {
    procSkl,
    sklUbezpieczony,
    procUbezpieczony,
    sklPlatnik,
    procPlatnik,
    sklBudzet,
    procBudzet,
    sklPFRON,
    procPFRON,
    sklKosciol,
    procKosciol,
};

} // namespace orv
