/*
 * Runs Pascal scripts by walking the parsed tree directly. A source is set, then compiled into a
 * tree of unit states holding globals and function tables, and only then can functions be called.
 * Each call gets its own frame; statements run through exec, expressions through eval, and a name
 * is resolved from variables through script functions and built-ins to the host. Break, Continue
 * and Exit travel upwards as return values, while errors travel as exceptions that gain a line and
 * column at the nearest statement or expression. Counters for steps, call depth and nesting are
 * shared by the whole run and stop runaway scripts.
 */
#include "declxml/pascal/interpreter.h"

#include "declxml/pascal/parser.h"
#include "foundation/money/rounding.h"
#include "foundation/text/formatsettings.h"

#include <cmath>

namespace orv::pascal {

RuntimeError::RuntimeError(int line, int column, const QString& message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message).toStdString()),
      m_message(QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(message)) {}

// What one loaded unit needs at run time. The tree is shared and constant, so values that change
// live in globals; the declaration pointers in the hashes point into that tree and stay valid
// because unit keeps it alive.
struct Program::UnitState {
    std::shared_ptr<const Unit> unit;
    QHash<QString, Variant> globals;
    QHash<QString, const VarDecl*> globalDecls;
    QHash<QString, const FunctionDecl*> functions;
    // Names as callers spelled them -> function (nullptr: none): the host asks
    // for every name a script calls, so each spelling is folded once.
    QHash<QString, const FunctionDecl*> asked;
    std::vector<std::unique_ptr<UnitState>> used;
};

// The variables of one running call. fn is null while global initialisers or a unit's
// initialization part run. Locals have their declaration in decls, whereas parameters have only a
// type, kept in paramTypes, and assign() consults both.
struct Program::Frame {
    UnitState* unit = nullptr;
    const FunctionDecl* fn = nullptr;
    QHash<QString, Variant> vars;
    QHash<QString, const VarDecl*> decls;
    QHash<QString, uint16_t> paramTypes;
};

// Gives the value a variable starts with when its declaration has no initialiser. An array type is
// a flag joined to the element type, so it matches no case label and is taken apart under default:
// varArray | varDouble yields an empty array of doubles.
Variant zeroOf(uint16_t type) {
    switch (type) {
    case varString: case varUString: return Variant(QString());
    case varBoolean: return Variant(false);
    case varDouble: case varSingle: return Variant(0.0);
    case varCurrency: return Variant(Currency());
    case varDate: return Variant::fromDate(0);
    case varVariant: return Variant();
    default:
        if (type & varArray)
            return Variant::array(uint16_t(type & ~varArray), {});
        return Variant::integer(0, type);
    }
}

namespace {

[[noreturn]] void fail(const Expr& e, const QString& msg) { throw RuntimeError(e.line, e.column, msg); }
[[noreturn]] void fail(const Stmt& s, const QString& msg) { throw RuntimeError(s.line, s.column, msg); }

// Assignment into a typed variable keeps its type; Null and Empty pass.
Variant typed(const Variant& v, uint16_t type) {
    if (type == varVariant || v.isNull() || v.isEmpty())
        return v;
    return v.convertTo(type);
}

// Keeps a result in the 32-bit type while it fits and widens it otherwise: 2147483647 stays an
// int, 2147483648 becomes a 64-bit value.
Variant intResult(qint64 v) {
    if (v >= INT32_MIN && v <= INT32_MAX)
        return Variant(int(v));
    return Variant(v);
}

bool isIntLike(const Variant& v) { return v.isInteger() || v.isEmpty() || v.type() == varBoolean; }

} // namespace

Program::Program(ProgramHost* host) : m_host(host) {}
Program::~Program() = default;

// Dropping the compiled unit here makes call() refuse to run until compile() has been called for
// the new text.
void Program::setSource(const QString& source) {
    m_source = source;
    m_unit.reset();
}

void Program::clear() { m_unit.reset(); }

