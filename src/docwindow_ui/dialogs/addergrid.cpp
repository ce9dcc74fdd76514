/*
 * Turns the described addends of an amount box into grid rows and back, and keeps an exact sum of
 * them while the user types. Text from the box is split into rows, the rows fill the grid, and
 * each change of a cell sums the rows again. Storing writes the rows back to the field as one
 * text, but only if that text differs from the one loaded; the caller gets the sum and writes it
 * itself. Loading sets a flag that mutes the grid's change signal. The editor and the field must
 * be set before the read-only state and the running of the dialog.
 */
#include "docwindow_ui/dialogs/addergrid.h"

#include "docwindow_ui/dialogs/htmlpage.h"
#include "docwindow_ui/editing/editmanager.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/boxes/formulfield.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/textutils.h"
#include "pageview/errlist.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace orv {

namespace {

constexpr int kColLp = 0;
constexpr int kColOpis = 1;
constexpr int kColKwota = 2;
// Blank rows kept below the loaded addends, with kMinRows as the floor: 5 addends give max(20, 15)
// = 20 rows, 15 addends give 25.
constexpr int kSpareRows = 10;
constexpr int kMinRows = 20;

const QString kCaption = QStringLiteral("UWAGA !");

void showBadAmount(const QString& text)
{
    userPrompts().messageBox({QStringLiteral("Kwota: %1 jest nieprawidłowa. Należy poprawić lub usunąć !").arg(text),
                              kCaption, mb::Ok | mb::IconError});
}

// Amount cells show the value in the sum's format, the typed text only
// while edited; a live edit re-sums at every key.
class AmountDelegate : public QStyledItemDelegate {
public:
    // The decimals come through a callback because the delegate is made before a field is set;
    // each painting asks for the current number.
    AmountDelegate(QObject* parent, std::function<int()> decimals, std::function<void(int, const QString&)> typed)
        : QStyledItemDelegate(parent), m_decimals(std::move(decimals)), m_typed(std::move(typed))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The focused cell goes to the base class and so shows its text as typed, even when no
        // editor is open in it.
        if (option.state & QStyle::State_HasFocus) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = index.data(Qt::EditRole).toString();
        const auto value = ParseAdderAmount(text);
        painter->save();
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? option.palette.highlight()
                                                                                : option.palette.base());
        QString shown = text;
        QColor colour = option.palette.color(QPalette::Text);
        if (value) {
            // Blank text also parses as zero, so it is tested separately: an untouched cell stays
            // blank while a typed "0" is shown as an amount.
            shown = (value->isZero() && text.trimmed().isEmpty()) ? QString() : AdderAmountText(*value, m_decimals());
            if (*value < Currency())
                colour = Qt::red;
        } else {
            // Text that does not convert is drawn as typed, in red like a negative amount.
            colour = Qt::red;
        }
        painter->setPen(colour);
        painter->drawText(option.rect.adjusted(2, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, shown);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAlignment(Qt::AlignRight);
            const int row = index.row();
            // textEdited comes from the user's typing only, so filling the editor with the cell's
            // text does not trigger a new sum. The row is fixed when the editor opens, and the
            // connection ends with the editor.
            connect(line, &QLineEdit::textEdited, line, [this, row](const QString& t) { m_typed(row, t); });
        }
        return editor;
    }

private:
    std::function<int()> m_decimals;
    std::function<void(int, const QString&)> m_typed;
};

} // namespace

// Two outcomes must be kept apart: blank text is a valid zero, an empty optional means text that
// is no amount. "1 234,50" becomes "1234.50" and converts, while "1,2,3" becomes "1.2.3" and does
// not.
std::optional<Currency> ParseAdderAmount(const QString& text)
{
    QString s = StripBlanks(text);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty())
        return Currency();
    Currency value;
    if (!tryStrToCurr(s, value, QLatin1Char('.')))
        return std::nullopt;
    return value;
}

