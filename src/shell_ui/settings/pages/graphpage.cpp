// The graphics settings page.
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

// The base constructor has already put this widget into the dialog's tabs when the body runs; the
// body then builds the controls and fills them from the parameters. It needs a real dialog, since
// Params() goes through the dialog pointer.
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
    // The print option and its note stay hidden, yet the box is still filled below and stored by
    // OnUse, so removing it would stop AALevelPrint from being rewritten on apply.
    PrintBox->hide();
    note->hide();
    // Row 7 holds nothing and takes the spare height, which keeps the controls together at the
    // top.
    layout->setRowStretch(7, 1);
    Level->setValue(intParam(Params(), "AALevel")); // out of range: the slider clamps
    PrintBox->setChecked(intParam(Params(), "AALevelPrint") > 0);
}

// Stores both values and reports true whether or not the user touched a control. Values are
// brought into form on the way: a stored AALevel of 7 loads as 4 and is written back as 4, and an
// AALevelPrint of 3 loads as checked and is written back as 1.
bool TFrame_GraphParams::OnUse()
{
    Params().SetParam(QStringLiteral("AALevel"), Level->value());
    Params().SetParam(QStringLiteral("AALevelPrint"), PrintBox->isChecked() ? 1 : 0);
    return true;
}

} // namespace orv
