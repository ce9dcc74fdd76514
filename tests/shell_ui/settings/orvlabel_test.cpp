#include "shell_ui/settings/orvlabel.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Over a red area, an opaque label shows its own background and a
// transparent one lets the red through.
TEST(ORVLabel, PaintsItsOwnBackgroundUnlessTransparent)
{
    QWidget area;
    QPalette red = area.palette();
    red.setColor(QPalette::Window, Qt::red);
    area.setPalette(red);
    area.setAutoFillBackground(true);
    area.resize(200, 60);
    auto* opaque = new TORVLabel(QStringLiteral(" "), &area);
    auto* clear = new TORVLabel(QStringLiteral(" "), &area, true);
    for (TORVLabel* l : {opaque, clear}) {
        QPalette white = l->palette();
        white.setColor(QPalette::Window, Qt::white);
        l->setPalette(white);
    }
    opaque->setGeometry(0, 0, 100, 60);
    clear->setGeometry(100, 0, 100, 60);
    const QImage shot = area.grab().toImage();
    EXPECT_FALSE(opaque->Transparent());
    EXPECT_TRUE(clear->Transparent());
    EXPECT_EQ(shot.pixelColor(50, 30), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(150, 30), QColor(Qt::red));
}

} // namespace
} // namespace orv
