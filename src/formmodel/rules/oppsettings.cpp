/*
 * Keeps one settings value for the whole process behind one mutex and hands readers a full copy,
 * so a copy already taken does not follow later writes.
 */
#include "formmodel/rules/oppsettings.h"

#include <QRandomGenerator>

#include <mutex>

namespace orv {

namespace {
std::mutex& settingsMutex()
{
    static std::mutex m;
    return m;
}
TOPPSettings& settingsValue()
{
    static TOPPSettings s;
    return s;
}
} // namespace

TOPPSettings OPPSettings()
{
    std::lock_guard lock(settingsMutex());
    return settingsValue();
}

void SetOPPSettings(const TOPPSettings& settings)
{
    std::lock_guard lock(settingsMutex());
    settingsValue() = settings;
}

void SetRecommendedOPPKRS(const QString& krs)
{
    std::lock_guard lock(settingsMutex());
    settingsValue().RecommendedOPPKRS = krs;
}

void SetRecommendedOPPKRSOnce(const std::function<QString()>& draw)
{
    // The lock is held while draw runs; std::mutex is not recursive, so draw must not call a
    // function of the settings here.
    std::lock_guard lock(settingsMutex());
    TOPPSettings& s = settingsValue();
    if (!s.NoOPPDraw && s.RecommendedOPPKRS.isEmpty())
        s.RecommendedOPPKRS = draw();
}

TRandomIndex DefaultRandomIndex()
{
    return [](int bound) { return bound > 0 ? int(QRandomGenerator::global()->bounded(bound)) : 0; };
}

} // namespace orv
