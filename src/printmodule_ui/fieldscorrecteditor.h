#pragma once
// The field-position correction editor: the pages of one document, a field
// picked on them or from a list, its new position and size typed in tenths
// of a millimetre. The picked field shows green, corrected ones blue; the
// set is edited on a copy and stored only by "Zapamiętaj".
#include "printmodule_ui/documentseditor.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orv::afi2 {
class TAFI2CustomFieldCorrect;
class TAFI2CustomFieldsCorrect;
class TAFI2FieldsCorrect;
} // namespace orv::afi2

namespace orv::print {

class TAFI2VCLFieldsCorrectPositionEditor : public TAFI2VCLDocumentsEditor {
public:
    explicit TAFI2VCLFieldsCorrectPositionEditor(QWidget* parent = nullptr);
    ~TAFI2VCLFieldsCorrectPositionEditor() override;

    // The set being edited (one counted reference).
    afi2::TAFI2CustomFieldsCorrect* FieldsCorrect() const { return FFieldsCorrect; }
    void SetFieldsCorrect(afi2::TAFI2CustomFieldsCorrect* set);
    // The correction of the open field; made and added with `create`.
    afi2::TAFI2CustomFieldCorrect* GetFieldCorrect(bool create);

    bool OpenEditField(TAFI2PagePanel* panel, const QString& symbol, bool byMouse, QPoint point = {}) override;
    bool CloseEdit() override;
    const QString& EditField() const { return FEditField; }
    TAFI2PagePanel* EditPanel() const { return FEditPanel; }
    // The field's rectangle in design units: corrected, or the page's own.
    QRect EditRect() const;
    QRect OriginalRect() const;
    // The mark over the open field (green while the field is where the
    // page puts it, blue once moved).
    QWidget* Marker() const { return FMarker; }
    QColor MarkerColor() const;
    void UpdateEditorPosition() override;
    // The corrected boxes are drawn again where the set puts them; they lie
    // over the pages, which stay as recorded.
    void RepaintMarks();
    QTimer* BlinkTimer() const { return FBlinkTimer; }

protected:
    bool CanEdit(TAFI2PagePanel& panel, const QString& symbol) const override;
    void panelRemoving(TAFI2PagePanel& panel) override;

private:
    void paintMarks(QPainter& p, const TAFI2PagePanel& panel) const;
    void setMarkerColor(const QColor& c);
    afi2::TAFI2CustomFieldsCorrect* FFieldsCorrect = nullptr;
    QString FEditField;
    TAFI2PagePanel* FEditPanel = nullptr;
    QWidget* FMarker = nullptr;
    QTimer* FBlinkTimer = nullptr;
};

class TAFI2VCLCustomFieldsCorrectFrame : public QWidget {
public:
    explicit TAFI2VCLCustomFieldsCorrectFrame(QWidget* parent = nullptr);
    ~TAFI2VCLCustomFieldsCorrectFrame() override;

    // The document whose form is corrected, taken from a set the caller
    // keeps: the frame shows a copy of it, on a copy of its definition, in
    // a set of its own, so nothing the editor does reaches the print set.
    void SetDocument(afi2::TAFI2Formuls* formuls, const QString& formulDataID);
    afi2::TAFI2Formuls* Formuls() const { return FFormuls.get(); }
    // The set to edit: the frame works on a copy of it and writes the copy
    // back into it on "Zapamiętaj".
    void SetFieldsCorrect(afi2::TAFI2CustomFieldsCorrect* set);
    afi2::TAFI2CustomFieldsCorrect* FieldsCorrect() const { return FTarget; }
    // The copy being edited.
    afi2::TAFI2CustomFieldsCorrect* Working() const { return FieldsCorrectPositionEditor->FieldsCorrect(); }
    void Init();
    // Fired by "Zapamiętaj" after the copy was written back.
    std::function<void()> OnSaveCorrect;
    bool Modified = false;
    // Whether the window may close: unstored changes are asked about.
    bool CloseQuery();
    // "Zapamiętaj".
    void Save();

    TAFI2VCLFieldsCorrectPositionEditor* FieldsCorrectPositionEditor;
    QLabel* l_FormulName;
    QLineEdit* e_CorrectName;
    QComboBox* cb_FieldCaption;
    QSpinBox *e_LeftPosition, *e_TopPosition, *e_Width, *e_Height;
    QPushButton *b_Restore, *b_FieldOK, *b_ok, *b_Cancel;
    QTimer* Timer1;

    // The list text of a field: its display symbol, with the symbol in
    // brackets where they differ and the symbol has "_".
    static QString FieldCaption(const QString& displaySymbol, const QString& symbol);
    // Fills the controls from the open field.
    void UpdateFrame();

private:
    void fillFieldList();
    void positionTyped();
    bool IsUpdateFrame = false;
    afi2::TAFI2CustomFieldsCorrect* FTarget = nullptr;
    std::unique_ptr<afi2::TAFI2Formuls> FFormuls;
    QString FFormulDataID;
};

// A set of its own holding a copy of one document of `source` on a copy of
// its definition; null when the document or its definition is missing.
std::unique_ptr<afi2::TAFI2Formuls> CopyOfDocument(afi2::TAFI2Formuls& source, const QString& formulDataID);

class TFieldsCorrectPositionForm : public QDialog {
public:
    explicit TFieldsCorrectPositionForm(QWidget* parent = nullptr);
    TAFI2VCLCustomFieldsCorrectFrame& FieldsCorrectFrame() { return *FFrame; }
    // Closing without "Zapamiętaj" asks about unstored changes.
    void done(int result) override;

private:
    TAFI2VCLCustomFieldsCorrectFrame* FFrame;
};

} // namespace orv::print
