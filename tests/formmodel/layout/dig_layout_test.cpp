// The fixture uses every section and every kind of key once; the values
// below are worked out by hand from the layout rules.
#include "formmodel/layout/digreader.h"
#include "formmodel/layout/picturemanager.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// An unreadable file gives an empty list, which the ASSERT_FALSE in SetUp turns into a failure.
// FIXTURE_DIR must be a string literal macro, because it is joined to "/" by literal
// concatenation.
QStringList fixtureLines(const char* name) {
    QFile f(QStringLiteral(FIXTURE_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The split needs CRLF line ends. A fixture saved with bare LF would come back as one long
    // line and the element count in SetUp would no longer match.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // A final CRLF leaves an empty piece after the split; it is dropped so that the reader doesn't
    // get an extra blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads the fixture anew for each test, so a test may destroy the list without harming the next. A
// fatal failure in SetUp keeps the test body from running.
class DigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        lines = fixtureLines("dig_all_sections.dig");
        ASSERT_FALSE(lines.isEmpty());
        LoadDigLayout(&lines, &list, 1);
        // The tests address elements by fixed position, so a wrong count has to stop here, before
        // at() is used with an index that may not exist.
        ASSERT_EQ(list.Count(), 35);
    }
    TSourceElement* at(int i) { return list[i]; }

    QStringList lines;
    TSourceElementList list;
};

// Mask characters, built from a QChar so that the zero one is a string of length 1; a C string
// literal would end at the NUL and compare as empty.
const QString kOne(QChar(u'\x01'));
const QString kZero(QChar(u'\0'));

} // namespace

TEST_F(DigFixture, MergesSlotsInDrawingOrderWithLayers) {
    using K = TSourceKind;
    // This table is also the index map for the other tests. Positions 0-2 have layer 0, 3-5 layer
    // 1, 6-20 layer 3 and 21-34 layer 2, so layer 3 is drawn before layer 2 and the numbers don't
    // rise with the order.
    const std::vector<std::pair<K, int>> expected = {
        {K::Data, 0},       {K::Colors, 0},     {K::Sheet, 0},      {K::Background, 1}, {K::Background, 1},
        {K::Picture, 1},    {K::Rectangle, 3},  {K::Ellipse, 3},    {K::Line, 3},       {K::Line, 3},
        {K::Line, 3},       {K::Line, 3},       {K::Line, 3},       {K::Line, 3},       {K::Line, 3},
        {K::Line, 3},       {K::Rectangle, 3},  {K::Rectangle, 3},  {K::Picture, 3},    {K::Text, 3},
        {K::Text, 3},       {K::Field, 2},      {K::Field, 2},      {K::Field, 2},      {K::Field, 2},
        {K::Field, 2},      {K::CheckBox, 2},   {K::CheckBox, 2},   {K::CheckBox, 2},   {K::CheckBox, 2},
        {K::Line, 2},       {K::Line, 2},       {K::Ellipse, 2},    {K::Line, 2},       {K::Line, 2},
    };
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(i)->Kind(), expected[size_t(i)].first);
        EXPECT_EQ(at(i)->LayerId, expected[size_t(i)].second);
        EXPECT_EQ(at(i)->R(), nullptr);
    }
    EXPECT_EQ(at(3)->LayerName, QStringLiteral("Tło"));
    EXPECT_EQ(at(8)->LayerName, QStringLiteral("Rysunek"));
    EXPECT_EQ(at(21)->LayerName, QStringLiteral("Dane"));
    EXPECT_EQ(at(0)->LayerName, QString());
    EXPECT_EQ(list.PageCount(), 2);
}

