/*
 * Runs a script built from a main unit and a library unit and connects both to functions supplied
 * by the application. The setters keep the source lines and mark them as changed; Run first lets
 * Compile rebuild what is marked, library before main, and then calls a function of the main unit.
 * While a program runs, its Host passes outside names to DoGetValue and DoSetValue, which consult
 * the library unit, the application's handlers and a sorted register of overloaded functions.
 * Script problems are gathered as messages in the interpreter's error list, and both programs draw
 * on one step budget. The last two methods list the available functions as declarations.
 */
#include "declxml/script/pasinterpreter.h"

#include "foundation/platform/resources.h"
#include "foundation/text/textcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orv {

using namespace pascal;

namespace {

QString joined(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

// This order keeps the register sorted. Insertion and lookup both search by halves, so they must
// compare names in the same way.
int compareNames(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

} // namespace

// ---- register ------------------------------------------------------------

void TORVExternalFunctionRegister::Add(const QString& functionNames, uint16_t resultType,
                                       const QVector<uint16_t>& argsTypes, TExternalGetFunction get,
                                       TExternalSetFunction set) {
    // One call may register several names: "A, B," makes the two entries A and B, each with its
    // own copy of the argument types and callbacks.
    for (const QString& raw : functionNames.split(u',')) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        auto r = std::make_unique<TRExternalFunction>();
        r->FunctionName = name;
        r->ResultType = resultType;
        r->ArgsTypes = argsTypes;
        r->GetFunction = get;
        r->SetFunction = set;
        // before the entries already held under an equal name
        const auto pos = std::lower_bound(m_list.begin(), m_list.end(), name, [](const auto& e, const QString& n) {
            return compareNames(e->FunctionName, n) < 0;
        });
        // The newest overload therefore leads its group and is the first that FindExternalFunction
        // tries.
        m_list.insert(pos, std::move(r));
    }
}

// Returns the first entry of a group of overloads, from which NextItem goes on. The pointer
// survives later registrations, because inserting moves the owning pointers and not the entries.
const TRExternalFunction* TORVExternalFunctionRegister::ItemByFunctionName(const QString& name) const {
    const auto pos = std::lower_bound(m_list.begin(), m_list.end(), name, [](const auto& e, const QString& n) {
        return compareNames(e->FunctionName, n) < 0;
    });
    // The search stops at the first name that is not smaller, which may be a different name, so
    // equality still has to be tested.
    if (pos != m_list.end() && compareNames((*pos)->FunctionName, name) == 0)
        return pos->get();
    return nullptr;
}

// Finds the entry by address, as overloads share a name. A pointer that is not in the register
// gives -1.
int TORVExternalFunctionRegister::indexOf(const TRExternalFunction* r) const {
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].get() == r)
            return int(i);
    return -1;
}

// Steps to the neighbouring overload and gives null at the end of the group. The spelling is
// compared exactly, so overloads are linked only when registered in the same letter case.
const TRExternalFunction* TORVExternalFunctionRegister::NextItem(const TRExternalFunction* r) const {
    const int i = indexOf(r);
    if (i < 0 || i + 1 >= Count() || m_list[size_t(i + 1)]->FunctionName != r->FunctionName)
        return nullptr;
    return m_list[size_t(i + 1)].get();
}

const TRExternalFunction* TORVExternalFunctionRegister::PrevItem(const TRExternalFunction* r) const {
    const int i = indexOf(r);
    // The first entry and an unknown one (-1) both have no predecessor.
    if (i <= 0 || m_list[size_t(i - 1)]->FunctionName != r->FunctionName)
        return nullptr;
    return m_list[size_t(i - 1)].get();
}

// ---- the two programs' host ----------------------------------------------

class TORVPasInterpreter::Host : public ProgramHost {
public:
    // There is one host for each program, so that DoGetValue can tell which unit is asking. Both
    // references point into the interpreter that owns the host.
    Host(TORVPasInterpreter& owner, Program& program) : m_owner(owner), m_program(program) {}
    bool getValue(const QString& id, QVector<Variant>& args, Variant& value) override {
        return m_owner.DoGetValue(m_program, id, args, value);
    }
    // The program is not passed on, because assignments are handled alike for both units.
    bool setValue(const QString& id, QVector<Variant>& args, const Variant& value) override {
        return m_owner.DoSetValue(id, args, value);
    }
    bool unitSource(const QString& name, QString& source) override {
        // The handler is optional; without it the answer is false.
        return m_owner.OnGetUnitSource && m_owner.OnGetUnitSource(name, source);
    }

private:
    TORVPasInterpreter& m_owner;
    Program& m_program;
};

