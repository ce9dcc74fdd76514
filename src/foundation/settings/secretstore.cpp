/*
 * Keeps secrets in memory or in a small text file, and picks the store that the whole program
 * shares. The file store holds no copy between calls: a lookup reads the file, while a change
 * reads it, alters the table and writes it back whole. The shared store is made on first request
 * and stays until another is set.
 */
#include "foundation/settings/secretstore.h"

#include "foundation/platform/folders.h"
#include "foundation/platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace orv {

namespace {

constexpr qint64 kMaxSecretFileSize = 1 << 20;  // a damaged file must not fill memory
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString writeFailed(const QString& fileName)
{
    return QStringLiteral("Nie można zapisać chronionych danych w pliku %1.").arg(QDir::toNativeSeparators(fileName));
}

} // namespace

std::optional<QString> TMemorySecretStore::Lookup(const QString& key)
{
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

bool TMemorySecretStore::Store(const QString& key, const QString& secret)
{
    m_secrets.insert(key, secret);
    return true;
}

bool TMemorySecretStore::Remove(const QString& key)
{
    m_secrets.remove(key);
    return true;
}

TFileSecretStore::TFileSecretStore(QString fileName) : m_fileName(std::move(fileName)) {}

QString TFileSecretStore::DefaultFileName()
{
    return GetAppDataFolder() + QStringLiteral("ORVPI/private/secrets");
}

// A missing file is an empty store and a success. False means the file is there but could not be
// read, and Store and Remove then stop, so that they do not replace it with a nearly empty one.
bool TFileSecretStore::read(QHash<QString, QString>& out)
{
    out.clear();
    QFile file(m_fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSecretFileSize) {
        m_lastError = QStringLiteral("Nie można odczytać chronionych danych z pliku %1.")
                          .arg(QDir::toNativeSeparators(m_fileName));
        return false;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        // Skips lines without "=" or without a name, among them the empty piece after the last
        // line break. The first "=" is the separator, since one inside a key is stored as "%3D".
        if (eq <= 0)
            continue;
        out.insert(QUrl::fromPercentEncoding(line.left(eq)), QUrl::fromPercentEncoding(line.mid(eq + 1)));
    }
    return true;
}

// Replaces the file with the whole table, so the caller must pass every secret that is to remain.
// The lines follow the hash's order, which is not fixed.
bool TFileSecretStore::write(const QHash<QString, QString>& secrets)
{
    const QFileInfo info(m_fileName);
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        m_lastError = writeFailed(m_fileName);
        return false;
    }
    // The folder holds nothing but secrets: only its owner may look into it.
    QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TSafeFile file(m_fileName);
    // The file is narrowed before the first byte goes in, not after.
    if (!file.open() || !file.setOwnerOnly()) {
        m_lastError = writeFailed(m_fileName);
        return false;
    }
    QByteArray text;
    for (auto it = secrets.constBegin(); it != secrets.constEnd(); ++it)
        text += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()) + '\n';
    // A short write returns before commit, so incomplete text is not committed.
    if (file.write(text) != text.size() || !file.commit()) {
        m_lastError = writeFailed(m_fileName);
        return false;
    }
    QFile::setPermissions(m_fileName, kOwnerOnly);
    return true;
}

// A missing key and an unreadable file both give nothing; only the latter sets LastError().
std::optional<QString> TFileSecretStore::Lookup(const QString& key)
{
    QHash<QString, QString> secrets;
    if (!read(secrets))
        return std::nullopt;
    const auto it = secrets.constFind(key);
    if (it == secrets.constEnd())
        return std::nullopt;
    return *it;
}

bool TFileSecretStore::Store(const QString& key, const QString& secret)
{
    QHash<QString, QString> secrets;
    if (!read(secrets))
        return false;
    secrets.insert(key, secret);
    return write(secrets);
}

bool TFileSecretStore::Remove(const QString& key)
{
    QHash<QString, QString> secrets;
    if (!read(secrets))
        return false;
    // Nothing was removed, so the file need not be rewritten.
    if (!secrets.remove(key))
        return true;
    return write(secrets);
}

namespace {

// Guards the choice and the exchange of the store, not the calls made on it.
std::mutex g_storeLock;
std::unique_ptr<ISecretStore> g_store;

} // namespace

ISecretStore& SecretStore()
{
    std::lock_guard lock(g_storeLock);
    if (!g_store) {
        // Asked once per choice: a service that starts later is not taken up until the store is
        // reset.
        if (TLibSecretStore::Available())
            g_store = std::make_unique<TLibSecretStore>();
        else
            g_store = std::make_unique<TFileSecretStore>(TFileSecretStore::DefaultFileName());
    }
    return *g_store;
}

// Destroys the former store, so references got earlier from SecretStore() must no longer be used.
void SetSecretStore(std::unique_ptr<ISecretStore> store)
{
    std::lock_guard lock(g_storeLock);
    g_store = std::move(store);
}

} // namespace orv
