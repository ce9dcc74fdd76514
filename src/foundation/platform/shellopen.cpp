/*
 * Checks what is to be opened or mailed, then hands it to the desktop through the installed
 * ShellLauncher, or the process one while g_launcher is null. ShellOpen sorts a name by its scheme
 * and turns it into a checked URL, while SendMailTo builds a mailto URI; both end in openUrl().
 * SendMapiMail instead builds an argument list for xdg-email and ends in startProgram(). Its
 * attachments are first copied into one shared folder, guarded by g_attachmentMutex and kept on
 * the free list.
 */
#include "foundation/platform/shellopen.h"

#include "foundation/text/textutils.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/freelist.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>

namespace orv {

namespace {

std::atomic<ShellLauncher*> g_launcher{nullptr};

ProcessShellLauncher& processLauncher()
{
    static ProcessShellLauncher launcher;
    return launcher;
}

void refuse(const QString& text)
{
    ShowMessageText(text, mb::IconError);
}

// QUrl::toPercentEncoding leaves only letters, digits and "-._~" as they are, so the text "a&b"
// gives "a%26b" and cannot end its own field.
QByteArray mailEncode(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    return QUrl::toPercentEncoding(t);
}

// One private folder (0700) for the attachments of this run, removed when
// the program ends.
std::mutex g_attachmentMutex;
// Declared ahead because the pointer below must exist before the destructor that clears it.
struct AttachmentFolder;
AttachmentFolder* g_attachmentFolder = nullptr;

struct AttachmentFolder {
    // QTemporaryDir replaces the X's with a unique part and deletes the folder with its contents
    // when it is destroyed. No separator is added here, so GetTempDirectory() has to end with one.
    QTemporaryDir dir{GetTempDirectory() + QStringLiteral("orvpi-mail-XXXXXX")};
    ~AttachmentFolder()
    {
        // Clears the shared pointer so that a later attachmentFolder() does not follow it to a
        // destroyed object.
        std::lock_guard lock(g_attachmentMutex);
        if (g_attachmentFolder == this)
            g_attachmentFolder = nullptr;
    }
};

QString attachmentFolder()
{
    std::unique_lock lock(g_attachmentMutex);
    if (!g_attachmentFolder) {
        auto made = std::make_unique<AttachmentFolder>();
        // Nothing is registered on failure, so the next attachment tries to make the folder again.
        if (!made->dir.isValid())
            return QString();
        // The destructor of AttachmentFolder takes this same mutex, which one thread cannot lock
        // twice, so the lock is not held while the free list handles the object.
        lock.unlock();
        AttachmentFolder* raw = AddToFreeList(std::move(made));
        lock.lock();
        // Only a borrowed pointer is kept; ownership went to the free list.
        g_attachmentFolder = raw;
    }
    return g_attachmentFolder->dir.path() + QLatin1Char('/');
}

// A copy of the file in its own subfolder of the attachment folder, so two
// attachments of the same name do not collide. Empty on failure.
QString copyAttachment(const QString& file)
{
    const QString base = attachmentFolder();
    if (base.isEmpty())
        return QString();
    // Shared by all calls and atomic, so concurrent copies get different numbers. Two files named
    // pit.pdf become "1/pit.pdf" and "2/pit.pdf", and the mail still shows the plain name.
    static std::atomic<int> counter{0};
    const QString sub = base + QString::number(++counter) + QLatin1Char('/');
    if (!QDir().mkpath(sub))
        return QString();
    const QString target = sub + QFileInfo(file).fileName();
    if (!QFile::copy(file, target))
        return QString();
    // QFile::copy carries over the permissions of the source; the copy is narrowed to its owner
    // here.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace

bool ProcessShellLauncher::openUrl(const QUrl& url)
{
    // A local file is passed as a plain path, other addresses in their encoded ASCII form.
    const QString arg = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    // True means that xdg-open was started, not that it found a handler for the argument.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {arg});
}

bool ProcessShellLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

ShellLauncher& shellLauncher()
{
    ShellLauncher* l = g_launcher.load();
    return l ? *l : processLauncher();
}

void setShellLauncher(ShellLauncher* launcher)
{
    g_launcher.store(launcher);
}

bool ShellOpen(const QString& fileName, const QString& params)
{
    Q_UNUSED(params);
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return false;

    // A letter followed by letters, digits, "+", "." or "-" up to a colon counts as a scheme, even
    // if a file of that name exists. "notes:1.txt" is therefore taken as an address and refused,
    // while "./notes:1.txt" is looked up as a file.
    static const QRegularExpression schemeRx(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto m = schemeRx.match(name);
    QUrl url;
    if (m.hasMatch()) {
        const QString scheme = m.captured(1).toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto")) {
            // StrictMode rejects a malformed address, where the default mode would try to repair
            // it.
            url = QUrl(name, QUrl::StrictMode);
            if (!url.isValid()) {
                refuse(QStringLiteral("Niepoprawny adres: ") + name);
                return false;
            }
        } else if (scheme == QLatin1String("file")) {
            const QUrl fileUrl(name, QUrl::StrictMode);
            if (!fileUrl.isValid() || !fileUrl.isLocalFile() || !QFileInfo::exists(fileUrl.toLocalFile())) {
                refuse(QStringLiteral("Nie znaleziono pliku ani folderu: ") + name);
                return false;
            }
            // Rebuilt from the path alone, so a query or fragment in the given file address is not
            // passed on.
            url = QUrl::fromLocalFile(QFileInfo(fileUrl.toLocalFile()).absoluteFilePath());
        } else {
            refuse(QStringLiteral("Program nie otwiera adresów tego rodzaju: ") + name
                   + QStringLiteral("\nDozwolone są adresy http, https i mailto oraz istniejące pliki i foldery."));
            return false;
        }
    } else {
        const QFileInfo info(name);
        if (!info.exists()) {
            refuse(QStringLiteral("Nie znaleziono pliku ani folderu: ") + name);
            return false;
        }
        // The absolute path starts with "/", so a file named "-x" cannot reach xdg-open looking
        // like an option.
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    WaitCursor wait;
    return shellLauncher().openUrl(url);
}

bool ShellOpenWide(const QString& fileName, const QString& params)
{
    return ShellOpen(fileName, params);
}

QString MailToUri(const QString& address, const QString& subject, const QString& body)
{
    // Characters of an address that RFC 6068 leaves as they are.
    QByteArray uri = "mailto:" + QUrl::toPercentEncoding(address, "@!$'()*+,;=:");
    if (!subject.isEmpty() || !body.isEmpty())
        uri += "?subject=" + mailEncode(subject);
    if (!body.isEmpty())
        uri += "&body=" + mailEncode(body);
    return QString::fromLatin1(uri);
}

bool SendMailTo(const QString& address, const QString& subject, const QString& body)
{
    const QUrl url(MailToUri(address, subject, body), QUrl::StrictMode);
    // Answers false without a message, unlike ShellOpen and SendMapiMail.
    if (!url.isValid())
        return false;
    WaitCursor wait;
    return shellLauncher().openUrl(url);
}

bool SendMapiMail(const QString& address, const QString& recipientName, const QString& subject,
                  const QString& body, const QString& attachments, bool showDialog)
{
    Q_UNUSED(recipientName);
    Q_UNUSED(showDialog);
    const QString to = address.trimmed();
    // An empty address is allowed and simply left out of the arguments. A leading "-" would be
    // read by xdg-email as an option, and a ready mailto address could bring headers of its own.
    if (!to.isEmpty() && (!to.contains(QLatin1Char('@')) || to.startsWith(QLatin1Char('-'))
                          || to.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))) {
        refuse(QStringLiteral("Niepoprawny adres e-mail: ") + to);
        return false;
    }
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    // The first bad attachment stops the whole mail before anything is launched. Copies already
    // made stay in the attachment folder until it is removed.
    for (const QString& file : SplitCommaText(attachments)) {
        // isFile() also turns down folders, which QFile::copy could not copy.
        if (!QFileInfo(file).isFile()) {
            refuse(QStringLiteral("Nie znaleziono załącznika: ") + file);
            return false;
        }
        const QString copy = copyAttachment(file);
        if (copy.isEmpty()) {
            refuse(QStringLiteral("Nie można przygotować załącznika: ") + file);
            return false;
        }
        args << QStringLiteral("--attach") << copy;
    }
    if (!to.isEmpty())
        args << to;
    WaitCursor wait;
    // Success means only that xdg-email started; whether the mail is sent is not known here.
    if (!shellLauncher().startProgram(QStringLiteral("xdg-email"), args)) {
        refuse(QStringLiteral("Nie można uruchomić programu pocztowego (xdg-email)."));
        return false;
    }
    return true;
}

} // namespace orv
