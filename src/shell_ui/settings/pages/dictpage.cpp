// The dictionary page: the typing history of boxes, by dictionary.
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

// Edits the word lists that boxes offer while typing, one dictionary at a time, together with the
// options that govern them. The combo index picks an entry of SettingsDictionaries(), and that
// entry's section name is the key for reads and writes in the AutoComplementIni() store. Edited
// words, locks and clears go to that store at once, while the option boxes and the word length
// wait in their widgets until OnUse writes them to the parameters. Modify notes that the user
// changed something, and OnUse hands it back to its caller.
TFrame_DictParams::TFrame_DictParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_DictParams"), str("Słownik"))
{
    // Must come before ChooseDictionary(0) below, which reads the words and the lock from the
    // store filled here.
    LoadAutoComplementDict(Params());
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(str("Słownik:"), this), 0, 0);
    Chooser = new QComboBox(this);
    // Items go in unsorted and in table order, because CurrentSection uses the combo index
    // directly as an index into SettingsDictionaries(). Sorting the combo or adding an extra item
    // would send edits to the wrong dictionary.
    for (const auto& d : SettingsDictionaries())
        Chooser->addItem(str(d.display));
    layout->addWidget(Chooser, 0, 1);
    Locked = new QCheckBox(str("&Wyłączone"), this);
    Locked->setToolTip(str("Wyłącza wybrany słownik"));
    layout->addWidget(Locked, 0, 2);
    Words = new QListWidget(this);
    layout->addWidget(Words, 1, 0, 5, 2);
    auto button = [this](const char* text) {
        auto* b = new QPushButton(str(text), this);
        return b;
    };
    QPushButton* edit = button("Edytuj");
    QPushButton* add = button("Dodaj");
    QPushButton* remove = button("Usuń");
    QPushButton* clear = button("Wyczyść słownik");
    QPushButton* clearAll = button("Wyczyść wszystkie");
    layout->addWidget(edit, 1, 2);
    layout->addWidget(add, 2, 2);
    layout->addWidget(remove, 3, 2);
    layout->addWidget(clear, 4, 2);
    layout->addWidget(clearAll, 5, 2);
    AutoDict = new QCheckBox(str("Automatyczne rozwijanie słownika w edytowanych polach"), this);
    AutoFill = new QCheckBox(str("Automatyczne uzupełnianie słowa"), this);
    AutoSave = new QCheckBox(str("Zapamiętywanie słów"), this);
    layout->addWidget(AutoDict, 6, 0, 1, 3);
    layout->addWidget(AutoFill, 7, 0, 1, 3);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(AutoSave);
    CountLabel = new QLabel(str("o długości powyżej:"), this);
    Count = new QSpinBox(this);
    Count->setRange(0, 99);
    CountUnit = new QLabel(str("znaków"), this);
    countRow->addWidget(CountLabel);
    countRow->addWidget(Count);
    countRow->addWidget(CountUnit);
    countRow->addStretch(1);
    layout->addLayout(countRow, 8, 0, 1, 3);

    // Called by hand because the combo's signal is not connected yet, so adding the first item did
    // not fill the word list.
    ChooseDictionary(0);
    const TApliParams& p = Params();
    AutoDict->setChecked(boolParam(p, "AutoDict"));
    AutoFill->setChecked(boolParam(p, "AutoFill"));
    AutoSave->setChecked(boolParam(p, "AutoSave"));
    Count->setValue(intParam(p, "AutoSaveCount"));
    UpdateEnabling();
    Modify = false;

    connect(Chooser, &QComboBox::currentIndexChanged, this, [this](int i) { ChooseDictionary(i); });
    // Uses clicked, which setChecked does not emit. ChooseDictionary sets this box on each switch,
    // and with toggled a mere switch would write a lock and set Modify.
    connect(Locked, &QCheckBox::clicked, this, [this](bool on) {
        if (!CurrentSection().isEmpty())
            AutoComplementIni().SetKeyLocked(CurrentSection(), on);
        Modify = true;
    });
    for (QCheckBox* b : {AutoDict, AutoFill, AutoSave})
        connect(b, &QCheckBox::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
    // valueChanged also fires from setValue, unlike clicked on the boxes, so this connection is
    // made only after the stored value is loaded.
    connect(Count, &QSpinBox::valueChanged, this, [this] { Modify = true; });
    connect(edit, &QPushButton::clicked, this, [this] { EditWord(); });
    connect(add, &QPushButton::clicked, this, [this] { AddWord(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveWord(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearWords(false); });
    connect(clearAll, &QPushButton::clicked, this, [this] { ClearWords(true); });
}

QString TFrame_DictParams::CurrentSection() const
{
    // The index is -1 when the combo has no selection. The empty section returned then makes the
    // editing methods do nothing to the store.
    const int i = Chooser->currentIndex();
    if (i < 0 || i >= int(SettingsDictionaries().size()))
        return {};
    return str(SettingsDictionaries()[size_t(i)].section);
}

void TFrame_DictParams::ChooseDictionary(int index)
{
    // setCurrentIndex emits currentIndexChanged, which enters this method again with the same
    // index. The inner call finds the index equal and fills the list. The outer call then clears
    // and refills it, so the words do not appear twice.
    if (Chooser->currentIndex() != index)
        Chooser->setCurrentIndex(index);
    Words->clear();
    const QString section = CurrentSection();
    Locked->setEnabled(!section.isEmpty());
    if (section.isEmpty())
        return;
    Words->addItems(AutoComplementIni().Entries(section));
    Locked->setChecked(AutoComplementIni().KeyLocked(section));
}

void TFrame_DictParams::UpdateEnabling()
{
    // AutoSave is both an input and a target here: its check mark helps decide whether the length
    // row is usable, and its own enabled state comes from the same result.
    const TDictEnabling e = DictEnabling(AutoDict->isChecked(), AutoSave->isChecked());
    AutoFill->setEnabled(e.autoFill);
    AutoSave->setEnabled(e.autoSave);
    Count->setEnabled(e.count);
    CountLabel->setEnabled(e.count);
    CountUnit->setEnabled(e.count);
}

void TFrame_DictParams::EditWord()
{
    const QString section = CurrentSection();
    if (section.isEmpty() || Words->count() == 0)
        return;
    // With words present but none selected, the first word is the one edited.
    if (Words->currentRow() < 0)
        Words->setCurrentRow(0);
    QListWidgetItem* item = Words->currentItem();
    QString value = item->text();
    const QString caption = QStringLiteral("Edycja \"%1\"").arg(Chooser->currentText());
    // A cancelled prompt and an emptied text both leave the word as it was; deleting goes through
    // RemoveWord.
    if (!SettingsPrompts().AskText(caption, QStringLiteral("Popraw tekst:"), value) || value.isEmpty())
        return;
    // The store knows words by their text, so the old one is removed while the item still holds
    // it. Calling setText first would lose the text to remove and leave the old word stored beside
    // the new one.
    AutoComplementIni().Remove(section, item->text());
    AutoComplementIni().Add(section, value);
    item->setText(value);
    Modify = true;
}

void TFrame_DictParams::AddWord()
{
    const QString section = CurrentSection();
    if (section.isEmpty())
        return;
    QString value;
    const QString caption = QStringLiteral("Dodawanie tekstu dla \"%1\"").arg(Chooser->currentText());
    if (!SettingsPrompts().AskText(caption, QStringLiteral("Wpisz nowy tekst:"), value) || value.isEmpty())
        return;
    // Only the visible list is guarded against a duplicate row; the store gets the Add either way.
    // The match is on the whole text, so "ul" is still added when "ulica" is listed.
    if (Words->findItems(value, Qt::MatchExactly).isEmpty())
        Words->addItem(value);
    AutoComplementIni().Add(section, value);
    Modify = true;
}

void TFrame_DictParams::RemoveWord()
{
    const int row = Words->currentRow();
    if (row < 0 || CurrentSection().isEmpty())
        return;
    AutoComplementIni().Remove(CurrentSection(), Words->item(row)->text());
    // takeItem passes ownership to the caller, so the item has to be deleted here. Its text is
    // therefore read for the store one line earlier.
    delete Words->takeItem(row);
    // Keeps the selection near the removed row. Removing row 4 of five words leaves four, and
    // min(4, 3) selects row 3; removing the sole word gives min(0, -1), so no row is selected.
    Words->setCurrentRow(std::min(row, Words->count() - 1));
    Modify = true;
}

void TFrame_DictParams::ClearWords(bool all)
{
    const QString text = all ? str("Usunąć zapamiętane słowa ze wszystkich słowników?")
                             : str("Usunąć wszystkie słowa ze słownika \"%1\"?").arg(Chooser->currentText());
    if (!SettingsPrompts().Confirm(QStringLiteral("Pytanie"), text))
        return;
    if (all)
        ClearAllDictionaries(AutoComplementIni());
    else if (!CurrentSection().isEmpty())
        ClearDictionary(AutoComplementIni(), CurrentSection());
    // Serves both branches, since the dictionary on display is emptied in either case.
    Words->clear();
    Modify = true;
}

bool TFrame_DictParams::OnUse()
{
    TApliParams& p = Params();
    SaveAutoComplementDict(p);
    p.SetParam(QStringLiteral("AutoDict"), AutoDict->isChecked());
    p.SetParam(QStringLiteral("AutoFill"), AutoFill->isChecked());
    p.SetParam(QStringLiteral("AutoSave"), AutoSave->isChecked());
    p.SetParam(QStringLiteral("AutoSaveCount"), Count->value());
    // Takes the options from the parameters, so it follows the SetParam calls; placed earlier it
    // would work on the previous values.
    ReadAutoComplementOptions(p);
    return Modify;
}

} // namespace orv
