/*
 * Keeps a drop-down of earlier entries in step with the watched edit. The event filter notes what
 * kind of key arrived and starts a timer, and Filter then reads the edit once the key has changed
 * it. OrgText holds what the user typed, apart from what the list or the completion wrote into the
 * edit, so that it can be put back. The entries are a copy of the store's for the current key, so
 * a change in the store shows only after Update.
 */
#include "docwindow_ui/editing/autocomplement.h"

#include "docwindow/editing/typinghistory.h"

#include "foundation/platform/userprompts.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

namespace orv {

// The list is a top-level window without a parent, hence the delete in the destructor. It must not
// take the focus, because the edit's FocusOut closes it.
TAutoComplement::TAutoComplement() {
    Lista = new QListWidget;
    Lista->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    Lista->setAttribute(Qt::WA_ShowWithoutActivating);
    Lista->setFocusPolicy(Qt::NoFocus);
    Lista->resize(256, 166);
    FilterTimer = new QTimer(this);
    FilterTimer->setSingleShot(true);
    // An interval of 0 fires when the event loop is reached again, after the key has been
    // delivered to the edit.
    FilterTimer->setInterval(0);
    connect(FilterTimer, &QTimer::timeout, this, [this] { Filter(); });
    Lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lista, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Edytuj"), this, [this] { EditSelected(); });
        menu.addAction(QStringLiteral("Usuń"), this, [this] { DeleteSelected(); });
        menu.exec(Lista->mapToGlobal(at));
    });
    connect(Lista, &QListWidget::itemClicked, this, [this] {
        takeSelected();
        Close();
    });
}

TAutoComplement::~TAutoComplement() {
    // Goes before the delete, since SetControl hides the list through Close.
    SetControl(nullptr);
    delete Lista;
}

void TAutoComplement::SetKey(const QString& key) {
    FKey = key;
    Update();
    UpdateControl();
}

// FLastUse is an index into the full list of entries, so both are read together. An empty key has
// no last entry, hence -1.
void TAutoComplement::Update() {
    ListaPodpowiedzi = AutoComplementIni().Entries(FKey);
    FLastUse = FKey.isEmpty() ? -1 : AutoComplementIni().LastUse(FKey);
}

void TAutoComplement::SetControl(QPlainTextEdit* edit) {
    if (FWinControl == edit)
        return;
    // The pointer clears itself when the edit is destroyed, so the filter is only taken off a
    // living edit.
    if (FWinControl)
        FWinControl->removeEventFilter(this);
    Close();
    FWinControl = edit;
    if (edit)
        edit->installEventFilter(this);
    UpdateControl();
}

bool TAutoComplement::Enable() const { return FEnable && AutoComplementOptions().AutoDict; }

void TAutoComplement::SetPositionRel(QPoint p) {
    if (p == FPositionRel)
        return;
    FPositionRel = p;
    UpdateControl();
}

int TAutoComplement::Add(const QString& s) {
    const int i = AutoComplementIni().Add(FKey, s);
    Update();
    return i;
}

// A negative index drops the preference here only; the store keeps its own.
void TAutoComplement::SetLastUse(int index) {
    FLastUse = index;
    if (index >= 0)
        AutoComplementIni().SetLastUse(FKey, index);
}

void TAutoComplement::Close() { Lista->hide(); }

bool TAutoComplement::PopupShown() const { return Lista->isVisible(); }

// The list has its own window, so its place is worked out in screen coordinates. With an edit 20
// pixels high and an offset of (0, 2) it starts 22 pixels below the edit's top. It is as wide as
// the edit, but at least 50 pixels.
void TAutoComplement::UpdateControl() {
    if (!FWinControl || !FWinControl->parentWidget() || FKey.isEmpty())
        return;
    Lista->move(FWinControl->mapToGlobal(QPoint(FPositionRel.x(), FWinControl->height() + FPositionRel.y())));
    Lista->resize(std::max(50, FWinControl->width()), Lista->height());
}

void TAutoComplement::Filter() {
    if (!Enable() || !FWinControl) {
        Close();
        return;
    }
    OrgText = FWinControl->toPlainText();
    const QStringList shown = MatchHistory(ListaPodpowiedzi, OrgText);
    // Clearing also drops the current row, so the next Down starts at the first entry.
    Lista->clear();
    Lista->addItems(shown);
    if (shown.isEmpty()) {
        Close();
        return;
    }
    UpdateControl();
    Lista->show();
    // CharMessage is false after Backspace, Delete or an opening by Down. Completing then would
    // put back at once what was just deleted.
    if (!AutoComplementOptions().AutoFill || !CharMessage)
        return;
    QString candidate = shown.front();
    // The index counts in the whole history, not in the filtered list, so the entry is used only
    // if it also matches the typed text.
    if (FLastUse >= 0 && FLastUse < ListaPodpowiedzi.size() && shown.contains(ListaPodpowiedzi[FLastUse]))
        candidate = ListaPodpowiedzi[FLastUse];
    // What was typed stays and only the rest is added: "War" with the entry "Warszawa" gains
    // "szawa".
    const QString completed = OrgText + candidate.mid(OrgText.size());
    if (completed == OrgText)
        return;
    FWinControl->setPlainText(completed);
    QTextCursor c = FWinControl->textCursor();
    // The selection runs from the end of the typed text to the end of the completion, 3 to 8 for
    // "Warszawa".
    c.setPosition(int(OrgText.size()));
    c.setPosition(int(completed.size()), QTextCursor::KeepAnchor);
    FWinControl->setTextCursor(c);
    // setPlainText clears the modified flag, so it is raised again by hand.
    FWinControl->document()->setModified(true);
}

