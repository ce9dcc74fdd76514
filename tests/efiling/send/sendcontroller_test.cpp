// The send rounds against the stand-in: what is sent and asked, in which
// order, and that stopping, closing and destroying never leave a worker
// running or freed under it. These tests also run under ThreadSanitizer.
#include "efiling/send/sendcontroller.h"
#include "efilingtest.h"

#include <QElapsedTimer>
#include <QThread>

using namespace orv;
using namespace orv::test;

namespace {

const QByteArray kAuthorised =
    "<Deklaracja><A>%1</A><podp:DaneAutoryzujace xmlns:podp=\"urn:p\"><podp:NIP>5260001246</podp:NIP></podp:DaneAutoryzujace></Deklaracja>";

struct Host : ISendWindowHost {
    int rows = 0, closes = 0;
    QVector<std::pair<QString, QString>> statusEvents;
    QVector<QVector<IErrorPtr>> reports;
    bool goOn = true;
    void RowChanged(int) override { ++rows; }
    void StatusChanged(const QString& t, const QString& r) override { statusEvents << std::make_pair(t, r); }
    bool ReportErrors(const QVector<IErrorPtr>& e) override {
        reports << e;
        const bool answer = goOn;
        goOn = false;   // the second time the user stops
        return answer;
    }
    void CloseNow() override { ++closes; }
};

SendTiming fast() {
    SendTiming t;
    t.pollWindow = std::chrono::milliseconds(5000);
    t.pollPause = std::chrono::milliseconds(10);
    t.stopPause = std::chrono::milliseconds(200);
    t.errorDelay = std::chrono::milliseconds(10);
    return t;
}

template <class P>
bool spinUntil(P done, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

GatewayAnswer withUpo(int status) {
    auto a = GatewayAnswer::Status(status, QStringLiteral("Przyjęto"));
    a.upo = "<Potwierdzenie><NumerReferencyjny>NR-1</NumerReferencyjny></Potwierdzenie>";
    return a;
}

class SendRounds : public GatewayTest {
protected:
    void add(int n) {
        for (int i = 0; i < n; ++i)
            engine->AddXML(QString::fromLatin1(kAuthorised).arg(i).toUtf8(), QStringLiteral("Dok %1").arg(i + 1));
        ASSERT_TRUE(engine->List().SignAll({}, settings));
    }
    void SetUp() override {
        GatewayTest::SetUp();
        engine = std::make_unique<TEngine>(settings);
    }
    std::unique_ptr<TEngine> engine;
    Host host;
};

} // namespace

TEST_F(SendRounds, OneDocumentIsSentOnceAndPolledToItsReceipt) {
    add(1);
    gateway.Answer({GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("NR-1")), GatewayAnswer::Status(302, QStringLiteral("weryfikacja")),
                    withUpo(200)});
    TSendController c(*engine, false, kParamAutoClose, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return host.closes > 0; }));
    const auto s = engine->List().Items(0)->Get();
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.refId, QStringLiteral("NR-1"));
    EXPECT_TRUE(s.upo.contains("NumerReferencyjny"));
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 1);
    EXPECT_EQ(gateway.Count(QStringLiteral("requestUPO")), 2);
    ASSERT_FALSE(host.statusEvents.isEmpty());
    EXPECT_TRUE(host.statusEvents.front().first.startsWith(u'?'));
    EXPECT_EQ(host.statusEvents.front().second, QStringLiteral("NR-1"));
    EXPECT_EQ(c.RunningThreads(), 0);
    EXPECT_EQ(c.StateText(0), QStringLiteral("przyjęte"));
}

TEST_F(SendRounds, AnAnswerStillInProgressIsAskedAboutNotResent) {
    add(1);
    gateway.Answer({GatewayAnswer::Status(101, QStringLiteral("Przyjęto do przetwarzania"), QStringLiteral("NR-1")),
                    GatewayAnswer::Status(101, QStringLiteral("Przyjęto do przetwarzania")), withUpo(200)});
    TSendController c(*engine, false, kParamAutoClose, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return host.closes > 0; }));
    EXPECT_EQ(engine->List().Items(0)->Get().status, 200);
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 1);
    EXPECT_EQ(gateway.Count(QStringLiteral("requestUPO")), 2);
    EXPECT_EQ(c.SendAttempts(), 1);
}

