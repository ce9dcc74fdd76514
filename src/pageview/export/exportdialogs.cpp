/*
 * Asks for a file name, the documents and the options, then hands the answers to the page export.
 * Each operation takes its dialog from a TKeptDialog holder, shows it through the replaceable
 * runner and reads the choices only after acceptance. The makers of the dialogs can be replaced as
 * well, which shows from the next dialog made, not in one already kept. The PDF dialogs share one
 * viewer choice, g_autoLaunch, which is written when OK is accepted.
 */
#include "pageview/export/exportdialogs.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

namespace orv {

namespace {

// Positions in this table are the indexes of l_Scale and the values of UpDown_Scale. The count is
// repeated as 7 in ExportScaleAt and as the range 0 to 6 of the spin box, so a new scale changes
// all three.
const double kScales[] = {30, 50, 100, 150, 200, 300, 400};

// One viewer choice for every PDF dialog while the program runs.
bool g_autoLaunch = false;

TExportEMFDialogClass& emfClass()
{
    // A static inside the function exists from the first call on, even one made while other
    // globals are still being built. SetExportEMFDialogClass replaces it through the returned
    // reference.
    static TExportEMFDialogClass make = [](QWidget* parent) { return std::make_unique<TForm_ExportEMF0>(parent); };
    return make;
}
TExportPDFDialogClass& pdfClass()
{
    static TExportPDFDialogClass make = [](QWidget* parent) { return std::make_unique<TForm_ExportPDF0>(parent); };
    return make;
}
std::function<int(QDialog&)>& runner()
{
    static std::function<int(QDialog&)> run = [](QDialog& d) { return d.exec(); };
    return run;
}

const QStringList kWhatItems{QStringLiteral("&1. Tylko widoczny dokument"),
                             QStringLiteral("&2. Wszystkie otwarte dokumenty"),
                             QStringLiteral("&3. Jeśli to dokument należący do zestawu to cały zestaw")};
// Radio items 0, 1, 2 stand for one, all and the set.
const TWhatToExport kWhatOfItem[] = {wte_OneDoc, wte_AllDoc, wte_KitDoc};

// Fills the caller's array, which needs room for one pointer per item. The first button is checked
// at once, so the group starts with a choice; the box owns the buttons and their group.
QGroupBox* radioGroup(QWidget* parent, const QString& caption, const QStringList& items, QRadioButton** buttons)
{
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        buttons[i] = new QRadioButton(items[i], box);
        group->addButton(buttons[i], i);
        layout->addWidget(buttons[i]);
    }
    buttons[0]->setChecked(true);
    return box;
}

// Falls back to 0 when none is checked, so the result can index kWhatOfItem without a further
// test.
int checkedOf(QRadioButton* const* buttons, int n)
{
    for (int i = 0; i < n; ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

QComboBox* printerList(QWidget* parent, bool& toPrinter)
{
    auto* list = new QComboBox(parent);
    list->addItem(QStringLiteral("Bez drukarki"));
    list->addItems(QPrinterInfo::availablePrinterNames());
    const QString current = QPrinterInfo::defaultPrinterName();
    // findText gives -1 for a default printer missing from the list, which max turns into entry 0,
    // "Bez drukarki". With two printers and the second as default the index is 2.
    const int at = current.isEmpty() ? 0 : std::max(0, list->findText(current));
    list->setCurrentIndex(at);
    // Set by hand because the signal is connected only afterwards, so the index chosen above
    // reports nothing.
    toPrinter = at > 0;
    // The lambda writes through a reference to the dialog's own ToPrinter. The dialog is also the
    // context of the connection, so the link ends with it.
    QObject::connect(list, &QComboBox::currentIndexChanged, parent, [&toPrinter](int i) { toPrinter = i > 0; });
    return list;
}

// The checks of both dialogs' OK; false keeps the dialog open.
bool acceptName(QLineEdit* edit, const std::function<QString(const QString&)>& choose)
{
    const QString refusal = ExportFileNameRefusal(edit->text());
    if (refusal.isEmpty())
        return true;
    AppMessageBox(refusal, QStringLiteral("UWAGA!"), mb::IconError);
    edit->setFocus();
    // Only an empty name brings up the save dialog; a name with a forbidden character stays in the
    // edit to be corrected. Either way the answer is false, so a newly chosen name still needs
    // another press of OK.
    if (edit->text().trimmed().isEmpty() && choose) {
        const QString chosen = choose(edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    }
    return false;
}

// "&Do pliku:" and the file's edit, in a row of its own.
QHBoxLayout* fileRow(QWidget* parent, QLineEdit*& edit, QHBoxLayout* row)
{
    auto* label = new QLabel(QStringLiteral("&Do pliku:"), parent);
    edit = new QLineEdit(parent);
    // The "&" in the label works as a shortcut only with a buddy: Alt+D then moves the focus to
    // the edit.
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit, 1);
    return row;
}

// "&Eksportuj" (default) and "Anuluj" at the right.
QHBoxLayout* exportButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel)
{
    // "Anuluj" is connected here for both dialogs, while OK is left to the caller, which has its
    // own Button1Click to run before closing.
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&Eksportuj"), dialog);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Anuluj"), dialog);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void checkWhat(QRadioButton* const* buttons, TWhatToExport what)
{
    // Goes through kWhatOfItem in the opposite direction to WhatToExport. A value not in that
    // table leaves the present choice as it is.
    for (int i = 0; i < 3; ++i)
        if (kWhatOfItem[i] == what)
            buttons[i]->setChecked(true);
}

std::function<QString(const QString&)> saveDialog(QWidget* parent, const QString& title, const QString& filter,
                                                  const QString& suffix)
{
    // The texts are captured by copy because the function is called long after this one has
    // returned. The parent is a bare pointer: it is the dialog that stores the function in
    // ChooseFile. An empty result means the user cancelled.
    return [parent, title, filter, suffix](const QString& current) {
        QFileDialog d(parent, title, current, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        if (!suffix.isEmpty())
            d.setDefaultSuffix(suffix);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
}

// Once the dialog shows: the file edit focused and the file asked for.
void chooseFileWhenShown(QDialog* dialog, QLineEdit* edit, const std::function<QString(const QString&)>& choose)
{
    // Queued, so the modal save dialog opens after showEvent has returned and not inside it.
    // choose is held by reference and must be a member of the dialog; as the dialog is the context
    // object, a call still waiting is dropped when the dialog is destroyed.
    QMetaObject::invokeMethod(
        dialog,
        [dialog, edit, &choose] {
            // The dialog may have been closed between the queueing and this call.
            if (!dialog->isVisible())
                return;
            edit->setFocus();
            if (!choose)
                return;
            const QString name = choose(edit->text());
            if (!name.isEmpty())
                edit->setText(name);
        },
        Qt::QueuedConnection);
}

} // namespace

// The folder part is not checked: "out?/a.emf" passes and "out/a?.emf" is refused. Without a slash
// lastIndexOf gives -1, so mid starts at 0 and takes the whole text.
QString ExportFileNameRefusal(const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return QStringLiteral("Wprowadź nazwę pliku!");
    // Only the file's own name: the folder part may hold the separator.
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    for (const QChar c : name)
        if (QStringView(u"/<>\"?*|").contains(c))
            return QStringLiteral("Nazwa pliku jest nieprawidłowa. Proszę poprawić!");
    return {};
}

double ExportScaleAt(int position)
{
    // A combo box without a current entry reports -1, which lands on 200 like any other position
    // outside the table.
    return position >= 0 && position < 7 ? kScales[position] : 200;
}

TForm_ExportEMF0::TForm_ExportEMF0(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eksport do metapliku (EMF)"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow(this, FilenameEdit, new QHBoxLayout));
    layout->addWidget(radioGroup(this, QStringLiteral(" Co eksportować? "), kWhatItems, rg_CoEksportowac));
    layout->addWidget(radioGroup(this, QStringLiteral(" Dokąd? "),
                                 {QStringLiteral("&A. Każda strona w osobnym pliku"),
                                  QStringLiteral("&B. Wszystkie strony w jednym pliku"),
                                  QStringLiteral("&C. Jeden dokument w jednym pliku")},
                                 rg_To));
    auto* form = new QFormLayout;
    auto* scaleRow = new QHBoxLayout;
    l_Scale = new QComboBox(this);
    // SetScale looks entries up by this very text, so the format has to stay the same in both
    // places.
    for (const double s : kScales)
        l_Scale->addItem(QStringLiteral("%1 %").arg(s));
    UpDown_Scale = new QSpinBox(this);
    UpDown_Scale->setRange(0, 6);
    scaleRow->addWidget(l_Scale, 1);
    scaleRow->addWidget(UpDown_Scale);
    form->addRow(QStringLiteral("&Skala:"), scaleRow);
    c_PrinterList = printerList(this, ToPrinter);
    form->addRow(QStringLiteral("&Optymalizuj na drukarkę:"), c_PrinterList);
    layout->addLayout(form);
    c_AAFont = new QCheckBox(QStringLiteral("Wygładzaj fonty (powstanie duży plik!)"), this);
    layout->addWidget(c_AAFont);
    layout->addLayout(exportButtons(this, Button1, Button2));
    // The two controls follow each other without looping, because each signals only a real change.
    // Setting the spin box to 4 selects "200 %", which sets the spin box to 4 again, and there it
    // stops.
    connect(l_Scale, &QComboBox::currentIndexChanged, UpDown_Scale, &QSpinBox::setValue);
    connect(UpDown_Scale, &QSpinBox::valueChanged, l_Scale, &QComboBox::setCurrentIndex);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ChooseFile = saveDialog(this, QStringLiteral("Eksportuj do metapliku (EMF):"),
                            QStringLiteral("Metaplik EMF (*.EMF *.emf);;Wszystkie pliki (*)"), QString());
    // Comes after the connections so that the spin box moves along, to position 4.
    SetScale(200);
}

QString TForm_ExportEMF0::FileName() const { return FilenameEdit->text(); }
void TForm_ExportEMF0::SetFileName(const QString& name) { FilenameEdit->setText(name); }
double TForm_ExportEMF0::Scale() const { return ExportScaleAt(l_Scale->currentIndex()); }

void TForm_ExportEMF0::SetScale(double percent)
{
    // 150 gives "150 %" and is found at position 3; 120 is not in the list, so findText returns -1
    // and "200 %" is selected.
    const int at = l_Scale->findText(QStringLiteral("%1 %").arg(percent));
    l_Scale->setCurrentIndex(at >= 0 ? at : l_Scale->findText(QStringLiteral("200 %")));
}

TWhatToExport TForm_ExportEMF0::WhatToExport() const { return kWhatOfItem[checkedOf(rg_CoEksportowac, 3)]; }

void TForm_ExportEMF0::SetWhatToExport(TWhatToExport what) { checkWhat(rg_CoEksportowac, what); }

// The position is cast straight to TExportTo, without a table like kWhatOfItem, so the order of
// the captions in rg_To has to match the values of the enum. SetExportTo relies on the same and
// accepts only 0 to 2.
TExportTo TForm_ExportEMF0::ExportTo() const { return TExportTo(checkedOf(rg_To, 3)); }
void TForm_ExportEMF0::SetExportTo(TExportTo to) { rg_To[int(to)]->setChecked(true); }
bool TForm_ExportEMF0::AAFont() const { return c_AAFont->isChecked(); }

// Runs at each showing, so a kept dialog asks for the file again even when the edit still holds
// the last name. The PDF dialog asks only while its name is empty.
void TForm_ExportEMF0::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    chooseFileWhenShown(this, FilenameEdit, ChooseFile);
}

void TForm_ExportEMF0::Button1Click()
{
    if (acceptName(FilenameEdit, ChooseFile))
        accept();
}

TForm_ExportPDF0::TForm_ExportPDF0(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eksport do *.PDF"));
    auto* layout = new QVBoxLayout(this);
    // The row has a widget of its own so that SetMailMode can hide the label and the edit
    // together.
    p_ToFile = new QWidget(this);
    fileRow(p_ToFile, FilenameEdit, new QHBoxLayout(p_ToFile));
    layout->addWidget(p_ToFile);
    rg_Caption = new QLabel(this);
    rg_Caption->hide();
    layout->addWidget(radioGroup(this, QStringLiteral(" Co eksportować? "), kWhatItems, rg_CoEksportowac));
    c_AutoLaunch = new QCheckBox(QStringLiteral("Po eksporcie uruchom domyślną przeglądarkę pliku PDF"), this);
    c_AutoLaunch->setChecked(g_autoLaunch);
    layout->addWidget(c_AutoLaunch);
    b_ShowPDF = new QPushButton(QStringLiteral("Pokaż formularz(e) w domyślnej przeglądarce PDF"), this);
    b_ShowPDF->setToolTip(QStringLiteral("Pozwala na przeglądanie dokumentu przed wysłaniem."));
    b_ShowPDF->hide();
    layout->addWidget(b_ShowPDF);
    layout->addLayout(exportButtons(this, Button1, Button2));
    // The dialog keeps to its size hint, so it shrinks or grows by itself when SetMailMode hides
    // or shows parts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // OnShowPDF is looked up at the click, not here, so ExportToPdfForMail can set a new handler
    // for each call.
    connect(b_ShowPDF, &QPushButton::clicked, this, [this] {
        if (OnShowPDF)
            OnShowPDF();
    });
    ChooseFile = saveDialog(this, QStringLiteral("Eksportuj do pliku PDF:"),
                            QStringLiteral("Plik PDF (*.PDF *.pdf);;Wszystkie pliki (*)"), QStringLiteral("PDF"));
}

QString TForm_ExportPDF0::FileName() const { return FilenameEdit->text(); }
void TForm_ExportPDF0::SetFileName(const QString& name) { FilenameEdit->setText(name); }
TWhatToExport TForm_ExportPDF0::WhatToExport() const { return kWhatOfItem[checkedOf(rg_CoEksportowac, 3)]; }

void TForm_ExportPDF0::SetWhatToExport(TWhatToExport what) { checkWhat(rg_CoEksportowac, what); }

void TForm_ExportPDF0::SetMailMode(bool mail)
{
    setWindowTitle(mail ? QStringLiteral("Wyślij jako *.PDF") : QStringLiteral("Eksport do *.PDF"));
    Button1->setText(mail ? QStringLiteral("Wyślij") : QStringLiteral("&Eksportuj"));
    // The group box is not kept in a field. radioGroup makes it the parent of its buttons, so it
    // is reached through the first of them.
    if (auto* box = qobject_cast<QGroupBox*>(rg_CoEksportowac[0]->parentWidget()))
        box->setTitle(mail ? QStringLiteral("Co wysłać ?") : QStringLiteral(" Co eksportować? "));
    b_ShowPDF->setVisible(mail);
    c_AutoLaunch->setVisible(!mail);
    // Looks at the name as it is now, so SetFileName has to come before SetMailMode. In mail form
    // a given name hides the row and an empty one leaves it for the user to fill.
    p_ToFile->setVisible(!mail || FileName().isEmpty());
}

// isVisible needs the dialog itself on screen, so this is false once it has closed.
// ExportToPdfAsked therefore reads g_autoLaunch after the run.
bool TForm_ExportPDF0::AutoLaunch() const { return c_AutoLaunch->isVisible() ? c_AutoLaunch->isChecked() : false; }

void TForm_ExportPDF0::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FileName().isEmpty())
        chooseFileWhenShown(this, FilenameEdit, ChooseFile);
}

