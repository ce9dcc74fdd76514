/*
 * Adds bookmarks to a finished PDF by appending to its bytes. It finds the last trailer, follows
 * it to the catalog and the page list, links the entries into a tree, and then writes a new
 * catalog, the outline objects, a cross-reference section and a trailer. The overload that takes a
 * file name wraps the one working in memory. Objects are found by text search, not by a parser, so
 * they must stand uncompressed in the file and have generation 0.
 */
#include "pageview/export/pdfoutline.h"

#include "foundation/platform/safefile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace orv {

namespace {

// Answers false in every case, so a caller can store the reason and leave in one statement.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The dictionary of object n (the text between its outer "<<" and ">>").
QByteArray objectDictionary(const QByteArray& pdf, int n)
{
    // Latin-1 turns each byte into one character, so match positions are also byte positions in
    // pdf. The number must follow a line break or open the file, or looking for object 2 would
    // also find "12 0 obj".
    const QRegularExpression head(QStringLiteral("(?:^|[\\r\\n])%1 0 obj\\s*<<").arg(n));
    QRegularExpressionMatch last;
    for (auto it = head.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        last = it.next(); // the newest version of the object
    if (!last.hasMatch())
        return {};
    // Starts at 1 because the match has already taken the outer "<<". In "<</A <</B 1>>>>" the
    // depth goes 1, 2, 1, 0. At the end i stands past the closing ">>", hence the 2 taken off; a
    // dictionary that never closes gives an empty result.
    int depth = 1;
    qsizetype i = last.capturedEnd();
    const qsizetype start = i;
    while (i + 1 < pdf.size() && depth > 0) {
        if (pdf[i] == '<' && pdf[i + 1] == '<') {
            ++depth;
            i += 2;
        } else if (pdf[i] == '>' && pdf[i + 1] == '>') {
            --depth;
            i += 2;
        } else {
            ++i;
        }
    }
    return depth == 0 ? pdf.mid(start, i - 2 - start) : QByteArray();
}

// 0 means not found; no real PDF object has that number.
int refIn(const QByteArray& dict, const char* key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const auto m = re.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A text string as UTF-16 with its byte-order mark, in hex.
QByteArray pdfText(const QString& s)
{
    // Hex digits need none of the escaping that brackets and backslashes need in a plain PDF
    // string. "Aż" becomes <FEFF0041017C>.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : s) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

} // namespace

// Without entries the file is not even opened. When the outline cannot be built, the file is not
// written.
bool AppendPdfOutline(const QString& fileName, const QVector<TPdfOutlineEntry>& entries, QString* error)
{
    if (entries.isEmpty())
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    QByteArray pdf = file.readAll();
    file.close();
    if (!AppendPdfOutline(pdf, entries, error))
        return false;
    // Written whole or not at all: a failed write leaves the file as it was.
    QString why;
    if (!SafeWriteFile(fileName, pdf, &why))
        return fail(error, why);
    return true;
}

// The result is built in a copy and moved into pdf at the very end, so on failure the caller's
// bytes are unchanged.
bool AppendPdfOutline(QByteArray& pdf, const QVector<TPdfOutlineEntry>& entries, QString* error)
{
    if (entries.isEmpty())
        return true;

    // A PDF that was updated before holds several trailers, and the last one is in force. The
    // comparison also catches a missing startxref, whose position is -1.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return fail(error, QStringLiteral("brak tablicy odsyłaczy"));
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    bool ok = false;
    // 9 is the length of "startxref". The number after it is the offset of the present
    // cross-reference table, which the new trailer names as /Prev.
    const qint64 prevXref = pdf.mid(startAt + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    const auto sizeMatch = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
    const int root = refIn(trailer, "Root"), info = refIn(trailer, "Info");
    if (!ok || !sizeMatch.hasMatch() || !root)
        return fail(error, QStringLiteral("nieczytelna stopka pliku"));
    // /Size is one above the highest object number in use, so it is the first number free for new
    // objects.
    const int size = sizeMatch.captured(1).toInt();

    QByteArray catalog = objectDictionary(pdf, root);
    const int pagesObj = refIn(catalog, "Pages");
    const QByteArray pagesDict = objectDictionary(pdf, pagesObj);
    const qsizetype kidsAt = pagesDict.indexOf("/Kids");
    if (catalog.isEmpty() || pagesDict.isEmpty() || kidsAt < 0)
        return fail(error, QStringLiteral("brak drzewa stron"));
    // Each reference in /Kids is taken as a page, in order, so page 0 of an entry is the first of
    // them.
    const QByteArray kids = pagesDict.mid(kidsAt, pagesDict.indexOf(']', kidsAt) - kidsAt);
    QVector<int> pages;
    for (auto it = QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R")).globalMatch(QString::fromLatin1(kids));
         it.hasNext();)
        pages << it.next().captured(1).toInt();
    if (pages.isEmpty())
        return fail(error, QStringLiteral("brak stron"));
    // A dictionary may hold a key only once, so an earlier outline and page mode go before the new
    // ones are added.
    catalog = QString::fromLatin1(catalog)
                  .remove(QRegularExpression(QStringLiteral("/Outlines\\s+\\d+\\s+0\\s+R|/PageMode\\s*/\\w+")))
                  .toLatin1();

    // Object numbers: the outline root, then one per entry.
    const int outlines = size;
    const int count = int(entries.size());
    // With a size of 40 the root is object 40 and the entries are 41, 42 and on; three entries
    // make the new size 44.
    auto objOf = [outlines](int i) { return outlines + 1 + i; };
    // These hold object numbers with 0 for none, while lastTop, prevTop and prevChild hold entry
    // indexes with -1 for none.
    QVector<int> parent(count, outlines), prev(count, 0), next(count, 0), first(count, 0), last(count, 0),
        children(count, 0);
    int topFirst = 0, topLast = 0, topCount = 0, lastTop = -1, prevTop = -1;
    QVector<int> prevChild(count, -1);
    // Levels 0, 1, 1, 0 with root 40: object 41 gets first child 42, last child 43 and next 44,
    // and 42 and 43 point to each other. An entry below the top with no top entry before it is
    // placed at the top.
    for (int i = 0; i < count; ++i) {
        if (entries[i].Level > 0 && lastTop >= 0) {
            parent[i] = objOf(lastTop);
            if (prevChild[lastTop] >= 0) {
                prev[i] = objOf(prevChild[lastTop]);
                next[prevChild[lastTop]] = objOf(i);
            } else {
                first[lastTop] = objOf(i);
            }
            last[lastTop] = objOf(i);
            prevChild[lastTop] = i;
            ++children[lastTop];
            continue;
        }
        if (prevTop >= 0) {
            prev[i] = objOf(prevTop);
            next[prevTop] = objOf(i);
        } else {
            topFirst = objOf(i);
        }
        topLast = objOf(i);
        ++topCount;
        prevTop = lastTop = i;
    }

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    QVector<qsizetype> offsets;
    const qsizetype catalogAt = out.size();
    // The catalog keeps its object number, so /Root stays the same and the newer table entry takes
    // the place of the old one.
    out += QByteArray::number(root) + " 0 obj\n<<" + catalog.trimmed() + "\n/Outlines " +
           QByteArray::number(outlines) + " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";
    offsets << out.size();
    out += QByteArray::number(outlines) + " 0 obj\n<<\n/Type /Outlines\n/First " + QByteArray::number(topFirst) +
           " 0 R\n/Last " + QByteArray::number(topLast) + " 0 R\n/Count " + QByteArray::number(topCount) +
           "\n>>\nendobj\n";
    for (int i = 0; i < count; ++i) {
        offsets << out.size();
        // A page out of range is moved to the nearest one: 9 in a file of three pages points to
        // the third.
        const int page = pages.value(std::clamp(entries[i].Page, 0, int(pages.size()) - 1));
        out += QByteArray::number(objOf(i)) + " 0 obj\n<<\n/Title " + pdfText(entries[i].Title) + "\n/Parent " +
               QByteArray::number(parent[i]) + " 0 R\n";
        if (prev[i])
            out += "/Prev " + QByteArray::number(prev[i]) + " 0 R\n";
        if (next[i])
            out += "/Next " + QByteArray::number(next[i]) + " 0 R\n";
        if (children[i])
            out += "/First " + QByteArray::number(first[i]) + " 0 R\n/Last " + QByteArray::number(last[i]) +
                   " 0 R\n/Count " + QByteArray::number(children[i]) + '\n';
        out += "/Dest [" + QByteArray::number(page) + " 0 R /XYZ null null null]\n>>\nendobj\n";
    }
    const qsizetype xrefAt = out.size();
    // The format wants exactly 20 bytes an entry, which is why a space stands before the line end:
    // offset 1234 gives "0000001234 00000 n " and a newline.
    auto entry = [](qsizetype offset) { return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n"; };
    out += "xref\n" + QByteArray::number(root) + " 1\n" + entry(catalogAt);
    // The second section covers consecutive numbers from the root on, so offsets must be collected
    // in the order of object numbers.
    out += QByteArray::number(outlines) + ' ' + QByteArray::number(offsets.size()) + '\n';
    for (const qsizetype o : std::as_const(offsets))
        out += entry(o);
    out += "trailer\n<<\n/Size " + QByteArray::number(outlines + 1 + count) + "\n/Root " + QByteArray::number(root) +
           " 0 R\n";
    // Readers go by the newest trailer, so without this line the document's title and creator
    // would no longer be found.
    if (info)
        out += "/Info " + QByteArray::number(info) + " 0 R\n";
    out += "/Prev " + QByteArray::number(prevXref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";

    pdf = std::move(out);
    return true;
}

} // namespace orv
