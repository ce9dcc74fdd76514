#pragma once
// Certificates kept on PKCS#11 tokens (smart cards, USB keys, software
// tokens), reached through the module the user's system provides. Signing
// keys never leave the token: OpenSSL signs through the module. The PIN is
// used to log in and is not kept by this class.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace orv {

class TTokenStore {
public:
    TTokenStore();
    ~TTokenStore();
    TTokenStore(const TTokenStore&) = delete;
    TTokenStore& operator=(const TTokenStore&) = delete;

    // Loads the module and lists the certificates of every token present.
    // Empty on success (also with no token), else why not, in Polish.
    QString Load(const QString& module);
    bool Loaded() const;

    int Count() const { return int(m_certs.size()); }
    X509* Certificate(int index) const;     // owned by the store
    QString TokenLabel(int index) const;
    bool NeedsPin(int index) const;

    // The token's private key paired with the certificate, logging in with
    // the PIN first when the token asks for one. The caller frees the key.
    EVP_PKEY* PrivateKey(int index, const QByteArray& pin, QString* error);

private:
    struct Module;
    struct Cert {
        int slot = -1;
        X509* x509 = nullptr;  // own copy
        QString token;
    };
    std::unique_ptr<Module> m_module;
    std::vector<Cert> m_certs;
};

} // namespace orv
