/*
 * Keeps the connection settings as text lines, converts them to and from their stored form and
 * finds the system proxy in the environment. Loading runs from the parameter through SetStoredText
 * to SetAsString, then fills a missing password from the secret store. Saving goes the other way,
 * and puts the password into the secret store before it touches the parameter.
 */
#include "foundation/net/internetsettings.h"

#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "foundation/text/encodings.h"

#include <QRegularExpression>
#include <QStringList>

namespace orv {

QString THTTPAddress::Text() const
{
    return FPort.isEmpty() ? FAddress : FAddress + QLatin1Char(':') + FPort;
}

// "host:80:81" gives the address "host" and the port "80:81", which PortNumber then turns into 0.
THTTPAddress THTTPAddress::FromText(const QString& text)
{
    THTTPAddress a;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        a.FAddress = text;
    } else {
        a.FAddress = text.left(colon);
        a.FPort = text.mid(colon + 1);
    }
    return a;
}

quint16 THTTPAddress::PortNumber() const
{
    bool ok = false;
    const uint port = FPort.trimmed().toUInt(&ok);
    // Surrounding blanks are accepted, so " 8080 " gives 8080, while "abc", an empty port and
    // 70000 all give 0.
    return ok && port <= 65535 ? static_cast<quint16>(port) : 0;
}

THTTPAddress TWekt3LIBInternetSettings::Proxy() const
{
    THTTPAddress p = FProxy;
    // FEnable is worked out on the copy because the flag setters do not update the one in FProxy.
    p.FEnable = UseUserProxy();
    return p;
}

THTTPAddress TWekt3LIBInternetSettings::SysProxy()
{
    // The environment is read again on each call, so the result follows changes made while the
    // program runs.
    FSysProxy = SystemProxy();
    FProxy.FEnable = UseUserProxy();
    return FSysProxy;
}

bool TWekt3LIBInternetSettings::IsSysProxy()
{
    return !IgnoreProxy() && !UseUserProxy() && SysProxy().FEnable;
}

QString TWekt3LIBInternetSettings::asString() const
{
    const QString crlf = QStringLiteral("\r\n");
    QString s = QStringLiteral("WSDLLocation=") + FWSDLLocation + crlf + QStringLiteral("WSDLService=") +
                FWSDLService + crlf + QStringLiteral("WSDLPort=") + FWSDLPort + crlf + QStringLiteral("Proxy=") +
                FProxy.Text() + crlf + QStringLiteral("UserName=") + FUserName + crlf +
                QStringLiteral("Password=") + crlf;
    // The raw flag is written, not UseUserProxy(), so the user's choice survives a save made while
    // IgnoreProxy is on. A flag that is off gets no line, and SetAsString reads a missing line as
    // off.
    if (FUseUserProxy)
        s += QStringLiteral("UseUserProxy=1") + crlf;
    if (FIgnoreProxy)
        s += QStringLiteral("IgnoreProxy=1") + crlf;
    return s;
}

void TWekt3LIBInternetSettings::SetAsString(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The first line with the name wins, and only its first "=" separates, so "Proxy=a=b" gives
    // "a=b". A missing name gives an empty text, so no earlier value survives a read.
    auto value = [&lines](const QString& name) {
        for (const QString& line : lines) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1);
        }
        return QString();
    };
    FWSDLLocation = value(QStringLiteral("WSDLLocation"));
    FWSDLService = value(QStringLiteral("WSDLService"));
    FWSDLPort = value(QStringLiteral("WSDLPort"));
    FProxy = THTTPAddress::FromText(value(QStringLiteral("Proxy")));
    FUserName = value(QStringLiteral("UserName"));
    FPassword = value(QStringLiteral("Password"));
    FUseUserProxy = value(QStringLiteral("UseUserProxy")) == QLatin1String("1");
    FIgnoreProxy = value(QStringLiteral("IgnoreProxy")) == QLatin1String("1");
    FProxy.FEnable = UseUserProxy();
    if (OnChange)
        OnChange();
}

QByteArray TWekt3LIBInternetSettings::StoredText() const { return TextToZBase64(asString()); }

void TWekt3LIBInternetSettings::SetStoredText(QByteArrayView stored) { SetAsString(ZBase64ToText(stored)); }

THTTPAddress SystemProxy()
{
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        QString v = qEnvironmentVariable(name).trimmed();
        if (v.isEmpty())
            continue;
        // Scheme and login must go before FromText, which would split at their colon. The last "@"
        // is used because a password may hold one: "me:a@b@cache:3128/" becomes "cache:3128".
        const qsizetype scheme = v.indexOf(QStringLiteral("://"));
        if (scheme >= 0)
            v = v.mid(scheme + 3);
        const qsizetype at = v.lastIndexOf(QLatin1Char('@'));
        if (at >= 0)
            v = v.mid(at + 1);
        while (v.endsWith(QLatin1Char('/')))
            v.chop(1);
        THTTPAddress a = THTTPAddress::FromText(v);
        a.FEnable = !a.FAddress.isEmpty();
        return a;
    }
    return {};
}

TWekt3LIBInternetSettings InternetSettingsFromStored(QByteArrayView stored, ISecretStore& secrets)
{
    TWekt3LIBInternetSettings s;
    s.SetStoredText(stored);
    if (s.Password().isEmpty())
        s.SetPassword(secrets.Lookup(QString::fromLatin1(kProxyPasswordKey)).value_or(QString()));
    return s;
}

TWekt3LIBInternetSettings LoadInternetSettings(const TApliParams& params, ISecretStore& secrets)
{
    return InternetSettingsFromStored(params.GetParam(QString::fromLatin1(kInternetSettingsParam)).toString().toLatin1(),
                                      secrets);
}

bool SaveInternetSettings(const TWekt3LIBInternetSettings& settings, TApliParams& params, ISecretStore& secrets,
                          QString* error)
{
    const QString key = QString::fromLatin1(kProxyPasswordKey);
    // An empty password removes the stored one; otherwise the next load would bring the old
    // password back.
    const bool ok = settings.Password().isEmpty() ? secrets.Remove(key) : secrets.Store(key, settings.Password());
    if (!ok) {
        if (error)
            *error = secrets.LastError();
        return false;
    }
    params.SetParam(QString::fromLatin1(kInternetSettingsParam), QString::fromLatin1(settings.StoredText()));
    return true;
}

} // namespace orv
