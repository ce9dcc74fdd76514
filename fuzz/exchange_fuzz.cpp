// Random bytes read as an exchange file (*.PIT) and converted to the text of
// a set. A crash, a sanitizer report, a huge allocation or a hang is a failure.
#include "docwindow/textexchange.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fuzz.PIT"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QStringList lines;
    QString error;
    if (!orv::ReadExchangeFile(file, lines, error))
        return 0;
    QStringList converted;
    orv::ImportFormSetText(&lines, &converted, true, true);
    return 0;
}
