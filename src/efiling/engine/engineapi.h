#pragma once
// The engine's entry points, built into the program: documents are added
// to its list, its window sends them, and the host reads back what
// happened or asks the service again.
#include "efiling/engine/xmldata.h"
#include "efiling/soap/gatewaysettings.h"
#include "efiling/soap/soaptransport.h"

#include <functional>

namespace orv {

enum class TEngineMode { em_synapse, em_WSDL, em_INDY };

struct TEngineStatus {
    QString refIdOut;
    int status = 0;
    QString statusTxt;
    QByteArray upo;
    QString errors;
};

class TEngine {
public:
    using TransportFactory = std::function<std::unique_ptr<ISoapTransport>(const TGatewaySettings&)>;

    explicit TEngine(TGatewaySettings settings, TransportFactory transports = {});

    TXMLDataList& List() { return m_list; }
    const TGatewaySettings& Settings() const { return m_settings; }
    std::unique_ptr<ISoapTransport> MakeTransport() const;

    QString AddXML(const QByteArray& xml, const QString& title) { return m_list.AddXmlDocument(xml, {}, 0, title); }
    QString AddXML2(const QByteArray& xml, const QString& refId, int status, const QString& title) {
        return m_list.AddXmlDocument(xml, refId, status, title);
    }
    bool RemoveXML(const QString& refId) { return m_list.Remove(refId); }
    void SetEngineMode(TEngineMode m) { m_mode = m; }
    TEngineMode EngineMode() const { return m_mode; }

    // The stored record (online false) or the service's answer (online
    // true; a 300 is asked once more of the other service).
    bool GetStatus(const QString& refId, bool testWebService, bool online, TEngineStatus& out);

private:
    TGatewaySettings m_settings;
    TransportFactory m_transports;
    TXMLDataList m_list;
    TEngineMode m_mode = TEngineMode::em_INDY;
    TXMLDataList::Ptr m_spare;
};

} // namespace orv
