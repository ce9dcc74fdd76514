// Random bytes through the readers of typed and stored list texts: comma
// texts of ids, dates by a pattern, plain numbers and INI lines. None may
// crash or hang; a bad comma text may only raise the conversion error.
#include "foundation/dates/dateanalyze.h"
#include "foundation/errors/errors.h"
#include "foundation/text/formula.h"
#include "foundation/settings/inistringlist.h"
#include "foundation/containers/integerlist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    orv::TIntegerList ids;
    try {
        ids.SetCommaText(text);
        (void)ids.CommaText();
    } catch (const orv::EConvertError&) {
    }
    // The first line is the date pattern, the rest the typed date.
    const qsizetype nl = text.indexOf(u'\n');
    const QString format = nl < 0 ? QStringLiteral("dd.mm.yyyy") : text.left(nl);
    (void)orv::ReadDateByFormat(nl < 0 ? text : text.mid(nl + 1), format, 2015);
    orv::TFormula formula;
    formula.SetFormula(text);
    (void)formula.ResultValue();

    orv::TFastStringList lines;
    lines.Assign(text.split(u'\n'));
    for (int i = 0; i < lines.Count(); ++i) {
        (void)lines.IndexOfName(lines.GetName(i));
        (void)lines.IndexOf(lines.GetStrings(i));
    }
    if (lines.Count() > 1)
        lines.Delete(0);
    return 0;
}
