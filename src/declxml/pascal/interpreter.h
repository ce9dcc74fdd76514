#pragma once
// Runs compiled units: a program holds one main unit (and the units its
// uses clause names), keeps the unit-level variables from one call to the
// next until it is compiled again, and asks its host for every name the
// units do not define.
#include "declxml/pascal/ast.h"

#include <QHash>

#include <functional>

namespace orv::pascal {

// An error while running, with the place of the construct that failed.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int line, int column, const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Thrown by a host to end the run at once (the run records its message).
class AbortError : public std::runtime_error {
public:
    AbortError() : std::runtime_error("Operacja przerwana") {}
};

class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    // A name no unit defines, read with `args` (none for a bare name).
    // True when resolved; a host may convert the arguments in place.
    virtual bool getValue(const QString& identifier, QVector<Variant>& args, Variant& value) = 0;
    // An assignment to a name no unit defines (Tekst(30) := 'x').
    virtual bool setValue(const QString& identifier, QVector<Variant>& args, const Variant& value) = 0;
    // The source of a unit named in a uses clause.
    virtual bool unitSource(const QString&, QString&) { return false; }
};

constexpr int kMaxCallDepth = 200;
constexpr qint64 kMaxSteps = 5'000'000; // a loop that never ends must still end the run
// Statements and operations open at once, over every call: bounds the stack
// a run takes whatever the nesting of calls, blocks and expressions.
constexpr int kMaxRunNesting = 2000;
// The statements the runs may take. Programs that call into one another
// share one, so a loop over calls into another unit still ends.
struct StepBudget {
    qint64 used = 0;
    qint64 limit = kMaxSteps;
};

// A text over kMaxStringLength; the run turns it into an error at the place
// that made the text.
class LengthError : public std::runtime_error {
public:
    LengthError() : std::runtime_error("Zbyt długi tekst") {}
};
// Throws LengthError when a text of `length` characters would be too long.
inline void checkStringLength(qint64 length) {
    if (length > kMaxStringLength)
        throw LengthError();
}

class Program {
public:
    explicit Program(ProgramHost* host = nullptr);
    ~Program();

    void setHost(ProgramHost* host) { m_host = host; }
    void setSource(const QString& source);
    const QString& source() const { return m_source; }
    // Parses the source and the units it uses and sets up the unit-level
    // variables; throws CompileError. A failed compile leaves no unit.
    void compile();
    bool isCompiled() const { return m_unit != nullptr; }
    // Forgets the compiled units.
    void clear();
    // With externals off, names the units do not define are errors (the
    // host is not asked).
    void setExternalsEnabled(bool on) { m_externals = on; }
    // A budget shared with other programs, never renewed by a call; without
    // one, every call from outside starts a budget of its own.
    void setStepBudget(StepBudget* shared) { m_budget = shared ? shared : &m_ownBudget; }

    // A function or procedure of the main unit, nullptr when none.
    const FunctionDecl* findFunction(const QString& name) const;
    std::vector<const FunctionDecl*> functions() const;
    // Calls a function of the main unit; throws RuntimeError, VariantError,
    // AbortError or whatever a host throws.
    Variant call(const QString& name, QVector<Variant> args = {});

private:
    struct UnitState;
    struct Frame;
    struct Nesting;
    enum class Flow { Normal, Break, Continue, Exit };

    Variant callDecl(UnitState& u, const FunctionDecl& f, QVector<Variant>& args, int line, int col);
    Flow exec(const Stmt& s, Frame& fr);
    Flow execList(const std::vector<StmtPtr>& list, Frame& fr);
    Variant eval(const Expr& e, Frame& fr);
    Variant evalName(const Expr& e, Frame& fr);
    Variant evalBinary(const Expr& e, Frame& fr);
    void assign(const Expr& target, const Variant& value, Frame& fr);
    Variant* lookupVar(const QString& key, Frame& fr, const VarDecl** decl = nullptr);
    bool findUnitFunction(const QString& key, UnitState*& u, const FunctionDecl*& f);
    bool builtin(const Expr& e, const QString& key, QVector<Variant>& args, Frame& fr, Variant& out);
    void step(const Stmt& s);
    std::unique_ptr<UnitState> loadUnit(const QString& source, int depth);

    ProgramHost* m_host;
    QString m_source;
    std::unique_ptr<UnitState> m_unit;
    bool m_externals = true;
    int m_depth = 0;
    int m_nesting = 0;
    StepBudget m_ownBudget;
    StepBudget* m_budget = &m_ownBudget;
};

// Zero of a declared type: 0, '' or False; Empty for Variant.
Variant zeroOf(uint16_t type);

} // namespace orv::pascal
