/*
 * Makes the preset controls of the annexes' frames and holds the steps those frames share when
 * they show and save a box. The factories give each control its parent, which then owns it under
 * Qt's rules, so callers keep plain pointers. FormulaText serves loading; FinishFrameSave closes a
 * save, and TFrameEditorSeam passes writes on to the frame's current editor.
 */
#include "annexes_ui/framecontrols.h"

#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/frames/formulfieldframe.h"
#include "formmodel/boxes/formulfield.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {

// Both roles are set because a line edit fills itself with Base and a label with Window.
void paintBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

QLabel* FrameTitle(QWidget* parent, const QString& name, const QRect& r) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    // A label paints no background by default; without this the title colour would not show.
    l->setAutoFillBackground(true);
    paintBase(l, QColor(0xC0, 0xDC, 0xC0));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(4, 0, 24, 0);
    return l;
}

QLabel* FrameLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, bool wrap) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setWordWrap(wrap);
    return l;
}

QLineEdit* FrameEdit(QWidget* parent, const QString& name, const QRect& r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLineEdit* FrameShownEdit(QWidget* parent, const QString& name, const QRect& r) {
    QLineEdit* e = FrameEdit(parent, name, r);
    e->setReadOnly(true);
    // Stronger than read-only: neither Tab nor a click can bring the focus here.
    e->setFocusPolicy(Qt::NoFocus);
    paintBase(e, QColor(192, 192, 192));
    return e;
}

QCheckBox* FrameCheck(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
}

QToolButton* FrameButton(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setGeometry(r);
    // A click leaves the focus in the edit being used, on which the frames' GetSubField depends.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString FormulaText(const TFormulField* f) {
    // Lets callers pass a hidden box that could not be made; the edit is then simply empty.
    if (!f)
        return QString();
    return f->Formula().isEmpty() ? f->ValueText() : f->Formula();
}

bool FinishFrameSave(TFrame_FormulField& frame, bool modified, bool saved) {
    if (TFormulEditManager* m = frame.EditManager()) {
        // Must be lifted before DoChangeValue. The caller reads the modified state before saving,
        // and the notification goes out even if the save failed.
        m->NoChangeValue = false;
        if (modified)
            m->DoChangeValue();
    }
    // After a failed save the frame stays modified, so the change is not taken as stored.
    if (saved)
        frame.SetModified(false);
    return saved;
}

bool TFrameEditorSeam::UpdateField(const QString& value, const QString& symbol, const QString& subSymbol) {
    // Asked for on each call, not kept; with no editor the write reports failure.
    TFormulEditor* ed = m_frame.Editor();
    return ed && ed->UpdateField(value, symbol, subSymbol);
}

} // namespace orv
