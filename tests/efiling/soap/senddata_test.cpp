// The gateway clients against the stand-in: the exact requests of every
// operation, the reading of replies, and the failures a user must see as
// failures (untrusted or misnamed server, silence, faults, pages that are
// no answer of the service).
#include "efiling/soap/senddata.h"
#include "efilingtest.h"

using namespace orv;
using namespace orv::test;

namespace {

// Template of the older gateway's request. %OP% stands in the namespace and in both tags of the
// operation, and %P% is the content. The comparison is byte for byte, so the spacing, the
// attribute order and the closing line break all count.
const QByteArray kOlderHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:ns1=\"urn:%OP%\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
    "<SOAP-ENV:Body><ns1:%OP%><param0 xsi:type=\"xsd:string\">%P%</param0></ns1:%OP%></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";
// Template of the newer service's request. Here the element around the content also varies,
// through %IN%, while the namespace stays fixed.
const QByteArray kNewerHead =
    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
    "xmlns:ns=\"https://bramka.e-deklaracje.mf.gov.pl/schematy/DI/UslugiUBD/2013/11/05\"><soap:Header/><soap:Body><ns:%OP%>"
    "<ns:%IN%>%P%</ns:%IN%></ns:%OP%></soap:Body></soap:Envelope>\r\n";

// Fills a template. It is taken by value, so the shared constant stays unchanged. The payload goes
// in last, so its own text is never searched for placeholders. With "sendDocument" the older
// template gets xmlns:ns1="urn:sendDocument" and ns1:sendDocument tags around the payload.
QByteArray golden(QByteArray tpl, const char* op, const char* inner, const QByteArray& payload) {
    return tpl.replace("%OP%", op).replace("%IN%", inner).replace("%P%", payload);
}

// One row: which client method to call for a signature type, and the operation, SOAPAction and
// envelope it has to produce.
struct Golden {
    TSignatureType kind;
    enum { WithCert, WithoutCert, Status } call;
    const char* operation;
    const char* action;
    bool newer;
    const char* inner;
};

} // namespace

class SendDataGolden : public GatewayTest, public ::testing::WithParamInterface<Golden> {};

// Sends one request per row and compares it with the filled template. The answer is set up before
// the call, and exactly one request may arrive, so a silent retry would fail the test.
TEST_P(SendDataGolden, PostsTheExactRequestOfItsOperation) {
    const Golden g = GetParam();
    gateway.Answer({GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("abc123"))});
    auto transport = MakeCurlTransport(settings);
    TSendDataEDeklaracje c(settings, *transport);
    c.SignatureType = g.kind;
    const QByteArray doc = "<Deklaracja>Zażółć</Deklaracja>";
    bool ok = false;
    // Documents travel as Base64 of their UTF-8 bytes. The status call replaces this value,
    // because a reference number goes out as escaped text.
    QByteArray payload = doc.toBase64();
    switch (g.call) {
    case Golden::WithCert: ok = c.SendDataWithCert(doc); break;
    case Golden::WithoutCert: ok = c.SendDataWithoutCert(doc); break;
    case Golden::Status:
        // a reference number is text in the envelope, never markup
        c.NrRef = QStringLiteral("abc</param0><x>&1");
        payload = "abc&lt;/param0&gt;&lt;x&gt;&amp;1";
        ok = c.RefreshStatusAndUPO();
        break;
    }
    ASSERT_TRUE(ok);
    const auto rq = gateway.Requests();
    ASSERT_EQ(rq.size(), 1);
    EXPECT_EQ(rq[0].path, "/uslugi/dokumenty");
    EXPECT_EQ(rq[0].contentType, "text/xml; charset=utf-8");
    EXPECT_EQ(rq[0].soapAction, QByteArray(g.action));
    // Both sides become std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(rq[0].body.toStdString(), golden(g.newer ? kNewerHead : kOlderHead, g.operation, g.inner, payload).toStdString());
    EXPECT_EQ(c.Status, 301);
    // Only the sending calls must take over the reference number from the reply. The status call
    // goes out with the number the test set itself.
    if (g.call != Golden::Status) {
        EXPECT_EQ(c.NrRef, QStringLiteral("abc123"));
    }
}