QVector<TAdderRow> AddendsToRows(const QString& addends)
{
    QVector<TAdderRow> rows;
    for (const QString& item : SplitCommaText(addends)) {
        if (item.isEmpty())
            continue;
        // Only the first "=" separates, so a description may contain more of them: "100=a=b" gives
        // amount "100" and description "a=b". An item without "=" is all amount.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        TAdderRow row;
        row.Kwota = eq < 0 ? item : item.left(eq);
        row.Opis = eq < 0 ? QString() : item.mid(eq + 1);
        rows.append(row);
    }
    return rows;
}

// Blank rows between filled ones disappear here, so rows moved apart by gaps give the same text as
// rows without them. The text is therefore fit for telling whether the user changed anything.
// Amounts may hold a decimal comma, which is why the items go through ToCommaText and are not
// simply joined.
QString RowsToAddends(const QVector<TAdderRow>& rows)
{
    QStringList items;
    for (const TAdderRow& r : rows) {
        if (!r.Opis.isEmpty() || !r.Kwota.isEmpty())
            items << r.Kwota + QLatin1Char('=') + r.Opis;
    }
    return items.isEmpty() ? QString() : ToCommaText(items);
}

Currency AdderSum(const QVector<TAdderRow>& rows)
{
    Currency sum;
    // A row that does not convert counts as zero and does not stop the sum: "10", "abc" and "2,5"
    // give 12.5.
    for (const TAdderRow& r : rows)
        sum += ParseAdderAmount(r.Kwota).value_or(Currency());
    return sum;
}

QString AdderAmountText(Currency value, int decimals)
{
    CurrencyTextFormat f;
    f.decimalSeparator = QLatin1Char(',');
    f.thousandSeparator = QChar(0x00A0);
    f.currencyFormat = 1;  // no symbol: the bare number
    f.negCurrFormat = 5;
    // The value is rounded before formatting, with halves going away from zero: at two decimals
    // 1.005 becomes 1.01 and -1.005 becomes -1.01. The rounding position is the negative of the
    // number of decimals.
    return currToStrCurrency(value.rounded(Round::HalfAwayFromZero, -decimals), decimals, f);
}

QString AdderPrintPage(const QVector<TAdderRow>& rows, const QString& formulName, const QString& boxNumber,
                       const QString& sumText, int decimals)
{
    // The last extension is dropped for the heading, so "ABC z: raport.dat" prints as "ABC z:
    // raport". A name that has nothing before its dot leaves an empty base and is printed whole.
    QString name = QFileInfo(formulName).completeBaseName();
    if (name.isEmpty() || name == QLatin1String(" "))
        name = formulName;
    const QString grey = QStringLiteral(" bgcolor=\"#F0F0F0\"");
    QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=windows-1250\"><link rel=\"stylesheet\" type=\"text/css\" href=\"ORV.CSS\">"
                                  "<title>Wydruk sumatora</title></head><body bgcolor=\"#FFFFFF\"><big>");
    html += QStringLiteral("<p>\"") + name.toHtmlEscaped() + QStringLiteral("\"<br>poz. ") + boxNumber.toHtmlEscaped() +
            QStringLiteral("</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\"><tr><td") + grey +
            QStringLiteral(">Lp.</td><td") + grey + QStringLiteral(">Opis</td><td") + grey +
            QStringLiteral(">Kwota</td></tr>");
    int lp = 0;
    for (const TAdderRow& r : rows) {
        // Counted before blank rows are skipped, so the printed number is the one shown in the
        // grid: with rows 1 and 3 filled the page lists 1 and 3.
        ++lp;
        if (r.Opis.isEmpty() && r.Kwota.isEmpty())
            continue;
        const auto value = ParseAdderAmount(r.Kwota);
        // An amount that does not convert is printed as typed, although it adds nothing to the sum
        // below.
        html += QStringLiteral("<tr><td") + grey + QLatin1Char('>') + QString::number(lp) + QStringLiteral("</td><td>") +
                r.Opis.toHtmlEscaped() + QStringLiteral("</td><td align=\"right\">") +
                (value ? AdderAmountText(*value, decimals) : r.Kwota).toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("<tr><td colspan=\"3\" align=\"right\"") + grey + QLatin1Char('>') +
            QStringLiteral("Suma: %1").arg(sumText.toHtmlEscaped()) + QStringLiteral("</td></tr></table></big></body></html>");
    return html;
}

