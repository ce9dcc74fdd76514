/*
 * Turns a parsed form source into the bytes of an F3I container with three text blocks:
 * information, layout and help page. The layout is gathered as DigBlocks, first the document-wide
 * sections and then the placed pages, and flattened to lines in one go. The help index in the
 * layout and the headings of the help page both take their section anchors from SectionAnchor,
 * which is what makes a box's link land on its section. The source is only read, and nothing is
 * kept between calls.
 */
#include "formlayout/definition.h"

#include "formlayout/formplacer.h"
#include "foundation/f3i/f3ifile.h"

#include <QBuffer>
#include <QMap>

namespace orv::layout {

namespace {

QString escapeHtml(const QString& s) { return s.toHtmlEscaped(); }

// Header lines go first as plain ASCII; the text after the first line end
// carries its own byte-order mark, so readers can tell it is UTF-8.
QByteArray textBlock(const QString& header, const QStringList& lines) {
    // toLatin1 cannot carry characters outside Latin-1, so the symbol, date and help file name
    // that go into a header have to be plain ones.
    QByteArray out = header.toLatin1() + "\r\n";
    out += "\xEF\xBB\xBF";
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// Finds the letter of the section a box stands in by walking the pages in order and remembering
// the last section heading. The box is matched by address, so it must point into src.pages; a copy
// of the cell would run through to the last letter. Subsections do not change the letter, and a
// box ahead of the first section gets an empty one.
QString sectionOf(const FormSource& src, const Cell* box) {
    QString letter;
    for (const Page& pg : src.pages)
        for (const Item& it : pg.items) {
            if (it.type == Item::Type::Section)
                letter = it.letter;
            for (const Cell& c : it.row.cells)
                if (&c == box)
                    return letter;
        }
    return letter;
}

} // namespace

QString DigHeader(const FormSource& src) {
    // One arg() call with all the values fills the markers in a single pass, so a "%2" inside a
    // value stays plain text. Chained calls would replace it.
    return QStringLiteral(".DIG_%1#U=1#D=%2#S=%3##").arg(kFormatVersion, src.date, src.symbol);
}

QStringList DigLayoutLines(const FormSource& src) {
    QVector<DigBlock> blocks;
    DigBlock doc{QStringLiteral("[OPIS]"), {}};
    doc.set(QStringLiteral("SYMBOL"), src.symbol)
        .set(QStringLiteral("OPIS"), src.caption)
        .set(QStringLiteral("OPISK"), src.shortCaption);
    // Optional attributes are left out when empty, since WriteBlocks would otherwise print the key
    // with a bare "=".
    if (!src.shortCaption2.isEmpty())
        doc.set(QStringLiteral("OPISK2"), src.shortCaption2);
    if (!src.author.isEmpty())
        doc.set(QStringLiteral("AUTOR"), src.author);
    if (!src.edition.isEmpty())
        doc.set(QStringLiteral("WEWNRWZORU"), src.edition);
    doc.set(QStringLiteral("BUILD"), 1).set(QStringLiteral("FORMATDATY"), QStringLiteral("dd-mm-yyyy"));
    blocks << doc;

    if (!src.aliases.isEmpty()) {
        DigBlock set{QStringLiteral("[ZESTAW]"), {}, false};
        // Each alias gives two keys: alias X becomes A_X with the symbol and opis_X with the
        // caption.
        for (const Alias& a : src.aliases) {
            set.set(QStringLiteral("A_") + a.alias, a.symbol);
            set.set(QStringLiteral("opis_") + a.alias, a.caption);
        }
        blocks << set;
    }

    // Boxes grouped by their help link, in order of first appearance.
    DigBlock help{QStringLiteral("[HELPINDEX]"), {}, false};
    help.set(QStringLiteral("NPL"), src.helpFile);
    // QMap iterates in key order, so this list is what preserves the order of first appearance.
    QStringList links;
    QMap<QString, QStringList> byLink;
    for (const Cell* c : src.boxes()) {
        // A box's own link wins; otherwise it points to its section, so a box in section B gets
        // CZESC_B.
        const QString link = c->helpLink.isEmpty() ? SectionAnchor(sectionOf(src, c)) : c->helpLink;
        if (!byLink.contains(link))
            links << link;
        byLink[link] << c->symbol;
    }
    for (const QString& l : links) {
        // Several lines per link keep each line short.
        const QStringList& syms = byLink[l];
        // The symbols are the key and the link is the value: 45 boxes with one link give lines of
        // 20, 20 and 5 symbols, all ending in the same link.
        for (int i = 0; i < syms.size(); i += 20)
            help.set(syms.mid(i, 20).join(u','), l);
    }
    blocks << help;

    if (!src.corrections.isEmpty()) {
        // Inside this section "[KOREKTA_" lines are data, not headers.
        DigBlock corr{QStringLiteral("[KOREKTY]"), {}, false};
        for (const Correction& c : src.corrections) {
            // The value must stay empty: WriteBlocks then prints the key alone, without "=". The
            // caption, layers and moves belong to this correction only by following it.
            corr.keys.push_back({QStringLiteral("[KOREKTA_") + c.name + u']', {}});
            corr.set(QStringLiteral("caption"), c.caption);
            if (!c.layers.isEmpty())
                corr.set(QStringLiteral("IdLayers"), c.layers);
            for (const auto& m : c.moves)
                corr.set(m.first, m.second);
        }
        blocks << corr;
    }
    // PlaceForm throws when an element does not fit its page, so an overfull form yields no layout
    // at all.
    blocks << PlaceForm(src);

    QStringList out = WriteBlocks(blocks);
    // Sub-boxes are made by the form's module; the list stays beside the
    // layout for the print definition. The reader skips this section.
    QStringList subs;
    for (const Cell* c : src.boxes())
        if (!c->subBoxes.isEmpty())
            subs << c->symbol + u'=' + c->subBoxes.join(u',');
    // These lines are added after WriteBlocks has run, so they get neither a closing "*" nor its
    // replacement of line ends.
    if (!subs.isEmpty())
        out << QStringLiteral("[PODPOLA]") << subs;
    return out;
}

QStringList HelpPageLines(const FormSource& src) {
    QStringList h;
    const QString title = src.helpTitle.isEmpty() ? src.caption : src.helpTitle;
    h << QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>").arg(escapeHtml(title));
    h << QStringLiteral("<h1>%1</h1>").arg(escapeHtml(title));
    // SectionAnchor({}) gives NAGLOWEK, the same anchor the help index uses for boxes ahead of the
    // first section.
    if (!src.helpIntro.isEmpty())
        h << QStringLiteral("<h2><a name=\"%1\">%2</a></h2>").arg(SectionAnchor({}), escapeHtml(src.shortCaption))
          << QStringLiteral("<p>%1</p>").arg(escapeHtml(src.helpIntro));
    for (const Section& s : src.sections) {
        // The heading is written even when the section has no help text, because the boxes' links
        // need its anchor.
        h << QStringLiteral("<h2><a name=\"%1\">%2. %3</a></h2>")
                 .arg(SectionAnchor(s.letter), escapeHtml(s.letter), escapeHtml(s.heading));
        if (!s.help.isEmpty())
            h << QStringLiteral("<p>%1</p>").arg(escapeHtml(s.help));
    }
    h << QStringLiteral("</body></html>");
    return h;
}

QByteArray BuildDefinition(const FormSource& src) {
    QBuffer none;
    TF3IFile f(&none, true);
    const QString info = QStringLiteral(".INF_%1#U=1#D=%2#S=%3##").arg(kFormatVersion, src.date, src.symbol);
    f.AddBlock(textBlock(info, {QStringLiteral("[Info]"), QStringLiteral("ProjectSymbol=") + src.symbol,
                                QStringLiteral("Caption=") + src.caption}),
               true, {}, false);
    f.AddBlock(textBlock(DigHeader(src), DigLayoutLines(src)), true, {}, false);
    // N repeats the file name that the help index stores under NPL, so both must come from
    // src.helpFile.
    const QString helpHeader =
        QStringLiteral(".HTM_%1#D=%2#S=%3#N=%4##").arg(kFormatVersion, src.date, src.symbol, src.helpFile);
    f.AddBlock(textBlock(helpHeader, HelpPageLines(src)), true, {}, false);
    return f.Bytes();
}

} // namespace orv::layout
