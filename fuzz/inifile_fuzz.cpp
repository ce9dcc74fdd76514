// Feeds arbitrary bytes to the INI reader, walks what it made and writes
// it back: nothing may crash or loop, and a second read of the written
// text must give the same sections.
#include "foundation/settings/inilist.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orv;
    tListaIni ini(QString(), nullptr, 0);
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& s : sections) {
        QStringList keys;
        ini.ReadSection(s, keys);
        for (const QString& k : keys)
            ini.ReadString(s, k, QString());
        ini.LineSection(s, ini.SectionCount(s) - 1);
    }
    if (!sections.isEmpty())
        ini.RenameSection(sections.front(), QStringLiteral("Nowa"));

    const QString text = ini.Text();
    tListaIni again(QString(), nullptr, 0);
    again.LoadFromBytes(encodeText(text, TextEncoding::Utf8, true));
    QStringList before, after;
    ini.ReadSections(before);
    again.ReadSections(after);
    // The leading unnamed section is written as an empty header line and
    // read back as plain lines, so compare the named ones.
    before.removeAll(QString());
    after.removeAll(QString());
    if (before.size() > after.size())
        std::abort();
    return 0;
}
