/*
 * Turns the XML of a form into an HTML preview by running the XSLT stylesheet that belongs to its
 * form code and schema version. SetXML comes first: it parses the input, reads the header, puts
 * stylesheet and schema into the cache folder, validates if asked and sets m_inDataOk. After that
 * HTML() transforms on the calling thread, while RunTransform uses a worker whose result returns
 * through a locked mailbox to DeliverResult and the m_onEnd callback. Messages gather as HTML
 * fragments in one process-wide list, which stands in for the page when a transformation yields
 * nothing.
 */
#include "declxml/preview/xmltohtml.h"

#include "declxml/libxmlinit.h"
#include "foundation/platform/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
#include <QStandardPaths>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <mutex>

namespace orv {

namespace {

// The error list and the cancel flag are shared by every component and
// its threads; the list is guarded, the flag atomic.
QMutex g_errLock;
QStringList g_errors;
// Raised by Cancel and lowered by the next SetXML that gets past its busy check; until then
// DeliverResult drops results.
std::atomic<bool> g_cancel{false};

// With top the line goes to the front, for headlines known only after their details were added.
// The function takes g_errLock itself, and the mutex is not recursive, so a caller must not hold
// it.
void addErr(const QString& line, bool top = false) {
    QMutexLocker l(&g_errLock);
    if (top)
        g_errors.prepend(line);
    else
        g_errors.append(line);
}

QString qs(const xmlChar* c) { return c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString(); }

// Reading only the program's own documents; no writing, no network.
int readCheck(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
    // libxslt reads 1 as permission and 0 as refusal. The loaded bytes are not used; what counts
    // is whether the resource was found.
    QByteArray data;
    return value && FindXmlResource(QString::fromUtf8(value), data) ? 1 : 0;
}

xsltSecurityPrefsPtr securityPrefs() {
    // Built once, on the first call, even when threads race for it. The object is never freed
    // because libxslt keeps the pointer as its process-wide default.
    static xsltSecurityPrefsPtr prefs = [] {
        xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_FILE, readCheck);
        xsltSetDefaultSecurityPrefs(p);
        return p;
    }();
    return prefs;
}

// Drops elements without child nodes; an element whose children all go stays, empty.
const char kBuiltIn[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\" encoding=\"UTF-8\" version=\"1.0\" omit-xml-declaration=\"no\" indent=\"yes\"/>"
    "<xsl:template match=\"*[not(node())]\"/>"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy></xsl:template>"
    "</xsl:stylesheet>";

QByteArray apply(xsltStylesheetPtr style, xmlDocPtr in, std::atomic<bool>* stop, const char** params) {
    xsltTransformContextPtr ctx = xsltNewTransformContext(style, in);
    if (!ctx)
        return QByteArray();
    // Has to be attached before the run, since the checks take place while the stylesheet loads
    // documents.
    xsltSetCtxtSecurityPrefs(securityPrefs(), ctx);
    xsltSetCtxtParseOptions(ctx, XML_PARSE_NONET | XML_PARSE_PEDANTIC);
    QByteArray out;
    // The flag is looked at once, before the run; a transformation already under way goes on to
    // its end. A null stop means the call cannot be stopped.
    if (!(stop && *stop)) {
        xmlDocPtr res = xsltApplyStylesheetUser(style, in, params, nullptr, nullptr, ctx);
        if (res) {
            xmlChar* buf = nullptr;
            int len = 0;
            // The stylesheet is passed again because its xsl:output settings decide the encoding
            // and form of the text. The buffer belongs to this function, so it is copied and then
            // freed.
            if (xsltSaveResultToString(&buf, &len, res, style) == 0 && buf)
                out = QByteArray(reinterpret_cast<const char*>(buf), len);
            xmlFree(buf);
            xmlFreeDoc(res);
        }
    }
    xsltFreeTransformContext(ctx);
    return out;
}

// The stylesheet text applied to the input text: parsed, compiled, run.
QByteArray transformText(const QByteArray& styleText, const QByteArray& styleUrl, const QByteArray& xml,
                         std::atomic<bool>* stop, const char** params) {
    // styleUrl becomes the base address of the stylesheet, against which relative xsl:include and
    // xsl:import are resolved. For a cached form stylesheet that is the cache folder, where SetXML
    // also puts the shared templates.
    xmlDocPtr sdoc = xmlReadMemory(styleText.constData(), int(styleText.size()), styleUrl.constData(), "UTF-8", XML_PARSE_NONET);
    xsltStylesheetPtr style = sdoc ? xsltParseStylesheetDoc(sdoc) : nullptr;
    // Recovery mode keeps whatever can be read of damaged input, so there may be a tree to show
    // even after a syntax error.
    xmlDocPtr in = xmlReadMemory(xml.constData(), int(xml.size()), "podglad.xml", "UTF-8",
                                 XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QByteArray out;
    if (style && in)
        out = apply(style, in, stop, params);
    if (in)
        xmlFreeDoc(in);
    // A compiled stylesheet owns its document and frees it along with itself. sdoc is freed
    // separately only when compiling failed; doing both would free it twice.
    if (style)
        xsltFreeStylesheet(style);
    else if (sdoc)
        xmlFreeDoc(sdoc);
    return out;
}

// Callback for libxml2 schema errors, where int2 holds the column. The message is escaped because
// the list is shown as HTML, and it is filled in last so that a percent sign in it cannot be taken
// for a placeholder.
void structuredError(void*, const xmlError* e) {
    if (!e)
        return;
    // The library's own words stand inside a Polish sentence.
    addErr(QStringLiteral("<font color=\"red\">linia: %1   kolumna: %2</font> komunikat biblioteki XML: %3<br>")
               .arg(e->line).arg(e->int2).arg(QString::fromUtf8(e->message ? e->message : "").trimmed().toHtmlEscaped()));
}

} // namespace

// Builds the file name used both in the cache and in the program's resources, so a change here
// must match the resource names. Code "A/B (1)" with version "1-0E" and ".xsl" gives
// "A-B(1)_v1-0E.xsl". A version that already contains a "v" gets just the underscore, an empty one
// becomes "_v0-0".
QString PreviewCacheName(const QString& kodSystemowy, const QString& wersjaSchemy, const QString& extension) {
    QString code = kodSystemowy;
    if (code.isEmpty())
        code = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hhmmss")) + QStringLiteral("_tmp");
    QString ver = wersjaSchemy;
    if (ver.isEmpty())
        ver = QStringLiteral("_v0-0");
    else
        ver = u'_' + (ver.contains(u'v') ? ver : u'v' + ver);
    QString name = (code + ver).trimmed();
    // The code and version come from the document, and slashes in them would otherwise act as
    // folders in the path.
    name.replace(u'/', u'-').replace(u'\\', u'-').remove(u' ');
    return name + extension;
}

TXMLToHTML::TXMLToHTML(QObject* parent) : QObject(parent) {
    // The library is initialised before anything else touches it, and the default access rules are
    // in force before the first stylesheet runs.
    InitLibXml();
    securityPrefs();
    SetBufferDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/ORVPI/podglad"));
}

TXMLToHTML::~TXMLToHTML() {
    // The callback goes first so that nothing is reported from here on. The worker uses this
    // object, and destroying a std::thread that is still joinable ends the program, so it has to
    // be joined.
    m_onEnd = nullptr;
    StopThread();
}

void TXMLToHTML::ClearErrors() {
    QMutexLocker l(&g_errLock);
    g_errors.clear();
}

int TXMLToHTML::ErrCount() const {
    QMutexLocker l(&g_errLock);
    return int(g_errors.size());
}

QString TXMLToHTML::ErrTx() const {
    QMutexLocker l(&g_errLock);
    return g_errors.join(QStringLiteral("\r\n"));
}

void TXMLToHTML::SetBufferDir(const QString& dir) {
    // the user's own cache folder, never the shared temporary one
    QDir().mkpath(dir);
    m_bufferDir = QDir::cleanPath(dir);
    AllowXmlFolder(m_bufferDir);
}

// Returns true when a copy of the file stands in the cache folder. Without refresh any existing
// copy will do; with it the copy must equal the built-in resource or is rewritten.
bool TXMLToHTML::EnsureCached(const QString& fileName, bool refresh) {
    const QString path = m_bufferDir + u'/' + fileName;
    if (!refresh && QFile::exists(path))
        return true;
    QFile res(QStringLiteral(":/declxml/stylesheets/") + fileName);
    // One name serves both kinds of file: the stylesheets are searched first, then the schemas.
    if (!res.exists())
        res.setFileName(QStringLiteral(":/declxml/schemas/") + fileName);
    if (!res.open(QIODevice::ReadOnly))
        return QFile::exists(path);
    const QByteArray data = res.readAll();
    if (refresh) {
        // An identical copy is left alone, so an unchanged file is not written again.
        QFile cached(path);
        if (cached.open(QIODevice::ReadOnly) && cached.readAll() == data)
            return true;
    }
    return SafeWriteFile(path, data);
}

// Fills m_href, m_kodSystemowy and m_wersjaSchemy from the root element and its KodFormularza. The
// result depends on the code alone; a missing version is covered later by PreviewCacheName. The
// document stays with the caller.
bool TXMLToHTML::ReadHeader(void* docPtr) {
    auto* doc = static_cast<xmlDocPtr>(docPtr);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) {
        addErr(QStringLiteral("Nieprawidłowa struktura pliku xml, niednaleziono głównego elementu.<br>"));
        return false;
    }
    // XPath 1.0 cannot address a default namespace without a prefix, so the root's own name serves
    // as one. For a root Dok with xmlns="urn:x" the pair is Dok=urn:x and the query becomes
    // .//Dok:KodFormularza.
    const QString rootPrefix = root->ns && root->ns->prefix ? qs(root->ns->prefix) : qs(root->name);
    QStringList pairs;
    if (root->ns && root->ns->href)
        m_href = qs(root->ns->href);
    for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next) {
        const QString p = ns->prefix ? qs(ns->prefix) : rootPrefix;
        pairs << p + u'=' + qs(ns->href);
    }
    if (m_href.isEmpty()) {
        if (!g_cancel)
            addErr(QStringLiteral("W pliku xml nie odnaleziono lokalizacji URL schematów xls, xsd.<br>"));
        return false;
    }
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    for (const QString& pair : pairs) {
        // Splits at the first equals sign only, so an address that contains more of them stays
        // whole.
        const QByteArray p = pair.section(u'=', 0, 0).toUtf8(), h = pair.section(u'=', 1).toUtf8();
        if (xmlXPathRegisterNs(ctx, reinterpret_cast<const xmlChar*>(p.constData()), reinterpret_cast<const xmlChar*>(h.constData())) != 0)
            addErr(QStringLiteral("Błąd rejestracji przestrzeni nazw:<br>prefix=\"%1\" href=\"%2\"<br>").arg(QString::fromUtf8(p), QString::fromUtf8(h)));
    }
    const QByteArray expr = (QStringLiteral(".//") + rootPrefix + QStringLiteral(":KodFormularza")).toUtf8();
    // The query starts with a dot, so it searches from this node.
    ctx->node = root;
    xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.constData()), ctx);
    // Exactly one match is accepted; none and several both lead to the message below.
    if (r && r->nodesetval && r->nodesetval->nodeNr == 1) {
        xmlNodePtr k = r->nodesetval->nodeTab[0];
        // xmlGetProp returns a new string, or null for a missing attribute, which qs turns into
        // empty text. Both strings are freed once copied.
        xmlChar* a = xmlGetProp(k, reinterpret_cast<const xmlChar*>("kodSystemowy"));
        xmlChar* b = xmlGetProp(k, reinterpret_cast<const xmlChar*>("wersjaSchemy"));
        m_kodSystemowy = qs(a);
        m_wersjaSchemy = qs(b);
        xmlFree(a);
        xmlFree(b);
    } else if (!g_cancel) {
        addErr(QStringLiteral("W pliku xml nie odnaleziono artybutu \"KodFormularza\".<br>"));
    }
    if (r)
        xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return !m_kodSystemowy.isEmpty();
}

