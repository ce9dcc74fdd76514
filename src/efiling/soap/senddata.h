#pragma once
// One client of the two e-filing services for one document: it sends the
// signed or authorised document and reads back status and reference
// number, or asks for the status and receipt of a reference number. The
// older gateway takes SOAP 1.1 calls, the newer document service SOAP 1.2
// messages.
#include "efiling/soap/signaturetype.h"
#include "efiling/soap/soaperror.h"
#include "efiling/soap/soaptransport.h"

#include <QStringList>

#include <functional>

namespace orv {

// The operation a kind uses, and how its envelope is built.
struct SoapOperation {
    bool newerService = false;
    QString name;
};
SoapOperation OperationFor(TSignatureType kind, bool withCertificate, bool statusQuery);

// The request as posted: body (envelope and CR LF), SOAPAction, content type.
SoapRequest BuildSoapRequest(const TGatewaySettings& s, const SoapOperation& op, bool test, const QByteArray& payload);

// Values read from a reply; a found status element with text that is no
// number gives status 0.
struct ReplyScan {
    bool hasStatus = false;
    int status = 0;
    QString statusOpis;
    bool hasRefId = false;
    QString refId;
};
ReplyScan ScanReply(const QByteArray& reply, bool newerService);

class TSendDataEDeklaracje {
public:
    using TGetSignedDataEvent = std::function<bool(const QByteArray& data, QByteArray& signedData)>;

    // The transport is the caller's; it outlives the client.
    TSendDataEDeklaracje(const TGatewaySettings& settings, ISoapTransport& transport);

    bool GatewayTest = false;
    TSignatureType SignatureType = TSignatureType::stCert_EDEK;
    QString NrRef;
    int Status = 0;
    QString StatusOpis;
    QByteArray OutputData;
    QStringList InputData;
    bool UseCerificate = false;
    TGetSignedDataEvent OnGetSignedData;
    // Watched during each request: set, and the request ends.
    const std::atomic<bool>* Cancel = nullptr;

    bool SendDataWithCert(const QByteArray& signedData);
    bool SendDataWithoutCert(const QByteArray& signedData);
    bool RefreshStatusAndUPO();
    // True only when something was sent and the service took it.
    bool SendData(const QString& data);
    bool SendInputData();
    // Returns and clears the stored error.
    IErrorPtr LastError();
    bool HasError() const { return bool(m_lastError); }

    // The HTTP step shared by every operation; the reply's bytes, empty on failure.
    bool PostSoapRequest(const SoapRequest& request, QByteArray& reply);

private:
    bool send(const SoapOperation& op, const QByteArray& payload);
    bool scanAnswer(const QByteArray& reply, bool newerService, bool sending);
    void fail(const QString& returnedText);

    const TGatewaySettings& m_settings;
    ISoapTransport& m_transport;
    IErrorPtr m_lastError;
    SoapReply m_lastReply;
};

} // namespace orv