TEST_F(DigFixture, DocumentElementCollectsEveryDataSection) {
    const TSourceElement* d = at(0);
    EXPECT_EQ(d->Form().FormulSymbol, QStringLiteral("TEST_1"));
    EXPECT_EQ(d->Form().FormulCaption, QStringLiteral("Zeznanie testowe"));
    EXPECT_EQ(d->Form().FormulShortCaption, QStringLiteral("ZT"));
    EXPECT_EQ(d->Form().FormulShortCaption2, QStringLiteral("ZT2"));
    EXPECT_EQ(d->Form().Author, QStringLiteral("Autor"));
    EXPECT_EQ(d->Form().TestVersion, QStringLiteral("1"));
    EXPECT_EQ(d->Form().IntVersion, QStringLiteral("20"));
    EXPECT_EQ(d->Form().ProjectBuild, 7);
    // A semicolon within a catalogue line becomes a comma, and the sub-catalogue follows after a
    // backslash.
    EXPECT_EQ(d->Form().Cataloque, QStringLiteral("Zeznania,Roczne\\PIT,37"));
    EXPECT_TRUE(d->PustePolaPrzekreslone);
    EXPECT_EQ(d->DateFormat, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(d->Aliases, QStringList({"A_ZAL=PITO_1", QStringLiteral("opis_ZAL=Załącznik")}));
    EXPECT_EQ(d->Form().HelpFileName, QStringLiteral("pomoc.chm"));
    EXPECT_EQ(d->Form().HelpIndexFileName, QStringLiteral("pomoc.htm"));
    EXPECT_EQ(d->Form().HelpHomeLink, QStringLiteral("start"));
    EXPECT_EQ(d->Form().HelpIndex, QStringList({"10/1=CC", "11/1=CC", "12=CC"}));
    // The section header is stored as the first entry, with the key lines after it unparsed.
    EXPECT_EQ(d->CorrectList, QStringList({"[KOREKTA_1]", "1=abc", "NAZWA=korekta"}));
    // a key of the table acts on the document element in any data section
    EXPECT_EQ(d->PictureName, QStringLiteral("korekta"));
    EXPECT_TRUE(d->Symbol.isEmpty()); // "[FORMULARZ]" and unknown sections are ignored
    // Colour numbers count from 1, so number 2 is 65280 in the checks of the next test. Numbers
    // beyond these two entries, such as 5 and 9, fall back to the built-in palette.
    EXPECT_EQ(at(1)->ColorTable, QVector<TColor>({255, 65280}));
}

TEST_F(DigFixture, DrawingElementsTakeTheirColoursAndShapes) {
    const TSourceElement* sheet = at(2);
    EXPECT_EQ(sheet->p2(), QPoint(2099, 2969));
    EXPECT_EQ(sheet->BrushColor, clWhite);
    // "TYP=0" is colour number 2, here from the colour table
    EXPECT_EQ(at(3)->BrushColor, 65280);
    EXPECT_EQ(at(3)->PenColor, 65280);
    // colour 0 on an area: the area default, number 9 (white)
    EXPECT_EQ(at(4)->BrushColor, clWhite);
    EXPECT_TRUE(at(5)->isBackround);
    EXPECT_EQ(at(5)->PictureName, QStringLiteral("obraz"));

    const TSourceElement* rect = at(6);
    EXPECT_EQ(rect->p2(), QPoint(69, 69));
    EXPECT_EQ(rect->PenWidth, 2);
    EXPECT_EQ(rect->PenStyle, TPenStyle::psSolid); // "GR" over 128 dots only lines
    EXPECT_EQ(rect->BrushColor, 65280);            // black fill becomes the line default
    // The fill colour is set although the clear style leaves the inside unpainted, so both have to
    // be checked.
    EXPECT_EQ(rect->BrushStyle, TBrushStyle::bsClear);
    const TSourceElement* ellipse = at(7);
    EXPECT_EQ(ellipse->p1(), QPoint(10, 10));
    EXPECT_EQ(ellipse->p2(), QPoint(30, 20));
    EXPECT_EQ(ellipse->PenColor, 255);
    EXPECT_EQ(ellipse->CharSet, 238);

    const TSourceElement* line = at(8);
    EXPECT_EQ(line->PenWidth, 1);
    EXPECT_EQ(line->PenStyle, TPenStyle::psDot);
    EXPECT_EQ(line->PenColor, 65280);
    // p1 and p2 are the sorted corners of the bounding box and lose the direction of the line;
    // LineP1 and LineP2 keep it. Since y grows downwards, 100,500 to 300,400 is a rising line.
    EXPECT_EQ(line->p1(), QPoint(100, 400));
    EXPECT_EQ(line->p2(), QPoint(300, 500));
    // the line still rises from left to right
    EXPECT_EQ(line->LineP1, QPoint(100, 500));
    EXPECT_EQ(line->LineP2, QPoint(300, 400));

    EXPECT_EQ(at(18)->PageNum, 2);
    EXPECT_EQ(at(18)->PictureName, QStringLiteral("tlo2"));
}

TEST_F(DigFixture, TextsTakeRangesRotationAndParagraphHints) {
    const TSourceElement* t = at(19);
    EXPECT_EQ(t->Id, QStringLiteral("T1"));
    EXPECT_EQ(t->Caption, QStringLiteral("Opis pól"));
    // Ranges are expanded in place and the order is kept: 10 to 12 runs upwards, 5 to 3 downwards,
    // then come the single number 7 and a box with a sub-symbol.
    EXPECT_EQ(t->Fields, QStringList({"10", "11", "12", "5", "4", "3", "7", "30/1"}));
    // The height is 259 - 230 + 1 = 30, so the top edge stood at 200 before the move.
    EXPECT_EQ(t->p1(), QPoint(100, 230)); // moved down by its height for 90 degrees
    EXPECT_EQ(t->p2(), QPoint(149, 259));
    EXPECT_EQ(t->FontName, QStringLiteral("Times"));
    EXPECT_EQ(t->Italic, 1);
    EXPECT_TRUE(t->IsLabelField);
    EXPECT_EQ(t->Align, TAlignment::taCenter);
    EXPECT_EQ(t->FontWeight, 700);
    EXPECT_EQ(t->FontColor, 8421631); // palette 5: the table has only two entries
    EXPECT_EQ(t->PageNum, 1);

    const TSourceElement* t2 = at(20);
    EXPECT_EQ(t2->FontName, QStringLiteral("Arial"));
    EXPECT_TRUE(t2->Fields.isEmpty()); // same paragraph id, other page
    EXPECT_EQ(t2->p1(), QPoint(901, 981));
    EXPECT_EQ(t2->p2(), QPoint(1000, 1000));
}

TEST_F(DigFixture, AmountFieldTakesMarginMaskAndLinks) {
    const TSourceElement* f = at(21);
    EXPECT_EQ(f->Symbol, QStringLiteral("20"));
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("20")), f);
    EXPECT_EQ(f->ExtSymbol, QStringLiteral("EXT20"));
    EXPECT_TRUE(f->NoEdit);
    EXPECT_EQ(f->FieldType, dt_Currency);
    EXPECT_TRUE(f->NullVisible);
    EXPECT_EQ(f->Decimal, 0);
    EXPECT_EQ(f->p1(), QPoint(1010, 1002));
    EXPECT_EQ(f->p2(), QPoint(1189, 1049));
    EXPECT_EQ(f->LeftMargin, 0);
    EXPECT_EQ(f->RightMargin, 16); // 30 less 14 for a whole-zloty amount
    // Thirty positions in all, the last one holding the zero character. The comparison covers it
    // because QString carries its length.
    EXPECT_EQ(f->Mask, kOne.repeated(29) + kZero);
    EXPECT_EQ(f->LinkSection, QStringLiteral("Sekcja"));
    EXPECT_EQ(f->LinkSymbol, QStringLiteral("\"A\",\"B\""));
    EXPECT_TRUE(f->LinkVariantId.isEmpty());
    EXPECT_EQ(f->LinkVariantType, 3);
    EXPECT_TRUE(f->DecTrunc);
    EXPECT_EQ(f->Round, 1.0);
    EXPECT_EQ(f->LineCount, 1); // never 0: the page view divides by it
    EXPECT_EQ(f->FontWeight, 400);
    EXPECT_EQ(f->FontColor, 255);
    EXPECT_TRUE(f->FontName.isEmpty());
    // The same format as on the document element, present even though this is an amount field.
    EXPECT_EQ(f->DateFormat, QStringLiteral("dd-mm-yyyy"));
}

