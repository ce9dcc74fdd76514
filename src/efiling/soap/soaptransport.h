#pragma once
// The HTTP step under the gateway clients, behind a small interface so
// the clients can be tested apart from the network.
#include "efiling/soap/gatewaysettings.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>

namespace orv {

struct SoapRequest {
    QString url;
    QByteArray body;
    QByteArray soapAction;   // the header's value, quotes included
    QByteArray contentType;
};

enum class SoapFailure { None, Connect, Timeout, Tls, Http, Cancelled, Other };

struct SoapReply {
    SoapFailure failure = SoapFailure::None;
    long httpStatus = 0;
    QByteArray body;
    QString detail;          // why it failed, in Polish
    bool ok() const { return failure == SoapFailure::None; }
};

class ISoapTransport {
public:
    virtual ~ISoapTransport() = default;
    // cancel, when given, is watched during the transfer.
    virtual SoapReply Post(const SoapRequest& request, const std::atomic<bool>* cancel) = 0;
};

// Over libcurl: TLS peer and host checks always on, redirects followed,
// finite connect and reply time-outs, the internet settings' proxy.
std::unique_ptr<ISoapTransport> MakeCurlTransport(const TGatewaySettings& settings);

} // namespace orv
