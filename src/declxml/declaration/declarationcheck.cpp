/*
 * Parses a finished declaration and validates it against one of the program's embedded schemas,
 * giving lines of text for what is wrong. CheckDeclarationXml returns early when the XML does not
 * parse or the schema is not found. Otherwise libxml2 reports each validation problem to collect,
 * which appends to the Collected object whose lines are returned.
 */
#include "declxml/declaration/declarationcheck.h"

#include "declxml/libxmlinit.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace orv {

namespace {

QString qs(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// "Deklaracja/PozycjeSzczegolowe/P_37" of an element, local names only.
QString positionOf(const xmlNode* n) {
    // Climbs from the element to the root and stops at the document node, which is not an element.
    QStringList path;
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        path.prepend(qs(n->name));
    return path.join(u'/');
}

struct Collected {
    QString schema;
    QStringList lines;
};

// ctx is the Collected object passed along with this callback. A problem tied to an element gives
// its name and path, another one its line number.
void collect(void* ctx, const xmlError* e) {
    auto* c = static_cast<Collected*>(ctx);
    if (!e || !e->message)
        return;
    const QString what = QString::fromUtf8(e->message).trimmed();
    const auto* node = static_cast<const xmlNode*>(e->node);
    if (node && node->type == XML_ELEMENT_NODE)
        c->lines << QStringLiteral("Pozycja %1 (%2) nie jest zgodna ze schematem %3: %4")
                        .arg(qs(node->name), positionOf(node), c->schema, what);
    else
        c->lines << QStringLiteral("Dane XML niezgodne ze schematem %1 (wiersz %2): %3").arg(c->schema).arg(e->line).arg(what);
}

} // namespace

QStringList CheckDeclarationXml(const QByteArray& xml, const QString& schemaFile) {
    InitLibXml();
    static std::once_flag registered;
    // Done once per process, also when several threads check at the same time.
    std::call_once(registered, [] { RegisterEmbeddedSchemas(); });
    Collected c{schemaFile, {}};
    xmlParserCtxtPtr pctx = xmlNewParserCtxt();
    if (!pctx)
        return {QStringLiteral("Brak pamięci do sprawdzenia danych XML.")};
    xmlDocPtr doc = xmlCtxtReadMemory(pctx, xml.constData(), int(xml.size()), "deklaracja.xml", "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        // The error belongs to the parser context, so its text is copied before the context is
        // freed.
        const xmlError* e = xmlCtxtGetLastError(pctx);
        c.lines << (e && e->message ? QStringLiteral("Dane XML nie są poprawnym dokumentem XML (wiersz %1, kolumna %2): %3")
                                          .arg(e->line).arg(e->int2).arg(QString::fromUtf8(e->message).trimmed())
                                    : QStringLiteral("Dane XML nie są poprawnym dokumentem XML."));
        xmlFreeParserCtxt(pctx);
        return c.lines;
    }
    xmlFreeParserCtxt(pctx);
    QByteArray schema;
    if (!FindXmlResource(schemaFile, schema)) {
        xmlFreeDoc(doc);
        return {QStringLiteral("Brak schematu %1 wśród schematów programu.").arg(schemaFile)};
    }
    const QByteArray loc = schemaFile.toUtf8();
    xmlDocPtr sdoc = xmlReadMemory(schema.constData(), int(schema.size()), loc.constData(), "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSchemaParserCtxtPtr sp = sdoc ? xmlSchemaNewDocParserCtxt(sdoc) : nullptr;
    xmlSchemaPtr s = sp ? xmlSchemaParse(sp) : nullptr;
    if (sp)
        xmlSchemaFreeParserCtxt(sp);
    // Null when the schema text, its parser context or the schema itself could not be made; each
    // step is skipped after an earlier null.
    if (!s) {
        c.lines << QStringLiteral("Nie można odczytać schematu %1.").arg(schemaFile);
    } else {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(collect), &c);
        // A failure without a reported line must still give one, because an empty list means
        // valid.
        if (xmlSchemaValidateDoc(v, doc) != 0 && c.lines.isEmpty())
            c.lines << QStringLiteral("Dane XML niezgodne ze schematem %1.").arg(schemaFile);
        xmlSchemaFreeValidCtxt(v);
        xmlSchemaFree(s);
    }
    if (sdoc)
        xmlFreeDoc(sdoc);
    xmlFreeDoc(doc);
    return c.lines;
}

} // namespace orv
