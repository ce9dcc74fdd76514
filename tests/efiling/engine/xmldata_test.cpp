// The engine's list: how a declaration's kind is read from it, the
// temporary identifiers, the state of a status, and the status query with
// its second try at the other service.
#include "efiling/engine/engineapi.h"
#include "efilingtest.h"

using namespace orv;
using namespace orv::test;

namespace {
// PESEL, surname and birth date are left out on purpose: the analysis has to report them as empty
// entries.
const char* kBlock = "<podp:DaneAutoryzujace xmlns:podp=\"urn:p\"><podp:NIP>5260001246</podp:NIP><podp:ImiePierwsze>JAN</podp:ImiePierwsze>"
                     "<podp:Kwota>10.00</podp:Kwota></podp:DaneAutoryzujace>";
}

TEST(EngineList, DetectsTheKindAndCutsTheBlockOut) {
    struct Case {
        QByteArray xml;
        TSignatureType kind;
    };
    // Left without its end tag so that a case can either close it directly or put the block in
    // first.
    const QByteArray coll = "<Deklaracja><KodUrzedu>0000</KodUrzedu><Pozycja typ=\"G\">1</Pozycja>";
    // Two things decide the kind: the authorising block, if there is one, and whether the document
    // is collective, which takes the office code together with a Pozycja whose single attribute is
    // typ. The same collective text gives stCertZ_UBD without the block and stPITZ_UBD with it.
    const Case cases[] = {
        {"<Deklaracja><A>1</A></Deklaracja>", TSignatureType::stCert_EDEK},
        {"<Deklaracja><A>1</A>" + QByteArray(kBlock) + "</Deklaracja>", TSignatureType::stPIT_EDEK},
        {"<Deklaracja><podpis:DaneAutoryzujaceVAP xmlns:podpis=\"urn:p\"><podpis:KwotaPodatku>5</podpis:KwotaPodatku></podpis:DaneAutoryzujaceVAP></Deklaracja>",
         TSignatureType::stMPO_EDEK},
        {coll + "</Deklaracja>", TSignatureType::stCertZ_UBD},
        {coll + kBlock + "</Deklaracja>", TSignatureType::stPITZ_UBD},
        // A POZYCJA with more than the one attribute is no collective document.
        {"<Deklaracja><KodUrzedu>0000</KodUrzedu><Pozycja typ=\"G\" x=\"1\">1</Pozycja></Deklaracja>", TSignatureType::stCert_EDEK},
    };
    for (const Case& c : cases) {
        const TAddedDocument d = AnalyseDocument(c.xml);
        EXPECT_EQ(int(d.kind), int(c.kind)) << c.xml.toStdString();
        // Checked for each kind, as the block must not stay in the stored document: it is put back
        // when the document is signed.
        EXPECT_FALSE(d.xml.contains("DaneAutoryzujace")) << c.xml.toStdString();
    }
    const TAddedDocument d = AnalyseDocument("<Deklaracja><A>1</A>" + QByteArray(kBlock) + "</Deklaracja>");
    EXPECT_EQ(d.xml, "<Deklaracja><A>1</A></Deklaracja>");
    // The entries come in a fixed order with their prefix, and an element absent from the block
    // still gets its entry, with an empty value.
    EXPECT_EQ(d.sigData, (QStringList{QStringLiteral("podp:PESEL="), QStringLiteral("podp:NIP=5260001246"), QStringLiteral("podp:ImiePierwsze=JAN"),
                                      QStringLiteral("podp:Nazwisko="), QStringLiteral("podp:DataUrodzenia="), QStringLiteral("podp:Kwota=10.00")}));
}

TEST(EngineList, StatusesMapToStates) {
    using S = TXMLDataState;
    // Each row is status, sending, signed and the expected state. The flags matter at status 0,
    // where sending outranks signed; with 301 the status decides even though sending is set. The
    // rows around 200 pin the edges: 199 and 299 are not accepted, 200 is.
    const std::tuple<int, bool, bool, S> cases[] = {
        {0, false, false, S::ds_ToSign}, {0, false, true, S::ds_Signed}, {0, true, true, S::ds_WhenSending}, {101, false, true, S::ds_WhenSending},
        {102, false, true, S::ds_DataExpect}, {199, false, true, S::ds_IsNotAccept}, {200, false, true, S::ds_SentAccept},
        {299, false, true, S::ds_IsNotAccept}, {301, true, true, S::ds_DataExpect}, {400, false, true, S::ds_IsNotAccept}};
    for (const auto& [status, sending, signed_, state] : cases)
        EXPECT_EQ(int(StateOfStatus(status, sending, signed_)), int(state)) << status;
}

