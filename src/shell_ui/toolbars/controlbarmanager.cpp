#include "shell_ui/toolbars/controlbarmanager.h"

#include "foundation/settings/apliparams.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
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
    void Detach() { m_onClose = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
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
    if (Active())
        deactivate(true);
}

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
    if (UsePosition && m_formRect.isValid())
        form->setGeometry(m_formRect);
    else
        form->adjustSize();
    form->show();
    ControlFormPosition();
}

void TUniversalForm::deactivate(bool freeForm)
{
    if (!m_form)
        return;
    m_formRect = m_form->geometry();
    QWidget* form = m_form;
    m_form = nullptr;
    if (m_child && m_parent) {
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
        menu->addAction(m_restore);
    }
    RefreshMenuChecks();
}

TControlBarManager::~TControlBarManager() = default;

void TControlBarManager::write(const QString& name, const char* suffix, const QVariant& v)
{
    m_params.SetValues(m_section, suffix ? key(name, suffix) : name, v);
}

QVariant TControlBarManager::read(const QString& name, const char* suffix, const QVariant& def) const
{
    const QString k = suffix ? key(name, suffix) : name;
    return m_params.IsValue(m_section, k) ? m_params.GetValues(m_section, k) : def;
}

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

void TControlBarManager::RefreshMenuChecks()
{
    for (int i = 0; i < m_actions.size(); ++i) {
        const TUniversalForm& f = *m_forms[size_t(i)];
        const bool checked = f.Active() ? f.ChildVisibleOrg : !m_bars[i]->isHidden();
        m_actions[i]->setChecked(checked);
    }
    m_restore->setChecked(read(QStringLiteral("RestoreSTD"), nullptr, false).toBool());
}

void TControlBarManager::SaveParams()
{
    write(QStringLiteral("State"), nullptr, QString::fromLatin1(m_window->saveState().toBase64()));
    for (int i = 0; i < m_bars.size(); ++i) {
        QToolBar* tb = m_bars[i];
        const TUniversalForm& f = *m_forms[size_t(i)];
        const QString n = tb->objectName();
        const QRect g = f.Active() ? f.BoundRectOrg : tb->geometry();
        write(n, "L", g.left());
        write(n, "T", g.top());
        write(n, "W", g.width());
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
            f.SetActive(read(u, "A", false).toBool());
            f.ChildVisibleOrg = read(u, "CVO", visible).toBool();
        }
    } catch (...) {
        // A damaged layout leaves the designed one.
    }
    RefreshMenuChecks();
    m_loaded = true;
}

} // namespace orv
