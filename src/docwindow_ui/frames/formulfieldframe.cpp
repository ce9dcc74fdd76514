/*
 * Ties the controls inside a frame to the boxes of the document and runs editing while the frame
 * is open. Create wires the controls, records their geometry and attaches the manager; bindings()
 * then pairs controls with boxes by object name for LoadData and SaveData. Focus events lead to
 * ControlEnter and ControlExit, and key presses pass through appMessage, which moves between
 * controls or leaves the frame. IsTransferData marks a transfer in progress and keeps loads and
 * saves from starting inside one another. The manager's Tabs flag is switched off while the frame
 * is open and put back from SaveTabs when it ends.
 */
#include "docwindow_ui/frames/formulfieldframe.h"

#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/fieldtoolbar.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/layout/formutils.h"
#include "pageview/formulscrollbox.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace orv {

namespace {

std::function<bool(TFormulField*)>& helpHandler() {
    static std::function<bool(TFormulField*)> h;
    return h;
}

TFrame_FormulField::DocumentHelpHandler& documentHelpHandler() {
    static TFrame_FormulField::DocumentHelpHandler h;
    return h;
}

const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

bool isBindable(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

// A result box counts as an ordinary input once the manager's TabResult is on; without a manager
// it is always computed.
bool computedShown(const TFormulField* b, const TFormulEditManager* m) {
    return b->IsResultField && !(m && m->TabResult);
}

} // namespace

void TFrame_FormulField::SetHelpHandler(std::function<bool(TFormulField*)> h) { helpHandler() = std::move(h); }

void TFrame_FormulField::SetDocumentHelpHandler(DocumentHelpHandler h) { documentHelpHandler() = std::move(h); }

// A missing document, no handler, a handler that answers false and an exception all end in the
// same message.
void TFrame_FormulField::ShowDocumentHelp(const QString& bookmark) {
    bool shown = false;
    try {
        const TFormulData* doc = FormulData();
        shown = doc && documentHelpHandler() && documentHelpHandler()(this, doc, bookmark);
    } catch (...) {
        shown = false; // a damaged help archive is only not shown
    }
    if (!shown)
        ShowTextNotAvailable();
}

TFrame_FormulField::TFrame_FormulField(QWidget* owner) : QFrame(owner) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    // Focus given to the frame goes on to its first control.
    setFocusPolicy(Qt::ClickFocus);
    b_Close = new QToolButton(this);
    b_Close->setObjectName(QStringLiteral("b_Close"));
    b_Close->setText(QStringLiteral("X"));
    b_Close->setAutoRaise(true);
    b_Close->setFocusPolicy(Qt::NoFocus);
    b_Close->setFixedSize(15, 14);
    connect(b_Close, &QToolButton::clicked, this, [this] { PostUser1(1); });
}

// The Tabs flag and the key handler belong to objects that outlive the frame, so they are put back
// here. The tool bar is a child of the frame's parent, not of the frame, and would otherwise stay
// on the page.
TFrame_FormulField::~TFrame_FormulField() {
    if (FEditManager)
        FEditManager->Tabs = SaveTabs;
    if (HookInstalled)
        RemoveAppMessageHandler(this);
    delete ToolBar.data();
}

// The order matters. The geometry is recorded before anything is moved or scaled, and AfterCreate
// comes last, so an override finds the box, the calculation and the manager in place. Controls an
// override adds there must be passed to WireControl by the override itself and are not in the
// scaling list.
void TFrame_FormulField::Create(TFormulEditManager* m, const QRect& r, TFormulField* field, TPITFormulCalc* calc) {
    BeforeCreate();
    setObjectName(QString());
    for (QWidget* w : findChildren<QWidget*>())
        WireControl(w);
    AddOrgParams(this);
    SetFieldRect(r);
    SetMainField(field);
    FFormulCalc = calc;
    SetEditManager(m);
    AfterCreate();
}

// The "orvWired" property makes a second call harmless; without it one click would run
// CheckBoxClick twice. OryginalClick is read at this moment, so a frame that handles clicks itself
// has to set it before its controls are wired.
void TFrame_FormulField::WireControl(QWidget* w) {
    if (!w || w == b_Close || w->property("orvWired").toBool())
        return;
    if (qobject_cast<QLineEdit*>(w)) {
        w->installEventFilter(this);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        w->installEventFilter(this);
        if (!OryginalClick)
            connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
    } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
        w->installEventFilter(this);
        if (!OryginalClick)
            connect(rb, &QRadioButton::clicked, this, [this, rb] { CheckBoxClick(rb); });
    } else {
        return;
    }
    w->setProperty("orvWired", true);
}

