/*
 * Sets up the XML libraries once, keeps a process-wide store of documents by location, and
 * validates XML against schemas from that store. The entity loader installed at set-up answers the
 * parser's requests through the same look-up the validator uses, so an import inside a schema and
 * the main schema are found in the same way. One non-recursive mutex guards both the store and the
 * folder list; it is released before parsing starts, because the loader takes it again during a
 * parse.
 */
#include "declxml/libxmlinit.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>
#include <libxslt/xslt.h>

#include <mutex>

namespace orv {

namespace {

QMutex& registryLock() {
    static QMutex m;
    return m;
}

QStringList& allowedFolders() {
    static QStringList f;
    return f;
}

QHash<QString, QByteArray>& registry() {
    static QHash<QString, QByteArray> r;
    return r;
}

// Serves registered documents only; everything else is refused, so no
// external entity, DTD or schema is fetched from the network or read from disk.
xmlParserInputPtr safeLoader(const char* url, const char*, xmlParserCtxtPtr ctxt) {
    QByteArray data;
    if (!url || !FindXmlResource(QString::fromUtf8(url), data))
        return nullptr;
    // The call copies the bytes into its own buffer, so data may go out of scope when the loader
    // returns.
    xmlParserInputBufferPtr buf = xmlParserInputBufferCreateMem(data.constData(), int(data.size()), XML_CHAR_ENCODING_NONE);
    if (!buf)
        return nullptr;
    xmlParserInputPtr in = xmlNewIOInputStream(ctxt, buf, XML_CHAR_ENCODING_NONE);
    // The parser resolves relative imports against this name and frees it with the input, hence a
    // copy made by libxml's own allocator.
    if (in)
        in->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
    return in;
}

std::once_flag g_init;

} // namespace

void InitLibXml() {
    std::call_once(g_init, [] {
        xmlInitParser();
        // The loader is in place before the embedded schemas are registered and before anything is
        // parsed through this module.
        xmlSetExternalEntityLoader(safeLoader);
        exsltRegisterAll();
        // The schemas the declarations import from the ministry's addresses
        // are served from the program's copies, also offline.
        RegisterEmbeddedSchemas();
    });
}

void CleanupLibXml() {
    xsltCleanupGlobals();
    xmlCleanupParser();
}

void RegisterXmlResource(const QString& location, const QByteArray& data) {
    QMutexLocker l(&registryLock());
    registry().insert(location, data);
}

bool FindXmlResource(const QString& location, QByteArray& data) {
    QMutexLocker l(&registryLock());
    auto it = registry().constFind(location);
    // An address such as "a/b/types.xsd" falls back to "types.xsd", the bare file name under which
    // the embedded schemas are stored.
    if (it == registry().constEnd())
        it = registry().constFind(location.section(u'/', -1));
    if (it != registry().constEnd()) {
        data = it.value();
        return true;
    }
    QString path = location;
    if (path.startsWith(QStringLiteral("file://")))
        path = path.mid(7);
    // Cleaning folds "." and ".." away first, so the prefix test below sees the path that will
    // really be opened.
    const QString clean = QDir::cleanPath(path);
    // The slash added to the folder keeps "/cache" from matching "/cache2/x.xsl". A file that
    // cannot be opened does not end the search; the next folder is tried.
    for (const QString& folder : allowedFolders())
        if (clean.startsWith(folder + u'/')) {
            QFile f(clean);
            if (f.open(QIODevice::ReadOnly)) {
                data = f.readAll();
                return true;
            }
        }
    return false;
}

void AllowXmlFolder(const QString& folder) {
    QMutexLocker l(&registryLock());
    const QString clean = QDir::cleanPath(folder);
    if (!allowedFolders().contains(clean))
        allowedFolders() << clean;
}

namespace {
void collect(void* ctx, const xmlError* e) {
    if (e && e->message)
        static_cast<QStringList*>(ctx)->append(QStringLiteral("%1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}
} // namespace

QStringList ValidateXmlAgainstSchema(const QByteArray& xml, const QString& schemaLocation) {
    InitLibXml();
    QStringList errors;
    QByteArray schema;
    if (!FindXmlResource(schemaLocation, schema))
        return {QStringLiteral("Brak schematu %1").arg(schemaLocation)};
    const QByteArray loc = schemaLocation.toUtf8();
    xmlDocPtr sdoc = xmlReadMemory(schema.constData(), int(schema.size()), loc.constData(), "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!sdoc)
        return {QStringLiteral("Nieprawidłowy schemat %1").arg(schemaLocation)};
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewDocParserCtxt(sdoc);
    xmlSchemaSetParserStructuredErrors(pctx, reinterpret_cast<xmlStructuredErrorFunc>(collect), &errors);
    xmlSchemaPtr s = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    if (s) {
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "declaration.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc) {
            errors << QStringLiteral("Dokument nie jest prawidłowym XML");
        } else {
            xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(s);
            xmlSchemaSetValidStructuredErrors(vctx, reinterpret_cast<xmlStructuredErrorFunc>(collect), &errors);
            // An empty list means success to the caller, so a failure for which the library
            // reported no message still has to add one.
            if (xmlSchemaValidateDoc(vctx, doc) != 0 && errors.isEmpty())
                errors << QStringLiteral("Dokument niezgodny ze schematem");
            xmlSchemaFreeValidCtxt(vctx);
            xmlFreeDoc(doc);
        }
        xmlSchemaFree(s);
    } else if (errors.isEmpty()) {
        errors << QStringLiteral("Nie można odczytać schematu %1").arg(schemaLocation);
    }
    // The schema refers to nodes of this document and does not own it, so it is freed last, after
    // the schema.
    xmlFreeDoc(sdoc);
    return errors;
}

} // namespace orv

#include <QDir>
#include <QFile>

namespace orv {

int RegisterEmbeddedSchemas() {
    int n = 0;
    const QDir dir(QStringLiteral(":/declxml/schemas"));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) {
            // The bare file name is the key, which the last-segment look-up in FindXmlResource
            // relies on.
            RegisterXmlResource(name, f.readAll());
            ++n;
        }
    }
    return n;
}

} // namespace orv
