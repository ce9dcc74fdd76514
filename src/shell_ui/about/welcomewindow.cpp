/*
 * Shows an HTML welcome page in a dialog that deletes itself on closing. Loading reads the
 * in-memory archive, has WelcomeLoad turn its size, its marker entries and the stored check box
 * into a plan, then applies that plan to the page, the buttons and the frame. On a first loading
 * it also follows the plan's start decision: show now, show later or close. g_welcome holds the
 * open window, and both entry functions hand that one back instead of making another.
 */
#include "shell_ui/about/welcomewindow.h"

#include "foundation/containers/memoryfiles.h"
#include "foundation/settings/apliparams.h"
#include "shell/html/htafile.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/html/htmlview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kWelcomeArchive = QStringLiteral("odAutora.hta");
const QString kCheckKey = QStringLiteral("OdAutora_Check");

Tform_OdAutora* g_welcome = nullptr;
// Stays set after the window closes, so one opened later is not treated as the first loading.
bool g_loadedOnce = false;

QAbstractScrollArea* scrollArea(TFrame_HTML* frame)
{
    return qobject_cast<QAbstractScrollArea*>(frame->Viewer()->widget());
}

// The archive's entry names, empty when it does not read.
QStringList entriesOf(const QByteArray& bytes)
{
    QStringList names;
    try {
        tHTAFile archive;
        archive.LoadFromBytes(bytes);
        for (const QString& line : archive.HTAList())
            names << line.section(QLatin1Char('='), 0, 0);
    } catch (...) {
        names.clear();
    }
    return names;
}

bool hasEntry(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QWidget* defaultOwner(QWidget* owner)
{
    if (owner)
        return owner;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return nullptr;
}

} // namespace

Tform_OdAutora::Tform_OdAutora(TApliParams& params, QWidget* owner, bool firstLoading)
    : QDialog(defaultOwner(owner), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowCloseButtonHint),
      m_params(params)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Od autora"));
    g_welcome = this;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_html = new TFrame_HTML(this);
    m_html->SetNoToolbar(true);
    layout->addWidget(m_html, 1);

    m_bottom = new QWidget(this);
    auto* row = new QHBoxLayout(m_bottom);
    row->setContentsMargins(0, 0, 0, 0);
    CheckBox = new QCheckBox(QStringLiteral("Nie otwieraj tego okna przy starcie."), m_bottom);
    OppLabel = new QLabel(QStringLiteral("Dane adresowe OPP >>>"), m_bottom);
    OppLabel->setFrameShape(QFrame::Box);
    b_dalej = new QPushButton(QStringLiteral("&Dalej >"), m_bottom);
    auto* closeButton = new QPushButton(QStringLiteral("&Zamknij"), m_bottom);
    row->addWidget(CheckBox);
    row->addStretch(1);
    row->addWidget(OppLabel);
    row->addWidget(b_dalej);
    row->addWidget(closeButton);
    layout->addWidget(m_bottom);

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(b_dalej, &QPushButton::clicked, this, [this] { Next(); });
    // Any scrolling means the reader found the way down: the button goes.
    if (QAbstractScrollArea* area = scrollArea(m_html))
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, b_dalej, &QWidget::hide);
    // "cmd:close", in any case, closes before anything else looks at it.
    m_html->OnCommandLink = [this](const QString& url) { return closeLink(url); };
    m_html->OnUnhandledLink = [this](const QString& url, const QString&) { return followLink(url); };
    resize(627, 422);
    load(firstLoading);
    // Centred after load, which may have resized the window. On a free area of 1920x1040 at the
    // origin a 627x422 window goes to 959-313 and 519-210, that is 646, 309.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Tform_OdAutora::~Tform_OdAutora()
{
    // The handlers capture this dialog, while m_html, a child, is destroyed only later by the base
    // class; once cleared, they cannot call into a half-destroyed dialog.
    m_html->OnCommandLink = nullptr;
    m_html->OnUnhandledLink = nullptr;
    if (g_welcome == this)
        g_welcome = nullptr;
}

Tform_OdAutora* Tform_OdAutora::Current() { return g_welcome; }

