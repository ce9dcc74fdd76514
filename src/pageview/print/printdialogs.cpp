/*
 * Builds two modal dialogs: one picks a printer, the other turns page layout choices into a
 * page-order text. In the second, clicks and spin box changes lead to Rebuild, which reads the
 * controls afresh and writes the text from PrintPageOrder into an edit field, where the user can
 * still alter it by hand. SelectPrinter and SelectPagesOrder each wrap a dialog in one call. The
 * page limits have to be set before the text, because changing them can rebuild it.
 */
#include "pageview/print/printdialogs.h"

#include "foundation/print/pageorder.h"
#include "foundation/platform/userprompts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv {

namespace {

// The buttons belong to the dialog, but the returned row has no parent until the caller adds it to
// a layout. The cancel button rejects directly; onOk decides for itself whether to accept, so it
// can keep the dialog open.
QHBoxLayout* okCancel(QDialog* d, const QString& ok, const std::function<void()>& onOk)
{
    auto* row = new QHBoxLayout;
    auto* okBtn = new QPushButton(ok, d);
    okBtn->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), d);
    row->addStretch(1);
    row->addWidget(okBtn);
    row->addWidget(cancel);
    QObject::connect(okBtn, &QPushButton::clicked, d, onOk);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    return row;
}

// Each box gets its own QButtonGroup, so a choice in one box does not clear the choice in another.
// The buttons arrive without a parent and become children of the box. The first one starts
// checked, so the list must not be empty.
QGroupBox* group(QDialog* d, const QString& title, std::initializer_list<QRadioButton*> buttons)
{
    auto* box = new QGroupBox(title, d);
    auto* layout = new QVBoxLayout(box);
    auto* g = new QButtonGroup(box);
    for (QRadioButton* b : buttons) {
        b->setParent(box);
        g->addButton(b);
        layout->addWidget(b);
    }
    (*buttons.begin())->setChecked(true);
    return box;
}

} // namespace

TPrinterSelectDialog::TPrinterSelectDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór drukarki"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Drukarka"), this));
    c_PrinterList = new QComboBox(this);
    c_PrinterList->setToolTip(QStringLiteral("Lista do wyboru drukarki"));
    c_PrinterList->setMaxVisibleItems(20);
    c_PrinterList->addItems(QPrinterInfo::availablePrinterNames());
    // Without a default printer in the list findText gives -1, which leaves nothing selected;
    // OKBtnClick then refuses to close the dialog.
    c_PrinterList->setCurrentIndex(c_PrinterList->findText(QPrinterInfo::defaultPrinterName()));
    layout->addWidget(c_PrinterList);
    layout->addLayout(okCancel(this, QStringLiteral("Wybierz"), [this] { OKBtnClick(); }));
}

void TPrinterSelectDialog::OKBtnClick()
{
    if (c_PrinterList->currentIndex() < 0) {
        AppMessageBox(QStringLiteral("Proszę wybrać drukarkę."), QStringLiteral("UWAGA !"), mb::IconError);
        return;
    }
    FSelected = c_PrinterList->currentText();
    accept();
}

bool SelectPrinter(QString& printer, QWidget* parent)
{
    TPrinterSelectDialog d(parent);
    if (d.exec() != QDialog::Accepted)
        return false;
    printer = d.SelectedPrinter();
    return true;
}

TForm_SelectPages::TForm_SelectPages(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór metody sortowania stron"));
    rb_SeqPage = new QRadioButton(QStringLiteral("Po kolei"));
    rb_BookletSingle = new QRadioButton(QStringLiteral("Po jednej stonie kartki"));
    rb_bookletDouble = new QRadioButton(QStringLiteral("Po obu stonach kartki"));
    rb_Sequential = new QRadioButton(QStringLiteral("Rosnąco"));
    rb_reSequential = new QRadioButton(QStringLiteral("Malejąco"));
    rb_SeqPrint = new QRadioButton(QStringLiteral("Po kolei"));
    rb_SeqPrint->setToolTip(QStringLiteral("Drukowanie od początku do końca"));
    rb_SeqRectoFirst = new QRadioButton(QStringLiteral("Najpierw nieparzyste"));
    rb_SeqRectoFirst->setToolTip(QStringLiteral("Drukowanie najpierw stron nieparzystych,\npo przerwie parzystych"));
    rb_SeqRectoFirstRev = new QRadioButton(QStringLiteral("Najpierw nieparzyste a parzyste odwrotnie"));
    rb_SeqRectoFirstRev->setToolTip(
        QStringLiteral("Drukowanie najpierw stron nieparzystych,\npo przerwie parzystych w odwrotnej kolejności"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* layoutBox = group(this, QStringLiteral("Układ stron"), {rb_SeqPage, rb_BookletSingle, rb_bookletDouble});
    auto* numbers = new QFormLayout;
    e_PagesPerSheet = new QSpinBox(this);
    e_PagesPerSheet->setRange(1, 10);
    e_PageStart = new QSpinBox(this);
    e_PageStop = new QSpinBox(this);
    for (QSpinBox* s : {e_PageStart, e_PageStop})
        s->setRange(1, 9999);
    numbers->addRow(QStringLiteral("Ilość stron dokumentu\nna stronie kartki:"), e_PagesPerSheet);
    numbers->addRow(QStringLiteral("Strony dokumentu od"), e_PageStart);
    numbers->addRow(QStringLiteral("do"), e_PageStop);
    static_cast<QVBoxLayout*>(layoutBox->layout())->addLayout(numbers);
    layout->addWidget(layoutBox);
    layout->addWidget(group(this, QStringLiteral("Sortowanie"), {rb_Sequential, rb_reSequential}));
    layout->addWidget(
        group(this, QStringLiteral("Sposób drukowania"), {rb_SeqPrint, rb_SeqRectoFirst, rb_SeqRectoFirstRev}));
    auto* result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("Wynik:"), this));
    e_Pages = new QLineEdit(this);
    e_Pages->setLayoutDirection(Qt::RightToLeft);
    result->addWidget(e_Pages, 1);
    layout->addLayout(result);
    layout->addLayout(okCancel(this, QStringLiteral("Zastosuj"), [this] { accept(); }));
    // The clicked signal comes from the user and not from setChecked, so the initial choices made
    // in group() do not start a rebuild.
    for (QRadioButton* b : {rb_SeqPage, rb_BookletSingle, rb_bookletDouble, rb_Sequential, rb_reSequential, rb_SeqPrint,
                            rb_SeqRectoFirst, rb_SeqRectoFirstRev})
        connect(b, &QRadioButton::clicked, this, [this] { Rebuild(); });
    // Unlike clicked, valueChanged also fires when code sets a new value, so the page setters can
    // replace the result text too.
    for (QSpinBox* s : {e_PagesPerSheet, e_PageStart, e_PageStop})
        connect(s, &QSpinBox::valueChanged, this, [this](int v) {
            if (v != 0)
                Rebuild();
        });
}