// Builds the window with no field yet, so sums use two decimals. The lambdas given to the delegate
// and the signals use l_suma, which is made after the delegate; they run only on later edits. The
// first rows are added last, with the change signal already connected, and setRowCount mutes it.
TForm_AdderGrid::TForm_AdderGrid(QWidget* parent) : QDialog(parent), memCaption(QStringLiteral("Sumator kwot dla pola"))
{
    setWindowTitle(memCaption);
    tabela = new QTableWidget(0, 3, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Opis"), QStringLiteral("Kwota")});
    tabela->verticalHeader()->hide();
    tabela->setColumnWidth(kColLp, 40);
    tabela->setColumnWidth(kColKwota, 120);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setItemDelegateForColumn(
        kColKwota, new AmountDelegate(
                       tabela, [this] { return decimals(); },
                       [this](int row, const QString& text) {
                           // The sum follows the typing, before the cell is left.
                           QVector<TAdderRow> rows = Rows();
                           // While the editor is open the cell still holds its old text, so the
                           // typed text takes its place in this copy of the rows.
                           if (row < rows.size())
                               rows[row].Kwota = text;
                           suma = AdderSum(rows);
                           l_suma->setText(AdderAmountText(suma, decimals()));
                       }));
    tabela->installEventFilter(this);
    l_suma = new QLabel(QStringLiteral("0"), this);
    l_suma->setObjectName(QStringLiteral("l_suma"));
    l_suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = l_suma->font();
    bold.setBold(true);
    l_suma->setFont(bold);

    OKBtn = new QPushButton(QStringLiteral("&Zapamiętaj"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    b_zeruj = new QPushButton(QStringLiteral("&Wyczyść"), this);
    b_Print = new QPushButton(QStringLiteral("&Drukuj"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Pomoc"), this);
    // The program's help pages are not part of this build.
    HelpBtn->setEnabled(false);
    OKBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TForm_AdderGrid::Zapamietaj);
    // This button drops the changes without asking. Escape goes straight to reject() with noQuery
    // still false and so gets the question.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        noQuery = true;
        reject();
    });
    connect(b_zeruj, &QPushButton::clicked, this, &TForm_AdderGrid::Wyczysc);
    connect(b_Print, &QPushButton::clicked, this, &TForm_AdderGrid::Drukuj);
    connect(tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading)
            return;
        // Filling either column of the last row adds another, so there is room for the next
        // addend: text in row 20 of 20 makes row 21. The new row's own items do not come back
        // here, as setRowCount sets m_loading.
        if (item->row() == tabela->rowCount() - 1 && !item->text().isEmpty())
            setRowCount(tabela->rowCount() + 1);
        recalc();
    });
    // Checks the amount cell being left, not the one entered; prevRow is -1 when there was no
    // current cell.
    connect(tabela, &QTableWidget::currentCellChanged, this, [this](int, int, int prevRow, int prevCol) {
        if (prevCol == kColKwota && prevRow >= 0)
            checkAmount(prevRow, true);
    });

    auto* sumRow = new QHBoxLayout;
    sumRow->addStretch();
    sumRow->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    sumRow->addWidget(l_suma);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_zeruj);
    buttons->addWidget(b_Print);
    buttons->addWidget(HelpBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabela, 1);
    layout->addLayout(sumRow);
    layout->addLayout(buttons);
    resize(520, 420);
    setRowCount(kMinRows);
}

TForm_AdderGrid::~TForm_AdderGrid() = default;

int TForm_AdderGrid::decimals() const { return FField ? FField->Decimal : 2; }

