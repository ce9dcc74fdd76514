#pragma once
// Message boxes and questions reach the rest of the program through
// UserPrompts, so no logic library includes a widget header. The user
// interface installs its implementation at start-up; without one (batch
// mode, core tests) HeadlessPrompts answers every question negatively and
// writes the text to stderr.
//
// Flags and answers keep the Windows message-box values, which the form
// modules and stored scripts pass around as plain integers.
#include <QString>

namespace orv {

namespace mb {
// Buttons (low nibble).
constexpr unsigned Ok = 0x0;
constexpr unsigned OkCancel = 0x1;
constexpr unsigned AbortRetryIgnore = 0x2;
constexpr unsigned YesNoCancel = 0x3;
constexpr unsigned YesNo = 0x4;
constexpr unsigned RetryCancel = 0x5;
constexpr unsigned ButtonMask = 0xF;
// Icons.
constexpr unsigned IconError = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconWarning = 0x30;
constexpr unsigned IconInformation = 0x40;
constexpr unsigned IconMask = 0xF0;
// Default button.
constexpr unsigned DefButton2 = 0x100;
constexpr unsigned DefButton3 = 0x200;
constexpr unsigned DefButtonMask = 0xF00;
} // namespace mb

// Answers (button ids).
namespace id {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace id

struct MessageRequest {
    QString text;
    QString caption;
    unsigned flags = mb::Ok;
    // False for the boxes that must not hang on a window (the INI write
    // fallback shows its boxes without an owner).
    bool ownedByActiveWindow = true;
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // Shows the box modally and returns the id of the button pressed.
    virtual int messageBox(const MessageRequest& request) = 0;
    // The application's title, the caption of ShowInfoText.
    virtual QString applicationTitle() const;
};

// Answers every box with its negative button: OK for a plain box, Cancel
// or No where offered, so nothing waits for a user who is not there.
class HeadlessPrompts : public UserPrompts {
public:
    int messageBox(const MessageRequest& request) override;
    static int negativeAnswer(unsigned flags);
};

// The implementation in force; HeadlessPrompts when none is installed.
// Install from the user-interface thread before the first box; the caller
// keeps ownership and removes it (nullptr) before destroying it.
UserPrompts& userPrompts();
void setUserPrompts(UserPrompts* prompts);

// Caption by the icon of flags: "Informacja", "Błąd !", "Uwaga !", or empty.
QString captionForFlags(unsigned flags);

// The message box owned by the active window.
int AppMessageBox(const QString& text, const QString& caption, unsigned flags);
// The application's message box with the given caption.
int AppMessageBoxCaption(const QString& text, const QString& caption, unsigned flags);
// Caption chosen by the kind of message (see captionForFlags).
int ShowMessageText(const QString& text, unsigned flags);
// Information with the application's title as caption.
void ShowInfoText(const QString& text);

} // namespace orv
