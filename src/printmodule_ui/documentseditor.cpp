/*
 * Lets the user edit document values in place on the pages the base viewer draws. A click or a
 * move to a neighbouring field ends in OpenEditField, which closes the previous editor, asks the
 * host and lays a new editor over the field. FEditor, FPanel and FSymbol describe the one open
 * editor. CloseEdit writes typed text, commitCheckBox a changed square; both clear the modified
 * marks, write, let the host calculate and repaint what changed, in that order. CancelEdit ends an
 * editor without writing, also when its panel goes away.
 */
#include "printmodule_ui/documentseditor.h"

#include "printdef/elements/elements.h"
#include "printdef/model/design.h"
#include "printdef/model/fieldcorrect.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"
#include "printmodule/editor/fieldcommit.h"
#include "printmodule_ui/fieldeditors.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace orv::print {

namespace {

afi2::TAFI2FieldDefinition* definitionOf(const TAFI2PagePanel& panel, const QString& symbol)
{
    const afi2::TAFI2PageDefinition* page = panel.PageDefinition();
    return FieldDefinitionOf(page ? page->Design : nullptr, symbol);
}

// Put on a box as its temporary text while the mouse is over it. Reading the same value back tells
// UpdateMouseFrames that the frame is on, so no separate list of framed boxes is kept.
const QString kMouseFrame = QStringLiteral("mf");

} // namespace

TAFI2VCLDocumentsEditor::TAFI2VCLDocumentsEditor(QWidget* parent) : TAFI2VCLDocumentViewer(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the frames follow moves
    // with no button down.
    widget()->setMouseTracking(true);
}

// The base calls this on the release of a left click that the host's OnMouseClick left unused.
void TAFI2VCLDocumentsEditor::clicked(QPoint point)
{
    // Elsewhere than on a box the open editor keeps the typing.
    if (!OpenEdit(point) && FEditor)
        FEditor->setFocus();
}

void TAFI2VCLDocumentsEditor::SetEditorEnable(bool enable)
{
    // Switching off still writes the typed text, since CloseEdit commits it. The frames must go
    // here because eventFilter stops following the mouse moves once the flag is off.
    if (!enable) {
        CloseEdit();
        UpdateMouseFrames(std::nullopt);
    }
    FEditorEnable = enable;
}

bool TAFI2VCLDocumentsEditor::CloseQueryEdit()
{
    // Starts as true, so with no open editor or no handler closing is allowed.
    bool canClose = true;
    if (FEditor && FPanel && OnEditCloseQuery)
        OnEditCloseQuery(*FPanel, FSymbol, canClose);
    return canClose;
}

void TAFI2VCLDocumentsEditor::calculate(afi2::TAFI2CustomFieldData& value)
{
    // Formuls() must not be null here; both callers have just found the value in that set.
    if (OnCalculate)
        OnCalculate(value, *Formuls());
}

TAFI2VCLDocumentsEditor::~TAFI2VCLDocumentsEditor()
{
    // The editor's handlers point here: they go before the children do.
    if (FEditor) {
        FEditor->OnChange = nullptr;
        FEditor->OnSpecialKeyDown = nullptr;
        FEditor->OnCancel = nullptr;
    }
}

QStringList TAFI2VCLDocumentsEditor::panelFields(const TAFI2PagePanel& panel) const
{
    QStringList out;
    const afi2::TAFI2PageDefinition* page = panel.PageDefinition();
    const afi2::TAFI2DataFieldsDefinitions* fields = page && page->Design ? page->Design->FieldsDefinitions() : nullptr;
    // A field with an empty design rectangle does not stand on this page and is left out, so
    // MoveToField stays among fields the user can see.
    for (int i = 0; fields && i < fields->Count(); ++i)
        if (const QString s = fields->GetFieldDefinition(i)->Symbol(); !panel.FieldDesignRect(s).isEmpty())
            out << s;
    return out;
}

bool TAFI2VCLDocumentsEditor::CanEdit(TAFI2PagePanel& panel, const QString& symbol) const
{
    afi2::TAFI2FormulData* doc = Formuls() ? Formuls()->FormulDataByID(panel.FormulDataID()) : nullptr;
    afi2::TAFI2FieldDefinition* def = definitionOf(panel, symbol);
    if (!doc || !def || def->NoEditing())
        return false;
    // A square is judged by its group: the value belongs to the main field, so that is the one
    // that must exist.
    if (afi2::TAFI2FieldDefinition* main = dynamic_cast<afi2::TAFI2BooleanFieldDefinition*>(def) ? def->MainField()
                                                                                                 : nullptr)
        return doc->FieldDataList().ItemBySymbol(main->Symbol()) != nullptr;
    afi2::TAFI2CustomFieldData* value = doc->FieldDataList().ItemBySymbol(symbol);
    // The group itself never opens as text; it is edited through its squares.
    return value && !dynamic_cast<afi2::TAFI2BitsData*>(value);
}

