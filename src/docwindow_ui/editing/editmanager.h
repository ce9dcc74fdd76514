#pragma once
// TFormulEditManager: the keyboard and mouse controller of one page view
// of one document. It sees the program's input through the application
// message handler list before the focused widget does, opens one in-place
// editor (TFormulEditor) over the box clicked or reached with Tab, lets the
// host put a special-box frame in its place, commits the typed value when
// editing stops and moves in the document's Tab order.
//
// Everything that depends on the window is asked through the events
// (read-only state, choice lists, tool-bar buttons, field functions, help,
// lock, adding machine, note); the host hears through OnChange (editor
// opened, moved or closed) and OnChangeValue (a value was written: the host
// recalculates). User-interface thread only.
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/layout/selectlist.h"
#include "pageview/formulscrollbox.h"
#include "foundation/platform/appmessages.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace orv {

class TFormulEditor;
class TFormulPanel;
class TFormulScrollBox;

class TFormulEditManager : public QObject, public TAppMessageHandler {
public:
    using TNotifyEvent = std::function<void(TFormulEditManager*)>;
    using TStopEditEvent = std::function<void(TFormulEditManager*, QWidget*& control, bool& stopEdit)>;
    using TOpenEditorEvent =
        std::function<void(TFormulEditManager*, TFormulPanel*, TFormulField*, const QRect&, QWidget*& control)>;
    using TReadOnlyQueryEvent = std::function<void(TFormulEditManager*, bool& readOnly)>;
    using TFieldReadOnlyQueryEvent =
        std::function<void(TFormulEditManager*, TFormulField*, bool& readOnly, bool silent)>;
    using TGetFieldFunctionEvent = std::function<void*(TFormulEditManager*, TFormulField*)>;
    using TGetFieldSelectListEvent = std::function<void(TFormulEditManager*, TFormulField*, TSelectList&)>;
    using TFieldExecEvent = std::function<bool(TFormulEditManager*, TFormulField*)>;
    using TGetToolbarButtonsEvent = std::function<TToolbarButtons(TFormulEditManager*, TFormulField*)>;

    explicit TFormulEditManager(QObject* owner = nullptr);
    ~TFormulEditManager() override;

    TFormulData* FormulData() const { return FData; }
    void SetFormulData(TFormulData* data);
    TFormulScrollBox* FormulScrollBox() const { return FFormulScrollBox; }
    void SetFormulScrollBox(TFormulScrollBox* view);

    bool EnterTab = false; // Enter moves on like Tab
    bool Tabs = true;      // the manager handles Tab and Enter itself
    bool TabResult = false; // Tab stops at computed boxes too
    bool NoChangeValue = false;
    // The window's read-only state, passed through OnReadOnlyQuery.
    bool ReadOnly();
    void SetReadOnly(bool on) { FReadOnly = on; }

    TFormulEditor* Editor() const { return FEditor; }
    TFormulField* EditField() const;
    TFormulField* EditSubField() const;
    TFormulField* ChangeField = nullptr;

    // Opens the editor on the box of that symbol (the edited box when none
    // matches); a bits box opens on its first check box.
    void EditToField(const QString& symbol, const QString& subSymbol);
    void EditToFieldExt(const QString& extSymbol);
    // Commits and closes the editor; false when the value was refused and
    // the editor stays open.
    bool StopEdit();
    bool UpdateData();
    bool EnterEdit();
    bool Modified() const;
    bool IsEdit() const;
    QRect GetElementRect() const;
    void SetFocus();
    void UpdateEditorValue();
    void UpdateEditorPosition();
    void UpdateEditorPosition(QRect r);
    void UpdateScale();
    bool MultiLine() const;
    // Commits the editor and moves to the next (previous) box of the Tab
    // walk; what a Tab key does while the manager handles Tab.
    void TabStep(bool backward);
    void DoChange();
    void DoChangeValue();

    bool FieldReadOnly(TFormulField* field, bool silent);
    void* GetFieldFunction(TFormulField* field);
    // The box's choice list; null when it has none.
    TSelectList* GetFieldSelectList(TFormulField* field);
    bool IsSelectList() const { return SelectList && !SelectList->List().isEmpty(); }
    void FieldSelectListExec(TFormulEditor* editor);
    bool FieldFunctionExec(TFormulField* f) { return exec(OnFieldFunctionExec, f); }
    bool FieldHelpExec(TFormulField* f) { return exec(OnFieldHelpExec, f); }
    bool FieldLockExec(TFormulField* f) { return exec(OnFieldLockExec, f); }
    bool AdderFieldExec(TFormulField* f) { return exec(OnAdderFieldExec, f); }
    bool NoteFieldExec(TFormulField* f) { return exec(OnNoteFieldExec, f); }
    bool HelpExec();
    TToolbarButtons GetToolbarButtons(TFormulField* field);
    void ToolBarClick(QObject* sender, int buttonIndex, TFormulField* field);
    bool IsCalendarEdit() const;
    void CalendarExec(TFormulEditor* editor);

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeValue;
    TStopEditEvent OnBeforeStopEdit;
    TOpenEditorEvent OnBeforeOpenEditor;
    TReadOnlyQueryEvent OnReadOnlyQuery;
    TFieldReadOnlyQueryEvent OnFieldReadOnlyQuery;
    TGetFieldFunctionEvent OnGetFieldFunction;
    TGetFieldSelectListEvent OnGetFieldSelectList;
    TFieldExecEvent OnFieldSelectListExec;
    TFieldExecEvent OnFieldFunctionExec;
    TFieldExecEvent OnFieldHelpExec;
    TFieldExecEvent OnFieldLockExec;
    TFieldExecEvent OnAdderFieldExec;
    TFieldExecEvent OnNoteFieldExec;
    TGetToolbarButtonsEvent OnGetToolbarButtons;
    // The cursor shown over the page (the hand over an editable box).
    std::function<void(Qt::CursorShape)> OnSetCursor;

    bool appMessage(QObject* receiver, QEvent* event) override;

private:
    bool exec(const TFieldExecEvent& e, TFormulField* f) { return e && f ? e(this, f) : false; }
    void OpenEditor(TFormulPanel* panel, TFormulField* field, bool byMouse);
    void FreeEditors();
    bool viewActive() const;
    bool keyDown(QObject* receiver, QKeyEvent* e);
    bool mouseRelease(QObject* receiver, QMouseEvent* e);
    void hoverTick();
    void clearHover();
    TFormulPanel* panelOf(QObject* receiver) const;

    QPointer<TFormulScrollBox> FFormulScrollBox;
    TDataLink DataLink;
    TFormulData* FData = nullptr;
    std::vector<TFormulEditor*> EditorList;
    TFormulEditor* FEditor = nullptr;
    QPoint ButtonDownPos;
    bool ButtonDownPending = false;
    QPoint MousePos;
    QPointer<QObject> MouseMoveHandle;
    bool FReadOnly = false;
    std::unique_ptr<TSelectList> SelectList;
    std::unique_ptr<QTimer> Timer1;
};

// Every manager of the program.
const std::vector<TFormulEditManager*>& EditManagerList();
TFormulEditManager* EditManagerByData(const TFormulData* data);

} // namespace orv
