// The send tells the truth, against the stand-in: every status that is not
// a success is announced with its text, a red line and the record's
// summary; a send whose TLS was refused reaches nothing and is not
// recorded; a correction is recorded as one, its justification going with
// the declaration as ORD-ZU.
#include "efiling/sendflow/sendflow.h"
#include "declxml/declaration/formdatafunctions.h"
#include "efilingtest.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/scriptedprompts.h"
#include "sendfixtures.h"

using namespace orv;
using namespace orv::test;

namespace {

// Agrees at once with an income of 31000 zł, so a send is not held up by the authorising step.
struct Prompt : IAuthorisingPrompt {
    std::optional<TAuthorisingChoice> Ask(const QString&) override { return TAuthorisingChoice{true, Currency::fromZl(31000)}; }
};

// The engine with its headless window and a send session over it.
struct Sending {
    Sending(const TGatewaySettings& settings, bool test) : engine(settings), binding(engine, &window), session(binding, test) {
        // The session got the flag through its constructor; the binding holds one of its own, and
        // the two must agree on which gateway is meant.
        binding.test = test;
        binding.NoWaitForStatus = true;
    }
    // Without a second argument the send is not a correction. The result tells whether the send
    // went through, not whether the service accepted the data: it is true for a 408 answer too.
    bool Send(TFormulData& ret, const TCorrection& correction = {}) {
        return session.Send(ret, QStringLiteral("PIT-37 (20)"), functions, &prompt, correction);
    }
    // The order of these members matters. They are built from top to bottom, so the engine and the
    // window exist before the binding takes them, and the binding before the session; they are
    // destroyed in reverse. The window is absent from the constructor's list but still comes
    // second, through its own initialiser.
    TEngine engine;
    HeadlessEngineWindow window{std::chrono::milliseconds(5)};
    TEDeklaracje binding;
    TSendSession session;
    TFormDataFunctions functions;
    Prompt prompt;
};

struct StatusCase {
    const char* name;
    bool test;            // the test gateway
    int status;           // the status answered after the send's 301
    const char* line;     // the report's line for it
    const char* message;  // the box
    unsigned icon;
};
// GoogleTest finds this by argument lookup and uses it to name a case in its messages; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// The line is HTML for the report and the message is plain text for the box, so the two are
// spelled out separately. The waiting case shows that they can differ in more than markup: its box
// breaks into two lines. Both 408 and 411 lead to the same wording, apart from the word for the
// test system.
const StatusCase kStatuses[] = {
    {"rejected_408", false, 408,
     "<b><font color=\"Red\">Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez system e-Deklaracje.</font></b>",
     "Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez system e-Deklaracje.", mb::IconError},
    {"rejected_411_on_test", true, 411,
     "<b><font color=\"Red\">Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez TESTOWY system e-Deklaracje.</font></b>",
     "Status informuje że wystąpiły błędy! Dane nie zostały przyjęte przez TESTOWY system e-Deklaracje.", mb::IconError},
    {"waiting_on_test", true, 302,
     "<b><font color=\"Blue\">Status informuje że w <font color=\"Red\">TESTOWYM</font> systemie e-Deklaracje trwa przetwarzanie "
     "przesłanych danych. Należy powtórzyć odbiór statusu w ciągu 24 godzin\".</font></b>",
     "Status informuje że w TESTOWYM systemie e-Deklaracje trwa przetwarzanie przesłanych danych.\nNależy powtórzyć odbiór statusu w "
     "ciągu 24 godzin.",
     mb::IconInformation},
    {"accepted_on_test", true, 200,
     "<b><font color=\"Green\">Status informuje że dokument został przetworzony poprawnie przez <font color=\"Red\">TESTOWY</font> "
     "system e-Deklaracje\".</font></b>",
     "Status informuje że dokument został poprawnie przetworzony przez TESTOWY system e-Deklaracje.", mb::IconInformation},
};

// Joins the gateway fixture with a parameter, so each case runs as a test of its own with a fresh
// fixture.
class SendStatus : public GatewayTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(SendStatus, IsAnnouncedWithItsTextAndTheRecordsSummary) {
    const StatusCase& c = GetParam();
    // Must exist before the send, since the checks below read from it the boxes shown on the way.
    ScriptedPrompts boxes;
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI");
    // The upload is answered with 301 and a reference number, and any other operation with the
    // status of the case, so the first query already gets the final answer. The text holds <, >
    // and & on purpose, to show whether the report escapes it.
    gateway.SetScript([&c](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("Dokument w trakcie przetwarzania"), QStringLiteral("9f8e7d"));
        return GatewayAnswer::Status(c.status, QStringLiteral("Odrzucono: błąd <weryfikacji> & podpisu"));
    });
    Sending send(settings, c.test);
    // Expected to be true for the rejected cases as well; the rejection shows in the report, the
    // box and the history.
    ASSERT_TRUE(send.Send(*ret)) << send.session.Report().join(u'\n').toStdString();

