/*
 * Edits one field at a time in place on a page panel, through a built-in memo, a built-in check
 * box or a foreign frame handed in by SetControl. SetField loads the value and picks the built-in
 * control, SetBoundsRect fits it to the box, and StopEdit writes the value back through UpdateData
 * and UpdateField before it hides or releases the control. FControl is the control in use, and
 * much of the code branches on whether it is internal. Foreign frames take their editing commands
 * through named Qt properties. UpdateDataTime and NoClickEvent keep the editor from reacting to
 * its own writes.
 */
#include "docwindow_ui/editing/formuleditor.h"

#include "docwindow/editing/typedvalue.h"
#include "docwindow/editing/typinghistory.h"
#include "docwindow_ui/editing/autocomplement.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace orv {

namespace {

const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// For these types the memo shows the formula, when there is one, instead of the value text.
bool formulaShown(TDataType t) { return t == dt_Currency || t == dt_Percent || t == dt_Date || t == dt_Float; }

int lineCount(const TFormulField* f) { return f && f->Source() ? f->Source()->LineCount : 1; }

} // namespace

// Reading can itself be the command: UpdateValues and UpdateToolbar are read with the result
// dropped, so that the frame's getter does the work. An invalid result means there is no control
// or it does not declare the property, which StopEdit relies on to tell frames apart.
QVariant ControlProperty(const QObject* control, const char* name) {
    if (!control || control->metaObject()->indexOfProperty(name) < 0)
        return {};
    return control->property(name);
}

// The check against the meta-object matters because setProperty would otherwise create a dynamic
// property under an unknown name.
bool SetControlProperty(QObject* control, const char* name, const QVariant& value) {
    if (!control || control->metaObject()->indexOfProperty(name) < 0)
        return false;
    return control->setProperty(name, value);
}

TEditorMemo::TEditorMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    // Tab must leave the memo instead of being typed into the text.
    setTabChangesFocus(true);
    SetWordWrap(false);
}

void TEditorMemo::SetWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

TFormulEditor::TFormulEditor(QObject* owner) : QObject(owner) {
    memo = new TEditorMemo;
    memo->hide();
    QFont f(QStringLiteral("Arial"));
    memo->setFont(f);
    setBase(memo, kYellow);
    memo->installEventFilter(this);
    m_memoObject = memo.data();
    CheckBox = new TEditorCheckBox;
    CheckBox->hide();
    CheckBox->resize(13, 13);
    CheckBox->OnClick = [this] { EditorCheckBoxClick(); };
    AutoComplement = std::make_unique<TAutoComplement>();
    AutoComplement->OneText = true;
}

TFormulEditor::~TFormulEditor() {
    // Goes first, while the memo it is attached to still exists.
    AutoComplement.reset();
    // The handler installed by SetPanel captures this editor, so the panel must get its earlier
    // one back before the editor is gone.
    if (FPanel)
        FPanel->OnAfterScale = SaveOnAfterScale;
    if (FControl && !IsInternalControl())
        delete FControl.data();
    delete memo.data();
    delete CheckBox.data();
    delete ToolBar.data();
}

// Makes c the control in use. An internal control that is replaced is only hidden, because both
// internal ones live as long as the editor and are reused.
void TFormulEditor::SetControl(QWidget* c) {
    if (FControl == c)
        return;
    if (FControl && FControl != c && IsInternalControl())
        FControl->hide();
    FControl = c;
    if (c && c != memo && c != CheckBox) {
        // The strip serves the built-in controls only; UpdateToolbar leaves a foreign frame to
        // manage its own buttons.
        delete ToolBar.data();
        if (FPanel && c->parentWidget() != FPanel)
            c->setParent(FPanel);
    }
    UpdateAutoComplement();
}

void TFormulEditor::SetField(TFormulField* f) {
    // The same field is loaded again when no control is left, as happens after a foreign frame was
    // released.
    if (FField == f && FControl)
        return;
    FField = f;
    FSubField = f;
    // Must run before UpdateToolbar: it chooses the control that the strip is attached to and
    // placed under.
    UpdateEditorValue();
    UpdateToolbar();
    if (f) {
        const TFormulData* d = f->FormulData();
        // A computed box stays silver even when it is also in the Tab queue. Yellow marks a Tab
        // stop in a document whose data can be changed.
        if (f->IsResultField)
            setBase(memo, kSilver);
        else if (d && d->FindIndexTabsQueue(f->Symbol(), f->SubSymbol()) >= 0 && !d->ReadOnlyData)
            setBase(memo, kYellow);
        else
            setBase(memo, Qt::white);
    }
    UpdateAutoComplement();
}

