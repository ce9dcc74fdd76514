// Single rules of the DIG reader on small inline texts, and its errors.
#include "formmodel/layout/digkeys.h"
#include "formmodel/layout/digreader.h"
#include "formmodel/layout/numberlist.h"
#include "foundation/errors/errors.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The text is cut at CR LF pairs only, so a lone line feed would stay inside a line. An empty text
// still yields one empty line, because split keeps empty parts, so the reader gets a list of one
// blank line rather than an empty list.
std::unique_ptr<TSourceElementList> load(const QString& text, int defPage = 1) {
    auto list = std::make_unique<TSourceElementList>();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    LoadDigLayout(&lines, list.get(), defPage);
    return list;
}

// Returns the first match in list order, which can differ from the order of the sections in the
// text because the reader sorts elements by kind. The pointer belongs to the list, so the list
// must outlive it; a null result means that no element has the kind.
TSourceElement* first(const TSourceElementList& list, TSourceKind kind) {
    for (const auto& e : list)
        if (e->Kind() == kind)
            return e.get();
    return nullptr;
}

} // namespace

TEST(DigReader, EmptyOrHeaderOnlyTextAddsNothing) {
    EXPECT_EQ(load(QString())->Count(), 0);
    EXPECT_EQ(load(QStringLiteral(".DIG_V_1.0.0#D=2015-01-22#S=PIT37_20##"))->Count(), 0);
    TSourceElementList list;
    // A missing text or a missing target list makes the call do nothing; neither may throw or
    // touch the other argument.
    LoadDigLayout(nullptr, &list, 1);
    const QStringList lines{QStringLiteral("[POLE]")};
    LoadDigLayout(&lines, nullptr, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(DigReader, SectionHeadersMatchUpperCasedButUntrimmed) {
    // Four bracketed lines give three elements. "[Pole] " with its trailing space opens no
    // section, and the NRP=3 under it reaches no element either, which is why the second symbol
    // stays "2". In the last section "=5" has no key and is passed over.
    auto list = load(QStringLiteral("[Pole]\r\nNRP=1\r\n[POLE]\r\nNRP=2\r\n[Pole] \r\nNRP=3\r\n[POLE]\r\n=5\r\nNRP"));
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ((*list)[0]->Symbol, QStringLiteral("1"));
    EXPECT_EQ((*list)[1]->Symbol, QStringLiteral("2"));
    EXPECT_TRUE((*list)[2]->Symbol.isEmpty()); // "NRP" alone sets the empty value
    // Identifiers are not positions in the table: there are 86 keys, yet one of them has the
    // number 98. Adding or removing a key changes this count, and 0 has to stay free because it is
    // the answer for an unknown text.
    EXPECT_EQ(DigKeys().Count(), 86);
    EXPECT_EQ(DigKeys().FindID(QStringLiteral("nrp")), 57);
    EXPECT_EQ(DigKeys().FindID(QStringLiteral("ZATW")), 0);
}

// Every key of the table is found in any case; texts near a key are not.
TEST(DigReader, KeyLookupFindsEveryKeyInAnyCaseAndNothingElse) {
    // Each key is tried upper, lower and mixed, then as three near misses: one letter too long,
    // the same length with the last letter replaced, and with a space in front. The near misses
    // catch a lookup that compares only a prefix or only the length, or that trims its input.
    for (const TRKeys& k : DigKeyTable()) {
        const QString key = QString::fromLatin1(k.Key);
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(DigKeys().FindID(key), k.Id);
        EXPECT_EQ(DigKeys().FindID(key.toLower()), k.Id);
        QString mixed = key.toLower();
        mixed[0] = mixed[0].toUpper();
        EXPECT_EQ(DigKeys().FindID(mixed), k.Id);
        EXPECT_EQ(DigKeys().FindID(key + u'X'), 0);
        EXPECT_EQ(DigKeys().FindID(key.left(key.size() - 1) + u'#'), 0);
        EXPECT_EQ(DigKeys().FindID(u' ' + key), 0);
    }
    // Texts chosen for the upper-casing and for the length. Section headers sit in the same table
    // as plain keys, so "[kolory]" gives a number too. The dot in "P1.x" is part of the key. The
    // sharp s upper-cases to two letters, and the forty letters are far longer than a real key.
    struct Case {
        QString text;
        int id;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("P1.x"), 30},
        {QStringLiteral("P1X"), 0},
        {QStringLiteral("[kolory]"), 1},
        {QStringLiteral("NAP\u0131S"), 46}, // a dotless i upper-cases to I
        {QStringLiteral("NAPIS\u00df"), 0},
        {QString(40, u'A'), 0},
        {QStringLiteral("pustepolaprzekr"), 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DigKeys().FindID(c.text), c.id);
    }
}

TEST(DigReader, ElementsAppendAfterExistingOnesWithDefaultPage) {
    TSourceElementList list;
    // The element added here must keep index 0, so the reader's own elements are looked for from
    // index 1.
    list.Add(std::make_unique<TSourceText>());
    const QStringList lines{QStringLiteral("[NAPIS]"), QStringLiteral("[NAPIS]"), QStringLiteral("NRSTR=2")};
    LoadDigLayout(&lines, &list, 4);
    ASSERT_EQ(list.Count(), 3);
    // The first [NAPIS] names no page and takes the default 4, while NRSTR=2 overrides it for its
    // own section only. PageCount follows the highest page, 4, and not the page of the last
    // element.
    EXPECT_EQ(list[1]->PageNum, 4);
    EXPECT_EQ(list[2]->PageNum, 2);
    EXPECT_EQ(list.PageCount(), 4);
}

TEST(DigReader, FieldRangesNeedTheFirstNumberFirst) {
    // The range is written out at the moment NRDOPOLA is read, from the start stored before it: 10
    // and 12 give three numbers. In the reversed text no start is known at that moment, and the
    // NRODPOLA that comes later does not make up for it.
    auto ok = load(QStringLiteral("[NAPIS]\r\nNRODPOLA=10\r\nNRDOPOLA=12"));
    EXPECT_EQ((*ok)[0]->Fields, QStringList({"10", "11", "12"}));
    auto reversed = load(QStringLiteral("[NAPIS]\r\nNRDOPOLA=12\r\nNRODPOLA=10"));
    EXPECT_TRUE((*reversed)[0]->Fields.isEmpty());
}

// A single number is taken as written only where the list rules would
// write it so; every other value goes through the list rules.
TEST(DigReader, BoxNumbersOfATextReadAsTheListRulesWriteThem) {
    // Zero is no box number and adds nothing. 70000 has five digits but does not fit 16 bits, so
    // it wraps to 70000 - 65536 = 4464, the same as in a list. Leading zeros and spaces around the
    // number are dropped.
    struct Case {
        const char* value;
        QStringList fields;
    } cases[] = {
        {"7", {"7"}},
        {"9999", {"9999"}},
        {"12345", {"12345"}},
        {"70000", {"4464"}},
        {"007", {"7"}},
        {"0", {}},
        {" 5", {"5"}},
        {"5 ", {"5"}},
        {"1..3", {"1", "2", "3"}},
        {"12/1", {"12", "1"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // POLA=8 comes first to show that a second POLA appends to the boxes instead of replacing
        // them. For "0" and the empty value only the 8 remains.
        auto list = load(QStringLiteral("[NAPIS]\r\nPOLA=8\r\nPOLA=") + QString::fromLatin1(c.value));
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ((*list)[0]->Fields, QStringList{QStringLiteral("8")} + c.fields);
    }
}

TEST(DigReader, NumberLists) {
    // A range may run downwards, so "5..3" gives 5, 4, 3. A zero on its own or as the end of a
    // range drops that entry, which leaves only the 4 of "0,3..0,4". Digits after the fifth are
    // ignored, so "123456" reads as 12345; the 16-bit cut comes after that.
    struct Case {
        const char* text;
        QVector<uint16_t> expected;
    } cases[] = {
        {"5..3,7", {5, 4, 3, 7}},
        {"1,201..202", {1, 201, 202}},
        {" 1 , 2 ", {1, 2}},
        {"0,3..0,4", {4}},
        {"123456", {12345}},
        {"70000", {4464}}, // 16 bits
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandNumberList(QString::fromLatin1(c.text)), c.expected);
    }
    // With a limit of 3 the expansion keeps the first three numbers and reports the rest through
    // the flag. A caller that must not lose numbers has to look at the flag, since the returned
    // list alone looks complete.
    bool tooMany = false;
    EXPECT_EQ(ExpandNumberList(QStringLiteral("1..65535"), 3, &tooMany).size(), 3);
    EXPECT_TRUE(tooMany);
}

TEST(DigReader, LineAndRectangleWeights) {
    // The same GR=129 means a dotted pen on a line and a solid one on a rectangle, both 1 wide, so
    // the weight can't be read without the kind of element. GR=0 leaves the rectangle without an
    // outline. The line comes first in the text but last in the list.
    auto list = load(QStringLiteral("[KRESKA]\r\nGR=129\r\n[PROSTOKAT]\r\nGR=129\r\n[PROSTOKAT]\r\nGR=0"));
    // rectangles are drawn before lines
    EXPECT_EQ((*list)[2]->PenStyle, TPenStyle::psDot);
    EXPECT_EQ((*list)[2]->PenWidth, 1);
    EXPECT_EQ((*list)[0]->PenStyle, TPenStyle::psSolid);
    EXPECT_EQ((*list)[0]->PenWidth, 1);
    EXPECT_EQ((*list)[1]->PenStyle, TPenStyle::psClear);
}

TEST(DigReader, AreaTypesAndColourNumbers) {
    auto list = load(QStringLiteral("[OBSZAR]\r\nTYP=0\r\n[OBSZAR]\r\nTYP=255\r\n[OBSZAR]\r\nTYP=6"));
    EXPECT_EQ((*list)[0]->BrushColor, 14474460);
    EXPECT_EQ((*list)[1]->BrushColor, clWhite);
    EXPECT_EQ((*list)[2]->BrushColor, clNone);
    EXPECT_TRUE((*list)[0]->isBackround);

    const QVector<TColor> table{11, 22};
    // Zero and negative numbers give 0, and numbers above 10 share the value 65535.
    const std::pair<int, TColor> colours[] = {{0, 0},  {-3, 0},         {1, 7237230},  {8, 7237230},
                                              {7, 14474460}, {4, 15724287}, {10, 8421631}, {9, 16777215},
                                              {11, 65535}, {1000, 65535}};
    for (auto [n, c] : colours)
        EXPECT_EQ(DigDefaultColor(n), c) << n;
    // Colour numbers count from 1, so number 2 reads the second entry, 22. Number 3 lies past the
    // two entries and falls back to the built-in colour.
    EXPECT_EQ(DigDefaultColor(2, table), 22);
    EXPECT_EQ(DigDefaultColor(3, table), 15724287);
}

TEST(DigReader, ColourTableAppliesOnlyAfterItsSection) {
    // An area of type 0 takes colour number 2 at the time it is read, so a table further down no
    // longer reaches it. The table itself becomes an element placed before the areas. Setting only
    // number 2 fills the skipped number 1 with 0, hence {0, 77}.
    auto list = load(QStringLiteral("[OBSZAR]\r\nTYP=0\r\n[KOLORY]\r\n2=77\r\n[OBSZAR]\r\nTYP=0"));
    EXPECT_EQ((*list)[1]->BrushColor, 14474460); // first area, before the table
    EXPECT_EQ((*list)[2]->BrushColor, 77);
    EXPECT_EQ((*list)[0]->ColorTable, QVector<TColor>({0, 77}));
}

TEST(DigReader, CheckBoxTypes) {
    auto list = load(QStringLiteral("[PRZELACZNIK]\r\nTYP=1\r\nSZER=5\r\n[PRZELACZNIK]\r\nTYP=0\r\nSZER=5"));
    // both keep type 0: a frame each in the lines slot
    int frames = 0;
    // A check box section adds a rectangle besides the check box itself, so the elements are
    // counted by kind and not taken by index.
    for (const auto& e : *list)
        frames += e->Kind() == TSourceKind::Rectangle;
    EXPECT_EQ(frames, 2);
    auto* boxes = first(*list, TSourceKind::CheckBox);
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->FieldSubType, dst_BoolInd);
}

TEST(DigReader, VisibleDateFormats) {
    // SKLADDATY is a sum of parts: 1 for the year, 2 for the month, 4 for the day. So 5 = 4 + 1
    // shows day and year with a single separator between them. DLROKU is the number of year
    // letters, and 0 leaves all four, as the first case shows.
    struct Case {
        const char* member;
        const char* yearLen;
        const char* visible;
    } cases[] = {
        {"7", "0", "dd-MM-yyyy"}, {"1", "4", "yyyy"},   {"3", "2", "MM-yy"},
        {"6", "0", "dd-MM"},      {"5", "1", "dd-y"},  {"2", "0", "MM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The format from [OPIS] applies to the field that follows it. DateFormat keeps it letter
        // for letter, while the visible format is built from the chosen parts and writes the month
        // in capitals.
        auto list = load(QStringLiteral("[OPIS]\r\nFORMATDATY=dd-mm-yyyy\r\n[Pole]\r\nSKLADDATY=%1\r\nDLROKU=%2")
                             .arg(QLatin1String(c.member), QLatin1String(c.yearLen)));
        auto* f = first(*list, TSourceKind::Field);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->DateFormatVisible, QLatin1String(c.visible));
        EXPECT_EQ(f->DateFormat, QStringLiteral("dd-mm-yyyy"));
    }
}

TEST(DigReader, FieldMarginsByAlignmentAndMask) {
    // WYR decides which margin receives WSPMARG: 0 the left, 2 the right. TYPPOLA=1 with DOKL=0
    // turns the 7 negative. TYPDAN=2 adds 5 on the right (7 + 5 = 12), and in the comb takes 5 off
    // the left (7 - 5 = 2), because the box there starts 5 further out, at 95 instead of 100. The
    // last case has a frame but no CZYROWNO, so it keeps the offset from the top.
    struct Case {
        const char* keys;
        int left, right;
        int p1x, p2x, p1y;
    } cases[] = {
        // no frame: 10 inside on each side, 2 from the top
        {"WYR=0\r\nWSPMARG=7", 7, 0, 110, 189, 102},
        {"WYR=2\r\nWSPMARG=7", 0, 7, 110, 189, 102},
        {"WYR=2\r\nWSPMARG=7\r\nTYPPOLA=1\r\nDOKL=0", 0, -7, 110, 189, 102},
        {"WYR=2\r\nWSPMARG=7\r\nTYPDAN=2", 0, 12, 110, 189, 102},
        // comb: no inner margin, no top offset; mask type 2 widens by 5
        {"GRKRATKI=2\r\nCZYROWNO=1\r\nMAXZNAKOW=4\r\nTYPDAN=2\r\nWYR=0\r\nWSPMARG=7", 2, 0, 95, 204, 100},
        {"GRKRATKI=2\r\nMAXZNAKOW=4\r\nWYR=1", 0, 0, 100, 199, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // All cases share the box from 100,100 to 199,149, so a difference in the result comes
        // from the case's keys alone.
        auto list = load(QStringLiteral("[POLE]\r\nP1.X=100\r\nP1.Y=100\r\nP2.X=199\r\nP2.Y=149\r\n")
                         + QLatin1String(c.keys));
        auto* f = first(*list, TSourceKind::Field);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->LeftMargin, c.left);
        EXPECT_EQ(f->RightMargin, c.right);
        EXPECT_EQ(f->p1().x(), c.p1x);
        EXPECT_EQ(f->p2().x(), c.p2x);
        EXPECT_EQ(f->p1().y(), c.p1y);
    }
}

TEST(DigReader, OriginalCornersAreKeptFromTheFirstAssignment) {
    auto list = load(QStringLiteral("[KRESKA]\r\nP1.X=5\r\nP1.Y=6\r\nP1.X=9\r\nP2.X=1\r\nP2.Y=2"));
    const TSourceElement* l = (*list)[0];
    // The original corner is taken when P1.X is first set. P1.Y is still 0 at that time, and
    // neither the later P1.Y=6 nor P1.X=9 changes it.
    EXPECT_EQ(l->OrgP1, QPoint(5, 0));
    // LineP1 and LineP2 keep the ends as written, and with them the slope of the line. p1 and p2
    // are the sorted corners: the smaller coordinates (1, 2) and the larger ones (9, 6).
    EXPECT_EQ(l->LineP1, QPoint(9, 6));
    EXPECT_EQ(l->LineP2, QPoint(1, 2));
    EXPECT_EQ(l->p1(), QPoint(1, 2));
    EXPECT_EQ(l->p2(), QPoint(9, 6));
}

TEST(DigReader, RoundAndLinkValues) {
    // A ZAOKR that is not a number reads as 0 without an error, unlike the whole-number keys,
    // which make the load throw.
    auto list = load(QStringLiteral("[POLE]\r\nZAOKR=0.01\r\nSYMBOL2=X\r\nNRWAR=5\r\n[POLE]\r\nZAOKR=abc\r\nOBCGR=0"));
    EXPECT_DOUBLE_EQ((*list)[0]->Round, 0.01);
    EXPECT_EQ((*list)[0]->LinkSymbol, QStringLiteral("X"));
    EXPECT_EQ((*list)[0]->LinkVariantId, QStringLiteral("5"));
    EXPECT_EQ((*list)[1]->Round, 0.0);
    EXPECT_FALSE((*list)[1]->DecTrunc);
}

TEST(DigReader, AmountMaskMarksTheDecimalSeparator) {
    auto list = load(QStringLiteral("[POLE]\r\nTYPPOLA=2\r\nWYR=2\r\nTYPDAN=1\r\nDOKL=3\r\n[POLE]\r\nTYPDAN=1\r\nPODZ=~"));
    // The mask is 30 places of the character 1, with the character 0 where the separator stands.
    // DOKL=3 leaves three places after it (27 to 29), which puts it at index 26.
    QString expected(30, QChar(u'\x01'));
    expected[26] = QChar(u'\0');
    EXPECT_EQ((*list)[0]->Mask, expected);
    // "~" asks for the date mask of "dd-MM-yyyy"
    const QString one(QChar(u'\x01')), zero(QChar(u'\0'));
    EXPECT_EQ((*list)[1]->Mask, one + one + zero + one + one + zero + one.repeated(4));
}

TEST(DigReader, ConversionErrorsLeaveNothingBehind) {
    // Each text fails for a reason of its own: letters, a trailing space, a number too large for
    // an int, one that fits an int but not the range of its key, a negative page, a colour number
    // outside the table, an empty colour, or a range that would grow too long. The trailing space
    // matters: coordinates are read strictly, while box numbers accept "5 ".
    const char* texts[] = {
        "[POLE]\r\nP1.X=abc",
        "[POLE]\r\nP1.X=12 ",
        "[POLE]\r\nMAXZNAKOW=99999999999",
        "[POLE]\r\nMAXZNAKOW=20000",
        "[NAPIS]\r\nNRSTR=-1",
        "[KOLORY]\r\n1=red",
        "[KOLORY]\r\n5000=1",
        "[KOLORY]\r\n0=1",
        "[KOLORYDEF]\r\n1=",
        "[POLE]\r\nDOKL=300",
        "[NAPIS]\r\nNRODPOLA=1\r\nNRDOPOLA=2000000000",
        "[NAPIS]\r\nPOLA=1..60000",
        "[NAPIS]\r\nPOLA=1..5000\r\nPOLA=7", // one number too many is refused too
        "[POLE]\r\nCZYROWNO=1\r\nGRKRATKI=1\r\nMAXZNAKOW=300\r\nSZER=10",
        "[RYSUNEK_BIN]\r\nRODZAJ=x",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        TSourceElementList list;
        list.Add(std::make_unique<TSourceText>());
        const QStringList lines = QString::fromLatin1(t).split(QStringLiteral("\r\n"));
        try {
            LoadDigLayout(&lines, &list, 1);
            // This line is reached only if nothing was thrown. ADD_FAILURE does not leave the
            // test, so the remaining texts are still tried.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Błąd w definicji formularza (wiersz ")))
                << e.message().toStdString();
        }
        // Only the element added before the load remains. Sections read before the bad line must
        // not show up in the list.
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST(DigReader, ErrorMessageNamesLineKeyAndValue) {
    const QStringList lines{QStringLiteral("[POLE]"), QStringLiteral("NRP=1"), QStringLiteral("GRKRATKI=x1")};
    TSourceElementList list;
    try {
        LoadDigLayout(&lines, &list, 1);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Błąd w definicji formularza (wiersz 3): „x1” nie jest poprawną "
                                              "liczbą całkowitą (klucz GRKRATKI)"));
    }
}

TEST(DigReader, ConversionErrorReleasesRegisteredPictures) {
    // one use of "stary" belongs to someone else and must survive
    RegisterPictureHex(QStringLiteral("01"), pt_Metafile, QStringLiteral("stary"));
    // The load registers "nowy", adds uses to the existing "stary", and fails only at KAT=x in the
    // last section, after all pictures have been handled. What it took must then be given back:
    // "nowy" disappears and "stary" returns to exactly one use.
    const QStringList lines = QStringLiteral("[RYSUNEK_BIN]\r\nNAZWA=nowy\r\nRODZAJ=0\r\nDANE=0102\r\n"
                                             "[RYSUNEK]\r\nNAZWA=stary\r\nRODZAJ=0\r\nDANE=03\r\n"
                                             "[RYSUNEK]\r\nNAZWA=stary\r\n[NAPIS]\r\nKAT=x")
                                  .split(QStringLiteral("\r\n"));
    TSourceElementList list;
    EXPECT_THROW(LoadDigLayout(&lines, &list, 1), EConvertError);
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("nowy")));
    EXPECT_EQ(PictureManager().RecByName(QStringLiteral("stary")).UserCount, 1);
    // The picture manager is shared by the whole program, so the use taken at the start is given
    // back here; otherwise it would leak into other tests.
    ReleasePicture(QStringLiteral("stary"));
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("stary")));
}

