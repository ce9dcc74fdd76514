/*
 * Gives live Qt objects their help numbers and turns F1 into a help topic. The application-wide
 * event filter drives both halves: a window's activation leads through Activated to Assign, and a
 * key press leads to HelpRequested, which looks up a number and hands its topic to ShowTopic. The
 * numbers sit in a dynamic property on the objects themselves, so the halves share no table. A
 * window must have been activated under the filter before F1 can find the numbers Assign gives.
 */
#include "shell_ui/helpman/helpman.h"

#include "shell_ui/help/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orv {

namespace {

const char* const kProperty = "HelpContext";
QPointer<THelpMan> g_helpMan;

void setContext(QObject* o, int context)
{
    o->setProperty(kProperty, context);
}

// An item without an object name gets no number, yet its submenu is still walked, so named items
// below it are reached.
void walkMenu(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (!a->objectName().isEmpty())
            setContext(a, MenuItemHelpContext(a->objectName(), THelpMan::ContextOf(a)));
        if (QMenu* sub = a->menu())
            walkMenu(sub->actions());
    }
}

} // namespace

THelpMan::THelpMan(QObject* parent) : QObject(parent)
{
    ShowTopic = [](QWidget* owner, const THelpTopic& topic) {
        ShowHelpTopic(owner, topic.archive, topic.page, topic.bookmark);
    };
}

QString THelpMan::ClassNameOf(const QObject* object)
{
    const QObject& ref = *object;
    // typeid on a reference gives the run-time class even where a class lacks Q_OBJECT, for which
    // the meta-object would name a base class. The object must not be null.
    const char* mangled = typeid(ref).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    // "orv::TForm_HTML" has its last "::" at 3, so mid(5) leaves "TForm_HTML".
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

int THelpMan::ContextOf(const QObject* object)
{
    return object ? object->property(kProperty).toInt() : 0;
}

int THelpMan::NearestContext(const QWidget* widget)
{
    // parentWidget also crosses window borders, so a dialog without a number takes that of the
    // window owning it.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const int c = ContextOf(w))
            return c;
    return 0;
}

bool THelpMan::Handled(const QWidget* window) const
{
    return m_handled.contains(window);
}

void THelpMan::Activated(QWidget* window)
{
    if (!window || m_handled.contains(window))
        return;
    // A freed window's address may come back for a new window: forget it.
    m_handled.insert(window);
    // The set uses the pointer just as a key; by the time of this signal the widget part is
    // already gone.
    connect(window, &QObject::destroyed, this, [this](QObject* o) { m_handled.remove(o); });
    Assign(window, ClassNameOf(window));
}

void THelpMan::Assign(QWidget* window, const QString& className)
{
    const TWindowHelpContexts c = WindowHelpContexts(className);
    if (c.window)
        setContext(window, c.window);
    // Names are applied before classes, so a part matched by both ends with its class number.
    for (const THelpContextPart& part : c.parts)
        for (QObject* o : window->findChildren<QObject*>(QString::fromLatin1(part.name)))
            setContext(o, part.context);
    if (!c.partClasses.empty())
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString name = ClassNameOf(w);
            for (const THelpContextPart& part : c.partClasses)
                if (name == QLatin1String(part.name))
                    setContext(w, part.context);
        }
    if (c.menu) {
        QList<QMenuBar*> bars = window->findChildren<QMenuBar*>();
        for (QMenuBar* bar : bars)
            walkMenu(bar->actions());
    }
}

bool THelpMan::HelpRequested(QObject* source)
{
    int context = 0;
    QWidget* owner = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(source)) {
        context = ContextOf(menu->activeAction());
        owner = menu;
    }
    // A menu with no highlighted item, or one without a number, is searched again as a plain
    // widget.
    if (!context)
        if (auto* w = qobject_cast<QWidget*>(source)) {
            context = NearestContext(w);
            owner = w->window();
        }
    const THelpTopic topic = HelpTopicOfContext(context);
    if (!topic.valid())
        return false;
    if (ShowTopic)
        ShowTopic(owner, topic);
    return true;
}

bool THelpMan::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends WindowActivate to child widgets too; isWindow keeps them out of the handled set.
    if (event->type() == QEvent::WindowActivate) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
            Activated(w);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only where the key lands first, not again as it goes up the parents.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier &&
            (qobject_cast<QMenu*>(watched) || watched == QApplication::focusWidget())) {
            // A part that answers F1 itself (the document's pages) keeps it.
            for (const QObject* o = watched; o; o = o->parent())
                if (o->property("OwnHelpKey").toBool())
                    return false;
            return HelpRequested(watched);
        }
    }
    return QObject::eventFilter(watched, event);
}

THelpMan* InstallHelpManager()
{
    // The pointer clears itself when the application object deletes the manager, and a second call
    // adds no second filter.
    if (!g_helpMan) {
        g_helpMan = new THelpMan(qApp);
        qApp->installEventFilter(g_helpMan);
    }
    return g_helpMan;
}

THelpMan* HelpManager() { return g_helpMan; }

} // namespace orv
