/*
 * Keeps a loaded print design in memory: pages, figures, attributes, field definitions and
 * correction sets, with look-ups among them by ID or position. Loading passes each child object to
 * callbacks that sort it by class into its list and take a reference; Clear and the destructors
 * give those references back. Clone pages share the elements of their source page under references
 * of their own. Correction sets are seen as one sequence, the design's own first and then the
 * matching ones from the global list.
 */
#include "printdef/model/design.h"

#include "printdef/elements/elements.h"

namespace orv::afi2 {

bool TAFI2PageDefinition::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    LoadPageChildren(*this, parser, node);
    return true;
}

// Gives back the one reference this page holds on each element. For a clone, FSource is destroyed
// before this body runs, so the list relies on its own references and not on the source page.
TAFI2PageDefinition::~TAFI2PageDefinition()
{
    for (auto it = Elements.rbegin(); it != Elements.rend(); ++it)
        ReleaseAFI2Object(*it, true);
}

// The numbers compared here are those given to the keys in RegisterDesignClasses, and 0 means a
// symbol unknown to the class. A known key with too few values still answers true and changes
// nothing.
bool TAFI2PageDefinition::AddParamValues(const QString& symbol, const TVariants& values)
{
    const int id = AFI2DesignRegister().ValueIDByName(ClassRef(), symbol);
    if (id == 0)
        return false;
    // Margins: left, top, right, bottom; the numbers not given stay.
    auto margins = [&values](QRect& r) {
        // Starting from the present edges makes a short list a partial change: margins 10, 20, 30,
        // 40 given the values 5, 6 become 5, 6, 30, 40.
        int side[4] = {r.left(), r.top(), r.right(), r.bottom()};
        for (int i = 0; i < 4 && i < values.size(); ++i)
            side[i] = values[i].toInt();
        // The two-point constructor keeps right and bottom exactly as given; the one taking width
        // and height would make right equal to left + width - 1.
        r = QRect(QPoint(side[0], side[1]), QPoint(side[2], side[3]));
    };
    // Unlike the margins, the page rectangle is taken only when all four numbers are there.
    if (id == 4 && values.size() >= 4)
        FPageRect = QRect(QPoint(values[0].toInt(), values[1].toInt()), QPoint(values[2].toInt(), values[3].toInt()));
    else if (id == 3 && !values.isEmpty())
        FCloneMax = values[0].toInt();
    else if (id == 1)
        margins(FDefaultPrintMargins);
    else if (id == 2) {
        margins(FDefaultPrintMarginsForDualMode);
        // The flag lets a caller tell margins given as zeros from margins not given; a key without
        // values does not set it.
        FHasDualModeMargins = FHasDualModeMargins || !values.isEmpty();
    } else if (id == 5 && !values.isEmpty())
        FDefaultPrintRotateAngle = values[0].toInt();
    else if (id == 6 && !values.isEmpty())
        FDefaultPrintRotateAngleForDualMode = values[0].toInt();
    return true;
}

// Within a destructor the virtual call resolves to this class's own Clear, even when the object is
// of a derived class.
TAFI2FormulDesign::~TAFI2FormulDesign() { Clear(); }

TAFI2Basic* TAFI2FormulDesign::AttributeByID(int id) const
{
    for (TAFI2Basic* a : Attributes)
        if (auto* i = dynamic_cast<TAFI2IDBasic*>(a); i && i->ID() == id)
            return a;
    return nullptr;
}

