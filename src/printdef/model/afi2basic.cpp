/*
 * Maps element names to classes and typed value keys, and builds reference-counted objects from
 * XML with those maps. LoadFromStrings passes the first element below the root to LoadFromNode;
 * LoadChildren creates child objects through a register and sends the remaining elements to
 * LoadParamsFromNode. Names are put in upper case both when registered and when looked up. Objects
 * start with a count of 0: the ID lists hold counted references, while components keep raw
 * pointers to their children and on destruction delete those with no references.
 */
#include "printdef/model/afi2basic.h"

#include "foundation/errors/errors.h"

#include <algorithm>

namespace orv::afi2 {

QString ShortestName(const QStringList& names)
{
    QString best;
    for (const QString& n : names)
        if (best.isNull() || n.size() < best.size())
            best = n;
    return best.isNull() ? QString() : best;
}

// --- register ---------------------------------------------------------------

const TAFI2ClassesRegister::Entry* TAFI2ClassesRegister::find(TAFI2BasicClass cls) const
{
    // Compared by value and not by pointer, as one type can have several type_info addresses, for
    // example across shared libraries.
    for (const Entry& e : FEntries)
        if (*e.cls == *cls)
            return &e;
    return nullptr;
}

void TAFI2ClassesRegister::RegisterClass(TAFI2BasicClass cls, Factory create, const QStringList& names)
{
    if (find(cls))
        throw Exception(QStringLiteral("Classes Register: Ta klasa jest już zarejestrowana!"));
    // The entry is added only after the loop has passed, so an exception leaves the register
    // unchanged.
    QStringList upper;
    for (const QString& n : names) {
        for (const Entry& e : FEntries)
            if (e.names.contains(n.toUpper()))
                throw Exception(QStringLiteral("Classes Register: Wartość klucza '%1' powtarza się!").arg(n));
        upper << n.toUpper();
    }
    FEntries.push_back({cls, std::move(create), upper, {}});
}

void TAFI2ClassesRegister::RegisterValuesKey(TAFI2BasicClass cls, int id, const QStringList& names, uint16_t type)
{
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [&](const Entry& e) { return *e.cls == *cls; });
    // RegisterClass must come first, as values for an unregistered class are dropped silently. The
    // name check below covers this class only, so two classes can use the same value name.
    if (it == FEntries.end())
        return;
    QStringList upper;
    for (const QString& n : names) {
        for (const TRegisteredVal& v : it->values)
            if (v.names.contains(n.toUpper()))
                throw Exception(QStringLiteral("Classes Register: Wartość klucza '%1' powtarza się!").arg(n));
        upper << n.toUpper();
    }
    it->values.push_back({upper, id, type});
}

TAFI2Basic* TAFI2ClassesRegister::CreateByKeyName(const QString& keyName) const
{
    const QString key = keyName.toUpper();
    for (const Entry& e : FEntries)
        if (e.names.contains(key))
            return e.create();
    return nullptr;
}

QString TAFI2ClassesRegister::KeyNameByClass(TAFI2BasicClass cls) const
{
    const Entry* e = find(cls);
    return e ? ShortestName(e->names) : QString();
}

// The result points into the register's own storage, so do not keep it across a further
// registration.
const TRegisteredVal* TAFI2ClassesRegister::findValue(TAFI2BasicClass cls, const QString& name) const
{
    const Entry* e = find(cls);
    if (!e)
        return nullptr;
    const QString key = name.toUpper();
    for (const TRegisteredVal& v : e->values)
        if (v.names.contains(key))
            return &v;
    return nullptr;
}

int TAFI2ClassesRegister::ValueIDByName(TAFI2BasicClass cls, const QString& name) const
{
    const TRegisteredVal* v = findValue(cls, name);
    // An unknown name gives 0 as well; IsValueKey tells it apart from a value registered with id
    // 0.
    return v ? v->id : 0;
}

uint16_t TAFI2ClassesRegister::ValueTypeByName(TAFI2BasicClass cls, const QString& name) const
{
    const TRegisteredVal* v = findValue(cls, name);
    return v ? v->type : uint16_t(vtEmpty);
}

bool TAFI2ClassesRegister::IsValueKey(TAFI2BasicClass cls, const QString& name) const
{
    return findValue(cls, name) != nullptr;
}

QString TAFI2ClassesRegister::ValueNameByID(TAFI2BasicClass cls, int id) const
{
    const Entry* e = find(cls);
    if (!e)
        return {};
    for (const TRegisteredVal& v : e->values)
        if (v.id == id)
            return ShortestName(v.names);
    return {};
}

