#pragma once
// What the returns of income taxed at a flat rate (PIT-38, PIT-39) share:
// their PIT/ZG annexes, the identification section, the flat-rate taxes
// with the footnote that keeps grosze only for the taxes of art. 30a
// ust. 1 pkt 1-3, and the foreign credits cut to their taxes.
#include "returns/kit/formmodule.h"

#include <QString>
#include <QStringList>

namespace orv {

// One person's PIT/ZG annexes in a return's set.
struct TPZGAnnexes {
    QString pitzg; // alias pattern of the annexes
    bool jestAliaspzg = false, jestpzg = false;
    int ilepzg = 0, ilepzg_real = 0;
    // The connected PIT/ZG annexes whatever their numbering: a gap in the
    // numbers drops none of them.
    QStringList pzgPolaczone;
};

class TFlatRateReturnCalc : public TPITFormulCalc, public TPZGAnnexes {
public:
    // The footnote notes of the two differences of the flat-rate taxes.
    bool jest_RoznicaPomZryczPodAPodZaplZaGranica = false;
    bool jest_RoznicaPomPodZaplZaGranicaAZryczPod = false;
};

// Looks at every number 1 to 10 of the pattern.
void RefreshPZG(TPITFormulCalc& pf, TPZGAnnexes& z, const QString& pattern);
inline void RefreshPZG(TFlatRateReturnCalc& pf, const QString& pattern) { RefreshPZG(pf, pf, pattern); }
// The sum of one box over the connected PIT/ZG annexes.
Currency SumaPZG(TPITFormulCalc& pf, const TPZGAnnexes& z, int pzgBox);
inline Currency SumaPZG(TFlatRateReturnCalc& pf, int pzgBox) { return SumaPZG(pf, pf, pzgBox); }
// The box being calculated takes the sum of pzgBox over the annexes.
// More than ten annexes declared in countBox: a typed amount above the sum
// is kept and the user told.
void PrzeniesZPZG(TFlatRateReturnCalc& pf, int box, int pzgBox, const QString& word, int countBox);

// The flat-rate taxes: part A (not art. 30a ust. 1 pkt 1-3) is rounded to
// whole złoty, part B keeps its grosze. `forDue`: tax less foreign tax,
// else the reverse. `aTyped`/`bTyped`: a sub-box of the part holds text.
struct TZryczaltowany {
    Currency aTax, aPaid9, aPaid10;
    Currency bTax, bPaid9, bPaid10;
    bool aTyped = false, bTyped = false;
};
Currency RoznicaZryczaltowanego(const TZryczaltowany& z, bool forDue);

// Boxes of one return's flat-rate taxes: the b rows (art. 30a ust. 1 pkt
// 1-3) and the a rows, and the boxes that hold their sums.
struct TBoxyZryczaltowane {
    int taxB, paid9B, paid10B;
    int taxA, paid9A, paid10A;
    int tax, paid9, paid10; // the boxes of the sums
    int due, over;          // the two differences
    int noteDue, noteOver;  // the hidden note boxes
    const char* przypis;    // number of the footnote, "4" or "2"
};
// The foreign tax of art. 30a ust. 9, each part at most its tax.
void ZaplaconyArt30a9(TPITFormulCalc& pf, const TBoxyZryczaltowane& b);
// The box being calculated: due or over with the footnote's message.
void RoznicaZPrzypisem(TFlatRateReturnCalc& pf, const TBoxyZryczaltowane& b, bool forDue);
// The information box of a footnote that does not apply: emptied and
// closed (not editable, calculated, not saved, its error mark cleared).
void ZamknijNotePrzypisu(TPITFormulCalc& pf, int box);
// The note the formatting writes into the empty information box.
QString NotaPrzypisu(TFlatRateReturnCalc& pf, const TBoxyZryczaltowane& b);

// The identification section (1, 4-19) of these returns: identifier, tax
// year from the first annex, purpose, address. `noCountry` is the message
// of an empty box 10.
void IdentyfikacjaZeznania(TFlatRateReturnCalc& pf, int nr, bool taxpayers, const QString& noCountry);

} // namespace orv

namespace orv {

// Formatting of box 1 (a NIP without dashes), the strike-out marks 101 and
// 102 and the document number 600; false for any other box.
bool FormatujIdentyfikacje(TPITFormulCalc& pf, int nr);
// The organisation chooser of the KRS box and its name sub-box.
void* OPPChooserHook(int id, TPITFormulCalc* calc, TFormulField* field, int krsBox, int nameBox);

} // namespace orv

namespace orv {

// The links of the identification (prefix "1" in the taxpayer's return,
// "2" in the spouse's) and the decimals of the flat-rate tax sub-boxes:
// the b rows two decimals rounded away from zero, the a rows two, the
// box `wholeBox` none; box 600 keeps its letter case.
void CreateFlatReturnLinks(TPITFormulCalc& pf, bool taxpayers, std::initializer_list<int> bRows,
                           std::initializer_list<int> aRows, int wholeBox);

} // namespace orv
