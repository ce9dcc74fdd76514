/*
 * Holds corrections that give a field, found by its symbol, a new rectangle; they are grouped into
 * sets, and sets into lists. Sets are read from XML nodes and written back as lines of XML. Each
 * set holds a reference on its corrections and each list on its sets, given back on removal or
 * Clear. One list shared by the whole program is created on first request, and designs add its
 * matching sets to their own. A separate helper maps points from an old position to a new, scaled
 * one.
 */
#include "printdef/model/fieldcorrect.h"

#include "printdef/model/design.h"

#include <cmath>
#include <memory>

namespace orv::afi2 {

namespace {

// Turns the characters with a meaning in markup, the double quote among them, into entities, so
// the text can stand inside a double-quoted attribute.
QString attr(const QString& s) { return s.toHtmlEscaped(); }

} // namespace

bool TAFI2CustomFieldCorrect::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    // The long attribute name wins when both are present; with neither, the symbol stays as it
    // was.
    if (auto s = node->Attribute(QStringLiteral("SYMBOL")))
        FieldSymbol = *s;
    else if (auto s2 = node->Attribute(QStringLiteral("S")))
        FieldSymbol = *s2;
    bool ok = true;
    // The call stands before "&& ok" so that the remaining values are still loaded after one has
    // failed.
    for (const auto& c : node->children)
        ok = LoadParamsFromNode(c.get(), ValueRegister()) && ok;
    return ok;
}

// Copies the symbol and the rectangle only; the ID of the destination is left alone.
void TAFI2CustomFieldCorrect::AssignTo(TAFI2CustomFieldCorrect& dest) const
{
    dest.FieldSymbol = FieldSymbol;
    dest.RectNew = RectNew;
}

bool TAFI2FieldCorrect::AddParamValues(const QString& symbol, const TVariants& values)
{
    if (ValueRegister().ValueIDByName(ClassRef(), symbol) != 1)
        return false;
    // Numbers not given become 0 instead of keeping the old edge: the values 5, 6 give the edges
    // 5, 6, 0, 0.
    int v[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < std::min<qsizetype>(4, values.size()); ++i)
        v[i] = values[i].toInt();
    RectNew.setCoords(v[0], v[1], v[2], v[3]);
    return true;
}

// There is a single value, XY at index 0; false for any other index tells a caller counting
// upwards that there are no more.
bool TAFI2FieldCorrect::GetParamValues(int index, QString& symbol, TVariants& values, bool& isNull)
{
    if (index != 0)
        return false;
    symbol = QStringLiteral("XY");
    values = {RectNew.left(), RectNew.top(), RectNew.right(), RectNew.bottom()};
    isNull = false;
    return true;
}

void TAFI2FieldCorrect::SaveToStrings(QStringList& lines) const
{
    lines << QStringLiteral("<FC S=\"%1\"><XY>%2,%3,%4,%5</XY></FC>")
                 .arg(attr(FieldSymbol))
                 .arg(RectNew.left())
                 .arg(RectNew.top())
                 .arg(RectNew.right())
                 .arg(RectNew.bottom());
}

// --- sets ---------------------------------------------------------------------------

QString TAFI2CustomFieldsCorrect::ID() const
{
    // A set without an ID of its own is known by its title, "My set" becoming "My_set", so a new
    // title then also changes the ID.
    if (!FIDText.isEmpty())
        return FIDText;
    QString t = Title;
    return t.replace(u' ', u'_');
}

QString TAFI2CustomFieldsCorrect::FormulSymbol() const { return Design ? Design->FormulSymbol : QString(); }
QString TAFI2CustomFieldsCorrect::FormulVersion() const { return Design ? Design->FormulVersion : QString(); }

// The one place where a set takes a reference on a correction; RemoveFieldCorect and Clear give it
// back.
void TAFI2CustomFieldsCorrect::append(TAFI2CustomFieldCorrect* correct)
{
    correct->_AddRef();
    FFieldList.push_back(correct);
}