// Stores the unscaled geometry and font of w and all widgets below it, the frame included. The
// list holds plain pointers that ApplyScale follows, so a recorded control has to live as long as
// the list is used.
void TFrame_FormulField::AddOrgParams(QWidget* w) {
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o))
            AddOrgParams(c);
    OrgParamList.insert(w, {w->geometry(), w->font()});
}

void TFrame_FormulField::SetEditManager(TFormulEditManager* m) {
    FEditManager = m;
    if (m) {
        // The value is kept for GetStopEdit, the destructor and the Tab step out of the frame, all
        // of which put it back.
        SaveTabs = m->Tabs;
        m->Tabs = false;
        if (!HookInstalled) {
            AddAppMessageHandler(this);
            HookInstalled = true;
        }
    }
    IsTransferData = true;
    LoadData();
    IsTransferData = false;
    SetModified(false);
}

void TFrame_FormulField::SetFieldRect(const QRect& r) {
    FFieldRect = r;
    // The frame hangs from the last pixel row of the box: a box at y 100 and 20 high puts its top
    // at 119.
    move(r.left(), r.bottom());
    keepInsideParent();
}

// Pulls the frame back from the right and bottom edges, then from the left and top, so a frame
// larger than its parent shows its top left corner. At x 600 and 300 wide in a parent of 800 it
// moves to 500. The move is made only on a difference, because moveEvent calls this again.
void TFrame_FormulField::keepInsideParent() {
    QWidget* p = parentWidget();
    if (!p)
        return;
    int x = this->x(), y = this->y();
    if (x + width() > p->width())
        x = p->width() - width();
    if (y + height() > p->height())
        y = p->height() - height();
    x = std::max(0, x);
    y = std::max(0, y);
    if (x != this->x() || y != this->y())
        move(x, y);
}

TFormulData* TFrame_FormulField::FormulData() const { return FEditManager ? FEditManager->FormulData() : nullptr; }

TFormulField* TFrame_FormulField::EditField() const { return FEditManager ? FEditManager->EditField() : nullptr; }

TFormulEditor* TFrame_FormulField::Editor() const { return FEditManager ? FEditManager->Editor() : nullptr; }

// A control named "S_x" that can hold a value is bound to box x. Any other widget with such a name
// becomes the context for those below it: an edit "S_b" inside a panel "S_a" is looked up as
// GetField_("a", "b"). Widgets without the prefix are passed through with the context unchanged,
// and a control whose box isn't found is left out.
void TFrame_FormulField::bindWalk(QWidget* parent, const QString& context, QVector<Binding>& out) const {
    TFormulData* doc = FormulData();
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        const QString name = w->objectName();
        if (!name.startsWith(QStringLiteral("S_"))) {
            bindWalk(w, context, out);
            continue;
        }
        const QString sym = name.mid(2);
        if (!isBindable(w)) {
            bindWalk(w, sym, out);
            continue;
        }
        TFormulField* box = nullptr;
        if (doc)
            box = context.isEmpty() ? doc->GetField_(sym, QString()) : doc->GetField_(context, sym);
        if (box)
            out.append({w, box});
        bindWalk(w, context, out);
    }
}

QVector<TFrame_FormulField::Binding> TFrame_FormulField::bindings() const {
    QVector<Binding> out;
    bindWalk(const_cast<TFrame_FormulField*>(this), QString(), out);
    return out;
}

void TFrame_FormulField::LoadData() {
    // A refresh that arrives during a save must not overwrite edits that are still waiting to be
    // written.
    if (IsTransferData)
        return;
    const bool wasNoClick = NoClickEvent;
    NoClickEvent = true;
    for (const Binding& b : bindings()) {
        if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            // A box with a formula shows the formula and not its value, so editing starts from the
            // formula's text.
            e->setText(b.box->Formula().isEmpty() ? b.box->ValueText() : b.box->Formula());
            e->setModified(false);
        } else if (auto* c = qobject_cast<QCheckBox*>(b.control)) {
            c->setChecked(b.box->GetAsBoolean());
        } else if (auto* r = qobject_cast<QRadioButton*>(b.control)) {
            r->setChecked(b.box->GetAsBoolean());
        }
        const bool computed = computedShown(b.box, FEditManager);
        setBase(b.control, computed ? kSilver : QColor(Qt::white));
        // A computed box is a Tab stop only when it has a severe error; an input box is one unless
        // NoTab is set. The others can still be entered by a click.
        const bool stop = computed ? (!b.box->NoTab && b.box->SevereError()) : !b.box->NoTab;
        b.control->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
        if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            e->setReadOnly(b.box->NoEdit());
            if (b.box->NoEdit())
                setBase(e, kSilver);
        }
    }
    NoClickEvent = wasNoClick;
}

