#pragma once
// The editing side of the document window: it answers the events of every
// edit manager of its set (read-only state, which editor or special-box
// frame a box gets, field functions, choice lists, tool-bar buttons, lock
// and help), recalculates the set after every committed value, refreshes
// the error panel, shows the box-description and error balloons, collects
// the deferred refreshes, and leads an error entry back to its box.
//
// From a typed key to the recalculated set: the manager's application
// filter sees the key first (Tab, Enter, Escape), the editor writes the
// typed text into the box (typedvalue), the manager reports the change
// (OnChangeValue), and ChangeValue below calculates the document from that
// box once and refreshes the error panel; the pages repaint through their
// data links.
#include "docwindow_ui/editing/editmanager.h"
#include "pageview/formulerrpanel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace orv {

class TApliParams;
class TFormulErrPanel;
class TFormulScrollBox;
class TFrame_FormulWindow;

class TFormulWindowEditing : public QObject, public TAppMessageHandler {
public:
    explicit TFormulWindowEditing(TFrame_FormulWindow& set, QObject* parent = nullptr);
    ~TFormulWindowEditing() override;

    // The manager of a document's page view, owned here, with every
    // handler attached.
    TFormulEditManager* AddView(TFormulData* doc, TFormulScrollBox* view);
    void RemoveView(TFormulData* doc);
    TFormulEditManager* EditManagerOf(const TFormulData* doc) const;
    // The manager whose view has the focus, else the one used last.
    TFormulEditManager* ActiveEditManager() const;
    void SetErrorPanel(TFormulErrPanel* panel);
    // The parameters store: the typing history and its options are read
    // from it now and the history written back when this goes.
    void SetParams(TApliParams* params);
    TFormulErrPanel* ErrorPanel() const { return m_errPanel; }
    // The height the error panel opens with inside its splitter (the one
    // the user gave it last); 0 for a few lines of text.
    int ErrPanelHeight = 0;

    bool ReadOnly = false; // the window is view-only
    bool FieldsHints() const { return FFieldsHints; }
    void SetFieldsHints(bool on);
    // Recalculations after a committed value, since the start.
    int ChangeCount() const { return m_changeCount; }

    // Whether a box's calculation is locked or it holds adding-machine addends.
    static bool IsFieldLocked(const TFormulField* f);
    TToolbarButtons ToolbarButtonsOf(TFormulEditManager* m, TFormulField* f);

    // Deferred refreshes, collapsed by one-shot timers.
    void RefreshControls();
    void MenuUpdate();
    std::function<void(bool& handled)> OnUpdateControls;
    std::function<void()> OnRefreshControls;
    std::function<void()> OnUpdateMenuStates;
    // A box's calculation lock was cleared from the field tool bar.
    std::function<void(TFormulField*)> OnFieldLockChanged;
    // An editor opened, moved or closed.
    std::function<void(TFormulEditManager*)> OnEditorMoved;
    // After each committed value's calculation (undo snapshot, captions).
    std::function<void()> OnAfterChangeValue;
    // The window's deferred actions (4 the box's field function, 10 the
    // field tool bar); without a window they run on the next loop turn.
    std::function<void(int action, TFormulField* box)> OnPostFrameAction;
    // The windows of other parts of the window: help, adding machine, notes.
    std::function<bool(TFormulField*)> OnShowFieldHelp;
    std::function<bool(TFormulEditManager*, TFormulField*)> OnAdderFieldExec;
    std::function<bool(TFormulEditManager*, TFormulField*)> OnNoteFieldExec;

    // The box-description balloon of the edited box.
    void UpdateFieldBalloon();
    QLabel* FieldBalloon() const { return m_fieldBalloon; }
    QLabel* ErrBalloon() const { return m_errBalloon; }
    // The error panel shows itself when it has entries.
    void UpdateErrPanelVisibility();

    // An error entry activated: params[0] the box or document, params[1]
    // who reported it.
    void GoToErrorEntry(bool flag, const QVariantList& params);

    // The window's own keys while one of its views' window is active:
    // Ctrl+1..9 show that page, Ctrl+(Shift+)Tab the next (previous) tab,
    // F1 the document's help.
    bool appMessage(QObject* receiver, QEvent* event) override;
    std::function<void(bool backward)> OnNextTab;
    // Brings the document's view to the front (its tab) before an error
    // entry opens one of its boxes.
    std::function<void(TFormulData*)> OnShowDocument;
    std::function<void()> OnHelpToDoc;

private:
    void ChangeValue(TFormulEditManager* m);
    void BeforeOpenEditor(TFormulEditManager* m, TFormulPanel* panel, TFormulField* f, const QRect& r,
                          QWidget*& control);
    void ReadOnlyQuery(TFormulEditManager* m, bool& readOnly);
    void FieldReadOnlyQuery(TFormulEditManager* m, TFormulField* f, bool& readOnly, bool silent);
    void GetFieldSelectList(TFormulEditManager* m, TFormulField* f, TSelectList& list);
    bool FieldLockExec(TFormulEditManager* m, TFormulField* f);
    void showErrBalloon(QWidget* at, const QString& title, const QString& text, int ms);
    void balloonRule(TFormulEditManager* m, TFormulField* f, const QRect& boundsInView);
    void hideBalloon();
    void* editHook(int id, TFormulEditManager* m, QWidget* owner, TFormulField* f);
    class TPITFormulCalc* calcOf(const TFormulData* doc) const;
    TFormulData* documentOf(const void* p) const;
    TFormulField* boxOf(const void* p) const;

    TFrame_FormulWindow& m_set;
    TApliParams* m_params = nullptr;
    struct View {
        TFormulData* doc;
        QPointer<TFormulScrollBox> view;
        std::unique_ptr<TFormulEditManager> manager;
    };
    std::vector<View> m_views;
    TFormulEditManager* m_lastManager = nullptr;
    QPointer<TFormulErrPanel> m_errPanel;
    bool FEMChangeLock = false;
    bool ControlBalloonLock = false;
    bool FFieldsHints = true;
    int m_changeCount = 0;
    TFormulField* LastFieldFEMToolbarButtons = nullptr;
    TToolbarButtons LastResultFEMToolbarButtons;
    QString LastFieldBalloonText;
    QRect LastFieldBalloonRect;
    QPointer<QLabel> m_fieldBalloon;
    QPointer<QLabel> m_errBalloon;
    QTimer FieldBalloonTimer;
    QTimer FRefreshTimer;
    QTimer TimerMenuUpdate;
    QTimer ErrPanelTimer;
    QString m_lastErrContents;
    void fitErrPanel();
    void hideBalloons();
};

} // namespace orv
