// Replaying a recorded page: the records the page export writes, drawn
// through a QPainter into any rectangle, colours substituted on the way.
#include "foundation/print/orvmetafile.h"

#include "pageview/export/emfrecords.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <variant>

namespace orv {

using namespace emf;

namespace {

QColor fromColorRef(quint32 c)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
    // ignored.
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// Draws one record at a time: the caller puts it into rec and then calls play. Objects and the
// text colour carry over from record to record, so the records have to come in file order. Offsets
// count from the start of the record, its type and size words included.
struct Player {
    QPainter& p;
    QByteArray rec;
    QHash<quint32, std::variant<QPen, QBrush, QFont>> objects;
    QColor textColor = Qt::black;

    // Inherits the answer 0 of ReadU32 for offsets outside the record.
    qint32 i(qsizetype o) const { return qint32(ReadU32(rec, o)); }
    QPoint point(qsizetype o) const { return QPoint(i(o), i(o + 4)); }

    // count points at offset o, or none when they do not fit the record
    // (an offset past its end included: the room left would be negative).
    QPolygon points(qsizetype o, quint32 count) const
    {
        QPolygon out;
        if (o < 0 || o > rec.size() || count > quint64(rec.size() - o) / 8)
            return out;
        for (quint32 k = 0; k < count; ++k)
            out << point(o + 8 * qsizetype(k));
        return out;
    }

    // The two stock handles switch outline or fill off; other handles are looked up, and the kind
    // of object stored decides which painter tool changes. An unknown handle leaves the current
    // tools in place.
    void select(quint32 h)
    {
        if (h == kNullPen)
            p.setPen(Qt::NoPen);
        else if (h == kNullBrush)
            p.setBrush(Qt::NoBrush);
        else if (const auto it = objects.constFind(h); it != objects.constEnd()) {
            if (const QPen* pen = std::get_if<QPen>(&*it))
                p.setPen(*pen);
            else if (const QBrush* brush = std::get_if<QBrush>(&*it))
                p.setBrush(*brush);
            else if (const QFont* font = std::get_if<QFont>(&*it))
                p.setFont(*font);
        }
    }

