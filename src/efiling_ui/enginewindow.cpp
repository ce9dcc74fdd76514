/*
 * Takes the engine's documents through three stacked pages: preview before signing, preview of the
 * signed data, and a grid that follows the sending. Podpisz has the engine's list sign the
 * documents and moves to the second page; Wyslij opens the third and starts the controller. The
 * controller is given this window and the same engine, and the window's row, button, error and
 * closing methods show its progress. When no document needs signing, the window goes straight to
 * sending. Closing has to stop the form transform and the controller before the window's own state
 * goes away.
 */
#include "efiling_ui/enginewindow.h"

#include "declxml/preview/xmltohtml.h"
#include "declxml/xsd/xsdmodel.h"
#include "efiling/soap/connectionstate.h"
#include "efiling_ui/certlist.h"
#include "efiling_ui/viewercommands.h"
#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orv {

// The steps depend on their order. The entities in the text are rewritten before < and > are
// replaced, or the "&lt;" produced here would be rewritten as well.
QString TextToHtml(const QString& text, bool protectEntities) {
    QString s = text;
    if (protectEntities) {
        s.replace(QStringLiteral("&lt;"), QStringLiteral("&#38lt;"));
        s.replace(QStringLiteral("&gt;"), QStringLiteral("&#38gt;"));
        s.replace(QStringLiteral("&nbsp;"), QStringLiteral("&#38nbsp;"));
    }
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    // Runs of spaces would collapse in HTML, so threes and then twos become hard spaces: five
    // spaces give 3 + 2. A single space stays ordinary, so lines can still wrap there.
    s.replace(QStringLiteral("   "), QStringLiteral("&nbsp;&nbsp;&nbsp;"));
    s.replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;"));
    // The pair goes before the lone \n, so a CR LF gives one break and leaves no stray \r.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    s.replace(u'\n', QStringLiteral("<br>"));
    return s;
}

namespace {

// The default covers the two kinds not listed, stCert_EDEK and stCert_UBD.
QString kindText(TSignatureType k) {
    switch (k) {
    case TSignatureType::stPIT_EDEK:
    case TSignatureType::stPIT_UBD: return QStringLiteral("Podpisano danymi XML");
    case TSignatureType::stMPO_EDEK:
    case TSignatureType::stMPO_UBD: return QStringLiteral("Podpisano danymi MPO");
    case TSignatureType::stCertZ_UBD: return QStringLiteral("Dokument zbiorczy podpisano ceryfikatem");
    case TSignatureType::stPITZ_UBD: return QStringLiteral("Dokument zbiorczy podpisano danymi XML");
    default: return QStringLiteral("Podpisano ceryfikatem");
    }
}

// Puts html in as it stands, so the caller must have escaped it.
QString yellow(const QString& html) {
    return QStringLiteral("<table border=\"0\" bgcolor=\"#FFF7D2\"><tr><td><tt>") + html + QStringLiteral("</tt></td></tr></table>");
}

} // namespace

TEngineHeader::TEngineHeader(const QString& text, QWidget* parent)
    : QWidget(parent), m_picture(QStringLiteral(":/efiling/enginehead.png")), m_text(text) {
    setFixedHeight(91);
    setObjectName(QStringLiteral("HeaderPanel"));
}

void TEngineHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawPixmap(0, 0, m_picture);
        // A wider window carries the picture's last column on to its edge.
        if (width() > m_picture.width())
            p.drawPixmap(QRect(m_picture.width(), 0, width() - m_picture.width(), height()), m_picture,
                         QRect(m_picture.width() - 1, 0, 1, m_picture.height()));
    } else {
        p.fillRect(rect(), QColor(24, 52, 98));
    }
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text keeps clear of the left 200 pixels. In a header 706 wide and 91 high it gets a box
    // of 494 by 88, centred vertically within that.
    p.drawText(rect().adjusted(200, 0, -12, -3), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

TKurtoEDeklaracje_Form::TKurtoEDeklaracje_Form(TEngine& engine, bool test, quint16 param, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_param(param) {
    setWindowTitle(QStringLiteral("Kurto: e-Deklaracje"));
    resize(706, 539);
    setMinimumSize(500, 350);
    // The controller gets this window while the widgets don't exist yet, so nothing may start
    // sending before the constructor has built the pages.
    m_controller = std::make_unique<TSendController>(engine, test, param, *this);
    auto* lay = new QVBoxLayout(this);
    auto* header = new TEngineHeader(test ? QStringLiteral("Wysyłanie do TESTOWEGO systemu e-Deklaracje")
                                          : QStringLiteral("Wysyłanie do systemu e-Deklaracje"),
                                     this);
    lay->setContentsMargins(0, 0, 0, lay->contentsMargins().bottom());
    lay->addWidget(header);
    Pages = new QStackedWidget(this);
    lay->addWidget(Pages, 1);
    // With a single document the lists are hidden but still filled, because preview takes the
    // document's index from their current item.
    const bool several = engine.List().Count() > 1;

    auto* p1 = new QWidget(Pages);
    auto* l1 = new QVBoxLayout(p1);
    auto* top1 = new QLabel(QStringLiteral("  Lista danych do podpisania:"), p1);
    lb_XML = new QListWidget(p1);
    top1->setVisible(several);
    lb_XML->setVisible(several);
    TabControl1 = new QTabBar(p1);
    TabControl1->addTab(QStringLiteral("HTML"));
    TabControl1->addTab(QStringLiteral("Formularz"));
    hv_XML = new QTextBrowser(p1);
    InstallViewerCommands(hv_XML);
    auto* podpisz = new QPushButton(QStringLiteral("Podpisz"), p1);
    podpisz->setDefault(true);
    l1->addWidget(top1);
    l1->addWidget(lb_XML);
    l1->addWidget(TabControl1);
    l1->addWidget(hv_XML, 1);
    l1->addWidget(podpisz, 0, Qt::AlignRight);
    Pages->addWidget(p1);

    auto* p2 = new QWidget(Pages);
    auto* l2 = new QVBoxLayout(p2);
    auto* top2 = new QLabel(QStringLiteral("  Lista danych podpisanych i gotowych do wysłania:"), p2);
    lb_SignedData = new QListWidget(p2);
    top2->setVisible(several);
    lb_SignedData->setVisible(several);
    hv_SignedData = new QTextBrowser(p2);
    InstallViewerCommands(hv_SignedData);
    auto* b2 = new QHBoxLayout;
    auto* cofnij = new QPushButton(QStringLiteral("Cofnij"), p2);
    auto* wyslij = new QPushButton(QStringLiteral("Wyślij"), p2);
    b2->addStretch();
    b2->addWidget(cofnij);
    b2->addWidget(wyslij);
    l2->addWidget(top2);
    l2->addWidget(lb_SignedData);
    l2->addWidget(hv_SignedData, 1);
    l2->addLayout(b2);
    Pages->addWidget(p2);

    auto* p3 = new QWidget(Pages);
    auto* l3 = new QVBoxLayout(p3);
    sg_Send = new QTableWidget(0, 5, p3);
    sg_Send->setHorizontalHeaderLabels({QStringLiteral("dane"), QStringLiteral("stan"), QStringLiteral("identyfikator"),
                                        QStringLiteral("status"), QStringLiteral("opis")});
    const int widths[] = {104, 67, 199, 44, 353};
    for (int c = 0; c < 5; ++c)
        sg_Send->setColumnWidth(c, widths[c]);
    sg_Send->horizontalHeader()->setStretchLastSection(true);
    sg_Send->verticalHeader()->hide();
    sg_Send->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_Send->setWordWrap(true);
    auto* b3 = new QHBoxLayout;
    cb_DoSkutku = new QCheckBox(QStringLiteral("&do skutku"), p3);
    cb_DoSkutku->hide();
    b_BreakResume = new QPushButton(QStringLiteral("Przerwij"), p3);
    b_Close = new QPushButton(QStringLiteral("Zamknij"), p3);
    b3->addWidget(cb_DoSkutku);
    b3->addStretch();
    b3->addWidget(b_BreakResume);
    b3->addWidget(b_Close);
    l3->addWidget(sg_Send, 1);
    l3->addLayout(b3);
    Pages->addWidget(p3);

    // Lists the documents that still go through signing. One in ds_ToSign is left out once it has
    // a real reference number; an empty one, or one starting with "?", doesn't count as real.
    for (int i = 0; i < engine.List().Count(); ++i) {
        const auto d = engine.List().Items(i);
        const auto st = d->State();
        const QString ref = d->Get().refId;
        if (st != TXMLDataState::ds_ToSign && st != TXMLDataState::ds_WhenSending)
            continue;
        if (st == TXMLDataState::ds_ToSign && !ref.isEmpty() && !ref.startsWith(u'?'))
            continue;
        const QString title = d->Get().title.isEmpty() ? QStringLiteral("XML %1").arg(i + 1) : d->Get().title;
        auto* item = new QListWidgetItem(title, lb_XML);
        // Skipped documents make rows and engine indexes differ, so each item carries its index.
        // If document 0 is skipped, row 0 holds index 1.
        item->setData(Qt::UserRole, i);
        // The clone keeps both lists in the same row order, with the same stored index; Podpisz
        // relies on this when it copies the current row across.
        lb_SignedData->addItem(item->clone());
    }
    // Connected after the lists and tabs are filled, so filling them sets off no preview.
    connect(lb_XML, &QListWidget::currentRowChanged, this, [this] { preview(0); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { preview(0); });
    connect(lb_SignedData, &QListWidget::currentRowChanged, this, [this] { preview(1); });
    connect(podpisz, &QPushButton::clicked, this, [this] { Podpisz(); });
    connect(cofnij, &QPushButton::clicked, this, [this] {
        Pages->setCurrentIndex(0);
        preview(0);
    });
    connect(wyslij, &QPushButton::clicked, this, [this] { Wyslij(); });
    // The tick is copied before the call, so a resumed run uses its current state.
    connect(b_BreakResume, &QPushButton::clicked, this, [this] {
        m_controller->DoSkutku = cb_DoSkutku->isChecked();
        m_controller->BreakOrResume();
    });
    // The button is disabled first, so a second click can't come in during the wait of up to ten
    // seconds. If sending still goes on after it, or the user broke it off, close() leads through
    // closeEvent; otherwise the window ends as accepted.
    connect(b_Close, &QPushButton::clicked, this, [this] {
        b_Close->setEnabled(false);
        m_controller->WaitForThreads(std::chrono::seconds(10));
        if (m_controller->IsSending() || m_controller->UserBreak())
            close();
        else
            done(QDialog::Accepted);
    });
    // In the other branch Wyslij is queued, so it runs from the event loop once the constructor
    // has returned.
    if (lb_XML->count() > 0) {
        lb_XML->setCurrentRow(0);
        preview(0);
    } else {
        // Nothing to sign: the documents wait for their status only.
        QMetaObject::invokeMethod(this, [this] { Wyslij(); }, Qt::QueuedConnection);
    }
}

// m_closing goes up first, so a CloseNow arriving during the shutdown does nothing. The transform
// is cancelled and waited for because its callback writes to this window. The controller is shut
// down and released here, while the window it refers to still has its widgets.
TKurtoEDeklaracje_Form::~TKurtoEDeklaracje_Form() {
    m_closing = true;
    if (FXMLToHTML) {
        FXMLToHTML->Cancel();
        FXMLToHTML->WaitForTransform();
    }
    m_controller->Shutdown();
    m_controller.reset();
}

void TKurtoEDeklaracje_Form::preview(int page) {
    QListWidget* list = page == 0 ? lb_XML : lb_SignedData;
    // Without a current item the first document of the engine is shown; an index with no document
    // leaves the page as it is.
    const int index = list->currentItem() ? list->currentItem()->data(Qt::UserRole).toInt() : 0;
    const auto d = m_engine.List().Items(index);
    if (!d)
        return;
    const QString title = d->Get().title;
    if (page == 0 && TabControl1->currentIndex() == 1) {
        // FLastXML is the key of a one-entry cache: with unchanged XML the form in FLastHTML is
        // shown again without a new transform. FLastHTML is emptied on a change, so the form of
        // another document can't appear under this one.
        if (d->Xml() != FLastXML) {
            FLastXML = d->Xml();
            FLastHTML.clear();
            if (!FXMLToHTML) {
                FXMLToHTML = std::make_unique<TXMLToHTML>();
                FXMLToHTML->SetValidateInData(true);
                FXMLToHTML->SetRemoveBlancNode(true);
                // Stored once for the lifetime of the transformer. On errors the error text takes
                // the place of the form and goes through the same cap.
                FXMLToHTML->SetOnEndTransform([this](const QByteArray& html, const QString& err, int errCount) {
                    // The form view is capped: a huge page would stall the viewer.
                    FLastHTML = errCount > 0 ? err : QString::fromUtf8(html);
                    if (FLastHTML.size() > 1000000)
                        FLastHTML = FLastHTML.left(1000000) + QStringLiteral("... Zbyt dużo danych do wyświetlenia!");
                    showForm();
                });
            }
            // An earlier run is stopped before the XML is replaced. Errors that are already known
            // after SetXML are shown at once and no transform is started; otherwise the waiting
            // text stays until the callback calls showForm.
            FXMLToHTML->Cancel();
            FXMLToHTML->SetXML(FLastXML);
            if (FXMLToHTML->ErrCount() > 0) {
                FLastHTML = FXMLToHTML->ErrTx();
            } else {
                hv_XML->setPlainText(QStringLiteral("Proszę czekać, trwa tworzenie formularza."));
                FXMLToHTML->RunTransform();
                return;
            }
        }
        showForm();
        return;
    }
    if (page == 0) {
        // The XML is indented for display; the document's own bytes stay as they are. The title is
        // escaped because it becomes part of the markup.
        hv_XML->setHtml(QStringLiteral("<html><head><title>XML do wysłania</title></head><body><h1>\"%1\"<br>Dane XML przed podpisaniem:</h1>")
                            .arg(title.toHtmlEscaped())
                        + yellow(TextToHtml(IndentXmlText(QString::fromUtf8(d->Xml())), false)) + QStringLiteral("<p></p></body></html>"));
        return;
    }
    QString h = QStringLiteral("<html><head><title>Podpisany XML do wysłania</title></head><body><h1>Podpisane dane są gotowe do wysłania.</h1>");
    // The subject is filled in by Podpisz when a certificate is picked; as long as it is empty,
    // the table is left out.
    if (!m_certSubject.isEmpty())
        h += QStringLiteral("<p>Do podpisywania użyto certyfikat wystawiony:</p><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\"><tr><th>dla:</th><th>przez:</th></tr><tr><td>")
             + TextToHtml(m_certSubject, false) + QStringLiteral("</td><td>") + TextToHtml(m_certIssuer, false) + QStringLiteral("</td></tr></table>");
    h += QStringLiteral("<p>Podgląd danych:</p><h2>") + title.toHtmlEscaped() + QStringLiteral(" - ") + kindText(d->Kind()) + QStringLiteral("</h2>");
    // The signed form carries the authorising data: it is shown to its owner here, never stored.
    h += yellow(TextToHtml(QString::fromUtf8(d->SignedData()), true));
    h += QStringLiteral("<h2>") + title.toHtmlEscaped() + QStringLiteral(" - Podpisano i zakodowano xBase64</h2>");
    QString b64 = QString::fromLatin1(d->SignedDataAsBase64());
    // Base64 has no spaces to wrap at, so breaks are inserted. The first line holds 200
    // characters. The step of 205 counts the 4 characters of the "<br>" just inserted plus 201 of
    // data, so the next break goes in at 405. A text of exactly 200 gets no break.
    for (qsizetype at = 200; at < b64.size(); at += 205)
        b64.insert(at, QStringLiteral("<br>"));
    h += yellow(b64) + QStringLiteral("<p></p></body></html>");
    hv_SignedData->setHtml(h);
}

// A transform may end after the user has gone to another tab or page. The result then stays in
// FLastHTML, and preview shows it on the way back.
void TKurtoEDeklaracje_Form::showForm() {
    if (TabControl1->currentIndex() == 1 && Pages->currentIndex() == 0)
        hv_XML->setHtml(FLastHTML);
}

bool TKurtoEDeklaracje_Form::Podpisz() {
    // The tokens are loaded and the PIN prompt is set on the first signing, once per window;
    // certificates added later stay with Podpis for the next attempt.
    if (!m_tokensLoaded) {
        m_tokensLoaded = true;
        // Without a token module the list holds the files' certificates only.
        Podpis.LoadTokens(m_engine.Settings().TokenModule);
        // The returned flag tells a cancelled prompt from an empty PIN. The QString is overwritten
        // once its bytes have been copied to pin.
        Podpis.SetPinPrompt([this](const QString& token, QByteArray& pin) {
            bool ok = false;
            QString text = QInputDialog::getText(this, QStringLiteral("Kod PIN karty"), QStringLiteral("Kod PIN karty %1:").arg(token),
                                                 QLineEdit::Password, QString(), &ok);
            pin = text.toUtf8();
            text.fill(u'\0');
            return ok;
        });
    }
    // Cleared so that an earlier pick doesn't count for this signing; the callback below sets it
    // again when a certificate is chosen.
    m_engine.List().CertIndex = -1;
    // The callback supplies the signer when SignAll asks for one. Cancelling the certificate
    // window returns a null signer, and otherwise ownership passes to SignAll. The signer works on
    // Podpis, a member of the window.
    const bool ok = m_engine.List().SignAll(
        [this]() -> std::unique_ptr<IDocumentSigner> {
            auto signer = std::make_unique<TSignDataEDeklaracje>(Podpis);
            TCertList_Form f(*signer, Podpis, this);
            if (f.exec() != QDialog::Accepted)
                return nullptr;
            // The index is set before the subject and issuer are read, since both getters take no
            // argument. The list receives the number and both names together, so they describe the
            // same certificate.
            Podpis.SetListaCertyfikatowIndex(signer->CertIndex);
            m_certSubject = Podpis.getSubject();
            m_certIssuer = Podpis.getIssuer();
            m_engine.List().CertIndex = signer->CertIndex;
            m_engine.List().CertName = m_certSubject;
            m_engine.List().Issuer = m_certIssuer;
            return signer;
        },
        m_engine.Settings());
    // On failure the first page stays open. A message appears if the list has stored an error;
    // without one the method just returns false.
    if (!ok) {
        if (const IErrorPtr e = m_engine.List().LastError())
            AppMessageBoxCaption(e->GetText(), QStringLiteral("UWAGA!"), mb::IconError);
        return false;
    }
    // With no current row, -1 becomes 0. The direct preview(1) further down is needed because an
    // unchanged row sends no signal, although the signed data is new.
    lb_SignedData->setCurrentRow(std::max(0, lb_XML->currentRow()));
    Pages->setCurrentIndex(1);
    preview(1);
    return true;
}

// The grid gets its rows before sending starts, because RowChanged drops an index beyond the row
// count. The close button stays disabled until ButtonsChanged finds no running threads.
void TKurtoEDeklaracje_Form::Wyslij() {
    Pages->setCurrentIndex(2);
    fillGrid();
    b_Close->setEnabled(false);
    m_controller->DoSkutku = cb_DoSkutku->isChecked();
    m_controller->StartSending();
}

// The grid has a row for each document in the engine, including those skipped in the signing
// lists, so here the row number is the engine's index. An empty list still gives one blank row.
void TKurtoEDeklaracje_Form::fillGrid() {
    const int n = std::max(1, m_engine.List().Count());
    sg_Send->setRowCount(n);
    for (int i = 0; i < m_engine.List().Count(); ++i)
        RowChanged(i);
}

// Fills one row again from the document's current state. Before fillGrid has run the row count is
// 0, so early calls are ignored.
void TKurtoEDeklaracje_Form::RowChanged(int index) {
    const auto d = m_engine.List().Items(index);
    if (!d || index >= sg_Send->rowCount())
        return;
    const auto s = d->Get();
    const QString title = !s.title.isEmpty() ? s.title
                          : m_engine.List().Count() == 1 ? QStringLiteral("Dane XML") : QStringLiteral("Dane XML %1").arg(index + 1);
    const QString cells[] = {title, m_controller->StateText(index), s.refId, QString::number(s.status), s.statusTxt};
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Status 200 is set in bold green and 400 or above in bold red; other values, such as 0 or
        // 300, stay plain.
        if (c == 3 && (s.status == 200 || s.status >= 400)) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(s.status == 200 ? Qt::darkGreen : Qt::red);
        }
        sg_Send->setItem(index, c, item);
    }
    sg_Send->setRowHeight(index, 35);
}

// After a stop the button turns into "Kontynuuj" and stays as long as some document isn't final.
// The "do skutku" box follows the button's visibility, unless kParamReadOnce is set, and then it
// stays hidden.
void TKurtoEDeklaracje_Form::ButtonsChanged() {
    const bool sending = m_controller->IsSending();
    if (!(m_param & kParamNoBreakButton)) {
        b_BreakResume->setText(sending ? QStringLiteral("Przerwij") : QStringLiteral("Kontynuuj"));
        b_BreakResume->setVisible(sending || !m_controller->AllFinal());
        if (!(m_param & kParamReadOnce))
            cb_DoSkutku->setVisible(b_BreakResume->isVisible());
    } else {
        b_BreakResume->hide();
    }
    b_Close->setEnabled(m_controller->RunningThreads() == 0);
}

// True asks for a retry. That takes a single error with the id kErrNoAnswer and the user's OK; a
// bad answer, a signing error or several errors at once are shown and give false.
bool TKurtoEDeklaracje_Form::ReportErrors(const QVector<IErrorPtr>& errors) {
    if (errors.size() == 1 && errors.front()->GetId() == kErrNoAnswer) {
        QString text = SystemHasNetworkConnection() ? QStringLiteral("Nie można nawiązać połączenia z serwerem. Proszę usunąć blokadę.")
                                                    : QStringLiteral("Brak połączenia z internetem. Proszę podłączyć internet.");
        if (!errors.front()->GetText().isEmpty())
            text += QStringLiteral("\nSzczegóły błędu: ") + errors.front()->GetText();
        return AppMessageBoxCaption(text, QStringLiteral("UWAGA!"), mb::IconError | mb::OkCancel) == id::Ok;
    }
    if (errors.size() == 1) {
        AppMessageBoxCaption(errors.front()->GetText(), QStringLiteral("UWAGA!"), mb::IconError);
        return false;
    }
    // Several errors share one message box, separated by blank lines, and offer no retry even when
    // each of them is kErrNoAnswer.
    QStringList texts;
    for (const IErrorPtr& e : errors)
        texts << e->GetText();
    AppMessageBoxCaption(texts.join(QStringLiteral("\n\n")), QStringLiteral("UWAGA! Wystąpiły następujące błędy:"), mb::IconError);
    return false;
}

// m_closing lets this run once and keeps it out of a closing already under way. The result is
// Accepted on the sending page unless the user broke off.
void TKurtoEDeklaracje_Form::CloseNow() {
    if (m_closing)
        return;
    m_closing = true;
    done(Pages->currentIndex() == 2 && !m_controller->UserBreak() ? QDialog::Accepted : QDialog::Rejected);
}

// While sending goes on, the event is ignored whatever the answer, so the window stays up; the
// controller is told the answer and deals with the break. Otherwise the controller is shut down
// before the dialog closes.
void TKurtoEDeklaracje_Form::closeEvent(QCloseEvent* e) {
    if (m_controller->IsSending()) {
        const bool yes = AppMessageBoxCaption(QStringLiteral("Czy przerwać wysyłanie?"), QStringLiteral("UWAGA!"), mb::IconQuestion | mb::YesNo) == id::Yes;
        m_controller->CloseQuery(yes);
        e->ignore();
        return;
    }
    m_controller->Shutdown();
    if (!m_closing) {
        m_closing = true;
        setResult(Pages->currentIndex() == 2 && !m_controller->UserBreak() ? QDialog::Accepted : QDialog::Rejected);
    }
    QDialog::closeEvent(e);
}

// Blocks until the window is closed, and the form's destructor stops the controller before this
// returns. The engine is held by reference and has to live that long.
bool TEngineWindowRunner::ShowWizardNew(TEngine& engine, bool test, quint16 param) {
    TKurtoEDeklaracje_Form f(engine, test, param, m_owner);
    return f.exec() == QDialog::Accepted;
}

} // namespace orv
