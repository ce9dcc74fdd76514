/*
 * Builds the start panel with most of its blocks hidden, then reveals those for which there is
 * content. The constructor makes the widgets and starts Timer1; LoadLogo and LoadTexts are
 * separate calls that fill the logo and the edition page. That page and the organisation panel
 * take turns: ShowInfoTop hides the panel, and ShowSuggestedOPP does nothing while the page is up.
 * Clicks on labels come through one event filter, links of the page through InfoTopCommand.
 * Failures while loading are passed over so that the panel still opens, while those in windows the
 * user asked for are told in a message.
 */
#include "shell_ui/mainwindow/startpanel.h"

#include "annexes_ui/oppchooserwindow.h"
#include "formmodel/rules/oppchooser.h"
#include "formmodel/rules/r2014.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "shell/html/htafile.h"
#include "shell/html/htmlframemodel.h"
#include "shell_ui/help/helpwindow.h"
#include "shell_ui/html/framehtml.h"
#include "shell_ui/html/htmllabel.h"
#include "shell_ui/html/htmlview.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orv {

std::function<int(QDialog&)> RunStartPanelDialog = [](QDialog& d) { return d.exec(); };

namespace {

QStringList textLines(const QByteArray& bytes)
{
    // The two-character line end must stand first: with \r tried before it, "a\r\nb" would split
    // into "a", "" and "b" instead of two lines.
    static const QRegularExpression eol(QStringLiteral("\r\n|\r|\n"));
    return HTAEntryText(bytes).split(eol);
}

// Our own banners of the maker's other programs.
QPixmap bannerPicture(int i)
{
    static const struct {
        const char* title;
        const char* subtitle;
        QRgb colour;
    } banners[] = {
        {"Księga Dochodów", "ewidencja przychodów", 0x2e75b6}, {"Faktury", "sprzedaż i zakupy", 0x37a04b},
        {"Kadry i płace", "listy płac, ZUS", 0xc55a11},       {"Środki trwałe", "amortyzacja", 0x7030a0},
        {"Deklaracje VAT", "rejestry i JPK", 0x1f4e79},
    };
    // i must lie in 0 to 4, the rows of the table above; the loop in makeBannerRow keeps to that.
    const auto& b = banners[i];
    QPixmap pm(168, 52);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // One pixel stays free on every side of the 168 by 52 picture, which leaves room for the
    // smoothed edge.
    path.addRoundedRect(QRectF(1, 1, 166, 50), 8, 8);
    // The table's colours carry no alpha byte; the QColor constructor for QRgb ignores alpha, so
    // they are painted solid all the same.
    p.fillPath(path, QColor(b.colour));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 4, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(b.title));
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(10, 26, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(b.subtitle));
    return pm;
}

// The picture beside the suggested organisation: a heart with "1%".
QPixmap oppPicture()
{
    QPixmap pm(48, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath heart;
    heart.moveTo(24, 42);
    // The left half runs from the tip at (24, 42) up to the notch at (24, 10), and the next curve
    // returns to the tip. Its control points mirror these about x = 24: -8 and 56 are both 32
    // away, 6 and 42 both 18. Change them in pairs to keep the heart even.
    heart.cubicTo(-8, 20, 6, -6, 24, 10);
    heart.cubicTo(42, -6, 56, 20, 24, 42);
    p.fillPath(heart, QColor(0xc0, 0x20, 0x30));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 10, 48, 22), Qt::AlignCenter, QStringLiteral("1%"));
    return pm;
}

// Each window gets a new chooser with a list of its own, and takes it over through the unique_ptr,
// so nothing is shared between two openings.
std::unique_ptr<TOPPChooser> makeChooser()
{
    auto chooser = std::make_unique<TOPPChooser>(std::make_unique<TSpisOPP>());
    chooser->SetBezWyboru(true);
    return chooser;
}

void showError(const Exception& e)
{
    AppMessageBox(e.message(), QStringLiteral("Błąd !"), mb::Ok | mb::IconError);
}

} // namespace

QImage LoadLogoBitmap(const QString& f3iFile)
{
    if (!QFileInfo(f3iFile).isFile())
        return {};
    try {
        TF3IFile container(f3iFile, false);
        QByteArray data;
        QByteArray id;
        // A block that can't be read, an empty block and bytes Qt can't decode as a picture all
        // end as a null image, which SetLogo answers by hiding the logo panel.
        if (!container.LoadBlock(data, id) || data.isEmpty())
            return {};
        QImage image;
        if (!image.loadFromData(data))
            return {};
        return image;
    } catch (const std::exception&) {
        // A damaged logo only leaves the panel hidden.
        return {};
    }
}

