/*
 * Decides which address may be opened as the confirmation page: an https one on exactly the
 * configured host, otherwise an empty URL and a reason.
 */
#include "efiling/history/upopage.h"

namespace orv {

namespace {

// Makes spellings of one host comparable: " Example.PL." becomes "example.pl".
QString hostName(QString h) {
    h = h.trimmed().toLower();
    while (h.endsWith(u'.'))
        h.chop(1);
    return h;
}

} // namespace

QUrl UPOPageAddress(const QString& link, const QString& serviceHost, QString* reason) {
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return QUrl();
    };
    const QString host = hostName(serviceHost);
    // The setting must be a bare name, without scheme, port, path or user.
    if (host.isEmpty() || host.contains(u'/') || host.contains(u':') || host.contains(u'@'))
        return refuse(QStringLiteral("Nie ustawiono nazwy serwera serwisu e-Deklaracje."));
    // An empty link leads to the start page of the host.
    const QString text = link.trimmed().isEmpty() ? QStringLiteral("https://") + host + u'/' : link.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Adres strony z Urzędowym Poświadczeniem Odbioru \"%1\" nie jest adresem https.").arg(text));
    // Port -1 means none was given. The whole host is compared, so a subdomain is refused too.
    if (!url.userInfo().isEmpty() || (url.port() != -1 && url.port() != 443) || hostName(url.host()) != host)
        return refuse(QStringLiteral("Adres strony z Urzędowym Poświadczeniem Odbioru \"%1\" nie należy do serwisu e-Deklaracje (%2).")
                          .arg(text, host));
    if (reason)
        reason->clear();
    return url;
}

} // namespace orv
