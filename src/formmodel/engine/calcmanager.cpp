/*
 * Owns the calculators of a set of documents and runs their calculations. CreateFormulCalc puts
 * each one into m_owned, while m_byAlias and m_byData, filled by Add, only point to it, so Remove
 * has to take a calculator off these lists before it is freed. CalcAll opens a bracket with
 * BeginCalc, runs the listed calculators whose documents have no main document, and closes it with
 * EndCalc even after an exception. Connecting and disconnecting change the relations between
 * documents and then calculate the documents concerned, mostly through calcList.
 */
#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/scopeexit.h"
#include "foundation/errors/errors.h"

#include <algorithm>

namespace orv {

TFormulCalcManager::TFormulCalcManager(TPITUnitManager* registry)
    : m_registry(registry ? registry : &PITUnitManager()) {}

// The order matters: documents can outlive the manager, so their notices are taken off first; then
// the listed calculators are told that the manager goes, and only then are the owned ones
// destroyed.
TFormulCalcManager::~TFormulCalcManager() {
    for (auto it = m_byData.cbegin(); it != m_byData.cend(); ++it)
        if (it.key())
            unhookFreeNotice(const_cast<TFormulData*>(it.key()));
    for (auto& [alias, fc] : m_byAlias)
        fc->ManagerFreed();
    m_byAlias.clear();
    m_byData.clear();
    // A calculator taken off the lists still calls Remove as it goes: the
    // list it would look through must not be the one being emptied.
    std::vector<std::unique_ptr<TCustomFormulCalc>> owned = std::move(m_owned);
    m_owned.clear();
    owned.clear();
}

TPITFormulCalc* TFormulCalcManager::CreateFormulCalc(TFormulData* aFormulData, bool findExists) {
    if (findExists)
        if (auto* existing = dynamic_cast<TPITFormulCalc*>(FormulCalcByData(aFormulData)))
            return existing;
    // This state stays set after the return; EndCalc clears it.
    FormulStates |= fs_CreateFormul;
    const TRPITUnitManager* r = aFormulData ? m_registry->GetRPIT(aFormulData->ProjectSymbol) : nullptr;
    std::unique_ptr<TPITFormulCalc> fc;
    if (r) {
        fc = r->FormulCalcClass ? r->FormulCalcClass() : std::make_unique<TPITFormulCalc>();
        fc->AutoWchodzenieWPodpola = r->AutoWchodzenieWPodpola;
        fc->OdstepPrzedGroszami = r->OdstepPrzedGroszami;
        fc->FZawszeObliczajPodpola = !(aFormulData && aFormulData->NoSubfields);
    } else {
        fc = std::make_unique<TFormulCalc>();
    }
    TPITFormulCalc* raw = fc.get();
    // Ownership is taken before the document is attached, so an exception from the calls below
    // does not lose the calculator. SetFormulData then finds the manager and the module's settings
    // in place.
    m_owned.push_back(std::move(fc));
    raw->SetCalcManager(this);
    raw->SetFormulData(aFormulData);
    if (aFormulData)
        aFormulData->OnFreeNotify = FreeNotice{this};
    return raw;
}

void TFormulCalcManager::FreeNotice::operator()(TFormulData* d) const {
    if (TCustomFormulCalc* c = manager->FormulCalcByData(d)) {
        manager->Remove(d, c);
        c->DocumentFreed();
        manager->FreeFormulCalc(c);
    }
}

void TFormulCalcManager::unhookFreeNotice(TFormulData* formulData) const {
    // Only this manager's own notice: the document may have moved to another.
    const FreeNotice* hook = formulData->OnFreeNotify.target<FreeNotice>();
    if (hook && hook->manager == this)
        formulData->OnFreeNotify = nullptr;
}

void TFormulCalcManager::FreeFormulCalc(TCustomFormulCalc* fc) {
    const auto it = std::find_if(m_owned.begin(), m_owned.end(), [fc](const auto& p) { return p.get() == fc; });
    if (it == m_owned.end())
        return;
    if (LastFormulCalc == fc)
        LastFormulCalc = nullptr;
    // Taken out of the list first and destroyed on return: the calculator calls Remove as it goes,
    // and Remove walks m_owned, which must be consistent by then.
    std::unique_ptr<TCustomFormulCalc> gone = std::move(*it);
    m_owned.erase(it);
}

// Sorted without regard to case. The sort is stable, so calculators with equal aliases keep their
// order, and FormulCalcByName returns the first of them.
void TFormulCalcManager::sortByAlias() {
    std::stable_sort(m_byAlias.begin(), m_byAlias.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
}

void TFormulCalcManager::Add(TFormulData* formulData, TCustomFormulCalc* fc) {
    if (!fc)
        return;
    if (IndexOf(fc) >= 0 && formulData) {
        UpdateDataAndCalc(formulData, fc); // listed before its document came
    } else if (IndexOf(fc) < 0) {
        QString alias = formulData ? formulData->AliasSymbol() : fc->AliasSymbol();
        if (formulData && alias.isEmpty())
            alias = fc->AliasSymbol();
        // Duplicate aliases are kept: two documents may share one for a while.
        m_byAlias.emplace_back(alias, fc);
        sortByAlias();
    }
    // The first calculator entered for a document keeps the entry; a second one does not displace
    // it.
    if (formulData && !m_byData.contains(formulData))
        m_byData.insert(formulData, fc);
}

void TFormulCalcManager::Remove(TFormulData* formulData, TCustomFormulCalc* fc) {
    m_byAlias.erase(std::remove_if(m_byAlias.begin(), m_byAlias.end(), [fc](const auto& p) { return p.second == fc; }),
                    m_byAlias.end());
    // The entry may belong to another calculator of the same document and then has to stay.
    if (formulData && m_byData.value(formulData) == fc)
        m_byData.remove(formulData);
    if (LastFormulCalc == fc)
        LastFormulCalc = nullptr;
    // The bracket lists hold bare pointers, so a calculator about to be freed must leave them even
    // in the middle of a calculation.
    CalcList.remove(fc);
    CalcOTEList.remove(fc);
    CalcVList.remove(fc);
    CalcOTEVList.remove(fc);
    ClearAliasCache();
    // A document that no calculator of this manager serves any more must not
    // call the manager when it is freed: the manager may be gone by then.
    if (formulData && !m_byData.contains(formulData) &&
        std::none_of(m_owned.begin(), m_owned.end(), [&](const auto& p) {
            return p && p.get() != fc && p->FormulData() == formulData;
        }))
        unhookFreeNotice(formulData);
}

void TFormulCalcManager::UpdateDataAndCalc(TFormulData*, TCustomFormulCalc* fc) {
    ClearAliasCache();
    // The list holds a copy of the alias, which does not follow a change in the calculator; hence
    // the update here and the new sort.
    for (auto& p : m_byAlias)
        if (p.second == fc)
            p.first = fc->AliasSymbol();
    sortByAlias();
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByData(const TFormulData* formulData) const {
    return m_byData.value(formulData, nullptr);
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByName(const QString& name) const {
    for (const auto& [alias, fc] : m_byAlias)
        if (alias.compare(name, Qt::CaseInsensitive) == 0)
            return fc;
    return nullptr;
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByField(const TFormulField* field) const {
    if (!field)
        return nullptr;
    // A calculator without a document is passed over, so a box without a document does not match
    // it by two nulls.
    for (const auto& [alias, fc] : m_byAlias)
        if (fc->FormulData() && fc->FormulData() == field->FormulData())
            return fc;
    return nullptr;
}

int TFormulCalcManager::IndexOf(const TCustomFormulCalc* fc) const {
    for (size_t i = 0; i < m_byAlias.size(); ++i)
        if (m_byAlias[i].second == fc)
            return int(i);
    return -1;
}

void TFormulCalcManager::clearBracketLists() {
    ClearAliasCache();
    CalcFieldList.clear();
    CalcList.clear();
    CalcOTEList.clear();
    CalcVList.clear();
    CalcOTEVList.clear();
}

void TFormulCalcManager::BeginCalc() {
    clearBracketLists();
    // A copy is walked, so the loop stays valid if ClearCalc leads to a change of the list.
    const auto list = m_byAlias;
    for (const auto& [alias, fc] : list)
        fc->ClearCalc();
}

void TFormulCalcManager::EndCalc() {
    clearBracketLists();
    FormulStates &= ~int(fs_CreateFormul);
}

void TFormulCalcManager::CalcAll(TFormulField* sender, bool aOnlyTestErrors, bool aCheckAllErrors,
                                 const QVector<TCustomFormulCalc*>* aFormulCalcList, bool clearAttributed,
                                 bool aFormatMode) {
    ++StayCalcAll;
    TCustomFormulCalc* running = nullptr;
    std::exception_ptr failure;
    try {
        BeginCalc();
        OnlyTestErrors = aOnlyTestErrors;
        QVector<TCustomFormulCalc*> list;
        if (aFormulCalcList)
            list = *aFormulCalcList;
        else
            for (const auto& [alias, fc] : m_byAlias)
                list << fc;
        // All listed documents are cleared before the first calculator runs, including those with
        // a main document, which the next loop skips.
        if (clearAttributed)
            for (TCustomFormulCalc* fc : std::as_const(list))
                if (fc && fc->FormulData())
                    fc->FormulData()->ClearAttribField(true, false, false, kCalcSenderId);
        for (TCustomFormulCalc* fc : std::as_const(list)) {
            // IndexOf is asked again for each calculator, because an earlier one may have caused
            // its removal; it compares the pointer without following it, so it must come before
            // FormulData.
            if (!fc || IndexOf(fc) < 0 || !fc->FormulData() || fc->FormulData()->MainDataCount() > 0)
                continue;
            running = fc;
            fc->CalcAll(sender, aOnlyTestErrors, aCheckAllErrors, clearAttributed, aFormatMode);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    OnlyTestErrors = false;
    EndCalc();
    --StayCalcAll;
    if (!failure)
        return;
    // The count is already lowered here. A run nested in another goes from 2 back to 1 and passes
    // the exception on; the outermost reaches 0 and reports it.
    if (StayCalcAll > 0)
        std::rethrow_exception(failure);
    ReportCalcException(running ? running->FormulData() : nullptr, CalcExceptionText(failure));
}

void TFormulCalcManager::TestAll(TFormulData* aFormulData, bool aCheckAllErrors) {
    TCustomFormulCalc* fc = FormulCalcByData(aFormulData);
    if (!fc)
        return;
    // The calculator is called directly, so a document that has a main document is tested too,
    // which the manager's CalcAll would skip.
    BeginCalc();
    ScopeExit end{[this] { EndCalc(); }};
    fc->CalcAll(nullptr, true, aCheckAllErrors, true, false);
}

void TFormulCalcManager::calcList(const QVector<TCustomFormulCalc*>& list) {
    CalcAll(nullptr, false, false, &list, true, false);
}

void TFormulCalcManager::ConnectSubDataToMainData(TFormulData* subData, const QString& alias, TFormulData* mainData,
                                                  bool calculate) {
    if (!subData)
        return;
    CalcMissingList.clear(); // what was not there may be now
    subData->SetAliasSymbol(alias);
    subData->AddMainData(mainData);
    TCustomFormulCalc* subCalc = FormulCalcByData(subData);
    if (!calculate) {
        if (subCalc)
            subCalc->SetAliasSymbol(alias);
        return;
    }
    FormulStates |= fs_AddToMainData;
    ScopeExit done{[this] { FormulStates &= ~int(fs_AddToMainData); }};
    if (TCustomFormulCalc* mainCalc = FormulCalcByData(mainData))
        calcList({mainCalc});
    // Called directly, since calcList leaves out a document that has a main document, as this one
    // now does.
    if (subCalc) {
        subCalc->SetAliasSymbol(alias);
        subCalc->CalcAll(nullptr, false, false, true, false);
    }
}

void TFormulCalcManager::UnconnectSubData(TFormulData* subData, TFormulData* mainData) {
    if (!subData || subData->MainDataCount() == 0)
        return;
    FormulStates |= fs_RemoveSubData;
    TCustomFormulCalc* subCalc = FormulCalcByData(subData);
    ScopeExit done{[this, subCalc] {
        // The calculations below may remove the calculator, so it is touched only while still
        // listed.
        if (subCalc && IndexOf(subCalc) >= 0)
            subCalc->BeforeUnconnect = false;
        FormulStates &= ~int(fs_RemoveSubData);
    }};
    // A copy is needed, because RemoveMainData changes the document's own list while this one is
    // walked.
    QVector<TFormulData*> mains;
    if (mainData)
        mains << mainData;
    else
        mains = subData->MainDatas();
    QVector<TCustomFormulCalc*> mainCalcs;
    for (TFormulData* m : std::as_const(mains))
        if (TCustomFormulCalc* c = FormulCalcByData(m))
            mainCalcs << c;
    // The main documents first see the attachment as gone, then both are
    // calculated apart.
    if (subCalc)
        subCalc->BeforeUnconnect = true;
    calcList(mainCalcs);
    for (TFormulData* m : std::as_const(mains))
        subData->RemoveMainData(m);
    if (subCalc)
        subCalc->BeforeUnconnect = false;
    QVector<TCustomFormulCalc*> both = mainCalcs;
    if (subCalc)
        both << subCalc;
    // An attachment that still has another main document is left out by CalcAll: detached from A
    // but not from B, only A is calculated here.
    calcList(both);
}

void TFormulCalcManager::UnconnectMainData(TFormulData* mainData) {
    if (!mainData)
        return;
    // Walked from the end, because each call shortens the list. The null detaches the attachment
    // from all its main documents, not just from this one.
    for (int i = mainData->SubDataCount() - 1; i >= 0; --i)
        UnconnectSubData(mainData->SubData(i), nullptr);
}

} // namespace orv
