/*
 * Answers status questions about one document, either from the stored record or by asking the
 * service. An online answer is first written into the document and then read back through a
 * snapshot, so both paths fill the result from the same place.
 */
#include "efiling/engine/engineapi.h"

#include "efiling/soap/senddata.h"

namespace orv {

TEngine::TEngine(TGatewaySettings settings, TransportFactory transports)
    : m_settings(std::move(settings)), m_transports(std::move(transports)) {}

std::unique_ptr<ISoapTransport> TEngine::MakeTransport() const {
    return m_transports ? m_transports(m_settings) : MakeCurlTransport(m_settings);
}

bool TEngine::GetStatus(const QString& refId, bool testWebService, bool online, TEngineStatus& out) {
    out = {};
    TXMLDataList::Ptr d = m_list.GetXMLDataByRefId(refId);
    if (!d) {
        // Identifiers starting with '?' are the temporary ones AddXmlDocument makes up, so there
        // is nothing to ask the service about.
        if (!online || refId.isEmpty() || refId.startsWith(u'?'))
            return false;
        // A number that is not in the list gets a stand-alone record, held by the engine and
        // replaced at the next such question.
        m_spare = std::make_shared<TXMLData>(QByteArray(), TSignatureType::stCert_EDEK, QStringList());
        m_spare->SetIdentity(refId, refId, QString(), 0);
        d = m_spare;
    }
    bool result = true;
    if (online) {
        const auto transport = MakeTransport();
        TSendDataEDeklaracje client(m_settings, *transport);
        client.GatewayTest = testWebService;
        client.NrRef = d->Get().refId;
        client.SignatureType = d->Kind();
        result = client.RefreshStatusAndUPO();
        if (result) {
            QByteArray upo = client.OutputData;
            int status = client.Status;
            QString txt = client.StatusOpis;
            // The second client asks about the same number with a kind from the other side of
            // stCert_UBD. If it fails, the document keeps the first answer with status 300 plus
            // the error, and the call returns false.
            if (status == 300) {
                TSendDataEDeklaracje other(m_settings, *transport);
                other.GatewayTest = testWebService;
                other.NrRef = client.NrRef;
                other.SignatureType = int(d->Kind()) >= int(TSignatureType::stCert_UBD) ? TSignatureType::stCert_EDEK
                                                                                      : TSignatureType::stCert_UBD;
                result = other.RefreshStatusAndUPO();
                if (result) {
                    upo = other.OutputData;
                    status = other.Status;
                    txt = other.StatusOpis;
                } else {
                    d->SetError(other.LastError());
                }
            }
            d->SetUPO(upo);
            d->SetAnswer(d->Get().refId, status, txt);
        } else {
            d->SetError(client.LastError());
        }
    }
    const auto s = d->Get();
    if (result) {
        out.refIdOut = s.refId;
        out.status = s.status;
        out.statusTxt = s.statusTxt;
        out.upo = s.upo;
    }
    if (s.lastError)
        out.errors = s.lastError->GetText();
    return result;
}

} // namespace orv
