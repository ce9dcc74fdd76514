// A PIT-37 with its PIT/O sent end to end: the declaration built from the
// return, authorised with the taxpayer's data, sent to the stand-in, the
// reference number kept, and a later status query bringing the receipt
// into the return's history and box 600.
#include "efiling/sendflow/sendflow.h"
#include "declxml/build/formdatafunctions.h"
#include "declxml/libxmlinit.h"
#include "efiling/send/sendcontroller.h"
#include "efilingtest.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "returnset.h"

#include <QElapsedTimer>
#include <QThread>

using namespace orv;
using namespace orv::test;

namespace {

// The engine window without a screen: signs, then runs the rounds to their end.
class HeadlessWindow : public IEngineWindow, public ISendWindowHost {
public:
    bool ShowWizardNew(TEngine& engine, bool test, quint16 param) override {
        if (!engine.List().SignAll({}, engine.Settings()))
            return false;
        SendTiming t;
        t.pollPause = std::chrono::milliseconds(10);
        TSendController c(engine, test, param, *this, t);
        closed = false;
        c.StartSending();
        QElapsedTimer timer;
        timer.start();
        while (!closed && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return closed;
    }
    bool ReportErrors(const QVector<IErrorPtr>& e) override {
        errors << e;
        return false;
    }
    void CloseNow() override { closed = true; }
    bool closed = false;
    QVector<IErrorPtr> errors;
};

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
    InitLibXml();
    RegisterEmbeddedSchemas();
    ReturnSet set;
    set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    set.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
    const std::pair<const char*, const char*> typed[] = {
        {"1", "5260001246"}, {"5", "31-12-2014"}, {"6", "01"}, {"9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"10", "01"},
        {"11", "KOWALSKI - NOWAK"}, {"12", "JAN"}, {"13", "01-02-1970"}, {"15", "DOLNOŚLĄSKIE"}, {"16", "BOLESŁAWIECKI"},
        {"17", "BOLESŁAWIEC"}, {"19", "1"}, {"21", "BOLESŁAWIEC"}, {"22", "59-700"}, {"23", "BOLESŁAWIEC"},
        {"37", "40000"}, {"41", "4000"}};
    for (const auto& [b, t] : typed)
        set.Type(QStringLiteral("PIT37_20"), QString::fromLatin1(b), QString::fromUtf8(t));
    set.Type(QStringLiteral("PITO_Z1"), QStringLiteral("34"), QStringLiteral("1000"));
    set.Calculate();
    TFormulData* ret = set.Doc(QStringLiteral("PIT37_20"));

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
    HeadlessWindow window;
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
