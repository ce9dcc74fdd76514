/*
 * Runs the program settings dialog on pages that it knows just through registered factories. The
 * dialog's constructor calls the factories in order, and a page adds itself as a tab through
 * AddPage while it is being built. Apply() lets the pages write into the shared parameters, then
 * saves them, then calls OnUse, so listeners find the new values in place. Built-in pages have to
 * be registered before a dialog is created, which ShowSettingsDialog sees to; one global pointer
 * tells it whether a dialog is already open.
 */
#include "shell_ui/settings/settingsdialog.h"

#include "foundation/settings/apliparams.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace orv {

namespace {

struct Registered {
    QString name;
    TParamsPageFactory factory;
};
// The list is created on first use, so registration works even from static initialisers in other
// sources.
std::vector<Registered>& registered()
{
    static std::vector<Registered> list;
    return list;
}

TForm_ApliParams* g_current = nullptr;

const QString kStorageSection = QStringLiteral("ParamsForm\\");
const QString kTabIndex = QStringLiteral("PageControl.TabIndex");

} // namespace

void RegisterParamsPage(const QString& className, TParamsPageFactory factory)
{
    for (const auto& r : registered())
        if (r.name == className)
            return;
    registered().push_back({className, std::move(factory)});
}

TParamsPage::TParamsPage(TForm_ApliParams* dialog, const QString& className, const QString& caption)
    : QWidget(nullptr), m_dialog(dialog), m_className(className)
{
    // Without a dialog the page gets no tab, and Params() and Secrets() must not be called, as
    // they go through the pointer.
    if (dialog)
        dialog->AddPage(this, caption);
}

TApliParams& TParamsPage::Params() const { return m_dialog->Params(); }
ISecretStore& TParamsPage::Secrets() const { return m_dialog->Secrets(); }

TForm_ApliParams::TForm_ApliParams(TApliParams& params, ISecretStore& secrets, QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow()), m_params(params), m_secrets(secrets)
{
    setWindowTitle(QStringLiteral("Właściwości programu"));
    SaveStore = [](TApliParams& p) { p.Save(); };
    g_current = this;

    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_use = new QPushButton(QStringLiteral("Zastosuj"), this);
    m_cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    m_ok->setDefault(true);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_use);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_use, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The returned pointer is not needed: AddPage has recorded the page, and addTab made the tab
    // widget its owner.
    for (const auto& r : registered())
        r.factory(this);

    // The remembered tab may no longer exist, so it is checked against the page count.
    const int tab = m_params.GetValues(kStorageSection, kTabIndex).toInt();
    if (tab >= 0 && tab < m_pages->count())
        m_pages->setCurrentIndex(tab);
    resize(680, 480);
}

TForm_ApliParams::~TForm_ApliParams()
{
    if (g_current == this)
        g_current = nullptr;
}

TForm_ApliParams* TForm_ApliParams::Current() { return g_current; }

void TForm_ApliParams::AddPage(TParamsPage* page, const QString& caption)
{
    m_frames << page;
    m_pages->addTab(page, caption);
}

void TForm_ApliParams::SetStartFrame(const QString& className)
{
    for (TParamsPage* p : m_frames)
        if (p->ClassName() == className) {
            m_pages->setCurrentWidget(p);
            return;
        }
}

void TForm_ApliParams::Apply()
{
    for (TParamsPage* p : m_frames)
        p->OnUse();
    if (SaveStore)
        SaveStore(m_params);
    if (OnUse)
        OnUse(this);
}

void TForm_ApliParams::accept()
{
    // Whatever fails while storing, the user asked to close.
    try {
        Apply();
    } catch (...) {
    }
    QDialog::accept();
}

// Accept and reject both end here, so the tab is remembered after a cancel too.
void TForm_ApliParams::done(int r)
{
    m_params.SetValues(kStorageSection, kTabIndex, m_pages->currentIndex());
    QDialog::done(r);
}

bool ShowSettingsDialog(QWidget* owner, TApliParams& params, ISecretStore& secrets, const QString& startClass,
                        std::function<void(TForm_ApliParams*)> onUse)
{
    RegisterBuiltInParamsPages();
    // An open dialog keeps its own OnUse; the one passed in is dropped.
    if (TForm_ApliParams* open = TForm_ApliParams::Current()) {
        open->SetStartFrame(startClass);
        open->raise();
        open->activateWindow();
        return false;
    }
    auto dialog = std::make_unique<TForm_ApliParams>(params, secrets, owner);
    dialog->OnUse = std::move(onUse);
    if (!startClass.isEmpty())
        dialog->SetStartFrame(startClass);
    return dialog->exec() == QDialog::Accepted;
}

} // namespace orv
