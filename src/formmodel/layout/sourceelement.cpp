#include "formmodel/layout/sourceelement.h"

#include "formmodel/layout/picturemanager.h"

#include <utility>

namespace orv {

std::unique_ptr<TSourceElement> NewSourceElement(TSourceKind kind) {
    switch (kind) {
    case TSourceKind::Data: return std::make_unique<TSourceData>();
    case TSourceKind::Colors: return std::make_unique<TSourceColors>();
    case TSourceKind::Sheet: return std::make_unique<TSourceSheet>();
    case TSourceKind::Background: return std::make_unique<TSourceBackground>();
    case TSourceKind::Rectangle: return std::make_unique<TSourceRectangle>();
    case TSourceKind::Ellipse: return std::make_unique<TSourceEllipse>();
    case TSourceKind::Line: return std::make_unique<TSourceLine>();
    case TSourceKind::Text: return std::make_unique<TSourceText>();
    case TSourceKind::Field: return std::make_unique<TSourceField>();
    case TSourceKind::CheckBox: return std::make_unique<TSourceCheckBox>();
    case TSourceKind::Picture: return std::make_unique<TSourcePicture>();
    case TSourceKind::Element: break;
    }
    return std::make_unique<TSourceElement>();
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
    static_cast<TSourceInstance&>(dest) = std::move(static_cast<TSourceInstance&>(*this));
    ClearInstance();
}

void TSourceElement::RectCorrect() {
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

int TSourceElementList::Add(std::unique_ptr<TSourceElement> element) {
    if (!element)
        return -1;
    TSourceElement* e = element.get();
    m_items.push_back(std::move(element));
    if (e->PageNum > m_pageCount)
        m_pageCount = e->PageNum;
    if (!e->Symbol.isEmpty())
        m_symbols[e->Symbol.toUpper()].append(e);
    return Count() - 1;
}

void TSourceElementList::unindex(TSourceElement* e) {
    if (!e || e->Symbol.isEmpty())
        return;
    const QString key = e->Symbol.toUpper();
    auto it = m_symbols.find(key);
    if (it == m_symbols.end())
        return;
    it->removeOne(e);
    if (it->isEmpty())
        m_symbols.erase(it);
}

void TSourceElementList::SetSource(int i, std::unique_ptr<TSourceElement> element) {
    unindex(m_items[size_t(i)].get());
    if (element && !element->Symbol.isEmpty())
        m_symbols[element->Symbol.toUpper()].append(element.get());
    if (element && element->PageNum > m_pageCount)
        m_pageCount = element->PageNum;
    m_items[size_t(i)] = std::move(element);
}

std::unique_ptr<TSourceElement> TSourceElementList::Take(int i) {
    std::unique_ptr<TSourceElement> e = std::move(m_items[size_t(i)]);
    m_items.erase(m_items.begin() + i);
    if (e)
        unindex(e.get());
    return e;
}

void TSourceElementList::AppendFrom(TSourceElementList& other) {
    for (auto& e : other.m_items)
        Add(std::move(e));
    other.DestroySources();
}

void TSourceElementList::AppendCopiesOf(const TSourceElementList& other) {
    m_items.reserve(m_items.size() + other.m_items.size());
    for (const auto& e : other.m_items) {
        auto copy = NewSourceElement(e->Kind());
        static_cast<TSourceInstance&>(*copy) = static_cast<const TSourceInstance&>(*e);
        copy->Aliases = e->Aliases;
        copy->CorrectList = e->CorrectList;
        copy->Fields = e->Fields;
        copy->IdAkapitu = e->IdAkapitu;
        copy->IdGR = e->IdGR;
        copy->PustePolaPrzekreslone = e->PustePolaPrzekreslone;
        // The copy releases its picture when freed: it takes a use first.
        if (!e->PictureName.isEmpty()) {
            const TPictureManagerRec rec = PictureManager().RecByName(e->PictureName);
            if (rec.UserCount > 0)
                PictureManager().Add(rec.Picture, e->PictureName);
            copy->PictureName = e->PictureName;
        }
        Add(std::move(copy));
    }
}

void TSourceElementList::Delete(int i) {
    Take(i);
}

TSourceElement* TSourceElementList::ElementBySymbol(const QString& symbol) const {
    const auto it = m_symbols.constFind(symbol.toUpper());
    return it == m_symbols.constEnd() || it->isEmpty() ? nullptr : it->constLast();
}

void TSourceElementList::DestroyTempRecs() {
    for (auto& e : m_items)
        if (e)
            e->TempRec.reset();
}

void TSourceElementList::DestroySources() {
    m_symbols.clear();
    m_items.clear();
    m_pageCount = 0;
}

} // namespace orv
