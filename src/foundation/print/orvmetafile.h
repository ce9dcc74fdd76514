#pragma once
// A recorded page (enhanced-metafile records) that can be replayed with
// its colours substituted. The page view records pages
// (pageview/export/emfpaintdevice.h) and defines Draw, which needs a
// painter this library does not link.
#include "foundation/print/colorconv.h"

#include <QByteArray>
#include <QRect>

#include <utility>

class QPainter;

namespace orv {

class TORVMetaFile {
public:
    TORVMetaFile() = default;
    virtual ~TORVMetaFile() = default;

    // The records, header record first.
    const QByteArray& Records() const { return FRecords; }
    void SetRecords(QByteArray Records) { FRecords = std::move(Records); }
    bool Empty() const { return FRecords.isEmpty(); }

    // Not owned; nullptr replays the colours as recorded.
    TColorConvArr* ColorConvArr() const { return FColorConvArr; }
    void SetColorConvArr(TColorConvArr* Value) { FColorConvArr = Value; }

    // Replays the records into the rectangle shortened by one unit at the
    // right and at the bottom; with a colour table every record passes
    // through SubstEmfRecordColor first.
    virtual void Draw(QPainter& ACanvas, const QRect& Rect) const;

private:
    QByteArray FRecords;
    TColorConvArr* FColorConvArr = nullptr;
};

} // namespace orv
