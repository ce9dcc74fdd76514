/*
 * Runs in-place editing of the boxes on a scrolling page view. Key and mouse events arrive through
 * appMessage; a click, a Tab step or a call to EditToField first asks StopEdit to close the open
 * editor, and only when it agrees does OpenEditor put a new one over the next box. Questions about
 * access, lists and functions go out through callbacks, which may be unset. A data link tells the
 * manager when the document changes or goes away, and a static list makes the living managers
 * findable by document.
 */
#include "docwindow_ui/editing/editmanager.h"

#include "docwindow/editing/tabwalk.h"
#include "docwindow_ui/editing/autocomplement.h"
#include "docwindow_ui/editing/calendar.h"
#include "docwindow_ui/editing/choicelist.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "foundation/dates/daynumber.h"
#include "foundation/dates/datetext.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace orv {

namespace {

// Made on first use, so it is ready whenever the first manager is constructed. It does not own the
// managers: each adds itself in the constructor and leaves in the destructor.
std::vector<TFormulEditManager*>& managers() {
    static std::vector<TFormulEditManager*> list;
    return list;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

const std::vector<TFormulEditManager*>& EditManagerList() { return managers(); }

TFormulEditManager* EditManagerByData(const TFormulData* data) {
    for (TFormulEditManager* m : managers())
        if (m->FormulData() == data)
            return m;
    return nullptr;
}

TFormulEditManager::TFormulEditManager(QObject* owner) : QObject(owner) {
    // A change of the document shows in the open editor, unless the user
    // has typed into it: what was typed is not lost.
    DataLink.OnDataChange = [this](TDataLink*) {
        if (FEditor && !FEditor->Modified())
            FEditor->UpdateEditorValue();
    };
    // The editors point at the document's boxes and go with it. Clearing FData keeps the
    // destructor and SetFormulData from unlinking from a document that is gone.
    DataLink.OnDataFree = [this](TDataLink*) {
        FreeEditors();
        FData = nullptr;
    };
    managers().push_back(this);
    AddAppMessageHandler(this);
}

// The timer and the message handler go first, so that no hover tick or input event arrives while
// the editors are being deleted.
TFormulEditManager::~TFormulEditManager() {
    Timer1.reset();
    RemoveAppMessageHandler(this);
    FreeEditors();
    if (FData)
        FData->RemoveDataLink(&DataLink);
    auto& list = managers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Drops the editors without asking OnBeforeStopEdit or the editor's StopEdit, and without
// reporting a change. StopEdit is the way to close an editor that may object.
void TFormulEditManager::FreeEditors() {
    for (TFormulEditor* e : EditorList)
        delete e;
    EditorList.clear();
    FEditor = nullptr;
}

void TFormulEditManager::SetFormulData(TFormulData* data) {
    if (data == FData)
        return;
    // The old document's editors go before its link is removed. Setting the same document again
    // returns earlier and leaves an open editor alone.
    FreeEditors();
    if (FData)
        FData->RemoveDataLink(&DataLink);
    FData = data;
    if (FData)
        FData->AddDataLink(&DataLink);
}

void TFormulEditManager::SetFormulScrollBox(TFormulScrollBox* view) { FFormulScrollBox = view; }

// The callback receives the stored flag and may turn it either way, so its answer is the final
// one.
bool TFormulEditManager::ReadOnly() {
    bool r = FReadOnly;
    if (OnReadOnlyQuery)
        OnReadOnlyQuery(this, r);
    return r;
}

TFormulField* TFormulEditManager::EditField() const { return FEditor ? FEditor->Field() : nullptr; }

// A document with NoSubfields set reports no sub-box, whatever the editor holds.
TFormulField* TFormulEditManager::EditSubField() const {
    if (!FEditor || (FData && FData->NoSubfields))
        return nullptr;
    return FEditor->SubField();
}

// Moves editing to the named box, scrolling it into view if needed. An unknown symbol falls back
// to the box being edited. If the open editor refuses to stop, nothing moves.
void TFormulEditManager::EditToField(const QString& symbol, const QString& subSymbol) {
    if (!FData)
        return;
    TFormulField* box = FData->FieldList.FieldBySymbol(symbol, subSymbol, true);
    if (!box)
        box = EditField();
    if (!box)
        return;
    // A bits box is edited through its parts, so the first one stands in for it; without parts
    // there is nothing to open.
    if (box->DataType() == dt_Bits) {
        if (box->BoolFieldCount() == 0)
            return;
        box = box->BoolField(0);
    }
    TFormulPanel* panel = FFormulScrollBox && box->PageNum() > 0 ? FFormulScrollBox->PanelByPage(box->PageNum())
                                                                   : nullptr;
    // The box is already open on this panel, so it only gets the focus and what was typed in it
    // stays.
    if (FEditor && FEditor->Field() == box && FEditor->Panel() == panel && FEditor->Control()) {
        FEditor->SetFocus();
        return;
    }
    // StopEdit is asked first in the test, so the open editor closes even when there is no panel
    // to go to.
    if (!StopEdit() || !FFormulScrollBox || !panel)
        return;
    FFormulScrollBox->FormulPanelToFront(panel);
    QRect r;
    if (panel->GetElementRect(box->Source(), r)) {
        // Adding the panel's position turns panel coordinates into those of the viewport: with the
        // panel at y -500, a box at 600 shows at 100. The view scrolls only when the box is not
        // wholly visible.
        const QRect inView = r.translated(panel->pos());
        if (!FFormulScrollBox->viewport()->rect().contains(inView))
            FFormulScrollBox->ShowPanelPos(panel, r.center(), 0);
    }
    OpenEditor(panel, box, false);
}

// The first box with this outer symbol wins and is opened by its own symbols. Without a match
// nothing happens.
void TFormulEditManager::EditToFieldExt(const QString& extSymbol) {
    if (!FData)
        return;
    for (int i = 0; i < FData->FieldList.Count(); ++i) {
        TFormulField* f = FData->FieldList.FormulField(i);
        if (f->ExtSymbol() == extSymbol) {
            EditToField(f->Symbol(), f->SubSymbol());
            return;
        }
    }
}

// Puts the editor over a box. The field comes first, since the read-only state and the control
// depend on it; then the callback may supply a control of its own; last come panel, scale and
// bounds. A box the panel has no rectangle for opens nothing. Callers are expected to have closed
// the previous editor through StopEdit.
void TFormulEditManager::OpenEditor(TFormulPanel* panel, TFormulField* field, bool byMouse) {
    QRect r;
    if (!panel || !field || !panel->GetElementRect(field->Source(), r))
        return;
    if (!FEditor) {
        FEditor = new TFormulEditor;
        FEditor->SetEditManager(this);
        EditorList.push_back(FEditor);
    }
    FEditor->SetField(field);
    // A view-only document keeps every box read-only; otherwise a box with
    // errors of its own stays open to correction.
    const bool viewOnly = ReadOnly() || (FData && (FData->ReadOnlyData || FData->NoEdit));
    const bool ownErrors = field->Error() != fe_none || field->ExtErrors.Count() > 0;
    FEditor->SetReadOnly(viewOnly || (FieldReadOnly(field, true) && !ownErrors));
    QWidget* control = FEditor->Control();
    // The callback can point control at a widget of its own, which the comparison below detects.
    if (OnBeforeOpenEditor)
        OnBeforeOpenEditor(this, panel, field, r, control);
    if (control != FEditor->Control()) {
        FEditor->SetControl(control);
        // A frame fills its bound controls from the boxes.
        FEditor->UpdateEditorValue();
    }
    // Hidden while it moves, so it is not seen at its old place or size. The panel is set before
    // UpdateScale and UpdateEditorPosition, which both read it.
    FEditor->SetVisible(false);
    FEditor->SetPanel(panel);
    UpdateScale();
    UpdateEditorPosition(r);
    FEditor->SetVisible(true);
    // The editor now covers the box, so a frame left by the hover is switched off.
    if (FFormulScrollBox && FFormulScrollBox->ControlFrameExists(field))
        FFormulScrollBox->AddControlFrame(field, cf_none);
    if (!FEditor->Focused())
        FEditor->SetFocus();
    if (byMouse)
        FEditor->MouseClick();
    DoChange();
}

// Closes the open editor; true also when there was none. First the callback and then the editor
// itself can refuse. On false the editor stays open and the caller must not go on to another box.
bool TFormulEditManager::StopEdit() {
    if (!FEditor || !FEditor->Field() || !FEditor->Control())
        return true;
    bool stop = true;
    if (OnBeforeStopEdit) {
        QWidget* c = FEditor->Control();
        OnBeforeStopEdit(this, c, stop);
        if (!stop)
            return false;
    }
    if (!FEditor->StopEdit())
        return false;
    // The editor leaves FEditor and the list before it is deleted, so that code run by the
    // deletion or by OnChange finds no half-destroyed editor.
    TFormulEditor* e = FEditor;
    FEditor = nullptr;
    EditorList.erase(std::remove(EditorList.begin(), EditorList.end(), e), EditorList.end());
    delete e;
    DoChange();
    // The deleted control may have held the focus. Giving it to the view keeps viewActive true, so
    // the scrolling keys go on working.
    if (FFormulScrollBox && FFormulScrollBox->isVisible())
        FFormulScrollBox->setFocus(Qt::OtherFocusReason);
    return true;
}

// Commits the text but leaves the editor open, unlike StopEdit.
bool TFormulEditManager::UpdateData() {
    if (!FEditor || !FEditor->Field())
        return true;
    // A frame commits through its own keys and its "StopEdit".
    if (!FEditor->IsInternalControl())
        return true;
    const bool ok = FEditor->UpdateData();
    // Tested again because the commit can run code that closes the editor.
    if (FEditor)
        FEditor->SetModified(false);
    return ok;
}

// An unchanged editor counts as success and commits nothing.
bool TFormulEditManager::EnterEdit() { return Modified() ? UpdateData() : true; }

bool TFormulEditManager::Modified() const { return FEditor && FEditor->Modified(); }

bool TFormulEditManager::IsEdit() const { return FEditor && FEditor->IsEdit(); }

// Gives an empty rectangle when no box is open on a panel.
QRect TFormulEditManager::GetElementRect() const {
    QRect r;
    if (FEditor && FEditor->Panel() && FEditor->Field())
        FEditor->Panel()->GetElementRect(FEditor->Field()->Source(), r);
    return r;
}

void TFormulEditManager::SetFocus() {
    if (FEditor)
        FEditor->SetFocus();
}

void TFormulEditManager::UpdateEditorValue() {
    if (FEditor)
        FEditor->UpdateEditorValue();
}

void TFormulEditManager::UpdateEditorPosition() {
    if (!FEditor || !FEditor->Field() || !FEditor->Panel())
        return;
    UpdateEditorPosition(GetElementRect());
}

void TFormulEditManager::UpdateEditorPosition(QRect r) {
    TFormulField* f = EditField();
    if (!FEditor || !f || !FEditor->Panel())
        return;
    const TSourceElement* s = f->Source();
    // A single-line box without EqualSpansChar is edited between its margins, which are converted
    // to pixels at the panel's scale. Margins of 4 and 6 pixels turn 100..200 into 104..194. Other
    // boxes use the full rectangle.
    if (s && !s->EqualSpansChar && !MultiLine()) {
        TScaler* sc = FEditor->Panel()->Scaler();
        r.setLeft(r.left() + sc->LogToPix(s->LeftMargin, true));
        r.setRight(r.right() - sc->LogToPix(s->RightMargin, true));
    }
    FEditor->SetBoundsRect(r);
}

void TFormulEditManager::UpdateScale() {
    if (FEditor && FEditor->Panel())
        FEditor->ScaleXY(FEditor->Panel()->ScaleX(), FEditor->Panel()->ScaleY());
}

bool TFormulEditManager::MultiLine() const {
    if (FEditor && FEditor->Control() == FEditor->Memo())
        return FEditor->Memo()->WordWrap();
    // When a frame has replaced the built-in memo, the memo that has the focus decides.
    if (auto* m = dynamic_cast<TEditorMemo*>(QApplication::focusWidget()))
        return m->WordWrap();
    return false;
}

void TFormulEditManager::DoChange() {
    if (OnChange)
        OnChange(this);
}

// NoChangeValue mutes the notice, whoever calls.
void TFormulEditManager::DoChangeValue() {
    if (!NoChangeValue && OnChangeValue)
        OnChangeValue(this);
}

// Without a callback or a field the answer is "not read-only". The silent flag is only passed on
// to the callback.
bool TFormulEditManager::FieldReadOnly(TFormulField* field, bool silent) {
    bool r = false;
    if (OnFieldReadOnlyQuery && field)
        OnFieldReadOnlyQuery(this, field, r, silent);
    return r;
}

void* TFormulEditManager::GetFieldFunction(TFormulField* field) {
    return OnGetFieldFunction && field ? OnGetFieldFunction(this, field) : nullptr;
}

// One list object serves every call, so the result belongs to the manager and its lines last until
// the next call. An empty list comes back as nullptr, which lets callers test the pointer alone.
TSelectList* TFormulEditManager::GetFieldSelectList(TFormulField* field) {
    if (!SelectList)
        SelectList = std::make_unique<TSelectList>();
    SelectList->Clear();
    if (OnGetFieldSelectList && field)
        OnGetFieldSelectList(this, field, *SelectList);
    return SelectList->List().isEmpty() ? nullptr : SelectList.get();
}

bool TFormulEditManager::HelpExec() { return FEditor ? FEditor->HelpExec() : false; }

TToolbarButtons TFormulEditManager::GetToolbarButtons(TFormulField* field) {
    return field && OnGetToolbarButtons ? OnGetToolbarButtons(this, field) : TToolbarButtons();
}

// The calendar and the select list work on the open editor; the other buttons work on the field
// passed in.
void TFormulEditManager::ToolBarClick(QObject*, int buttonIndex, TFormulField* field) {
    switch (buttonIndex) {
    case 1: FieldFunctionExec(field); break;
    case 2: FieldHelpExec(field); break;
    case 3: CalendarExec(FEditor); break;
    case 4: FieldSelectListExec(FEditor); break;
    case 5: FieldLockExec(field); break;
    case 6: AdderFieldExec(field); break;
    case 7: NoteFieldExec(field); break;
    default: break;
    }
}

bool TFormulEditManager::IsCalendarEdit() const {
    const TFormulField* f = EditField();
    return f && (f->DataType() == dt_Text || f->DataType() == dt_Date);
}

void TFormulEditManager::CalendarExec(TFormulEditor* editor) {
    if (!editor || !editor->Field())
        return;
    TFormulField* f = editor->Field();
    if (f->NoCalc || (f->DataType() != dt_Text && f->DataType() != dt_Date))
        return;
    QDate d;
    // A day number of 0 means no date. d then stays invalid and the picker starts at today, as it
    // does for a text box.
    if (f->DataType() == dt_Date && f->AsDate() != 0)
        d = dateFromDayNumber(f->AsDate());
    // The modal dialog runs an event loop in which the focused widget may be destroyed, hence the
    // guarded pointer.
    QPointer<QWidget> focused = QApplication::focusWidget();
    const bool chosen = SelectDate(editor->Control(), d);
    if (focused) {
        QApplication::setActiveWindow(focused->window());
        focused->setFocus(Qt::OtherFocusReason);
    }
    if (!chosen || !d.isValid())
        return;
    if (f->DataType() == dt_Date) {
        const double before = f->AsDate();
        // The formula is cleared first, so that the picked date stands as a plain value.
        f->SetFormula(QString());
        f->SetAsDate(dayNumberFromDate(d));
        editor->UpdateEditorValue();
        // Picking the date already there does not mark the editor as changed.
        if (f->AsDate() != before)
            editor->SetModified(true);
    } else {
        const TFormulData* doc = f->FormulData();
        // The date goes into a text box as text, in the document's format and separator; without a
        // document the local settings apply. It is selected, so typing replaces it.
        FormatSettings fs = GetLocalFormatSettings();
        if (doc)
            fs.dateSeparator = doc->DefDateSeparator;
        const QString text = formatDate(doc ? doc->DefDateFormat : fs.shortDateFormat, d, fs);
        editor->SetText(text);
        editor->SelectAll();
    }
}

// Offers the list for the sub-box if one is being edited, otherwise for the box. The chosen line's
// value replaces both the content and the formula.
void TFormulEditManager::FieldSelectListExec(TFormulEditor* editor) {
    if (!editor)
        return;
    TFormulField* target = editor->SubField() ? editor->SubField() : editor->Field();
    QPointer<QWidget> focused = QApplication::focusWidget();
    TSelectList* list = GetFieldSelectList(target);
    if (!list)
        return;
    // A callback that returns true has dealt with the whole choice, so only the focus is restored.
    if (OnFieldSelectListExec && OnFieldSelectListExec(this, target)) {
        if (focused)
            focused->setFocus();
        return;
    }
    QWidget* c = editor->Control();
    qsizetype i = -1;
    // 30 lines still open the menu, 31 open the dialog.
    if (list->List().size() > kLongChoiceList) {
        // Hundreds of offices in a menu run off the screen in columns.
        TChoiceListDialog dialog(*list, target->ValueText(), c ? c->window() : nullptr);
        if (dialog.exec() == QDialog::Accepted)
            i = dialog.ChosenLine();
    } else {
        QMenu menu;
        if (!list->Caption().isEmpty())
            menu.setTitle(list->Caption());
        QList<QAction*> actions;
        for (const QString& line : list->List())
            actions << menu.addAction(line.section(u'=', 0, 0));
        if (list->DefaultIndex() >= 0 && list->DefaultIndex() < actions.size())
            menu.setActiveAction(actions[list->DefaultIndex()]);
        // The actions stand in line order, so an action's index is its line number. A dismissed
        // menu returns no action, which gives -1.
        i = actions.indexOf(menu.exec(c ? c->mapToGlobal(QPoint(0, c->height())) : QCursor::pos()));
    }
    if (focused)
        focused->setFocus();
    if (i < 0 || i >= list->List().size())
        return;
    // "Polska=PL" sets "PL"; a line without '=' sets an empty text.
    const QString value = list->List()[i].section(u'=', 1);
    // Choosing the value already there leaves the formula and the modified flag alone.
    if (value == target->ValueText())
        return;
    target->SetFormula(QString());
    target->SetValue(value);
    editor->UpdateEditorValue();
    editor->SetModified(true);
}

// True only while the focus is in the view or in a widget inside it. Focus in another window, such
// as a dialog, turns the page's keys off.
bool TFormulEditManager::viewActive() const {
    if (!FFormulScrollBox || !FFormulScrollBox->isVisible() || !FFormulScrollBox->isEnabled())
        return false;
    const QWidget* f = QApplication::focusWidget();
    return f && (f == FFormulScrollBox || FFormulScrollBox->isAncestorOf(f));
}

// Events for the panels of other views arrive here too, so a panel counts only if it belongs to
// this manager's view. A null receiver gives nullptr.
TFormulPanel* TFormulEditManager::panelOf(QObject* receiver) const {
    if (!FFormulScrollBox)
        return nullptr;
    auto* p = dynamic_cast<TFormulPanel*>(receiver);
    if (p && p->ParentScrollBox() == FFormulScrollBox)
        return p;
    return nullptr;
}

// Sees events before their receivers do. True marks the event as handled; false lets it go on.
// Nothing is taken while the document or the view is not set.
bool TFormulEditManager::appMessage(QObject* receiver, QEvent* event) {
    if (!FData || !FFormulScrollBox)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key goes up the parents when refused: act on its first delivery.
        QWidget* focus = QApplication::focusWidget();
        if (receiver != focus && !(focus == nullptr && receiver->isWidgetType()))
            return false;
        return keyDown(receiver, static_cast<QKeyEvent*>(event));
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            // Only noted here; mouseRelease compares the positions to tell a click from a drag.
            ButtonDownPos = m->globalPosition().toPoint();
            ButtonDownPending = true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        return mouseRelease(receiver, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
        if (!viewActive())
            return false;
        auto* m = static_cast<QMouseEvent*>(event);
        // A drag is no hover, so a waiting tick is cancelled.
        if (ButtonDownPending && (m->buttons() & Qt::LeftButton)) {
            if (Timer1)
                Timer1->stop();
            return false;
        }
        // Widgets without mouse tracking get no moves; their window does.
        if (!receiver->isWindowType() && !receiver->isWidgetType())
            return false;
        QWidget* viewport = FFormulScrollBox->viewport();
        const QPoint global = m->globalPosition().toPoint();
        const QPoint at = viewport->mapFromGlobal(global);
        if (!viewport->rect().contains(at))
            return false;
        MouseMoveHandle = QApplication::widgetAt(global);
        MousePos = at;
        if (!Timer1) {
            Timer1 = std::make_unique<QTimer>();
            Timer1->setSingleShot(true);
            Timer1->setInterval(10);
            connect(Timer1.get(), &QTimer::timeout, this, [this] { hoverTick(); });
        }
        // Each move starts the 10 milliseconds again, so hoverTick runs only once the pointer
        // rests.
        Timer1->start();
        return false;
    }
    case QEvent::Leave:
        if (receiver == FFormulScrollBox->viewport())
            clearHover();
        return false;
    case QEvent::Wheel:
        // The wheel over the open editor scrolls the page: the viewport gets a copy and the editor
        // does not see the original.
        if (FEditor && FEditor->Control() && receiver == FEditor->Control()) {
            auto* w = static_cast<QWheelEvent*>(event);
            QWheelEvent copy(w->position(), w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(),
                             w->modifiers(), w->phase(), w->inverted());
            QCoreApplication::sendEvent(FFormulScrollBox->viewport(), &copy);
            return true;
        }
        return false;
    default: return false;
    }
}

// The order of the tests matters: Ctrl+D, Enter as commit, the stepping keys and Escape come
// before scrolling, which gets only what they leave and only while the view is active.
bool TFormulEditManager::keyDown(QObject* receiver, QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool active = viewActive();
    QWidget* control = FEditor ? FEditor->Control() : nullptr;
    const bool toEditor = control && receiver == control;

    if (key == Qt::Key_D && ctrl && FEditor && control) {
        if (toEditor) {
            CalendarExec(FEditor);
            return true;
        }
        // The focus is not in the editor's own control, for example in a part of a frame. The key
        // is swallowed if the box may not be changed, and otherwise passes on.
        TFormulField* f = FEditor->SubField() ? FEditor->SubField() : FEditor->Field();
        return ReadOnly() || FieldReadOnly(f, false);
    }
    // Enter commits here without returning, so the next branch still decides where the key goes.
    // While the history list is shown, Enter belongs to it.
    if (isEnter(key) && !EnterTab && active) {
        if (FEditor && FEditor->History() && FEditor->History()->PopupShown())
            return false;
        EnterEdit();
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab || isEnter(key)) && active) {
        // Ctrl+Tab is left to others, while Ctrl+Enter goes on to the test below.
        if (ctrl && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (!FEditor || !Tabs)
            return false;
        // Enter that does not step is swallowed in a box of one line and let through in one of
        // several, where it can break the line. With EnterTab on, Ctrl+Enter takes this way.
        if (isEnter(key) && FEditor->Focused() && (!EnterTab || ctrl)) {
            const TFormulField* f = FEditor->Field();
            return !f || !f->Source() || f->Source()->LineCount <= 1;
        }
        // If the editor is open but lacks the focus, the first press only returns to it and the
        // next one steps. Shift reverses the direction, for Enter too.
        if (FEditor->Focused())
            TabStep(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
        else
            FEditor->SetFocus();
        return true;
    }
    if (key == Qt::Key_Escape && active && FEditor && FEditor->Focused() && toEditor) {
        // The first Escape closes the history list, a second one the editor.
        if (FEditor->History() && FEditor->History()->PopupShown())
            return false;
        if (StopEdit())
            FFormulScrollBox->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!active)
        return false;
    QScrollBar* v = FFormulScrollBox->verticalScrollBar();
    QScrollBar* h = FFormulScrollBox->horizontalScrollBar();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Eight tenths of the viewport, in whole tens: a height of 605 gives 60 * 8 = 480, so part
        // of the old view stays visible.
        const int step = (FFormulScrollBox->viewport()->height() / 10) * 8;
        v->setValue(v->value() + (key == Qt::Key_PageUp ? -step : step));
        return true;
    }
    case Qt::Key_End:
    case Qt::Key_Home:
        // While a box is edited, these keys move the caret, and Ctrl sends them to the page. Left
        // and Right stay with the editor even with Ctrl.
        if (control && !ctrl)
            return false;
        v->setValue(key == Qt::Key_Home ? v->minimum() : v->maximum());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (control && !ctrl)
            return false;
        v->setValue(v->value() + (key == Qt::Key_Up ? -10 : 10));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (control)
            return false;
        const int step = ctrl ? (FFormulScrollBox->viewport()->width() / 10) * 8 : 10;
        h->setValue(h->value() + (key == Qt::Key_Left ? -step : step));
        return true;
    }
    case Qt::Key_F2:
        if (FEditor) {
            FieldSelectListExec(FEditor);
            return true;
        }
        return false;
    default: return false;
    }
}

