#include "gateway/testpki.h"

#include <QFile>
#include <QProcess>

namespace orv::test {

bool TestPki::run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + u' ' + args.join(u' ') + u'\n' + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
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
    write("server.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n");
    write("wrong.ext", "subjectAltName=DNS:inny.example.org\nextendedKeyUsage=serverAuth\n");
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
           && leaf("server", "127.0.0.1", "server.ext") && leaf("wrong", "inny.example.org", "wrong.ext")
           && run(o, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "selfsigned.key", "-out", "selfsigned.pem", "-days",
                      "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"})
           && leaf("signer", "Jan Kowalski", "signer.ext")
           && run(o, {"pkcs12", "-export", "-in", "signer.pem", "-inkey", "signer.key", "-certfile", "ca.pem", "-out", "signer.p12",
                      "-passout", QStringLiteral("pass:") + QString::fromLatin1(signerPassword())});
}

TestPki& TestPki::Shared() {
    static TestPki pki;
    return pki;
}

} // namespace orv::test