// Writes only the changed controls. If two edits were changed and the first is refused, the second
// is still written, the first keeps its text and its modified mark, and the answer is false; the
// next save then tries the first again. Without a manager or an editor nothing is written and the
// answer is false.
bool TFrame_FormulField::SaveData() {
    TFormulEditor* ed = Editor();
    if (!FEditManager || !ed)
        return false;
    // Read before writing, because each accepted edit loses its modified mark in the loop below.
    const bool modified = Modified();
    // Holds back the change notice for the single boxes; one DoChangeValue follows for the whole
    // batch, also when some edit was refused.
    FEditManager->NoChangeValue = true;
    bool saved = true;
    // Check boxes are compared with the boxes as they were before any is
    // written: writing one option of a group clears the others.
    const QVector<Binding> bound = bindings();
    QVector<bool> changedAtStart;
    for (const Binding& b : bound) {
        const auto* c = qobject_cast<const QAbstractButton*>(b.control);
        changedAtStart.append(c && c->isChecked() != b.box->GetAsBoolean());
    }
    for (qsizetype i = 0; i < bound.size(); ++i) {
        const Binding& b = bound[i];
        if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            if (!e->isModified())
                continue;
            // A refused amount keeps its text in the edit for correction.
            if (ed->UpdateField(b.box, e->text(), e))
                e->setModified(false);
            else
                saved = false;
        } else if (auto* c = qobject_cast<QAbstractButton*>(b.control); c && changedAtStart[i]) {
            ed->UpdateField(b.box, c->isChecked(), c);
        }
    }
    FEditManager->NoChangeValue = false;
    // ChangeField is the box written last (the editor set it).
    if (modified)
        FEditManager->DoChangeValue();
    if (saved)
        FModified = false;
    return saved;
}

// Clicked boxes are remembered in FModified, while each edit carries its own mark, so both have to
// be asked.
bool TFrame_FormulField::Modified() const {
    if (FModified)
        return true;
    for (const QLineEdit* e : findChildren<QLineEdit*>())
        if (e->isModified())
            return true;
    return false;
}

// Passing true marks every edit as typed in, so the next SaveData writes all the bound ones, even
// those whose text is unchanged.
void TFrame_FormulField::SetModified(bool on) {
    FModified = on;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setModified(on);
}

// Answers whether the frame may close. After a refused save the Tabs flag and the key handler stay
// as they are, and the frame goes on editing. IsTransferData keeps a loss of focus during the save
// from starting a second one.
bool TFrame_FormulField::GetStopEdit() {
    IsTransferData = true;
    const bool r = SaveData();
    IsTransferData = false;
    // Saved: the editor lets the frame go, so the manager walks Tab again
    // and the keys are no longer the frame's.
    if (r && FEditManager) {
        FEditManager->Tabs = SaveTabs;
        if (HookInstalled) {
            RemoveAppMessageHandler(this);
            HookInstalled = false;
        }
    }
    return r;
}

// A load skipped because a transfer is running still counts as success; only an exception gives
// false.
bool TFrame_FormulField::GetUpdateValues() {
    try {
        LoadData();
        return true;
    } catch (...) {
        return false;
    }
}

bool TFrame_FormulField::GetUpdateToolbar() {
    ShowFieldToolbar();
    return true;
}

bool TFrame_FormulField::ReadOnly() const {
    if (!LastControl || !FEditManager || !FEditManager->EditSubField())
        return false;
    return ControlProperty(LastControl, "readOnly").toBool();
}

void TFrame_FormulField::SetReadOnly(bool on) {
    if (LastControl && FEditManager && FEditManager->EditSubField())
        SetControlProperty(LastControl, "readOnly", on);
}

