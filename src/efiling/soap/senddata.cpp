/*
 * Builds the SOAP envelopes for the two gateway services, posts them through the transport and
 * reads the answers. A document goes from SendInputData or SendData, through the signing callback
 * if wanted, to send, which encodes and posts it and has scanAnswer judge the reply.
 * RefreshStatusAndUPO later asks about it by the NrRef that the send stored. The newerService flag
 * chosen by OperationFor decides the address, the envelope and the element names looked for in the
 * reply, so these must change together. m_lastReply keeps the latest transport outcome for fail to
 * word.
 */
#include "efiling/soap/senddata.h"

#include <optional>

namespace orv {

namespace {

const QString kNoConnection = QStringLiteral("Wystąpił problem z połączeniem.");
constexpr qsizetype kShownReply = 2000;

// Content of the first element whose name (lower case, prefix included)
// is `name`; attributes may follow the name. Nothing when absent.
std::optional<QByteArray> elementText(const QByteArray& reply, const QByteArray& lower, const QByteArray& name) {
    // Offsets found in lower are used to cut from reply, so the two must match byte for byte;
    // toLower keeps the length.
    const QByteArray open = '<' + name;
    qsizetype from = 0;
    while ((from = lower.indexOf(open, from)) >= 0) {
        const qsizetype after = from + open.size();
        if (after >= lower.size())
            return std::nullopt;
        const char c = lower.at(after);
        // The name must end here: in a search for "status", "<statusopis>" has an "o" next and is
        // passed over.
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            const qsizetype gt = lower.indexOf('>', after);
            if (gt < 0)
                return std::nullopt;
            // A self-closing element is present but empty, unlike an absent one: "<ns:status/>"
            // gives hasStatus with status 0.
            if (lower.at(gt - 1) == '/')
                return QByteArray();
            const qsizetype close = lower.indexOf("</" + name, gt + 1);
            if (close < 0)
                return std::nullopt;
            return reply.mid(gt + 1, close - gt - 1);
        }
        from = after;
    }
    return std::nullopt;
}

QString faultText(const QByteArray& body) {
    const QByteArray lower = body.toLower();
    // SOAP 1.1 names the text faultstring, SOAP 1.2 Text, tried here under three prefixes. The
    // first name found wins, even when its text is empty.
    for (const QByteArray& n : {QByteArray("faultstring"), QByteArray("soap:text"), QByteArray("env:text"), QByteArray("soap-env:text")}) {
        if (auto t = elementText(body, lower, n))
            return QString::fromUtf8(t->trimmed());
    }
    return {};
}

} // namespace

// The status query is decided first, so withCertificate does not matter to it. For a send, each
// branch names its two UBD kinds and whatever is left goes to the older service. An unsigned
// stPITZ_UBD, for instance, gives WyslijNiepodpisanyDokumentZbiorczyPytanie.
SoapOperation OperationFor(TSignatureType kind, bool withCertificate, bool statusQuery) {
    using K = TSignatureType;
    const bool newer = kind == K::stCert_UBD || kind == K::stPIT_UBD || kind == K::stCertZ_UBD || kind == K::stPITZ_UBD;
    if (statusQuery)
        return newer ? SoapOperation{true, QStringLiteral("PobierzUpoPytanie")} : SoapOperation{false, QStringLiteral("requestUPO")};
    if (withCertificate) {
        if (kind == K::stCert_UBD)
            return {true, QStringLiteral("WyslijDokumentPytanie")};
        if (kind == K::stCertZ_UBD)
            return {true, QStringLiteral("WyslijDokumentZbiorczyPytanie")};
        return {false, QStringLiteral("sendDocument")};
    }
    if (kind == K::stPIT_UBD)
        return {true, QStringLiteral("WyslijNiepodpisanyDokument")};
    if (kind == K::stPITZ_UBD)
        return {true, QStringLiteral("WyslijNiepodpisanyDokumentZbiorczyPytanie")};
    return {false, QStringLiteral("sendUnsignDocument")};
}

