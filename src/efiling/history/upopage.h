#pragma once
// The ministry's page with the official receipt (UPO) is opened in the
// desktop's own browser, which shows its PDF form in the viewer it uses.
// Only an https address on the service's own host is handed over: the
// address is a setting, and a changed setting must not send the user's
// reference number, or the user, to another site.
#include <QString>
#include <QUrl>

namespace orv {

// The page to open: the link as set, or the service host's start page when
// the link is empty. Refused (an empty address and the reason in Polish):
// anything but https, another host (letters' case and a final dot aside),
// a user name or password in the address, a port other than 443.
QUrl UPOPageAddress(const QString& link, const QString& serviceHost, QString* reason = nullptr);

} // namespace orv
