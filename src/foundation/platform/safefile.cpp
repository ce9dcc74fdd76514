/*
 * Replaces a file so that its name leads to either the complete old content or the complete new
 * one. TSafeFile writes to a temporary file beside the target, and commit() flushes it and renames
 * it over the target. The calls go open, write, commit; the first failure is kept in m_failure and
 * blocks later writes and the commit, and an object destroyed without a commit deletes its
 * temporary file. SafeWriteFile runs these steps in one call, and SafeCopyFile tries a hard link
 * before it copies the bytes.
 */
#include "foundation/platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QString reasonText(int err)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("brak miejsca na dysku");
    case EDQUOT: return QStringLiteral("przekroczony przydział miejsca na dysku");
    case EFBIG: return QStringLiteral("plik przekroczyłby dopuszczalny rozmiar");
    case EACCES:
    case EPERM: return QStringLiteral("brak uprawnień do zapisu");
    case EROFS: return QStringLiteral("dysk jest tylko do odczytu");
    case EIO: return QStringLiteral("błąd wejścia-wyjścia dysku");
    case ENOENT: return QStringLiteral("folder nie istnieje");
    default:
        return QStringLiteral("błąd systemu nr %1 (%2)").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

// A link is followed the way the user sees it: the file it points to is
// replaced, the link stays. A cycle is not followed for ever.
QString resolvedTarget(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Only for durability after a crash; the rename itself already happened.
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

TSafeFile::TSafeFile(const QString& fileName) : m_target(resolvedTarget(fileName)) {}

TSafeFile::~TSafeFile()
{
    dropTemporary();
    syncEarlierFolder();
}

// The folder name is cleared after the sync, so commit() and the destructor together sync it once.
void TSafeFile::syncEarlierFolder()
{
    if (m_syncFirst.isEmpty())
        return;
    syncFolder(m_syncFirst);
    m_syncFirst.clear();
}

void TSafeFile::fail(const QString& why)
{
    if (m_failure.isEmpty())
        m_failure = why;
    setErrorString(m_failure);
}

// Each part is reset as it is released, so a second call, as from the destructor after cancel(),
// does nothing.
void TSafeFile::dropTemporary()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

bool TSafeFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ~(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        || !(mode & QIODevice::WriteOnly)) {
        fail(QStringLiteral("niewłaściwy tryb otwarcia pliku"));
        return false;
    }
    m_failure.clear();
    const QFileInfo target(m_target);
    if (target.exists() && !target.isFile()) {
        fail(QStringLiteral("to nie jest zwykły plik"));
        return false;
    }
    struct stat old {};
    const bool hadTarget = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    // rename() needs rights on the folder, not on the file, so a read-only target has to be
    // refused here.
    if (hadTarget && ::access(QFile::encodeName(m_target).constData(), W_OK) != 0) {
        fail(reasonText(errno));
        return false;
    }
    const QString base = target.absoluteDir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".tmp"));
    int err = EEXIST;
    // O_EXCL refuses a name that exists, and just that case (EEXIST) draws another random name, up
    // to 64 tries in all; other errors end the loop at once.
    for (int attempt = 0; attempt < 64 && m_fd < 0 && err == EEXIST; ++attempt) {
        const QString name = base + QString::number(QRandomGenerator::global()->generate(), 36);
        // Mode 0666 lets the umask decide, as for any new file of the user.
        m_fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = name;
        else
            err = errno;
    }
    if (m_fd < 0) {
        fail(reasonText(err));
        return false;
    }
    // The new version keeps the rights of the one it replaces, set before
    // its first byte is in.
    if (hadTarget && ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        fail(reasonText(errno));
        dropTemporary();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Belongs between open(), which first copies the old file's rights, and commit(). A failure is
// recorded, so the commit is refused too.
bool TSafeFile::setOwnerOnly()
{
    if (m_fd < 0 || ::fchmod(m_fd, S_IRUSR | S_IWUSR) != 0) {
        fail(m_fd < 0 ? QStringLiteral("plik nie został otwarty") : reasonText(errno));
        return false;
    }
    return true;
}

qint64 TSafeFile::writeData(const char* data, qint64 len)
{
    if (m_fd < 0 || !m_failure.isEmpty())
        return -1;
    qint64 done = 0;
    while (done < len) {
        // write() may take fewer bytes than asked: with 4 of 10 written, the next pass starts at
        // data + 4 with 6 left.
        const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(len - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk.
            fail(reasonText(n < 0 ? errno : ENOSPC));
            return -1;
        }
        done += n;
    }
    return done;
}

bool TSafeFile::commit()
{
    if (m_fd < 0) {
        if (m_failure.isEmpty())
            fail(QStringLiteral("plik nie został otwarty"));
        dropTemporary();
        return false;
    }
    // The content must be on disk before the rename, or a crash could leave the target's name on
    // an empty or partial file.
    if (m_failure.isEmpty() && ::fsync(m_fd) != 0)
        fail(reasonText(errno));
    if (m_failure.isEmpty()) {
        const int fd = m_fd;
        // Cleared before close(), so dropTemporary() does not close the descriptor a second time
        // if this close fails.
        m_fd = -1;
        // A network or quota file system may report the failure only here.
        if (::close(fd) != 0)
            fail(reasonText(errno));
    }
    // What an earlier step put in the folder reaches the disk before the
    // old version goes; on failure it is synced all the same.
    syncEarlierFolder();
    if (m_failure.isEmpty()
        && ::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(reasonText(errno));
    if (!m_failure.isEmpty()) {
        dropTemporary();
        return false;
    }
    m_temporary.clear();
    QIODevice::close();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void TSafeFile::cancel()
{
    dropTemporary();
}

bool SafeWriteFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    TSafeFile file(fileName);
    const bool ok = file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
    if (!ok && error)
        *error = file.failure();
    return ok;
}

bool SafeCopyFile(const QString& source, const QString& target, QString* error, QString* folderToSync)
{
    if (folderToSync)
        folderToSync->clear();
    const QString to = resolvedTarget(target);
    const QFileInfo info(to);
    // link() cannot replace an existing file, so the link is made under a spare name and renamed
    // over the target.
    const QString beside = info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".lnk")
                                                       + QString::number(QRandomGenerator::global()->generate(), 36));
    const QByteArray from = QFile::encodeName(resolvedTarget(source));
    const QByteArray link = QFile::encodeName(beside);
    // A linked copy shares its content with the source: a write in place to one name shows in
    // both, while replacing one through TSafeFile leaves the other as it was.
    if (::link(from.constData(), link.constData()) == 0) {
        if (::rename(link.constData(), QFile::encodeName(to).constData()) == 0) {
            if (folderToSync)
                *folderToSync = info.absolutePath();
            else
                syncFolder(info.absolutePath());
            return true;
        }
        // Saved first, since unlink() may change errno.
        const int err = errno;
        ::unlink(link.constData());
        if (error)
            *error = reasonText(err);
        return false;
    }
    // Reached when no link can be made, for example across file systems. The bytes then go through
    // SafeWriteFile, whose commit syncs the folder itself, so folderToSync stays empty.
    QFile in(QFile::decodeName(from));
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("nie można odczytać pliku %1").arg(in.fileName());
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("nie można odczytać pliku %1").arg(in.fileName());
        return false;
    }
    return SafeWriteFile(to, bytes, error);
}

} // namespace orv