// The sub-field being edited is asked first, if it has a help link. When it has none, or the
// handler declines it, the help of the main box is tried.
bool TFrame_FormulField::GetHelpExec() {
    if (!helpHandler())
        return false;
    TFormulField* sub = FEditManager ? FEditManager->EditSubField() : nullptr;
    if (sub && !sub->HelpLink().isEmpty() && helpHandler()(sub))
        return true;
    return FMainField && helpHandler()(FMainField);
}

void TFrame_FormulField::ShowFieldToolbar() {
    if (FEditManager) {
        TFormulField* sub = FEditManager->EditSubField();
        const TToolbarButtons b = FEditManager->GetToolbarButtons(sub);
        if (b.Empty()) {
            // Deleting through the pointer also clears it, so a new bar is made when buttons are
            // next needed.
            delete ToolBar.data();
        } else {
            if (!ToolBar) {
                ToolBar = new TFrame_FieldToolbar(parentWidget());
                ToolBar->OnButtonClick = [this](TFrame_FieldToolbar* bar, int n) {
                    if (FEditManager)
                        FEditManager->ToolBarClick(bar, n, FEditManager->EditSubField());
                };
            }
            ToolBar->EditControl = this;
            ToolBar->Field = sub;
            ToolBar->SetButtons(b);
            // The bar is placed in the parent's coordinates, inside the frame's lower edge: a
            // frame at (100, 50) and 200 high puts a bar 20 high at (140, 229). As a sibling it
            // doesn't follow the frame, so its position, visibility and stacking are set here each
            // time.
            ToolBar->move(x() + 40, y() + height() - ToolBar->height() - 1);
            ToolBar->setVisible(isVisible());
            ToolBar->raise();
        }
    }
}

void TFrame_FormulField::ControlEnter(QWidget* control) {
    // Catches up on an edit that was left without ControlExit, as happens when the focus moves
    // during a transfer. CheckOnExit tells that the exit has already run.
    if (!CheckOnExit && LastControl && LastControl != control && qobject_cast<QLineEdit*>(LastControl.data()))
        ControlExit(LastControl);
    CheckOnExit = false;
    TFormulField* sub = GetSubField();
    if (TFormulEditor* ed = Editor())
        ed->SetSubField(sub);
    if (sub && FEditManager) {
        const bool ro = ControlReadOnly(control) || sub->NoEdit() || FEditManager->FieldReadOnly(sub, true);
        SetControlProperty(control, "readOnly", ro);
    }
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // Taken before the highlight is set, so ControlExit can put back the colours the edit had
        // on entry.
        OrgEditPalette = e->palette();
        if (sub && !ControlReadOnly(control))
            setBase(e, computedShown(sub, FEditManager) ? kSilver : kYellow);
    }
    LastControl = control;
    if (FEditManager)
        FEditManager->DoChange();
    ShowFieldToolbar();
}

// Leaving a changed edit saves at once. The controls are reloaded only after a successful save, so
// a refused text stays for correction. The palette comes last, after LoadData has set its own
// background colours.
void TFrame_FormulField::ControlExit(QWidget* control) {
    CheckOnExit = true;
    LastControl = control;
    auto* e = qobject_cast<QLineEdit*>(control);
    if (!e)
        return;
    if (e->isModified() && !IsTransferData) {
        IsTransferData = true;
        const bool saved = SaveData();
        IsTransferData = false;
        if (saved)
            LoadData();
    }
    e->setPalette(OrgEditPalette);
}

void TFrame_FormulField::CheckBoxClick(QWidget* box) {
    if (NoClickEvent || !FEditManager)
        return;
    // Qt has already toggled the button when clicked() arrives, so in a read-only document the
    // click is undone by toggling it back.
    if (!IsTransferData && FEditManager->ReadOnly()) {
        NoClickEvent = true;
        if (auto* c = qobject_cast<QCheckBox*>(box))
            c->setChecked(!c->isChecked());
        else if (auto* r = qobject_cast<QRadioButton*>(box))
            r->setChecked(!r->isChecked());
        NoClickEvent = false;
        return;
    }
    // Set before saving, because SaveData sends the change notice only if Modified() is true.
    // During a transfer the click is only noted here and left to a later save.
    FModified = true;
    if (IsTransferData)
        return;
    IsTransferData = true;
    SaveData();
    IsTransferData = false;
    // The boxes may have moved with it (a group of exclusive options):
    // the controls show them again, so the next click writes only itself.
    LoadData();
}

