#pragma once
// Text inside F3I blocks: lines as the container stores them and the marks
// a damaged text block is repaired up to.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv::f3i {

// The BOM, then every line in UTF-8 ended by CR LF.
QByteArray utf8Lines(const QStringList& lines);
// The character whose UTF-8 form is the BOM: a text begun with it and
// ended line by line with CR LF comes out of one toUtf8() as the bytes
// utf8Lines gives for its lines (a lone surrogate as "?" either way).
inline constexpr QChar kBomChar = QChar(0xFEFF);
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
