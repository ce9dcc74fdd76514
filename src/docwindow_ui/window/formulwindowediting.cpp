/*
 * Ties the edit managers of a form-set window to its calculation, prompts, balloons, error panel
 * and keys. AddView makes one manager per document and hangs callbacks on it; a changed value goes
 * through ChangeValue to a recalculation of the set, then to the error panel and the delayed
 * refreshes. Short single-shot timers gather repeated requests, so a burst of changes ends in one
 * update. A list shared by all windows lets the process-wide error and help hooks find the window
 * holding a box. Form modules take part through editHook, where a null answer means that the
 * standard behaviour applies.
 */
#include "docwindow_ui/window/formulwindowediting.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow/formulwindow.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "docwindow_ui/frames/formulfieldframe.h"
#include "formmodel/engine/formulcalc.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/appmessages.h"
#include "pageview/formulerrpanel.h"
#include "pageview/formulpanel.h"
#include "pageview/formulscrollbox.h"
#include "returns/kit/formmodule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>

#include <algorithm>

namespace orv {

namespace {

// The balloon is a top-level window without a parent, so whoever makes it must delete it. It shows
// without activating, which leaves the keyboard focus in the box being edited.
QLabel* makeBalloon(bool error) {
    auto* l = new QLabel;
    l->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    l->setAttribute(Qt::WA_ShowWithoutActivating);
    l->setWordWrap(true);
    l->setMaximumWidth(360);
    l->setMargin(6);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, error ? QColor(255, 230, 230) : QColor(255, 255, 225));
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    return l;
}

// Every window's editing side: an error entry or a frame's help goes to
// the window whose set holds the box.
std::vector<TFormulWindowEditing*>& windows() {
    // The list does not own its entries: the constructor adds a window's editing side and the
    // destructor takes it out.
    static std::vector<TFormulWindowEditing*> list;
    return list;
}

} // namespace

TFormulWindowEditing::TFormulWindowEditing(TFrame_FormulWindow& set, QObject* parent) : QObject(parent), m_set(set) {
    InstallFieldFrameFactory();
    m_fieldBalloon = makeBalloon(false);
    m_errBalloon = makeBalloon(true);
    // Every start() begins the 300 ms anew, so the balloon appears only after the hint and its
    // place have stayed the same that long.
    FieldBalloonTimer.setSingleShot(true);
    FieldBalloonTimer.setInterval(300);
    // The conditions are tested when the timer fires, as the text may have been cleared or a modal
    // dialog opened during the wait.
    connect(&FieldBalloonTimer, &QTimer::timeout, this, [this] {
        if (!m_fieldBalloon || LastFieldBalloonText.isEmpty() || QApplication::activeModalWidget())
            return;
        m_fieldBalloon->setText(LastFieldBalloonText);
        // The size must be settled before the move, because the balloon's height decides how far
        // above the box it is placed.
        m_fieldBalloon->adjustSize();
        // Right of and above the box.
        m_fieldBalloon->move(LastFieldBalloonRect.topRight() + QPoint(4, -m_fieldBalloon->height() - 2));
        m_fieldBalloon->show();
        ControlBalloonLock = false;
    });
    // Several RefreshControls calls made while one event is handled end in a single refresh on a
    // later turn of the event loop.
    FRefreshTimer.setSingleShot(true);
    FRefreshTimer.setInterval(1);
    connect(&FRefreshTimer, &QTimer::timeout, this, [this] {
        bool handled = false;
        // OnUpdateControls may take over the whole refresh by setting handled; otherwise
        // OnRefreshControls runs as well.
        if (OnUpdateControls)
            OnUpdateControls(handled);
        if (!handled && OnRefreshControls)
            OnRefreshControls();
    });
    TimerMenuUpdate.setSingleShot(true);
    TimerMenuUpdate.setInterval(10);
    connect(&TimerMenuUpdate, &QTimer::timeout, this, [this] {
        if (OnUpdateMenuStates)
            OnUpdateMenuStates();
    });
    ErrPanelTimer.setSingleShot(true);
    ErrPanelTimer.setInterval(1);
    connect(&ErrPanelTimer, &QTimer::timeout, this, [this] { UpdateErrPanelVisibility(); });
    // The hooks are process-wide, so only the first window installs them. They capture no window
    // and walk the list at each call, which keeps them valid when the first window is closed
    // before the others.
    if (windows().empty()) {
        SetFormulGoToHook([](int, const QString&, bool flag, const QVariantList& params) {
            for (TFormulWindowEditing* w : windows())
                w->GoToErrorEntry(flag, params);
        });
        // The first window that holds the box's document and has a help callback answers; when
        // there is none, the result is false.
        TFrame_FormulField::SetHelpHandler([](TFormulField* f) {
            for (TFormulWindowEditing* w : windows())
                if (f && w->documentOf(f->FormulData()) && w->OnShowFieldHelp)
                    return w->OnShowFieldHelp(f);
            return false;
        });
    }
    windows().push_back(this);
    AddAppMessageHandler(this);
}

