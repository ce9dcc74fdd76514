/*
 * Drives the settings dialog page by page over parameters and secrets held in memory, and checks
 * what is stored, shown again or left alone. The fixture replaces process-wide state (prompts, key
 * store file, window font) and puts it back after each test. A test opens a dialog, changes a
 * page's widgets, presses a button, then reads the parameters or opens a second dialog over the
 * same ones, which plays a later visit. Values must be in the parameters before a dialog is opened
 * if its pages are to show them.
 */
#include "shell_ui/settings/settingsdialog.h"

#include "docwindow/editing/typinghistory.h"
#include "docwindow_ui/window/formwindow.h"
#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"
#include "foundation/settings/secretstore.h"
#include "shell/settings/settingsrules.h"
#include "shell_ui/controls/spinfloatedit.h"
#include "shell_ui/settings/settingspages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace orv {
namespace {

// An in-memory store with the pages' defaults; the dialog's save step only
// counts.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInParamsPages();
        RegisterSettingsDefaults(params, 1);
        // The typing history is global, so words left by an earlier test would otherwise be
        // counted here.
        AutoComplementIni().Clear();
        // The copy has to be taken before the hooks below are replaced, because TearDown writes it
        // back.
        prompts = SettingsPrompts();
        SettingsPrompts().ShowInfo = [this](const QString& caption, const QString& text) {
            infos << caption + QLatin1Char('|') + text;
        };
        // Questions are answered with yes at once, so no test waits for a user.
        SettingsPrompts().Confirm = [](const QString&, const QString&) { return true; };
        ASSERT_TRUE(keys.isValid());
        // The key store lives in this test's own temporary folder, so keys written by one test
        // cannot turn up in the next.
        TParamsPage::KeyStoreFile = keys.filePath(QStringLiteral("registry.ini"));
        // Remembered before a test can change it; TearDown rebuilds the font from this copy.
        windowFont = FormFontManager().Font();
    }
    void TearDown() override
    {
        SettingsPrompts() = prompts;
        TParamsPage::KeyStoreFile.clear();
        // A font change reaches every window: later tests get theirs back.
        TApliParams back;
        // The font manager is updated from parameters, so the remembered font is turned back into
        // the three values for name, size and style. The style is a set of bits: bold 1, italic 2,
        // both 3.
        back.SetParam(QStringLiteral("FontName2"), windowFont.family());
        back.SetParam(QStringLiteral("FontSize2"), windowFont.pointSize());
        back.SetParam(QStringLiteral("FontStyle2"), FontStyleBits(windowFont.bold(), windowFont.italic()));
        FormFontManager().Update(&back);
    }
    // Reads one text from the test's key store below the given root; a missing key gives an empty
    // string, which a comparison with real text will reveal.
    QString keyValue(const QString& root, const QString& section, const QString& key)
    {
        TKeyStoreIniFile store(TParamsPage::KeyStoreFile, root, false, TextEncoding::Utf8, true);
        return store.ReadString(section, key, QString());
    }

    // Gives the caller a dialog that is not yet shown. Several can be open at once and share the
    // fixture's parameters, as the cancel test does. The hooks capture the fixture, which outlives
    // the dialogs because those are locals of the test body.
    std::unique_ptr<TForm_ApliParams> open()
    {
        auto d = std::make_unique<TForm_ApliParams>(params, secrets);
        d->SaveStore = [this](TApliParams&) { ++saves; };
        d->OnUse = [this](TForm_ApliParams*) { ++uses; };
        return d;
    }

    QTemporaryDir keys;
    QFont windowFont;
    TApliParams params;
    TMemorySecretStore secrets;
    TSettingsPrompts prompts;
    QStringList infos;
    int saves = 0;
    int uses = 0;
};

