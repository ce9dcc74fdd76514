#pragma once
// A stand-in for the e-filing services: the shared loopback HTTPS server
// (127.0.0.1, connections served at once) with the test CA's certificate,
// taking the operations of both services, recording every request and
// answering from the test's script.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orv::testsupport {
class HttpsLoopbackServer;
struct RecordedRequest;
struct ScriptedReply;
} // namespace orv::testsupport

namespace orv::test {

struct RecordedRequest {
    QByteArray path, soapAction, contentType, body;
    QString operation;   // the body's operation element, without prefix
    QByteArray payload;  // text of param0, Dokument or NumerReferencyjny
};

struct GatewayAnswer {
    enum Kind { Soap, Raw, Http500Fault, Close, Silent } kind = Soap;
    int status = 0;
    QString statusOpis;
    QString refId;
    QByteArray upo;         // the receipt, sent escaped inside the reply
    QByteArray raw;         // body of a Raw answer (HTTP 200)
    QByteArray contentType = "text/xml; charset=utf-8";

    static GatewayAnswer Status(int s, const QString& opis, const QString& ref = {}) {
        GatewayAnswer a;
        a.status = s;
        a.statusOpis = opis;
        a.refId = ref;
        return a;
    }
    static GatewayAnswer Of(Kind k) {
        GatewayAnswer a;
        a.kind = k;
        return a;
    }
};

class StandInGateway {
public:
    using Script = std::function<GatewayAnswer(const RecordedRequest&)>;

    StandInGateway();
    // Serves with the given certificate (PEM files, the chain after the
    // certificate); false when it cannot read them or listen.
    bool Start(const QString& certFile, const QString& keyFile);
    ~StandInGateway();
    void Stop();

    QString Url() const;   // https://127.0.0.1:port/uslugi/dokumenty
    int Port() const { return m_port; }

    // Answers in order; after the last one every request gets the last again.
    void Answer(std::vector<GatewayAnswer> answers);
    void SetScript(Script s);

    QVector<RecordedRequest> Requests() const;
    int Count(const QString& operation) const;

    // A reply as the service writes it for the operation.
    static QByteArray SoapReply(const QString& operation, const GatewayAnswer& a);

private:
    testsupport::ScriptedReply reply(const testsupport::RecordedRequest& request);

    std::unique_ptr<testsupport::HttpsLoopbackServer> m_server;
    int m_port = 0;
    mutable std::mutex m_lock;
    QVector<RecordedRequest> m_requests;
    std::deque<GatewayAnswer> m_answers;
    GatewayAnswer m_last = GatewayAnswer::Status(200, QStringLiteral("ok"));
    Script m_script;
};

} // namespace orv::test
