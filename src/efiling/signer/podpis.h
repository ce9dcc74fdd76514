#pragma once
// The program's own signer: certificates from PKCS#12 files the user
// names and from the PKCS#11 tokens present, listed as one store, and an
// enveloping XAdES-BES signature made with libxml2, xmlsec1 and OpenSSL
// (a token's key signs on the token). The target format mandates RSA-SHA1
// and SHA-1 digests; they stay. No outside signing library is loaded.
#include "efiling/engine/xmldata.h"
#include "efiling/signer/tokenstore.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

struct TCertInfo {
    QString friendlyName;
    QString subjectLines, issuerLines;  // labelled lines, CR LF after each
    QString issuerCN, issuerName;       // issuer common name; or its organisation
    QString subjectCN;
    bool hasPrivateKey = false;
    bool canSign = false;
    bool qualified = false;
    QDateTime validFrom, validTo;
};

class TPodpisElektroniczny {
public:
    TPodpisElektroniczny();
    ~TPodpisElektroniczny();
    TPodpisElektroniczny(const TPodpisElektroniczny&) = delete;
    TPodpisElektroniczny& operator=(const TPodpisElektroniczny&) = delete;

    // Adds a PKCS#12 file's certificate; empty on success, else why not.
    // The password is used to open the file and is not kept.
    QString AddPkcs12File(const QString& path, const QByteArray& password);

    // Lists the certificates of the tokens the module shows (earlier token
    // entries are replaced); empty on success, else why not.
    QString LoadTokens(const QString& module);
    // Asked for a token's PIN when signing needs it: false cancels. The PIN
    // is wiped after the login.
    using PinPrompt = std::function<bool(const QString& token, QByteArray& pin)>;
    void SetPinPrompt(PinPrompt prompt) { m_pinPrompt = std::move(prompt); }

    int MagazynyCertyfikatowCount() const { return 1; }
    QString GetMagazynCertyfikatow(int index) const;
    void SetListaMagazynCertyfikatowIndex(int index);
    int GetListaMagazynCertyfikatowIndex() const { return m_storeIndex; }
    int CertyfikatyCount() const;
    QString GetNazwaCertyfikatu(int index) const;
    void SetListaCertyfikatowIndex(int index);
    int GetListaCertyfikatowIndex() const { return m_certIndex; }

    // Of the chosen certificate.
    const TCertInfo* Chosen() const;
    QString getSubject() const;
    QString getIssuer() const;
    QString getIssuerName() const;
    bool isQualified() const;

    // The enveloping signature over an XML document (its root element goes
    // into the signature's object), or over binary content (base64 in the
    // object). Every call makes fresh identifiers and a signature of its own.
    QByteArray PodpiszXML(const QByteArray& xml);
    QByteArray PodpiszBase64(const QByteArray& content);
    QString GetLastErrorText() const { return m_lastError; }

private:
    struct Entry;
    void add(std::unique_ptr<Entry> e);
    QByteArray sign(const QByteArray& content, bool xml);
    EVP_PKEY* signingKey(Entry& e);
    TTokenStore m_tokens;
    PinPrompt m_pinPrompt;
    std::vector<std::unique_ptr<Entry>> m_certs;   // listed by the store
    int m_storeIndex = -1, m_certIndex = -1;
    std::vector<int> m_listed;                      // store position of each listed certificate
    QString m_lastError;
};

// The engine's signer over the chosen certificate of a signer.
class TSignDataEDeklaracje final : public IDocumentSigner {
public:
    explicit TSignDataEDeklaracje(TPodpisElektroniczny& podpis) : m_podpis(podpis) {}
    int CertIndex = -1;
    QStringList GetCertificationList() const;
    bool Sign(const QByteArray& data, bool zip, QByteArray& signedData) override;
    IErrorPtr LastError() const override { return m_lastError; }

private:
    TPodpisElektroniczny& m_podpis;
    IErrorPtr m_lastError;
};

} // namespace orv