TEST_F(SettingsDialogTest, PagesComeInRegistrationOrderAndStartFrameChoosesATab)
{
    auto d = open();
    QStringList captions;
    for (int i = 0; i < d->PageControl()->count(); ++i)
        captions << d->PageControl()->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Ogólne"), QStringLiteral("Jakość grafiki"),
                                     QStringLiteral("Skalowanie"), QStringLiteral("Słownik"),
                                     QStringLiteral("Foldery"), QStringLiteral("Internet"),
                                     QStringLiteral("Dokumenty")}));
    // Start pages are named by their class name, not by the caption on the tab.
    d->SetStartFrame(QStringLiteral("TFrame_FoldersParams"));
    EXPECT_EQ(d->PageControl()->currentWidget(), d->Page<TFrame_FoldersParams>());
    // An unknown name is ignored and the tab chosen before stays in front.
    d->SetStartFrame(QStringLiteral("NoSuchPage"));
    EXPECT_EQ(d->PageControl()->currentWidget(), d->Page<TFrame_FoldersParams>());
}

TEST_F(SettingsDialogTest, UseStoresSavesAndFiresOnceOkClosesCancelDoesNotApply)
{
    auto d = open();
    d->UseButton()->click();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(uses, 1);

    // The counters are not looked at again: from here on the stored level tells whether a dialog
    // was applied. Cancel with 4 on the page leaves the default 1, OK with 3 stores 3.
    auto cancelled = open();
    cancelled->Page<TFrame_GraphParams>()->Level->setValue(4);
    cancelled->CancelButton()->click();
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(params.GetParam(QStringLiteral("AALevel")).toInt(), 1);

    auto ok = open();
    ok->Page<TFrame_GraphParams>()->Level->setValue(3);
    ok->OkButton()->click();
    EXPECT_EQ(ok->result(), QDialog::Accepted);
    EXPECT_EQ(params.GetParam(QStringLiteral("AALevel")).toInt(), 3);
}