TEST_F(DigFixture, CombFieldGetsCellLinesRoundedHalfToEven) {
    const TSourceElement* f = at(22);
    EXPECT_EQ(f->p1(), QPoint(100, 300));
    EXPECT_EQ(f->p2(), QPoint(199, 349));
    EXPECT_EQ(f->BrushColor, clWhite);
    EXPECT_TRUE(f->NoStretchEqualSpansChar);
    // The field is 199 - 100 + 1 = 100 wide and has 8 cells, so the step is 12.5. A line stands at
    // 100 + 12.5 * n, rounded half to even, less 1: 112.5 gives 112 and then 111, while 137.5
    // gives 138 and then 137. Rounding halves up would move the first line to 112.
    const int xs[] = {111, 124, 137, 149, 161, 174, 187};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The cell lines belong to the drawing layer, so they come at 9-15, well before their
        // field at 22.
        const TSourceElement* l = at(9 + i);
        // The line starts one unit below the top edge of the field, 300, and ends on its bottom
        // edge, 349.
        EXPECT_EQ(l->LineP1, QPoint(xs[i], 301));
        EXPECT_EQ(l->LineP2, QPoint(xs[i], 349));
        EXPECT_EQ(l->PenWidth, 3);
        EXPECT_EQ(l->PenColor, clWhite);
        EXPECT_EQ(l->PageNum, 1);
    }
}

