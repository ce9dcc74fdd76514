#pragma once
// Byte and text encodings: hexadecimal text of bytes, UTF-8 as hexadecimal
// text, and a text packed as zlib-compressed UTF-16LE in Base64 (the form
// in which settings such as the internet settings are stored).
#include <QByteArray>
#include <QString>

namespace orv {

// Two upper-case hex digits per byte; empty for size <= 0 or no buffer.
QString BytesToHex(const void* buffer, qsizetype size);
QString BufferToHex(const void* buffer, qsizetype size);
QString BytesToHex(QByteArrayView bytes);

// Pairs of hex digits to bytes, up to the first pair that is not one.
QByteArray HexToBytes(const QString& hex);
QByteArray TextToUtf8(const QString& s);
// The text as UTF-8, as hex text: "Ł" gives "C581".
QString TextToUtf8Hex(const QString& s);
// Code page 1250 bytes, converted to text first.
QString AnsiToUtf8Hex(QByteArrayView cp1250);
// Hex digit pairs of either case to bytes, read as UTF-8. Reading stops at
// the first pair that is not two hex digits (a lone last digit is dropped);
// bytes that are not UTF-8 become U+FFFD.
QString Utf8HexToText(const QString& hex);
QString Utf8HexToWide(const QString& hex);

// UTF-16LE bytes, zlib at level 9, Base64 without line breaks. Empty gives
// empty.
QByteArray TextToZBase64(const QString& s);
// The inverse. Line breaks in the Base64 are allowed. Any failure (bad
// Base64, damaged or over-long compressed data) gives an empty text.
QString ZBase64ToText(QByteArrayView s);

} // namespace orv
