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
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace orv::testsupport {

namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("OpenSSL: ") + what); }

EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        fail("key");
    return key;
}

void addExt(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        fail("extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* newCert(EVP_PKEY* key, const char* cn, long serial)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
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

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

TestCertificates MakeTestCertificates(const std::string& subjectAltName)
{
    EVP_PKEY* caKey = newKey();
    X509* ca = newCert(caKey, "ORVPI test CA", 1);
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExt(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExt(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExt(ca, ca, NID_subject_key_identifier, "hash");
    if (!X509_sign(ca, caKey, EVP_sha256()))
        fail("sign CA");

    EVP_PKEY* key = newKey();
    X509* cert = newCert(key, "ORVPI test server", 2);
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    addExt(cert, ca, NID_basic_constraints, "critical,CA:FALSE");
    addExt(cert, ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExt(cert, ca, NID_ext_key_usage, "serverAuth");
    addExt(cert, ca, NID_subject_alt_name, subjectAltName.c_str());
    if (!X509_sign(cert, caKey, EVP_sha256()))
        fail("sign server");

    TestCertificates out{pemOf(ca), pemOf(cert), pemOf(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(caKey);
    return out;
}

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

HttpsLoopbackServer::HttpsLoopbackServer(const TestCertificates* certificates)
{
    m_handler = [](const RecordedRequest&) { return ScriptedReply(); };
    if (!certificates)
        return;
    m_tls = std::make_unique<Tls>();
    m_tls->ctx = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(certificates->serverCertPem.data(), int(certificates->serverCertPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(certificates->serverKeyPem.data(), int(certificates->serverKeyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    if (!cert || !key || SSL_CTX_use_certificate(m_tls->ctx, cert) != 1 || SSL_CTX_use_PrivateKey(m_tls->ctx, key) != 1)
        fail("server certificate");
    X509_free(cert);
    EVP_PKEY_free(key);
}

HttpsLoopbackServer::~HttpsLoopbackServer()
{
    if (m_thread.joinable()) {
        const char c = 'q';
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
        m_thread.join();
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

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
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return failed("bind");
    if (::listen(m_listen, 8) != 0)
        return failed("listen");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return failed("pipe");
    m_thread = std::thread([this] { run(); });
    return true;
}

std::string HttpsLoopbackServer::Url(const std::string& path) const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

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

void HttpsLoopbackServer::run()
{
    for (;;) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        serve(fd);
        ::close(fd);
    }
}

void HttpsLoopbackServer::serve(int fd)
{
    SSL* ssl = nullptr;
    if (m_tls) {
        ssl = SSL_new(m_tls->ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            ERR_clear_error();
            std::lock_guard lock(m_lock);
            ++m_failedHandshakes;
            return;
        }
    }
    auto readSome = [&](char* buf, int n) -> int {
        return ssl ? SSL_read(ssl, buf, n) : int(::recv(fd, buf, size_t(n), 0));
    };
    auto writeAll = [&](const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            const int n = ssl ? SSL_write(ssl, s.data() + done, int(s.size() - done))
                              : int(::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return;
            done += size_t(n);
        }
    };
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos && data.size() < (1 << 20)) {
        const int n = readSome(buf, sizeof buf);
        if (n <= 0)
            break;
        data.append(buf, size_t(n));
    }
    if (headerEnd != std::string::npos) {
        RecordedRequest req;
        const std::string head = data.substr(0, headerEnd);
        size_t pos = head.find("\r\n");
        const std::string requestLine = head.substr(0, pos);
        const size_t sp1 = requestLine.find(' ');
        const size_t sp2 = requestLine.find(' ', sp1 + 1);
        req.method = requestLine.substr(0, sp1);
        req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        while (pos != std::string::npos && pos < head.size()) {
            const size_t next = head.find("\r\n", pos + 2);
            const std::string line = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                req.headers.emplace_back(line.substr(0, colon), value);
            }
            pos = next;
        }
        const size_t length = size_t(std::strtoul(req.Header("Content-Length").c_str(), nullptr, 10));
        req.body = data.substr(headerEnd + 4);
        while (req.body.size() < length && req.body.size() < (64u << 20)) {
            const int n = readSome(buf, sizeof buf);
            if (n <= 0)
                break;
            req.body.append(buf, size_t(n));
        }
        std::function<ScriptedReply(const RecordedRequest&)> handler;
        {
            std::lock_guard lock(m_lock);
            m_requests.push_back(req);
            handler = m_handler;
        }
        const ScriptedReply reply = handler(req);
        if (reply.hang.count() > 0) {
            // Until the time is up, the client gives up or the server stops.
            pollfd p[2] = {{m_wake[0], POLLIN, 0}, {fd, POLLIN, 0}};
            ::poll(p, 2, int(reply.hang.count()));
        } else {
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
            for (const auto& [k, v] : reply.headers)
                out += k + ": " + v + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
            out += reply.body;
            writeAll(out);
        }
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

std::string WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good() ? path : std::string();
}

} // namespace orv::testsupport
