#pragma once
// What the e-filing tests share: an application object for queued calls,
// the test PKI and a stand-in gateway with settings pointing at it.
#include "efiling/soap/gatewaysettings.h"
#include "gateway/standin.h"
#include "gateway/testpki.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

inline QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "efiling_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

inline TGatewaySettings SettingsFor(const StandInGateway& g) {
    TGatewaySettings s;
    s.GateProduction = s.GateTest = s.UbdProduction = s.UbdTest = g.Url();
    s.CaFile = TestPki::Shared().caCert();
    s.ConnectTimeout = 5;
    s.ReplyTimeout = 10;
    return s;
}

class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        const TestPki& pki = TestPki::Shared();
        ASSERT_TRUE(pki.ok()) << pki.error().toStdString();
        ASSERT_TRUE(gateway.Start(pki.serverCert(), pki.serverKey()));
        settings = SettingsFor(gateway);
    }
    StandInGateway gateway;
    TGatewaySettings settings;
};

} // namespace orv::test
