#pragma once
// One declaration from a return: the form's mapping loaded into a schema
// model, the script host with the function library running every condition
// and value, the value checks' lines collected. The XML counts only when
// no line was recorded: a failure never passes as an incomplete XML.
#include "declxml/build/formdatafunctions.h"
#include "declxml/xsd/xsdmodel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

class TFormulData;

struct DeclarationResult {
    QString xml;                 // the declaration as sent (UTF-8 when written out)
    QStringList errors;          // script and build errors
    QStringList validationErrors; // lines of the value checks
    QStringList info;
    QVector<std::pair<QString, Variant>> exports;
    bool ok() const { return !xml.isEmpty() && errors.isEmpty() && validationErrors.isEmpty(); }
    // Every line, the checks' under their heading.
    QStringList allLines() const;
};

// The mapping of a project symbol ("PIT37_20"): the embedded resource
// SYMBOL_DIGX, else SYMBOL.DIGX in the program's own folder. Never from
// the data folder or a folder the user writes. Empty when there is none.
QByteArray LoadMapping(const QString& projectSymbol, QString* source = nullptr);

// Wraps a condition or value script as the host runs it.
QStringList WrapScript(const QString& script, bool condition, uint16_t kind);

DeclarationResult BuildDeclaration(TFormulData* mainReturn, const QByteArray& digx, TFormDataFunctions& functions);

} // namespace orv

namespace orv {

// A mapping written by hand (the DIGX text without its model) joined with
// the model read from its schemas: the DIGX the program embeds. The main
// schema is the mapping's SHTTPSciezka; `schemas` supplies every schema by
// its location. Throws std::runtime_error with the reason.
QByteArray ComposeDigx(const QByteArray& mappingSource, const TGetStreamEvent& schemas);

} // namespace orv
