/*
 * Checks the numbered choice tables through the functions that give a table as rows, as lines or
 * as one text, and that look up a code or its description. A row holds a description o, a code w
 * and a mark d; its line reads description=code, and lines end in CR LF within the text. The
 * static tables are measured against the counts below, while the one at kZusUnitsTable is read
 * from a resource and has its own tests.
 */
#include "formmodel/rules/codetables.h"

#include <gtest/gtest.h>

#include <map>

namespace orv {
namespace {

// Row counts of the static tables, title rows included.
const std::map<int, int> kRowCounts = {
    {1, 4},    {2, 3},    {3, 3},    {4, 2},    {5, 2},    {6, 2},    {7, 2},    {8, 2},
    {9, 2},    {10, 2},   {11, 3},   {12, 13},  {13, 2},   {14, 2},   {15, 6},   {16, 19},
    {17, 4},   {18, 4},   {19, 2},   {20, 2},   {21, 2},   {22, 2},   {23, 2},   {24, 2},
    {25, 2},   {26, 2},   {27, 2},   {28, 2},   {29, 18},  {30, 9},   {31, 19},  {32, 19},
    {33, 6},   {34, 6},   {35, 5},   {36, 28},  {37, 9},   {38, 2},   {39, 65},  {40, 2},
    {41, 2},   {42, 2},   {43, 2},   {44, 36},  {45, 2},   {46, 2},   {47, 2},   {48, 9},
    {49, 4},   {50, 8},   {51, 7},   {98, 5},   {99, 6},   {100, 28}, {101, 7},  {102, 3},
    {103, 6},  {104, 13}, {105, 11}, {106, 4},  {107, 4},  {108, 3},  {109, 6},  {110, 7},
    {111, 15}, {112, 7},  {113, 4},  {114, 6},  {115, 3},  {116, 4},  {117, 3},  {118, 7},
    {119, 3},  {120, 4},  {121, 4},  {122, 4},  {123, 5},  {124, 1},  {200, 94},
};

TEST(ChoiceTables, EveryStaticTableHasItsRows)
{
    // std::map keeps one entry per key, so a number typed twice in the list above would silently
    // vanish; the size check catches it. With the total of 628 at the end, a table that grows
    // needs both its entry and that sum updated.
    ASSERT_EQ(kRowCounts.size(), 79u);
    int total = 0;
    for (const auto& [table, rows] : kRowCounts) {
        EXPECT_TRUE(ChoiceTableExists(uint16_t(table))) << table;
        EXPECT_EQ(ChoiceTableRows(uint16_t(table)).size(), rows) << table;
        EXPECT_EQ(ChoiceTableLines(uint16_t(table)).size(), rows) << table;
        total += int(ChoiceTableRows(uint16_t(table)).size());
    }
    EXPECT_EQ(total, 628);
}

TEST(ChoiceTables, OtherNumbersHaveNoTable)
{
    // The static tables and the one read from the resource are skipped. The other numbers must
    // give a null text, not just an empty one, and must refuse even the empty code, which table 18
    // accepts.
    for (int table = 0; table <= 1000; ++table) {
        if (kRowCounts.count(table) || table == kZusUnitsTable)
            continue;
        EXPECT_FALSE(ChoiceTableExists(uint16_t(table))) << table;
        EXPECT_TRUE(DajTabWyboru(uint16_t(table)).isNull()) << table;
        EXPECT_FALSE(CzyJestKod(uint16_t(table), QString())) << table;
        EXPECT_TRUE(DajOpisKodu(uint16_t(table), QString()).isEmpty()) << table;
    }
    EXPECT_TRUE(DajTabWyboru(65535).isNull());
}

TEST(ChoiceTables, TitleRowCarriesMarkTwo)
{
    // In the text, mark 2 stands after the equals sign where other rows have their code. In the
    // row form it moves to d as kCaptionRow and w stays empty, so the title and the blank choice
    // both have an empty code.
    EXPECT_EQ(DajTabWyboru(18), QStringLiteral("Wybór płci=\u0002\r\n"
                                               "  - nie wypełnione=\r\n"
                                               "K - kobieta=K\r\n"
                                               "M - mężczyzna=M\r\n"));
    const TTabWyboruDyn rows = ChoiceTableRows(18);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].d, kCaptionRow);
    EXPECT_EQ(rows[0].o, QStringLiteral("Wybór płci"));
    EXPECT_TRUE(rows[0].w.isEmpty());
    EXPECT_EQ(rows[2].d, 0);
}

TEST(ChoiceTables, TableWithoutTitleStartsWithItsFirstRow)
{
    // The row's own wording: health insurance, not social insurance.
    EXPECT_EQ(DajTabWyboru(124),
              QStringLiteral("10 - osoby objęte dowolnym ubezpieczeniem zdrowotnym=10\r\n"));
    EXPECT_EQ(ChoiceTableLines(5).value(1),
              QStringLiteral("X - płatnik jest jednostką budżetową w rozumieniu ustawy z dnia "
                             "05.01.1991 \"Prawo budżetowe\"=X"));
}

TEST(ChoiceTables, CodeLookupIsExactAndCaseSensitive)
{
    EXPECT_TRUE(CzyJestKod(18, QStringLiteral("K")));
    EXPECT_FALSE(CzyJestKod(18, QStringLiteral("k")));
    // Table 18 knows the empty code through its rows without a code; table 124 has a single row
    // with code 10 and refuses it. Codes are compared as text, hence 0110 and 110 differ.
    EXPECT_TRUE(CzyJestKod(18, QString()));
    EXPECT_FALSE(CzyJestKod(124, QString()));
    EXPECT_TRUE(CzyJestKod(200, QStringLiteral("0110")));
    EXPECT_FALSE(CzyJestKod(200, QStringLiteral("110")));
    EXPECT_TRUE(CzyJestKod(32, QStringLiteral("ŚLĄSKA RKCH")));
    EXPECT_TRUE(CzyJestKod(31, QStringLiteral("17B")));
    EXPECT_TRUE(CzyJestKod(39, QStringLiteral("603")));
}

