/*
 * Keeps the entries of the error panel on screen and passes the user's clicks and the timed checks
 * on to their handlers. The list box changes its entry list first, then refills its rows from it
 * and tells the owner through OnChange; between BeginUpdate and EndUpdate both wait. A row is tied
 * to its entry by index only, so the rows have to be remade whenever entries come, go or change
 * visibility. The panel around it turns buttons and menu into calls on the box and flashes the
 * list's background with a timer of its own.
 */
#include "pageview/errpanel.h"

#include <QEvent>
#include <QMessageBox>
#include <QResizeEvent>

#include <algorithm>

namespace orv {

TErrListBox::TErrListBox(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { DoDblClick(); });
    BlinkTimer.setInterval(1000);
    // The timer stops itself on every tick, and colourItems starts it again only if a high entry
    // has a row. The blinking thus dies out without any call to end it.
    connect(&BlinkTimer, &QTimer::timeout, this, [this] {
        ++BlinkCount;
        BlinkTimer.stop();
        colourItems();
    });
    VerifyTimer.setInterval(100);
    connect(&VerifyTimer, &QTimer::timeout, this, [this] { verify(); });
}

// Sets only the colour of high rows; the rest keep what UpdateBox gave them. The second bound in
// the loop covers rows that have no index in m_rows yet.
void TErrListBox::colourItems() {
    bool high = false;
    for (int row = 0; row < count() && row < m_rows.size(); ++row) {
        const TErrRec* r = GetErrRec(row);
        if (r && r->ErrMsgType == emt_High) {
            // All high rows share one counter, so they change together: red at 0, black at 1, red
            // again at 2. A row added in between joins the current phase.
            item(row)->setForeground(BlinkCount % 2 == 0 ? Qt::red : Qt::black);
            high = true;
        }
    }
    // high entries blink once a second while they are shown
    if (high && !BlinkTimer.isActive())
        BlinkTimer.start();
}

// Compares with the upper-cased ID, so only entries whose ID is held in upper case are found. A
// time of 0 ends the checks for that ID.
void TErrListBox::SetVerifyTime(const QString& id, unsigned ms) {
    const QString up = id.toUpper();
    bool any = false;
    for (int i = 0; i < ErrList.Count(); ++i) {
        TErrRec& r = ErrList.Item(i);
        if (r.ID == up)
            r.VerifyTime = ms;
        // Looks at every entry, not just those matched: setting one ID to 0 must not stop the
        // timer while another entry still waits for its checks.
        any = any || r.VerifyTime > 0;
    }
    if (any)
        VerifyTimer.start();
    else
        VerifyTimer.stop();
}

unsigned TErrListBox::GetVerifyTime(const QString& id) const {
    const int at = ErrList.IndexOfID(id);
    return at < 0 ? 0 : ErrList.Item(at).VerifyTime;
}

// Runs on each tick of VerifyTimer and adds the interval to the count of each timed entry. Periods
// are therefore rounded up to whole ticks: with 100 ms ticks, a VerifyTime of 250 is reached on
// the third tick, at 300, and counting starts again from 0.
void TErrListBox::verify() {
    bool any = false;
    for (int i = 0; i < ErrList.Count(); ++i) {
        TErrRec& r = ErrList.Item(i);
        if (r.VerifyTime == 0)
            continue;
        any = true;
        r.VerifyCount += unsigned(VerifyTimer.interval());
        if (r.VerifyCount < r.VerifyTime)
            continue;
        // Reset before the call, since the handler may remove the entry and r would then refer to
        // nothing.
        r.VerifyCount = 0;
        if (TErrorProc proc = r.ErrorProc()) {
            const TErrRec copy = r; // the handler may change the list
            proc(this, copy.ID, epa_Verification, copy.Params);
        }
    }
    if (!any)
        VerifyTimer.stop();
}

void TErrListBox::DoChange() {
    if (m_update == 0 && OnChange)
        OnChange();
}

// Pairs may be nested: only the call that brings the count back to 0 refills the box and notifies,
// once for the whole batch. An EndUpdate without a BeginUpdate does nothing.
void TErrListBox::EndUpdate() {
    if (m_update > 0 && --m_update == 0) {
        UpdateBox();
        DoChange();
    }
}