void TFrame_FormulField::SetFocus() {
    if (FEditManager)
        FEditManager->Tabs = false;
    const QVector<QWidget*> c = tabControls();
    if (!c.isEmpty())
        c.front()->setFocus(Qt::TabFocusReason);
}

bool TFrame_FormulField::Focused() const {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == this || isAncestorOf(f));
}

// Queued, so WMUser1 runs after the button's click has been fully handled. If the frame is
// destroyed first, Qt drops the call.
void TFrame_FormulField::PostUser1(int param) {
    QMetaObject::invokeMethod(this, [this, param] { WMUser1(param); }, Qt::QueuedConnection);
}

void TFrame_FormulField::WMUser1(int param) {
    if (param == 1 && FEditManager)
        FEditManager->StopEdit();
}

// The posted Tab is handled after the caller returns, in the same way as a typed one, including
// the step out of the frame.
void TFrame_FormulField::NextEdit() {
    QWidget* f = QApplication::focusWidget();
    if (f)
        QCoreApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

// Measures the visible direct children and leaves out the close button, whose place depends on the
// frame's width. A frame without such children answers with its present size.
QSize TFrame_FormulField::CalcControlsSize() const {
    int x = 0, y = 0;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != b_Close && !w->isHidden()) {
            x = std::max(x, w->geometry().right() + 1);
            y = std::max(y, w->geometry().bottom() + 1);
        }
    if (x == 0 && y == 0)
        return size();
    return {x, y};
}

// Qt's focus chain runs through the whole window, so only widgets inside the frame are taken.
// isVisibleTo makes the answer independent of whether the frame itself is shown yet. The order
// found is the one Tab follows.
QVector<QWidget*> TFrame_FormulField::tabControls() const {
    QVector<QWidget*> out;
    const QWidget* start = this;
    QWidget* w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 10000; ++guard, w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w != b_Close && !out.contains(w))
            out.append(w);
    return out;
}

// Handles a key only when it goes to the focused widget inside a visible frame; answering true
// keeps it from going further.
bool TFrame_FormulField::appMessage(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || !(w == this || isAncestorOf(w)) || w != QApplication::focusWidget())
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const bool back = key == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        const QVector<QWidget*> c = tabControls();
        const qsizetype at = c.indexOf(w);
        // With three controls and the focus on the second (at 1), Tab goes to 2 and Shift+Tab to
        // 0. From the last one next is 3, outside the list, and the frame is left. A control that
        // isn't a Tab stop has at -1 and leaves as well.
        const qsizetype next = at + (back ? -1 : 1);
        if (at >= 0 && next >= 0 && next < c.size()) {
            c[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
        // Out of the frame: the manager commits it and goes on.
        if (QWidget* cur = QApplication::focusWidget(); cur && qobject_cast<QLineEdit*>(cur))
            ControlExit(cur);
        if (TFormulEditManager* m = FEditManager) {
            // The flag has to be back before TabStep so that the manager walks the boxes again.
            m->Tabs = SaveTabs;
            m->TabStep(back);
        }
        return true;
    }
    // Enter saves and stays in the frame, and the key is used up even if the save is refused. With
    // EnterTab on or in a multi-line box it is passed on unhandled.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FEditManager && !FEditManager->EnterTab &&
        !FEditManager->MultiLine()) {
        IsTransferData = true;
        const bool saved = SaveData();
        IsTransferData = false;
        if (saved)
            LoadData();
        return true;
    }
    if (key == Qt::Key_Escape && FEditManager) {
        // A local copy, since the editor may let the frame go in StopEdit and no member should be
        // read after that.
        TFormulEditManager* m = FEditManager;
        if (m->StopEdit() && m->FormulScrollBox())
            m->FormulScrollBox()->setFocus();
        return true;
    }
    return false;
}

bool TFrame_FormulField::eventFilter(QObject* watched, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return QFrame::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn: ControlEnter(w); break;
    case QEvent::FocusOut:
        // Focus lost while a save is running must not begin another save.
        if (qobject_cast<QLineEdit*>(w) && !IsTransferData)
            ControlExit(w);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Counts as typing what would change the text: characters from the space upwards, Delete,
        // Backspace and Paste. Such keys are swallowed in a read-only edit, while the arrows and
        // Tab still pass.
        const bool typing = (!k->text().isEmpty() && k->text()[0] >= u' ') || k->key() == Qt::Key_Delete ||
                            k->key() == Qt::Key_Backspace || k->matches(QKeySequence::Paste);
        if (typing && qobject_cast<QLineEdit*>(w) && FEditManager &&
            (FEditManager->ReadOnly() || ControlReadOnly(w) ||
             FEditManager->FieldReadOnly(FEditManager->EditSubField(), false)))
            return true;
        break;
    }
    default: break;
    }
    return QFrame::eventFilter(watched, e);
}

