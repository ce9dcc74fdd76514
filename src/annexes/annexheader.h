#pragma once
// What the person's annexes PIT-28/A, PIT-28/B, PIT/M and PIT/Z share in
// their header: the identification linked across the set, the module's
// own answers about itself before those of every form, and the routine
// answering for a document from the table each annex fills.
#include "returns/kit/formmodule.h"
#include "returns/kit/returninfo.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace orv {

struct TAnnexHeaderInfo {
    TModuleInfo module;
    const char* shortCaption;  // code 3 (UTF-8)
    const char* subgroup;      // code 13; null: the returns' group
    bool answersCode53;        // code 53 answers 1
};

// Box 1 under "NIP_PESEL" and boxes 2-5 by their own link symbols, under
// prefix "1" on the taxpayer's annex and "2" on the spouse's; once per
// document: false when its links are made already.
bool LinkAnnexIdentification(TPITFormulCalc& pf, bool taxpayers);

// The answer to a code the annex answers without a document (codes 0, 3,
// 13, 28, 53 and those of ModuleInfoAnswer); null for any other code.
QVariant AnnexHeaderAnswer(const TAnnexHeaderInfo& info, uint8_t code);

// Boxes 1 to last in turn.
QVector<uint16_t> AnnexBoxesInTurn(uint16_t last);

template <class Pola>
struct TAnnexInfoTable {
    TAnnexHeaderInfo Header = {};
    QString (*Caption)(Pola&) = nullptr;
    QVector<TPITFormulCalc::TRange> CalcOrder = {}; // empty: no answer
    // The Tab order in ranges, or else boxes 1 to TabOrderLast in turn;
    // neither: no answer.
    QVector<TPITFormulCalc::TRange> TabOrder = {};
    uint16_t TabOrderLast = 0;
    const QVector<TPITFormulCalc::TRTabPodpol>& (*SubFields)() = nullptr;
    void (*Refresh)(Pola&) = nullptr;
};

// The annex's information routine: the header's answers, then those of
// the document (its year under code 10).
template <class Pola>
QVariant AnnexInfoAnswer(const TAnnexInfoTable<Pola>& t, uint8_t code, TPITFormulCalc* calc) {
    const QVariant own = AnnexHeaderAnswer(t.Header, code);
    Pola* pf = InfoDocument<Pola>(own, calc);
    if (!pf)
        return own;
    switch (code) {
    case 10: return int(pf->Data_Rok(2));
    case kInfoDefCaption: return pf->TworzOpis(t.Caption(*pf));
    case kInfoCalcOrder:
        if (t.CalcOrder.isEmpty())
            return {};
        return pf->TworzTabKolejnosci(t.CalcOrder);
    case kInfoTabOrder:
        if (!t.TabOrder.isEmpty())
            return pf->TworzTabKolejnosci(t.TabOrder);
        if (t.TabOrderLast)
            return pf->TworzTabKolejnosci2(AnnexBoxesInTurn(t.TabOrderLast));
        return {};
    case kInfoSubFields:
        if (!t.SubFields)
            return {};
        return pf->TworzTabPodpol(t.SubFields());
    case kInfoRefreshVars: t.Refresh(*pf); return {};
    default: return {};
    }
}

} // namespace orv
