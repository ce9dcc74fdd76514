/*
 * Performs HTTP GET and POST requests over libcurl and turns each outcome into a reply, with a
 * Polish text on failure. MakeHttpClient picks the proxy from the connection settings; Get and
 * Post then go through DoRequest, which sets up a fresh curl handle with Apply and collects
 * headers and body through two callbacks. When a proxy answers 407, DoRequest may ask a registered
 * login form and try once more. Cookies, DNS entries, TLS sessions and connections outlive a
 * handle in the client's curl share. Default options, login form and remembered proxy login are
 * process-wide, each behind its own mutex.
 */
#include "foundation/net/httpclient.h"

#include "foundation/settings/secretstore.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace orv {

namespace {

std::once_flag g_curlInit;
std::mutex g_optionsLock;
THttpOptions g_defaultOptions;
std::mutex g_formLock;
IWekt3LIBLoginPasswordForm* g_loginForm = nullptr;

const char* const kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

// The state curl passes back to both callbacks through their user pointer. It lives on DoRequest's
// stack for one attempt. tooLarge records that onBody itself stopped the transfer, which curl
// reports only as a write error.
struct Transfer {
    THttpReply* reply = nullptr;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit is checked before appending, so Body never grows past it: with 90 bytes held and a
    // limit of 100, a block of 10 is kept and one of 11 ends the transfer. Returning fewer bytes
    // than offered is what makes curl stop.
    if (t->reply->Body.size() + qint64(n) > t->limit) {
        t->tooLarge = true;
        return 0;
    }
    t->reply->Body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    // A new status line starts the headers of the next reply (after a
    // redirection or a proxy's CONNECT): only the final reply's are kept.
    if (line.startsWith("HTTP/")) {
        t->reply->Headers.clear();
        return n;
    }
    const qsizetype colon = line.indexOf(':');
    // The blank line that ends the headers has no colon and is skipped, as is a line that starts
    // with one. Past 1000 headers the rest are dropped, yet n is still returned, because a smaller
    // number would abort the request.
    if (colon > 0 && t->reply->Headers.size() < 1000)
        t->reply->Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return n;
}

QString hostOf(const QString& url)
{
    const QString host = QUrl(url).host();
    // Text that does not parse to a host is shown whole, so the message still names what was asked
    // for.
    return host.isEmpty() ? url : host;
}

QString errorText(CURLcode code, const QString& url, const char* detail)
{
    const QString host = hostOf(url);
    QString text;
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        text = QStringLiteral("Adres %1 jest nieprawidłowy lub nieobsługiwany (dozwolone są adresy https i http).")
                   .arg(url);
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
        text = QStringLiteral("Nie można odnaleźć serwera proxy. Należy sprawdzić ustawienia połączenia internetowego.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Nie można odnaleźć serwera %1.").arg(host);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("Nie można połączyć się z serwerem %1.").arg(host);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("Serwer %1 nie odpowiedział w wyznaczonym czasie.").arg(host);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        text = QStringLiteral("Nie można potwierdzić tożsamości serwera %1: jego certyfikat jest nieprawidłowy, "
                              "niezaufany lub wystawiony dla innej nazwy.")
                   .arg(host);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("Nie udało się nawiązać bezpiecznego połączenia z serwerem %1.").arg(host);
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        text = QStringLiteral("Serwer %1 przekierowuje żądanie zbyt wiele razy.").arg(host);
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        text = QStringLiteral("Połączenie z serwerem %1 zostało przerwane.").arg(host);
        break;
    default:
        text = QStringLiteral("Błąd połączenia z serwerem %1.").arg(host);
        break;
    }
    // curl's own detail is appended after arg() has run, so a percent sign in it cannot be taken
    // for a placeholder. The buffer stays empty when curl had nothing to add.
    if (detail && *detail)
        text += QStringLiteral(" (") + QString::fromUtf8(detail).trimmed() + QLatin1Char(')');
    return text;
}

} // namespace

// Returns a copy taken under the lock. Clients hold their own copy too, so a later
// SetDefaultHttpOptions affects only clients made after it.
THttpOptions DefaultHttpOptions()
{
    std::lock_guard lock(g_optionsLock);
    return g_defaultOptions;
}

void SetDefaultHttpOptions(const THttpOptions& options)
{
    std::lock_guard lock(g_optionsLock);
    g_defaultOptions = options;
}

