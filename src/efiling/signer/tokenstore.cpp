/*
 * Lists the certificates on PKCS#11 tokens through libp11 and finds the private key that belongs
 * to one of them. Load fills the certificate list and keeps the module open; the other methods
 * address that list by index, and each entry leads back to its slot in the module's slot list.
 * List and module are therefore replaced together. NeedsPin tells beforehand whether PrivateKey
 * will log in with the PIN it is given.
 */
#include "efiling/signer/tokenstore.h"

#include <libp11.h>
#include <openssl/x509.h>

namespace orv {

// Owns the libp11 context. Teardown runs backwards through Load: the slots are released while the
// module is still loaded, then it is unloaded, then the context is freed. The guards let a
// half-finished Load be torn down too.
struct TTokenStore::Module {
    PKCS11_CTX* ctx = nullptr;
    PKCS11_SLOT* slotList = nullptr;
    unsigned int slotCount = 0;
    bool loaded = false;
    ~Module() {
        if (slotList)
            PKCS11_release_all_slots(ctx, slotList, slotCount);
        if (loaded)
            PKCS11_CTX_unload(ctx);
        if (ctx)
            PKCS11_CTX_free(ctx);
    }
};

TTokenStore::TTokenStore() = default;

TTokenStore::~TTokenStore() {
    for (Cert& c : m_certs)
        X509_free(c.x509);
}

bool TTokenStore::Loaded() const { return m_module && m_module->loaded; }

QString TTokenStore::Load(const QString& module) {
    // The old entries go first, as their slot numbers mean nothing in another module's slot list.
    // If a later step fails, the store stays empty and Loaded() is false.
    for (Cert& c : m_certs)
        X509_free(c.x509);
    m_certs.clear();
    m_module.reset();
    auto m = std::make_unique<Module>();
    m->ctx = PKCS11_CTX_new();
    if (!m->ctx)
        return QStringLiteral("Nie można przygotować obsługi kart kryptograficznych.");
    if (PKCS11_CTX_load(m->ctx, module.toLocal8Bit().constData()) != 0)
        return QStringLiteral("Nie można załadować modułu kart kryptograficznych %1.").arg(module);
    m->loaded = true;
    if (PKCS11_enumerate_slots(m->ctx, &m->slotList, &m->slotCount) != 0) {
        m->slotList = nullptr;
        return QStringLiteral("Nie można odczytać listy czytników kart kryptograficznych.");
    }
    for (unsigned int s = 0; s < m->slotCount; ++s) {
        PKCS11_TOKEN* token = m->slotList[s].token;
        if (!token || !token->initialized)
            continue;
        PKCS11_CERT* certs = nullptr;
        unsigned int n = 0;
        if (PKCS11_enumerate_certs(token, &certs, &n) != 0)
            continue;
        // The enumerated certificates belong to libp11, so the list keeps duplicates of its own.
        for (unsigned int i = 0; i < n; ++i)
            if (certs[i].x509)
                m_certs.push_back({int(s), X509_dup(certs[i].x509), QString::fromUtf8(token->label).trimmed()});
    }
    m_module = std::move(m);
    return {};
}

X509* TTokenStore::Certificate(int index) const {
    return index >= 0 && index < Count() ? m_certs[size_t(index)].x509 : nullptr;
}

QString TTokenStore::TokenLabel(int index) const {
    return index >= 0 && index < Count() ? m_certs[size_t(index)].token : QString();
}

bool TTokenStore::NeedsPin(int index) const {
    if (!Loaded() || index < 0 || index >= Count())
        return false;
    PKCS11_SLOT* slot = &m_module->slotList[m_certs[size_t(index)].slot];
    int in = 0;
    // A failed query of the login state counts as not logged in.
    return slot->token->loginRequired && !(PKCS11_is_logged_in(slot, 0, &in) == 0 && in);
}

EVP_PKEY* TTokenStore::PrivateKey(int index, const QByteArray& pin, QString* error) {
    if (!Loaded() || index < 0 || index >= Count()) {
        *error = QStringLiteral("Karta kryptograficzna z tym certyfikatem nie jest dostępna.");
        return nullptr;
    }
    const Cert& c = m_certs[size_t(index)];
    PKCS11_SLOT* slot = &m_module->slotList[c.slot];
    if (NeedsPin(index)) {
        // The module copies what it needs; the caller wipes its PIN.
        if (PKCS11_login(slot, 0, pin.constData()) != 0) {
            *error = QStringLiteral("Logowanie do karty %1 nie powiodło się (błędny PIN?).").arg(c.token);
            return nullptr;
        }
    }
    // Private objects show only after the login, so the certificate is
    // looked up again and matched by its contents.
    PKCS11_CERT* certs = nullptr;
    unsigned int n = 0;
    if (PKCS11_enumerate_certs(slot->token, &certs, &n) != 0)
        n = 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (!certs[i].x509 || X509_cmp(certs[i].x509, c.x509) != 0)
            continue;
        // A match without a usable key does not end the search; a further equal certificate may
        // have one.
        if (PKCS11_KEY* key = PKCS11_find_key(&certs[i]))
            if (EVP_PKEY* pk = PKCS11_get_private_key(key))
                return pk;
    }
    *error = QStringLiteral("Na karcie %1 nie ma klucza prywatnego tego certyfikatu.").arg(c.token);
    return nullptr;
}

} // namespace orv
