#pragma once
// Colour substitution for replaying a recorded page in other colours
// (black-and-white printing, a greyed preview). Colours are the 32-bit
// 0x00BBGGRR values of the metafile records.
#include <QByteArray>
#include <QList>
#include <QPair>

namespace orv {

using TColor = quint32;

class TColorConvArr {
public:
    // Replaces the output of a listed input colour or appends the pair.
    int AddColor(TColor InColor, TColor OutColor);
    int IndexOfColor(TColor AColor) const;
    // The output of a listed colour. An unlisted one stays as it is with
    // SubstColor on and becomes black with it off.
    TColor GetColor(TColor AColor) const;
    int Count() const { return static_cast<int>(FList.size()); }

    bool SubstColor() const { return FSubstColor; }
    void SetSubstColor(bool Value) { FSubstColor = Value; }

private:
    QList<QPair<TColor, TColor>> FList;
    bool FSubstColor = false;
};

// Byte offset of the colour that substitution replaces in an enhanced
// metafile record of this type, -1 for records played unchanged.
int EmfRecordColorOffset(quint32 recordType);
// Passes one whole record (type and size first) through the colours;
// false when the record has no substituted colour or is too short for it.
bool SubstEmfRecordColor(QByteArray& record, const TColorConvArr& Colors);

} // namespace orv
