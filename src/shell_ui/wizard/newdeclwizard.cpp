/*
 * Builds the wizard window and runs it modally for its caller. Clicks on tabs, home-page links and
 * page controls change Logic first; SyncPage then makes the current tab and the page form match
 * the logic's active page, and refresh copies the logic's state into that form. At most one page
 * form exists at a time, while the home page is built once and stays. ShowNewDeclarationWizard
 * feeds the modes in before the window runs and reads them back after it was accepted. Help
 * requests go to the host's functions and end in a "not available" text when none shows anything.
 */
#include "shell_ui/wizard/newdeclwizard.h"

#include "formmodel/layout/formutils.h"
#include "foundation/containers/memoryfiles.h"
#include "shell/html/htafile.h"
#include "shell/html/helpfile.h"
#include "shell/html/htmlframemodel.h"
#include "shell_ui/html/htmlview.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/waitcursor.h"
#include "import_ui/pickers/taxpayerpicker.h"
#include "shell_ui/controls/smallcontrols.h"
#include "shell_ui/wizard/pageform.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

// The result is compared with QDialog::Accepted, so a replacement must return that value for the
// caller to receive the new documents and modes.
std::function<int(Tform_New2014&)> RunNewDeclarationDialog = [](Tform_New2014& w) { return w.exec(); };

namespace {

// The position in this table is the tab number. It must follow the order of the captions in the
// constructor, because pageChanged reads it from tab to page and tabOf from page to tab.
constexpr TWizardPage kTabPages[] = {TWizardPage::Home, TWizardPage::Podatnik, TWizardPage::Samotna,
                                     TWizardPage::MalzonkowieR, TWizardPage::MalzonkowieO};

int tabOf(TWizardPage page)
{
    for (int i = 0; i < 5; ++i)
        if (kTabPages[i] == page)
            return i;
    // A page missing from the table falls back to tab 0, the home page.
    return 0;
}

// A home-page link: bold while the pointer is over it.
class TLinkLabel : public QLabel {
public:
    TLinkLabel(const QString& text, std::function<void()> action, QWidget* parent)
        : QLabel(text, parent), m_action(std::move(action))
    {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QLabel { color: #1f4f8f; padding: 2px 0; }"));
    }

protected:
    void enterEvent(QEnterEvent*) override { bold(true); }
    void leaveEvent(QEvent*) override { bold(false); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_action)
            m_action();
    }

private:
    void bold(bool on)
    {
        // Works on a copy of the current font, so the larger size that buildHome gives the main
        // links survives the switch to bold and back.
        QFont f = font();
        f.setBold(on);
        setFont(f);
    }
    std::function<void()> m_action;
};

} // namespace

Tform_New2014::Tform_New2014(const TNewDeclarationHost& host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Tworzenie rozliczenia"));
    resize(880, 720);
    // The designed size, the height cut to the screen, is the window's
    // least height and its only width.
    if (QScreen* s = QGuiApplication::primaryScreen())
        resize(width(), qMin(height(), s->availableGeometry().height()));
    // Taken after the cut to the screen: with 680 pixels available the least height is 680, not
    // 720, so the window can still fit.
    setMinimumHeight(height());
    setFixedWidth(width());
    // Set on the window itself, this number is the last one HelpContextOf meets, used when no
    // control on the way up carries its own.
    setProperty(kHelpContextProperty, WindowHelpContext(QStringLiteral("Tform_New2014")));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Rozliczenie PIT za rok 2014"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() + 3);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #1c3d66;"));
    top->addWidget(title);
    top->addStretch(1);
    b_OK = new QPushButton(QStringLiteral("Twórz"), this);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_OK->setMinimumWidth(100);
    b_Cancel->setMinimumWidth(100);
    b_OK->setDefault(true);
    top->addWidget(b_OK);
    top->addWidget(b_Cancel);
    v->addLayout(top);
    PageControl1 = new QTabWidget(this);
    const QString captions[] = {QStringLiteral("&?"), QStringLiteral("&Podatnika"),
                                QStringLiteral("Osoby samotnie &wychowującej dziecko"), QStringLiteral("Małżonków R&AZEM"),
                                QStringLiteral("Małżonków O&SOBNO")};
    // The four areas after the first stay empty here; SyncPage puts a page form into one of them
    // when its page becomes active.
    for (int i = 0; i < 5; ++i) {
        m_scroll[i] = new QScrollArea(PageControl1);
        m_scroll[i]->setWidgetResizable(true);
        m_scroll[i]->setFrameShape(QFrame::NoFrame);
        PageControl1->addTab(m_scroll[i], captions[i]);
    }
    m_scroll[0]->setWidget(buildHome());
    v->addWidget(PageControl1, 1);
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged and would run pageChanged in the middle of construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tform_New2014::pageChanged);
    connect(b_OK, &QPushButton::clicked, this, &Tform_New2014::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The page switch waits for the event loop, so the logic call that raised the request has
    // returned before SyncPage deletes the form it may have come from. With this as the timer's
    // context, nothing runs if the window is gone by then.
    Logic.OnSingleTaxpayerRequest = [this] {
        QTimer::singleShot(0, this, [this] {
            Logic.ActivatePage(TWizardPage::Podatnik);
            SyncPage();
        });
    };
}

