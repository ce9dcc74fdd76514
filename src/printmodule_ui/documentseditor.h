#pragma once
// The document viewer in which a click on a field opens an editor over it
// on the page; Enter writes the text into the field, Escape leaves it.
#include "printmodule_ui/documentviewer.h"

class QLineEdit;

namespace orv::print {

class TAFI2VCLDocumentsEditor : public TAFI2VCLDocumentViewer {
public:
    explicit TAFI2VCLDocumentsEditor(QWidget* parent = nullptr);
    // Opens the editor on the field under a point of the pages; false when
    // there is no editable field there.
    bool OpenEdit(QPoint point);
    // Writes the editor's text; false (message shown, editor open) for a
    // text the field refuses.
    bool CloseEdit();
    void CancelEdit();
    QLineEdit* Editor() const { return FEditor; }
    QString EditedSymbol() const { return FSymbol; }
    // Told after a value was written.
    std::function<void(const QString& formulDataID, const QString& symbol)> OnChange;

private:
    QLineEdit* FEditor = nullptr;
    TAFI2PagePanel* FPanel = nullptr;
    QString FSymbol;
};

} // namespace orv::print
