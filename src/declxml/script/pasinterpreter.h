#pragma once
// The host of the mapping scripts: two units, the per-call "MainUnit" and
// the library "LibUnit", each compiled only when its text changed; include
// directives expanded from the program's own data; host functions kept in
// a typed register with overloads and argument conversion; every failure a
// Polish line in Errors().
#include "declxml/pascal/interpreter.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

using pascal::Variant;

// The arguments of one host call, converted to the declared types.
struct TORVPasInterpreterArgs {
    int Count = 0;
    QString Identifier;          // the name as the script wrote it
    QVector<Variant> Values;
    QVector<uint16_t> Types;
};

using TExternalGetFunction = std::function<void(Variant& value, TORVPasInterpreterArgs& args)>;
using TExternalSetFunction = std::function<void(const Variant& value, TORVPasInterpreterArgs& args)>;

struct TRExternalFunction {
    QString FunctionName;
    uint16_t ResultType = pascal::varVariant;
    QVector<uint16_t> ArgsTypes;
    TExternalGetFunction GetFunction;
    TExternalSetFunction SetFunction;
};

// Host functions sorted by name without regard to case; among overloads of
// one name the one registered last comes first.
class TORVExternalFunctionRegister {
public:
    void Add(const QString& functionNames, uint16_t resultType, const QVector<uint16_t>& argsTypes,
             TExternalGetFunction get, TExternalSetFunction set);
    const TRExternalFunction* ItemByFunctionName(const QString& name) const;
    const TRExternalFunction* NextItem(const TRExternalFunction* r) const;
    const TRExternalFunction* PrevItem(const TRExternalFunction* r) const;
    int Count() const { return int(m_list.size()); }
    const TRExternalFunction* ReadItems(int i) const { return m_list[size_t(i)].get(); }

private:
    int indexOf(const TRExternalFunction* r) const;
    std::vector<std::unique_ptr<TRExternalFunction>> m_list;
};

// The object whose methods RegisterFunctionNames binds by name (the
// desktop's published methods); names are matched without regard to case.
class TScriptMethods {
public:
    virtual ~TScriptMethods() = default;
    virtual TExternalGetFunction FindGetter(const QString& methodName) = 0;
    virtual TExternalSetFunction FindSetter(const QString& methodName) = 0;
};

// A failure a host function reports; the run records its text.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TORVPasInterpreter {
public:
    TORVPasInterpreter();
    ~TORVPasInterpreter();
    TORVPasInterpreter(const TORVPasInterpreter&) = delete;
    TORVPasInterpreter& operator=(const TORVPasInterpreter&) = delete;

    // Edit in place, then SetModified(true); or set as a whole.
    QStringList& Pas() { return m_pas; }
    QStringList& PasLIB() { return m_pasLib; }
    void SetPas(const QStringList& lines);
    void SetPasLIB(const QStringList& lines);
    bool Modified() const;
    void SetModified(bool on);
    bool ModifiedLib() const;
    void SetModifiedLib(bool on);

    const QStringList& Errors() const { return m_errors; }
    void ClearErrors() { m_errors.clear(); }
    void AddErr(const QString& line) { m_errors << line; }

    TORVExternalFunctionRegister& ExternalFunctionRegister() { return m_register; }
    void SetMainObject(TScriptMethods* o) { m_mainObject = o; }
    TScriptMethods* MainObject() const { return m_mainObject; }

    // Folders searched for include files, besides the embedded data (the
    // program's own folder by default; never a folder the user writes).
    void SetIncludeFolders(const QStringList& folders) { m_includeFolders = folders; }

    void Compile();
    // Compiles when needed and calls the MainUnit function without
    // arguments; a failure adds its line and gives Empty.
    Variant Run(const QString& functionName);

    void RegisterFunctionNames(const QString& functionNames, uint16_t resultType,
                               const QVector<uint16_t>& argsTypes, const QString& getFunctionName,
                               const QString& setFunctionName);
    void RegisterFunction(const QString& functionNames, uint16_t resultType, const QVector<uint16_t>& argsTypes,
                          TExternalGetFunction get, TExternalSetFunction set = {});
    void RegisterGlobalFunction(const QString& functionNames, uint16_t resultType,
                                const QVector<uint16_t>& argsTypes, TExternalGetFunction get,
                                TExternalSetFunction set = {}) {
        RegisterFunction(functionNames, resultType, argsTypes, std::move(get), std::move(set));
    }

    // Declaration listings for a script editor: "name=declarations".
    int LibFunctionsInfo(QStringList& list) const;
    int PasFunctionsInfo(const QString& script, QStringList& list, QString& errTx);

    std::function<bool(const QString& identifier, Variant& value, TORVPasInterpreterArgs& args)> OnGetValue;
    std::function<bool(const QString& identifier, const Variant& value, TORVPasInterpreterArgs& args)> OnSetValue;
    std::function<bool(const QString& unitName, QString& source)> OnGetUnitSource;

private:
    class Host;
    void ExpandIncludes(QStringList& list);
    QString FindIncludeFile(const QString& name) const;
    // Fits arguments to declared types in place; messages for the caller.
    static bool FitArgs(const QString& name, const QVector<uint16_t>& types, QVector<Variant>& args,
                        QStringList& messages);
    const TRExternalFunction* FindExternalFunction(const QString& identifier, QVector<Variant>& args);
    bool DoGetValue(pascal::Program& from, const QString& identifier, QVector<Variant>& args, Variant& value);
    bool DoSetValue(const QString& identifier, QVector<Variant>& args, const Variant& value);

    std::unique_ptr<Host> m_host, m_libHost;
    // One for the host's whole life (one build): every run and every call
    // between the two units draws on it.
    pascal::StepBudget m_steps;
    pascal::Program m_main, m_lib;
    QStringList m_pas, m_pasLib, m_errors, m_includeFolders;
    // The texts when last compiled or marked; forced: marked as changed.
    QStringList m_pasOld, m_pasLibOld;
    bool m_pasForced = false, m_pasLibForced = false;
    TORVExternalFunctionRegister m_register;
    TScriptMethods* m_mainObject = nullptr;
};

// The fifteen text and number functions every mapping may use.
void RegisterGlobalScriptFunctions(TORVPasInterpreter& host);

// The word rule of IleSlow, DajSlowa and DajBezSlow: trimmed, a run of
// blanks, CR and LF keeps its last character, and a hyphen joins the
// words on both sides.
QString ApplyWordRule(const QString& text);

} // namespace orv
