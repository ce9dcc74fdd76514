#pragma once
// Registration of form modules. Every module calls RegisterFormModule once
// at start-up, before any window exists: the engine's module registry gets
// its routines and calculator class, the edit-hook list its edit hook.
#include "formmodel/engine/unitmanager.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace orv {

class TFormulField;

// A module's edit hook: answers an object (an editor frame, a dialog's
// mark) or null when the module does not handle the request id. Windows,
// edit managers and frames are opaque here (the same type the return
// modules declare for themselves).
using TInfoProc = std::function<void*(int id, void* formulWindow, TPITFormulCalc* formulCalc, void* editManager,
                                      TFormulField* field)>;

// Project symbol to edit hook, sorted without regard to letter case; a
// symbol is entered once.
class TFormulInfoProcList {
public:
    // Index of the new entry; raises for a symbol already entered.
    int Add(const QString& projectSymbol, TInfoProc infoProc);
    // Null when the symbol has no hook.
    TInfoProc GetProc(const QString& projectSymbol) const;
    int Count() const;
    void Clear();

private:
    mutable std::mutex m_lock; // filled at start-up, read on the user-interface thread
    std::vector<std::pair<QString, TInfoProc>> m_items;
};

TFormulInfoProcList& FormulInfoProcs();
int AddFormulInfoProc(const QString& projectSymbol, TInfoProc infoProc);

// Set by a module just before its registration when it needs the option;
// each registration takes them over and resets them.
extern std::atomic<bool> PendingAutoWchodzenieWPodpola;
extern std::atomic<bool> PendingOdstepPrzedGroszami;

// The index in the module registry, -1 when the symbol was registered
// before. registry: the program's unless given (tests).
int RegisterFormModule(TObliczeniaProc obliczeniaProc, TFormatowanieProc formatowanieProc,
                       TInfoProcOld infoProcOld, TInfoProc infoProc, TFormulCalcClass formulCalcClass,
                       TPITUnitManager* registry = nullptr, TFormulInfoProcList* hooks = nullptr);
int RegisterFormModuleByName(const QString& aName, TObliczeniaProc obliczeniaProc,
                             TFormatowanieProc formatowanieProc, TInfoProcOld infoProcOld, TInfoProc infoProc,
                             TFormulCalcClass formulCalcClass, TPITUnitManager* registry = nullptr,
                             TFormulInfoProcList* hooks = nullptr);

// The three empty entry points that form definitions may name
// ("MalujSF", "DajMinMaxSF", "DajParamF") as global field functions.
void RegisterDocWindowExports();

} // namespace orv
