// The scaling page: the zoom steps offered in the document window.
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

// Builds the page, loads it from the parameters and connects the buttons last. Radio buttons
// exclude each other within one parent, so the document choice and the default choice need
// separate group boxes.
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
    // Hidden, but the printer stretch is still loaded below and written back by OnUse.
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
    // Entries are shown with the decimal sign of the user's locale; OnUse turns them back to a
    // dot.
    Scales->addItems(ScaleListForDisplay(p.GetParam(QStringLiteral("ScaleDefs")).toString(),
                                         QLocale().decimalPoint().at(0)));
    const int defId = intParam(p, "BeginScaleId");
    DefaultFit->setChecked(defId == 0);
    DefaultOther->setChecked(defId == 1);
    DefaultValue->SetValue(ShownScale(numParam(p, "BeginScale")));
    // The position in this array is the stored BeginDocScaleId: 0 fit, 1 other, 2 last, 3 last of
    // the pattern. UpdateEnabling and OnUse repeat the same order, and a change to one must be
    // made in all three. An id outside 0 to 3 leaves no button checked.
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

// Turns the checked buttons into the ids used in the parameters, with -1 for none, and lets
// ScaleEnabling decide which groups and fields are usable.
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
    // A cancelled prompt and a value of 0 both mean that nothing is added.
    if (!SettingsPrompts().AskScale(value, AddButton) || value == 0)
        return;
    // Whole numbers get no decimals and others get one: 150 gives 150, while 87.5 differs from
    // int(87.5) = 87 and is written as 87.5 with the locale's decimal sign.
    const QString text = QLocale().toString(value, 'f', value == int(value) ? 0 : 1);
    // A scale already in the list is selected instead of being added twice. The second search
    // fetches the new item, so found holds an entry when first() is called.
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
    // The current row may exist without being selected, so both are checked before deleting.
    if (row < 0 || !Scales->currentItem()->isSelected()) {
        SettingsPrompts().ShowInfo(QStringLiteral("Informacja"), str("Wskaż w spisie skalę do usunięcia !"));
        Scales->setFocus();
        return;
    }
    // takeItem hands the item over to the caller, who has to delete it.
    delete Scales->takeItem(row);
    m_listChanged = Modify = true;
}

// Moves the current entry one place up (-1) or down (1). With no current row, row is -1 and a move
// down gives to = 0, which could pass the range test, so row is tested too.
void TFrame_ScaleParams::MoveScale(int by)
{
    const int row = Scales->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= Scales->count())
        return;
    // The target index counts in the shortened list: moving b down in a, b, c takes row 1, leaves
    // a, c, and inserting at 2 gives a, c, b. Making it current lets repeated clicks carry it on.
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
    // The clamped values go back into the fields first, so the user sees the numbers that are
    // stored.
    DefaultValue->SetValue(ClampOtherScale(DefaultValue->Value()));
    DocValue->SetValue(ClampOtherScale(DocValue->Value()));
    // With neither button checked, the stored id is left alone.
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
    // An untouched list is not rewritten. Entries use a dot for decimals because a comma separates
    // them, as in 87.5,150.
    if (m_listChanged) {
        QStringList entries;
        for (int i = 0; i < Scales->count(); ++i)
            entries << NormaliseScaleEntry(Scales->item(i)->text(), QLatin1Char('.'));
        p.SetParam(QStringLiteral("ScaleDefs"), entries.join(QLatin1Char(',')));
    }
    return m_listChanged;
}

} // namespace orv
