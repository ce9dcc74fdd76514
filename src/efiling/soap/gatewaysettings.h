#pragma once
// Where the gateway clients connect and how long they wait. Every address
// and namespace is a setting (section "eDeklaracje" of the parameters
// store); the defaults are the ministry's. Certificate and host-name checks
// are not settings: they are always on. Test programs switch on the
// loopback rule, under which an endpoint outside 127.0.0.1 is refused.
#include "foundation/net/httpclient.h"

#include <QString>

namespace orv {

class TApliParams;
class ISecretStore;

struct TGatewaySettings {
    QString GateProduction = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty");
    QString GateTest = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty");
    QString UbdProduction = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty");
    QString UbdTest = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty");
    QString UbdNamespace = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/schematy/DI/UslugiUBD/2013/11/05");
    // Authorising-data documents.
    QString SignatureNamespace = QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/");
    QString TypesNamespace = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/");
    // The page with the official receipt, opened in the desktop's browser,
    // and the only host it may be on; an empty page is the host's start page.
    QString UPOPage = QStringLiteral("https://e-deklaracje.mf.gov.pl/");
    QString ServiceHost = QStringLiteral("e-deklaracje.mf.gov.pl");
    // Seconds; both finite so that a silent service frees the send thread.
    int ConnectTimeout = 30;
    int ReplyTimeout = 120;
    // Extra trusted certificates (PEM) besides the system's; empty: the system's only.
    QString CaFile;
    // The PKCS#11 module through which tokens are reached; the system's
    // proxy module shows every token module registered on the machine.
    QString TokenModule = QStringLiteral("p11-kit-proxy.so");
    // The internet settings' proxy and its login.
    THttpProxy Proxy;

    QString EndpointOf(bool newerService, bool test) const;
    // Empty when usable, else the reason in Polish.
    QString Check() const;

    // The HTTP client's set-up for a request of the gateway clients.
    THttpOptions HttpOptions() const;

    static TGatewaySettings Load(const TApliParams& params, ISecretStore& secrets);
};

// While set, every endpoint must be https on 127.0.0.1 (or localhost).
void RequireLoopbackEndpoints(bool on);
bool LoopbackEndpointsRequired();

} // namespace orv
