// The receipt page's address: only https on the service's own host.
#include "efiling/history/upopage.h"
#include "efiling/soap/gatewaysettings.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(UPOPageAddress, OpensOnlyHttpsPagesOfTheServiceHost) {
    const QString host = QStringLiteral("e-deklaracje.mf.gov.pl");
    struct Case {
        const char* link;
        const char* opened;   // nullptr: refused
    };
    const Case cases[] = {
        {"https://e-deklaracje.mf.gov.pl/upo", "https://e-deklaracje.mf.gov.pl/upo"},
        {"  https://E-Deklaracje.MF.gov.pl./upo?x=1  ", "https://e-deklaracje.mf.gov.pl./upo?x=1"},
        {"https://e-deklaracje.mf.gov.pl:443/upo", "https://e-deklaracje.mf.gov.pl:443/upo"},
        {"", "https://e-deklaracje.mf.gov.pl/"},
        {"http://e-deklaracje.mf.gov.pl/upo", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"e-deklaracje.mf.gov.pl/upo", nullptr},
        {"https://e-deklaracje.mf.gov.pl.example.org/upo", nullptr},
        {"https://example.org/e-deklaracje.mf.gov.pl", nullptr},
        {"https://e-deklaracje.mf.gov.pl@example.org/", nullptr},
        {"https://user:pass@e-deklaracje.mf.gov.pl/", nullptr},
        {"https://e-deklaracje.mf.gov.pl:8443/upo", nullptr},
        {"https://sub.e-deklaracje.mf.gov.pl/upo", nullptr},
        {"https://e-deklaracje.mf.gov.pl/a b", nullptr},
    };
    for (const Case& c : cases) {
        QString reason = QStringLiteral("stale");
        const QUrl url = UPOPageAddress(QString::fromLatin1(c.link), host, &reason);
        if (c.opened) {
            EXPECT_EQ(url.toString().toStdString(), c.opened) << c.link;
            EXPECT_TRUE(reason.isEmpty()) << c.link;
        } else {
            EXPECT_TRUE(url.isEmpty()) << c.link << " gave " << url.toString().toStdString();
            EXPECT_TRUE(reason.startsWith(QStringLiteral("Adres strony z Urzędowym Poświadczeniem Odbioru"))) << reason.toStdString();
        }
    }
    // No host set, or one that is not a plain name: nothing opens.
    for (const char* badHost : {"", "  ", "example.org/x", "a@example.org", "example.org:443"})
        EXPECT_TRUE(UPOPageAddress(QStringLiteral("https://example.org/"), QString::fromLatin1(badHost)).isEmpty()) << badHost;
}

TEST(UPOPageAddress, TheDefaultSettingsOpenTheirOwnPage) {
    const TGatewaySettings s;
    EXPECT_FALSE(UPOPageAddress(s.UPOPage, s.ServiceHost).isEmpty());
}