int TErrListBox::AddErr(const QString& id, const QString& text, TErrorMsgType type, TErrorProc proc,
                        const TArrayParams& params) {
    const int at = ErrList.Add(id, text, type, proc, params);
    if (at >= 0) {
        // An ID the user hid stays hidden when its message is reported anew. The flag has to be
        // set before UpdateBox, or the row would appear.
        if (HiddenErrList.IsId(id))
            ErrList.Item(at).Visible = false;
        UpdateBox();
        DoChange();
    }
    return at;
}

void TErrListBox::RemoveErr(const QString& id) {
    ErrList.RemoveErr(id);
    UpdateBox();
    DoChange();
}

void TErrListBox::ClearErrors() {
    ErrList.Clear();
    UpdateBox();
    DoChange();
}

// Records the hiding twice: in the entry, which decides whether it has a row now, and in the ID
// list, which outlives the entry and is asked when the ID is added again.
void TErrListBox::HideErr(const QString& id) {
    const int row = currentRow();
    ErrList.SetVisible(id, false);
    HiddenErrList.Add(id);
    UpdateBox();
    DoChange();
    // Selects the same row number again, so the next message moves under the selection: hiding row
    // 2 of 5 leaves row 2 selected, now with the former row 3. After hiding the last row the
    // number is out of range and is not used.
    if (row >= 0 && row < count())
        setCurrentRow(row);
}

void TErrListBox::ShowErr(const QString& id) {
    ErrList.SetVisible(id, true);
    HiddenErrList.Remove(id);
    UpdateBox();
    DoChange();
    const int at = ErrList.IndexOfID(id);
    // For an unknown ID, at is -1, which m_rows never holds, so the selection is left alone.
    const int row = int(m_rows.indexOf(at));
    if (row >= 0)
        setCurrentRow(row);
}

int TErrListBox::ErrorCount(const QVector<TErrorMsgType>& types, bool onlyVisible, bool showingHiddenAccept) const {
    int n = 0;
    for (int i = 0; i < ErrList.Count(); ++i) {
        const TErrRec& r = ErrList.Item(i);
        // Without onlyVisible every entry of the given kinds counts. With it, hidden entries still
        // count if the caller passes showingHiddenAccept and the box is currently showing hidden
        // ones.
        if (types.contains(r.ErrMsgType) && (!onlyVisible || (showingHiddenAccept && ShowingHidden) || r.Visible))
            ++n;
    }
    return n;
}

QString TErrListBox::ItemID() const {
    const TErrRec* r = GetErrRec(currentRow());
    return r ? r->ID : QString();
}

// The pointer leads into ErrList and is good only until that entry is removed. Callers must expect
// null, also for row -1 when nothing is selected.
const TErrRec* TErrListBox::GetErrRec(int row) const {
    // the list may have changed since the rows were made (a refill under way)
    if (row < 0 || row >= m_rows.size() || m_rows[row] >= ErrList.Count())
        return nullptr;
    return &ErrList.Item(m_rows[row]);
}

void TErrListBox::DoDblClick() {
    const TErrRec* r = GetErrRec(currentRow());
    if (!r)
        return;
    if (TErrorProc proc = r->ErrorProc())
        proc(this, r->ID, epa_UserClick, r->Params);
}

// Throws the rows away and makes them again from ErrList, then restores the selection. While an
// update is open it does nothing, as EndUpdate will call it.
void TErrListBox::UpdateBox() {
    if (m_update > 0)
        return;
    // Both are read before clear(), which loses the current row. The ID follows an entry that
    // moves to another row; the row number is the fallback when that entry is no longer shown.
    const QString selectedId = ItemID();
    const int selectedRow = currentRow();
    clear();
    m_rows.clear();
    // One pass over the list that appends the rows of one kind, or of all kinds when all is true.
    // Item and index are added in pairs, so that m_rows[row] keeps naming the entry of that row.
    const auto addKind = [&](bool all, TErrorMsgType kind) {
        for (int i = 0; i < ErrList.Count(); ++i) {
            const TErrRec& r = ErrList.Item(i);
            if ((!all && r.ErrMsgType != kind) || (!r.Visible && !ShowingHidden) ||
                (r.ErrMsgType == emt_Info && !ShowingInfo))
                continue;
            auto* item = new QListWidgetItem(r.Text);
            QFont f = font();
            f.setBold(r.ErrMsgType == emt_Mid || r.ErrMsgType == emt_High);
            item->setFont(f);
            if (r.ErrMsgType == emt_Info)
                item->setForeground(Qt::gray);
            addItem(item);
            m_rows.append(i);
        }
    };
    // Four passes give the order by kind and keep the list order within a kind. Entries low, high,
    // mid at 0, 1, 2 become rows high, mid, low with m_rows = 1, 2, 0.
    if (SortedErr)
        for (TErrorMsgType k : {emt_High, emt_Mid, emt_Low, emt_Info})
            addKind(false, k);
    else
        addKind(true, emt_Info);
    colourItems();
    const int row = int(m_rows.indexOf(ErrList.IndexOfID(selectedId)));
    if (!selectedId.isEmpty() && row >= 0)
        setCurrentRow(row);
    else if (selectedRow >= 0 && selectedRow < count())
        setCurrentRow(selectedRow);
}

