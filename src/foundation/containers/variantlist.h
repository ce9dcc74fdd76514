#pragma once
// Named values: a list of names kept in case-insensitive order, each with
// one value. A lookup records its outcome in Status, so a caller can tell
// a missing name from an empty value.
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

enum TVLStatus { svl_OK, svl_NoKey };

class TVariantList {
public:
    // Replaces the value of an existing name (returning its index) or
    // inserts the name at its sorted place.
    int Add(const QString& Name, const QVariant& V);

    // A missing name gives an empty value and svl_NoKey.
    QVariant GetVariantByName(const QString& Name);
    void SetVariantByName(const QString& Name, const QVariant& Value);
    const QVariant& GetVariants(int Index);
    void SetVariants(int Index, const QVariant& Value);

    bool IsKey(const QString& Key);
    // Position of the name, -1 when missing.
    int IndexOf(const QString& Name) const;
    void Delete(int Index);
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    const QString& Names(int Index) const;

    TVLStatus Status() const { return FStatus; }
    void SetStatus(TVLStatus Value) { FStatus = Value; }

    // True for an empty (invalid) or null value.
    static bool IsNull(const QVariant& V);

private:
    struct TRVariantList {
        QString name;
        QVariant v;
    };

    // Insertion point of the name; found tells whether it is there.
    qsizetype lowerBound(const QString& Name, bool& found) const;
    void checkIndex(int Index) const;

    QList<TRVariantList> FItems;
    TVLStatus FStatus = svl_OK;
};

} // namespace orv
