/*
 * Holds the pages of the settings dialog, the connection form and the replaceable prompts they
 * use. A page's constructor builds its controls, loads them from the dialog's parameters and
 * connects the signals; OnUse writes the controls back when the dialog applies. Between the two,
 * edits wait in the page, except that dictionary changes go straight into the shared dictionary
 * and font choices on the general page make the whole dialog apply at once. Questions and messages
 * go through SettingsPrompts(), so they can be answered without a window.
 * RegisterBuiltInParamsPages fixes the order of the tabs.
 */
#include "shell_ui/settings/settingspages.h"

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

// One shared set of prompts, created on first use and returned by reference, so a caller can
// replace an entry and the pages will use the replacement. The entries are filled by position: the
// lambdas must stay in the order in which TSettingsPrompts declares its members.
TSettingsPrompts& SettingsPrompts()
{
    static TSettingsPrompts p{
        [](const QString& caption, const QString& prompt, QString& value) {
            // Cancelling leaves value as it was and returns false. An accepted empty text returns
            // true, which is why the callers also test for emptiness.
            bool ok = false;
            const QString answer =
                QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
            if (ok)
                value = answer;
            return ok;
        },
        [](const QString& caption, const QString& text) {
            QMessageBox::information(QApplication::activeWindow(), caption, text);
        },
        [](double& value, QWidget* button) { return AskUserScale(value, button); },
        [](const QString& caption, const QString& text) {
            return QMessageBox::question(QApplication::activeWindow(), caption, text) == QMessageBox::Yes;
        },
        [](const QString& caption, const QString& start) {
            // A cancelled choice returns an empty string, and the folders page then keeps the old
            // path.
            return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
        },
    };
    return p;
}

namespace {

// Decodes literals as UTF-8; captions with Polish letters need it, and parameter keys pass through
// it as well.
QString str(const char* s) { return QString::fromUtf8(s); }

QToolButton* toggle(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    QFont f = b->font();
    f.setBold(text == QLatin1String("B"));
    f.setItalic(text == QLatin1String("I"));
    b->setFont(f);
    return b;
}

TSpinFloatEdit* percentEdit(QWidget* parent)
{
    auto* e = new TSpinFloatEdit(parent);
    e->SetMin(kMinOtherScale);
    e->SetMax(kMaxOtherScale);
    e->SetDecimal(1);
    e->SetSuffix(QStringLiteral(" %"));
    return e;
}

// An invalid QVariant reads as false, 0 or 0.0, and in the two numeric helpers text that is no
// number also reads as 0. A caller that has to tell unset from zero must look at the QVariant
// itself, as the document page does for its colour.
bool boolParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toBool(); }
int intParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toInt(); }
double numParam(const TApliParams& p, const char* key) { return p.GetParam(str(key)).toDouble(); }

} // namespace

// ---- general page ----

TFrame_UniversalParams::TFrame_UniversalParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_UniversalParams"), QStringLiteral("Ogólne"))
{
    // Two rows of the same shape follow, row 0 for document and print windows and row 1 for the
    // others; the row index also selects the parameter keys in load() and OnUse().
    auto* layout = new QVBoxLayout(this);
    ShowHint = new QCheckBox(str("Wyświetlanie podpowiedzi w \"dymkach\""), this);
    layout->addWidget(ShowHint);
    const char* captions[2] = {"Czcionka okna dokumentu i okna wydruku:", "Czcionka pozostałych okien:"};
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(str(captions[i]), this));
        auto* row = new QHBoxLayout;
        TFontRow& r = Rows[i];
        r.name = new QLineEdit(this);
        r.name->setReadOnly(true);
        r.choose = new QToolButton(this);
        r.choose->setText(QStringLiteral("..."));
        r.choose->setToolTip(QStringLiteral("Otwiera wybór czcionek"));
        r.size = new QLabel(this);
        r.bold = toggle(QStringLiteral("B"), this);
        r.italic = toggle(QStringLiteral("I"), this);
        row->addWidget(r.name, 1);
        row->addWidget(r.choose);
        row->addWidget(new QLabel(str("Wielkość:"), this));
        row->addWidget(r.size);
        row->addWidget(r.bold);
        row->addWidget(r.italic);
        layout->addLayout(row);
        // The lambda captures the index and looks the row up again, because the local r goes out
        // of scope with the loop. The chooser starts from what the row shows, and a confirmed font
        // goes through SetRowFont, which applies it right away.
        connect(r.choose, &QToolButton::clicked, this, [this, i] {
            TFontRow& fr = Rows[i];
            QFont f(fr.name->text(), fr.size->text().toInt());
            f.setBold(fr.bold->isChecked());
            f.setItalic(fr.italic->isChecked());
            QFontDialog dlg(f, this);
            connect(&dlg, &QFontDialog::currentFontChanged, this, [] {});
            if (dlg.exec() == QDialog::Accepted)
                SetRowFont(i, dlg.selectedFont());
        });
        connect(r.bold, &QToolButton::clicked, this, [this] { applyAtOnce(); });
        connect(r.italic, &QToolButton::clicked, this, [this] { applyAtOnce(); });
    }
    layout->addStretch(1);
    connect(ShowHint, &QCheckBox::clicked, this, [this] { Modify = true; });
    load();
}

