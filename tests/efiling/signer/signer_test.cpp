// Declarations signed with a PKCS#12 certificate made for the test verify
// with the xmlsec1 tool; two documents of one batch get signatures and
// identifiers of their own.
#include "efiling/signer/podpis.h"
#include "efilingtest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace orv;
using namespace orv::test;

namespace {

// Loads the test certificate into podpis and picks the store that the tests then index from 0. A
// failed assertion in SetUp makes GoogleTest skip the test body, so the tests may count on exactly
// one listed certificate.
class Signer : public ::testing::Test {
protected:
    void SetUp() override {
        const TestPki& p = TestPki::Shared();
        ASSERT_TRUE(p.ok()) << p.error().toStdString();
        // AddPkcs12File returns the error text, and an empty string means success.
        ASSERT_EQ(podpis.AddPkcs12File(p.signerP12(), TestPki::signerPassword()), QString());
        podpis.SetListaMagazynCertyfikatowIndex(0);
        ASSERT_EQ(podpis.CertyfikatyCount(), 1);
    }

    // Hands the check to an outside tool, so a signature is not judged by the code that made it;
    // output receives the tool's messages for the failure text.
    bool verifies(const QByteArray& signedXml, QString* output) { return TestPki::Shared().verifiesSignature(signedXml, output); }

