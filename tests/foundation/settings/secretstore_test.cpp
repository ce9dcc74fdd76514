/*
 * Checks the two places secrets can be kept, a file readable by its owner alone and the desktop's
 * Secret Service, and the choice between them. Both offer Store, Lookup, Remove and LastError,
 * with failures reported by a false or empty result and a Polish message. The choice depends on
 * the session bus address in the environment, which is shared by the whole process, so tests that
 * change it put the old value back at their end. The program-wide store is cleared with
 * SetSecretStore(nullptr) around such changes.
 */
#include "foundation/settings/secretstore.h"

#include "xdgsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

TEST(FileSecretStore, KeepsSecretsOnlyForItsOwnerAndReadsThemBack)
{
    // The sandbox has to exist before the default file name is asked for, since the path is
    // expected inside its data folder.
    XdgSandbox sandbox;
    const QString path = TFileSecretStore::DefaultFileName();
    ASSERT_TRUE(path.startsWith(sandbox.sub(QStringLiteral("data"))));
    TFileSecretStore store(path);
    // Keys and secrets that would break a naive line format.
    const QString awkward = QStringLiteral("p=a\nss ą%\r");
    ASSERT_TRUE(store.Store(QStringLiteral("a=b\nc"), awkward));
    ASSERT_TRUE(store.Store(QStringLiteral("other"), QStringLiteral("x")));

    const QFileInfo file(path);
    // Qt reports separate bits for owner, current user, group and others. The mask 0x7077 leaves
    // out the current user's bits (0x0700), which would otherwise repeat the owner's and break the
    // comparison.
    EXPECT_EQ(file.permissions() & 0x7077, kOwnerOnly);
    const QFileInfo folder(file.absolutePath());
    EXPECT_EQ(folder.permissions() & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A second object on the same file sees what the first wrote.
    TFileSecretStore again(path);
    EXPECT_EQ(again.Lookup(QStringLiteral("a=b\nc")), awkward);
    EXPECT_EQ(again.Lookup(QStringLiteral("other")), QStringLiteral("x"));
    EXPECT_FALSE(again.Lookup(QStringLiteral("missing")).has_value());

    ASSERT_TRUE(again.Remove(QStringLiteral("other")));
    // Removing a key that was never stored counts as success.
    EXPECT_TRUE(again.Remove(QStringLiteral("never there")));
    // The first object must notice what the second one removed, so it may not answer from what it
    // remembers of its own writes.
    EXPECT_FALSE(store.Lookup(QStringLiteral("other")).has_value());
    EXPECT_EQ(store.Lookup(QStringLiteral("a=b\nc")), awkward);
    // The file's text never holds the secret as typed.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains(awkward.toUtf8()));
}

TEST(FileSecretStore, ReportsAFolderItCannotWriteInPolish)
{
    XdgSandbox sandbox;
    // A plain file stands where the store's folder should be.
    const QString blocker = sandbox.sub(QStringLiteral("blocker"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The path needs a folder named blocker, but a file has that name, so the folder cannot be
    // made and Store has to fail.
    TFileSecretStore store(blocker + QStringLiteral("/secrets"));
    EXPECT_FALSE(store.Store(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(store.LastError().startsWith(QStringLiteral("Nie można zapisać chronionych danych")));
}

TEST(SecretStoreChoice, FallsBackToTheFileWithoutASecretService)
{
    XdgSandbox sandbox;
    // A null array records that the variable was not set, so that the end of the test can leave it
    // unset.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    SetSecretStore(nullptr);
    EXPECT_FALSE(TLibSecretStore::Available());
    ASSERT_TRUE(SecretStore().Store(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo::exists(TFileSecretStore::DefaultFileName()));
    // The store chosen above writes inside this sandbox, so it must not stay behind as the
    // program-wide one.
    SetSecretStore(nullptr);
    if (!bus.isNull())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

TEST(LibSecretStore, ReportsAnUnreachableSecretServiceInPolish)
{
    // A bus address that leads nowhere: every call fails at once, with a
    // message and nothing thrown.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir dir;
    // Nothing is ever created at no-bus in the fresh folder, so there is no socket to connect to.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    EXPECT_FALSE(TLibSecretStore::Available());
    TLibSecretStore store;
    EXPECT_FALSE(store.Store(QStringLiteral("k"), QStringLiteral("sekret")));
    EXPECT_TRUE(store.LastError().startsWith(QStringLiteral("Usługa chronionych danych pulpitu nie zapisała danych")))
        << store.LastError().toStdString();
    EXPECT_FALSE(store.Lookup(QStringLiteral("k")).has_value());
    // An error text may end up on screen or in a log, so it must not carry the secret.
    EXPECT_FALSE(store.LastError().contains(QStringLiteral("sekret")));
    if (bus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
}

TEST(LibSecretStore, StoresAndRemovesThroughTheSecretService)
{
    if (!TLibSecretStore::Available())
        GTEST_SKIP() << "no Secret Service runs on this session bus";
    TLibSecretStore store;
    // The process id keeps two test runs in the same desktop session from touching each other's
    // entry.
    const QString key = QStringLiteral("test/") + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(store.Store(key, QStringLiteral("sekret"))) << store.LastError().toStdString();
    EXPECT_EQ(store.Lookup(key), QStringLiteral("sekret"));
    // Storing under a key already in use replaces its value.
    ASSERT_TRUE(store.Store(key, QStringLiteral("nowy")));
    EXPECT_EQ(store.Lookup(key), QStringLiteral("nowy"));
    ASSERT_TRUE(store.Remove(key));
    EXPECT_FALSE(store.Lookup(key).has_value());
    // The program-wide store takes the service when it runs.
    SetSecretStore(nullptr);
    EXPECT_NE(dynamic_cast<TLibSecretStore*>(&SecretStore()), nullptr);
    SetSecretStore(nullptr);
}

} // namespace