    const QStringList& report = send.session.Report();
    // Finds the status line by its exact text. The checks after it rely on the summary following
    // directly, one entry per line, from at + 1 to at + 5.
    const qsizetype at = report.indexOf(QString::fromUtf8(c.line));
    ASSERT_GE(at, 0) << report.join(u'\n').toStdString();
    // the record's summary follows, the service's text shown as text
    EXPECT_EQ(report.value(at + 1), QStringLiteral("<br>Odczytany status danych: "));
    EXPECT_TRUE(report.value(at + 2).startsWith(QStringLiteral("Data i czas wysłania danych: <b>"))) << report.value(at + 2).toStdString();
    // The Polish label before the value has no capital E, so one could come only from a moment
    // printed as a number, such as 4.2E+04.
    EXPECT_FALSE(report.value(at + 2).contains(u'E')) << "a date and a time, not a number";
    EXPECT_EQ(report.value(at + 3), c.test ? QStringLiteral("Identyfikator danych TESTOWYCH: <b>9f8e7d</b>")
                                           : QStringLiteral("Identyfikator danych: <b>9f8e7d</b>"));
    EXPECT_EQ(report.value(at + 4), QStringLiteral("Numer statusu: <b>%1</b>").arg(c.status));
    // The service's text must be escaped once: the angle brackets and the ampersand become
    // entities, while the <b> and <br> around them stay markup.
    EXPECT_EQ(report.value(at + 5).toStdString(), "Opis statusu: <b>Odrzucono: błąd &lt;weryfikacji&gt; &amp; podpisu</b><br>");
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown.last().text, QString::fromUtf8(c.message));
    // The flags can hold other bits besides the icon, so they are masked before the comparison.
    EXPECT_EQ(boxes.shown.last().flags & mb::IconMask, c.icon);

    const THistory h = LoadHistory(*ret);
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0].StatusNo, c.status);
    EXPECT_EQ(h.records[0].TEST, c.test);
    EXPECT_EQ(h.records[0].CzyKorekta, 0);
    // The case with status 200 matters most here: it is accepted, yet by the test gateway, so the
    // mark must stay off.
    EXPECT_FALSE(ret->Printed()) << "only an accepted production send marks the return printed";
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores, which
// binds the name column of the table.
INSTANTIATE_TEST_SUITE_P(Statuses, SendStatus, testing::ValuesIn(kStatuses),
                         [](const testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

// The stand-in's certificate is not trusted when the test authority is not
// given: the TLS handshake fails, nothing reaches the service, and the
// history stays as it was.
TEST_F(GatewayTest, RefusedTlsLeavesNoSendRecord) {
    ScriptedPrompts boxes;
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI");
    // Cleared before Sending is built, because the engine takes the settings in its constructor.
    settings.CaFile.clear();
    // The script would give a number to any request that got through, so a leak would show both in
    // the gateway's list and as a record NIE in the history.
    gateway.SetScript([](const RecordedRequest&) { return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("NIE")); });
    Sending send(settings, false);
    EXPECT_FALSE(send.Send(*ret));
    EXPECT_TRUE(gateway.Requests().isEmpty());
    EXPECT_TRUE(LoadHistory(*ret).records.isEmpty());
    // The history box may be absent or empty; both mean that nothing was stored.
    TFormulField* stored = ret->GetField_(kHistoryBox, QString());
    EXPECT_TRUE(!stored || stored->ValueText().isEmpty());
    EXPECT_FALSE(send.session.BylaTransmisja());
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown.last().flags & mb::IconMask, mb::IconError) << boxes.shown.last().text.toStdString();
}

TEST_F(GatewayTest, CorrectionIsRecordedAsOneAndCarriesItsJustification) {
    ScriptedPrompts boxes;
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI");
    // The third character of box 10 marks a correction. The box and the justification are entered
    // before the second Calculate, so the calculated set already includes them.
    set.Type(QStringLiteral("PIT37_20"), QStringLiteral("10"), QStringLiteral("001"));
    const QString why = QStringLiteral("Pominięto przychód z umowy o dzieło & odliczenie");
    ret->GetField(QStringLiteral("ORDZU_P13"), QString(), true, nullptr)->SetValue(why);
    set.Calculate();
    gateway.SetScript([](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("K-1"));
        return GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona, UPO wydane"));
    });
    Sending send(settings, false);
    // The correction is told twice: the boxes above feed the declaration, and this argument gives
    // the flag and the reason for the history record.
    ASSERT_TRUE(send.Send(*ret, {true, why})) << send.session.Report().join(u'\n').toStdString();
    const THistory h = LoadHistory(*ret);
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0].CzyKorekta, 1);
    // The history keeps the text as typed, with a bare ampersand, while the XML checked below must
    // carry it as &amp;.
    EXPECT_EQ(h.records[0].Uzasadnienie, why);
    EXPECT_TRUE(HistoryDetailsHtml(h.records[0]).contains(QStringLiteral("<li><b>Korekta zeznania: </b>TAK</li>")));

    const auto rq = gateway.Requests();
    ASSERT_FALSE(rq.isEmpty());
    const QString sent = QString::fromUtf8(QByteArray::fromBase64(rq[0].payload));
    // The tick 001 in box 10 becomes the value 2 in the declaration. The upload is the first
    // request, so its payload is in rq[0], in Base64.
    EXPECT_TRUE(sent.contains(QStringLiteral("<CelZlozenia poz=\"P_10\">2</CelZlozenia>"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("<zzu:P_13>Pominięto przychód z umowy o dzieło &amp; odliczenie</zzu:P_13>")))
        << sent.toStdString();
}

} // namespace
