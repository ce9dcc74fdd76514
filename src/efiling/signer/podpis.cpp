/*
 * Signs a document with a certificate from a PKCS#12 file or a token and returns an enveloping
 * XAdES signature. Certificates gather in m_certs, m_listed holds the positions of those that can
 * sign, and m_certIndex is a position in m_listed; the order is therefore load, open store 0,
 * choose, sign. Signing fills an XML template through xmlsec, and for a token the signature value
 * is then made again with the token's key. TSignDataEDeklaracje drives this by its own CertIndex
 * and shares the chosen certificate with every other user of the same object. Failures come back
 * as empty results plus an error text.
 */
#include "efiling/signer/podpis.h"

#include "declxml/libxmlinit.h"
#include "efiling/authforms/zipentry.h"

#include <QFile>
#include <QTimeZone>
#include <QUuid>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

#include <mutex>

namespace orv {

namespace {

// The outcome is kept for the life of the process, so a failed start is not tried again. libxml2
// is set up first because xmlsec works on top of it.
bool initXmlSec() {
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [] {
        InitLibXml();
        ok = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
    });
    return ok;
}

// Takes the first entry of that kind; a name with two organizational units shows one. A missing
// entry and one that cannot be converted both give an empty string.
QString nameEntry(X509_NAME* n, int nid) {
    const int i = X509_NAME_get_index_by_NID(n, nid, -1);
    if (i < 0)
        return {};
    unsigned char* utf8 = nullptr;
    const int len = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i)));
    if (len < 0)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(utf8), len);
    // ASN1_STRING_to_UTF8 allocates the buffer, so it has to go back through OpenSSL's own free,
    // after the text was copied.
    OPENSSL_free(utf8);
    return s;
}

// The lines follow the order of this table, not that of the certificate, and absent parts leave no
// line. A country of PL gives "Kraj = PL" and a line end.
QString labelledLines(X509_NAME* n) {
    static const std::pair<int, const char*> parts[] = {
        {NID_countryName, "Kraj = "}, {NID_stateOrProvinceName, "Województwo = "}, {NID_localityName, "Miasto = "},
        {NID_organizationName, "Organizacja = "}, {NID_organizationalUnitName, "Jednostka organizacyjna = "},
        {NID_commonName, "Nazwa powszechna = "}, {NID_pkcs9_emailAddress, "e-mail = "}, {NID_postalAddress, "Adres = "},
        {NID_pseudonym, "Pseudonim = "}, {NID_givenName, "Imię = "}, {NID_surname, "Nazwisko = "},
        {NID_serialNumber, "Numer seryjny = "}};
    QString out;
    for (const auto& [nid, label] : parts) {
        const QString v = nameEntry(n, nid);
        if (!v.isEmpty())
            out += QString::fromUtf8(label) + v + QStringLiteral("\r\n");
    }
    return out;
}