// A child is either a correction, created by its registered name, or a value of the set itself.
// Refused children are reported to the design, if there is one, and the answer is true all the
// same.
bool TAFI2CustomFieldsCorrect::LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node)
{
    TAFI2IDBasic::LoadFromNode(parser, node);
    FIDText = node->Attribute(QStringLiteral("ID")).value_or(QString());
    if (auto t = node->Attribute(QStringLiteral("TITLE")))
        Title = *t;
    else
        Title = node->Attribute(QStringLiteral("T")).value_or(QString());
    auto err = [this](const QString& e) {
        if (Design)
            Design->AddErr(e);
    };
    for (const auto& c : node->children) {
        const TXmlNode* child = c.get();
        std::unique_ptr<TAFI2Basic> obj(ValueRegister().CreateByKeyName(child->name));
        if (!obj) {
            if (!LoadParamsFromNode(child, ValueRegister()))
                err(QStringLiteral("Nieznany element %1.").arg(child->name));
            continue;
        }
        parser.SetActualNode(const_cast<TXmlNode*>(child));
        // A correction with any value that failed to load is dropped here, and the unique_ptr
        // deletes it.
        if (!obj->LoadFromNode(parser, child))
            continue;
        // Loading keeps repeated symbols; the first one is the one found.
        if (auto* fc = dynamic_cast<TAFI2CustomFieldCorrect*>(obj.get())) {
            // From here the reference taken in append keeps the object; without the release, the
            // unique_ptr would delete it while it is in the list.
            obj.release();
            append(fc);
        } else
            err(QStringLiteral("Niewłaściwe miejsce elementu %1.").arg(child->name));
    }
    return true;
}

// Answers the new position, or -1 for null, an empty symbol or a symbol already present. In those
// cases no reference is taken, so the object remains the caller's concern.
int TAFI2CustomFieldsCorrect::Add(TAFI2CustomFieldCorrect* correct)
{
    if (!correct || correct->FieldSymbol.isEmpty() || FieldCorrectByFieldSymbol(correct->FieldSymbol))
        return -1;
    append(correct);
    return Count() - 1;
}

TAFI2CustomFieldCorrect* TAFI2CustomFieldsCorrect::FieldCorrectByFieldSymbol(const QString& symbol) const
{
    for (TAFI2CustomFieldCorrect* c : FFieldList)
        if (c->FieldSymbol == symbol)
            return c;
    return nullptr;
}

// Looks for this very object, not for an equal symbol, and takes it out of the list before the
// release, so the list never holds a released pointer.
bool TAFI2CustomFieldsCorrect::RemoveFieldCorect(TAFI2CustomFieldCorrect* correct)
{
    for (auto it = FFieldList.begin(); it != FFieldList.end(); ++it)
        if (*it == correct) {
            FFieldList.erase(it);
            ReleaseAFI2Object(correct, true);
            return true;
        }
    return false;
}