TEST(EngineList, TemporaryIdentifiersDifferWithinOneSecond) {
    TXMLDataList list;
    // One fixed time for all three documents forces the clash that the identifiers have to
    // resolve.
    const QDateTime t(QDate(2015, 4, 29), QTime(13, 45, 7));
    list.AddXmlDocument("<a/>", {}, 0, {}, t);
    list.AddXmlDocument("<a/>", {}, 0, {}, t);
    const QString third = list.AddXmlDocument("<a/>", {}, 0, {}, t);
    // The identifier is a question mark, the date as 150429, the time as 134507 and then a 3 for
    // the third document added in that second.
    EXPECT_EQ(third, QStringLiteral("?150429 1345073"));
    EXPECT_NE(list.Items(0)->Get().refIdTemp, list.Items(1)->Get().refIdTemp);
    // Still found, and removed, by its temporary identifier once the service gave a number.
    list.Items(2)->SetAnswer(QStringLiteral("NR-3"), 301, QString());
    // The service's number does not replace the temporary identifier as a key, so a caller holding
    // the old one can still reach the document.
    EXPECT_EQ(list.GetXMLDataByRefId(third), list.Items(2));
    EXPECT_TRUE(list.Remove(third));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(GatewayTest, StatusQueryOfflineOnlineAndTheOtherService) {
    TEngine engine(settings);
    TEngineStatus s;
    // The list is empty, so the identifier is unknown locally. The two calls differ only in the
    // last flag, which allows asking the service; the leading question mark keeps even the second
    // one from sending anything.
    EXPECT_FALSE(engine.GetStatus(QStringLiteral("?nieznany"), false, false, s));
    EXPECT_FALSE(engine.GetStatus(QStringLiteral("?nieznany"), false, true, s));
    EXPECT_TRUE(gateway.Requests().isEmpty()) << "a temporary identifier is never asked of the service";

    // The answers are used in order: status 300 from the first service makes the engine try the
    // other one, which returns 200 with the confirmation.
    gateway.Answer({GatewayAnswer::Status(300, QStringLiteral("Brak dokumentu")), [] {
                        auto a = GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona"));
                        a.upo = "<Potwierdzenie><NumerReferencyjny>NR1</NumerReferencyjny></Potwierdzenie>";
                        return a;
                    }()});
    ASSERT_TRUE(engine.GetStatus(QStringLiteral("NR1"), false, true, s));
    EXPECT_EQ(s.status, 200);
    // The confirmation is accepted either as escaped text or as plain XML.
    EXPECT_TRUE(s.upo.contains("&lt;Potwierdzenie&gt;") || s.upo.contains("<Potwierdzenie>"));
    const auto rq = gateway.Requests();
    ASSERT_EQ(rq.size(), 2);
    EXPECT_EQ(rq[0].operation, QStringLiteral("requestUPO"));
    EXPECT_EQ(rq[1].operation, QStringLiteral("PobierzUpoPytanie"));
    EXPECT_EQ(rq[1].payload, "NR1");
}

TEST(EngineList, AuthorisedDocumentsSignWithoutASigner) {
    TXMLDataList list;
    TGatewaySettings s;
    // The signature data argument is left empty: the block inside the document is what makes it an
    // authorised one.
    list.AddXmlDocument("<Deklaracja>" + QByteArray(kBlock) + "</Deklaracja>", {}, 0, QStringLiteral("a"));
    bool asked = false;
    // The function supplying a signer is called only when a document needs a certificate. It
    // returns null here, so the success also shows that the result was not needed.
    ASSERT_TRUE(list.SignAll([&] {
        asked = true;
        return std::unique_ptr<IDocumentSigner>();
    }, s));
    EXPECT_FALSE(asked);
    EXPECT_EQ(int(list.Items(0)->State()), int(TXMLDataState::ds_Signed));
    // Adding the document cut the block out; signing builds it in again from the stored data.
    EXPECT_TRUE(list.Items(0)->SignedData().contains("<podp:NIP>5260001246</podp:NIP>"));
    // A certificate kind with the certificate choice cancelled signs nothing.
    list.AddXmlDocument("<Deklaracja/>", {}, 0, QStringLiteral("b"));
    // The list now holds one signed document and one that needs a certificate. A null signer
    // stands for the cancelled choice and makes the whole call return false.
    EXPECT_FALSE(list.SignAll([] { return std::unique_ptr<IDocumentSigner>(); }, s));
}
