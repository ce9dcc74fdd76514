/*
 * Keeps sections in a map under names ending in "\", so that "Dict" and "dict\" reach the same
 * entry. Lookup, creation and removal all normalise the name first.
 */
#include "foundation/settings/paramsections.h"

namespace orv {

QString NormalizeSectionName(const QString& name)
{
    return name.endsWith(QLatin1Char('\\')) ? name : name + QLatin1Char('\\');
}

QString SectionNameWithoutSlash(const QString& name)
{
    return name.endsWith(QLatin1Char('\\')) ? name.chopped(1) : name;
}

// The pointer belongs to the list and dies with the section's removal; null when there is none.
TRSectionList* TSectionList::Find(const QString& name) const
{
    const auto it = List.find(NormalizeSectionName(name));
    return it == List.end() ? nullptr : it->second.get();
}

TRSectionList& TSectionList::Get(const QString& name)
{
    const QString normal = NormalizeSectionName(name);
    auto& slot = List[normal];
    // The index operator above has just put in an empty pointer for a new name.
    if (!slot) {
        slot = std::make_unique<TRSectionList>();
        slot->SectionName = normal;
    }
    return *slot;
}

void TSectionList::RemoveWithSubsections(const QString& name)
{
    const QString normal = NormalizeSectionName(name);
    for (auto it = List.begin(); it != List.end();) {
        // The closing "\" of the prefix keeps "Dict" from taking "Dictionary\" along.
        if (it->first.startsWith(normal, Qt::CaseInsensitive))
            it = List.erase(it);
        else
            ++it;
    }
}

QStringList TSectionList::Names() const
{
    QStringList names;
    for (const auto& [name, section] : List)
        names.append(name);
    return names;
}

} // namespace orv