QDateTime asnTime(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // struct tm counts years from 1900 and months from 0: 115 and 0 mean January 2015. A null or
    // unreadable time gives an invalid QDateTime.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

// RFC 2253 text of a name; outside Latin-1 the format's readers fail, so
// such a name is written as its common name alone.
QString rfc2253(X509_NAME* n) {
    BIO* b = BIO_new(BIO_s_mem());
    // With ESC_MSB cleared, bytes above 127 stay plain UTF-8 instead of turning into backslash
    // escapes, which is what fromUtf8 below needs.
    X509_NAME_print_ex(b, n, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    const long len = BIO_get_mem_data(b, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    QString s = QString::fromUtf8(data, int(len));
    BIO_free(b);
    // "ó" (243) passes, while one "ł" (322) anywhere in the name switches to the common name.
    for (QChar c : s)
        if (c.unicode() > 255)
            return QStringLiteral("CN=") + nameEntry(n, NID_commonName);
    return s;
}

QString xmlEscape(QString s) {
    // The ampersand goes first; later it would also escape the entities just written and turn
    // "&lt;" into "&amp;lt;".
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    return s;
}

// The signature library takes only keys whose private numbers it can see.
// A token's key signs on the token, so the library runs with this key of
// its own, made once per process, and its signature value is then replaced
// by the token's signature over the same canonical SignedInfo.
EVP_PKEY* standInKey() {
    static EVP_PKEY* key = nullptr;
    static std::once_flag once;
    std::call_once(once, [] { key = EVP_RSA_gen(2048); });
    // Each caller gets a reference to free, while the static one keeps the key alive. Null means
    // that the key could not be generated.
    if (key)
        EVP_PKEY_up_ref(key);
    return key;
}

// EVP_DigestSign runs twice: without a buffer it tells the largest size, with one it signs and
// sets the real length. SHA-1 has to match the rsa-sha1 method named in the signature template.
// Any failure gives an empty array.
QByteArray signSha1(EVP_PKEY* key, const unsigned char* data, size_t len) {
    QByteArray sig;
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t sigLen = 0;
    if (md && EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, key) == 1 && EVP_DigestSign(md, nullptr, &sigLen, data, len) == 1) {
        sig.resize(qsizetype(sigLen));
        if (EVP_DigestSign(md, reinterpret_cast<unsigned char*>(sig.data()), &sigLen, data, len) == 1)
            sig.resize(qsizetype(sigLen));
        else
            sig.clear();
    }
    EVP_MD_CTX_free(md);
    return sig;
}

// An XML Id must not begin with a digit, as a UUID may, hence the prefix.
QString newId() { return QStringLiteral("ID-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

} // namespace

// Owns its certificate and key and frees both; either may be null. A token value of 0 or more
// marks a certificate from a token, -1 one from a file.
struct TPodpisElektroniczny::Entry {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;  // of a file; a token's stays on the token
    int token = -1;           // position in the token store
    TCertInfo info;
    ~Entry() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// Constructor and destructor are defined here because Entry is a complete type only in this file,
// and destroying the owned entries needs that.
TPodpisElektroniczny::TPodpisElektroniczny() = default;
TPodpisElektroniczny::~TPodpisElektroniczny() = default;

// Returns an empty string on success, otherwise the message for the user. A file with a
// certificate but no key is accepted, yet add() marks it as unable to sign, so it does not reach
// the list.
QString TPodpisElektroniczny::AddPkcs12File(const QString& path, const QByteArray& password) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Nie można otworzyć pliku certyfikatu %1.").arg(path);
    const QByteArray bytes = f.read(16 * 1024 * 1024);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    if (!p12)
        return QStringLiteral("Plik %1 nie jest plikiem certyfikatu PKCS#12.").arg(path);
    auto e = std::make_unique<Entry>();
    const QByteArray pw = password;
    // The results land directly in the entry, so its destructor frees whatever was read if the
    // function returns early. Further certificates in the file are not asked for.
    const int ok = PKCS12_parse(p12, pw.constData(), &e->key, &e->cert, nullptr);
    PKCS12_free(p12);
    if (ok != 1 || !e->cert)
        return QStringLiteral("Nie można odczytać certyfikatu z pliku %1 (błędne hasło?).").arg(path);
    add(std::move(e));
    return {};
}

// Common end of both ways to load: takes over the entry, derives its description from the
// certificate and stores it. e->cert must be set, and e->token as well for a token, since
// hasPrivateKey depends on it.
void TPodpisElektroniczny::add(std::unique_ptr<Entry> e) {
    TCertInfo& i = e->info;
    X509_NAME* subject = X509_get_subject_name(e->cert);
    X509_NAME* issuer = X509_get_issuer_name(e->cert);
    i.subjectLines = labelledLines(subject);
    i.issuerLines = labelledLines(issuer);
    i.subjectCN = nameEntry(subject, NID_commonName);
    i.issuerCN = nameEntry(issuer, NID_commonName);
    // Certificates without a common name are shown by their organization.
    i.issuerName = i.issuerCN.isEmpty() ? nameEntry(issuer, NID_organizationName) : i.issuerCN;
    i.friendlyName = i.subjectCN.isEmpty() ? nameEntry(subject, NID_organizationName) : i.subjectCN;
    // A token's private key is seen only after the login; a certificate
    // stored there is taken to have one, and signing says when it has not.
    i.hasPrivateKey = e->key != nullptr || e->token >= 0;
    const uint32_t ku = X509_get_key_usage(e->cert);
    // X509_get_key_usage gives UINT32_MAX when the certificate has no key usage extension, which
    // means no restriction. Otherwise one of the two signing bits is enough.
    i.canSign = i.hasPrivateKey && (ku == UINT32_MAX || (ku & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)));
    const int qc = X509_get_ext_by_OBJ(e->cert, OBJ_txt2obj("1.3.6.1.5.5.7.1.3", 1), -1);
    const int pol = X509_get_ext_by_NID(e->cert, NID_certificate_policies, -1);
    // Either sign suffices: the extension looked up as qc is present, or the certificate policies
    // extension is marked critical. The contents of the two extensions are not read.
    i.qualified = qc >= 0 || (pol >= 0 && X509_EXTENSION_get_critical(X509_get_ext(e->cert, pol)));
    i.validFrom = asnTime(X509_get0_notBefore(e->cert));
    i.validTo = asnTime(X509_get0_notAfter(e->cert));
    m_certs.push_back(std::move(e));
    // Rebuilding the open list also clears the chosen certificate, so a choice has to be made
    // again after each addition.
    if (m_storeIndex == 0)
        SetListaMagazynCertyfikatowIndex(0);
}

// Replaces the certificates of earlier tokens and keeps those from files. The error text of the
// load is returned at the end, after whatever certificates the store does report were added.
QString TPodpisElektroniczny::LoadTokens(const QString& module) {
    // Old token entries go before the load because their numbers are positions in the store that
    // is about to be refilled.
    std::erase_if(m_certs, [](const std::unique_ptr<Entry>& e) { return e->token >= 0; });
    const QString err = m_tokens.Load(module);
    for (int t = 0; t < m_tokens.Count(); ++t) {
        auto e = std::make_unique<Entry>();
        // The entry frees its certificate, so it gets a copy and leaves the token store's own
        // alone.
        e->cert = X509_dup(m_tokens.Certificate(t));
        e->token = t;
        add(std::move(e));
    }
    // Needed even though add() refreshes the list: when no token is found, add() is not called and
    // m_listed would still point at erased entries. With one file and one token it held 0 and 1,
    // and 1 is now past the end.
    if (m_storeIndex == 0)
        SetListaMagazynCertyfikatowIndex(0);
    return err;
}

QString TPodpisElektroniczny::GetMagazynCertyfikatow(int index) const {
    return index == 0 ? QStringLiteral("Certyfikaty użytkownika") : QString();
}

// Only store 0 has certificates; any other index leaves the list empty. Of three certificates
// whose middle one cannot sign, m_listed becomes 0 and 2, so list index 1 means m_certs[2].
void TPodpisElektroniczny::SetListaMagazynCertyfikatowIndex(int index) {
    m_listed.clear();
    m_certIndex = -1;
    m_storeIndex = index;
    if (index != 0)
        return;
    for (size_t i = 0; i < m_certs.size(); ++i)
        if (m_certs[i]->info.canSign)
            m_listed.push_back(int(i));
}

int TPodpisElektroniczny::CertyfikatyCount() const { return int(m_listed.size()); }

QString TPodpisElektroniczny::GetNazwaCertyfikatu(int index) const {
    return index >= 0 && size_t(index) < m_listed.size() ? m_certs[size_t(m_listed[size_t(index)])]->info.friendlyName : QString();
}

// An index outside the list clears the choice instead of keeping the previous one.
void TPodpisElektroniczny::SetListaCertyfikatowIndex(int index) {
    m_certIndex = index >= 0 && size_t(index) < m_listed.size() ? index : -1;
}

// Points into the stored entry, so the pointer must not be kept across LoadTokens, which destroys
// token entries. Null when nothing is chosen.
const TCertInfo* TPodpisElektroniczny::Chosen() const {
    return m_certIndex < 0 ? nullptr : &m_certs[size_t(m_listed[size_t(m_certIndex)])]->info;
}
QString TPodpisElektroniczny::getSubject() const { return Chosen() ? Chosen()->subjectLines : QString(); }
QString TPodpisElektroniczny::getIssuer() const { return Chosen() ? Chosen()->issuerLines : QString(); }
QString TPodpisElektroniczny::getIssuerName() const { return Chosen() ? Chosen()->issuerName : QString(); }
bool TPodpisElektroniczny::isQualified() const { return Chosen() && Chosen()->qualified; }

QByteArray TPodpisElektroniczny::PodpiszXML(const QByteArray& xml) { return sign(xml, true); }
QByteArray TPodpisElektroniczny::PodpiszBase64(const QByteArray& content) { return sign(content, false); }

// Builds a signature template around the content, lets xmlsec fill in digests, certificate and
// signature value, and returns the finished document as UTF-8. With asXml the content is embedded
// as XML, otherwise as base64 text described as a ZIP. An empty result means failure, with the
// reason in m_lastError.
QByteArray TPodpisElektroniczny::sign(const QByteArray& content, bool asXml) {
    m_lastError.clear();
    if (m_certIndex < 0) {
        m_lastError = QStringLiteral("Nie wybrano certyfikatu.");
        return {};
    }
    if (!initXmlSec()) {
        m_lastError = QStringLiteral("Nie można uruchomić biblioteki podpisu XML.");
        return {};
    }
    Entry& e = *m_certs[size_t(m_listed[size_t(m_certIndex)])];
    // These tie the parts together: the two references point at idDoc and idProps, and the
    // qualifying properties at idSig. Fresh values keep them from meeting an Id inside the
    // embedded document.
    const QString idDoc = newId(), idSig = newId(), idProps = newId(), idInfo = newId(), idKey = newId();

    QByteArray object;
    if (asXml) {
        // The root element of the document, without its XML declaration.
        xmlDocPtr d = xmlReadMemory(content.constData(), int(content.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        if (!d) {
            m_lastError = QStringLiteral("Dane do podpisania nie są poprawnym dokumentem XML.");
            return {};
        }
        xmlBufferPtr buf = xmlBufferCreate();
        // The text goes inside ds:Object, where an XML declaration would make the whole signature
        // ill-formed.
        xmlNodeDump(buf, d, xmlDocGetRootElement(d), 0, 0);
        object = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
        xmlBufferFree(buf);
        xmlFreeDoc(d);
    } else {
        // Base64 contains no ']' or '>', so the content cannot end the CDATA section early.
        object = "<![CDATA[" + content.toBase64() + "]]>";
    }

    unsigned char certDigest[EVP_MAX_MD_SIZE];
    unsigned int digestLen = 0;
    X509_digest(e.cert, EVP_sha1(), certDigest, &digestLen);
    BIGNUM* serialBn = ASN1_INTEGER_to_BN(X509_get_serialNumber(e.cert), nullptr);
    // X509SerialNumber is a decimal integer, so a serial of hex 1F is written as 31.
    char* serialDec = BN_bn2dec(serialBn);
    const QString serial = QString::fromLatin1(serialDec);
    OPENSSL_free(serialDec);
    BN_free(serialBn);

    const QString ds = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
    const QString sha1 = QStringLiteral("<ds:DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>");
    // Begins with a blank because it is appended straight after the Id attribute.
    const QString objectAttrs = asXml ? QString() : QStringLiteral(" Encoding=\"http://www.w3.org/2000/09/xmldsig#base64\" MimeType=\"text/plain\"");
    // SignedInfo refers to the content object and to the signed properties, so the signing time
    // and the certificate's digest are covered too. The empty DigestValue, SignatureValue and
    // X509Certificate elements are for xmlsec to fill; the digest inside CertDigest is computed
    // above.
    const QString tpl =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ds:Signature xmlns:ds=\"%1\" Id=\"%2\">").arg(ds, idSig)
        + QStringLiteral("<ds:SignedInfo Id=\"%1\"><ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                         "<ds:SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>").arg(idInfo)
        + QStringLiteral("<ds:Reference URI=\"#%1\">%2<ds:DigestValue></ds:DigestValue></ds:Reference>").arg(idDoc, sha1)
        + QStringLiteral("<ds:Reference URI=\"#%1\" Type=\"http://uri.etsi.org/01903#SignedProperties\">%2<ds:DigestValue></ds:DigestValue></ds:Reference>")
              .arg(idProps, sha1)
        + QStringLiteral("</ds:SignedInfo><ds:SignatureValue></ds:SignatureValue>")
        + QStringLiteral("<ds:KeyInfo Id=\"%1\"><ds:X509Data><ds:X509Certificate></ds:X509Certificate></ds:X509Data></ds:KeyInfo>").arg(idKey)
        + QStringLiteral("<ds:Object Id=\"%1\"%2>@OBJECT@</ds:Object>").arg(idDoc, objectAttrs)
        + QStringLiteral("<ds:Object><xades:QualifyingProperties xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\" Target=\"#%1\">").arg(idSig)
        + QStringLiteral("<xades:SignedProperties Id=\"%1\"><xades:SignedSignatureProperties><xades:SigningTime>%2</xades:SigningTime>")
              .arg(idProps, QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
        + QStringLiteral("<xades:SigningCertificate><xades:Cert><xades:CertDigest>%1<ds:DigestValue>%2</ds:DigestValue></xades:CertDigest>")
              .arg(sha1, QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(certDigest), int(digestLen)).toBase64()))
        + QStringLiteral("<xades:IssuerSerial><ds:X509IssuerName>%1</ds:X509IssuerName><ds:X509SerialNumber>%2</ds:X509SerialNumber></xades:IssuerSerial>")
              .arg(xmlEscape(rfc2253(X509_get_issuer_name(e.cert))), serial)
        + QStringLiteral("</xades:Cert></xades:SigningCertificate></xades:SignedSignatureProperties><xades:SignedDataObjectProperties>")
        + QStringLiteral("<xades:DataObjectFormat ObjectReference=\"#%1\"><xades:Description>%2</xades:Description><xades:MimeType>%3</xades:MimeType>"
                         "<xades:Encoding>binary</xades:Encoding></xades:DataObjectFormat>")
              .arg(idDoc, asXml ? QStringLiteral("XML") : QStringLiteral("BINARY_FORMAT [ZIP]"),
                   asXml ? QStringLiteral("text/xml") : QStringLiteral("application/zip"))
        + QStringLiteral("</xades:SignedDataObjectProperties></xades:SignedProperties></xades:QualifyingProperties></ds:Object></ds:Signature>");
    QByteArray text = tpl.toUtf8();
    // The content goes in after the last arg() call; earlier, a "%1" in the user's data would be
    // taken for a placeholder.
    text.replace("@OBJECT@", object);

    xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        m_lastError = QStringLiteral("Nie można utworzyć szablonu podpisu.");
        return {};
    }
    const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    // Without a DTD libxml2 does not know that "Id" is an identifier. Unless the attributes are
    // registered, the "#ID-…" references find nothing and signing fails.
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
    EVP_PKEY* signKey = signingKey(e);
    EVP_PKEY* tokenKey = nullptr;
    // From here tokenKey holds the token's key and signKey the one xmlsec will use. For a file's
    // certificate tokenKey stays null, which later selects the path without replacement.
    if (signKey && e.token >= 0) {
        tokenKey = signKey;
        signKey = standInKey();
    }
    if (!signKey) {
        EVP_PKEY_free(tokenKey);
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("Nie można przygotować podpisu kluczem karty.");
        xmlFreeDoc(doc);
        return {};
    }

    QByteArray result;
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    xmlSecKeyPtr key = xmlSecKeyCreate();
    bool ok = ctx && key;
    xmlSecKeyDataPtr kd = ok ? xmlSecOpenSSLEvpKeyAdopt(signKey) : nullptr;
    // A successful adopt takes over signKey. Only when it failed, or was not reached, does the
    // reference still have to be freed here.
    if (!kd)
        EVP_PKEY_free(signKey);
    ok = ok && kd;
    if (ok) {
        ok = xmlSecKeySetValue(key, kd) >= 0;
        // kd passes to the key only when the value was set; after a failure it is still ours.
        if (!ok)
            xmlSecKeyDataDestroy(kd);
        xmlSecKeyDataPtr x509 = ok ? xmlSecKeyEnsureData(key, xmlSecOpenSSLKeyDataX509Id) : nullptr;
        // Each adopt call takes over the certificate it is given, hence two separate copies beside
        // the one the entry owns.
        ok = x509 && xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(e.cert)) >= 0
             && xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(e.cert)) >= 0;
    }
    if (ok) {
        ctx->signKey = key;
        // The context now owns the key and destroys it, so the pointer is cleared to keep the
        // cleanup below from destroying it twice.
        key = nullptr;
        // Makes xmlsec keep the canonical SignedInfo bytes, which the token has to sign below.
        if (tokenKey)
            ctx->flags |= XMLSEC_DSIG_FLAGS_STORE_SIGNATURE;
        ok = xmlSecDSigCtxSign(ctx, xmlDocGetRootElement(doc)) >= 0;
    }
    // Replacing the value leaves the digests right, because SignatureValue lies outside SignedInfo
    // and outside both referenced objects.
    if (ok && tokenKey) {
        xmlSecBufferPtr signedInfo = xmlSecDSigCtxGetPreSignBuffer(ctx);
        xmlNodePtr value = xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignatureValue, xmlSecDSigNs);
        const QByteArray sig = signedInfo && value
                                   ? signSha1(tokenKey, xmlSecBufferGetData(signedInfo), xmlSecBufferGetSize(signedInfo))
                                   : QByteArray();
        ok = !sig.isEmpty();
        if (ok)
            xmlNodeSetContent(value, BAD_CAST sig.toBase64().constData());
    }
    EVP_PKEY_free(tokenKey);
    if (ok) {
        xmlChar* out = nullptr;
        int len = 0;
        xmlDocDumpMemoryEnc(doc, &out, &len, "UTF-8");
        result = QByteArray(reinterpret_cast<const char*>(out), len);
        xmlFree(out);
        // Drops a UTF-8 byte order mark, so that the result starts with the XML declaration.
        if (result.startsWith("\xEF\xBB\xBF"))
            result.remove(0, 3);
    } else {
        m_lastError = QStringLiteral("Podpisanie dokumentu kluczem certyfikatu nie powiodło się.");
    }
    // Still set only if signing was never reached; otherwise the context owns it.
    if (key)
        xmlSecKeyDestroy(key);
    if (ctx)
        xmlSecDSigCtxDestroy(ctx);
    xmlFreeDoc(doc);
    return result;
}

