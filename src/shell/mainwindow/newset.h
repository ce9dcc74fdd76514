#pragma once
// Turning a list of forms into the documents of one set: returns first,
// each annex after the returns it belongs to. A new set starts empty; a
// change of an open set keeps the documents still listed (with their
// data), closes the rest and adds the new ones.
#include <QString>
#include <QStringList>

#include <vector>

namespace orv {

class TFormulData;
class TFrame_FormulWindow;

struct TNewSetEntry {
    QString Alias;
    // Project symbol of the edition to create; empty for an annex whose
    // main return's alias table names it.
    QString FileName;
    // Indexes, in the same list, of the returns an annex belongs to.
    QList<int> MainFormuls;
    TFormulData* MainData = nullptr;
};
using TNewSetList = std::vector<TNewSetEntry>;

// The filing mode of a new set, as the wizard answers it.
struct TNewSetMode {
    bool wspolne = false;      // jointly
    bool wspolneWdow = false;  // jointly, as widow or widower
    bool samotne = false;      // single parent
    bool malzonkow = false;    // spouses separately
    bool separacja = false;    // separation
};

// 1 taxpayer alone ... 6 jointly as widow(er), the last flag that applies.
int SettlementTypeOf(const TNewSetMode& mode);
// The short caption of a document in a set (the wizard sets it; none until then).
using TShortCaptionRule = void (*)(TFormulData* doc, bool taxpayerIsHusband, bool spouseUnknown);
void SetShortCaptionRule(TShortCaptionRule rule);

struct TNewSetResult {
    bool ok = false;
    // The message shown (a missing definition), empty when none.
    QStringList messages;
    int created = 0;
};

// Builds the set in frame. A missing return definition stops before any
// open document was closed; a missing annex definition skips the annex.
TNewSetResult OtworzFormularze(TFrame_FormulWindow& frame, TNewSetList& list, bool modyfikacja,
                               const TNewSetMode& mode, const QStringList& linkSymbolData, bool userInterface);

// The open set described for the wizard: (alias, symbol) of each document,
// PIT-28 with box 1006 "N" listed as "P28N_18" / "P28N_18_M".
TNewSetList DescribeOpenSet(const TFrame_FormulWindow& frame);
// Box 1005 of the documents (the last that has it), refined by box "6" of
// the same document for the joint types: "001" 3, "0001" 6.
int OpenSetSettlementType(const TFrame_FormulWindow& frame);

} // namespace orv