// Releases each list from its end and then empties it, so the design can be loaded again.
// CurrentAttributes is only emptied; the references are given back through Attributes.
void TAFI2FormulDesign::Clear()
{
    for (auto it = Attributes.rbegin(); it != Attributes.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    Attributes.clear();
    CurrentAttributes.clear();
    for (auto it = FPageDefsList.rbegin(); it != FPageDefsList.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    FPageDefsList.clear();
    for (auto it = Figures.rbegin(); it != Figures.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    Figures.clear();
    // The member is set to null before the release, so nothing that runs during it can reach the
    // old definitions through this design.
    if (FFieldsDefinitions)
        ReleaseAFI2Object(std::exchange(FFieldsDefinitions, nullptr), true);
    FieldsCorrects.Clear();
    ErrorsList().clear();
}

bool TAFI2FormulDesign::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    // The first callback sorts an object into its place and answers true once it is kept; false
    // means that the design has no place for that class.
    LoadChildren(
        *this, parser, node, AFI2DesignRegister(),
        [this](TAFI2Basic* obj, const TXmlNode*) {
            if (auto* f = dynamic_cast<TAFI2DataFieldsDefinitions*>(obj)) {
                // A repeated section is reported, but the later one wins: the earlier one is
                // released before the pointer is overwritten.
                if (FFieldsDefinitions) {
                    AddErr(QStringLiteral("Zdublowana sekcja FIELDSDEF"));
                    ReleaseAFI2Object(FFieldsDefinitions, true);
                }
                f->_AddRef();
                FFieldsDefinitions = f;
                return true;
            }
            // No _AddRef is needed in this branch, since FieldsCorrects.Add takes the reference
            // itself.
            if (auto* fsc = dynamic_cast<TAFI2CustomFieldsCorrect*>(obj)) {
                FieldsCorrects.Add(fsc);
                return true;
            }
            // This test must come before the one for pages: a figure is also a TAFI2PageDefinition
            // and would otherwise end up in the page list.
            if (auto* fig = dynamic_cast<TAFI2FigureDefinition*>(obj)) {
                fig->_AddRef();
                Figures.push_back(fig);
                RegisterID(fig->ID());
                return true;
            }
            if (auto* p = dynamic_cast<TAFI2PageDefinition*>(obj)) {
                p->_AddRef();
                FPageDefsList.push_back(p);
                RegisterID(p->ID());
                return true;
            }
            return false;
        },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Niewłaściwe miejsce elementu %1.").arg(n->name)); },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Nieznany element %1.").arg(n->name)); },
        [this](TAFI2Basic* obj) {
            // Figures pass this test too and get the link. A correction set reports its loading
            // errors through Design and by default takes its form symbol and version from it.
            if (auto* p = dynamic_cast<TAFI2PageDefinition*>(obj))
                p->Design = this;
            else if (auto* fsc = dynamic_cast<TAFI2CustomFieldsCorrect*>(obj))
                fsc->Design = this;
        });
    return true;
}

TAFI2PageDefinition* TAFI2FormulDesign::FigureByID(int id) const
{
    for (TAFI2PageDefinition* f : Figures)
        if (f->ID() == id)
            return f;
    return nullptr;
}

TAFI2PageDefinition* TAFI2FormulDesign::PageDefByID(int id) const
{
    for (TAFI2PageDefinition* p : FPageDefsList)
        if (p->ID() == id)
            return p;
    return nullptr;
}

