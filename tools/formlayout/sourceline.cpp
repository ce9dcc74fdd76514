/*
 * Turns the options of one source line into fields of a Cell, and reads the number lists and
 * rectangles some of them carry. cellOption takes one token at a time and picks its branch by the
 * key: an empty key is a flag word, a plain number names a square, and other keys are matched by
 * name. The cell is changed in place, so later tokens build on what earlier ones set. A failed
 * check goes through LineParser::fail, which throws with the file and line, so the code after it
 * relies on the value being good.
 */
#include "formlayout/sourceline.h"

#include <QRegularExpression>

namespace orv::layout::detail {

namespace {

// Accepts a number only in its plain spelling, as it must equal its own value printed back: "7"
// passes, "07" and "+7" do not. So one mark cannot appear under two spellings.
bool isMarkKey(const QString& key) {
    bool ok = false;
    const int v = key.toInt(&ok);
    return ok && v >= 0 && v <= 99 && key == QString::number(v);
}

} // namespace

QStringList numberList(const LineParser& p, const QString& key, const QString& text) {
    QStringList out;
    // Empty parts are dropped, so "438,,445" gives two numbers and an empty text gives an empty
    // list. Order and repeats are kept as written.
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const int dots = int(part.indexOf(QStringLiteral("..")));
        if (dots < 0) {
            out << QString::number(p.number(key, part, 1, 65535));
            continue;
        }
        const int a = p.number(key, part.left(dots), 1, 65535);
        const int b = p.number(key, part.mid(dots + 2), 1, 65535);
        // Both ends belong to the range: "438..443" gives six numbers. A difference of 200 is the
        // limit, so one range adds at most 201 entries.
        if (b < a || b - a > 200)
            p.fail(QStringLiteral("niewłaściwy zakres %1=%2").arg(key, part));
        for (int x = a; x <= b; ++x)
            out << QString::number(x);
    }
    return out;
}

Rect rectOption(const LineParser& p, const QString& v) {
    const QStringList parts = v.split(u',');
    // Empty parts are kept here, so "1,,2,3" passes the count and then fails in number() on the
    // empty part.
    if (parts.size() != 4)
        p.fail(QStringLiteral("at= wymaga czterech liczb x,y,szerokość,wysokość"));
    Rect r;
    r.x = p.number(QStringLiteral("at"), parts[0], 0, kSheetWidth - 1);
    r.y = p.number(QStringLiteral("at"), parts[1], 0, kSheetHeight - 1);
    r.w = p.number(QStringLiteral("at"), parts[2], 1, kSheetWidth);
    r.h = p.number(QStringLiteral("at"), parts[3], 1, kSheetHeight);
    return r;
}

void cellOption(const LineParser& p, Cell& c, const Token& t) {
    const QString& k = t.key;
    const QString& v = t.value;
    if (k.isEmpty()) {
        if (v == u"hidden")
            c.hidden = true;
        else if (v == u"readonly")
            c.readOnly = true;
        else if (v == u"bold")
            c.bold = true;
        else if (v == u"shaded")
            c.shaded = true;
        else if (v == u"unnumbered")
            c.unnumbered = true;
        else if (v == u"whole") {
            // Sets the same two fields as dec= and round=, so whichever token comes last for the
            // cell wins.
            c.decimals = 0;
            c.round = QStringLiteral("1.00");
        } else
            p.fail(QStringLiteral("nieznana opcja \"%1\"").arg(v));
        return;
    }
    if (isMarkKey(k)) {
        // Depends on the kind, so c.kind must be set before a square's token is handled.
        if (!HasSquares(c.kind))
            p.fail(QStringLiteral("kwadrat %1 w polu, które nie jest polem wyboru").arg(k));
        for (const Square& s : c.squares)
            if (s.mark == k.toInt())
                p.fail(QStringLiteral("kwadrat %1 podano dwa razy").arg(k));
        c.squares.push_back({k.toInt(), v});
    } else if (k == u"w")
        c.weight = p.number(k, v, 1, 100);
    else if (k == u"at")
        c.at = rectOption(p, v);
    else if (k == u"dec")
        c.decimals = p.number(k, v, 0, 10);
    else if (k == u"round") {
        static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        // The pattern lets "0" and "0.00" through; the value test refuses them. The text itself is
        // stored, so "1.00" keeps its zeros.
        if (!re.match(v).hasMatch() || v.toDouble() <= 0)
            p.fail(QStringLiteral("niewłaściwe zaokrąglenie round=%1").arg(v));
        c.round = v;
    } else if (k == u"cells")
        c.cells = p.number(k, v, 1, 100);
    else if (k == u"maxlen")
        c.maxLen = p.number(k, v, 1, 4000);
    else if (k == u"mask") {
        // Groups of digits joined by single separators: "3-3/2" passes, "3--2" and "-3" do not.
        static const QRegularExpression re(QStringLiteral("^[0-9]+([-/][0-9]+)*$"));
        if (!re.match(v).hasMatch())
            p.fail(QStringLiteral("niewłaściwy podział kratek mask=%1").arg(v));
        c.cellMask = v;
    } else if (k == u"lines")
        c.lines = p.number(k, v, 1, 50);
    else if (k == u"shown") {
        static const QStringList known{QStringLiteral("yyyy"), QStringLiteral("mm-yyyy"), QStringLiteral("dd-mm")};
        if (!known.contains(v))
            p.fail(QStringLiteral("niewłaściwa część daty shown=%1").arg(v));
        c.shownDate = v;
    } else if (k == u"align") {
        if (v == u"left")
            c.align = Align::Left;
        else if (v == u"right")
            c.align = Align::Right;
        else if (v == u"center")
            c.align = Align::Center;
        else
            p.fail(QStringLiteral("niewłaściwe wyrównanie align=%1").arg(v));
    } else if (k == u"link") {
        c.linkSymbols = v.split(u',', Qt::SkipEmptyParts);
        if (c.linkSymbols.isEmpty() || c.linkSymbols.size() > 2)
            p.fail(QStringLiteral("link= przyjmuje jeden lub dwa symbole"));
    } else if (k == u"linksec")
        c.linkSection = v;
    else if (k == u"help")
        c.helpLink = v;
    else if (k == u"sub")
        c.subBoxes = numberList(p, k, v);
    else if (k == u"ext")
        c.printed = v;
    else if (k == u"strike") {
        // "NIP=201;numer PESEL=202": each printed word and the box whose mark strikes it
        for (const QString& entry : v.split(u';', Qt::SkipEmptyParts)) {
            // Splitting at the last equals sign lets the word contain one: "a=b=201" gives "a=b"
            // and 201. With no sign, or with one at the very start, both parts stay empty and the
            // entry is refused.
            const qsizetype eq = entry.lastIndexOf(u'=');
            const QString word = eq > 0 ? entry.left(eq).trimmed() : QString();
            const QString box = eq > 0 ? entry.mid(eq + 1).trimmed() : QString();
            if (word.isEmpty() || box.isEmpty())
                p.fail(QStringLiteral("strike= przyjmuje pary słowo=pole rozdzielone średnikami"));
            // Called only for its range check; the box number is kept as text.
            p.number(k, box, 1, 99999);
            c.strikes.push_back({word, box});
        }
        // A value of semicolons alone never enters the loop, so its emptiness has to be caught
        // here.
        if (c.strikes.isEmpty())
            p.fail(QStringLiteral("strike= przyjmuje pary słowo=pole rozdzielone średnikami"));
    } else
        p.fail(QStringLiteral("nieznana opcja \"%1=\"").arg(k));
}


} // namespace orv::layout::detail
