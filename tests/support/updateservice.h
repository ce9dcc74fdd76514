#pragma once
// The update service as tests stand it up: a loopback HTTPS server that
// answers every query with a version list (zlib over UTF-8, as the service
// sends it), and the fetch options that trust the server's test CA.
// Header only: its users link foundation and Qt already.
#include "support/httpsloopback.h"

#include "foundation/f3i/zlibdata.h"
#include "foundation/net/versionlist.h"

#include <QDir>
#include <QString>

namespace orv::testsupport {

// One version line of the list: version, address, quoted description,
// MS-DOS date of y-m-d, application name.
inline QString VersionLine(const QString& version, const QString& url, const QString& description, int y, int m,
                           int d)
{
    const quint32 date = quint32(((y - 1980) << 9) | (m << 5) | d) << 16;
    return version + QLatin1Char(',') + url + QStringLiteral(",\"") + description + QStringLiteral("\",") +
           QString::number(date) + QStringLiteral(",ORVPI\r\n");
}

inline void ServeVersionList(HttpsLoopbackServer& server, const QString& text)
{
    const std::string body = DeflateBest(text.toUtf8())->toStdString();
    server.SetHandler([body](const RecordedRequest&) {
        ScriptedReply reply;
        reply.body = body;
        return reply;
    });
}

// The service at the server's root (or under path), the CA written into
// folder, the running version 14.0.0.0, the given secret store.
inline TUpdateServiceOptions UpdateServiceFor(const HttpsLoopbackServer& server, const TestCertificates& certs,
                                              const QString& folder, ISecretStore* secrets,
                                              const std::string& path = "")
{
    TUpdateServiceOptions o;
    o.ServiceUrl = QString::fromStdString(server.Url(path));
    o.Http.CaFile = QString::fromStdString(WriteTextFile(QDir(folder).filePath(QStringLiteral("ca.pem")).toStdString(), certs.caPem));
    o.Http.ConnectTimeoutMs = 5000;
    o.Http.TotalTimeoutMs = 10000;
    o.RunningVersion = QStringLiteral("14.0.0.0");
    o.Secrets = secrets;
    return o;
}

} // namespace orv::testsupport