// A reference of its own to the key that signs: a file's, or the token's
// after a login with the PIN the prompt gives.
EVP_PKEY* TPodpisElektroniczny::signingKey(Entry& e) {
    if (e.key) {
        EVP_PKEY_up_ref(e.key);
        return e.key;
    }
    if (e.token < 0) {
        m_lastError = QStringLiteral("Certyfikat nie ma klucza prywatnego.");
        return nullptr;
    }
    QByteArray pin;
    // The prompt is called only when the token asks for a PIN. No prompt installed and a prompt
    // that returns false both end as "no PIN given"; when none is needed, pin stays empty.
    if (m_tokens.NeedsPin(e.token) && !(m_pinPrompt && m_pinPrompt(m_tokens.TokenLabel(e.token), pin))) {
        m_lastError = QStringLiteral("Nie podano kodu PIN karty %1.").arg(m_tokens.TokenLabel(e.token));
        return nullptr;
    }
    EVP_PKEY* k = m_tokens.PrivateKey(e.token, pin, &m_lastError);
    pin.fill('\0');
    return k;
}

// Describes each certificate by choosing it in turn, so the position of a line is the value
// CertIndex expects. Dates are shown in local time, though stored in UTC.
QStringList TSignDataEDeklaracje::GetCertificationList() const {
    QStringList out;
    for (int i = 0; i < m_podpis.CertyfikatyCount(); ++i) {
        m_podpis.SetListaCertyfikatowIndex(i);
        const TCertInfo* c = m_podpis.Chosen();
        out << m_podpis.GetNazwaCertyfikatu(i) + QStringLiteral(" - wystawione przez: ") + c->issuerName
                   + QStringLiteral(" ważny od ") + c->validFrom.toLocalTime().toString(QStringLiteral("dd-MM-yyyy"))
                   + QStringLiteral(" do ") + c->validTo.toLocalTime().toString(QStringLiteral("dd-MM-yyyy"));
    }
    // The loop moved the shared choice to the last certificate; this puts back the one CertIndex
    // names.
    m_podpis.SetListaCertyfikatowIndex(CertIndex);
    return out;
}

// Chooses by CertIndex again on every call, since the choice in m_podpis may have been moved or
// cleared in between. signedData is overwritten in either case and is empty after a failure.
bool TSignDataEDeklaracje::Sign(const QByteArray& data, bool zip, QByteArray& signedData) {
    m_lastError.reset();
    m_podpis.SetListaCertyfikatowIndex(CertIndex);
    // With zip the data is first packed as the single entry XMLZ.XML and then signed as base64;
    // otherwise it has to be well-formed XML.
    signedData = zip ? m_podpis.PodpiszBase64(ZipOneEntry(QStringLiteral("XMLZ.XML"), data)) : m_podpis.PodpiszXML(data);
    if (!signedData.isEmpty())
        return true;
    // Without a valid CertIndex there is no name, and the message starts with empty brackets.
    const QString name = m_podpis.Chosen() ? m_podpis.Chosen()->friendlyName : QString();
    m_lastError = TError::Make(kErrSigning, QStringLiteral("(%1) Wystąpił błąd podczas podpisywania dokumentu (%2)").arg(name, m_podpis.GetLastErrorText()));
    return false;
}

} // namespace orv
