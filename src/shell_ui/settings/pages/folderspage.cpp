// The folders page: documents, last year's edition and the accounting office.
#include "shell_ui/settings/settingspages.h"
#include "shell_ui/settings/pages/pageparts.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow/formulwindow.h"
#include "docwindow_ui/dialogs/scaledialog.h"
#include "docwindow_ui/window/formulwindowframe.h"
#include "docwindow_ui/window/formwindow.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/folders.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"
#include "import/previous/previousfolder.h"
#include "pageview/formulscrollbox.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/controls/spinfloatedit.h"
#include "shell_ui/settings/orvlabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

using namespace settingspages;

// Edits the folders for data files, last year's data and the accounting program, and chooses where
// the program keeps its parameters. The folders live in two sections: UserFolders, written for the
// current user, and Folders, written for the machine. The constructor loads the fields and
// searches for last year's folder when none is stored, and OnUse writes everything back and
// returns Modify. The storage choice goes into plain fields of the parameters object instead of a
// section, and UpdateEnabling keeps the fields that depend on it in step.
TFrame_FoldersParams::TFrame_FoldersParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_FoldersParams"), QStringLiteral("Foldery"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto edit = [this] { return new QLineEdit(this); };
    DocumentsDir = edit();
    ImportPopDir = edit();
    DefinitionsDir = edit();
    CorrectsDir = edit();
    KTDir = edit();
    KTDataDir = edit();
    form->addRow(str("Folder plików z danymi:"), DocumentsDir);
    form->addRow(str("Folder plików z danymi z zeszłego roku:"), ImportPopDir);
    // The choosers start where the last search found the product.
    auto chooser = [this](QLineEdit* target, bool data) {
        auto* row = new QHBoxLayout;
        row->addWidget(target, 1);
        auto* b = new QToolButton(this);
        b->setText(QStringLiteral("..."));
        row->addWidget(b);
        // target and data are captured by value because the lambda runs long after chooser has
        // returned; a reference to either would dangle.
        connect(b, &QToolButton::clicked, this, [this, target, data] {
            const TAccountingFolders found = SearchAccountingFolders(Params(), false);
            // The field's own text wins as the starting folder. When it is empty, the search
            // result is used: DataDir for the data field, FormsDir for the program field.
            const QString start = !target->text().isEmpty() ? target->text() : data ? found.DataDir : found.FormsDir;
            const QString chosen = SettingsPrompts().AskFolder(str("Wskaż folder"), start);
            if (chosen.isEmpty())
                return;
            // Chosen folders are kept with a closing slash: "/opt/biuro" becomes "/opt/biuro/",
            // and a path that already ends in one is left alone. Text typed by hand does not pass
            // through here and stays as typed.
            target->setText(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
            // Set by hand, since setText does not emit textEdited and the handler connected
            // further down would miss this change.
            Modify = true;
        });
        return std::make_pair(row, b);
    };
    auto [ktRow, ktButton] = chooser(KTDir, false);
    auto [ktDataRow, ktDataButton] = chooser(KTDataDir, true);
    KTDirChoose = ktButton;
    KTDataDirChoose = ktDataButton;
    form->addRow(str("Folder programu biurowego:"), ktRow);
    form->addRow(str("Folder danych programu biurowego:"), ktDataRow);
    // These two fields are hidden but still in use: they carry their stored values from the
    // constructor to OnUse, which writes them back. If they were not loaded, OnUse would replace
    // the stored folders with empty text.
    DefinitionsDir->hide();
    CorrectsDir->hide();
    layout->addLayout(form);

    auto* more = new QPushButton(str("Zaawansowane >>"), this);
    layout->addWidget(more, 0, Qt::AlignLeft);
    Advanced = new QGroupBox(str("Parametry programu są przechowywane w:"), this);
    auto* al = new QGridLayout(Advanced);
    Storage = new QButtonGroup(this);
    auto* reg = new QRadioButton(str("&1. Rejestrach"), Advanced);
    auto* files = new QRadioButton(str("&2. Plikach"), Advanced);
    // The ids have a meaning: 0 is the registry and 1 is files. Loading picks the button by id,
    // and UpdateEnabling and OnUse test checkedId() == 1.
    Storage->addButton(reg, 0);
    Storage->addButton(files, 1);
    al->addWidget(reg, 0, 0);
    al->addWidget(files, 0, 1);
    UserDirLabel = new QLabel(str("Folder pliku z parametrami użytkownika:"), Advanced);
    UserDefault = new QCheckBox(str("Domyślny - w \"Dane aplikacji\" dla użytkownika"), Advanced);
    UserDir = new QLineEdit(Advanced);
    LocalDirLabel = new QLabel(str("Folder pliku z parametrami dla wszystkich użytkowników:"), Advanced);
    LocalDefault = new QCheckBox(str("Domyślny - w \"Dane aplikacji\" dla wszystkich użytkowników"), Advanced);
    LocalDir = new QLineEdit(Advanced);
    auto* showUser = new QToolButton(Advanced);
    showUser->setText(QStringLiteral("?"));
    auto* showLocal = new QToolButton(Advanced);
    showLocal->setText(QStringLiteral("?"));
    al->addWidget(UserDirLabel, 1, 0, 1, 2);
    al->addWidget(UserDefault, 2, 0, 1, 2);
    al->addWidget(UserDir, 3, 0);
    al->addWidget(showUser, 3, 1);
    al->addWidget(LocalDirLabel, 4, 0, 1, 2);
    al->addWidget(LocalDefault, 5, 0, 1, 2);
    al->addWidget(LocalDir, 6, 0);
    al->addWidget(showLocal, 6, 1);
    layout->addWidget(Advanced);
    layout->addStretch(1);
    // Hidden until the button is pressed; the button only shows the group and does not fold it
    // again.
    Advanced->hide();
    connect(more, &QPushButton::clicked, Advanced, &QWidget::show);
    connect(showUser, &QToolButton::clicked, this, [] {
        SettingsPrompts().ShowInfo(str("Aktualny folder danych aplikacji użytkownika:"),
                                   QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    });
    connect(showLocal, &QToolButton::clicked, this, [] {
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        // standardLocations lists the user's own folder first, so the last entry is taken for the
        // shared one. For an empty list value(-1) is out of range and gives an empty string
        // instead of failing.
        SettingsPrompts().ShowInfo(str("Aktualny folder danych aplikacji użytkowników:"), all.value(all.size() - 1));
    });

    TApliParams& p = Params();
    const QString user = QStringLiteral("UserFolders");
    // The section is tied to the current user before its values are read; the machine section
    // below follows the same order.
    p.SetSectionType(user, st_CurrentUser);
    DocumentsDir->setText(p.GetValues(user, QStringLiteral("DocumentsDir_def")).toString());
    QString lastYear = p.GetValues(user, QStringLiteral("ImportPopDir")).toString();
    // Only an empty setting starts the search, so a folder the user has stored is not replaced.
    // DocumentsDir is filled first because its text is one of the inputs.
    if (lastYear.isEmpty()) {
        TKeyStoreIniFile registry(KeyStoreFile.isEmpty() ? GetUserKeyStoreFile() : KeyStoreFile, QString(), false,
                                  TextEncoding::Utf8, true);
        lastYear = GetPreviousEditionFolder(&p, &registry, DocumentsDir->text());
    }
    // A folder found by the search leaves Modify false, yet OnUse still stores it, because it
    // writes the field's text whatever its origin.
    ImportPopDir->setText(lastYear);
    const QString machine = QStringLiteral("Folders");
    p.SetSectionType(machine, st_LocalMachine);
    DefinitionsDir->setText(p.GetValues(machine, QStringLiteral("DefinitionsDir_def")).toString());
    CorrectsDir->setText(p.GetValues(machine, QStringLiteral("CorrectsDir_def")).toString());
    KTDir->setText(p.GetValues(machine, QStringLiteral("KTDir")).toString());
    KTDataDir->setText(p.GetValues(machine, QStringLiteral("KTDataDir")).toString());
    Storage->button(p.ToIniFile ? 1 : 0)->setChecked(true);
    UserDefault->setChecked(p.IniFileInUserAppDataFolder);
    LocalDefault->setChecked(p.IniFileInLocalAppDataFolder);
    UserDir->setText(p.UserIniFileDir);
    LocalDir->setText(p.LocalIniFileDir);
    // setChecked above does not emit clicked, so the enabled states must be worked out once by
    // hand.
    UpdateEnabling();
    Modify = false;

    // textEdited reports typing only, so filling fields from code does not set Modify.
    for (QLineEdit* e : {DocumentsDir, ImportPopDir, KTDir, KTDataDir, UserDir, LocalDir})
        connect(e, &QLineEdit::textEdited, this, [this] { Modify = true; });
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // radio buttons and check boxes.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(reg), static_cast<QAbstractButton*>(files),
                               static_cast<QAbstractButton*>(UserDefault), static_cast<QAbstractButton*>(LocalDefault)})
        connect(b, &QAbstractButton::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
}

