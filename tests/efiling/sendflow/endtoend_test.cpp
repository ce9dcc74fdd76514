// A PIT-37 with its PIT/O sent end to end: the declaration built from the
// return, authorised with the taxpayer's data, sent to the stand-in, the
// reference number kept, and a later status query bringing the receipt
// into the return's history and box 600.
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

struct Prompt : IAuthorisingPrompt {
    std::optional<TAuthorisingChoice> Ask(const QString&) override {
        asked = true;
        return TAuthorisingChoice{true, Currency::fromGrosz(3100050)};
    }
    bool asked = false;
};

QString box(TFormulData* d, const char* s) {
    TFormulField* f = d->GetField_(QString::fromLatin1(s), QString());
    return f ? f->ValueText() : QString();
}

} // namespace

TEST_F(GatewayTest, Pit37WithPitOIsSentAndItsReceiptKept) {
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI - NOWAK");

    int asked = 0;
    gateway.SetScript([&asked](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("Dokument w trakcie przetwarzania"), QStringLiteral("7b4c2e1f9a0d"));
        if (++asked < 3)
            return GatewayAnswer::Status(302, QStringLiteral("Dokument wstępnie przetworzony"));
        auto a = GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona, UPO wydane"));
        a.upo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Potwierdzenie wersjaSchemy=\"1.0\"><NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów"
                "</NazwaPodmiotuPrzyjmujacego><NumerReferencyjny>7b4c2e1f9a0d</NumerReferencyjny><DataWplyniecia>2015-04-29T13:45:07</DataWplyniecia>"
                "<NIP1>5260001246</NIP1><KodUrzedu>0202</KodUrzedu><KodFormularza>PIT-37</KodFormularza></Potwierdzenie>";
        return a;
    });

    TEngine engine(settings);
    HeadlessEngineWindow window(std::chrono::milliseconds(10));
    TEDeklaracje binding(engine, &window);
    binding.NoWaitForStatus = true;
    TSendSession session(binding, false);
    TFormDataFunctions functions;
    Prompt prompt;
    ASSERT_TRUE(session.Send(*ret, QStringLiteral("PIT-37 (20)"), functions, &prompt)) << session.Report().join(u'\n').toStdString();
    EXPECT_TRUE(prompt.asked);
    EXPECT_TRUE(window.errors.isEmpty());
    // The report says where the mapping came from: the program's own.
    const QStringList& report = session.Report();
    const qsizetype reading = report.indexOf(QStringLiteral("Czytanie pliku definicji: res.PIT37_20.DIGX"));
    ASSERT_GE(reading, 0) << report.join(u'\n').toStdString();
    EXPECT_EQ(report.value(reading + 1), QStringLiteral("Czytanie zakończone"));

    // What went to the service: the declaration with the authorising data.
    const auto rq = gateway.Requests();
    ASSERT_GE(rq.size(), 2);
    EXPECT_EQ(rq[0].operation, QStringLiteral("sendUnsignDocument"));
    const QString sent = QString::fromUtf8(QByteArray::fromBase64(rq[0].payload));
    EXPECT_TRUE(sent.contains(QStringLiteral("<podp:NIP>5260001246</podp:NIP>"))) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("<podp:Nazwisko>KOWALSKI-NOWAK</podp:Nazwisko>")));
    EXPECT_TRUE(sent.contains(QStringLiteral("<podp:Kwota>31000.50</podp:Kwota>")));
    EXPECT_TRUE(sent.contains(QStringLiteral("<podp:DataUrodzenia>1970-02-01</podp:DataUrodzenia>")));
    EXPECT_TRUE(sent.contains(QStringLiteral("PITO")) || sent.contains(QStringLiteral("PIT-O"))) << "the annex goes with its return";

    // The reference number is kept, the receipt not yet there (the window
    // asked twice: once after sending, once in its second round).
    THistory h = LoadHistory(*ret);
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0].Identyfikator, QStringLiteral("7b4c2e1f9a0d"));
    EXPECT_EQ(h.records[0].StatusNo, 302);
    EXPECT_FALSE(h.records[0].XML.contains(QStringLiteral("DaneAutoryzujace")));
    EXPECT_TRUE(box(ret, "600").isEmpty());
    EXPECT_TRUE(session.Report().join(u'\n').contains(QStringLiteral("trwa przetwarzanie")));

    // Later: the status query brings the receipt.
    ASSERT_TRUE(session.QueryStatus(*ret, QStringLiteral("PIT-37 (20)"), QStringLiteral("7b4c2e1f9a0d")));
    h = LoadHistory(*ret);
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0].StatusNo, 200);
    EXPECT_TRUE(h.records[0].UPO.contains(QStringLiteral("Potwierdzenie")));
    EXPECT_EQ(box(ret, "600"), QStringLiteral("7b4c2e1f9a0d"));
    EXPECT_TRUE(ret->Printed());
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 1);

    // Shown: the receipt's fields for its printed form.
    const QStringList f = ExtractUPOFields(h.records[0].XML, h.records[0].UPO, QString(), true, QString());
    EXPECT_TRUE(f.contains(QStringLiteral("1=Ministerstwo Finansów")));
    EXPECT_TRUE(f.contains(QStringLiteral("2=7b4c2e1f9a0d")));
    EXPECT_TRUE(f.contains(QStringLiteral("7=Numer NIP")));
    EXPECT_TRUE(f.contains(QStringLiteral("8=5260001246")));
    EXPECT_TRUE(f.contains(QStringLiteral("24=PIT-37")));
    EXPECT_TRUE(f.contains(QStringLiteral("25=2014"))) << f.join(u'|').toStdString();
}

