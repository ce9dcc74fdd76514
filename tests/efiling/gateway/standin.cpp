#include "gateway/standin.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orv::test {

namespace {

QByteArray xmlEscape(QByteArray s) {
    s.replace('&', "&amp;");
    s.replace('<', "&lt;");
    s.replace('>', "&gt;");
    return s;
}

QByteArray between(const QByteArray& body, const QByteArray& openEnd, const QByteArray& close) {
    const qsizetype a = body.indexOf(openEnd);
    if (a < 0)
        return {};
    const qsizetype gt = body.indexOf('>', a);
    const qsizetype b = body.indexOf(close, gt);
    return gt < 0 || b < 0 ? QByteArray() : body.mid(gt + 1, b - gt - 1);
}

} // namespace

StandInGateway::~StandInGateway() { Stop(); }

bool StandInGateway::Start(const QString& certFile, const QString& keyFile) {
    // A client that drops the connection must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certFile.toLocal8Bit().constData()) != 1
        || SSL_CTX_use_PrivateKey_file(ctx, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(ctx);
        return false;
    }
    m_ctx = ctx;
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    const int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0)
        return false;
    socklen_t len = sizeof a;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

void StandInGateway::Stop() {
    if (m_stop.exchange(true))
        return;
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<std::thread> conns;
    {
        std::lock_guard g(m_lock);
        conns.swap(m_conns);
    }
    for (auto& t : conns)
        t.join();
    if (m_listen >= 0)
        ::close(m_listen);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
    m_ctx = nullptr;
}

QString StandInGateway::Url() const { return QStringLiteral("https://127.0.0.1:%1/uslugi/dokumenty").arg(m_port); }

void StandInGateway::Answer(std::vector<GatewayAnswer> answers) {
    std::lock_guard g(m_lock);
    m_answers.assign(answers.begin(), answers.end());
}

void StandInGateway::SetScript(Script s) {
    std::lock_guard g(m_lock);
    m_script = std::move(s);
}

QVector<RecordedRequest> StandInGateway::Requests() const {
    std::lock_guard g(const_cast<std::mutex&>(m_lock));
    return m_requests;
}

int StandInGateway::Count(const QString& operation) const {
    int n = 0;
    for (const auto& r : Requests())
        n += r.operation == operation ? 1 : 0;
    return n;
}

void StandInGateway::acceptLoop() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::lock_guard g(m_lock);
        m_conns.emplace_back([this, fd] { serve(fd); });
    }
}

QByteArray StandInGateway::SoapReply(const QString& operation, const GatewayAnswer& a) {
    const QByteArray op = operation.toLatin1();
    const bool older = op == "sendDocument" || op == "sendUnsignDocument" || op == "requestUPO";
    QByteArray inner;
    const QByteArray p = older ? "ns:" : "";
    if (!a.refId.isEmpty())
        inner += '<' + p + "refId>" + a.refId.toUtf8() + "</" + p + "refId>";
    if (!a.upo.isEmpty())
        inner += '<' + p + "upo>" + xmlEscape(a.upo) + "</" + p + "upo>";
    inner += '<' + p + "status>" + QByteArray::number(a.status) + "</" + p + "status>";
    inner += '<' + p + "statusOpis>" + xmlEscape(a.statusOpis.toUtf8()) + "</" + p + "statusOpis>";
    if (older)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<soapenv:Body><ns:" + op + "Response xmlns:ns=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\">" + inner + "</ns:" + op
               + "Response></soapenv:Body></soapenv:Envelope>";
    const QByteArray resp = QByteArray(op).replace("Pytanie", "") + "Odpowiedz";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><"
           + resp + " xmlns=\"urn:ubd\">" + inner + "</" + resp + "></soap:Body></soap:Envelope>";
}

