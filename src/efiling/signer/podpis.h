#pragma once
// The program's own signer: certificates from PKCS#12 files the user
// names, listed as one store, and an enveloping XAdES-BES signature made
// with libxml2, xmlsec1 and OpenSSL. The target format mandates RSA-SHA1
// and SHA-1 digests; they stay. No outside signing library is loaded.
#include "efiling/engine/xmldata.h"

#include <QDateTime>
#include <QStringList>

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
    QByteArray sign(const QByteArray& content, bool xml);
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
