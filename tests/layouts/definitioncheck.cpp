/*
 * Turns a packed form definition into a form document and reports what is wrong as lines of text,
 * which tests compare with the lines they expect. LoadDefinition walks the container's blocks,
 * keeps the layout and help blocks, checks their headers and passes the layout lines to
 * TFormulData::LoadProject. The caller then gives the resulting document to CheckGeometry, and to
 * CheckHelp together with the help text. An Exception from the container or the reader becomes a
 * line in the list, so a null document has to be tested for before the later checks.
 */
#include "definitioncheck.h"

#include "formlayout/formsource.h"
#include "foundation/errors/errors.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"

#include <QBuffer>
#include <QDate>
#include <QMap>
#include <QRect>
#include <QSet>

namespace orv::test {

namespace {

// The header line and the text after the first line feed.
void splitBlock(const QByteArray& data, QString& header, QString& text) {
    // The header is read as Latin-1 and the rest goes through decodeText, so the header does not
    // depend on how the body is encoded. A block without a line feed is all header.
    const qsizetype lf = data.indexOf('\n');
    QByteArray head = lf < 0 ? data : data.left(lf);
    // Otherwise a header without "##" would carry the carriage return into its last value.
    if (head.endsWith('\r'))
        head.chop(1);
    header = QString::fromLatin1(head);
    text = lf < 0 ? QString() : decodeText(data.mid(lf + 1));
}

bool isBox(const TSourceElement* e) {
    return e->Kind() == TSourceKind::Field || e->Kind() == TSourceKind::CheckBox;
}

QString where(const TSourceElement* e) {
    return QStringLiteral("page %1 element %2/%3").arg(e->PageNum).arg(e->Symbol, e->SubSymbol);
}

// QRect takes both corners as inside, so a full sheet must end at kSheetWidth - 1 and kSheetHeight
// - 1.
QRect rectOf(const TSourceElement* e) { return QRect(e->p1(), e->p2()); }

} // namespace

QMap<QString, QString> HeaderFields(const QString& header) {
    QMap<QString, QString> out;
    // Cutting at "##" first matters: splitting it would give empty parts, and these would
    // overwrite the version stored under the key "".
    const qsizetype end = header.indexOf(QStringLiteral("##"));
    const QStringList parts = (end < 0 ? header : header.left(end)).split(u'#');
    for (int i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            out.insert(QString(), parts[0]);
            continue;
        }
        const qsizetype eq = parts[i].indexOf(u'=');
        // A part without "=" becomes a key with an empty value, because left(-1) returns the whole
        // string. Of a repeated name the last value stays.
        out.insert(parts[i].left(eq), eq < 0 ? QString() : parts[i].mid(eq + 1));
    }
    return out;
}

LoadedDefinition LoadDefinition(const QByteArray& container, const QString& projectSymbol) {
    LoadedDefinition r;
    if (container.isEmpty()) {
        r.problems << QStringLiteral("no definition container");
        return r;
    }
    QByteArray copy = container;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    try {
        TF3IFile f(&buf, false);
        int index = 0;
        while (!f.Eof()) {
            QByteArray data, id;
            // Leaves the loop but not the function: what was read before the bad block is still
            // checked, so more lines may follow this one.
            if (!f.LoadBlock(data, id) || f.Err() != 0) {
                r.problems << QStringLiteral("block %1 unreadable, error %2").arg(index).arg(f.Err());
                break;
            }
            QString header, text;
            splitBlock(data, header, text);
            if (index == 0 && !header.startsWith(QStringLiteral(".INF_V")))
                r.problems << QStringLiteral("first block is not the information block");
            if (header.startsWith(QStringLiteral(".DIG_"))) {
                if (!r.digHeader.isEmpty())
                    r.problems << QStringLiteral("two layout blocks");
                r.digHeader = header;
                r.digLines = SplitTextLines(text);
            } else if (header.startsWith(QStringLiteral(".HTM_"))) {
                r.helpHeader = header;
                r.helpText = text;
            }
            ++index;
        }
    } catch (const Exception& e) {
        r.problems << QStringLiteral("container: ") + e.message();
        return r;
    }
    if (r.digHeader.isEmpty()) {
        r.problems << QStringLiteral("no layout block");
        return r;
    }
    // Header problems do not stop the load, so one wrong field gives one line and the layout is
    // still read.
    const auto dig = HeaderFields(r.digHeader);
    if (!r.digHeader.contains(QStringLiteral("##")))
        r.problems << QStringLiteral("layout header without ##");
    if (dig.value(QString()) != QStringLiteral(".DIG_V_1.0.0"))
        r.problems << QStringLiteral("layout header version: ") + dig.value(QString());
    if (dig.value(QStringLiteral("U")) != QStringLiteral("1"))
        r.problems << QStringLiteral("layout is not marked as the program's own (U=1)");
    // A missing date and one in another order, such as 22-01-2015, both parse as invalid.
    if (!QDate::fromString(dig.value(QStringLiteral("D")), QStringLiteral("yyyy-MM-dd")).isValid())
        r.problems << QStringLiteral("layout header date: ") + dig.value(QStringLiteral("D"));
    if (dig.value(QStringLiteral("S")) != projectSymbol)
        r.problems << QStringLiteral("layout header symbol: ") + dig.value(QStringLiteral("S"));
    const auto help = HeaderFields(r.helpHeader);
    // S may list several symbols with commas, so one help page can serve several forms. A missing
    // block and a wrong field share one line.
    if (r.helpHeader.isEmpty() || help.value(QString()) != QStringLiteral(".HTM_V_1.0.0") ||
        !help.value(QStringLiteral("S")).split(u',').contains(projectSymbol) || help.value(QStringLiteral("N")).isEmpty() ||
        !QDate::fromString(help.value(QStringLiteral("D")), QStringLiteral("yyyy-MM-dd")).isValid())
        r.problems << QStringLiteral("help block header: ") + r.helpHeader;

    // From here on doc is set even when the reader throws, so a document that is not null does not
    // mean a complete one.
    r.doc = std::make_unique<TFormulData>();
    try {
        r.doc->LoadProject(r.digLines, fft_DIG, 1);
    } catch (const Exception& e) {
        r.problems << QStringLiteral("DIG reader: ") + e.message();
        return r;
    }
    // Errors the reader recorded in the document instead of throwing.
    for (int i = 0; i < r.doc->Err.Count(); ++i)
        r.problems << QStringLiteral("document error: ") + r.doc->Err.ErrorText(i);
    if (r.doc->ProjectSymbol != projectSymbol)
        r.problems << QStringLiteral("document symbol: ") + r.doc->ProjectSymbol;
    return r;
}