// Fills the page from the parameters. setChecked does not emit clicked and setText is not listened
// to, so loading does not set off applyAtOnce(); Modify is reset at the end.
void TFrame_UniversalParams::load()
{
    const TApliParams& p = Params();
    ShowHint->setChecked(boolParam(p, "ShowHint"));
    const char* keys[2][3] = {{"FontName", "FontSize", "FontStyle"}, {"FontName2", "FontSize2", "FontStyle2"}};
    for (int i = 0; i < 2; ++i) {
        // Not chosen yet: the desktop's font shows as a hint and stays unchosen.
        const QFont desktop = QApplication::font();
        Rows[i].name->setText(p.GetParam(str(keys[i][0])).toString());
        Rows[i].name->setPlaceholderText(desktop.family());
        const int size = intParam(p, keys[i][1]);
        // A stored size of 0 or less means not chosen, so the desktop's size is shown in its
        // place.
        Rows[i].size->setText(QString::number(size > 0 ? size : desktop.pointSize()));
        // Bit 1 is bold and bit 2 italic, so 3 checks both buttons and 0 neither.
        const int style = intParam(p, keys[i][2]);
        Rows[i].bold->setChecked(style & 1);
        Rows[i].italic->setChecked(style & 2);
    }
    Modify = false;
}

// Shows a chosen font in the row and applies it. A font sized in pixels reports a point size of
// -1; 8 is then used instead.
void TFrame_UniversalParams::SetRowFont(int row, const QFont& font)
{
    TFontRow& r = Rows[row];
    r.name->setText(font.family());
    r.size->setText(QString::number(font.pointSize() > 0 ? font.pointSize() : 8));
    r.bold->setChecked(font.bold());
    r.italic->setChecked(font.italic());
    applyAtOnce();
}

// Apply() runs OnUse of the pages in the dialog and saves the store, so pending edits on other
// tabs are stored too and a later cancel does not bring the old values back. The parameters must
// be written before the font manager gets them, hence the order.
void TFrame_UniversalParams::applyAtOnce()
{
    Modify = true;
    if (Dialog()) {
        Dialog()->Apply();
        // Every open window takes the new font now, not at the next start.
        FormFontManager().Update(&Params());
    }
}

bool TFrame_UniversalParams::OnUse()
{
    TApliParams& p = Params();
    p.SetParam(QStringLiteral("ShowHint"), ShowHint->isChecked());
    const char* keys[2][3] = {{"FontName", "FontSize", "FontStyle"}, {"FontName2", "FontSize2", "FontStyle2"}};
    for (int i = 0; i < 2; ++i) {
        p.SetParam(str(keys[i][0]), Rows[i].name->text());
        // Without a font name the size is stored as 0, although the label shows the desktop's
        // size. Say the label reads 10 and no font was chosen: storing 10 would pin a size, while
        // 0 lets the next load follow the desktop again.
        p.SetParam(str(keys[i][1]), Rows[i].name->text().isEmpty() ? 0 : Rows[i].size->text().toInt());
        p.SetParam(str(keys[i][2]), FontStyleBits(Rows[i].bold->isChecked(), Rows[i].italic->isChecked()));
    }
    return Modify;
}

// ---- graphics page ----

TFrame_GraphParams::TFrame_GraphParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_GraphParams"), str("Jakość grafiki"))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(str("Wygładzanie czcionek na ekranie"), this), 0, 0, 1, 2);
    Level = new QSlider(Qt::Horizontal, this);
    Level->setRange(0, 4);
    Level->setTickPosition(QSlider::TicksBelow);
    layout->addWidget(Level, 1, 0, 1, 2);
    layout->addWidget(new QLabel(str("Bez wygładzania"), this), 2, 0);
    layout->addWidget(new QLabel(str("Najlepsza jakość"), this), 2, 1, Qt::AlignRight);
    layout->addWidget(new QLabel(str("Szybkość rysowania tekstów"), this), 3, 0, 1, 2);
    layout->addWidget(new QLabel(str("Szybko"), this), 4, 0);
    layout->addWidget(new QLabel(str("Powoli"), this), 4, 1, Qt::AlignRight);
    PrintBox = new QCheckBox(str("Wygładzanie czcionek na wydruku"), this);
    auto* note = new QLabel(str("Zastosowanie ma sens dla drukarek kolorowych\no słabej jakości wydruku"), this);
    layout->addWidget(PrintBox, 5, 0, 1, 2);
    layout->addWidget(note, 6, 0, 1, 2);
    // Both widgets are kept out of sight, but PrintBox still carries the stored value from the
    // constructor to OnUse.
    PrintBox->hide();
    note->hide();
    layout->setRowStretch(7, 1);
    Level->setValue(intParam(Params(), "AALevel")); // out of range: the slider clamps
    PrintBox->setChecked(intParam(Params(), "AALevelPrint") > 0);
}

// Writes without checking for changes and returns true regardless of Modify. The stored print
// level is reduced to 0 or 1: a 2 checks the box on load and comes back as 1.
bool TFrame_GraphParams::OnUse()
{
    Params().SetParam(QStringLiteral("AALevel"), Level->value());
    Params().SetParam(QStringLiteral("AALevelPrint"), PrintBox->isChecked() ? 1 : 0);
    return true;
}

// ---- scaling page ----

