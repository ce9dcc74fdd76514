// Static texts of the generated pages: widths of the form's face, line
// breaking, the fixed text sizes and rows grown for wrapped captions.
#include "formlayout/formplacer.h"
#include "formlayout/textmetrics.h"
#include "foundation/errors/errors.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace orv::layout;

namespace {

FormSource parse(const QString& body) {
    return ParseFormSource(QStringLiteral("form T_1\ndate 2015-01-22\npage\n") + body, QStringLiteral("t.form"));
}

using Keys = QMap<QString, QString>;

QVector<Keys> blocksOf(const QVector<DigBlock>& blocks, const QString& section) {
    QVector<Keys> out;
    for (const DigBlock& b : blocks)
        if (b.section == section) {
            Keys m;
            for (const auto& kv : b.keys)
                m.insert(kv.first, kv.second);
            out << m;
        }
    return out;
}

int num(const Keys& k, const char* key) { return k.value(QLatin1String(key)).toInt(); }

// The grid lines of the blocks as x1, y1, x2, y2.
QVector<QVector<int>> gridLines(const QVector<DigBlock>& blocks) {
    QVector<QVector<int>> out;
    for (const Keys& k : blocksOf(blocks, QStringLiteral("[KRESKA]")))
        out << QVector<int>{num(k, "P1.X"), num(k, "P1.Y"), num(k, "P2.X"), num(k, "P2.Y")};
    return out;
}

// n words "aaaa": at a line height of 28 a word is 2224 thousandths of an
// em of 27 / 1.1172 units, a space 278, so seven words take 417 units and
// eight 478.
QString words(int n) {
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << QStringLiteral("aaaa");
    return w.join(u' ');
}

TEST(TextMetrics, WidthsFollowTheFacesAdvancesAndTheElementHeight) {
    const struct {
        const char* text;
        int lineHeight;
        bool bold;
        int width;
    } cases[] = {
        {"1.", 28, false, 21},    // 834 x 27 / 1.1172 / 1000 = 20.2
        {"Razem", 28, false, 77}, // 3167 -> 76.5
        {"Razem", 28, true, 78},  // the bold m is wider: 3223 -> 77.9
        {"Razem", 56, true, 159}, // twice the height, 3223 x 55 / 1.1172 / 1000 = 158.7
        {"łł", 28, false, 11},    // 444 -> 10.7
        {"", 28, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextWidth(QString::fromUtf8(c.text), c.lineHeight, c.bold), c.width) << c.text;
}

TEST(TextMetrics, BreaksAtTheLastSpaceThatStillFits) {
    // "aaa" 41, "aaa bbb" 88, "bbb ccc" 84, the whole 131 units
    const QString t = QStringLiteral("aaa bbb ccc");
    EXPECT_EQ(BreakLines(t, 131, 28, false), QStringList{t});
    EXPECT_EQ(BreakLines(t, 88, 28, false), (QStringList{"aaa bbb", "ccc"}));
    EXPECT_EQ(BreakLines(t, 87, 28, false), (QStringList{"aaa", "bbb ccc"}));
    EXPECT_EQ(BreakLines(words(14), 463, 28, false), (QStringList{words(7), words(7)}));
}

TEST(TextMetrics, AWordTooLongStandsAloneAndSpacesDoNotMakeLines) {
    EXPECT_EQ(BreakLines(QStringLiteral("a przeciwwskazanie b"), 60, 28, false),
              (QStringList{"a", "przeciwwskazanie", "b"}));
    EXPECT_EQ(BreakLines(QStringLiteral("  aaa   bbb  "), 200, 28, false), QStringList{"aaa bbb"});
    EXPECT_TRUE(BreakLines(QString(), 200, 28, false).isEmpty());
    EXPECT_TRUE(BreakLines(QStringLiteral("   "), 200, 28, false).isEmpty());
}

TEST(TextLayout, TextsKeepTheirSizeWhateverTheHeightOfTheirCell) {
    const auto blocks = PlaceForm(parse(QStringLiteral("title \"T-1\" \"%1\"\n"
                                                       "section A \"DANE\"\nsubsection A.1 \"PODATNIK\"\n"
                                                       "note \"uwaga\" h=80\n"
                                                       "row h=200\n label \"Razem\" bold\n amount 7 \"Kwota\"\n"
                                                       " checks 8 1=\"tak\" 2=\"nie\"\n")
                                            .arg(words(20))));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    QMap<QString, int> heightOf;
    QStringList titleLines;
    for (const Keys& t : texts) {
        heightOf[t.value("NAPIS")] = num(t, "WYS");
        if (t.value("NAPIS").startsWith(QStringLiteral("aaaa"))) {
            titleLines << t.value("NAPIS");
            EXPECT_EQ(num(t, "WYS"), kTitleLine);
        }
    }
    EXPECT_EQ(heightOf.value("T-1"), 110);
    EXPECT_EQ(heightOf.value("A. DANE"), kSectionLine);
    EXPECT_EQ(heightOf.value("A.1. PODATNIK"), kSubsectionLine);
    for (const char* small : {"uwaga", "Razem", "7. Kwota", "8.", "1. tak", "2. nie"})
        EXPECT_EQ(heightOf.value(small), kCaptionLine) << small;
    // twenty words of the title's bold face take two lines of its width
    EXPECT_EQ(titleLines.size(), 2);
    EXPECT_EQ(titleLines.join(u' '), words(20));
}

TEST(TextLayout, ALongLabelBecomesOneTextPerLineInsideItsCellAndItsRowGrows) {
    // the label's cell 100..574 leaves 463 units for its text: seven words a
    // line, three lines, 84 units and 6 above and below
    const auto blocks =
        PlaceForm(parse(QStringLiteral("row\n label \"%1\" for=2\n text 2 \"b\" w=3\nrow\n text 5\n").arg(words(21))));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    ASSERT_GE(texts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].value("NAPIS"), words(7)) << i;
        EXPECT_EQ(num(texts[i], "P1.X"), 106) << i;
        EXPECT_EQ(num(texts[i], "P1.Y"), 106 + 28 * i) << i;
        EXPECT_EQ(num(texts[i], "WYS"), kCaptionLine) << i;
        EXPECT_LE(num(texts[i], "SZER"), 463) << i;
        // every line describes the box, so the hint is the whole label
        EXPECT_EQ(texts[i].value("CZYOPIS"), "1") << i;
        EXPECT_EQ(texts[i].value("POLA"), "2") << i;
    }
    // the first row is 96 tall: its three vertical edges run 100..196
    const auto lines = gridLines(blocks);
    for (const int x : {100, 575, 2000})
        EXPECT_TRUE(lines.contains(QVector<int>{x, 100, x, 196}) || lines.contains(QVector<int>{x, 100, x, 286})) << x;
    // the box beside keeps the field of a row of 90, at the foot of its cell
    const auto fields = blocksOf(blocks, QStringLiteral("[POLE]"));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(num(fields[0], "WYS"), 48);
    EXPECT_EQ(num(fields[0], "P1.Y"), 100 + 96 - 6 - 48);
    // the next row starts under the grown one: one line between them
    EXPECT_EQ(lines.count(QVector<int>{100, 196, 2000, 196}), 1);
}

