/*
 * Turns a typed number text into a long double once and keeps the result. SetFormula stores a new
 * text and clears the calculated flag; the next ResultValue trims the text, parses it with
 * ReadPlainNumber and sets value, error and flag together. Err therefore speaks for the current
 * text only after ResultValue has run.
 */
#include "foundation/text/formula.h"

#include <charconv>
#include <system_error>

namespace orv {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skipDigits(QStringView text, qsizetype p)
{
    while (p < text.size() && isDigit(text.at(p)))
        ++p;
    return p;
}

} // namespace

QStringView TrimControls(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= ' ')
        ++b;
    while (e > b && text.at(e - 1).unicode() <= ' ')
        --e;
    return text.sliced(b, e - b);
}

// The scan settles the grammar before from_chars sees the text, so words that from_chars alone
// would take, such as "inf", are refused. value is written only on success.
bool ReadPlainNumber(QStringView text, long double& value)
{
    qsizetype p = 0;
    if (p < text.size() && (text.at(p) == u'+' || text.at(p) == u'-'))
        ++p;
    const qsizetype intStart = p;
    p = skipDigits(text, p);
    qsizetype digits = p - intStart;
    if (p < text.size() && text.at(p) == u'.') {
        const qsizetype fracStart = ++p;
        p = skipDigits(text, p);
        digits += p - fracStart;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0)
        return false;
    if (p < text.size() && (text.at(p) == u'e' || text.at(p) == u'E')) {
        ++p;
        if (p < text.size() && (text.at(p) == u'+' || text.at(p) == u'-'))
            ++p;
        const qsizetype expStart = p;
        p = skipDigits(text, p);
        if (p == expStart)
            return false;
    }
    if (p != text.size())
        return false;

    // Only ASCII is left; from_chars reads it without regard to the locale
    // but takes no "+".
    QByteArray ascii = text.toLatin1();
    if (ascii.startsWith('+'))
        ascii.remove(0, 1);
    long double v = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.constData() + ascii.size())
        return false;
    value = v;
    return true;
}

void TFormula::SetFormula(const QString& Value)
{
    if (Value == FFormula)
        return;
    FFormula = Value;
    FResultValue = 0;
    FState &= ~TFormulaStates(fs_calculated);
}

long double TFormula::ResultValue()
{
    // Empty is no error, whereas a text of blanks only trims to nothing, fails the parse and gives
    // Err 1.
    if (FFormula.isEmpty()) {
        FErr = 0;
        return 0;
    }
    if (!FState.testFlag(fs_calculated)) {
        long double v = 0;
        const bool ok = ReadPlainNumber(TrimControls(FFormula), v);
        FResultValue = ok ? v : 0;
        FErr = ok ? 0 : 1;
        FState |= fs_calculated;
    }
    return FResultValue;
}

} // namespace orv
