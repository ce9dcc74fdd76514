/*
 * Runs the HTTP client against loopback servers to check certificate verification, time and size
 * limits, redirects and proxy login. A test starts a server, usually gives it a handler that
 * scripts replies by request, and builds client options that trust the test CA. It then looks at
 * both ends: the reply the client reports, and the requests the server recorded, which show what
 * was really sent. Error texts are compared in Polish because they are part of the expected
 * result.
 */
#include "foundation/net/httpclient.h"

#include "support/httpsloopback.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace orv;
using namespace orv::testsupport;

namespace {

// One CA and certificate pair for the whole suite: key generation is the
// slow part.
class HttpClientTest : public ::testing::Test {
protected:
    // GoogleTest runs this before the first test of a suite. HttpClientRefusal inherits it and is
    // a suite of its own, so the certificates are made again there after the earlier teardown
    // deleted the first pair.
    static void SetUpTestSuite()
    {
        // The first certificate names the address the tests connect to; the second names a host
        // that address cannot match.
        s_good = new TestCertificates(MakeTestCertificates("IP:127.0.0.1"));
        s_wrongName = new TestCertificates(MakeTestCertificates("DNS:wrong.example"));
    }
    static void TearDownTestSuite()
    {
        delete s_good;
        delete s_wrongName;
    }

    // CaFile holds a path, not the certificate, so m_dir has to stay in place while a client may
    // read it. A further call in the same test writes the same ca.pem again.
    THttpOptions trusting(const TestCertificates& certs)
    {
        THttpOptions o;
        o.CaFile = QString::fromStdString(WriteTextFile(m_dir.filePath(QStringLiteral("ca.pem")).toStdString(), certs.caPem));
        o.ConnectTimeoutMs = 5000;
        o.ReplyTimeoutMs = 5000;
        // The total leaves room for a full connect wait and a full reply wait, 5000 + 5000 ms.
        o.TotalTimeoutMs = 10000;
        return o;
    }

    static QString url(const HttpsLoopbackServer& server, const std::string& path)
    {
        return QString::fromStdString(server.Url(path));
    }