TEST_F(SendRounds, SeveralDocumentsAreSentFirstAndPolledInTheSecondRound) {
    add(3);
    int n = 0;
    gateway.SetScript([&n](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("NR-%1").arg(++n));
        return withUpo(200);
    });
    TSendController c(*engine, false, kParamAutoClose, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return host.closes > 0; }));
    const auto rq = gateway.Requests();
    ASSERT_EQ(rq.size(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rq[i].operation, QStringLiteral("sendUnsignDocument")) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(rq[i].operation, QStringLiteral("requestUPO")) << i;
    EXPECT_TRUE(c.AllFinal());
}

TEST_F(SendRounds, ALostConnectionIsReportedOnceAndRetriedWhenTheUserSaysSo) {
    add(1);
    gateway.Answer({GatewayAnswer::Of(GatewayAnswer::Close), GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("NR-1")), withUpo(200)});
    TSendController c(*engine, false, kParamAutoClose, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return host.closes > 0; }));
    ASSERT_EQ(host.reports.size(), 1);
    ASSERT_EQ(host.reports[0].size(), 1);
    EXPECT_EQ(host.reports[0][0]->GetId(), kErrNoAnswer);
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 2);
    EXPECT_EQ(engine->List().Items(0)->Get().status, 200);
}

TEST_F(SendRounds, ClosingWhileAWorkerWaitsEndsItAndClosesAfterIt) {
    add(1);
    gateway.Answer({GatewayAnswer::Of(GatewayAnswer::Silent)});
    TSendController c(*engine, false, kParamAutoClose, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return gateway.Requests().size() == 1; }));
    EXPECT_EQ(c.RunningThreads(), 1);
    EXPECT_FALSE(c.CloseQuery(false)) << "No keeps the window";
    EXPECT_TRUE(c.IsSending());
    EXPECT_FALSE(c.CloseQuery(true));
    EXPECT_FALSE(c.IsSending());
    ASSERT_TRUE(spinUntil([&] { return host.closes > 0; }, 5000));
    EXPECT_EQ(c.RunningThreads(), 0);
    EXPECT_EQ(int(engine->List().Items(0)->State()), int(TXMLDataState::ds_WhenSending)) << "taken again by the next round";
}

TEST_F(SendRounds, DestroyingTheControllerJoinsARunningWorker) {
    add(1);
    gateway.Answer({GatewayAnswer::Of(GatewayAnswer::Silent)});
    QElapsedTimer t;
    {
        TSendController c(*engine, false, 0, host, fast());
        c.StartSending();
        ASSERT_TRUE(spinUntil([&] { return gateway.Requests().size() == 1; }));
        t.start();
    }
    EXPECT_LT(t.elapsed(), 4000) << "the worker's request is cancelled, not waited out";
}

TEST_F(SendRounds, BreakThenContinueTakesTheUnfinishedDocumentsAgain) {
    add(2);
    gateway.Answer({GatewayAnswer::Of(GatewayAnswer::Silent)});
    TSendController c(*engine, false, 0, host, fast());
    c.StartSending();
    ASSERT_TRUE(spinUntil([&] { return gateway.Requests().size() == 1; }));
    c.BreakOrResume();
    EXPECT_TRUE(c.UserBreak());
    EXPECT_FALSE(c.IsSending());
    ASSERT_TRUE(spinUntil([&] { return c.RunningThreads() == 0; }, 5000));
    EXPECT_EQ(c.StateText(0), QStringLiteral("przerwane"));
    int n = 0;
    gateway.SetScript([&n](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("NR-%1").arg(++n));
        return withUpo(200);
    });
    c.DoSkutku = true;
    c.BreakOrResume();
    ASSERT_TRUE(spinUntil([&] { return c.AllFinal() && c.RunningThreads() == 0; }));
    EXPECT_EQ(engine->List().Items(1)->Get().status, 200);
}