void TErrPanel::LayoutButtons() {
    // stacked from the top; a button that does not fit starts a new column
    constexpr int kTop = 3, kGap = 3;
    int x = 0, y = kTop, right = 0;
    for (QToolButton* b : {btn_Goto, btn_Delete, c_InfoVisible, c_DeletedVisible}) {
        // The test on y lets each column take at least one button, even if the panel is lower than
        // the button. With height 50 and buttons of 20 by 20, two go at y 3 and 26, the third
        // would end at 69 and starts a column at x 23.
        if (y > kTop && y + b->height() > height()) {
            x = right + kGap;
            y = kTop;
        }
        b->move(x, y);
        y += b->height() + kGap;
        right = std::max(right, x + b->width());
    }
    m_list->setGeometry(right + 2, 0, std::max(0, width() - right - 2), height());
}

void TErrPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayoutButtons();
}

TErrPanel::TErrPanel(QWidget* parent) : QWidget(parent), m_list(new TErrListBox(this)) {
    const auto make = [&](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        b->resize(b->sizeHint());
        return b;
    };
    btn_Goto = make(QStringLiteral("→"), QStringLiteral("Wskaż tekst o błędzie i naciśnij, aby przejść do miejsca błędu."));
    btn_Delete = make(QStringLiteral("×"), QStringLiteral("Wskaż tekst o błędzie i ukryj go, jeśli uważasz, że jest niepotrzebny."));
    c_InfoVisible = make(QStringLiteral("i"), QStringLiteral("Wyświetlanie dodatkowych informacji."));
    c_DeletedVisible = make(QStringLiteral("?"), QStringLiteral("Wyświetlanie ukrytych tekstów o błędach."));
    c_InfoVisible->setCheckable(true);
    c_DeletedVisible->setCheckable(true);
    // Needs all four buttons to exist, as it goes through their pointers.
    LayoutButtons();
    const auto noSelection = [this] {
        if (m_list->currentRow() >= 0)
            return false;
        QMessageBox::information(this, QStringLiteral("Uwaga !"), QStringLiteral("Najpierw wskaż tekst w spisie błędów."));
        return true;
    };
    connect(btn_Goto, &QToolButton::clicked, this, [=, this] {
        if (!noSelection())
            m_list->DoDblClick();
    });
    connect(btn_Delete, &QToolButton::clicked, this, [=, this] {
        if (noSelection())
            return;
        // The ID is taken before ShowErr or HideErr, because both remake the rows and may move the
        // selection.
        const QString id = m_list->ItemID();
        if (m_list->IsIDHidden(id))
            m_list->ShowErr(id);
        else
            m_list->HideErr(id);
        UpdateButtons();
    });
    connect(c_InfoVisible, &QToolButton::toggled, this, [this](bool on) { SetShowInfo(on); });
    connect(c_DeletedVisible, &QToolButton::toggled, this, [this](bool on) { SetShowingHidden(on); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { UpdateButtons(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { StopBlink(); });
    m_list->installEventFilter(this); // entering the list stops the flashing
    QAction* miDelete = Menu.addAction(QStringLiteral("Ukryj tekst"));
    QAction* miGoto = Menu.addAction(QStringLiteral("Przejdź do miejsca błędu"));
    QAction* miInfo = Menu.addAction(QStringLiteral("Wyświetlanie dodatkowych informacji"));
    QAction* miVisible = Menu.addAction(QStringLiteral("Wyświetlanie ukrytych tekstów o błędach"));
    miInfo->setCheckable(true);
    miVisible->setCheckable(true);
    // The menu goes through the buttons, and click() does nothing on a disabled one, so these two
    // actions obey the state set by UpdateButtons.
    connect(miDelete, &QAction::triggered, btn_Delete, &QToolButton::click);
    connect(miGoto, &QAction::triggered, btn_Goto, &QToolButton::click);
    connect(miInfo, &QAction::triggered, this, [this] { SetShowInfo(!m_list->ShowingInfo); });
    connect(miVisible, &QAction::triggered, this, [this] { SetShowingHidden(!m_list->ShowingHidden); });
    // The buttons change the same two settings, so the check marks are read from the list box each
    // time the menu opens.
    connect(&Menu, &QMenu::aboutToShow, this, [=, this] {
        miInfo->setChecked(m_list->ShowingInfo);
        miVisible->setChecked(m_list->ShowingHidden);
        const bool hidden = m_list->currentRow() >= 0 && m_list->IsIDHidden(m_list->ItemID());
        miDelete->setText(hidden ? QStringLiteral("Uwidocznij tekst") : QStringLiteral("Ukryj tekst"));
    });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_list)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pt) { Menu.popup(w->mapToGlobal(pt)); });
    }
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] {
        // Odd ticks show the normal background and even ones yellow, so the list is yellow from
        // tick 2 to 3 and from 4 to 5; tick 6 ends the flashing.
        if (++Timer1Count >= 6) {
            StopBlink();
            return;
        }
        QPalette pal = m_list->palette();
        pal.setColor(QPalette::Base, Timer1Count % 2 ? palette().color(QPalette::Base) : QColor(Qt::yellow));
        m_list->setPalette(pal);
    });
    UpdateButtons();
}

