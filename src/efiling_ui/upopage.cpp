/*
 * Opens the receipt page in the desktop's browser and keeps a small window of reference numbers
 * above it. ShowUPOPage first gets an address from the link, hands it to the opener and builds the
 * number window only when both steps succeed. A step that fails is told in a message box and ends
 * the call with false. The numbers leave the window by CopySelected alone.
 */
#include "efiling_ui/upopage.h"

#include "efiling/history/upopage.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orv {

// Empty unless set from outside, so ShowUPOPage tests it before the call: calling an empty
// std::function throws.
std::function<void(TPrintNrRefHelpForm&)> TPrintNrRefHelpForm::ShowWindow;

TPrintNrRefHelpForm::TPrintNrRefHelpForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Numery referencyjne"));
    // setWindowFlags replaces the whole set, so the title and close button are named again.
    // Staying on top keeps the numbers in sight while the user works in the browser.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* lay = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("Wybrany numer jest kopiowany do schowka.\nProszę go wkleić (Ctrl+V) w formularzu\nna stronie e-Deklaracji."), this);
    lay->addWidget(hint);
    ListBox1 = new QListWidget(this);
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Kopiuj"), ListBox1);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    ListBox1->addAction(copy);
    lay->addWidget(ListBox1);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    lay->addWidget(close);
    connect(copy, &QAction::triggered, this, [this] { CopySelected(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { CopySelected(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(260, 200);
    // At the screen's right edge, 200 pixels from the top, clear of the page.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The width is taken after the resize above. With an area from 0 to 1919 and a width of
        // 260 the window starts at 1919 - 260 - 8 = 1651.
        move(area.right() - width() - 8, area.top() + 200);
    }
}

void TPrintNrRefHelpForm::AddNumbers(const QStringList& numbers) {
    ListBox1->addItems(numbers);
    // Counts the whole list, not just the numbers passed now. Setting the row from code sends no
    // itemClicked, hence the direct call.
    if (ListBox1->count() == 1) {
        ListBox1->setCurrentRow(0);
        CopySelected();
    }
}

void TPrintNrRefHelpForm::CopySelected() {
    const QListWidgetItem* item = ListBox1->currentItem();
    // Without a current row, or with an empty one, the clipboard keeps what it had.
    if (item && !item->text().isEmpty())
        QGuiApplication::clipboard()->setText(item->text());
}

bool ShowUPOPage(const QString& link, const QString& serviceHost, const QStringList& numbers, QWidget* owner) {
    QString reason;
    const QUrl url = UPOPageAddress(link, serviceHost, &reason);
    if (url.isEmpty()) {
        AppMessageBoxCaption(reason, QStringLiteral("Strona e-Deklaracji z Urzędowym Poświadczeniem Odbioru"), mb::IconError);
        return false;
    }
    if (!shellLauncher().openUrl(url)) {
        AppMessageBoxCaption(QStringLiteral("Nie udało się otworzyć strony \"%1\" w przeglądarce.").arg(url.toString()),
                             QStringLiteral("Strona e-Deklaracji z Urzędowym Poświadczeniem Odbioru"), mb::IconError);
        return false;
    }
    // The opened page alone decides the answer; the number window is an extra and cannot turn it
    // into false.
    if (numbers.isEmpty())
        return true;
    TPrintNrRefHelpForm help(owner);
    help.AddNumbers(numbers);
    if (TPrintNrRefHelpForm::ShowWindow)
        TPrintNrRefHelpForm::ShowWindow(help);
    else
        help.exec();
    return true;
}

} // namespace orv
