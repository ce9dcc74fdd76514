/*
 * Loads a set of form definitions and documents from XML, joins each document to its definition
 * and manages how long both live. TAFI2Formuls reads the nodes in order, finds or requests the
 * definition a document names, and finally links the document's values to the field definitions by
 * symbol, creating those that are absent. Lifetime rests on reference counts: the definition list
 * counts uses, while a document also holds its own definition. Text shown on a page travels the
 * other way, from the design through a handler back to the documents. The file also keeps a
 * register of form files and the three class registers used for loading.
 */
#include "printdef/model/formuls.h"

#include "foundation/errors/errors.h"

#include <atomic>

namespace orv::afi2 {

namespace {

// The first value as text, or an empty string for an empty list.
QString firstText(const TVariants& values) { return values.isEmpty() ? QString() : values.front().toString(); }

// Spaces around the number are accepted, so " 14" gives 14; anything that is not a whole number
// gives 0.
int intOrZero(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Source of the numbers handed out by DefinitionID. Being atomic, it does not give the same number
// to two definitions that ask at the same time.
std::atomic<int> gDefinitionCounter{0};

} // namespace

// --- form definition --------------------------------------------------------------

TAFI2FormulDefinition::TAFI2FormulDefinition() = default;

TAFI2FormulDefinition::~TAFI2FormulDefinition()
{
    // Gives back the reference taken when the design was attached in LoadFromNode.
    if (FFormulDesign)
        ReleaseAFI2Object(FFormulDesign, true);
}

bool TAFI2FormulDefinition::LoadFromStrings(const QString& text)
{
    // The text is stored before parsing starts, so that LoadFromNode finds it and does not replace
    // it with text rebuilt from the node.
    FLoadedXML = text;
    return TAFI2BasicManager::LoadFromStrings(text);
}

bool TAFI2FormulDefinition::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    // Reached with no stored text when the definition is one node of a larger set; its own node is
    // then written out as its source.
    if (FLoadedXML.isEmpty())
        FLoadedXML = node->XmlText();
    FSymbol = node->Attribute(QStringLiteral("SYMBOL")).value_or(QString());
    // The symbol is required, because definitions are found by it. Without one the load stops
    // here, before any design is attached.
    if (FSymbol.isEmpty()) {
        AddErr(QStringLiteral("Brak symbolu strony w definicji NodeName=%1 w zbiorze XML").arg(node->name));
        return false;
    }
    FVersion = node->Attribute(QStringLiteral("VERSION")).value_or(QString());
    LoadChildren(
        *this, parser, node, AFI2DocumentRegister(),
        [this](TAFI2Basic* obj, const TXmlNode*) {
            // Only a design may sit here; returning false refuses any other kind of object.
            auto* design = dynamic_cast<TAFI2FormulDesign*>(obj);
            if (!design)
                return false;
            // A second design in the same definition replaces the first, whose reference is
            // returned before the new one is stored.
            if (FFormulDesign)
                ReleaseAFI2Object(FFormulDesign, true);
            design->_AddRef();
            FFormulDesign = design;
            // The design gets what it needs from its definition: the text handler, the separators,
            // and the symbol and version. A handler set before loading reaches the design here,
            // one set later through SetOnGetTextForField.
            design->OnGetTextForField = FOnGetTextForField;
            design->DefaultParams = DefaultParams();
            design->FormulSymbol = FSymbol;
            design->FormulVersion = FVersion;
            RegisterID(design->ID());
            return true;
        },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Nieprawidłowe miejsce elementu %1.").arg(n->name)); },
        [this](const TXmlNode* n) { AddErr(QStringLiteral("Nieznany element o nazwie %1.").arg(n->name)); });
    // Separators written after GRAPHICS still reach the design.
    if (FFormulDesign)
        FFormulDesign->DefaultParams = DefaultParams();
    return true;
}

bool TAFI2FormulDefinition::AddParamValues(const QString& symbol, const TVariants& values)
{
    // Numbers follow the order of the names in RegisterDocumentClasses, so the two places must be
    // changed together.
    const int id = AFI2DocumentRegister().ValueIDByName(ClassRef(), symbol);
    if (id == 0)
        return false;
    // A known name without values is accepted and leaves the member alone. For the page lists this
    // means that an empty DEFAULTPAGES does not count as given.
    if (values.isEmpty())
        return true;
    const QString t = firstText(values);
    switch (id) {
    case 1: FCaption = t; break;
    case 2: FShortCaption = t; break;
    case 3: FFamilyShortCaption = t; break;
    case 4: FFamilySymbol = t; break;
    // A whole number kept apart from FVersion, which is text and comes from the VERSION attribute
    // or case 8.
    case 5: FFormulVersion = values.front().toInt(); break;
    case 6:
        FDefaultPages.clear();
        // Marks the list as set by the form, which stops buildDefaultPages from deriving one from
        // the design.
        FDefaultPagesGiven = true;
        for (const QVariant& v : values) {
            const QStringList parts = SplitItems(v.toString());
            TRDefaultPage p;
            // Each item should split into a page ID and a page number. Any other shape still adds
            // an entry with the default values, so the number of pages equals the number of items.
            if (parts.size() == 2) {
                p.ID = intOrZero(parts[0]);
                p.PageNum = intOrZero(parts[1]);
            }
            FDefaultPages.push_back(p);
        }
        break;
    case 7:
        FDualPagesList.clear();
        for (const QVariant& v : values) {
            const QString item = v.toString();
            TRDualPages d;
            // An item has the form number=first,second. For "3=12,14" the sign is at 1, so PageNum
            // is 3 and the IDs are 12 and 14. Without the sign indexOf gives -1: PageNum becomes 0
            // and mid(0) takes the whole item as the ID pair.
            const qsizetype eq = item.indexOf(u'=');
            d.PageNum = intOrZero(eq < 0 ? QString() : item.left(eq));
            const QStringList ids = item.mid(eq + 1).split(u',');
            // Unless there are exactly two IDs, both keep their defaults, but the entry is added
            // all the same.
            if (ids.size() == 2) {
                d.Page1ID = intOrZero(ids[0]);
                d.Page2ID = intOrZero(ids[1]);
            }
            FDualPagesList.push_back(d);
        }
        break;
    case 8: FVersion = t; break;
    case 9: FDecimalChar = t; break;
    case 10: FThousandChar = t; break;
    case 11: FDateChar = t; break;
    case 12: FDateFormat = t; break;
    default: return false;
    }
    return true;
}

// Fills the list from the design's pages when the form gave none. Pages with IDs 5, 8 and 9 become
// numbers 1, 2 and 3. Without a design nothing is stored, so a later call can still build the
// list.
void TAFI2FormulDefinition::buildDefaultPages()
{
    if (FDefaultPagesGiven || !FDefaultPages.empty() || !FFormulDesign)
        return;
    for (int i = 0; i < FFormulDesign->PageDefCount(); ++i)
        FDefaultPages.push_back({FFormulDesign->GetPageDefinition(i)->ID(), i + 1, false});
}

// Counts one extra page when UzupelnijNieparzysteStrony is set and the number is odd: 3 pages give
// 4, while 4 or 0 stay as they are.
int TAFI2FormulDefinition::DefaultPageCount()
{
    buildDefaultPages();
    const int n = static_cast<int>(FDefaultPages.size());
    return n + ((UzupelnijNieparzysteStrony && n % 2 == 1) ? 1 : 0);
}

TRDefaultPage TAFI2FormulDefinition::DefaultPages(int index)
{
    // The range check also builds the list, through DefaultPageCount, so it has to come before the
    // size is read below.
    if (index < 0 || index >= DefaultPageCount())
        throw Exception(QStringLiteral("Przekroczenie zakresu."));
    const int n = static_cast<int>(FDefaultPages.size());
    if (index < n)
        return FDefaultPages[static_cast<size_t>(index)];
    // The added page has no entry in the list: ID 0, the next number and the flag set to true.
    // With 3 pages, index 3 gives number 4.
    return {0, n + 1, true};
}

// Same rule for an odd count as in DefaultPageCount, but this list comes from the form alone and
// is not derived from the design.
int TAFI2FormulDefinition::DualPagesCount() const
{
    const int n = static_cast<int>(FDualPagesList.size());
    return n + ((UzupelnijNieparzysteStrony && n % 2 == 1) ? 1 : 0);
}

TRDualPages TAFI2FormulDefinition::DualPages(int index) const
{
    if (index < 0 || index >= DualPagesCount())
        throw Exception(QStringLiteral("Przekroczenie zakresu."));
    const int n = static_cast<int>(FDualPagesList.size());
    if (index < n)
        return FDualPagesList[static_cast<size_t>(index)];
    // The filler entry carries no page IDs; its number follows the last stored entry and its flag
    // is true.
    return {0, 0, n + 1, true};
}

// Returns 0 if there is no design or no source ID; otherwise the result is the design's.
int TAFI2FormulDefinition::ClonePageDefinition(int sourcePageDefID, int clonePageDefID, bool seq)
{
    if (!FFormulDesign || sourcePageDefID == 0)
        return 0;
    // With seq the copy goes right behind its source: a source at position 2 gives 3. If seq is
    // off or the source is not found, -1 is passed on and the position is left to the design.
    int index = -1;
    if (seq) {
        const int at = FFormulDesign->PageDefIndex(FFormulDesign->PageDefByID(sourcePageDefID));
        if (at >= 0)
            index = at + 1;
    }
    return FFormulDesign->ClonePageDefinition(sourcePageDefID, clonePageDefID, index);
}

namespace {
// Upper case makes the comparison ignore case: "abc" and "2" give "ABC_2".
QString fileKey(const QString& symbol, const QString& version) { return (symbol + u'_' + version).toUpper(); }
QString bareName(const QString& fileName)
{
    // Both kinds of slash count as separators, whichever platform wrote the path. With neither
    // present lastIndexOf gives -1 twice, and mid(0) keeps the whole name.
    const qsizetype cut = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return fileName.mid(cut + 1).toUpper();
}
} // namespace

// One register for the whole process, created at the first call.
TAFI2RegisteredFormulFiles& TAFI2RegisteredFormulFiles::Instance()
{
    static TAFI2RegisteredFormulFiles files;
    return files;
}

// The first file registered for a symbol and version wins. A repeated call returns the index of
// the existing record and discards the new file name and type.
int TAFI2RegisteredFormulFiles::Add(const QString& fileName, const QString& formulSymbol, TAFI2FileType fileType,
                                    const QString& formulVersion)
{
    const QString key = fileKey(formulSymbol, formulVersion);
    for (size_t i = 0; i < FRecords.size(); ++i)
        if (fileKey(FRecords[i].FormulSymbol, FRecords[i].FormulVersion) == key)
            return static_cast<int>(i);
    FRecords.push_back({fileName, fileType, formulSymbol, formulVersion});
    return static_cast<int>(FRecords.size()) - 1;
}

// Looks up by the same key as Add, so case does not matter; an empty string means that no file is
// registered.
QString TAFI2RegisteredFormulFiles::GetFileName(const QString& formulSymbol, const QString& formulVersion) const
{
    const QString key = fileKey(formulSymbol, formulVersion);
    for (const auto& r : FRecords)
        if (fileKey(r.FormulSymbol, r.FormulVersion) == key)
            return r.FileNamePath;
    return {};
}

// Compares names without their folders, so a file is found wherever it lies; of two equal names in
// different folders the earlier record is returned. The pointer refers to the stored record
// itself, not to a copy.
const TAFI2RegisteredFormulFilesRecord* TAFI2RegisteredFormulFiles::GetItemByFileName(const QString& fileName) const
{
    const QString name = bareName(fileName);
    for (const auto& r : FRecords)
        if (bareName(r.FileNamePath) == name)
            return &r;
    return nullptr;
}

int TAFI2FormulDefinition::DefinitionID()
{
    // The number is drawn at the first request and then kept. 0 means "not drawn yet", and the
    // counter's first result is 1.
    if (FDefinitionID == 0)
        FDefinitionID = ++gDefinitionCounter;
    return FDefinitionID;
}

void TAFI2FormulDefinition::SetOnGetTextForField(TAFI2FormulDesign::TGetTextForField handler)
{
    // Stored as well as passed on, so that a design loaded later gets the handler too.
    FOnGetTextForField = std::move(handler);
    if (FFormulDesign)
        FFormulDesign->OnGetTextForField = FOnGetTextForField;
}

// Looks at page definitions alone, not at the elements on them. The result is 0 without a design
// or pages.
int TAFI2FormulDefinition::ComputeMaxID() const
{
    int m = 0;
    if (FFormulDesign)
        for (int i = 0; i < FFormulDesign->PageDefCount(); ++i)
            m = std::max(m, FFormulDesign->GetPageDefinition(i)->ID());
    return m;
}

// --- document ----------------------------------------------------------------------

TAFI2FormulData::~TAFI2FormulData()
{
    // The values go first: after binding they refer to field definitions owned by the form
    // definition that is released next.
    FFieldDataList.Clear();
    SetFormulDefinition(nullptr);
}

void TAFI2FormulData::SetFormulDefinition(TAFI2FormulDefinition* def)
{
    // The new reference is taken before the old one is given back, so setting the same definition
    // again cannot free it in between. Null is allowed and just detaches the document.
    SafeAddRef(def);
    ReleaseAFI2Object(std::exchange(FFormulDefinition, def), true);
}

bool TAFI2FormulData::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    SetIDText(node->Attribute(QStringLiteral("ID")).value_or(QString()));
    ID(); // an empty ID gets a unique one
    for (const auto& c : node->children) {
        const TXmlNode* child = c.get();
        // A child is first tried as a field value. If the data register does not know its name, it
        // is read as one of the document's own parameters, and a name unknown there too is
        // reported without stopping the load.
        if (TAFI2Basic* obj = AFI2DataRegister().CreateByKeyName(child->name)) {
            auto* value = dynamic_cast<TAFI2CustomFieldData*>(obj);
            parser.SetActualNode(const_cast<TXmlNode*>(child));
            // The document is set before the value is read, so it is already known to the value
            // during loading.
            value->SetFormulData(this);
            value->LoadFromNode(parser, child);
            FFieldDataList.Add(value);
            continue;
        }
        if (!LoadParamsFromNode(child, AFI2DocumentRegister()))
            AddErr(QStringLiteral("Nieznany element o nazwie %1.").arg(child->name));
    }
    return true;
}

