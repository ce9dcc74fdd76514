/*
 * Lets the user pick the certificate to sign with. The row number in the list ties everything
 * together: it selects the certificate in m_podpis whose subject and issuer are shown, and it
 * becomes the signer's CertIndex on choosing. The rows must therefore stay in the order
 * GetCertificationList gives them, with no sorting or filtering. The signer and m_podpis belong to
 * the caller and must outlive the dialog.
 */
#include "efiling_ui/certlist.h"

#include "foundation/platform/userprompts.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orv {

TCertList_Form::TCertList_Form(TSignDataEDeklaracje& signer, TPodpisElektroniczny& podpis, QWidget* parent)
    : QDialog(parent), m_signer(signer), m_podpis(podpis) {
    setWindowTitle(QStringLiteral("Wybór certyfikatu do podpisania danych"));
    resize(602, 337);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("  Lista dostępnych certyfikatów:"), this));
    auto* split = new QSplitter(Qt::Vertical, this);
    ListBox1 = new QListWidget(split);
    auto* memos = new QWidget(split);
    auto* ml = new QHBoxLayout(memos);
    ml->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(memos);
    Memo2 = new QPlainTextEdit(memos);
    Memo1->setReadOnly(true);
    Memo2->setReadOnly(true);
    ml->addWidget(Memo1);
    ml->addWidget(Memo2);
    lay->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    // Besides the tokens' certificates, PKCS#12 files the user names.
    auto* add = new QPushButton(QStringLiteral("Dodaj plik certyfikatu..."), this);
    auto* choose = new QPushButton(QStringLiteral("Wybierz"), this);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    choose->setDefault(true);
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { showCurrent(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (Choose())
            accept();
    });
    connect(choose, &QPushButton::clicked, this, [this] {
        if (Choose())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancelling either question leaves the list as it is. The ok flag tells a cancelled password
    // from an empty one, which is passed on.
    connect(add, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Plik certyfikatu"), QString(),
                                                          QStringLiteral("Certyfikaty PKCS#12 (*.p12 *.pfx)"));
        if (file.isEmpty())
            return;
        bool ok = false;
        const QString pw = QInputDialog::getText(this, QStringLiteral("Hasło certyfikatu"), QStringLiteral("Hasło do pliku certyfikatu:"),
                                                 QLineEdit::Password, QString(), &ok);
        if (!ok)
            return;
        const QString err = m_podpis.AddPkcs12File(file, pw.toUtf8());
        if (!err.isEmpty())
            AppMessageBoxCaption(err, QStringLiteral("UWAGA!"), mb::IconError);
        refill();
    });
    m_podpis.SetListaMagazynCertyfikatowIndex(0);
    refill();
}

// Rebuilds the whole list, so an earlier selection is lost and has to be made again, also when
// adding a file failed.
void TCertList_Form::refill() {
    ListBox1->clear();
    m_podpis.SetListaMagazynCertyfikatowIndex(0);
    ListBox1->addItems(m_signer.GetCertificationList());
}

// Runs with row -1 too, when refill clears a list that had a selection, so m_podpis must cope with
// that index. The index goes first because getSubject and getIssuer take no argument.
void TCertList_Form::showCurrent() {
    m_podpis.SetListaCertyfikatowIndex(ListBox1->currentRow());
    Memo1->setPlainText(m_podpis.getSubject());
    Memo2->setPlainText(m_podpis.getIssuer());
}

// Stores the row and leaves closing to the callers, which accept the dialog on true. Without a
// selection CertIndex isn't touched.
bool TCertList_Form::Choose() {
    if (ListBox1->currentRow() < 0)
        return false;
    m_signer.CertIndex = ListBox1->currentRow();
    return true;
}

} // namespace orv