// --- base objects -------------------------------------------------------------

bool TAFI2Basic::LoadFromStrings(const QString& text)
{
    try {
        TAFI2XMLParser parser;
        parser.CheckXML(text);
        const TXmlNode* root = parser.FindRoot();
        if (root->children.empty())
            return false;
        const TXmlNode* first = root->children.front().get();
        parser.SetActualNode(const_cast<TXmlNode*>(first));
        // An Exception thrown while the object loads is caught below too and reported under the
        // same heading as a parse error.
        return LoadFromNode(parser, first);
    } catch (const Exception& e) {
        AddErr(QStringLiteral("XML Parser: Błąd w pliku XML: \r\n\r\n") + e.message());
    }
    return false;
}

bool TAFI2Basic::LoadParamsFromNode(const TXmlNode* node, const TAFI2ClassesRegister& reg)
{
    if (!node)
        return false;
    const std::optional<QString> value = node->Value();
    if (!value)
        return false;
    const TAFI2BasicClass cls = ClassRef();
    const uint16_t type = reg.ValueTypeByName(cls, node->name);
    TVariants values;
    for (const QString& item : SplitItems(*value)) {
        // An item that is itself a value key of the class stays text, so key words and typed items
        // can be mixed. Otherwise the element's type applies: as vtInteger, "5,#FF" gives 5 and
        // 255.
        if (reg.IsValueKey(cls, item)) {
            values << item;
            continue;
        }
        QString err;
        // A failed item still takes its place in the list, so the items after it keep their
        // positions.
        values << ParamTextToVariant(item, type, node->name, err);
        if (!err.isEmpty())
            AddErr(err);
    }
    AddParamValues(node->name, values);
    return true;
}

void SafeAddRef(TAFI2Basic* obj)
{
    if (obj)
        obj->_AddRef();
}

TAFI2Basic* ReleaseAFI2Object(TAFI2Basic* obj, bool freeWhenUnused)
{
    if (!obj)
        return nullptr;
    // The test is <= 0 because an object that was never referenced drops to -1. Without
    // freeWhenUnused the object survives and the caller has to dispose of it.
    if (obj->_ReleaseRef() <= 0 && freeWhenUnused) {
        delete obj;
        return nullptr;
    }
    return obj;
}

bool TAFI2IDBasic::LoadFromNode(TAFI2XMLParser&, const TXmlNode* node)
{
    // Without an ID attribute the present ID stays; one that is not a number sets it to 0.
    if (const auto id = node->Attribute(QStringLiteral("ID"))) {
        bool ok = false;
        const int v = id->trimmed().toInt(&ok);
        FID = ok ? v : 0;
    }
    return true;
}

// --- components ---------------------------------------------------------------

