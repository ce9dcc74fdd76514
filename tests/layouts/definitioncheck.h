#pragma once
// Checks of a form definition container as the program will read it: the
// blocks and their headers, the DIG text through the real reader into a
// form document, the help page, and the geometry of the pages (standing in
// for the page view until it exists).
#include "formmodel/document/formuldata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv::test {

struct LoadedDefinition {
    QStringList problems; // empty when the container is sound
    QString digHeader;
    QStringList digLines;  // below the header
    QString helpHeader;
    QString helpText;
    std::unique_ptr<TFormulData> doc;
};

// Reads the container and builds the document from its layout block.
LoadedDefinition LoadDefinition(const QByteArray& container, const QString& projectSymbol);

// Every page has its full A4 sheet, every element lies on it, no two
// visible boxes overlap, no box number (with its square) is used twice,
// every help link has its anchor in the help page.
QStringList CheckGeometry(const TFormulData& doc);
QStringList CheckHelp(const TFormulData& doc, const QString& helpText);

// The fields "NAME=value" of a block header up to "##"; the first entry
// under the key "" is the kind and version.
QMap<QString, QString> HeaderFields(const QString& header);

} // namespace orv::test
