/*
 * Asks whether to look for updates, and runs the check on a worker thread while the window keeps
 * painting. CheckForUpdates covers the window with WaitingPanel, waits in a local event loop, then
 * takes the panel down and reports by message box or HTML page. The result lives in a shared
 * object that the worker fills and the calling thread reads after the worker has ended. The call
 * is blocking for its caller and needs the GUI thread.
 */
#include "docwindow_ui/dialogs/updatecheckui.h"

#include "docwindow_ui/dialogs/htmlpage.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace orv {

TForm_UpdateQuestion::TForm_UpdateQuestion(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pytanie o pobranie informacji"));
    auto* text = new QLabel(QStringLiteral("Czy sprawdzić teraz w internecie, czy jest dostępna nowsza wersja "
                                           "programu?\nProgram pobierze tylko listę wersji; nic nie zostanie "
                                           "zainstalowane bez Twojej decyzji."),
                            this);
    text->setWordWrap(true);
    cb_Save = new QCheckBox(QStringLiteral("Zapamiętaj odpowiedź i nie pytaj ponownie"), this);
    cb_Save->setObjectName(QStringLiteral("cb_Save"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Sprawdź"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Nie teraz"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cb_Save);
    layout->addWidget(buttons);
}

bool AskUpdateQuestion(QWidget* parent, TApliParams& params)
{
    TForm_UpdateQuestion form(parent);
    const bool accepted = form.exec() == QDialog::Accepted;
    // The check box is passed on after a refusal as well, apart from the answer itself. The dialog
    // is a local object, so the box can still be read after exec.
    return AnswerUpdateQuestion(params, accepted, form.cb_Save->isChecked());
}

namespace {

// The waiting panel, centred over the window for the check's lifetime.
class WaitingPanel {
public:
    // Without a window neither the panel nor the wait cursor appears, and hide then has nothing to
    // undo.
    explicit WaitingPanel(QWidget* window)
    {
        if (!window)
            return;
        m_panel = new QFrame(window);
        m_panel->setObjectName(QStringLiteral("InfoPanel"));
        m_panel->setFrameShape(QFrame::Panel);
        m_panel->setFrameShadow(QFrame::Raised);
        m_panel->setAutoFillBackground(true);
        auto* label = new QLabel(UpdateWaitingText(), m_panel);
        label->setObjectName(QStringLiteral("InfoLabel"));
        label->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(m_panel);
        layout->setContentsMargins(24, 16, 24, 16);
        layout->addWidget(label);
        m_panel->adjustSize();
        // The position is relative to the parent window, and adjustSize has to come first so that
        // the panel's size is known: a panel 300 wide in a window of 800 starts at 250.
        m_panel->move((window->width() - m_panel->width()) / 2, (window->height() - m_panel->height()) / 2);
        m_panel->show();
        m_panel->raise();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    }
    ~WaitingPanel() { hide(); }
    // May be called repeatedly: once by hand before the result is shown and again by the
    // destructor. Qt keeps override cursors on a stack, so m_cursor makes sure that exactly the
    // one pushed here is popped.
    void hide()
    {
        if (m_cursor)
            QApplication::restoreOverrideCursor();
        m_cursor = false;
        delete m_panel;
        m_panel = nullptr;
    }

private:
    QFrame* m_panel = nullptr;
    bool m_cursor = false;
};

} // namespace

TUpdateOutcome CheckForUpdates(QWidget* window, const QString& key, QByteArrayView settingsText,
                               const TUpdateServiceOptions& options)
{
    // Leaves before the panel or the thread exists, so a missing key shows nothing on screen.
    if (key.isEmpty())
        return TUpdateOutcome::NoKey;
    WaitingPanel panel(window);
    auto result = std::make_shared<TUpdateCheckResult>();
    // The view does not own its bytes; the worker gets its own copy instead of reading the
    // caller's buffer.
    const QByteArray settings = settingsText.toByteArray();
    // The service may take its time: the window keeps painting meanwhile,
    // but takes no input until the answer is in.
    QEventLoop loop;
    QThread* worker = QThread::create([result, key, settings, options] {
        *result = RunUpdateCheck(key, settings, options);
    });
    // The loop belongs to this thread, so the worker's signal arrives as a queued event. If the
    // worker ends just before exec, the quit waits in the queue and is not lost.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // A worker that has already finished needs no loop.
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread really ends, and deleting a running QThread
    // aborts the program. The wait also guarantees that the result is completely written before it
    // is read.
    worker->wait();
    delete worker;
    // Done before any message, so the user does not meet a dialog under the wait cursor with the
    // panel still behind it.
    panel.hide();

    switch (result->Outcome) {
    case TUpdateOutcome::FetchFailed:
        userPrompts().messageBox(
            {UpdateFetchFailedText(), QString::fromLatin1(kUpdateMessageCaption), mb::Ok | mb::IconError});
        break;
    case TUpdateOutcome::DataDamaged:
        userPrompts().messageBox(
            {UpdateDataDamagedText(), QString::fromLatin1(kUpdateMessageCaption), mb::Ok | mb::IconError});
        break;
    case TUpdateOutcome::News:
        // The page is asked for as modeless, so the outcome goes back to the caller while the news
        // is still open.
        ShowHtmlPage(window, QStringLiteral("Co nowego?"), result->Html, false);
        break;
    // These outcomes show no message; the caller learns of them from the return value.
    case TUpdateOutcome::NoKey:
    case TUpdateOutcome::NothingNew:
        break;
    }
    return result->Outcome;
}

} // namespace orv
