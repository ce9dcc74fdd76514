#pragma once
// Whose PIT/D and PIT-2K a document is: the couple files one PIT/D (and
// one PIT-2K) under "PITD"/"PIT2K", or each spouse an own one under the
// "_P"/"_M" alias. Both annexes find the returns of the set the same way
// and turn the roles round when the spouse is the one who attaches them.
#include "formmodel/engine/formulcalc.h"

#include <QString>

namespace orv {

struct THousingRoles {
    bool own1 = false;  // the own alias is the taxpayer's ("_P")
    bool own2 = false;  // the own alias is the spouse's ("_M")
    bool jestP36 = false, jestP37 = false, jestP28 = false;
    bool jestP36_2 = false, jestP37_2 = false, jestP28_2 = false;
    bool jestPartner = false; // the paired annex is present
    QString pit, pit28, pit_2, pit28_2, partner;
    bool Odwrocone = false;

    bool MaZeznanie() const { return jestP36 || jestP37 || jestP28; }
    bool MaZeznanie_2() const { return jestP36_2 || jestP37_2 || jestP28_2; }
};

// A document of the set that is there and not being disconnected.
bool DocumentPresent(TPITFormulCalc& calc, const QString& alias);

// ownBase "PITD" or "PIT2K", partnerBase the other one; p37Wins: with a
// PIT-36 and a PIT-37 both present, the PIT-37 is the return.
THousingRoles FindHousingRoles(TPITFormulCalc& calc, const QString& ownBase, const QString& partnerBase,
                               bool p37Wins);

// The identification links: box 1 and the three data boxes under the
// taxpayer's prefix, box 2 and the spouse's three under the other one on
// the couple's annex. The paired annex rebuilds its own links after.
void CreateHousingLinks(TPITFormulCalc& calc, const THousingRoles& roles, int spouseIdBox,
                        std::initializer_list<int> taxpayerBoxes, std::initializer_list<int> spouseBoxes);

// The paired annex (PIT-2K of a PIT/D, or the other way) rebuilds its
// roles and links after this one's changed.
void RelinkPartner(TPITFormulCalc& calc, const QString& partnerAlias);

// Boxes 1 and 2: the identifier checks with their birth-date boxes and
// strike-out marks, and the spouse's identifier equal to the taxpayer's.
void CheckHousingIdentifiers(TPITFormulCalc& calc, int nrPola, int birthBox1, int birthBox2);

// Strike-out marks over "NIP" (nipMark) and "PESEL" (peselMark) of an
// identifier box, and a NIP written without its dashes (format pass).
void FormatIdentifierBoxes(TPITFormulCalc& calc, int nrPola);

// The spouse's identifier equal to the taxpayer's, dashes and blanks aside.
bool SameTaxId(const QString& a, const QString& b);

} // namespace orv
