// Small helpers that the element families share; private to this folder.
#pragma once

#include "printdef/elements/elements.h"

#include <vector>

namespace orv::afi2::elementparts {

inline int valueID(const TAFI2Basic* self, const QString& symbol)
{
    return AFI2DesignRegister().ValueIDByName(self->ClassRef(), symbol);
}

inline bool isNumber(const QVariant& v) { return v.metaType().id() == QMetaType::Int; }

inline QString className(const TAFI2Basic* a)
{
    // The attribute families: one of each per element.
    if (dynamic_cast<const TAFI2Layer*>(a))
        return QStringLiteral("layer");
    if (dynamic_cast<const TAFI2Pen*>(a))
        return QStringLiteral("pen");
    if (dynamic_cast<const TAFI2Brush*>(a))
        return QStringLiteral("brush");
    if (dynamic_cast<const TAFI2InternalFont*>(a))
        return QStringLiteral("internalfont");
    return QStringLiteral("font");
}

// Copies the named members of one object into another of its class.
template <class T, class... M>
void copyFields(const T& from, TAFI2BasicGraph& dest, M T::*... members)
{
    auto& d = static_cast<T&>(dest);
    ((d.*members = from.*members), ...);
}

// Hidden exactly while a filter list exists and does not hold the text.
inline void applyVisibleFilter(unsigned& state, bool hasFilters, const QStringList& filters, const QString& text)
{
    bool visible = !hasFilters;
    for (const QString& f : filters)
        if (f.compare(text, Qt::CaseInsensitive) == 0)
            visible = true;
    if (visible == bool(state & bgs_hide)) {
        state ^= bgs_hide;
        state &= ~unsigned(bgs_transform);
    }
}

inline std::vector<int> intsOf(const TVariants& values)
{
    std::vector<int> out;
    for (const QVariant& v : values)
        out.push_back(v.toInt());
    return out;
}

} // namespace orv::afi2::elementparts
