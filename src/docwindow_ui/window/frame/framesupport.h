// Private helpers shared by the parts of the formula window frame.
#pragma once

#include "docwindow_ui/window/formulwindowframe.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace orv::frame_detail {

// Every frame open, in the order they were made.
inline std::vector<TFormulWindowFrame*>& frames()
{
    static std::vector<TFormulWindowFrame*> list;
    return list;
}

inline TFormulData* docOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TFormulData*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// A combo box whose list opens on typing, as the box selector does.
class TFieldsCombo : public QComboBox {
public:
    explicit TFieldsCombo(QWidget* parent) : QComboBox(parent) { setEditable(true); }
    std::function<void()> OnEnter;
    std::function<void()> OnFocusIn, OnFocusOut;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QComboBox::focusInEvent(e);
        if (OnFocusIn)
            OnFocusIn();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QComboBox::focusOutEvent(e);
        // The list of its own takes the focus for a while: that is no leaving.
        if (OnFocusOut && e->reason() != Qt::PopupFocusReason)
            OnFocusOut();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            hidePopup();
            if (OnEnter)
                OnEnter();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};

// The undo caption of a box's calculation lock set or cleared.
inline QString lockCaption(const TFormulField* f)
{
    return QStringLiteral("Zablokuj obliczanie pola ") + (f->ExtSymbol().isEmpty() ? f->Symbol() : f->ExtSymbol());
}

// The plain edit commands act on the focused edit control: a one-line
// edit or the box editor's text field.
struct FocusedEdit {
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    static FocusedEdit find()
    {
        QWidget* w = QApplication::focusWidget();
        return {qobject_cast<QLineEdit*>(w), qobject_cast<QPlainTextEdit*>(w)};
    }
    explicit operator bool() const { return line || text; }
    QWidget* widget() const { return line ? static_cast<QWidget*>(line) : text; }
    bool readOnly() const { return line ? line->isReadOnly() : text->isReadOnly(); }
    bool hasSelection() const { return line ? line->hasSelectedText() : text->textCursor().hasSelection(); }
    bool canUndo() const { return line ? line->isUndoAvailable() : text->document()->isUndoAvailable(); }
    bool empty() const { return line ? line->text().isEmpty() : text->document()->isEmpty(); }
    void undo() const { line ? line->undo() : text->undo(); }
    void cut() const { line ? line->cut() : text->cut(); }
    void copy() const { line ? line->copy() : text->copy(); }
    void paste() const { line ? line->paste() : text->paste(); }
    void del() const
    {
        if (line) {
            line->del();
        } else {
            QTextCursor c = text->textCursor();
            c.hasSelection() ? c.removeSelectedText() : c.deleteChar();
            text->setTextCursor(c);
        }
    }
    void selectAll() const { line ? line->selectAll() : text->selectAll(); }
};

} // namespace orv::frame_detail
