#pragma once
// A label that paints its own background unless it is transparent, so a
// label over a coloured or changing area stays readable.
#include <QLabel>

namespace orv {

class TORVLabel : public QLabel {
public:
    explicit TORVLabel(const QString& text, QWidget* parent = nullptr, bool transparent = false)
        : QLabel(text, parent)
    {
        setAutoFillBackground(!transparent);
    }
    bool Transparent() const { return !autoFillBackground(); }
};

} // namespace orv
