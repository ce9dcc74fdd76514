#pragma once
// Hand-off to the desktop: opening addresses and files, and mail.
//
// ShellOpen opens only http, https and mailto addresses and local files or
// folders that exist; anything else is refused with a message. The actual
// launching goes through ShellLauncher so tests start no browser.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace orv {

class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    // Opens an address or a local file with the desktop's handler.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program with an argument list (never through a shell).
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// xdg-open and QProcess::startDetached.
class ProcessShellLauncher : public ShellLauncher {
public:
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

ShellLauncher& shellLauncher();
// nullptr puts the process launcher back; the caller keeps ownership.
void setShellLauncher(ShellLauncher* launcher);

// Params are accepted for the callers' sake; the desktop's "open" takes
// none. False for an empty or refused name, else whether the launch worked.
bool ShellOpen(const QString& fileName, const QString& params = QString());
bool ShellOpenWide(const QString& fileName, const QString& params = QString());

// The mailto URI of SendMailTo: every part percent-encoded, so "&", "?"
// and "#" in them cannot add headers; CR is dropped, LF becomes %0A.
QString MailToUri(const QString& address, const QString& subject = QString(),
                  const QString& body = QString());
bool SendMailTo(const QString& address, const QString& subject = QString(),
                const QString& body = QString());

// Mail with attachments through xdg-email. Attachments is a comma text of
// file names; each is copied into a private temporary folder that stays
// until the program ends, so the mail program can still read it after the
// caller removed its own file. RecipientName and the owner are not used;
// xdg-email always shows the mail program's window, whatever ShowDialog.
// A failure is shown to the user and answered false.
bool SendMapiMail(const QString& address, const QString& recipientName, const QString& subject,
                  const QString& body, const QString& attachments, bool showDialog = true);

} // namespace orv