TEST(DigReader, PictureKindsOtherThanMetafileStayEmptyOrUnregistered) {
    // The two sections treat an unsupported kind differently: [RYSUNEK_BIN] registers nothing,
    // while [RYSUNEK] registers the name with empty data.
    auto list = load(QStringLiteral("[RYSUNEK_BIN]\r\nNAZWA=b1\r\nRODZAJ=1\r\nDANE=0102\r\n"
                                    "[RYSUNEK]\r\nNAZWA=p1\r\nRODZAJ=2\r\nDANE=0102"));
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("b1")));
    const auto p1 = GetManagedPicture(QStringLiteral("p1"));
    ASSERT_TRUE(p1);
    EXPECT_TRUE(p1->Data.isEmpty());
    // DestroySources gives back the use held by the list. It was the only one, so the name leaves
    // the manager.
    list->DestroySources();
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("p1")));
}

TEST(DigReader, RectangleBecomesEllipseWithItsAttributes) {
    // RODZAJ=1 arrives in the middle of the section and swaps the element for an ellipse. Values
    // read before it (symbol, position, width) have to be carried over, and GR=4 after it must
    // reach the new element. The right edge is inclusive: 1 + 5 - 1 = 5.
    auto list = load(QStringLiteral("[PROSTOKAT]\r\nNRP=7\r\nP1.X=1\r\nSZER=5\r\nRODZAJ=1\r\nGR=4"));
    ASSERT_EQ(list->Count(), 1);
    const TSourceElement* e = (*list)[0];
    EXPECT_EQ(e->Kind(), TSourceKind::Ellipse);
    EXPECT_EQ(e->Symbol, QStringLiteral("7"));
    EXPECT_EQ(e->p2().x(), 5);
    EXPECT_EQ(e->PenWidth, 4);
    // The lookup by symbol must give the ellipse and not the rectangle it replaced.
    EXPECT_EQ(list->ElementBySymbol(QStringLiteral("7")), e);
}
