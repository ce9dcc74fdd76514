// The windows need one application for all tests, a home of their own and
// the screen they must fit.
#include "foundation_ui/translations.h"
#include "support/testhome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    orv::testsupport::UseTemporaryHome(home);
    // The windows open at their default sizes on the smallest screen they must fit.
    if (!orv::testsupport::UseScreenOf1280x800(home))
        return 2;
    QApplication app(argc, argv);
    // As the program starts: Qt's dialogs speak Polish.
    orv::InstallPolishTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
