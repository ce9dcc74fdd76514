#pragma once

#include <QString>

namespace orv {

// The caption of the main window and of messages without a window.
QString ApplicationTitle();

} // namespace orv
