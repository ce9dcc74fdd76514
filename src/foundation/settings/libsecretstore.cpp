// glib's headers use "signals" as a member name: they come before any Qt
// header, which may define it as a keyword.
#include <libsecret/secret.h>

#include "foundation/settings/secretstore.h"

#include <QByteArray>

namespace orv {

namespace {

// Names the schema of the items: one string attribute, "key", with the null name ending the list.
// Static, so the returned pointer stays good for the whole run.
const SecretSchema* schema()
{
    static const SecretSchema s = {
        "pl.orvpi.ZEZNIK2014NG.Secret",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Builds the Polish error text and frees the error, so a caller must not touch it afterwards. A
// null error is allowed and reads as "brak odpowiedzi".
QString failure(GError* error, const char* what)
{
    const QString text = QStringLiteral("Usługa chronionych danych pulpitu nie %1 (%2).")
                             .arg(QString::fromUtf8(what),
                                  error ? QString::fromUtf8(error->message) : QStringLiteral("brak odpowiedzi"));
    if (error)
        g_error_free(error);
    return text;
}

} // namespace

// Asks the bus itself whether the Secret Service name has an owner, which does not start the
// service. No bus, an error or no reply within 2000 ms all count as not available.
bool TLibSecretStore::Available()
{
    // Without an address of the session bus glib would try to start one.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error)
            g_error_free(error);
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000,
        nullptr, &error);
    bool owned = false;
    if (reply) {
        gboolean value = FALSE;
        g_variant_get(reply, "(b)", &value);
        owned = value;
        g_variant_unref(reply);
    } else if (error) {
        g_error_free(error);
    }
    // Gives back the reference that g_bus_get_sync handed over; the connection itself is shared
    // within the process.
    g_object_unref(bus);
    return owned;
}

std::optional<QString> TLibSecretStore::Lookup(const QString& key)
{
    const QByteArray k = key.toUtf8();
    GError* error = nullptr;
    // The attributes are a variable argument list of name and value pairs, so the closing nullptr
    // is required.
    gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "key", k.constData(), nullptr);
    if (error) {
        m_lastError = failure(error, "odczytała danych");
        return std::nullopt;
    }
    // Null without an error means that no item has this key, so LastError() is left as it was.
    if (!value)
        return std::nullopt;
    QString result = QString::fromUtf8(value);
    // The text came from libsecret's allocator and goes back through its own call, which also
    // wipes it.
    secret_password_free(value);
    return result;
}

bool TLibSecretStore::Store(const QString& key, const QString& secret)
{
    const QByteArray k = key.toUtf8();
    const QByteArray label = QByteArrayLiteral("ORVPI: ") + k;
    const QByteArray s = secret.toUtf8();
    GError* error = nullptr;
    // An item already stored under the same key is updated, not doubled.
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                   s.constData(), nullptr, &error, "key", k.constData(), nullptr);
    if (!ok) {
        m_lastError = failure(error, "zapisała danych");
        return false;
    }
    return true;
}

bool TLibSecretStore::Remove(const QString& key)
{
    const QByteArray k = key.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "key", k.constData(), nullptr);
    // The result of the call is also false when nothing matched, so only the error tells a failure
    // from a missing key.
    if (error) {
        m_lastError = failure(error, "usunęła danych");
        return false;
    }
    return true;
}

} // namespace orv