QStringList CheckGeometry(const TFormulData& doc) {
    QStringList out;
    const QRect sheet(0, 0, layout::kSheetWidth, layout::kSheetHeight);
    const int pages = doc.PageCount();
    if (pages < 1)
        out << QStringLiteral("no page");
    // One slot more than pages, so that the page number is the index.
    QVector<bool> hasSheet(pages + 1, false);
    QSet<QString> seen;
    QVector<const TSourceElement*> boxes;
    for (const auto& up : doc.ElementList) {
        const TSourceElement* e = up.get();
        if (e->Kind() == TSourceKind::Data || e->Kind() == TSourceKind::Colors)
            continue;
        // Must come before hasSheet is indexed by the page number.
        if (e->PageNum < 1 || e->PageNum > pages) {
            out << where(e) + QStringLiteral(": page out of range");
            continue;
        }
        if (e->Kind() == TSourceKind::Sheet && rectOf(e) == sheet)
            hasSheet[e->PageNum] = true;
        if (!sheet.contains(rectOf(e)))
            out << where(e) + QStringLiteral(": outside the sheet");
        if (!isBox(e) || e->Symbol.isEmpty())
            continue;
        // Square 1 of box 7 gives "7/1", the plain field 5 gives "5/".
        const QString key = e->Symbol + u'/' + e->SubSymbol;
        if (seen.contains(key))
            out << QStringLiteral("box %1 defined twice").arg(key);
        seen.insert(key);
        // Hidden boxes take part in the search for duplicates but not in the one for overlaps.
        if (!e->Hidden)
            boxes << e;
    }
    // Needs its own pass, since a field may stand before the check box of the same number and seen
    // must be complete.
    for (const auto& up : doc.ElementList)
        if (up->Kind() == TSourceKind::Field && seen.contains(up->Symbol + u'/' + QStringLiteral("1")) &&
            up->SubSymbol.isEmpty())
            out << QStringLiteral("box %1 is both a field and a check box").arg(up->Symbol);
    for (int p = 1; p <= pages; ++p)
        if (!hasSheet[p])
            out << QStringLiteral("page %1 has no full A4 sheet").arg(p);
    // Starting at i + 1 reports a pair once and keeps a box from being compared with itself.
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j)
            if (boxes[i]->PageNum == boxes[j]->PageNum && rectOf(boxes[i]).intersects(rectOf(boxes[j])))
                out << QStringLiteral("boxes %1/%2 and %3/%4 overlap on page %5")
                           .arg(boxes[i]->Symbol, boxes[i]->SubSymbol, boxes[j]->Symbol, boxes[j]->SubSymbol)
                           .arg(boxes[i]->PageNum);
    return out;
}

QStringList CheckHelp(const TFormulData& doc, const QString& helpText) {
    QStringList out;
    if (doc.HelpFileName.isEmpty())
        out << QStringLiteral("no help file named");
    if (doc.HelpIndex.isEmpty())
        out << QStringLiteral("empty help index");
    QSet<QString> checked;
    for (const QString& line : doc.HelpIndex) {
        // Without "=" indexOf gives -1, so the whole line is the link.
        const QString link = line.mid(line.indexOf(u'=') + 1);
        if (checked.contains(link))
            continue;
        checked.insert(link);
        // The closing quote is part of the search, so an anchor a10 does not satisfy the link a1.
        if (!helpText.contains(QStringLiteral("name=\"%1\"").arg(link)))
            out << QStringLiteral("help link %1 has no anchor").arg(link);
    }
    return out;
}

} // namespace orv::test
