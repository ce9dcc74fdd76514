#include "gateway/standin.h"

#include "support/httpsloopback.h"

#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <stdexcept>

namespace orv::test {

namespace {

// A silent service holds the connection until the client gives up, the
// gateway stops or this much time passes.
constexpr std::chrono::seconds kSilence{60};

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

StandInGateway::StandInGateway() = default;
StandInGateway::~StandInGateway() { Stop(); }

bool StandInGateway::Start(const QString& certFile, const QString& keyFile) {
    QFile cert(certFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    const testsupport::TestCertificates pems{{}, cert.readAll().toStdString(), key.readAll().toStdString()};
    try {
        m_server = std::make_unique<testsupport::HttpsLoopbackServer>(&pems);
    } catch (const std::runtime_error&) {
        return false;
    }
    m_server->SetHandler([this](const testsupport::RecordedRequest& r) { return reply(r); });
    if (!m_server->Start()) {
        m_server.reset();
        return false;
    }
    m_port = m_server->Port();
    return true;
}

// Waits for every connection to end; the silent ones end at once.
void StandInGateway::Stop() { m_server.reset(); }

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
    std::lock_guard g(m_lock);
    return m_requests;
}

int StandInGateway::Count(const QString& operation) const {
    int n = 0;
    for (const auto& r : Requests())
        n += r.operation == operation ? 1 : 0;
    return n;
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

testsupport::ScriptedReply StandInGateway::reply(const testsupport::RecordedRequest& request) {
    RecordedRequest r;
    r.path = QByteArray::fromStdString(request.target);
    r.soapAction = QByteArray::fromStdString(request.Header("SOAPAction")).trimmed();
    r.contentType = QByteArray::fromStdString(request.Header("Content-Type")).trimmed();
    r.body = QByteArray::fromStdString(request.body);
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
    testsupport::ScriptedReply out;
    switch (a.kind) {
    case GatewayAnswer::Close: out.drop = true; break;
    case GatewayAnswer::Silent: out.hang = kSilence; break;
    case GatewayAnswer::Http500Fault:
        out.status = 500;
        out.reason = "Internal Server Error";
        out.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
        out.body = "<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                   "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Nieznana operacja</faultstring></soapenv:Fault>"
                   "</soapenv:Body></soapenv:Envelope>";
        break;
    case GatewayAnswer::Raw:
    case GatewayAnswer::Soap:
        out.headers = {{"Content-Type", a.contentType.toStdString()}};
        out.body = (a.kind == GatewayAnswer::Raw ? a.raw : SoapReply(r.operation, a)).toStdString();
        break;
    }
    return out;
}

} // namespace orv::test
