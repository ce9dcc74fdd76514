/*
 * Supplies the gateway clients' addresses, namespaces, time-outs and proxy. Load starts from the
 * struct's defaults and overwrites only what the parameters store holds in usable form; it does
 * not validate, which is left to Check, called by the curl transport at each post. HttpOptions
 * turns the result into the HTTP client's options, and EndpointOf picks the address for a request.
 */
#include "efiling/soap/gatewaysettings.h"

#include "foundation/net/internetsettings.h"
#include "foundation/settings/apliparams.h"

#include <QUrl>

#include <atomic>

namespace orv {

namespace {
std::atomic<bool> g_loopbackOnly{false};
const QString kSection = QStringLiteral("eDeklaracje");

bool isLoopback(const QUrl& u) {
    // Only these two spellings match; under the loopback rule even ::1 is refused.
    const QString h = u.host().toLower();
    return h == u"127.0.0.1" || h == u"localhost";
}
} // namespace

void RequireLoopbackEndpoints(bool on) { g_loopbackOnly = on; }
bool LoopbackEndpointsRequired() { return g_loopbackOnly; }

QString TGatewaySettings::EndpointOf(bool newerService, bool test) const {
    if (newerService)
        return test ? UbdTest : UbdProduction;
    return test ? GateTest : GateProduction;
}

QString TGatewaySettings::Check() const {
    // All four addresses are checked, whichever one the request uses, so one bad address stops
    // every request.
    for (const QString& e : {GateProduction, GateTest, UbdProduction, UbdTest}) {
        const QUrl u(e);
        if (!u.isValid() || u.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
            return QStringLiteral("Adres usługi e-Deklaracje \"%1\" nie jest adresem https.").arg(e);
        if (g_loopbackOnly && !isLoopback(u))
            return QStringLiteral("Adres usługi e-Deklaracje \"%1\" jest poza komputerem; w testach dozwolony jest tylko 127.0.0.1.").arg(e);
    }
    if (ConnectTimeout <= 0 || ReplyTimeout <= 0)
        return QStringLiteral("Czas oczekiwania na połączenie i na odpowiedź musi być dodatni.");
    return {};
}

THttpOptions TGatewaySettings::HttpOptions() const {
    THttpOptions o = DefaultHttpOptions();
    o.ConnectTimeoutMs = long(ConnectTimeout) * 1000;
    o.ReplyTimeoutMs = long(ReplyTimeout) * 1000;
    // The whole exchange may take both waits together: the defaults 30 and 120 give 150,000 ms.
    o.TotalTimeoutMs = long(ConnectTimeout + ReplyTimeout) * 1000;
    // An empty CaFile leaves the value from the default options in place.
    if (!CaFile.isEmpty())
        o.CaFile = CaFile;
    return o;
}

TGatewaySettings TGatewaySettings::Load(const TApliParams& params, ISecretStore& secrets) {
    TGatewaySettings s;
    TWekt3LIBInternetSettings internet = LoadInternetSettings(params, secrets);
    if (const auto client = MakeHttpClient(&internet))
        s.Proxy = client->Proxy;
    auto text = [&](const char* key, QString& into) {
        const QVariant v = params.GetValues(kSection, QString::fromLatin1(key));
        // A missing or empty value keeps the default, so a stored empty string cannot blank an
        // address.
        if (v.isValid() && !v.toString().isEmpty())
            into = v.toString();
    };
    auto number = [&](const char* key, int& into) {
        bool ok = false;
        const int n = params.GetValues(kSection, QString::fromLatin1(key)).toInt(&ok);
        // Text that is no number, zero and negatives keep the default: "0" leaves ConnectTimeout
        // at 30, "45" sets it to 45.
        if (ok && n > 0)
            into = n;
    };
    text("BramkaProdukcja", s.GateProduction);
    text("BramkaTest", s.GateTest);
    text("UBDProdukcja", s.UbdProduction);
    text("UBDTest", s.UbdTest);
    text("UBDNamespace", s.UbdNamespace);
    text("PodpisNamespace", s.SignatureNamespace);
    text("TypyNamespace", s.TypesNamespace);
    text("StronaUPO", s.UPOPage);
    text("SerwisHost", s.ServiceHost);
    text("CAFile", s.CaFile);
    text("ModulPKCS11", s.TokenModule);
    number("ConnectTimeout", s.ConnectTimeout);
    number("ReplyTimeout", s.ReplyTimeout);
    return s;
}

} // namespace orv
