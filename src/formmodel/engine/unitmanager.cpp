/*
 * Keeps the form modules in a list sorted by project symbol and answers questions about them by
 * calling the information routine each one registered. Questions by index pass from the registry
 * to the record and from there to the module's routine. The lock is not recursive: indexOf expects
 * it to be held already, while infoOf and RefreshActual must be called without it because they use
 * the locking accessors. Records are marked as current only by RefreshActual or SetActual, so
 * RefreshActual has to follow the registrations.
 */
#include "formmodel/engine/unitmanager.h"

#include <QHash>

namespace orv {

// Calling an empty std::function throws, so a module without a routine is answered with a null
// value here.
QVariant TRPITUnitManager::Info(uint8_t code, TPITFormulCalc* calc, uint16_t nrPola) const {
    if (!InfoProcOld)
        return QVariant();
    return InfoProcOld(code, calc, nrPola);
}

QString TRPITUnitManager::infoText(uint8_t code) const {
    const QVariant v = Info(code, nullptr, 0);
    return v.isNull() ? QString() : v.toString();
}

// A null answer, or a text that is not a number, becomes 0, so a module without a rank has rank 0.
int TRPITUnitManager::infoNumber(uint8_t code) const {
    const QVariant v = Info(code, nullptr, 0);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

QString TRPITUnitManager::ProjectSymbol() const {
    return FProjectSymbol.isEmpty() ? infoText(kInfoProjectSymbol) : FProjectSymbol;
}

// Here the module's answer outranks the registered name, the reverse of ProjectSymbol. An answer
// that is empty but not null skips the registered name and goes straight to the project symbol.
QString TRPITUnitManager::FileName() const {
    const QVariant v = Info(kInfoFileName, nullptr, 0);
    QString name = v.isNull() ? FFileName : v.toString();
    return name.isEmpty() ? ProjectSymbol() : name;
}

int TPITUnitManager::indexOf(const QString& projectSymbol, bool& found) const {
    size_t lo = 0, hi = m_items.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (m_items[mid].first.compare(projectSymbol, Qt::CaseInsensitive) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    found = lo < m_items.size() && m_items[lo].first.compare(projectSymbol, Qt::CaseInsensitive) == 0;
    return int(lo);
}

int TPITUnitManager::Add(const QString& projectSymbol, const QString& fileName, TObliczeniaProc obliczeniaProc,
                         TFormatowanieProc formatowanieProc, TInfoProcOld infoProc,
                         TFormulCalcClass formulCalcClass, bool autoWchodzenieWPodpola,
                         bool odstepPrzedGroszami) {
    std::lock_guard lock(m_lock);
    bool found = false;
    const int at = indexOf(projectSymbol, found);
    if (found)
        return -1;
    auto r = std::make_unique<TRPITUnitManager>();
    r->FProjectSymbol = projectSymbol;
    r->FFileName = fileName;
    r->ObliczeniaProc = std::move(obliczeniaProc);
    r->FormatowanieProc = std::move(formatowanieProc);
    r->InfoProcOld = std::move(infoProc);
    r->FormulCalcClass = formulCalcClass;
    r->AutoWchodzenieWPodpola = autoWchodzenieWPodpola;
    r->OdstepPrzedGroszami = odstepPrzedGroszami;
    // Inserting at the place found keeps the order the search depends on. Later records move up by
    // one index, but pointers to them stay valid because the list holds them through unique_ptr.
    m_items.insert(m_items.begin() + at, {projectSymbol, std::move(r)});
    return at;
}

// The registry keeps ownership; the pointer is good until Clear.
TRPITUnitManager* TPITUnitManager::GetRPIT(const QString& projectSymbol) const {
    std::lock_guard lock(m_lock);
    bool found = false;
    const int at = indexOf(projectSymbol, found);
    return found ? m_items[size_t(at)].second.get() : nullptr;
}

TRPITUnitManager* TPITUnitManager::GetRPIT(int index) const {
    std::lock_guard lock(m_lock);
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].second.get() : nullptr;
}

int TPITUnitManager::Count() const {
    std::lock_guard lock(m_lock);
    return int(m_items.size());
}

QString TPITUnitManager::Symbol(int index) const {
    std::lock_guard lock(m_lock);
    return index >= 0 && size_t(index) < m_items.size() ? m_items[size_t(index)].first : QString();
}

// GetRPIT has released the lock by the time the module's routine runs, so that routine may query
// the registry without a deadlock.
QString TPITUnitManager::infoOf(int index, uint8_t code) const {
    const TRPITUnitManager* r = GetRPIT(index);
    return r ? r->infoText(code) : QString();
}

QString TPITUnitManager::GetDocCaption(int index) const { return infoOf(index, kInfoCaption); }
QString TPITUnitManager::GetDocGroup(int index) const { return infoOf(index, kInfoFamily); }
QString TPITUnitManager::GetTopicGroup(int index) const { return infoOf(index, kInfoTopicGroup); }
QString TPITUnitManager::GetTopisSubgroup(int index) const { return infoOf(index, kInfoTopicSubgroup); }

QString TPITUnitManager::GetUserDocCaption(int index) const {
    const TRPITUnitManager* r = GetRPIT(index);
    return r ? r->UserDocCaption() : QString();
}

void TPITUnitManager::AddUserDocCaption(const QString& projectSymbol, const QString& userCaption) {
    if (TRPITUnitManager* r = GetRPIT(projectSymbol))
        r->SetUserDocCaption(userCaption);
}

// One pass that remembers the highest-ranked record so far in each family. Ranks 2021, 2023, 2023,
// 2022 mark the first, then move the mark to the second, let the equal third share it and refuse
// the fourth.
void TPITUnitManager::RefreshActual() {
    QHash<QString, TRPITUnitManager*> representative;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        TRPITUnitManager* r = GetRPIT(i);
        const QString family = r->Name();
        const int rank = r->Aktualnosc();
        TRPITUnitManager* rep = representative.value(family);
        if (!rep) {
            representative.insert(family, r);
            // The first record of a family is marked whatever its rank, so a lone edition without
            // a rank still counts as current.
            r->SetActual(true);
            continue;
        }
        const int repRank = rep->Aktualnosc();
        if (rank > repRank)
            rep->SetActual(false);
        if (rank >= repRank) {
            representative.insert(family, r);
            // A later record takes the mark only with a rank from 1 to 9999.
            r->SetActual(rank >= 1 && rank <= 9999);
        } else {
            r->SetActual(false);
        }
    }
}

void TPITUnitManager::Clear() {
    std::lock_guard lock(m_lock);
    m_items.clear();
}

// The local static is built on first use, so a module registering during static initialisation
// finds the registry ready.
TPITUnitManager& PITUnitManager() {
    static TPITUnitManager registry;
    return registry;
}

} // namespace orv
