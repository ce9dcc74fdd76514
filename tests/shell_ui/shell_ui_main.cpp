// The windows need one application for all tests, and a home of their own.
#include "foundation_ui/translations.h"
#include "support/testhome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    orv::testsupport::UseTemporaryHome(home);
    QApplication app(argc, argv);
    // As the program starts: Qt's dialogs speak Polish.
    orv::InstallPolishTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