// Gives every new row an item in all three columns. Rows(), checkAmount() and Wyczysc() use the
// items without a null test and depend on this, so rows must not be added to the table directly.
void TForm_AdderGrid::setRowCount(int rows)
{
    // The flag is put back to its former value, not to false, because SetAddends calls this in the
    // middle of its own loading.
    const bool loading = m_loading;
    m_loading = true;
    const int old = tabela->rowCount();
    tabela->setRowCount(rows);
    for (int r = old; r < rows; ++r) {
        auto* lp = new QTableWidgetItem(QString::number(r + 1));
        // Enabled only: the number can be neither selected nor edited.
        lp->setFlags(Qt::ItemIsEnabled);
        lp->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lp->setBackground(palette().button());
        tabela->setItem(r, kColLp, lp);
        tabela->setItem(r, kColOpis, new QTableWidgetItem());
        tabela->setItem(r, kColKwota, new QTableWidgetItem());
    }
    m_loading = loading;
}

// FField is set before the addends are loaded, since the sum is formatted with the field's
// decimals. Null gives the bare caption, an empty grid and two decimals.
void TForm_AdderGrid::SetField(TFormulField* field)
{
    FField = field;
    setWindowTitle(field ? memCaption + QLatin1Char(' ') + field->ExtSymbol() : memCaption);
    SetAddends(field ? field->AddendsString() : QString());
}

void TForm_AdderGrid::SetAddends(const QString& addends)
{
    const QVector<TAdderRow> rows = AddendsToRows(addends);
    // Kept as rebuilt from the rows, not as passed in. A stored text with empty items would
    // otherwise differ from Addends() at once and count as a change the user never made.
    oryginalValue = RowsToAddends(rows);
    m_loading = true;
    // Removing all rows first discards the old items, so no text of a previous field is left under
    // a shorter list.
    tabela->setRowCount(0);
    setRowCount(std::max<int>(kMinRows, int(rows.size()) + kSpareRows));
    for (int i = 0; i < rows.size(); ++i) {
        tabela->item(i, kColOpis)->setText(rows[i].Opis);
        tabela->item(i, kColKwota)->setText(rows[i].Kwota);
    }
    m_loading = false;
    recalc();
}