TEST(ChoiceTables, DescriptionOfACode)
{
    EXPECT_EQ(DajOpisKodu(18, QStringLiteral("M")), QStringLiteral("M - mężczyzna"));
    // Two rows of table 18 have an empty code, the title at 0 and the blank choice at 1; the title
    // is the one returned.
    EXPECT_EQ(DajOpisKodu(18, QString()), QStringLiteral("Wybór płci")); // the title row
    EXPECT_EQ(DajOpisKodu(2, QString()), QStringLiteral("  - nie wypełnione"));
    EXPECT_EQ(DajOpisKodu(18, QStringLiteral("X")), QString());
    EXPECT_TRUE(DajOpisKodu(200, QStringLiteral("0110")).startsWith(QStringLiteral("0110 - ")));
    EXPECT_EQ(DajOpisKodu(106, QStringLiteral("20")), QStringLiteral("20 - nie pobierający uposażenia"));
}

TEST(ChoiceTables, LongTablesDescribeEachCodeByItself)
{
    for (const auto& [table, rows] : kRowCounts) {
        Q_UNUSED(rows);
        for (const TRTabWyboru& row : ChoiceTableRows(uint16_t(table))) {
            // Titles and blank choices have no code to begin with. For the others, the 3 added
            // below is the length of the separator, so the description must go on after it.
            if (row.w.isEmpty())
                continue;
            EXPECT_TRUE(row.o.startsWith(row.w + QStringLiteral(" - "))) << table << " " << row.w.toStdString();
            EXPECT_GT(row.o.size(), row.w.size() + 3) << table;
        }
    }
}

TEST(ZusUnitsTable, ReadFromItsResource)
{
    const QStringList lines = ChoiceTableLines(kZusUnitsTable);
    ASSERT_EQ(lines.size(), 176);
    EXPECT_EQ(lines[0], QStringLiteral("Kod terytorialny jednostki terenowej ZUS=\u0002"));
    EXPECT_EQ(lines[1], QStringLiteral("- nie wypełnione="));
    // Title, blank choice, the 172 units counted here and the two pension departments looked up
    // further down make up the 176 lines.
    int branches = 0, inspectorates = 0, offices = 0;
    for (const QString& line : lines) {
        branches += line.startsWith(QStringLiteral("Oddział w "));
        inspectorates += line.startsWith(QStringLiteral("Inspektorat w "));
        offices += line.startsWith(QStringLiteral("Biuro Terenowe w "));
    }
    EXPECT_EQ(branches, 25);
    EXPECT_EQ(inspectorates, 112);
    EXPECT_EQ(offices, 35);
    EXPECT_TRUE(DajTabWyboru(kZusUnitsTable).endsWith(QStringLiteral("\r\n")));
}

TEST(ZusUnitsTable, UnitsFollowTheirBranch)
{
    QString branch;
    for (const QString& line : ChoiceTableLines(kZusUnitsTable).mid(2)) {
        // The code is all that follows the first equals sign, such as 01 00 00. One ending in 00
        // 00 opens a branch, and the units after it must repeat its first two digits until the
        // next branch. A unit ahead of the first branch fails, because branch is still empty then.
        const QString code = line.section(u'=', 1);
        ASSERT_EQ(code.size(), 8) << line.toStdString();
        if (code.endsWith(QStringLiteral(" 00 00")))
            branch = code.left(2);
        EXPECT_EQ(code.left(2), branch) << line.toStdString();
    }
}

TEST(ZusUnitsTable, Lookups)
{
    EXPECT_EQ(DajOpisKodu(kZusUnitsTable, QStringLiteral("01 00 00")), QStringLiteral("Oddział w Białymstoku"));
    EXPECT_EQ(DajOpisKodu(kZusUnitsTable, QStringLiteral("22 00 50")),
              QStringLiteral("Wydział Rent Czeskich i Słowackich"));
    EXPECT_EQ(DajOpisKodu(kZusUnitsTable, QStringLiteral("24 00 50")),
              QStringLiteral("Wydział Rent Polsko – Niemieckich"));
    // Unlike table 18, the empty code here gives the blank choice and not the title, although the
    // title row has an empty code too.
    EXPECT_EQ(DajOpisKodu(kZusUnitsTable, QString()), QStringLiteral("- nie wypełnione"));
    EXPECT_EQ(DajOpisKodu(kZusUnitsTable, QStringLiteral("99 00 00")), QString());
    EXPECT_TRUE(CzyJestKod(kZusUnitsTable, QString()));
    EXPECT_TRUE(CzyJestKod(kZusUnitsTable, QStringLiteral("25 00 00")));
    EXPECT_FALSE(CzyJestKod(kZusUnitsTable, QStringLiteral("26 00 00")));

    const TTabWyboruDyn rows = ChoiceTableRows(kZusUnitsTable);
    ASSERT_EQ(rows.size(), 176);
    EXPECT_EQ(rows[0].d, kCaptionRow);
    EXPECT_EQ(rows[0].o, QStringLiteral("Kod terytorialny jednostki terenowej ZUS"));
    EXPECT_TRUE(rows[0].w.isEmpty());
    EXPECT_EQ(rows[2].w, QStringLiteral("01 00 00"));
    // ChoiceLine must rebuild exactly the line that the row was split from.
    EXPECT_EQ(ChoiceLine(rows[2]), ChoiceTableLines(kZusUnitsTable)[2]);
}

} // namespace
} // namespace orv
