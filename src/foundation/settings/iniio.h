#pragma once
// Reading and writing the bytes of an INI file for the INI library: the
// wait for a file another program holds, the atomic write (write beside,
// then rename) with its retries, and the fallback under a temporary name
// when the file cannot be written.
#include <QByteArray>
#include <QString>

namespace orv {

struct IniTiming {
    int lockWaitMs = 30000;    // reading: how long to retry before asking
    int writeRetryMs = 10000;  // writing: how long to retry before the fallback
};
IniTiming iniTiming();
// Tests shorten the waits.
void setIniTiming(IniTiming timing);

// An INI file larger than this is refused rather than read into memory.
constexpr qint64 kMaxIniFileSize = 64ll * 1024 * 1024;

enum class IniReadResult { Read, Missing, Vanished };

// Read: bytes holds the content. Missing: no such file. Vanished: it
// disappeared while we waited for it. Throws orv::Exception for a folder or
// an oversized file, orv::EAbort when the user gave up waiting.
IniReadResult readIniFile(const QString& path, QByteArray& bytes);

// True: written under its own name. False: it could not be, the text went
// to a fresh file of mode 0600 in a private temporary folder and the user
// was told its name. Throws orv::Exception when even that failed.
bool writeIniFile(const QString& path, const QByteArray& bytes);

} // namespace orv
