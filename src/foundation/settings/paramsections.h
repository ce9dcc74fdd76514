#pragma once
// The named sections of the parameters store: each a map of keys to values,
// names compared without regard to case. A section name is normalised to
// end in "\" wherever it is looked up, made or written ("Dict" is held as
// "Dict\"); the index of sections lists the names without it.
#include "foundation/text/textutils.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

namespace orv {

// Name -> value, sorted by name without regard to case (the store's own
// stand-in for the program's sorted variant lists).
using ParamMap = std::map<QString, QVariant, CaseInsensitiveLess>;

enum TRegSectionType { st_CurrentUser = 0, st_LocalMachine = 1 };

QString NormalizeSectionName(const QString& name);
QString SectionNameWithoutSlash(const QString& name);

class TRSectionList {
public:
    TRegSectionType SectionType = st_CurrentUser;
    QString SectionName;  // normalised
    ParamMap ValueList;
};

class TSectionList {
public:
    TRSectionList* Find(const QString& name) const;
    // Made (as a user section) when missing.
    TRSectionList& Get(const QString& name);
    // Removes the section and its subsections ("A\B\" goes with "A\").
    void RemoveWithSubsections(const QString& name);
    void Clear() { List.clear(); }
    // Normalised names, in order.
    QStringList Names() const;

    std::map<QString, std::unique_ptr<TRSectionList>, CaseInsensitiveLess> List;
};

} // namespace orv
