/*
 * Gives a text browser zoom, copy, find and print through actions that serve as both its pop-up
 * menu and its keys. InstallViewerCommands makes the actions and ties them to the viewer. The zoom
 * is kept nowhere but in the document's default font, so each step starts from the size found
 * there.
 */
#include "efiling_ui/viewercommands.h"

#include "foundation/platform/userprompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>

namespace orv {

void ViewerZoom(QTextBrowser* v, int step) {
    QFont f = v->document()->defaultFont();
    // A font sized in pixels answers -1 points, so 9 stands in for it. Zooming out goes 9, 6, then
    // 4 instead of 3; zooming in from there gives 7.
    const qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    f.setPointSizeF(std::max<qreal>(4, size + step));
    v->document()->setDefaultFont(f);
}

void ViewerCopy(QTextBrowser* v) {
    if (v->textCursor().hasSelection()) {
        v->copy();
        return;
    }
    QApplication::clipboard()->setText(v->toPlainText());
}

bool ViewerFind(QTextBrowser* v, const QString& text, bool matchCase) {
    // The search runs from the cursor onwards and a hit becomes the selection, so asking again for
    // the same text moves to the next one.
    if (v->find(text, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags()))
        return true;
    AppMessageBoxCaption(QStringLiteral("Nie znaleziono tekstu %1!").arg(text), QStringLiteral("Informacja"), mb::IconInformation);
    return false;
}

void InstallViewerCommands(QTextBrowser* v) {
    v->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto add = [v](const QString& caption, const QKeySequence& key, auto fn) {
        // The viewer owns the actions and they go with it. Install once per viewer: a second set
        // would double the menu and make the keys ambiguous, and Qt triggers no action on an
        // ambiguous shortcut.
        auto* a = new QAction(caption, v);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(a, &QAction::triggered, v, fn);
        v->addAction(a);
        return a;
    };
    add(QStringLiteral("Powiększ     \"Ctrl +\""), QKeySequence(Qt::CTRL | Qt::Key_Plus), [v] { ViewerZoom(v, 3); });
    add(QStringLiteral("Pomniejsz    \"Ctrl -\""), QKeySequence(Qt::CTRL | Qt::Key_Minus), [v] { ViewerZoom(v, -3); });
    auto* sep1 = new QAction(v);
    sep1->setSeparator(true);
    v->addAction(sep1);
    add(QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C), [v] { ViewerCopy(v); });
    add(QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F), [v] {
        bool ok = false;
        const QString t = QInputDialog::getText(v, QStringLiteral("Szukaj"), QStringLiteral("Szukany tekst:"), QLineEdit::Normal, QString(), &ok);
        if (ok && !t.isEmpty())
            ViewerFind(v, t, false);
    });
    auto* sep2 = new QAction(v);
    sep2->setSeparator(true);
    v->addAction(sep2);
    add(QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), [v] {
        // Made anew for each print, so choices in the dialog are not carried over to the next one.
        QPrinter printer;
        QPrintDialog dialog(&printer, v);
        if (dialog.exec() == QDialog::Accepted)
            v->document()->print(&printer);
    });
}

} // namespace orv
