#pragma once
// A square check box of a fixed small size (13 x 13 pixels when made),
// drawn as the platform's classic check button; the in-place editor's
// check box is one. A click or Space toggles it when it is enabled, then
// OnClick runs.
#include <QWidget>

#include <functional>

namespace orv {

class TSizeCheckBox : public QWidget {
public:
    explicit TSizeCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return FChecked; }
    void SetChecked(bool on);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool on);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& c);
    int GroupIndex = 0;
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void toggle();
    bool FChecked = false;
    bool FEnabled = true;
    QString FCaption;
};

} // namespace orv