TEST_F(DigFixture, DateAndCellMasks) {
    const TSourceElement* date = at(23);
    EXPECT_EQ(date->DateFormatVisible, QStringLiteral("yyyy"));
    // The mask follows the visible format, four characters for "yyyy", and not the longer
    // DateFormat.
    EXPECT_EQ(date->Mask, kOne.repeated(4));
    EXPECT_TRUE(date->Hidden);
    EXPECT_TRUE(date->NoEdit);
    EXPECT_EQ(date->p1(), QPoint(510, 502));
    EXPECT_EQ(date->p2(), QPoint(689, 539));
    EXPECT_EQ(date->LeftMargin, 15);

    const TSourceElement* cells = at(24);
    // Cells in groups of 2, 2 and 4; a space marks a separator position that takes no character.
    EXPECT_EQ(cells->Mask, kOne + kOne + ' ' + kOne + kOne + ' ' + kOne.repeated(4));
    EXPECT_EQ(cells->LeftMargin, 0);
    EXPECT_EQ(cells->RightMargin, 0);
    EXPECT_EQ(cells->LineCount, 3);

    const TSourceElement* noSeparator = at(25);
    EXPECT_TRUE(noSeparator->Mask.isEmpty());
    EXPECT_EQ(noSeparator->DateFormatVisible, QStringLiteral("dd-MM-yyyy"));
}