    TPodpisElektroniczny podpis;
};

// The Polish letters take two bytes each in UTF-8, so a wrong conversion on the way to the
// signature would show. The year stands both in the namespace and in Rok, which matters where a
// test replaces it.
const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"http://crd.gov.pl/wzor/2014/12/05/1880/\">"
                         "<Naglowek><Rok>2014</Rok></Naglowek><Podmiot1><Nazwisko>ŻÓŁĆ</Nazwisko></Podmiot1></Deklaracja>";

// Gathers the distinct identifiers of a signed document. Being a set, it counts a repeated one
// once, so a size of 5 means five different values.
QSet<QString> ids(const QByteArray& s) {
    QSet<QString> out;
    static const QRegularExpression id(QStringLiteral("Id=\"(ID-[0-9a-f-]+)\""));
    for (auto it = id.globalMatch(QString::fromUtf8(s)); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

} // namespace

TEST_F(Signer, DescribesTheCertificate) {
    // The issuer and subject getters take no index and describe the chosen certificate, so the
    // choice has to come first.
    podpis.SetListaCertyfikatowIndex(0);
    EXPECT_EQ(podpis.GetNazwaCertyfikatu(0), QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(podpis.getIssuerName(), QStringLiteral("Testowe CA"));
    EXPECT_TRUE(podpis.getSubject().contains(QStringLiteral("Nazwa powszechna = Jan Kowalski\r\n")));
    EXPECT_TRUE(podpis.getIssuer().contains(QStringLiteral("Kraj = PL\r\n")));
    EXPECT_FALSE(podpis.isQualified());
    // A wrong password must come back as a text, not as silent success.
    EXPECT_NE(podpis.AddPkcs12File(TestPki::Shared().signerP12(), "złe hasło"), QString());
}

TEST_F(Signer, SignedDeclarationVerifies) {
    TSignDataEDeklaracje signer(podpis);
    signer.CertIndex = 0;
    QByteArray out;
    ASSERT_TRUE(signer.Sign(kDecl, false, out)) << (signer.LastError() ? signer.LastError()->GetText().toStdString() : "");
    EXPECT_TRUE(out.contains("<ds:SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"));
    EXPECT_TRUE(out.contains("<xades:QualifyingProperties"));
    EXPECT_TRUE(out.contains("ŻÓŁĆ"));
    // MII is how the Base64 of a DER certificate of ordinary size begins, so this shows that the
    // certificate itself is embedded.
    EXPECT_TRUE(out.contains("<ds:X509Certificate>MII"));
    QString log;
    EXPECT_TRUE(verifies(out, &log)) << log.toStdString();
    // A changed byte of the declaration breaks it.
    QByteArray tampered = out;
    // The replacement keeps the length and the tags, so the XML stays well formed and verification
    // can fail only because the signed content changed. Including the tags in the pattern leaves
    // the namespace alone.
    tampered.replace("<Rok>2014</Rok>", "<Rok>2013</Rok>");
    EXPECT_FALSE(verifies(tampered, &log));
}

// Reuses one signer for two documents, to show that no identifier or digest of the first is
// carried into the second.
TEST_F(Signer, EachDocumentOfABatchHasItsOwnSignature) {
    TSignDataEDeklaracje signer(podpis);
    signer.CertIndex = 0;
    QByteArray first, second;
    ASSERT_TRUE(signer.Sign(kDecl, false, first));
    QByteArray other = kDecl;
    // This changes every 2014, the one in the namespace too; that does no harm, since the
    // signature covers whatever bytes it is given.
    other.replace("2014", "2015");
    ASSERT_TRUE(signer.Sign(other, false, second));
    QString log;
    EXPECT_TRUE(verifies(first, &log)) << log.toStdString();
    EXPECT_TRUE(verifies(second, &log)) << log.toStdString();
    EXPECT_TRUE(second.contains("<Rok>2015</Rok>"));
    EXPECT_EQ(ids(first).size(), 5);
    // A shared identifier would make references ambiguous if the two documents were ever put
    // together.
    EXPECT_TRUE(ids(first).intersect(ids(second)).isEmpty());
}

TEST_F(Signer, CollectiveDocumentIsSignedAsZippedContent) {
    TSignDataEDeklaracje signer(podpis);
    signer.CertIndex = 0;
    QByteArray out;
    // The second argument marks a collective document, and the signed properties then describe the
    // content as a ZIP archive.
    ASSERT_TRUE(signer.Sign(kDecl, true, out));
    EXPECT_TRUE(out.contains("<xades:MimeType>application/zip</xades:MimeType>"));
    EXPECT_TRUE(out.contains("<xades:Description>BINARY_FORMAT [ZIP]</xades:Description>"));
    QString log;
    EXPECT_TRUE(verifies(out, &log)) << log.toStdString();
}

TEST_F(Signer, WithoutAChosenCertificateTheErrorNamesTheFailure) {
    TSignDataEDeklaracje signer(podpis);
    // -1 stands for no choice, although the store does hold a certificate: the signer must refuse
    // and not fall back on the first one.
    signer.CertIndex = -1;
    QByteArray out;
    EXPECT_FALSE(signer.Sign(kDecl, false, out));
    // Checked with an assertion because the next lines go through the pointer.
    ASSERT_TRUE(signer.LastError());
    EXPECT_EQ(signer.LastError()->GetId(), kErrSigning);
    EXPECT_TRUE(signer.LastError()->GetText().contains(QStringLiteral("Wystąpił błąd podczas podpisywania dokumentu (Nie wybrano certyfikatu.)")));
}

TEST_F(Signer, OneSignerSignsEveryDocumentOfTheEngineList) {
    TXMLDataList list;
    TGatewaySettings settings;
    list.AddXmlDocument(kDecl, {}, 0, QStringLiteral("a"));
    QByteArray other = kDecl;
    other.replace("2014", "2015");
    list.AddXmlDocument(other, {}, 0, QStringLiteral("b"));
    int made = 0;
    // SignAll gets a factory, not a signer. Counting its calls shows that one signer serves the
    // whole list and is not made anew for each document.
    ASSERT_TRUE(list.SignAll([&]() -> std::unique_ptr<IDocumentSigner> {
        ++made;
        auto s = std::make_unique<TSignDataEDeklaracje>(podpis);
        s->CertIndex = 0;
        return s;
    }, settings));
    EXPECT_EQ(made, 1);
    const QByteArray first = list.Items(0)->SignedData(), second = list.Items(1)->SignedData();
    QString log;
    EXPECT_TRUE(verifies(first, &log)) << log.toStdString();
    EXPECT_TRUE(verifies(second, &log)) << log.toStdString();
    EXPECT_TRUE(second.contains("<Rok>2015</Rok>"));
    EXPECT_TRUE(ids(first).intersect(ids(second)).isEmpty());
}

TEST_F(Signer, OnlyCertificatesThatCanSignAreListed) {
    // The file loads without an error, yet its certificate must not appear: the count stays at 1.
    // The store is chosen again after loading, so the check looks at a list made with both files
    // present.
    ASSERT_EQ(podpis.AddPkcs12File(TestPki::Shared().path("cipher.p12"), TestPki::signerPassword()), QString());
    podpis.SetListaMagazynCertyfikatowIndex(0);
    ASSERT_EQ(podpis.CertyfikatyCount(), 1);
    EXPECT_EQ(podpis.GetNazwaCertyfikatu(0), QStringLiteral("Jan Kowalski"));
}

TEST_F(Signer, AnIssuerNameOutsideLatin1IsWrittenAsItsCommonName) {
    // A container of its own, so that index 0 is the certificate from signer2.p12 and not the one
    // loaded in SetUp.
    TPodpisElektroniczny other;
    ASSERT_EQ(other.AddPkcs12File(TestPki::Shared().path("signer2.p12"), TestPki::signerPassword()), QString());
    other.SetListaMagazynCertyfikatowIndex(0);
    TSignDataEDeklaracje signer(other);
    signer.CertIndex = 0;
    QByteArray out;
    ASSERT_TRUE(signer.Sign(kDecl, false, out));
    // With letters outside Latin-1 the signature names the issuer by CN alone. The organisation is
    // not lost: getIssuer still shows it below.
    EXPECT_TRUE(out.contains("<ds:X509IssuerName>CN=Centrum Łódź</ds:X509IssuerName>")) << out.toStdString();
    other.SetListaCertyfikatowIndex(0);
    EXPECT_EQ(other.getIssuerName(), QStringLiteral("Centrum Łódź"));
    EXPECT_TRUE(other.getIssuer().contains(QStringLiteral("Organizacja = Zażółć\r\n")));
}