// The close button, the tool bar and the frame's place in its parent all depend on the new size.
// At a width of 317 the button, 15 wide, goes to x 301.
void TFrame_FormulField::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    b_Close->move(width() - b_Close->width() - 1, 1);
    b_Close->raise();
    ShowFieldToolbar();
    keepInsideParent();
}

void TFrame_FormulField::focusInEvent(QFocusEvent*) {
    // Focus that lands on the frame itself is handed on to a control; if a control inside already
    // has it, it stays there.
    if (!Focused() || QApplication::focusWidget() == this)
        SetFocus();
}

void TFrame_FormulField::moveEvent(QMoveEvent* e) {
    QFrame::moveEvent(e);
    keepInsideParent();
}

void TFrame_FormulField::mousePressEvent(QMouseEvent* e) {
    MouseDown = e->button() == Qt::LeftButton;
    MousePoint = e->globalPosition().toPoint();
}

void TFrame_FormulField::mouseMoveEvent(QMouseEvent* e) {
    if (!MouseDown)
        return;
    const QPoint p = e->globalPosition().toPoint();
    // Global positions are compared because the frame moves under the mouse and local ones would
    // shift with it. moveEvent keeps the dragged frame inside its parent.
    move(pos() + (p - MousePoint));
    MousePoint = p;
    ShowFieldToolbar();
}

void TFrame_FormulField::mouseReleaseEvent(QMouseEvent*) { MouseDown = false; }

void TFrame_FormulField::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FrameLineColor, 4));
    // The inset of 2 is half the pen's width of 4, so the whole line stays within the frame.
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
}

// Works from the recorded geometry, so repeated scaling doesn't add up rounding errors. On a
// screen 1080 px and 270 mm high p is 40; a value of 140 then gives a factor of 40/35, about
// 1.143. A position of 100 becomes 125, with the extra 1.1, and a 13 px font becomes 14, without
// it. A screen that reports no physical size leaves the factor at value / 140.
void TFrame_FormulField::ApplyScale(double value) {
    FScaleX = value;
    double factor = value / 140.0;
    if (const QScreen* s = screen()) {
        const double mm = s->physicalSize().height();
        const long p = mm > 0 ? std::lround(s->geometry().height() / mm * 10) : 0;
        if (p >= 1)
            factor = factor * double(p) / 35.0;
    }
    for (auto it = OrgParamList.cbegin(); it != OrgParamList.cend(); ++it) {
        QWidget* w = it.key();
        const QRect& r = it.value().bounds;
        auto scaled = [&](int v) { return int(v * factor * 1.1); };
        if (w != this)
            w->setGeometry(QRect(QPoint(scaled(r.left()), scaled(r.top())), QPoint(scaled(r.right()), scaled(r.bottom()))));
        else
            resize(scaled(r.width()), scaled(r.height()));
        QFont f = it.value().font;
        // A font set in points is converted at 96 dots per inch: 9 points give 12 px.
        const int px = f.pixelSize() > 0 ? f.pixelSize() : int(f.pointSizeF() * 96 / 72);
        f.setPixelSize(std::max(1, int(px * factor)));
        w->setFont(f);
    }
}

void TFrame_FormulField::SetScaleX(double value) {
    if (value == FScaleX || value <= 0)
        return;
    ApplyScale(value);
    if (QWidget* p = parentWidget()) {
        // Shrinks the frame to its parent, first by width and then by height. If 140 makes it 800
        // wide in a parent of 600, it is scaled again with 600 * 140 / 800 = 105. FScaleX keeps
        // the reduced value, so asking for 140 again calculates anew.
        if (p->width() < width() && width() > 0)
            ApplyScale(p->width() * FScaleX / width());
        if (p->height() < height() && height() > 0)
            ApplyScale(p->height() * FScaleX / height());
    }
    UpdatePosition();
}

} // namespace orv