// Builds the state of one unit in a fixed order: functions, used units, globals, then the
// initialization part. Each step may need the ones before it; a global's initialiser, for
// instance, can read the globals of a used unit.
std::unique_ptr<Program::UnitState> Program::loadUnit(const QString& source, int depth) {
    auto st = std::make_unique<UnitState>();
    st->unit = parseUnitShared(source);
    for (const auto& f : st->unit->functions) {
        const QString key = f->name.toLower();
        // A forward declaration gives way to the body that follows.
        if (!st->functions.contains(key) || f->body)
            st->functions.insert(key, f.get());
    }
    for (const QString& name : st->unit->uses) {
        QString src;
        // The main unit has depth 0 and a unit at depth 9 may use no further one, which also ends
        // the loading of units that use each other in a circle.
        if (depth > 8 || !m_host || !m_host->unitSource(name, src))
            throw CompileError(1, 1, QStringLiteral("Nie odnaleziono modułu %1").arg(name));
        st->used.push_back(loadUnit(src, depth + 1));
    }
    Frame fr;
    fr.unit = st.get();
    // Each global is stored before the next is evaluated, so an initialiser can refer to the ones
    // declared above it.
    for (const VarDecl& d : st->unit->globals) {
        const QString key = d.name.toLower();
        Variant v = d.init ? typed(eval(*d.init, fr), d.type) : zeroOf(d.type);
        st->globals.insert(key, v);
        st->globalDecls.insert(key, &d);
    }
    if (st->unit->initialization) {
        // Only the program's own budget starts afresh. When m_budget points to another one, the
        // steps used so far must keep counting there.
        if (m_budget == &m_ownBudget)
            m_ownBudget.used = 0;
        exec(*st->unit->initialization, fr);
    }
    return st;
}

void Program::compile() {
    // The old unit goes first and the new one is stored only after loading succeeds, so an error
    // leaves the program uncompiled, not half loaded.
    m_unit.reset();
    m_depth = 0;
    m_unit = loadUnit(m_source, 0);
}

// Looks in the main unit alone and remembers misses as well as hits. The result may be a forward
// declaration without a body, which call() checks for. Although const, the method writes to the
// cache in the unit state, so simultaneous calls need a lock outside.
const FunctionDecl* Program::findFunction(const QString& name) const {
    if (!m_unit)
        return nullptr;
    if (const auto it = m_unit->asked.constFind(name); it != m_unit->asked.constEnd())
        return it.value();
    const FunctionDecl* f = m_unit->functions.value(name.toLower(), nullptr);
    m_unit->asked.insert(name, f);
    return f;
}

std::vector<const FunctionDecl*> Program::functions() const {
    std::vector<const FunctionDecl*> out;
    if (m_unit)
        for (const auto& f : m_unit->unit->functions)
            if (f->body)
                out.push_back(f.get());
    return out;
}

// Entry point for the host. The arguments are the method's own copy, so what a script writes to a
// by-reference parameter is not seen by the caller of this method.
Variant Program::call(const QString& name, QVector<Variant> args) {
    if (!m_unit)
        throw RuntimeError(1, 1, QStringLiteral("Program nie jest skompilowany"));
    const FunctionDecl* f = findFunction(name);
    if (!f || !f->body)
        throw RuntimeError(1, 1, QStringLiteral("Nie odnaleziono funkcji %1").arg(name));
    if (m_budget == &m_ownBudget)
        m_ownBudget.used = 0;
    m_depth = 0;
    return callDecl(*m_unit, *f, args, f->line, f->column);
}

// Searches depth first from the main unit, so a function there hides one of the same name in a
// used unit. Declarations without a body are passed over. u receives the unit that holds the
// function, because its body must run with that unit's globals.
bool Program::findUnitFunction(const QString& key, UnitState*& u, const FunctionDecl*& f) {
    // The unit being run first, then the main unit and the units it uses.
    auto search = [&](UnitState* s, auto&& self) -> bool {
        if (const FunctionDecl* d = s->functions.value(key, nullptr); d && d->body) {
            u = s;
            f = d;
            return true;
        }
        for (auto& sub : s->used)
            if (self(sub.get(), self))
                return true;
        return false;
    };
    return m_unit && search(m_unit.get(), search);
}