void StandInGateway::serve(int fd) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
    SSL_set_fd(ssl, fd);
    auto done = [&] {
        SSL_free(ssl);
        ::close(fd);
    };
    if (SSL_accept(ssl) != 1) {
        done();
        return;
    }
    QByteArray in;
    char buf[16384];
    qsizetype headerEnd = -1, length = -1;
    while (!m_stop) {
        pollfd p{fd, POLLIN, 0};
        if (SSL_pending(ssl) == 0 && ::poll(&p, 1, 50) <= 0)
            continue;
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0)
            break;
        in.append(buf, n);
        if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
            static const QRegularExpression cl(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
            const auto m = cl.match(QString::fromLatin1(in.left(headerEnd)));
            length = m.hasMatch() ? m.captured(1).toLongLong() : 0;
        }
        if (headerEnd >= 0 && in.size() >= headerEnd + 4 + length)
            break;
    }
    if (headerEnd < 0) {
        done();
        return;
    }
    RecordedRequest r;
    const QByteArray head = in.left(headerEnd);
    r.body = in.mid(headerEnd + 4, length);
    const QList<QByteArray> lines = head.split('\n');
    r.path = lines.value(0).split(' ').value(1);
    for (const QByteArray& l : lines) {
        const qsizetype c = l.indexOf(':');
        const QByteArray name = l.left(c).trimmed().toLower();
        if (name == "soapaction")
            r.soapAction = l.mid(c + 1).trimmed();
        else if (name == "content-type")
            r.contentType = l.mid(c + 1).trimmed();
    }
    static const QRegularExpression opElem(QStringLiteral("<(?:SOAP-ENV|soap):Body><(?:ns1?:)?([A-Za-z]+)"));
    r.operation = opElem.match(QString::fromUtf8(r.body)).captured(1);
    r.payload = between(r.body, "<param0", "</param0>");
    if (r.payload.isEmpty())
        r.payload = between(r.body, "<ns:Dokument", "</ns:Dokument>");
    if (r.payload.isEmpty())
        r.payload = between(r.body, "<ns:NumerReferencyjny", "</ns:NumerReferencyjny>");
    GatewayAnswer a;
    {
        std::lock_guard g(m_lock);
        m_requests << r;
        if (m_script) {
            a = m_script(r);
        } else if (!m_answers.empty()) {
            a = m_answers.front();
            m_answers.pop_front();
            m_last = a;
        } else {
            a = m_last;
        }
    }
    const bool known = QStringList{QStringLiteral("sendDocument"), QStringLiteral("sendUnsignDocument"), QStringLiteral("requestUPO"),
                                   QStringLiteral("WyslijDokumentPytanie"), QStringLiteral("WyslijDokumentZbiorczyPytanie"),
                                   QStringLiteral("WyslijNiepodpisanyDokument"), QStringLiteral("WyslijNiepodpisanyDokumentZbiorczyPytanie"),
                                   QStringLiteral("PobierzUpoPytanie")}
                           .contains(r.operation);
    if (!known && a.kind == GatewayAnswer::Soap)
        a.kind = GatewayAnswer::Http500Fault;
    QByteArray reply;
    switch (a.kind) {
    case GatewayAnswer::Close: done(); return;
    case GatewayAnswer::Silent:
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && SSL_read(ssl, buf, sizeof buf) <= 0)
                break;
        }
        done();
        return;
    case GatewayAnswer::Http500Fault: {
        const QByteArray body = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                                "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Nieznana operacja</faultstring></soapenv:Fault>"
                                "</soapenv:Body></soapenv:Envelope>";
        reply = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        break;
    }
    case GatewayAnswer::Raw:
    case GatewayAnswer::Soap: {
        const QByteArray body = a.kind == GatewayAnswer::Raw ? a.raw : SoapReply(r.operation, a);
        reply = "HTTP/1.1 200 OK\r\nContent-Type: " + a.contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\nConnection: close\r\n\r\n" + body;
        break;
    }
    }
    SSL_write(ssl, reply.constData(), int(reply.size()));
    SSL_shutdown(ssl);
    done();
}

} // namespace orv::test