TEST_F(SettingsDialogTest, OkClosesEvenWhenSavingFails)
{
    auto d = open();
    // The exception must not leave the click handler; the dialog has to end as accepted even
    // though nothing was saved.
    d->SaveStore = [](TApliParams&) { throw std::runtime_error("dysk pełny"); };
    d->OkButton()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(SettingsDialogTest, AFontChangeReachesAnotherOpenWindowAtOnce)
{
    QWidget other;
    other.show();
    auto d = open();
    d->show();
    QFont f(QStringLiteral("Liberation Mono"), 12);
    f.setBold(true);
    // No button is pressed between this call and the checks: setting the font of a row applies it
    // by itself, to the unrelated window as well as to the dialog. Row 1 is the window font, kept
    // under the names ending in 2.
    d->Page<TFrame_UniversalParams>()->SetRowFont(1, f);
    EXPECT_EQ(other.font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(other.font().pointSize(), 12);
    EXPECT_TRUE(other.font().bold());
    EXPECT_EQ(d->font().family(), QStringLiteral("Liberation Mono"));
    d->CancelButton()->click();
}

TEST_F(SettingsDialogTest, GeneralAndGraphicsPagesReadBackWhatTheyStored)
{
    {
        auto d = open();
        auto* g = d->Page<TFrame_UniversalParams>();
        g->ShowHint->setChecked(false);
        QFont f(QStringLiteral("Liberation Serif"), 11);
        f.setItalic(true);
        g->SetRowFont(1, f); // applies the whole dialog at once
        EXPECT_EQ(saves, 1);
        // Changed after the font had applied the dialog, so Cancel drops it and the level stays 1.
        // The hint box was unticked before that apply and is therefore stored.
        d->Page<TFrame_GraphParams>()->Level->setValue(4);
        d->CancelButton()->click();
    }
    // The font change applied the dialog although it was left with Cancel.
    EXPECT_EQ(params.GetParam(QStringLiteral("FontName2")).toString(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(params.GetParam(QStringLiteral("FontSize2")).toInt(), 11);
    // Italic without bold is the bit value 2.
    EXPECT_EQ(params.GetParam(QStringLiteral("FontStyle2")).toInt(), 2);
    EXPECT_FALSE(params.GetParam(QStringLiteral("ShowHint")).toBool());
    EXPECT_EQ(params.GetParam(QStringLiteral("AALevel")).toInt(), 1);

    auto again = open();
    auto* g = again->Page<TFrame_UniversalParams>();
    // Rows count from 0 while the parameter names count from 1, so Rows[1] shows FontName2.
    EXPECT_EQ(g->Rows[1].name->text(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(g->Rows[1].italic->isChecked());
    EXPECT_FALSE(g->Rows[1].bold->isChecked());
    EXPECT_FALSE(g->ShowHint->isChecked());
}

TEST_F(SettingsDialogTest, ScalePageClampsOtherScalesAndKeepsAnUntouchedListUnwritten)
{
    // Both scales lie outside the accepted range. Applying the dialog brings 5 up to 10 and 5000
    // down to 1000, while the scale ids stay as they were.
    params.SetParam(QStringLiteral("BeginScaleId"), 1);
    params.SetParam(QStringLiteral("BeginScale"), 5);
    params.SetParam(QStringLiteral("BeginDocScaleId"), 1);
    params.SetParam(QStringLiteral("BeginDocScale"), 5000);
    auto d = open();
    auto* s = d->Page<TFrame_ScaleParams>();
    EXPECT_EQ(s->Scales->count(), 8);
    d->UseButton()->click();
    EXPECT_EQ(params.GetParam(QStringLiteral("BeginScale")).toDouble(), 10);
    EXPECT_EQ(params.GetParam(QStringLiteral("BeginDocScale")).toDouble(), 1000);
    // The list showed eight scales although this parameter is empty. It is written only after the
    // list has been edited, so applying an untouched page must leave it empty.
    EXPECT_TRUE(params.GetParam(QStringLiteral("ScaleDefs")).toString().isEmpty());
    EXPECT_EQ(params.GetParam(QStringLiteral("BeginDocScaleId")).toInt(), 1);
}

TEST_F(SettingsDialogTest, ScalePageEditsTheListAndEnablesTheDefaultGroup)
{
    params.SetParam(QStringLiteral("BeginDocScaleId"), 2);
    auto d = open();
    auto* s = d->Page<TFrame_ScaleParams>();
    EXPECT_TRUE(s->DefaultGroup->isEnabled());
    // Fitting the document makes the default scale group meaningless, so it is greyed. The choice
    // is stored as id 0 at the end of the test, replacing the 2 set above.
    s->DocFit->click();
    EXPECT_FALSE(s->DefaultGroup->isEnabled());

    // Without a selection the page informs the user and removes nothing. The expected entry is the
    // caption and the text joined by a bar, as the fixture records them.
    s->Scales->clearSelection();
    s->RemoveScale();
    EXPECT_EQ(infos, QStringList{QStringLiteral("Informacja|Wskaż w spisie skalę do usunięcia !")});
    EXPECT_EQ(s->Scales->count(), 8);

    // Plays a user who types 75 and confirms; the value travels back through the reference and the
    // result tells that it was accepted.
    SettingsPrompts().AskScale = [](double& v, QWidget*) {
        v = 75;
        return true;
    };
    // Both calls offer 75. The first raises the count from 8 to 9, the second finds it in the list
    // and adds nothing.
    s->AddScale();
    s->AddScale(); // not twice
    EXPECT_EQ(s->Scales->count(), 9);
    s->Scales->setCurrentRow(0);
    s->MoveScale(-1); // never past the top
    // The first scale trades places with 50 and is removed from row 1 below. Nine entries less one
    // leave eight, with 50 in front and the added 75 still last.
    s->MoveScale(1);
    s->Scales->setCurrentRow(1);
    s->Scales->currentItem()->setSelected(true);
    s->RemoveScale();
    d->UseButton()->click();
    EXPECT_EQ(params.GetParam(QStringLiteral("ScaleDefs")).toString(),
              QStringLiteral("50,100,125,150,200,300,400,75"));
    EXPECT_EQ(params.GetParam(QStringLiteral("BeginDocScaleId")).toInt(), 0);
}

TEST_F(SettingsDialogTest, DictionaryPageEditsLocksClearsAndStoresTheHistory)
{
    AutoComplementIni().Add(QStringLiteral("nazwisko"), QStringLiteral("Kowalski"));
    AutoComplementIni().Add(QStringLiteral("nazwisko"), QStringLiteral("Nowak"));
    AutoComplementIni().Add(QStringLiteral("ulica"), QStringLiteral("Długa"));
    SaveAutoComplementDict(params); // the page reads the history from the store
    auto d = open();
    auto* p = d->Page<TFrame_DictParams>();
    // The chooser opens on the surnames, so the list holds the two words stored under that key and
    // not the street.
    EXPECT_EQ(p->Chooser->count(), 25);
    EXPECT_EQ(p->Words->count(), 2);

    QString asked;
    // Plays the user for both commands: an empty value means a new word and gets a surname, a
    // filled one is an edit and gets a suffix.
    SettingsPrompts().AskText = [&asked](const QString& caption, const QString&, QString& value) {
        asked = caption;
        value = value.isEmpty() ? QStringLiteral("Wiśniewski") : value + QStringLiteral("-Nowak");
        return true;
    };
    p->EditWord(); // the first word when none is selected
    EXPECT_EQ(asked, QStringLiteral("Edycja \"Nazwiska\""));
    p->AddWord();
    // An edited word moves to the end of its key: Kowalski, Nowak becomes Nowak, Kowalski-Nowak.
    // The added word then follows as the third.
    EXPECT_EQ(AutoComplementIni().Entries(QStringLiteral("nazwisko")),
              (QStringList{QStringLiteral("Nowak"), QStringLiteral("Kowalski-Nowak"), QStringLiteral("Wiśniewski")}));
    p->Words->setCurrentRow(2);
    p->RemoveWord();
    // Removing the last row, 2, moves the selection to the row before it, so a further command
    // still has a word to work on.
    EXPECT_EQ(p->Words->currentRow(), 1);

    p->Locked->click();
    // The page works on the shared history directly: the edits and the lock are visible here
    // before the dialog has been applied.
    EXPECT_TRUE(AutoComplementIni().KeyLocked(QStringLiteral("nazwisko")));

    // Switching the dictionary off greys the controls that depend on it.
    p->AutoDict->click();
    EXPECT_FALSE(p->AutoFill->isEnabled());
    EXPECT_FALSE(p->Count->isEnabled());

    // False clears the key shown in the chooser only, true clears the other keys too; the street
    // survives the first call and not the second.
    p->ClearWords(false);
    EXPECT_TRUE(AutoComplementIni().Entries(QStringLiteral("nazwisko")).isEmpty());
    EXPECT_EQ(AutoComplementIni().Entries(QStringLiteral("ulica")).size(), 1);
    p->ClearWords(true);
    EXPECT_TRUE(AutoComplementIni().Entries(QStringLiteral("ulica")).isEmpty());

    // The edit is greyed by now, but code can still set it, and its value must be stored all the
    // same.
    p->Count->setValue(5);
    d->UseButton()->click();
    EXPECT_FALSE(params.GetParam(QStringLiteral("AutoDict")).toBool());
    EXPECT_EQ(params.GetParam(QStringLiteral("AutoSaveCount")).toInt(), 5);
    // Applying also refreshes the options held in memory, not just the stored parameters.
    EXPECT_FALSE(AutoComplementOptions().AutoDict);
    EXPECT_TRUE(params.IsValue(QStringLiteral("Dict"), QStringLiteral("1")));
}

TEST_F(SettingsDialogTest, FoldersPageStoresFoldersAndStorageSwitches)
{
    {
        auto d = open();
        auto* f = d->Page<TFrame_FoldersParams>();
        EXPECT_FALSE(f->UserDefault->isEnabled()); // registry chosen
        f->DocumentsDir->setText(QStringLiteral("/home/u/Zeznania/"));
        f->KTDir->setText(QStringLiteral("/opt/biuro"));
        // Button 1 selects the settings file instead of the registry, which opens the choice of
        // where that file is kept.
        f->Storage->button(1)->click();
        EXPECT_TRUE(f->UserDefault->isEnabled());
        f->UserDefault->click(); // unticked: its folder edit opens
        EXPECT_TRUE(f->UserDir->isEnabled());
        f->UserDir->setText(QStringLiteral("/srv/ust"));
        d->OkButton()->click();
    }
    EXPECT_EQ(GetKTDir(params), QStringLiteral("/opt/biuro"));
    // The three storage values follow from the clicks: button 1 turns the file on, the unticked
    // default box turns the application data folder off, and the typed folder is then used as it
    // stands.
    EXPECT_TRUE(params.ToIniFile);
    EXPECT_FALSE(params.IniFileInUserAppDataFolder);
    EXPECT_EQ(params.UserIniFileDir, QStringLiteral("/srv/ust"));
    auto again = open();
    EXPECT_EQ(again->Page<TFrame_FoldersParams>()->DocumentsDir->text(), QStringLiteral("/home/u/Zeznania/"));
}

TEST_F(SettingsDialogTest, FoldersPageSearchesTheOfficeProductAgainAndItsChoosersStartThere)
{
    QTemporaryDir product;
    QDir(product.path()).mkpath(QStringLiteral("forms"));
    QDir(product.path()).mkpath(QStringLiteral("data"));
    // An empty file of this name in the forms folder is enough for the search below to report the
    // product as installed.
    QFile ini(product.filePath(QStringLiteral("forms/FORMUL.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // Both folders end with a slash, the form in which the search is expected to return them.
    const QString forms = product.filePath(QStringLiteral("forms")) + QLatin1Char('/');
    const QString data = product.filePath(QStringLiteral("data")) + QLatin1Char('/');
    {
        auto d = open();
        auto* f = d->Page<TFrame_FoldersParams>();
        f->KTDir->setText(forms);
        f->KTDataDir->setText(data);
        d->OkButton()->click();
    }
    const TAccountingFolders found = SearchAccountingFolders(params, false);
    EXPECT_EQ(found.FormsDir, forms);
    EXPECT_EQ(found.DataDir, data);
    EXPECT_TRUE(found.Installed);

    QStringList starts;
    // Records where each chooser would start and answers with a folder that has no slash at the
    // end.
    SettingsPrompts().AskFolder = [&starts](const QString&, const QString& start) {
        starts << start;
        return QStringLiteral("/srv/biuro");
    };
    auto d = open();
    auto* f = d->Page<TFrame_FoldersParams>();
    f->KTDataDir->clear();
    // The data edit was just emptied, yet its chooser must start in the data folder known from
    // before, not at an empty path. The forms chooser starts in the forms folder.
    f->KTDataDirChoose->click();
    f->KTDirChoose->click();
    EXPECT_EQ(starts, (QStringList{data, forms}));
    // The page adds the slash that the answer lacked.
    EXPECT_EQ(f->KTDataDir->text(), QStringLiteral("/srv/biuro/"));
    EXPECT_TRUE(f->Modify);
    d->CancelButton()->click();
}

TEST_F(SettingsDialogTest, FoldersPageShowsThePreviousEditionsFolderWhileLastYearsIsUnset)
{
    QTemporaryDir previous;
    {
        TKeyStoreIniFile store(TParamsPage::KeyStoreFile, QString(), true, TextEncoding::Utf8, true);
        store.WriteString(QStringLiteral("Software\\ORVPI\\Zeznik2013NG\\UserFolders"),
                          QStringLiteral("DocumentsDir_Def"), previous.path());
        // The earlier edition's folder must be in the key store before the dialog is opened, as
        // the page fills its edits from there.
        store.UpdateFile();
    }
    auto d = open();
    EXPECT_EQ(d->Page<TFrame_FoldersParams>()->ImportPopDir->text(), previous.path() + QLatin1Char('/'));
    // Once a folder of its own is stored, it wins over the earlier edition's, whose key is still
    // present.
    params.SetValuesEx(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir"), st_CurrentUser,
                       QStringLiteral("/dane/2013/"));
    auto set = open();
    EXPECT_EQ(set->Page<TFrame_FoldersParams>()->ImportPopDir->text(), QStringLiteral("/dane/2013/"));
}

TEST_F(SettingsDialogTest, InternetPageKeepsGreyedUpdateAndPasswordOutOfTheText)
{
    {
        auto d = open();
        auto* n = d->Page<TFrame_InternetParams>();
        EXPECT_EQ(n->CheckUpdates->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(n->DontAsk->isEnabled());
        // The function stands in for running the form modally: it fills the fields, accepts and
        // returns the dialog result.
        n->EditConnection([](TWekt3LIBInternetSettingsForm& f) {
            f.OwnProxy->click();
            EXPECT_TRUE(f.Address->isEnabled());
            EXPECT_EQ(f.Password->echoMode(), QLineEdit::Password);
            f.Address->setText(QStringLiteral("proxy.lan"));
            f.Port->setText(QStringLiteral("3128"));
            f.UserName->setText(QStringLiteral("jan"));
            f.Password->setText(QStringLiteral("tajne"));
            f.accept();
            return int(QDialog::Accepted);
        });
        d->UseButton()->click();
    }
    // The half-ticked box is stored as 0 and a ticked one as 2, so the stored number is not simply
    // Qt's check state, where half-ticked is 1.
    EXPECT_EQ(params.GetParam(QStringLiteral("AutoUpdate")).toInt(), 0);
    EXPECT_FALSE(params.GetParam(QStringLiteral("Internet_Settings")).toString().isEmpty());
    // The password goes to the secret store alone; the settings text must not contain it.
    EXPECT_EQ(secrets.Lookup(QString::fromLatin1(kProxyPasswordKey)).value_or(QString()), QStringLiteral("tajne"));
    const TWekt3LIBInternetSettings stored = LoadInternetSettings(params, secrets);
    EXPECT_FALSE(stored.asString().contains(QStringLiteral("tajne")));
    EXPECT_EQ(stored.Proxy().FAddress, QStringLiteral("proxy.lan"));
    // The e-filing side's copy: the same text, no password in it.
    const QString copy = keyValue(QStringLiteral("Software\\ORVPI"), QStringLiteral("Internet"),
                                  QStringLiteral("Settings"));
    EXPECT_EQ(copy, params.GetParam(QStringLiteral("Internet_Settings")).toString());
    // The raw bytes are searched, so the password would be found under whatever key it had been
    // written.
    QFile keyFile(TParamsPage::KeyStoreFile);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(keyFile.readAll().contains("tajne"));
    // Reading the copy with an empty secret store shows what the text carries by itself: the user
    // name, but no password.
    TMemorySecretStore empty;
    EXPECT_TRUE(InternetSettingsFromStored(copy.toLatin1(), empty).Password().isEmpty());
    EXPECT_EQ(InternetSettingsFromStored(copy.toLatin1(), empty).UserName(), QStringLiteral("jan"));
    // The copy is what the page reads first.
    params.SetParam(QStringLiteral("Internet_Settings"), QString());

    // The parameter is empty now, so the user name seen in this dialog can only come from the copy
    // in the key store.
    auto d = open();
    auto* n = d->Page<TFrame_InternetParams>();
    n->CheckUpdates->setCheckState(Qt::Checked);
    n->EditConnection([](TWekt3LIBInternetSettingsForm& f) {
        EXPECT_EQ(f.UserName->text(), QStringLiteral("jan"));
        f.NoProxy->click();
        EXPECT_FALSE(f.Address->isEnabled());
        f.accept();
        return int(QDialog::Accepted);
    });
    d->UseButton()->click();
    EXPECT_EQ(params.GetParam(QStringLiteral("AutoUpdate")).toInt(), 2);
    const TWekt3LIBInternetSettings none = LoadInternetSettings(params, secrets);
    EXPECT_TRUE(none.IgnoreProxy());
    EXPECT_TRUE(none.Proxy().FAddress.isEmpty());
    EXPECT_TRUE(none.UserName().isEmpty());
    // Choosing no proxy must also remove the password stored by the first dialog, not just empty
    // the visible fields.
    EXPECT_FALSE(secrets.Lookup(QString::fromLatin1(kProxyPasswordKey)).has_value());
}

TEST_F(SettingsDialogTest, DocumentPageKeepsAnUnofferedColourUntilOneIsChosen)
{
    // A colour that matches neither button, so neither is ticked when the page opens. Applying the
    // page must not replace it with one of the two offered.
    params.SetParam(QStringLiteral("FontColorDoc"), 0x00FF00);
    {
        auto d = open();
        auto* p = d->Page<TFrame_DocParams>();
        EXPECT_FALSE(p->Black->isChecked());
        EXPECT_FALSE(p->Blue->isChecked());
        p->Bold->setChecked(true);
        p->Italic->setChecked(true);
        p->UpperCaseDef->setChecked(false);
        d->UseButton()->click();
    }
    EXPECT_EQ(params.GetParam(QStringLiteral("FontColorDoc")).toInt(), 0x00FF00);
    // Bold 1 and italic 2 together make 3.
    EXPECT_EQ(params.GetParam(QStringLiteral("FontStyleDoc")).toInt(), 3);
    EXPECT_FALSE(params.GetParam(QStringLiteral("UpperCaseDef")).toBool());
    auto d = open();
    d->Page<TFrame_DocParams>()->Blue->click();
    d->UseButton()->click();
    EXPECT_EQ(params.GetParam(QStringLiteral("FontColorDoc")).toInt(), kFontColorBlue);
}

TEST_F(SettingsDialogTest, ModalEntryReturnsOkAndTheScreenshotShowsTheDialog)
{
    bool applied = false;
    // The modal call below blocks until the dialog ends, so these steps are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, [] {
        TForm_ApliParams* d = TForm_ApliParams::Current();
        ASSERT_NE(d, nullptr);
        // This dialog is made by the modal entry, not by open(), so the save step has to be
        // replaced here before OK is clicked.
        d->SaveStore = [](TApliParams&) {};
        EXPECT_EQ(d->PageControl()->currentWidget(), d->Page<TFrame_ScaleParams>());
        d->show();
        QDir().mkpath(QStringLiteral(SHOT_DIR));
        EXPECT_TRUE(d->grab().save(QStringLiteral(SHOT_DIR "/settings_dialog.png")));
        d->OkButton()->click();
    });
    EXPECT_TRUE(ShowSettingsDialog(nullptr, params, secrets, QStringLiteral("TFrame_ScaleParams"),
                                   [&applied](TForm_ApliParams*) { applied = true; }));
    EXPECT_TRUE(applied);
    // The current dialog is known only while it runs; afterwards the pointer must be null again.
    EXPECT_EQ(TForm_ApliParams::Current(), nullptr);

    // The second run names no start page and passes no apply hook; leaving it with Cancel must
    // return false.
    QTimer::singleShot(0, [] { TForm_ApliParams::Current()->CancelButton()->click(); });
    EXPECT_FALSE(ShowSettingsDialog(nullptr, params, secrets, QString(), {}));
}

} // namespace
} // namespace orv