TStartPanel::TStartPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* logoLayout = new QVBoxLayout(Panel1);
    logoLayout->setContentsMargins(2, 2, 2, 2);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    logoLayout->addWidget(Image1);
    m_logoText = new THtmlLabel(Panel1);
    m_logoText->hide();
    logoLayout->addWidget(m_logoText);
    auto* logoButtons = new QHBoxLayout;
    m_logoOk = new QPushButton(QStringLiteral("OK"), Panel1);
    m_logoContact = new QPushButton(QStringLiteral("kontakt..."), Panel1);
    m_logoOk->hide();
    m_logoContact->hide();
    logoButtons->addWidget(m_logoOk);
    logoButtons->addWidget(m_logoContact);
    logoLayout->addLayout(logoButtons);
    connect(m_logoOk, &QPushButton::clicked, Panel1, &QWidget::hide);
    connect(m_logoContact, &QPushButton::clicked, this, [this] {
        if (OnContact)
            OnContact();
    });
    Image1->hide();
    Panel1->hide();
    layout->addWidget(Panel1, 0, Qt::AlignHCenter);

    m_startPage = new TFrame_HTML(this);
    m_startPage->SetNoToolbar(true);
    m_startPage->SetNoPrint(true);
    layout->addWidget(m_startPage, 3);

    m_oppPanel = makeOPPPanel();
    layout->addWidget(m_oppPanel);

    l_InfoTop = new TFrame_HTML(this);
    l_InfoTop->setObjectName(QStringLiteral("l_InfoTop"));
    l_InfoTop->SetNoToolbar(true);
    l_InfoTop->SetNoCopy(true);
    l_InfoTop->Viewer()->setSelectable(false);
    l_InfoTop->Viewer()->setDefaultFont(QStringLiteral("Arial"), l_InfoTop->Viewer()->fontPointSize());
    l_InfoTop->hide();
    // The stretch of 2 against the start page's 3 shares out the spare height only while this page
    // is shown; hidden, it takes no room in the layout.
    layout->addWidget(l_InfoTop, 2);
    l_InfoTop->OnCommandLink = [this](const QString& url) { return InfoTopCommand(url); };
    l_InfoTop->OnUnhandledLink = [this](const QString& url, const QString& target) {
        // A page aimed at the edition page's base target opens in the help window.
        if (target.isEmpty() || target.compare(m_infoTopBaseTarget, Qt::CaseInsensitive) != 0)
            return false;
        ShowHelpTopic(window(), QStringLiteral("infoTop.hta"), url, QString());
        return true;
    };

    Panel3 = makeBannerRow();
    layout->addWidget(Panel3);

    // The timeout needs the event loop, so a caller that creates the panel and runs LoadTexts
    // straight after has the edition page and its 1% settings in place before an organisation is
    // suggested.
    Timer1.setSingleShot(true);
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, [this] { ShowSuggestedOPP(); });
    // The short delay lets the pointer slip off the row and return within 50 ms without the
    // banners flickering, since Enter stops this timer.
    Timer2.setSingleShot(true);
    Timer2.setInterval(50);
    connect(&Timer2, &QTimer::timeout, this, [this] {
        for (QLabel* b : m_banners)
            b->hide();
    });
    Timer1.start();
}

TStartPanel::~TStartPanel()
{
    // The child widgets outlive this class's members, because the QWidget destructor deletes them
    // later. The callbacks that capture this are cut first, so a late one can't reach members
    // already gone.
    Timer1.stop();
    Timer2.stop();
    l_InfoTop->OnCommandLink = nullptr;
    l_InfoTop->OnUnhandledLink = nullptr;
    OnContact = nullptr;
}

QLabel* TStartPanel::linkLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    // A QLabel has no clicked signal; eventFilter handles the click and underlines the text while
    // the pointer is over it.
    l->installEventFilter(this);
    return l;
}

