/*
 * Lets the user choose the font, colour, upper case and strike-out of one document in a modal
 * dialog. SetFormulData copies the document's settings into the controls, and nothing is written
 * until Apply copies them back on acceptance, so cancelling leaves the document untouched.
 * Choosing the default font loads the stored default into the font controls and locks them.
 * Whether empty boxes are struck out on the screen is not held in the document: it is read and set
 * through separate functions and also written to the parameters store.
 */
#include "docwindow_ui/dialogs/fontdocdialog.h"

#include "formmodel/document/formuldata.h"
#include "formmodel/document/savedtext.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// The style is a sum of these bits, so 3 is bold and italic together.
constexpr int kBoldBit = 1;
constexpr int kItalicBit = 2;

// The letter on the button is drawn in the style it switches on: bold when the flag is set,
// otherwise italic.
QToolButton* styleButton(QWidget* parent, const QString& text, const QString& hint, bool bold)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(true);
    QFont f = b->font();
    f.setBold(bold);
    f.setItalic(!bold);
    b->setFont(f);
    return b;
}

} // namespace

// The store is only pointed to, not owned, so one passed in must outlive the dialog.
TForm_FontDoc::TForm_FontDoc(QWidget* parent, TApliParams* params)
    : QDialog(parent), m_params(params ? params : &ApliParams())
{
    setWindowTitle(QStringLiteral("Właściwości dokumentu"));
    e_FontsDoc = new QFontComboBox(this);
    e_FontsDoc->setToolTip(QStringLiteral("Spis dostępnych czcionek"));
    b_FontsBDoc = styleButton(this, QStringLiteral("B"), QStringLiteral("Czcionka pogrubiona"), true);
    b_FontsIDoc = styleButton(this, QStringLiteral("I"), QStringLiteral("Czcionka pochyła"), false);
    c_FontDefault = new QCheckBox(QStringLiteral("domyślna"), this);

    auto* colour = new QGroupBox(QStringLiteral("Kolor czcionki"), this);
    rg_colorDefault = new QRadioButton(QStringLiteral("domyślny"), colour);
    rg_colorBlack = new QRadioButton(QStringLiteral("czarny"), colour);
    rg_colorBlue = new QRadioButton(QStringLiteral("niebieski"), colour);
    auto* colourLayout = new QHBoxLayout(colour);
    colourLayout->addWidget(rg_colorDefault);
    colourLayout->addWidget(rg_colorBlack);
    colourLayout->addWidget(rg_colorBlue);

    c_UpperCase = new QCheckBox(QStringLiteral("Wielkie litery"), this);
    // Radio buttons exclude each other within one parent. The separate group boxes keep the choice
    // of line or cross from clearing the choice of colour.
    auto* strike = new QGroupBox(QStringLiteral("Przekreślanie pustych pól"), this);
    c_StrikeOutDoc = new QCheckBox(QStringLiteral("Przekreślone"), strike);
    c_Line = new QRadioButton(QStringLiteral("&1."), strike);
    c_Cross = new QRadioButton(QStringLiteral("&2."), strike);
    c_Line->setToolTip(QStringLiteral("Kreska pozioma"));
    c_Cross->setToolTip(QStringLiteral("Krzyżyk"));
    c_StrikeOutNoScreen = new QCheckBox(QStringLiteral("Nie przekreślaj na ekranie"), strike);
    auto* strikeLayout = new QGridLayout(strike);
    strikeLayout->addWidget(c_StrikeOutDoc, 0, 0, 1, 2);
    strikeLayout->addWidget(c_Line, 1, 0);
    strikeLayout->addWidget(c_Cross, 1, 1);
    strikeLayout->addWidget(c_StrikeOutNoScreen, 2, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Akceptuj"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    // The document is written before the dialog closes, so it is already up to date when exec()
    // returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(c_FontDefault, &QCheckBox::toggled, this, &TForm_FontDoc::defaultToggled);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(e_FontsDoc, 1);
    fontRow->addWidget(b_FontsBDoc);
    fontRow->addWidget(b_FontsIDoc);
    fontRow->addWidget(c_FontDefault);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fontRow);
    layout->addWidget(colour);
    layout->addWidget(c_UpperCase);
    layout->addWidget(strike);
    layout->addWidget(buttons);
}