TORVPasInterpreter::TORVPasInterpreter() {
    m_host = std::make_unique<Host>(*this, m_main);
    m_libHost = std::make_unique<Host>(*this, m_lib);
    m_main.setHost(m_host.get());
    m_lib.setHost(m_libHost.get());
    // Both programs count on the same m_steps, so work done in library functions called from the
    // main unit is charged to the same budget.
    m_main.setStepBudget(&m_steps);
    m_lib.setStepBudget(&m_steps);
    // The program's folder is known only once an application object exists. Without one, no
    // include folder is added here.
    if (QCoreApplication::instance())
        m_includeFolders << QCoreApplication::applicationDirPath();
}

// Defined here, where Host is a complete type and can be deleted.
TORVPasInterpreter::~TORVPasInterpreter() = default;

namespace {

// The same text: lines that join to one text. A list still sharing the
// other's data is equal at once (the library's long text is not joined
// again at every run).
bool sameText(const QStringList& a, const QStringList& b) { return a == b || joined(a) == joined(b); }

} // namespace

// Setting an equal text again changes no flag, so a caller may pass the script before every run
// without causing a new compilation.
void TORVPasInterpreter::SetPas(const QStringList& lines) {
    if (sameText(lines, m_pas))
        return;
    m_pas = lines;
    SetModified(true);
}

void TORVPasInterpreter::SetPasLIB(const QStringList& lines) {
    if (sameText(lines, m_pasLib))
        return;
    m_pasLib = lines;
    // The main unit is marked too. If the library then compiles but the main unit fails, the
    // library's mark is already gone, and only this one makes the next Compile try again.
    SetModified(true);
    SetModifiedLib(true);
}

// True when a compilation is forced, when the text differs from the last snapshot, or when the
// library has to be rebuilt.
bool TORVPasInterpreter::Modified() const { return m_pasForced || !sameText(m_pas, m_pasOld) || ModifiedLib(); }

// The snapshot is taken in either case, so right after this call the flag alone decides: true
// forces a compilation, false records the present text as compiled.
void TORVPasInterpreter::SetModified(bool on) {
    m_pasOld = m_pas;
    m_pasForced = on;
}

bool TORVPasInterpreter::ModifiedLib() const { return m_pasLibForced || !sameText(m_pasLib, m_pasLibOld); }

void TORVPasInterpreter::SetModifiedLib(bool on) {
    m_pasLibOld = m_pasLib;
    m_pasLibForced = on;
}

// Looks in the resources first and then in the include folders in their order; the first match
// wins and an empty result means not found.
QString TORVPasInterpreter::FindIncludeFile(const QString& name) const {
    // A plain file name only: an include never reaches outside the program's data.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
        return QString();
    const QString res = ResourcePathOf(name);
    if (!res.isEmpty())
        return res;
    for (const QString& folder : m_includeFolders) {
        const QDir dir(folder);
        // The folder is listed and compared without regard to case because ExpandIncludes passes
        // the name in upper case, which a case-sensitive file system would not match.
        const QStringList entries = dir.entryList(QDir::Files);
        for (const QString& e : entries)
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(e);
    }
    return QString();
}

