#pragma once
// A small HTTP(S) server for tests: listens on 127.0.0.1 only (an ephemeral
// port), serves several connections at once (a thread each, a bounded
// number), answers each request with a reply the test scripts and records
// what it received. Its certificates are made at test time: a
// TestAuthority issues server certificates for the names a test asks for
// (a wrong name proves the client checks the host), MakeTestCertificates
// gives each pair an authority of its own, and a self-signed certificate
// proves the client checks who issued it.
//
// Link the target orvpi_testsupport; include "support/httpsloopback.h".
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orv::testsupport {

struct TestCertificates {
    std::string caPem;          // what a client trusts to accept the server
    std::string serverCertPem;  // the server's certificate, then any chain
    std::string serverKeyPem;
};

// A certificate authority for tests, made fresh or read from PEM text (its
// certificate and its private key). Throws std::runtime_error when OpenSSL
// fails.
class TestAuthority {
public:
    TestAuthority();
    TestAuthority(const std::string& caPem, const std::string& caKeyPem);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    std::string CaPem() const;
    // A server certificate for subjectAltName in OpenSSL's form:
    // "IP:127.0.0.1", "DNS:wrong.example", or several joined by commas.
    TestCertificates Issue(const std::string& subjectAltName, const std::string& commonName = "ORVPI test server") const;

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};

// A server certificate with an authority of its own.
TestCertificates MakeTestCertificates(const std::string& subjectAltName);
// A server certificate that signs itself: no client trusts it unless told
// to (its caPem is the certificate itself).
TestCertificates MakeSelfSignedCertificates(const std::string& subjectAltName, const std::string& commonName);

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query as sent
    HeaderList headers;
    std::string body;
    std::string Header(const std::string& name) const;  // case ignored
};

struct ScriptedReply {
    int status = 200;
    std::string reason = "OK";
    HeaderList headers;
    std::string body;
    // Holds the connection open without a reply for this long (a hang).
    std::chrono::milliseconds hang{0};
    // Closes the connection without a reply (a lost connection).
    bool drop = false;
};

class HttpsLoopbackServer {
public:
    // Without certificates the server speaks plain HTTP. Throws
    // std::runtime_error when the certificate or key cannot be used.
    explicit HttpsLoopbackServer(const TestCertificates* certificates = nullptr);
    ~HttpsLoopbackServer();
    HttpsLoopbackServer(const HttpsLoopbackServer&) = delete;
    HttpsLoopbackServer& operator=(const HttpsLoopbackServer&) = delete;

    // Binds and starts the thread; false (with a reason) when it cannot.
    bool Start(std::string* error = nullptr);
    int Port() const { return m_port; }
    // "https://127.0.0.1:<port>" + path (or http:// for a plain server).
    std::string Url(const std::string& path) const;

    // Every request gets this handler's reply; default 200 with an empty
    // body. Connections served at once call it at once.
    void SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);
    std::vector<RecordedRequest> Requests() const;
    // TLS handshakes the client broke off (it did not trust the server).
    int FailedHandshakes() const;

private:
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void run();
    void joinFinished();
    void serve(int fd);

    struct Tls;
    std::unique_ptr<Tls> m_tls;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    std::vector<std::unique_ptr<Connection>> m_connections;  // the accepting thread's own
    mutable std::mutex m_lock;
    std::function<ScriptedReply(const RecordedRequest&)> m_handler;
    std::vector<RecordedRequest> m_requests;
    int m_failedHandshakes = 0;
};

// Writes text to a file; the path, empty on failure.
std::string WriteTextFile(const std::string& path, const std::string& text);

} // namespace orv::testsupport
