/*
 * Stores routines by project symbol and name under one lock, and lets a calculator run the routine
 * that its module's information answer names for a box. FieldFunctionExec gets the name through
 * info, finds the routine in the registry and hands it PytanieDoProg with a callback, so the
 * routine's questions come back to ProcPytanieDoProg of the same calculator. GetFieldSelectList
 * asks by box number too, but fills its list from LastTabWyboru.
 */
#include "formmodel/engine/fieldfunctions.h"

#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/calcopp.h"
#include "formmodel/layout/selectlist.h"

namespace orv {

QString TFieldFunctionRegistry::key(const QString& projectSymbol, const QString& name) {
    // The line break keeps the two parts apart, so AB with C and A with BC get different keys;
    // only the project symbol ignores case.
    return projectSymbol.toUpper() + u'\n' + name;
}

void TFieldFunctionRegistry::Register(const QString& projectSymbol, const QString& name, TFieldFunction routine) {
    std::lock_guard lock(m_lock);
    m_routines.insert(key(projectSymbol, name), std::move(routine));
}

// A copy is returned, so the caller runs the routine after the lock is released.
TFieldFunction TFieldFunctionRegistry::Find(const QString& projectSymbol, const QString& name) const {
    std::lock_guard lock(m_lock);
    if (!projectSymbol.isEmpty()) {
        const auto own = m_routines.constFind(key(projectSymbol, name));
        if (own != m_routines.constEnd())
            return *own;
    }
    return m_routines.value(key(QString(), name));
}

void TFieldFunctionRegistry::RegisterOwn(const QString& name, TFieldFunction routine) {
    std::lock_guard lock(m_lock);
    // Copied here first, because the next line moves the routine away.
    m_own.insert(key(QString(), name), routine);
    m_routines.insert(key(QString(), name), std::move(routine));
}

void TFieldFunctionRegistry::Clear() {
    std::lock_guard lock(m_lock);
    // A program routine that a module had replaced under the same global name is back too.
    m_routines = m_own;
}

TFieldFunctionRegistry& FieldFunctions() {
    struct ProgramRegistry {
        TFieldFunctionRegistry registry;
        // Takes the registry as an argument: calling FieldFunctions here would re-enter the
        // initialisation of the static.
        ProgramRegistry() { RegisterOPPFieldFunctions(registry); }
    };
    static ProgramRegistry program;
    return program.registry;
}

quintptr PytanieDoProg(int id, const QString* question, const TProcPytanieDoProg& callback) {
    if (!callback)
        return 0;
    quintptr answer = 0;
    callback(id, question, answer);
    return answer;
}

void TPITFormulCalc::ProcPytanieDoProg(int, const QString* pytanie, quintptr& odp) {
    odp = 0;
    if (!pytanie)
        return;
    if (pytanie->compare(QLatin1String("WH"), Qt::CaseInsensitive) == 0 ||
        pytanie->compare(QLatin1String("GFWH"), Qt::CaseInsensitive) == 0)
        odp = FCalcManager ? reinterpret_cast<quintptr>(FCalcManager->GetFormulWindow(this)) : 0;
    else if (pytanie->compare(QLatin1String("GPF"), Qt::CaseInsensitive) == 0)
        odp = reinterpret_cast<quintptr>(this);
}

TFieldFunction TPITFormulCalc::GetFieldFunction(const QString& symbol, const QString&) {
    if (!RPITUnitManager || !RPITUnitManager->InfoProcOld)
        return {};
    const QVariant name = info(kInfoFieldFunction, boxNumber(symbol));
    if (name.isNull() || name.toString().isEmpty())
        return {};
    return FieldFunctions().Find(FFormulData ? FFormulData->ProjectSymbol : QString(), name.toString());
}

bool TPITFormulCalc::FieldFunctionExec(const QString& symbol, const QString& subSymbol) {
    const TFieldFunction routine = GetFieldFunction(symbol, subSymbol);
    if (!routine)
        return false;
    const uint16_t n = boxNumber(symbol);
    if (n != 0) {
        // Holds this calculator's pointer, so a routine must not call a kept copy once the
        // calculator is gone.
        const TProcPytanieDoProg callback = [this](int id, const QString* q, quintptr& odp) {
            ProcPytanieDoProg(id, q, odp);
        };
        routine(&orv::PytanieDoProg, 0, n, callback, 0);
    }
    return true;
}

bool TPITFormulCalc::GetFieldSelectList(const QString& symbol, const QString&, TSelectList* selectList) {
    if (!RPITUnitManager || !RPITUnitManager->InfoProcOld || !selectList)
        return false;
    const QVariant answer = info(kInfoSelectList, boxNumber(symbol));
    // The rows are read from LastTabWyboru, so an answer of 0 empties it; otherwise rows left from
    // an earlier box would be offered.
    if (answer.toInt() == 0)
        LastTabWyboru.clear();
    if (LastTabWyboru.isEmpty())
        return false;
    for (const TRTabWyboru& row : std::as_const(LastTabWyboru)) {
        if (row.d == kCaptionRow)
            selectList->SetCaption(row.o);
        else if (!row.w.isEmpty())
            selectList->List().append(row.o + u'=' + row.w);
    }
    return true;
}

} // namespace orv
