#pragma once
// Field functions are named routines that form modules register at
// start-up; a module's information routine names one for a box. A name is
// looked up first under the calculator's project symbol (two modules may
// export a routine of the same name), then among the global ones.
#include "formmodel/engine/formulcalc.h"

#include <QHash>
#include <mutex>

namespace orv {

class TFieldFunctionRegistry {
public:
    // An empty project symbol registers a global routine; a later
    // registration of the same name replaces the earlier one.
    void Register(const QString& projectSymbol, const QString& name, TFieldFunction routine);
    // A global routine of the program itself: it is registered like any
    // other and comes back after Clear.
    void RegisterOwn(const QString& name, TFieldFunction routine);
    TFieldFunction Find(const QString& projectSymbol, const QString& name) const;
    // Drops what the modules registered; the program's own routines stay.
    void Clear();

private:
    static QString key(const QString& projectSymbol, const QString& name);
    mutable std::mutex m_lock; // filled at start-up, read on the user-interface thread
    QHash<QString, TFieldFunction> m_routines;
    QHash<QString, TFieldFunction> m_own;
};

// The program's registry; made on first use with the program's own field
// functions (the 1% question and the note of the specific purpose).
TFieldFunctionRegistry& FieldFunctions();

// The host entry a field function calls to ask the program something.
quintptr PytanieDoProg(int id, const QString* question, const TProcPytanieDoProg& callback);

} // namespace orv
