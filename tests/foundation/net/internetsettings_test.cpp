/*
 * Follows the internet settings from their stored text to the proxy of a finished HTTP client. The
 * tests cover splitting an address, writing and reading the text, keeping the password in a secret
 * store instead of the text, and choosing between the user's proxy, the system's and none. System
 * proxies come from environment variables and remembered logins from one process-wide object, so
 * tests that touch these put them back or clear them.
 */
#include "foundation/net/httpclient.h"
#include "foundation/net/internetsettings.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "foundation/text/encodings.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Sets one variable for a test's lifetime and puts the old value back.
class EnvVar {
public:
    // The initializers save the old value before the body changes it. A null QByteArray removes
    // the variable, which differs from setting it to an empty value.
    EnvVar(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Objects are destroyed in reverse order, so when several in one scope change the same
    // variable, the oldest value is restored last.
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept as given, so the name must outlive the object; string literals do.
    const char* m_name;
    QByteArray m_old;
    // Tells a variable that was not set from one that was set to nothing, as qgetenv returns an
    // empty array for both.
    bool m_had;
};

// No proxy variable of the desktop leaks into a test.
struct NoSystemProxy {
    // Empty braces make a null QByteArray, which unsets the variable. Names differ by case on
    // Unix, hence both spellings. This object has to come before an EnvVar that sets one of them,
    // or it would unset that value.
    EnvVar a{"https_proxy", {}}, b{"HTTPS_PROXY", {}}, c{"http_proxy", {}}, d{"HTTP_PROXY", {}},
        e{"all_proxy", {}}, f{"ALL_PROXY", {}};
};

// Finds no secret and refuses both storing and removing, leaving a fixed message as the last
// error.
class FailingSecretStore : public ISecretStore {
public:
    std::optional<QString> Lookup(const QString&) override { return std::nullopt; }
    bool Store(const QString&, const QString&) override { return fail(); }
    bool Remove(const QString&) override { return fail(); }

private:
    bool fail()
    {
        m_lastError = QStringLiteral("Odmowa zapisu.");
        return false;
    }
};

struct AddressCase {
    const char* name;
    const char* text;
    const char* host;
    const char* portText;
    quint16 port;
};

class HttpAddressText : public ::testing::TestWithParam<AddressCase> {};

// For "h1:81;h2:82" the host is h1, and the rest, "81;h2:82", is kept as port text. That is no
// number, so PortNumber() gives 0, as it does for 70000, which exceeds 65535. Keeping the port
// text unchanged lets Text() return the original.
TEST_P(HttpAddressText, SplitsAtTheFirstColonOnly)
{
    const AddressCase& c = GetParam();
    const THTTPAddress a = THTTPAddress::FromText(QString::fromUtf8(c.text));
    EXPECT_EQ(a.FAddress, QString::fromUtf8(c.host));
    EXPECT_EQ(a.FPort, QString::fromUtf8(c.portText));
    EXPECT_EQ(a.PortNumber(), c.port);
    EXPECT_EQ(a.Text(), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Proxy, HttpAddressText,
                         ::testing::Values(AddressCase{"host_and_port", "proxy.lan:8080", "proxy.lan", "8080", 8080},
                                           AddressCase{"host_alone", "proxy.lan", "proxy.lan", "", 0},
                                           AddressCase{"system_list", "h1:81;h2:82", "h1", "81;h2:82", 0},
                                           AddressCase{"port_too_big", "h:70000", "h", "70000", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InternetSettings, WritesItsTextInOrderWithThePasswordLineEmpty)
{
    TWekt3LIBInternetSettings s;
    s.SetWSDLLocation(QStringLiteral("https://ws/x.wsdl"));
    s.SetWSDLService(QStringLiteral("Svc"));
    s.SetWSDLPort(QStringLiteral("Port"));
    s.SetProxy(THTTPAddress::FromText(QStringLiteral("proxy:3128")));
    s.SetUserName(QStringLiteral("jan"));
    s.SetPassword(QStringLiteral("tajne"));
    s.SetUseUserProxy(true);
    s.SetIgnoreProxy(true);
    // The password was set but its line stays empty, since this text is saved where a secret does
    // not belong. UseUserProxy is still written as 1 although the getter below returns false, so
    // the user's choice survives IgnoreProxy.
    EXPECT_EQ(s.asString(), QStringLiteral("WSDLLocation=https://ws/x.wsdl\r\nWSDLService=Svc\r\nWSDLPort=Port\r\n"
                                           "Proxy=proxy:3128\r\nUserName=jan\r\nPassword=\r\n"
                                           "UseUserProxy=1\r\nIgnoreProxy=1\r\n"));
    // IgnoreProxy wins over the user's proxy.
    EXPECT_FALSE(s.UseUserProxy());
    EXPECT_FALSE(s.Proxy().FEnable);
    EXPECT_FALSE(MakeHttpClient(&s)->Proxy.Enabled);
}

TEST(InternetSettings, ReadsNamesWithoutCaseAndFlagsOnlyWhenExactlyOne)
{
    TWekt3LIBInternetSettings s;
    int changes = 0;
    s.OnChange = [&changes] { ++changes; };
    // Of two lines with the same name the first counts. "yes" is not exactly 1, so IgnoreProxy
    // stays off.
    s.SetAsString(QStringLiteral("proxy=first:1\r\nPROXY=second:2\r\nuseuserproxy=1\r\nIgnoreProxy=yes\r\n"));
    EXPECT_EQ(s.Proxy().FAddress, QStringLiteral("first"));
    EXPECT_TRUE(s.UseUserProxy());
    EXPECT_FALSE(s.IgnoreProxy());
    // Setting the whole text notifies once, not once per line.
    EXPECT_EQ(changes, 1);
    // A stored text that does not decode leaves everything empty.
    s.SetStoredText("not base64 at all!");
    EXPECT_TRUE(s.Proxy().FAddress.isEmpty());
    EXPECT_FALSE(s.UseUserProxy());
    // The text that failed to decode also counts as a change, because it emptied the settings.
    EXPECT_EQ(changes, 2);
}

TEST(InternetSettings, MovesAnOldStylePasswordIntoTheSecretStore)
{
    // This form holds the password in the text and has no IgnoreProxy line.
    const QByteArray oldStyle = TextToZBase64(QStringLiteral(
        "WSDLLocation=\r\nWSDLService=\r\nWSDLPort=\r\nProxy=p:8080\r\nUserName=jan\r\nPassword=stare\r\nUseUserProxy=1\r\n"));
    TApliParams params;
    params.SetParam(QString::fromLatin1(kInternetSettingsParam), QString::fromLatin1(oldStyle));
    TMemorySecretStore secrets;

    // The store is still empty, so the password can only come from the old text.
    TWekt3LIBInternetSettings s = LoadInternetSettings(params, secrets);
    EXPECT_EQ(s.Password(), QStringLiteral("stare"));
    auto client = MakeHttpClient(&s);
    EXPECT_TRUE(client->Proxy.Enabled);
    EXPECT_EQ(client->Proxy.Host, QStringLiteral("p"));
    EXPECT_EQ(client->Proxy.Port, 8080);
    EXPECT_EQ(client->Proxy.Password, QStringLiteral("stare"));

    ASSERT_TRUE(SaveInternetSettings(s, params, secrets));
    const QString stored = params.GetParam(QString::fromLatin1(kInternetSettingsParam)).toString();
    // The line breaks on both sides make sure that the line is there and holds nothing after the
    // equals sign.
    EXPECT_TRUE(ZBase64ToText(stored.toLatin1()).contains(QStringLiteral("\r\nPassword=\r\n")));
    EXPECT_EQ(secrets.Lookup(QString::fromLatin1(kProxyPasswordKey)), QStringLiteral("stare"));
    // Read back, the password comes from the store.
    EXPECT_EQ(MakeHttpClient(stored.toLatin1(), secrets)->Proxy.Password, QStringLiteral("stare"));

    // Emptied, it leaves the store too.
    s.SetPassword({});
    ASSERT_TRUE(SaveInternetSettings(s, params, secrets));
    // Saving an empty password removes the entry rather than storing an empty string.
    EXPECT_FALSE(secrets.Lookup(QString::fromLatin1(kProxyPasswordKey)).has_value());
}

TEST(InternetSettings, KeepsTheOldTextWhenTheSecretStoreRefuses)
{
    const QString before = QStringLiteral("stary tekst");
    TApliParams params;
    params.SetParam(QString::fromLatin1(kInternetSettingsParam), before);
    FailingSecretStore secrets;
    TWekt3LIBInternetSettings s;
    s.SetPassword(QStringLiteral("x"));
    QString error;
    EXPECT_FALSE(SaveInternetSettings(s, params, secrets, &error));
    EXPECT_EQ(error, QStringLiteral("Odmowa zapisu."));
    // The new text would have an empty password line, so replacing the old one after the store
    // refused could lose the password.
    EXPECT_EQ(params.GetParam(QString::fromLatin1(kInternetSettingsParam)).toString(), before);
}

TEST(InternetSettings, EmptySettingsUseTheSystemProxyWhenOneIsSet)
{
    NoSystemProxy clean;
    TMemorySecretStore secrets;
    EXPECT_FALSE(MakeHttpClient(QByteArrayView(), secrets)->Proxy.Enabled);

    // The value has a scheme, a login and a trailing slash; host and port have to be picked out of
    // it.
    EnvVar proxy("https_proxy", "http://user:pw@sys.proxy:3128/");
    auto client = MakeHttpClient(QByteArrayView(), secrets);
    EXPECT_TRUE(client->Proxy.Enabled);
    EXPECT_EQ(client->Proxy.Host, QStringLiteral("sys.proxy"));
    EXPECT_EQ(client->Proxy.Port, 3128);
    // The system proxy comes without a login of ours.
    EXPECT_TRUE(client->Proxy.UserName.isEmpty());
    EXPECT_TRUE(client->SharedProxyLogin);

    TWekt3LIBInternetSettings direct;
    direct.SetIgnoreProxy(true);
    EXPECT_FALSE(direct.IsSysProxy());
    // The variable is still set here, so it is IgnoreProxy that turns the proxy off.
    EXPECT_FALSE(MakeHttpClient(&direct)->Proxy.Enabled);
}

TEST(InternetSettings, ASecondClientForTheSameProxyReusesTheRememberedLogin)
{
    NoSystemProxy clean;
    // Without a scheme in front, host and port are still recognised.
    EnvVar proxy("http_proxy", "shared.proxy:8080");
    TMemorySecretStore secrets;
    auto first = MakeHttpClient(QByteArrayView(), secrets);
    // Remember is given no proxy address; the client made just before has already named
    // shared.proxy.
    THTTPAuth::Instance().Remember(QStringLiteral("ola"), QStringLiteral("pw"));
    auto second = MakeHttpClient(QByteArrayView(), secrets);
    EXPECT_EQ(second->Proxy.UserName, QStringLiteral("ola"));
    EXPECT_EQ(second->Proxy.Password, QStringLiteral("pw"));
    // Another proxy forgets it.
    EnvVar other("http_proxy", "other.proxy:8080");
    EXPECT_TRUE(MakeHttpClient(QByteArrayView(), secrets)->Proxy.UserName.isEmpty());
    // The object outlives the test, so a login left in it could reach a later one.
    THTTPAuth::Instance().Forget();
}

} // namespace
