/*
 * Turns the raw blocks of a definition container into TDefinitionBlock values and judges what
 * their headers say. ReadDefinitionBlocks walks the container and lets ParseDefBlockHeader fill
 * each block's header; the text of a layout block waits until layoutLines is called, which starts
 * at the contentStart found by the parser. CheckDefVersion and IsDefDate test header values and
 * remember their answers per thread, so they need no lock.
 */
#include "docwindow/defblockheader.h"

#include "foundation/f3i/f3ifile.h"
#include "foundation/text/numtext.h"
#include "foundation/text/textcodec.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace orv {

TDefBlockHeader ParseDefBlockHeader(const QByteArray& block)
{
    TDefBlockHeader h;
    const QByteArray head = block.left(255);
    const QString text = fromCp1250(head);
    static const struct { const char* prefix; TDefBlockKind kind; } kinds[] = {
        {".INF_", dbk_Info}, {".DIG_", dbk_Layout}, {".DAF_", dbk_Daf},
        {".SCR_", dbk_Script}, {".HTA_", dbk_HelpArchive}, {".HTM_", dbk_HelpPage}};
    for (const auto& k : kinds)
        if (text.startsWith(QLatin1String(k.prefix)))
            h.kind = k.kind;
    // Searched in the whole block, not just the 255 bytes: the content may begin after them even
    // if "##" then counts as not found.
    const qsizetype lf = block.indexOf('\n');
    if (h.kind != dbk_Unknown)
        h.contentStart = lf < 0 ? block.size() : lf + 1;
    QString line = text;
    if (const qsizetype end = line.indexOf(u'\n'); end >= 0)
        line.truncate(end);
    // Only a "##" in the first line counts. Without it the kind and contentStart are already set,
    // but version and fields stay empty.
    const qsizetype stop = line.indexOf(QLatin1String("##"));
    if (stop < 0)
        return h;
    h.complete = true;
    const QStringList parts = line.left(stop).split(u'#');
    // Drops the five characters of the kind: ".DIG_V_1.0.0" leaves "V_1.0.0".
    if (h.kind != dbk_Unknown)
        h.version = parts.front().mid(5);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf(u'=');
        // A part without "=" or with nothing before it is skipped; a repeated name keeps its last
        // value.
        if (eq > 0)
            h.fields.insert(parts[i].left(eq).trimmed().toUpper(), parts[i].mid(eq + 1));
    }
    return h;
}

QStringList BlockTextLines(QByteArrayView bytes)
{
    // Lines end at LF, a CR just before it going with it; a lone CR stays.
    // Cut in one pass, as CR LF turned into LF and the text split at LF.
    const QString text = decodeText(bytes);
    const QStringView all(text);
    QStringList lines;
    lines.reserve(all.count(u'\n') + 1);
    qsizetype start = 0;
    for (qsizetype lf = all.indexOf(u'\n'); lf >= 0; lf = all.indexOf(u'\n', start)) {
        // The test against start keeps an empty line from looking at the character before it,
        // which at the start of the text does not exist.
        const qsizetype end = lf > start && all[lf - 1] == u'\r' ? lf - 1 : lf;
        lines.append(all.sliced(start, end - start).toString());
        start = lf + 1;
    }
    // A final LF adds no empty line: "a\r\nb\n" gives "a" and "b".
    if (start < all.size())
        lines.append(all.sliced(start).toString());
    return lines;
}

const QStringList& TDefinitionBlock::layoutLines() const
{
    // The result is not refreshed, so data and header must be final before the first call. The
    // clamp keeps sliced within the data.
    if (!m_decoded && header.kind == dbk_Layout)
        m_layoutLines = BlockTextLines(QByteArrayView(data).sliced(std::min(header.contentStart, data.size())));
    m_decoded = true;
    return m_layoutLines;
}

TDefinitionBlocks ReadDefinitionBlocks(TF3IFile& container)
{
    TDefinitionBlocks blocks;
    container.First();
    while (!container.Eof()) {
        const qint64 before = container.Position();
        TDefinitionBlock b;
        // Cleared so that the Err() read below speaks of this block alone.
        container.setErr(0);
        if (!container.LoadBlock(b.data, b.id)) {
            // A failed load that did not move forward would repeat for ever; one that did is
            // skipped and the next block tried.
            if (container.Position() <= before)
                break;
            continue;
        }
        b.damaged = container.Err() != 0;
        b.header = ParseDefBlockHeader(b.data);
        blocks.append(std::move(b));
    }
    return blocks;
}

int CheckDefVersion(const QString& version)
{
    // Asked for every document of a set about its definition's few headers.
    thread_local QHash<QString, int> known;
    if (const auto it = known.constFind(version); it != known.constEnd())
        return *it;
    const int c = CompareVersionText(version, QString::fromLatin1(kDefinitionFormatVersion));
    // An older version counts as known; only -2 from the comparison becomes -1.
    const int answer = c == -2 ? -1 : c > 0 ? 1 : 0;
    // Past 256 entries the answers are worked out each time, so odd input cannot grow the table
    // without end.
    if (known.size() < 256)
        known.insert(version, answer);
    return answer;
}

bool IsDefDate(const QString& text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    // Every document of a set asks again about the same few dates of its
    // definition's blocks, and the date parser is costly to set up.
    thread_local QHash<QString, bool> known;
    if (const auto it = known.constFind(text); it != known.constEnd())
        return *it;
    // The parser also refuses days that do not exist, such as 2015-02-30.
    const bool valid = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
    if (known.size() < 256)
        known.insert(text, valid);
    return valid;
}

} // namespace orv
