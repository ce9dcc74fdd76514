#pragma once
// The document-font dialog ("Właściwości dokumentu"): font, colour, upper
// case and the strike-out of empty boxes of one document.
#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QRadioButton;
class QToolButton;

namespace orv {

class TApliParams;
class TFormulData;

// The colour "niebieski": blue 255, red and green 0 (red in the low byte).
inline constexpr int kDocBlue = 0xFF0000;

class TForm_FontDoc : public QDialog {
public:
    // params receives "StrikeoutNoScreen"; the program's store when null.
    explicit TForm_FontDoc(QWidget* parent = nullptr, TApliParams* params = nullptr);

    TFormulData* FormulData() const { return FFormulData; }
    // Loads the controls from the document.
    void SetFormulData(TFormulData* data);
    // "Akceptuj": the choices into the document.
    void Apply();

    QFontComboBox* e_FontsDoc;
    QToolButton* b_FontsBDoc;
    QToolButton* b_FontsIDoc;
    QCheckBox* c_FontDefault;
    QRadioButton* rg_colorDefault;
    QRadioButton* rg_colorBlack;
    QRadioButton* rg_colorBlue;
    QCheckBox* c_UpperCase;
    QCheckBox* c_StrikeOutDoc;
    QRadioButton* c_Line;
    QRadioButton* c_Cross;
    QCheckBox* c_StrikeOutNoScreen;

private:
    void defaultToggled(bool on);
    void updateEnabled();

    TFormulData* FFormulData = nullptr;
    TApliParams* m_params;
};

// Shows the dialog for the document; true when it was accepted.
bool ShowFontDocDialog(QWidget* parent, TFormulData* data, TApliParams* params = nullptr);

} // namespace orv
