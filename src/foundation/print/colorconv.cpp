/*
 * Maps colours through a list of input/output pairs and applies that map to one metafile record at
 * a time. The record's type gives the byte offset of its colour, which is then looked up and
 * written back in place, so the record keeps its length.
 */
#include "foundation/print/colorconv.h"

#include <QtEndian>

namespace orv {

int TColorConvArr::AddColor(TColor InColor, TColor OutColor)
{
    const int i = IndexOfColor(InColor);
    if (i >= 0) {
        // Overwriting keeps each input colour in the list once, so the first match found is the
        // sole one.
        FList[i].second = OutColor;
        return i;
    }
    FList.append({InColor, OutColor});
    return Count() - 1;
}

int TColorConvArr::IndexOfColor(TColor AColor) const
{
    for (qsizetype i = 0; i < FList.size(); ++i)
        if (FList.at(i).first == AColor)
            return static_cast<int>(i);
    return -1;
}

TColor TColorConvArr::GetColor(TColor AColor) const
{
    const int i = IndexOfColor(AColor);
    if (i >= 0)
        return FList.at(i).second;
    return FSubstColor ? AColor : 0;
}

int EmfRecordColorOffset(quint32 recordType)
{
    switch (recordType) {
    case 15: // set pixel
    case 39: // create brush
    case 53: // extended flood fill
        return 16;
    case 24: // set text colour
        return 8;
    case 38: // create pen
        return 24;
    case 76: // bit block transfer
    case 77: // stretch transfer
    case 78: // mask transfer
    case 114: // alpha blend
    case 116: // transparent transfer
        return 76;
    case 79: // parallelogram transfer
        return 88;
    case 95: // extended pen
        return 40;
    default:
        return -1;
    }
}

bool SubstEmfRecordColor(QByteArray& record, const TColorConvArr& Colors)
{
    if (record.size() < 8)
        return false;
    const int offset = EmfRecordColorOffset(qFromLittleEndian<quint32>(record.constData()));
    // The four colour bytes must lie inside the record: type 15 has its colour at 16, so it needs
    // at least 20 bytes.
    if (offset < 0 || record.size() < offset + 4)
        return false;
    char* at = record.data() + offset;
    qToLittleEndian<quint32>(Colors.GetColor(qFromLittleEndian<quint32>(at)), at);
    return true;
}

} // namespace orv