// The payload goes into the XML as it is, so the caller must pass text that needs no more
// escaping: send passes base64, RefreshStatusAndUPO an escaped number.
SoapRequest BuildSoapRequest(const TGatewaySettings& s, const SoapOperation& op, bool test, const QByteArray& payload) {
    SoapRequest rq;
    rq.url = s.EndpointOf(op.newerService, test);
    rq.contentType = "text/xml; charset=utf-8";
    const QByteArray name = op.name.toLatin1();
    QByteArray env;
    if (op.newerService) {
        const QByteArray inner = name == "PobierzUpoPytanie" ? QByteArray("NumerReferencyjny") : QByteArray("Dokument");
        env = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns=\""
              + s.UbdNamespace.toUtf8() + "\"><soap:Header/><soap:Body><ns:" + name + "><ns:" + inner + '>' + payload
              + "</ns:" + inner + "></ns:" + name + "></soap:Body></soap:Envelope>";
        rq.soapAction = "\"urn:\"";
    } else {
        env = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope"
              " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:" + name + "\""
              " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
              " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
              " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body><ns1:" + name
              + "><param0 xsi:type=\"xsd:string\">" + payload + "</param0></ns1:" + name
              + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        // The quotes are part of the header value: sendDocument gives "urn:sendDocument",
        // requestUPO gives "urn:requestUPO#requestUPO".
        rq.soapAction = "\"urn:" + (name == "requestUPO" ? QByteArray("requestUPO#requestUPO") : name) + '"';
    }
    rq.body = env + "\r\n";
    return rq;
}

ReplyScan ScanReply(const QByteArray& reply, bool newerService) {
    ReplyScan r;
    const QByteArray lower = reply.toLower();
    // The older service's elements are looked up with the ns: prefix, the newer one's without.
    // Names are given in lower case because the search runs on the lowered copy.
    const QByteArray prefix = newerService ? QByteArray() : QByteArray("ns:");
    if (auto s = elementText(reply, lower, prefix + "status")) {
        r.hasStatus = true;
        bool ok = false;
        r.status = s->trimmed().toInt(&ok);
        // An unreadable number becomes 0, which scanAnswer turns into an error.
        if (!ok)
            r.status = 0;
    }
    if (auto d = elementText(reply, lower, prefix + "statusopis"))
        r.statusOpis = QString::fromUtf8(*d);
    if (auto id = elementText(reply, lower, prefix + "refid")) {
        r.hasRefId = true;
        r.refId = QString::fromUtf8(id->trimmed());
    }
    return r;
}

TSendDataEDeklaracje::TSendDataEDeklaracje(const TGatewaySettings& settings, ISoapTransport& transport)
    : m_settings(settings), m_transport(transport) {}

// Hands the error over and forgets it, so a second call yields none. While an error is held,
// SendDataWithCert and RefreshStatusAndUPO return false.
IErrorPtr TSendDataEDeklaracje::LastError() {
    IErrorPtr e = std::move(m_lastError);
    m_lastError.reset();
    return e;
}

bool TSendDataEDeklaracje::PostSoapRequest(const SoapRequest& request, QByteArray& reply) {
    m_lastReply = m_transport.Post(request, Cancel);
    // An empty body counts as no answer even when the transfer succeeded. The failed reply itself
    // stays in m_lastReply for fail.
    reply = m_lastReply.ok() ? m_lastReply.body : QByteArray();
    return !reply.isEmpty();
}

void TSendDataEDeklaracje::fail(const QString& returnedText) {
    if (!returnedText.isEmpty()) {
        // A page of 5000 characters is shown as its first 2000 and an ellipsis; one of exactly
        // 2000 is shown whole.
        const QString shown = returnedText.size() > kShownReply ? returnedText.left(kShownReply) + QStringLiteral("…") : returnedText;
        m_lastError = TError::Make(kErrBadAnswer, QStringLiteral("Wystąpił problem z nawiązaniem prawidłowego połączenia.\nZostał zwrócony komunikat: \"%1\"").arg(shown));
        return;
    }
    QString text = kNoConnection;
    if (!m_lastReply.detail.isEmpty())
        text += u'\n' + m_lastReply.detail;
    // The curl transport keeps the body only for this failure, so only here can there be a fault
    // text.
    if (m_lastReply.failure == SoapFailure::Http) {
        const QString fault = faultText(m_lastReply.body);
        if (!fault.isEmpty())
            text += QStringLiteral("\nKomunikat serwera: \"%1\"").arg(fault);
    }
    m_lastError = TError::Make(kErrNoAnswer, text);
}

