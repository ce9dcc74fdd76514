#pragma once
// The program's HTTP client over libcurl, made from the connection
// settings (MakeHttpClient). Every request of the program goes through it,
// or through a caller's own handle set up by Apply:
//  - TLS peer and host verification are always on, with no way to turn
//    them off; tests trust their own CA through THttpOptions::CaFile;
//  - https and http only; redirections are followed, but only to https;
//  - a connect time-out, a reply time-out (no byte for that long) and a
//    total time-out, all finite; a reply larger than MaxReplySize is cut
//    off as an error;
//  - no proxy unless the settings choose one (the environment's proxy
//    variables reach curl only through the settings' system proxy).
//
// Errors: a request never throws; THttpReply carries the Polish text.
#include "foundation/net/internetsettings.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// curl's own handle type, so this header needs no curl header.
typedef void CURL;

namespace orv {

class ISecretStore;

struct THttpOptions {
    long ConnectTimeoutMs = 15000;
    long ReplyTimeoutMs = 60000;
    long TotalTimeoutMs = 300000;
    qint64 MaxReplySize = qint64(64) << 20;
    // A CA bundle trusted in place of the system's (the tests' own CA).
    QString CaFile;
};

// The defaults MakeHttpClient starts from; tests point CaFile at their CA.
THttpOptions DefaultHttpOptions();
void SetDefaultHttpOptions(const THttpOptions& options);

struct THttpProxy {
    bool Enabled = false;
    QString Host;
    quint16 Port = 0;
    QString UserName;
    QString Password;
};

struct THttpReply {
    // The request reached the server and a whole reply came back.
    bool TransportOk = false;
    long Status = 0;
    // Header lines of the final reply, names as sent.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // Polish, empty when Ok().
    QString Error;

    bool Ok() const { return TransportOk && Status >= 200 && Status < 300; }
    // The first header of that name (case ignored); empty when missing.
    QByteArray Header(QByteArrayView name) const;
};

class TMainIdHTTP {
public:
    TMainIdHTTP();
    ~TMainIdHTTP();
    TMainIdHTTP(const TMainIdHTTP&) = delete;
    TMainIdHTTP& operator=(const TMainIdHTTP&) = delete;

    THttpProxy Proxy;
    THttpOptions Options;
    // The proxy login of this client is remembered process-wide
    // (THTTPAuth) when it came without a user name of its own.
    bool SharedProxyLogin = false;

    THttpReply Get(const QString& url, const QList<QByteArray>& headers = {});
    THttpReply Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                    const QList<QByteArray>& headers = {});

    // Sets a caller's own handle up as this client: verification, protocols,
    // time-outs, CA, proxy, cookies, user agent. The handle stays the caller's.
    void Apply(CURL* handle) const;

private:
    THttpReply DoRequest(const QString& url, const QByteArray* body, const QByteArray& contentType,
                         const QList<QByteArray>& headers);

    // Each request has a handle of its own; cookies, connections and TLS
    // sessions of the client live on in what the handles share.
    void* m_share = nullptr;
};

// What a login dialog offers; the program registers none, so a proxy that
// asks for a login it was not given refuses the request.
class IWekt3LIBLoginPasswordForm {
public:
    virtual ~IWekt3LIBLoginPasswordForm() = default;
    virtual void SetPrompt(const QString& prompt) = 0;
    // True when the user accepted; login and password filled then.
    virtual bool Ask(QString& login, QString& password) = 0;
};
// nullptr unregisters; the caller keeps ownership.
void RegisterLoginPasswordForm(IWekt3LIBLoginPasswordForm* form);

// The proxy login typed in while the program runs, held in memory only.
class THTTPAuth {
public:
    static THTTPAuth& Instance();
    // Binds the login to a proxy: a different one forgets it.
    void SetProxy(const QString& server, const QString& port);
    bool Remembered(QString& login, QString& password) const;
    void Remember(const QString& login, const QString& password);
    void Forget();

private:
    struct Impl;
    THTTPAuth();
    std::unique_ptr<Impl> d;
};

// A client made from the settings: none, or IgnoreProxy, connects directly;
// UseUserProxy takes the user's proxy and login; else the system proxy
// when it is enabled.
std::unique_ptr<TMainIdHTTP> MakeHttpClient(TWekt3LIBInternetSettings* settings,
                                            const THttpOptions& options = DefaultHttpOptions());
// The same from a stored settings text; the password from the secret store.
std::unique_ptr<TMainIdHTTP> MakeHttpClient(QByteArrayView storedSettings, ISecretStore& secrets,
                                            const THttpOptions& options = DefaultHttpOptions());

} // namespace orv
