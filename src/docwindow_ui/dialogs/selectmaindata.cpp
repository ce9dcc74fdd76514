/*
 * Lets the user pick a main document for an annex and the alias to attach it under.
 * RefreshMainList keeps the candidates whose aliases accept the annex's ProjectSymbol; selecting
 * one makes MainDataListBoxClick rebuild the alias list, marking taken aliases and offering free
 * ones. aliasChecked keeps at most one alias ticked. While m_filling is set, the list signals
 * raised by the code's own changes are ignored. ChooseMainData runs the whole exchange and reads
 * both answers after the dialog is accepted.
 */
#include "docwindow_ui/dialogs/selectmaindata.h"

#include "docwindow/formulwindow.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/rules/aliases.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr int kDocRole = Qt::UserRole;
// Holds a 1-based position in AliasList; 0 marks an alias that is already taken.
constexpr int kAliasRole = Qt::UserRole + 1;
// Bounds the search for a free numbered slot, which would otherwise not end if each number were
// reported taken.
constexpr int kMaxNumberedSlots = 99;

// Builds a fresh table on each call, so callers always see the document's current aliases. The
// pointer must not be null.
TAliases aliasesOf(const TFormulData* d)
{
    TAliases a;
    a.Assign(d->Aliases);
    return a;
}

} // namespace

