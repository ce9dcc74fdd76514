#pragma once
// The update check of the document window, without widgets: whether to
// ask the user (the window's one-second timer), the check itself and the
// page of news it shows. The window (docwindow_ui/dialogs/updatenews.h)
// shows the question, the waiting panel, the messages and the page.
//
// Nothing is downloaded or started here: the page only carries a link to
// the installer, which the user may click to open it in the browser.
#include "foundation/net/versionlist.h"

#include <QString>

namespace orv {

class TApliParams;

// The parameters this part reads and writes.
inline constexpr const char* kAutoUpdateParam = "AutoUpdate";
inline constexpr const char* kAutoUpdateQueryParam = "AutoUpdateQuery";

// What the timer does once the window is active.
enum class TUpdateQuestion {
    None,      // the check is off or declined: nothing
    Ask,       // show the question; its answer goes to AnswerUpdateQuestion
    CheckNow,  // the user chose not to be asked: check at once
};
TUpdateQuestion UpdateQuestionFor(const TApliParams& params);
// OK checks (true); any other answer stores "1" in AutoUpdate. A ticked
// "remember" stores "2" in AutoUpdateQuery.
bool AnswerUpdateQuestion(TApliParams& params, bool accepted, bool remember);
// Whether the settings dialog's apply starts one check: the check was off
// when the dialog opened and is on now.
bool CheckAfterSettingsApplied(bool wasAutoUpdate, const TApliParams& params);

enum class TUpdateOutcome {
    NoKey,         // the host gave no query key: nothing done
    FetchFailed,   // connection or service failure
    DataDamaged,   // the list came but cannot be read
    NothingNew,    // no newer version: nothing shown
    News,          // Html holds the page of news
};

struct TUpdateCheckResult {
    TUpdateOutcome Outcome = TUpdateOutcome::NoKey;
    QString Html;
    // Why, for the log of a failure (never shown as the message itself).
    QString Detail;
};

// The two messages of a failed check (caption "Uwaga!", error icon).
QString UpdateFetchFailedText();
QString UpdateDataDamagedText();
inline constexpr const char* kUpdateMessageCaption = "Uwaga!";
// The waiting panel's text.
QString UpdateWaitingText();

// The page of news for the filtered list: every text of the list is
// escaped; the installer link is kept only when it is an https or http
// address. dateFormat: the short date format when empty.
QString BuildUpdateNewsPage(const TListVersions& versions, const QString& dateFormat = QString());

// The check: fetch with the key and the stored connection settings, filter,
// and the page. Blocks while the service answers (run it off the user
// interface thread).
TUpdateCheckResult RunUpdateCheck(const QString& key, QByteArrayView settingsText,
                                  const TUpdateServiceOptions& options = {});

} // namespace orv