Tform_New2014::~Tform_New2014() = default;

// The cursor is drawn on the first call and then reused. It needs a running GUI application, since
// a QPixmap cannot be made without one.
const QCursor& CatDragCopyCursor()
{
    // Our own picture: the arrow with a small "+" box below it.
    static const QCursor cursor = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QPolygonF arrow({QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(8, 20), QPointF(11, 19),
                               QPointF(8, 12), QPointF(13, 12)});
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14.5, 18.5, 11, 11));
        p.drawLine(QPointF(20, 21), QPointF(20, 27));
        p.drawLine(QPointF(17, 24), QPointF(23, 24));
        // The hot spot (1, 1) is the tip of the arrow, the first point of the polygon.
        return QCursor(pm, 1, 1);
    }();
    return cursor;
}

QFrame* Tform_New2014::buildPodatnikMalzonek(QWidget* parent)
{
    // Designed on the home page, kept hidden; its buttons do nothing.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("TFrame_PodatnikMalzonek"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral(" Wybrany podatnik i małżonek:"), frame), 0, 0, 1, 3);
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        const char* clearName;
        const char* clearHint;
        const char* label;
    } rows[] = {
        {"b_dane1", "podatni&k >", "Wybór danych podatnika (lub męża w osobnym rozliczeniu małżeństwa)", "b_Clear1",
         "Usuwa powiązanie z danymi podatnika (męża)", "l_p"},
        {"b_dane2", "&małżonek >", "Wybór danych małżonka (lub żony w osobnym rozliczeniu małżeństwa)", "b_Clear2",
         "Usuwa powiązanie z danymi małżonka (żony)", "l_m"},
    };
    // Row 0 holds the heading across three columns, so the entries go to grid rows 1 and 2.
    // Captions and hints contain Polish letters and are read as UTF-8; the object names are plain
    // ASCII.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(rows[i].caption), frame);
        b->setObjectName(QString::fromLatin1(rows[i].name));
        b->setToolTip(QString::fromUtf8(rows[i].hint));
        auto* l = new QLabel(QStringLiteral("-"), frame);
        l->setObjectName(QString::fromLatin1(rows[i].label));
        auto* c = new QPushButton(QStringLiteral("X"), frame);
        c->setObjectName(QString::fromLatin1(rows[i].clearName));
        c->setToolTip(QString::fromUtf8(rows[i].clearHint));
        grid->addWidget(b, i + 1, 0);
        grid->addWidget(l, i + 1, 1);
        grid->addWidget(c, i + 1, 2);
    }
    frame->hide();
    return frame;
}