bool TAFI2FormulData::AddParamValues(const QString& symbol, const TVariants& values)
{
    // The numbers follow the order of the second name list in RegisterDocumentClasses. Cases 1 and
    // 2 decide which definition TAFI2Formuls looks up for the document.
    const int id = AFI2DocumentRegister().ValueIDByName(ClassRef(), symbol);
    if (id == 0)
        return false;
    if (values.isEmpty())
        return true;
    const QString t = firstText(values);
    switch (id) {
    case 1: FFormulDefSymbol = t; break;
    case 2: FFormulDefVersion = t; break;
    case 3: FAlias = t; break;
    case 4: FMainDataID = t; break;
    case 5: FDecimalChar = t; break;
    case 6: FThousandChar = t; break;
    case 7: FDateChar = t; break;
    case 8: FDateFormat = t; break;
    default: return false;
    }
    return true;
}

TRDefaultParams TAFI2FormulData::GetDefaultParams() const
{
    // The fields are filled by position: thousands, decimal, date format, date character. That
    // differs from the order of the case labels above.
    return {FThousandChar, FDecimalChar, FDateFormat, FDateChar};
}

TRDefaultParams TAFI2FormulData::DefinitionDefaultParams() const
{
    // A document without a definition gets a default set instead of an error.
    return FFormulDefinition ? FFormulDefinition->DefaultParams() : TRDefaultParams{};
}

