/*
 * Routes three requests of the main window, for a new declaration, a help page and sending,
 * through replaceable functions. Each function sits in a local static that stays empty until its
 * setter fills it, so a request may come before or after the setter runs. The fallback for an
 * empty slot differs: the wizard request shows a message and returns false, help opens a plain
 * HTML frame, and sending opens the e-filing window with the stored settings. Setting an empty
 * function brings the fallback back.
 */
#include "shell_ui/mainwindow/seams.h"

#include "docwindow/formulwindow.h"
#include "efiling/soap/gatewaysettings.h"
#include "efiling_ui/sendwindow.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/secretstore.h"
#include "foundation/errors/errors.h"
#include "foundation/platform/userprompts.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/html/htmlview.h"

#include <QToolButton>
#include <QPointer>
#include <QVBoxLayout>

namespace orv {

namespace {

// Built on first use, so a setter that runs while other statics are still being initialised finds
// a constructed slot.
NewDeclarationWizard& wizard()
{
    static NewDeclarationWizard w;
    return w;
}

SendWindowRunner& sendRunner()
{
    static SendWindowRunner r;
    return r;
}

HelpTopicShower& helpShower()
{
    static HelpTopicShower h;
    return h;
}

// The stand-in help window: one page in an HTML frame.
bool showInFrame(QWidget* owner, const QString& fileName, const QString& page)
{
    auto* window = new QWidget(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Pomoc"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrame_HTML(window);
    layout->addWidget(frame);
    QObject::connect(frame->CloseButton(), &QAbstractButton::clicked, window, &QWidget::close);
    try {
        frame->OpenHTML(window, fileName, page);
    } catch (const Exception&) {
        // The window was never shown, so no close will trigger WA_DeleteOnClose; deleting it here
        // also takes its layout and frame.
        delete window;
        return false;
    }
    // A page the archive lacks leaves the view empty.
    if (frame->Viewer()->plainText().trimmed().isEmpty()) {
        delete window;
        return false;
    }
    window->resize(640, 520);
    window->show();
    return true;
}

} // namespace

void SetNewDeclarationWizard(NewDeclarationWizard w)
{
    wizard() = std::move(w);
}

bool RunNewDeclarationWizard(QWidget* owner, TNewSetList& list, TNewSetMode& mode, QStringList& linkSymbolData,
                             bool modification)
{
    if (!wizard()) {
        ShowNotAvailableYet(owner, QStringLiteral("Kreator nowego zeznania"));
        return false;
    }
    return wizard()(owner, list, mode, linkSymbolData, modification);
}

void SetHelpTopicShower(HelpTopicShower shower)
{
    helpShower() = std::move(shower);
}

bool ShowHelpTopic(QWidget* owner, const QString& fileName, const QString& page)
{
    return helpShower() ? helpShower()(owner, fileName, page) : showInFrame(owner, fileName, page);
}

void ShowNotAvailableYet(QWidget*, const QString& what)
{
    AppMessageBox(QString::fromUtf8("Funkcja „%1” nie jest jeszcze dostępna w tej wersji programu.").arg(what),
                  QStringLiteral("Informacja"), mb::Ok | mb::IconInformation);
}

void SetSendWindowRunner(SendWindowRunner runner)
{
    sendRunner() = std::move(runner);
}

bool RunSendWindowFor(QWidget* owner, const QVector<TFormulData*>& docs)
{
    if (sendRunner())
        return sendRunner()(owner, docs);
    // Loaded at each call, so a change to the gateway settings applies to the next sending without
    // a restart.
    const TGatewaySettings settings = TGatewaySettings::Load(ApliParams(), SecretStore());
    return RunSendWindow(owner, docs, settings, {});
}

} // namespace orv