void TForm_ExportPDF0::Button1Click()
{
    if (!acceptName(FilenameEdit, ChooseFile))
        return;
    // isHidden tests the check box's own flag, which the mail form sets; sending by mail thus
    // leaves the remembered choice alone. A cancelled dialog never gets here, so its tick is not
    // remembered.
    if (!c_AutoLaunch->isHidden())
        g_autoLaunch = c_AutoLaunch->isChecked();
    accept();
}

void SetExportEMFDialogClass(TExportEMFDialogClass make) { emfClass() = std::move(make); }
void SetExportPDFDialogClass(TExportPDFDialogClass make) { pdfClass() = std::move(make); }
void SetExportDialogRunner(std::function<int(QDialog&)> run)
{
    // An empty function brings back exec().
    runner() = run ? std::move(run) : [](QDialog& d) { return d.exec(); };
}

namespace {

// Each kind of dialog is made once per window and kept with it (the window
// owns it); without a window a dialog lives for one call.
template <class Dialog, class Make>
struct TKeptDialog {
    // QPointer turns null when the window deletes its dialog, so the next get makes a new one
    // instead of using a dead pointer.
    QPointer<Dialog> kept;
    std::unique_ptr<Dialog> own;
    Dialog& get(Make& make, QWidget* control)
    {
        QWidget* window = control ? control->window() : nullptr;
        // Only the dialog of the latest window is remembered. A call from another window makes a
        // new one, and the earlier dialog stays with its own window until that is destroyed.
        if (kept && kept->parentWidget() == window)
            return *kept;
        std::unique_ptr<Dialog> made = make(window);
        if (!window) {
            own = std::move(made);
            return *own;
        }
        // Ownership passes to the Qt parent, so a maker has to give the dialog the window it was
        // passed. The reuse test above compares that same parent.
        kept = made.release(); // the window owns it from now on
        return *kept;
    }
};

TKeptDialog<TForm_ExportEMF0, TExportEMFDialogClass> g_emfDialog;
// Export and mail have separate holders, so the captions, file name and preview handler of the
// mail form do not turn up in the plain export.
TKeptDialog<TForm_ExportPDF0, TExportPDFDialogClass> g_pdfDialog, g_mailDialog;

} // namespace

