/*
 * Shows message boxes and the wait cursor through Qt and registers both as the program's hosts. A
 * request's flags choose the buttons, default button and icon, and the button clicked is turned
 * back into an answer id. The owner window is looked up for each request that asks for one, with
 * help from a window remembered at deactivation. QtUiHosts ties the registration to its own
 * lifetime.
 */
#include "foundation_ui/qtuserprompts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace orv {

namespace {


// The order of each list matters: messageBox uses the default-button flag as an index into it.
QList<QMessageBox::StandardButton> buttonsFor(unsigned flags)
{
    switch (flags & mb::ButtonMask) {
    case mb::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case mb::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case mb::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case mb::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case mb::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

int idFor(QMessageBox::StandardButton button, unsigned flags)
{
    switch (button) {
    case QMessageBox::Ok: return id::Ok;
    case QMessageBox::Cancel: return id::Cancel;
    case QMessageBox::Abort: return id::Abort;
    case QMessageBox::Retry: return id::Retry;
    case QMessageBox::Ignore: return id::Ignore;
    case QMessageBox::Yes: return id::Yes;
    case QMessageBox::No: return id::No;
    // Reached when the box closed with no button clicked; the answer then depends on the button
    // set in flags.
    default: return HeadlessPrompts::negativeAnswer(flags);
    }
}

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & mb::IconMask) {
    case mb::IconError: return QMessageBox::Critical;
    case mb::IconQuestion: return QMessageBox::Question;
    case mb::IconWarning: return QMessageBox::Warning;
    case mb::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

QtUserPrompts::QtUserPrompts()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // While the application is active activeWindow() serves, so the remembered window is
            // dropped. The QPointer turns null if that window is deleted meanwhile.
            if (state == Qt::ApplicationActive)
                m_lastActive.clear();
            else if (QWidget* w = QApplication::activeWindow())
                m_lastActive = w;
        });
    }
}

QWidget* QtUserPrompts::ownerWindow() const
{
    // A modal dialog comes first because it blocks the other windows and the box must open above
    // it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_lastActive.data();
}

int QtUserPrompts::messageBox(const MessageRequest& request)
{
    QWidget* owner = request.ownedByActiveWindow ? ownerWindow() : nullptr;
    QMessageBox box(iconFor(request.flags), request.caption, request.text, QMessageBox::NoButton, owner);
    const auto buttons = buttonsFor(request.flags);
    for (auto b : buttons)
        box.addButton(b);
    const int defIndex = (request.flags & mb::DefButtonMask) == mb::DefButton3   ? 2
                         : (request.flags & mb::DefButtonMask) == mb::DefButton2 ? 1
                                                                                 : 0;
    // A third default button on a two-button box gives index 2, which is out of range, so none is
    // set and Qt chooses.
    if (defIndex < buttons.size())
        box.setDefaultButton(buttons[defIndex]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return idFor(clicked ? box.standardButton(clicked) : QMessageBox::NoButton, request.flags);
}

QString QtUserPrompts::applicationTitle() const
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? UserPrompts::applicationTitle() : title;
}

void QtWaitCursor::showWaitCursor()
{
    // Qt stacks override cursors, so each call needs its own restoreCursor().
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtWaitCursor::restoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

QtUiHosts::QtUiHosts()
{
    setUserPrompts(&m_prompts);
    setWaitCursorHost(&m_cursor);
}

QtUiHosts::~QtUiHosts()
{
    // The destructor body runs before the members are destroyed, so the registered pointers never
    // outlive them.
    setUserPrompts(nullptr);
    setWaitCursorHost(nullptr);
}

} // namespace orv
