// The engine's self-test against the stand-in's test endpoint.
#include "efiling/binding/edeklaracje.h"
#include "efiling/send/sendcontroller.h"
#include "efilingtest.h"

#include <QElapsedTimer>
#include <QThread>

using namespace orv;
using namespace orv::test;

namespace {
class Window : public IEngineWindow, public ISendWindowHost {
public:
    bool ShowWizardNew(TEngine& engine, bool test, quint16 param) override {
        if (!engine.List().SignAll({}, engine.Settings()))
            return false;
        SendTiming t;
        t.pollPause = std::chrono::milliseconds(5);
        TSendController c(engine, test, param, *this, t);
        c.StartSending();
        QElapsedTimer timer;
        timer.start();
        while (!closed && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return closed;
    }
    bool ReportErrors(const QVector<IErrorPtr>&) override { return false; }
    void CloseNow() override { closed = true; }
    bool closed = false;
};
} // namespace

TEST_F(GatewayTest, SelfTestSendsFiveCopiesToTheTestServices) {
    settings.GateProduction = QStringLiteral("https://127.0.0.1:1/nie-tutaj");
    int n = 0;
    gateway.SetScript([&n](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument" || r.operation == u"sendDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("T-%1").arg(++n));
        return GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona"));
    });
    TEngine engine(settings);
    Window w;
    EXPECT_TRUE(TestEngineMode(engine, w, TEngineMode::em_INDY, false));
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 5);
    EXPECT_EQ(engine.List().Count(), 0) << "each passed copy is removed";
    // Without its authorising block the copies go as signed documents: no signer here, so nothing is sent.
    Window w2;
    EXPECT_FALSE(TestEngineMode(engine, w2, TEngineMode::em_INDY, true));
    EXPECT_EQ(gateway.Count(QStringLiteral("sendDocument")), 0);
}