// The same signature type can occur with two calls, as stPIT_EDEK does: sending gives
// sendUnsignDocument, the status query gives requestUPO. Rows for the older gateway leave the
// inner name empty because that template has no %IN%.
INSTANTIATE_TEST_SUITE_P(
    Operations, SendDataGolden,
    ::testing::Values(Golden{TSignatureType::stCert_EDEK, Golden::WithCert, "sendDocument", "\"urn:sendDocument\"", false, ""},
                      Golden{TSignatureType::stPIT_EDEK, Golden::WithoutCert, "sendUnsignDocument", "\"urn:sendUnsignDocument\"", false, ""},
                      Golden{TSignatureType::stPIT_EDEK, Golden::Status, "requestUPO", "\"urn:requestUPO#requestUPO\"", false, ""},
                      Golden{TSignatureType::stCertZ_UBD, Golden::WithCert, "WyslijDokumentZbiorczyPytanie", "\"urn:\"", true, "Dokument"},
                      Golden{TSignatureType::stCert_UBD, Golden::WithCert, "WyslijDokumentPytanie", "\"urn:\"", true, "Dokument"},
                      Golden{TSignatureType::stPITZ_UBD, Golden::WithoutCert, "WyslijNiepodpisanyDokumentZbiorczyPytanie", "\"urn:\"", true, "Dokument"},
                      Golden{TSignatureType::stPIT_UBD, Golden::WithoutCert, "WyslijNiepodpisanyDokument", "\"urn:\"", true, "Dokument"},
                      Golden{TSignatureType::stPITZ_UBD, Golden::Status, "PobierzUpoPytanie", "\"urn:\"", true, "NumerReferencyjny"}));

// ---- reply scan ------------------------------------------------------------

struct ScanCase {
    // One reply and what the scan must find in it. hasStatus is separate from status, because a
    // status of 0 alone would not tell an unreadable number from a missing tag.
    const char* reply;
    bool newer;
    bool hasStatus;
    int status;
    const char* opis;
    const char* refId;
};

class ReplyScanTable : public ::testing::TestWithParam<ScanCase> {};

// Calls the scanner directly, with no gateway or transport, so a failure here points at the
// reading of the text alone.
TEST_P(ReplyScanTable, ReadsStatusDescriptionAndReference) {
    const ScanCase c = GetParam();
    const ReplyScan s = ScanReply(QByteArray(c.reply), c.newer);
    EXPECT_EQ(s.hasStatus, c.hasStatus);
    EXPECT_EQ(s.status, c.status);
    EXPECT_EQ(s.statusOpis, QString::fromUtf8(c.opis));
    EXPECT_EQ(s.refId, QString::fromUtf8(c.refId));
}

// Edge cases to keep: "abc" and the empty <status/> both count as a status present with value 0,
// while the HTML page has none. An absent description or reference reads as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyScanTable,
    ::testing::Values(
        ScanCase{"<ns:refId>R1</ns:refId><ns:status>301</ns:status><ns:statusOpis>Dokument w trakcie przetwarzania</ns:statusOpis>", false, true,
                 301, "Dokument w trakcie przetwarzania", "R1"},
        // Upper case tags, a status with attributes, a description before it.
        ScanCase{"<NS:STATUSOPIS>Przyjęto – źle</NS:STATUSOPIS><NS:STATUS xsi:type=\"xsd:int\">200</NS:STATUS>", false, true, 200,
                 "Przyjęto – źle", ""},
        ScanCase{"<ns:status>abc</ns:status>", false, true, 0, "", ""},
        ScanCase{"<html><body>Strona logowania</body></html>", false, false, 0, "", ""},
        // The older gateway's prefix is required; the newer service's names have none.
        ScanCase{"<status>200</status>", false, false, 0, "", ""},
        ScanCase{"<x:WyslijOdp><refId>N7</refId><status>302</status><statusOpis>czeka</statusOpis></x:WyslijOdp>", true, true, 302, "czeka",
                 "N7"},
        ScanCase{"<status/>", true, true, 0, "", ""}));

// ---- failures --------------------------------------------------------------

struct FailureCase {
    // One gateway answer, the error id it must lead to, and a part of the text the user must see.
    GatewayAnswer answer;
    int errorId;
    const char* inText;
};

class SendDataFailures : public GatewayTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SendDataFailures, FailAndSayWhy) {
    const FailureCase f = GetParam();
    gateway.Answer({f.answer});
    // A short limit lets the row with the silent gateway end soon. It is set before the transport
    // is made from these settings.
    settings.ReplyTimeout = 1;
    auto transport = MakeCurlTransport(settings);
    TSendDataEDeklaracje c(settings, *transport);
    c.SignatureType = TSignatureType::stPIT_EDEK;
    // An old reference number is put in beforehand. The failed send has to clear it, or a later
    // status query would ask about a different document.
    c.NrRef = QStringLiteral("stary");
    EXPECT_FALSE(c.SendData(QStringLiteral("<Deklaracja/>")));
    EXPECT_EQ(c.Status, 0);
    EXPECT_TRUE(c.NrRef.isEmpty());
    // The error is kept in a local because LastError gives it out once. The last check of this
    // test relies on the second reading being empty.
    const IErrorPtr e = c.LastError();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetId(), f.errorId);
    EXPECT_TRUE(e->GetText().contains(QString::fromUtf8(f.inText))) << e->GetText().toStdString();
    EXPECT_FALSE(c.LastError()) << "reading the error clears it";
}