void TAFI2FormulData::ClearModified()
{
    for (int i = 0; i < FFieldDataList.Count(); ++i)
        FFieldDataList.GetItems(i)->ClearModified();
}

// An empty document of the same form with the same separators. The ID is left blank, and
// LoadFromNode gives such a document a unique one.
QString TAFI2FormulData::EmptyDataXml() const
{
    return NewDocumentDataXml(QString(), FFormulDefSymbol, FFormulDefVersion, FDecimalChar, FThousandChar,
                              FDateChar, FDateFormat);
}

QString NewDocumentDataXml(const QString& id, const QString& symbol, const QString& version,
                           const QString& decimalChar, const QString& thousandChar, const QString& dateChar,
                           const QString& dateFormat)
{
    // The call of arg with several strings fills all places in one pass, so a value that itself
    // contains "%2" is not filled again.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UNICODE\"?><root><DOCDATA ID=\"%1\"><FORMDEFSYMBOL>\"%2\"</FORMDEFSYMBOL><FORMDEFVERSION>\"%3\"</FORMDEFVERSION><DECIMALCHAR>\"%4\"</DECIMALCHAR><THOUSANDCHAR>\"%5\"</THOUSANDCHAR><DATECHAR>\"%6\"</DATECHAR><DATEFORMAT>\"%7\"</DATEFORMAT></DOCDATA></root>")
        .arg(id, symbol, version, decimalChar, thousandChar, dateChar, dateFormat);
}