QByteArray THttpReply::Header(QByteArrayView name) const
{
    for (const auto& [key, value] : Headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The share carries cookies, DNS entries, TLS sessions and connections from one request's handle
// to the next. No lock callbacks are set on it, so the requests of one client must run one at a
// time. If the share cannot be made, m_share stays null and DoRequest answers with an error.
TMainIdHTTP::TMainIdHTTP()
{
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURLSH* share = curl_share_init();
    if (share) {
        for (curl_lock_data d : {CURL_LOCK_DATA_COOKIE, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION,
                                 CURL_LOCK_DATA_CONNECT})
            curl_share_setopt(share, CURLSHOPT_SHARE, d);
    }
    m_share = share;
}

TMainIdHTTP::~TMainIdHTTP()
{
    // curl refuses to free a share that a handle still uses. DoRequest frees its handle at the end
    // of each attempt, so none of its own is left here.
    if (m_share)
        curl_share_cleanup(static_cast<CURLSH*>(m_share));
}

void TMainIdHTTP::Apply(CURL* h) const
{
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
    // curl copies string options, except for POST data, so the temporary byte arrays here and in
    // the proxy part may die at the end of their statement.
    if (!Options.CaFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(Options.CaFile).constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // An http address may be redirected to https, but a redirection to http fails as an
    // unsupported protocol; DoRequest gives that case its own message.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, Options.ConnectTimeoutMs > 0 ? Options.ConnectTimeoutMs : 15000L);
    // Zero would mean no limit at all to curl, so zero and negative values fall back to 300
    // seconds.
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, Options.TotalTimeoutMs > 0 ? Options.TotalTimeoutMs : 300000L);
    // Fewer than one byte a second for the reply time-out ends the request.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl counts this in whole seconds and takes 0 as switched off, hence the minimum of 1: 60000
    // ms gives 60, while 500 ms would divide to 0 and becomes 1.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, Options.ReplyTimeoutMs / 1000));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(h, CURLOPT_HTTPAUTH, CURLAUTH_NONE);
    if (Proxy.Enabled && !Proxy.Host.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, Proxy.Host.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PROXYPORT, long(Proxy.Port));
        curl_easy_setopt(h, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
        if (!Proxy.UserName.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, Proxy.UserName.toUtf8().constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, Proxy.Password.toUtf8().constData());
        }
    } else {
        // An empty proxy keeps curl from taking one from the environment.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }
}

THttpReply TMainIdHTTP::Get(const QString& url, const QList<QByteArray>& headers)
{
    return DoRequest(url, nullptr, {}, headers);
}

THttpReply TMainIdHTTP::Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                             const QList<QByteArray>& headers)
{
    return DoRequest(url, &body, contentType, headers);
}

// Runs one request, at most twice: the second attempt happens only after a proxy refusal for which
// the login form supplied new data. A null body means GET; a body that is present but empty is
// still a POST.
THttpReply TMainIdHTTP::DoRequest(const QString& url, const QByteArray* body, const QByteArray& contentType,
                                  const QList<QByteArray>& headers)
{
    THttpReply reply;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Starting from a fresh reply keeps the refused attempt's headers, body and error out of
        // the second one.
        reply = THttpReply();
        std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
        CURL* const curl = handle.get();
        if (!curl || !m_share) {
            reply.Error = QStringLiteral("Nie można przygotować połączenia internetowego.");
            return reply;
        }
        Apply(curl);
        curl_easy_setopt(curl, CURLOPT_SHARE, static_cast<CURLSH*>(m_share));
        Transfer transfer{&reply, Options.MaxReplySize > 0 ? Options.MaxReplySize : qint64(64) << 20, false};
        curl_slist* list = curl_slist_append(nullptr, "Accept: text/html, */*");
        if (body && !contentType.isEmpty())
            list = curl_slist_append(list, ("Content-Type: " + contentType).constData());
        for (const QByteArray& h : headers) {
            // A header line must not smuggle in a second one.
            if (!h.contains('\r') && !h.contains('\n'))
                list = curl_slist_append(list, h.constData());
        }
        char detail[CURL_ERROR_SIZE] = {};
        const QByteArray address = url.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        if (body) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // The explicit size lets the body hold zero bytes. curl does not copy POST data, so
            // the caller's array must stay unchanged until curl_easy_perform returns.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->constData());
        }
        const CURLcode code = curl_easy_perform(curl);
        // curl only points to the header list, so it can be freed no earlier than here.
        curl_slist_free_all(list);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.Status);
        long proxyStatus = 0;
        curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
        // Either sign of a redirection, one already followed or a target not followed, tells a
        // refused redirect from a bad address given by the caller. redirectTo belongs to the
        // handle and is valid only while the handle lives.
        long redirects = 0;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
        char* redirectTo = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirectTo);
        if (code != CURLE_OK) {
            // A redirect away from https is refused: say so, not that http is allowed.
            const bool refusedRedirect = code == CURLE_UNSUPPORTED_PROTOCOL && (redirects > 0 || redirectTo);
            reply.Error = transfer.tooLarge ? QStringLiteral("Odpowiedź serwera %1 jest zbyt duża.").arg(hostOf(url))
                          : refusedRedirect
                              ? QStringLiteral("Serwer %1 przekierowuje żądanie pod adres, który nie jest adresem https. "
                                               "Przekierowania są dozwolone tylko na adresy https.")
                                    .arg(hostOf(url))
                              : errorText(code, url, detail);
            // A partial body is dropped, so a failed transfer cannot be mistaken for a short
            // reply. Status and headers received so far remain.
            reply.Body.clear();
        } else {
            reply.TransportOk = true;
        }
        // A plain http request gets the proxy's 407 as its own status. For https the proxy refuses
        // the CONNECT instead, and the 407 shows up only in the connect code.
        const bool proxyRefused = reply.Status == 407 || proxyStatus == 407;
        if (!proxyRefused) {
            if (reply.TransportOk && !reply.Ok())
                reply.Error = QStringLiteral("Serwer %1 odpowiedział błędem HTTP %2.").arg(hostOf(url)).arg(reply.Status);
            return reply;
        }
        reply.Error = QStringLiteral("Serwer proxy odmówił dostępu (wymagane uwierzytelnienie).");
        if (!SharedProxyLogin || attempt > 0) {
            // The login just typed was refused as well, so it is forgotten and the next client
            // will not pick it up.
            if (SharedProxyLogin)
                THTTPAuth::Instance().Forget();
            return reply;
        }
        THTTPAuth::Instance().Forget();
        // The lock is held while the form is open: other threads wait their turn, and the form
        // cannot be unregistered under Ask. For the same reason Ask must not call
        // RegisterLoginPasswordForm. It is released before the second attempt starts.
        std::lock_guard lock(g_formLock);
        if (!g_loginForm)
            return reply;
        g_loginForm->SetPrompt(QStringLiteral("Wpisz dane dostępu do serwera proxy: %1")
                                   .arg(Proxy.Host + QLatin1Char(':') + QString::number(Proxy.Port)));
        QString login;
        QString password;
        if (!g_loginForm->Ask(login, password))
            return reply;
        THTTPAuth::Instance().Remember(login, password);
        // Apply reads Proxy anew on the next attempt, and later requests of this client keep using
        // this login.
        Proxy.UserName = login;
        Proxy.Password = password;
    }
    return reply;
}