TFormulWindowEditing::~TFormulWindowEditing() {
    // Message handling and the list entry go first, so that neither an application event nor a
    // global hook reaches an object that is half destroyed. The last window also takes the hooks
    // away.
    RemoveAppMessageHandler(this);
    auto& list = windows();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty()) {
        SetFormulGoToHook(nullptr);
        TFrame_FormulField::SetHelpHandler(nullptr);
    }
    if (m_params)
        SaveAutoComplementDict(*m_params);
    // The managers' callbacks use this object, so the managers are destroyed while the balloons
    // and timers still exist.
    m_views.clear();
    delete m_fieldBalloon.data();
    delete m_errBalloon.data();
}

// Null means either no document or a calculation that is not a TPITFormulCalc, so callers must
// check the result.
TPITFormulCalc* TFormulWindowEditing::calcOf(const TFormulData* doc) const {
    return doc ? dynamic_cast<TPITFormulCalc*>(m_set.FormulCalcOf(doc)) : nullptr;
}

// A document has at most one view here: adding it again destroys its earlier manager, and pointers
// to that one become invalid. The new manager is owned by m_views and the caller only borrows the
// returned pointer.
TFormulEditManager* TFormulWindowEditing::AddView(TFormulData* doc, TFormulScrollBox* view) {
    RemoveView(doc);
    auto m = std::make_unique<TFormulEditManager>();
    TFormulEditManager* mp = m.get();
    mp->SetFormulData(doc);
    mp->SetFormulScrollBox(view);
    mp->OnChange = [this](TFormulEditManager* em) {
        m_lastManager = em;
        if (OnEditorMoved)
            OnEditorMoved(em);
        MenuUpdate();
        // The editor moved: the box it left is no longer hovered.
        ControlBalloonLock = true;
        UpdateFieldBalloon();
    };
    if (view)
        view->OnChangeControlFrame = [this, mp, view](TFormulField* f, TFormulElement* e) {
            // A move of the editor sets this lock, and the first hover report after it is dropped,
            // so that a stale report does not replace the hint of the box just entered. The lock
            // also ends when the balloon is shown.
            if (ControlBalloonLock) {
                ControlBalloonLock = false;
                return;
            }
            TFormulPanel* p = f ? view->PanelByPage(f->PageNum()) : nullptr;
            // With the mouse over nothing that has a frame, the balloon goes back to the box being
            // edited.
            if (!e || !p || e->ControlFrame() == cf_none) {
                UpdateFieldBalloon();
                return;
            }
            // The element's rectangle is relative to its page panel. With the panel scrolled to
            // (0, -300), an element at (10, 20) comes to (10, -280), which balloonRule then cuts
            // to the visible area.
            balloonRule(mp, f, e->BoundRect().translated(p->pos()));
        };
    mp->OnChangeValue = [this](TFormulEditManager* em) { ChangeValue(em); };
    mp->OnBeforeOpenEditor = [this](TFormulEditManager* em, TFormulPanel* p, TFormulField* f, const QRect& r,
                                    QWidget*& c) { BeforeOpenEditor(em, p, f, r, c); };
    mp->OnReadOnlyQuery = [this](TFormulEditManager* em, bool& ro) { ReadOnlyQuery(em, ro); };
    mp->OnFieldReadOnlyQuery = [this](TFormulEditManager* em, TFormulField* f, bool& ro, bool silent) {
        FieldReadOnlyQuery(em, f, ro, silent);
    };
    // The result only tells whether the box has a function; running it is left to
    // OnFieldFunctionExec.
    mp->OnGetFieldFunction = [this](TFormulEditManager*, TFormulField* f) -> void* {
        TPITFormulCalc* c = f ? calcOf(f->FormulData()) : nullptr;
        return c && c->GetFieldFunction(f->Symbol(), f->SubSymbol()) ? HookHandled() : nullptr;
    };
    mp->OnFieldFunctionExec = [this](TFormulEditManager*, TFormulField* f) {
        // After the editor's own handling is over: the window's deferred
        // action when there is a window.
        if (OnPostFrameAction) {
            OnPostFrameAction(4, f);
            return false;
        }
        // The box may be gone by the time the timer fires, so its symbols are copied instead of
        // its pointer. The document pointer is only looked up in the set until that shows it is
        // still there.
        QPointer<TFormulWindowEditing> self(this);
        TFormulData* doc = f->FormulData();
        const QString sym = f->Symbol(), sub = f->SubSymbol();
        QTimer::singleShot(0, this, [self, doc, sym, sub] {
            if (!self || self->m_set.IndexOfDocument(doc) < 0)
                return;
            if (TPITFormulCalc* c = self->calcOf(doc))
                c->FieldFunctionExec(sym, sub);
            if (self->m_errPanel)
                self->m_errPanel->UpdateErrors();
        });
        return false;
    };
    mp->OnGetFieldSelectList = [this](TFormulEditManager* em, TFormulField* f, TSelectList& l) {
        GetFieldSelectList(em, f, l);
    };
    // Any non-null answer of the form module counts as a choice it has handled itself.
    mp->OnFieldSelectListExec = [this](TFormulEditManager* em, TFormulField* f) {
        return editHook(kHookChoose, em, em->FormulScrollBox(), f) != nullptr;
    };
    mp->OnFieldHelpExec = [this](TFormulEditManager*, TFormulField* f) {
        return OnShowFieldHelp ? OnShowFieldHelp(f) : false;
    };
    mp->OnFieldLockExec = [this](TFormulEditManager* em, TFormulField* f) { return FieldLockExec(em, f); };
    mp->OnAdderFieldExec = [this](TFormulEditManager* em, TFormulField* f) {
        return OnAdderFieldExec ? OnAdderFieldExec(em, f) : false;
    };
    mp->OnNoteFieldExec = [this](TFormulEditManager* em, TFormulField* f) {
        return OnNoteFieldExec ? OnNoteFieldExec(em, f) : false;
    };
    mp->OnGetToolbarButtons = [this](TFormulEditManager* em, TFormulField* f) { return ToolbarButtonsOf(em, f); };
    // The cursor callback holds the view weakly, because the manager can outlive the view.
    mp->OnSetCursor = [v = QPointer<TFormulScrollBox>(view)](Qt::CursorShape c) {
        if (v)
            v->SetPanelsCursor(c);
    };
    // Moving the unique_ptr leaves the manager at the same address, so mp, captured by the
    // callbacks and returned below, stays valid.
    m_views.push_back({doc, view, std::move(m)});
    return mp;
}