// Runs after CanEdit accepted the field, which is why the document and the value are used without
// a null test.
TAFI2VCLCustomEdit* TAFI2VCLDocumentsEditor::makeEditor(TAFI2PagePanel& panel, const QString& symbol)
{
    afi2::TAFI2FormulData* doc = Formuls()->FormulDataByID(panel.FormulDataID());
    afi2::TAFI2FieldDefinition* def = definitionOf(panel, symbol);
    if (dynamic_cast<afi2::TAFI2BooleanFieldDefinition*>(def)) {
        afi2::TAFI2FieldDefinition* main = def->MainField();
        // Slot 0 of the group's value stands for the whole group, so the squares count from 1: the
        // first square has index 0 and uses slot 1.
        const int sub = main->IndexOfSubField(def->ID()) + 1;
        auto* box = new TAFI2VCLCheckBoxEdit(widget(), Formuls(), panel, symbol, sub);
        // A group sent by the host carries only its marks as shown: the square
        // starts as it is drawn.
        box->SetText(doc->FieldDataList().ItemBySymbol(main->Symbol())->GetValueVisible(sub));
        // Connected after the starting text is set, because commitCheckBox reads FEditor, which
        // OpenEditField assigns only when this method has returned.
        box->OnChange = [this] { commitCheckBox(); };
        return box;
    }
    afi2::TAFI2CustomFieldData* value = doc->FieldDataList().ItemBySymbol(symbol);
    TAFI2VCLPrecisionEdit* edit = nullptr;
    if (dynamic_cast<afi2::TAFI2NumericData*>(value))
        edit = new TAFI2VCLFloatEdit(widget(), Formuls(), panel, symbol);
    else
        edit = new TAFI2VCLPrecisionEdit(widget(), Formuls(), panel, symbol);
    // A calculated field shows its formula. CloseEdit passes on whatever text stands in the
    // editor, so showing the result here would hand over the result in place of the formula.
    const QString formula = value->GetFormula(0);
    edit->SetText(formula.isEmpty() ? value->GetValueVisible(0) : formula);
    return edit;
}

bool TAFI2VCLDocumentsEditor::OpenEdit(QPoint point)
{
    // The point is in the pixels of the pages widget, while FieldsAt wants it relative to the
    // panel. The host's veto is asked here, before OpenEditField, because that method closes the
    // previous editor without asking.
    for (int i = 0; i < PagePanelsCount(); ++i) {
        TAFI2PagePanel* panel = PagePanels(i);
        if (!panel->Visible || !panel->Bounds.contains(point))
            continue;
        // A box the host keeps open stays; the next one under the point is tried.
        for (const QString& symbol : panel->FieldsAt(point - panel->Bounds.topLeft()))
            if (CanEdit(*panel, symbol) && CloseQueryEdit() && OpenEditField(panel, symbol, true, point))
                return true;
    }
    return false;
}

