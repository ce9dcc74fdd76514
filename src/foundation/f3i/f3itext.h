#pragma once
// Text inside F3I blocks: lines as the container stores them and the marks
// a damaged text block is repaired up to.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv::f3i {

// The BOM, then every line in UTF-8 ended by CR LF.
QByteArray utf8Lines(const QStringList& lines);
// The BOM, then the text in UTF-8: the same bytes as utf8Lines gives for
// the text's lines, each ended by CR LF.
QByteArray utf8Text(QStringView text);
// UTF-8 when utf8 is set or the bytes begin with the UTF-8 BOM (utf8 is then
// set), else code page 1250; the BOM is dropped.
QString decodeBlockText(QByteArrayView bytes, bool& utf8);
// Lines broken at CR LF, LF or CR; a final line end adds no empty line.
QStringList splitLines(QStringView text);

struct TextMark {
    qsizetype at = -1; // -1: none
    bool isTrailer = false;
};
// The first block start or trailer start at or after from.
TextMark findMark(QByteArrayView bytes, qsizetype from);

} // namespace orv::f3i
