#pragma once
// The small pictures of the printer frame, drawn here: the state of a
// tab's stored settings and the help marks whose hint explains a group.
#include <QIcon>
#include <QLabel>

namespace orv::print {

// Changed since stored: an orange pencil mark; stored: a green tick.
QIcon SetupStateIcon(bool changed);

// A blue question mark; its hint shows on hovering and on a click.
class THelpIcon : public QLabel {
public:
    explicit THelpIcon(const QString& hint, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

} // namespace orv::print