// --- definition list ---------------------------------------------------------------

int TAFI2FormulDefinitionList::Add(TAFI2FormulDefinition* def)
{
    // The key joins symbol and version in upper case, the same way as in GetFormulDefinition; both
    // must build it alike or entries will not be found.
    const QString key = (def->Symbol() + u'_' + def->Version()).toUpper();
    for (Entry& e : FList)
        if (e.key == key) {
            // With the key already listed, the listed definition gains one use and one reference,
            // even if another object was passed in, and that object is not stored. The result -1
            // says that nothing was inserted.
            if (e.def == def)
                ++e.uses, def->_AddRef();
            else
                ++e.uses, e.def->_AddRef();
            return -1;
        }
    // The list keeps one reference for each use, so uses and _AddRef have to change together.
    def->_AddRef();
    // Inserting at the lower bound keeps the list sorted by key, which this search itself needs.
    // The returned index holds until the next insertion or removal.
    auto it = std::lower_bound(FList.begin(), FList.end(), key, [](const Entry& e, const QString& k) { return e.key < k; });
    it = FList.insert(it, Entry{key, def, 1});
    return static_cast<int>(it - FList.begin());
}

// Compares the object, not the key. A definition that is not listed gets no reference.
void TAFI2FormulDefinitionList::AddRef(TAFI2FormulDefinition* def)
{
    for (Entry& e : FList)
        if (e.def == def) {
            ++e.uses;
            def->_AddRef();
            return;
        }
}