int ExportPagesToEmf(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list)
{
    TForm_ExportEMF0& d = g_emfDialog.get(emfClass(), control);
    // Runs on every way out, cancelling included, and deletes a dialog made without a window. For
    // a kept dialog own is empty and nothing happens.
    const auto release = qScopeGuard([] { g_emfDialog.own.reset(); });
    if (runner()(d) != QDialog::Accepted)
        return 0;
    TEmfExportOptions options;
    options.FileName = d.FileName();
    options.Scale = d.Scale();
    options.What = d.WhatToExport();
    options.To = d.ExportTo();
    options.AAFont = d.AAFont();
    ExportPagesToEmfFiles(data, list, options);
    return 1;
}

int ExportToPdfAsked(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list)
{
    TForm_ExportPDF0& d = g_pdfDialog.get(pdfClass(), control);
    const auto release = qScopeGuard([] { g_pdfDialog.own.reset(); });
    d.SetMailMode(false);
    // A kept dialog may still show a tick from a cancelled run or predate a choice made in another
    // window, so the shared value is put back before showing.
    d.c_AutoLaunch->setChecked(g_autoLaunch);
    if (runner()(d) != QDialog::Accepted)
        return 0;
    // Button1Click has stored the user's tick in g_autoLaunch by now.
    return ExportPagesToPdf(data, list, d.FileName(), g_autoLaunch, d.WhatToExport());
}

int ExportToPdfForMail(TFormulData* data, QWidget* control, const QVector<TFormulData*>& list, QString& fileName)
{
    TForm_ExportPDF0& d = g_mailDialog.get(pdfClass(), control);
    const auto release = qScopeGuard([] { g_mailDialog.own.reset(); });
    d.SetFileName(fileName);
    d.SetMailMode(true);
    // The handler holds list by reference and is good only while this call runs. The next call
    // puts in a fresh one before the dialog is shown again.
    d.OnShowPDF = [&d, data, &list] {
        if (ExportPagesToPdf(data, list, d.FileName(), false, d.WhatToExport()) == 1)
            ShellOpen(d.FileName());
    };
    if (runner()(d) != QDialog::Accepted)
        return 0;
    // Set only after acceptance, so a cancelled dialog leaves the caller's name as it was.
    fileName = d.FileName();
    return ExportPagesToPdf(data, list, fileName, false, d.WhatToExport());
}

} // namespace orv