// Null leaves the controls as they are, and Apply then writes nothing.
void TForm_FontDoc::SetFormulData(TFormulData* data)
{
    FFormulData = data;
    if (!data)
        return;
    {
        // With the signal blocked, ticking the box does not fetch the default font from the store;
        // the document's own values are loaded below. The enabling that the signal would have done
        // is made up for by updateEnabled() at the end.
        const QSignalBlocker block(c_FontDefault);
        c_FontDefault->setChecked(data->FontDocDefault);
    }
    e_FontsDoc->setCurrentFont(QFont(data->FontNameDoc));
    b_FontsIDoc->setChecked(data->FontStyleDoc & kItalicBit);
    b_FontsBDoc->setChecked(data->FontStyleDoc & kBoldBit);
    c_UpperCase->setChecked(data->UpperCaseDoc);
    c_StrikeOutDoc->setChecked(data->StrikeOutDoc() == sof_ByNullAndChar);
    c_StrikeOutNoScreen->setChecked(StrikeoutNoScreen());
    // A type that is neither of the two checks no button here, and Apply then keeps the document's
    // type.
    if (data->StrikeOutTypeDoc() == sot_Cross)
        c_Cross->setChecked(true);
    else if (data->StrikeOutTypeDoc() == sot_HorzLine)
        c_Line->setChecked(true);
    // The flag decides before the colour: without it the choice is the default, even if the stored
    // colour happens to be black. A selected colour other than black or blue checks no button in a
    // new dialog, and Apply leaves it in place.
    if (!data->FontColorDocSelect)
        rg_colorDefault->setChecked(true);
    else if (data->FontColorDoc == clBlack)
        rg_colorBlack->setChecked(true);
    else if (data->FontColorDoc == kDocBlue)
        rg_colorBlue->setChecked(true);
    updateEnabled();
}

void TForm_FontDoc::defaultToggled(bool on)
{
    // Only ticking loads the defaults. Unticking keeps the font and style on show as the start for
    // the document's own choice.
    if (on) {
        e_FontsDoc->setCurrentFont(QFont(ReadDocParam(QStringLiteral("FontNameDoc")).toString()));
        const int style = ReadDocParam(QStringLiteral("FontStyleDoc")).toInt();
        b_FontsIDoc->setChecked(style & kItalicBit);
        b_FontsBDoc->setChecked(style & kBoldBit);
    }
    updateEnabled();
}

// Locks the font controls only; colour, upper case and strike-out are not tied to the default
// font.
void TForm_FontDoc::updateEnabled()
{
    const bool own = !c_FontDefault->isChecked();
    e_FontsDoc->setEnabled(own);
    b_FontsBDoc->setEnabled(own);
    b_FontsIDoc->setEnabled(own);
}

void TForm_FontDoc::Apply()
{
    TFormulData* d = FFormulData;
    if (!d)
        return;
    // Read even while the control is locked, so a document on the default font also gets a copy of
    // that font's name and style, next to the flag.
    d->FontNameDoc = e_FontsDoc->currentText();
    d->FontDocDefault = c_FontDefault->isChecked();
    if (rg_colorDefault->isChecked()) {
        // The default colour is copied into the document, while the cleared flag records that it
        // was not picked by hand.
        d->FontColorDoc = ReadDocParam(QStringLiteral("FontColorDoc")).toInt();
        d->FontColorDocSelect = false;
    } else if (rg_colorBlack->isChecked()) {
        d->FontColorDoc = clBlack;
        d->FontColorDocSelect = true;
    } else if (rg_colorBlue->isChecked()) {
        d->FontColorDoc = kDocBlue;
        d->FontColorDocSelect = true;
    }
    d->FontStyleDoc = (b_FontsIDoc->isChecked() ? kItalicBit : 0) | (b_FontsBDoc->isChecked() ? kBoldBit : 0);
    d->UpperCaseDoc = c_UpperCase->isChecked();
    // Unticked always writes sof_ByChar, whatever other mode the document had when it was loaded.
    d->SetStrikeOutDoc(c_StrikeOutDoc->isChecked() ? sof_ByNullAndChar : sof_ByChar);
    // Both are needed: the first sets the value that SetFormulData reads the next time, the second
    // puts it in the store this dialog was given.
    SetStrikeoutNoScreen(c_StrikeOutNoScreen->isChecked());
    m_params->SetParam(QStringLiteral("StrikeoutNoScreen"), c_StrikeOutNoScreen->isChecked());
    if (c_Cross->isChecked())
        d->SetStrikeOutTypeDoc(sot_Cross);
    else if (c_Line->isChecked())
        d->SetStrikeOutTypeDoc(sot_HorzLine);
}

// With null data the dialog still opens and may return true, but neither the document nor the
// store is written.
bool ShowFontDocDialog(QWidget* parent, TFormulData* data, TApliParams* params)
{
    TForm_FontDoc form(parent, params);
    form.SetFormulData(data);
    return form.exec() == QDialog::Accepted;
}

} // namespace orv