TEST(TextLayout, ACaptionOfTwoLinesGrowsTheRowAndLeavesTheFieldsTheirHeight) {
    // "3. " and ten words need more than the 463 units of the cell, and
    // less than twice that
    const auto blocks = PlaceForm(parse(QStringLiteral("row\n text 3 \"%1\"\n text 4 \"b\" w=3\n").arg(words(10))));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(num(texts[0], "P1.Y"), 104);
    EXPECT_EQ(num(texts[1], "P1.Y"), 132);
    EXPECT_EQ((texts[0].value("NAPIS") + u' ' + texts[1].value("NAPIS")), QStringLiteral("3. ") + words(10));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(texts[i].value("POLA"), "3") << i;
    // two caption lines, 14 units of margins and a field of 48
    EXPECT_TRUE(gridLines(blocks).contains(QVector<int>{100, 218, 2000, 218}));
    const auto fields = blocksOf(blocks, QStringLiteral("[POLE]"));
    ASSERT_EQ(fields.size(), 2);
    for (const Keys& f : fields) {
        EXPECT_EQ(num(f, "WYS"), 48);
        EXPECT_EQ(num(f, "P1.Y"), 100 + 118 - 6 - 48);
    }
}

TEST(TextLayout, WordingOfSquaresWrapsBesideTheSquareWithinItsSlot) {
    // two squares share 1888 units: slots of 944, wording 890 wide beside
    // the square; "1. " and twenty words take two lines
    const auto blocks = PlaceForm(parse(QStringLiteral("row h=130\n checks 6 1=\"%1\" 2=\"nie\"\n").arg(words(20))));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    ASSERT_EQ(texts.size(), 4); // the caption, two lines, the second square's wording
    const auto squares = blocksOf(blocks, QStringLiteral("[PRZELACZNIK]"));
    ASSERT_EQ(squares.size(), 2);
    const int sy = num(squares[0], "P1.Y");
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(texts[i].value("NRAKAPIT"), "6_1") << i;
        EXPECT_EQ(num(texts[i], "P1.X"), 106 + 4 + kSquareSize + 10) << i;
        EXPECT_LE(num(texts[i], "SZER"), 944 - kSquareSize - 18) << i;
        EXPECT_EQ(num(texts[i], "P1.Y"), sy + 4 + 28 * (i - 1)) << i;
    }
    EXPECT_EQ(texts[3].value("NAPIS"), "2. nie");
    EXPECT_EQ(texts[3].value("NRAKAPIT"), "6_2");
    EXPECT_EQ(num(squares[1], "P1.Y"), sy);
}

