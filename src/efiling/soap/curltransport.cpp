/*
 * Sends one SOAP request over HTTPS with libcurl and turns the outcome into a SoapReply. Post
 * checks the settings, sets up a fresh easy handle, runs the transfer and lets classify map curl's
 * result code to a SoapFailure and a Polish text. During the transfer collect gathers the body and
 * progress watches the caller's cancel flag; a refusal from either comes back as a curl error
 * code.
 */
#include "efiling/soap/soaptransport.h"

#include "foundation/net/httpclient.h"

#include <curl/curl.h>

#include <mutex>

namespace orv {

namespace {

void globalInit() {
    // One initialisation serves the whole process, however many transports are built and from
    // whichever threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t n, void* user) {
    auto* into = static_cast<QByteArray*>(user);
    // Replies are small; one that is not is cut off rather than filling memory.
    constexpr qsizetype kLimit = 64 * 1024 * 1024;
    // The limit is 67,108,864 bytes, and a chunk that would pass it is refused whole. Returning
    // fewer bytes than offered makes curl stop with a write error, which classify reports as Other
    // with the body cleared.
    if (into->size() + qsizetype(size * n) > kLimit)
        return 0;
    into->append(data, qsizetype(size * n));
    return size * n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero result aborts the transfer, which classify reports as Cancelled. With a null flag
    // the request cannot be cancelled.
    return cancel && cancel->load() ? 1 : 0;
}

class CurlTransport final : public ISoapTransport {
public:
    explicit CurlTransport(TGatewaySettings s) : m_settings(std::move(s)) { globalInit(); }

    SoapReply Post(const SoapRequest& rq, const std::atomic<bool>* cancel) override {
        SoapReply reply;
        // Checked on every call, so a bad address or time-out ends here before a handle exists.
        const QString bad = m_settings.Check();
        if (!bad.isEmpty()) {
            reply.failure = SoapFailure::Other;
            reply.detail = bad;
            return reply;
        }
        CURL* c = curl_easy_init();
        if (!c) {
            reply.failure = SoapFailure::Other;
            reply.detail = QStringLiteral("Nie można utworzyć połączenia HTTP.");
            return reply;
        }
        const QByteArray url = rq.url.toUtf8();
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, ("SOAPAction: " + rq.soapAction).constData());
        headers = curl_slist_append(headers, ("Content-Type: " + rq.contentType).constData());
        // The empty header keeps curl from sending "Expect: 100-continue" and waiting for the
        // server's consent before a larger body.
        headers = curl_slist_append(headers, "Expect:");
        char err[CURL_ERROR_SIZE] = {};
        // Verification, time-outs, CA and proxy are the program's HTTP client's.
        TMainIdHTTP client;
        client.Proxy = m_settings.Proxy;
        client.Options = m_settings.HttpOptions();
        client.Apply(c);
        // Set after Apply, so these win where both set the same option.
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // Curl keeps only the pointer, so rq.body must stay unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, rq.body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(rq.body.size()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
        // Curl calls the progress function only while NOPROGRESS is off; without this line
        // cancelling would have no effect.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
        const CURLcode rc = curl_easy_perform(c);
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.httpStatus);
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
        classify(rc, QString::fromLocal8Bit(err), reply);
        return reply;
    }

private:
    void classify(CURLcode rc, const QString& err, SoapReply& r) const {
        switch (rc) {
        case CURLE_OK:
            // This case returns instead of breaking, so a reply with status 500, say, keeps its
            // body: TSendDataEDeklaracje reads the fault text from it.
            if (r.httpStatus >= 400) {
                r.failure = SoapFailure::Http;
                r.detail = QStringLiteral("Serwer odpowiedział błędem HTTP %1.").arg(r.httpStatus);
            }
            return;
        case CURLE_OPERATION_TIMEDOUT:
            r.failure = SoapFailure::Timeout;
            r.detail = QStringLiteral("Serwer nie odpowiedział w wyznaczonym czasie (połączenie %1 s, odpowiedź %2 s).")
                           .arg(m_settings.ConnectTimeout)
                           .arg(m_settings.ReplyTimeout);
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
            r.failure = SoapFailure::Tls;
            r.detail = QStringLiteral("Nie potwierdzono tożsamości serwera (certyfikat lub nazwa serwera nie są zaufane): %1").arg(err);
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            r.failure = SoapFailure::Cancelled;
            r.detail = QStringLiteral("Przerwano połączenie.");
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            r.failure = SoapFailure::Connect;
            r.detail = QStringLiteral("Nie można połączyć się z serwerem: %1").arg(err);
            break;
        default:
            r.failure = SoapFailure::Other;
            r.detail = QStringLiteral("Połączenie nie powiodło się: %1").arg(err.isEmpty() ? QString::fromLatin1(curl_easy_strerror(rc)) : err);
            break;
        }
        // After a curl error the body may be partial; it is dropped so that it cannot be taken for
        // an answer.
        r.body.clear();
    }

    TGatewaySettings m_settings;
};

} // namespace

std::unique_ptr<ISoapTransport> MakeCurlTransport(const TGatewaySettings& settings) {
    return std::make_unique<CurlTransport>(settings);
}

} // namespace orv