QFrame* TStartPanel::makeOPPPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("p_OPP"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(panel);
    im_WybranaOPP = new QLabel(panel);
    im_WybranaOPP->setObjectName(QStringLiteral("im_WybranaOPP"));
    im_WybranaOPP->setPixmap(oppPicture());
    im_WybranaOPP->setCursor(Qt::PointingHandCursor);
    im_WybranaOPP->installEventFilter(this);
    h->addWidget(im_WybranaOPP, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Przekaż 1% podatku Organizacji Pożytku Publicznego"), panel);
    title->setStyleSheet(QStringLiteral("color: #404040;"));
    v->addWidget(title);
    l_NazwaOPP = new QLabel(panel);
    l_NazwaOPP->setObjectName(QStringLiteral("l_NazwaOPP"));
    // Cut to the width the panel gives it by fitOPPName.
    l_NazwaOPP->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Brings the label's Resize events to eventFilter, which fits the name again to each new
    // width.
    l_NazwaOPP->installEventFilter(this);
    QFont bold = l_NazwaOPP->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    l_NazwaOPP->setFont(bold);
    v->addWidget(l_NazwaOPP);
    l_InformacjeOPP = linkLabel(QStringLiteral("Więcej informacji o Organizacji Pożytku Publicznego >>"), panel);
    l_InformacjeOPP->setObjectName(QStringLiteral("l_InformacjeOPP"));
    v->addWidget(l_InformacjeOPP);
    l_SpisOpp = linkLabel(QStringLiteral("Spis wybranych Organizacji Pożytku Publicznego >>"), panel);
    l_SpisOpp->setObjectName(QStringLiteral("l_SpisOpp"));
    v->addWidget(l_SpisOpp);
    h->addLayout(v, 1);
    // Stays hidden until ShowSuggestedOPP has found a name to put in it.
    panel->hide();
    return panel;
}

QFrame* TStartPanel::makeBannerRow()
{
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("Panel3"));
    // While the banners are hidden the row is a strip to point at: the
    // start page above keeps the height its last links need.
    row->setMinimumHeight(20);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 4, 4, 4);
    m_bannerPages = LoadProgramWebPages(ApliParams()).Banners;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(row);
        b->setObjectName(QStringLiteral("Banner%1").arg(i + 1));
        b->setPixmap(bannerPicture(i));
        b->setCursor(Qt::PointingHandCursor);
        // value() gives an empty string past the end of the list, so with fewer than five pages
        // the later banners simply have no tip.
        b->setToolTip(m_bannerPages.value(i));
        b->installEventFilter(this);
        b->hide();
        h->addWidget(b);
        m_banners << b;
    }
    h->addStretch(1);
    row->installEventFilter(this);
    return row;
}

