#pragma once
// TFrame_FormulField: the base of every special-box frame, the small
// floating panel that edits a box in place of the one-line editor (a box of
// sub-fields, a cost box with options and so on). A form module's edit
// hook asks the frame factory for one (fieldframes.h); the in-place editor
// then places it under the box, scales it, reads its "StopEdit" property to
// commit and frees it.
//
// What the base does for a subclass:
// - binds controls to boxes by their object names: a QLineEdit, QCheckBox
//   or QRadioButton named "S_<symbol>" is the box of that symbol; a
//   container named "S_<symbol>" makes its controls "S_<sub-symbol>" the
//   boxes of <symbol> with that sub-symbol; other controls are left alone
//   and their children still visited;
// - loads them (LoadData: formula or value, computed boxes silver) and
//   saves them through the editor (SaveData: amounts as arithmetic, the
//   too-large question), the edited box's change reported once;
// - Tab and Shift+Tab walk the frame's controls and leave it for the next
//   or previous box from its last or first control; Enter saves without
//   closing; Escape and the "X" button save and close;
// - the field tool bar of the sub-field in focus, dragging by the border,
//   rescaling of every control with the page's zoom.
//
// A subclass: lays its controls out in its constructor (named as above
// where loading and saving by name suffices); may override BeforeCreate
// (set OryginalClick to keep its own check-box handlers), AfterCreate,
// LoadData (call the base, then fill its own controls unless the manager's
// NoChangeValue is set), SaveData (set NoChangeValue, write with
// Editor()->UpdateField, clear it, DoChangeValue once when Modified),
// GetSubField (the box the focused control edits), ControlReadOnly,
// SetFocus. It is made with TFrame_FormulField::Make<T>(...), which runs
// the creation steps once the subclass exists.
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "foundation/platform/appmessages.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

class QToolButton;

namespace orv {

class TFormulData;
class TFormulEditManager;
class TFormulEditor;
class TFormulField;
class TFrame_FieldToolbar;
class TPITFormulCalc;

class TFrame_FormulField : public QFrame, public TAppMessageHandler {
    Q_OBJECT
    Q_PROPERTY(bool Modified READ Modified WRITE SetModified)
    Q_PROPERTY(bool StopEdit READ GetStopEdit)
    Q_PROPERTY(bool UpdateValues READ GetUpdateValues)
    Q_PROPERTY(double ScaleX READ ScaleX WRITE SetScaleX)
    Q_PROPERTY(bool UpdateToolbar READ GetUpdateToolbar)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool HelpExec READ GetHelpExec)

public:
    ~TFrame_FormulField() override;

    // Constructs T (owner and further arguments of T's constructor), then
    // runs the creation steps with T's overrides in force.
    template <class T, class... A>
    static T* Make(QWidget* owner, TFormulEditManager* m, const QRect& r, TFormulField* field, TPITFormulCalc* calc,
                   A&&... more) {
        T* f = new T(owner, std::forward<A>(more)...);
        f->Create(m, r, field, calc);
        return f;
    }

    TFormulEditManager* EditManager() const { return FEditManager.data(); }
    void SetEditManager(TFormulEditManager* m);
    TPITFormulCalc* FormulCalc() const { return FFormulCalc; }
    TFormulField* MainField() const { return FMainField; }
    virtual void SetMainField(TFormulField* f) { FMainField = f; }
    QRect FieldRect() const { return FFieldRect; }
    void SetFieldRect(const QRect& r);
    bool OryginalClick = false;
    TFormulData* FormulData() const;
    TFormulField* EditField() const;
    TFormulEditor* Editor() const;

    bool Modified() const;
    void SetModified(bool on);
    bool GetStopEdit();
    bool GetUpdateValues();
    double ScaleX() const { return FScaleX; }
    virtual void SetScaleX(double value);
    bool GetUpdateToolbar();
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    bool GetHelpExec();
    // Help of a box, shown by the window (none installed: no help).
    static void SetHelpHandler(std::function<bool(TFormulField*)> h);
    // The document's own help page at a bookmark, shown by the program's
    // help window (none installed: nothing is shown).
    using DocumentHelpHandler = std::function<bool(QWidget* owner, const TFormulData* doc, const QString& bookmark)>;
    static void SetDocumentHelpHandler(DocumentHelpHandler h);
    // The frame's document's help at the bookmark; when it cannot be shown,
    // the user is told the text is not yet available.
    void ShowDocumentHelp(const QString& bookmark);

    virtual TFormulField* GetSubField() { return nullptr; }
    virtual void LoadData();
    virtual bool SaveData();
    virtual void ControlEnter(QWidget* control);
    virtual void ControlExit(QWidget* control);
    virtual bool ControlReadOnly(QWidget*) { return false; }
    virtual void UpdatePosition() {}
    virtual void ShowFieldToolbar();
    virtual void SetFocus();
    // Posted messages: 1 stop editing (save and close), 2 a Tab settled.
    virtual void WMUser1(int param);
    void PostUser1(int param);
    bool Focused() const;
    // Sends a Tab to the focused control ("Dalej >").
    void NextEdit();
    QSize CalcControlsSize() const;
    TFrame_FieldToolbar* FieldToolbar() const { return ToolBar; }
    QToolButton* CloseButton() const { return b_Close; }

    bool appMessage(QObject* receiver, QEvent* event) override;

protected:
    explicit TFrame_FormulField(QWidget* owner);
    virtual void BeforeCreate() {}
    virtual void AfterCreate() {}
    // Wires the controls made so far (also for rows made later).
    void WireControl(QWidget* w);
    void AddOrgParams(QWidget* w);
    // Saves and reloads after a check box changed (frames that keep their
    // own click handlers call it themselves).
    void CheckBoxClick(QWidget* box);
    // The frame's controls a Tab walks, in their Tab order.
    QVector<QWidget*> tabControls() const;
    // The rounded line around the frame (navy unless a frame says other).
    QColor FrameLineColor{0, 0, 128};
    bool IsTransferData = false;
    bool FModified = false;
    bool NoClickEvent = false;

    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Create(TFormulEditManager* m, const QRect& r, TFormulField* field, TPITFormulCalc* calc);
    struct Binding {
        QWidget* control;
        TFormulField* box;
    };
    QVector<Binding> bindings() const;
    void bindWalk(QWidget* parent, const QString& context, QVector<Binding>& out) const;
    void ApplyScale(double value);
    void keepInsideParent();

    // A frame freed later than its manager must not reach it.
    QPointer<TFormulEditManager> FEditManager;
    TPITFormulCalc* FFormulCalc = nullptr;
    bool SaveTabs = true;
    bool HookInstalled = false;
    QRect FFieldRect;
    TFormulField* FMainField = nullptr;
    double FScaleX = 0;
    QPointer<TFrame_FieldToolbar> ToolBar;
    QPoint MousePoint;
    bool MouseDown = false;
    bool CheckOnExit = true;
    QPointer<QWidget> LastControl;
    struct TROrgParam {
        QRect bounds;
        QFont font;
    };
    QHash<QWidget*, TROrgParam> OrgParamList;
    QPalette OrgEditPalette;
    QToolButton* b_Close = nullptr;
};

} // namespace orv