// Links go into the left column, the optional accounting and portal panels into the right one. The
// widget is made without a parent; the scroll area that receives it in the constructor takes
// ownership. m_host must already be set, as it decides which panels appear.
QWidget* Tform_New2014::buildHome()
{
    auto* home = new QWidget;
    home->setObjectName(QStringLiteral("Tab_home"));
    // The selector names this one object, so the white background is not inherited by the group
    // box and other child widgets.
    home->setStyleSheet(QStringLiteral("#Tab_home { background: white; }"));
    auto* h = new QHBoxLayout(home);
    h->setContentsMargins(16, 14, 16, 14);
    h->setSpacing(18);
    auto* left = new QVBoxLayout;
    auto* head = new QLabel(QStringLiteral("Wybierz sposób rozliczenia:"), home);
    QFont hf = head->font();
    hf.setPointSizeF(hf.pointSizeF() + 2);
    hf.setBold(true);
    head->setFont(hf);
    head->setStyleSheet(QStringLiteral("color: #1c3d66; padding-bottom: 6px;"));
    left->addWidget(head);
    // Adds a link to the left column in call order and returns the label, so that a caller can
    // still set a tool tip on it.
    auto link = [home, left](const QString& text, std::function<void()> action, bool big) {
        auto* l = new TLinkLabel(text, std::move(action), home);
        if (big) {
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() + 1);
            l->setFont(f);
        }
        l->setWordWrap(true);
        left->addWidget(l);
        return l;
    };
    // The numbers passed to homeLink stand for ways of filing, not tabs: 2 and 3 open the same
    // page.
    link(QStringLiteral("Sam podatnik,"), [this] { homeLink(0); }, true);
    link(QStringLiteral("Osoba samotnie wychowująca dziecko,"), [this] { homeLink(1); }, true);
    link(QStringLiteral("Małżonkowie razem,"), [this] { homeLink(2); }, true);
    link(QStringLiteral("Wdowa / wdowiec - rozliczenie wspólne\nze zmarłym małżonkiem,"), [this] { homeLink(3); },
         true);
    auto* note = new QLabel(QStringLiteral("Małżonek zmarł w trakcie lub po roku podatkowym."), home);
    note->setStyleSheet(QStringLiteral("color: #6b7785; font-style: italic; padding-left: 12px;"));
    left->addWidget(note);
    link(QStringLiteral("Małżonkowie osobno,"), [this] { homeLink(4); }, true);
    left->addSpacing(14);
    auto* helpHead = new QLabel(QStringLiteral("Pomoc w wyborze:"), home);
    helpHead->setStyleSheet(QStringLiteral("font-weight: bold; color: #1c3d66;"));
    left->addWidget(helpHead);
    link(QStringLiteral("Jaki formularz wybrać?"), [this] { showHelp(QStringLiteral("teksty.hta"), QStringLiteral("jakiform.htm")); },
         false)
        ->setToolTip(QStringLiteral("Kliknij, aby otworzyć"));
    link(QStringLiteral("Kto może rozliczyć dochody jako osoba samotnie wychowująca dziecko?"),
         [this] { showHelp(QStringLiteral("teksty.hta"), QStringLiteral("samotnie.htm")); }, false);
    link(QStringLiteral("Kto może rozliczyć dochody wspólnie z małżonkiem?"),
         [this] { showHelp(QStringLiteral("teksty.hta"), QStringLiteral("razem.htm")); }, false);
    link(QStringLiteral("O rozliczaniu dochodów uzyskanych za granicą"),
         [this] { showHelp(QStringLiteral("teksty.hta"), QStringLiteral("zagranica.html")); }, false);
    link(QStringLiteral("Tabela umów z państwami o unikaniu podwójnego opodatkowania"),
         [this] { OpenUpoAgreementHelp(2014); }, false);
    link(QStringLiteral("Tabela umów o wymianie informacji w sprawach podatkowych"),
         [this] { showHelp(QStringLiteral("UmowyOWI2014.hta"), QStringLiteral("index.html")); }, false);
    link(QStringLiteral("Ujednolicony tekst ustawy o podatku dochodowym od osób fizycznych"),
         [this] { showHelp(QStringLiteral("pdof2014.hta"), QStringLiteral("index.html")); }, false);
    link(QStringLiteral("Ujednolicony tekst ustawy o zryczałtowanym podatku dochodowym"),
         [this] { showHelp(QStringLiteral("zpd2014.hta"), QStringLiteral("index.html")); }, false);
    left->addStretch(1);
    PodatnikMalzonek = buildPodatnikMalzonek(home);
    left->addWidget(PodatnikMalzonek);
    h->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    // Without a data folder p_KT stays null, so code using it must check first.
    if (!m_host.AccountingDataDir.isEmpty()) {
        auto* box = new QGroupBox(QStringLiteral(" Import danych z programu KANTOREK ORV"), home);
        auto* bl = new QVBoxLayout(box);
        p_KT = new TFrame_KTDataSelect(m_host.AccountingDataDir, box);
        // The panel's own number is nearer to its controls than the window's, so F1 inside the
        // panel opens the panel's page.
        p_KT->setProperty(kHelpContextProperty, kAccountingPanelHelpContext);
        p_KT->Rok = 2014;
        bl->addWidget(p_KT);
        right->addWidget(box);
    }
    QByteArray portal;
    // A host function, when given, has the last word: if it returns nothing, the panel is left out
    // and the in-memory copy is not tried.
    if (m_host.PortalArchive) {
        portal = m_host.PortalArchive();
    } else if (auto f = GetMemFile(QStringLiteral("portal.hta"))) {
        portal = f->data();
    }
    if (!portal.isEmpty()) {
        PortalHTA = std::make_unique<tHTAFile>();
        PortalHTA->SetFileName(QStringLiteral("portal.hta"));
        try {
            PortalHTA->LoadFromBytes(portal);
        } catch (const std::exception&) {
            PortalHTA.reset(); // a damaged portal only hides the panel
        }
    }
    // An archive that failed to load was reset above, so it is skipped here like an absent one,
    // and h_portal stays null.
    if (PortalHTA && PortalHTA->Contains(QStringLiteral("index.html"))) {
        h_portal = CreateHtmlView(home);
        h_portal->widget()->setObjectName(QStringLiteral("h_portal"));
        h_portal->widget()->setStyleSheet(QStringLiteral("background: white;"));
        h_portal->setSelectable(false);
        // Its pages come from the archive and are not the program's own:
        // they never run a command.
        h_portal->setSourceHandler([this](const QString& address, bool* own) {
            if (own)
                *own = false;
            return PortalHTA->Entry(address);
        });
        h_portal->setLinkHandler([this](const QString& url, const QString& target) {
            portalLink(url, target);
            return true;
        });
        // Links aimed at the page's base target open in the help window.
        m_portalBaseTarget = BaseTargetOf(QString::fromLatin1(PortalHTA->Entry(QStringLiteral("index.html"))));
        h_portal->load(QStringLiteral("index.html"));
        h_portal->clearHistory();
        right->addWidget(h_portal->widget(), 1);
    }
    right->addStretch(1);
    h->addLayout(right, 2);
    return home;
}