    void play(quint32 type)
    {
        switch (type) {
        case EMR_CREATEPEN: {
            QPen pen(fromColorRef(ReadU32(rec, 24)));
            const quint32 style = ReadU32(rec, 12);
            pen.setStyle(style == 5 ? Qt::NoPen : style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : Qt::SolidLine);
            // Width 0 is a cosmetic pen in Qt, one pixel wide whatever the scaling; negative
            // widths are drawn that way too.
            pen.setWidth(std::max(0, i(16)));
            objects.insert(ReadU32(rec, 8), pen);
            break;
        }
        case EMR_CREATEBRUSHINDIRECT:
            // Style 1 means no fill. Any other style is painted solid in its colour.
            objects.insert(ReadU32(rec, 8), ReadU32(rec, 12) == 1 ? QBrush(Qt::NoBrush)
                                                                 : QBrush(fromColorRef(ReadU32(rec, 16))));
            break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            // The face name ends at 40 + 2 * 32 = 104. The name and the flags at 32 to 34 are read
            // straight from rec, without the range check of ReadU32, so they need this test.
            if (rec.size() < 104)
                break;
            QString face;
            for (int k = 0; k < 32; ++k) {
                const quint16 c = qFromLittleEndian<quint16>(rec.constData() + 40 + 2 * k);
                if (!c)
                    break;
                face += QChar(c);
            }
            QFont f(face);
            f.setPixelSize(std::max(1, std::abs(i(12))));
            // QFont takes weights from 1 to 1000, so a weight of 0 becomes 1.
            f.setWeight(QFont::Weight(std::clamp(i(28), 1, 1000)));
            f.setItalic(rec[32] != 0);
            f.setUnderline(rec[33] != 0);
            f.setStrikeOut(rec[34] != 0);
            objects.insert(ReadU32(rec, 8), f);
            break;
        }
        case EMR_SELECTOBJECT: select(ReadU32(rec, 8)); break;
        case EMR_DELETEOBJECT: objects.remove(ReadU32(rec, 8)); break;
        case EMR_SETTEXTCOLOR: textColor = fromColorRef(ReadU32(rec, 8)); break;
        // Points follow the count at 24. A count too large for the record yields an empty polygon,
        // so nothing is drawn.
        case EMR_POLYLINE: p.drawPolyline(points(28, ReadU32(rec, 24))); break;
        case EMR_POLYGON: p.drawPolygon(points(28, ReadU32(rec, 24))); break;
        case EMR_POLYPOLYGON: {
            const quint32 polys = ReadU32(rec, 24), total = ReadU32(rec, 28);
            if (rec.size() < 32 || polys > quint64(rec.size() - 32) / 4)
                break;
            // The points start behind the list of counts: with 2 polygons the counts are at 32 and
            // 36 and the points at 40.
            const qsizetype at = 32 + 4 * qsizetype(polys);
            const QPolygon all = points(at, total);
            // All rings go into one path, whose default odd-even filling leaves an inner ring as a
            // hole; drawn one by one it would be filled.
            QPainterPath path;
            qsizetype from = 0;
            for (quint32 k = 0; k < polys; ++k) {
                const qsizetype n = ReadU32(rec, 32 + 4 * qsizetype(k));
                // A count beyond the points left ends the loop, and the rings gathered so far are
                // still drawn.
                if (from + n > all.size())
                    break;
                path.addPolygon(QPolygonF(all.mid(from, n)));
                path.closeSubpath();
                from += n;
            }
            p.drawPath(path);
            break;
        }
        case EMR_EXTTEXTOUTW: {
            const quint32 chars = ReadU32(rec, 44), off = ReadU32(rec, 48), offDx = ReadU32(rec, 72);
            if (off > rec.size() || chars > quint32((rec.size() - off) / 2))
                break;
            // The advances are optional: when they are absent or do not fit the record, the font's
            // own widths are used.
            const bool dx = offDx && offDx <= rec.size() && chars <= quint32((rec.size() - offDx) / 4);
            // The pen position is summed wide: advances from the file may be anything.
            qint64 x = i(36);
            const qint32 y = i(40);
            // QPainter writes text in the pen's colour, so the selected pen is put aside and given
            // back for the outlines that follow.
            const QPen kept = p.pen();
            p.setPen(textColor);
            for (quint32 k = 0; k < chars; ++k) {
                const QChar c(qFromLittleEndian<quint16>(rec.constData() + off + 2 * qsizetype(k)));
                p.drawText(QPointF(double(x), double(y)), QString(c));
                // Each character is placed by itself to keep the recorded spacing: from x = 100
                // with advances 12 and 8 the characters stand at 100 and 112, and the next at 120.
                x += dx ? i(offDx + 4 * qsizetype(k)) : p.fontMetrics().horizontalAdvance(c);
                x = std::clamp<qint64>(x, INT_MIN, INT_MAX);
            }
            p.setPen(kept);
            break;
        }
        case EMR_STRETCHDIBITS: {
            const qsizetype offBmi = ReadU32(rec, 48), offBits = ReadU32(rec, 56), cbBits = ReadU32(rec, 60);
            const qint32 w = i(offBmi + 4), h = i(offBmi + 8);
            // The bit count is the upper half of the word at offBmi + 12; images of another depth
            // than 32 are left out.
            if (w <= 0 || h <= 0 || offBmi + 16 > rec.size() || ReadU32(rec, offBmi + 12) >> 16 != 32
                || offBits > rec.size() || cbBits > rec.size() - offBits || qint64(w) * h * 4 > cbBits)
                break;
            QImage img(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                memcpy(img.scanLine(h - 1 - y), rec.constData() + offBits + qsizetype(y) * w * 4, size_t(w) * 4);
            // QRect would overflow on a far corner; the target is taken in doubles.
            p.drawImage(QRectF(double(i(24)), double(i(28)), double(i(72)), double(i(76))), img);
            break;
        }
        default: break;
        }
    }
};

} // namespace

void TORVMetaFile::Draw(QPainter& ACanvas, const QRect& Rect) const
{
    TParsedEmf parsed;
    QString error;
    if (!ParseEmf(FRecords, parsed, error))
        return;
    // Bounds from the file are taken wide: their width or the negation of
    // a corner would overflow an int.
    const qint64 left = parsed.bounds.left(), top = parsed.bounds.top();
    // The bounds are inclusive, hence the + 1: 0 to 99 is 100 wide.
    const qint64 width = qint64(parsed.bounds.right()) - left + 1, height = qint64(parsed.bounds.bottom()) - top + 1;
    if (width <= 0 || height <= 0)
        return;
    const QRect target = Rect.adjusted(0, 0, -1, -1);
    ACanvas.save();
    // The last transformation set applies first to a point: the corner of the bounds moves to 0,
    // then comes the scaling, then the shift to the target. With left 10, width 100 and a target
    // 200 wide at 50, x = 60 lands at (60 - 10) * 2 + 50 = 150.
    ACanvas.translate(target.topLeft());
    ACanvas.scale(double(target.width()) / double(width), double(target.height()) / double(height));
    ACanvas.translate(QPointF(-double(left), -double(top)));
    // These are the tools in force until the recording selects its own; restore gives the caller's
    // back.
    ACanvas.setPen(Qt::black);
    ACanvas.setBrush(Qt::white);
    Player player{ACanvas, {}, {}, Qt::black};
    for (const TParsedRecord& r : std::as_const(parsed.records)) {
        // rec is a piece of its own, so substituted colours do not reach FRecords. The
        // substitution has to precede play, which reads the colours of pens, brushes and texts
        // from rec.
        player.rec = FRecords.mid(r.offset, r.size);
        if (FColorConvArr)
            SubstEmfRecordColor(player.rec, *FColorConvArr);
        player.play(r.type);
    }
    ACanvas.restore();
}

} // namespace orv