// Narrows both boxes and moves the start to the limit. With SetPageMin(1) and SetPageMax(12) the
// dialog opens on pages 1 to 12.
void TForm_SelectPages::SetPageMin(int v)
{
    e_PageStart->setMinimum(v);
    e_PageStop->setMinimum(v);
    e_PageStart->setValue(v);
}

void TForm_SelectPages::SetPageMax(int v)
{
    e_PageStart->setMaximum(v);
    e_PageStop->setMaximum(v);
    e_PageStop->setValue(v);
}

int TForm_SelectPages::PageStart() const { return e_PageStart->value(); }
void TForm_SelectPages::SetPageStart(int v) { e_PageStart->setValue(v); }
int TForm_SelectPages::PageStop() const { return e_PageStop->value(); }
void TForm_SelectPages::SetPageStop(int v) { e_PageStop->setValue(v); }
int TForm_SelectPages::PagePerSheet() const { return e_PagesPerSheet->value(); }
void TForm_SelectPages::SetPagePerSheet(int v) { e_PagesPerSheet->setValue(v); }
QString TForm_SelectPages::Pages() const { return e_Pages->text(); }

void TForm_SelectPages::SetPages(const QString& text)
{
    e_Pages->setText(text == u"-1" || text == u"-2" ? QString() : text);
}

void TForm_SelectPages::Rebuild()
{
    // Handlers of pending events may run inside this call, before the controls are read.
    QCoreApplication::processEvents();
    const int perSheet = e_PagesPerSheet->value();
    // One page or an even number is accepted. For 3 the message appears and the box goes back to
    // 1; that change fires valueChanged, which runs Rebuild again, so this call returns without
    // writing a result.
    if (perSheet != 1 && perSheet % 2 != 0) {
        AppMessageBox(QStringLiteral("Na stronie kartki może być jedna strona dokumentu lub 2, 4, 6, 8 lub 10."),
                      QStringLiteral("Uwaga !"), mb::IconInformation);
        e_PagesPerSheet->setValue(1);
        return;
    }
    // The layout gives the base value, and sorting and print order are added as flags.
    // Double-sided booklet, descending, odd pages first becomes po_BookletDouble | po_Descending |
    // po_OddFirst. The unchecked defaults, ascending and straight through, add nothing.
    int mode = po_Sequential;
    if (rb_BookletSingle->isChecked())
        mode = po_BookletSingle;
    if (rb_bookletDouble->isChecked())
        mode = po_BookletDouble;
    if (rb_reSequential->isChecked())
        mode |= po_Descending;
    if (rb_SeqRectoFirst->isChecked())
        mode |= po_OddFirst;
    if (rb_SeqRectoFirstRev->isChecked())
        mode |= po_OddFirstEvenRev;
    SetPages(PrintPageOrder(perSheet, mode, PageStart(), PageStop()));
}

bool SelectPagesOrder(int pageMin, int pageMax, QString& pages, QWidget* parent)
{
    TForm_SelectPages d(parent);
    // The limits go in first, as they may trigger Rebuild; the caller's text then replaces
    // whatever that wrote.
    d.SetPageMin(pageMin);
    d.SetPageMax(pageMax);
    d.SetPages(pages);
    const bool ok = d.exec() == QDialog::Accepted;
    pages = d.Pages();
    return ok;
}

} // namespace orv
