/*
 * Finds a form's mapping, runs it over a return to make the declaration XML, and joins a
 * hand-written mapping with its schema model. BuildDeclaration borrows a loaded model from
 * MappingStore, points the model's condition and value callbacks at a script host, walks it with
 * ValidateXSD and gives it back. The callbacks share the host, the functions object and the
 * result. BeginBuild has to come before the walk and handOver after it, so that the lines recorded
 * on the way reach DeclarationResult.
 */
#include "declxml/declaration/declarationbuild.h"

#include "declxml/xsd/xsdmodel.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace orv {

using namespace pascal;

// Info lines are left out. The heading appears only when there are validation lines, so an empty
// list means that neither kind of error was recorded.
QStringList DeclarationResult::allLines() const {
    QStringList out = errors;
    if (!validationErrors.isEmpty())
        out << QStringLiteral("[Błędy walidacji danych]") << validationErrors;
    return out;
}

namespace {

// A name in a folder, letters' case ignored; empty when there is none.
QString entryIn(const QDir& dir, const QString& name, QDir::Filters kind) {
    if (!dir.exists())
        return {};
    // Comparing the listed names lets pit37_20.digx match PIT37_20.DIGX on a case-sensitive file
    // system too. The first match in the listing wins.
    for (const QString& e : dir.entryList(kind | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

// Each stage returns at its first successful read; a file that is too large or does not open falls
// through to the next candidate.
QByteArray LoadMapping(const QString& projectSymbol, QString* source, const TMappingFolders& folders, QStringList* passedOver) {
    // Separators and dots fail the pattern, so the symbol cannot name another folder: "../X"
    // returns empty before any folder is looked at.
    static const QRegularExpression symbol(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!symbol.match(projectSymbol).hasMatch())
        return QByteArray();
    const QString name = projectSymbol + QStringLiteral(".DIGX");
    constexpr qint64 kMaxMapping = 64LL * 1024 * 1024;
    const auto writable = folders.userWritable ? folders.userWritable
                                               : [](const QString& path) { return QFileInfo(path).isWritable(); };
    QString programDir = folders.programDir;
    // Without a given folder and without an application object programDir stays empty, and then
    // just the built-in data is tried.
    if (programDir.isEmpty() && QCoreApplication::instance())
        programDir = QCoreApplication::applicationDirPath();

    // The files beside the program; guarded: neither the file nor a folder
    // it lies in is writable by the user, so only the installer put it there.
    struct Candidate {
        QString file;
        bool guarded;
    };
    QVector<Candidate> files;
    if (!programDir.isEmpty()) {
        const QDir dir(programDir);
        const QString own = entryIn(dir, name, QDir::Files);
        if (!own.isEmpty())
            files.push_back({own, !writable(own) && !writable(dir.absolutePath())});
        const QString sub = entryIn(dir, QStringLiteral("DigX"), QDir::Dirs | QDir::NoDotAndDotDot);
        const QString inSub = sub.isEmpty() ? QString() : entryIn(QDir(sub), name, QDir::Files);
        if (!inSub.isEmpty())
            files.push_back({inSub, !writable(inSub) && !writable(sub) && !writable(dir.absolutePath())});
    }
    // The size is tested before anything is read into memory. The source is set only after a read,
    // so it does not name a file that was skipped.
    auto readFile = [&](const Candidate& c, QByteArray& out) {
        QFile f(c.file);
        if (f.size() > kMaxMapping || !f.open(QIODevice::ReadOnly))
            return false;
        out = f.readAll();
        if (source)
            *source = f.fileName();
        return true;
    };
    // After a guarded file was used, only the unguarded ones count as set aside. After the
    // built-in data was used, every candidate does, also a guarded one that could not be read.
    auto setAside = [&](bool guardedToo) {
        if (passedOver)
            for (const Candidate& c : files)
                if (guardedToo || !c.guarded)
                    *passedOver << c.file;
    };
    QByteArray data;
    for (const Candidate& c : files)
        if (c.guarded && readFile(c, data)) {
            setAside(false);
            return data;
        }
    if (LoadResourceFile(name, data)) {
        if (source)
            *source = QStringLiteral("res.") + name;
        setAside(true);
        return data;
    }
    // Reached only when no built-in mapping exists. Nothing was passed over in favour of another
    // source, so passedOver stays as it was.
    for (const Candidate& c : files)
        if (!c.guarded && readFile(c, data))
            return data;
    return QByteArray();
}

// Makes the source of a function Main. The condition Tak(5,[1]) becomes "function Main:boolean;",
// "begin", "Result:=Tak(5,[1])", "end;".
QStringList WrapScript(const QString& script, bool condition, uint16_t kind) {
    QStringList lines;
    lines << (condition ? QStringLiteral("function Main:boolean;")
                        : QStringLiteral("function Main:%1;").arg(kind == varEmpty ? QStringLiteral("Variant") : varTypeName(kind)));
    const QString t = script.trimmed();
    const QString up = t.toUpper();
    // A script that starts with its own VAR section brings its own begin and end, so it gets just
    // the header line. The fourth character is tested so that a name such as VARIANT1 is not taken
    // for the keyword.
    if (up.startsWith(QStringLiteral("VAR")) && up.size() > 3 && (up[3] == u' ' || up[3] == u'\n' || up[3] == u'\r')) {
        lines << script;
        return lines;
    }
    // A script that assigns Result itself is a list of statements and must not get another
    // "Result:=" in front.
    const bool hasResult = up.contains(QStringLiteral("RESULT:=")) || up.contains(QStringLiteral("RESULT :="));
    lines << QStringLiteral("begin") << (hasResult ? script : QStringLiteral("Result:=") + script) << QStringLiteral("end;");
    return lines;
}

namespace {

// Answers plain literals without starting the interpreter: 'it''s' gives the text it's, and -12
// gives the integer -12. On false, out is left untouched.
bool literalValue(const QString& script, Variant& out) {
    static const QRegularExpression text(QStringLiteral("^'((?:[^']|'')*)'$"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    const QString t = script.trimmed();
    // Either literal begins with a quote, a minus or a digit: most scripts
    // are neither and need no pattern.
    if (t.isEmpty() || (t[0] != u'\'' && t[0] != u'-' && !t[0].isDigit()))
        return false;
    if (const auto m = text.match(t); m.hasMatch()) {
        out = Variant(m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
        return true;
    }
    if (number.match(t).hasMatch()) {
        out = Variant(t.toLongLong());
        return true;
    }
    return false;
}

// Decides which results leave an item out. A text counts only when it has no characters, so "0" is
// still a value; a currency is compared by its raw integer, which is exact.
bool isZeroOrEmpty(const Variant& v) {
    if (v.isEmpty() || v.isNull())
        return true;
    if (v.isString())
        return v.toString().isEmpty();
    if (v.isNumeric())
        return v.type() == varCurrency ? v.rawInt() == 0 : v.toLongDouble() == 0;
    if (v.type() == varDate)
        return v.toDouble() == 0;
    return false;
}

} // namespace

namespace {

// A mapping as loaded, with the scripts it has wrapped for the host so far.
struct LoadedMapping {
    std::unique_ptr<TORVXSDXML> model;
    // Keyed by the condition flag and the result kind as well as the script, because the same
    // script gets a different header line for each.
    std::map<std::pair<bool, uint16_t>, QHash<QString, QStringList>> wrapped;

    QStringList wrap(const QString& script, bool condition, uint16_t kind) {
        QHash<QString, QStringList>& done = wrapped[{condition, kind}];
        if (const auto it = done.constFind(script); it != done.constEnd())
            return it.value();
        return done.insert(script, WrapScript(script, condition, kind)).value();
    }
};

// Mappings loaded once in the program's run: a build borrows one (none is
// shared by two builds at once, so builds on other threads load their own)
// and gives it back put back to its state as loaded.
class MappingStore {
public:
    static MappingStore& instance() {
        static MappingStore store;
        return store;
    }

    // A borrowed entry leaves the idle list, so no second build can get the same model. Loading
    // happens outside the lock, so a slow load does not hold up other threads; if it throws, the
    // store is unchanged.
    LoadedMapping borrow(const QByteArray& digx) {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
                if (it->first == digx) {
                    LoadedMapping m = std::move(it->second);
                    m_idle.erase(it);
                    return m;
                }
        }
        LoadedMapping m;
        m.model = std::make_unique<TORVXSDXML>();
        m.model->FUnboundedValue = 50;
        m.model->LoadDigXFromStream(digx);
        // Must follow the load and precede the first build: this is the state that giveBack
        // returns to.
        m.model->KeepBuildStart();
        return m;
    }

    // The model is reset before it enters the list, so a borrower does not see the traces of an
    // earlier build. Builds that ran in parallel on one mapping may leave several entries for it.
    void giveBack(const QByteArray& digx, LoadedMapping m) {
        m.model->BackToBuildStart();
        const std::lock_guard<std::mutex> hold(m_lock);
        // A few forms' mappings; beyond that the oldest goes.
        constexpr size_t kKept = 16;
        if (m_idle.size() >= kKept)
            m_idle.erase(m_idle.begin());
        m_idle.emplace_back(digx, std::move(m));
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<QByteArray, LoadedMapping>> m_idle;
};

} // namespace

// Errors and info gather in f during the walk and move to the result at the end, which leaves the
// lists of f empty for the next build.
DeclarationResult BuildDeclaration(TFormulData* mainReturn, const QByteArray& digx, TFormDataFunctions& f,
                                   const TBuildStopCheck& stop) {
    DeclarationResult r;
    // The functions' lines go to the result and the functions end the build.
    auto handOver = [&] {
        if (!r.stopped)
            r.exports = f.FExportValues;
        r.errors = f.FListaBledowXML;
        r.info = f.FListaInfoXML;
        f.FListaBledowXML.clear();
        f.FListaInfoXML.clear();
        f.EndBuild();
    };
    LoadedMapping borrowed;
    try {
        borrowed = MappingStore::instance().borrow(digx);
    } catch (const std::exception& e) {
        // No model was borrowed when loading fails, so this path hands over the error and returns
        // without giveBack.
        f.FListaBledowXML << QString::fromUtf8(e.what());
        handOver();
        return r;
    }
    TORVXSDXML& model = *borrowed.model;
    TORVPasInterpreter host;
    RegisterFormDataFunctions(host, f);
    // Once stopped, the model is inactive (the walk ends) and every later
    // question is answered "leave out" without running a script.
    auto stopHere = [&] {
        // The check is not asked again after its first true; from then on r.stopped answers.
        if (!r.stopped && stop && stop()) {
            r.stopped = true;
            model.FActive = false;
        }
        return r.stopped;
    };
    // The interpreter's errors as one block under its heading, each block once.
    auto takeHostErrors = [&](const QString& where = QString(), const QString& body = QString()) {
        if (host.Errors().isEmpty())
            return;
        if (where.isEmpty()) {
            f.FListaBledowXML << host.Errors();
        } else {
            const QStringList block = QStringList{QStringLiteral("[Błędy interpretera skryptu w %1]").arg(where)} + host.Errors()
                                      + QStringList{QStringLiteral("Ciało funkcji:"), body,
                                                    QStringLiteral("[Koniec - błędy interpretera skryptu]")};
            // The block is compared as joined text, so a script that fails the same way for many
            // elements is reported once.
            if (!f.FListaBledowXML.join(u'\n').contains(block.join(u'\n')))
                f.FListaBledowXML << block;
        }
        // Without clearing, the next condition would find these old errors and count as failed.
        host.ClearErrors();
    };
    model.FUnboundedValue = 50;
    model.FOnErrors = [&](TXSDClass*, const QString&, TXSDClass*, int, const QStringList& lines) {
        for (const QString& l : lines)
            if (!r.validationErrors.contains(l))
                r.validationErrors << l;
    };
    model.FOnGetCondition = [&](TXSDClass* sender, const QString& script, int index, bool& use) {
        if (stopHere()) {
            use = false;
            return;
        }
        // Runs before the shortcuts below, so the index and the current document are right even
        // when no script is run.
        f.BeginScript(sender, index, true);
        const QString t = script.trimmed();
        // The constants need no interpreter: an empty script or "1" uses the item, "0" leaves it
        // out.
        if (t.isEmpty() || t == u"1") {
            use = true;
            return;
        }
        if (t == u"0") {
            use = false;
            return;
        }
        host.SetPas(borrowed.wrap(script, true, varBoolean));
        host.SetModified(true);
        const Variant v = host.Run(QStringLiteral("Main"));
        // Read before takeHostErrors, which empties the host's error list. A condition that
        // failed, or whose result is not a boolean, leaves the item out.
        const bool failed = !host.Errors().isEmpty();
        takeHostErrors(QStringLiteral("GetCondition"), script.trimmed().toUpper());
        try {
            use = !failed && v.toBool();
        } catch (const VariantError&) {
            use = false;
        }
    };
    model.FOnGetValue = [&](TXSDClass* sender, const QString& script, uint16_t kind, int index, bool& use, Variant& value) {
        if (stopHere()) {
            use = false;
            value = Variant::null();
            return;
        }
        f.BeginScript(sender, index, false);
        Variant v;
        // the shorthands: empty under a "P_n" title or "Pn" (box n), "-" (an
        // empty text that is used), a text in double quotes
        QString up = script.trimmed().toUpper();
        // An empty script under the title "P_37" becomes "P37", which the test further down reads
        // as box 37.
        if (up.isEmpty() && sender && sender->FTitle.startsWith(QStringLiteral("P_")))
            up = u'P' + sender->FTitle.mid(2);
        if (up.isEmpty()) {
            value = Variant::null();
            return;
        }
        if (up == u"-") {
            value = Variant(QString());
            return;
        }
        // The rest after the P is the box name as a whole, so "P37/2" asks for box "37/2".
        if (up.size() > 1 && up[0] == u'P' && up[1].isDigit()) {
            use = f.ShorthandValue(up.mid(1), kind, value);
            return;
        }
        // Taken from the script and not from its upper-case copy, so the letters keep their case.
        // The closing quote may be missing.
        if (up.startsWith(u'"')) {
            QString t = script.trimmed().mid(1);
            if (t.endsWith(u'"'))
                t.chop(1);
            value = Variant(t);
            return;
        }
        if (!literalValue(script, v)) {
            host.SetPas(borrowed.wrap(script, false, kind));
            host.SetModified(true);
            v = host.Run(QStringLiteral("Main"));
            takeHostErrors(QStringLiteral("GetValue"), script);
        }
        // By default a zero or empty result leaves the item out: 0.00 is dropped, 0.01 is kept. A
        // script that set FNULLResult keeps its zero, and FHideResult leaves the item out whatever
        // the value.
        if (f.FHideResult || (!f.FNULLResult && isZeroOrEmpty(v))) {
            if (f.FHideResult || !f.FNULLResult)
                use = false;
            value = Variant::null();
            return;
        }
        try {
            value = (kind == varEmpty || v.isNull()) ? v : v.convertTo(kind);
        } catch (const VariantError& e) {
            // The recorded line makes ok() false, so a value that does not convert cannot pass as
            // an absent one.
            f.FListaBledowXML << QStringLiteral("Komunikat: błąd odczytu wartości pola: \r\n") + e.message();
            value = Variant::null();
        }
    };
    try {
        // The model stays inactive until the file name, the script library and the functions'
        // build state are all in place.
        model.FActive = false;
        model.FFileName = model.FHTTPXSDFileName;
        // Backslashes are turned first so that both path styles split alike: "a\b\X.xsd" gives
        // "X.xsd".
        r.schemaFile = QString(model.FHTTPXSDFileName).replace(u'\\', u'/').section(u'/', -1);
        QString lib = model.FInitialScript.trimmed();
        if (!lib.isEmpty() && !lib.endsWith(u';'))
            lib += u';';
        host.SetPasLIB(lib.isEmpty() ? QStringList() : QStringList{lib});
        f.BeginBuild(mainReturn, &model);
        if (!stopHere()) {
            model.FActive = true;
            const QString xml = model.ValidateXSD(true, cuoAll);
            if (!r.stopped)
                r.xml = DecodeReferencesOnce(xml);
        }
    } catch (const std::exception& e) {
        // An exception becomes an error line, and the steps below still run, so the model goes
        // back to the store.
        f.FListaBledowXML << QString::fromUtf8(e.what());
    }
    takeHostErrors();
    if (r.stopped) {
        // What was made before the stop is not a declaration: drop it all.
        r.xml.clear();
        r.validationErrors.clear();
        f.FListaBledowXML.clear();
        f.FListaInfoXML.clear();
    }
    // Comes before giveBack: EndBuild drops the pointer to a class of this model before another
    // build can borrow it.
    handOver();
    // The last use of the model, since `model` refers into `borrowed`, which is moved away here.
    MappingStore::instance().giveBack(digx, std::move(borrowed));
    return r;
}

} // namespace orv

namespace orv {

// Uses two models: `scripts` reads the mapping just for the path of its main schema, and `model`
// is built from the schemas themselves and saved into the text.
QByteArray ComposeDigx(const QByteArray& mappingSource, const TGetStreamEvent& schemas) {
    TORVXSDXML scripts;
    scripts.LoadDigXFromStream(mappingSource);
    TORVXSDXML model;
    model.FOnGetXSDStream = schemas;
    model.FFileName = scripts.FHTTPXSDFileName;
    model.FVersionDigx = 0;
    model.FActive = true;
    model.ValidateXSD(false, cuoAll);
    if (!model.DocumentElement())
        throw std::runtime_error("Schemat nie daje elementu głównego deklaracji");
    // The build walks the document element; of the named classes only the
    // code lists are read afterwards (SzukajKod), so only they are kept.
    TKeyedList<TXSDClass> codeLists;
    for (const auto& e : model.FListOfXSDClass)
        if (!e.second->FEnumerations.isEmpty() && e.second->ChildCount() == 0)
            codeLists.push_back(e);
    model.FListOfXSDClass = codeLists;
    model.FVersion = 3;
    model.FVersionDigx = 1;
    model.FInitialScript.clear();
    QByteArray out = mappingSource;
    // The model goes in before the last closing tag, so the mapping's own text stays byte for byte
    // as it was.
    const qsizetype end = out.lastIndexOf("</PlikPowiazan>");
    if (end < 0)
        throw std::runtime_error("Brak elementu PlikPowiazan");
    out.insert(end, "<ObjectModel>" + model.SaveModelToXml() + "</ObjectModel>\n");
    return out;
}

} // namespace orv