TFrame_ScaleParams::TFrame_ScaleParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_ScaleParams"), QStringLiteral("Skalowanie"))
{
    auto* layout = new QGridLayout(this);
    auto* aspectBox = new QGroupBox(str("Rozciągnięcie pionowe:"), this);
    auto* af = new QFormLayout(aspectBox);
    Aspect = percentEdit(aspectBox);
    AspectPrinter = percentEdit(aspectBox);
    af->addRow(str("na ekranie:"), Aspect);
    auto* printerLabel = new QLabel(str("na wydruku:"), aspectBox);
    af->addRow(printerLabel, AspectPrinter);
    printerLabel->hide();
    AspectPrinter->hide();
    layout->addWidget(aspectBox, 0, 0);

    auto* listBox = new QGroupBox(this);
    auto* ll = new QGridLayout(listBox);
    ScaleListLabel = new TORVLabel(str("Lista skal\nrysunków w %:"), listBox);
    ll->addWidget(ScaleListLabel, 0, 0, 1, 2);
    Scales = new QListWidget(listBox);
    ll->addWidget(Scales, 1, 0, 5, 1);
    AddButton = new QToolButton(listBox);
    AddButton->setText(str("&Dodaj"));
    auto* remove = new QToolButton(listBox);
    remove->setText(str("&Usuń"));
    auto* up = new QToolButton(listBox);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(listBox);
    down->setArrowType(Qt::DownArrow);
    ll->addWidget(AddButton, 1, 1);
    ll->addWidget(remove, 2, 1);
    ll->addWidget(up, 3, 1);
    ll->addWidget(down, 4, 1);
    layout->addWidget(listBox, 0, 1, 2, 1);

    auto* docBox = new QGroupBox(str("Skala otwieranego dokumentu:"), this);
    auto* dl = new QGridLayout(docBox);
    DocFit = new QRadioButton(str("Dopasowanie do okna"), docBox);
    DocOther = new QRadioButton(str("Inna:"), docBox);
    DocValue = percentEdit(docBox);
    DocLast = new QRadioButton(str("Ostatnia"), docBox);
    DocLastPattern = new QRadioButton(str("Ostatnia wzoru dokumentu"), docBox);
    dl->addWidget(DocFit, 0, 0, 1, 2);
    dl->addWidget(DocOther, 1, 0);
    dl->addWidget(DocValue, 1, 1);
    dl->addWidget(DocLast, 2, 0, 1, 2);
    dl->addWidget(DocLastPattern, 3, 0, 1, 2);
    layout->addWidget(docBox, 1, 0);

    DefaultGroup = new QGroupBox(str("Skala domyślna:"), this);
    DefaultGroup->setToolTip(str("Skala domyślna, gdy program nie ma innego wzorca."));
    auto* gl = new QGridLayout(DefaultGroup);
    DefaultFit = new QRadioButton(str("Dopasowanie do okna"), DefaultGroup);
    DefaultOther = new QRadioButton(str("Inna:"), DefaultGroup);
    DefaultValue = percentEdit(DefaultGroup);
    gl->addWidget(DefaultFit, 0, 0, 1, 2);
    gl->addWidget(DefaultOther, 1, 0);
    gl->addWidget(DefaultValue, 1, 1);
    layout->addWidget(DefaultGroup, 2, 0);
    layout->setRowStretch(3, 1);

    const TApliParams& p = Params();
    Aspect->SetValue(numParam(p, "AspectRatio"));
    AspectPrinter->SetValue(numParam(p, "AspectRatioPrinter"));
    // The stored list is converted for display with the locale's decimal sign, for instance a
    // comma in Polish, so the texts match those that AddScale makes with QLocale.
    Scales->addItems(ScaleListForDisplay(p.GetParam(QStringLiteral("ScaleDefs")).toString(),
                                         QLocale().decimalPoint().at(0)));
    // Ids other than 0 and 1 leave both buttons unchecked, and OnUse then leaves the stored id as
    // it is.
    const int defId = intParam(p, "BeginScaleId");
    DefaultFit->setChecked(defId == 0);
    DefaultOther->setChecked(defId == 1);
    DefaultValue->SetValue(ShownScale(numParam(p, "BeginScale")));
    // Index equals stored id, here and in the two copies of this array further down. A stored 2
    // checks DocLast; 4 or -1 fails the range test, and no button is checked.
    QRadioButton* docChoices[4] = {DocFit, DocOther, DocLast, DocLastPattern};
    const int docId = intParam(p, "BeginDocScaleId");
    if (docId >= 0 && docId < 4)
        docChoices[docId]->setChecked(true);
    DocValue->SetValue(ShownScale(numParam(p, "BeginDocScale")));
    UpdateEnabling();

    for (QRadioButton* r : {DocFit, DocOther, DocLast, DocLastPattern, DefaultFit, DefaultOther})
        connect(r, &QRadioButton::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
    connect(AddButton, &QToolButton::clicked, this, [this] { AddScale(); });
    connect(remove, &QToolButton::clicked, this, [this] { RemoveScale(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveScale(-1); });
    connect(down, &QToolButton::clicked, this, [this] { MoveScale(1); });
}

// Finds the checked document button and default button and passes their ids on; -1 tells
// ScaleEnabling that a group has no choice. It has to run after loading and after a click on a
// radio button, or the fields keep the state of the previous choice.
void TFrame_ScaleParams::UpdateEnabling()
{
    int doc = -1;
    QRadioButton* docChoices[4] = {DocFit, DocOther, DocLast, DocLastPattern};
    for (int i = 0; i < 4; ++i)
        if (docChoices[i]->isChecked())
            doc = i;
    const int def = DefaultOther->isChecked() ? 1 : DefaultFit->isChecked() ? 0 : -1;
    const TScaleEnabling e = ScaleEnabling(doc, def);
    DefaultGroup->setEnabled(e.defaultGroup);
    DefaultValue->setEnabled(e.defaultOther);
    DocValue->setEnabled(e.docOther);
}

void TFrame_ScaleParams::AddScale()
{
    double value = 0;
    if (!SettingsPrompts().AskScale(value, AddButton) || value == 0)
        return;
    // Scales are compared as text, so the format must be uniform: 100.0 equals int(100.0) and
    // becomes 100, while 62.5 does not equal 62 and keeps one decimal.
    const QString text = QLocale().toString(value, 'f', value == int(value) ? 0 : 1);
    auto found = Scales->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        Scales->addItem(text);
        found = Scales->findItems(text, Qt::MatchExactly);
    }
    Scales->setCurrentItem(found.first());
    m_listChanged = Modify = true;
}

void TFrame_ScaleParams::RemoveScale()
{
    const int row = Scales->currentRow();
    // An item can be current without being selected, so a lone test of the row could delete
    // something the user has not marked. The message asks for a choice and the focus goes to the
    // list.
    if (row < 0 || !Scales->currentItem()->isSelected()) {
        SettingsPrompts().ShowInfo(QStringLiteral("Informacja"), str("Wskaż w spisie skalę do usunięcia !"));
        Scales->setFocus();
        return;
    }
    delete Scales->takeItem(row);
    m_listChanged = Modify = true;
}

// Shifts the current entry by the given number of rows and ignores moves beyond either end. In a
// list of 3, row 2 moved by 1 gives 3, which is not below the count, so nothing happens.
void TFrame_ScaleParams::MoveScale(int by)
{
    const int row = Scales->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= Scales->count())
        return;
    QListWidgetItem* item = Scales->takeItem(row);
    Scales->insertItem(to, item);
    Scales->setCurrentRow(to);
    m_listChanged = Modify = true;
}

