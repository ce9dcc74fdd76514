#include "../support/testhome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The print window opens at its default size on the smallest screen it must fit.
    QTemporaryDir screen;
    if (!screen.isValid() || !orv::testsupport::UseScreenOf1280x800(screen))
        return 2;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
