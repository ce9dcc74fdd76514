/*
 * Moves the tool bars of a main window into floating tool windows and back, and keeps their layout
 * in the parameters store. The manager wraps each managed bar in a TUniversalForm, which floats
 * that bar alone, while SetBarFloating moves the docked bars together into one window. Both ways
 * use TForm_UniversalForm, whose close event calls back to dock the contents. m_bars, m_actions
 * and m_forms share one index per bar. The bars must exist before the manager is built, because
 * its constructor collects them; LoadParams then applies the stored layout.
 */
#include "shell_ui/toolbars/controlbarmanager.h"

#include "foundation/settings/apliparams.h"
#include "shell_ui/toolbars/orvtoolbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// The floating window; closing it docks its control again.
class TForm_UniversalForm : public QWidget {
public:
    TForm_UniversalForm(QWidget* owner, std::function<void()> onClose)
        : QWidget(owner, Qt::Tool), m_onClose(std::move(onClose))
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
    }
    // Used when the code that docks the contents closes the window itself, so that closeEvent does
    // not start docking a second time.
    void Detach() { m_onClose = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The callback is moved to a local first, so the function stays alive while it runs. It
        // must take the contents out before the close is accepted, as WA_DeleteOnClose destroys
        // the window with its children.
        if (auto f = std::move(m_onClose))
            f();
        e->accept();
    }

private:
    std::function<void()> m_onClose;
};

QMainWindow* mainWindowOf(QWidget* w)
{
    return w ? qobject_cast<QMainWindow*>(w->parentWidget()) : nullptr;
}

} // namespace

TUniversalForm::TUniversalForm(QWidget* child, QWidget* parent, const QString& caption)
    : Caption(caption), m_child(child), m_parent(parent)
{
}

TUniversalForm::~TUniversalForm()
{
    OnDestroyForm = nullptr; // its owner is going too
    // Docks the child, since a window deleted with the child still inside would delete it too.
    if (Active())
        deactivate(true);
}

// The prefix of this form's keys in the store: a child with object name bar1 gives uf_bar1.
// Managed bars need distinct object names, or their stored values overwrite each other.
QString TUniversalForm::Name() const
{
    return QStringLiteral("uf_") + (m_child ? m_child->objectName() : QString());
}

QRect TUniversalForm::FormRect() const
{
    return m_form ? m_form->geometry() : m_formRect;
}

void TUniversalForm::SetActive(bool on)
{
    if (on == Active() || !m_child)
        return;
    if (!on) {
        deactivate(true);
        ControlFormPosition();
        return;
    }
    // Both values are read before removeToolBar, which hides the bar, and before the new parent
    // changes its geometry.
    ChildVisibleOrg = !m_child->isHidden();
    BoundRectOrg = m_child->geometry();
    auto* tb = qobject_cast<QToolBar*>(m_child);
    if (QMainWindow* mw = mainWindowOf(m_child); tb && mw) {
        m_area = int(mw->toolBarArea(tb));
        mw->removeToolBar(tb);
    }
    auto* form = new TForm_UniversalForm(m_parent ? m_parent->window() : nullptr, [this] { deactivate(false); });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(Caption);
    form->layout()->addWidget(m_child);
    m_child->show();
    m_form = form;
    // A rect of zero width or height is not valid, so a form without a stored size takes the one
    // its contents ask for.
    if (UsePosition && m_formRect.isValid())
        form->setGeometry(m_formRect);
    else
        form->adjustSize();
    form->show();
    ControlFormPosition();
}

// freeForm is true when code ends the floating and the window must still be closed, false when the
// call comes from the window's own closeEvent.
void TUniversalForm::deactivate(bool freeForm)
{
    if (!m_form)
        return;
    m_formRect = m_form->geometry();
    QWidget* form = m_form;
    // Cleared first, so a nested call stops at the check above.
    m_form = nullptr;
    if (m_child && m_parent) {
        // A tool bar returns to the area it left, or to the top area when m_area is 0; another
        // child gets its old parent and BoundRectOrg back. Changing the parent hides a widget, so
        // visibility is set afterwards.
        if (auto* mw = qobject_cast<QMainWindow*>(m_parent.data()); mw && qobject_cast<QToolBar*>(m_child)) {
            mw->addToolBar(Qt::ToolBarArea(m_area ? m_area : int(Qt::TopToolBarArea)),
                           qobject_cast<QToolBar*>(m_child));
        } else {
            m_child->setParent(m_parent);
            m_child->setGeometry(BoundRectOrg);
        }
        m_child->setVisible(ChildVisibleOrg);
    }
    if (freeForm) {
        static_cast<TForm_UniversalForm*>(form)->Detach();
        form->close();
    }
    if (OnDestroyForm)
        OnDestroyForm();
}

