#pragma once
// The per-user protected storage of secrets (the proxy password and the
// like), looked up by a key such as "Internet_Settings/ProxyPassword".
//
// The program-wide store is the desktop's Secret Service (libsecret) when
// one runs on the session bus, else a file of mode 0600 in a folder of mode
// 0700 under the user's data folder. Secrets are never written to a log or
// to the parameters store.
//
// Errors: Store and Remove return false and leave a Polish text in
// LastError(); Lookup gives nothing for a key it does not hold and for a
// store it cannot read.
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace orv {

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    virtual std::optional<QString> Lookup(const QString& key) = 0;
    virtual bool Store(const QString& key, const QString& secret) = 0;
    // True also when the key was not there.
    virtual bool Remove(const QString& key) = 0;
    const QString& LastError() const { return m_lastError; }

protected:
    QString m_lastError;
};

// Held in memory only; the tests' store.
class TMemorySecretStore : public ISecretStore {
public:
    std::optional<QString> Lookup(const QString& key) override;
    bool Store(const QString& key, const QString& secret) override;
    bool Remove(const QString& key) override;

private:
    QHash<QString, QString> m_secrets;
};

// One file, "key=value" lines with both parts percent-encoded (UTF-8).
// Every write replaces the whole file atomically with mode 0600; a read
// follows each call, so two programs see each other's changes.
class TFileSecretStore : public ISecretStore {
public:
    explicit TFileSecretStore(QString fileName);
    std::optional<QString> Lookup(const QString& key) override;
    bool Store(const QString& key, const QString& secret) override;
    bool Remove(const QString& key) override;
    const QString& FileName() const { return m_fileName; }

    // GetAppDataFolder() + "ORVPI/private/secrets".
    static QString DefaultFileName();

private:
    bool read(QHash<QString, QString>& out);
    bool write(const QHash<QString, QString>& secrets);

    QString m_fileName;
};

// The Secret Service over libsecret: one item per key in the program's own
// schema. Available() is false without a session bus or when no service
// owns the Secret Service name on it.
class TLibSecretStore : public ISecretStore {
public:
    static bool Available();
    std::optional<QString> Lookup(const QString& key) override;
    bool Store(const QString& key, const QString& secret) override;
    bool Remove(const QString& key) override;
};

// The program-wide store, chosen on first use.
ISecretStore& SecretStore();
// Puts another store in place (tests); nullptr chooses again on next use.
void SetSecretStore(std::unique_ptr<ISecretStore> store);

} // namespace orv
