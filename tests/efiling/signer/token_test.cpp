// A software token made at test time in a private folder holds the test
// signer's key and certificate: the certificate is listed with the files'
// ones, the declaration is signed on the token with the PIN the prompt
// gives and verifies with the xmlsec1 tool; a wrong or refused PIN fails
// with a message that does not show the PIN.
#include "efiling/signer/podpis.h"
#include "efilingtest.h"

#include <QFile>
#include <QTemporaryDir>

#include <libp11.h>
#include <openssl/pem.h>

using namespace orv;
using namespace orv::test;

namespace {

// Both storeCertificate and LoadTokens use this path, so the certificate is written and later read
// through the same PKCS#11 module. The suite stops at once if no file is there.
const char* kModule = "/usr/lib/softhsm/libsofthsm2.so";
// The label is given to the token at initialisation and comes back in two places: as the argument
// of the PIN prompt and inside the message for a refused PIN.
const char* kLabel = "Karta testowa";
const QByteArray kPin = "4711-pin";

// The tamper check replaces the text "<Rok>2014</Rok>" in the signed result, so that element has
// to keep exactly this spelling. The surname adds letters outside ASCII to what is signed.
const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"http://crd.gov.pl/wzor/2014/12/05/1880/\">"
                         "<Naglowek><Rok>2014</Rok></Naglowek><Podmiot1><Nazwisko>ŻÓŁĆ</Nazwisko></Podmiot1></Deklaracja>";

// Puts the signer's certificate next to its key on the token.
QString storeCertificate(const QString& pem) {
    // Returns an empty string on success and otherwise a short reason, which the suite setup
    // prints.
    QFile f(pem);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no certificate file");
    const QByteArray bytes = f.readAll();
    // The memory BIO reads straight from the bytes without copying them, so the array has to
    // outlive it. A PEM that cannot be parsed leaves x null, which is tested below before the
    // module is touched.
    BIO* b = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    X509* x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    PKCS11_CTX* ctx = PKCS11_CTX_new();
    PKCS11_SLOT* slotList = nullptr;
    unsigned int n = 0;
    QString err;
    if (!x || PKCS11_CTX_load(ctx, kModule) != 0 || PKCS11_enumerate_slots(ctx, &slotList, &n) != 0) {
        err = QStringLiteral("module not usable");
    } else {
        PKCS11_SLOT* slot = PKCS11_find_token(ctx, slotList, n);
        // The id and the label repeat the "01" and "jan" given when the key is imported. A
        // certificate and its private key on a token are paired by equal ids, so change them in
        // both places together.
        unsigned char id[] = {0x01};
        char label[] = "jan";
        // The order matters: find an initialised token, open a read-write session (the 1), log in
        // as the user and not the security officer (the 0), then store. The short circuit keeps a
        // null slot from being used.
        if (!slot || PKCS11_open_session(slot, 1) != 0 || PKCS11_login(slot, 0, kPin.constData()) != 0
            || PKCS11_store_certificate(slot->token, x, label, id, sizeof id, nullptr) != 0)
            err = QStringLiteral("certificate not stored");
        // The slots belong to the loaded module, so they are released before it is unloaded, and
        // the context is freed last.
        PKCS11_release_all_slots(ctx, slotList, n);
        PKCS11_CTX_unload(ctx);
    }
    PKCS11_CTX_free(ctx);
    X509_free(x);
    return err;
}

class Token : public ::testing::Test {
protected:
    // Builds one token for the whole suite: write the configuration, initialise the token, import
    // the key, add the certificate. A failed ASSERT here leaves the later steps undone.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        TestPki& pki = TestPki::Shared();
        ASSERT_TRUE(pki.ok()) << pki.error().toStdString();
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(kModule))) << "softhsm2 is not installed";
        const QString conf = s_dir->filePath(QStringLiteral("softhsm2.conf"));
        QFile f(conf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("directories.tokendir = " + s_dir->path().toLocal8Bit() + "\nobjectstore.backend = file\nlog.level = ERROR\n");
        f.close();
        // SoftHSM finds its configuration through this variable, so it is set before the tool runs
        // and before the module is first loaded. Otherwise the token would not land in the
        // temporary folder.
        qputenv("SOFTHSM2_CONF", conf.toLocal8Bit());
        const QString pin = QString::fromLatin1(kPin);
        ASSERT_TRUE(pki.run(QStringLiteral("softhsm2-util"), {"--init-token", "--free", "--label", kLabel, "--so-pin", "12345678", "--pin", pin}))
            << pki.error().toStdString();
        ASSERT_TRUE(pki.run(QStringLiteral("softhsm2-util"), {"--import", pki.path("signer.key"), "--token", kLabel, "--label", "jan", "--id",
                                                              "01", "--pin", pin}))
            << pki.error().toStdString();
        const QString stored = storeCertificate(pki.signerCert());
        ASSERT_TRUE(stored.isEmpty()) << stored.toStdString();
    }
    static void TearDownTestSuite() {
        qunsetenv("SOFTHSM2_CONF");
        delete s_dir;
        s_dir = nullptr;
    }

    // Each test starts with a new fixture object, so the tokens are loaded again. The empty string
    // from LoadTokens means success, and exactly one certificate must be listed, which makes index
    // 0 the right one.
    void SetUp() override {
        ASSERT_EQ(podpis.LoadTokens(QString::fromLatin1(kModule)), QString());
        podpis.SetListaMagazynCertyfikatowIndex(0);
        ASSERT_EQ(podpis.CertyfikatyCount(), 1);
    }

    bool verifies(const QByteArray& signedXml, QString* output) { return TestPki::Shared().verifiesSignature(signedXml, output); }

    static QTemporaryDir* s_dir;
    TPodpisElektroniczny podpis;
};