void TFormulWindowEditing::RemoveView(TFormulData* doc) {
    for (auto it = m_views.begin(); it != m_views.end(); ++it)
        if (it->doc == doc) {
            // The remembered manager must be forgotten before the erase destroys it, or
            // ActiveEditManager would return a dangling pointer.
            if (m_lastManager == it->manager.get())
                m_lastManager = nullptr;
            m_views.erase(it);
            return;
        }
}

TFormulEditManager* TFormulWindowEditing::EditManagerOf(const TFormulData* doc) const {
    for (const View& v : m_views)
        if (v.doc == doc)
            return v.manager.get();
    return nullptr;
}

// The view with the keyboard focus decides. When the focus is elsewhere, the manager whose editor
// moved last counts, and before any such move the result is null.
TFormulEditManager* TFormulWindowEditing::ActiveEditManager() const {
    const QWidget* f = QApplication::focusWidget();
    for (const View& v : m_views)
        if (v.view && f && (v.view == f || v.view->isAncestorOf(f)))
            return v.manager.get();
    return m_lastManager;
}

// The same parameters receive the auto-complete dictionary back when the window's editing side is
// destroyed. Null only detaches them: nothing is loaded now or saved later.
void TFormulWindowEditing::SetParams(TApliParams* params) {
    m_params = params;
    if (!params)
        return;
    ReadAutoComplementOptions(*params);
    LoadAutoComplementDict(*params);
}

