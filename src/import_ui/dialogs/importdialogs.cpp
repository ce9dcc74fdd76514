/*
 * Runs the dialogs that let the user pick an import source, check the choice and then read it. The
 * base dialog builds the common widgets; the derived ones relabel or hide them and replace how a
 * source is picked and checked. A caller uses ImportujZZeznik2013, which runs the dialog modally;
 * Confirm accepts it only when the import object has no refusal, and the source is read after
 * that. The dialog owns this import object, and picks, options and results all pass through it, so
 * options have to be copied into it before the read.
 */
#include "import_ui/dialogs/importdialogs.h"

#include "import_ui/pickers/formpicker.h"

#include "import/previous/previousfolder.h"

#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kUwaga = QStringLiteral("UWAGA !");

// A file edit filled only through its chooser: typing and Delete do nothing,
// F2 opens the chooser.
class ChooserOnly : public QObject {
public:
    // The filter is a child of the edit, so callers can drop the pointer from new: it is deleted
    // along with the edit.
    ChooserOnly(QLineEdit* edit, std::function<void()> choose) : QObject(edit), m_choose(std::move(choose))
    {
        edit->installEventFilter(this);
    }
    // Returning true keeps the key from the edit. Keys that carry text, and Delete and Backspace
    // by key code, are swallowed, while keys without text, such as the arrows, still reach the
    // edit. setText is not a key event, so the chooser can fill the edit.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2) {
            m_choose();
            return true;
        }
        return !k->text().isEmpty() || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace;
    }

private:
    std::function<void()> m_choose;
};

// The caller places the button in a layout and connects its click; here it only gets its look and
// its owner.
QToolButton* chooserButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Wybór [F2]"));
    return b;
}

// The reader's refusal, when there is one, told to the user.
bool readOrTell(TImport2013& import)
{
    // False has two forms: with a Refusal the user has been told why, and with an empty one the
    // read ended without any message from here.
    if (import.ReadSource())
        return true;
    if (!import.Refusal.isEmpty())
        AppMessageBoxCaption(import.Refusal, kUwaga, mb::IconError);
    return false;
}

} // namespace

// The returned functions may be called long after this one returns, and Choose keeps the bare
// parent pointer, so they must not outlive that widget. buildLedger meets this by storing them in
// the import that the parent dialog itself owns.
TLedgerPrompts WidgetLedgerPrompts(QWidget* parent)
{
    TLedgerPrompts p;
    p.Choose = [parent](const QString& title, const QStringList& items) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(parent, title, title, items, 0, false, &ok);
        // The input dialog returns text, so the position is looked up again: picking the second of
        // three different items gives 1, and cancelling gives -1.
        return ok ? int(items.indexOf(chosen)) : -1;
    };
    p.Ask = [](const QString& question) {
        return AppMessageBoxCaption(question, QStringLiteral("Pytanie ..."), mb::YesNo | mb::IconQuestion) == id::Yes;
    };
    return p;
}

// --- previous edition ------------------------------------------------------

TForm_Import2013::TForm_Import2013(QWidget* parent) : TForm_Import2013(std::make_unique<TImport2013>(), parent) {}

TForm_Import2013::TForm_Import2013(std::unique_ptr<TImport2013> import, QWidget* parent)
    : QDialog(parent), m_import(std::move(import))
{
    // build() needs m_import already set, since it ends by writing the settlement type into it.
    // Derived constructors run after it and can therefore change texts and hide widgets that
    // already exist.
    build();
}

TForm_Import2013::~TForm_Import2013() = default;