// Moves the editor to another page panel. It hooks into the panel's OnAfterScale, does its own
// work first and then calls the handler it found there; leaving the panel puts that handler back.
void TFormulEditor::SetPanel(TFormulPanel* p) {
    if (FPanel)
        FPanel->OnAfterScale = SaveOnAfterScale;
    FPanel = p;
    SaveOnAfterScale = nullptr;
    if (p) {
        SaveOnAfterScale = p->OnAfterScale;
        p->OnAfterScale = [this](TFormulPanel* panel) {
            PanelScaled();
            if (SaveOnAfterScale)
                SaveOnAfterScale(panel);
        };
    }
    // Qt hides a widget when its parent changes, so the control has to be shown again afterwards.
    if (FControl && p) {
        memo->setParent(p);
        CheckBox->setParent(p);
        if (FControl->parentWidget() != p)
            FControl->setParent(p);
    }
    UpdateToolbar();
}

void TFormulEditor::SetBoundsRect(const QRect& r) {
    FRect = r;
    if (!FControl)
        return;
    if (FControl == CheckBox) {
        CheckBox->setGeometry(r);
        // The check box is a square as high as the box and centred in it: in a box at x = 10, 30
        // wide and 12 high, the side is 12 and the left edge 10 + 19 / 2 = 19.
        const int side = r.height();
        CheckBox->resize(side, side);
        CheckBox->move(r.left() + (r.width() - side + 1) / 2, r.top() + (r.height() - side + 1) / 2);
    } else if (FControl == memo) {
        memo->setGeometry(r.adjusted(0, 0, 0, 1));
        QFont f = memo->font();
        const TFormulData* d = FField ? FField->FormulData() : nullptr;
        if (d && !d->FontNameDoc.isEmpty())
            f.setFamily(d->FontNameDoc);
        // The font follows the label drawn on the page, so typed text has the size of the
        // displayed text. Without a usable label the box height is shared among its lines: 40
        // pixels and 2 lines give 20. The size never drops below 6 pixels.
        int h = 0;
        if (FPanel && FField && FField->Source())
            if (auto* label = dynamic_cast<TFormulFieldLabel*>(FPanel->GetElementBySource(FField->Source())))
                h = std::abs(label->FontHeight());
        if (h <= 0)
            h = r.height() / std::max(1, lineCount(FField));
        f.setPixelSize(std::max(6, h));
        memo->setFont(f);
        AutoComplement->UpdateControl();
    } else {
        // A frame keeps its own size and hangs from the bottom edge of the box. An unchanged
        // position is skipped, so it does not scroll the view again.
        const QRect target(QPoint(r.left(), r.bottom()), FControl->size());
        if (FControl->geometry() != target) {
            FControl->setGeometry(target);
            scrollFrameIntoView();
        }
    }
    if (ToolBar && !ToolBar->Buttons().Empty())
        PositionToolBar();
}

void TFormulEditor::scrollFrameIntoView() {
    // A frame opened under a box low on the screen would run below the view:
    // the pages move up until it shows whole, or its top is at the view's
    // top when it is taller than the view.
    // Once the loop comes back: the frame has its final size and the view
    // has shown the box by then.
    QPointer<TFormulScrollBox> box(FPanel ? FPanel->ParentScrollBox() : nullptr);
    QPointer<QWidget> frame(FControl);
    if (!box || !frame)
        return;
    // With a view 600 high, a frame at 500 that is 200 high overshoots by 100, and the pages move
    // by 100. At 300 and 700 high it overshoots by 400, but the move stops at 300, where its top
    // meets the view's top. A frame that starts above the view gives a negative move. The scroll
    // box is the timer's context, so the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box, frame] {
        if (!box || !frame || !frame->isVisible())
            return;
        const QRect inView(frame->mapTo(box->viewport(), QPoint(0, 0)), frame->size());
        const int overshoot = inView.bottom() + 1 - box->viewport()->height();
        const int dy = overshoot > 0 ? std::min(overshoot, inView.top()) : std::min(0, inView.top());
        if (dy != 0)
            box->SetVPosition(box->VPosition() + dy);
    });
}

void TFormulEditor::SetVisible(bool on) {
    FVisible = on;
    if (FControl)
        FControl->setVisible(on);
    if (ToolBar)
        ToolBar->setVisible(on && !ToolBar->Buttons().Empty());
}

// The check box keeps no modified state of its own; its click paths raise FModified just around
// the write. The memo answers from its document and a foreign frame through its Modified property.
bool TFormulEditor::Modified() const {
    if (FModified)
        return true;
    if (FControl == memo)
        return memo->document()->isModified();
    if (FControl && FControl != CheckBox)
        return ControlProperty(FControl, "Modified").toBool();
    return false;
}

