/*
 * Turns bytes into an owned libxml2 tree and reads names, attributes, text and child elements from
 * it as QString. parse comes first; the node pointers that the other functions take and return
 * belong to the tree and die with its Doc, while the strings are copies and outlive it.
 */
#include "declxml/xsd/xmldom.h"

#include <libxml/parser.h>

namespace orv::xmldom {

namespace {
QString s(const xmlChar* c) { return c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString(); }
} // namespace

Doc parse(const QByteArray& bytes, QString* error) {
    // libxml2 keeps its last error after a parse, so clearing it keeps an old message out of this
    // result.
    xmlResetLastError();
    xmlDoc* d = xmlReadMemory(bytes.constData(), int(bytes.size()), "data.xml", "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d && error) {
        const xmlError* e = xmlGetLastError();
        *error = e && e->message ? QStringLiteral("linia %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                                 : QStringLiteral("nieprawidłowy dokument XML");
    }
    return Doc(d);
}

QString name(const xmlNode* n) {
    if (n->ns && n->ns->prefix)
        return s(n->ns->prefix) + u':' + s(n->name);
    return s(n->name);
}

// Matches the local name whatever its prefix. An absent attribute gives a null string; hasAttr
// tells it from an empty one.
QString attr(const xmlNode* n, const char* nm) {
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>(nm)) == 0) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            const QString out = s(v);
            xmlFree(v);
            return out;
        }
    return QString();
}

bool hasAttr(const xmlNode* n, const char* nm) {
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>(nm)) == 0)
            return true;
    return false;
}

QString text(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QString out = s(c);
    xmlFree(c);
    return out;
}

// A null node gives an empty list, so child returns nullptr for one.
std::vector<xmlNode*> elements(const xmlNode* n) {
    std::vector<xmlNode*> out;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            out.push_back(c);
    return out;
}

xmlNode* child(const xmlNode* n, const QString& nm) {
    for (xmlNode* c : elements(n))
        if (name(c) == nm)
            return c;
    return nullptr;
}

} // namespace orv::xmldom