void TAFI2FormulDefinitionList::ReleaseRef(TAFI2FormulDefinition* def)
{
    for (auto it = FList.begin(); it != FList.end(); ++it)
        if (it->def == def) {
            // Gives back one use and the reference that belongs to it.
            --it->uses;
            // The entry goes when its last use is gone or when the release freed the object; a
            // null result of ReleaseAFI2Object is read as freed. A definition still held by a
            // document lives on without its entry.
            const bool unused = it->uses <= 0;
            const bool freed = ReleaseAFI2Object(def, true) == nullptr;
            if (unused || freed)
                FList.erase(it);
            // Leaving at once matters, because erase has made the loop's iterator invalid.
            return;
        }
}

void TAFI2FormulDefinitionList::Clear()
{
    while (!FList.empty()) {
        // The entry is copied and removed first, then released once per use. The loop stops early
        // if the object is gone, so that it is not touched again.
        Entry e = FList.back();
        FList.pop_back();
        for (int i = 0; i < e.uses; ++i)
            if (!ReleaseAFI2Object(e.def, true))
                break;
    }
}

TAFI2FormulDefinition* TAFI2FormulDefinitionList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FList[static_cast<size_t>(index)].def;
}

TAFI2FormulDefinition* TAFI2FormulDefinitionList::GetFormulDefinition(const QString& symbol,
                                                                      const QString& version) const
{
    // Without a version the first entry with this exact symbol is returned; here case matters,
    // unlike in the search by key. The list is sorted as text, so "ABC_10" comes before "ABC_9"
    // and version 10 would be chosen.
    if (version.isEmpty()) {
        for (const Entry& e : FList)
            if (e.def->Symbol() == symbol)
                return e.def;
        return nullptr;
    }
    const QString key = (symbol + u'_' + version).toUpper();
    for (const Entry& e : FList)
        if (e.key == key)
            return e.def;
    return nullptr;
}