void TFormulWindowEditing::SetErrorPanel(TFormulErrPanel* panel) {
    m_errPanel = panel;
    ErrPanelTimer.start();
}

// A box counts as locked for either of two reasons, a calculation block or addends entered in the
// adder, so clearing NoCalc alone does not always unlock it.
bool TFormulWindowEditing::IsFieldLocked(const TFormulField* f) {
    return f && (f->NoCalc || !f->AddendsString().isEmpty());
}

// Null comes back for a missing box or document, for a module without a hook and for a hook that
// declines; callers treat them all alike. The calculation handed to the hook may itself be null.
void* TFormulWindowEditing::editHook(int id, TFormulEditManager* m, QWidget* owner, TFormulField* f) {
    if (!f || !f->FormulData())
        return nullptr;
    const TInfoProc hook = ReturnModuleEditHook(f->FormulData()->ProjectSymbol);
    if (!hook)
        return nullptr;
    return hook(id, owner, calcOf(f->FormulData()), m, f);
}

// --- values ---

void TFormulWindowEditing::ChangeValue(TFormulEditManager* m) {
    TFormulData* doc = m ? m->FormulData() : nullptr;
    // Recalculating can change boxes and so report a change again; the lock drops such nested
    // calls, as the outer one already covers the set.
    if (FEMChangeLock || !doc || !m_set.FormulCalcOf(doc))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FEMChangeLock = true;
    // A failing calculation is told, not thrown through the window's
    // event handling; the typed value stays in its box.
    try {
        m_set.RecalculateAfterChange(doc, m->ChangeField);
    } catch (const std::exception& e) {
        // Override cursors form a stack. The wait cursor is popped and an arrow pushed for the
        // message, then the arrow is popped and the wait cursor pushed again, so the single
        // restore at the end of the method fits both the normal and the failing path.
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        userPrompts().messageBox({QStringLiteral("Nie udało się przeliczyć formularza: ") + QString::fromUtf8(e.what()),
                                  QStringLiteral("Błąd !"), mb::Ok | mb::IconError});
        QApplication::restoreOverrideCursor();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    FEMChangeLock = false;
    // The count rises after a failed recalculation too, since the typed value has stayed in its
    // box.
    ++m_changeCount;
    if (m_errPanel)
        m_errPanel->UpdateErrors();
    ErrPanelTimer.start();
    QApplication::restoreOverrideCursor();
    RefreshControls();
    if (OnAfterChangeValue)
        OnAfterChangeValue();
}

void TFormulWindowEditing::BeforeOpenEditor(TFormulEditManager* m, TFormulPanel* panel, TFormulField* f,
                                            const QRect& r, QWidget*& control) {
    // Leaving control untouched means that the ordinary one-line editor opens. The module's own
    // frame is tried first, then an automatic frame for a box with sub-fields.
    if (!f)
        return;
    // A click on a sub-field opens the frame of the whole box, so the main box is used from here
    // on.
    TFormulField* box = f->MainField() ? f->MainField() : f;
    TFormulData* doc = box->FormulData();
    if (!doc)
        return;
    try {
        const bool hasHook = bool(ReturnModuleEditHook(doc->ProjectSymbol));
        if (hasHook && !doc->NoSubfields) {
            // The hook's result is cast straight from void*, so a module must return it as a
            // QWidget pointer; a pointer to another base class of the frame would give a wrong
            // address.
            if (void* frame = editHook(kHookEditorFrame, m, panel, box)) {
                auto* w = static_cast<QWidget*>(frame);
                if (auto* ff = qobject_cast<TFrame_FormulField*>(w)) {
                    // The rectangle must be set before the tool bar call, whose result is dropped
                    // because it is made for its effect.
                    ff->SetFieldRect(r);
                    ff->GetUpdateToolbar();
                }
                control = w;
                return;
            }
        }
        // No automatic frame is made when sub-fields are switched off, when the box has none, or
        // when the module answers this hook with anything but null.
        if (doc->NoSubfields || box->SubFieldCount() == 0 ||
            (hasHook && editHook(kHookNoAutoSubFrame, m, panel, box)))
            return;
        if (TFrame_FormulField* ff = CreateAutoFieldFrame(panel, m, r, box, calcOf(doc)))
            control = ff;
    } catch (...) {
        // The ordinary editor is used.
    }
}

// --- read-only state ---

void TFormulWindowEditing::ReadOnlyQuery(TFormulEditManager* m, bool& readOnly) {
    // A manager that is already read-only stays so and nothing is asked.
    TFormulData* doc = m ? m->FormulData() : nullptr;
    if (readOnly || !doc)
        return;
    // The window's own read-only state comes before the document's, and neither leads to a
    // question.
    if (ReadOnly) {
        readOnly = true;
        return;
    }
    readOnly = doc->ReadOnlyData;
    if (readOnly)
        return;
    QString question;
    // The question about the set is tested first, so a user is asked at most once even when this
    // document is printed as well.
    if (doc->GetPrintedAll(false))
        question = QStringLiteral("Niektóre dokumenty w zestawie zostały już wydrukowane. Czy edytować ten dokument "
                                  "co może zmienić ich zawartość?");
    else if (doc->Printed())
        question = QStringLiteral("Ten dokument został już wydrukowany lub wysłany! Czy ma być ponownie edytowany?");
    if (!question.isEmpty() &&
        userPrompts().messageBox({question, QStringLiteral("UWAGA!"), mb::YesNo | mb::IconQuestion}) != id::Yes)
        readOnly = true;
    // Reached whenever editing is allowed, whether the user agreed or nothing had to be asked. A
    // refusal leaves the printed state as it was.
    if (!readOnly)
        doc->SetPrintedAll(true, false);
}

void TFormulWindowEditing::FieldReadOnlyQuery(TFormulEditManager* m, TFormulField* f, bool& readOnly, bool silent) {
    // The flag is only ever raised here, never cleared, so a refusal decided by the caller stands.
    // With silent set the verdict is the same but no message appears.
    if (!f)
        return;
    const TFormulData* doc = f->FormulData();
    if (ReadOnly || (doc && doc->ReadOnlyData)) {
        readOnly = true;
        if (!silent)
            userPrompts().messageBox({QStringLiteral("Formularz jest tylko do odczytu."), QStringLiteral("UWAGA!"),
                                      mb::Ok | mb::IconError});
        return;
    }
    if (f->NoCalc) {
        readOnly = true;
        // A balloon is used instead of a dialog, so the user is not stopped; it needs a focused
        // control to stand under and goes away after five seconds.
        if (!silent)
            if (QWidget* at = QApplication::focusWidget())
                showErrBalloon(at, QStringLiteral("UWAGA!"),
                               QStringLiteral("Pole jest zablokowane. Aby edytować to pole usuń odblokuj obliczenia "
                                              "pola."),
                               5000);
    }
    if (!f->AddendsString().isEmpty()) {
        readOnly = true;
        if (!silent &&
            userPrompts().messageBox(
                {QStringLiteral("To pole zawiera dane wprowadzone w sumatorze i nie jest dostępne do bezpośredniej "
                                "edycji. Czy otworzyć sumator?"),
                 QStringLiteral("UWAGA!"), mb::YesNo | mb::IconInformation}) == id::Yes) {
            QPointer<TFormulEditManager> em(m);
            // The adder is opened on a later turn of the event loop, when this query has returned
            // its answer; the manager is checked again then, as it may have been removed.
            QTimer::singleShot(0, this, [this, em, f] {
                if (em && OnAdderFieldExec)
                    OnAdderFieldExec(em, f);
            });
        }
    }
}

// --- lists, lock, buttons ---

void TFormulWindowEditing::GetFieldSelectList(TFormulEditManager* m, TFormulField* f, TSelectList& list) {
    TPITFormulCalc* c = f ? calcOf(f->FormulData()) : nullptr;
    if (!c)
        return;
    // A module with a chooser of its own gives no list. One entry keeps the list from being empty,
    // and the choosing itself goes through the kHookChoose hook.
    if (editHook(kHookOwnChooser, m, m->FormulScrollBox(), f)) {
        list.Clear();
        list.List() << QStringLiteral("ok");
        return;
    }
    // A failed call may have left entries behind, so the list is emptied to mean that there is
    // nothing to choose.
    if (!c->GetFieldSelectList(f->Symbol(), f->SubSymbol(), &list))
        list.Clear();
}

bool TFormulWindowEditing::FieldLockExec(TFormulEditManager* m, TFormulField* f) {
    if (!f)
        return false;
    // The second button, No, is the default, so a hasty Enter keeps the lock. The method returns
    // true after either answer, because the request has been dealt with; false is only for a null
    // box.
    if (userPrompts().messageBox({QStringLiteral("To pole ma zablokowane obliczenia. Czy odblokować?"),
                                  QStringLiteral("Pytanie?"), mb::YesNo | mb::IconQuestion | mb::DefButton2}) ==
        id::Yes) {
        // The flag must be cleared before the recalculation, which could otherwise still treat the
        // box as blocked.
        f->NoCalc = false;
        m_set.CalcAll({}, false);
        if (TFormulEditor* e = m->Editor()) {
            // The state is worked out again instead of being set to false: a box that also has
            // addends stays read-only after its calculation block is gone.
            e->SetReadOnly(IsFieldLocked(f));
            LastFieldFEMToolbarButtons = nullptr;
            // The tool bar is updated after this handler has returned, and by then the manager or
            // its editor may be gone, so both are checked again.
            QPointer<TFormulEditManager> em(m);
            if (OnPostFrameAction)
                OnPostFrameAction(10, f);
            else
                QTimer::singleShot(0, this, [em] {
                    if (em && em->Editor())
                        em->Editor()->UpdateToolbar();
                });
        }
        if (m_errPanel)
            m_errPanel->UpdateErrors();
        // OnFieldLockChanged takes the place of the general change callback; only one of the two
        // is called.
        if (OnFieldLockChanged)
            OnFieldLockChanged(f);
        else if (OnAfterChangeValue)
            OnAfterChangeValue();
        MenuUpdate();
    }
    UpdateFieldBalloon();
    return true;
}

// Each button depends on its own condition. For example, an unlocked date box with a help link and
// a note, but no function or list, gets 2, 3 and 7; once its calculation is blocked, it gets 2, 5
// and 7. A read-only window drops 3 and 5.
TToolbarButtons TFormulWindowEditing::ToolbarButtonsOf(TFormulEditManager* m, TFormulField* f) {
    TToolbarButtons b;
    if (!f || !m)
        return b;
    LastFieldFEMToolbarButtons = f;
    if (m->GetFieldFunction(f))
        b.Add(1);
    if (m->GetFieldSelectList(f))
        b.Add(4);
    if (!f->HelpLink().isEmpty())
        b.Add(2);
    if (f->DataType() == dt_Date && !IsFieldLocked(f) && !ReadOnly)
        b.Add(3);
    if (IsFieldLocked(f) && !ReadOnly)
        b.Add(5);
    if (!f->AddendsString().isEmpty())
        b.Add(6);
    if (!f->Note.isEmpty())
        b.Add(7);
    LastResultFEMToolbarButtons = b;
    return b;
}

// --- balloons and deferred refreshes ---

void TFormulWindowEditing::SetFieldsHints(bool on) {
    FFieldsHints = on;
    UpdateFieldBalloon();
}

void TFormulWindowEditing::hideBalloon() {
    // Clearing the text matters as much as hiding: the same hint at the same place then counts as
    // new in balloonRule and starts the timer again.
    FieldBalloonTimer.stop();
    LastFieldBalloonText.clear();
    if (m_fieldBalloon)
        m_fieldBalloon->hide();
}

void TFormulWindowEditing::balloonRule(TFormulEditManager* m, TFormulField* f, const QRect& boundsInView) {
    if (!m)
        return;
    TFormulScrollBox* view = m->FormulScrollBox();
    if (!FFieldsHints || !f || !view) {
        hideBalloon();
        return;
    }
    // Only the part of the box inside the viewport counts, so a box scrolled out of sight has no
    // balloon and a half-visible one is annotated at its visible corner.
    const QRect visible = boundsInView.intersected(view->viewport()->rect());
    if (visible.isEmpty()) {
        hideBalloon();
        return;
    }
    const QString text = f->Hint();
    if (text.isEmpty()) {
        hideBalloon();
        return;
    }
    const QRect global(view->viewport()->mapToGlobal(visible.topLeft()), visible.size());
    // The timer starts only when the text or the place changes. Repeated calls for the same box
    // therefore neither delay a waiting balloon nor show a visible one again.
    if (text != LastFieldBalloonText || global != LastFieldBalloonRect)
        FieldBalloonTimer.start();
    LastFieldBalloonText = text;
    LastFieldBalloonRect = global;
}

void TFormulWindowEditing::hideBalloons() {
    hideBalloon();
    if (m_errBalloon)
        m_errBalloon->hide();
}

void TFormulWindowEditing::UpdateFieldBalloon() {
    // Called after any event that may change which box the hint belongs to; every missing link
    // from manager to editor to control hides the balloon.
    TFormulEditManager* m = ActiveEditManager();
    if (!m) {
        hideBalloon(); // the editor went with its manager
        return;
    }
    TFormulEditor* e = m->Editor();
    if (!e || !e->Control() || !e->Field() || !m->FormulScrollBox()) {
        hideBalloon();
        return;
    }
    QWidget* c = e->Control();
    // mapTo needs the viewport to be an ancestor of the editor's control, so an editor must be
    // placed inside the view it belongs to.
    const QRect inView(c->mapTo(m->FormulScrollBox()->viewport(), QPoint(0, 0)), c->size());
    balloonRule(m, e->Field(), inView);
}

void TFormulWindowEditing::showErrBalloon(QWidget* at, const QString& title, const QString& text, int ms) {
    if (!m_errBalloon || !at)
        return;
    // Both texts are escaped because the label shows rich text, and they are filled in by one arg
    // call, so a "%2" inside the title is not taken for a place marker.
    m_errBalloon->setText(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
    // The width must be known before the move. A balloon 200 wide under a control 20 high goes to
    // (-100, 22) relative to it, which centres it on the control's left edge.
    m_errBalloon->adjustSize();
    // Left of and below the control.
    m_errBalloon->move(at->mapToGlobal(QPoint(-m_errBalloon->width() / 2, at->height() + 2)));
    m_errBalloon->show();
    QPointer<QLabel> b(m_errBalloon);
    // The balloon is held weakly, since it may be deleted before the time runs out.
    QTimer::singleShot(ms, this, [b] {
        if (b)
            b->hide();
    });
}

void TFormulWindowEditing::RefreshControls() { FRefreshTimer.start(); }

void TFormulWindowEditing::MenuUpdate() { TimerMenuUpdate.start(); }

void TFormulWindowEditing::UpdateErrPanelVisibility() {
    if (!m_errPanel)
        return;
    TErrListBox* list = m_errPanel->ErrListBox();
    const bool any = list && list->count() > 0;
    m_errPanel->setVisible(any);
    if (any)
        fitErrPanel();
    // The panel blinks only when its messages differ from those of the last call. An empty list is
    // remembered too, so an error that goes away and comes back blinks again.
    QString contents;
    for (int i = 0; list && i < list->count(); ++i)
        contents += list->item(i)->text() + u'\n';
    if (any && contents != m_lastErrContents)
        m_errPanel->Blink();
    m_lastErrContents = contents;
}

void TFormulWindowEditing::fitErrPanel() {
    // A panel shown at no or a sliver of height hides its messages: give it
    // the height the user chose last, else a few lines, but never more than
    // half of its splitter.
    auto* splitter = qobject_cast<QSplitter*>(m_errPanel->parentWidget());
    // The arithmetic below relies on exactly two panes: self is 0 or 1, and 1 - self is the other
    // pane.
    if (!splitter || splitter->count() != 2)
        return;
    const int self = splitter->indexOf(m_errPanel);
    QList<int> sizes = splitter->sizes();
    const int total = sizes[0] + sizes[1];
    const int lines = m_errPanel->fontMetrics().lineSpacing();
    const int least = 3 * lines;
    // A panel at least three lines high is left as it is, which keeps a height the user has
    // dragged.
    if (total <= 0 || sizes[self] >= least)
        return;
    const int wanted = ErrPanelHeight > 0 ? ErrPanelHeight : 7 * lines;
    // With a line of 16 and a total of 600, the limits are 48 and 300: no remembered height gives
    // 7 * 16 = 112, and a remembered 400 is cut to 300. The min and max keep the lower limit from
    // passing the upper one, as std::clamp requires.
    sizes[self] = std::clamp(wanted, std::min(least, total / 2), std::max(least, total / 2));
    sizes[1 - self] = total - sizes[self];
    splitter->setSizes(sizes);
}

// --- the window's keys ---

bool TFormulWindowEditing::appMessage(QObject* receiver, QEvent* event) {
    // A balloon is a window of its own above all others: it must not stand
    // over a dialog that opens meanwhile.
    if (event->type() == QEvent::Show)
        if (auto* w = qobject_cast<QWidget*>(receiver); w && w->isWindow() && w->isModal())
            hideBalloons();
    // Qt offers an unaccepted key to one parent after another; taking it only at the focused
    // widget makes each press act once.
    if (event->type() != QEvent::KeyPress || receiver != QApplication::focusWidget())
        return false;
    const QWidget* active = QApplication::activeWindow();
    TFormulEditManager* m = ActiveEditManager();
    TFormulScrollBox* view = m ? m->FormulScrollBox() : nullptr;
    // Every window's handler sees every key, so only the one whose view lies in the active window
    // may act.
    if (!active || !view || view->window() != active)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    // Shift+Tab usually arrives as Key_Backtab, but Tab with the Shift modifier is accepted too;
    // both ask for the previous tab.
    if (ctrl && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
        if (!OnNextTab)
            return false;
        OnNextTab(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (ctrl && k->key() >= Qt::Key_1 && k->key() <= Qt::Key_9 && view->isVisible() && view->isEnabled()) {
        // The digit is the page number, counted from 1: Ctrl+3 gives Key_3 - Key_0 = 3.
        view->SetActivePage(k->key() - Qt::Key_0);
        return true;
    }
    if (k->key() == Qt::Key_F1 && OnHelpToDoc) {
        OnHelpToDoc();
        return true;
    }
    return false;
}

// --- error navigation ---

TFormulData* TFormulWindowEditing::documentOf(const void* p) const {
    // The pointer is only compared, never followed, so an error entry whose document has been
    // closed just gives null.
    for (int i = 0; i < m_set.DocumentCount(); ++i)
        if (m_set.Document(i) == p)
            return m_set.Document(i);
    return nullptr;
}

TFormulField* TFormulWindowEditing::boxOf(const void* p) const {
    // Boxes are likewise found by address alone, through every document of the set, so the result
    // is null for a box of another window.
    for (int i = 0; i < m_set.DocumentCount(); ++i)
        for (const auto& f : m_set.Document(i)->FieldList)
            if (f.get() == p)
                return f.get();
    return nullptr;
}

void TFormulWindowEditing::GoToErrorEntry(bool flag, const QVariantList& params) {
    // The subject in the first parameter may be a box or a document. Every window is asked in
    // turn, and one whose set holds neither does nothing.
    if (flag || params.size() < 2)
        return;
    const void* subject = params[0].value<void*>();
    if (TFormulField* box = boxOf(subject)) {
        // The managers of the box's document, the last made first.
        for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
            if (it->doc == box->FormulData() && it->view) {
                if (OnShowDocument)
                    OnShowDocument(it->doc);
                // The document is brought forward first, so the editor opens in a view that the
                // user can see.
                it->manager->EditToField(box->Symbol(), box->SubSymbol());
                return;
            }
        return;
    }
    if (TFormulData* doc = documentOf(subject))
        for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
            if (it->doc == doc && it->view) {
                if (OnShowDocument)
                    OnShowDocument(doc);
                // An entry about a whole document names no box, so its view just receives the
                // focus.
                it->view->setFocus();
                return;
            }
}

} // namespace orv