bool TAFI2VCLDocumentsEditor::OpenEditField(TAFI2PagePanel* panel, const QString& symbol, bool byMouse, QPoint point)
{
    if (!panel)
        for (int i = 0; i < PagePanelsCount() && !panel; ++i)
            if (!PagePanels(i)->FieldDesignRect(symbol).isEmpty())
                panel = PagePanels(i);
    // Tested before the previous editor is closed, so a request for a field that cannot be edited
    // leaves the open editor alone.
    if (!FEditorEnable || !panel || !CanEdit(*panel, symbol))
        return false;
    // This class's CloseEdit always returns true; the test serves overrides, which may keep the
    // editor open.
    if (!CloseEdit())
        return false;
    // By now the previous editor is closed, so a refusal from the host leaves no editor open at
    // all.
    if (OnEditOpenQuery) {
        afi2::TAFI2FormulData* doc = Formuls()->FormulDataByID(panel->FormulDataID());
        afi2::TAFI2FieldDefinition* def = definitionOf(*panel, symbol);
        // A square answers for its group.
        const QString valueSymbol = dynamic_cast<afi2::TAFI2BooleanFieldDefinition*>(def) && def->MainField()
                                        ? def->MainField()->Symbol()
                                        : symbol;
        bool canOpen = true;
        OnEditOpenQuery(*panel, doc->FieldDataList().ItemBySymbol(valueSymbol), byMouse, canOpen);
        if (!canOpen)
            return false;
    }
    // Set before the editor gets its position, focus or click, since UpdateEditorPosition and
    // commitCheckBox work from these members.
    FPanel = panel;
    FSymbol = symbol;
    FEditor = makeEditor(*panel, symbol);
    // Tab and the arrows close this very editor from inside its own handler, which works because
    // CancelEdit defers the deletion. Other special keys go to the viewer, so Page Down, for
    // example, scrolls the pages while a field is open.
    FEditor->OnSpecialKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Tab || key == Qt::Key_Down)
            MoveToField(1);
        else if (key == Qt::Key_Backtab || key == Qt::Key_Up)
            MoveToField(-1);
        else
            keyPressEvent(std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier).get());
        return true;
    };
    FEditor->OnCancel = [this] {
        CancelEdit();
        setFocus();
    };
    // Must come before the caret is set: the click is mapped into the editor's own coordinates,
    // which depend on where the editor stands.
    UpdateEditorPosition();
    FEditor->setFocus();
    if (auto* text = dynamic_cast<TAFI2VCLPrecisionEdit*>(FEditor))
        text->SetSelStart(byMouse ? text->CalcTextPositionFromPoint(FEditor->mapFrom(widget(), point)) : 0);
    else if (auto* box = dynamic_cast<TAFI2VCLCheckBoxEdit*>(FEditor); box && byMouse)
        box->ClickState();
    // The host's calculation on a square's change may have closed it.
    if (!FEditor)
        return false;
    if (OnEditOpen)
        OnEditOpen(*FPanel, FSymbol);
    afi2::TAFI2FormulData* doc = Formuls()->FormulDataByID(FPanel->FormulDataID());
    if (afi2::TAFI2CustomFieldData* value = doc ? doc->FieldDataList().ItemBySymbol(FSymbol) : nullptr;
        value && OnGetControl) {
        // Placed while still hidden and shown afterwards, so the control does not appear first at
        // an old position.
        FControlForEditor = OnGetControl(*value);
        UpdateControlForEdit();
        if (FControlForEditor)
            FControlForEditor->show();
    }
    return true;
}

void TAFI2VCLDocumentsEditor::UpdateControlForEdit()
{
    if (!FControlForEditor)
        return;
    if (!FEditor) {
        FControlForEditor->hide();
        return;
    }
    // Qt hides a widget when setParent is called, so the state is remembered and put back after
    // the move.
    const bool shown = FControlForEditor->isVisible();
    if (FControlForEditor->parentWidget() != FEditor->parentWidget())
        FControlForEditor->setParent(FEditor->parentWidget());
    // Directly below the editor: an editor at y 40 with height 20 puts the control at y 60.
    FControlForEditor->move(FEditor->x(), FEditor->y() + FEditor->height());
    FControlForEditor->setVisible(shown);
    FControlForEditor->raise();
}

void TAFI2VCLDocumentsEditor::UpdateEditorPosition()
{
    // FieldRect counts from the panel's corner and the editor from the pages widget's. A field at
    // (10, 20) on a panel at (100, 50) puts the editor at (110, 70).
    if (FEditor && FPanel)
        FEditor->PlaceOver(FPanel->FieldRect(FSymbol).translated(FPanel->Bounds.topLeft()));
    UpdateControlForEdit();
}

void TAFI2VCLDocumentsEditor::panelsPlaced() { UpdateEditorPosition(); }

void TAFI2VCLDocumentsEditor::panelsMade()
{
    for (int i = 0; i < PagePanelsCount(); ++i) {
        TAFI2PagePanel* panel = PagePanels(i);
        afi2::TAFI2PageDefinition* page = panel->PageDefinition();
        if (!page || !page->Design)
            continue;
        // Every field gets a hit area on its page; a page that has them
        // already keeps them as they are.
        afi2::AppendFieldsRectangle(*page);
        // A panel made where a freed one was must not inherit its frames.
        page->Design->ClearTempTexts(panel);
    }
}

void TAFI2VCLDocumentsEditor::panelRemoving(TAFI2PagePanel& panel)
{
    // FPanel is a plain pointer, so it has to be dropped while the panel still exists. The typed
    // text is not written in this case.
    if (FPanel == &panel)
        CancelEdit();
}

