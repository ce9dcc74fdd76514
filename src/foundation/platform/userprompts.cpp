/*
 * Routes message boxes to the UserPrompts in g_prompts, or to one shared HeadlessPrompts while
 * that pointer is null. The helpers at the end settle caption and flags, then look the
 * implementation up anew on each call, so a replacement takes effect with the next box. The
 * headless one prints the text and derives its answer from the button bits alone.
 */
#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QTextStream>

#include <atomic>
#include <cstdio>

namespace orv {

namespace {

std::atomic<UserPrompts*> g_prompts{nullptr};

HeadlessPrompts& headless()
{
    static HeadlessPrompts prompts;
    return prompts;
}

} // namespace

QString UserPrompts::applicationTitle() const
{
    return QCoreApplication::applicationName();
}

int HeadlessPrompts::negativeAnswer(unsigned flags)
{
    // Icon and default-button bits are masked off first: YesNo with IconError is 0x14, the mask
    // leaves 0x4, and the answer is No.
    switch (flags & mb::ButtonMask) {
    case mb::OkCancel:
    case mb::YesNoCancel:
    case mb::RetryCancel:
        return id::Cancel;
    case mb::YesNo:
        return id::No;
    case mb::AbortRetryIgnore:
        return id::Abort;
    // Covers the plain OK box and also button values without a constant, 0x6 to 0xF.
    default:
        return id::Ok;
    }
}

int HeadlessPrompts::messageBox(const MessageRequest& request)
{
    QTextStream err(stderr);
    if (!request.caption.isEmpty())
        err << request.caption << ": ";
    err << request.text << Qt::endl;
    return negativeAnswer(request.flags);
}

UserPrompts& userPrompts()
{
    UserPrompts* p = g_prompts.load();
    return p ? *p : headless();
}

void setUserPrompts(UserPrompts* prompts)
{
    g_prompts.store(prompts);
}

QString captionForFlags(unsigned flags)
{
    switch (flags & mb::IconMask) {
    case mb::IconInformation:
        return QStringLiteral("Informacja");
    case mb::IconError:
        return QStringLiteral("Błąd !");
    case mb::IconWarning:
    case mb::IconQuestion:
        return QStringLiteral("Uwaga !");
    default:
        return QString();
    }
}

int AppMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return userPrompts().messageBox({text, caption, flags, true});
}

int AppMessageBoxCaption(const QString& text, const QString& caption, unsigned flags)
{
    return userPrompts().messageBox({text, caption, flags, true});
}

int ShowMessageText(const QString& text, unsigned flags)
{
    return AppMessageBoxCaption(text, captionForFlags(flags), flags);
}

void ShowInfoText(const QString& text)
{
    AppMessageBoxCaption(text, userPrompts().applicationTitle(), mb::IconInformation);
}

} // namespace orv
