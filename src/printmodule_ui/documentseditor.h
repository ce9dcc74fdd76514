#pragma once
// The document viewer in which a click on a field opens an editor drawn on
// the page over it (text, date, number or square); closing it writes the
// value into the document, Escape leaves it unchanged, Tab and Up/Down go
// to the next or previous field. The box under the mouse shows a frame.
#include <QPointer>
#include <QRegion>
#include "printmodule_ui/documentviewer.h"

#include <optional>

namespace orv::afi2 {
class TAFI2CustomFieldData;
}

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
    // Writes the editor's text (a number or date it cannot read leaves 0
    // and the reason with the field) and closes the editor; true.
    virtual bool CloseEdit();
    // Whether the open editor may close: the host's OnEditCloseQuery.
    bool CloseQueryEdit();
    // Off, the open editor closes and no box opens.
    bool EditorEnable() const { return FEditorEnable; }
    void SetEditorEnable(bool enable);
    // Numbers are typed with the system's decimal mark.
    bool EditingSystemSettings = false;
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
    // The host's part: asked before a box opens (it may refuse) and before
    // the open one closes; told once it opened and as it closes; told to
    // calculate after a value was written; asked for a control to show under
    // the editor (not owned; hidden again when the editor goes).
    std::function<void(TAFI2PagePanel&, afi2::TAFI2CustomFieldData*, bool byMouse, bool& canOpen)> OnEditOpenQuery;
    std::function<void(TAFI2PagePanel&, const QString& symbol)> OnEditOpen;
    std::function<void(TAFI2PagePanel&, const QString& symbol, bool& canClose)> OnEditCloseQuery;
    std::function<void(TAFI2PagePanel&, const QString& symbol)> OnEditClose;
    std::function<void(afi2::TAFI2CustomFieldData& value, afi2::TAFI2Formuls& formuls)> OnCalculate;
    std::function<QWidget*(afi2::TAFI2CustomFieldData& value)> OnGetControl;
    QWidget* ControlForEditor() const { return FControlForEditor; }
    // Where the values changed since the last commit began stand on the
    // pages (the viewer's pixels): only this part is painted again.
    QRegion ModifiedRegion() const;

protected:
    void panelsPlaced() override;
    void panelsMade() override;
    void panelRemoving(TAFI2PagePanel& panel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void clicked(QPoint point) override;
    // Whether a field of a document opens here, and with which editor.
    virtual bool CanEdit(TAFI2PagePanel& panel, const QString& symbol) const;
    // Places the open editor over its field again, and the host's control under it.
    virtual void UpdateEditorPosition();
    void UpdateControlForEdit();
    // Fields of a panel in the order of the definition.
    QStringList panelFields(const TAFI2PagePanel& panel) const;
    void forgetEditor();

private:
    TAFI2VCLCustomEdit* makeEditor(TAFI2PagePanel& panel, const QString& symbol);
    bool commitCheckBox();
    void calculate(afi2::TAFI2CustomFieldData& value);
    void repaintModified();
    void clearModified();
    bool FEditorEnable = true;
    QPointer<QWidget> FControlForEditor;
    TAFI2VCLCustomEdit* FEditor = nullptr;
    TAFI2PagePanel* FPanel = nullptr;
    QString FSymbol;
};

} // namespace orv::print