void Tform_OdAutora::load(bool firstLoading)
{
    QByteArray own;
    bool hasOwn = false;
    if (auto buffer = GetMemFile(kWelcomeArchive)) {
        own = buffer->readAll();
        hasOwn = true;
    }
    // Below 11 bytes the archive is not unpacked and both markers count as absent; its real size
    // still goes to WelcomeLoad, and -1 stands for no archive.
    const QStringList names = hasOwn && own.size() >= 11 ? entriesOf(own) : QStringList();
    m_load = WelcomeLoad(hasOwn ? own.size() : -1, hasEntry(names, QStringLiteral("NoFrame.txt")),
                         hasEntry(names, QStringLiteral("AllVisible.txt")),
                         m_params.GetParam(kCheckKey).toBool(), firstLoading);
    if (!m_load.archive.isEmpty()) {
        try {
            m_html->OpenHTML(this, m_load.archive, m_load.page);
        } catch (...) {
            m_html->OpenHTMLString(this, QStringLiteral("<p>Nie udało się otworzyć tekstu powitania.</p>"));
        }
    }
    if (m_load.hideNext) {
        b_dalej->hide();
        b_dalej->setEnabled(false);
    }
    if (m_load.noFrame) {
        CheckBox->hide();
        m_bottom->hide();
        setWindowFlag(Qt::FramelessWindowHint, true);
        layout()->setContentsMargins(0, 0, 0, 0);
        m_html->Viewer()->setSelectable(false);
        if (QAbstractScrollArea* area = scrollArea(m_html)) {
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // A scroll bar's maximum is the part that does not fit, so adding the viewport gives
            // the whole content: maximum 200 and viewport 250 make 450, plus 6 is 456. The lower
            // limits keep a tiny page from collapsing the window.
            const int w = area->horizontalScrollBar()->maximum() + area->viewport()->width();
            const int h = area->verticalScrollBar()->maximum() + area->viewport()->height() + 6;
            resize(qMax(w, 100), qMax(h, 60));
        }
    }
    // Nothing is known about the organisations here unless the installation put their data.
    if (!GetMemFile(QStringLiteral("cele.htm")))
        OppLabel->hide();

    // Set before connecting, so restoring the stored choice does not write it back; after that
    // each toggle is stored at once.
    CheckBox->setChecked(m_params.GetParam(kCheckKey).toBool());
    connect(CheckBox, &QCheckBox::toggled, this, [this](bool on) { m_params.SetParam(kCheckKey, on); });

    if (!firstLoading)
        return;
    NoVisible = m_load.noVisible;
    QPointer<Tform_OdAutora> self(this);
    switch (m_load.start) {
    case TWelcomeLoad::ShowLater:
        QTimer::singleShot(250, this, [this] { show(); });
        break;
    case TWelcomeLoad::Close:
        // Runs from the event loop, after the constructor has returned. The window then deletes
        // itself, so the pointer StartWelcomeWindow returned may not last.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->close();
        });
        break;
    case TWelcomeLoad::Show:
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->show();
        });
        break;
    case TWelcomeLoad::None: break;
    }
}

// Scrolls by one viewport; the bar stops at its maximum, so with 300 visible and 200 left it moves
// 200. A move also hides the button through valueChanged; a page that fits leaves it in place.
void Tform_OdAutora::Next()
{
    if (QAbstractScrollArea* area = scrollArea(m_html)) {
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->value() + area->viewport()->height());
    }
}

bool Tform_OdAutora::closeLink(const QString& url)
{
    if (url.trimmed().compare(QLatin1String("cmd:close"), Qt::CaseInsensitive) != 0)
        return false;
    // Deferred so that the viewer finishes handling the click before the window, and the viewer
    // with it, is deleted.
    QTimer::singleShot(0, this, [this] { close(); });
    return true;
}

bool Tform_OdAutora::followLink(const QString& url)
{
    if (closeLink(url))
        return true;
    // Twelve characters are compared in upper case, so "odAutora.htm#top" also counts as a link to
    // the welcome page: it is swallowed and nothing opens.
    if (url.left(12).toUpper() == QLatin1String("ODAUTORA.HTM"))
        return true;
    const QString archive = GetMemFile(kWelcomeArchive) ? kWelcomeArchive : QStringLiteral("teksty.hta");
    ShowHelpTopic(this, archive, url);
    return true;
}

void Tform_OdAutora::closeEvent(QCloseEvent* e)
{
    // The flag is raised before the callback, so a close triggered from inside it cannot run it
    // again; it is never lowered, which means one call per window.
    if (!m_closing && OnCloseForm) {
        m_closing = true;
        OnCloseForm();
    }
    QDialog::closeEvent(e);
}

void Tform_OdAutora::done(int r)
{
    // Escape reaches a dialog as reject and so comes here; close() adds the close event, in which
    // OnCloseForm runs.
    QDialog::done(r);
    close();
}

Tform_OdAutora* StartWelcomeWindow(QWidget* owner, TApliParams& params)
{
    if (Tform_OdAutora* w = Tform_OdAutora::Current())
        return w;
    const bool first = !g_loadedOnce;
    auto* w = new Tform_OdAutora(params, owner, first);
    g_loadedOnce = true;
    return w;
}

// Shows the window whatever the check box says, since the start decision is skipped, and marks the
// first loading as spent.
Tform_OdAutora* ShowWelcomeWindow(QWidget* owner, TApliParams& params)
{
    Tform_OdAutora* w = Tform_OdAutora::Current();
    if (!w) {
        w = new Tform_OdAutora(params, owner, false);
        g_loadedOnce = true;
    }
    w->show();
    w->raise();
    return w;
}

} // namespace orv