void TFormulEditor::SetModified(bool on) {
    FModified = on;
    if (FControl == memo || !FControl)
        memo->document()->setModified(on);
    else if (FControl != CheckBox)
        SetControlProperty(FControl, "Modified", on);
}

// The memo takes the state even when it is not in use, so it is right once it is. The check box
// has no such switch: MouseClick and EditorCheckBoxClick test for read-only themselves.
void TFormulEditor::SetReadOnly(bool on) {
    FReadOnly = on;
    memo->setReadOnly(on);
    if (FControl && !IsInternalControl())
        SetControlProperty(FControl, "ReadOnly", on);
}

QString TFormulEditor::Text() const { return FControl == memo ? memo->toPlainText() : QString(); }

void TFormulEditor::SetText(const QString& t) {
    if (FControl != memo || memo->toPlainText() == t)
        return;
    memo->setPlainText(t);
    // Without this mark StopEdit would close the memo without writing the new text.
    SetModified(true);
}

void TFormulEditor::SelectAll() {
    if (FControl == memo)
        memo->selectAll();
}

void TFormulEditor::SetFocus() {
    if (!FControl || !FControl->isVisible() || !FControl->isEnabled())
        return;
    FControl->setFocus(Qt::OtherFocusReason);
    if (FControl == memo) {
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::Start);
        memo->setTextCursor(c);
        // A single paragraph is selected whole, so typing replaces it. Longer text only gets the
        // cursor at its start, where a stray key cannot wipe it out.
        if (memo->document()->blockCount() == 1)
            memo->selectAll();
    }
}

bool TFormulEditor::Focused() const {
    if (!FControl || !FControl->parentWidget() || !FControl->isVisible())
        return false;
    const QWidget* f = QApplication::focusWidget();
    // A frame counts as focused when one of its child widgets has the focus.
    return f && (f == FControl || FControl->isAncestorOf(f));
}

bool TFormulEditor::IsEdit() const { return FControl && FControl->isVisible(); }

void TFormulEditor::ScaleXY(double sx, double sy) {
    if (!FControl || IsInternalControl())
        return;
    SetControlProperty(FControl, "ScaleX", sx);
    SetControlProperty(FControl, "ScaleY", sy);
}

void TFormulEditor::UpdateEditorValue() {
    // Writing a value can make the host recalculate and refresh the editor; loading during that
    // write would overwrite the text being committed.
    if (UpdateDataTime || !FField || (FEditManager && FEditManager->NoChangeValue))
        return;
    if (!FControl || IsInternalControl()) {
        if (FField->DataType() == dt_Boolean) {
            SetControl(CheckBox);
            // Setting the state from code must not pass for a click and write the value back.
            NoClickEvent = true;
            CheckBox->SetChecked(FField->GetAsBoolean());
            NoClickEvent = false;
            memo->hide();
        } else {
            SetControl(memo);
            CheckBox->hide();
            memo->SetWordWrap(lineCount(FField) > 1);
            const QString text = formulaShown(FField->DataType()) && !FField->Formula().isEmpty()
                                     ? FField->Formula()
                                     : FField->ValueText();
            // Equal text is left alone, which keeps the cursor and the undo history.
            if (memo->toPlainText() != text)
                memo->setPlainText(text);
            // Loaded text counts as unmodified, so leaving the box without typing writes nothing.
            memo->document()->setModified(false);
            if (memo->hasFocus())
                memo->moveCursor(QTextCursor::End);
        }
    } else {
        ControlProperty(FControl, "UpdateValues");
    }
}

// Writes the control's content to the field and returns false only when the value is refused. A
// missing field or control, an untouched memo and a foreign frame all give true; a frame saves in
// its own StopEdit.
bool TFormulEditor::UpdateData(QWidget* control) {
    if (!FField)
        return true;
    if (!control)
        control = FControl;
    if (!control || !control->parentWidget())
        return true;
    UpdateDataTime = true;
    bool ok = true;
    if (control == CheckBox) {
        ok = UpdateField(FField, CheckBox->Checked(), control);
    } else if (control == memo) {
        if (memo->document()->isModified()) {
            // Paragraphs are joined with CR LF, so "ab" and "c" are stored as "ab\r\nc", and a
            // trailing empty paragraph keeps its line break.
            QStringList lines;
            for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
                lines << b.text();
            ok = UpdateField(FField, lines.join(QStringLiteral("\r\n")), memo);
            if (ok)
                RememberTypedText();
        }
    }
    UpdateDataTime = false;
    return ok;
}