bool TSendDataEDeklaracje::scanAnswer(const QByteArray& reply, bool newerService, bool sending) {
    const ReplyScan s = ScanReply(reply, newerService);
    // A reply without a status (an HTML page, a proxy's notice) is no answer
    // of the service: it must not pass as accepted.
    if (!s.hasStatus) {
        fail(QString::fromUtf8(reply));
        return false;
    }
    Status = s.status;
    StatusOpis = s.statusOpis;
    // Any other number returns true, whatever the service means by it; the caller reads Status and
    // StatusOpis.
    if (s.status == 0) {
        fail(QStringLiteral("nieznany"));
        return false;
    }
    // Only a send takes the number from the reply; a status query keeps the one it asked with.
    if (sending && s.hasRefId)
        NrRef = s.refId;
    return true;
}

bool TSendDataEDeklaracje::send(const SoapOperation& op, const QByteArray& payload) {
    QByteArray reply;
    const bool answered = PostSoapRequest(BuildSoapRequest(m_settings, op, GatewayTest, payload.toBase64()), reply);
    bool ok = false;
    if (!answered) {
        // Keep a failed HTTP reply's body for the fault text, not as an answer.
        fail({});
    } else {
        ok = scanAnswer(reply, op.newerService, true);
    }
    // A failed send leaves no number behind, so a later status query cannot ask about an earlier
    // document. StatusOpis is not reset.
    if (!ok) {
        Status = 0;
        NrRef.clear();
    }
    return ok;
}

bool TSendDataEDeklaracje::SendDataWithCert(const QByteArray& signedData) {
    const bool ok = send(OperationFor(SignatureType, true, false), signedData);
    return ok && !m_lastError;
}

bool TSendDataEDeklaracje::SendDataWithoutCert(const QByteArray& signedData) {
    return send(OperationFor(SignatureType, false, false), signedData);
}

bool TSendDataEDeklaracje::RefreshStatusAndUPO() {
    const SoapOperation op = OperationFor(SignatureType, false, true);
    QByteArray reply;
    // the reference number is text of the envelope: escaped, so it cannot change the request
    const bool answered = PostSoapRequest(BuildSoapRequest(m_settings, op, GatewayTest, NrRef.toHtmlEscaped().toUtf8()), reply);
    if (!answered) {
        fail({});
        return false;
    }
    // The whole reply is kept before it is judged, so OutputData changes even when the scan fails.
    // NrRef survives a failure, and the query can be repeated.
    OutputData = reply;
    const bool ok = scanAnswer(reply, op.newerService, false);
    return ok && !m_lastError;
}

bool TSendDataEDeklaracje::SendData(const QString& data) {
    const QByteArray utf8 = data.toUtf8();
    if (UseCerificate && OnGetSignedData) {
        QByteArray signedData;
        // When signing is refused or yields no bytes, nothing is posted.
        if (!OnGetSignedData(utf8, signedData) || signedData.isEmpty())
            return false;
        return SendDataWithCert(signedData);
    }
    return SendDataWithoutCert(utf8);
}

bool TSendDataEDeklaracje::SendInputData() {
    QString joined;
    for (const QString& line : InputData) {
        qsizetype i = 0;
        // Leading control characters, spaces and no-break spaces are dropped, and the lines are
        // joined without a separator: "  <a>" and a tab-indented "<b>" give "<a><b>". Trailing
        // spaces stay, and no-break spaces further in become plain ones below.
        while (i < line.size() && (line.at(i).unicode() < 33 || line.at(i) == QChar(0xA0)))
            ++i;
        joined += line.mid(i);
    }
    joined.replace(QChar(0xA0), u' ');
    return SendData(joined);
}

} // namespace orv