// Keeps the window frame within the free area of its screen; where two corrections conflict, the
// later one wins. On a screen with rows 0 to 1079, a form at top 900 and 300 high ends at 1199 and
// moves up to top 780. One 1200 high would land at top -120, and the last step brings it to 0,
// which keeps the title bar in reach.
void TUniversalForm::ControlFormPosition()
{
    if (!m_form)
        return;
    QScreen* screen = m_form->screen() ? m_form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->availableGeometry();
    QRect r = m_form->frameGeometry();
    if (r.bottom() > s.bottom())
        r.moveBottom(s.bottom());
    if (r.left() < s.left())
        r.moveLeft(s.left());
    if (r.right() > s.right())
        r.moveRight(s.right());
    if (r.top() < s.top())
        r.moveTop(s.top());
    m_form->move(r.topLeft());
}

TControlBarManager::TControlBarManager(QMainWindow* window, TApliParams& params, const QString& sectionName,
                                       QMenu* menu)
    : m_window(window), m_params(params), m_section(sectionName)
{
    Tell = [window](const QString& caption, const QString& text) { QMessageBox::information(window, caption, text); };
    for (QToolBar* tb : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (tb->findChild<QMenuBar*>())
            continue; // a bar that carries the main menu stays where it is
        m_bars << tb;
        auto uf = std::make_unique<TUniversalForm>(tb, window, tb->windowTitle());
        uf->OnDestroyForm = [this] { RefreshMenuChecks(); };
        auto* action = new QAction(tb->windowTitle(), window);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, window, [this, tb](bool on) {
            TUniversalForm* f = ItemByChildControl(tb);
            // Set before SetActive(false), which restores the child's visibility from this field,
            // so a floating bar comes back docked and hidden.
            f->ChildVisibleOrg = on;
            if (on) {
                tb->show();
            } else {
                f->SetActive(false);
                tb->hide();
            }
            RefreshMenuChecks();
        });
        m_actions << action;
        m_forms.push_back(std::move(uf));
    }
    m_barAction = new QAction(QStringLiteral("W osobnym oknie"), window);
    m_barAction->setCheckable(true);
    QObject::connect(m_barAction, &QAction::triggered, window, [this](bool on) { SetBarFloating(on); });
    m_restore = new QAction(QStringLiteral("Przywróć ustawienia standardowe"), window);
    m_restore->setCheckable(true);
    QObject::connect(m_restore, &QAction::triggered, window, [this](bool on) {
        if (on)
            Tell(QStringLiteral("Informacja"),
                 QStringLiteral("Standardowe ustawienia paska narzędzi zostaną przywrócone po ponownym uruchomieniu "
                                "programu."));
        write(QStringLiteral("RestoreSTD"), nullptr, on);
    });
    if (menu) {
        menu->addActions(m_actions);
        menu->addSeparator();
        menu->addAction(m_barAction);
        menu->addSeparator();
        menu->addAction(m_restore);
    }
    RefreshMenuChecks();
}

TControlBarManager::~TControlBarManager()
{
    if (m_barForm)
        dockBar(true);
}

void TControlBarManager::SetBarFloating(bool on)
{
    // The click has already toggled the action's check mark, so even a request that changes
    // nothing brings it back in line.
    if (on == BarFloating()) {
        RefreshMenuChecks();
        return;
    }
    if (!on) {
        dockBar(true);
        RefreshMenuChecks();
        return;
    }
    // Taken while the bars are still docked; dockBar restores it, and SaveParams stores it while
    // they float.
    m_stateBeforeFloat = m_window->saveState();
    auto* form = new TForm_UniversalForm(m_window, [this] { dockBar(false); });
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowTitle(Caption.isEmpty() ? m_window->windowTitle() : Caption);
    m_barSlots.clear();
    for (QToolBar* tb : m_bars) {
        TUniversalForm* own = ItemByChildControl(tb);
        if (own && own->Active())
            continue; // already in a window of its own
        TBarSlot slot;
        slot.bar = tb;
        slot.area = int(m_window->toolBarArea(tb));
        slot.visible = !tb->isHidden();
        slot.lineBreak = m_window->toolBarBreak(tb);
        m_window->removeToolBar(tb);
        form->layout()->addWidget(tb);
        // removeToolBar hid the bar, so the visibility read above is put back.
        tb->setVisible(slot.visible);
        m_barSlots.push_back(slot);
    }
    m_barForm = form;
    if (m_barRect.width() > 0 && m_barRect.height() > 0)
        form->setGeometry(m_barRect);
    else
        form->adjustSize();
    form->show();
    RefreshMenuChecks();
}

