/*
 * Lets the user pick a saved tax return from a folder, or name one to be saved. The browser works
 * from an index file: its "podatnicy" section fills the taxpayer list, and the section "formul_"
 * plus the taxpayer's key fills the file list. The raw index lines stay in m_podatList and
 * m_strings2, and a list item stores the position of its line there, so a filtered row still leads
 * to its key. The index name depends on folder and year, so both must be set before loading.
 * ChooseSavedReturnFile and ShowSaveDialog run the two dialogs for callers.
 */
#include "shell_ui/savedindex/savedreturnsbrowser.h"

#include "formmodel/layout/formutils.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/waitcursor.h"
#include "foundation/settings/apliparams.h"
#include "foundation/text/pathutils.h"
#include "shell/savedindex/savedindex.h"
#include "shell/storage/formplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

const char kFolderDialog[] = "Wybór foldera z plikami danych formularzy";

int error(const QString& text)
{
    return AppMessageBox(text, QStringLiteral("Uwaga!"), mb::Ok | mb::IconError);
}

// The store of the per-user folders: "UserFolders" made a per-user section.
void storeUserFolder(const QString& key, const QString& folder)
{
    ApliParams().SetSectionType(QStringLiteral("UserFolders"), st_CurrentUser);
    ApliParams().SetValues(QStringLiteral("UserFolders"), key, DirWithBackslash(folder));
}

// Builds a caption with an edit field beside it. The new field is handed back through the
// reference, which is how the constructor gets its two search members.
QWidget* searchRow(QWidget* parent, const QString& caption, QLineEdit*& edit)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(caption, row));
    edit = new QLineEdit(row);
    l->addWidget(edit, 1);
    return row;
}

} // namespace

// Lasts for the run of the program and is empty until a browser has been accepted. It returns a
// reference so that ChooseSavedReturnFile can assign to it.
QString& LastChosenTaxpayer()
{
    static QString key;
    return key;
}

TForm_WyborFormularza::TForm_WyborFormularza(QWidget* parent) : QDialog(parent)
{
    setSizeGripEnabled(true);
    resize(620, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_dir = new QLabel(this);
    m_dir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    top->addWidget(m_dir, 1);
    m_yearLabel = new QLabel(QStringLiteral("Rok:"), this);
    m_year = new QComboBox(this);
    m_year->addItems({QStringLiteral("2014"), QStringLiteral("2013")});
    // Adding items selects the first one, so the selection is taken back here. SetRok recognises
    // by the missing selection that the box still has to be set.
    m_year->setCurrentIndex(-1);
    top->addWidget(m_yearLabel);
    top->addWidget(m_year);
    layout->addLayout(top);

    m_splitter = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(m_splitter);
    auto* ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(new QLabel(QStringLiteral("Podatnicy:"), upper));
    ul->addWidget(searchRow(upper, QStringLiteral("Szukaj podatnika:"), m_searchTaxpayer));
    m_taxpayers = new QListWidget(upper);
    ul->addWidget(m_taxpayers, 1);
    auto* lower = new QWidget(m_splitter);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QStringLiteral("Zapisane zeznania podatnika:"), lower));
    ll->addWidget(searchRow(lower, QStringLiteral("Szukaj pliku:"), m_searchFile));
    m_files = new QListWidget(lower);
    ll->addWidget(m_files, 1);
    layout->addWidget(m_splitter, 1);

    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(QStringLiteral("&Aktualizuj listę"), this);
    auto* folder = new QPushButton(QStringLiteral("Zmień &folder"), this);
    auto* remove = new QPushButton(QStringLiteral("&Usuń"), this);
    remove->setToolTip(QStringLiteral("Nieodwracalnie usuwa plik formularzy z dysku i listy."));
    auto* any = new QPushButton(QStringLiteral("&Dowolny plik"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    for (QPushButton* b : {refresh, folder, remove, any})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The filters wait for a pause in typing: a change restarts the 500 ms, and the list is
    // refilled once, half a second after the last keystroke.
    m_taxpayerTimer = new QTimer(this);
    m_taxpayerTimer->setSingleShot(true);
    m_taxpayerTimer->setInterval(500);
    m_fileTimer = new QTimer(this);
    m_fileTimer->setSingleShot(true);
    m_fileTimer->setInterval(500);
    connect(m_searchTaxpayer, &QLineEdit::textChanged, m_taxpayerTimer, qOverload<>(&QTimer::start));
    connect(m_searchFile, &QLineEdit::textChanged, m_fileTimer, qOverload<>(&QTimer::start));
    connect(m_taxpayerTimer, &QTimer::timeout, this, [this] { fillTaxpayers(); });
    connect(m_fileTimer, &QTimer::timeout, this, [this] { fillFiles(); });
    connect(m_taxpayers, &QListWidget::currentRowChanged, this, [this](int row) { SelectTaxpayer(row); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Calls the base class's done directly, so no taxpayer or file has to be chosen. m_dowolny
    // tells the caller that the user wants a file from elsewhere.
    connect(any, &QPushButton::clicked, this, [this] {
        m_dowolny = true;
        QDialog::done(QDialog::Accepted);
    });
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Rebuild works on the index, while the lists still show the lines read earlier, so
        // LoadTaxpayers must follow.
        Rebuild(true);
        LoadTaxpayers();
    });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteChosen(); });
    connect(folder, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QString::fromUtf8(kFolderDialog), m_mainDir);
        if (dir.isEmpty())
            return;
        // Import and normal use remember their folders under separate keys, so changing one leaves
        // the other.
        storeUserFolder(m_czyImport ? QStringLiteral("ImportPopDir") : QStringLiteral("DocumentsDir_def"), dir);
        SetMainDir(dir);
        LoadTaxpayers();
    });
    // Text that is not a number counts as 2014. Picking "2013" while m_rok is 2014 switches the
    // index and reloads the lists. Nothing is loaded before m_prepared is set, because SetRok
    // itself may change this box during set-up.
    connect(m_year, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int y = text.toInt(&ok);
        if ((ok ? y : 2014) != m_rok && m_prepared) {
            SetRok(ok ? y : 2014);
            LoadTaxpayers();
        }
    });

    SetMainDir(ReadDocumentsDir(false));
    const TFormPlacementStore store(ApliParams(), QStringLiteral("OpenForm\\"));
    const TPlacement p = store.Load();
    if (p.valid)
        setGeometry(p.geometry);
    m_splitter->setSizes({store.ReadInt(QStringLiteral("Panel1.Height"), 260), 220});
}