// Decides where a portal link opens. The order matters: web and mail links are recognised first
// whatever their target, then links aimed at the base target go to the help window, and the
// remaining ones replace the page in the panel.
void Tform_New2014::portalLink(const QString& link, const QString& target)
{
    if (link.left(7).compare(QLatin1String("HTTP://"), Qt::CaseInsensitive) == 0) {
        ShellOpen(link);
    } else if (link.left(7).compare(QLatin1String("MAILTO:"), Qt::CaseInsensitive) == 0) {
        // "MAILTO:" is seven characters long, so mid(7) leaves what follows the scheme.
        SendMailTo(link.mid(7));
    } else if (!target.isEmpty() && target.compare(m_portalBaseTarget, Qt::CaseInsensitive) == 0) {
        // The check for an empty target comes first because a page without a base target would
        // otherwise match links that name none, and these would leave the panel.
        showHelp(QStringLiteral("portal.hta"), link);
    } else if (h_portal) {
        h_portal->load(link);
    }
}

void Tform_New2014::homeLink(int which)
{
    switch (which) {
    case 0: Logic.ActivatePage(TWizardPage::Podatnik); break;
    case 1: Logic.ActivatePage(TWizardPage::Samotna); break;
    case 2:
    case 3:
        // Both joint filings share this page and differ only in the 6a tick: 3, the widowed case,
        // sets it and 2 clears it, so a tick from an earlier choice does not linger.
        Logic.ActivatePage(TWizardPage::MalzonkowieR);
        Logic.SetTick6a(which == 3);
        break;
    default:
        Logic.ActivatePage(TWizardPage::MalzonkowieO);
        Logic.SetTickSeparacja(false);
        break;
    }
    // The calls above changed only the logic; this brings the tab, the form and its check boxes
    // into line.
    SyncPage();
}

