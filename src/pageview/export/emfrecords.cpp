/*
 * Builds enhanced-metafile records in little-endian byte order and reads whole metafiles back. A
 * TRecord starts with its type and a size word of 0, grows through chained appends and gets its
 * true size from finish, so that call comes last. ParseEmf goes the other way: it checks the
 * header, then steps from record to record by their sizes until the end record, and keeps offsets
 * into the caller's bytes, not copies of the records.
 */
#include "pageview/export/emfrecords.h"

#include <QtEndian>

#include <cstring>

namespace orv::emf {

TRecord::TRecord(quint32 type)
{
    u32(type);
    u32(0); // size, written by finish
}

TRecord& TRecord::u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    m_data.append(b, 4);
    return *this;
}

TRecord& TRecord::u16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    m_data.append(b, 2);
    return *this;
}

TRecord& TRecord::u8(quint8 v)
{
    m_data.append(char(v));
    return *this;
}

TRecord& TRecord::f32(float v)
{
    // The bit pattern is copied, not the value converted: a cast would turn 1.5 into 1.
    quint32 bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

TRecord& TRecord::rect(const QRect& r)
{
    // QRect's right() is left + width - 1, so a rectangle at 0, 0 of 100 by 50 is written as 0, 0,
    // 99, 49.
    return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom());
}

TRecord& TRecord::bytes(const QByteArray& b)
{
    m_data.append(b);
    return *this;
}

TRecord& TRecord::pad4()
{
    while (m_data.size() % 4)
        m_data.append('\0');
    return *this;
}

QByteArray TRecord::finish()
{
    // Padding comes first so that the size counts it: 13 bytes become 16, and 16 is written at
    // offset 4. The constructor has already made room for that word.
    pad4();
    qToLittleEndian(quint32(m_data.size()), m_data.data() + 4);
    return m_data;
}

quint32 ReadU32(const QByteArray& bytes, qsizetype offset)
{
    // A stored 0 and a read outside the bytes look the same to the caller; where that matters the
    // size has to be checked first.
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

namespace {

qint32 i32At(const QByteArray& b, qsizetype o)
{
    return qint32(ReadU32(b, o));
}

QRect rectAt(const QByteArray& b, qsizetype o)
{
    return QRect(QPoint(i32At(b, o), i32At(b, o + 4)), QPoint(i32At(b, o + 8), i32At(b, o + 12)));
}

// UTF-16LE characters of a record, false when they lie outside it.
bool textAt(const QByteArray& b, qsizetype recordStart, qsizetype recordSize, quint32 offset, quint32 chars,
            QString& out)
{
    // The room left is halved instead of chars doubled, since 0x80000001 characters doubled would
    // wrap to 2 in 32 bits.
    if (offset > recordSize || chars > (recordSize - offset) / 2)
        return false;
    out.resize(qsizetype(chars));
    for (quint32 i = 0; i < chars; ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(b.constData() + recordStart + offset + 2 * i));
    return true;
}

} // namespace

bool ParseEmf(const QByteArray& bytes, TParsedEmf& out, QString& error)
{
    out = TParsedEmf();
    const auto bad = [&](const QString& why) {
        error = QStringLiteral("Plik nie jest poprawnym metaplikiem EMF: %1.").arg(why);
        return false;
    };
    // With 88 bytes present the fixed header fields read below, the last at offset 84, all lie
    // inside the file.
    if (bytes.size() < 88 || ReadU32(bytes, 0) != EMR_HEADER)
        return bad(QStringLiteral("brak nagłówka"));
    const quint32 headerSize = ReadU32(bytes, 4);
    if (headerSize < 88 || headerSize % 4 || headerSize > quint32(bytes.size()))
        return bad(QStringLiteral("błędny rozmiar nagłówka"));
    if (ReadU32(bytes, 40) != kSignature)
        return bad(QStringLiteral("brak sygnatury"));
    if (ReadU32(bytes, 48) != quint32(bytes.size()))
        return bad(QStringLiteral("rozmiar w nagłówku różni się od rozmiaru pliku"));
    out.bounds = rectAt(bytes, 8);
    out.frame = rectAt(bytes, 24);
    out.handles = ReadU32(bytes, 56) & 0xFFFF;
    out.device = QSize(i32At(bytes, 72), i32At(bytes, 76));
    out.millimeters = QSize(i32At(bytes, 80), i32At(bytes, 84));
    const quint32 descChars = ReadU32(bytes, 60);
    const quint32 descOffset = ReadU32(bytes, 64);
    if (descChars && !textAt(bytes, 0, headerSize, descOffset, descChars, out.description))
        return bad(QStringLiteral("opis poza nagłówkiem"));
    const quint32 declared = ReadU32(bytes, 52);
    // The walk starts at the header itself, so the declared count includes it: a 108-byte header
    // and a 20-byte end record give 2 records, at 0 and 108.
    qsizetype at = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (ended)
            return bad(QStringLiteral("dane za rekordem końca"));
        const quint32 type = ReadU32(bytes, at);
        const quint32 size = ReadU32(bytes, at + 4);
        // The minimum of 8 also keeps the loop moving, as a size of 0 would never advance it.
        // Fewer than 8 bytes left at the end read as size 0 and are refused here too.
        if (size < 8 || size % 4 || size > quint64(bytes.size() - at))
            return bad(QStringLiteral("rekord nr %1 ma błędny rozmiar").arg(out.records.size() + 1));
        out.records.append({type, at, qsizetype(size)});
        if (type == EMR_EOF) {
            if (size != 20 || ReadU32(bytes, at + 16) != 20)
                return bad(QStringLiteral("błędny rekord końca"));
            ended = true;
        } else if (type == EMR_EXTTEXTOUTW && size >= 76) {
            QString text;
            if (!textAt(bytes, at, size, ReadU32(bytes, at + 48), ReadU32(bytes, at + 44), text))
                return bad(QStringLiteral("tekst poza rekordem nr %1").arg(out.records.size()));
            out.texts << text;
        }
        at += size;
    }
    if (!ended)
        return bad(QStringLiteral("brak rekordu końca"));
    if (declared != quint32(out.records.size()))
        return bad(QStringLiteral("liczba rekordów różni się od nagłówka"));
    return true;
}

} // namespace orv::emf
