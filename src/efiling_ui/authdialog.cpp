/*
 * Asks how a return goes out: with a qualified signature, or without one on the strength of an
 * amount from last year's return. Typed amounts pass through normalise, and sending without a
 * signature has to get past ValidKwota before the dialog is accepted. Kwota then turns the text
 * into money and relies on it being in that checked form. Ask wraps this in a modal call and
 * returns the choice, or nothing when the user cancels.
 */
#include "efiling_ui/authdialog.h"

#include "efiling/sendflow/previousamounts.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/formatsettings.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orv {

TEditPodpis_Form::TEditPodpis_Form(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Wysyłanie zeznania"));
    auto* lay = new QVBoxLayout(this);
    auto* g1 = new QGroupBox(QStringLiteral(" Wyślij z podpisem kwalifikowanym "), this);
    auto* g1l = new QVBoxLayout(g1);
    auto* withSig = new QPushButton(QStringLiteral("&Wyślij z podpisem >>"), g1);
    g1l->addWidget(withSig);
    auto* g2 = new QGroupBox(QStringLiteral(" Wyślij bez podpisu "), this);
    auto* g2l = new QVBoxLayout(g2);
    g2l->addWidget(new QLabel(QStringLiteral("Kwota z zeszłorocznego zeznania:"), g2));
    e_Kwota = new QLineEdit(g2);
    e_Kwota->setObjectName(QStringLiteral("e_Kwota"));
    // Digits and one decimal separator only: a minus sign or a letter is refused.
    e_Kwota->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 \\x00A0]*([.,][0-9]{0,2})?")), e_Kwota));
    // textEdited fires for the user's edits but not for setText, so the setText inside normalise
    // doesn't call it again.
    connect(e_Kwota, &QLineEdit::textEdited, this, [this] { normalise(); });
    g2l->addWidget(e_Kwota);
    auto* note = new QLabel(QStringLiteral("Konieczne jest podanie <b>PRAWIDŁOWEJ</b> kwoty!<br>\r\nPodanie błędnej kwoty będzie skutkowało <b>nieprzyjęciem</b> zeznania !"), g2);
    note->setTextFormat(Qt::RichText);
    g2l->addWidget(note);
    HtmlLabel1 = new QTextBrowser(g2);
    HtmlLabel1->setMinimumHeight(90);
    g2l->addWidget(HtmlLabel1);
    auto* without = new QPushButton(QStringLiteral("Wyślij &bez podpisu >>"), g2);
    without->setObjectName(QStringLiteral("BitBtn1"));
    g2l->addWidget(without);
    auto* search = new QPushButton(QStringLiteral("&Szukaj"), g2);
    g2l->addWidget(search);
    connect(search, &QPushButton::clicked, this, [this] { Szukaj(); });
    auto* cancel = new QPushButton(QStringLiteral("Anuluj wysyłanie"), this);
    lay->addWidget(g1);
    lay->addWidget(g2);
    lay->addWidget(cancel);
    connect(withSig, &QPushButton::clicked, this, [this] {
        bezPodpisu = false;
        accept();
    });
    connect(without, &QPushButton::clicked, this, [this] {
        if (AcceptWithoutSignature())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(460, 420)));
}

void TEditPodpis_Form::SetOpis(const QString& html) { HtmlLabel1->setHtml(html); }

// Brings the text to the form ValidKwota and Kwota read: "1 234.5" becomes "1234,5". setText moves
// the cursor to the end, so its place is put back afterwards, cut to the new length.
void TEditPodpis_Form::normalise() {
    QString t = e_Kwota->text();
    const QString before = t;
    t.remove(u' ');
    t.remove(QChar(0xA0));
    t.replace(u'.', u',');
    if (t != before) {
        const int pos = e_Kwota->cursorPosition();
        e_Kwota->setText(t);
        e_Kwota->setCursorPosition(std::min(pos, int(t.size())));
    }
}

