// The engine window's header: our picture across the top, the purpose
// written over it, the picture's last column carried to a wider edge.
#include "efiling_ui/enginewindow.h"

#include <QDir>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orv;

TEST(EngineWindowHeader, OurPictureStandsAcrossTheTop) {
    TGatewaySettings settings;
    TEngine engine(settings);
    for (const bool test : {false, true}) {
        TKurtoEDeklaracje_Form f(engine, test, 0);
        f.resize(900, 539);
        f.show();
        auto* header = f.findChild<TEngineHeader*>();
        ASSERT_TRUE(header);
        ASSERT_FALSE(header->Picture().isNull()) << "the picture is built in";
        EXPECT_EQ(header->Picture().size(), QSize(706, 91));
        EXPECT_EQ(header->height(), 91);
        EXPECT_EQ(header->geometry().top(), 0);
        EXPECT_EQ(header->width(), f.width());
        EXPECT_EQ(header->Text().contains(QStringLiteral("TESTOWEGO")), test);

        const QImage shot = header->grab().toImage();
        const QImage picture = header->Picture().toImage();
        // The letter is white, the band around it dark blue.
        EXPECT_GT(qGray(shot.pixel(75 * shot.width() / header->width(), 30 * shot.height() / 91)), 230);
        EXPECT_LT(qGray(shot.pixel(10, 10)), 80);
        // Past the picture's width, its last column goes on.
        const int y = 80 * shot.height() / 91;
        EXPECT_EQ(shot.pixelColor(shot.width() - 2, y), picture.pixelColor(705, 80));
        if (!test) {
            QDir().mkpath(QStringLiteral(SHOT_DIR));
            header->grab().save(QStringLiteral(SHOT_DIR "/engine_header.png"));
        }
    }
}