namespace {

// A help that could not be shown, or failed, ends in the "not available" text.
void showOrTellNotAvailable(const std::function<bool()>& show)
{
    // Stays false when the function is empty, returns false or throws, so these three cases end in
    // the same message and no exception leaves an event handler.
    bool shown = false;
    try {
        shown = show && show();
    } catch (...) {
        shown = false;
    }
    if (!shown)
        ShowTextNotAvailable();
}

} // namespace

void Tform_New2014::showHelp(const QString& container, const QString& page)
{
    // The host function is tested before the call because the host may leave it empty; that counts
    // as not shown. Capturing by reference is fine, as the lambda runs before this method returns.
    showOrTellNotAvailable([&] { return m_host.ShowHelpTopic && m_host.ShowHelpTopic(this, container, page); });
}

// Climbs from the widget through its parents and returns the first positive number. A property
// that was never set reads as 0, so the search simply goes on upwards; a null widget gives 0 at
// once.
int HelpContextOf(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const int n = w->property(kHelpContextProperty).toInt();
        if (n > 0)
            return n;
    }
    return 0;
}

void Tform_New2014::ShowContextHelp(const QWidget* from)
{
    // No widget may hold the focus when F1 is pressed; the window's own number is used then.
    const int context = HelpContextOf(from ? from : this);
    if (context <= 0) {
        ShowTextNotAvailable();
        return;
    }
    // For the accounting panel, number 1043 gives the page "1043.htm".
    showHelp(QStringLiteral("pomoc.hta"), QStringLiteral("%1.htm").arg(context));
}

