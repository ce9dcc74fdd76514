/*
 * Turns the text of a form source into a FormSource in one pass, then checks what cannot be judged
 * line by line. The first word of a line picks a branch: attributes fill the result directly,
 * "page" opens a page, headings, notes and rows become items of the latest page, and labels, gaps
 * and boxes become cells of the row still open. Order in the text therefore matters, and a cell
 * outside an open row is refused. A title may name a box from further down, so titles are matched
 * to boxes after the last line. The first error ends the reading with an exception.
 */
#include "formlayout/formsource.h"

#include "formlayout/sourceline.h"
#include "foundation/errors/errors.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace orv::layout {

using namespace detail;

namespace {

// Pairs the word that starts a box line with its kind. A new kind of box needs an entry here, or
// its word is reported as unknown.
struct KindName {
    const char* name;
    BoxKind kind;
};
constexpr KindName kKinds[] = {
    {"text", BoxKind::Text},     {"amount", BoxKind::Amount}, {"percent", BoxKind::Percent},
    {"number", BoxKind::Number}, {"date", BoxKind::Date},     {"checks", BoxKind::Checks},
    {"bits", BoxKind::Bits},     {"bool", BoxKind::Bool},
};

// A box number is 1 to 99999 without leading zeros, so "7" passes while "07" and "0" do not. This
// matters because numbers are compared as text further on.
const QRegularExpression& symbolPattern() {
    static const QRegularExpression re(QStringLiteral("^[1-9][0-9]{0,4}$"));
    return re;
}

} // namespace

// Walks pages, items and cells in source order and includes hidden boxes. Items other than rows
// have an empty cell list and add nothing. The pointers lead into this object's own vectors, so
// they hold only while its pages, items and cells are neither changed nor destroyed.
QVector<const Cell*> FormSource::boxes() const {
    QVector<const Cell*> out;
    for (const Page& pg : pages)
        for (const Item& it : pg.items)
            for (const Cell& c : it.row.cells)
                if (c.type == Cell::Type::Box)
                    out.push_back(&c);
    return out;
}