    // GoogleTest builds a new fixture object for each test, so tests do not share this directory;
    // it is removed with the object.
    QTemporaryDir m_dir;
    static TestCertificates* s_good;
    static TestCertificates* s_wrongName;
};

TestCertificates* HttpClientTest::s_good = nullptr;
TestCertificates* HttpClientTest::s_wrongName = nullptr;

TEST_F(HttpClientTest, GetsAndPostsOverVerifiedTls)
{
    HttpsLoopbackServer server(s_good);
    ASSERT_TRUE(server.Start());
    server.SetHandler([](const RecordedRequest& r) {
        ScriptedReply reply;
        reply.headers = {{"X-Echo", r.method}};
        reply.body = r.method == "POST" ? "got:" + r.body : "hello";
        return reply;
    });
    TMainIdHTTP client;
    client.Options = trusting(*s_good);

    // The second entry carries a line break followed by what looks like another header, to see
    // whether it can reach the server as one.
    const THttpReply get = client.Get(url(server, "/a?x=1"), {"X-Extra: 1", "X-Bad: a\r\nX-Injected: 1"});
    ASSERT_TRUE(get.Ok()) << get.Error.toStdString();
    EXPECT_EQ(get.Status, 200);
    EXPECT_EQ(get.Body, "hello");
    // The server sent X-Echo, so looking it up in lower case shows that names match without regard
    // to case.
    EXPECT_EQ(get.Header("x-echo"), "GET");
    EXPECT_TRUE(get.Error.isEmpty());

    const THttpReply post = client.Post(url(server, "/soap"), "<a/>", "text/xml; charset=utf-8");
    ASSERT_TRUE(post.Ok()) << post.Error.toStdString();
    EXPECT_EQ(post.Body, "got:<a/>");

    const auto requests = server.Requests();
    // An assertion rather than an expectation, since the indexing below needs both entries: 0 is
    // the GET and 1 the POST.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/a?x=1");
    // The test sets neither User-Agent nor Accept, so these are the values the client sends by
    // itself.
    EXPECT_EQ(requests[0].Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(requests[0].Header("Accept"), "text/html, */*");
    EXPECT_EQ(requests[0].Header("X-Extra"), "1");
    // A header with a line break is dropped, not split into two.
    EXPECT_TRUE(requests[0].Header("X-Injected").empty());
    EXPECT_TRUE(requests[0].Header("Authorization").empty());
    EXPECT_EQ(requests[1].Header("Content-Type"), "text/xml; charset=utf-8");
}

struct RefusalCase {
    const char* name;
    bool wrongName;   // the certificate names another host
    bool trustCa;     // the client trusts the test CA
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from HttpClientTest.
class HttpClientRefusal : public HttpClientTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HttpClientRefusal, RefusesAServerItCannotVerify)
{
    const RefusalCase& c = GetParam();
    const TestCertificates& certs = c.wrongName ? *s_wrongName : *s_good;
    HttpsLoopbackServer server(&certs);
    ASSERT_TRUE(server.Start());
    TMainIdHTTP client;
    // The client trusts the CA of the certificate in use, so in the wrong_host_name case the name
    // is the one thing that does not fit.
    client.Options = trusting(certs);
    if (!c.trustCa)
        client.Options.CaFile.clear();
    const THttpReply reply = client.Get(url(server, "/"));
    // TransportOk is false because no HTTP reply was obtained, unlike an HTTP error status, which
    // leaves it true.
    EXPECT_FALSE(reply.TransportOk);
    EXPECT_FALSE(reply.Ok());
    EXPECT_TRUE(reply.Error.startsWith(QStringLiteral("Nie można potwierdzić tożsamości serwera 127.0.0.1")))
        << reply.Error.toStdString();
    // Verification has to fail during the handshake, before the request with its headers is sent;
    // an empty list proves that order.
    EXPECT_TRUE(server.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Tls, HttpClientRefusal,
                         ::testing::Values(RefusalCase{"wrong_host_name", true, true},
                                           RefusalCase{"untrusted_ca", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, EndsAReplyThatStallsOrGrowsTooLarge)
{
    HttpsLoopbackServer server(s_good);
    ASSERT_TRUE(server.Start());
    server.SetHandler([](const RecordedRequest& r) {
        ScriptedReply reply;
        if (r.target == "/hang")
            reply.hang = std::chrono::milliseconds(8000);
        else
            reply.body = std::string(1000, 'x');
        return reply;
    });
    TMainIdHTTP client;
    client.Options = trusting(*s_good);
    // The 1000 ms limit has to end a reply held back for 8000 ms, and the 100 byte limit has to
    // stop a body of 1000 bytes.
    client.Options.ReplyTimeoutMs = 1000;
    client.Options.MaxReplySize = 100;

    QElapsedTimer timer;
    timer.start();
    const THttpReply hang = client.Get(url(server, "/hang"));
    // The bound lies between the 1000 ms limit and the 8000 ms hang, with slack for a slow
    // machine.
    EXPECT_LT(timer.elapsed(), 6000);
    EXPECT_FALSE(hang.TransportOk);
    EXPECT_TRUE(hang.Error.startsWith(QStringLiteral("Serwer 127.0.0.1 nie odpowiedział w wyznaczonym czasie.")))
        << hang.Error.toStdString();

    const THttpReply big = client.Get(url(server, "/big"));
    EXPECT_FALSE(big.TransportOk);
    // A reply cut off by the size limit hands over no partial body that a caller could take for
    // the whole.
    EXPECT_TRUE(big.Body.isEmpty());
    EXPECT_EQ(big.Error, QStringLiteral("Odpowiedź serwera 127.0.0.1 jest zbyt duża."));
}

// A server that hangs on one connection still answers another at once, and
// one that drops the connection without a reply is a broken connection.
TEST_F(HttpClientTest, AnswersBesideAHangingConnectionAndReportsADroppedOne)
{
    HttpsLoopbackServer server(s_good);
    ASSERT_TRUE(server.Start());
    server.SetHandler([](const RecordedRequest& r) {
        ScriptedReply reply;
        if (r.target == "/hang")
            reply.hang = std::chrono::milliseconds(3000);
        reply.drop = r.target == "/drop";
        reply.body = "quick";
        return reply;
    });
    // The waiting thread writes this object, so the main thread may read it only after join().
    THttpReply hang;
    std::thread waiting([&] {
        TMainIdHTTP client;
        client.Options = trusting(*s_good);
        hang = client.Get(url(server, "/hang"));
    });
    // Waits up to 1000 × 5 ms, about five seconds, until the hanging request is recorded;
    // otherwise the quick one could arrive first and prove nothing. It also lets the first client
    // finish its handshake before trusting() writes ca.pem again.
    for (int i = 0; i < 1000 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    TMainIdHTTP client;
    client.Options = trusting(*s_good);
    QElapsedTimer timer;
    timer.start();
    const THttpReply quick = client.Get(url(server, "/quick"));
    // The bound is below the 3000 ms hang, so a server that handled connections one after another
    // would fail here.
    EXPECT_LT(timer.elapsed(), 2000) << "the hanging connection kept the next one waiting";
    EXPECT_TRUE(quick.Ok()) << quick.Error.toStdString();
    EXPECT_EQ(quick.Body, "quick");

    const THttpReply dropped = client.Get(url(server, "/drop"));
    EXPECT_FALSE(dropped.TransportOk);
    EXPECT_TRUE(dropped.Error.startsWith(QStringLiteral("Połączenie z serwerem 127.0.0.1 zostało przerwane.")))
        << dropped.Error.toStdString();
    // A std::thread destroyed while joinable ends the program. The checks since its start are
    // therefore EXPECT, not ASSERT, which would return before this line.
    waiting.join();
    EXPECT_FALSE(hang.TransportOk) << "a hang answers nothing";
    // One request each for /hang, /quick and /drop: the dropped one is recorded too, and the
    // client did not repeat it.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(HttpClientTest, ReportsAnHttpErrorAndFollowsRedirectsOnlyToHttps)
{
    // Built without a certificate, this server stands for the plain http address that a redirect
    // must not lead to.
    HttpsLoopbackServer plain;
    ASSERT_TRUE(plain.Start());
    HttpsLoopbackServer server(s_good);
    ASSERT_TRUE(server.Start());
    const std::string plainTarget = plain.Url("/downgraded");
    const std::string tlsTarget = server.Url("/final");
    server.SetHandler([&](const RecordedRequest& r) {
        ScriptedReply reply;
        if (r.target == "/fail") {
            reply.status = 500;
            reply.reason = "Internal Server Error";
        } else if (r.target == "/to-http") {
            reply.status = 302;
            reply.headers = {{"Location", plainTarget}};
        } else if (r.target == "/to-https") {
            reply.status = 302;
            reply.headers = {{"Location", tlsTarget}};
        } else {
            reply.body = "final";
        }
        return reply;
    });
    TMainIdHTTP client;
    client.Options = trusting(*s_good);

    const THttpReply failed = client.Get(url(server, "/fail"));
    // A status of 500 is a reply that arrived, so TransportOk holds while Ok() does not.
    EXPECT_TRUE(failed.TransportOk);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Status, 500);
    EXPECT_EQ(failed.Error, QStringLiteral("Serwer 127.0.0.1 odpowiedział błędem HTTP 500."));

    const THttpReply followed = client.Get(url(server, "/to-https"));
    ASSERT_TRUE(followed.Ok()) << followed.Error.toStdString();
    EXPECT_EQ(followed.Body, "final");

    const THttpReply downgraded = client.Get(url(server, "/to-http"));
    EXPECT_FALSE(downgraded.Ok());
    // The target is refused before a request goes out to it, so the plain server has seen nothing.
    EXPECT_TRUE(plain.Requests().empty());
    EXPECT_EQ(downgraded.Error, QStringLiteral("Serwer 127.0.0.1 przekierowuje żądanie pod adres, który nie jest adresem "
                                               "https. Przekierowania są dozwolone tylko na adresy https."));
}

TEST_F(HttpClientTest, SendsThroughTheUsersProxyWithItsLogin)
{
    HttpsLoopbackServer proxy;
    ASSERT_TRUE(proxy.Start());
    proxy.SetHandler([](const RecordedRequest& r) {
        ScriptedReply reply;
        // The first condition accepts whatever login is sent; its exact value is compared further
        // down. Without one, the Basic challenge tells the client which scheme to use.
        if (r.Header("Proxy-Authorization").empty()) {
            reply.status = 407;
            reply.reason = "Proxy Authentication Required";
            reply.headers = {{"Proxy-Authenticate", "Basic realm=\"p\""}};
        } else {
            reply.body = "via proxy";
        }
        return reply;
    });
    TWekt3LIBInternetSettings settings;
    settings.SetProxy(THTTPAddress::FromText(QStringLiteral("127.0.0.1:") + QString::number(proxy.Port())));
    settings.SetUseUserProxy(true);
    settings.SetUserName(QStringLiteral("jan"));
    settings.SetPassword(QStringLiteral("tajne"));
    auto client = MakeHttpClient(&settings, trusting(*s_good));

    // Names under .invalid do not resolve, so a reply can come only through the proxy. For an http
    // address the proxy gets the full URL as the request target, which the check below relies on.
    const THttpReply reply = client->Get(QStringLiteral("http://update.invalid/ask"));
    ASSERT_TRUE(reply.Ok()) << reply.Error.toStdString();
    EXPECT_EQ(reply.Body, "via proxy");
    const auto requests = proxy.Requests();
    ASSERT_FALSE(requests.empty());
    // The last request is examined because a client may ask once without a login and repeat after
    // the 407.
    EXPECT_EQ(requests.back().target, "http://update.invalid/ask");
    EXPECT_EQ(requests.back().Header("Proxy-Authorization"), "Basic " + QByteArray("jan:tajne").toBase64().toStdString());

    // Without a login the proxy's refusal is the answer: no dialog is registered.
    settings.SetUserName({});
    settings.SetPassword({});
    // THTTPAuth is one instance for the whole process, so this login is in reach of the client
    // made next.
    THTTPAuth::Instance().Remember(QStringLiteral("stale"), QStringLiteral("stale"));
    auto anonymous = MakeHttpClient(&settings, trusting(*s_good));
    EXPECT_TRUE(anonymous->SharedProxyLogin);
    // The remembered login of another proxy address was not taken.
    const THttpReply refused = anonymous->Get(QStringLiteral("http://update.invalid/ask"));
    EXPECT_FALSE(refused.Ok());
    // The 407 is kept as the status, but the message speaks of the proxy rather than of a general
    // HTTP error.
    EXPECT_EQ(refused.Status, 407);
    EXPECT_EQ(refused.Error, QStringLiteral("Serwer proxy odmówił dostępu (wymagane uwierzytelnienie)."));
    QString login;
    QString password;
    EXPECT_FALSE(THTTPAuth::Instance().Remembered(login, password));
}

} // namespace