void TErrPanel::Blink() {
    if (!isVisible() || m_list->hasFocus())
        return;
    Timer1Count = 0;
    Timer1.start();
}

bool TErrPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_list && e->type() == QEvent::FocusIn)
        StopBlink();
    // The event is only watched, not consumed, so the list still receives its focus.
    return QWidget::eventFilter(watched, e);
}

void TErrPanel::StopBlink() {
    Timer1.stop();
    if (m_list->palette().color(QPalette::Base) != palette().color(QPalette::Base)) {
        QPalette pal = m_list->palette();
        pal.setColor(QPalette::Base, palette().color(QPalette::Base));
        m_list->setPalette(pal);
    }
    Timer1Count = 0;
}

// Also reached from the button's own toggled signal. That does not loop, since setChecked with an
// unchanged state emits nothing.
void TErrPanel::SetShowingHidden(bool on) {
    m_list->ShowingHidden = on;
    c_DeletedVisible->setChecked(on);
    m_list->UpdateBox();
}

void TErrPanel::SetShowInfo(bool on) {
    m_list->ShowingInfo = on;
    c_InfoVisible->setChecked(on);
    m_list->UpdateBox();
}

void TErrPanel::UpdateButtons() {
    const bool sel = m_list->currentRow() >= 0;
    btn_Goto->setEnabled(sel);
    btn_Delete->setEnabled(sel);
    const bool hidden = sel && m_list->IsIDHidden(m_list->ItemID());
    btn_Delete->setToolTip(hidden ? QStringLiteral("Wskaż ukryty tekst i uwidocznij go.")
                                  : QStringLiteral("Wskaż tekst o błędzie i ukryj go, jeśli uważasz, że jest niepotrzebny."));
}

// Compares with the copy made by SaveToOld, position by position, so a different order counts as a
// change. Only text and ID are looked at: hiding an entry or changing its kind does not count.
bool TErrPanel::CheckChange() const {
    const TErrList& a = m_list->ErrList;
    const TErrList& b = m_list->OldErrList;
    if (a.Count() != b.Count())
        return true;
    for (int i = 0; i < a.Count(); ++i)
        if (a.Item(i).Text != b.Item(i).Text || a.Item(i).ID != b.Item(i).ID)
            return true;
    return false;
}

void TErrPanel::SaveToOld() {
    // every entry, also one whose text another entry has: the next
    // comparison must see the list as it was
    m_list->OldErrList.Clear();
    for (int i = 0; i < m_list->ErrList.Count(); ++i)
        m_list->OldErrList.AppendCopy(m_list->ErrList.Item(i));
}

} // namespace orv
