#pragma once
// Small reading helpers over libxml2 trees for the model file, the DIGX
// text and the schema reader. Parsing never loads anything from the
// network and substitutes no external entities.
#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace orv::xmldom {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// Null with a message when the text is not well-formed.
Doc parse(const QByteArray& bytes, QString* error);
// The node's name as written, with its prefix.
QString name(const xmlNode* n);
QString attr(const xmlNode* n, const char* name);
bool hasAttr(const xmlNode* n, const char* name);
QString text(const xmlNode* n);
std::vector<xmlNode*> elements(const xmlNode* n);
xmlNode* child(const xmlNode* n, const QString& name);

} // namespace orv::xmldom
