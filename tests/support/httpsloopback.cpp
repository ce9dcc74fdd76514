/*
 * Makes short-lived test certificates and runs a small HTTP or HTTPS server on the loopback
 * address, which records requests and answers them from a handler. One thread accepts, and each
 * accepted connection gets its own thread, carries at most one request and is closed. m_lock
 * guards the handler, the requests and the handshake count; the connection list belongs to the
 * accepting thread until the destructor has joined it. One byte written to the pipe m_wake and
 * never read stops all threads that poll it. Start comes before Url, which needs the port.
 */
#include "support/httpsloopback.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace orv::testsupport {

namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("OpenSSL: ") + what); }

// The caller owns the key and frees it.
EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        fail("key");
    return key;
}

// The context names both certificates because some values are worked out from them: "hash" is
// taken from the public key of cert, so the key must be set before this call.
void addExt(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        fail("extension");
    // The certificate stores a copy, so ext is still ours to free. The -1 appends it at the end.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Leaves the issuer name, the extensions and the signature to the caller. The signature has to
// come last, since it covers all the rest.
X509* newCert(EVP_PKEY* key, const char* cn, long serial)
{
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago, so a clock that is slightly behind does not reject it, until a day
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    return cert;
}

template <typename Write>
std::string pemWith(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // data points into the memory of the BIO, so the bytes are copied before it is freed.
    std::string s(data, size_t(n));
    BIO_free(bio);
    return s;
}

std::string pemOf(X509* cert)
{
    return pemWith([cert](BIO* bio) { PEM_write_bio_X509(bio, cert); });
}

std::string pemOf(EVP_PKEY* key)
{
    return pemWith([key](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

// subjectAltName is in OpenSSL's configuration syntax, for example "DNS:localhost". Passing the
// certificate itself as issuer serves the self-signed case.
void addServerExts(X509* cert, X509* issuer, const std::string& subjectAltName)
{
    addExt(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
    addExt(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExt(cert, issuer, NID_ext_key_usage, "serverAuth");
    addExt(cert, issuer, NID_subject_alt_name, subjectAltName.c_str());
}

// Certificates of one authority need serial numbers of their own.
long serialNumber()
{
    // Starts at 2 because the authority made here has 1. The counter is atomic, so threads that
    // issue at the same time get different numbers.
    static std::atomic<long> next{2};
    return next++;
}

X509* readCert(BIO* bio) { return PEM_read_bio_X509(bio, nullptr, nullptr, nullptr); }

// The BIO reads straight from the string without copying it. The result is null when no
// certificate can be read, and otherwise belongs to the caller.
X509* readCert(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    X509* cert = readCert(bio);
    BIO_free(bio);
    return cert;
}

EVP_PKEY* readKey(const std::string& pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

std::string lower(std::string s)
{
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

// Both free functions accept null, so an object filled only halfway is cleaned up as well when a
// constructor throws.
struct TestAuthority::Keys {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ~Keys()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TestAuthority::TestAuthority() : m_keys(std::make_unique<Keys>())
{
    m_keys->key = newKey();
    m_keys->cert = newCert(m_keys->key, "ORVPI test CA", 1);
    X509* ca = m_keys->cert;
    // Issuer and subject are the same name, and the signature below is made with the certificate's
    // own key: this is a root.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExt(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExt(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExt(ca, ca, NID_subject_key_identifier, "hash");
    if (!X509_sign(ca, m_keys->key, EVP_sha256()))
        fail("sign CA");
}

TestAuthority::TestAuthority(const std::string& caPem, const std::string& caKeyPem) : m_keys(std::make_unique<Keys>())
{
    m_keys->cert = readCert(caPem);
    m_keys->key = readKey(caKeyPem);
    if (!m_keys->cert || !m_keys->key)
        fail("CA certificate or key");
}

TestAuthority::~TestAuthority() = default;

std::string TestAuthority::CaPem() const { return pemOf(m_keys->cert); }

// Issues a server certificate with a fresh key under this authority, so several servers can share
// one CA. The result holds the CA certificate, the server's certificate and the server's key; the
// authority's key stays here.
TestCertificates TestAuthority::Issue(const std::string& subjectAltName, const std::string& commonName) const
{
    EVP_PKEY* key = newKey();
    X509* cert = newCert(key, commonName.c_str(), serialNumber());
    X509* ca = m_keys->cert;
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    addServerExts(cert, ca, subjectAltName);
    // The outcome is only noted here, so that certificate and key are freed before fail() throws.
    const bool signedOk = X509_sign(cert, m_keys->key, EVP_sha256()) != 0;
    TestCertificates out{pemOf(ca), pemOf(cert), pemOf(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!signedOk)
        fail("sign server");
    return out;
}

TestCertificates MakeTestCertificates(const std::string& subjectAltName)
{
    // The authority lives for this one call, so two calls give certificates of unrelated
    // authorities. Servers that must share one need a TestAuthority and its Issue.
    return TestAuthority().Issue(subjectAltName);
}

TestCertificates MakeSelfSignedCertificates(const std::string& subjectAltName, const std::string& commonName)
{
    EVP_PKEY* key = newKey();
    X509* cert = newCert(key, commonName.c_str(), serialNumber());
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    addServerExts(cert, cert, subjectAltName);
    const bool signedOk = X509_sign(cert, key, EVP_sha256()) != 0;
    const std::string certPem = pemOf(cert);
    // The certificate is its own issuer, so the same PEM fills both the authority's place and the
    // server's.
    TestCertificates out{certPem, certPem, pemOf(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!signedOk)
        fail("sign self-signed");
    return out;
}

// Names are compared without regard to case and the first match wins. A missing header gives the
// same empty text as an empty one.
std::string RecordedRequest::Header(const std::string& name) const
{
    const std::string n = lower(name);
    for (const auto& [k, v] : headers) {
        if (lower(k) == n)
            return v;
    }
    return {};
}

struct HttpsLoopbackServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls()
    {
        if (ctx)
            SSL_CTX_free(ctx);
    }
};

namespace {

constexpr size_t kMaxConnections = 16;
// Serves both as the wait for each read and, divided by 1000, as the 5 seconds of the socket's own
// timeouts.
constexpr int kIoTimeoutMs = 5000;

// One accepted connection, plain or TLS, that waits for the client no
// longer than the time it is given and gives up as soon as the server stops.
class Channel {
public:
    // Borrows all three and closes none of them; serve() and the server do that.
    Channel(int fd, SSL* ssl, int wake) : m_fd(fd), m_ssl(ssl), m_wake(wake) {}

    // Reads what came; 0 or less when the client is gone, the time is up or
    // the server stops.
    int Read(char* buf, int n, int waitMs = kIoTimeoutMs)
    {
        // Bytes that OpenSSL has already decrypted no longer make the socket readable, so polling
        // for them would wait in vain. They are taken without a poll.
        if (!m_ssl || SSL_pending(m_ssl) == 0) {
            pollfd p[2] = {{m_wake, POLLIN, 0}, {m_fd, POLLIN, 0}};
            // The wake-up is looked at before the data, so a stopping server reads no further even
            // when the client keeps sending.
            if (::poll(p, 2, waitMs) <= 0 || p[0].revents || !p[1].revents)
                return -1;
        }
        return m_ssl ? SSL_read(m_ssl, buf, n) : int(::recv(m_fd, buf, size_t(n), 0));
    }

    // Goes on after partial writes and gives up silently at the first failure. It does not watch
    // the wake-up; the send timeout of the socket bounds the wait.
    void WriteAll(const std::string& s)
    {
        size_t done = 0;
        while (done < s.size()) {
            const int n = m_ssl ? SSL_write(m_ssl, s.data() + done, int(s.size() - done))
                                : int(::send(m_fd, s.data() + done, s.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return;
            done += size_t(n);
        }
    }

    // Until the time is up, the client gives up or the server stops; what
    // the client sends meanwhile is read and dropped.
    void Hold(std::chrono::milliseconds time)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + time;
        char buf[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            // Whole milliseconds are rounded down, so one is added: with 250.4 ms left the read
            // waits 251, past the end and not just short of it.
            if (left <= 0 || Read(buf, sizeof buf, int(left) + 1) <= 0)
                return;
        }
    }

private:
    int m_fd;
    SSL* m_ssl;
    int m_wake;
};

// The request line and headers of head (without the blank line).
RecordedRequest parseHead(const std::string& head)
{
    RecordedRequest req;
    size_t pos = head.find("\r\n");
    const std::string requestLine = head.substr(0, pos);
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = requestLine.find(' ', sp1 + 1);
    req.method = requestLine.substr(0, sp1);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target starts at 4 and has 6 - 3 - 1
    // = 2 characters.
    req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    while (pos != std::string::npos && pos < head.size()) {
        // pos stands on the CR LF in front of a line, so the line begins two further on. The last
        // line has no CR LF after it and runs to the end.
        const size_t next = head.find("\r\n", pos + 2);
        const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            // A value of spaces alone finds nothing to stop at and is erased whole.
            value.erase(0, value.find_first_not_of(' '));
            req.headers.emplace_back(line.substr(0, colon), value);
        }
        pos = next;
    }
    return req;
}

// A request read whole; false when the client sent no complete head.
bool readRequest(Channel& channel, RecordedRequest& req)
{
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    // The search runs before the size check, so a head completed by the latest read is still
    // found. A head that reaches 1 MiB without its blank line is given up.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos && data.size() < (1 << 20)) {
        const int n = channel.Read(buf, sizeof buf);
        if (n <= 0)
            break;
        data.append(buf, size_t(n));
    }
    if (headerEnd == std::string::npos)
        return false;
    req = parseHead(data.substr(0, headerEnd));
    // Without the header the text is empty and the length 0, so the body ends up empty.
    const size_t length = size_t(std::strtoul(req.Header("Content-Length").c_str(), nullptr, 10));
    // The reads above may have gone past the head, so the first part of the body can already be
    // here.
    req.body = data.substr(headerEnd + 4);
    while (req.body.size() < length && req.body.size() < (64u << 20)) {
        const int n = channel.Read(buf, sizeof buf);
        // A body cut short still counts as a request and is recorded with the bytes that came.
        if (n <= 0)
            break;
        req.body.append(buf, size_t(n));
    }
    if (req.body.size() > length)
        req.body.resize(length);
    return true;
}

std::string replyText(const ScriptedReply& reply)
{
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [k, v] : reply.headers)
        out += k + ": " + v + "\r\n";
    // Length and closing are added here for each reply, so a handler should not set these headers
    // itself. Closing fits a connection that carries one request.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += reply.body;
    return out;
}

} // namespace

// Without certificates the server speaks plain HTTP, and m_tls stays null as the sign of it. Until
// SetHandler is called the answer is a default ScriptedReply.
HttpsLoopbackServer::HttpsLoopbackServer(const TestCertificates* certificates)
{
    m_handler = [](const RecordedRequest&) { return ScriptedReply(); };
    if (!certificates)
        return;
    m_tls = std::make_unique<Tls>();
    m_tls->ctx = SSL_CTX_new(TLS_server_method());
    if (!m_tls->ctx)
        fail("server context");
    EVP_PKEY* key = readKey(certificates->serverKeyPem);
    // The context takes a reference of its own, so the key can be freed at once; the same holds
    // for the certificate below.
    const bool keyOk = key && SSL_CTX_use_PrivateKey(m_tls->ctx, key) == 1;
    EVP_PKEY_free(key);
    // The server's certificate first, then the chain it sends with it.
    BIO* bio = BIO_new_mem_buf(certificates->serverCertPem.data(), int(certificates->serverCertPem.size()));
    X509* cert = readCert(bio);
    bool certOk = cert && SSL_CTX_use_certificate(m_tls->ctx, cert) == 1;
    X509_free(cert);
    while (X509* chain = readCert(bio)) {
        // On success the context takes over the chain certificate, so it is freed here only on
        // failure.
        if (SSL_CTX_add0_chain_cert(m_tls->ctx, chain) != 1) {
            X509_free(chain);
            certOk = false;
        }
    }
    BIO_free(bio);
    // The loop ends when a read finds no further certificate, and that leaves an error in
    // OpenSSL's queue. It is cleared so that it can't be taken for the failure of a later call.
    ERR_clear_error();
    if (!keyOk || !certOk || SSL_CTX_check_private_key(m_tls->ctx) != 1)
        fail("server certificate");
}

HttpsLoopbackServer::~HttpsLoopbackServer()
{
    // Skipped when Start was never called or failed. The accepting thread is joined first because
    // it alone changes m_connections while it runs.
    if (m_thread.joinable()) {
        const char c = 'q';
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
        m_thread.join();
    }
    // The wake-up stays readable: every connection sees it and ends.
    for (auto& c : m_connections)
        c->thread.join();
    // Closed last, since the connection threads poll m_wake[0] until they are joined.
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// On failure gives false and the system's reason; descriptors opened so far are left to the
// destructor.
bool HttpsLoopbackServer::Start(std::string* error)
{
    auto failed = [error](const char* what) {
        if (error)
            *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // OpenSSL writes to a socket the client may have closed mid-handshake:
    // that must end the connection, not the test program.
    ::signal(SIGPIPE, SIG_IGN);
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return failed("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never beyond this machine
    // Port 0 lets the system choose a free one, which getsockname reads back below, so servers
    // running side by side don't collide.
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return failed("bind");
    if (::listen(m_listen, 16) != 0)
        return failed("listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return failed("pipe");
    m_thread = std::thread([this] { run(); });
    return true;
}

// path is put straight after the port, so it must begin with a slash.
std::string HttpsLoopbackServer::Url(const std::string& path) const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

// Holds for requests answered from now on. One already being answered works with its own copy of
// the old handler.
void HttpsLoopbackServer::SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler)
{
    std::lock_guard lock(m_lock);
    m_handler = std::move(handler);
}

std::vector<RecordedRequest> HttpsLoopbackServer::Requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

int HttpsLoopbackServer::FailedHandshakes() const
{
    std::lock_guard lock(m_lock);
    return m_failedHandshakes;
}

void HttpsLoopbackServer::joinFinished()
{
    // The test joins the thread as a side effect. That works because remove_if asks once for each
    // element, and each joined one is erased.
    auto finished = [](const std::unique_ptr<Connection>& c) {
        if (!c->done)
            return false;
        c->thread.join();
        return true;
    };
    m_connections.erase(std::remove_if(m_connections.begin(), m_connections.end(), finished), m_connections.end());
}

void HttpsLoopbackServer::run()
{
    for (;;) {
        joinFinished();
        // At the bound the next client waits in the backlog until one ends.
        const bool room = m_connections.size() < kMaxConnections;
        // With 16 connections the listening socket is not watched, and the poll returns after 20
        // ms so that ended ones are joined and make room. With room it waits without limit.
        pollfd fds[2] = {{m_wake[0], POLLIN, 0}, {m_listen, short(room ? POLLIN : 0), 0}};
        if (::poll(fds, 2, room ? -1 : 20) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        if (!(fds[1].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // These bound the TLS handshake, which does not poll the wake-up: a client that connects
        // and stays silent holds its thread for about 5 seconds and not for ever.
        timeval tv{kIoTimeoutMs / 1000, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        auto connection = std::make_unique<Connection>();
        // The pointer stays good when the list grows, because the list moves only the owning
        // pointers, not the objects.
        Connection* c = connection.get();
        c->thread = std::thread([this, fd, c] {
            serve(fd);
            ::close(fd);
            // Set as the last act of the thread, after the socket is closed, so the join that
            // follows has next to nothing to wait for.
            c->done = true;
        });
        m_connections.push_back(std::move(connection));
    }
}

void HttpsLoopbackServer::serve(int fd)
{
    SSL* ssl = nullptr;
    if (m_tls) {
        ssl = SSL_new(m_tls->ctx);
        SSL_set_fd(ssl, fd);
        // A client that refuses the certificate ends up here: it is counted, but no request is
        // recorded.
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            ERR_clear_error();
            std::lock_guard lock(m_lock);
            ++m_failedHandshakes;
            return;
        }
    }
    Channel channel(fd, ssl, m_wake[0]);
    RecordedRequest req;
    bool dropped = false;
    if (readRequest(channel, req)) {
        std::function<ScriptedReply(const RecordedRequest&)> handler;
        {
            std::lock_guard lock(m_lock);
            // Recorded before the answer is made, so a test that has its reply is sure to find the
            // request in Requests().
            m_requests.push_back(req);
            handler = m_handler;
        }
        // Called without the lock, so a handler may itself use Requests or SetHandler. It can
        // therefore run on several threads at once and must guard its own state.
        const ScriptedReply reply = handler(req);
        // A dropped connection is closed below without a word, as one that broke.
        dropped = reply.drop;
        // After the hold nothing is sent: the client waits and then sees the connection close. A
        // drop takes precedence over a hang.
        if (!reply.drop && reply.hang.count() > 0)
            channel.Hold(reply.hang);
        else if (!reply.drop)
            channel.WriteAll(replyText(reply));
    }
    if (ssl) {
        // The shutdown tells the client that the stream ended on purpose. A dropped connection
        // leaves it out, so the client sees it break off.
        if (!dropped)
            SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ERR_clear_error();
}

std::string WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good() ? path : std::string();
}

} // namespace orv::testsupport
