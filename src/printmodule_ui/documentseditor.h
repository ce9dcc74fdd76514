#pragma once
// The document viewer in which a click on a field opens an editor drawn on
// the page over it (text, date, number or square); closing it writes the
// value into the document, Escape leaves it unchanged, Tab and Up/Down go
// to the next or previous field. The box under the mouse shows a frame.
#include <QRegion>
#include "printmodule_ui/documentviewer.h"

#include <optional>

namespace orv::print {

class TAFI2VCLCustomEdit;

class TAFI2VCLDocumentsEditor : public TAFI2VCLDocumentViewer {
public:
    explicit TAFI2VCLDocumentsEditor(QWidget* parent = nullptr);
    ~TAFI2VCLDocumentsEditor() override;
    // Opens the editor on the field under a point of the pages; false when
    // there is no editable field there.
    bool OpenEdit(QPoint point);
    // Opens a field of the document on a panel (null: the first panel that
    // shows it); the caret goes under `point` when opened by the mouse.
    virtual bool OpenEditField(TAFI2PagePanel* panel, const QString& symbol, bool byMouse, QPoint point = {});
    // Writes the editor's text; false (message shown, editor open) for a
    // text the field refuses.
    virtual bool CloseEdit();
    void CancelEdit();
    TAFI2VCLCustomEdit* Editor() const { return FEditor; }
    TAFI2PagePanel* EditPanel() const { return FPanel; }
    QString EditedSymbol() const { return FSymbol; }
    // The next (+1) or previous (-1) editable field of the page; false
    // when there is none or the current one keeps the editor.
    bool MoveToField(int step);
    // Frames the boxes under a point of the pages and takes the frame off
    // every other box; without a point, off every box.
    void UpdateMouseFrames(std::optional<QPoint> point);
    // Told after a value was written.
    std::function<void(const QString& formulDataID, const QString& symbol)> OnChange;
    // Where the values changed since the last commit began stand on the
    // pages (the viewer's pixels): only this part is painted again.
    QRegion ModifiedRegion() const;

protected:
    void panelsPlaced() override;
    void panelsMade() override;
    void panelRemoving(TAFI2PagePanel& panel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Whether a field of a document opens here, and with which editor.
    virtual bool CanEdit(TAFI2PagePanel& panel, const QString& symbol) const;
    // Places the open editor over its field again.
    virtual void UpdateEditorPosition();
    // Fields of a panel in the order of the definition.
    QStringList panelFields(const TAFI2PagePanel& panel) const;
    void forgetEditor();

private:
    TAFI2VCLCustomEdit* makeEditor(TAFI2PagePanel& panel, const QString& symbol);
    bool commitCheckBox();
    void repaintModified();
    void clearModified();
    TAFI2VCLCustomEdit* FEditor = nullptr;
    TAFI2PagePanel* FPanel = nullptr;
    QString FSymbol;
};

} // namespace orv::print