void TAFI2CustomFieldsCorrect::Clear()
{
    for (auto it = FFieldList.rbegin(); it != FFieldList.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    FFieldList.clear();
}

void TAFI2CustomFieldsCorrect::AssignTo(TAFI2CustomFieldsCorrect& dest) const
{
    // Assigning a set to itself would clear the very list about to be copied.
    if (&dest == this)
        return;
    dest.FIDText = FIDText;
    dest.Title = Title;
    dest.Clear();
    for (const TAFI2CustomFieldCorrect* c : FFieldList) {
        // The destination gets new objects of the same class, so later changes to one set do not
        // show in the other.
        TAFI2CustomFieldCorrect* copy = c->NewOfSameClass();
        c->AssignTo(*copy);
        dest.append(copy);
    }
}

void TAFI2FieldsCorrect::SaveToStrings(QStringList& lines) const
{
    // ID() is written rather than the stored text, so an ID derived from the title becomes a fixed
    // one at the next loading.
    lines << QStringLiteral("<FSC ID=\"%1\" T=\"%2\">").arg(attr(ID()), attr(Title));
    for (int i = 0; i < Count(); ++i)
        if (auto* fc = dynamic_cast<const TAFI2FieldCorrect*>(GetFieldCorrect(i)))
            fc->SaveToStrings(lines);
    lines << QStringLiteral("</FSC>");
}

// --- lists --------------------------------------------------------------------------

int TAFI2FieldsCorrectList::Add(TAFI2CustomFieldsCorrect* set)
{
    // Only null is refused; a set added twice is listed twice, with a reference for each entry.
    if (!set)
        return -1;
    set->_AddRef();
    FList.push_back(set);
    return Count() - 1;
}

// Answers the position the set had, or -1 when it is not in the list; sets behind it move down by
// one.
int TAFI2FieldsCorrectList::Remove(TAFI2CustomFieldsCorrect* set)
{
    const int i = IndexOf(set);
    if (i < 0)
        return -1;
    FList.erase(FList.begin() + i);
    ReleaseAFI2Object(set, true);
    return i;
}

int TAFI2FieldsCorrectList::IndexOf(const TAFI2CustomFieldsCorrect* set) const
{
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i] == set)
            return static_cast<int>(i);
    return -1;
}

void TAFI2FieldsCorrectList::Clear()
{
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        ReleaseAFI2Object(*it, true);
    FList.clear();
}

int TAFI2FieldsCorrectList::Count(const QString& formulSymbol, const QString& formulVersion) const
{
    int n = 0;
    for (const TAFI2CustomFieldsCorrect* s : FList)
        if (s->FormulSymbol() == formulSymbol && s->FormulVersion() == formulVersion)
            ++n;
    return n;
}

TAFI2CustomFieldsCorrect* TAFI2FieldsCorrectList::FieldsCorrectByID(const QString& id) const
{
    for (TAFI2CustomFieldsCorrect* s : FList)
        if (s->ID() == id)
            return s;
    return nullptr;
}

namespace {
// Holds the pointer apart from the list itself, so that GlobalFieldsCorrectListExists can look
// without creating anything.
std::unique_ptr<TAFI2FieldsCorrectList>& globalList()
{
    static std::unique_ptr<TAFI2FieldsCorrectList> list;
    return list;
}
} // namespace

TAFI2FieldsCorrectList& GlobalFieldsCorrectList()
{
    auto& l = globalList();
    if (!l)
        l = std::make_unique<TAFI2FieldsCorrectList>();
    return *l;
}

bool GlobalFieldsCorrectListExists() { return globalList() != nullptr; }

// --- per-element corrections -----------------------------------------------------------

QPoint TCorrectPositionElement::Map(QPoint p) const
{
    // The distance from the old origin is scaled and added to the new one. With origins (100, 50)
    // and (200, 80) and scales 1.5 and 1, the point (110, 60) lies (10, 10) away, which becomes
    // (15, 10), and lands on (215, 90).
    const QPoint d = p - OrgPosition;
    return NewPosition + MapSize(d);
}

QPoint TCorrectPositionElement::MapSize(QPoint s) const
{
    // lround rounds halves away from zero, so sizes of 5 and -5 at scale 1.5 become 8 and -8; a
    // plain cast would cut them to 7 and -7.
    return {static_cast<int>(std::lround(s.x() * ScaleWidth)), static_cast<int>(std::lround(s.y() * ScaleHeight))};
}

void RegisterFieldCorrectClasses(TAFI2ClassesRegister& reg)
{
    reg.RegisterClass<TAFI2FieldsCorrect>({QStringLiteral("FIELDSCORRECT"), QStringLiteral("FSC")});
    reg.RegisterClass<TAFI2FieldCorrect>({QStringLiteral("FieldCorrect"), QStringLiteral("FC")});
    // The number 1 is what TAFI2FieldCorrect::AddParamValues expects for XY.
    reg.RegisterValuesKey(ClassOf<TAFI2FieldCorrect>(), 1, {QStringLiteral("XY")}, vtInteger);
}

} // namespace orv::afi2