TForm_WyborFormularza::~TForm_WyborFormularza() = default;

// Accepting and rejecting both come through here, so the window's placement is stored in either
// case. An accepted result without a valid choice returns early, which leaves the dialog open for
// another try.
void TForm_WyborFormularza::done(int result)
{
    const TFormPlacementStore store(ApliParams(), QStringLiteral("OpenForm\\"));
    store.Save({geometry(), isMaximized(), true});
    store.WriteInt(QStringLiteral("Panel1.Height"), m_splitter->sizes().value(0));
    if (result == QDialog::Accepted && !m_dowolny && !CheckChoice())
        return;
    QDialog::done(result);
}

// The trailing backslash is needed because FileName appends the relative name directly. The lists
// are not reloaded here; that is left to the caller.
void TForm_WyborFormularza::SetMainDir(const QString& dir)
{
    m_mainDir = DirWithBackslash(dir);
    m_dir->setText(m_mainDir);
}

void TForm_WyborFormularza::SetCzyImport(bool import)
{
    m_czyImport = import;
    const QString importDir = ApliParams().GetValues(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir")).toString();
    // Import mode falls back to the documents folder as long as no import folder has been stored.
    SetMainDir(import && !importDir.isEmpty() ? importDir : ReadDocumentsDir(false));
}

// m_rok and m_appName must change together, since the index is found by the name and entries are
// deleted by the year. m_rok is set before the year box, so the box's handler finds the year
// unchanged. A year missing from the box, such as 2012, leaves it without a selection.
void TForm_WyborFormularza::SetRok(int year)
{
    m_rok = year;
    m_appName = SavedReturnsAppName(year);
    if (m_year->currentIndex() < 0)
        m_year->setCurrentText(QString::number(year));
}

void TForm_WyborFormularza::HideYearChoice()
{
    m_year->hide();
    m_yearLabel->hide();
}

// Reads the taxpayers from the current folder's index and refills the list. It can be called again
// after a change of folder, year or index.
void TForm_WyborFormularza::LoadTaxpayers()
{
    if (m_appName.isEmpty())
        SetRok(m_rok);
    TSavedReturnsIndex index;
    index.Load(IndexFileName(m_mainDir, m_appName));
    m_saveVersion = index.ReadString(QStringLiteral("param"), QStringLiteral("ver")).toInt();
    m_podatList = index.ReadSectionValues(QStringLiteral("podatnicy"));
    // No taxpayers may mean that the index was not built yet, so it is brought up to date and read
    // once more. A folder without returns still ends with an empty list.
    if (m_podatList.isEmpty()) {
        Rebuild(false);
        index.Load(IndexFileName(m_mainDir, m_appName));
        m_podatList = index.ReadSectionValues(QStringLiteral("podatnicy"));
    }
    fillTaxpayers();
}

namespace {

// "Trwa aktualizacja list wyboru formularzy": the file being read and
// "Przerwij", which stops the rebuild keeping what was read.
class TForm_TrwaSynchronizacja : public QDialog {
public:
    explicit TForm_TrwaSynchronizacja(QWidget* owner) : QDialog(owner)
    {
        setWindowTitle(QStringLiteral("Trwa aktualizacja list wyboru formularzy"));
        auto* layout = new QVBoxLayout(this);
        m_file = new QLabel(this);
        m_file->setMinimumWidth(420);
        layout->addWidget(m_file);
        auto* stop = new QPushButton(QStringLiteral("Przerwij"), this);
        layout->addWidget(stop, 0, Qt::AlignRight);
        // The click only sets the flag; the rebuild stops when its callback next returns it.
        connect(stop, &QPushButton::clicked, this, [this] { Abort = true; });
    }
    // The rebuild runs in the same thread as the window, so processEvents is what paints the new
    // name and delivers a click on "Przerwij".
    void Show(const QString& file)
    {
        m_file->setText(file);
        show();
        QApplication::processEvents();
    }
    bool Abort = false;

private:
    QLabel* m_file;
};

} // namespace

void TForm_WyborFormularza::Rebuild(bool clear)
{
    WaitCursor wait;
    // Counted over the whole run: the window shows every tenth file read.
    static int counter = 0;
    TForm_TrwaSynchronizacja progress(this);
    SynchronizeIndex(m_mainDir, m_mainDir, m_appName, clear, [&progress](const QString& file) {
        // Shows the file when the count is 1, 11, 21 and so on; false lets the rebuild go on. As
        // the count is kept between rebuilds, one of 4 files makes the next show its seventh file
        // first. A click on "Przerwij" takes effect at the next file shown.
        if (++counter % 10 != 1)
            return false;
        progress.Show(QDir::toNativeSeparators(file));
        return progress.Abort;
    });
}

// Refills the list with the lines that match the search text. Signals are blocked meanwhile, so
// that clearing and filling do not set off SelectTaxpayer; selecting the row again afterwards
// does, and that loads the files.
void TForm_WyborFormularza::fillTaxpayers()
{
    const QString previous = SelectedTaxpayerKey();
    m_taxpayers->blockSignals(true);
    m_taxpayers->clear();
    for (int i : FilterIndexLines(m_podatList, m_searchTaxpayer->text())) {
        const QString& line = m_podatList[i];
        // An index line is a key, an equals sign and a caption: "k1=Firma" shows "Firma" and keeps
        // "k1" as the key. The split comes before the unescaping, so an equals sign produced by
        // unescaping cannot move it.
        auto* item = new QListWidgetItem(IndexUnescape(line.mid(line.indexOf(u'=') + 1)), m_taxpayers);
        item->setData(Qt::UserRole, i);
    }
    m_taxpayers->blockSignals(false);
    for (int r = 0; r < m_taxpayers->count(); ++r)
        if (!previous.isEmpty()
            && m_podatList[m_taxpayers->item(r)->data(Qt::UserRole).toInt()].startsWith(previous + u'='))
            m_taxpayers->setCurrentRow(r);
    // With no taxpayer selected, the files of the previous one must not stay on show.
    if (m_taxpayers->currentRow() < 0)
        m_files->clear();
}

// Returns the key as written in the index, still escaped, because it is used to build the section
// name and to compare line beginnings. It is empty when nothing is selected or the stored position
// lies past the end of the list.
QString TForm_WyborFormularza::SelectedTaxpayerKey() const
{
    const QListWidgetItem* item = m_taxpayers->currentItem();
    if (!item)
        return {};
    const QString& line = m_podatList.value(item->data(Qt::UserRole).toInt());
    return line.left(line.indexOf(u'='));
}

// Serves both callers and the list's own signal. A row that is not yet current is only made
// current; the signal then calls back with the same row, and that second call loads the files.
void TForm_WyborFormularza::SelectTaxpayer(int row)
{
    if (row != m_taxpayers->currentRow()) {
        m_taxpayers->setCurrentRow(row);
        return;
    }
    m_files->clear();
    const QString key = SelectedTaxpayerKey();
    if (key.isEmpty())
        return;
    TSavedReturnsIndex index;
    // The index is read again for the chosen taxpayer, so the files come from its present state
    // and not from what LoadTaxpayers saw.
    index.Load(IndexFileName(m_mainDir, m_appName));
    m_strings2 = index.ReadSectionValues(QStringLiteral("formul_") + key);
    fillFiles();
}

// Here the part before the equals sign is the file's name relative to the main folder, shown as
// the tooltip, and the part after it is the caption.
void TForm_WyborFormularza::fillFiles()
{
    m_files->clear();
    for (int i : FilterIndexLines(m_strings2, m_searchFile->text())) {
        const QString& line = m_strings2[i];
        auto* item = new QListWidgetItem(IndexUnescape(line.mid(line.indexOf(u'=') + 1)), m_files);
        item->setData(Qt::UserRole, i);
        item->setToolTip(IndexUnescape(line.left(line.indexOf(u'='))));
    }
    // A single match is selected at once, so OK works without a click. With two or more the user
    // has to choose.
    if (m_files->count() == 1)
        m_files->setCurrentRow(0);
}

// Full path of the selected file, empty without a selection. With the folder "D:\Dane\" and the
// line "a.dat=Opis" the result is "D:\Dane\a.dat".
QString TForm_WyborFormularza::FileName() const
{
    const QListWidgetItem* item = m_files->currentItem();
    if (!item)
        return {};
    const QString& line = m_strings2.value(item->data(Qt::UserRole).toInt());
    return m_mainDir + IndexUnescape(line.left(line.indexOf(u'=')));
}

void TForm_WyborFormularza::Prepare()
{
    if (m_appName.isEmpty())
        SetRok(m_rok);
    LoadTaxpayers();
    // A missing or unreadable version converts to 0, and such an index is built anew before use.
    if (m_saveVersion <= 0) {
        Rebuild(true);
        LoadTaxpayers();
    }
    // Selects the taxpayer asked for by SetIDPodatnika, which also loads that taxpayer's files. An
    // unknown key leaves the selection as it was.
    if (!m_idPodatnika.isEmpty())
        for (int r = 0; r < m_taxpayers->count(); ++r)
            if (m_podatList[m_taxpayers->item(r)->data(Qt::UserRole).toInt()].startsWith(m_idPodatnika + u'=')) {
                m_taxpayers->setCurrentRow(r);
                break;
            }
    // Set last, so that the year box's handler stays quiet until the lists have been loaded.
    m_prepared = true;
}

// The lists are filled at the first showing, after the caller has set folder, year and taxpayer. A
// browser already prepared keeps its lists.
void TForm_WyborFormularza::showEvent(QShowEvent* event)
{
    if (!m_prepared)
        Prepare();
    QDialog::showEvent(event);
}

// Decides whether the dialog may close with OK; when it refuses, the user has been told why.
bool TForm_WyborFormularza::CheckChoice()
{
    if (SelectedTaxpayerKey().isEmpty()) {
        error(QStringLiteral("Nie wybrano podatnika."));
        return false;
    }
    if (FileName().isEmpty()) {
        error(QStringLiteral("Nie wybrano formularza."));
        return false;
    }
    if (!QFileInfo::exists(FileName())) {
        error(QStringLiteral("Wybranego pliku nie ma już na dysku w zapamiętanej lokalizacji!"));
        // The index can name a file that has since been moved or deleted outside the program. Its
        // entry is removed and the lists are reloaded, so the user chooses from what remains.
        DeleteSavedReturn(m_mainDir, FileName(), m_rok);
        LoadTaxpayers();
        return false;
    }
    return true;
}

void TForm_WyborFormularza::DeleteChosen()
{
    if (SelectedTaxpayerKey().isEmpty()) {
        error(QStringLiteral("Nie wybrano podatnika."));
        return;
    }
    if (FileName().isEmpty()) {
        error(QStringLiteral("Nie wybrano formularza."));
        return;
    }
    // The path is taken once, so the file named in the question is the one deleted, whatever
    // happens to the selection meanwhile.
    const QString file = FileName();
    if (AppMessageBox(QStringLiteral("Czy usunąć plik: \"%1\"?").arg(file), QStringLiteral("Uwaga!"),
                      mb::YesNo | mb::IconQuestion)
        != id::Yes)
        return;
    const QString key = SelectedTaxpayerKey();
    DeleteSavedReturn(m_mainDir, file, m_rok);
    m_idPodatnika = key;
    LoadTaxpayers();
}

// An empty result means either a cancelled dialog or a wish for a file from elsewhere; anyFile,
// which may be null, tells the two apart.
QString ChooseSavedReturnFile(QWidget* owner, int year, bool importMode, bool* anyFile)
{
    if (anyFile)
        *anyFile = false;
    TForm_WyborFormularza browser(owner);
    browser.SetCzyImport(importMode);
    // A given year is fixed and its box hidden. Year 0 leaves the choice to the user, starting
    // from 2014.
    if (year != 0) {
        browser.SetRok(year);
        browser.HideYearChoice();
    } else {
        browser.SetRok(2014);
    }
    browser.setWindowTitle(year == 0 || year == 2014 ? QStringLiteral("Wybór zapisanych zeznań podatkowych")
                                                     : QStringLiteral("Wybór zapisanych zeznań za rok: %1").arg(year));
    browser.SetIDPodatnika(LastChosenTaxpayer());
    if (browser.exec() != QDialog::Accepted)
        return {};
    // Reached only after acceptance, so a cancelled dialog keeps the taxpayer remembered earlier.
    LastChosenTaxpayer() = browser.SelectedTaxpayerKey();
    if (anyFile)
        *anyFile = browser.DowolnyPlik();
    return browser.DowolnyPlik() ? QString() : browser.FileName();
}

TForm_ZapisFormularza::TForm_ZapisFormularza(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zapisz formularze"));
    auto* layout = new QVBoxLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("N&azwa pliku:"), this);
    e_Nazwa = new QLineEdit(this);
    nameLabel->setBuddy(e_Nazwa);
    layout->addWidget(nameLabel);
    layout->addWidget(e_Nazwa);
    auto* dirRow = new QHBoxLayout;
    l_Dir = new QLabel(this);
    dirRow->addWidget(l_Dir, 1);
    auto* change = new QPushButton(QStringLiteral("Zmień &folder"), this);
    dirRow->addWidget(change);
    layout->addLayout(dirRow);
    l_Zapisz = new QLabel(QStringLiteral("Zapisz:"), this);
    rb_New = new QRadioButton(QStringLiteral("Jako &nowy plik"), this);
    rb_Rename = new QRadioButton(QStringLiteral("Zmień nazwę &pliku"), this);
    rb_New->setChecked(true);
    layout->addWidget(l_Zapisz);
    layout->addWidget(rb_New);
    layout->addWidget(rb_Rename);
    auto* box = new QDialogButtonBox(this);
    box->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole)->setDefault(true);
    box->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    // accept is virtual, so this connection runs the class's own version with its check of the
    // name.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    l_Dir->setText(ReadDocumentsDir(false));
    connect(change, &QPushButton::clicked, this, [this] {
        const QString dir =
            QFileDialog::getExistingDirectory(this, QString::fromUtf8(kFolderDialog), ReadDocumentsDir(false));
        if (dir.isEmpty())
            return;
        // The new folder is stored at once and stays in force even if the dialog is then
        // cancelled. The label reads it back from the settings, so it shows the folder in effect.
        storeUserFolder(QStringLiteral("DocumentsDir_def"), dir);
        l_Dir->setText(ReadDocumentsDir(false));
    });
    resize(460, sizeHint().height());
}

// A name made only of spaces counts as missing: the dialog tells the user and stays open.
void TForm_ZapisFormularza::accept()
{
    if (e_Nazwa->text().trimmed().isEmpty()) {
        AppMessageBox(QStringLiteral("Nie wpisano nazwy dla formularzy"), QStringLiteral("UWAGA !"),
                      mb::Ok | mb::IconInformation);
        return;
    }
    QDialog::accept();
}

// Returns the name as typed, without trimming; empty means cancelled, since accept refuses a blank
// name. The folder is not returned, as the dialog stores a changed one in the settings.
QString ShowSaveDialog(QWidget* window, const QString& defaultName, bool* rename, bool showChoice)
{
    if (rename)
        *rename = false;
    TForm_ZapisFormularza dialog(window);
    dialog.e_Nazwa->setText(defaultName);
    dialog.l_Zapisz->setVisible(showChoice);
    dialog.rb_New->setVisible(showChoice);
    dialog.rb_Rename->setVisible(showChoice);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // With the choice hidden the answer is false, that is, a new file.
    if (rename)
        *rename = showChoice && dialog.rb_Rename->isChecked();
    return dialog.e_Nazwa->text();
}

} // namespace orv
