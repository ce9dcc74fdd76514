#pragma once

class QWidget;

namespace orv {

// Gives a top-level window of the application its caption.
void SetApplicationCaption(QWidget* window);

} // namespace orv