void TAutoComplement::takeSelected() {
    if (!FWinControl || !Lista->currentItem())
        return;
    QString t = Lista->currentItem()->text();
    // No wrapping means a single-line edit, where line breaks become spaces. The pair "\r\n" goes
    // first, or it would leave two spaces.
    if (!FWinControl->lineWrapMode())
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    FWinControl->setPlainText(t);
    FWinControl->moveCursor(QTextCursor::End);
    FWinControl->document()->setModified(true);
}

// The typed text goes back first because Filter takes whatever the edit holds as typed. An entry
// picked with the arrows, perhaps just removed, would otherwise become the search text.
void TAutoComplement::afterListChange() {
    if (FWinControl) {
        FWinControl->setPlainText(OrgText);
        FWinControl->moveCursor(QTextCursor::End);
    }
    Lista->setCurrentRow(-1);
    Update();
    Filter();
}

void TAutoComplement::EditSelected() {
    QListWidgetItem* item = Lista->currentItem();
    if (!item) {
        userPrompts().messageBox({QStringLiteral("Najpierw wskaż pozycję do edytowania."), QStringLiteral("Uwaga!"),
                                  mb::Ok | mb::IconInformation});
        return;
    }
    const QString old = item->text();
    bool ok = false;
    const QString text = QInputDialog::getText(Lista, QStringLiteral("Edytuj:"), QString(), QLineEdit::Normal, old, &ok);
    if (!ok)
        return;
    // An edit is a removal followed by an addition, so an emptied text amounts to a deletion.
    AutoComplementIni().Remove(FKey, old);
    if (!text.isEmpty())
        AutoComplementIni().Add(FKey, text);
    afterListChange();
}

void TAutoComplement::DeleteSelected() {
    QListWidgetItem* item = Lista->currentItem();
    if (!item) {
        userPrompts().messageBox({QStringLiteral("Najpierw wskaż pozycję do usunięcia."), QStringLiteral("Uwaga!"),
                                  mb::Ok | mb::IconInformation});
        return;
    }
    // The item's text is needed before afterListChange, whose filtering deletes the items.
    AutoComplementIni().Remove(FKey, item->text());
    afterListChange();
}

bool TAutoComplement::eventFilter(QObject* watched, QEvent* e) {
    if (watched != FWinControl)
        return QObject::eventFilter(watched, e);
    if (e->type() == QEvent::FocusOut) {
        Close();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        CharMessage = false;
        switch (k->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (!PopupShown()) {
                // In a wrapping edit the closed list leaves Down to the caret; only a single-line
                // edit opens the list with it.
                if (k->key() == Qt::Key_Down && !FWinControl->lineWrapMode()) {
                    Filter();
                    return true;
                }
                return false;
            }
            // Up from the first row leaves the list and brings back the typed text.
            if (k->key() == Qt::Key_Up && Lista->currentRow() <= 0) {
                FWinControl->setPlainText(OrgText);
                FWinControl->moveCursor(QTextCursor::End);
                Lista->setCurrentRow(-1);
            } else {
                // From no row (-1) Down gives 0, and on the last row it stays there. A shown list
                // has at least one row, since Filter hides an empty one.
                Lista->setCurrentRow(std::clamp(Lista->currentRow() + (k->key() == Qt::Key_Down ? 1 : -1), 0,
                                                Lista->count() - 1));
                takeSelected();
            }
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!PopupShown())
                return false;
            if (k->key() == Qt::Key_Escape && FWinControl->toPlainText() != OrgText) {
                FWinControl->setPlainText(OrgText);
                FWinControl->moveCursor(QTextCursor::End);
            }
            Close();
            return true;
        default: {
            const QString t = k->text();
            if (!t.isEmpty() && (t[0] >= u' ' || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) {
                // Delete carries the character 0x7F, which lies above the space, so it is excluded
                // by name: it filters but does not complete.
                CharMessage = t[0] >= u' ' && t[0] != QChar(0x7F);
                // After the edit has taken the key; keys typed in a burst
                // filter once, or the completion would count as typed.
                FilterTimer->start();
            }
        }
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace orv
