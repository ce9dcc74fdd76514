/*
 * Fills a modal about dialog from the program's version data and the configured contacts, and runs
 * a separate window that pages through hints. The dialog takes its texts once, in its constructor,
 * and its links act through small callbacks. The hint window registers itself in g_tips, so
 * ShowAdviceWindow finds an open one instead of making a second. LoadTips fills the page list and
 * opens a random page; the two paging buttons then step from the page last asked for.
 */
#include "shell_ui/about/aboutwindow.h"

#include "foundation/platform/resources.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/versioninfo.h"
#include "shell/about/aboutrules.h"
#include "shell/html/htafile.h"
#include "shell_ui/html/framehtml.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kTipsArchive = QStringLiteral("czyWiesz.hta");

// A label that runs `click` when pressed, shown as a link.
QLabel* linkLabel(const QString& text, QWidget* parent, std::function<void()> click)
{
    // The text is escaped because the label is rich text: "A & B <x>" shows as written. The "#"
    // target is a placeholder that makes linkActivated fire; `click` decides what happens.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    // With the parent as context the connection ends with it, so a callback that captured the
    // dialog cannot run once the label's page is gone.
    QObject::connect(l, &QLabel::linkActivated, parent, [click = std::move(click)] { click(); });
    return l;
}

TForm_Tips* g_tips = nullptr;

} // namespace

Tform_info::Tform_info(const TApliParams& params, QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow())
{
    setWindowTitle(QStringLiteral("O programie"));
    const TAboutContacts contacts = LoadAboutContacts(params);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("O programie"));
    auto* pl = new QVBoxLayout(page);
    const IVersionInfo info = GetVersionInfo();
    QString product = info->ProductName();
    if (product.isEmpty())
        product = QCoreApplication::applicationName();
    // The fallbacks chain: without a product version the application's version is used, and the
    // file version below falls back to whichever of the two was chosen.
    QString version = info->ProductVersion();
    if (version.isEmpty())
        version = QCoreApplication::applicationVersion();
    l_Apl = new QLabel(AboutApplicationText(product, version, info->Comments()), page);
    QFont big = l_Apl->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    l_Apl->setFont(big);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QString fileVersion = info->FileVersion();
    if (fileVersion.isEmpty())
        fileVersion = version;
    l_Version = new QLabel(AboutVersionLine(program.fileName(), fileVersion, program.lastModified().date()), page);
    pl->addWidget(l_Apl);
    pl->addWidget(l_Version);
    pl->addSpacing(12);
    l_Maker = linkLabel(contacts.maker, page, [this] {
        TPsalm psalm(this);
        psalm.exec();
    });
    pl->addWidget(l_Maker);
    if (const QString mail = contacts.supportMail; !mail.isEmpty()) {
        auto* support = new QHBoxLayout;
        support->addWidget(new QLabel(QStringLiteral("Pomoc techniczna:"), page));
        // The address is captured by value, since `contacts` is gone by the time the link is
        // pressed.
        l_Mail = linkLabel(mail, page, [mail] { SendMailTo(mail); });
        support->addWidget(l_Mail);
        support->addStretch(1);
        pl->addLayout(support);
    }
    if (!contacts.phone.isEmpty())
        pl->addWidget(new QLabel(contacts.phone, page));
    for (const QString& web : contacts.webPages) {
        QLabel* l = linkLabel(web, page, [web] { ShellOpen(web); });
        WebLabels << l;
        pl->addWidget(l);
    }
    pl->addStretch(1);

    auto* credits = new QLabel(page);
    credits->setWordWrap(true);
    credits->setText(QString::fromUtf8(
        "Program rysuje i wygładza teksty formularzy bibliotekami Qt. Dziękujemy ich autorom za udostępnienie "
        "ich na wolnej licencji."));
    auto* creditsPage = new QWidget(tabs);
    auto* cl = new QVBoxLayout(creditsPage);
    // The label was made under the first tab's page; this moves it, so it shows and is deleted
    // with its own tab.
    credits->setParent(creditsPage);
    cl->addWidget(credits);
    cl->addWidget(linkLabel(QStringLiteral("https://www.qt.io/"), creditsPage,
                            [] { ShellOpen(QStringLiteral("https://www.qt.io/")); }));
    cl->addStretch(1);
    tabs->addTab(creditsPage, QStringLiteral("Biblioteki"));
    tabs->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(480, 340);
}

