#pragma once
// One declaration from a return: the form's mapping loaded into a schema
// model, the script host with the function library running every condition
// and value, the value checks' lines collected. The XML counts only when
// no line was recorded: a failure never passes as an incomplete XML.
#include "declxml/declaration/formdatafunctions.h"
#include "declxml/xsd/xsdmodel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

class TFormulData;

struct DeclarationResult {
    QString xml;                 // the declaration as sent (UTF-8 when written out)
    QStringList errors;          // script and build errors
    QStringList validationErrors; // lines of the value checks
    QStringList info;
    QVector<std::pair<QString, Variant>> exports;
    // The file name of the declaration's schema ("PIT-37(20)_v1-0E.xsd").
    QString schemaFile;
    // The caller asked to stop: nothing of the build is kept.
    bool stopped = false;
    bool ok() const { return !stopped && !xml.isEmpty() && errors.isEmpty() && validationErrors.isEmpty(); }
    // Every line, the checks' under their heading.
    QStringList allLines() const;
};

// Where a mapping may lie besides the built-in data.
struct TMappingFolders {
    QString programDir;   // empty: the program's own folder
    // Whether the user may change the file or folder; empty: its permissions.
    std::function<bool(const QString& path)> userWritable;
};

// The mapping of a project symbol ("PIT37_20"): SYMBOL.DIGX in the
// program's folder, else in its subfolder "DigX", else the embedded
// SYMBOL_DIGX. A file the user could have changed (it, or a folder it lies
// in, is writable by the user) never takes the place of a built-in
// mapping: it is read only when there is none. Never from the data folder.
// Empty when there is none; source names what was read ("res.<name>" for
// the built-in data), passedOver the files set aside for the built-in one.
QByteArray LoadMapping(const QString& projectSymbol, QString* source = nullptr, const TMappingFolders& folders = {},
                       QStringList* passedOver = nullptr);

// Wraps a condition or value script as the host runs it.
QStringList WrapScript(const QString& script, bool condition, uint16_t kind);

// Asked before the build and before every condition and value the mapping
// runs (so between the documents of the set too); true stops the build.
// A window polls its pending events here, which is how its "STOP" arrives.
using TBuildStopCheck = std::function<bool()>;

DeclarationResult BuildDeclaration(TFormulData* mainReturn, const QByteArray& digx, TFormDataFunctions& functions,
                                   const TBuildStopCheck& stop = {});

} // namespace orv

namespace orv {

// A mapping written by hand (the DIGX text without its model) joined with
// the model read from its schemas: the DIGX the program embeds. The main
// schema is the mapping's SHTTPSciezka; `schemas` supplies every schema by
// its location. Throws std::runtime_error with the reason.
QByteArray ComposeDigx(const QByteArray& mappingSource, const TGetStreamEvent& schemas);

} // namespace orv
