#pragma once
// Enhanced-metafile records as the page export writes them, and a reader
// that checks a metafile's frame (header, record sizes within the file,
// the end record) and lists its records. The reader takes any file: sizes
// and offsets are checked before they are used.
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::emf {

enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYGON = 8,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

inline constexpr quint32 kSignature = 0x464D4520; // " EMF"
inline constexpr quint32 kNullBrush = 0x80000005;
inline constexpr quint32 kNullPen = 0x80000008;
inline constexpr int kHeaderSize = 108;

// Little-endian record building.
class TRecord {
public:
    explicit TRecord(quint32 type);
    TRecord& u32(quint32 v);
    TRecord& i32(qint32 v) { return u32(quint32(v)); }
    TRecord& u16(quint16 v);
    TRecord& u8(quint8 v);
    TRecord& f32(float v);
    TRecord& rect(const QRect& r); // left, top, right, bottom (inclusive)
    TRecord& bytes(const QByteArray& b);
    TRecord& pad4();
    qsizetype size() const { return m_data.size(); }
    // The record with its size written in and padded to whole words.
    QByteArray finish();

private:
    QByteArray m_data;
};

struct TParsedRecord {
    quint32 type = 0;
    qsizetype offset = 0;
    qsizetype size = 0;
};

struct TParsedEmf {
    QRect bounds;          // device units, inclusive
    QRect frame;           // 0.01 mm, inclusive
    QSize device;          // reference device in pixels
    QSize millimeters;     // and in millimetres
    quint32 handles = 0;
    QString description;
    QVector<TParsedRecord> records;
    QStringList texts;     // the strings of the text records, in order
};

// False with a Polish message when the bytes are no whole metafile.
bool ParseEmf(const QByteArray& bytes, TParsedEmf& out, QString& error);

// The words of a record at a byte offset, 0 past its end.
quint32 ReadU32(const QByteArray& bytes, qsizetype offset);

} // namespace orv::emf