TEST_F(DigFixture, CheckBoxesGetFramesAndMarksShownWhenSet) {
    const TSourceElement* b1 = at(26);
    EXPECT_EQ(b1->LongSymbol(), QStringLiteral("30/1"));
    EXPECT_EQ(b1->SubTabIndex, 1);
    EXPECT_EQ(b1->FieldType, dt_Boolean);
    EXPECT_EQ(b1->FieldSubType, dst_BoolInd);
    EXPECT_EQ(b1->PenColor, 255);
    EXPECT_EQ(b1->p2(), QPoint(319, 319)); // made square
    EXPECT_EQ(at(27)->FieldSubType, dst_BoolDepend);
    EXPECT_EQ(at(28)->FieldSubType, dst_BoolDepend);
    EXPECT_EQ(at(29)->FieldSubType, dst_BoolInd);
    EXPECT_EQ(at(28)->p2(), QPoint(509, 319)); // type 4 keeps its shape
    // Several boxes share the symbol 30. A lookup without a sub-symbol answers 30/2 here, not
    // 30/1, which stands first at 26.
    EXPECT_EQ(list.ElementBySymbol(QStringLiteral("30"))->SubSymbol, QStringLiteral("2"));

    const TSourceElement* frame = at(16);
    EXPECT_EQ(frame->LongSymbol(), QStringLiteral("30/1"));
    // The frame lies one unit outside the box: a box from 300 to 319 gets a frame from 299 to 320.
    EXPECT_EQ(frame->p1(), QPoint(299, 299));
    EXPECT_EQ(frame->p2(), QPoint(320, 320));
    EXPECT_EQ(frame->PenWidth, 3);
    EXPECT_EQ(frame->PenStyle, TPenStyle::psSolid);
    EXPECT_EQ(frame->PenColor, 65280);
    EXPECT_EQ(frame->BrushStyle, TBrushStyle::bsClear);
    EXPECT_FALSE(frame->IsFieldValue);
    // The box at 28 still gets its frame element, but with a clear pen, so positions in the list
    // don't depend on whether a frame is visible.
    EXPECT_EQ(at(17)->PenStyle, TPenStyle::psClear);
    EXPECT_EQ(at(17)->p1(), QPoint(499, 299));
    EXPECT_EQ(at(17)->p2(), QPoint(510, 320));

    struct Mark {
        int index;
        QPoint from, to;
        QString symbol, sub;
    };
    // Two crossing diagonals per box. For 30/1 they run between the frame corners, for 31 between
    // the corners of the box itself. Index 32 is left out because it is an ellipse and is checked
    // after the loop.
    const Mark lines[] = {
        {30, {299, 299}, {320, 320}, "30", "1"},
        {31, {320, 299}, {299, 320}, "30", "1"},
        {33, {500, 300}, {509, 319}, "31", ""},
        {34, {509, 300}, {500, 319}, "31", ""},
    };
    for (const Mark& m : lines) {
        SCOPED_TRACE(m.index);
        const TSourceElement* l = at(m.index);
        EXPECT_EQ(l->LineP1, m.from);
        EXPECT_EQ(l->LineP2, m.to);
        EXPECT_EQ(l->PenWidth, 3);
        EXPECT_EQ(l->PenColor, 65280);
        // A mark is tied to its box by symbol and sub-symbol, and the sub-symbol is empty for a
        // box that has none. IsFieldValue tells marks from frames, where it is false.
        EXPECT_TRUE(l->VisibleCondition.toBool());
        EXPECT_EQ(l->FieldConditionSymbol, m.symbol);
        EXPECT_EQ(l->FieldConditionSubSymbol, m.sub);
        EXPECT_TRUE(l->FieldConditionPosition);
        EXPECT_TRUE(l->IsFieldValue);
    }
    const TSourceElement* ring = at(32);
    EXPECT_EQ(ring->p1(), QPoint(399, 299));
    EXPECT_EQ(ring->p2(), QPoint(419, 319));
    EXPECT_EQ(ring->BrushStyle, TBrushStyle::bsClear);
    EXPECT_EQ(ring->FieldConditionSubSymbol, QStringLiteral("2"));
}

TEST_F(DigFixture, PicturesLiveAsLongAsTheirElements) {
    // The element holds the name as "obraz", so this also shows that the lookup ignores case.
    const auto pic = GetManagedPicture(QStringLiteral("OBRAZ"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Data, QByteArray("\x0A\x0B\xFF", 3)); // decoding stops at "zz"
    ASSERT_TRUE(GetManagedPicture(QStringLiteral("tlo2")));
    EXPECT_EQ(GetManagedPicture(QStringLiteral("tlo2"))->Data, QByteArray("\xCA\xFE", 2));
    // The variable pic is still in scope here, so the failed lookups below show that holding a
    // picture doesn't keep its name registered once the elements are gone.
    list.DestroySources();
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("obraz")));
    EXPECT_FALSE(GetManagedPicture(QStringLiteral("tlo2")));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.PageCount(), 0);
}