// The ids separate two situations: kErrBadAnswer when a reply came but held no usable status, and
// kErrNoAnswer for a fault, a closed connection or silence. The page's own text and the fault's
// text must reach the message.
INSTANTIATE_TEST_SUITE_P(
    Answers, SendDataFailures,
    ::testing::Values(
        FailureCase{[] {
                        auto a = GatewayAnswer::Of(GatewayAnswer::Raw);
                        a.raw = "<html><body>Serwis chwilowo niedostępny</body></html>";
                        a.contentType = "text/html";
                        return a;
                    }(),
                    kErrBadAnswer, "Serwis chwilowo niedostępny"},
        FailureCase{[] {
                        // The scan reports this reply as having a status with value 0, as the
                        // table above shows. The send must still fail instead of passing 0 on as a
                        // result.
                        auto a = GatewayAnswer::Of(GatewayAnswer::Raw);
                        a.raw = "<ns:status>abc</ns:status>";
                        return a;
                    }(),
                    kErrBadAnswer, "\"nieznany\""},
        FailureCase{GatewayAnswer::Of(GatewayAnswer::Http500Fault), kErrNoAnswer, "Nieznana operacja"},
        FailureCase{GatewayAnswer::Of(GatewayAnswer::Close), kErrNoAnswer, "Wystąpił problem z połączeniem."},
        FailureCase{GatewayAnswer::Of(GatewayAnswer::Silent), kErrNoAnswer, "nie odpowiedział w wyznaczonym czasie"}));

// A status that reports errors in the document is still a valid reply: SendData returns true, and
// the caller has to look at Status to learn that the document was not accepted.
TEST_F(GatewayTest, ServiceErrorStatusesArriveAsAnswers) {
    gateway.Answer({GatewayAnswer::Status(408, QStringLiteral("Dokument zawiera błędy"))});
    auto transport = MakeCurlTransport(settings);
    TSendDataEDeklaracje c(settings, *transport);
    c.SignatureType = TSignatureType::stPIT_EDEK;
    EXPECT_TRUE(c.SendData(QStringLiteral("<Deklaracja/>")));
    EXPECT_EQ(c.Status, 408);
    EXPECT_EQ(c.StatusOpis, QStringLiteral("Dokument zawiera błędy"));
}

// The handler returns true but leaves the output empty. Its return value alone must not be enough
// to send, so the call fails and the gateway records no request.
TEST_F(GatewayTest, SigningEventThatGivesNothingSendsNothing) {
    auto transport = MakeCurlTransport(settings);
    TSendDataEDeklaracje c(settings, *transport);
    c.UseCerificate = true;
    c.OnGetSignedData = [](const QByteArray&, QByteArray& out) {
        out.clear();
        return true;
    };
    EXPECT_FALSE(c.SendData(QStringLiteral("<Deklaracja/>")));
    EXPECT_TRUE(gateway.Requests().isEmpty());
}

TEST_F(GatewayTest, InputLinesAreJoinedWithoutLeadingBlanks) {
    gateway.Answer({GatewayAnswer::Status(301, QStringLiteral("x"), QStringLiteral("R"))});
    auto transport = MakeCurlTransport(settings);
    TSendDataEDeklaracje c(settings, *transport);
    c.SignatureType = TSignatureType::stPIT_EDEK;
    // Each line loses its leading blanks, including the tab and the no-break space (0xA0), and the
    // lines are joined with nothing between them. The 0xA0 inside the second line becomes an
    // ordinary space, giving "<b>x y</b>".
    c.InputData = {QStringLiteral("  <a>"), QString(QChar(0xA0)) + QStringLiteral("\t<b>x") + QChar(0xA0) + QStringLiteral("y</b>"), QStringLiteral("</a>")};
    ASSERT_TRUE(c.SendInputData());
    EXPECT_EQ(QByteArray::fromBase64(gateway.Requests().value(0).payload), QByteArray("<a><b>x y</b></a>"));
}

// ---- trust -----------------------------------------------------------------