// Runs one function in a fresh frame. By-reference parameters work by copying in and out: the body
// changes the frame's copy, the final value is put back into args, and evalName() carries it on to
// the caller's variable. If the body throws, nothing is copied back.
Variant Program::callDecl(UnitState& u, const FunctionDecl& f, QVector<Variant>& args, int line, int col) {
    if (args.size() != qsizetype(f.params.size()))
        throw RuntimeError(line, col, QStringLiteral("Nieprawidłowa liczba argumentów funkcji %1").arg(f.name));
    if (++m_depth > kMaxCallDepth) {
        // The guard below does not exist yet, so the count has to be taken back by hand before
        // throwing.
        --m_depth;
        throw RuntimeError(line, col, QStringLiteral("Zbyt głębokie wywołania funkcji %1").arg(f.name));
    }
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{m_depth};
    Frame fr;
    fr.unit = &u;
    fr.fn = &f;
    for (size_t i = 0; i < f.params.size(); ++i) {
        const QString key = f.params[i].name.toLower();
        // Caught here so that the message can name the argument, counted from 1, and point at the
        // call.
        try {
            fr.vars.insert(key, typed(args[qsizetype(i)], f.params[i].type));
        } catch (const VariantError& e) {
            throw RuntimeError(line, col, QStringLiteral("Nieprawidłowy typ argumentu nr %1 funkcji %2: %3")
                                              .arg(i + 1).arg(f.name, e.message()));
        }
        fr.paramTypes.insert(key, f.params[i].type);
    }
    // Parameters are already in the frame, so a local's initialiser can use them and the locals
    // above it; it is evaluated anew on each call.
    for (const VarDecl& d : f.locals) {
        const QString key = d.name.toLower();
        fr.vars.insert(key, d.init ? typed(eval(*d.init, fr), d.type) : zeroOf(d.type));
        fr.decls.insert(key, &d);
    }
    // Result starts unassigned and stays untyped while the body runs; it is converted to the
    // declared type once, on return. Since typed() lets Empty pass, a function that sets no result
    // returns Empty even when its type is Integer.
    if (f.isFunction)
        fr.vars.insert(QStringLiteral("result"), Variant());
    // The returned flow is dropped: an Exit has done its work once the body has been left.
    exec(*f.body, fr);
    for (size_t i = 0; i < f.params.size(); ++i)
        if (f.params[i].byRef)
            args[qsizetype(i)] = fr.vars.value(f.params[i].name.toLower());
    if (!f.isFunction)
        return Variant();
    const Variant r = fr.vars.value(QStringLiteral("result"));
    try {
        return typed(r, f.resultType);
    } catch (const VariantError& e) {
        throw RuntimeError(f.line, f.column, e.message());
    }
}

// Charges one unit of the budget. The test comes after the count, so a limit of 3 lets three steps
// through and the fourth throws.
void Program::step(const Stmt& s) {
    if (++m_budget->used > m_budget->limit)
        fail(s, QStringLiteral("Przekroczono limit wykonania skryptu"));
}

