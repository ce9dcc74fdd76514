#pragma once
// The engine's documents: each declaration handed over for sending, its
// kind, the authorising values cut out of it, the signed form, and what
// the service answered. The send threads write a document's answer while
// the window reads it: every field of the send state is behind the
// document's lock, read through a snapshot.
#include "efiling/soap/signaturetype.h"
#include "efiling/soap/soaperror.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

namespace orv {

struct TGatewaySettings;

enum class TXMLDataState { ds_ToSign, ds_Signed, ds_WhenSending, ds_SentAccept, ds_DataExpect, ds_IsNotAccept };
TXMLDataState StateOfStatus(int status, bool whenSending, bool hasSignedData);

// Signs declarations of the certificate kinds (one object per batch: each
// document gets its own signature and identifiers).
class IDocumentSigner {
public:
    virtual ~IDocumentSigner() = default;
    virtual bool Sign(const QByteArray& data, bool zip, QByteArray& signedData) = 0;
    virtual IErrorPtr LastError() const = 0;
};

class TXMLData {
public:
    struct Snapshot {
        QString refId, refIdTemp, title, statusTxt;
        int status = 0;
        QByteArray upo;
        IErrorPtr lastError;
        bool whenSending = false;
        bool hasSignedData = false;
        TXMLDataState state = TXMLDataState::ds_ToSign;
        int readStateCount = 0;
    };

    TXMLData(QByteArray xml, TSignatureType kind, QStringList sigData);

    // Fixed once added.
    const QByteArray& Xml() const { return FXML; }
    TSignatureType Kind() const { return FKind; }
    const QStringList& SigData() const { return FSigData; }

    Snapshot Get() const;
    TXMLDataState State() const;
    QByteArray SignedData() const;
    QByteArray SignedDataAsBase64() const;

    void SetIdentity(const QString& refIdTemp, const QString& refId, const QString& title, int status);
    void SetRefId(const QString& id);
    void SetAnswer(const QString& refId, int status, const QString& statusTxt);
    void SetUPO(const QByteArray& upo);
    void SetError(IErrorPtr e);
    void SetWhenSending(bool on);
    // Takes one from the count while positive.
    void CountStatusRead();

    // The signing step of the kind; false with the reason in the error.
    bool SignData(IDocumentSigner* signer, const TGatewaySettings& settings);

private:
    mutable std::mutex m_lock;
    const QByteArray FXML;
    const TSignatureType FKind;
    const QStringList FSigData;
    QString FRefId, FRefIdTemp, FTitle, FStatusTxt;
    int FStatus = 0;
    QByteArray FUPO, FSignedData;
    IErrorPtr FLastError;
    bool FWhenSending = false;
    int ReadStateCount = 0;
};

struct TAddedDocument {
    QByteArray xml;               // without its authorising block
    TSignatureType kind = TSignatureType::stCert_EDEK;
    QStringList sigData;
    bool collective = false;
};
// Detects the kind and cuts the authorising block out.
TAddedDocument AnalyseDocument(const QByteArray& xml);

// Splits the authorising block off a declaration: false when it has none.
bool ExtractDaneAutoryzujace(const QByteArray& fullXml, QByteArray& xml, QByteArray& block);

// The engine's list. Documents are held by shared pointers so a send
// thread keeps its own alive even when the list is emptied.
class TXMLDataList {
public:
    using Ptr = std::shared_ptr<TXMLData>;

    // Returns the identifier (the temporary "?…" one when refId is empty).
    QString AddXmlDocument(const QByteArray& xml, const QString& refId, int status, const QString& title,
                           const QDateTime& now = QDateTime::currentDateTime());
    int Count() const;
    Ptr Items(int i) const;
    Ptr GetXMLDataByRefId(const QString& id) const;
    // Empty id: everything.
    bool Remove(const QString& id);
    void Clear() { Remove({}); }

    // Signs every document still to sign; the signer comes from the
    // factory at the first certificate kind (null from it: cancelled).
    bool SignAll(const std::function<std::unique_ptr<IDocumentSigner>()>& signerFactory, const TGatewaySettings& settings);
    IErrorPtr LastError() const;

    int CertIndex = -1;
    QString CertName, Issuer;

private:
    mutable std::mutex m_lock;
    std::vector<Ptr> m_items;
    IErrorPtr m_lastError;
};

} // namespace orv