void TAFI2ClonePageDefinition::SetSourcePageDefinition(TAFI2PageDefinition* source)
{
    // One step is enough to reach a real page, because every source set through this method has
    // already been resolved this way.
    if (auto* clone = dynamic_cast<TAFI2ClonePageDefinition*>(source))
        source = clone->SourcePageDefinition();
    for (auto it = Elements.rbegin(); it != Elements.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    Elements.clear();
    FSource.reset(source);
    // A null source leaves a clone without elements, while Design and the page rectangle keep
    // their former values.
    if (!source)
        return;
    Design = source->Design;
    // Of the page's own values only the rectangle is copied; the clone's margins, angles and
    // CloneMax stay as they were.
    SetPageRect(source->PageRect());
    // The list is copied once, so elements added to the source later do not appear in the clone.
    // Each shared element gets a further reference, which lets either page go first.
    for (TAFI2Basic* e : source->Elements) {
        SafeAddRef(e);
        Elements.push_back(e);
    }
}

int TAFI2FormulDesign::PageDefIndex(const TAFI2PageDefinition* page) const
{
    for (size_t i = 0; i < FPageDefsList.size(); ++i)
        if (FPageDefsList[i] == page)
            return static_cast<int>(i);
    return -1;
}

// Counts by the ID of the real page. A clone is never the source of another clone, so a clone's
// own ID finds nothing.
int TAFI2FormulDesign::ClonePageDefCount(int sourceID) const
{
    int n = 0;
    for (const TAFI2PageDefinition* p : FPageDefsList)
        if (auto* c = dynamic_cast<const TAFI2ClonePageDefinition*>(p);
            c && c->SourcePageDefinition() && c->SourcePageDefinition()->ID() == sourceID)
            ++n;
    return n;
}

// Cloning a clone works on its source page, so the limit is read from the real page and counts all
// its clones together.
int TAFI2FormulDesign::ClonePageDefinition(int sourceID, int cloneID, int index)
{
    TAFI2PageDefinition* source = PageDefByID(sourceID);
    if (auto* c = dynamic_cast<TAFI2ClonePageDefinition*>(source))
        source = c->SourcePageDefinition();
    // CloneMax 0, the default, forbids cloning, a negative value sets no limit and a positive one
    // is the limit: with CloneMax 2 and two clones in the list, the answer is 0.
    if (!source || source->CloneMax() == 0)
        return 0;
    if (source->CloneMax() > 0 && ClonePageDefCount(source->ID()) >= source->CloneMax())
        return 0;
    auto* clone = new TAFI2ClonePageDefinition;
    clone->SetSourcePageDefinition(source);
    // A cloneID other than 0 is used as given, with no look-up for an existing holder, so the
    // caller has to pass a free one.
    clone->SetID(cloneID != 0 ? cloneID : NewID());
    RegisterID(clone->ID());
    clone->_AddRef();
    // An index at or past the end also appends: with three pages, 1 makes the clone the second
    // page, while 3 and -1 both put it last.
    if (index < 0 || index >= static_cast<int>(FPageDefsList.size()))
        FPageDefsList.push_back(clone);
    else
        FPageDefsList.insert(FPageDefsList.begin() + index, clone);
    return clone->ID();
}

bool TAFI2FormulDesign::DeletePageDefinition(int id)
{
    for (auto it = FPageDefsList.begin(); it != FPageDefsList.end(); ++it)
        if ((*it)->ID() == id) {
            // The pointer is saved first because erase invalidates the iterator; the loop must not
            // go on after it either. Clones of the page stay in the list with the elements they
            // hold.
            TAFI2PageDefinition* p = *it;
            FPageDefsList.erase(it);
            ReleaseAFI2Object(p, true);
            return true;
        }
    return false;
}

// Answers 0 when nothing has an ID. Elements shared with clones are visited more than once, which
// does not change a maximum.
int TAFI2FormulDesign::ComputeMaxID() const
{
    // Pages, figures, their elements, attributes and field definitions
    // share one range of IDs.
    int m = 0;
    auto idOf = [&m](const TAFI2Basic* b) {
        if (auto* o = dynamic_cast<const TAFI2IDBasic*>(b))
            m = std::max(m, o->ID());
    };
    for (const auto* list : {&FPageDefsList, &Figures})
        for (const TAFI2PageDefinition* p : *list) {
            idOf(p);
            for (const TAFI2Basic* e : p->Elements)
                idOf(e);
        }
    for (const TAFI2Basic* a : Attributes)
        idOf(a);
    if (FFieldsDefinitions)
        for (int i = 0; i < FFieldsDefinitions->Count(); ++i)
            idOf(FFieldsDefinitions->GetFieldDefinition(i));
    return m;
}

bool TAFI2FormulDesign::GetVisibleTextAndParamForElement(int elementID, const QString& formulDataID,
                                                         QString& text, TRParamForFieldData& param)
{
    // Without a callback or field definitions the answer is false, and the caller's text and param
    // are left untouched.
    if (!OnGetTextForField || !FFieldsDefinitions)
        return false;
    TAFI2FieldDefinition* field = FFieldsDefinitions->GetFieldByElementID(elementID);
    if (!field)
        return false;
    // A sub-field is asked for through its main field's symbol and its position counted from 1, so
    // the first sub-field, index 0, is passed as 1. A field without a main field keeps 0, the
    // number for the whole field.
    int sub = 0;
    if (TAFI2FieldDefinition* main = field->MainField()) {
        sub = main->IndexOfSubField(field->ID()) + 1;
        field = main;
    }
    text.clear();
    param = {};
    return OnGetTextForField(field->Symbol(), sub, formulDataID, text, param);
}

namespace {
// The user's sets made for this design's form, in their list order.
std::vector<TAFI2CustomFieldsCorrect*> globalSetsFor(const TAFI2FormulDesign& d)
{
    std::vector<TAFI2CustomFieldsCorrect*> out;
    // Existence is tested first because GlobalFieldsCorrectList would create the list merely by
    // being asked for it.
    if (!GlobalFieldsCorrectListExists())
        return out;
    const TAFI2FieldsCorrectList& g = GlobalFieldsCorrectList();
    for (int i = 0; i < g.Count(); ++i)
        if (TAFI2CustomFieldsCorrect* s = g.GetFieldsCorrect(i);
            s->FormulSymbol() == d.FormulSymbol && s->FormulVersion() == d.FormulVersion)
            out.push_back(s);
    return out;
}
} // namespace

// Element, document and panel together form the key, so each panel has its own text for the same
// element. An empty text removes the entry and is never stored, which lets GetTempTextForElement
// answer none instead of an empty string.
void TAFI2FormulDesign::SetTempTextForElement(int elementID, const QString& formulDataID, const void* panel,
                                              const QString& text)
{
    for (auto it = FTempTexts.begin(); it != FTempTexts.end(); ++it)
        if (it->elementID == elementID && it->formulDataID == formulDataID && it->panel == panel) {
            if (text.isEmpty())
                FTempTexts.erase(it);
            else
                it->text = text;
            return;
        }
    if (!text.isEmpty())
        FTempTexts.push_back({elementID, formulDataID, panel, text});
}

std::optional<QString> TAFI2FormulDesign::GetTempTextForElement(int elementID, const QString& formulDataID,
                                                                const void* panel) const
{
    for (const TTempText& t : FTempTexts)
        if (t.elementID == elementID && t.formulDataID == formulDataID && t.panel == panel)
            return t.text;
    return std::nullopt;
}

void TAFI2FormulDesign::ClearTempTexts(const void* panel)
{
    // The panel is compared only as an address; its entries go for all elements and documents at
    // once.
    std::erase_if(FTempTexts, [panel](const TTempText& t) { return t.panel == panel; });
}

// The global sets are gathered anew at each call, so the count, and what an index beyond the
// design's own sets means, can change when the global list does.
int TAFI2FormulDesign::FieldsCorrectCount() const
{
    return FieldsCorrects.Count() + static_cast<int>(globalSetsFor(*this).size());
}

TAFI2CustomFieldsCorrect* TAFI2FormulDesign::GetFieldsCorrect(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < FieldsCorrects.Count())
        return FieldsCorrects.GetFieldsCorrect(index);
    const auto global = globalSetsFor(*this);
    // Indexes run on from the design's own sets: with two of these and three matching global ones,
    // index 3 is the second global set and index 5 answers null.
    const size_t i = static_cast<size_t>(index - FieldsCorrects.Count());
    return i < global.size() ? global[i] : nullptr;
}

