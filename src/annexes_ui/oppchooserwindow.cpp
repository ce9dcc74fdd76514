#include "annexes_ui/oppchooserwindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

namespace {

// The viewer asks the chooser for the style sheet and the pictures.
class OPPBrowser : public QTextBrowser {
public:
    OPPBrowser(TOPPChooser& chooser, QWidget* parent) : QTextBrowser(parent), m_chooser(chooser) {}

    QVariant loadResource(int type, const QUrl& name) override {
        const QString src = name.toString();
        if (type == QTextDocument::ImageResource) {
            if (auto img = m_chooser.ImageRequest(src))
                return *img;
            return {};
        }
        if (auto t = m_chooser.TextRequest(src))
            return *t;
        return {};
    }

private:
    TOPPChooser& m_chooser;
};

} // namespace

TForm_SpisOPP::TForm_SpisOPP(std::unique_ptr<TOPPChooser> chooser, QWidget* parent)
    : QDialog(parent), m_chooser(std::move(chooser)) {
    setWindowTitle(QString::fromUtf8(kOPPChooserCaption));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* bigger = new QPushButton(QStringLiteral("A+"), this);
    bigger->setToolTip(QStringLiteral("Powiększenie czcionek"));
    auto* smaller = new QPushButton(QStringLiteral("A-"), this);
    smaller->setToolTip(QStringLiteral("Pomniejszenie czcionek"));
    m_random = new QPushButton(m_chooser->RandomButtonCaption(), this);
    top->addWidget(bigger);
    top->addWidget(smaller);
    top->addWidget(m_random);
    top->addStretch();
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Szukaj:"), this));
    m_search = new QLineEdit(this);
    search->addWidget(m_search, 1);
    search->addWidget(new QLabel(QStringLiteral("(wpisz dowolne słowa)"), this));
    layout->addLayout(top);
    layout->addLayout(search);
    for (int i = 0; i < search->count(); ++i)
        if (QWidget* w = search->itemAt(i)->widget())
            m_topPanel << w;
    m_topPanel << bigger << smaller << m_random;
    if (!m_chooser->ShowTopPanel())
        HideSearchPanel();

    m_viewer = new OPPBrowser(*m_chooser, this);
    m_viewer->setOpenLinks(false);
    layout->addWidget(m_viewer, 1);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, [this] { ApplySearchNow(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_timer->start(); });
    connect(m_viewer, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url.toString()); });
    connect(bigger, &QPushButton::clicked, this, [this] { m_viewer->zoomIn(1); });
    connect(smaller, &QPushButton::clicked, this, [this] { m_viewer->zoomOut(1); });
    connect(m_random, &QPushButton::clicked, this, [this] {
        m_chooser->RandomButton();
        m_search->blockSignals(true);
        m_search->clear();
        m_search->blockSignals(false);
        m_random->setText(m_chooser->RandomButtonCaption());
        ShowPage(1);
    });
    resize(760, 560);
    ShowPage(1);
}

TForm_SpisOPP::~TForm_SpisOPP() = default;

void TForm_SpisOPP::ShowPage(int page) {
    m_page = page;
    m_viewer->setHtml(m_chooser->TextRequest(TOPPChooser::PageSource(page)).value_or(QString()));
}

void TForm_SpisOPP::HideSearchPanel()
{
    for (QWidget* w : m_topPanel)
        w->hide();
}

void TForm_SpisOPP::ApplySearchNow() {
    m_timer->stop();
    m_chooser->ApplySearch(m_search->text());
    m_random->setText(m_chooser->RandomButtonCaption());
    ShowPage(1);
}

void TForm_SpisOPP::FollowLink(const QString& target) {
    const TOPPLinkAction a = m_chooser->HotSpot(target);
    switch (a.kind) {
    case TOPPLinkAction::ShowPage: ShowPage(a.page); break;
    case TOPPLinkAction::Choose: accept(); break;
    case TOPPLinkAction::OpenWebPage: QDesktopServices::openUrl(QUrl(a.value)); break;
    case TOPPLinkAction::SendMail: QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + a.value)); break;
    case TOPPLinkAction::OpenHTA:
    case TOPPLinkAction::None: break;
    }
}

TOPPChooserWindowPrompt::TOPPChooserWindowPrompt(TMakeChooser make) : m_make(std::move(make)) {}

bool TOPPChooserWindowPrompt::ChooseOPP(QString& name, QString& krs) {
    name.clear();
    krs.clear();
    std::unique_ptr<TOPPChooser> c = m_make ? m_make() : std::make_unique<TOPPChooser>(std::make_unique<TSpisOPP>());
    if (!c)
        return false;
    TForm_SpisOPP window(std::move(c));
    if (window.exec() != QDialog::Accepted)
        return false;
    return window.Chooser().Chosen(name, krs);
}

void InstallOPPChooserWindow() {
    static TOPPChooserWindowPrompt prompt;
    SetOPPChooserPrompt(&prompt);
}

} // namespace orv
