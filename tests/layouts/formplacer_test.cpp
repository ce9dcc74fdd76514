// Automatic layout and the DIG text written from a source.
#include "definitioncheck.h"
#include "formlayout/definition.h"
#include "formlayout/formplacer.h"
#include "foundation/errors/errors.h"

#include <gtest/gtest.h>

using namespace orv::layout;

namespace {

FormSource parse(const QString& body) {
    return ParseFormSource(QStringLiteral("form T_1\ndate 2015-01-22\npage\n") + body, QStringLiteral("t.form"));
}

// The key values of the n-th block of a section.
QMap<QString, QString> block(const QVector<DigBlock>& blocks, const QString& section, int n = 0) {
    // n is counted down only on blocks of the asked section, because && skips n-- for the others.
    // With n = 1 the first match lowers it to 0 and the second one is returned.
    for (const DigBlock& b : blocks)
        if (b.section == section && n-- == 0) {
            QMap<QString, QString> m;
            // A repeated key keeps its last value, since insert() replaces the earlier one.
            for (const auto& kv : b.keys)
                m.insert(kv.first, kv.second);
            return m;
        }
    // A block that is not there gives an empty map, whose value() is an empty string. A check of a
    // key then fails without a crash, and isEmpty() can show that a section was not written.
    return {};
}

TEST(FormPlacer, SharesARowByWeightsBetweenTheMargins) {
    // 1900 units between the margins: a quarter and three quarters.
    const auto blocks = PlaceForm(parse(QStringLiteral("row\n text 1 \"a\"\n text 2 \"b\" w=3\n")));
    const auto first = block(blocks, QStringLiteral("[POLE]"), 0);
    const auto second = block(blocks, QStringLiteral("[POLE]"), 1);
    // cell 100..574, the box 6 units inside it and under a 28-unit caption
    EXPECT_EQ(first.value("P1.X"), "106");
    // From the row's top at 100: 4 units down to the caption, 28 for the caption and 4 more to the
    // box.
    EXPECT_EQ(first.value("P1.Y"), "136");
    // One share is 1900 / 4 = 475 units, less 6 on both sides.
    EXPECT_EQ(first.value("SZER"), "463");
    // The row is 90 units high and ends at 190; 190 - 6 - 136 leaves 48.
    EXPECT_EQ(first.value("WYS"), "48");
    // cell 575..1999
    EXPECT_EQ(second.value("P1.X"), "581");
    // Three shares are 3 * 475 = 1425 units, less 12 again.
    EXPECT_EQ(second.value("SZER"), "1413");
}

TEST(FormPlacer, ALowRowPrintsItsCaptionsOnlyInSmallLetters) {
    // 55 units: too low for a caption of the usual size, the field takes the row
    const auto plain = PlaceForm(parse(QStringLiteral("row h=55\n text 1 \"Kwota\"\n")));
    EXPECT_TRUE(block(plain, QStringLiteral("[NAPIS]")).isEmpty());
    // With no caption above it the box gets all but 14 of the 55 units.
    EXPECT_EQ(block(plain, QStringLiteral("[POLE]")).value("WYS"), "41");
    // small captions: 16 units over a field of what is left, in the same row
    const auto small =
        PlaceForm(parse(QStringLiteral("row h=55 captions=small\n text 1 \"Kwota\"\nrow h=55 captions=small\n text 2\n")));
    const auto caption = block(small, QStringLiteral("[NAPIS]"));
    EXPECT_EQ(caption.value("NAPIS"), "1. Kwota");
    EXPECT_EQ(caption.value("P1.Y"), "104");
    EXPECT_EQ(caption.value("WYS"), "16");
    const auto field = block(small, QStringLiteral("[POLE]"));
    // The caption's top and height and a gap of 4: 104 + 16 + 4.
    EXPECT_EQ(field.value("P1.Y"), "124");
    // The row ends at 100 + 55 = 155; 155 - 6 - 124 leaves 25.
    EXPECT_EQ(field.value("WYS"), "25");
    // Box 2 has no text in quotes and still gets a caption block, 4 units below the top of its
    // row.
    EXPECT_EQ(block(small, QStringLiteral("[NAPIS]"), 1).value("P1.Y"), "159"); // the next row starts at 155
}

TEST(FormPlacer, StartsEveryPageWithItsWholeSheet) {
    // parse() has opened the first page, so the single page line here makes two sheets.
    const auto blocks = PlaceForm(parse(QStringLiteral("note \"x\"\npage\nnote \"y\"\n")));
    const auto s1 = block(blocks, QStringLiteral("[KARTKA]"), 0);
    const auto s2 = block(blocks, QStringLiteral("[KARTKA]"), 1);
    EXPECT_EQ(s1.value("NRSTR"), "1");
    EXPECT_EQ(s2.value("NRSTR"), "2");
    for (const auto& s : {s1, s2}) {
        EXPECT_EQ(s.value("P1.X"), "0");
        EXPECT_EQ(s.value("P1.Y"), "0");
        EXPECT_EQ(s.value("SZER"), "2100");
        EXPECT_EQ(s.value("WYS"), "2970");
    }
}

TEST(FormPlacer, WritesKindRoundingAndFlagsOfTheBoxes) {
    // The six boxes are read back by index 0 to 5 in the order they stand here; a box put in
    // between would shift the indexes below.
    const auto blocks = PlaceForm(
        parse(QStringLiteral("row\n amount 37\n amount 41 whole readonly\n percent 8 dec=1\n date 5 shown=yyyy\n"
                             " text 22 cells=6 mask=2-3 link=kod_p\n text 600 hidden\n")));
    const auto a = block(blocks, QStringLiteral("[POLE]"), 0);
    EXPECT_EQ(a.value("TYPPOLA"), "1");
    EXPECT_EQ(a.value("DOKL"), "2");
    EXPECT_EQ(a.value("ZAOKR"), "0.01");
    EXPECT_EQ(a.value("WYR"), "2");
    const auto zl = block(blocks, QStringLiteral("[POLE]"), 1);
    // The word whole changes two keys together, the decimals and the rounding.
    EXPECT_EQ(zl.value("DOKL"), "0");
    EXPECT_EQ(zl.value("ZAOKR"), "1.00");
    EXPECT_EQ(zl.value("NRTX"), "-41"); // read-only through the external symbol
    const auto pct = block(blocks, QStringLiteral("[POLE]"), 2);
    EXPECT_EQ(pct.value("TYPPOLA"), "2");
    EXPECT_EQ(pct.value("DOKL"), "1");
    const auto year = block(blocks, QStringLiteral("[POLE]"), 3);
    EXPECT_EQ(year.value("TYPPOLA"), "4");
    EXPECT_EQ(year.value("SKLADDATY"), "1");
    EXPECT_EQ(year.value("DLROKU"), "4");
    const auto post = block(blocks, QStringLiteral("[POLE]"), 4);
    EXPECT_EQ(post.value("MAXZNAKOW"), "6");
    EXPECT_EQ(post.value("CZYROWNO"), "1");
    EXPECT_EQ(post.value("PODZ"), "2-3");
    EXPECT_EQ(post.value("SYMBOL1"), "kod_p");
    // hidden boxes are parked below the content, outside the flow
    const auto hidden = block(blocks, QStringLiteral("[POLE]"), 5);
    EXPECT_EQ(hidden.value("UKRYTE"), "1");
    EXPECT_EQ(hidden.value("P1.Y"), QString::number(kHiddenStripY));
}

TEST(FormPlacer, GroupSquaresDependOnEachOtherAndLoneSquaresDoNot) {
    // Squares become blocks of their own: checks fills 0 and 1, bits 2 and 3, and bool, which
    // names no square, still gets one at 4.
    const auto blocks = PlaceForm(parse(QStringLiteral("row\n checks 6 1=\"a\" 2=\"b\"\n bits 97 1=\"I\" 2=\"II\"\n bool 7\n")));
    EXPECT_EQ(block(blocks, QStringLiteral("[PRZELACZNIK]"), 0).value("TYP"), "0");
    EXPECT_EQ(block(blocks, QStringLiteral("[PRZELACZNIK]"), 1).value("NRPRZEL"), "2");
    // bits has several squares here, yet they carry the TYP of a lone square and not that of a
    // checks group.
    EXPECT_EQ(block(blocks, QStringLiteral("[PRZELACZNIK]"), 2).value("TYP"), "1");
    const auto lone = block(blocks, QStringLiteral("[PRZELACZNIK]"), 4);
    EXPECT_EQ(lone.value("NRP"), "7");
    EXPECT_EQ(lone.value("NRPRZEL"), "1");
    EXPECT_EQ(lone.value("TYP"), "1");
}

TEST(FormPlacer, RefusesAPageThatRunsPastItsBottom) {
    QString rows;
    // 31 is the smallest count that fails: 30 * 90 = 2700 still fits, 31 * 90 = 2790 does not.
    for (int i = 1; i <= 31; ++i) // 31 rows of 90 units do not fit in 2770
        rows += QStringLiteral("row\n text %1\n").arg(i);
    try {
        PlaceForm(parse(rows));
        // Reached only if nothing was thrown; FAIL() records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const orv::Exception& e) {
        EXPECT_EQ(e.message().toStdString(), "t.form:64: strona 1 jest przepełniona: ten element nie mieści się na arkuszu");
    }
}

TEST(FormDefinition, HeaderMarksTheLayoutAsTheProgramsOwn) {
    // An empty body will do, since the date and the symbol come from the lines parse() adds.
    EXPECT_EQ(DigHeader(parse({})), QStringLiteral(".DIG_V_1.0.0#U=1#D=2015-01-22#S=T_1##"));
}

TEST(FormDefinition, ContainerLoadsWithHelpLinksOfTheSections) {
    const FormSource src = parse(QStringLiteral("section A \"CEL\" help=\"Cel złożenia\"\nrow\n text 9 \"Urząd\"\n"
                                                " text 10 help=OWN\nsection B \"DANE\"\nrow\n text 11\n"));
    auto d = orv::test::LoadDefinition(BuildDefinition(src), QStringLiteral("T_1"));
    // Ends the test on a null document, which the lines below would dereference.
    ASSERT_TRUE(d.doc);
    EXPECT_EQ(d.problems.join(u'\n').toStdString(), "");
    EXPECT_EQ(d.doc->HelpFileName, QStringLiteral("T_1.htm"));
    // Box 9 has no help= and falls back to its section A, 10 keeps its own link, and 11 takes
    // section B although that has no help text.
    EXPECT_EQ(d.doc->HelpIndex, QStringList({"9=CZESC_A", "10=OWN", "11=CZESC_B"}));
    EXPECT_TRUE(d.helpText.contains(QStringLiteral("<a name=\"CZESC_A\">A. CEL</a>")));
    EXPECT_TRUE(d.helpText.contains(QStringLiteral("<p>Cel złożenia</p>")));
    // a link without an anchor in the help page is reported
    EXPECT_EQ(orv::test::CheckHelp(*d.doc, d.helpText), QStringList({"help link OWN has no anchor"}));
}

} // namespace

namespace {

TEST(FormDefinition, LayerCorrectionsReachTheDocument) {
    // Parsed without parse(), whose header already ends with page: the corrections here stand
    // above the first page.
    const FormSource src = ParseFormSource(QStringLiteral("form T_1\ndate 2015-01-22\n"
                                                          "correction DRUK \"Wydruk na formularzu\" layers=2,3\n"
                                                          "adjust 37 0,5,0,0\nadjust 6/2 -3,0,0,0\n"
                                                          "page\nrow\n amount 37\n checks 6 1=\"a\" 2=\"b\"\n"),
                                           QStringLiteral("t.form"));
    auto d = orv::test::LoadDefinition(BuildDefinition(src), QStringLiteral("T_1"));
    ASSERT_TRUE(d.doc);
    EXPECT_EQ(d.problems.join(u'\n').toStdString(), "");
    // The commas of adjust become tildes, as in 0,5,0,0 to 0~5~0~0, while those of layers= stay.
    // 6/2 means square 2 of box 6.
    EXPECT_EQ(d.doc->CorrectList,
              QStringList({"[KOREKTA_DRUK]", "caption=Wydruk na formularzu", "IdLayers=2,3", "37=0~5~0~0", "6/2=-3~0~0~0"}));
}

} // namespace
