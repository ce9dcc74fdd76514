/*
 * Enters form modules into two registries. The routines, file name and calculator class go to the
 * unit manager; an edit hook, when there is one, goes to a list kept sorted by project symbol.
 * Both registration calls work out the symbol in their own way and end in registerModule, which
 * also takes over the two pending switches. The hook list locks its own mutex in each method, and
 * adding and looking up use the same binary search.
 */
#include "docwindow/moduleregistration.h"

#include "formmodel/engine/fieldfunctions.h"
#include "foundation/errors/errors.h"

#include <algorithm>

namespace orv {

std::atomic<bool> PendingAutoWchodzenieWPodpola{false};
std::atomic<bool> PendingOdstepPrzedGroszami{false};

namespace {

// The order behind both lower_bound searches. Add and GetProc must share it: an entry inserted
// under one order can be missed by a search under another.
bool lessNoCase(const std::pair<QString, TInfoProc>& item, const QString& symbol)
{
    return item.first.compare(symbol, Qt::CaseInsensitive) < 0;
}

// Asks the module's info routine for one code. A missing routine and a null answer both come back
// as a null string.
QString infoText(const TInfoProcOld& info, uint8_t code)
{
    if (!info)
        return {};
    const QVariant v = info(code, nullptr, 0);
    return v.isNull() ? QString() : v.toString();
}

int registerModule(QString projectSymbol, QString fileName, TObliczeniaProc obliczeniaProc,
                   TFormatowanieProc formatowanieProc, TInfoProcOld infoProcOld, TInfoProc infoProc,
                   TFormulCalcClass formulCalcClass, TPITUnitManager* registry, TFormulInfoProcList* hooks)
{
    // Both switches belong to this registration only.
    const bool autoSub = PendingAutoWchodzenieWPodpola.exchange(false);
    // exchange reads and clears in one step, ahead of the calls below, so an exception from them
    // cannot leave a switch set for the next module.
    const bool space = PendingOdstepPrzedGroszami.exchange(false);
    // A file name answered by the module replaces the caller's; a null answer keeps it. This must
    // come before Add, which moves infoProcOld away.
    if (infoProcOld) {
        if (const QVariant v = infoProcOld(kInfoFileName, nullptr, 0); !v.isNull())
            fileName = v.toString();
    }
    TPITUnitManager& units = registry ? *registry : PITUnitManager();
    const int index = units.Add(projectSymbol, fileName, std::move(obliczeniaProc), std::move(formatowanieProc),
                                std::move(infoProcOld), formulCalcClass, autoSub, space);
    if (infoProc)
        (hooks ? *hooks : FormulInfoProcs()).Add(projectSymbol, std::move(infoProc));
    return index;
}

} // namespace

int TFormulInfoProcList::Add(const QString& projectSymbol, TInfoProc infoProc)
{
    std::lock_guard lock(m_lock);
    // The position found is both the one place a duplicate can be and the insertion point that
    // keeps the order. With AB and CD entered, bc goes in at index 1 and CD moves to 2, so an
    // index holds only until the list changes.
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), projectSymbol, lessNoCase);
    if (it != m_items.end() && it->first.compare(projectSymbol, Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("Lista nie dopuszcza duplikatów (%1)").arg(projectSymbol));
    const auto at = m_items.insert(it, {projectSymbol, std::move(infoProc)});
    return int(at - m_items.begin());
}

// The hook is copied while the lock is held, so the caller runs it without the lock and a later
// Clear does not disturb it.
TInfoProc TFormulInfoProcList::GetProc(const QString& projectSymbol) const
{
    std::lock_guard lock(m_lock);
    const auto it = std::lower_bound(m_items.begin(), m_items.end(), projectSymbol, lessNoCase);
    if (it != m_items.end() && it->first.compare(projectSymbol, Qt::CaseInsensitive) == 0)
        return it->second;
    return {};
}

int TFormulInfoProcList::Count() const
{
    std::lock_guard lock(m_lock);
    return int(m_items.size());
}

void TFormulInfoProcList::Clear()
{
    std::lock_guard lock(m_lock);
    m_items.clear();
}

TFormulInfoProcList& FormulInfoProcs()
{
    // Built on the first call, so it is ready even for a registration made during static
    // initialisation.
    static TFormulInfoProcList list;
    return list;
}

int AddFormulInfoProc(const QString& projectSymbol, TInfoProc infoProc)
{
    return FormulInfoProcs().Add(projectSymbol, std::move(infoProc));
}

int RegisterFormModule(TObliczeniaProc obliczeniaProc, TFormatowanieProc formatowanieProc, TInfoProcOld infoProcOld,
                       TInfoProc infoProc, TFormulCalcClass formulCalcClass, TPITUnitManager* registry,
                       TFormulInfoProcList* hooks)
{
    const QString symbol = infoText(infoProcOld, kInfoProjectSymbol);
    return registerModule(symbol, symbol, std::move(obliczeniaProc), std::move(formatowanieProc),
                          std::move(infoProcOld), std::move(infoProc), formulCalcClass, registry, hooks);
}

int RegisterFormModuleByName(const QString& aName, TObliczeniaProc obliczeniaProc, TFormatowanieProc formatowanieProc,
                             TInfoProcOld infoProcOld, TInfoProc infoProc, TFormulCalcClass formulCalcClass,
                             TPITUnitManager* registry, TFormulInfoProcList* hooks)
{
    // aName is the symbol only when there is no info routine; a routine that answers null leaves
    // the symbol null.
    const QString symbol = infoProcOld ? infoText(infoProcOld, kInfoProjectSymbol) : aName;
    return registerModule(symbol, aName, std::move(obliczeniaProc), std::move(formatowanieProc),
                          std::move(infoProcOld), std::move(infoProc), formulCalcClass, registry, hooks);
}

void RegisterDocWindowExports()
{
    const TFieldFunction empty = [](TPytanieDoProg, int, int, const TProcPytanieDoProg&, int) {};
    for (const char* name : {"MalujSF", "DajMinMaxSF", "DajParamF"})
        FieldFunctions().Register(QString(), QString::fromLatin1(name), empty);
}

} // namespace orv