struct TrustCase {
    const char* cert;
    const char* key;
    bool withTestCa;
};

class SendDataTrust : public ::testing::TestWithParam<TrustCase> {};

// Starts its own gateway instead of using the shared fixture, because the server has to present
// the certificate named in the row.
TEST_P(SendDataTrust, RefusesAServerItCannotTrust) {
    App();
    const TestPki& pki = TestPki::Shared();
    ASSERT_TRUE(pki.ok()) << pki.error().toStdString();
    StandInGateway g;
    ASSERT_TRUE(g.Start(pki.path(GetParam().cert), pki.path(GetParam().key)));
    TGatewaySettings s = SettingsFor(g);
    // Without the CA file the client has no reason to accept the test CA, so even the normal
    // server certificate must be refused.
    if (!GetParam().withTestCa)
        s.CaFile.clear();
    auto transport = MakeCurlTransport(s);
    TSendDataEDeklaracje c(s, *transport);
    c.SignatureType = TSignatureType::stPIT_EDEK;
    EXPECT_FALSE(c.SendData(QStringLiteral("<Deklaracja/>")));
    const IErrorPtr e = c.LastError();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetId(), kErrNoAnswer);
    EXPECT_TRUE(e->GetText().contains(QStringLiteral("Nie potwierdzono tożsamości serwera"))) << e->GetText().toStdString();
    EXPECT_TRUE(g.Requests().isEmpty()) << "nothing may reach an unverified server";
}

// The first row withholds the test CA. The other two keep it, so there the refusal must come from
// the server's certificate itself.
INSTANTIATE_TEST_SUITE_P(Servers, SendDataTrust,
                         ::testing::Values(TrustCase{"server.pem", "server.key", false}, TrustCase{"wrong.pem", "wrong.key", true},
                                           TrustCase{"selfsigned.pem", "selfsigned.key", true}));

// Check returns the reason for refusal, empty when the settings are usable. Default settings fail,
// four https loopback addresses pass, and changing a single one to http fails again.
TEST(GatewaySettings, RefuseEndpointsOutsideLoopbackInTests) {
    TGatewaySettings s;
    EXPECT_FALSE(s.Check().isEmpty());
    s.GateProduction = s.GateTest = s.UbdProduction = s.UbdTest = QStringLiteral("https://127.0.0.1:1/uslugi/dokumenty");
    EXPECT_TRUE(s.Check().isEmpty());
    s.UbdTest = QStringLiteral("http://127.0.0.1:1/uslugi/dokumenty");
    EXPECT_FALSE(s.Check().isEmpty());
    // The transport must refuse by itself as well: a direct Post to a public address fails with a
    // detail that names 127.0.0.1.
    auto transport = MakeCurlTransport(TGatewaySettings{});
    const SoapReply r = transport->Post({QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty"), "x", "\"urn:\"", "text/xml"}, nullptr);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.detail.contains(QStringLiteral("127.0.0.1")));
}

TEST_F(GatewayTest, TestFlagSendsEveryOperationToTheTestEndpoints) {
    // The test endpoints differ from the production ones only in the path, so one gateway can
    // serve both and the recorded path shows which was used.
    const QString test = gateway.Url().replace(QStringLiteral("/uslugi/"), QStringLiteral("/test/uslugi/"));
    settings.GateTest = settings.UbdTest = test;
    gateway.Answer({GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("R"))});
    auto transport = MakeCurlTransport(settings);
    for (TSignatureType kind : {TSignatureType::stPIT_EDEK, TSignatureType::stPITZ_UBD}) {
        for (bool testFlag : {false, true}) {
            TSendDataEDeklaracje c(settings, *transport);
            c.GatewayTest = testFlag;
            c.SignatureType = kind;
            ASSERT_TRUE(c.SendDataWithoutCert("<a/>"));
            c.NrRef = QStringLiteral("R");
            ASSERT_TRUE(c.RefreshStatusAndUPO());
        }
    }
    const auto rq = gateway.Requests();
    // Two signature types, two flag values, and a send plus a status query for each make eight
    // requests.
    ASSERT_EQ(rq.size(), 8);
    // Requests come in pairs, so i / 2 numbers the client and odd numbers had the flag set: 0 and
    // 1 go to the normal path, 2 and 3 to the test path, 4 and 5 to the normal one, 6 and 7 to the
    // test one.
    for (int i = 0; i < rq.size(); ++i)
        EXPECT_EQ(rq[i].path, (i / 2) % 2 ? QByteArray("/test/uslugi/dokumenty") : QByteArray("/uslugi/dokumenty")) << i;
}
