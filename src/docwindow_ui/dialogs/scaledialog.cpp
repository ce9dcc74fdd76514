/*
 * Asks for a percentage in a modal dialog placed below the control that opened it. AskScale and
 * AskUserScale both run through ask, which differs only in caption and starting value and writes
 * the result back after OK.
 */
#include "docwindow_ui/dialogs/scaledialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

TForm_Scale::TForm_Scale(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zmień skalę..."));
    auto* label = new QLabel(QStringLiteral("Skala:"), this);
    e_Scale = new QDoubleSpinBox(this);
    e_Scale->setObjectName(QStringLiteral("e_Scale"));
    e_Scale->setDecimals(1);
    // The spin box clamps and rounds what it is given: with one decimal, 1200 becomes 1000.0 and
    // 33.33 becomes 33.3. A start value accepted unchanged can therefore come back slightly
    // different.
    e_Scale->setRange(0, 1000);
    e_Scale->setSuffix(QStringLiteral(" %"));
    label->setBuddy(e_Scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(e_Scale, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

double TForm_Scale::Scale() const { return e_Scale->value(); }
void TForm_Scale::SetScale(double value) { e_Scale->setValue(value); }

// For a control 24 pixels high, its local point (0, 24) is translated to the screen. A null
// control gives (0, 0), so ask skips the move in that case.
QPoint ScaleDialogPosition(const QWidget* control)
{
    return control ? control->mapToGlobal(QPoint(0, control->height())) : QPoint();
}

namespace {

// start is a copy, so AskScale can pass the same variable as both result and start. The caption
// replaces the default title only when it is not empty.
bool ask(double& value, QWidget* control, const QString& caption, double start)
{
    TForm_Scale form(control ? control->window() : nullptr);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.SetScale(start);
    if (control)
        form.move(ScaleDialogPosition(control));
    if (form.exec() != QDialog::Accepted)
        return false;
    value = form.Scale();
    return true;
}

} // namespace

bool AskScale(double& value, QWidget* combo) { return ask(value, combo, QString(), value); }

bool AskUserScale(double& value, QWidget* button) { return ask(value, button, QStringLiteral("Dodaj skalę"), 0); }

} // namespace orv
