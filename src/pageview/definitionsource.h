#pragma once
// Where the page view takes a form's definition from: a DIG layout text
// file, a definition container (an F3I file whose ".DIG_" block holds the
// layout), or a container embedded in the program, named by its resource
// name ("PIT37_20_AFDEF") or its file name ("PIT37_20.AFDef").
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

class TFormulData;

enum class TPageSourceKind { Unknown, DigText, Container, DataFile };

// The kind of a file's bytes by their opening.
TPageSourceKind DetectPageSource(const QByteArray& bytes);
// The layout text of a definition container; empty when it has none.
QStringList ContainerLayoutText(const QByteArray& bytes);
// The bytes of an embedded definition container, empty when none matches.
QByteArray EmbeddedDefinition(const QString& name);
// Fills the document from a file or an embedded container. Data files of a
// set are not read yet: they give a message. False with a Polish message
// on failure; the document is then left empty.
bool LoadPageSource(TFormulData& data, const QString& source, QString* error);

} // namespace orv
