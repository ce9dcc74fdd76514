#pragma once
// Text encodings of the program's files: code page 1250 through our own
// table (glibc's iconv refuses five of its bytes), UTF-8 and UTF-16LE,
// told apart by their byte-order marks.
#include <QByteArray>
#include <QString>

namespace orv {

enum class TextEncoding { Cp1250, Utf8, Utf16LE, Utf16BE };

QString fromCp1250(QByteArrayView bytes);
// Characters the code page lacks become the replacement byte.
QByteArray toCp1250(QStringView text, char replacement = '?');
bool isCp1250Encodable(QStringView text);

// Cp1250 with *bomLength 0 when no UTF-8 or UTF-16 mark starts the bytes.
TextEncoding detectBom(QByteArrayView bytes, int* bomLength = nullptr);
// Decodes by the byte-order mark, else by the fallback; the mark is dropped.
QString decodeText(QByteArrayView bytes, TextEncoding fallback = TextEncoding::Cp1250,
                   TextEncoding* found = nullptr);
QByteArray encodeText(QStringView text, TextEncoding encoding, bool withBom = false);

} // namespace orv
