#pragma once
// The scale dialog: asks for a zoom percentage, placed under the control
// that asked (the window's zoom list, or the settings page's button that
// adds a zoom step).
#include <QDialog>

class QDoubleSpinBox;
class QWidget;

namespace orv {

class TForm_Scale : public QDialog {
public:
    explicit TForm_Scale(QWidget* parent = nullptr);
    double Scale() const;
    void SetScale(double value);
    QDoubleSpinBox* e_Scale;
};

// Shows the dialog under the control with value as its start; on OK value
// becomes the scale typed and the answer is true; otherwise value stays.
bool AskScale(double& value, QWidget* combo);
// The same with the caption "Dodaj skalę", starting from 0.
bool AskUserScale(double& value, QWidget* button);

// Where the dialog goes: left edge on the control's, top at its bottom,
// in screen coordinates.
QPoint ScaleDialogPosition(const QWidget* control);

} // namespace orv