// A set of the design hides a global one with the same ID, as the design's own list is searched
// first.
TAFI2CustomFieldsCorrect* TAFI2FormulDesign::FieldsCorrectByID(const QString& id) const
{
    if (TAFI2CustomFieldsCorrect* s = FieldsCorrects.FieldsCorrectByID(id))
        return s;
    for (TAFI2CustomFieldsCorrect* s : globalSetsFor(*this))
        if (s->ID() == id)
            return s;
    return nullptr;
}

TAFI2Basic* TAFI2FormulDesign::GetElementByID(int id) const
{
    // An ID of 0 is treated as none, so objects that were given no ID cannot be found by it.
    if (id == 0)
        return nullptr;
    for (const auto* list : {&FPageDefsList, &Figures})
        for (const TAFI2PageDefinition* p : *list)
            for (TAFI2Basic* e : p->Elements)
                if (auto* i = dynamic_cast<TAFI2IDBasic*>(e); i && i->ID() == id)
                    return e;
    return nullptr;
}

// The key numbers 1 to 6 are the ones AddParamValues tests, so a change here has to be made there
// too.
void RegisterDesignClasses(TAFI2ClassesRegister& reg)
{
    RegisterFieldDefinitionClasses(reg);
    reg.RegisterClass<TAFI2PageDefinition>({QStringLiteral("PAGEDEF"), QStringLiteral("PD")});
    const TAFI2BasicClass c = ClassOf<TAFI2PageDefinition>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("MARGINS"), QStringLiteral("M")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("MARGINSDUALMODE"), QStringLiteral("MDM")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("CloneMax"), QStringLiteral("CLX")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("ROTATEANGLE"), QStringLiteral("RA")}, vtInteger);
    reg.RegisterValuesKey(c, 6, {QStringLiteral("ROTATEANGLEDUALMODE"), QStringLiteral("RADM")}, vtInteger);
    reg.RegisterClass<TAFI2FigureDefinition>({QStringLiteral("FIGUREDEF"), QStringLiteral("FD")});
    RegisterElementClasses(reg);
    RegisterFieldCorrectClasses(reg);
}

} // namespace orv::afi2