TPsalm::TPsalm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral(" ..."));
    auto* layout = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(this);
    memo->setReadOnly(true);
    memo->setPlainText(QString::fromUtf8(
        "Program powstał, by zeznanie podatkowe dało się wypełnić spokojnie,\n"
        "bez pośpiechu i bez pomyłek w rachunkach.\n\n"
        "Dziękujemy wszystkim, którzy zgłaszali uwagi i pomagali go poprawiać."));
    layout->addWidget(memo);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 220);
}

TForm_Tips::TForm_Tips(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // Closing deletes the window, so it must be made with new and no pointer to it kept past a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Czy wiesz, że ... ?"));
    g_tips = this;
    auto* layout = new QVBoxLayout(this);
    m_frame = new TFrame_HTML(this);
    layout->addWidget(m_frame, 1);
    auto* row = new QHBoxLayout;
    auto* prev = new QPushButton(QString::fromUtf8("< Poprzednia strona"), this);
    auto* next = new QPushButton(QString::fromUtf8("Następna strona >"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    row->addWidget(prev);
    row->addWidget(next);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    connect(prev, &QPushButton::clicked, this, [this] { Previous(); });
    connect(next, &QPushButton::clicked, this, [this] { Next(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    if (m_frame->CloseButton())
        connect(m_frame->CloseButton(), &QAbstractButton::clicked, this, &QWidget::close);
    resize(520, 360);
}

TForm_Tips::~TForm_Tips()
{
    // A newer window may have taken the pointer over; it is cleared only while it still names this
    // one.
    if (g_tips == this)
        g_tips = nullptr;
}

TForm_Tips* TForm_Tips::Current() { return g_tips; }

// Reads the entry names from the archive bytes, lets TipPages pick the hint pages, then opens one.
// False also comes back for an archive that does not parse or yields no hint pages.
bool TForm_Tips::LoadTips()
{
    QByteArray bytes;
    if (!LoadResourceFile(kTipsArchive, bytes))
        return false;
    tHTAFile archive;
    try {
        archive.LoadFromBytes(bytes);
    } catch (...) {
        return false;
    }
    QStringList names;
    // Keeps what stands before the first "=": "a.htm=1" gives "a.htm".
    for (const QString& line : archive.HTAList())
        names << line.section(QLatin1Char('='), 0, 0);
    m_pages = TipPages(names);
    if (m_pages.isEmpty())
        return false;
    // bounded(n) yields 0 to n-1, so five pages give 0 to 4; the empty list has to be ruled out
    // first.
    ShowPage(m_pages[QRandomGenerator::global()->bounded(int(m_pages.size()))]);
    return true;
}

void TForm_Tips::ShowPage(const QString& page)
{
    // Set before opening, so that Next and Previous move on from a page that failed to open
    // instead of from the one before it.
    m_current = page;
    try {
        m_frame->OpenHTML(this, kTipsArchive, page);
    } catch (...) {
        m_frame->OpenHTMLString(this, QString::fromUtf8("<p>Nie udało się otworzyć porady.</p>"));
    }
}

void TForm_Tips::Next() { ShowPage(NextTipPage(m_pages, m_current, true)); }
void TForm_Tips::Previous() { ShowPage(NextTipPage(m_pages, m_current, false)); }

void ShowAboutBox(QWidget* owner, const TApliParams& params)
{
    Tform_info box(params, owner);
    box.exec();
}

void ShowAdviceWindow(QWidget* owner)
{
    TForm_Tips* tips = TForm_Tips::Current();
    if (!tips) {
        tips = new TForm_Tips(owner ? owner : QApplication::activeWindow());
        // Hints load only for a new window; an open one keeps its page and is merely brought
        // forward.
        tips->LoadTips();
    }
    tips->show();
    tips->raise();
}

} // namespace orv
