// Opens random bytes the ways a set comes in: as a data file (blocks,
// extra blocks, program ids, definitions named by the data), as the batch
// text of "[BEGINDATA]" ... "[ENDDATA]" runs and as a form definition
// container; then saves the set as text again. A crash, a sanitizer report or a hang is a failure.
#include "docwindow/formulwindow.h"
#include "foundation/text/textcodec.h"
#include "foundation/platform/userprompts.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Silent : orv::UserPrompts {
    int messageBox(const orv::MessageRequest& r) override { return orv::HeadlessPrompts::negativeAnswer(r.flags); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Silent silent;
    orv::setUserPrompts(&silent);
    static QTemporaryDir dir;
    orv::FormulWindowSettings().DefinitionDir = dir.path();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString file = dir.filePath(QStringLiteral("fuzz.ZEZNIK2014NG"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    {
        orv::TFrame_FormulWindow frame;
        frame.LoadData(file, false, nullptr, true, false, false, false);
        QStringList out;
        frame.SaveData(&out, true, false, false, true);
    }
    {
        orv::TFrame_FormulWindow frame;
        QStringList lines = orv::decodeText(bytes).split(QLatin1Char('\n'));
        frame.LoadData(QString(), false, &lines, false, false, false, true);
        QStringList out;
        frame.SaveData(&out, true, false, false, true);
        // Families as the data links them, however damaged, close one by one.
        for (int i = 0; i < 2000 && frame.DocumentCount() > 0; ++i)
            frame.RemoveFormul(frame.Document(frame.DocumentCount() - 1), true);
    }
    {
        orv::TFrame_FormulWindow frame;
        frame.LoadProject(file, nullptr, false, false, false);
        QStringList out;
        frame.SaveData(&out, true, false, false, true);
    }
    return 0;
}