// Stricter than the field's validator, which has to let half-typed text through: "12," and an
// empty field pass there and fail here, while "12" and "12,5" pass both.
bool TEditPodpis_Form::ValidKwota() const {
    static const QRegularExpression amount(QStringLiteral("^[0-9]+(,[0-9]{1,2})?$"));
    return amount.match(e_Kwota->text()).hasMatch();
}

// Works in whole grosz, so no rounding comes in. For "123,4" the part after the comma is padded to
// "400" and cut to "40", which gives 123 * 100 + 40 = 12340. Text that isn't a number would read
// as 0, hence the check beforehand.
Currency TEditPodpis_Form::Kwota() const {
    const QString t = e_Kwota->text();
    const qsizetype comma = t.indexOf(u',');
    const qint64 zl = (comma < 0 ? t : t.left(comma)).toLongLong();
    const qint64 gr = comma < 0 ? 0 : (t.mid(comma + 1) + QStringLiteral("00")).left(2).toLongLong();
    return Currency::fromGrosz(zl * 100 + gr);
}

// bezPodpisu is set after both checks, so a refused amount leaves the choice as it was. An amount
// of 0 is valid; an empty field is not.
bool TEditPodpis_Form::AcceptWithoutSignature() {
    if (e_Kwota->text().trimmed().isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Proszę o wpisanie kwoty z zeszłorocznego zeznania lub 0 jeśli zeznanie nie było składane."),
                             QStringLiteral("UWAGA!"), mb::IconError);
        e_Kwota->setFocus();
        return false;
    }
    if (!ValidKwota()) {
        AppMessageBoxCaption(QStringLiteral("Tekst w polu \"kwota z zeszłorocznego zeznania\" nie jest kwotą."), QStringLiteral("UWAGA!"), mb::IconError);
        e_Kwota->setFocus();
        return false;
    }
    bezPodpisu = true;
    return true;
}

void TEditPodpis_Form::TakeLinkAmount(const QString& parameter) {
    const Currency c = LinkAmount(parameter);
    // normalise doesn't run after setText, so the amount is written here with the comma that
    // ValidKwota expects.
    e_Kwota->setText(currToStrFixed(c, 2, u','));
}

void TEditPodpis_Form::Szukaj(const QStringList& given) {
    QStringList files = given;
    if (files.isEmpty())
        files = QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("Zeznania PIT za 2013 r. (*.ZEZNIK2013NG)"));
    if (files.isEmpty())
        return;
    const QString html = PreviousYearAmountsHtml(files);
    if (html.isEmpty()) {
        ShowInfoText(QStringLiteral("Nie znalazłem danych."));
        return;
    }
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("Wybór kwoty przychodu z poprzedniego roku"));
    window.setGeometry(geometry());
    auto* lay = new QVBoxLayout(&window);
    auto* view = new QTextBrowser(&window);
    view->setObjectName(QStringLiteral("amounts"));
    // Clicks must reach the handler below rather than make the viewer load the link as a page.
    view->setOpenLinks(false);
    view->setHtml(html);
    lay->addWidget(view);
    // Other links are ignored and leave the window open. Capturing the local window by reference
    // works because exec blocks until it closes.
    connect(view, &QTextBrowser::anchorClicked, &window, [this, &window](const QUrl& url) {
        const QString link = url.toString();
        const QString prefix = QStringLiteral("cmd:KwotaPrzychodu?");
        if (!link.startsWith(prefix))
            return;
        TakeLinkAmount(link.mid(prefix.size()));
        window.accept();
    });
    window.exec();
}

// Each question gets a new form, so no amount carries over from an earlier one. With a signature
// the field may be empty or unchecked, so it isn't read and a default Currency goes back.
std::optional<TAuthorisingChoice> TAuthorisingDialogPrompt::Ask(const QString& opisHtml) {
    TEditPodpis_Form f(m_owner);
    f.SetOpis(opisHtml);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return TAuthorisingChoice{f.bezPodpisu, f.bezPodpisu ? f.Kwota() : Currency()};
}

} // namespace orv
