#pragma once
// The update check as the document window shows it: the question whether
// to look for a newer version, the waiting panel while the service
// answers, the two failure messages and the page of news. Nothing is
// downloaded or started: the page's link opens the browser when clicked.
#include "docwindow/updatecheck.h"

#include <QDialog>

class QCheckBox;
class QWidget;

namespace orv {

class TApliParams;

class TForm_UpdateQuestion : public QDialog {
public:
    explicit TForm_UpdateQuestion(QWidget* parent = nullptr);
    // Remember the answer.
    QCheckBox* cb_Save;
};

// The question shown modally; the answer stored (AnswerUpdateQuestion).
// True when the check is to run.
bool AskUpdateQuestion(QWidget* parent, TApliParams& params);

// The check for the window: the waiting panel centred over the window
// while the service answers on another thread, then the message or the
// page. Returns what happened; never throws.
TUpdateOutcome CheckForUpdates(QWidget* window, const QString& key, QByteArrayView settingsText,
                               const TUpdateServiceOptions& options = {});

} // namespace orv