TForm_SelectMainData::TForm_SelectMainData(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Form_SelectMainData"));
    auto* mainLabel = new QLabel(QStringLiteral("Wybierz formularz główny:"), this);
    MainDataListBox = new QListWidget(this);
    MainDataListBox->setObjectName(QStringLiteral("MainDataListBox"));
    AliasPanel = new QWidget(this);
    auto* aliasLabel = new QLabel(QStringLiteral("Załącz jako:"), AliasPanel);
    AliasListBox = new QListWidget(AliasPanel);
    AliasListBox->setObjectName(QStringLiteral("AliasListBox"));
    auto* aliasLayout = new QVBoxLayout(AliasPanel);
    aliasLayout->setContentsMargins(0, 0, 0, 0);
    aliasLayout->addWidget(aliasLabel);
    aliasLayout->addWidget(AliasListBox);
    PanelInfo1 = new QLabel(QStringLiteral("Brak formularzy, do których można dodać załącznik."), this);
    PanelInfo1->setObjectName(QStringLiteral("PanelInfo1"));
    PanelInfo1->setAlignment(Qt::AlignCenter);
    PanelInfo1->hide();
    BitBtn1 = new QPushButton(QStringLiteral("Dołącz"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Nie dołączaj"), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(MainDataListBox, &QListWidget::itemSelectionChanged, this, &TForm_SelectMainData::MainDataListBoxClick);
    connect(AliasListBox, &QListWidget::itemChanged, this, &TForm_SelectMainData::aliasChecked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mainLabel);
    layout->addWidget(MainDataListBox);
    layout->addWidget(PanelInfo1);
    layout->addWidget(AliasPanel);
    layout->addLayout(buttons);
    resize(420, 360);
}

// The two setters may come in either order, because the main list stays empty until both the
// candidates and the annex are known.
void TForm_SelectMainData::SetMainDataList(const QVector<TFormulData*>& list)
{
    FMainDataList = list;
    RefreshMainList();
}

void TForm_SelectMainData::SetSubData(TFormulData* data)
{
    if (data == FSubData)
        return;
    FSubData = data;
    RefreshMainList();
}

void TForm_SelectMainData::RefreshMainList()
{
    // Clearing the list can change the selection and so call MainDataListBoxClick in the middle of
    // the refill.
    m_filling = true;
    MainDataListBox->clear();
    AliasListBox->clear();
    if (FSubData) {
        for (TFormulData* d : std::as_const(FMainDataList)) {
            if (!aliasesOf(d).IsProjectSymbol(FSubData->ProjectSymbol))
                continue;
            auto* item = new QListWidgetItem(d->GetCaption(true), MainDataListBox);
            // The item keeps the raw address without owning the document, so the documents must
            // stay alive while the dialog is open.
            item->setData(kDocRole, QVariant::fromValue(reinterpret_cast<quintptr>(d)));
        }
    }
    m_filling = false;
    PanelInfo1->setVisible(MainDataListBox->count() == 0);
    // A single candidate is selected for the user. This has to come after m_filling is reset,
    // because the selection signal is what fills the alias list.
    if (MainDataListBox->count() == 1)
        MainDataListBox->setCurrentRow(0);
}

TFormulData* TForm_SelectMainData::GetMainData() const
{
    const QList<QListWidgetItem*> selected = MainDataListBox->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return reinterpret_cast<TFormulData*>(selected.first()->data(kDocRole).value<quintptr>());
}

// Turns the ticked row back into its alias: a stored 3 reads AliasList at index 2. The stored 0 of
// a taken row is skipped.
QString TForm_SelectMainData::GetAlias() const
{
    QString alias;
    for (int i = 0; i < AliasListBox->count(); ++i) {
        const QListWidgetItem* item = AliasListBox->item(i);
        const int n = item->data(kAliasRole).toInt();
        if (item->checkState() == Qt::Checked && n > 0)
            alias = AliasList.value(n - 1);
    }
    return alias;
}

void TForm_SelectMainData::MainDataListBoxClick()
{
    TFormulData* main = GetMainData();
    if (m_filling || !FSubData || !main)
        return;
    // Also covers the check states set below, whose itemChanged signals would otherwise reach
    // aliasChecked while the list is half built.
    m_filling = true;
    AliasListBox->clear();
    AliasList.clear();
    const TAliases aliases = aliasesOf(main);
    QStringList symbols;
    if (aliases.IsProjectSymbol(FSubData->ProjectSymbol))
        aliases.GetAliases(FSubData->ProjectSymbol, symbols);
    QListWidgetItem* onlyEnabled = nullptr;
    int enabled = 0;
    auto addItem = [&](const QString& alias, const QString& caption) {
        // Taken aliases are appended too, so AliasList stays in step with the rows and its size
        // right after the append is this row's 1-based number.
        AliasList << alias;
        auto* item = new QListWidgetItem(AliasListBox);
        if (main->SubDataByAlias(alias, false)) {
            item->setText(QStringLiteral("JUŻ ZAŁĄCZONY -> ") + caption);
            // Without flags the row can be neither selected nor ticked; it is there to show what
            // is already attached.
            item->setFlags(Qt::NoItemFlags);
            item->setData(kAliasRole, 0);
            return false;
        }
        item->setText(caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kAliasRole, int(AliasList.size()));
        onlyEnabled = item;
        ++enabled;
        return true;
    };
    for (const QString& symbol : std::as_const(symbols)) {
        const QString caption = aliases.GetCaption(symbol);
        // An alias without the "%n" placeholder stands for one slot and gives one row.
        if (!symbol.contains(QLatin1String("%n"), Qt::CaseInsensitive)) {
            addItem(symbol, caption);
            continue;
        }
        // A numbered alias (one PIT/O slot after another): the slots taken
        // so far, then the first free one.
        for (int n = 1; n <= kMaxNumberedSlots; ++n) {
            if (addItem(InsertAliasNumber(symbol, n), InsertAliasNumber(caption, n)))
                break;
        }
    }
    // When there is just one free alias it is ticked in advance. The pointer is set whenever the
    // count is above 0, so it is valid here.
    if (enabled == 1)
        onlyEnabled->setCheckState(Qt::Checked);
    m_filling = false;
}

// Makes the check boxes work like radio buttons, except that the ticked one can also be cleared,
// leaving no alias. m_filling stops the unticking below from calling this method again.
void TForm_SelectMainData::aliasChecked(QListWidgetItem* item)
{
    if (m_filling || item->checkState() != Qt::Checked)
        return;
    m_filling = true;
    for (int i = 0; i < AliasListBox->count(); ++i) {
        QListWidgetItem* other = AliasListBox->item(i);
        // Taken rows are passed over: giving them a check state would make a check box appear on
        // them.
        if (other != item && (other->flags() & Qt::ItemIsUserCheckable))
            other->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
}

void TForm_SelectMainData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // It may grow in width only.
    setMaximumHeight(height());
}

QVector<TFormulData*> MainDataCandidates(const TFrame_FormulWindow& window)
{
    QVector<TFormulData*> out;
    for (int i = 0; i < window.DocumentCount(); ++i) {
        TFormulData* d = window.Document(i);
        if (!d->Aliases.isEmpty())
            out.append(d);
    }
    return out;
}

TFormulData* ChooseMainData(TFrame_FormulWindow* window, const QVector<TFormulData*>& list, QString& alias,
                            QWidget* parent)
{
    // Cleared before the early returns, so an alias left over from an earlier call cannot reach
    // the caller.
    alias.clear();
    if (!window || list.isEmpty() || !list.first())
        return nullptr;
    TForm_SelectMainData form(parent);
    form.SetMainDataList(MainDataCandidates(*window));
    // Only the first document of the list is attached here; any others are ignored.
    form.SetSubData(list.first());
    if (form.exec() != QDialog::Accepted)
        return nullptr;
    // "Dołącz" is enabled even with nothing ticked, so the alias may be empty although a document
    // is returned.
    alias = form.GetAlias();
    return form.GetMainData();
}

} // namespace orv
