/*
 * Holds a page's drawn elements in the order they were added and passes bulk work on to them:
 * making pieces, showing, taking values. Elements that follow data are also filed in a second list
 * of bare pointers, so a change of values visits them alone. Look-ups lead from a control, a long
 * symbol or a point back to an element; the symbol map is built on demand and dropped whenever the
 * elements change.
 */
#include "pageview/formulelement.h"

#include "formmodel/boxes/formulfield.h"

namespace orv {

void TFormulElementList::Add(std::unique_ptr<TFormulElement> element) {
    if (!element)
        return;
    // The bare pointer is taken before the move below, which leaves element null.
    if (element->FollowsData())
        m_following.push_back(element.get());
    m_items.push_back(std::move(element));
    m_sorted = false;
    m_sortList.clear();
}

void TFormulElementList::DestroyElements() {
    // Cleared first, so that no bare pointer outlives its element; the elements then go from last
    // to first.
    m_following.clear();
    while (!m_items.empty())
        m_items.pop_back();
    m_sortList.clear();
    m_sorted = false;
}

void TFormulElementList::UpdateGraphic() {
    for (auto& e : m_items)
        e->CreateControls();
}

void TFormulElementList::UpdateVisible() {
    for (auto& e : m_items)
        e->SetVisible(e->LayerVisible);
}

void TFormulElementList::UpdateData(const TFormulFieldList* fields) {
    // the others take nothing from the document
    for (TFormulElement* e : m_following)
        e->UpdateData(fields);
}

TFormulElement* TFormulElementList::ElementByControl(const TDrawnControl* control) const {
    // An element without a piece or frame returns null here, so a null control must not be
    // compared.
    for (const auto& e : m_items)
        if (control && (e->Control() == control || e->ControlFrameControl() == control))
            return e.get();
    return nullptr;
}

TFormulElement* TFormulElementList::ElementByLongSymbol(const QString& longSymbol) const {
    if (!m_sorted) {
        for (const auto& e : m_items)
            // a struck word names its box but is not where the box is
            if (e->Source && !e->Source->Symbol.isEmpty() && e->Source->Kind() != TSourceKind::Text) {
                const QString key = MakeLongSymbol(e->Source->Symbol, e->Source->SubSymbol).toUpper();
                // Of elements sharing a symbol, the first added is kept.
                if (!m_sortList.contains(key))
                    m_sortList.insert(key, e.get());
            }
        m_sorted = true;
    }
    return m_sortList.value(longSymbol.toUpper(), nullptr);
}

TFormulElement* TFormulElementList::ElementByPoint(QPoint pt, int dx, int dy, bool withSymbol,
                                                   bool withReadOnly) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const TFormulElement* e = it->get();
        if (!e->HitVisible() || !e->Source || (e->Source->NoEdit && !withReadOnly))
            continue;
        const QRect b = e->Control()->BoundsRect();
        // Both corners are inclusive: left 10, width 5 and dx 2 span 8 to 16.
        const QRect r(QPoint(b.left() - dx, b.top() - dy), QPoint(b.left() + b.width() - 1 + dx, b.top() + b.height() - 1 + dy));
        if (!r.contains(pt))
            continue;
        if (withSymbol && e->Source->Symbol.isEmpty())
            continue;
        return it->get();
    }
    return nullptr;
}

} // namespace orv