void TORVPasInterpreter::ExpandIncludes(QStringList& list) {
    // Without a "{$" on any line there is no directive: most scripts end
    // here without upper-casing their text.
    if (std::none_of(list.cbegin(), list.cend(), [](const QString& l) { return l.contains(QLatin1String("{$")); }) ||
        !joined(list).toUpper().contains(QStringLiteral("{$I")))
        return;
    const int n = int(list.size());
    for (int i = 0; i < n && i < list.size(); ++i) {
        if (!list[i].toUpper().contains(QStringLiteral("{$I")))
            continue;
        const QString up = list[i].trimmed().toUpper();
        // For "{$I ABC.PAS}" b is 1 and c is 12, so the name is the 7 characters from index 4,
        // "ABC.PAS".
        const int b = int(up.indexOf(QStringLiteral("{$I"))) + 1; // 1-based
        const int c = int(up.indexOf(u'}')) + 1;
        // A name of one character gives exactly b + 5, as in "{$I X}". A missing brace makes c 0
        // and ends here as well.
        if (c < b + 5) {
            AddErr(QStringLiteral("Wystąpił błąd interpretacji instrukcji: %1").arg(up));
            return;
        }
        const QString name = up.mid(b + 3, c - b - 4).trimmed();
        const QString path = FindIncludeFile(name);
        if (path.isEmpty()) {
            // A missing file is reported and ends the expansion, leaving this line and those after
            // it as they were.
            AddErr(QStringLiteral("Nie odnalazłem pliku: %1").arg(name));
            return;
        }
        QFile f(path);
        // Unlike a missing file, one that cannot be opened throws. Compile expands outside its try
        // blocks and Run calls Compile before its own, so the exception reaches the caller of Run.
        if (!f.open(QIODevice::ReadOnly))
            throw ScriptError(QStringLiteral("Nie można odczytać pliku %1: %2").arg(name, f.errorString()));
        const QString text = decodeText(f.readAll(), TextEncoding::Cp1250);
        // The whole line goes, with any text beside the directive, and the file's non-blank lines
        // take its place in order.
        list.removeAt(i);
        int at = i;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            if (!line.trimmed().isEmpty())
                list.insert(at++, line);
        // With nothing inserted the next line moved into this place: look at it again.
        if (at == i)
            --i;
    }
}

// Builds the library first and the main unit only if that succeeded. Failures become messages in
// the error list.
void TORVPasInterpreter::Compile() {
    if (!Modified())
        return;
    if (ModifiedLib()) {
        ExpandIncludes(m_pasLib);
        // The script holds only the body of a unit. The header added here takes a line, so the
        // script's first line is the second line of the compiled source.
        m_lib.setSource(QStringLiteral("unit LibUnit;\r\n") + joined(m_pasLib) + QStringLiteral("\r\nend."));
        try {
            m_lib.compile();
            // Reached only on success; after a failure the library stays marked and the next
            // Compile tries it again.
            SetModifiedLib(false);
        } catch (const std::exception& e) {
            AddErr(QStringLiteral("Wystąpił błąd kompilacji: %1 ").arg(QString::fromUtf8(e.what())));
            // The main program is cleared so that an earlier build is not run beside a library
            // that failed to compile.
            m_main.clear();
            return;
        }
    }
    // The includes are written into m_pas itself, so the snapshot taken after success holds the
    // expanded text.
    ExpandIncludes(m_pas);
    m_main.setSource(QStringLiteral("unit MainUnit;\r\n") + joined(m_pas) + QStringLiteral("\r\nend."));
    try {
        m_main.compile();
        SetModified(false);
    } catch (const std::exception& e) {
        AddErr(QStringLiteral("Wystąpił błąd kompilacji: %1 ").arg(QString::fromUtf8(e.what())));
    }
}

// A script error gives an empty Variant and a message, so the result must be read together with
// the error list.
Variant TORVPasInterpreter::Run(const QString& functionName) {
    Compile();
    try {
        return m_main.call(functionName);
    } catch (const std::exception& e) {
        AddErr(QStringLiteral("Wystąpił błąd: %1 ").arg(QString::fromUtf8(e.what())));
    }
    return Variant();
}

// Converts the arguments in place to the declared types. A wrong count leaves them untouched, but
// after a failed conversion some may already be changed.
bool TORVPasInterpreter::FitArgs(const QString& name, const QVector<uint16_t>& types, QVector<Variant>& args,
                                 QStringList& messages) {
    if (args.size() != types.size()) {
        messages << QStringLiteral("W %1 nieprawidłowa ilość atrybutów").arg(name);
        return false;
    }
    bool fits = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        try {
            args[i] = args[i].convertTo(types[i]);
        } catch (const VariantError&) {
            // The loop goes on after a failure so that every unsuitable argument gets its message,
            // numbered from 1.
            messages << QStringLiteral("W %1 nieprawidłowy typ argumentu nr.%2.").arg(name).arg(i + 1);
            fits = false;
        }
    }
    return fits;
}