// Writes one value and, if the editor is modified, tells the host. ChangeField is set before
// DoChangeValue so that the host can see which box the change belongs to.
bool TFormulEditor::UpdateField(TFormulField* field, const QVariant& value, QWidget*) {
    if (!field)
        return true;
    const bool ok = WriteTypedValue(*field, value);
    if (Modified() && FEditManager) {
        FEditManager->ChangeField = field;
        FEditManager->DoChangeValue();
    }
    return ok;
}

// Writes another box of the same document while the current one stays open; false when that box
// cannot be found.
bool TFormulEditor::UpdateField(const QVariant& value, const QString& symbol, const QString& subSymbol) {
    if (!FField || !FField->FormulData())
        return false;
    TFormulField* f = FField->FormulData()->GetField(symbol, subSymbol, true, FField);
    if (!f)
        return false;
    return UpdateField(f, value, FControl);
}

void TFormulEditor::releaseForeign() {
    QWidget* c = FControl;
    // Cleared before hiding, so code that runs as a result of the hide finds no control in use.
    FControl = nullptr;
    if (!c)
        return;
    c->hide();
    // It may be running the handler that asked to stop.
    c->deleteLater();
}

// Commits and closes. An internal control is written only when modified, and a refused value
// leaves it open. A frame decides through its StopEdit property: false keeps it open, true
// releases it, and a frame without that property is just hidden and stays the current control.
bool TFormulEditor::StopEdit() {
    if (!FControl)
        return true;
    AutoComplement->Close();
    if (!IsInternalControl()) {
        const QVariant r = ControlProperty(FControl, "StopEdit");
        if (r.isValid()) {
            // A frame that did not save stays open with what was typed.
            if (!r.toBool())
                return false;
            delete ToolBar.data();
            releaseForeign();
            return true;
        }
    } else if (Modified() && !UpdateData()) {
        return false;
    }
    FControl->hide();
    if (ToolBar)
        ToolBar->hide();
    memo->hide();
    CheckBox->hide();
    return true;
}

// Toggles the check box on behalf of a click made on the page. FModified is raised only around
// UpdateData, because UpdateField notifies the host only while the editor is modified.
void TFormulEditor::MouseClick() {
    if (FReadOnly || FControl != CheckBox)
        return;
    NoClickEvent = true;
    CheckBox->SetChecked(!CheckBox->Checked());
    NoClickEvent = false;
    FModified = true;
    UpdateData();
    FModified = false;
}

// Without a manager or a field only the editor's own flag counts. The field is not asked about
// when the window is already read-only.
bool TFormulEditor::fieldReadOnlyNow() {
    if (!FEditManager || !FField)
        return FReadOnly;
    // The host says why (a message or a balloon) before the key is dropped.
    return FEditManager->ReadOnly() || FEditManager->FieldReadOnly(FField, false) || FReadOnly;
}

void TFormulEditor::EditorCheckBoxClick() {
    if (NoClickEvent || !FField)
        return;
    if (fieldReadOnlyNow()) {
        // The box has already flipped when this runs, so a refused click is undone by reloading
        // the field's value.
        NoClickEvent = true;
        CheckBox->SetChecked(FField->GetAsBoolean());
        NoClickEvent = false;
        return;
    }
    FModified = FField->GetAsBoolean() != CheckBox->Checked();
    UpdateData();
    FModified = false;
}

// Asks the manager which buttons the field gets and creates, refills or deletes the strip to
// match. It also shifts the completion list down by the strip's height so the two do not overlap.
void TFormulEditor::UpdateToolbar() {
    if (FControl && !IsInternalControl()) {
        ControlProperty(FControl, "UpdateToolbar");
        return;
    }
    const TToolbarButtons b = FEditManager && FSubField ? FEditManager->GetToolbarButtons(FSubField) : TToolbarButtons();
    if (b.Empty()) {
        delete ToolBar.data();
        AutoComplement->SetPositionRel(QPoint(0, 0));
        return;
    }
    if (!ToolBar) {
        ToolBar = new TFrame_FieldToolbar;
        ToolBar->OnButtonClick = [this](TFrame_FieldToolbar* bar, int n) { ToolBarClick(bar, n); };
    }
    ToolBar->Field = FSubField;
    ToolBar->EditControl = FControl;
    if (FPanel && ToolBar->parentWidget() != FPanel)
        ToolBar->setParent(FPanel);
    ToolBar->SetButtons(b);
    PositionToolBar();
    ToolBar->setVisible(FControl && FControl->isVisible());
    AutoComplement->SetPositionRel(QPoint(0, ToolBar->height()));
}

