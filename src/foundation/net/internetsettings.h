#pragma once
// The connection settings of every outgoing HTTP request: the proxy choice
// (none, the user's own, or the system's), the proxy login and the three
// web-service names the e-filing clients carry.
//
// They travel as one text of "Name=value" lines (asString), stored in the
// parameter "Internet_Settings" as UTF-16LE, zlib and Base64. The proxy
// password never goes into that text: its "Password=" line is written
// empty and the password lives in the secret store. A stored text that
// still carries a password is read as before; the next save moves it.
//
// Errors: a stored text that does not decode gives empty settings.
#include <QByteArray>
#include <QString>

#include <functional>

namespace orv {

class ISecretStore;
class TApliParams;

struct THTTPAddress {
    QString FPort;
    QString FAddress;
    bool FEnable = false;

    // FAddress + ":" + FPort, or FAddress alone without a port.
    QString Text() const;
    // Split at the first ":" only.
    static THTTPAddress FromText(const QString& text);
    // The port as a number, 0 when it is not one.
    quint16 PortNumber() const;
};

// The parameter that holds the stored text, and the secret store key of
// the proxy password.
inline constexpr const char* kInternetSettingsParam = "Internet_Settings";
inline constexpr const char* kProxyPasswordKey = "Internet_Settings/ProxyPassword";

class TWekt3LIBInternetSettings {
public:
    QString WSDLLocation() const { return FWSDLLocation; }
    void SetWSDLLocation(const QString& v) { FWSDLLocation = v; }
    QString WSDLService() const { return FWSDLService; }
    void SetWSDLService(const QString& v) { FWSDLService = v; }
    QString WSDLPort() const { return FWSDLPort; }
    void SetWSDLPort(const QString& v) { FWSDLPort = v; }

    // FProxy with FEnable set to UseUserProxy().
    THTTPAddress Proxy() const;
    void SetProxy(const THTTPAddress& proxy) { FProxy = proxy; }
    QString UserName() const { return FUserName; }
    void SetUserName(const QString& v) { FUserName = v; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString& v) { FPassword = v; }
    // The user's proxy is chosen and a direct connection is not forced.
    bool UseUserProxy() const { return FUseUserProxy && !FIgnoreProxy; }
    void SetUseUserProxy(bool v) { FUseUserProxy = v; }
    bool IgnoreProxy() const { return FIgnoreProxy; }
    void SetIgnoreProxy(bool v) { FIgnoreProxy = v; }
    // The desktop's proxy (see SystemProxy); refreshes FProxy.FEnable.
    THTTPAddress SysProxy();
    bool IsSysProxy();

    // The settings text; "Password=" always empty (the password is kept in
    // the secret store).
    QString asString() const;
    // Reads a settings text, then fires OnChange. Keeps a password found in
    // its "Password=" line: that is an old-style text.
    void SetAsString(const QString& text);
    // The stored form (UTF-16LE, zlib level 9, Base64) and its reading.
    QByteArray StoredText() const;
    void SetStoredText(QByteArrayView stored);

    std::function<void()> OnChange;

private:
    QString FWSDLLocation;
    QString FWSDLService;
    QString FWSDLPort;
    THTTPAddress FProxy;
    QString FUserName;
    QString FPassword;
    bool FUseUserProxy = false;
    THTTPAddress FSysProxy;
    bool FIgnoreProxy = false;
};

// The system proxy of the desktop: the https_proxy / HTTPS_PROXY,
// http_proxy / HTTP_PROXY, all_proxy / ALL_PROXY variables, first set
// wins, scheme, login and trailing "/" dropped. None set: disabled.
THTTPAddress SystemProxy();

// Settings from a stored text, the password from the secret store when the
// text carries none (an old-style password wins until the next save).
TWekt3LIBInternetSettings InternetSettingsFromStored(QByteArrayView stored, ISecretStore& secrets);
// The same from the parameter "Internet_Settings".
TWekt3LIBInternetSettings LoadInternetSettings(const TApliParams& params, ISecretStore& secrets);
// Writes the text into the parameter and the password into the secret
// store (removed there when empty). False, with the store's Polish text in
// error, when the secret store refused; the parameter is then not changed,
// so an old-style password is not lost.
bool SaveInternetSettings(const TWekt3LIBInternetSettings& settings, TApliParams& params, ISecretStore& secrets,
                          QString* error = nullptr);

} // namespace orv