// The user stops the build at its first step, in its middle and at its very
// last step: nothing goes to the service, nothing enters the history, the
// authorising data are not asked for, and the report says it was stopped.
TEST_F(GatewayTest, StoppedBuildSendsAndKeepsNothing) {
    ReturnSet set;
    TFormulData* ret = Pit37WithPitOForSending(set, "KOWALSKI");

    int steps = 0;
    {
        TFormDataFunctions functions;
        Prompt prompt;
        TBuildWatch count;
        count.stop = [&steps] {
            ++steps;
            return false;
        };
        ASSERT_EQ(BuildForSending(ret, functions, settings.SignatureNamespace, &prompt, count).outcome, TBuiltForSending::Ready);
        ASSERT_GT(steps, 10);
    }
    for (const int stopAt : {1, steps / 2, steps}) {
        ScriptedPrompts boxes;
        TEngine engine(settings);
        HeadlessEngineWindow window(std::chrono::milliseconds(10));
        TEDeklaracje binding(engine, &window);
        TSendSession session(binding, false);
        int asked = 0;
        QVector<bool> running;
        session.Watch.running = [&running](bool r) { running << r; };
        session.Watch.stop = [&asked, stopAt] { return ++asked >= stopAt; };
        TFormDataFunctions functions;
        Prompt prompt;
        EXPECT_FALSE(session.Send(*ret, QStringLiteral("PIT-37 (20)"), functions, &prompt)) << stopAt;
        EXPECT_EQ(asked, stopAt) << "no step runs after the stop";
        EXPECT_EQ(running, (QVector<bool>{true, false})) << stopAt;
        EXPECT_FALSE(prompt.asked) << stopAt;
        EXPECT_TRUE(gateway.Requests().isEmpty()) << stopAt;
        EXPECT_EQ(engine.List().Count(), 0) << stopAt;
        EXPECT_TRUE(box(ret, "eDeklaracje_Status").isEmpty()) << stopAt;
        EXPECT_FALSE(session.BylaTransmisja()) << stopAt;
        EXPECT_TRUE(session.Report().contains(QStringLiteral("<b><font color=\"Red\">Wysłanie danych zostało przerwane przez użytkownika!</font></b>")))
            << session.Report().join(u'\n').toStdString();
        ASSERT_EQ(boxes.shown.size(), 1) << stopAt;
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Wysłanie zeznania \"PIT-37 (20)\" zostało przerwane przez użytkownika!"));
    }
}
