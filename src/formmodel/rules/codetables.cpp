/*
 * Serves code lists from resources as rows, as text lines or as answers about a single code. Two
 * caches stand behind it, each filled on first use and unchanged afterwards: staticTables holds
 * parsed rows by table number, while zusUnitLines holds the lines of table 125 unsplit. The
 * lookups therefore branch on kZusUnitsTable, and rowFromLine and ChoiceLine convert between the
 * two forms. A resource that cannot be read gives no rows instead of an error.
 */
#include "formmodel/rules/codetables.h"

#include "foundation/text/textcodec.h"

#include <QFile>
#include <QHash>

namespace orv {

namespace {

const QString kStaticTablesFile = QStringLiteral(":/tables/choice_tables.tsv");
const QString kZusUnitsFiles[] = {QStringLiteral(":/tables/TABWYB125_A"),
                                  QStringLiteral(":/tables/TABWYB125_B")};
// Our own data, but read as outside input: no table grows past this.
constexpr qsizetype kMaxResourceBytes = 4 * 1024 * 1024;

using StaticTables = QHash<uint16_t, TTabWyboruDyn>;

QByteArray readResource(const QString& name)
{
    QFile file(name);
    // A missing file and an oversized one look the same to the callers: both give empty bytes.
    // This lets loadZusUnitLines go through its list of names without testing which exist.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxResourceBytes)
        return {};
    return file.readAll();
}

// "table<TAB>kind<TAB>code<TAB>description" lines; "#" starts a comment.
StaticTables loadStaticTables()
{
    StaticTables tables;
    const QString text = QString::fromUtf8(readResource(kStaticTablesFile));
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<QStringView> fields = line.split(u'\t');
        // A row with an empty code or description still needs all three tabs; a line with any
        // other number of fields is skipped, not repaired.
        if (fields.size() != 4)
            continue;
        bool numberOk = false;
        bool kindOk = false;
        const uint number = fields[0].toUInt(&numberOk);
        const uint kind = fields[1].toUInt(&kindOk);
        // The range is tested while number is still a uint, because the cast below would turn
        // 65537 into table 1. Number 125 is refused since its rows come from the other resources.
        if (!numberOk || !kindOk || number == 0 || number > 0xFFFF || number == kZusUnitsTable
            || kind > kCaptionRow)
            continue;
        // Creates the table on its first accepted line, so ChoiceTableExists is true only for
        // numbers with at least one row. Rows keep the order of the file.
        TTabWyboruDyn& rows = tables[static_cast<uint16_t>(number)];
        if (rows.size() < kMaxChoiceRows)
            rows.append(TRTabWyboru{fields[2].toString(), fields[3].toString(), uint8_t(kind)});
    }
    return tables;
}

const StaticTables& staticTables()
{
    // The local static is filled on the first call; callers may keep iterators into it because
    // nothing changes the hash later.
    static const StaticTables tables = loadStaticTables();
    return tables;
}

// Code page 1250 lines separated by CR LF, the text ended by a zero byte.
QStringList loadZusUnitLines()
{
    QStringList lines;
    for (const QString& name : kZusUnitsFiles) {
        QByteArray bytes = readResource(name);
        // The zero byte is looked for in each file on its own, so what follows it in the first
        // does not stop the second from being read.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        const QString text = fromCp1250(bytes);
        for (QStringView line : QStringView(text).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            // The limit counts the lines of both files together, and blank lines do not use it up.
            if (!line.isEmpty() && lines.size() < kMaxChoiceRows)
                lines.append(line.toString());
        }
    }
    return lines;
}

const QStringList& zusUnitLines()
{
    static const QStringList lines = loadZusUnitLines();
    return lines;
}

// The text after the first "=" of a line; empty when it has none.
QStringView lineCode(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : line.mid(eq + 1);
}

QStringView lineDescription(QStringView line)
{
    // A line without "=" is all description, and its code is then empty.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

TRTabWyboru rowFromLine(QStringView line)
{
    TRTabWyboru row;
    row.o = lineDescription(line).toString();
    QStringView code = lineCode(line);
    // Takes the kind mark off the front of the code: "Title=" followed by U+0002 gives kind 2 and
    // an empty code. Without a mark the kind stays 0.
    if (!code.isEmpty() && (code.front() == u'\x01' || code.front() == u'\x02')) {
        row.d = static_cast<uint8_t>(code.front().unicode());
        code = code.mid(1);
    }
    row.w = code.toString();
    return row;
}

// The code as the membership test compares it: leading spaces dropped, and
// nothing left of a code that then begins with "-".
QStringView comparableCode(QStringView code)
{
    while (!code.isEmpty() && code.front() == u' ')
        code = code.mid(1);
    // Tested after the spaces are gone, so " -" and "-" are both reduced to nothing and match an
    // empty code.
    if (code.startsWith(u'-'))
        return {};
    return code;
}

} // namespace

// The inverse of rowFromLine as long as the description holds no "=", since a reader splits the
// line at the first one.
QString ChoiceLine(const TRTabWyboru& row)
{
    QString line = row.o + u'=';
    if (row.d == 1 || row.d == 2)
        line += QChar(char16_t(row.d));
    return line + row.w;
}

bool ChoiceTableExists(uint16_t tableNo)
{
    return tableNo == kZusUnitsTable || staticTables().contains(tableNo);
}

TTabWyboruDyn ChoiceTableRows(uint16_t tableNo)
{
    // value() gives an empty list for an unknown number and does not add an entry to the cache.
    if (tableNo != kZusUnitsTable)
        return staticTables().value(tableNo);
    TTabWyboruDyn rows;
    for (const QString& line : zusUnitLines())
        rows.append(rowFromLine(line));
    return rows;
}

QStringList ChoiceTableLines(uint16_t tableNo)
{
    if (tableNo == kZusUnitsTable)
        return zusUnitLines();
    QStringList lines;
    const auto it = staticTables().constFind(tableNo);
    if (it != staticTables().constEnd())
        for (const TRTabWyboru& row : *it)
            lines.append(ChoiceLine(row));
    return lines;
}

QString DajTabWyboru(uint16_t tableNo)
{
    const QStringList lines = ChoiceTableLines(tableNo);
    if (lines.isEmpty())
        return {};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Only the table's side is normalised, the argument is compared as it stands: a row coded " 01"
// matches "01" but not " 01".
bool CzyJestKod(uint16_t tableNo, const QString& code)
{
    if (tableNo == kZusUnitsTable) {
        for (const QString& line : zusUnitLines())
            if (comparableCode(lineCode(line)) == code)
                return true;
        return false;
    }
    const auto it = staticTables().constFind(tableNo);
    if (it == staticTables().constEnd())
        return false;
    for (const TRTabWyboru& row : *it)
        if (comparableCode(row.w) == code)
            return true;
    return false;
}

// Compares the raw code, unlike CzyJestKod, so a row coded " 01" is found here only by " 01".
QString DajOpisKodu(uint16_t tableNo, const QString& code)
{
    if (tableNo == kZusUnitsTable) {
        for (const QString& line : zusUnitLines())
            if (lineCode(line) == code)
                return lineDescription(line).toString();
        return {};
    }
    const auto it = staticTables().constFind(tableNo);
    if (it == staticTables().constEnd())
        return {};
    for (const TRTabWyboru& row : *it)
        if (row.w == code)
            return row.o;
    return {};
}

} // namespace orv
