// The document-look page, pushed into the open documents.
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

// Edits the default look of document data, that is upper case, font, style and colour, and keeps
// it in the parameters. The constructor loads the widgets and only then connects them, so that
// loading does not count as a change. OnUse writes the widgets back and, when fonts are not kept
// separately for each document form, calls pushIntoOpenDocuments to carry font, style and colour
// into the open documents. That method reads the parameters and not the widgets, so it has to run
// after they are set.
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
    // A bit mask: 1 is bold and 2 is italic, so a stored 3 checks both buttons. OnUse packs the
    // two buttons again with FontStyleBits, which has to use the same bits.
    const int style = intParam(p, "FontStyleDoc");
    Bold->setChecked(style & 1);
    Italic->setChecked(style & 2);
    const QVariant colour = p.GetParam(QStringLiteral("FontColorDoc"));
    // toInt turns a missing or empty parameter into 0, so black is checked only when a colour is
    // really stored.
    Black->setChecked(colour.isValid() && !colour.toString().isEmpty() && colour.toInt() == kFontColorBlack);
    Blue->setChecked(colour.toInt() == kFontColorBlue);
    Modify = false;
    // clicked answers the user alone and not setChecked. The list needs its explicit type because
    // the elements are check boxes, radio buttons and toggles.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{UpperCaseDef, UpperCaseDoc, FontDoc, Bold,
                                                                       Italic, Black, Blue})
        connect(b, &QAbstractButton::clicked, this, [this] { Modify = true; });
    // currentFontChanged can fire from setCurrentFont as well, so the connection waits until the
    // stored font is shown.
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
    // With neither button checked, the colour parameter is left untouched, so a colour never
    // chosen stays unset.
    if (Black->isChecked())
        p.SetParam(QStringLiteral("FontColorDoc"), kFontColorBlack);
    else if (Blue->isChecked())
        p.SetParam(QStringLiteral("FontColorDoc"), kFontColorBlue);
    // When each form keeps its own font, the open documents must not be overwritten with the
    // default one.
    if (!FontDoc->isChecked())
        pushIntoOpenDocuments();
    return Modify;
}

void TFrame_DocParams::pushIntoOpenDocuments()
{
    const TApliParams& p = Params();
    const QString name = p.GetParam(QStringLiteral("FontNameDoc")).toString();
    const int style = intParam(p, "FontStyleDoc");
    const QVariant stored = p.GetParam(QStringLiteral("FontColorDoc"));
    bool ok = false;
    // An empty parameter leaves ok false, and so does text that is not a number. Both end as -1 in
    // the call below: "" gives -1, "abc" gives 0 with ok false and is replaced by -1, while "255"
    // passes as 255.
    const int colour = stored.toString().isEmpty() ? -1 : stored.toInt(&ok);
    for (TFormulWindowFrame* frame : TFormulWindowFrame::FormulWindowList()) {
        // One window holds a set of documents, so each of them is visited and not just the one on
        // display.
        TFrame_FormulWindow& set = frame->Set();
        for (int i = 0; i < set.DocumentCount(); ++i) {
            TFormulData* doc = set.Document(i);
            // A false result skips the refresh, which saves redrawing the views of such documents.
            if (!PushDocumentLook(*doc, name, style, ok ? colour : -1))
                continue;
            // A document may have no view in this window, in which case there is nothing to
            // redraw. The panels are repainted last, once the graphics and field values are up to
            // date.
            if (TFormulScrollBox* view = frame->FindWindowByFormulData(doc)) {
                view->UpdateGraphic();
                view->UpdateFieldValue();
                view->RepaintPanels();
            }
        }
    }
}

} // namespace orv
