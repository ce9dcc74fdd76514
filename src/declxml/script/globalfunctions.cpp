// The text and number functions every mapping script may call.
#include "declxml/script/pasinterpreter.h"

#include "foundation/money/rounding.h"
#include "foundation/platform/userprompts.h"
#include "foundation/text/formatsettings.h"
#include "foundation/text/textutils.h"

namespace orv {

using namespace pascal;

namespace {

bool isSep(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// Splits on commas and dots as well as on separators, so "ul.Polna 5" gives three words here. Runs
// of delimiters give no empty words.
QStringList wordsOf(const QString& text) {
    QStringList out;
    QString cur;
    for (const QChar c : ApplyWordRule(text)) {
        if (isSep(c) || c == u',' || c == u'.') {
            if (!cur.isEmpty())
                out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last word has no delimiter after it and is added here.
    if (!cur.isEmpty())
        out << cur;
    return out;
}

QVector<int> numbersOf(const Variant& v) {
    QVector<int> out;
    for (const Variant& n : v.items())
        out << n.toInt();
    return out;
}

// Cuts characters with codes up to 32 from both ends, control characters included.
// QString::trimmed goes by Unicode white space instead, so it would also remove a non-breaking
// space, which stays here.
QString delphiTrim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

// Drops a separator that stands before another separator or a hyphen, or directly after a hyphen.
// "Nowak  - Kos" becomes "Nowak-Kos". Of a run of separators the last one stays, so a line break
// can survive as the gap between two words.
QString ApplyWordRule(const QString& text) {
    const QString t = text.trimmed();
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isSep(c)) {
            // Neighbours are read from the trimmed input and not from the output, so dropping one
            // character does not change the test for the next.
            const bool beforeSep = i + 1 < t.size() && (isSep(t[i + 1]) || t[i + 1] == u'-');
            const bool afterHyphen = i > 0 && t[i - 1] == u'-';
            if (beforeSep || afterHyphen)
                continue;
        }
        out += c;
    }
    return out;
}

// Each lambda reads a.Values by position, so the type list in braces must cover every index its
// lambda uses.
void RegisterGlobalScriptFunctions(TORVPasInterpreter& host) {
    const uint16_t S = varString, I = varInteger, D = varDouble, B = varByte, L = varBoolean;
    const uint16_t AW = varWord | varArray;
    host.RegisterGlobalFunction(QStringLiteral("UsunZnaki"), S, {S, S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        QString text = a.Values[0].toString();
        const QString chars = a.Values[1].toString();
        // The second argument is a set of characters, not a phrase: "a.b-c" with ".-" gives "abc".
        text.removeIf([&](QChar c) { return chars.contains(c); });
        v = Variant(text);
    });
    host.RegisterGlobalFunction(QStringLiteral("UsunCRLF"), S, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        QString t = a.Values[0].toString();
        // The pair goes first, so a CRLF becomes one space and not two.
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(u'\n', u' ');
        t.replace(u'\r', u' ');
        v = Variant(t);
    });
    host.RegisterGlobalFunction(QStringLiteral("IntToStr"), S, {I}, [](Variant& v, TORVPasInterpreterArgs& a) {
        v = Variant(QString::number(a.Values[0].toInt64()));
    });
    host.RegisterGlobalFunction(QStringLiteral("StrToInt"), I, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        int n = 0;
        // Text that is not a number gives 0 and raises no error.
        v = Variant(tryStrToInt(a.Values[0].toString().trimmed(), n) ? n : 0);
    });
    host.RegisterGlobalFunction(QStringLiteral("Pos"), I, {S, S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QString sub = a.Values[0].toString();
        // Positions count from 1 and 0 means not found, which is indexOf's -1 plus 1. An empty
        // search text is tested apart because Qt finds it at index 0, which would give 1.
        v = Variant(sub.isEmpty() ? 0 : int(a.Values[1].toString().indexOf(sub)) + 1);
    });
    host.RegisterGlobalFunction(QStringLiteral("Trim"), S, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        v = Variant(delphiTrim(a.Values[0].toString()));
    });
    host.RegisterGlobalFunction(QStringLiteral("Copy"), S, {S, I, I}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QString s = a.Values[0].toString();
        qint64 index = a.Values[1].toInt64(), count = a.Values[2].toInt64();
        // A start below 1 is moved to 1 without shortening the count: Copy('abcdef', -1, 3) gives
        // "abc". A count that runs past the end gives what is left.
        if (index < 1)
            index = 1;
        if (count <= 0 || index > s.size())
            v = Variant(QString());
        else
            v = Variant(s.mid(index - 1, count));
    });
    host.RegisterGlobalFunction(QStringLiteral("LoadChar"), S, {S, S, I}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QString fill = a.Values[0].toString();
        QString text = a.Values[1].toString();
        const int len = a.Values[2].toInt();
        // The length comes from the script, so it is checked before any padding is built.
        pascal::checkStringLength(len);
        // Pads on the left with the first character of the fill text: "0", "42", 5 gives "00042".
        // Longer text is not cut, and an empty fill changes nothing.
        if (!fill.isEmpty() && text.size() < len)
            text = QString(len - text.size(), fill[0]) + text;
        v = Variant(text);
    });
    host.RegisterGlobalFunction(QStringLiteral("Zaokraglij"), D, {D, D, B, L}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const long double x = a.Values[0].toLongDouble();
        const double unit = a.Values[1].toDouble();
        // The order of magnitude from the third argument and the unit is handed to either rounding
        // function. The value stays long double until the rounding is done.
        const int e = OrderOfMagnitude(uint8_t(a.Values[2].toInt()), unit);
        v = Variant(static_cast<double>(a.Values[3].toBool() ? RoundTrunc(e, x) : RoundHalf(e, x)));
    });
    host.RegisterGlobalFunction(QStringLiteral("IleSlow"), I, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QString t = ApplyWordRule(a.Values[0].toString());
        if (t.isEmpty()) {
            v = Variant(0);
            return;
        }
        // The word rule leaves no separator at either end, so the words number one more than the
        // separators. Empty text had to return earlier, or it would count as one word.
        int seps = 0;
        for (const QChar c : t)
            if (isSep(c))
                ++seps;
        v = Variant(seps + 1);
    });
    host.RegisterGlobalFunction(QStringLiteral("DajSlowa"), S, {S, AW}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QStringList words = wordsOf(a.Values[0].toString());
        QStringList out;
        // Numbers count from 1, and the result follows their order, repeats included. For "Jan
        // Maria Nowak", 3, 1, 7 gives "Nowak Jan", as 7 is out of range.
        for (int n : numbersOf(a.Values[1]))
            if (n >= 1 && n <= words.size())
                out << words[n - 1];
        v = Variant(out.join(u' '));
    });
    host.RegisterGlobalFunction(QStringLiteral("DajBezSlow"), S, {S, AW}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QStringList words = wordsOf(a.Values[0].toString());
        const QVector<int> drop = numbersOf(a.Values[1]);
        QStringList out;
        // The remaining words keep the order of the text, and numbers that match no word have no
        // effect.
        for (int i = 0; i < words.size(); ++i)
            if (!drop.contains(i + 1))
                out << words[i];
        v = Variant(out.join(u' '));
    });
    host.RegisterGlobalFunction(QStringLiteral("Komunikat"), S, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        const QString t = a.Values[0].toString();
        AppMessageBoxCaption(t, QStringLiteral("Informacja"), mb::Ok | mb::IconInformation);
        v = Variant(t);
    });
    host.RegisterGlobalFunction(QStringLiteral("UpperCase"), S, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        v = Variant(WideAnsiUpperCase(a.Values[0].toString()));
    });
    host.RegisterGlobalFunction(QStringLiteral("Length"), I, {S}, [](Variant& v, TORVPasInterpreterArgs& a) {
        // Counts UTF-16 units, the same measure that Pos and Copy use for their positions.
        v = Variant(int(a.Values[0].toString().size()));
    });
}

} // namespace orv