// Takes the first overload whose count matches and whose types can be converted to; there is no
// ranking by closeness. On success args holds the converted values, otherwise it is unchanged.
const TRExternalFunction* TORVPasInterpreter::FindExternalFunction(const QString& identifier, QVector<Variant>& args) {
    const TRExternalFunction* first = m_register.ItemByFunctionName(identifier);
    if (!first) {
        // A name that is a function of the main unit gets no message here, only the null result.
        if (!m_main.findFunction(identifier))
            AddErr(QStringLiteral("Nieznany symbol %1.").arg(identifier));
        return nullptr;
    }
    QStringList firstMessages;
    int candidates = 0;
    for (const TRExternalFunction* r = first; r; r = m_register.NextItem(r)) {
        ++candidates;
        // Each candidate works on a copy, since a failed FitArgs may leave values half converted
        // for the next one.
        QVector<Variant> fitted = args;
        QStringList messages;
        if (FitArgs(r->FunctionName, r->ArgsTypes, fitted, messages)) {
            args = fitted;
            return r;
        }
        if (r == first)
            firstMessages = messages;
    }
    // With one candidate its own messages say exactly what is wrong. With several they would
    // describe just one overload, so a general message is given instead.
    if (candidates == 1)
        m_errors << firstMessages;
    else
        AddErr(QStringLiteral("W %1 nieprawidłowe argumenty.").arg(identifier));
    return nullptr;
}

// Asks in turn the library unit, the application's handler and the register, so a library function
// hides a registered one of the same name when the main unit calls it.
bool TORVPasInterpreter::DoGetValue(Program& from, const QString& identifier, QVector<Variant>& args, Variant& value) {
    // A function of the library unit, called from the main unit.
    if (&from == &m_main && m_lib.isCompiled()) {
        if (const FunctionDecl* f = m_lib.findFunction(identifier)) {
            QVector<uint16_t> types;
            for (const Param& p : f->params)
                types << p.type;
            QStringList messages;
            const bool fits = FitArgs(f->name, types, args, messages);
            m_errors << messages;
            // The name belongs to the library, so arguments that do not fit end the script and the
            // other sources are not tried. The messages are stored before the throw.
            if (!fits)
                throw AbortError();
            value = m_lib.call(f->name, args);
            return true;
        }
    }
    TORVPasInterpreterArgs a;
    a.Identifier = identifier;
    a.Values = args;
    a.Count = int(args.size());
    for (const Variant& v : args)
        a.Types << v.type();
    // The handler comes before the register and sees the arguments with their own types, not yet
    // converted.
    if (OnGetValue && OnGetValue(identifier, value, a))
        return true;
    const TRExternalFunction* r = FindExternalFunction(identifier, args);
    if (!r)
        return false;
    // FindExternalFunction has converted args, so the values and types prepared for the handler
    // are replaced.
    a.Values = args;
    a.Types = r->ArgsTypes;
    if (r->GetFunction) {
        // Clears whatever the handler may have left, so a getter that sets nothing yields an empty
        // value.
        value = Variant();
        r->GetFunction(value, a);
    } else {
        // An entry without a getter yields the zero value of its type for Boolean and string, and
        // an integer zero for other types, so a Double result also gives an integer here.
        value = zeroOf(r->ResultType == varBoolean || r->ResultType == varString ? r->ResultType : uint16_t(varInteger));
    }
    return true;
}

// The order is the reverse of DoGetValue: the register is asked first and the handler only if no
// entry fits.
bool TORVPasInterpreter::DoSetValue(const QString& identifier, QVector<Variant>& args, const Variant& value) {
    if (const TRExternalFunction* r = FindExternalFunction(identifier, args)) {
        TORVPasInterpreterArgs a;
        a.Identifier = identifier;
        a.Values = args;
        a.Count = int(args.size());
        a.Types = r->ArgsTypes;
        // An entry without a setter still counts as handled: the assignment is accepted and has no
        // effect.
        if (r->SetFunction)
            r->SetFunction(value, a);
        return true;
    }
    if (OnSetValue) {
        TORVPasInterpreterArgs a;
        a.Identifier = identifier;
        a.Values = args;
        a.Count = int(args.size());
        return OnSetValue(identifier, value, a);
    }
    return false;
}

void TORVPasInterpreter::RegisterFunction(const QString& functionNames, uint16_t resultType,
                                          const QVector<uint16_t>& argsTypes, TExternalGetFunction get,
                                          TExternalSetFunction set) {
    m_register.Add(functionNames, resultType, argsTypes, std::move(get), std::move(set));
}