// The manager's state is read once, at this call, so SetEditor must come before it and a later
// change in the manager needs another call.
void TForm_AdderGrid::SetReadOnly(bool on)
{
    FReadOnly = on || (FEditor && FEditor->EditManager() && FEditor->EditManager()->ReadOnly());
    b_zeruj->setEnabled(!FReadOnly);
    tabela->setEditTriggers(FReadOnly ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

// Blank rows are included, so an index in the result is the grid's row; the live sum and the
// printed numbers depend on that.
QVector<TAdderRow> TForm_AdderGrid::Rows() const
{
    QVector<TAdderRow> rows;
    for (int r = 0; r < tabela->rowCount(); ++r)
        rows.append({tabela->item(r, kColOpis)->text(), tabela->item(r, kColKwota)->text()});
    return rows;
}

void TForm_AdderGrid::recalc()
{
    suma = AdderSum(Rows());
    l_suma->setText(AdderAmountText(suma, decimals()));
}

bool TForm_AdderGrid::checkAmount(int row, bool focusBack)
{
    const QString text = tabela->item(row, kColKwota)->text();
    // A blank amount is accepted, so a row may carry a description alone.
    if (text.trimmed().isEmpty() || ParseAdderAmount(text))
        return true;
    showBadAmount(text);
    // This runs inside the signal for the change of the current cell. The way back waits for the
    // event loop, so that the change under way finishes first and does not override it.
    if (focusBack)
        QTimer::singleShot(0, tabela, [this, row] { tabela->setCurrentCell(row, kColKwota); });
    tabela->setFocus();
    return false;
}

// The current amount cell has not been left yet, so its check is made here; a refused amount keeps
// the window open. Unchanged addends close the window as Rejected, and ExecAdder then returns
// nothing and the box keeps its value.
void TForm_AdderGrid::Zapamietaj()
{
    if (tabela->currentColumn() == kColKwota && tabela->currentRow() >= 0 && !checkAmount(tabela->currentRow(), false))
        return;
    const QString addends = Addends();
    noQuery = true;
    if (addends != oryginalValue && !FReadOnly && FField) {
        FField->SetAddendsString(addends);
        done(QDialog::Accepted);
    } else {
        done(QDialog::Rejected);
    }
}

// Empties the grid only. The field loses its addends when the window is stored: the text is then
// empty, differs from the loaded one, and the sum returned is 0.
void TForm_AdderGrid::Wyczysc()
{
    if (FReadOnly)
        return;
    m_loading = true;
    for (int r = 0; r < tabela->rowCount(); ++r) {
        tabela->item(r, kColOpis)->setText(QString());
        tabela->item(r, kColKwota)->setText(QString());
    }
    m_loading = false;
    recalc();
}

void TForm_AdderGrid::Drukuj()
{
    const int row = tabela->currentRow();
    if (tabela->currentColumn() == kColKwota && row >= 0 && !checkAmount(row, false))
        return;
    // Moving the current cell away and back commits an open cell editor.
    const QModelIndex current = tabela->currentIndex();
    tabela->setCurrentIndex(QModelIndex());
    // The page takes its total from the label, so the label must be fresh after the commit above.
    recalc();
    ShowHtmlPage(this, QStringLiteral("Wydruk sumatora"),
                 AdderPrintPage(Rows(), FFormulName, FField ? FField->ExtSymbol() : QString(), l_suma->text(), decimals()),
                 true);
    tabela->setCurrentIndex(current);
}

void TForm_AdderGrid::reject()
{
    if (!noQuery && !FReadOnly && Addends() != oryginalValue) {
        const int answer = userPrompts().messageBox(
            {QStringLiteral("Czy zapamiętać wprowadzone zmiany ?"), kCaption, mb::YesNoCancel | mb::IconQuestion});
        if (answer == id::Cancel)
            return;
        if (answer == id::Yes) {
            // Storing may refuse the current amount and leave the window open, so the base
            // reject() must not follow. It also closes the window itself when it succeeds. The
            // answer "no" falls through to the plain closing.
            Zapamietaj();
            return;
        }
    }
    QDialog::reject();
}

void TForm_AdderGrid::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The description column takes what the two fixed ones leave, at least 60: a viewport of 500
    // gives 500 - 40 - 120 - 2 = 338.
    const int width = tabela->viewport()->width() - tabela->columnWidth(kColLp) - tabela->columnWidth(kColKwota) - 2;
    tabela->setColumnWidth(kColOpis, std::max(60, width));
}

void TForm_AdderGrid::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The row height follows the table's font as it is at showing: a font height of 16 gives 16 *
    // 3 / 2 + 2 = 26.
    tabela->verticalHeader()->setDefaultSectionSize(tabela->fontMetrics().height() * 3 / 2 + 2);
    const int width = tabela->viewport()->width() - tabela->columnWidth(kColLp) - tabela->columnWidth(kColKwota) - 2;
    tabela->setColumnWidth(kColOpis, std::max(60, width));
}

bool TForm_AdderGrid::eventFilter(QObject* watched, QEvent* event)
{
    // In a read-only grid just the keys for moving about and Escape get through; the rest are
    // swallowed before the table sees them. Escape must pass, as it closes the dialog.
    if (watched == tabela && FReadOnly && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Escape && key != Qt::Key_Backtab && key != Qt::Key_Up &&
            key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<Currency> ExecAdder(QWidget* owner, TFormulEditor* editor, TFormulField* field,
                                  const QString& shortCaption, const QString& documentName, bool readOnly)
{
    TForm_AdderGrid form(owner);
    // The editor goes in first because SetReadOnly asks its manager.
    form.SetEditor(editor);
    form.SetField(field);
    form.SetFormulName(QStringLiteral("%1 z: %2").arg(shortCaption, documentName));
    form.SetReadOnly((field && field->NoCalc) || readOnly);
    // Accepted comes only from Zapamietaj after it has written the addends to the field, so a sum
    // is never returned without its addends stored. With a null field nothing can be stored and
    // the result is empty.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // The exact sum, not rounded to the box's decimals as the label is: with none, 10,40 twice
    // shows 21 but returns 20.80.
    return form.Suma();
}

} // namespace orv