bool TFrame_ScaleParams::OnUse()
{
    TApliParams& p = Params();
    p.SetParam(QStringLiteral("AspectRatio"), Aspect->Value());
    p.SetParam(QStringLiteral("AspectRatioPrinter"), AspectPrinter->Value());
    DefaultValue->SetValue(ClampOtherScale(DefaultValue->Value()));
    DocValue->SetValue(ClampOtherScale(DocValue->Value()));
    if (DefaultOther->isChecked())
        p.SetParam(QStringLiteral("BeginScaleId"), 1);
    else if (DefaultFit->isChecked())
        p.SetParam(QStringLiteral("BeginScaleId"), 0);
    p.SetParam(QStringLiteral("BeginScale"), DefaultValue->Value());
    QRadioButton* docChoices[4] = {DocFit, DocOther, DocLast, DocLastPattern};
    for (int i = 0; i < 4; ++i)
        if (docChoices[i]->isChecked())
            p.SetParam(QStringLiteral("BeginDocScaleId"), i);
    p.SetParam(QStringLiteral("BeginDocScale"), DocValue->Value());
    // The list is rebuilt just after an edit, so that an untouched ScaleDefs keeps its exact text.
    // The parts are joined with commas and therefore need a dot as decimal sign: 62,5 and 100 on
    // screen become 62.5,100.
    if (m_listChanged) {
        QStringList entries;
        for (int i = 0; i < Scales->count(); ++i)
            entries << NormaliseScaleEntry(Scales->item(i)->text(), QLatin1Char('.'));
        p.SetParam(QStringLiteral("ScaleDefs"), entries.join(QLatin1Char(',')));
    }
    return m_listChanged;
}

// ---- dictionary page ----

TFrame_DictParams::TFrame_DictParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_DictParams"), str("Słownik"))
{
    // The shared dictionary has to be loaded before ChooseDictionary(0) below reads its entries.
    LoadAutoComplementDict(Params());
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(str("Słownik:"), this), 0, 0);
    Chooser = new QComboBox(this);
    // The combo box gets its entries in the order of SettingsDictionaries(); CurrentSection relies
    // on that to use the combo index for the table.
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

    // The page is filled before the signals are connected, because valueChanged also fires for
    // changes made by code; loading Count after connecting could set Modify without a user action.
    ChooseDictionary(0);
    const TApliParams& p = Params();
    AutoDict->setChecked(boolParam(p, "AutoDict"));
    AutoFill->setChecked(boolParam(p, "AutoFill"));
    AutoSave->setChecked(boolParam(p, "AutoSave"));
    Count->setValue(intParam(p, "AutoSaveCount"));
    UpdateEnabling();
    Modify = false;

    connect(Chooser, &QComboBox::currentIndexChanged, this, [this](int i) { ChooseDictionary(i); });
    // The lock goes into the shared dictionary at the click, and OnUse saves it with the words.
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
    connect(Count, &QSpinBox::valueChanged, this, [this] { Modify = true; });
    connect(edit, &QPushButton::clicked, this, [this] { EditWord(); });
    connect(add, &QPushButton::clicked, this, [this] { AddWord(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveWord(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearWords(false); });
    connect(clearAll, &QPushButton::clicked, this, [this] { ClearWords(true); });
}

// Returns the section name for the chosen dictionary, or an empty string when the combo box has no
// current entry (-1) or its index lies past the table. Callers take the empty string to mean that
// there is no dictionary to work on.
QString TFrame_DictParams::CurrentSection() const
{
    const int i = Chooser->currentIndex();
    if (i < 0 || i >= int(SettingsDictionaries().size()))
        return {};
    return str(SettingsDictionaries()[size_t(i)].section);
}

// Shows one dictionary's words and its lock. When called with a new index, setCurrentIndex emits
// the signal that calls this method again; the inner call fills the list, then the outer one
// clears it and fills it anew, so the words are not listed twice.
void TFrame_DictParams::ChooseDictionary(int index)
{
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
    const TDictEnabling e = DictEnabling(AutoDict->isChecked(), AutoSave->isChecked());
    AutoFill->setEnabled(e.autoFill);
    AutoSave->setEnabled(e.autoSave);
    Count->setEnabled(e.count);
    CountLabel->setEnabled(e.count);
    CountUnit->setEnabled(e.count);
}

// Replaces the chosen word, or the first one when no row is current, both in the shared dictionary
// and in the list. An empty answer is treated like a cancel, so a word cannot be wiped by editing
// it.
void TFrame_DictParams::EditWord()
{
    const QString section = CurrentSection();
    if (section.isEmpty() || Words->count() == 0)
        return;
    if (Words->currentRow() < 0)
        Words->setCurrentRow(0);
    QListWidgetItem* item = Words->currentItem();
    QString value = item->text();
    const QString caption = QStringLiteral("Edycja \"%1\"").arg(Chooser->currentText());
    if (!SettingsPrompts().AskText(caption, QStringLiteral("Popraw tekst:"), value) || value.isEmpty())
        return;
    // Remove must come before Add: if the text is confirmed unchanged, adding first and removing
    // afterwards could take the word out again. The old text is read from the item, so the item is
    // updated last.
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
    // This keeps the visible list free of a second row; the dictionary is given the word either
    // way.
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
    delete Words->takeItem(row);
    // The row that moves up becomes current, or the new last row. Deleting row 2 of 3 leaves 2
    // rows and min(2, 1) picks row 1; deleting the last remaining word gives -1, which means no
    // current row.
    Words->setCurrentRow(std::min(row, Words->count() - 1));
    Modify = true;
}

// Nothing is touched before the user confirms. The question names the dictionary unless all of
// them are meant, and the visible list is emptied in both cases.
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
    Words->clear();
    Modify = true;
}

