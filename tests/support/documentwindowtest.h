#pragma once
// The ground of the tests that edit a real set of returns in a shown window:
// the modules registered, a set with its editing handlers, definitions read
// from a folder of the test's own, a window shown offscreen and active, and
// the window settings as they were after each test.
#include "docwindow/formulwindow.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/window/formulwindowediting.h"
#include "formmodel/document/formuldata.h"
#include "pageview/formulscrollbox.h"

#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace orv::testsupport {

// The widget as a PNG in the given folder.
inline void SaveScreenshot(QWidget* w, const QString& dir, const QString& name)
{
    QDir().mkpath(dir);
    QSaveFile f(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(w->grab().save(&f, "PNG"));
    ASSERT_TRUE(f.commit());
}

// Waits until the condition holds, at most ms milliseconds (timers of the
// window fire in their own time on a loaded machine).
template <class Pred>
bool WaitFor(Pred pred, int ms = 3000)
{
    for (int waited = 0; !pred() && waited < ms; waited += 10)
        QTest::qWait(10);
    return pred();
}

struct DocumentWindowTest : ::testing::Test {
    QTemporaryDir tmp;
    TFormulWindowSettings savedSettings = FormulWindowSettings();
    std::unique_ptr<TFrame_FormulWindow> set;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TFormulWindowEditing> editing;

    void SetUp() override
    {
        FormulWindowSettings().DefinitionDir = tmp.path();
        RegisterReturnModules();
        RegisterAnnexModules();
        set = std::make_unique<TFrame_FormulWindow>();
    }

    void TearDown() override
    {
        editing.reset();
        window.reset();
        set.reset();
        FormulWindowSettings() = savedSettings;
    }

    // The window at its size with an empty column for the views, and the
    // set's editing handlers.
    QVBoxLayout* MakeWindow(QSize size)
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        editing = std::make_unique<TFormulWindowEditing>(*set);
        return layout;
    }

    // Shows the window made by MakeWindow and makes it the active one.
    void ShowWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
};

} // namespace orv::testsupport
