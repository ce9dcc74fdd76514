// The engine's self-test against the stand-in's test endpoint.
#include "efiling/binding/edeklaracje.h"
#include "efilingtest.h"
#include "sendfixtures.h"

using namespace orv;
using namespace orv::test;

TEST_F(GatewayTest, SelfTestSendsFiveCopiesToTheTestServices) {
    settings.GateProduction = QStringLiteral("https://127.0.0.1:1/nie-tutaj");
    int n = 0;
    gateway.SetScript([&n](const RecordedRequest& r) {
        if (r.operation == u"sendUnsignDocument" || r.operation == u"sendDocument")
            return GatewayAnswer::Status(301, QStringLiteral("w toku"), QStringLiteral("T-%1").arg(++n));
        return GatewayAnswer::Status(200, QStringLiteral("Sesja zakończona"));
    });
    TEngine engine(settings);
    HeadlessEngineWindow w(std::chrono::milliseconds(5));
    EXPECT_TRUE(TestEngineMode(engine, w, TEngineMode::em_INDY, false));
    EXPECT_EQ(gateway.Count(QStringLiteral("sendUnsignDocument")), 5);
    EXPECT_EQ(engine.List().Count(), 0) << "each passed copy is removed";
    // Without its authorising block the copies go as signed documents: no signer here, so nothing is sent.
    HeadlessEngineWindow w2(std::chrono::milliseconds(5));
    EXPECT_FALSE(TestEngineMode(engine, w2, TEngineMode::em_INDY, true));
    EXPECT_EQ(gateway.Count(QStringLiteral("sendDocument")), 0);
}
