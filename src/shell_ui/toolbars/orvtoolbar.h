#pragma once
// A tool bar whose width (and, when asked, height) the user drags with the
// mouse at its right (bottom) edge while it sits in its window's tool-bar
// area.
#include <QPoint>
#include <QToolBar>

namespace orv {

class TORVToolBar : public QToolBar {
public:
    explicit TORVToolBar(const QString& title, QWidget* parent = nullptr);

    bool MouseSize() const { return m_mouseSize; }
    void SetMouseSize(bool on);
    bool MouseHeightSize = false;
    // The width the user gave it, 0 while it takes its natural width.
    int UserWidth() const { return m_userWidth; }
    void SetUserWidth(int width);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool inRightZone(const QPoint& p) const;
    bool inBottomZone(const QPoint& p) const;
    bool sizing() const;
    bool m_mouseSize = true;
    bool IsMouseDownRight = false;
    bool IsMouseDownBottom = false;
    QPoint MouseDownPoint;
    int OrgWidth = 0;
    int OrgHeight = 0;
    int m_userWidth = 0;
};

} // namespace orv
