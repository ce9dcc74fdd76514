#pragma once
// Certificates made at test time in a private temporary folder: a test CA
// and the signing certificates in PKCS#12 files with the openssl tool; the
// loopback server's certificates for 127.0.0.1 and for another host name
// issued by that CA, and a self-signed one nobody trusts.
#include <QString>
#include <QTemporaryDir>

namespace orv::test {

class TestPki {
public:
    TestPki();
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString dir() const { return m_dir.path(); }
    QString caCert() const { return path("ca.pem"); }
    QString serverCert() const { return path("server.pem"); }
    QString serverKey() const { return path("server.key"); }
    QString wrongNameCert() const { return path("wrong.pem"); }
    QString wrongNameKey() const { return path("wrong.key"); }
    QString untrustedCert() const { return path("selfsigned.pem"); }
    QString untrustedKey() const { return path("selfsigned.key"); }
    QString signerP12() const { return path("signer.p12"); }
    QString signerCert() const { return path("signer.pem"); }
    static QByteArray signerPassword() { return "test-haslo"; }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Runs openssl (or another tool) with arguments; false with the output in error().
    bool run(const QString& program, const QStringList& args);

    // xmlsec1 --verify of an enveloping signature of ours (trusting the
    // test CA, with the Id attributes of its objects); false with the output.
    bool verifiesSignature(const QByteArray& signedXml, QString* output);

    static TestPki& Shared();

private:
    bool serverCertificates();

    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
};

} // namespace orv::test