// Works by comparing the wanted state of each box with the one stored in the design, and repaints
// only panels where some box changed. Moving the mouse inside one box therefore paints nothing.
void TAFI2VCLDocumentsEditor::UpdateMouseFrames(std::optional<QPoint> point)
{
    for (int i = 0; i < PagePanelsCount(); ++i) {
        TAFI2PagePanel* panel = PagePanels(i);
        afi2::TAFI2PageDefinition* page = panel->PageDefinition();
        afi2::TAFI2FormulDesign* design = page ? page->Design : nullptr;
        if (!design)
            continue;
        std::vector<afi2::TAFI2BasicGraph*> under;
        const bool onPanel = point && panel->Visible && panel->Bounds.contains(*point);
        const QPoint at = onPanel ? panel->PixelsToDesign(*point - panel->Bounds.topLeft()) : QPoint();
        if (onPanel)
            afi2::GetElementsByPoint(*page, at, under, true);
        const afi2::TCorrectPositions* corrections = panel->corrections();
        bool changed = false;
        for (afi2::TAFI2Basic* b : page->Elements) {
            auto* frame = dynamic_cast<afi2::TAFI2FieldRectangle*>(b);
            // The temporary texts are looked up by element ID, so a box with ID 0 cannot carry a
            // frame.
            if (!frame || frame->ID() == 0)
                continue;
            // A box the correction set moved is framed where it is drawn.
            const afi2::TCorrectPositionElement* moved = corrections ? corrections->ForElement(frame->ID()) : nullptr;
            const QRect r = frame->GetRect(false);
            const bool over = moved ? onPanel && QRect(moved->Map(r.topLeft()), moved->Map(r.bottomRight())).contains(at)
                                    : std::find(under.begin(), under.end(), frame) != under.end();
            // The key includes the panel, so when one page design is shown on two panels only the
            // box really under the mouse is framed.
            const bool shown = design->GetTempTextForElement(frame->ID(), panel->FormulDataID(), panel) == kMouseFrame;
            if (over == shown)
                continue;
            design->SetTempTextForElement(frame->ID(), panel->FormulDataID(), panel, over ? kMouseFrame : QString());
            changed = true;
        }
        if (changed) {
            panel->Invalidate();
            widget()->update(panel->Bounds);
        }
    }
}

bool TAFI2VCLDocumentsEditor::eventFilter(QObject* watched, QEvent* e)
{
    // The base goes first: it handles dragging and may open an editor on a release. Its answer is
    // returned unchanged, as the frames never consume an event.
    const bool used = TAFI2VCLDocumentViewer::eventFilter(watched, e);
    if (watched != widget())
        return used;
    if (e->type() == QEvent::MouseMove) {
        if (const auto* m = static_cast<QMouseEvent*>(e); m->buttons() == Qt::NoButton && FEditorEnable)
            UpdateMouseFrames(m->position().toPoint());
    } else if (e->type() == QEvent::Leave) {
        UpdateMouseFrames(std::nullopt);
    }
    return used;
}

QRegion TAFI2VCLDocumentsEditor::ModifiedRegion() const
{
    QRegion region;
    afi2::TAFI2Formuls* set = Formuls();
    if (!set)
        return region;
    for (int i = 0; i < PagePanelsCount(); ++i) {
        TAFI2PagePanel* panel = PagePanels(i);
        afi2::TAFI2FormulData* doc = set->FormulDataByID(panel->FormulDataID());
        if (!doc)
            continue;
        const afi2::TAFI2DataList& values = doc->FieldDataList();
        for (int k = 0; k < values.Count(); ++k) {
            const afi2::TAFI2CustomFieldData* v = values.GetItems(k);
            if (!v || !v->Modified())
                continue;
            QRect r = panel->FieldRect(v->Symbol());
            // A group of squares shows through its squares.
            if (const afi2::TAFI2FieldDefinition* def = r.isEmpty() ? definitionOf(*panel, v->Symbol()) : nullptr)
                for (int n = 0; n < def->SubFieldCount(); ++n)
                    if (const afi2::TAFI2FieldDefinition* sub = def->GetSubField(n))
                        r |= panel->FieldRect(sub->Symbol());
            // Moved from panel to widget pixels and cut to the page, so nothing outside the panel
            // is repainted. For a group, r is the one rectangle around all its squares on this
            // panel.
            if (!r.isEmpty())
                region += r.translated(panel->Bounds.topLeft()).intersected(panel->Bounds);
        }
    }
    return region;
}

void TAFI2VCLDocumentsEditor::clearModified()
{
    // Clears the marks in every document of the set, not just the edited one, because OnCalculate
    // gets the whole set and may change values anywhere in it.
    if (afi2::TAFI2Formuls* set = Formuls())
        for (int i = 0; i < set->FormulDataCount(); ++i)
            set->FormulData(i)->ClearModified();
}