// Derived dialogs depend on the order made here: the file label is layout item 0, its row item 1
// and l_DaneZony item 2. buildLedger inserts its own rows in front of that last one.
void TForm_Import2013::build()
{
    setWindowTitle(QStringLiteral("Import danych z poprzedniego roku"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    l_FileName = new QLabel(QStringLiteral("Plik danych programu Zeznik 2013"), this);
    layout->addWidget(l_FileName);
    auto* fileRow = new QHBoxLayout;
    e_FileName = new QLineEdit(this);
    e_FileName->setMinimumWidth(420);
    b_FileName = chooserButton(this);
    fileRow->addWidget(e_FileName);
    fileRow->addWidget(b_FileName);
    layout->addLayout(fileRow);
    l_DaneZony = new QLabel(QStringLiteral("Dane z importowanego rozliczenia podatnika lub osoby samotnej"), this);
    c_DaneZony = new QCheckBox(QStringLiteral("przenieś jako dane małżonka / żony"), this);
    c_DaneZony->setToolTip(QStringLiteral("Z importowanego zestawu formularzy dane podatnika przeniesie jako dane małżonka."));
    l_ZamienDane = new QLabel(QStringLiteral("Dane z importowanego rozliczenia małżonków (wspólnego lub osobnego)"), this);
    c_ZamienDane = new QCheckBox(QStringLiteral("zamień miejscami - podatnika i małżonka"), this);
    l_ZDanychMal = new QLabel(QStringLiteral("Z importowanego rozliczenia małżonków (wspólnego lub osobnego)"), this);
    c_ZDanychMal = new QCheckBox(QStringLiteral("pobierz dane małżonka"), this);
    c_ZDanychMal->setToolTip(QStringLiteral("Z importowanego zestawu formularzy pobierze dane małżonka."));
    c_NewFormul = new QCheckBox(QStringLiteral("Twórz nowy, analogiczny zestaw formularzy "), this);
    c_NewFormul->setToolTip(
        QStringLiteral("Tworzy nowy zestaw formularzy z analogicznymi formularzami jak w importowanym zestawie."));
    for (QWidget* w : std::initializer_list<QWidget*>{l_DaneZony, c_DaneZony, l_ZamienDane, c_ZamienDane, l_ZDanychMal,
                                                      c_ZDanychMal, c_NewFormul})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    b_pokaz = new QPushButton(QStringLiteral("&Pokaż"), this);
    b_pokaz->hide();
    b_Imp = new QPushButton(QStringLiteral("Importuj"), this);
    b_Imp->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Help = new QPushButton(QStringLiteral("Pomoc"), this);
    buttons->addWidget(b_pokaz);
    buttons->addStretch();
    buttons->addWidget(b_Imp);
    buttons->addWidget(b_Cancel);
    buttons->addWidget(b_Help);
    layout->addLayout(buttons);
    // The lambdas call virtual methods at click time, when the whole object exists, so a derived
    // ChooseFile or Confirm runs although the connection is made in the base constructor.
    connect(b_FileName, &QToolButton::clicked, this, [this] { ChooseFile(); });
    connect(e_FileName, &QLineEdit::returnPressed, b_Imp, &QPushButton::click);
    connect(e_FileName, &QLineEdit::textChanged, this, [this](const QString& t) { b_pokaz->setEnabled(!t.isEmpty()); });
    connect(b_Imp, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ticking the box changes which options apply without changing the type, so the current type
    // is simply set again to recompute them.
    connect(c_NewFormul, &QCheckBox::toggled, this, [this] { SetTypRozliczenia(m_import->TypRozliczenia); });
    // The edit starts empty and has sent no textChanged yet, so the first state is set by hand.
    b_pokaz->setEnabled(false);
    // Has to come after the option widgets are created, because it touches all three pairs of box
    // and label as well as c_NewFormul.
    SetTypRozliczenia(trNieznany);
}

// Hidden widgets keep their place in the layout, which is why buildLedger can still use l_DaneZony
// as its insertion mark after this call.
void TForm_Import2013::hideOptions()
{
    for (QWidget* w : std::initializer_list<QWidget*>{l_DaneZony, c_DaneZony, l_ZamienDane, c_ZamienDane, l_ZDanychMal,
                                                      c_ZDanychMal, c_NewFormul})
        w->hide();
}

// Stores the type and works out which options apply to it. The first two boxes belong to couples
// and the third to a single taxpayer; an unknown type or a ticked c_NewFormul opens both groups.
// For example, trPodatnika with c_NewFormul clear gives couple false and single true, so the first
// two boxes are cleared and greyed and the third can be used.
void TForm_Import2013::SetTypRozliczenia(TTypRozliczenia v)
{
    m_import->TypRozliczenia = v;
    const bool fresh = c_NewFormul->isChecked();
    const bool couple = fresh || v == trNieznany || v == trWspolne || v == trMalzonkow || v == trSeparacja ||
                        v == trWspolneWdow;
    const bool single = fresh || v == trNieznany || v == trPodatnika || v == trSamotne;
    // A box is unticked as it is disabled, so no option stays on that the user cannot reach.
    // Enabling it later does not bring the old tick back.
    const auto enable = [](QCheckBox* c, QLabel* l, bool on) {
        c->setEnabled(on);
        if (!on)
            c->setChecked(false);
        l->setEnabled(on);
    };
    enable(c_DaneZony, l_DaneZony, couple);
    enable(c_ZamienDane, l_ZamienDane, couple);
    enable(c_ZDanychMal, l_ZDanychMal, single);
}

// The chooser opens in the folder of the file already entered, or in ZeznikPath while the edit is
// empty. Cancelling returns an empty name and leaves the edit as it was.
void TForm_Import2013::ChooseFile()
{
    const QString name = QFileDialog::getOpenFileName(
        this, l_FileName->text(), e_FileName->text().isEmpty() ? ZeznikPath : QFileInfo(e_FileName->text()).absolutePath(),
        QStringLiteral("Zeznik 2013 (*.ZEZNIK2013NG);;Wszystkie pliki (*)"));
    if (!name.isEmpty())
        e_FileName->setText(name);
}

// The checks go from cheap to costly: a name is given, it is an existing file and not a folder,
// and the import accepts its content. Each failure returns without accept(), so the dialog stays
// open for another choice.
void TForm_Import2013::Confirm()
{
    const QString name = e_FileName->text().trimmed();
    if (name.isEmpty()) {
        AppMessageBoxCaption(
            QStringLiteral("Aby importować dane z poprzedniego roku\nwybierz plik z danymi programu Zeznik2013!"),
            QStringLiteral("UWAGA!"), mb::IconInformation);
        e_FileName->setFocus();
        return;
    }
    if (!QFileInfo(name).isFile()) {
        AppMessageBoxCaption(QStringLiteral("Nie znalazłem pliku ") + name + u'!', QStringLiteral("UWAGA!"),
                             mb::IconInformation);
        return;
    }
    // Any other file is refused while the choice can still be changed.
    m_import->DanePath = name;
    // CheckDataFile takes no argument, so DanePath is set just before it. A refused path stays
    // there until the next attempt overwrites it.
    const QString refusal = m_import->CheckDataFile();
    if (!refusal.isEmpty()) {
        AppMessageBoxCaption(refusal, QStringLiteral("UWAGA!"), mb::IconError);
        e_FileName->setFocus();
        return;
    }
    // The folder is remembered only once the file has passed, so a wrong choice does not move the
    // chooser's starting place. For C:/dane/a.ZEZNIK2013NG it is C:/dane.
    ZeznikPath = QFileInfo(name).absolutePath();
    RememberPreviousEditionFolder(ZeznikPath);
    accept();
}

// With an empty edit the file chooser opens first, and the dialog follows even if that chooser is
// cancelled. False covers both a cancelled dialog and a failed read.
bool TForm_Import2013::ImportujZZeznik2013()
{
    if (e_FileName->text().isEmpty())
        ChooseFile();
    if (exec() != QDialog::Accepted)
        return false;
    // The read starts on the next line, so the option has to be in the import by now.
    m_import->NewFormul = c_NewFormul->isChecked();
    return readOrTell(*m_import);
}

// --- accounting-office product: a 2013 return -------------------------------

TForm_Import2013KT::TForm_Import2013KT(const QString& accountingDataDir, QWidget* parent)
    : TForm_Import2013(std::make_unique<TImport2013KT>(), parent)
{
    // ImportKT() casts without a check; it holds because this constructor handed the base a
    // TImport2013KT.
    ImportKT().AccountingDataDir = accountingDataDir;
    setWindowTitle(QStringLiteral("Import danych z 2012 z programu Kantorek ORV"));
    l_FileName->setText(QStringLiteral("Zeznanie za 2013r. z programu Kantorek ORV"));
    l_ZamienDane->setText(QStringLiteral("Dane z importowanego wspólnego rozliczenia małżonków"));
    l_ZDanychMal->setText(QStringLiteral("Z importowanego wspólnego rozliczenia małżonków"));
    // The edit shows the caption of a picked form and not a path, so typed text would have no pick
    // behind it. The real choice is kept in Rec.
    e_FileName->setReadOnly(true);
    new ChooserOnly(e_FileName, [this] { ChooseFile(); });
}

// The picker fills a new result, which goes into Rec only on success. Cancelling empties Rec, so
// an earlier pick is dropped too, and ImportujZZeznik2013 tells a cancelled first pick by that.
void TForm_Import2013KT::ChooseFile()
{
    auto pick = std::make_unique<TResultWyborFormularzaKT>();
    if (SelectTaxpayerForm(*pick, ImportKT().AccountingDataDir, 2013, TImport2013KT::OfferedSymbols(), this)) {
        // The caption is read before the move, since pick is null afterwards.
        e_FileName->setText(pick->FormulCaption);
        ImportKT().Rec = std::move(pick);
    } else {
        ImportKT().Rec.reset();
    }
}

// Replaces the base check entirely: there is no file path to test here, so only the import's own
// verdict on the pick counts.
void TForm_Import2013KT::Confirm()
{
    const QString refusal = ImportKT().CheckChoice();
    if (!refusal.isEmpty()) {
        AppMessageBoxCaption(refusal, kUwaga, mb::IconInformation);
        return;
    }
    accept();
}

// Differs from the base in one step: if the first pick is cancelled, the dialog is not shown at
// all.
bool TForm_Import2013KT::ImportujZZeznik2013()
{
    if (e_FileName->text().isEmpty()) {
        ChooseFile();
        if (!ImportKT().Rec)
            return false; // the pick made at show time was cancelled
    }
    if (exec() != QDialog::Accepted)
        return false;
    m_import->NewFormul = c_NewFormul->isChecked();
    return readOrTell(*m_import);
}

// --- the ledger program's export -------------------------------------------

TForm_ImportTRAMEL::TForm_ImportTRAMEL(const QString& accountingDataDir, QWidget* parent)
    : TForm_ImportTRAMEL(std::make_unique<TImportTRAMEL>(), accountingDataDir, parent)
{
}

TForm_ImportTRAMEL::TForm_ImportTRAMEL(std::unique_ptr<TImportTRAMEL> import, const QString& accountingDataDir,
                                       QWidget* parent)
    : TForm_Import2013(std::move(import), parent)
{
    // Takes the import from outside so that TForm_ImportPIT5zKT can pass its own kind and still
    // get the widgets built here.
    buildLedger(accountingDataDir);
}

// Turns the base dialog into the ledger one: the old options are hidden, and a spouse's file row
// and three settlement boxes take their place. It runs inside the constructor, so direct virtual
// calls stop at this class, while the lambdas, run later, reach an override such as the PIT-5
// ChooseExport.
void TForm_ImportTRAMEL::buildLedger(const QString& accountingDataDir)
{
    Ledger().AccountingDataDir = accountingDataDir;
    Ledger().Prompts = WidgetLedgerPrompts(this);
    setWindowTitle(QStringLiteral("PIT-36/36L na podstawie Fiskon lub Tramel"));
    hideOptions();
    e_FileName->setReadOnly(true);
    e_FileName->setToolTip(QStringLiteral("Plik eksportowany z programu Fiskon/Tramel"));
    new ChooserOnly(e_FileName, [this] { ChooseExport(1); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // With the base layout this is 2, right below the first file row. The spouse's label then goes
    // to 2, its row to 3 and the boxes to 4, 5 and 6, pushing the hidden options down.
    int at = layout->indexOf(l_DaneZony);
    l_FileName_mal = new QLabel(this);
    e_FileName_mal = new QLineEdit(this);
    e_FileName_mal->setReadOnly(true);
    e_FileName_mal->setToolTip(QStringLiteral("Plik eksportowany z programu Fiskon/Tramel - dla małżonka"));
    b_FileName_mal = chooserButton(this);
    new ChooserOnly(e_FileName_mal, [this] { ChooseExport(2); });
    auto* row = new QHBoxLayout;
    row->addWidget(e_FileName_mal);
    row->addWidget(b_FileName_mal);
    layout->insertWidget(at++, l_FileName_mal);
    layout->insertLayout(at++, row);
    c_CzyWspolne = new QCheckBox(QStringLiteral("Tworzenie wspólnych zeznań małżonków"), this);
    c_CzyWspolne->setToolTip(QStringLiteral("Utworzy wspólne zeznanie PIT-36"));
    c_CzyOsobne = new QCheckBox(QStringLiteral("Tworzenie osobnych zeznań małżonków"), this);
    c_CzyOsobne->setToolTip(QStringLiteral("Utworzy osobne zeznania PIT-36, o ile wybrano plik danych dla małżonka."));
    c_CzySamotne = new QCheckBox(QStringLiteral("Tworzenie zeznania osoby samotnie wychowującej dzieci"), this);
    c_CzySamotne->setToolTip(
        QStringLiteral("Utworzy PIT-36 dla osoby rozliczającej na zasadach dla osób samotnie wychowujących dzieci."));
    for (QCheckBox* c : {c_CzyWspolne, c_CzyOsobne, c_CzySamotne}) {
        layout->insertWidget(at++, c);
        // clicked is sent for user actions and not for setChecked, so clearing the other boxes
        // does not start this handler again. Clicking a ticked box clears it, which leaves all
        // three off.
        connect(c, &QCheckBox::clicked, this, [this, c] {
            // The three exclude each other.
            for (QCheckBox* other : {c_CzyWspolne, c_CzyOsobne, c_CzySamotne})
                if (other != c && c->isChecked())
                    other->setChecked(false);
            OdswiezOpisy();
        });
    }
    connect(b_FileName_mal, &QToolButton::clicked, this, [this] { ChooseExport(2); });
    Ledger().UpdateDataList();
    // The boxes are still clear, so this greys the spouse's row. During construction this class's
    // version runs even for the PIT-5 dialog, whose own override is empty; that constructor then
    // sets its texts and enabled states again.
    OdswiezOpisy();
}

// The spouse's row can be used only for joint or separate returns. Separate returns name the two
// people husband and wife; otherwise they are taxpayer and spouse.
void TForm_ImportTRAMEL::OdswiezOpisy()
{
    const bool couple = c_CzyWspolne->isChecked() || c_CzyOsobne->isChecked();
    e_FileName_mal->setEnabled(couple);
    b_FileName_mal->setEnabled(couple);
    l_FileName_mal->setEnabled(couple);
    const bool separate = c_CzyOsobne->isChecked();
    l_FileName->setText(separate ? QStringLiteral("Mąż z Fiskon/Tramel") : QStringLiteral("Podatnik z Fiskon/Tramel"));
    l_FileName_mal->setText(separate ? QStringLiteral("Żona z Fiskon/Tramel") : QStringLiteral("Małżonek z Fiskon/Tramel"));
}

// Lets the user pick one entry of DataList for the given person. Person 1 is stored in
// FFileName[0] and person 2 in FFileName[1]; cancelling changes neither the stored name nor the
// edit.
bool TForm_ImportTRAMEL::ChooseExport(int person)
{
    TImportTRAMEL& l = Ledger();
    if (l.DataList.isEmpty()) {
        AppMessageBoxCaption(QStringLiteral("Nie znalałem danych z programu Fiskon/Tramel !\n\nNapierw z programu "
                                            "Fiskon/Tramel eksportuj dane dla programu Kantorek ORV."),
                             kUwaga, mb::IconError);
        return false;
    }
    QStringList items;
    // An item is the file name, a dash and what follows the first '=' of the entry: "k1=Opis"
    // contributes "Opis". Without '=' indexOf gives -1, so mid(0) shows the whole entry.
    for (int i = 0; i < l.DataList.size(); ++i)
        items << QFileInfo(l.GetFileNameByIndex(i)).fileName() + QStringLiteral(" - ") +
                     l.DataList[i].mid(l.DataList[i].indexOf(u'=') + 1);
    const QString title = QStringLiteral("Wybór danych dla ") +
                          (person == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka")) +
                          QStringLiteral(" z programu Fiskon/Tramel");
    // A name not found in the list gives a negative index, which qMax turns into 0, so the first
    // item is preselected.
    const int current = qMax(0, l.GetIndexByFileName(l.FFileName[size_t(person - 1)]));
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, title, title, items, current, false, &ok);
    if (!ok)
        return false;
    const int index = int(items.indexOf(chosen));
    // The import gets the file name, while the edit shows the longer list text, so the edit cannot
    // be used to find the file again.
    l.FFileName[size_t(person - 1)] = l.GetFileNameByIndex(index);
    (person == 1 ? e_FileName : e_FileName_mal)->setText(chosen);
    return true;
}

void TForm_ImportTRAMEL::Confirm()
{
    TImportTRAMEL& l = Ledger();
    // The boxes are copied first because CheckChoice judges the import's state and not the
    // widgets. After a refusal the next attempt overwrites them.
    l.CzyWspolne = c_CzyWspolne->isChecked();
    l.CzyOsobne = c_CzyOsobne->isChecked();
    l.CzySamotne = c_CzySamotne->isChecked();
    const QString refusal = l.CheckChoice();
    if (!refusal.isEmpty()) {
        // Once the first file is chosen, a refusal is shown as an error and the focus goes to the
        // spouse's edit. With no first file it is only a hint, and the focus is left alone.
        const bool same = !l.FFileName[0].isEmpty();
        AppMessageBoxCaption(refusal, kUwaga, same ? mb::IconError : mb::IconInformation);
        if (same)
            e_FileName_mal->setFocus();
        return;
    }
    accept();
}

bool TForm_ImportTRAMEL::ImportujZZeznik2013()
{
    if (Ledger().FFileName[0].isEmpty() && !ChooseExport(1))
        return false; // cancelled or nothing to import: the dialog closes
    if (exec() != QDialog::Accepted || !readOrTell(*m_import))
        return false;
    // Files are archived only after a successful read, so a cancelled or refused import leaves
    // them in place to be tried again. A file that cannot be moved is noted in the report and does
    // not turn the result into a failure.
    for (const QString& f : Ledger().FFileName)
        if (!f.isEmpty() && !Ledger().ArchiwizujEksport(f))
            Ledger().Report.Skipped(f, QStringLiteral("nie udało się przenieść pliku do archiwum"));
    return true;
}

// --- the product's PIT-5 --------------------------------------------------

TForm_ImportPIT5zKT::TForm_ImportPIT5zKT(const QString& accountingDataDir, QWidget* parent)
    : TForm_ImportTRAMEL(std::make_unique<TImportPIT5zKT>(), accountingDataDir, parent)
{
    // The base constructor has already set the ledger texts, so they are replaced here, after it.
    // As OdswiezOpisy does nothing in this class, later clicks on the boxes leave these texts
    // alone.
    setWindowTitle(QStringLiteral("PIT-36 / 36L na podstawie \"Księgi dochodów\""));
    l_FileName->setText(QStringLiteral("PIT-5 podatnika wygenerowany z danymi za cały rok (PIT-5 za grudzień)"));
    l_FileName_mal->setText(QStringLiteral("PIT-5 małżonka wygenerowany z danymi za cały rok (PIT-5 za grudzień)"));
    // The base constructor greyed the spouse's row because no box was ticked; here it is open from
    // the start, whatever the boxes say.
    e_FileName_mal->setEnabled(true);
    b_FileName_mal->setEnabled(true);
    l_FileName_mal->setEnabled(true);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Adds a labelled November row under a December one. The pick is passed as a pointer to
    // member, so one helper serves both people and the import's field is looked up at click time.
    // The lambdas outlive this call and so hold e and pick by value.
    const auto addEdit = [&](QWidget* after, const QString& label, QLineEdit*& edit,
                             std::unique_ptr<TResultWyborFormularzaKT> TImportPIT5zKT::*pick) {
        // Below the December edit's row.
        const int at = layout->indexOf(after) + 2;
        auto* l = new QLabel(label, this);
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        auto* b = chooserButton(this);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(b);
        layout->insertWidget(at, l);
        layout->insertLayout(at + 1, row);
        QLineEdit* e = edit;
        new ChooserOnly(e, [this, e, pick] { WyborFormularza(e, Pit5().*pick); });
        connect(b, &QToolButton::clicked, this, [this, e, pick] { WyborFormularza(e, Pit5().*pick); });
    };
    addEdit(l_FileName, QStringLiteral("PIT-5 podatnika za listopad"), e_FileNameListopad, &TImportPIT5zKT::RecPIT5Listopad);
    addEdit(l_FileName_mal, QStringLiteral("PIT-5 małżonka za listopad"), e_FileNameListopad_mal,
            &TImportPIT5zKT::RecPIT5Listopad_mal);
}

// The old pick and its caption are replaced together and only after success, so cancelling keeps
// the earlier choice, unlike TForm_Import2013KT::ChooseFile.
bool TForm_ImportPIT5zKT::WyborFormularza(QLineEdit* edit, std::unique_ptr<TResultWyborFormularzaKT>& pick)
{
    auto fresh = std::make_unique<TResultWyborFormularzaKT>();
    if (!SelectTaxpayerForm(*fresh, Ledger().AccountingDataDir, 2014, TImportPIT5zKT::OfferedSymbols(), this))
        return false;
    edit->setText(fresh->FormulCaption);
    pick = std::move(fresh);
    return true;
}

// Sends the inherited buttons and F2 to the form picker, so a choice lands in a Rec field here and
// not in FFileName.
bool TForm_ImportPIT5zKT::ChooseExport(int person)
{
    return person == 1 ? WyborFormularza(e_FileName, Pit5().RecPIT5) : WyborFormularza(e_FileName_mal, Pit5().RecPIT5_mal);
}

void TForm_ImportPIT5zKT::Confirm()
{
    TImportPIT5zKT& p = Pit5();
    p.CzyWspolne = c_CzyWspolne->isChecked();
    p.CzyOsobne = c_CzyOsobne->isChecked();
    p.CzySamotne = c_CzySamotne->isChecked();
    // After a refusal the focus goes to the taxpayer's December edit if that pick is empty, then
    // to the November one, and otherwise to the spouse's November edit.
    const QString refusal = p.CheckChoice();
    if (!refusal.isEmpty()) {
        AppMessageBoxCaption(refusal, kUwaga, mb::IconInformation);
        (!p.RecPIT5 ? e_FileName : !p.RecPIT5Listopad ? e_FileNameListopad : e_FileNameListopad_mal)->setFocus();
        return;
    }
    accept();
}

bool TForm_ImportPIT5zKT::ImportujZZeznik2013()
{
    // Showing opens nothing by itself; nothing is archived.
    return exec() == QDialog::Accepted && readOrTell(*m_import);
}

} // namespace orv