void TXMLToHTML::SetXML(const QByteArray& xml) {
    // A call made while SetXML or HTML is at work is dropped without a message. Each way out below
    // has to clear the flag, or the component would refuse all later input.
    if (m_busy.exchange(true))
        return;
    g_cancel = false;
    ClearErrors();
    // Stays false until everything is in place, so an early return leaves RunTransform and HTML
    // refusing to transform.
    m_inDataOk = false;
    m_xml.clear();
    m_href.clear();
    m_kodSystemowy.clear();
    m_wersjaSchemy.clear();
    m_xslFileName.clear();
    m_xsdFileName.clear();
    // Blank text nodes are dropped so that the formatted dump below can indent the tree afresh,
    // and CDATA sections become plain text.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "podglad.xml", "UTF-8",
                                  XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        addErr(QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!</font><br>"), true);
        m_busy = false;
        return;
    }
    const bool header = ReadHeader(doc);
    if (!header && !g_cancel)
        addErr(QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!</font><br>"), true);
    if (!g_cancel) {
        xmlChar* buf = nullptr;
        int len = 0;
        // The text is kept even when the header was bad. m_inDataOk then stays false, so it is not
        // transformed.
        xmlDocDumpFormatMemoryEnc(doc, &buf, &len, "UTF-8", 1);
        m_xml = QByteArray(reinterpret_cast<const char*>(buf), len);
        xmlFree(buf);
        if (m_removeBlank)
            m_xml = RemoveBlankNodes(m_xml);
    }
    xmlFreeDoc(doc);
    if (header && !m_xml.isEmpty()) {
        m_xslFileName = PreviewCacheName(m_kodSystemowy, m_wersjaSchemy, QStringLiteral(".xsl"));
        m_xsdFileName = PreviewCacheName(m_kodSystemowy, m_wersjaSchemy, QStringLiteral(".xsd"));
        // a copy cached by an earlier version (the form's stylesheet and schema,
        // the shared templates they call) is replaced by the program's own
        const bool xsl = EnsureCached(m_xslFileName, true) && EnsureCached(QStringLiteral("WspolneSzablonyWizualizacji_v2-0E.xsl"), true);
        // Without validation the schema is neither copied nor required.
        const bool xsd = !m_validate || EnsureCached(m_xsdFileName, true);
        if (!xsl)
            addErr(QStringLiteral("Pod adresem: ") + m_href + QStringLiteral("<br>") + QStringLiteral("nie odnalazłem wymaganego pliku \"styl.xsl\".<br>"));
        if (!xsd)
            addErr(QStringLiteral("Pod adresem: ") + m_href + QStringLiteral("<br>") + QStringLiteral("nie odnalazłem wymaganego pliku \"schemat.xsd\".<br>"));
        m_inDataOk = xsl && xsd;
        // The result is not used: a document that fails validation is still previewed, with its
        // errors in the list.
        if (m_inDataOk && m_validate)
            Validate();
    }
    // Cancel may come from another thread during the work above; whatever was prepared is then
    // discarded.
    if (g_cancel) {
        m_inDataOk = false;
        ClearErrors();
    }
    m_busy = false;
}

// Checks m_xml against the cached schema, so SetXML has to set both first. Errors found by the
// library arrive through structuredError while it runs.
bool TXMLToHTML::Validate() {
    QByteArray schema;
    const QString path = m_bufferDir + u'/' + m_xsdFileName;
    if (!FindXmlResource(path, schema)) {
        addErr(QStringLiteral("<strong>Błąd odczytu schematu xsd: %1.<br></strong>").arg(m_xsdFileName));
        return false;
    }
    const int before = ErrCount();
    const QByteArray loc = path.toUtf8();
    xmlDocPtr sdoc = xmlReadMemory(schema.constData(), int(schema.size()), loc.constData(), "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSchemaParserCtxtPtr pctx = sdoc ? xmlSchemaNewDocParserCtxt(sdoc) : nullptr;
    if (pctx)
        xmlSchemaSetParserStructuredErrors(pctx, reinterpret_cast<xmlStructuredErrorFunc>(structuredError), nullptr);
    xmlSchemaPtr s = pctx ? xmlSchemaParse(pctx) : nullptr;
    if (pctx)
        xmlSchemaFreeParserCtxt(pctx);
    bool ok = false;
    if (!s) {
        addErr(QStringLiteral("<strong>Błąd odczytu schematu xsd: %1.<br></strong>").arg(m_xsdFileName));
    } else {
        // Parses the indented text again, so the line numbers in messages refer to m_xml and not
        // to the input as it was received.
        xmlDocPtr doc = xmlReadMemory(m_xml.constData(), int(m_xml.size()), "podglad.xml", "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc) {
            addErr(QStringLiteral("<strong>Błąd odczytu danych xml: %1%2.<br></strong>").arg(m_kodSystemowy, m_wersjaSchemy));
        } else {
            xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
            xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(structuredError), nullptr);
            // Zero means valid. A positive code and the -1 of an internal failure both count as
            // not valid.
            ok = xmlSchemaValidateDoc(v, doc) == 0;
            if (!ok)
                addErr(QStringLiteral("<strong><font color=\"red\">Walidacja wykazała błędy.</font><br></strong>"), true);
            xmlSchemaFreeValidCtxt(v);
            xmlFreeDoc(doc);
        }
        xmlSchemaFree(s);
    }
    // The schema document stays ours, and the compiled schema may point into it, so it is freed
    // after xmlSchemaFree.
    if (sdoc)
        xmlFreeDoc(sdoc);
    // If anything was reported, the whole list is wrapped in one paragraph, including messages
    // from before this call.
    if (ErrCount() > before) {
        addErr(QStringLiteral("<p>"), true);
        addErr(QStringLiteral("</p>"));
    }
    return ok;
}

// The size is reduced by one to leave out the closing zero byte. If the transformation yields
// nothing, the input is returned unchanged. Attributes do not count as child nodes, so an element
// that has attributes but no content is dropped too.
QByteArray TXMLToHTML::RemoveBlankNodes(const QByteArray& xml) {
    const QByteArray out = transformText(QByteArray(kBuiltIn, int(sizeof(kBuiltIn) - 1)), "builtin.xsl", xml, nullptr, nullptr);
    return out.isEmpty() ? xml : out;
}

QByteArray TXMLToHTML::Transform(const QByteArray& xml, const QString& stylesheetPath, std::atomic<bool>* stop) {
    QByteArray styleText;
    // The declaration must appear in exactly this spelling. A refused file is deleted, and
    // EnsureCached writes a new copy at the next SetXML.
    if (!FindXmlResource(stylesheetPath, styleText) || !styleText.contains("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") ||
        !styleText.contains("xsl:stylesheet")) {
        addErr(QStringLiteral("Nieprawidłowy format arkusza xsl.<br>"));
        QFile::remove(stylesheetPath);
        return QByteArray();
    }
    // code lists of the names shown beside codes: the program's own copies
    const char* params[] = {"schema-urzedow", "'KodyUrzedowSkarbowych_v3-0E.xsd'", "schema-krajow", "'KodyKrajow_v4-0E.xsd'", nullptr};
    // Parameter values are XPath expressions, which is why they carry inner single quotes: without
    // them the names would be read as node names instead of text.
    const QByteArray out = transformText(styleText, stylesheetPath.toUtf8(), xml, stop, params);
    // An empty result counts as an error only when nobody stopped the run.
    if (out.isEmpty() && !(stop && *stop) && !g_cancel)
        addErr(QStringLiteral("<p><font color=\"red\">Błąd transformacji XSLT pliku:</font><br> %1</p>").arg(stylesheetPath), true);
    return out;
}

// Raises the flag of the current run and waits for the worker, which may first finish a
// transformation already started. It must not be called on the worker thread, which would then
// wait for itself.
void TXMLToHTML::StopThread() {
    if (m_stop)
        *m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_stop.reset();
}

// Waits without stopping. The result still arrives through the queued DeliverResult, so the event
// loop has to run afterwards.
void TXMLToHTML::WaitForTransform() {
    if (m_thread.joinable())
        m_thread.join();
}

void TXMLToHTML::RunTransform() {
    if (!m_inDataOk) {
        if (ErrCount() == 0)
            addErr(m_xml.isEmpty() ? QStringLiteral("Brak danych xml do wykonania transformacji xslt.<br>")
                                   : QStringLiteral("Nieprawidłowe dane xml do wykonania transformacji xslt.<br>"));
        return;
    }
    // The old worker must be finished before the list is cleared, or its late messages would land
    // among those of the new run.
    StopThread();
    ClearErrors();
    // Each run has its own flag. If an older result still waits in the mailbox, StopThread has
    // raised that run's flag, and DeliverResult drops it.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    auto stop = m_stop;
    // Copies for the worker, so that a SetXML in the meantime cannot change what it reads.
    const QByteArray xml = m_xml;
    const QString path = m_bufferDir + u'/' + m_xslFileName;
    m_thread = std::thread([this, stop, xml, path] {
        const QByteArray html = Transform(xml, path, stop.get());
        if (*stop || g_cancel)
            return;
        const QByteArray result = html.isEmpty() ? ErrTx().toUtf8() : html;
        {
            std::lock_guard<std::mutex> l(m_mailLock);
            m_mail = result;
            m_mailStop = stop;
            m_hasMail = true;
        }
        // delivered on the component's thread (the destructor joins first);
        // the result passes through the locked mailbox, not the queued call
        QMetaObject::invokeMethod(this, "DeliverResult", Qt::QueuedConnection);
    });
}

void TXMLToHTML::DeliverResult() {
    QByteArray result;
    std::shared_ptr<std::atomic<bool>> stop;
    {
        std::lock_guard<std::mutex> l(m_mailLock);
        // A newer result may have replaced an older one before delivery. The first queued call
        // then takes it, and the second finds the mailbox empty.
        if (!m_hasMail)
            return;
        result = m_mail;
        stop = m_mailStop;
        m_mail.clear();
        m_mailStop.reset();
        m_hasMail = false;
    }
    if ((stop && *stop) || g_cancel || !m_onEnd)
        return;
    const QString err = ErrTx();
    const int n = ErrCount();
    // Called after the lock is released, so the callback may start another run and wait for a
    // worker that itself needs the mailbox. It gets copies of the messages, as the list is cleared
    // afterwards.
    m_onEnd(result, err, n);
    ClearErrors();
}

void TXMLToHTML::Cancel() {
    // Raised before waiting, so the worker sees it and posts no result. The list is cleared after
    // the join, which leaves the cancel message as its sole entry, and a new SetXML is needed
    // before the next preview.
    g_cancel = true;
    StopThread();
    m_inDataOk = false;
    m_xml.clear();
    ClearErrors();
    addErr(QStringLiteral("Anulowano generowanie podglądu dokumentu.<br>"));
}

// Runs the transformation on the calling thread, with no stop flag. A busy component gives an
// empty result, and a failed transformation gives the error list as the page.
QByteArray TXMLToHTML::HTML() {
    if (m_busy.exchange(true))
        return QByteArray();
    ClearErrors();
    QByteArray out;
    if (!m_inDataOk) {
        m_busy = false;
        // Starts no thread here: with m_inDataOk false, RunTransform just adds the fitting message
        // to the list emptied above and returns.
        RunTransform();
        return ErrTx().toUtf8();
    }
    out = Transform(m_xml, m_bufferDir + u'/' + m_xslFileName, nullptr);
    m_busy = false;
    return out.isEmpty() ? ErrTx().toUtf8() : out;
}

} // namespace orv
