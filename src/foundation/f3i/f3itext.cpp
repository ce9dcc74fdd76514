/*
 * Turns lists of lines into block bytes and back, and finds where the next block or the trailer
 * starts in damaged text. The encoder always writes a byte-order mark, and the decoder lets that
 * mark overrule the caller's utf8 flag.
 */
#include "foundation/f3i/f3itext.h"

#include "foundation/f3i/f3iformat.h"
#include "foundation/text/textcodec.h"

namespace orv::f3i {

QByteArray utf8Lines(const QStringList& lines)
{
    QByteArray bytes = kUtf8Bom;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QString decodeBlockText(QByteArrayView bytes, bool& utf8)
{
    if (bytes.startsWith(kUtf8Bom)) {
        utf8 = true;
        return QString::fromUtf8(bytes.sliced(kUtf8Bom.size()));
    }
    return utf8 ? QString::fromUtf8(bytes) : fromCp1250(bytes);
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // Takes CR LF as one line end; otherwise "a\r\nb" would gain an empty line between a and
        // b.
        if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

TextMark findMark(QByteArrayView bytes, qsizetype from)
{
    const qsizetype block = bytes.indexOf(kBlockStart, from);
    const qsizetype tail = bytes.indexOf(kTrailerStart, from);
    TextMark mark;
    // With both marks present the nearer one wins; with neither, at stays -1.
    if (tail >= 0 && (block < 0 || tail < block)) {
        mark.at = tail;
        mark.isTrailer = true;
    } else {
        mark.at = block;
    }
    return mark;
}

} // namespace orv::f3i
