#pragma once
// All calculators of an open set of documents: made for a document from
// the module registry, found by document, box or alias, bracketed by
// BeginCalc/EndCalc around every full calculation, and the connecting and
// disconnecting of attachments with the recalculation of both sides.
#include "formmodel/engine/formulcalc.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace orv {

enum TFormulState : uint8_t { fs_CreateFormul = 1, fs_AddToMainData = 2, fs_RemoveSubData = 4 };

class TFormulCalcManager {
public:
    // The program's registry unless another is given (tests).
    explicit TFormulCalcManager(TPITUnitManager* registry = nullptr);
    ~TFormulCalcManager();
    TFormulCalcManager(const TFormulCalcManager&) = delete;
    TFormulCalcManager& operator=(const TFormulCalcManager&) = delete;

    TPITUnitManager& UnitManager() const { return *m_registry; }
    // The calculator of the module's class (the plain TPITFormulCalc when the
    // module gave none, TFormulCalc without a module); the manager owns it.
    TPITFormulCalc* CreateFormulCalc(TFormulData* aFormulData, bool findExists);
    void Add(TFormulData* formulData, TCustomFormulCalc* fc);
    void Remove(TFormulData* formulData, TCustomFormulCalc* fc);
    void UpdateDataAndCalc(TFormulData* formulData, TCustomFormulCalc* fc);
    // Frees a calculator this manager made (nothing for another).
    void FreeFormulCalc(TCustomFormulCalc* fc);

    TCustomFormulCalc* FormulCalcByData(const TFormulData* formulData) const;
    TCustomFormulCalc* FormulCalcByName(const QString& name) const;
    TCustomFormulCalc* FormulCalcByField(const TFormulField* field) const;
    TCustomFormulCalc* FormulCalc(int index) const { return m_byAlias[size_t(index)].second; }
    TCustomFormulCalc* GetFormulCalc(int index) const { return FormulCalc(index); }
    int FormulCalcCount() const { return int(m_byAlias.size()); }
    int IndexOf(const TCustomFormulCalc* fc) const;

    void BeginCalc();
    void EndCalc();
    // A module that throws: states are restored and the error lands on the
    // document of the calculator that was running.
    void CalcAll(TFormulField* sender, bool aOnlyTestErrors, bool aCheckAllErrors,
                 const QVector<TCustomFormulCalc*>* aFormulCalcList, bool clearAttributed, bool aFormatMode);
    void ReCalcAll() { CalcAll(nullptr, false, false, nullptr, false, false); }
    void TestAll(bool aCheckAllErrors) { CalcAll(nullptr, true, aCheckAllErrors, nullptr, true, false); }
    void TestAll(TFormulData* aFormulData, bool aCheckAllErrors);

    void ConnectSubDataToMainData(TFormulData* subData, const QString& alias, TFormulData* mainData, bool calculate);
    void UnconnectSubData(TFormulData* subData, TFormulData* mainData);
    void UnconnectMainData(TFormulData* mainData);

    std::function<void*(TCustomFormulCalc*)> OnGetFormulWindow;
    void* GetFormulWindow(TCustomFormulCalc* fc) { return OnGetFormulWindow ? OnGetFormulWindow(fc) : nullptr; }
    void* ControlWindow = nullptr;
    void Update() {}
    int FormulStates = 0;

    // Bookkeeping of one bracket.
    QSet<const TFormulField*> CalcFieldList;
    QSet<TCustomFormulCalc*> CalcList, CalcOTEList, CalcVList, CalcOTEVList;
    QHash<QString, TCustomFormulCalc*> CalcTempList; // upper-cased alias → calculator (may be null)
    // The alias texts last answered from CalcTempList, and their answers: a
    // module reads box after box of a few documents by the same aliases.
    // Each change of CalcTempList drops them.
    struct AliasAnswer {
        QString alias;
        TCustomFormulCalc* calc = nullptr;
    };
    static constexpr int kLastAliases = 4;
    AliasAnswer LastAliases[kLastAliases];
    int LastAliasCount = 0, LastAliasNext = 0;
    const AliasAnswer* LastAliasAnswer(const QString& alias) const {
        // The kept aliases are mostly of one length ("PITO_Z1", "PITO_Z2"):
        // their characters are compared in place.
        for (int i = 0; i < LastAliasCount; ++i)
            if (const QString& kept = LastAliases[i].alias;
                kept.size() == alias.size() &&
                std::memcmp(kept.constData(), alias.constData(), size_t(alias.size()) * sizeof(QChar)) == 0)
                return &LastAliases[i];
        return nullptr;
    }
    void KeepAliasAnswer(const QString& alias, TCustomFormulCalc* calc) {
        LastAliases[LastAliasNext] = {alias, calc};
        LastAliasNext = (LastAliasNext + 1) % kLastAliases;
        LastAliasCount = std::min(LastAliasCount + 1, kLastAliases);
    }
    // Every change of CalcTempList goes through these two, so the last
    // answers never outlive what they were taken from.
    void CacheAlias(const QString& key, TCustomFormulCalc* calc) {
        CalcTempList.insert(key, calc);
        forgetLastAliases();
    }
    // Empties the alias cache with its misses.
    void ClearAliasCache() {
        CalcTempList.clear();
        forgetLastAliases();
        CalcMissingList.clear();
    }
    // Aliases a calculator's own search found nowhere, kept as long as CalcTempList.
    QSet<std::pair<const TCustomFormulCalc*, QString>> CalcMissingList;
    int AliasSearchDepth = 0; // searches by alias under way
    bool CalculateTime = false;
    bool OnlyTestErrors = false;
    TCustomFormulCalc* LastFormulCalc = nullptr;
    int StayCalcAll = 0;
    // Nesting of calculator CalcAll calls; the outermost one reports a module's exception.
    int CalcAllDepth = 0;
    // Calculators whose full calculation (with the clearing) is in its
    // untested part: its test passes, which test every related document of
    // the set again, are still to come.
    QVector<const TCustomFormulCalc*> TestPassesAhead;
    // Set for the one full calculation about to start: an annex that its
    // return recalculates in the return's untested part, whose test passes
    // the return's own redo; that calculation leaves its own out.
    bool TestLeftToMain = false;
    // Off, such an annex runs its test passes all the same (the longer way,
    // with the same results).
    bool LeaveAnnexTestToMain = true;

private:
    void forgetLastAliases() {
        for (AliasAnswer& a : LastAliases)
            a = {};
        LastAliasCount = LastAliasNext = 0;
    }
    // The notice a served document gives when it is freed.
    struct FreeNotice {
        TFormulCalcManager* manager;
        void operator()(TFormulData* d) const;
    };
    void unhookFreeNotice(TFormulData* formulData) const;
    // Empties the bookkeeping of a bracket.
    void clearBracketLists();
    void sortByAlias();
    void calcList(const QVector<TCustomFormulCalc*>& list);
    TPITUnitManager* m_registry;
    std::vector<std::pair<QString, TCustomFormulCalc*>> m_byAlias;
    QHash<const TFormulData*, TCustomFormulCalc*> m_byData;
    std::vector<std::unique_ptr<TCustomFormulCalc>> m_owned;
};

// Puts a module's exception on the document as an error of the calculation.
void ReportCalcException(TFormulData* doc, const QString& message);
// The message an exception carries, empty for an unknown kind. A fault of
// the program (not an input's failure) aborts here under strict checks.
QString CalcExceptionText(const std::exception_ptr& e);

} // namespace orv