// freeForm works as in TUniversalForm::deactivate. Only the path from the closing window refreshes
// the menu here; SetBarFloating does so itself, and the destructor needs no refresh.
void TControlBarManager::dockBar(bool freeForm)
{
    QWidget* form = m_barForm;
    if (!form)
        return;
    m_barRect = form->geometry();
    m_barForm = nullptr;
    for (const TBarSlot& slot : m_barSlots) {
        if (!slot.bar)
            continue;
        if (slot.lineBreak)
            m_window->addToolBarBreak(Qt::ToolBarArea(slot.area));
        m_window->addToolBar(Qt::ToolBarArea(slot.area ? slot.area : int(Qt::TopToolBarArea)), slot.bar);
        slot.bar->setVisible(slot.visible);
    }
    m_barSlots.clear();
    // restoreState arranges only bars that the window holds, so it runs after they have been added
    // back.
    if (!m_stateBeforeFloat.isEmpty())
        m_window->restoreState(m_stateBeforeFloat);
    m_stateBeforeFloat.clear();
    if (freeForm) {
        static_cast<TForm_UniversalForm*>(form)->Detach();
        form->close();
    } else {
        RefreshMenuChecks();
    }
}

// Gives the docked, shown bars of the top area one common height, that of the tallest. For size
// hints of 26, 30 and 28 each bar is fixed at 30. Limits left by an earlier call are lifted before
// measuring.
void AlignControlBarRows(QMainWindow* window)
{
    if (!window)
        return;
    QList<QToolBar*> bars;
    for (QToolBar* tb : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (window->toolBarArea(tb) == Qt::TopToolBarArea && !tb->isFloating() && !tb->isHidden())
            bars << tb;
    int h = 0;
    for (QToolBar* tb : bars) {
        tb->setMinimumHeight(0);
        tb->setMaximumHeight(QWIDGETSIZE_MAX);
        h = qMax(h, tb->sizeHint().height());
    }
    if (h <= 0)
        return;
    for (QToolBar* tb : bars) {
        for (QLabel* l : tb->findChildren<QLabel*>())
            l->adjustSize();
        tb->setMinimumHeight(h);
        tb->setMaximumHeight(h);
    }
}

// A null suffix stores under the bare name, as for State and RestoreSTD; otherwise key() builds
// the name.
void TControlBarManager::write(const QString& name, const char* suffix, const QVariant& v)
{
    m_params.SetValues(m_section, suffix ? key(name, suffix) : name, v);
}

QVariant TControlBarManager::read(const QString& name, const char* suffix, const QVariant& def) const
{
    const QString k = suffix ? key(name, suffix) : name;
    return m_params.IsValue(m_section, k) ? m_params.GetValues(m_section, k) : def;
}

// Null for a control that is not managed, such as the bar with the main menu.
TUniversalForm* TControlBarManager::ItemByChildControl(QWidget* control) const
{
    for (const auto& f : m_forms)
        if (f->ChildControl() == control)
            return f.get();
    return nullptr;
}

void TControlBarManager::ConnectForForm(QWidget* control)
{
    if (TUniversalForm* f = ItemByChildControl(control)) {
        f->SetActive(false);
        // SetActive(false) may bring the control back hidden, as it was before floating, so it is
        // shown explicitly.
        control->show();
    }
    RefreshMenuChecks();
}

void TControlBarManager::DisconnectFromForm(QWidget* control)
{
    if (TUniversalForm* f = ItemByChildControl(control))
        f->SetActive(true);
    RefreshMenuChecks();
}

QWidget* TControlBarManager::GetForm(QWidget* control) const
{
    TUniversalForm* f = ItemByChildControl(control);
    return f ? f->Form() : nullptr;
}

// A floating bar is judged by ChildVisibleOrg, a docked one by isHidden(), which unlike
// isVisible() does not depend on the main window being shown. setChecked does not emit triggered,
// so the handlers connected in the constructor do not run from here.
void TControlBarManager::RefreshMenuChecks()
{
    for (int i = 0; i < m_actions.size(); ++i) {
        const TUniversalForm& f = *m_forms[size_t(i)];
        const bool checked = f.Active() ? f.ChildVisibleOrg : !m_bars[i]->isHidden();
        m_actions[i]->setChecked(checked);
    }
    m_barAction->setChecked(BarFloating());
    m_restore->setChecked(read(QStringLiteral("RestoreSTD"), nullptr, false).toBool());
}

void TControlBarManager::SaveParams()
{
    // While the common window is open, saveState() would miss the bars moved out, so the state
    // from before floating is stored.
    const QByteArray state = BarFloating() ? m_stateBeforeFloat : m_window->saveState();
    write(QStringLiteral("State"), nullptr, QString::fromLatin1(state.toBase64()));
    const QString bar = QStringLiteral("uf_") + BarName;
    const QRect br = m_barForm ? m_barForm->geometry() : m_barRect;
    write(bar, "A", BarFloating());
    write(bar, "FL", br.left());
    write(bar, "FT", br.top());
    write(bar, "FW", br.width());
    write(bar, "FH", br.height());
    for (int i = 0; i < m_bars.size(); ++i) {
        QToolBar* tb = m_bars[i];
        const TUniversalForm& f = *m_forms[size_t(i)];
        const QString n = tb->objectName();
        // The geometry of a floating bar is relative to its floating window, so the docked rect
        // remembered by the form is stored instead.
        const QRect g = f.Active() ? f.BoundRectOrg : tb->geometry();
        auto* sized = dynamic_cast<TORVToolBar*>(tb);
        write(n, "L", g.left());
        write(n, "T", g.top());
        // A bar the user sized keeps that width; others take their own.
        write(n, "W", sized ? sized->UserWidth() : g.width());
        write(n, "H", g.height());
        write(n, "V", f.Active() ? f.ChildVisibleOrg : !tb->isHidden());
        const QString u = f.Name();
        write(u, "A", f.Active());
        write(u, "CVO", f.ChildVisibleOrg);
        const QRect fr = f.FormRect();
        write(u, "FL", fr.left());
        write(u, "FT", fr.top());
        write(u, "FW", fr.width());
        write(u, "FH", fr.height());
        write(u, "OL", f.BoundRectOrg.left());
        write(u, "OT", f.BoundRectOrg.top());
        write(u, "OW", f.BoundRectOrg.right());
        write(u, "OH", f.BoundRectOrg.bottom());
    }
}

void TControlBarManager::LoadParams()
{
    if (m_loaded)
        return;
    // The request is used up here: the flag is cleared and the stored layout is left unread, so
    // the bars keep the arrangement they were built with.
    if (read(QStringLiteral("RestoreSTD"), nullptr, false).toBool()) {
        write(QStringLiteral("RestoreSTD"), nullptr, false);
        RefreshMenuChecks();
        return;
    }
    try {
        const QByteArray state = QByteArray::fromBase64(read(QStringLiteral("State"), nullptr, QString()).toString().toLatin1());
        if (!state.isEmpty())
            m_window->restoreState(state);
        for (int i = int(m_bars.size()) - 1; i >= 0; --i) {
            QToolBar* tb = m_bars[i];
            TUniversalForm& f = *m_forms[size_t(i)];
            const QString u = f.Name();
            f.UsePosition = true;
            f.SetFormRect(QRect(read(u, "FL", 0).toInt(), read(u, "FT", 0).toInt(), read(u, "FW", 0).toInt(),
                                read(u, "FH", 0).toInt()));
            const bool visible = read(tb->objectName(), "V", !tb->isHidden()).toBool();
            tb->setVisible(visible);
            if (auto* sized = dynamic_cast<TORVToolBar*>(tb))
                sized->SetUserWidth(read(tb->objectName(), "W", sized->UserWidth()).toInt());
            // The rect and visibility must be set before this call, which places the form by the
            // rect and overwrites ChildVisibleOrg with the present visibility. The stored value
            // therefore goes in afterwards.
            f.SetActive(read(u, "A", false).toBool());
            f.ChildVisibleOrg = read(u, "CVO", visible).toBool();
        }
        const QString bar = QStringLiteral("uf_") + BarName;
        m_barRect = QRect(read(bar, "FL", 0).toInt(), read(bar, "FT", 0).toInt(), read(bar, "FW", 0).toInt(),
                          read(bar, "FH", 0).toInt());
        // Comes after the single bars, because SetBarFloating leaves out those already in windows
        // of their own.
        if (read(bar, "A", false).toBool())
            SetBarFloating(true);
    } catch (...) {
        // A damaged layout leaves the designed one.
    }
    // Heights are evened out last, when it is settled which bars are docked and shown.
    AlignControlBarRows(m_window);
    RefreshMenuChecks();
    m_loaded = true;
}

} // namespace orv
