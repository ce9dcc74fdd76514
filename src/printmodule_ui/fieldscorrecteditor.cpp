/*
 * Lets the user move and resize the printed fields of one form, keeping the results as a named set
 * of position corrections. The frame shows a private copy of the document and edits a working copy
 * of the correction set, so the caller's set changes only on saving. Picking a field, by a click
 * on the page or in the list, opens it in the page editor, whose callbacks make the frame refill
 * its boxes. Typed numbers go the other way: they create or change the field's correction, then
 * move the blinking marker. The document and the set must be given before the frame is
 * initialised.
 */
#include "printmodule_ui/fieldscorrecteditor.h"

#include "foundation/platform/userprompts.h"
#include "printdef/model/fieldcorrect.h"
#include "printdef/model/fielddefs.h"
#include "printdef/model/formuls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace orv::print {

namespace {

// Two blinking pairs: lime with green for a field still at its original place, aqua with blue for
// a corrected one.
const QColor kLime(0, 255, 0), kGreen(0, 128, 0), kAqua(0, 255, 255), kBlue(0, 0, 255);

// A see-through mark: the box's print stays readable under it.
class FieldMark : public QWidget {
public:
    using QWidget::QWidget;
    // Also serves as the blink state: the timer reads it to choose the next colour.
    QColor Color = kLime;

protected:
    // The fill is at 110 of 255 opacity; the two pixel frame is drawn one pixel inside so that the
    // widget's edge does not cut it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QColor fill = Color;
        fill.setAlpha(110);
        p.fillRect(rect(), fill);
        p.setPen(QPen(Color, 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

// Builds an independent set holding just the one document, with its own definition and values.
// Returns null when the document or its definition is missing, or when the definition cannot be
// loaded again.
std::unique_ptr<afi2::TAFI2Formuls> CopyOfDocument(afi2::TAFI2Formuls& source, const QString& formulDataID)
{
    afi2::TAFI2FormulData* doc = source.FormulDataByID(formulDataID);
    afi2::TAFI2FormulDefinition* def = doc ? doc->FormulDefinition() : nullptr;
    if (!def)
        return nullptr;
    auto copy = std::make_unique<afi2::TAFI2Formuls>();
    // The definition is read again from the text it was loaded from.
    copy->OnGetFormulDefinition = [&source](const QString& symbol, const QString& version) -> afi2::TAFI2FormulDefinition* {
        // Runs while the copy loads its data and needs the definition. A definition that kept no
        // source text cannot be rebuilt, so null is answered.
        const afi2::TAFI2FormulDefinition* found = source.FormulDefinitionBySymbol(symbol, version);
        if (!found || found->LoadedXML().isEmpty())
            return nullptr;
        QString text = found->LoadedXML();
        // A bare fragment gets an XML header and a root element around it; text that already
        // begins with either is passed on as it is.
        if (!text.trimmed().startsWith(u"<?xml") && !text.trimmed().startsWith(u"<root", Qt::CaseInsensitive))
            text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UNICODE\"?><root>") + text + QStringLiteral("</root>");
        // Held by a unique pointer until it proves usable, so a failed load frees it; on success
        // ownership passes to the caller.
        auto made = std::make_unique<afi2::TAFI2FormulDefinition>();
        if (!made->LoadFromStrings(text) || !made->FormulDesign())
            return nullptr;
        return made.release();
    };
    copy->LoadFromStrings(afi2::NewDocumentDataXml(formulDataID, def->Symbol(), def->Version(), {}, {}, {}, {}));
    // The callback refers to the source by reference, so it is dropped once loading is over and
    // cannot outlive that document.
    copy->OnGetFormulDefinition = nullptr;
    afi2::TAFI2FormulData* mine = copy->FormulDataByID(formulDataID);
    if (!mine || !mine->FormulDefinition())
        return nullptr;
    // The values as the host handed them over: value, shown text and look.
    const afi2::TAFI2DataList& values = doc->FieldDataList();
    // Fields are paired by symbol, not by index; one the copy does not have is skipped.
    for (int i = 0; i < values.Count(); ++i) {
        afi2::TAFI2CustomFieldData* from = values.GetItems(i);
        afi2::TAFI2CustomFieldData* to = from ? mine->FieldDataList().ItemBySymbol(from->Symbol()) : nullptr;
        if (!to)
            continue;
        to->SetValue(0, from->GetValue(0));
        // The shown text is copied only when the source marks it as set separately. Otherwise the
        // copy is left to work out its own.
        if (from->State() & afi2::ds_SetValueVisible)
            to->SetValueVisible(0, from->GetValueVisible(0));
        to->ParamForFieldData = from->ParamForFieldData;
    }
    // Filling in the values is not an edit by the user, so the copy starts unmodified.
    mine->ClearModified();
    return copy;
}

// --- the pages with the picked field ------------------------------------------------------------

TAFI2VCLFieldsCorrectPositionEditor::TAFI2VCLFieldsCorrectPositionEditor(QWidget* parent)
    : TAFI2VCLDocumentsEditor(parent)
{
    // A child of the pages canvas, so its geometry is in canvas pixels.
    FMarker = new FieldMark(widget());
    // Clicks go through to the pages: another field may be picked there.
    FMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    FMarker->hide();
    FBlinkTimer = new QTimer(this);
    FBlinkTimer->setInterval(1000);
    // Each second swaps the colour within its pair, so lime becomes green and then lime again. The
    // pair itself, which tells whether the field is corrected, is left to the positioning code.
    connect(FBlinkTimer, &QTimer::timeout, this, [this] {
        const QColor c = MarkerColor();
        setMarkerColor(c == kLime ? kGreen : c == kGreen ? kLime : c == kAqua ? kBlue : c == kBlue ? kAqua : c);
    });
    OnPaintPanel = [this](QPainter& p, const TAFI2PagePanel& panel) { paintMarks(p, panel); };
}

TAFI2VCLFieldsCorrectPositionEditor::~TAFI2VCLFieldsCorrectPositionEditor()
{
    // The paint callback goes first, so that nothing draws from the set while it is being
    // released.
    OnPaintPanel = nullptr;
    SetFieldsCorrect(nullptr);
}

// Shares ownership of the set through its reference count; null detaches the present one.
void TAFI2VCLFieldsCorrectPositionEditor::SetFieldsCorrect(afi2::TAFI2CustomFieldsCorrect* set)
{
    if (set == FFieldsCorrect)
        return;
    // The new set is referenced before the old one is released, so a set kept alive through the
    // old one would survive the exchange.
    if (set)
        set->_AddRef();
    if (FFieldsCorrect)
        afi2::ReleaseAFI2Object(FFieldsCorrect, true);
    FFieldsCorrect = set;
    widget()->update();
}

// Finds the correction of the open field. With `create`, a missing one is added starting from the
// original rectangle, so a new correction moves nothing by itself. Null when there is no set, no
// open field, or nothing found and none could be added.
afi2::TAFI2CustomFieldCorrect* TAFI2VCLFieldsCorrectPositionEditor::GetFieldCorrect(bool create)
{
    if (!FFieldsCorrect || FEditField.isEmpty())
        return nullptr;
    afi2::TAFI2CustomFieldCorrect* c = FFieldsCorrect->FieldCorrectByFieldSymbol(FEditField);
    if (!c && create) {
        c = new afi2::TAFI2FieldCorrect;
        c->FieldSymbol = FEditField;
        c->RectNew = OriginalRect();
        // A negative index means the set refused the object, so it is still ours to delete.
        if (FFieldsCorrect->Add(c) < 0) {
            delete c;
            return nullptr;
        }
    }
    return c;
}

// A field can be corrected on a page only where its design gives it a non-empty rectangle.
bool TAFI2VCLFieldsCorrectPositionEditor::CanEdit(TAFI2PagePanel& panel, const QString& symbol) const
{
    return !panel.FieldDesignRect(symbol).isEmpty();
}

// Without a panel, the first page that shows the field is taken. The previous field is closed
// before the new one is checked, so a failed call leaves no field open.
bool TAFI2VCLFieldsCorrectPositionEditor::OpenEditField(TAFI2PagePanel* panel, const QString& symbol, bool,
                                                        QPoint)
{
    if (!panel)
        for (int i = 0; i < PagePanelsCount() && !panel; ++i)
            if (CanEdit(*PagePanels(i), symbol))
                panel = PagePanels(i);
    CloseEdit();
    if (!EditorEnable() || !panel || !CanEdit(*panel, symbol)) {
        FEditField.clear();
        return false;
    }
    FEditField = symbol;
    FEditPanel = panel;
    UpdateEditorPosition();
    FBlinkTimer->start();
    if (OnEditOpen)
        OnEditOpen(*panel, symbol);
    return true;
}

// The state is cleared before the callback runs, so a listener that asks for the open field
// already finds none. The callback is skipped when nothing was open.
bool TAFI2VCLFieldsCorrectPositionEditor::CloseEdit()
{
    TAFI2PagePanel* panel = FEditPanel;
    const QString symbol = FEditField;
    FEditField.clear();
    FEditPanel = nullptr;
    FBlinkTimer->stop();
    FMarker->hide();
    if (panel && !symbol.isEmpty() && OnEditClose)
        OnEditClose(*panel, symbol);
    RepaintMarks();
    return true;
}

QRect TAFI2VCLFieldsCorrectPositionEditor::OriginalRect() const
{
    return FEditPanel ? FEditPanel->FieldDesignRect(FEditField) : QRect();
}

// The corrected rectangle if the set has one for the open field, otherwise the original, both in
// design units.
QRect TAFI2VCLFieldsCorrectPositionEditor::EditRect() const
{
    const afi2::TAFI2CustomFieldCorrect* c =
        FFieldsCorrect && !FEditField.isEmpty() ? FFieldsCorrect->FieldCorrectByFieldSymbol(FEditField) : nullptr;
    return c ? c->RectNew : OriginalRect();
}

QColor TAFI2VCLFieldsCorrectPositionEditor::MarkerColor() const { return static_cast<FieldMark*>(FMarker)->Color; }

void TAFI2VCLFieldsCorrectPositionEditor::setMarkerColor(const QColor& c)
{
    static_cast<FieldMark*>(FMarker)->Color = c;
    FMarker->update();
}

// Must follow each change of the open field's correction. Lime is chosen when the rectangle equals
// the original, so typing the old numbers back also turns the marker green again.
void TAFI2VCLFieldsCorrectPositionEditor::UpdateEditorPosition()
{
    if (!FEditPanel || FEditField.isEmpty())
        return;
    const QRect r = EditRect();
    setMarkerColor(r == OriginalRect() ? kLime : kAqua);
    // The conversion gives pixels within the page; the page's own corner is added to reach canvas
    // pixels.
    FMarker->setGeometry(FEditPanel->DesignToPixels(r).translated(FEditPanel->Bounds.topLeft()));
    FMarker->show();
    FMarker->raise();
}

void TAFI2VCLFieldsCorrectPositionEditor::RepaintMarks() { widget()->update(); }

// Closing here keeps the editor from holding a pointer to a page that is about to go.
void TAFI2VCLFieldsCorrectPositionEditor::panelRemoving(TAFI2PagePanel& panel)
{
    TAFI2VCLDocumentsEditor::panelRemoving(panel);
    if (FEditPanel == &panel)
        CloseEdit();
}

// Draws every correction that belongs to a field of this page, not just the open one. Corrections
// for fields the page lacks, and empty rectangles, are passed over.
void TAFI2VCLFieldsCorrectPositionEditor::paintMarks(QPainter& p, const TAFI2PagePanel& panel) const
{
    if (!FFieldsCorrect)
        return;
    for (int i = 0; i < FFieldsCorrect->Count(); ++i) {
        const afi2::TAFI2CustomFieldCorrect* c = FFieldsCorrect->GetFieldCorrect(i);
        if (panel.FieldDesignRect(c->FieldSymbol).isEmpty() || c->RectNew.isEmpty())
            continue;
        const QRect r = panel.DesignToPixels(c->RectNew).translated(panel.Bounds.topLeft());
        // White paper turns aqua, the print stays dark.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(r, kAqua);
        // Back to normal painting, or the blue outline would be blended with the print beneath it.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(kBlue, 1));
        // A one pixel outline reaches one pixel past the rectangle's width and height, hence the
        // smaller rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// --- the frame ----------------------------------------------------------------------------------

QString TAFI2VCLCustomFieldsCorrectFrame::FieldCaption(const QString& displaySymbol, const QString& symbol)
{
    // For example, "Name" with symbol "P_7" gives "Name (P_7)", while "Name" with symbol "P7"
    // gives just "Name". An empty display symbol falls back to the symbol.
    if (displaySymbol.isEmpty())
        return symbol;
    if (displaySymbol != symbol && symbol.contains(u'_'))
        return QStringLiteral("%1 (%2)").arg(displaySymbol, symbol);
    return displaySymbol;
}

TAFI2VCLCustomFieldsCorrectFrame::TAFI2VCLCustomFieldsCorrectFrame(QWidget* parent) : QWidget(parent)
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    FieldsCorrectPositionEditor = new TAFI2VCLFieldsCorrectPositionEditor;
    top->addWidget(FieldsCorrectPositionEditor, 1);
    // The steps scroll when the window is low; the two buttons stay.
    auto* column = new QVBoxLayout;
    top->addLayout(column);
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedWidth(250);
    column->addWidget(scroller, 1);
    auto* p_Right = new QWidget;
    scroller->setWidget(p_Right);
    auto* side = new QVBoxLayout(p_Right);
    l_FormulName = new QLabel(QStringLiteral("Korekta dla:"));
    l_FormulName->setWordWrap(true);
    side->addWidget(l_FormulName);
    auto hint = [&](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #404040; font-size: 8pt"));
        side->addWidget(l);
    };
    hint("1. Nadaj własną, unikalną nazwę korekty, która zostanie zapamiętana\nna liście dostępnych korekt dla "
         "wybranego formularza.");
    // The buddy link makes the letter after & in the caption move the focus to the control.
    auto labelled = [&](const QString& caption, QWidget* control) {
        auto* l = new QLabel(caption);
        l->setBuddy(control);
        side->addWidget(l);
        side->addWidget(control);
    };
    e_CorrectName = new QLineEdit;
    labelled(QStringLiteral("&Nazwa korekty:"), e_CorrectName);
    hint("2. Wybierz pole formularza, którego pozycja będzie korygowana.\nWyboru można dokonać także klikając na "
         "rysunku formularza.\nWybrane pole będzie zaznaczone kolorem zielonym,\na po skorygowaniu będzie widoczne "
         "na niebiesko.");
    cb_FieldCaption = new QComboBox;
    labelled(QStringLiteral("&Pole formularza:"), cb_FieldCaption);
    hint("3. Skoryguj pozycję i/lub wielkość pola formularza.\nWszystkie pola skorygowane będą wyświetlane jako "
         "niebieskie prostokąty.\n\nNastępnie wybierz kolejne pole do skorygowania lub zapisz korektę.");
    auto* grid = new QGridLayout;
    // Boxes count tenths of a millimetre, while design units are ten times finer. One click of an
    // arrow moves by 5, which is half a millimetre.
    auto spin = [&](int row, const QString& caption, int minimum) {
        auto* s = new QSpinBox;
        s->setRange(minimum, 99999);
        s->setSingleStep(5);
        auto* l = new QLabel(caption);
        l->setBuddy(s);
        grid->addWidget(l, row, 0);
        grid->addWidget(s, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("0,1 mm")), row, 2);
        return s;
    };
    grid->addWidget(new QLabel(QStringLiteral("Pozycja pola:")), 0, 0, 1, 3);
    e_LeftPosition = spin(1, QStringLiteral("&X"), -99999);
    e_TopPosition = spin(2, QStringLiteral("&Y"), -99999);
    grid->addWidget(new QLabel(QStringLiteral("Wielkość pola:")), 3, 0, 1, 3);
    // A size of at least one tenth: a reversed rectangle would print nothing.
    e_Width = spin(4, QStringLiteral("&Szerokość"), 1);
    e_Height = spin(5, QStringLiteral("&Wysokość"), 1);
    side->addLayout(grid);
    b_Restore = new QPushButton(QStringLiteral("Przywróć &oryginalne parametry"));
    b_FieldOK = new QPushButton(QStringLiteral("O&K"));
    side->addWidget(b_Restore);
    side->addWidget(b_FieldOK);
    side->addStretch();
    hint("4. Zapisz korektę lub anuluj.");
    auto* buttons = new QHBoxLayout;
    b_ok = new QPushButton(QStringLiteral("Zapamiętaj"));
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"));
    buttons->addWidget(b_ok);
    buttons->addWidget(b_Cancel);
    column->addLayout(buttons);

    // Started again by each typed value, so the marks of all fields are repainted once, half a
    // second after the last change.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { FieldsCorrectPositionEditor->RepaintMarks(); });

    TAFI2VCLFieldsCorrectPositionEditor* ed = FieldsCorrectPositionEditor;
    ed->Scale = -1;
    // Opening and closing both end in the same refresh, so a click on the page and a choice in the
    // list leave the controls in the same state.
    ed->OnEditOpen = [this](TAFI2PagePanel&, const QString&) { UpdateFrame(); };
    ed->OnEditClose = [this](TAFI2PagePanel&, const QString&) { UpdateFrame(); };
    // This signal comes from the user's choice only, not from setting the index in code. The
    // symbol sits in the item's data because the visible caption may differ from it.
    connect(cb_FieldCaption, &QComboBox::activated, this, [this](int index) {
        if (IsUpdateFrame)
            return;
        TAFI2VCLFieldsCorrectPositionEditor* e = FieldsCorrectPositionEditor;
        if (e->OpenEditField(nullptr, cb_FieldCaption->itemData(index).toString(), false))
            e->ScrollIntoView(e->Marker()->geometry());
        // Needed when opening fails with no field open before: no callback comes then, and the
        // list would keep showing the rejected choice.
        UpdateFrame();
    });
    // This signal also fires when code sets a value, which is why the handler checks the update
    // flag.
    for (QSpinBox* s : {e_LeftPosition, e_TopPosition, e_Width, e_Height})
        connect(s, &QSpinBox::valueChanged, this, [this] { positionTyped(); });
    connect(e_CorrectName, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!IsUpdateFrame && Working()) {
            Working()->Title = t;
            Modified = true;
        }
    });
    // Removing the correction is what restores the field: the rectangle then falls back to the
    // original, the marker turns lime and the boxes refill. With no correction there is nothing to
    // do.
    connect(b_Restore, &QPushButton::clicked, this, [this] {
        TAFI2VCLFieldsCorrectPositionEditor* e = FieldsCorrectPositionEditor;
        afi2::TAFI2CustomFieldCorrect* c = e->GetFieldCorrect(false);
        if (!c)
            return;
        e->FieldsCorrect()->RemoveFieldCorect(c);
        Modified = true;
        e->UpdateEditorPosition();
        e->RepaintMarks();
        UpdateFrame();
    });
    connect(b_FieldOK, &QPushButton::clicked, this, [this] { FieldsCorrectPositionEditor->CloseEdit(); });
}

TAFI2VCLCustomFieldsCorrectFrame::~TAFI2VCLCustomFieldsCorrectFrame()
{
    // The pages go before the set they draw.
    FieldsCorrectPositionEditor->SetFormuls(nullptr);
    // The editor is a child widget, destroyed after this body has run, so its callbacks must not
    // reach back into the frame by then.
    FieldsCorrectPositionEditor->OnEditOpen = nullptr;
    FieldsCorrectPositionEditor->OnEditClose = nullptr;
    if (FTarget)
        afi2::ReleaseAFI2Object(FTarget, true);
}

// Call before initialising the frame. The pages are detached first because replacing the copy
// frees the one they show.
void TAFI2VCLCustomFieldsCorrectFrame::SetDocument(afi2::TAFI2Formuls* formuls, const QString& formulDataID)
{
    FieldsCorrectPositionEditor->SetFormuls(nullptr);
    FFormuls = formuls ? CopyOfDocument(*formuls, formulDataID) : nullptr;
    FFormulDataID = formulDataID;
    // Every page of that one document.
    FieldsCorrectPositionEditor->PagesSpecification = u'"' + formulDataID + u'"';
    FieldsCorrectPositionEditor->SetFormuls(FFormuls.get());
}

// Keeps a reference to the caller's set as the target for saving, and gives the editor a separate
// working set. Cancelling therefore needs no undo. Null clears both.
void TAFI2VCLCustomFieldsCorrectFrame::SetFieldsCorrect(afi2::TAFI2CustomFieldsCorrect* set)
{
    if (set)
        set->_AddRef();
    if (FTarget)
        afi2::ReleaseAFI2Object(FTarget, true);
    FTarget = set;
    afi2::TAFI2FieldsCorrect* work = nullptr;
    if (set) {
        work = new afi2::TAFI2FieldsCorrect;
        set->AssignTo(*work);
        work->Design = set->Design;
    }
    FieldsCorrectPositionEditor->SetFieldsCorrect(work);
    IsUpdateFrame = true;
    e_CorrectName->setText(set ? set->Title : QString());
    IsUpdateFrame = false;
    Modified = false;
}

// Lists only fields with at least one graphic element, since the others have no place on the page.
// Any missing link from document to definitions leaves the list empty.
void TAFI2VCLCustomFieldsCorrectFrame::fillFieldList()
{
    cb_FieldCaption->clear();
    afi2::TAFI2Formuls* set = FieldsCorrectPositionEditor->Formuls();
    afi2::TAFI2FormulData* doc = set ? set->FormulDataByID(FFormulDataID) : nullptr;
    afi2::TAFI2FormulDesign* design = doc ? doc->FormulDesign() : nullptr;
    afi2::TAFI2DataFieldsDefinitions* fields = design ? design->FieldsDefinitions() : nullptr;
    for (int i = 0; fields && i < fields->Count(); ++i) {
        const afi2::TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
        if (f->GraphicElementCount() > 0)
            cb_FieldCaption->addItem(FieldCaption(f->DisplaySymbol(), f->Symbol()), f->Symbol());
    }
    // A combo box selects its first item as it is filled; no field is open yet, so the choice is
    // cleared.
    cb_FieldCaption->setCurrentIndex(-1);
}

// Comes after the document is set: the field list and the caption are both read from the copy the
// editor shows.
void TAFI2VCLCustomFieldsCorrectFrame::Init()
{
    fillFieldList();
    FieldsCorrectPositionEditor->UpdatePanels();
    FieldsCorrectPositionEditor->UpdatePanelsPosition();
    afi2::TAFI2Formuls* set = FieldsCorrectPositionEditor->Formuls();
    afi2::TAFI2FormulData* doc = set ? set->FormulDataByID(FFormulDataID) : nullptr;
    if (doc && doc->FormulDefinition())
        l_FormulName->setText(QStringLiteral("Korekta pól formularza:\n") + doc->FormulDefinition()->ShortCaption());
    UpdateFrame();
}

// Brings the controls in line with the editor. The flag stops the values set here from being taken
// as typed ones, which would create a correction merely by opening a field.
void TAFI2VCLCustomFieldsCorrectFrame::UpdateFrame()
{
    if (IsUpdateFrame)
        return;
    IsUpdateFrame = true;
    TAFI2VCLFieldsCorrectPositionEditor* e = FieldsCorrectPositionEditor;
    const bool open = !e->EditField().isEmpty() && !e->OriginalRect().isEmpty();
    for (QSpinBox* s : {e_LeftPosition, e_TopPosition, e_Width, e_Height})
        s->setEnabled(open);
    b_Restore->setEnabled(open);
    b_FieldOK->setEnabled(open);
    if (open) {
        cb_FieldCaption->setCurrentIndex(cb_FieldCaption->findData(e->EditField()));
        const QRect r = e->EditRect();
        e_LeftPosition->setValue(r.left() / 10);
        e_TopPosition->setValue(r.top() / 10);
        // The last corner counts as part of the rectangle, hence the added 1: left 500 and right
        // 790 give 290 / 10 + 1 = 30. Division drops a remainder, so left 1234 shows as 123.
        e_Width->setValue((r.right() - r.left()) / 10 + 1);
        e_Height->setValue((r.bottom() - r.top()) / 10 + 1);
    } else {
        cb_FieldCaption->setCurrentIndex(-1);
        for (QSpinBox* s : {e_LeftPosition, e_TopPosition})
            s->setValue(0);
        for (QSpinBox* s : {e_Width, e_Height})
            s->setValue(s->minimum());
    }
    IsUpdateFrame = false;
}

// Creates the correction on the first change of a value. All four sides are written from the
// boxes, whichever one was changed.
void TAFI2VCLCustomFieldsCorrectFrame::positionTyped()
{
    if (IsUpdateFrame)
        return;
    TAFI2VCLFieldsCorrectPositionEditor* e = FieldsCorrectPositionEditor;
    afi2::TAFI2CustomFieldCorrect* c = e->GetFieldCorrect(true);
    if (!c)
        return;
    const int x = e_LeftPosition->value(), y = e_TopPosition->value();
    // The inverse of the refill: X 50 and width 30 give left 500 and right (50 + 30 - 1) * 10 =
    // 790. Width 1 puts both sides at the same coordinate, still a valid rectangle.
    c->RectNew = QRect(QPoint(x * 10, y * 10),
                       QPoint((x + e_Width->value() - 1) * 10, (y + e_Height->value() - 1) * 10));
    e->UpdateEditorPosition();
    Timer1->start();
    Modified = true;
}

// The only place where the caller's set is changed. The callback runs after the copying, so it
// sees the new values.
void TAFI2VCLCustomFieldsCorrectFrame::Save()
{
    if (FTarget && Working()) {
        Working()->AssignTo(*FTarget);
        FTarget->Title = e_CorrectName->text();
    }
    if (OnSaveCorrect)
        OnSaveCorrect();
    Modified = false;
}

// True when the frame may close: nothing was changed, or the user agrees to drop the changes. The
// second button is the default, so a hasty Enter keeps the edits.
bool TAFI2VCLCustomFieldsCorrectFrame::CloseQuery()
{
    return !Modified || AppMessageBoxCaption(QStringLiteral("Czy anulować naniesione zmiany?"),
                                             QStringLiteral("UWAGA!"),
                                             mb::YesNo | mb::IconQuestion | mb::DefButton2) == id::Yes;
}

// --- the window ---------------------------------------------------------------------------------

TFieldsCorrectPositionForm::TFieldsCorrectPositionForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Korekcja pozycji pól formularza"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FFrame = new TAFI2VCLCustomFieldsCorrectFrame(this);
    FFrame->setMinimumSize(600, 478);
    layout->addWidget(FFrame);
    resize(702, 478);
    // Saving comes before accepting, so the caller finds the set already updated when the dialog
    // returns.
    connect(FFrame->b_ok, &QPushButton::clicked, this, [this] {
        FFrame->Save();
        accept();
    });
    connect(FFrame->b_Cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Accepting, cancelling, Escape and the window's close button all pass through here, so one check
// covers them. Only results other than acceptance ask, and a refusal leaves the dialog open.
void TFieldsCorrectPositionForm::done(int result)
{
    if (result != Accepted && !FFrame->CloseQuery())
        return;
    QDialog::done(result);
}

} // namespace orv::print
