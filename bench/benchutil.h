#pragma once
// What the window and print benchmarks share: the wall time since a start,
// and one offscreen GUI application for the fonts and painters they use.
#include <QGuiApplication>

#include <chrono>

namespace benchutil {

inline double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline QGuiApplication& OffscreenGuiApp()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication a(argc, argv);
    return a;
}

} // namespace benchutil