void TFrame_FoldersParams::UpdateEnabling()
{
    const bool files = Storage->checkedId() == 1;
    UserDirLabel->setEnabled(files);
    LocalDirLabel->setEnabled(files);
    UserDefault->setEnabled(files);
    LocalDefault->setEnabled(files);
    // A folder can be typed only when files are chosen and its default box is off. With files
    // chosen and the default checked, the box stays usable and the field is greyed; with the
    // registry chosen, both are greyed.
    UserDir->setEnabled(files && !UserDefault->isChecked());
    LocalDir->setEnabled(files && !LocalDefault->isChecked());
}

bool TFrame_FoldersParams::OnUse()
{
    TApliParams& p = Params();
    const QString user = QStringLiteral("UserFolders");
    p.SetValuesEx(user, QStringLiteral("DocumentsDir_def"), st_CurrentUser, DocumentsDir->text());
    p.SetValuesEx(user, QStringLiteral("ImportPopDir"), st_CurrentUser, ImportPopDir->text());
    const QString machine = QStringLiteral("Folders");
    p.SetValuesEx(machine, QStringLiteral("DefinitionsDir_def"), st_LocalMachine, DefinitionsDir->text());
    p.SetValuesEx(machine, QStringLiteral("CorrectsDir_def"), st_LocalMachine, CorrectsDir->text());
    p.SetValuesEx(machine, QStringLiteral("KTDir"), st_LocalMachine, KTDir->text());
    p.SetValuesEx(machine, QStringLiteral("KTDataDir"), st_LocalMachine, KTDataDir->text());
    // Receives the parameters with KTDir and KTDataDir already written; moved above those calls it
    // would be given the earlier folders.
    SearchAccountingFolders(p, true);
    p.ToIniFile = Storage->checkedId() == 1;
    p.IniFileInUserAppDataFolder = UserDefault->isChecked();
    p.IniFileInLocalAppDataFolder = LocalDefault->isChecked();
    // The folder texts are stored even while the default boxes are checked, so a typed path is
    // still there when the default is switched off later.
    p.UserIniFileDir = UserDir->text();
    p.LocalIniFileDir = LocalDir->text();
    return Modify;
}

} // namespace orv
