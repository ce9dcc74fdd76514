#pragma once
// A small HTTP(S) server for tests: listens on 127.0.0.1 only (an ephemeral
// port), answers each request with a reply the test scripts and records
// what it received. Its certificate is made at test time by
// MakeTestCertificates: a throw-away CA and a server certificate it issues
// for the names the test asks for (a wrong name proves the client checks
// the host).
//
// Link the target orvpi_testsupport; include "support/httpsloopback.h".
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
    std::string caPem;
    std::string serverCertPem;
    std::string serverKeyPem;
};

// subjectAltName in OpenSSL's form: "IP:127.0.0.1", "DNS:wrong.example".
// Throws std::runtime_error when OpenSSL fails.
TestCertificates MakeTestCertificates(const std::string& subjectAltName);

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
};

class HttpsLoopbackServer {
public:
    // Without certificates the server speaks plain HTTP.
    explicit HttpsLoopbackServer(const TestCertificates* certificates = nullptr);
    ~HttpsLoopbackServer();
    HttpsLoopbackServer(const HttpsLoopbackServer&) = delete;
    HttpsLoopbackServer& operator=(const HttpsLoopbackServer&) = delete;

    // Binds and starts the thread; false (with a reason) when it cannot.
    bool Start(std::string* error = nullptr);
    int Port() const { return m_port; }
    // "https://127.0.0.1:<port>" + path (or http:// for a plain server).
    std::string Url(const std::string& path) const;

    // Every request gets this handler's reply; default 200 with an empty body.
    void SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);
    std::vector<RecordedRequest> Requests() const;
    // TLS handshakes the client broke off (it did not trust the server).
    int FailedHandshakes() const;

private:
    void run();
    void serve(int fd);

    struct Tls;
    std::unique_ptr<Tls> m_tls;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::function<ScriptedReply(const RecordedRequest&)> m_handler;
    std::vector<RecordedRequest> m_requests;
    int m_failedHandshakes = 0;
};

// Writes text to a file; the path, empty on failure.
std::string WriteTextFile(const std::string& path, const std::string& text);

} // namespace orv::testsupport