bool TStartPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Stands apart from the chain below and doesn't consume the event, so the label still handles
    // its own resize. Only clicks that open something return true; the rest goes on to the base
    // class.
    if (watched == l_NazwaOPP && type == QEvent::Resize)
        fitOPPName();
    if (watched == Panel3 && type == QEvent::Enter) {
        for (QLabel* b : m_banners)
            b->show();
        Timer2.stop();
    } else if (watched == Panel3 && type == QEvent::Leave) {
        Timer2.start();
    } else if ((watched == l_InformacjeOPP || watched == l_SpisOpp) &&
               (type == QEvent::Enter || type == QEvent::Leave)) {
        QLabel* l = watched == l_InformacjeOPP ? l_InformacjeOPP : l_SpisOpp;
        QFont f = l->font();
        f.setUnderline(type == QEvent::Enter);
        l->setFont(f);
    } else if (type == QEvent::MouseButtonRelease) {
        if (watched == l_InformacjeOPP || watched == im_WybranaOPP) {
            ShowRecommendedOPPWindow();
            return true;
        }
        if (watched == l_SpisOpp) {
            ShowOPPListWindow();
            return true;
        }
        for (int i = 0; i < m_banners.size(); ++i)
            if (watched == m_banners[i]) {
                ShellOpen(m_bannerPages.value(i));
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void TStartPanel::LoadLogo()
{
    // A missing or unreadable file gives a null image here, so calling this again also takes away
    // a logo set earlier.
    SetLogo(LoadLogoBitmap(QDir(GetAppDir()).filePath(QStringLiteral("logo.f3i"))));
}

void TStartPanel::SetLogo(const QImage& image)
{
    m_logoImage = image;
    if (image.isNull()) {
        Image1->clear();
        Image1->hide();
        Panel1->hide();
        return;
    }
    // The top left pixel stands for the logo's background. Its alpha is left out of the
    // comparison, and only exact white counts as white: 254, 255, 255 already colours the whole
    // start panel.
    const QColor corner = image.pixelColor(0, 0);
    if (corner.rgb() != QColor(Qt::white).rgb()) {
        // A coloured logo gives the panel its colour.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, corner);
        setPalette(pal);
        Panel1->setFrameShape(QFrame::NoFrame);
    }
    Image1->setPixmap(QPixmap::fromImage(image));
    // Holds the label at the picture's own size, so the layout neither crops it nor leaves a
    // border of another colour.
    Image1->setFixedSize(image.size());
    Image1->show();
    Panel1->setVisible(true);
}

void TStartPanel::SetLogoWanted(bool wanted)
{
    // A wish to show the panel isn't enough: without a picture it would stand as an empty frame.
    Panel1->setVisible(wanted && HasLogo());
}

void TStartPanel::LoadTexts()
{
    // Cleared first, so it is true only when this run finds the page in the archive. The two try
    // blocks are independent: a damaged portal archive doesn't keep the edition file from being
    // read.
    m_moreVisible = false;
    try {
        if (auto portal = GetMemFile(QStringLiteral("portal.hta"))) {
            tHTAFile archive;
            archive.LoadFromBytes(portal->data());
            m_moreVisible = archive.Contains(QStringLiteral("index_menu.html"));
            const QByteArray added = archive.Entry(QStringLiteral("dodajOPP.txt"));
            if (!added.isEmpty()) {
                // The lines are applied to a copy, which is stored only once they have all gone
                // in; an exception on the way leaves the settings as they were.
                TOPPSettings s = OPPSettings();
                ApplyAddedOPPLines(textLines(added), s);
                SetOPPSettings(s);
            }
        }
    } catch (const std::exception&) {
    }
    // Files that steer the start panel are read from the program's own
    // folder only, never from one the user can write to.
    try {
        const QFileInfo exe(ProgramFilePath());
        // Only the last suffix is dropped: "program.exe" looks for "program_html.f3i", and
        // "program.pl.exe" for "program.pl_html.f3i".
        const QString htmlFile = QDir(GetAppDir()).filePath(exe.completeBaseName() + QStringLiteral("_html.f3i"));
        if (!QFileInfo(htmlFile).isFile())
            return;
        TF3IFile container(htmlFile, false);
        QByteArray first;
        QByteArray id;
        // The blocks are read in file order, the edition page first and the welcome text second.
        // Without a usable first block the second is not looked at.
        if (!container.LoadBlock(first, id) || first.isEmpty())
            return;
        ShowInfoTop(first);
        QByteArray second;
        if (!container.Eof() && container.LoadBlock(second, id) && !second.isEmpty()) {
            QBuffer b2(&second);
            b2.open(QIODevice::ReadOnly);
            AddMemFile(QStringLiteral("odAutora.hta"), b2);
            // The text is registered whatever its length, but 10 bytes or fewer turn the welcome
            // off, and 11 leave it on. With no second block the flag keeps its value, which starts
            // as true.
            m_welcomeVisible = second.size() > 10;
        }
    } catch (const std::exception&) {
    }
}

void TStartPanel::ShowInfoTop(const QByteArray& archive)
{
    try {
        QByteArray bytes = archive;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Registered before anything is opened, because both the frame below and the help window
        // for the page's links ask for the archive by this name.
        AddMemFile(QStringLiteral("infoTop.hta"), buffer);
        tHTAFile hta;
        hta.LoadFromBytes(archive);
        TOPPSettings s = OPPSettings();
        // The KRS and INFOEx lines go into the same copy in this order and are stored together, so
        // a failure in either stores neither.
        if (hta.Contains(QStringLiteral("KRS.htm")))
            ApplyKRSLines(textLines(hta.Entry(QStringLiteral("KRS.htm"))), s);
        if (hta.Contains(QStringLiteral("INFOEx.htm")))
            ApplyINFOExLines(textLines(hta.Entry(QStringLiteral("INFOEx.htm"))), s);
        SetOPPSettings(s);
        // Kept for the OnUnhandledLink handler, which compares each link's target with it; it is
        // read before the page opens so that the first click already finds it.
        m_infoTopBaseTarget = BaseTargetOf(HTAEntryText(hta.Entry(QStringLiteral("index.html"))));
        l_InfoTop->OpenHTML(this, QStringLiteral("infoTop.hta"), QStringLiteral("index.html"));
        l_InfoTop->show();
        m_oppPanel->hide();
    } catch (const std::exception&) {
        // The organisation panel is hidden only after the page has opened, so on failure
        // ShowSuggestedOPP can still fill that place.
        l_InfoTop->hide();
    }
}

void TStartPanel::ShowSuggestedOPP()
{
    // isVisibleTo asks whether the page would show along with this panel. isVisible would be false
    // while the main window itself is still hidden, and the organisation would then appear beside
    // the page.
    if (l_InfoTop->isVisibleTo(this))
        return;
    try {
        // Comes before RecommendedOPPKRS is read, so that a number settled by this call is the one
        // looked up.
        DrawSuggestedOPP();
        const QString name = OPPNameByKRS(OPPSettings().RecommendedOPPKRS);
        if (name.isEmpty())
            return;
        m_oppName = name;
        l_NazwaOPP->setToolTip(name);
        fitOPPName();
        m_oppPanel->show();
    } catch (const std::exception&) {
    }
}

void TStartPanel::fitOPPName()
{
    // Many names run to two lines and more, which would push the start
    // page's last links behind a scroll on a small screen: one line, cut
    // short with an ellipsis where it must be.
    const int width = l_NazwaOPP->contentsRect().width();
    // Before the first layout the width can be 0; the whole name is set then, and the Resize event
    // that follows cuts it. Cutting always starts from m_oppName, so a wider panel brings back the
    // letters lost in a narrow one.
    const QString shown =
        width > 0 ? QFontMetrics(l_NazwaOPP->font()).elidedText(m_oppName, Qt::ElideRight, width) : m_oppName;
    // Setting a text makes the label ask for a new layout, so an unchanged one is left alone,
    // above all during a resize.
    if (l_NazwaOPP->text() != shown)
        l_NazwaOPP->setText(shown);
}

void TStartPanel::ShowRecommendedOPPWindow()
{
    try {
        std::unique_ptr<TOPPChooser> chooser = makeChooser();
        // Must be set before the chooser is moved into the window, since the pointer here is null
        // afterwards.
        chooser->SetWylosowanyKRS(OPPSettings().RecommendedOPPKRS);
        TForm_SpisOPP w(std::move(chooser), window());
        w.setWindowTitle(QStringLiteral("Polecana Organizacja Pożytku Publicznego"));
        w.HideSearchPanel();
        w.ShowPage(1);
        RunStartPanelDialog(w);
    } catch (const Exception& e) {
        showError(e);
    }
}

void TStartPanel::ShowOPPListWindow()
{
    try {
        TForm_SpisOPP w(makeChooser(), window());
        w.setWindowTitle(QStringLiteral("Spis wybranych OPP"));
        w.ShowPage(1);
        RunStartPanelDialog(w);
    } catch (const Exception& e) {
        showError(e);
    }
}

void TStartPanel::ShowOPPText(const QString& krs)
{
    try {
        const TSpisOPP spis;
        // A number not in the list gives a negative index; this and an organisation without an
        // archive both end quietly, with no window and no message.
        const int i = spis.IndexByKRS(krs);
        const QString hta = i < 0 ? QString() : spis.DajNazweHTA(i);
        if (hta.isEmpty())
            return;
        // The archive is registered under its own name once, and later calls for the same
        // organisation use the copy already held.
        if (!GetMemFile(hta)) {
            std::optional<QByteArray> bytes = spis.Resource(hta);
            if (!bytes)
                return;
            QBuffer b(&*bytes);
            b.open(QIODevice::ReadOnly);
            AddMemFile(hta, b);
        }
        if (TForm_HTML* w = ShowHelpTopic(window(), hta, QStringLiteral("index.html"), QString())) {
            // Qt applies a changed modality only when a window is shown, so the help window, which
            // is already open, has to be hidden and shown again.
            w->hide();
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
        }
    } catch (const Exception& e) {
        showError(e);
    }
}

bool TStartPanel::InfoTopCommand(const QString& url)
{
    const TStartPanelLink link = ClassifyStartPanelLink(url);
    switch (link.kind) {
    case TStartPanelLink::OPPText:
        ShowOPPText(link.krs);
        return true;
    case TStartPanelLink::OPPList:
        ShowOPPListWindow();
        return true;
    case TStartPanelLink::MakeOPPList: {
        tHTAFile* archive = l_InfoTop->Model().HTAFile();
        if (link.file.isEmpty() || !archive)
            return true;
        try {
            const QString page = HTAEntryText(archive->Entry(link.file));
            const TSpisOPP spis;
            QList<QPair<QString, QString>> organisations;
            for (int i = 0; i < spis.Count(); ++i)
                organisations.append({spis.DajKRSOPP(i), spis.TworzNazweOPP(i)});
            const QString made = MakeOPPListPage(page, organisations, link.count);
            // The finished page joins the archive the frame has open, which lets the viewer load
            // it by name like any other page. The leading bytes mark it as UTF-8, the encoding it
            // is written in here.
            archive->AddFromStream(QByteArray("\xEF\xBB\xBF") + made.toUtf8(), QStringLiteral("spisopp.html"));
            l_InfoTop->Viewer()->load(QStringLiteral("spisopp.html"));
        } catch (const Exception& e) {
            showError(e);
        }
        return true;
    }
    // Falls out of the switch to return false, which leaves the link to the frame's own handling.
    case TStartPanelLink::Other: break;
    }
    return false;
}

} // namespace orv