void RegisterLoginPasswordForm(IWekt3LIBLoginPasswordForm* form)
{
    std::lock_guard lock(g_formLock);
    g_loginForm = form;
}

// An empty login means that nothing is remembered; an empty password beside a login is still a
// valid entry.
struct THTTPAuth::Impl {
    mutable std::mutex lock;
    QString FPort;
    QString FSerwer;
    QDateTime AuthTime;
    QString login;
    QString password;
};

THTTPAuth::THTTPAuth() : d(std::make_unique<Impl>()) {}

THTTPAuth& THTTPAuth::Instance()
{
    // Used from the e-filing threads as well: every member takes the lock.
    static THTTPAuth instance;
    return instance;
}

void THTTPAuth::SetProxy(const QString& server, const QString& port)
{
    std::lock_guard lock(d->lock);
    // MakeHttpClient calls this before Remembered, so a login typed for one proxy is not offered
    // to another: the same server on port 3128 instead of 8080 already clears it.
    if (server != d->FSerwer || port != d->FPort) {
        d->login.clear();
        d->password.clear();
        d->AuthTime = {};
    }
    d->FSerwer = server;
    d->FPort = port;
}

bool THTTPAuth::Remembered(QString& login, QString& password) const
{
    std::lock_guard lock(d->lock);
    // The arguments are left untouched when nothing is remembered, so MakeHttpClient can pass the
    // proxy's own fields directly.
    if (d->login.isEmpty())
        return false;
    login = d->login;
    password = d->password;
    return true;
}

void THTTPAuth::Remember(const QString& login, const QString& password)
{
    std::lock_guard lock(d->lock);
    d->login = login;
    d->password = password;
    d->AuthTime = QDateTime::currentDateTime();
}

void THTTPAuth::Forget()
{
    std::lock_guard lock(d->lock);
    // The server and port stay bound, so a login remembered right after this still belongs to the
    // same proxy.
    d->login.clear();
    d->password.clear();
    d->AuthTime = {};
}

std::unique_ptr<TMainIdHTTP> MakeHttpClient(TWekt3LIBInternetSettings* settings, const THttpOptions& options)
{
    auto client = std::make_unique<TMainIdHTTP>();
    client->Options = options;
    if (!settings || settings->IgnoreProxy())
        return client;
    THttpProxy& proxy = client->Proxy;
    if (settings->UseUserProxy()) {
        const THTTPAddress a = settings->Proxy();
        proxy = {true, a.FAddress, a.PortNumber(), settings->UserName(), settings->Password()};
    } else {
        const THTTPAddress a = settings->SysProxy();
        if (!a.FEnable)
            return client;
        proxy = {true, a.FAddress, a.PortNumber(), {}, {}};
    }
    // Only a proxy without a user name of its own shares the process-wide login. One with a name
    // in the settings gets no second attempt after a 407.
    if (proxy.UserName.isEmpty()) {
        THTTPAuth& auth = THTTPAuth::Instance();
        auth.SetProxy(proxy.Host, QString::number(proxy.Port));
        auth.Remembered(proxy.UserName, proxy.Password);
        client->SharedProxyLogin = true;
    }
    return client;
}

std::unique_ptr<TMainIdHTTP> MakeHttpClient(QByteArrayView storedSettings, ISecretStore& secrets,
                                            const THttpOptions& options)
{
    // The client copies what it needs from the settings, so this local object may end with the
    // call.
    TWekt3LIBInternetSettings settings = InternetSettingsFromStored(storedSettings, secrets);
    return MakeHttpClient(&settings, options);
}

} // namespace orv