// One more statement or operation open while it runs; too many at once end
// the run before the stack does.
struct Program::Nesting {
    Nesting(Program& p, int line, int column) : m_p(p) {
        if (++m_p.m_nesting > kMaxRunNesting) {
            // A destructor does not run for an object whose constructor throws, so the count is
            // restored here.
            --m_p.m_nesting;
            throw RuntimeError(line, column, QStringLiteral("Zbyt głębokie zagnieżdżenie wykonania"));
        }
    }
    ~Nesting() { --m_p.m_nesting; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    Program& m_p;
};

// Stops at the first statement that does not end normally and hands its flow up, which is how a
// Break deep inside compound statements reaches its loop.
Program::Flow Program::execList(const std::vector<StmtPtr>& list, Frame& fr) {
    for (const StmtPtr& s : list) {
        const Flow f = exec(*s, fr);
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Program::Flow Program::exec(const Stmt& s, Frame& fr) {
    step(s);
    const Nesting open(*this, s.line, s.column);
    // Conversions done by the statement itself, such as a condition to Boolean, throw without a
    // position; the handler below adds this statement's. A RuntimeError from an inner node already
    // has one and passes through.
    try {
        switch (s.kind) {
        case StmtKind::Empty:
            return Flow::Normal;
        case StmtKind::Compound:
            return execList(s.body, fr);
        case StmtKind::Assign:
            // The right side is evaluated before assign() looks at the target, so in a[i] := f(i)
            // the call runs before the index is read.
            assign(*s.target, eval(*s.expr, fr), fr);
            return Flow::Normal;
        case StmtKind::Call:
            eval(*s.target, fr);
            return Flow::Normal;
        case StmtKind::If:
            if (eval(*s.expr, fr).toBool())
                return exec(*s.then, fr);
            return s.otherwise ? exec(*s.otherwise, fr) : Flow::Normal;
        case StmtKind::While:
            while (eval(*s.expr, fr).toBool()) {
                step(s);
                const Flow f = exec(*s.then, fr);
                // Only Break and Exit need a test; after Continue or a normal end the loop goes
                // back to its condition.
                if (f == Flow::Break)
                    break;
                if (f == Flow::Exit)
                    return f;
            }
            return Flow::Normal;
        case StmtKind::Repeat:
            for (;;) {
                // Charged per pass because an empty body executes no statement, and a loop that
                // never meets its condition would otherwise run without reaching the limit.
                step(s);
                const Flow f = execList(s.body, fr);
                if (f == Flow::Break)
                    break;
                if (f == Flow::Exit)
                    return f;
                // Continue arrives here too, so it still has the until condition checked before
                // the next pass.
                if (eval(*s.expr, fr).toBool())
                    break;
            }
            return Flow::Normal;
        case StmtKind::For: {
            // Both bounds are read once, before the first pass. The count is kept in i, so a body
            // that assigns to the loop variable does not change the number of passes. For 3 to 1
            // there is no pass and the variable keeps its old value; 3 downto 1 gives 3, 2, 1.
            const qint64 from = eval(*s.expr, fr).toInt64();
            const qint64 to = eval(*s.expr2, fr).toInt64();
            for (qint64 i = from; s.downto ? i >= to : i <= to; s.downto ? --i : ++i) {
                step(s);
                assign(*s.target, intResult(i), fr);
                const Flow f = exec(*s.then, fr);
                if (f == Flow::Break)
                    break;
                if (f == Flow::Exit)
                    return f;
            }
            return Flow::Normal;
        }
        case StmtKind::Case: {
            // The selector is evaluated once and the first matching label wins. Ranges include
            // both ends, so 5 matches 2..5, and the upper bound is evaluated only when the lower
            // one holds.
            const Variant sel = eval(*s.expr, fr);
            for (const CaseBranch& b : s.branches) {
                for (const auto& [lo, hi] : b.labels) {
                    const Variant l = eval(*lo, fr);
                    const bool hit = hi ? (variantCompare(sel, l) >= 0 && variantCompare(sel, eval(*hi, fr)) <= 0)
                                        : variantEquals(sel, l);
                    if (hit)
                        return exec(*b.body, fr);
                }
            }
            return s.hasElse ? execList(s.body, fr) : Flow::Normal;
        }
        case StmtKind::Break:
            return Flow::Break;
        case StmtKind::Continue:
            return Flow::Continue;
        case StmtKind::Exit:
            if (s.expr) {
                if (!fr.fn || !fr.fn->isFunction)
                    fail(s, QStringLiteral("Exit z wartością poza funkcją"));
                // Overwrites the same slot that Result uses, so the conversion on return covers
                // it; a plain Exit leaves the value set earlier.
                fr.vars.insert(QStringLiteral("result"), eval(*s.expr, fr));
            }
            return Flow::Exit;
        }
    } catch (const VariantError& e) {
        fail(s, e.message());
    }
    return Flow::Normal;
}

// Finds a variable from the inside out: the frame, the function's own name, the globals of its
// unit and of the units that one uses, then the main unit's. The pointer leads to the stored
// value, so writing through it changes the variable. decl is left untouched when the name stands
// for Result, so callers must preset it to null.
Variant* Program::lookupVar(const QString& key, Frame& fr, const VarDecl** decl) {
    if (auto it = fr.vars.find(key); it != fr.vars.end()) {
        if (decl)
            *decl = fr.decls.value(key, nullptr);
        return &it.value();
    }
    // Inside a function its own name stands for Result.
    if (fr.fn && fr.fn->isFunction && key == fr.fn->name.toLower())
        return &fr.vars[QStringLiteral("result")];
    auto search = [&](UnitState* s, auto&& self) -> Variant* {
        if (auto it = s->globals.find(key); it != s->globals.end()) {
            if (decl)
                *decl = s->globalDecls.value(key, nullptr);
            return &it.value();
        }
        for (auto& sub : s->used)
            if (Variant* v = self(sub.get(), self))
                return v;
        return nullptr;
    };
    if (fr.unit)
        if (Variant* v = search(fr.unit, search))
            return v;
    if (m_unit && fr.unit != m_unit.get())
        return search(m_unit.get(), search);
    return nullptr;
}

void Program::assign(const Expr& target, const Variant& value, Frame& fr) {
    if (target.kind == ExprKind::Index) {
        // a[i] := v on an array variable, s[i] := c on a text variable
        const Expr& base = *target.args[0];
        if (base.kind != ExprKind::Name || base.hasParens)
            fail(target, QStringLiteral("Nie można przypisać wartości"));
        Variant* var = lookupVar(base.key, fr);
        if (!var)
            fail(base, QStringLiteral("Niezdefiniowany identyfikator '%1'").arg(base.name));
        // Arrays count from 0 and texts from 1: for 'abc' the valid positions are 1 to 3, and s[1]
        // is 'a'.
        const qint64 i = eval(*target.args[1], fr).toInt64();
        if (var->isArray()) {
            QVector<Variant>& items = var->itemsRef();
            if (i < 0 || i >= items.size())
                fail(target, QStringLiteral("Indeks %1 poza zakresem").arg(i));
            items[i] = value;
        } else if (var->isString()) {
            QString s = var->toString();
            if (i < 1 || i > s.size())
                fail(target, QStringLiteral("Indeks %1 poza zakresem").arg(i));
            const QString c = value.toString();
            // Only the first character of the value is stored; an empty text stores the null
            // character.
            s[i - 1] = c.isEmpty() ? QChar() : c[0];
            *var = Variant(s);
        } else {
            fail(target, QStringLiteral("Zmienna '%1' nie jest tablicą").arg(base.name));
        }
        return;
    }
    if (target.kind != ExprKind::Name)
        fail(target, QStringLiteral("Nie można przypisać wartości"));
    if (!target.hasParens) {
        const VarDecl* decl = nullptr;
        if (Variant* var = lookupVar(target.key, fr, &decl)) {
            if (decl && decl->isConst)
                fail(target, QStringLiteral("Nie można przypisać wartości stałej '%1'").arg(target.name));
            // A declared variable takes its type from the declaration and a parameter from
            // paramTypes. Result, also under the function's own name, stays untyped here because
            // callDecl() converts it on return.
            uint16_t type = decl ? decl->type : fr.paramTypes.value(target.key, varVariant);
            if (target.key == u"result" || (fr.fn && target.key == fr.fn->name.toLower() && !decl))
                type = varVariant;
            *var = typed(value, type);
            return;
        }
    }
    // Reached when no variable matches or the target has an argument list. The host may then
    // accept the value, provided externals are switched on; otherwise the name counts as
    // undefined.
    QVector<Variant> args;
    for (const ExprPtr& a : target.args)
        args.push_back(eval(*a, fr));
    if (m_externals && m_host && m_host->setValue(target.name, args, value))
        return;
    fail(target, QStringLiteral("Niezdefiniowany identyfikator '%1'").arg(target.name));
}

Variant Program::eval(const Expr& e, Frame& fr) {
    // Literals leave before the nesting counter is touched, as they cannot recurse and are the
    // cheapest node.
    if (e.kind == ExprKind::Literal)
        return e.value;
    const Nesting open(*this, e.line, e.column);
    try {
        switch (e.kind) {
        case ExprKind::Literal:
            return e.value;
        case ExprKind::Name:
            return evalName(e, fr);
        case ExprKind::ArrayCtor: {
            QVector<Variant> items;
            for (const ExprPtr& a : e.args)
                items.push_back(eval(*a, fr));
            return Variant::array(varVariant, std::move(items));
        }
        case ExprKind::Index: {
            Variant base = eval(*e.args[0], fr);
            // Each index is applied to the result of the previous one, and text can be indexed at
            // the end. With names = ['ab', 'cd'], names[1, 2] first picks 'cd' and then its second
            // character, 'd'.
            for (size_t k = 1; k < e.args.size(); ++k) {
                const qint64 i = eval(*e.args[k], fr).toInt64();
                if (base.isArray()) {
                    if (i < 0 || i >= base.items().size())
                        fail(e, QStringLiteral("Indeks %1 poza zakresem").arg(i));
                    // The item is copied first because assigning to base releases the array that
                    // holds it.
                    base = Variant(base.items()[i]);
                } else if (base.isString()) {
                    const QString s = base.toString();
                    if (i < 1 || i > s.size())
                        fail(e, QStringLiteral("Indeks %1 poza zakresem").arg(i));
                    base = Variant(QString(s[i - 1]));
                } else {
                    fail(e, QStringLiteral("Wartość nie jest tablicą"));
                }
            }
            return base;
        }
        case ExprKind::Unary: {
            const Variant v = eval(*e.left, fr);
            if (v.isNull())
                return v;
            if (e.op == Tok::KwNot) {
                // On an integer, not flips the bits, so not 5 is -6; on other values it negates
                // the truth value.
                if (v.isInteger())
                    return intResult(~v.rawInt());
                return Variant(!v.toBool());
            }
            if (e.op == Tok::Plus)
                return v;
            if (v.isInteger() || v.isEmpty())
                return intResult(-v.toInt64());
            // Currency is negated as Currency so that the amount does not pass through a binary
            // fraction.
            if (v.type() == varCurrency)
                return Variant(-v.toCurrency());
            return Variant(-v.toDouble());
        }
        case ExprKind::Binary:
            return evalBinary(e, fr);
        }
    } catch (const VariantError& err) {
        fail(e, err.message());
    } catch (const LengthError& err) {
        fail(e, QString::fromUtf8(err.what()));
    }
    return Variant();
}

// Applies an operator by trying the kinds of operand in turn: truth values, comparisons, Null,
// then text, integers, dates, Currency and finally floating point. The order matters, since each
// branch relies on the earlier ones having taken their cases.
Variant Program::evalBinary(const Expr& e, Frame& fr) {
    const Variant a = eval(*e.left, fr);
    // and/or on truth values stop at the left operand
    if ((e.op == Tok::KwAnd || e.op == Tok::KwOr) && !a.isInteger() && !a.isNull()) {
        // Integers are kept out because they may need the bitwise form. With n = 0, (n <> 0) and
        // (10 div n > 1) gives False without ever dividing.
        const bool l = a.toBool();
        if (e.op == Tok::KwAnd && !l)
            return Variant(false);
        if (e.op == Tok::KwOr && l)
            return Variant(true);
        return Variant(eval(*e.right, fr).toBool());
    }
    const Variant b = eval(*e.right, fr);
    switch (e.op) {
    case Tok::Eq: return Variant(variantEquals(a, b));
    case Tok::Ne: return Variant(!variantEquals(a, b));
    case Tok::Lt: case Tok::Le: case Tok::Gt: case Tok::Ge: {
        // Ordering against Null is False in both directions, so not (a < b) does not imply a >= b.
        if (a.isNull() || b.isNull())
            return Variant(false);
        const int c = variantCompare(a, b);
        return Variant(e.op == Tok::Lt ? c < 0 : e.op == Tok::Le ? c <= 0 : e.op == Tok::Gt ? c > 0 : c >= 0);
    }
    default: break;
    }
    // Comparisons have returned by now; for the remaining operators a Null operand makes the
    // result Null.
    if (a.isNull() || b.isNull())
        return Variant::null();
    switch (e.op) {
    case Tok::KwAnd: case Tok::KwOr: case Tok::KwXor:
        // Bitwise as soon as one side is a real integer: 6 and 3 is 2, 6 or 3 is 7, 6 xor 3 is 5.
        // Two Booleans go on to the logical form.
        if (isIntLike(a) && isIntLike(b) && (a.isInteger() || b.isInteger())) {
            const qint64 x = a.toInt64(), y = b.toInt64();
            return intResult(e.op == Tok::KwAnd ? (x & y) : e.op == Tok::KwOr ? (x | y) : (x ^ y));
        }
        if (e.op == Tok::KwXor)
            return Variant(a.toBool() != b.toBool());
        return Variant(e.op == Tok::KwAnd ? (a.toBool() && b.toBool()) : (a.toBool() || b.toBool()));
    case Tok::KwDiv: case Tok::KwMod: {
        const qint64 x = a.toInt64(), y = b.toInt64();
        if (y == 0)
            fail(e, QStringLiteral("Dzielenie przez zero"));
        // Both operators cut towards zero: -7 div 2 is -3 and -7 mod 2 is -1.
        return intResult(e.op == Tok::KwDiv ? x / y : x % y);
    }
    case Tok::Slash: {
        const long double y = b.toLongDouble();
        if (y == 0)
            fail(e, QStringLiteral("Dzielenie przez zero"));
        // The slash yields a double even for two integers or two amounts, so 6 / 3 is a
        // floating-point 2.
        return Variant(static_cast<double>(a.toLongDouble() / y));
    }
    default: break;
    }
    // + - *
    if (e.op == Tok::Plus && (a.isString() || a.isEmpty()) && (b.isString() || b.isEmpty()) &&
        (a.isString() || b.isString())) {
        const QString x = a.toString(), y = b.toString();
        // Checked before the joined text is built, with the sum taken in 64 bits.
        checkStringLength(qint64(x.size()) + y.size());
        return Variant(x + y);
    }
    if (isIntLike(a) && isIntLike(b)) {
        const qint64 x = a.toInt64(), y = b.toInt64();
        return intResult(e.op == Tok::Plus ? x + y : e.op == Tok::Minus ? x - y : x * y);
    }
    const bool dateA = a.type() == varDate, dateB = b.type() == varDate;
    // A date plus or minus a number is again a date, but the difference of two dates is a plain
    // number of days: 45010 - 45000 gives 10.
    if ((dateA || dateB) && e.op != Tok::Star) {
        const double r = e.op == Tok::Plus ? a.toDouble() + b.toDouble() : a.toDouble() - b.toDouble();
        if (e.op == Tok::Minus && dateA && dateB)
            return Variant(r);
        return Variant::fromDate(r);
    }
    const bool currA = a.type() == varCurrency, currB = b.type() == varCurrency;
    // The result stays Currency only if the other side is Currency or integer-like; with a double
    // the calculation falls through to floating point.
    if ((currA || currB) && (currA || isIntLike(a)) && (currB || isIntLike(b))) {
        const Currency x = a.toCurrency(), y = b.toCurrency();
        return Variant(e.op == Tok::Plus ? x + y : e.op == Tok::Minus ? x - y : x * y);
    }
    const long double x = a.toLongDouble(), y = b.toLongDouble();
    return Variant(static_cast<double>(e.op == Tok::Plus ? x + y : e.op == Tok::Minus ? x - y : x * y));
}

// Handles the built-in names and returns false for an unknown one, so that evalName() can go on to
// the host. The arguments arrive already evaluated; e is needed for error positions and for the
// target of inc and dec.
bool Program::builtin(const Expr& e, const QString& key, QVector<Variant>& args, Frame& fr, Variant& out) {
    const auto argc = args.size();
    auto need = [&](qsizetype n) {
        if (argc != n)
            fail(e, QStringLiteral("Nieprawidłowa liczba argumentów funkcji %1").arg(e.name));
    };
    if (!e.hasParens || argc == 0) {
        if (key == u"true") { out = Variant(true); return true; }
        if (key == u"false") { out = Variant(false); return true; }
        if (key == u"null") { out = Variant::null(); return true; }
        if (key == u"unassigned") { out = Variant(); return true; }
    }
    if (key == u"inc" || key == u"dec") {
        if (argc < 1 || argc > 2 || e.args[0]->kind != ExprKind::Name)
            fail(e, QStringLiteral("Nieprawidłowe argumenty funkcji %1").arg(e.name));
        const qint64 by = argc == 2 ? args[1].toInt64() : 1;
        // Writing back through assign() keeps the variable's type and the ban on changing
        // constants. With n = 10, dec(n, 3) stores 7.
        assign(*e.args[0], intResult(args[0].toInt64() + (key == u"inc" ? by : -by)), fr);
        out = Variant();
        return true;
    }
    if (key == u"round") { need(1); out = Variant(qint64(std::llround(static_cast<double>(RoundHalf(0, args[0].toLongDouble()))))); return true; }
    // Cuts towards zero, so -2.7 becomes -2.
    if (key == u"trunc") { need(1); out = Variant(qint64(std::trunc(args[0].toDouble()))); return true; }
    if (key == u"abs") {
        need(1);
        if (args[0].isInteger()) out = intResult(std::llabs(args[0].toInt64()));
        else if (args[0].type() == varCurrency) { const Currency c = args[0].toCurrency(); out = Variant(c < Currency() ? -c : c); }
        else out = Variant(std::fabs(args[0].toDouble()));
        return true;
    }
    if (key == u"chr") { need(1); out = Variant(QString(QChar(char16_t(args[0].toInt())))); return true; }
    if (key == u"ord") {
        need(1);
        const QString s = args[0].isString() ? args[0].toString() : QString();
        out = args[0].isString() ? Variant(s.isEmpty() ? 0 : int(s[0].unicode())) : intResult(args[0].toInt64());
        return true;
    }
    if (key == u"low" || key == u"high") {
        need(1);
        // For an empty array high is -1, so a loop from low to high makes no pass.
        out = Variant(key == u"low" ? 0 : int(args[0].items().size()) - 1);
        return true;
    }
    if (key == u"varisnull") { need(1); out = Variant(args[0].isNull()); return true; }
    if (key == u"varisempty") { need(1); out = Variant(args[0].isEmpty()); return true; }
    if (key == u"floattostr") { need(1); out = Variant(floatToStr(args[0].toLongDouble())); return true; }
    if (key == u"strtofloat") {
        need(1);
        long double x = 0;
        if (!tryStrToFloat(args[0].toString().trimmed(), x, u','))
            fail(e, QStringLiteral("'%1' nie jest prawidłową liczbą").arg(args[0].toString()));
        out = Variant(static_cast<double>(x));
        return true;
    }
    return false;
}

// Resolves a name as a variable, then a script function, a built-in and finally a host value, so a
// script can redefine a built-in. An argument list, even an empty one, skips the variables: inside
// function f, f reads its result while f() calls it again.
Variant Program::evalName(const Expr& e, Frame& fr) {
    if (!e.hasParens)
        if (Variant* v = lookupVar(e.key, fr))
            return *v;
    QVector<Variant> args;
    args.reserve(qsizetype(e.args.size()));
    for (const ExprPtr& a : e.args)
        args.push_back(eval(*a, fr));
    UnitState* u = nullptr;
    const FunctionDecl* f = nullptr;
    if (findUnitFunction(e.key, u, f)) {
        Variant r = callDecl(*u, *f, args, e.line, e.column);
        // Carries changed by-reference values back to arguments written as a plain name. It goes
        // through assign(), so the value is converted to the type of the caller's variable.
        for (size_t i = 0; i < f->params.size() && i < e.args.size(); ++i)
            if (f->params[i].byRef && e.args[i]->kind == ExprKind::Name && !e.args[i]->hasParens)
                assign(*e.args[i], args[qsizetype(i)], fr);
        return r;
    }
    Variant out;
    if (builtin(e, e.key, args, fr, out))
        return out;
    if (m_externals && m_host && m_host->getValue(e.name, args, out)) {
        // Text from the host must respect the same length limit as text joined by the script.
        if (out.isString())
            checkStringLength(out.toString().size());
        return out;
    }
    fail(e, QStringLiteral("Niezdefiniowany identyfikator '%1'").arg(e.name));
}

} // namespace orv::pascal
