#pragma once
// The information routine every return shares: the module's own answers,
// then per document the caption, the calculation and Tab orders, the office
// list, the sub-boxes, the script of a box and the refresh of the module's
// variables. Each return fills the table with its codes. Beside it the edit
// hook of the returns' editor frames and organisation chooser, and the
// scripts and formatting of the organisation boxes.
#include "formmodel/engine/formulcalc.h"
#include "formmodel/engine/unitmanager.h"
#include "formmodel/rules/r2014opp.h"
#include "returns/kit/formmodule.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

namespace orv {

// The script of an organisation box: the question of the KRS, amount, limit
// and name boxes unless one organisation is fixed by the settings, and (when
// askPurpose) the note of the purpose box while an amount is given.
QString OPPFieldFunction(TPITFormulCalc& pf, uint16_t n, const TOPPBoxes& boxes, bool askPurpose);

// The formatting pass of the organisation boxes (KRS, amount, purpose,
// name); false for any other box.
bool FormatujPolaOPP(TPITFormulCalc& pf, int n, const TOPPBoxes& boxes);

// The tax-office choice list of the engine.
int ReturnOfficeSelectList(TPITFormulCalc& pf);

// "<form> - <year of yearBox>, <the name boxes' texts, by spaces>"; no
// year while the box holds none.
QString ReturnCaption(TPITFormulCalc& pf, const char* form, int yearBox, std::initializer_list<int> nameBoxes);
// "<form> - <boxes 7 and 8> za rok <box 4>" (PIT-38, PIT-39).
QString FlatReturnCaption(TPITFormulCalc& pf, const char* form);

// The document a code is answered for: null while the module answers the
// code itself (own is not null) or the calculator is another module's.
template <class Pola>
Pola* InfoDocument(const QVariant& own, TPITFormulCalc* calc) {
    return own.isNull() ? dynamic_cast<Pola*>(calc) : nullptr;
}

// A special editor frame of one or two boxes.
struct TEditorFrame {
    uint16_t box, pairBox;
    const char* frameClass;
};
// The edit hook of a return: the editor frame of a box in frames, and the
// organisation chooser of the KRS box and its name sub-box.
void* ReturnEditHook(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager, TFormulField* field,
                     std::span<const TEditorFrame> frames, int nameBox, int krsBox);

template <class Pola>
struct TReturnInfoTable {
    TModuleInfo Module = {};
    QString (*Caption)(Pola&) = nullptr;
    const QVector<TPITFormulCalc::TRange>& (*CalcOrder)() = nullptr;
    // One of the two: a fixed Tab order in ranges, or one the document decides.
    const QVector<TPITFormulCalc::TRange>& (*TabOrder)() = nullptr;
    QVector<uint16_t> (*TabOrderFor)(Pola&) = nullptr;
    std::vector<uint16_t> OfficeBoxes = {};
    const QVector<TPITFormulCalc::TRTabPodpol>& (*SubFields)() = nullptr;
    // The return's own scripts (an empty name: none), asked before the
    // organisation boxes.
    QString (*FieldFunction)(Pola&, uint16_t) = nullptr;
    TOPPBoxes OPP = {};
    bool OPPAskPurpose = true;
    void (*Refresh)(Pola&) = nullptr;
    // The scripts depend on the module's variables.
    bool RefreshBeforeFieldFunction = false;
};

template <class Pola>
QVariant ReturnInfoAnswer(const TReturnInfoTable<Pola>& t, uint8_t code, TPITFormulCalc* calc, uint16_t nrPola) {
    const QVariant own = ModuleInfoAnswer(t.Module, code);
    Pola* pf = InfoDocument<Pola>(own, calc);
    if (!pf)
        return own;
    switch (code) {
    case kInfoDefCaption: return pf->TworzOpis(t.Caption(*pf));
    case kInfoCalcOrder: return pf->TworzTabKolejnosci(t.CalcOrder());
    case kInfoTabOrder:
        return t.TabOrderFor ? pf->TworzTabKolejnosci2(t.TabOrderFor(*pf)) : pf->TworzTabKolejnosci(t.TabOrder());
    case kInfoSelectList:
        if (std::find(t.OfficeBoxes.begin(), t.OfficeBoxes.end(), nrPola) != t.OfficeBoxes.end())
            return ReturnOfficeSelectList(*pf);
        return {};
    case kInfoSubFields: return pf->TworzTabPodpol(t.SubFields());
    case kInfoFieldFunction: {
        if (t.RefreshBeforeFieldFunction)
            t.Refresh(*pf);
        QString nazwa = t.FieldFunction ? t.FieldFunction(*pf, nrPola) : QString();
        if (nazwa.isEmpty())
            nazwa = OPPFieldFunction(*pf, nrPola, t.OPP, t.OPPAskPurpose);
        return nazwa.isEmpty() ? QVariant() : QVariant(nazwa);
    }
    case kInfoRefreshVars: t.Refresh(*pf); return {};
    default: return {};
    }
}

} // namespace orv
