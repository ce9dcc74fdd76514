#include "pageview/errpanel.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

namespace orv {

TErrListBox::TErrListBox(QWidget* parent) : QListWidget(parent) {
    setWordWrap(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { DoDblClick(); });
}

void TErrListBox::DoChange() {
    if (m_update == 0 && OnChange)
        OnChange();
}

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

void TErrListBox::HideErr(const QString& id) {
    const int row = currentRow();
    ErrList.SetVisible(id, false);
    HiddenErrList.Add(id);
    UpdateBox();
    DoChange();
    if (row >= 0 && row < count())
        setCurrentRow(row);
}

void TErrListBox::ShowErr(const QString& id) {
    ErrList.SetVisible(id, true);
    HiddenErrList.Remove(id);
    UpdateBox();
    DoChange();
    const int at = ErrList.IndexOfID(id);
    const int row = int(m_rows.indexOf(at));
    if (row >= 0)
        setCurrentRow(row);
}

int TErrListBox::ErrorCount(const QVector<TErrorMsgType>& types, bool onlyVisible, bool showingHiddenAccept) const {
    int n = 0;
    for (int i = 0; i < ErrList.Count(); ++i) {
        const TErrRec& r = ErrList.Item(i);
        if (types.contains(r.ErrMsgType) && (!onlyVisible || (showingHiddenAccept && ShowingHidden) || r.Visible))
            ++n;
    }
    return n;
}

QString TErrListBox::ItemID() const {
    const TErrRec* r = GetErrRec(currentRow());
    return r ? r->ID : QString();
}

const TErrRec* TErrListBox::GetErrRec(int row) const {
    if (row < 0 || row >= m_rows.size())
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

void TErrListBox::UpdateBox() {
    if (m_update > 0)
        return;
    const QString selectedId = ItemID();
    const int selectedRow = currentRow();
    clear();
    m_rows.clear();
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
            else if (r.ErrMsgType == emt_High)
                item->setForeground(Qt::red);
            addItem(item);
            m_rows.append(i);
        }
    };
    if (SortedErr)
        for (TErrorMsgType k : {emt_High, emt_Mid, emt_Low, emt_Info})
            addKind(false, k);
    else
        addKind(true, emt_Info);
    const int row = int(m_rows.indexOf(ErrList.IndexOfID(selectedId)));
    if (!selectedId.isEmpty() && row >= 0)
        setCurrentRow(row);
    else if (selectedRow >= 0 && selectedRow < count())
        setCurrentRow(selectedRow);
}

TErrPanel::TErrPanel(QWidget* parent) : QWidget(parent), m_list(new TErrListBox(this)) {
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 3, 0, 0);
    buttons->setSpacing(3);
    const auto make = [&](const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    btn_Goto = make(QStringLiteral("→"), QStringLiteral("Wskaż tekst o błędzie i naciśnij, aby przejść do miejsca błędu."));
    btn_Delete = make(QStringLiteral("×"), QStringLiteral("Wskaż tekst o błędzie i ukryj go, jeśli uważasz, że jest niepotrzebny."));
    c_InfoVisible = make(QStringLiteral("i"), QStringLiteral("Wyświetlanie dodatkowych informacji."));
    c_DeletedVisible = make(QStringLiteral("?"), QStringLiteral("Wyświetlanie ukrytych tekstów o błędach."));
    c_InfoVisible->setCheckable(true);
    c_DeletedVisible->setCheckable(true);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addLayout(buttons);
    row->addWidget(m_list, 1);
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
    UpdateButtons();
}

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
    m_list->OldErrList.Clear();
    for (int i = 0; i < m_list->ErrList.Count(); ++i)
        m_list->OldErrList.Add(m_list->ErrList.Item(i));
}

} // namespace orv