void TAFI2VCLDocumentsEditor::repaintModified()
{
    const QRegion region = ModifiedRegion();
    if (region.isEmpty())
        return;
    // A touched panel is invalidated as a whole, while the widget is asked to repaint only the
    // region.
    for (int i = 0; i < PagePanelsCount(); ++i)
        if (region.intersects(PagePanels(i)->Bounds))
            PagePanels(i)->Invalidate();
    widget()->update(region);
}

bool TAFI2VCLDocumentsEditor::commitCheckBox()
{
    // Each lookup depends on the one before; if any of them finds nothing, bits stays null and
    // nothing is written.
    afi2::TAFI2FormulData* doc = FPanel ? Formuls()->FormulDataByID(FPanel->FormulDataID()) : nullptr;
    afi2::TAFI2FieldDefinition* def = FPanel ? definitionOf(*FPanel, FSymbol) : nullptr;
    afi2::TAFI2FieldDefinition* main = def ? def->MainField() : nullptr;
    afi2::TAFI2CustomFieldData* bits = doc && main ? doc->FieldDataList().ItemBySymbol(main->Symbol()) : nullptr;
    if (!bits)
        return false;
    // Toggling one square keeps the others as they were drawn, also when the
    // host gave the group's marks only as its visible text.
    clearModified();
    if (bits->GetValue(0).toString().isEmpty())
        bits->SetValue(0, bits->GetValueVisible(0));
    bits->SetValue(main->IndexOfSubField(def->ID()) + 1, FEditor->Text());
    calculate(*bits);
    repaintModified();
    return true;
}

bool TAFI2VCLDocumentsEditor::CloseEdit()
{
    if (!FEditor || !FPanel)
        return true;
    // A square has already been written by commitCheckBox when it changed, so there is nothing
    // left to commit.
    if (dynamic_cast<TAFI2VCLCheckBoxEdit*>(FEditor)) {
        CancelEdit();
        return true;
    }
    afi2::TAFI2FormulData* doc = Formuls() ? Formuls()->FormulDataByID(FPanel->FormulDataID()) : nullptr;
    afi2::TAFI2CustomFieldData* value = doc ? doc->FieldDataList().ItemBySymbol(FSymbol) : nullptr;
    if (value) {
        QString text = FEditor->Text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Must precede the write: the marks found afterwards then belong to this commit and its
        // calculation alone, which is what repaintModified paints.
        clearModified();
        TCommitOptions options;
        options.EditingSystemSettings = EditingSystemSettings;
        if (auto* number = dynamic_cast<TAFI2VCLFloatEdit*>(FEditor))
            options.PlainEdit = number->StdEdit();
        CommitFieldText(*value, text, options);
        // The host may calculate on the change: whatever it changed repaints too.
        calculate(*value);
        repaintModified();
    }
    // Comes last because it clears FEditor, FPanel and FSymbol, which the steps above read.
    CancelEdit();
    return true;
}

bool TAFI2VCLDocumentsEditor::MoveToField(int step)
{
    if (!FPanel)
        return false;
    // Panel, field list and index are taken first, since CloseEdit clears FPanel and FSymbol.
    TAFI2PagePanel* panel = FPanel;
    const QStringList fields = panelFields(*panel);
    int i = int(fields.indexOf(FSymbol));
    if (!CloseEdit())
        return false;
    // Skips fields that cannot be edited and does not wrap around. With fields A, B, C and B
    // locked, a step of 1 from A tries index 1, then opens C at index 2; from C it runs out and
    // the viewer takes the focus. The step must not be 0, or the index would not advance.
    for (i += step; i >= 0 && i < fields.size(); i += step)
        if (CanEdit(*panel, fields[i]))
            return OpenEditField(panel, fields[i], false);
    setFocus();
    return false;
}

void TAFI2VCLDocumentsEditor::forgetEditor()
{
    FEditor = nullptr;
    FPanel = nullptr;
    FSymbol.clear();
}

void TAFI2VCLDocumentsEditor::CancelEdit()
{
    // The handlers stay: this may run inside one of them. A hidden editor
    // gets no keys until it goes.
    if (FEditor) {
        // Told while the members are still set, so the host can still ask for Editor() and
        // EditPanel().
        if (OnEditClose && FPanel)
            OnEditClose(*FPanel, FSymbol);
        FEditor->hide();
        FEditor->deleteLater();
    }
    // Before UpdateControlForEdit, which hides the host's control only when it finds no editor.
    forgetEditor();
    UpdateControlForEdit();
    widget()->update();
}

} // namespace orv::print