TAFI2BasicComponent::TAFI2BasicComponent(TAFI2BasicComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

void TAFI2BasicComponent::InsertComponent(TAFI2BasicComponent* child)
{
    // The child leaves its old owner's list first, otherwise two owners would try to delete it.
    if (child->FOwner)
        child->FOwner->removeChild(child);
    child->FOwner = this;
    FComponents.push_back(child);
}

void TAFI2BasicComponent::removeChild(TAFI2BasicComponent* child)
{
    std::erase(FComponents, child);
}

TAFI2BasicComponent::~TAFI2BasicComponent()
{
    // The owner and the listeners are told while the children are still in place; the owner's list
    // lets go of this component last.
    if (FOwner)
        FOwner->Notification(this, TOperation::opRemove);
    // Iterates over a copy, because a handler may change the list. The latest listener is told
    // first.
    const auto notifies = FFreeNotifies;
    for (auto it = notifies.rbegin(); it != notifies.rend(); ++it)
        (*it)->Notification(this, TOperation::opRemove);
    FFreeNotifies.clear();
    while (!FComponents.empty()) {
        TAFI2BasicComponent* child = FComponents.back();
        FComponents.pop_back();
        RemoveFreeNotification(child);
        // Cleared before the delete, so that the child's destructor does not call back into this
        // half-destroyed owner.
        child->FOwner = nullptr;
        // A child somebody still holds lives on until its last holder lets go.
        if (child->RefCount() <= 0)
            delete child;
    }
    if (FOwner)
        FOwner->removeChild(this);
}

void TAFI2BasicComponent::FreeNotification(TAFI2BasicComponent* component)
{
    // Null and repeated entries are ignored. The list holds raw pointers, so a listener must be
    // taken out before it is destroyed.
    if (component && std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
}

void TAFI2BasicComponent::RemoveFreeNotification(TAFI2BasicComponent* component)
{
    std::erase(FFreeNotifies, component);
}

void TAFI2BasicComponent::Notification(TAFI2BasicComponent* component, TOperation operation)
{
    // The handler runs before the links are dropped, so it can still see the old owner.
    if (OnNotification)
        OnNotification(this, component, operation);
    if (operation == TOperation::opRemove) {
        if (component == FOwner)
            FOwner = nullptr;
        RemoveFreeNotification(component);
    }
}

int TAFI2BasicManager::NewID()
{
    // IDs registered while loading may not be all there are: the first new
    // one also looks at everything the manager holds.
    if (!FMaxIDComputed) {
        // With 7 registered and 12 found by ComputeMaxID, the first new ID is 13. The scan runs
        // once, so IDs assigned by other means afterwards must go through RegisterID.
        FMaxID = std::max(FMaxID, ComputeMaxID());
        FMaxIDComputed = true;
    }
    return ++FMaxID;
}

// --- lists by ID --------------------------------------------------------------

int TAFI2IDBasicList::Add(TAFI2IDBasic* obj)
{
    FIDList.push_back(obj);
    SafeAddRef(obj);
    return Count() - 1;
}

void TAFI2IDBasicList::Clear()
{
    while (!FIDList.empty()) {
        TAFI2IDBasic* obj = FIDList.back();
        // Taken off the list before the release, which may run a destructor; the list never holds
        // a freed pointer.
        FIDList.pop_back();
        ReleaseAFI2Object(obj, true);
    }
}

void TAFI2IDBasicList::Delete(int index)
{
    // at() throws on a bad index before anything has changed.
    TAFI2IDBasic* obj = FIDList.at(index);
    FIDList.erase(FIDList.begin() + index);
    ReleaseAFI2Object(obj, true);
}

int TAFI2IDBasicList::IndexOf(const TAFI2IDBasic* obj) const
{
    auto it = std::find(FIDList.begin(), FIDList.end(), obj);
    return it == FIDList.end() ? -1 : static_cast<int>(it - FIDList.begin());
}

TAFI2IDBasic* TAFI2IDBasicList::ItemByID(int id) const
{
    for (TAFI2IDBasic* obj : FIDList)
        if (obj && obj->ID() == id)
            return obj;
    return nullptr;
}

int TAFI2IDBasicList::Remove(TAFI2IDBasic* obj)
{
    // Removes the first occurrence only. The object may be freed by this, so the caller needs its
    // own reference to go on using it.
    const int i = IndexOf(obj);
    if (i >= 0)
        Delete(i);
    return i;
}

void TAFI2IDBasicList::SetItems(int index, TAFI2IDBasic* obj)
{
    // The new reference is taken before the old one is released. Storing the same object again
    // thus goes from 1 to 2 and back to 1 instead of freeing it.
    SafeAddRef(obj);
    TAFI2IDBasic* old = std::exchange(FIDList.at(index), obj);
    ReleaseAFI2Object(old, true);
}

void LoadChildren(TAFI2Basic& self, TAFI2XMLParser& parser, const TXmlNode* node,
                  const TAFI2ClassesRegister& reg,
                  const std::function<bool(TAFI2Basic*, const TXmlNode*)>& take,
                  const std::function<void(const TXmlNode*)>& misplaced,
                  const std::function<void(const TXmlNode*)>& unknown,
                  const std::function<void(TAFI2Basic*)>& prepare)
{
    for (const auto& c : node->children) {
        const TXmlNode* child = c.get();
        // Class names are tried first, so they win over a value key of the same name.
        if (TAFI2Basic* obj = reg.CreateByKeyName(child->name)) {
            parser.SetActualNode(const_cast<TXmlNode*>(child));
            if (prepare)
                prepare(obj);
            obj->LoadFromNode(parser, child);
            // The object is offered after loading, whatever LoadFromNode returned. On true, `take`
            // must have arranged for its ownership; a refused object is deleted here unless
            // something already holds a reference.
            if (!take(obj, child)) {
                if (obj->RefCount() <= 0)
                    delete obj;
                misplaced(child);
            }
            continue;
        }
        // This fails only for a child without a value; conversion errors go to self.AddErr
        // instead.
        if (!self.LoadParamsFromNode(child, self.ValueRegister()))
            unknown(child);
    }
}

} // namespace orv::afi2
