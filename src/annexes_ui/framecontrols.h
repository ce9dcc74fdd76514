#pragma once
// Small pieces the annexes' editor frames are laid out with. The frame base
// rescales every control from its geometry at creation, so the frames place
// their controls at fixed positions instead of in layouts.
#include "annexes/frames/fieldeditorseam.h"

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orv {

class TFormulField;
class TFrame_FormulField;

// The title bar of a frame (money green).
QLabel* FrameTitle(QWidget* parent, const QString& name, const QRect& r);
QLabel* FrameLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, bool wrap = false);
QLineEdit* FrameEdit(QWidget* parent, const QString& name, const QRect& r);
// An edit that only shows: read-only, silver, no Tab stop.
QLineEdit* FrameShownEdit(QWidget* parent, const QString& name, const QRect& r);
QCheckBox* FrameCheck(QWidget* parent, const QString& name, const QString& text, const QRect& r);
QToolButton* FrameButton(QWidget* parent, const QString& name, const QString& text, const QRect& r);
// The text of a box as the user typed it: its formula, else its value.
QString FormulaText(const TFormulField* f);

// The end of a frame's save: value-change events released, one
// recalculation when the frame was modified, Modified cleared once saved.
bool FinishFrameSave(TFrame_FormulField& frame, bool modified, bool saved);

// The editor seam over a frame's in-place editor.
class TFrameEditorSeam : public IFieldEditorSeam {
public:
    explicit TFrameEditorSeam(TFrame_FormulField& frame) : m_frame(frame) {}
    bool UpdateField(const QString& value, const QString& symbol, const QString& subSymbol) override;

private:
    TFrame_FormulField& m_frame;
};

} // namespace orv