QTemporaryDir* Token::s_dir = nullptr;

} // namespace

TEST_F(Token, CertificateOfTheTokenIsListedAndSignsOnTheToken) {
    QStringList asked;
    podpis.SetPinPrompt([&](const QString& token, QByteArray& pin) {
        asked << token;
        pin = kPin;
        return true;
    });
    TSignDataEDeklaracje signer(podpis);
    signer.CertIndex = 0;
    ASSERT_EQ(signer.GetCertificationList().size(), 1);
    EXPECT_TRUE(signer.GetCertificationList().at(0).startsWith(QStringLiteral("Jan Kowalski - wystawione przez: Testowe CA")));
    QByteArray first, second;
    ASSERT_TRUE(signer.Sign(kDecl, false, first)) << signer.LastError()->GetText().toStdString();
    // Logged in once: the batch's next document asks no more.
    ASSERT_TRUE(signer.Sign(kDecl, true, second)) << signer.LastError()->GetText().toStdString();
    // Comparing the whole list checks two things: the prompt was given the token's label, and it
    // ran once for two signatures. A second login would add a second entry.
    EXPECT_EQ(asked, QStringList{QString::fromLatin1(kLabel)});
    QString log;
    EXPECT_TRUE(verifies(first, &log)) << log.toStdString();
    EXPECT_TRUE(verifies(second, &log)) << log.toStdString();
    // Changing one digit of the year must break the signature, which shows that the verifier
    // really checks the content and does not accept any well-formed file.
    QByteArray tampered = first;
    tampered.replace("<Rok>2014</Rok>", "<Rok>2013</Rok>");
    EXPECT_FALSE(verifies(tampered, &log));
    EXPECT_FALSE(first.contains(kPin));
}

TEST_F(Token, WrongOrRefusedPinFailsWithoutShowingIt) {
    struct Case {
        bool answer;
        QByteArray pin;
        const char* message;
    };
    // The first row answers with a wrong PIN. The second fills in the right PIN but returns false,
    // so the refusal has to win over the usable PIN.
    const Case cases[] = {
        {true, "0000-zly", "błędny PIN"},
        {false, kPin, "Nie podano kodu PIN karty Karta testowa"},
    };
    for (const Case& c : cases) {
        // Each case gets its own signer, so a login or an error from the previous case cannot
        // influence this one.
        TPodpisElektroniczny fresh;
        ASSERT_EQ(fresh.LoadTokens(QString::fromLatin1(kModule)), QString());
        fresh.SetListaMagazynCertyfikatowIndex(0);
        fresh.SetPinPrompt([&](const QString&, QByteArray& pin) {
            pin = c.pin;
            return c.answer;
        });
        TSignDataEDeklaracje signer(fresh);
        signer.CertIndex = 0;
        QByteArray out;
        EXPECT_FALSE(signer.Sign(kDecl, false, out)) << c.message;
        ASSERT_TRUE(signer.LastError());
        EXPECT_EQ(signer.LastError()->GetId(), kErrSigning);
        const QString text = signer.LastError()->GetText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromLatin1(c.pin)));
        EXPECT_TRUE(out.isEmpty());
    }
}

// Needs no token, so it does not use the fixture. After the failed load, choosing a list index
// must still leave zero certificates.
TEST(TokenModule, AModuleThatDoesNotLoadIsAClearMessage) {
    TPodpisElektroniczny podpis;
    const QString err = podpis.LoadTokens(QStringLiteral("/nonexistent/modul-pkcs11.so"));
    EXPECT_TRUE(err.contains(QStringLiteral("Nie można załadować modułu kart kryptograficznych"))) << err.toStdString();
    podpis.SetListaMagazynCertyfikatowIndex(0);
    EXPECT_EQ(podpis.CertyfikatyCount(), 0);
}