void TFormulEditor::PositionToolBar() {
    // Leaves one pixel free: a control at y = 100 and 18 high puts the strip at 119.
    if (ToolBar && FControl)
        ToolBar->move(FControl->x(), FControl->y() + FControl->height() + 1);
}

void TFormulEditor::ToolBarClick(QObject* sender, int buttonIndex) {
    if (FEditManager && FField)
        FEditManager->ToolBarClick(sender, buttonIndex, FSubField);
}

void* TFormulEditor::GetFieldFunction() {
    return FEditManager && FField ? FEditManager->GetFieldFunction(FField) : nullptr;
}

bool TFormulEditor::FieldFunctionExec() {
    return FEditManager && FSubField ? FEditManager->FieldFunctionExec(FSubField) : false;
}

// Help for a built-in control takes the same path as a click on button 2. False means that nothing
// was opened here, and the caller can act on that.
bool TFormulEditor::HelpExec() {
    if (FControl && !IsInternalControl())
        return ControlProperty(FControl, "HelpExec").toBool();
    if (FEditManager && FSubField && FEditManager->GetToolbarButtons(FSubField).Has(2)) {
        ToolBarClick(ToolBar, 2);
        return true;
    }
    return false;
}

void TFormulEditor::PanelScaled() {
    if (!FPanel || !FControl || !FField || !FEditManager)
        return;
    // Scale comes before position, since a frame may change size with it and SetBoundsRect places
    // a frame by its current size.
    ScaleXY(FPanel->ScaleX(), FPanel->ScaleY());
    FEditManager->UpdateEditorPosition();
}

// Attaches completion to the memo only, and enables it only for a field whose link symbols yield a
// key. It must run again whenever the field or the control changes, as SetField and SetControl do.
void TFormulEditor::UpdateAutoComplement() {
    if (!AutoComplement)
        return;
    const QString key = FField ? AutoComplementIni().KeyOf(FField->LinkSymbols) : QString();
    AutoComplement->SetKey(key);
    AutoComplement->SetControl(FControl == memo ? memo.data() : nullptr);
    AutoComplement->SetEnable(FField && !key.isEmpty() && FControl == memo);
    AutoComplement->SetPositionRel(QPoint(0, ToolBar && ToolBar->isVisible() ? ToolBar->height() : 0));
}

// Called only after a successful write, so a refused value never enters the typing history.
void TFormulEditor::RememberTypedText() {
    if (!AutoComplement || !AutoComplement->Enable() || FControl != memo || !FField ||
        FField->LinkSymbols.isEmpty())
        return;
    const QString text = memo->toPlainText();
    if (!ShouldRemember(AutoComplementOptions(), text))
        return;
    AutoComplement->SetLastUse(AutoComplement->Add(text));
    AutoComplement->Update();
}

// Screens the memo's key presses; returning true swallows the key. It blocks changes to a
// read-only box and swaps the decimal separator.
bool TFormulEditor::eventFilter(QObject* watched, QEvent* e) {
    // Compared as objects: the memo sends events while it is destroyed.
    if (watched != m_memoObject || !FField)
        return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Paste)) {
            // Paste is tested before the character check, which skips Ctrl combinations. The field
            // is queried silently because a message is shown here anyway.
            if (FReadOnly || (FEditManager && (FEditManager->ReadOnly() || FEditManager->FieldReadOnly(FField, true)))) {
                userPrompts().messageBox({QStringLiteral("Pole jest tylko do odczytu. Nie można wkleić do niego tekstu."),
                                          QStringLiteral("UWAGA!"), mb::Ok | mb::IconError});
                return true;
            }
            return false;
        }
        const bool deleting = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace;
        const QString t = k->text();
        // Ctrl combinations and control characters do not count as typing, so copying still works
        // in a read-only box.
        const bool character = !t.isEmpty() && t[0] >= u' ' && !(k->modifiers() & Qt::ControlModifier);
        if ((deleting || character) && fieldReadOnlyNow())
            return true;
        if (character && t.size() == 1 && (t[0] == u',' || t[0] == u'.') &&
            (FField->DataType() == dt_Currency || FField->DataType() == dt_Percent)) {
            // The field's own separator comes before the document's default. With a comma in
            // force, a typed "." is replaced by ","; a typed "," already matches and goes through
            // as usual.
            QChar sep = FField->Source() ? FField->Source()->DecSeparator : QChar();
            if (sep.isNull() && FField->FormulData())
                sep = FField->FormulData()->DefDecSeparator;
            if (!sep.isNull() && sep != t[0]) {
                memo->insertPlainText(QString(sep));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace orv