FormSource ParseFormSource(const QString& text, const QString& fileName) {
    FormSource src;
    src.fileName = fileName;
    const QStringList lines = text.split(u'\n');
    // The limit counts every line, including blank lines and comments, and is checked before any
    // of them is parsed.
    constexpr int kMaxLines = 100000; // a damaged source must not run away
    if (lines.size() > kMaxLines)
        throw Exception(QStringLiteral("%1: plik jest zbyt długi").arg(fileName));
    // The row that takes the next cells, or null when none is open. It points into the items of
    // the last page, and growing that vector may move them, so addItem and "page" clear it
    // whenever they add something.
    Row* row = nullptr;
    for (int ln = 0; ln < lines.size(); ++ln) {
        QString line = lines[ln];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        LineParser p(fileName, ln + 1);
        QVector<Token> t = p.split(trimmed);
        // A quoted first token, or one written as key=value, leaves this empty. An empty word
        // matches no branch and no box kind, so such a line ends in the unknown word error below.
        const QString word = t[0].key.isEmpty() && !t[0].quoted ? t[0].value : QString();
        // Gives positional argument i, counted from 1 after the word. A key=value token in that
        // place counts as missing, so options must follow the positional arguments. Reading t[i]
        // afterwards relies on p.fail throwing. An empty quoted text is accepted.
        auto arg = [&](int i) -> QString {
            if (i >= t.size() || !t[i].key.isEmpty())
                p.fail(QStringLiteral("\"%1\" wymaga %2. argumentu").arg(word).arg(i));
            return t[i].value;
        };
        // Reads the options of a line that knows no other option than h=. The result 0 means that
        // no height was given; it cannot be confused with a given one, as the lower bound passed
        // for h is 10.
        auto heightOpt = [&](int from) {
            int h = 0;
            for (int i = from; i < t.size(); ++i) {
                if (t[i].key == u"h")
                    h = p.number(QStringLiteral("h"), t[i].value, 10, kSheetHeight);
                else
                    p.fail(QStringLiteral("nieznana opcja \"%1\"").arg(t[i].key.isEmpty() ? t[i].value : t[i].key));
            }
            return h;
        };
        // Guards everything that belongs on a page, so that back() is not called on an empty list.
        auto needPage = [&]() -> Page& {
            if (src.pages.isEmpty())
                p.fail(QStringLiteral("\"%1\" przed pierwszym \"page\"").arg(word));
            return src.pages.back();
        };
        // Appends an item to the latest page and closes the open row. The returned reference is
        // good until the next item is added, so each branch finishes with it before its line ends.
        auto addItem = [&](Item::Type type) -> Item& {
            Page& pg = needPage();
            pg.items.push_back(Item{});
            Item& it = pg.items.back();
            it.type = type;
            it.line = ln + 1;
            row = nullptr;
            return it;
        };

        if (word == u"form")
            src.symbol = arg(1);
        else if (word == u"date" && src.pages.isEmpty()) // below a page it is a box kind
            src.date = arg(1);
        else if (word == u"edition")
            src.edition = arg(1);
        else if (word == u"caption")
            src.caption = arg(1);
        else if (word == u"short")
            src.shortCaption = arg(1);
        else if (word == u"short2")
            src.shortCaption2 = arg(1);
        else if (word == u"author")
            src.author = arg(1);
        else if (word == u"help")
            src.helpFile = arg(1);
        else if (word == u"helptitle")
            src.helpTitle = arg(1);
        else if (word == u"intro")
            src.helpIntro = arg(1);
        else if (word == u"footer")
            src.footer = arg(1);
        else if (word == u"alias")
            src.aliases.push_back({arg(1), arg(2), arg(3)});
        else if (word == u"correction") {
            // The braces of the next statement evaluate the arguments from left to right, so a
            // missing name is reported before a missing caption.
            static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
            Correction c{arg(1), arg(2), {}, {}};
            if (!nameRe.match(c.name).hasMatch())
                p.fail(QStringLiteral("niewłaściwa nazwa korekty \"%1\"").arg(c.name));
            for (int i = 3; i < t.size(); ++i) {
                // Accepts "3" or "0,3,12", but no blanks, empty entries or trailing comma. The
                // text is stored as written.
                static const QRegularExpression layersRe(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
                if (t[i].key != u"layers" || !layersRe.match(t[i].value).hasMatch())
                    p.fail(QStringLiteral("korekta przyjmuje tylko layers=<numery warstw>"));
                c.layers = t[i].value;
            }
            src.corrections.push_back(c);
        } else if (word == u"adjust") {
            // An adjustment belongs to the latest "correction" above it, so it needs one to exist.
            if (src.corrections.isEmpty())
                p.fail(QStringLiteral("\"adjust\" przed pierwszym \"correction\""));
            // Takes a whole box ("37") or a part of one ("6/2").
            static const QRegularExpression boxRe(QStringLiteral("^[1-9][0-9]{0,4}(/[0-9]{1,2})?$"));
            // Exactly four whole numbers, each of which may be negative.
            static const QRegularExpression moveRe(QStringLiteral("^-?[0-9]+(,-?[0-9]+){3}$"));
            const QString box = arg(1), move = arg(2);
            if (!boxRe.match(box).hasMatch() || !moveRe.match(move).hasMatch())
                p.fail(QStringLiteral("\"adjust\" wymaga pola i czterech liczb x,y,szerokość,wysokość"));
            // Commas become tildes, the separator in which moves are kept: "10,-5,200,40" is
            // stored as "10~-5~200~40".
            src.corrections.back().moves.push_back({box, QString(move).replace(u',', u'~')});
        } else if (word == u"page") {
            src.pages.push_back(Page{ln + 1, {}});
            // Without this, cells written after "page" would still land in the last row of the
            // page before.
            row = nullptr;
        } else if (word == u"title") {
            // The arguments are stored crosswise: the first is the form's name (text2), the second
            // the heading (text).
            Item& it = addItem(Item::Type::Title);
            it.text2 = arg(1);
            it.text = arg(2);
            for (int i = 3; i < t.size(); ++i) {
                if (t[i].key == u"h")
                    it.height = p.number(QStringLiteral("h"), t[i].value, 10, kSheetHeight);
                else if (t[i].key == u"box")
                    it.titleBox = t[i].value;
                else if (t[i].key == u"boxtext")
                    it.titleBoxText = t[i].value;
                else if (t[i].key == u"version")
                    it.titleVersion = t[i].value;
                else
                    p.fail(QStringLiteral("nieznana opcja tytułu"));
            }
        } else if (word == u"section" || word == u"subsection") {
            const bool main = word == u"section";
            Item& it = addItem(main ? Item::Type::Section : Item::Type::Subsection);
            it.letter = arg(1);
            it.text = arg(2);
            QString help;
            for (int i = 3; i < t.size(); ++i) {
                if (t[i].key == u"help")
                    help = t[i].value;
                else
                    p.fail(QStringLiteral("nieznana opcja sekcji"));
            }
            // Only main sections enter the list of sections, where a letter may stand once.
            // Subsections are items of the page alone, and their letters are not compared.
            if (main) {
                for (const Section& s : src.sections)
                    if (s.letter == it.letter)
                        p.fail(QStringLiteral("część %1 podano dwa razy").arg(it.letter));
                src.sections.push_back({it.letter, it.text, help});
            }
        } else if (word == u"note") {
            Item& it = addItem(Item::Type::Note);
            it.text = arg(1);
            it.height = heightOpt(2);
        } else if (word == u"row") {
            Item& it = addItem(Item::Type::Row);
            it.row.line = ln + 1;
            for (int i = 1; i < t.size(); ++i) {
                if (t[i].key == u"h")
                    it.row.height = p.number(QStringLiteral("h"), t[i].value, 10, kSheetHeight);
                else if (t[i].key == u"captions" && t[i].value == u"small")
                    it.row.smallCaptions = true;
                else
                    p.fail(QStringLiteral("nieznana opcja wiersza \"%1\"").arg(t[i].key.isEmpty() ? t[i].value : t[i].key + u'='));
            }
            // Must come after addItem, which has just cleared the pointer. From here on cells go
            // to this row until another item or page begins.
            row = &it.row;
        } else if (word == u"label" || word == u"gap") {
            if (!row)
                p.fail(QStringLiteral("\"%1\" poza wierszem (brak \"row\")").arg(word));
            Cell c;
            c.line = ln + 1;
            c.type = word == u"label" ? Cell::Type::Label : Cell::Type::Gap;
            // A label has its text at position 1 and options from 2, while a gap has options from
            // 1.
            int i = 1;
            if (c.type == Cell::Type::Label)
                c.caption = arg(i++);
            for (; i < t.size(); ++i) {
                if (t[i].key == u"w")
                    c.weight = p.number(QStringLiteral("w"), t[i].value, 1, 100);
                else if (t[i].key == u"at")
                    c.at = rectOption(p, t[i].value);
                else if (t[i].key.isEmpty() && t[i].value == u"bold")
                    c.bold = true;
                else if (t[i].key.isEmpty() && t[i].value == u"shaded" && c.type == Cell::Type::Label)
                    c.shaded = true;
                else if (t[i].key == u"align")
                    cellOption(p, c, t[i]);
                else if (t[i].key == u"for" && c.type == Cell::Type::Label) {
                    // The call is made for its checks and its result is dropped.
                    numberList(p, QStringLiteral("for"), t[i].value); // checked here, written as given
                    c.describes = t[i].value;
                }
                else
                    p.fail(QStringLiteral("nieznana opcja etykiety"));
            }
            row->cells.push_back(c);
        } else {
            bool known = false;
            Cell c;
            for (const KindName& k : kKinds)
                if (word == QLatin1String(k.name)) {
                    c.kind = k.kind;
                    known = true;
                }
            if (!known)
                p.fail(QStringLiteral("nieznane słowo \"%1\"").arg(t[0].value));
            if (!row)
                p.fail(QStringLiteral("pole poza wierszem (brak \"row\")"));
            c.line = ln + 1;
            // The number is checked for form here; whether it is unique is settled after the whole
            // text is read.
            c.symbol = arg(1);
            if (!symbolPattern().match(c.symbol).hasMatch())
                p.fail(QStringLiteral("niewłaściwy numer pola \"%1\"").arg(c.symbol));
            // The caption is optional and recognised by its quotes. An unquoted word in this place
            // is passed to cellOption instead.
            int i = 2;
            if (i < t.size() && t[i].key.isEmpty() && t[i].quoted)
                c.caption = t[i++].value;
            for (; i < t.size(); ++i)
                cellOption(p, c, t[i]);
            // A check box without listed squares gets one, numbered 1 and without wording. This
            // runs before the bool check, so a bool box that lists none passes it.
            if (HasSquares(c.kind) && c.squares.isEmpty())
                c.squares.push_back({1, QString()});
            if (c.kind == BoxKind::Bool && c.squares.size() != 1)
                p.fail(QStringLiteral("pole bool ma dokładnie jeden kwadrat"));
            row->cells.push_back(c);
        }
    }
    if (src.symbol.isEmpty())
        throw Exception(QStringLiteral("%1: brak \"form\" z symbolem formularza").arg(fileName));
    // Checked as a whole because the symbol also serves as the default name of the help page
    // below.
    static const QRegularExpression symRe(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!symRe.match(src.symbol).hasMatch())
        throw Exception(QStringLiteral("%1: niewłaściwy symbol formularza \"%2\"").arg(fileName, src.symbol));
    // Both the shape and the calendar count: "2020-02-30" is ten characters long but no valid day.
    // A missing date fails on its length.
    if (src.date.size() != 10 || !QDate::fromString(src.date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw Exception(QStringLiteral("%1: brak daty \"date\" w postaci rrrr-mm-dd").arg(fileName));
    if (src.pages.isEmpty())
        throw Exception(QStringLiteral("%1: formularz nie ma żadnej strony").arg(fileName));
    // Finds repeated numbers across all pages and reports the later box together with the line of
    // the first. The same table then tells whether the box named by a title exists.
    QHash<QString, int> seen; // box number -> line of its first use
    for (const Cell* c : src.boxes()) {
        if (seen.contains(c->symbol))
            throw Exception(QStringLiteral("%1:%2: pole %3 podano już w linii %4")
                                .arg(fileName).arg(c->line).arg(c->symbol).arg(seen.value(c->symbol)));
        seen.insert(c->symbol, c->line);
    }
    for (const Page& pg : src.pages)
        for (const Item& it : pg.items)
            if (!it.titleBox.isEmpty() && !seen.contains(it.titleBox))
                throw Exception(QStringLiteral("%1:%2: pola %3 z tytułu nie ma w formularzu")
                                    .arg(fileName).arg(it.line).arg(it.titleBox));
    // A visible box named by a title stands there, where the user types it
    // (the year of an annex); a hidden one is shown by its printed text.
    for (Page& pg : src.pages)
        for (Item& it : pg.items)
            if (it.type == Item::Type::Title && !it.titleBox.isEmpty())
                for (Page& boxPage : src.pages)
                    for (Item& rowItem : boxPage.items)
                        for (Cell& c : rowItem.row.cells)
                            if (c.type == Cell::Type::Box && c.symbol == it.titleBox && !c.hidden) {
                                // Comparing addresses is enough to tell pages apart, since no page
                                // is added any more and the vector stays in place.
                                if (&boxPage != &pg)
                                    throw Exception(QStringLiteral("%1:%2: pole %3 z tytułu musi być na stronie tytułu")
                                                        .arg(fileName).arg(it.line).arg(it.titleBox));
                                // The title block decides where the box stands, which leaves no
                                // room for a rectangle of its own or for squares.
                                if (c.at || HasSquares(c.kind))
                                    throw Exception(QStringLiteral("%1:%2: pole %3 w tytule nie może mieć kwadratów ani at=")
                                                        .arg(fileName).arg(it.line).arg(it.titleBox));
                                // The cell stays in its row's list, so boxes() still finds it.
                                c.inTitle = true;
                            }
    // For the symbol PIT37_20 this gives PIT37_20.htm. The symbol has been checked by now.
    if (src.helpFile.isEmpty())
        src.helpFile = src.symbol + QStringLiteral(".htm");
    return src;
}

} // namespace orv::layout