void Tform_New2014::keyPressEvent(QKeyEvent* e)
{
    // F1 together with a modifier such as Shift is left to QDialog.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        ShowContextHelp(QApplication::focusWidget());
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tform_New2014::OpenHelpToDoc2(const QString& symbol, const QString& helpIndexFileName)
{
    showOrTellNotAvailable(
        [&] { return m_host.OpenHelpToDoc2 && m_host.OpenHelpToDoc2(this, symbol, helpIndexFileName); });
}

void Tform_New2014::OpenUpoAgreementHelp(int year)
{
    // The table opened below belongs to 2014, so another year gets the "not available" text
    // instead of the wrong table.
    if (year != 2014) {
        ShowTextNotAvailable();
        return;
    }
    showHelp(QStringLiteral("UmowyUPO2014.hta"), QStringLiteral("indexUPO.html"));
}

void Tform_New2014::openHelpToDoc(const QString& symbol)
{
    showOrTellNotAvailable([&] { return m_host.OpenHelpToDoc && m_host.OpenHelpToDoc(this, symbol); });
}

void Tform_New2014::pageChanged(int index)
{
    // SyncPage changes the tab itself, which emits currentChanged and lands here; the flag stops
    // that from activating the page again and starting a nested sync. The range check also covers
    // -1, which QTabWidget reports when it has no current tab.
    if (m_syncing || index < 0 || index > 4)
        return;
    Logic.ActivatePage(kTabPages[index]);
    SyncPage();
}

// Brings the window into line with Logic.ActivePage(): selects the tab, drops a form built for
// another page, builds the new one and refreshes it. Call it after each change of the active page.
// It may delete the current form, so a handler called from that form must not run it directly.
void Tform_New2014::SyncPage()
{
    m_syncing = true;
    const TWizardPage page = Logic.ActivePage();
    PageControl1->setCurrentIndex(tabOf(page));
    if (m_form && m_form->Page() != page) {
        // Starts at 1 because area 0 holds the home page, which is kept. takeWidget gives
        // ownership back to the caller, so the delete is needed to free the form.
        for (int i = 1; i < 5; ++i)
            if (m_scroll[i]->widget() == m_form)
                delete m_scroll[i]->takeWidget();
        // The pointer must be cleared here: the next block builds a form only when it is null, and
        // refresh would otherwise reach a deleted object.
        m_form = nullptr;
    }
    if (!m_form && page != TWizardPage::Home) {
        WaitCursor wait;
        m_form = new TWizardPageForm(page);
        // The click goes to the logic first and the form is redrawn from the result. The focus
        // then moves to the editor the logic asks for; a name with no editor on this form yields
        // null and the focus stays.
        m_form->OnChoice = [this](const QString& name) {
            Logic.Click(name);
            refresh();
            if (QSpinBox* e = m_form->Editors.value(Logic.FocusRequest()))
                e->setFocus();
        };
        m_form->OnCount = [this](const QString& editor, int value) {
            Logic.SetCount(editor, value);
            refresh();
        };
        m_form->OnLayout = [this](const QString& chooser, int line) {
            Logic.SetLayout(chooser, line);
            refresh();
        };
        m_form->OnHelpToDoc = [this](const QString& symbol) { openHelpToDoc(symbol); };
        m_form->OnZap3Help = [this] { showHelp(QStringLiteral("teksty.hta"), QStringLiteral("ZAP-3.htm")); };
        // Deferred because SyncPage deletes the very form whose callback is running; by the time
        // the timer fires, that callback has returned.
        m_form->OnSingleTaxpayerPage = [this] {
            QTimer::singleShot(0, this, [this] {
                Logic.ActivatePage(TWizardPage::Podatnik);
                SyncPage();
            });
        };
        m_form->OnSpouseTabChanged = [this] { refresh(); };
        // Not each page has these two boxes, hence the null checks. Ticking 6a is just stored,
        // while the separation box also redraws the page.
        if (m_form->cb_6a)
            connect(m_form->cb_6a, &QCheckBox::toggled, this, [this](bool on) { Logic.SetTick6a(on); });
        if (m_form->cb_Separacja)
            connect(m_form->cb_Separacja, &QCheckBox::toggled, this, [this](bool on) {
                Logic.SetTickSeparacja(on);
                refresh();
            });
        // The scroll area owns the form from here on; m_form merely points to it.
        m_scroll[tabOf(page)]->setWidget(m_form);
        // The separate page scrolls inside each spouse's tab.
        m_scroll[tabOf(page)]->setVerticalScrollBarPolicy(page == TWizardPage::MalzonkowieO ? Qt::ScrollBarAlwaysOff
                                                                                          : Qt::ScrollBarAsNeeded);
    }
    m_syncing = false;
    refresh();
}

// Copies the logic's state into the form, never the other way. It does nothing while the home page
// is shown, as there is no form then, or when the logic has no page state.
void Tform_New2014::refresh()
{
    if (!m_form || !Logic.PageState())
        return;
    m_form->Refresh(*Logic.PageState());
    if (m_form->cb_6a) {
        // setChecked emits toggled when the value changes. Blocking it keeps a redraw from writing
        // back to the logic and, for the separation box below, from calling refresh again.
        const QSignalBlocker block(m_form->cb_6a);
        m_form->cb_6a->setChecked(Logic.Tick6a());
    }
    if (m_form->cb_Separacja) {
        const QSignalBlocker block(m_form->cb_Separacja);
        m_form->cb_Separacja->setChecked(Logic.TickSeparacja());
    }
}

void Tform_New2014::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QScreen* s = screen()) {
        const QRect work = s->availableGeometry();
        QRect g = geometry();
        if (g.width() > work.width()) {
            // setLeft moves just the left edge and thereby changes the width, so setWidth has to
            // come after it.
            g.setLeft(work.left());
            g.setWidth(work.width());
            // The constructor fixed the width, and setGeometry cannot go below that, so the limit
            // is lowered first. The least height below is treated alike: with 680 pixels
            // available, a 720 high window gets 680 for both.
            setFixedWidth(work.width());
        }
        if (g.height() > work.height()) {
            g.setTop(work.top());
            g.setHeight(work.height());
            setMinimumHeight(work.height());
        }
        if (g != geometry()) {
            setGeometry(g);
            // Runs from the event loop, after the new geometry was applied, and returns the five
            // scroll areas to their top left corner.
            QTimer::singleShot(0, this, [this] {
                for (QScrollArea* a : m_scroll) {
                    a->horizontalScrollBar()->setValue(0);
                    a->verticalScrollBar()->setValue(0);
                }
            });
        }
    }
    // Done on each showing, not once; the refresh after it shows whatever state the call leaves.
    Logic.ButtonClicked(nullptr);
    refresh();
}