TEST(TextLayout, ShortTextsGetRoomSoThePageViewDoesNotSpreadThem) {
    // the page view spreads a text that fills 85% of its element: "aaaa"
    // (54 units) gets an element of 54 x 5 / 4 + 2, centred in its cell
    const auto blocks = PlaceForm(parse(QStringLiteral("row h=60\n label \"aaaa\"\n label \"aaaa\" align=center w=3\n")));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(num(texts[0], "SZER"), 69);
    EXPECT_EQ(num(texts[0], "P1.X"), 106);
    EXPECT_EQ(num(texts[0], "P1.Y"), 100 + (60 - 28) / 2);
    // the second cell 575..1999: 1413 units inside it
    EXPECT_EQ(num(texts[1], "P1.X"), 581 + (1413 - 69) / 2);
    EXPECT_EQ(texts[1].value("WYR"), "1");
}

TEST(TextLayout, TextsThatCannotGrowTheirPlaceAreRefused) {
    // fifty squares leave slots of 37 units in the row, too narrow for a
    // square and its wording: that is the fault, not the page that a
    // word a line would overrun
    QString squares;
    for (int i = 1; i <= 50; ++i)
        squares += QStringLiteral(" %1=\"%2\"").arg(i).arg(words(100));
    const struct {
        QString body;
        const char* message;
    } cases[] = {
        {QStringLiteral("row\n bits 9%1\n").arg(squares), "t.form:5: kwadraty pola 9 nie mieszczą się w komórce"},
        {QStringLiteral("title \"T\" \"%1\" h=60\n").arg(words(200)),
         "t.form:4: tytuł formularza nie mieści się w swoim wierszu"},
        // three lines and their margins in a cell of its own rectangle
        {QStringLiteral("row\n label \"%1\" at=100,100,475,60\n").arg(words(21)),
         "t.form:5: tekst komórki nie mieści się w jej wysokości 60 (potrzeba 96)"},
    };
    for (const auto& c : cases) {
        try {
            PlaceForm(parse(c.body));
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const orv::Exception& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

} // namespace

TEST(TextLayout, AStruckWordIsATextNamingItsBoxOverTheWordInTheCaption) {
    const auto blocks = PlaceForm(parse(QStringLiteral(
        "row\n text 1 \"Identyfikator NIP / numer PESEL\" strike=\"NIP=201;numer PESEL=202\"\n text 201 hidden\n"
        " text 202 hidden\n")));
    const auto texts = blocksOf(blocks, QStringLiteral("[NAPIS]"));
    ASSERT_EQ(texts.size(), 3); // the caption and the two struck words
    const Keys& caption = texts[0];
    EXPECT_EQ(caption.value("NAPIS"), QStringLiteral("1. Identyfikator NIP / numer PESEL"));
    const int x0 = num(caption, "P1.X");
    struct Expect {
        const char* word;
        const char* box;
        const char* before;
    };
    const Expect expected[] = {{"NIP", "201", "1. Identyfikator "}, {"numer PESEL", "202", "1. Identyfikator NIP / "}};
    for (int i = 0; i < 2; ++i) {
        const Keys& t = texts[i + 1];
        const Expect& e = expected[i];
        EXPECT_EQ(t.value("NAPIS"), QString::fromUtf8(e.word));
        EXPECT_EQ(t.value("NRP"), QString::fromLatin1(e.box));
        EXPECT_EQ(num(t, "P1.Y"), num(caption, "P1.Y"));
        EXPECT_EQ(num(t, "WYS"), kCaptionLine);
        EXPECT_EQ(num(t, "P1.X"), x0 + TextWidth(QString::fromUtf8(e.before), kCaptionLine, false)) << e.word;
        EXPECT_EQ(num(t, "SZER"), TextWidth(QString::fromUtf8(e.word), kCaptionLine, false)) << e.word;
    }
}

TEST(TextLayout, AStruckWordMustBeAWholeWordOfThePrintedCaption) {
    for (const char* body : {"row\n text 1 \"NIPY\" strike=\"NIP=201\"\n",    // only inside another word
                             "row h=60\n text 1 \"NIP\" strike=\"NIP=201\"\n"}) { // a row too low for a caption
        try {
            PlaceForm(parse(QString::fromUtf8(body)));
            ADD_FAILURE() << body;
        } catch (const orv::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("t.form:5: słowa \"NIP\" do skreślenia nie ma w opisie pola 1")) << body;
        }
    }
}

TEST(TextLayout, CellsSideBySideAndRowsUnderEachOtherShareOneLinePerEdge) {
    const auto blocks = PlaceForm(parse(QStringLiteral(
        "section A \"X\"\nrow\n text 1\n text 2\n text 3\nrow\n text 4 w=2\n text 5\n")));
    const auto lines = gridLines(blocks);
    // no two lines on one line that touch or overlap
    for (int i = 0; i < lines.size(); ++i)
        for (int j = i + 1; j < lines.size(); ++j) {
            const auto& a = lines[i];
            const auto& b = lines[j];
            const bool sameRow = a[1] == a[3] && b[1] == b[3] && a[1] == b[1];
            const bool sameColumn = a[0] == a[2] && b[0] == b[2] && a[0] == b[0];
            EXPECT_FALSE(sameRow && !(a[2] < b[0] || b[2] < a[0])) << i << " " << j;
            EXPECT_FALSE(sameColumn && !(a[3] < b[1] || b[3] < a[1])) << i << " " << j;
        }
    // the heading and both rows: four horizontal lines across the page
    int across = 0;
    for (const auto& l : lines)
        across += l[1] == l[3] && l[0] == 100 && l[2] == 2000 ? 1 : 0;
    EXPECT_EQ(across, 4);
    EXPECT_TRUE(blocksOf(blocks, QStringLiteral("[PROSTOKAT]")).isEmpty());
}

TEST(TextLayout, TheHeaderPrintsTheTitleBoxTheOfficeShadingTheFooterAndTheSeparatorSigns) {
    const FormSource src = ParseFormSource(
        QStringLiteral("form T_1\ndate 2015-01-22\nfooter \"T-1(2)\"\npage\n"
                       "row\n text 3 \"Nr dokumentu\" readonly shaded\n text 22 \"Kod pocztowy\" cells=6 mask=2-3\n"
                       " date 5 \"Rok\" shown=yyyy hidden\n"
                       "title \"T-1\" \"ZEZNANIE\" box=5 boxtext=2014\npage\nrow\n text 6\n"),
        QStringLiteral("t.form"));
    const auto blocks = PlaceForm(src);
    QMap<QString, QVector<Keys>> textsByCaption;
    for (const Keys& t : blocksOf(blocks, QStringLiteral("[NAPIS]")))
        textsByCaption[t.value("NAPIS")] << t;
    // the footer on each page, counted over the pages
    ASSERT_EQ(textsByCaption.value(QStringLiteral("T-1(2) 1/2")).size(), 1);
    ASSERT_EQ(textsByCaption.value(QStringLiteral("T-1(2) 2/2")).size(), 1);
    const Keys footer = textsByCaption.value(QStringLiteral("T-1(2) 1/2")).first();
    EXPECT_GE(num(footer, "P1.Y"), kContentBottom);
    EXPECT_LT(num(footer, "P1.Y") + num(footer, "WYS"), kHiddenStripY);
    EXPECT_EQ(num(footer, "P1.X") + num(footer, "SZER"), kMarginX + kContentWidth); // at the right margin
    // the hidden year box shown in the title by its number, caption and printed text
    ASSERT_EQ(textsByCaption.value(QStringLiteral("5. Rok")).size(), 1);
    ASSERT_EQ(textsByCaption.value(QStringLiteral("2014")).size(), 1);
    EXPECT_GT(num(textsByCaption.value(QStringLiteral("5. Rok")).first(), "P1.X"), 1700);
    // the office's box on a shaded area of its cell
    const auto areas = blocksOf(blocks, QStringLiteral("[OBSZAR]"));
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(num(areas[0], "P1.X"), kMarginX);
    // the postcode's dash in its third cell, between the field's edges
    const auto dashes = textsByCaption.value(QStringLiteral("-"));
    ASSERT_EQ(dashes.size(), 1);
    const auto fields = blocksOf(blocks, QStringLiteral("[POLE]"));
    const Keys* postcode = nullptr;
    for (const Keys& f : fields)
        if (f.value("NRP") == u"22")
            postcode = &f;
    ASSERT_TRUE(postcode);
    const int x = num(*postcode, "P1.X"), w = num(*postcode, "SZER");
    EXPECT_NEAR(num(dashes[0], "P1.X") + num(dashes[0], "SZER") / 2.0, x + w * 2.5 / 6, 3);
    EXPECT_EQ(num(dashes[0], "P1.Y"), num(*postcode, "P1.Y"));
}

TEST(TextLayout, AnAnnexTitleHoldsItsVersionAndTheTypedYearAndTheOfficeFieldIsShaded) {
    const auto blocks = PlaceForm(parse(QStringLiteral(
        "row\n text 1 \"NIP\" w=4\n label \"Nr dokumentu\" shaded w=2\n date 3 \"Rok\" shown=yyyy w=2\n"
        "title \"PIT/X\" \"INFORMACJA\" version=\"(20)\" box=3\n")));
    QMap<QString, Keys> texts;
    for (const Keys& t : blocksOf(blocks, QStringLiteral("[NAPIS]")))
        texts.insert(t.value("NAPIS"), t);
    ASSERT_TRUE(texts.contains(QStringLiteral("PIT/X")));
    ASSERT_TRUE(texts.contains(QStringLiteral("(20)")));
    const Keys name = texts.value(QStringLiteral("PIT/X")), version = texts.value(QStringLiteral("(20)"));
    // the version right under the name, in the name's column
    EXPECT_EQ(num(version, "P1.Y"), num(name, "P1.Y") + num(name, "WYS"));
    EXPECT_EQ(num(version, "P1.X"), num(name, "P1.X"));
    EXPECT_EQ(num(version, "WYS"), kSectionLine);

    // the year box stands in the title at its right, not in the header row,
    // which the identifier and the office's field share alone
    const Keys* year = nullptr;
    const Keys* id = nullptr;
    const auto fields = blocksOf(blocks, QStringLiteral("[POLE]"));
    for (const Keys& f : fields) {
        if (f.value("NRP") == u"3")
            year = &f;
        if (f.value("NRP") == u"1")
            id = &f;
    }
    ASSERT_TRUE(year && id);
    EXPECT_GT(num(*year, "P1.Y"), num(name, "P1.Y") - 30);
    EXPECT_GT(num(*year, "P1.X"), kMarginX + kContentWidth - 260);
    EXPECT_EQ(num(*year, "WYS"), num(*id, "WYS")); // as tall as a field of a row
    ASSERT_TRUE(texts.contains(QStringLiteral("3. Rok")));
    EXPECT_GT(num(texts.value(QStringLiteral("3. Rok")), "P1.Y"), num(*id, "P1.Y"));
    EXPECT_EQ(num(*id, "SZER"), kContentWidth * 4 / 6 - 2 * 6);

    // the office's field: a shaded area over the label's cell, its caption at the top
    const auto areas = blocksOf(blocks, QStringLiteral("[OBSZAR]"));
    ASSERT_EQ(areas.size(), 1);
    const Keys office = texts.value(QStringLiteral("Nr dokumentu"));
    EXPECT_EQ(num(areas[0], "P1.X"), kMarginX + kContentWidth * 4 / 6);
    EXPECT_EQ(num(areas[0], "P1.Y"), kMarginTop);
    EXPECT_EQ(num(office, "P1.Y"), kMarginTop + 4);
    EXPECT_GE(num(office, "P1.X"), num(areas[0], "P1.X"));
}

TEST(TextLayout, ATitleBoxMustBeABoxOfTheForm) {
    try {
        ParseFormSource(QStringLiteral("form T_1\ndate 2015-01-22\npage\ntitle \"T\" \"X\" box=5\n"), QStringLiteral("t.form"));
        FAIL() << "no error";
    } catch (const orv::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("t.form:4: pola 5 z tytułu nie ma w formularzu"));
    }
}