// Saves the words first, then stores the options. ReadAutoComplementOptions has to follow the
// SetParam calls, since it takes the same parameters and would otherwise be given the old options.
bool TFrame_DictParams::OnUse()
{
    TApliParams& p = Params();
    SaveAutoComplementDict(p);
    p.SetParam(QStringLiteral("AutoDict"), AutoDict->isChecked());
    p.SetParam(QStringLiteral("AutoFill"), AutoFill->isChecked());
    p.SetParam(QStringLiteral("AutoSave"), AutoSave->isChecked());
    p.SetParam(QStringLiteral("AutoSaveCount"), Count->value());
    ReadAutoComplementOptions(p);
    return Modify;
}

// ---- folders page ----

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
        // Builds a row from an edit field and its button. The target and the data flag are
        // captured by value because the call that received them is long over when the button is
        // clicked.
        auto* row = new QHBoxLayout;
        row->addWidget(target, 1);
        auto* b = new QToolButton(this);
        b->setText(QStringLiteral("..."));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, target, data] {
            const TAccountingFolders found = SearchAccountingFolders(Params(), false);
            // The path in the field has priority; an empty field starts from the folder found by
            // the search, DataDir or FormsDir depending on the flag.
            const QString start = !target->text().isEmpty() ? target->text() : data ? found.DataDir : found.FormsDir;
            const QString chosen = SettingsPrompts().AskFolder(str("Wskaż folder"), start);
            if (chosen.isEmpty())
                return;
            // A trailing slash is added when missing: a path ending in forms gets forms/, and one
            // that already ends in a slash stays as it is. setText does not emit textEdited, so
            // Modify is set by hand.
            target->setText(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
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
    // These two fields are in no layout, so they are hidden; they still hold values that OnUse
    // writes back.
    DefinitionsDir->hide();
    CorrectsDir->hide();
    layout->addLayout(form);

    auto* more = new QPushButton(str("Zaawansowane >>"), this);
    layout->addWidget(more, 0, Qt::AlignLeft);
    Advanced = new QGroupBox(str("Parametry programu są przechowywane w:"), this);
    auto* al = new QGridLayout(Advanced);
    // The ids matter: UpdateEnabling and OnUse test for 1, which means storage in files, and 0 is
    // the registry.
    Storage = new QButtonGroup(this);
    auto* reg = new QRadioButton(str("&1. Rejestrach"), Advanced);
    auto* files = new QRadioButton(str("&2. Plikach"), Advanced);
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
    Advanced->hide();
    connect(more, &QPushButton::clicked, Advanced, &QWidget::show);
    connect(showUser, &QToolButton::clicked, this, [] {
        SettingsPrompts().ShowInfo(str("Aktualny folder danych aplikacji użytkownika:"),
                                   QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    });
    connect(showLocal, &QToolButton::clicked, this, [] {
        // standardLocations puts the user's writable folder first, so the last entry is taken for
        // the shared one. value() gives an empty string if the list is empty.
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        SettingsPrompts().ShowInfo(str("Aktualny folder danych aplikacji użytkowników:"), all.value(all.size() - 1));
    });

    TApliParams& p = Params();
    const QString user = QStringLiteral("UserFolders");
    // The section type is set before the first read, and OnUse passes the same type when writing,
    // so both sides agree on the scope.
    p.SetSectionType(user, st_CurrentUser);
    DocumentsDir->setText(p.GetValues(user, QStringLiteral("DocumentsDir_def")).toString());
    QString lastYear = p.GetValues(user, QStringLiteral("ImportPopDir")).toString();
    // With no stored folder for last year's data, one is looked up from the previous edition. The
    // result is just shown here; it is stored when OnUse writes the field. An empty KeyStoreFile
    // selects the user's own key store.
    if (lastYear.isEmpty()) {
        TKeyStoreIniFile registry(KeyStoreFile.isEmpty() ? GetUserKeyStoreFile() : KeyStoreFile, QString(), false,
                                  TextEncoding::Utf8, true);
        lastYear = GetPreviousEditionFolder(&p, &registry, DocumentsDir->text());
    }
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
    UpdateEnabling();
    Modify = false;

    for (QLineEdit* e : {DocumentsDir, ImportPopDir, KTDir, KTDataDir, UserDir, LocalDir})
        connect(e, &QLineEdit::textEdited, this, [this] { Modify = true; });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(reg), static_cast<QAbstractButton*>(files),
                               static_cast<QAbstractButton*>(UserDefault), static_cast<QAbstractButton*>(LocalDefault)})
        connect(b, &QAbstractButton::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
}

// A custom folder can be typed when storage is in files and its default box is off. With files
// chosen and UserDefault checked, UserDir stays disabled while the boxes remain usable.
void TFrame_FoldersParams::UpdateEnabling()
{
    const bool files = Storage->checkedId() == 1;
    UserDirLabel->setEnabled(files);
    LocalDirLabel->setEnabled(files);
    UserDefault->setEnabled(files);
    LocalDefault->setEnabled(files);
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
    // Called once the typed folders are in p, so the search is given the new values.
    SearchAccountingFolders(p, true);
    // These fields say where the parameters are kept. They are set during OnUse and thus before
    // Apply() saves the store, so that save already meets the new choice.
    p.ToIniFile = Storage->checkedId() == 1;
    p.IniFileInUserAppDataFolder = UserDefault->isChecked();
    p.IniFileInLocalAppDataFolder = LocalDefault->isChecked();
    p.UserIniFileDir = UserDir->text();
    p.LocalIniFileDir = LocalDir->text();
    return Modify;
}

// ---- internet settings dialog ----

TWekt3LIBInternetSettingsForm::TWekt3LIBInternetSettingsForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(str("Ustawienia połączenia internetowego"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Proxy"));
    auto* pl = new QVBoxLayout(page);
    auto* group = new QGroupBox(str("Konfiguracja serwera proxy "), page);
    auto* gl = new QGridLayout(group);
    NoProxy = new QRadioButton(str("Bez proxy"), group);
    SystemProxy = new QRadioButton(str("Używaj systemowych ustawień proxy"), group);
    OwnProxy = new QRadioButton(str("Ustaw serwer proxy dla aplikacji"), group);
    gl->addWidget(NoProxy, 0, 0, 1, 4);
    gl->addWidget(SystemProxy, 1, 0, 1, 4);
    gl->addWidget(OwnProxy, 2, 0, 1, 4);
    Address = new QLineEdit(group);
    Port = new QLineEdit(group);
    UserName = new QLineEdit(group);
    Password = new QLineEdit(group);
    Password->setEchoMode(QLineEdit::Password);
    gl->addWidget(new QLabel(QStringLiteral("Adres"), group), 3, 0);
    gl->addWidget(Address, 3, 1);
    gl->addWidget(new QLabel(QStringLiteral("Port"), group), 3, 2);
    gl->addWidget(Port, 3, 3);
    gl->addWidget(new QLabel(str("Nazwa użytkownika"), group), 4, 0);
    gl->addWidget(UserName, 4, 1, 1, 3);
    gl->addWidget(new QLabel(str("Hasło"), group), 5, 0);
    gl->addWidget(Password, 5, 1, 1, 3);
    pl->addWidget(group);
    pl->addStretch(1);
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(str("Zapamiętaj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(str("Anuluj"), QDialogButtonBox::RejectRole);
    // accept is virtual, so the button reaches this class's accept(), which collects the fields
    // before the form closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    for (QRadioButton* r : {NoProxy, SystemProxy, OwnProxy})
        connect(r, &QRadioButton::clicked, this, [this] { choiceClicked(); });
    // The callback holds this, so a copy of m_settings that outlives the form must have it
    // cleared, as EditConnection does.
    m_settings.OnChange = [this] { Refresh(); };
    Refresh();
}

// The form's callback has to survive the assignment, otherwise later changes to the settings could
// no longer redraw the form. A null pointer resets the form to default settings.
void TWekt3LIBInternetSettingsForm::SetInternetSettings(const TWekt3LIBInternetSettings* settings)
{
    auto onChange = m_settings.OnChange;
    m_settings = settings ? *settings : TWekt3LIBInternetSettings();
    m_settings.OnChange = onChange;
    Refresh();
}

// SystemProxy has no flag of its own: with ignore and own both false, Refresh() checks that
// button.
void TWekt3LIBInternetSettingsForm::choiceClicked()
{
    m_settings.SetIgnoreProxy(NoProxy->isChecked());
    m_settings.SetUseUserProxy(OwnProxy->isChecked() && !NoProxy->isChecked());
    Refresh();
}

void TWekt3LIBInternetSettingsForm::Refresh()
{
    // Guards against re-entry through OnChange. The flag is lowered at the very end, so an early
    // return added below this point would block later redraws.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const bool own = m_settings.UseUserProxy();
    NoProxy->setChecked(m_settings.IgnoreProxy());
    SystemProxy->setChecked(!own && !m_settings.IgnoreProxy());
    OwnProxy->setChecked(own);
    for (QLineEdit* e : {Address, Port, UserName, Password})
        e->setEnabled(own);
    // The stored proxy and login are shown for editing in the own case; otherwise the fields are
    // disabled and tell about the system proxy, with no login. Switching away and back brings the
    // stored values and not text typed in between.
    if (own) {
        const THTTPAddress proxy = m_settings.Proxy();
        Address->setText(proxy.FAddress);
        Port->setText(proxy.FPort);
        UserName->setText(m_settings.UserName());
        Password->setText(m_settings.Password());
    } else {
        const THTTPAddress sys = m_settings.IgnoreProxy() ? THTTPAddress() : m_settings.SysProxy();
        Address->setText(sys.FEnable ? sys.FAddress : QString());
        Port->setText(sys.FEnable ? sys.FPort : QString());
        UserName->clear();
        Password->clear();
    }
    m_refreshing = false;
}

// Moves the form's contents into m_settings; until then typed text exists in the fields alone.
// Spaces around address and port are cut off, whereas user name and password are kept exactly as
// entered.
void TWekt3LIBInternetSettingsForm::accept()
{
    m_settings.SetUseUserProxy(!SystemProxy->isChecked() && !NoProxy->isChecked());
    if (m_settings.UseUserProxy()) {
        THTTPAddress proxy;
        proxy.FAddress = Address->text().trimmed();
        proxy.FPort = Port->text().trimmed();
        m_settings.SetProxy(proxy);
        m_settings.SetUserName(UserName->text());
        m_settings.SetPassword(Password->text());
    } else {
        // No own proxy: no address or login is kept behind the user's back.
        m_settings.SetProxy(THTTPAddress());
        m_settings.SetUserName(QString());
        m_settings.SetPassword(QString());
    }
    QDialog::accept();
}

// ---- internet page ----

TFrame_InternetParams::TFrame_InternetParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_InternetParams"), QStringLiteral("Internet"))
{
    auto* layout = new QVBoxLayout(this);
    CheckUpdates = new QCheckBox(str("Sprawdzaj dostępność aktualizacji po uruchomieniu programu"), this);
    CheckUpdates->setTristate(true);
    DontAsk = new QCheckBox(str("Nie pytaj o pozwolenie"), this);
    auto* connection = new QPushButton(str("Ustawienia połączenia internetowego"), this);
    layout->addWidget(CheckUpdates);
    layout->addWidget(DontAsk);
    layout->addWidget(connection, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // The key-store copy has priority and the parameters serve as the fallback, so OnUse has to
    // keep both up to date or the next opening would show old settings.
    const QString copy = ReadRegistryInternetSettings(KeyStoreFile);
    m_settings = copy.isEmpty() ? LoadInternetSettings(Params(), Secrets())
                                : InternetSettingsFromStored(copy.toLatin1(), Secrets());
    const TTriState st = AutoUpdateState(intParam(Params(), "AutoUpdate"));
    // A state other than checked or unchecked appears as the partial mark, which tells OnUse to
    // leave the stored values alone.
    CheckUpdates->setCheckState(st == TTriState::Checked     ? Qt::Checked
                                : st == TTriState::Unchecked ? Qt::Unchecked
                                                             : Qt::PartiallyChecked);
    DontAsk->setChecked(DontAskChecked(intParam(Params(), "AutoUpdateQuery")));
    UpdateEnabling();
    Modify = false;
    for (QCheckBox* b : {CheckUpdates, DontAsk})
        connect(b, &QCheckBox::clicked, this, [this] {
            Modify = true;
            UpdateEnabling();
        });
    connect(connection, &QPushButton::clicked, this, [this] { EditConnection(); });
}

void TFrame_InternetParams::UpdateEnabling()
{
    DontAsk->setEnabled(CheckUpdates->checkState() == Qt::Checked);
}

// Opens the connection form on a copy and takes it over when confirmed and changed. A caller can
// pass run to drive the form without exec(); it has to return QDialog::Accepted for the edits to
// count.
void TFrame_InternetParams::EditConnection(const std::function<int(TWekt3LIBInternetSettingsForm&)>& run)
{
    TWekt3LIBInternetSettingsForm form(window());
    form.SetInternetSettings(&m_settings);
    const int result = run ? run(form) : form.exec();
    if (result != QDialog::Accepted)
        return;
    const TWekt3LIBInternetSettings& edited = form.InternetSettings();
    // Confirming without a change leaves m_settingsChanged alone, so OnUse has no reason to write.
    // The password gets its own test beside the text form.
    if (edited.asString() == m_settings.asString() && edited.Password() == m_settings.Password())
        return;
    m_settings = edited;
    // The copied settings must not keep a callback into the form, which is a local variable.
    m_settings.OnChange = nullptr;
    m_settingsChanged = true;
}

bool TFrame_InternetParams::OnUse()
{
    TApliParams& p = Params();
    const int stored = intParam(p, "AutoUpdate");
    const Qt::CheckState cs = CheckUpdates->checkState();
    const TTriState st = cs == Qt::Checked     ? TTriState::Checked
                         : cs == Qt::Unchecked ? TTriState::Unchecked
                                               : TTriState::Greyed;
    if (st != TTriState::Greyed) {
        p.SetParam(QStringLiteral("AutoUpdate"), AutoUpdateValue(st, stored));
        p.SetParam(QStringLiteral("AutoUpdateQuery"),
                   AutoUpdateQueryValue(DontAsk->isChecked(), intParam(p, "AutoUpdateQuery")));
    }
    // The settings go into the parameters and into the key store. If either fails, the error is
    // shown and m_settingsChanged stays set, so applying again repeats the attempt; clearing it
    // early would drop the edit.
    if (m_settingsChanged) {
        if (SaveInternetSettings(m_settings, p, Secrets(), &LastError) &&
            WriteRegistryInternetSettings(QString::fromLatin1(m_settings.StoredText()), KeyStoreFile, &LastError))
            m_settingsChanged = false;
        else
            SettingsPrompts().ShowInfo(QStringLiteral("Błąd"), LastError);
    }
    return Modify;
}

// ---- document-look page ----

TFrame_DocParams::TFrame_DocParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_DocParams"), QStringLiteral("Dokumenty"))
{
    auto* layout = new QVBoxLayout(this);
    UpperCaseDef = new QCheckBox(str("Wyświetlanie danych WIELKIMI literami (ustawienie domyślne) "), this);
    UpperCaseDoc = new QCheckBox(str("Stosuj ustawienia WIELKICH liter osobno dla każdego wzoru dokumentu."), this);
    FontDoc = new QCheckBox(str("Stosuj ustawienia czcionki osobno dla każdego wzoru dokumentu."), this);
    UpperCaseDef->setObjectName(QStringLiteral("c_UpperCaseDef"));
    UpperCaseDoc->setObjectName(QStringLiteral("c_UpperCaseDoc"));
    layout->addWidget(UpperCaseDef);
    layout->addWidget(UpperCaseDoc);
    layout->addWidget(FontDoc);
    layout->addWidget(new QLabel(str("Domyślna czcionka danych:"), this));
    auto* row = new QHBoxLayout;
    FontName = new QFontComboBox(this);
    Bold = toggle(QStringLiteral("B"), this);
    Italic = toggle(QStringLiteral("I"), this);
    row->addWidget(FontName, 1);
    row->addWidget(Bold);
    row->addWidget(Italic);
    layout->addLayout(row);
    Black = new QRadioButton(str("Kolor czarny"), this);
    Blue = new QRadioButton(str("Kolor niebieski"), this);
    auto* colours = new QHBoxLayout;
    colours->addWidget(Black);
    colours->addWidget(Blue);
    colours->addStretch(1);
    layout->addLayout(colours);
    layout->addStretch(1);

    const TApliParams& p = Params();
    UpperCaseDef->setChecked(boolParam(p, "UpperCaseDef"));
    UpperCaseDoc->setChecked(boolParam(p, "UpperCaseDoc"));
    FontDoc->setChecked(boolParam(p, "FontDoc"));
    FontName->setCurrentFont(QFont(p.GetParam(QStringLiteral("FontNameDoc")).toString()));
    const int style = intParam(p, "FontStyleDoc");
    Bold->setChecked(style & 1);
    Italic->setChecked(style & 2);
    // An unset colour converts to 0, so black is tested with an extra check that something is
    // stored; an empty parameter must not look like a choice. With no match, both buttons stay off
    // and OnUse writes no colour.
    const QVariant colour = p.GetParam(QStringLiteral("FontColorDoc"));
    Black->setChecked(colour.isValid() && !colour.toString().isEmpty() && colour.toInt() == kFontColorBlack);
    Blue->setChecked(colour.toInt() == kFontColorBlue);
    Modify = false;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{UpperCaseDef, UpperCaseDoc, FontDoc, Bold,
                                                                       Italic, Black, Blue})
        connect(b, &QAbstractButton::clicked, this, [this] { Modify = true; });
    // currentFontChanged also fires for setCurrentFont, so it is connected after the load to keep
    // Modify false.
    connect(FontName, &QFontComboBox::currentFontChanged, this, [this] { Modify = true; });
}

bool TFrame_DocParams::OnUse()
{
    TApliParams& p = Params();
    p.SetParam(QStringLiteral("UpperCaseDef"), UpperCaseDef->isChecked());
    p.SetParam(QStringLiteral("UpperCaseDoc"), UpperCaseDoc->isChecked());
    p.SetParam(QStringLiteral("FontDoc"), FontDoc->isChecked());
    p.SetParam(QStringLiteral("FontNameDoc"), FontName->currentFont().family());
    p.SetParam(QStringLiteral("FontStyleDoc"), FontStyleBits(Bold->isChecked(), Italic->isChecked()));
    if (Black->isChecked())
        p.SetParam(QStringLiteral("FontColorDoc"), kFontColorBlack);
    else if (Blue->isChecked())
        p.SetParam(QStringLiteral("FontColorDoc"), kFontColorBlue);
    // With one look for all patterns, open documents take the new values right away. The call
    // stands after the SetParam lines because pushIntoOpenDocuments reads them back from the
    // parameters.
    if (!FontDoc->isChecked())
        pushIntoOpenDocuments();
    return Modify;
}

// Offers the stored font, style and colour to the documents in the open windows and redraws the
// views of those for which PushDocumentLook returns true.
void TFrame_DocParams::pushIntoOpenDocuments()
{
    const TApliParams& p = Params();
    const QString name = p.GetParam(QStringLiteral("FontNameDoc")).toString();
    const int style = intParam(p, "FontStyleDoc");
    const QVariant stored = p.GetParam(QStringLiteral("FontColorDoc"));
    bool ok = false;
    // -1 means no colour. An empty value leaves ok false, and text that is no number sets it to
    // false, so both end up as -1, while a stored 255 is passed on as 255.
    const int colour = stored.toString().isEmpty() ? -1 : stored.toInt(&ok);
    for (TFormulWindowFrame* frame : TFormulWindowFrame::FormulWindowList()) {
        TFrame_FormulWindow& set = frame->Set();
        for (int i = 0; i < set.DocumentCount(); ++i) {
            TFormulData* doc = set.Document(i);
            if (!PushDocumentLook(*doc, name, style, ok ? colour : -1))
                continue;
            // A document may have no view in this frame; then there is nothing to redraw.
            if (TFormulScrollBox* view = frame->FindWindowByFormulData(doc)) {
                view->UpdateGraphic();
                view->UpdateFieldValue();
                view->RepaintPanels();
            }
        }
    }
}

// The order here is the order of the tabs. Since the dialog remembers the last tab by its number,
// moving a page changes which tab a remembered number opens. Calling this again adds nothing, as
// RegisterParamsPage skips known names.
void RegisterBuiltInParamsPages()
{
    RegisterParamsPage(QStringLiteral("TFrame_UniversalParams"),
                       [](TForm_ApliParams* d) { return new TFrame_UniversalParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_GraphParams"),
                       [](TForm_ApliParams* d) { return new TFrame_GraphParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_ScaleParams"),
                       [](TForm_ApliParams* d) { return new TFrame_ScaleParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_DictParams"),
                       [](TForm_ApliParams* d) { return new TFrame_DictParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_FoldersParams"),
                       [](TForm_ApliParams* d) { return new TFrame_FoldersParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_InternetParams"),
                       [](TForm_ApliParams* d) { return new TFrame_InternetParams(d); });
    RegisterParamsPage(QStringLiteral("TFrame_DocParams"),
                       [](TForm_ApliParams* d) { return new TFrame_DocParams(d); });
}

} // namespace orv
