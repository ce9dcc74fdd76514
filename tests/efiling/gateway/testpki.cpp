#include "gateway/testpki.h"

#include "support/httpsloopback.h"

#include <QFile>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace orv::test {

// fork and exec rather than QProcess: the ThreadSanitizer build must be
// able to make its certificates too, and it cannot follow Qt's own clone.
bool TestPki::run(const QString& program, const QStringList& args) {
    const QByteArray out = m_dir.filePath(QStringLiteral("tool-output.txt")).toLocal8Bit();
    std::vector<QByteArray> argBytes{program.toLocal8Bit()};
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray cwd = m_dir.path().toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (chdir(cwd.constData()) == 0)
            execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const bool ok = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        QFile f(QString::fromLocal8Bit(out));
        m_error = program + u' ' + args.join(u' ') + u'\n' + (f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString());
    }
    return ok;
}

TestPki::TestPki() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    auto write = [this](const char* name, const QByteArray& text) {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    write("signer.ext", "keyUsage=critical,digitalSignature,nonRepudiation\n");
    const QString o = QStringLiteral("openssl");
    auto leaf = [&](const char* base, const char* cn, const char* ext) {
        const QString b = QString::fromLatin1(base);
        return run(o, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", b + ".key", "-out", b + ".csr", "-subj",
                       QStringLiteral("/C=PL/O=Test/CN=") + QString::fromUtf8(cn)})
               && run(o, {"x509", "-req", "-in", b + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
                          "-sha256", "-extfile", QString::fromLatin1(ext), "-out", b + ".pem"});
    };
    m_ok = run(o, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                   "/C=PL/O=Test/CN=Testowe CA"})
           && serverCertificates() && leaf("signer", "Jan Kowalski", "signer.ext")
           // A certificate that cannot sign, and a signer under a CA whose name is not Latin-1.
           && write("cipher.ext", "keyUsage=critical,keyEncipherment\n") && leaf("cipher", "Tylko Szyfrowanie", "cipher.ext")
           && run(o, {"pkcs12", "-export", "-in", "cipher.pem", "-inkey", "cipher.key", "-out", "cipher.p12", "-passout",
                      QStringLiteral("pass:") + QString::fromLatin1(signerPassword())})
           && run(o, {"req", "-x509", "-utf8", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca2.key", "-out", "ca2.pem", "-days", "2",
                      "-subj", QStringLiteral("/C=PL/O=Zażółć/CN=Centrum Łódź")})
           && run(o, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "signer2.key", "-out", "signer2.csr", "-subj", "/CN=Anna Nowak"})
           && run(o, {"x509", "-req", "-in", "signer2.csr", "-CA", "ca2.pem", "-CAkey", "ca2.key", "-CAcreateserial", "-days", "2",
                      "-sha256", "-extfile", "signer.ext", "-out", "signer2.pem"})
           && run(o, {"pkcs12", "-export", "-in", "signer2.pem", "-inkey", "signer2.key", "-out", "signer2.p12", "-passout",
                      QStringLiteral("pass:") + QString::fromLatin1(signerPassword())})
           && run(o, {"pkcs12", "-export", "-in", "signer.pem", "-inkey", "signer.key", "-certfile", "ca.pem", "-out", "signer.p12",
                      "-passout", QStringLiteral("pass:") + QString::fromLatin1(signerPassword())});
}

// The gateway's certificates: the test CA's for 127.0.0.1 and for another
// host, and a self-signed one.
bool TestPki::serverCertificates() {
    QFile caCertFile(caCert());
    QFile caKeyFile(path("ca.key"));
    if (!caCertFile.open(QIODevice::ReadOnly) || !caKeyFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("the test CA cannot be read");
        return false;
    }
    auto save = [this](const char* base, const testsupport::TestCertificates& c) {
        const std::string b = path(base).toStdString();
        return !testsupport::WriteTextFile(b + ".pem", c.serverCertPem).empty()
               && !testsupport::WriteTextFile(b + ".key", c.serverKeyPem).empty();
    };
    try {
        const testsupport::TestAuthority ca(caCertFile.readAll().toStdString(), caKeyFile.readAll().toStdString());
        if (save("server", ca.Issue("IP:127.0.0.1,DNS:localhost", "127.0.0.1")) && save("wrong", ca.Issue("DNS:inny.example.org", "inny.example.org"))
            && save("selfsigned", testsupport::MakeSelfSignedCertificates("IP:127.0.0.1", "127.0.0.1")))
            return true;
        m_error = QStringLiteral("the server certificates cannot be written");
    } catch (const std::runtime_error& e) {
        m_error = QString::fromStdString(e.what());
    }
    return false;
}

TestPki& TestPki::Shared() {
    static TestPki pki;
    return pki;
}

bool TestPki::verifiesSignature(const QByteArray& signedXml, QString* output) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("signed.xml"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(signedXml);
    f.close();
    const bool ok = run(QStringLiteral("xmlsec1"),
                        {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), caCert(), QStringLiteral("--id-attr:Id"),
                         QStringLiteral("http://www.w3.org/2000/09/xmldsig#:Object"), QStringLiteral("--id-attr:Id"),
                         QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"), file});
    *output = error();
    return ok;
}

} // namespace orv::test
