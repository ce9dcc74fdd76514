/*
 * Creates layout elements by kind, copies or moves their attributes, and keeps them in lists that
 * share one store until a change. Methods that add, replace or take elements get the store through
 * own(), which first copies it when another list holds it; DestroySources just lets a shared store
 * go. Look-ups by symbol use an index of raw element pointers built on first need, so it must be
 * kept in step with the items. A copied element takes a use of its picture, and the destructor
 * gives one back.
 */
#include "formmodel/layout/sourceelement.h"

#include "formmodel/layout/picturemanager.h"

#include <algorithm>
#include <utility>

namespace orv {

std::unique_ptr<TSourceElement> NewSourceElement(TSourceKind kind) {
    // Every member has its own initial value: no zero fill of the whole
    // element first, which value-initialising would add.
    switch (kind) {
    case TSourceKind::Data: return std::make_unique_for_overwrite<TSourceData>();
    case TSourceKind::Colors: return std::make_unique_for_overwrite<TSourceColors>();
    case TSourceKind::Sheet: return std::make_unique_for_overwrite<TSourceSheet>();
    case TSourceKind::Background: return std::make_unique_for_overwrite<TSourceBackground>();
    case TSourceKind::Rectangle: return std::make_unique_for_overwrite<TSourceRectangle>();
    case TSourceKind::Ellipse: return std::make_unique_for_overwrite<TSourceEllipse>();
    case TSourceKind::Line: return std::make_unique_for_overwrite<TSourceLine>();
    case TSourceKind::Text: return std::make_unique_for_overwrite<TSourceText>();
    case TSourceKind::Field: return std::make_unique_for_overwrite<TSourceField>();
    case TSourceKind::CheckBox: return std::make_unique_for_overwrite<TSourceCheckBox>();
    case TSourceKind::Picture: return std::make_unique_for_overwrite<TSourcePicture>();
    case TSourceKind::Element: break;
    }
    return std::make_unique_for_overwrite<TSourceElement>();
}


const TSourceFormAttrs& TSourceFormAttrsHolder::get() const {
    // Reading allocates nothing: elements without attributes share this empty set. A reference to
    // it does not follow a later first edit().
    static const TSourceFormAttrs none;
    return m_attrs ? *m_attrs : none;
}

TSourceElement::~TSourceElement() {
    if (!PictureName.isEmpty())
        ReleasePicture(PictureName);
}

void TSourceElement::setP1(QPoint p) {
    if (Fp1.isNull() && OrgP1.isNull())
        OrgP1 = p;
    Fp1 = p;
}

void TSourceElement::setP2(QPoint p) {
    if (Fp2.isNull() && OrgP2.isNull())
        OrgP2 = p;
    Fp2 = p;
}

void TSourceElement::AssignTo(TSourceElement& dest) {
    // Only the TSourceInstance part moves; the picture name, aliases and other members declared in
    // the element stay here. The reset is needed because a move leaves plain numbers unchanged.
    static_cast<TSourceInstance&>(dest) = std::move(static_cast<TSourceInstance&>(*this));
    ClearInstance();
}

void TSourceElement::RectCorrect() {
    // Each axis is ordered on its own: (10,2)-(4,8) becomes (4,2)-(10,8). Writing Fp1 and Fp2
    // directly leaves OrgP1 and OrgP2 alone.
    if (Fp2.y() < Fp1.y()) {
        const int y = Fp1.y();
        Fp1.setY(Fp2.y());
        Fp2.setY(y);
    }
    if (Fp2.x() < Fp1.x()) {
        const int x = Fp1.x();
        Fp1.setX(Fp2.x());
        Fp2.setX(x);
    }
}

QString TSourceElement::LongSymbol() const {
    return SubSymbol.isEmpty() ? Symbol : Symbol + QLatin1Char('/') + SubSymbol;
}

TSourceElementList::TSourceElementList() : m_store(std::make_shared<Store>()) {}

TSourceElementList::~TSourceElementList() = default;

namespace {

std::unique_ptr<TSourceElement> copyOf(const TSourceElement& e) {
    auto copy = NewSourceElement(e.Kind());
    // This covers the attribute block; members of TSourceElement itself follow one by one, so a
    // new one must be added here. TempRec is not carried over.
    static_cast<TSourceInstance&>(*copy) = static_cast<const TSourceInstance&>(e);
    copy->Aliases = e.Aliases;
    copy->CorrectList = e.CorrectList;
    copy->Fields = e.Fields;
    copy->IdAkapitu = e.IdAkapitu;
    copy->IdGR = e.IdGR;
    copy->PustePolaPrzekreslone = e.PustePolaPrzekreslone;
    // The copy releases its picture when freed: it takes a use first.
    if (!e.PictureName.isEmpty()) {
        const TPictureManagerRec rec = PictureManager().RecByName(e.PictureName);
        if (rec.UserCount > 0)
            PictureManager().Add(rec.Picture, e.PictureName);
        copy->PictureName = e.PictureName;
    }
    return copy;
}

} // namespace

void TSourceElementList::index(Store& s, TSourceElement* e) {
    // The page count is a high mark: taking an element out does not lower it.
    if (e->PageNum > s.pageCount)
        s.pageCount = e->PageNum;
    // Symbol must not change while the element is indexed, as unindex looks it up by the symbol it
    // has then.
    if (s.symbolsKnown && !e->Symbol.isEmpty())
        s.symbols[e->Symbol.toUpper()].append(e);
}

void TSourceElementList::indexSymbols(const Store& s) {
    if (s.symbolsKnown)
        return;
    s.symbols.clear();
    for (const auto& e : s.items)
        if (e && !e->Symbol.isEmpty())
            s.symbols[e->Symbol.toUpper()].append(e.get());
    s.symbolsKnown = true;
}

TSourceElementList::Store& TSourceElementList::own() {
    if (IsShared())
        Detach();
    // Box texts are derived from the elements, so asking for the store to change it forgets them.
    m_store->boxTexts = {};
    m_store->boxTextsKnown = false;
    return *m_store;
}

void TSourceElementList::Detach(QHash<const TSourceElement*, TSourceElement*>* map) {
    if (!IsShared())
        return;
    auto fresh = std::make_shared<Store>();
    fresh->items.reserve(m_store->items.size());
    for (const auto& e : m_store->items) {
        // Empty slots are kept so that indexes mean the same in the copy.
        if (!e) {
            fresh->items.emplace_back();
            continue;
        }
        auto copy = copyOf(*e);
        if (map)
            map->insert(e.get(), copy.get());
        // The fresh store has no symbol index yet, so this only raises its page count.
        index(*fresh, copy.get());
        fresh->items.push_back(std::move(copy));
    }
    m_store = std::move(fresh);
}

void TSourceElementList::ShareWith(const TSourceElementList& other) {
    if (&other != this)
        m_store = other.m_store;
}

bool TSourceElementList::ShareFrom(const std::weak_ptr<const void>& handle) {
    // Locking keeps the store alive until m_store holds it; on failure this list stays as it was.
    std::shared_ptr<const void> held = handle.lock();
    if (!held)
        return false;
    // Only a store of a list hands out the handle.
    m_store = std::const_pointer_cast<Store>(std::static_pointer_cast<const Store>(held));
    return true;
}

int TSourceElementList::Add(std::unique_ptr<TSourceElement> element) {
    if (!element)
        return -1;
    Store& s = own();
    TSourceElement* e = element.get();
    s.items.push_back(std::move(element));
    index(s, e);
    return Count() - 1;
}

void TSourceElementList::unindex(Store& s, TSourceElement* e) {
    if (!s.symbolsKnown || !e || e->Symbol.isEmpty())
        return;
    const QString key = e->Symbol.toUpper();
    auto it = s.symbols.find(key);
    if (it == s.symbols.end())
        return;
    it->removeOne(e);
    if (it->isEmpty())
        s.symbols.erase(it);
}

void TSourceElementList::SetSource(int i, std::unique_ptr<TSourceElement> element) {
    Store& s = own();
    // The new element counts as the last to come, which the order of the
    // items no longer tells.
    indexSymbols(s);
    // Must come before the assignment below, which frees the old element and would leave its
    // pointer in the index. With two elements of symbol A, replacing the first by a third A makes
    // look-ups find the third.
    unindex(s, s.items[size_t(i)].get());
    if (element)
        index(s, element.get());
    s.items[size_t(i)] = std::move(element);
}

std::unique_ptr<TSourceElement> TSourceElementList::Take(int i) {
    Store& s = own();
    std::unique_ptr<TSourceElement> e = std::move(s.items[size_t(i)]);
    s.items.erase(s.items.begin() + i);
    if (e)
        unindex(s, e.get());
    return e;
}

void TSourceElementList::AppendFrom(TSourceElementList& other) {
    if (other.IsShared()) {
        AppendCopiesOf(other);
    } else if (Store& s = own(); s.items.empty() && &other != this
               && std::ranges::all_of(other.m_store->items, [](const auto& e) { return e != nullptr; })) {
        // Into an empty list the elements move with their symbol index:
        // building it again would double the cost of reading a layout.
        std::swap(s.items, other.m_store->items);
        std::swap(s.symbols, other.m_store->symbols);
        std::swap(s.symbolsKnown, other.m_store->symbolsKnown);
        for (const auto& e : s.items)
            s.pageCount = std::max(s.pageCount, e->PageNum);
    } else {
        for (auto& e : other.m_store->items)
            if (e) {
                // Indexed before the move, which leaves e empty. Empty slots of other are dropped.
                index(s, e.get());
                s.items.push_back(std::move(e));
            }
    }
    // If other is still shared, this only drops its hold and the further lists keep the elements.
    other.DestroySources();
}

void TSourceElementList::AppendCopiesOf(const TSourceElementList& other) {
    // Copied first: other may be this list itself, or share its store.
    std::vector<std::unique_ptr<TSourceElement>> copies;
    copies.reserve(other.m_store->items.size());
    for (const auto& e : other.m_store->items)
        if (e)
            copies.push_back(copyOf(*e));
    Store& s = own();
    s.items.reserve(s.items.size() + copies.size());
    for (auto& c : copies) {
        index(s, c.get());
        s.items.push_back(std::move(c));
    }
}

void TSourceElementList::Delete(int i) {
    // The unnamed result is destroyed at once, which frees the element.
    Take(i);
}

TSourceElement* TSourceElementList::ElementBySymbol(const QString& symbol) const {
    // A const look-up may build the index, which then serves every list sharing the store.
    indexSymbols(*m_store);
    const auto it = m_store->symbols.constFind(symbol.toUpper());
    return it == m_store->symbols.constEnd() || it->isEmpty() ? nullptr : it->constLast();
}

void TSourceElementList::DestroyTempRecs() {
    // A shared list gets its own copies here, which start without scratch data; the other lists
    // keep theirs.
    for (auto& e : own().items)
        if (e)
            e->TempRec.reset();
}

void TSourceElementList::DestroySources() {
    if (IsShared()) {
        m_store = std::make_shared<Store>();
        return;
    }
    m_store->symbols.clear();
    m_store->symbolsKnown = false;
    m_store->items.clear();
    m_store->pageCount = 0;
    m_store->boxTexts = {};
    m_store->boxTextsKnown = false;
}

QString CompleteMaskedText(const QString& text, const QString& mask)
{
    const qsizetype kept = mask.count(QChar(1));
    // The text stays as it is when the mask has only character cells, contains code 0, or the
    // lengths differ: "31-019" has 6 characters against 5 cells. Equal lengths also keep
    // text[next++] in range.
    if (kept == mask.size() || mask.contains(QChar(0)) || text.size() != kept)
        return text;
    QString out;
    qsizetype next = 0;
    for (const QChar m : mask)
        out += m.unicode() == 1 ? text[next++] : m == u' ' ? QChar(u'-') : m;
    return out;
}

} // namespace orv
