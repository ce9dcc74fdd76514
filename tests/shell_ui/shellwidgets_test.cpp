/*
 * Checks that a window receives the application's title and that passing no window at all is
 * tolerated.
 */
#include "shell_ui/shellwidgets.h"

#include "shell/apptitle.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ApplicationCaption, IsSetOnTheWindowAndToleratesNone)
{
    QWidget w;
    SetApplicationCaption(&w);
    EXPECT_EQ(w.windowTitle(), ApplicationTitle());
    SetApplicationCaption(nullptr);
}

} // namespace
} // namespace orv