// 0 means that the definition is not in the list.
int TAFI2FormulDefinitionList::Uses(const TAFI2FormulDefinition* def) const
{
    for (const Entry& e : FList)
        if (e.def == def)
            return e.uses;
    return 0;
}

// --- document set ------------------------------------------------------------------

TAFI2Formuls::~TAFI2Formuls() { Clear(); }

// Documents go before definitions, the last one loaded first, because each document holds a
// reference to its definition and its values refer to that definition's fields.
void TAFI2Formuls::Clear()
{
    for (auto it = FFormulDataList.rbegin(); it != FFormulDataList.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    FFormulDataList.clear();
    FFormulDefinitionList.Clear();
}

// IDs are compared without regard to case; null if there is no such document.
TAFI2FormulData* TAFI2Formuls::FormulDataByID(const QString& id) const
{
    for (TAFI2FormulData* d : FFormulDataList)
        if (d->ID().compare(id, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

bool TAFI2Formuls::FormulDataRemove(const QString& id)
{
    for (auto it = FFormulDataList.begin(); it != FFormulDataList.end(); ++it)
        if ((*it)->ID().compare(id, Qt::CaseInsensitive) == 0) {
            TAFI2FormulData* d = *it;
            FFormulDataList.erase(it);
            // The list's use is returned while the document still holds its own reference, so the
            // definition outlives the release of the document's values. The document itself goes
            // last, since the definition is read from it.
            if (TAFI2FormulDefinition* def = d->FormulDefinition())
                FFormulDefinitionList.ReleaseRef(def);
            ReleaseAFI2Object(d, true);
            return true;
        }
    return false;
}

bool TAFI2Formuls::GetTextForField(const QString& dataSymbol, int subFieldID, const QString& formulDataID,
                                   QString& text, TRParamForFieldData& param) const
{
    // Both results are reset first, so that a false return does not leave text from an earlier
    // call behind.
    text.clear();
    param = {};
    TAFI2FormulData* d = FormulDataByID(formulDataID);
    if (!d)
        return false;
    TAFI2CustomFieldData* v = d->FieldDataList().ItemBySymbol(dataSymbol);
    if (!v)
        return false;
    // A check box asks for its own square of the group's text.
    text = v->GetValueVisible(subFieldID);
    param = v->ParamForFieldData;
    return true;
}

bool TAFI2Formuls::LoadFromStrings(const QString& text)
{
    // Becomes true once all nodes are read. An error after that, while binding, is reported but
    // the result stays true; an error during reading gives false, and what was read so far remains
    // in the set.
    bool allRead = false;
    // The handler given to the definitions captures this set, so it may be called only while the
    // set exists.
    auto textLookup = [this](const QString& s, int sub, const QString& id, QString& t, TRParamForFieldData& p) {
        return GetTextForField(s, sub, id, t, p);
    };
    try {
        TAFI2XMLParser parser;
        parser.CheckXML(text);
        if (!parser.DocumentElement())
            throw Exception(QStringLiteral("Brak ROOT"));
        const TXmlNode* root = parser.FindRoot();
        for (const auto& c : root->children) {
            const TXmlNode* child = c.get();
            // The smart pointer deletes the object if reading throws or the node is skipped. Each
            // branch that keeps the object calls release before it is handed to counted
            // references.
            std::unique_ptr<TAFI2Basic> obj(AFI2DocumentRegister().CreateByKeyName(child->name.toUpper()));
            parser.SetActualNode(const_cast<TXmlNode*>(child));
            if (auto* def = dynamic_cast<TAFI2FormulDefinition*>(obj.get())) {
                const QString symbol = child->Attribute(QStringLiteral("SYMBOL")).value_or(QString());
                // A definition without a symbol could not be found by any document, so it is
                // skipped without a message.
                if (symbol.isEmpty())
                    continue;
                const QString version = child->Attribute(QStringLiteral("VERSION")).value_or(QString());
                // A definition found in the list is not read again; it gains one use and the new
                // object is dropped.
                if (TAFI2FormulDefinition* listed = FFormulDefinitionList.GetFormulDefinition(symbol, version)) {
                    FFormulDefinitionList.AddRef(listed);
                    continue;
                }
                // Set before loading, because the design created by LoadFromNode copies the
                // handler at that moment.
                def->SetOnGetTextForField(textLookup);
                def->LoadFromNode(parser, child);
                obj.release();
                FFormulDefinitionList.Add(def);
            } else if (auto* doc = dynamic_cast<TAFI2FormulData*>(obj.get())) {
                doc->LoadFromNode(parser, child);
                obj.release();
                // A document with the same ID replaces the earlier one. The old definition use is
                // returned first, as the pointer is taken from the old document, and the new
                // document goes to the end of the list.
                for (auto it = FFormulDataList.begin(); it != FFormulDataList.end(); ++it)
                    if ((*it)->ID() == doc->ID()) {
                        TAFI2FormulData* old = *it;
                        FFormulDataList.erase(it);
                        if (TAFI2FormulDefinition* d = old->FormulDefinition())
                            FFormulDefinitionList.ReleaseRef(d);
                        ReleaseAFI2Object(old, true);
                        break;
                    }
                doc->_AddRef();
                FFormulDataList.push_back(doc);
                // Nodes are handled in order, so a definition must stand before its documents, be
                // listed from an earlier load, or come from OnGetFormulDefinition.
                TAFI2FormulDefinition* def =
                    FFormulDefinitionList.GetFormulDefinition(doc->FormulDefSymbol(), doc->FormulDefVersion());
                if (def) {
                    FFormulDefinitionList.AddRef(def);
                } else if (OnGetFormulDefinition) {
                    def = OnGetFormulDefinition(doc->FormulDefSymbol(), doc->FormulDefVersion());
                    if (def) {
                        FFormulDefinitionList.Add(def);
                        def->SetOnGetTextForField(textLookup);
                    }
                }
                // The document is kept even so, with no definition; bindDocuments passes over it.
                if (!def)
                    doc->AddErr(QStringLiteral("Nie znaleziono definicji formularza %1 ver.%2")
                                    .arg(doc->FormulDefSymbol(), doc->FormulDefVersion()));
                doc->SetFormulDefinition(def);
                // The set holds the document's use; the document's own hold is extra.
            } else {
                AddErr(QStringLiteral("Nie zidentyfikowana wartość o NodeName=%1 w zbiorze XML").arg(child->name.toUpper()));
            }
        }
        allRead = true;
        // Runs after all nodes are read and covers the documents of earlier loads as well.
        bindDocuments();
        return true;
    } catch (const Exception& e) {
        AddErr(QStringLiteral("XML Parser: Błąd w pliku XML: \r\n\r\n") + e.message());
    }
    return allRead;
}

void TAFI2Formuls::bindDocuments()
{
    for (TAFI2FormulData* doc : FFormulDataList) {
        TAFI2FormulDefinition* def = doc->FormulDefinition();
        if (!def || !def->FormulDesign() || !def->FormulDesign()->FieldsDefinitions())
            continue;
        TAFI2DataFieldsDefinitions* fields = def->FormulDesign()->FieldsDefinitions();
        for (int i = 0; i < fields->Count(); ++i) {
            TAFI2FieldDefinition* f = fields->GetFieldDefinition(i);
            // A value read from the XML is matched by symbol and linked to its definition. For a
            // symbol without a value the definition creates an empty one; kinds whose
            // CreateDataField returns null, such as the boolean field, add nothing.
            if (TAFI2CustomFieldData* v = doc->FieldDataList().ItemBySymbol(f->Symbol())) {
                v->SetFieldDef(f);
            } else if (TAFI2CustomFieldData* nv = f->CreateDataField(doc)) {
                doc->FieldDataList().Add(nv);
            }
        }
    }
}

void RegisterDocumentClasses(TAFI2ClassesRegister& reg)
{
    reg.RegisterClass<TAFI2FormulDefinition>({QStringLiteral("FORMDEFINITION"), QStringLiteral("FDEF")});
    TAFI2BasicClass c = ClassOf<TAFI2FormulDefinition>();
    // The position in this list gives the number: CAPTION at 0 becomes 1 and FORMVERSION at 4
    // becomes 5, the one integer. A name inserted in the middle shifts the later ones away from
    // their cases in TAFI2FormulDefinition::AddParamValues, so new names belong at the end.
    const QList<std::pair<QString, QString>> fdef = {
        {"CAPTION", "C"}, {"SHORTCAPTION", "SC"}, {"FORMFAMILYSHORTCAPTION", "FFSC"},
        {"FORMFAMILYSYMBOL", "FFS"}, {"FORMVERSION", "FV"}, {"DEFAULTPAGES", "DP"},
        {"DUALPAGESLIST", "DPL"}, {"VERSION", "V"}, {"DECIMALCHAR", "DC"},
        {"THOUSANDCHAR", "TC"}, {"DATECHAR", "DTC"}, {"DATEFORMAT", "DTF"}};
    for (int i = 0; i < fdef.size(); ++i)
        reg.RegisterValuesKey(c, i + 1, {fdef[i].first, fdef[i].second}, i == 4 ? vtInteger : vtString);
    reg.RegisterClass<TAFI2FormulData>({QStringLiteral("DOCUMENTSDATA"), QStringLiteral("DOCDATA")});
    c = ClassOf<TAFI2FormulData>();
    // The same numbering by position, matched by the switch in TAFI2FormulData::AddParamValues.
    const QList<std::pair<QString, QString>> doc = {
        {"FORMDEFSYMBOL", "FDS"}, {"FORMDEFVERSION", "FDV"}, {"ALIAS", "A"}, {"MAINDATAID", "MDID"},
        {"DECIMALCHAR", "DC"}, {"THOUSANDCHAR", "TC"}, {"DATECHAR", "DTC"}, {"DATEFORMAT", "DTF"}};
    for (int i = 0; i < doc.size(); ++i)
        reg.RegisterValuesKey(c, i + 1, {doc[i].first, doc[i].second}, vtString);
    reg.RegisterClass<TAFI2FormulDesign>({QStringLiteral("GRAPHICS"), QStringLiteral("GRAPH")});
}

// --- the registers -------------------------------------------------------------------

namespace {
// The fill function is a template argument, so each one gets an instance with a static register of
// its own. It is filled once, at the first call, and is read-only from then on.
template <void (*Fill)(TAFI2ClassesRegister&)>
const TAFI2ClassesRegister& filledRegister()
{
    static const TAFI2ClassesRegister reg = [] {
        TAFI2ClassesRegister r;
        Fill(r);
        return r;
    }();
    return reg;
}
} // namespace

// Three separate registers keep the levels of the XML apart: definitions and documents, the parts
// of a design, and the field values of a document. A name is looked up in the one for its level.
const TAFI2ClassesRegister& AFI2DocumentRegister() { return filledRegister<RegisterDocumentClasses>(); }
const TAFI2ClassesRegister& AFI2DesignRegister() { return filledRegister<RegisterDesignClasses>(); }
const TAFI2ClassesRegister& AFI2DataRegister() { return filledRegister<RegisterFieldDataClasses>(); }

} // namespace orv::afi2
