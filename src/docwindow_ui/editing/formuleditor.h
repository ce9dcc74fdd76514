#pragma once
// TFormulEditor: the in-place editor of one box. Its own controls are a
// memo for text, amount, percent, float, number, date and bits boxes and a
// 13 x 13 check box for boolean boxes; the host may give it a special-box
// frame instead (a "foreign" control). The editor loads the box's formula
// or value, keeps the control over the box at the page's scale, drops keys
// typed into read-only boxes, shows the field tool bar and the typing
// history, and writes the typed text back on commit (amounts as
// arithmetic, see docwindow/editing/typedvalue.h).
//
// A foreign control is asked only through Qt properties looked up by name:
// "StopEdit" (read: commit; false keeps it open), "UpdateValues" (read:
// reload), "UpdateToolbar" (read), "HelpExec" (read), "Modified" (read and
// write), "ReadOnly" (write), "ScaleX", "ScaleY" (write). A control without
// such a property is simply not asked. The editor owns a foreign control.
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "docwindow_ui/editing/sizecheckbox.h"
#include "pageview/formulpanel.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>

#include <functional>

namespace orv {

class TAutoComplement;
class TFormulEditManager;
class TFormulField;
class TFormulPanel;
class TFrame_FieldToolbar;

class TEditorMemo : public QPlainTextEdit {
public:
    explicit TEditorMemo(QWidget* parent = nullptr);
    // True when it wraps words (a box of several lines).
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool on);
};

class TEditorCheckBox : public TSizeCheckBox {
public:
    using TSizeCheckBox::TSizeCheckBox;
};

class TFormulEditor : public QObject {
public:
    explicit TFormulEditor(QObject* owner = nullptr);
    ~TFormulEditor() override;

    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* c);
    TFormulEditManager* EditManager() const { return FEditManager; }
    void SetEditManager(TFormulEditManager* m) { FEditManager = m; }
    TFormulField* Field() const { return FField; }
    void SetField(TFormulField* f);
    TFormulField* SubField() const { return FSubField; }
    // A frame tells which part it is editing.
    void SetSubField(TFormulField* f) { FSubField = f ? f : FField; }
    QRect BoundsRect() const { return FRect; }
    void SetBoundsRect(const QRect& r);
    bool Visible() const { return FVisible; }
    void SetVisible(bool on);
    TFormulPanel* Panel() const { return FPanel; }
    void SetPanel(TFormulPanel* p);
    bool Modified() const;
    void SetModified(bool on);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);
    QString Text() const;
    void SetText(const QString& t);
    void SelectAll();

    void SetFocus();
    bool Focused() const;
    bool IsEdit() const;
    bool IsInternalControl() const { return FControl && (FControl == memo || FControl == CheckBox); }
    TEditorMemo* Memo() const { return memo; }
    TEditorCheckBox* EditorCheckBox() const { return CheckBox; }
    TFrame_FieldToolbar* FieldToolbar() const { return ToolBar; }
    TAutoComplement* History() const { return AutoComplement.get(); }

    void ScaleXY(double sx, double sy);
    void UpdateEditorValue();
    // The commit of the control's value; false when an amount was refused.
    bool UpdateData(QWidget* control = nullptr);
    bool UpdateField(TFormulField* field, const QVariant& value, QWidget* control);
    // A frame's sub-field by symbol, made on demand with the edited box as
    // pattern.
    bool UpdateField(const QVariant& value, const QString& symbol, const QString& subSymbol);
    bool StopEdit();
    void MouseClick();
    void UpdateToolbar();
    void PositionToolBar();
    void scrollFrameIntoView();
    void ToolBarClick(QObject* sender, int buttonIndex);
    void* GetFieldFunction();
    bool FieldFunctionExec();
    bool HelpExec();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool fieldReadOnlyNow();
    void EditorCheckBoxClick();
    void PanelScaled();
    void UpdateAutoComplement();
    void RememberTypedText();
    void releaseForeign();

    TFormulField* FField = nullptr;
    QRect FRect;
    bool FVisible = false;
    QPointer<TFormulPanel> FPanel;
    std::function<void(TFormulPanel*)> SaveOnAfterScale;
    TFormulEditManager* FEditManager = nullptr;
    bool FModified = false;
    bool NoClickEvent = false;
    QPointer<QWidget> FControl;
    TFormulField* FSubField = nullptr;
    bool FReadOnly = false;
    QPointer<TEditorMemo> memo;
    const QObject* m_memoObject = nullptr;
    QPointer<TEditorCheckBox> CheckBox;
    bool UpdateDataTime = false;
    QPointer<TFrame_FieldToolbar> ToolBar;
    std::unique_ptr<TAutoComplement> AutoComplement;
};

// A property of a foreign control by name; invalid when it has none.
QVariant ControlProperty(const QObject* control, const char* name);
bool SetControlProperty(QObject* control, const char* name, const QVariant& value);

} // namespace orv
