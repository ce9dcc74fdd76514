// The general settings page.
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

// Edits the hint option and two fonts, one for the document and print windows and one for the
// remaining windows. Both font rows run through the same code, with the index choosing the widgets
// in Rows and the parameter names. The hint box only sets Modify and waits for OnUse, while a
// change of font, bold or italic goes through applyAtOnce, which applies the dialog and updates
// the window fonts. An empty font name means that no font has been chosen, and load and OnUse both
// keep to that.
TFrame_UniversalParams::TFrame_UniversalParams(TForm_ApliParams* dialog)
    : TParamsPage(dialog, QStringLiteral("TFrame_UniversalParams"), QStringLiteral("Ogólne"))
{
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
        // The row index is captured by value, since the loop variable is gone by the time the
        // button is pressed.
        connect(r.choose, &QToolButton::clicked, this, [this, i] {
            TFontRow& fr = Rows[i];
            QFont f(fr.name->text(), fr.size->text().toInt());
            f.setBold(fr.bold->isChecked());
            f.setItalic(fr.italic->isChecked());
            QFontDialog dlg(f, this);
            connect(&dlg, &QFontDialog::currentFontChanged, this, [] {});
            // Cancelling the font dialog leaves the row and the parameters as they were.
            if (dlg.exec() == QDialog::Accepted)
                SetRowFont(i, dlg.selectedFont());
        });
        connect(r.bold, &QToolButton::clicked, this, [this] { applyAtOnce(); });
        connect(r.italic, &QToolButton::clicked, this, [this] { applyAtOnce(); });
    }
    layout->addStretch(1);
    connect(ShowHint, &QCheckBox::clicked, this, [this] { Modify = true; });
    // Runs after the loop because it fills the widgets of both rows.
    load();
}

void TFrame_UniversalParams::load()
{
    const TApliParams& p = Params();
    ShowHint->setChecked(boolParam(p, "ShowHint"));
    const char* keys[2][3] = {{"FontName", "FontSize", "FontStyle"}, {"FontName2", "FontSize2", "FontStyle2"}};
    for (int i = 0; i < 2; ++i) {
        // Not chosen yet: the desktop's font shows as a hint and stays unchosen.
        const QFont desktop = QApplication::font();
        Rows[i].name->setText(p.GetParam(str(keys[i][0])).toString());
        // A placeholder is not part of text(), so the desktop family is visible while the name
        // stays empty and OnUse can still tell that nothing was chosen.
        Rows[i].name->setPlaceholderText(desktop.family());
        const int size = intParam(p, keys[i][1]);
        // A size of 0 or less means not chosen and shows the desktop's: a stored 0 with a 10 point
        // desktop font shows 10, and a stored 12 shows 12.
        Rows[i].size->setText(QString::number(size > 0 ? size : desktop.pointSize()));
        // Bit 1 is bold and bit 2 is italic, the same packing that OnUse gets from FontStyleBits.
        const int style = intParam(p, keys[i][2]);
        Rows[i].bold->setChecked(style & 1);
        Rows[i].italic->setChecked(style & 2);
    }
    Modify = false;
}

void TFrame_UniversalParams::SetRowFont(int row, const QFont& font)
{
    TFontRow& r = Rows[row];
    r.name->setText(font.family());
    // pointSize() is -1 for a font whose size was set in pixels; 8 then stands in, so the label
    // holds a usable size.
    r.size->setText(QString::number(font.pointSize() > 0 ? font.pointSize() : 8));
    r.bold->setChecked(font.bold());
    r.italic->setChecked(font.italic());
    applyAtOnce();
}

void TFrame_UniversalParams::applyAtOnce()
{
    // Set before Apply so that the flag is already true if OnUse is reached from there.
    Modify = true;
    if (Dialog()) {
        // Apply goes first so that the font manager works from the parameters after it. A page
        // without a dialog only records the change.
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
        // With no name chosen the label shows the desktop size, which must not be saved as a
        // choice. An empty name beside a label of 10 therefore stores 0, and the next load again
        // follows the desktop.
        p.SetParam(str(keys[i][1]), Rows[i].name->text().isEmpty() ? 0 : Rows[i].size->text().toInt());
        p.SetParam(str(keys[i][2]), FontStyleBits(Rows[i].bold->isChecked(), Rows[i].italic->isChecked()));
    }
    return Modify;
}

} // namespace orv