// The method names are resolved once, now, so the main object has to be set beforehand. Without it
// the functions are registered with no callbacks, and reading them gives zero values. An unknown
// method throws before anything is added.
void TORVPasInterpreter::RegisterFunctionNames(const QString& functionNames, uint16_t resultType,
                                               const QVector<uint16_t>& argsTypes, const QString& getFunctionName,
                                               const QString& setFunctionName) {
    TExternalGetFunction get;
    TExternalSetFunction set;
    if (m_mainObject) {
        if (!getFunctionName.isEmpty()) {
            get = m_mainObject->FindGetter(getFunctionName);
            if (!get)
                throw ScriptError(QStringLiteral("RegisterFunctionNames: Nie odnaleziono metody %1.").arg(getFunctionName));
        }
        if (!setFunctionName.isEmpty()) {
            set = m_mainObject->FindSetter(setFunctionName);
            if (!set)
                throw ScriptError(QStringLiteral("RegisterFunctionNames: Nie odnaleziono metody %1.").arg(setFunctionName));
        }
    }
    m_register.Add(functionNames, resultType, argsTypes, std::move(get), std::move(set));
}

namespace {

// The result name "Null" marks a procedure. Trim with the parameter "a: String" and the result
// "String" gives "function Trim (a: String): String;".
QString declaration(const QString& name, const QStringList& params, const QString& resultName, bool overload) {
    QString d = resultName == u"Null" ? QStringLiteral("procedure ") + name + QStringLiteral(" (") + params.join(u',') + QStringLiteral(");")
                                      : QStringLiteral("function ") + name + QStringLiteral(" (") + params.join(u',') +
                                            QStringLiteral("): ") + resultName + u';';
    if (overload)
        d += QStringLiteral(" overload;");
    return d;
}

// Keeps one line for each name, as "name=declaration", and joins further overloads to it with a
// comma. A second F turns "F=function F (): Integer;" into that text plus " overload;," and the
// new declaration, also marked.
void addListing(QStringList& list, const QString& name, const QString& decl) {
    for (QString& line : list) {
        if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            // From the third overload on the line already ends with the mark, which must not be
            // added twice.
            if (!line.endsWith(QStringLiteral(" overload;")))
                line += QStringLiteral(" overload;");
            line += u',' + decl + QStringLiteral(" overload;");
            return;
        }
    }
    list << name + u'=' + decl;
}

} // namespace

// Returns the number of lines, so overloads of one name count once.
int TORVPasInterpreter::LibFunctionsInfo(QStringList& list) const {
    list.clear();
    for (int i = 0; i < m_register.Count(); ++i) {
        const TRExternalFunction* r = m_register.ReadItems(i);
        QStringList params;
        // The register keeps types but no parameter names, so letters stand in for them. Arguments
        // after the 26th are left out, as the letters end at z.
        for (int k = 0; k < r->ArgsTypes.size() && k < 26; ++k)
            params << QString(QChar(u'a' + k)) + QStringLiteral(": ") + varTypeName(r->ArgsTypes[k]);
        addListing(list, r->FunctionName, declaration(r->FunctionName, params, varTypeName(r->ResultType), false));
    }
    return int(list.size());
}

// Compiles the script in a program of its own, so the interpreter's units and error list stay as
// they are. errTx is written only when compilation fails; the caller should clear it beforehand to
// tell an error from a script without functions.
int TORVPasInterpreter::PasFunctionsInfo(const QString& script, QStringList& list, QString& errTx) {
    list.clear();
    if (script.trimmed().isEmpty())
        return 0;
    Program p;
    // This program has no host to answer for outside names, so externals are switched off.
    p.setExternalsEnabled(false);
    p.setSource(QStringLiteral("unit MainUnit;\r\n") + script + QStringLiteral("\r\nend."));
    try {
        p.compile();
    } catch (const std::exception& e) {
        errTx = QString::fromUtf8(e.what());
        return 0;
    }
    for (const FunctionDecl* f : p.functions()) {
        QStringList params;
        for (const Param& prm : f->params)
            params << prm.name + QStringLiteral(": ") + prm.typeName;
        // A procedure has no result type and is passed on as "Null", which declaration
        // understands.
        addListing(list, f->name, declaration(f->name, params, f->isFunction ? f->resultTypeName : QStringLiteral("Null"), false));
    }
    return int(list.size());
}

} // namespace orv
