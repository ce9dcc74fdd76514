// The full calculation of a calculator: passes repeated until no value
// changes (bounded), the formatting pass, error testing, the walk over
// related documents and the default queue and Tab order.
#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/scopeexit.h"
#include "foundation/errors/errors.h"
#include "foundation/errors/strictchecks.h"

#include <algorithm>
#include <utility>

namespace orv {

QString CalcExceptionText(const std::exception_ptr& e) {
    CheckInputFailure(e, "the calculation");
    try {
        std::rethrow_exception(e);
    } catch (const Exception& x) {
        return x.message();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QString();
    }
}

void ReportCalcException(TFormulData* doc, const QString& message) {
    if (!doc)
        return;
    QString tx = QString::fromUtf8(kCalcFailedMessage);
    if (!message.isEmpty())
        tx += QStringLiteral(": ") + message;
    doc->Err.Add(tx, fe_UserTextError3, kCalcSenderId);
}

void TCustomFormulCalc::CalcAll(TFormulField* sender, bool aOnlyTestErrors, bool aCheckAllErrors,
                                bool clearAttribField, bool aFormatMode) {
    // A document marked NoCalc returns here unless it is only formatted. The
    // manager always calls with AFormatMode false, so the attachments of a
    // NoCalc document are reached through the manager's own list, not from
    // the NoCalc branch below (which serves a formatting call with ClearAttribField).
    if (IsCalcAll || (NoCalc() && !aFormatMode) || !FFormulData || !FCalcManager)
        return;
    TFormulCalcManager* m = FCalcManager;
    // Meant for this calculation only, not for those it starts.
    const bool testLeftToMain = std::exchange(m->TestLeftToMain, false) && clearAttribField && !aOnlyTestErrors;
    const bool savedTest = m->OnlyTestErrors;
    const bool savedTime = m->CalculateTime;
    m->CalculateTime = true;
    IsCalcAll = true;
    SenderField = sender;
    CheckAllErrors = aCheckAllErrors;
    ++m->CalcAllDepth;
    bool unsettled = false;
    std::exception_ptr failure;
    try {
        if (clearAttribField) {
            FFormulData->ClearAttribField(true, false, false, kCalcSenderId);
            auto calcPass = [&](bool test) {
                if (!NoCalc()) {
                    calculationPass(test, true);
                    unsettled = unsettled || m_unsettled;
                    return;
                }
                for (int i = 0; i < FFormulData->SubDataCount(); ++i)
                    if (TCustomFormulCalc* c = m->FormulCalcByData(FFormulData->SubData(i)))
                        c->CalcAll(sender, aOnlyTestErrors, aCheckAllErrors, clearAttribField, aFormatMode);
            };
            if (!aOnlyTestErrors) {
                if (!testLeftToMain)
                    m->TestPassesAhead.append(this);
                ScopeExit untested{[&] {
                    if (!testLeftToMain)
                        m->TestPassesAhead.removeLast();
                }};
                calcPass(false);
                formattingPass(false);
            }
            // An annex recalculated by its return in the return's untested
            // part is tested with the set by the return's test passes.
            if (!testLeftToMain) {
                calcPass(true);
                formattingPass(true);
            }
        } else if (aFormatMode) {
            formattingPass(aOnlyTestErrors);
        } else {
            calculationPass(aOnlyTestErrors, false);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    --m->CalcAllDepth;
    m->OnlyTestErrors = savedTest;
    FFormatMode = false;
    m->CalculateTime = savedTime;
    SenderField = nullptr;
    IsCalcAll = false;
    if (unsettled && FFormulData)
        FFormulData->Err.Add(QString::fromUtf8(kCalcUnsettledMessage), fe_UserTextError3, kCalcSenderId);
    if (failure && m->CalcAllDepth == 0 && m->StayCalcAll == 0) {
        ReportCalcException(FFormulData, CalcExceptionText(failure));
        failure = nullptr;
    }
    if (OnAfterCalc)
        OnAfterCalc(this);
    if (failure)
        std::rethrow_exception(failure);
}

void TCustomFormulCalc::calculationPass(bool test, bool clearAttribField) {
    TFormulCalcManager* m = FCalcManager;
    SetOnlyTestErrors(test);
    FFormatMode = false;
    m_unsettled = false;
    for (int repetition = 1;; ++repetition) {
        FIsChanged = false;
        TextOryginalValue = false;
        if (clearAttribField) {
            FFormulData->ClearAttribField(true, true, true, kCalcSenderId);
            IsStartedCalculateLoop = false;
            walkRelated(&TFormulData::TempMark1, [](TCustomFormulCalc* c) { c->IsStartedCalculateLoop = false; });
        }
        CalculateLoop(false);
        if (m) {
            QSet<TCustomFormulCalc*>& passList = test ? m->CalcOTEList : m->CalcList;
            walkRelated(&TFormulData::TempMark2, [&](TCustomFormulCalc* c) {
                if (passList.contains(c))
                    return;
                passList.insert(c);
                c->CalcAll(SenderField, test, CheckAllErrors, false, false);
                if (c->FIsChanged)
                    FIsChanged = true;
            });
        }
        if (!(clearAttribField && !test && FIsChanged))
            return;
        // A module whose results never settle must not hang the program.
        if (repetition >= kMaxCalcRepetitions) {
            m_unsettled = true;
            return;
        }
    }
}

void TCustomFormulCalc::formattingPass(bool test) {
    SetOnlyTestErrors(test);
    FFormatMode = true;
    TextOryginalValue = true;
    CalculateLoop(false);
    if (!FCalcManager)
        return;
    QSet<TCustomFormulCalc*>& passList = test ? FCalcManager->CalcOTEVList : FCalcManager->CalcVList;
    walkRelated(&TFormulData::TempMark3, [&](TCustomFormulCalc* c) {
        if (passList.contains(c))
            return;
        passList.insert(c);
        c->CalcAll(SenderField, test, CheckAllErrors, false, true);
    });
}

void TCustomFormulCalc::walkRelated(int TFormulData::*mark, const std::function<void(TCustomFormulCalc*)>& handle) {
    if (!FFormulData || !FCalcManager)
        return;
    TFormulCalcManager* m = FCalcManager;
    // A document keeps its mark until the whole walk ends, so that one
    // reached again along another path (documents that name each other as
    // main documents) is not walked again: each is entered once per walk.
    // A document whose calculator is running further up (a module's nested
    // calculation of its annex) is neither entered nor handled: it walks
    // its own relatives when its turn comes.
    QVector<TFormulData*> marked;
    marked.reserve(8); // a usual set in one allocation
    ScopeExit leave{[&] {
        for (TFormulData* d : std::as_const(marked))
            --(d->*mark);
    }};
    const auto enter = [&](TFormulData* d) {
        ++(d->*mark);
        marked.append(d);
    };
    std::function<void(TFormulData*)> walk = [&](TFormulData* d) {
        // Taken before the turns, which may connect or disconnect documents:
        // main documents, then attachments, then linked documents.
        const QVector<TFormulData*> mains = d->MainDatas(), subs = d->SubDatasByAlias(),
                                    linked = d->LinkedDatasByAlias();
        for (const QVector<TFormulData*>* related : {&mains, &subs, &linked}) {
            for (TFormulData* r : *related) {
                if (r->*mark > 0)
                    continue;
                TCustomFormulCalc* c = m->FormulCalcByData(r);
                if (c && c->IsCalcAll)
                    continue;
                enter(r);
                walk(r);
                if (c)
                    handle(c);
            }
        }
    };
    enter(FFormulData);
    walk(FFormulData);
}

void TCustomFormulCalc::prepareCalculateLoop(bool clearAttribField) {
    CalculateTimeSave = CalculateTime();
    SetCalculateTime(true);
    if (CalcQueue.Count() == 0)
        buildDefaultQueue();
    if (FFormulData->TabsQueueCount() == 0)
        buildDefaultTabOrder();
    if (clearAttribField)
        FFormulData->ClearAttribField(false, false, false, kCalcSenderId);
}

void TCustomFormulCalc::StartCalculate(bool clearAttribField) {
    if (IsStartedCalculateLoop)
        return;
    SetupCalculated = true;
    prepareCalculateLoop(clearAttribField);
    CreateLinks();
    IsStartedCalculateLoop = true;
}

void TCustomFormulCalc::CalculateLoop(bool clearAttribField) {
    if (!FFormulData)
        return;
    if (!IsStartedCalculateLoop)
        StartCalculate(clearAttribField);
    CalculateLoopTime = true;
    ScopeExit restore{[this] {
        SetCalculateTime(CalculateTimeSave);
        CalculateLoopTime = false;
    }};
    CalcField(nullptr, false);
    for (int i = 1; i < CalcQueue.Count(); ++i)
        CalcField(CalcQueue.Field(i), false);
    FFormulData->FieldList.ChangedClear();
}

void TCustomFormulCalc::CalcField(TFormulField*, bool) {}

namespace {
// Symbol left-padded to width, then the sub-symbol.
QString queueKey(const TFormulField* f, qsizetype width) {
    return f->Symbol().rightJustified(width, u' ') + f->SubSymbol();
}

qsizetype longestSymbol(const TFormulData* d) {
    qsizetype width = 0;
    for (const auto& f : d->FieldList)
        width = std::max(width, f->Symbol().size());
    return width;
}
} // namespace

void TCustomFormulCalc::buildDefaultQueue() {
    CalcQueue.Clear();
    CalcQueue.Add(nullptr, QStringLiteral(" "));
    const qsizetype width = longestSymbol(FFormulData);
    for (const auto& f : FFormulData->FieldList)
        if (!f->BitsField())
            CalcQueue.Add(f.get(), queueKey(f.get(), width));
    CalcQueue.Sort();
}

void TCustomFormulCalc::buildDefaultTabOrder() {
    TCalcQueue order;
    const qsizetype width = longestSymbol(FFormulData);
    for (const auto& f : FFormulData->FieldList)
        if (f->DataType() != dt_Bits)
            order.Add(f.get(), queueKey(f.get(), width));
    order.Sort();
    TTabsQueue tabs;
    for (int i = 0; i < order.Count(); ++i)
        tabs.append({order.Field(i)->Symbol(), order.Field(i)->SubSymbol()});
    FFormulData->SetTabsQueue(tabs);
}

} // namespace orv