// Replaces the dialog's own acceptance: the window closes only if the logic agrees. On false it
// stays open, and the refresh after the attempt shows the state the logic was left in.
void Tform_New2014::accept()
{
    refresh();
    bool ok = false;
    {
        // The inner block ends the wait cursor's life before the page is redrawn and the dialog
        // closes.
        WaitCursor wait;
        ok = Logic.Accept();
    }
    refresh();
    if (ok)
        QDialog::accept();
}

bool ShowNewDeclarationWizard(QWidget* owner, TDocumentList& docs, bool modification, bool& podatnika, bool& wspolne,
                              bool& wspolneWdow, bool& samotne, bool& malzonkow, bool& separacja,
                              QStringList* ktData, const TNewDeclarationHost& host)
{
    // Declared outside the block, so the wizard outlives the wait cursor, which covers the
    // building and not the time the user spends in the window.
    std::unique_ptr<Tform_New2014> w;
    {
        WaitCursor wait;
        w = std::make_unique<Tform_New2014>(host, owner);
        w->setWindowTitle(modification ? QStringLiteral("Modyfikacja: Dołącz lub usuń załączniki!")
                                       : QStringLiteral("Wybierz zeznanie i załączniki do nowego zestawu!"));
        // A new set starts without the caller's documents; their list is copied in only for a
        // modification, before the modes are set.
        w->Logic.Modyfikacja = modification;
        if (modification)
            w->Logic.DocumentList().Assign(docs);
        TNewDeclarationLogic& l = w->Logic;
        // Only modes that are true are handed over; a false one leaves the logic as it stands.
        if (wspolne)
            l.SetWspolne(true);
        if (wspolneWdow)
            l.SetWspolneWdow(true);
        if (samotne)
            l.SetSamotne(true);
        if (malzonkow)
            l.SetMalzonkow(true);
        if (separacja)
            l.SetSeparacja(true);
        if (podatnika)
            l.SetPodatnika(true);
        l.SetBtns();
        // Comes after the modes, so that the first page shown is the one the logic chose from
        // them.
        w->SyncPage();
    }
    const bool ok = RunNewDeclarationDialog(*w) == QDialog::Accepted;
    // After a cancel the caller's documents and six modes keep their old values.
    if (ok) {
        docs.Assign(w->Logic.DocumentList());
        wspolne = w->Logic.Wspolne();
        wspolneWdow = w->Logic.WspolneWdow();
        samotne = w->Logic.Samotne();
        malzonkow = w->Logic.Malzonkow();
        separacja = w->Logic.Separacja();
        podatnika = w->Logic.Podatnika();
    }
    // Unlike the documents and modes, this list is replaced after a cancel too, so a caller must
    // look at the returned value before using it.
    if (ktData) {
        ktData->clear();
        *ktData = PickedAccountingData();
    }
    return ok;
}

} // namespace orv
