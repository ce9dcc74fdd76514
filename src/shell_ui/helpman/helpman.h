#pragma once
// The help manager: the first time a window becomes active it gives the
// window, its parts and its menu items their help-context numbers (the Qt
// property "HelpContext"); F1 then opens the help window at the page of the
// nearest number of the focused control, or of the highlighted menu item.
#include "shell/help/helpcontexts.h"

#include <QObject>
#include <QSet>

#include <functional>

class QWidget;

namespace orv {

class THelpMan : public QObject {
public:
    explicit THelpMan(QObject* parent = nullptr);

    // A window's first activation; later ones change nothing.
    void Activated(QWidget* window);
    // Gives a window the numbers of `className` (without namespace).
    void Assign(QWidget* window, const QString& className);
    bool Handled(const QWidget* window) const;
    // Opens the page of the nearest number; false when there is none.
    bool HelpRequested(QObject* source);

    // The number set on an object, 0 when none.
    static int ContextOf(const QObject* object);
    // The number of a widget or of its nearest parent that has one.
    static int NearestContext(const QWidget* widget);
    // The class name of a window object, without its namespace.
    static QString ClassNameOf(const QObject* object);

    // Opens a topic; the help window by default.
    std::function<void(QWidget* owner, const THelpTopic& topic)> ShowTopic;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<const QObject*> m_handled;
};

// One manager for the run, watching the whole application (call once after
// the application object exists).
THelpMan* InstallHelpManager();
THelpMan* HelpManager();

} // namespace orv