void TFormulEditManager::TabStep(bool backward) {
    // Read before StopEdit, after which there is no editor to ask for its box.
    TFormulField* edited = EditField();
    if (!StopEdit()) {
        if (FEditor)
            FEditor->SetFocus();
        return;
    }
    TFormulField* b = FData ? TabStepTarget(*FData, edited, backward, TabResult) : nullptr;
    // With nowhere left to step, the view takes the focus and no editor is open.
    if (!b) {
        if (FFormulScrollBox)
            FFormulScrollBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    EditToField(b->Symbol(), b->SubSymbol());
}

// Opens the box under a left click. It returns false on every path, so the release still reaches
// its widget.
bool TFormulEditManager::mouseRelease(QObject* receiver, QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    TFormulPanel* panel = panelOf(receiver);
    QWidget* viewport = FFormulScrollBox->viewport();
    if (!panel && receiver != viewport)
        return false;
    const bool pending = ButtonDownPending;
    ButtonDownPending = false;
    if (!pending)
        return false;
    const QPoint up = e->globalPosition().toPoint();
    // A click may wander by 2 pixels in either direction; 3 make it a drag.
    if (std::abs(up.x() - ButtonDownPos.x()) >= 3 || std::abs(up.y() - ButtonDownPos.y()) >= 3)
        return false;
    const QPoint pt = static_cast<QWidget*>(receiver)->mapTo(viewport, e->position().toPoint());
    // The box exactly under the pointer wins; only without one does a box within a reach of 20
    // count, so a neighbour cannot take its click.
    TFormulField* box = FFormulScrollBox->FieldByPoint(pt, 0, 0);
    if (!box)
        box = FFormulScrollBox->FieldByPoint(pt, 20, 20);
    // A read-only box filled by a frame of its sub-boxes opens that frame.
    if (TFormulField* filled = box ? nullptr : FFormulScrollBox->FieldByPoint(pt, 0, 0, true);
        filled && filled->SubFieldCount() > 0)
        box = filled;
    // A box closed to editing passes only if it has sub-boxes, which a frame can edit. Hidden
    // boxes are skipped.
    if (!box || (box->NoEdit() && box->SubFieldCount() == 0) || box->Hidden)
        return false;
    TFormulPanel* at = FFormulScrollBox->PanelByPoint(pt, 0, 0);
    // If the open editor refuses to stop, it stays and the click opens nothing.
    if (at && StopEdit())
        OpenEditor(at, box, true);
    return false;
}

void TFormulEditManager::clearHover() {
    if (Timer1)
        Timer1->stop();
    if (OnSetCursor)
        OnSetCursor(Qt::ArrowCursor);
    if (FFormulScrollBox)
        FFormulScrollBox->DeleteAllControlFrame();
}

// Runs on the last position noted by the mouse move and marks the box that a click would open.
void TFormulEditManager::hoverTick() {
    if (!FFormulScrollBox || ButtonDownPending)
        return;
    TFormulPanel* over = panelOf(MouseMoveHandle);
    if (!over || !FFormulScrollBox->viewport()->rect().contains(MousePos)) {
        clearHover();
        return;
    }
    TFormulField* box = FFormulScrollBox->FieldByPoint(MousePos, 0, 0);
    if (!box)
        box = FFormulScrollBox->FieldByPoint(MousePos, 20, 20);
    // The box being edited gets no frame, since its editor is already over it.
    if (!box || box == EditField() || box->NoEdit() || box->Hidden) {
        clearHover();
        return;
    }
    if (OnSetCursor)
        OnSetCursor(Qt::PointingHandCursor);
    // The old frames go only when the pointer has reached a new box, so resting on one does not
    // redraw its frame.
    if (!FFormulScrollBox->ControlFrameExists(box))
        FFormulScrollBox->DeleteAllControlFrame();
    FFormulScrollBox->AddControlFrame(box, cf_dash);
}

} // namespace orv
