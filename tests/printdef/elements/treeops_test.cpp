/*
 * Loads small form definitions from XML strings and checks what can be done with their elements:
 * copying, moving, scaling, turning, hit testing, painting and reading values back. The fixture
 * parses its definition anew for each test, so a test may change elements freely. Results are
 * compared as text: drawn() paints an element into a TAFI2MetaGraphic and replays it onto a
 * TLoggingCanvas, while reported() lists its parameters. The tests outside the fixture build their
 * own input for memo layout, page clones, registered files and recorded text. Angles are tenths of
 * a degree, so 900 is a quarter turn.
 */
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"

#include "fakecanvas.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

// One element of every kind the object-tree operations apply to.
QString shapesDefinition()
{
    // The picture is encoded in memory and put into the definition as hex digits in place of %1,
    // so the test needs no image file. Element 13 carries these bytes; element 14 has none and
    // names 13 instead.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    picture.save(&buf, "BMP");
    return QStringLiteral(R"(<root><FDEF SYMBOL="T_1" VERSION="1"><GRAPHICS>
   <FD ID="50"><LY ID="2"><S>"dt"</S></LY><PN ID="4"><W>20</W></PN><PG ID="51"><XY>0,0,100,0,100,100,0,100</XY></PG></FD>
   <PD ID="1"><R>0,0,21000,29700</R>
    <LY ID="3"><S>"dt"</S></LY><PN ID="5"><W>10</W></PN><BR ID="6"><C>255</C></BR>
    <PPG ID="10"><XY>1000,1000,1100,1000,1100,1100,1200,1200,1300,1200,1300,1300</XY><PC>3,3</PC></PPG>
    <PB ID="11"><XY>1000,2000,1100,2100,1200,2100,1300,2000</XY><S>FILL</S></PB>
    <RR ID="12"><R>1000,3000,1400,3200</R><RA>40,20</RA></RR>
    <BM ID="13"><XY>2000,1000,2300,1200</XY><B>"%1"</B></BM>
    <BM ID="14"><XY>2000,2000,2100,2100</XY><IB>13</IB></BM>
    <RT ID="15"><E>50</E><XY>3000,1000,3000,1500</XY></RT>
    <RC ID="16"><R>4000,1000,4999,1999</R></RC>
    <PG ID="17"><XY>5000,1000,5500,1000,5250,1500</XY></PG>
    <DW ID="18"><E>50</E><RC>6000,1000,6400,1200</RC></DW>
    <FN ID="7"><N>"Arial"</N></FN>
    <LL ID="20"><R>7000,1000,7999,1199</R><TX>"label"</TX></LL>
    <CL ID="21"><XY>100,200,8000,1000,8100,1000,8200,1000</XY><TX>"12"</TX></CL>
    <ML ID="22"><R>9000,1000,9999,1299</R><TX>"memo"</TX><AL>Right</AL><MGR>50</MGR><LC>2</LC><MXC>12</MXC></ML>
    <FRC ID="23"><R>10000,1000,10500,1300</R><FS>"K_1"</FS></FRC>
   </PD></GRAPHICS></FDEF></root>)")
        .arg(QString::fromLatin1(bmp.toHex()));
}

// The elements are reached through raw pointers into set, so set has to live as long as design and
// page are used.
class TreeOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and keeps the test body from running, so the tests can
        // use design without checking it for null.
        ASSERT_TRUE(set.LoadFromStrings(shapesDefinition()));
        design = set.FormulDefinition(0)->FormulDesign();
        ASSERT_TRUE(design->ErrorsList().isEmpty()) << design->ErrorsList().join(u'|').toStdString();
        page = design->PageDefByID(1);
    }
    // Gives null both for an unknown ID and for an element that is not a graphic one, such as a
    // pen.
    TAFI2GraphicElement* element(int id) { return dynamic_cast<TAFI2GraphicElement*>(design->GetElementByID(id)); }
    // What one element records, replayed onto the logging canvas.
    static QStringList drawn(TAFI2BasicGraph& e)
    {
        // Painting measures text on one canvas and the replay draws on another, so whatever the
        // layout asks of measure stays out of the returned log. The layer "dt" must be active
        // before Play, because records that follow a layer record are skipped while that layer is
        // inactive.
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure, out;
        TPaintParams params{&meta, &measure, QString()};
        e.Paint(params);
        meta.AddActiveLayer(QStringLiteral("dt"));
        meta.SetCanvas(&out);
        meta.Play();
        return out.log;
    }
    static QStringList reported(TAFI2BasicGraph& e)
    {
        QStringList out;
        QString symbol;
        TVariants values;
        bool isNull = false;
        // The index runs up from 0 until GetParamValues refuses it, which marks the end of the
        // list. A null value is written as "null", so it differs from an empty list of values.
        for (int i = 0; e.GetParamValues(i, symbol, values, isNull); ++i) {
            QStringList v;
            for (const QVariant& x : values)
                v << x.toString();
            out << symbol + u'=' + (isNull ? QStringLiteral("null") : v.join(u','));
        }
        return out;
    }
    TAFI2Formuls set;
    TAFI2FormulDesign* design = nullptr;
    TAFI2PageDefinition* page = nullptr;
};

// IDs of the page's shapes that the loops below run through. The figure's polygon 51 and the
// element 23 are left out.
const int kShapes[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22};

TEST_F(TreeOps, ACopyReportsAndDrawsLikeItsOriginalAndMovesAlone)
{
    for (int id : kShapes) {
        SCOPED_TRACE(id);
        TAFI2GraphicElement* e = element(id);
        ASSERT_TRUE(e);
        // With false the call hands back the element itself; DuplicateOf is what makes a separate
        // object, owned here by the unique_ptr.
        EXPECT_EQ(e->GetDuplicate(false), e);
        const std::unique_ptr<TAFI2GraphicElement> copy = DuplicateOf(*e);
        ASSERT_TRUE(copy);
        // typeid applied to references of a polymorphic class gives the type of the object itself,
        // so the check fails if the copy is of a base class only.
        const TAFI2GraphicElement& original0 = *e;
        const TAFI2GraphicElement& dup = *copy;
        EXPECT_EQ(typeid(dup), typeid(original0));
        EXPECT_EQ(copy->ID(), id);
        EXPECT_EQ(reported(*copy), reported(*e));
        // Taken before the copy moves and compared again afterwards: if the copy shared its points
        // with the original, the last two checks of the loop would show it.
        const QStringList original = drawn(*e);
        EXPECT_FALSE(original.isEmpty());
        EXPECT_EQ(drawn(*copy), original);

        const QRect before = e->GetRect();
        copy->MovePosition(QPoint(500, 300));
        EXPECT_EQ(copy->GetRect(), before.translated(500, 300));
        EXPECT_EQ(e->GetRect(), before);
        EXPECT_EQ(drawn(*e), original);
    }
}

TEST_F(TreeOps, ScalingACopyWidensItsOwnPenOnly)
{
    TAFI2GraphicElement* rect = element(16);
    const std::unique_ptr<TAFI2GraphicElement> copy = DuplicateOf(*rect);
    // The pen follows the larger factor here: 10 becomes 30 although the vertical factor is 1. The
    // copy must therefore hold a pen of its own, since the original still reads 10.
    copy->ScaleSize(TAFI2Scaler(3, 1));
    EXPECT_EQ(copy->AttributeByClass<TAFI2Pen>()->Width, 30);
    EXPECT_EQ(rect->AttributeByClass<TAFI2Pen>()->Width, 10);
    // Scaling the definition's element itself leaves the pen it shares with
    // the other shapes alone.
    element(17)->ScaleSize(TAFI2Scaler(2, 2));
    EXPECT_EQ(element(17)->AttributeByClass<TAFI2Pen>()->Width, 20);
    EXPECT_EQ(rect->AttributeByClass<TAFI2Pen>()->Width, 10);
}

TEST_F(TreeOps, FourQuarterTurnsAndAScaleWithItsInverseGiveTheGeometryBack)
{
    for (int id : kShapes) {
        SCOPED_TRACE(id);
        // A repeat turns each copy about its own corner, which moves on.
        if (id == 15)
            continue;
        TAFI2GraphicElement* e = element(id);
        const QRect rect = e->GetRect();
        const QPoint center(4321, 987);
        // The first turn is kept in once, three more complete the circle and restore the box. Four
        // further turns and one more make nine, which has to land on exactly the same points as
        // the first, so rounding may not add up from turn to turn.
        e->Rotate(center, 900);
        EXPECT_NE(e->GetRect(), rect);
        const TPoints once = e->GetPoints(true, false);
        for (int i = 0; i < 3; ++i)
            e->Rotate(center, 900);
        EXPECT_EQ(e->GetRect(), rect);
        for (int i = 0; i < 4; ++i)
            e->Rotate(center, 900);
        e->Rotate(center, 900);
        EXPECT_EQ(e->GetPoints(true, false), once);
    }
    for (int id : kShapes) {
        SCOPED_TRACE(id);
        TAFI2GraphicElement* e = element(id);
        const TPoints points = e->GetPoints(true, false);
        // The elements enter this loop still turned by the first one, so the points are read
        // afresh. The factors 0.5 and 0.25 are exact in binary and undo 2 and 4 without a
        // remainder.
        e->ScaleSize(TAFI2Scaler(2, 4));
        // The repeat is required to come back to its points, but not to differ in between.
        if (id != 15) {
            EXPECT_NE(e->GetPoints(true, false), points);
        }
        e->ScaleSize(TAFI2Scaler(0.5, 0.25));
        EXPECT_EQ(e->GetPoints(true, false), points);
    }
    // Nine quarter turns and the pair of scalings leave the radius as it was defined: its two
    // parts are not left swapped after an odd number of turns.
    auto* rr = dynamic_cast<TAFI2RoundRect*>(element(12));
    EXPECT_EQ(rr->Radius, QPoint(40, 20));
}

TEST_F(TreeOps, ATurnedRectangleBecomesItsClosedOutlineDrawnAsAPolygon)
{
    // The definition gives the corners 4000,1000 and 4999,1999 and a pen 10 wide, so the outline
    // runs from 4000 - 10 = 3990 to 4999 + 10 = 5009, and likewise from 990 to 2009.
    TAFI2GraphicElement* rect = element(16);
    // Upright: the corners grown by the pen's width.
    EXPECT_EQ(rect->GetPoints(true, false), (TPoints{{3990, 990}, {5009, 990}, {5009, 2009}, {3990, 2009}}));
    // A quarter turn takes an offset (dx, dy) from the centre to (dy, -dx), with y growing
    // downwards. The right edge at dx = 999 ends up at y = 1000 - 999 = 1, and the bottom edge at
    // dy = 999 at x = 4999. Four corners plus the repeated first one make five points.
    rect->Rotate(QPoint(4000, 1000), 900);
    EXPECT_EQ(rect->XY().size(), 5);
    EXPECT_EQ(rect->XY().front(), rect->XY().back());
    EXPECT_EQ(rect->GetRect(), QRect(QPoint(4000, 1), QPoint(4999, 1000)));
    EXPECT_EQ(drawn(*rect).filter(QStringLiteral("polygon")).size(), 1);
    auto* rr = element(12);
    // Half a turn would leave the shape upright, yet even then it is no longer drawn as a
    // roundrect record.
    rr->Rotate(QPoint(1000, 3000), 1800);
    EXPECT_EQ(drawn(*rr).filter(QStringLiteral("roundrect")).size(), 0);
}

TEST_F(TreeOps, HitTestsTakeTheLeftAndTopEdgesButNotTheRightAndBottom)
{
    struct Case {
        int id;
        QPoint point;
        bool in;
    };
    // The repeat's figure is a square of 100 by 100, placed at (3000,1000) and (3000,1500). Its
    // copies cover y 1000 to 1100 and 1500 to 1600, so 1300 falls between them, and x = 3100 is
    // the excluded right edge. For the rectangle, x = 3990 lies on the outline grown by the pen
    // but outside its own bounds, and does not count.
    const Case cases[] = {
        // The rectangle: its grown outline only within its own bounds.
        {16, {4000, 1500}, true},  {16, {4999, 1500}, false}, {16, {4500, 1000}, true},  {16, {4500, 1999}, false},
        {16, {4500, 1500}, true},  {16, {3990, 1500}, false},
        // The label's box, right and bottom edge excluded.
        {20, {7000, 1000}, true},  {20, {7999, 1100}, false}, {20, {7500, 1199}, false}, {20, {7998, 1198}, true},
        // The repeat: inside one of its copies, not between them.
        {15, {3050, 1550}, true},  {15, {3050, 1050}, true},  {15, {3050, 1300}, false}, {15, {3100, 1550}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(element(c.id)->PtIn(c.point), c.in) << c.id << " " << c.point.x() << "," << c.point.y();

    // A page: the elements under a point in order, the repeat's copies of
    // its figure under it too.
    std::vector<TAFI2BasicGraph*> hit;
    GetElementsByPoint(*page, QPoint(3050, 1550), hit, true);
    // An ASSERT, because front() and back() on an empty vector would be undefined.
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_EQ(hit.front(), element(15));
    EXPECT_EQ(hit.back()->ID(), 51);
    // Emptied before the second query, so that the final check speaks for that point alone.
    hit.clear();
    GetElementsByPoint(*page, QPoint(3050, 1300), hit, true);
    EXPECT_TRUE(hit.empty()); // between the two offsets
}

TEST_F(TreeOps, ATurnedLabelDrawsAlongItsAngleAndReportsItsTurnedBox)
{
    auto* label = dynamic_cast<TAFI2LabelElement*>(element(20));
    // The label is 999 wide and 199 high between its corner points. Turned about its top-left
    // corner it reaches from y = 1000 - 999 = 1 down to 1000, and from x = 7000 to 7199.
    label->Rotate(QPoint(7000, 1000), 900);
    EXPECT_EQ(label->Angle, 900);
    // The box stays upright; its drawn outline is turned about its top-left corner.
    EXPECT_EQ(label->GetRect(false), QRect(QPoint(7000, 1000), QPoint(7999, 1199)));
    EXPECT_EQ(label->GetRect(true), QRect(QPoint(7000, 1), QPoint(7199, 1000)));
    // Hit testing follows the turned outline: (7100,500) lies in it though outside the upright
    // box, and (7500,1100) lies in the upright box alone.
    EXPECT_TRUE(label->PtIn(QPoint(7100, 500)));
    EXPECT_FALSE(label->PtIn(QPoint(7500, 1100)));
    // Painting comes first, so the font and the starting point checked next are those this paint
    // worked out. The label's angle arrives in the font as its escapement.
    ASSERT_FALSE(drawn(*label).isEmpty());
    ASSERT_TRUE(label->InternalFont());
    EXPECT_EQ(label->InternalFont()->LogFont.lfEscapement, 900);
    EXPECT_EQ(label->PStart, QPoint(7000, 1000));

    // Cell labels turn their characters about the first cell.
    auto* cells = dynamic_cast<TAFI2CellLabelElement*>(element(21));
    // The three cell points start at x 8000, 8100 and 8200, and there is one position for each
    // cell although the text "12" has two characters.
    cells->Rotate(QPoint(8000, 1000), 900);
    ASSERT_FALSE(drawn(*cells).isEmpty());
    const auto& at = cells->CharPositions();
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1].XY.x(), 8000); // the second cell stands above the first
    EXPECT_LT(at[1].XY.y(), at[0].XY.y());
}

// A memo of the given keys in a box 1000 wide and 900 high, laid out with
// the fake metrics (characters 10 wide).
std::vector<QPoint> memoLines(const QString& keys, const QString& text, TLogFont* font = nullptr)
{
    // Line breaks go in as character references and are turned back by the XML parser. Both
    // strings are filled in by one arg call, so a percent sign and digit inside the text would not
    // be replaced in turn.
    const QString def = QStringLiteral(R"(<root><FDEF SYMBOL="T_1" VERSION="1"><GRAPHICS><PD ID="1">
        <LY ID="2"><S>"dt"</S></LY><FN ID="3"><N>"Arial"</N></FN>
        <ML ID="10"><R>0,0,999,899</R><TX>"%1"</TX>%2</ML></PD></GRAPHICS></FDEF></root>)")
                            .arg(QString(text).replace(u'\n', QStringLiteral("&#10;")), keys);
    TAFI2Formuls set;
    // A definition that fails to load gives an empty list, which no caller expects, so the
    // comparison there fails.
    if (!set.LoadFromStrings(def))
        return {};
    // The memo belongs to the local set and is gone when the function returns; the positions and
    // the font are therefore copied out.
    auto* memo = dynamic_cast<TAFI2MemoElement*>(set.FormulDefinition(0)->FormulDesign()->GetElementByID(10));
    TAFI2MetaGraphic meta;
    test::TLoggingCanvas measure;
    TPaintParams params{&meta, &measure, QString()};
    memo->Paint(params);
    std::vector<QPoint> out;
    // LinePositions include the ascent correction of 7. Taking it off gives the tops of the lines,
    // so an unturned first line reads as y = 0.
    for (QPoint p : memo->LinePositions())
        out.push_back(p - QPoint(0, measure.AscentCorrection()));
    // Without an internal font the caller's record keeps its former contents.
    if (font && memo->InternalFont())
        *font = memo->InternalFont()->LogFont;
    return out;
}

TEST(Afi2MemoLayout, LineCountDividesTheBoxAndMoreLinesShareIt)
{
    TLogFont font;
    // Three lines in a height of 900 get 300 each. Six lines are more than the count of 3 asks
    // for, so they share the same height at 150 each, and the font height shrinks with them.
    EXPECT_EQ(memoLines(QStringLiteral("<LC>3</LC>"), QStringLiteral("a\nb\nc"), &font),
              (std::vector<QPoint>{{0, 0}, {0, 300}, {0, 600}}));
    EXPECT_EQ(font.lfHeight, 300);
    EXPECT_EQ(memoLines(QStringLiteral("<LC>3</LC>"), QStringLiteral("a\nb\nc\nd\ne\nf"), &font),
              (std::vector<QPoint>{{0, 0}, {0, 150}, {0, 300}, {0, 450}, {0, 600}, {0, 750}}));
    EXPECT_EQ(font.lfHeight, 150);
    // A font height of its own holds while the lines fit.
    memoLines(QStringLiteral("<LC>3</LC><FH>120</FH>"), QStringLiteral("a"), &font);
    EXPECT_EQ(font.lfHeight, 120);
    // Turned, every line starts where the turn about the box's corner puts it.
    const std::vector<QPoint> turned = memoLines(QStringLiteral("<LC>3</LC><AE>900</AE>"), QStringLiteral("a\nb"), &font);
    // The size is asserted before the second line is indexed. Unturned, that line would be at (0,
    // 300 + 7); a quarter turn makes this (307, 0). The helper has taken 7 off y as for upright
    // text, so the check puts it back.
    ASSERT_EQ(turned.size(), 2u);
    EXPECT_EQ(font.lfEscapement, 900);
    // The second line 300 along, its ascent lift turned with it.
    EXPECT_EQ(turned[1] + QPoint(0, 7), QPoint(307, 0));
}

TEST(Afi2MemoLayout, DecimalAlignmentTakesTheMarginForAWideWholePart)
{
    // A whole part of 800 units in a box of 1000 with the margin 300: the
    // margin gives 100 to it and the decimal part still fits beside it.
    const QString text = QString(79, u'1') + QStringLiteral(",56");
    // The comma counts with the whole part, so 79 digits and the comma take 800. Only 1000 - 300 =
    // 700 lie left of the margin, so 100 is taken from it and the text starts at 0; the 200 left
    // over hold "56", which needs 20. In the second case "12," takes 30 and starts at 670 with the
    // margin untouched.
    EXPECT_EQ(memoLines(QStringLiteral("<AL>Decimal</AL><MGR>300</MGR>"), text), (std::vector<QPoint>{{0, 0}}));
    EXPECT_EQ(memoLines(QStringLiteral("<AL>Decimal</AL><MGR>300</MGR>"), QStringLiteral("12,50")),
              (std::vector<QPoint>{{1000 - 300 - 30, 0}}));
}

TEST(Afi2MemoLayout, TypedTextIsCutToTheLimits)
{
    struct Case {
        int maxChars, maxLines;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means no limit. The characters of a line break count too: four characters of
    // "ab\r\ncd" are "ab\r\n". In the last case the text is just 10 long, so the line limit alone
    // cuts it, before the break that would open a third line.
    const Case cases[] = {
        {0, 0, "abc\r\ndef", "abc\r\ndef"}, {5, 0, "abcdefgh", "abcde"},      {0, 1, "abc\r\ndef", "abc"},
        {4, 2, "ab\r\ncd\r\nef", "ab\r\n"}, {10, 2, "ab\r\ncd\r\nef", "ab\r\ncd"},
    };
    TAFI2MemoElement memo;
    for (const Case& c : cases) {
        memo.MaxChars = c.maxChars;
        memo.MaxLines = c.maxLines;
        EXPECT_EQ(memo.CutToLimits(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    }
    memo.MaxLines = 2;
    // The argument is the number of lines already there: with a limit of 2, one line may be broken
    // but two may not.
    EXPECT_TRUE(memo.AcceptsLineBreak(1));
    EXPECT_FALSE(memo.AcceptsLineBreak(2));
    memo.MaxLines = 0;
    EXPECT_TRUE(memo.AcceptsLineBreak(40));
}

TEST_F(TreeOps, ABitmapWithoutBytesShowsThePictureItsIDBMPNames)
{
    // The size 2x2 comes from the picture of element 13, while the corners are those of element 14
    // itself.
    EXPECT_EQ(drawn(*element(14)), QStringList{QStringLiteral("image 2x2 (2000,2000) (2100,2000) (2100,2100) (2000,2100)")});
    // Naming itself or nothing draws nothing.
    auto* own = dynamic_cast<TAFI2Bitmap*>(element(14));
    own->IB = 14;
    EXPECT_TRUE(drawn(*own).isEmpty());
}

TEST_F(TreeOps, ReportedValuesReadBackIntoANewElement)
{
    for (int id : kShapes) {
        SCOPED_TRACE(id);
        TAFI2GraphicElement* e = element(id);
        // Goes from the element's class to its key name and from there to a new, empty element, so
        // each class tested has to be registered under its key.
        std::unique_ptr<TAFI2Basic> fresh(
            AFI2DesignRegister().CreateByKeyName(AFI2DesignRegister().KeyNameByClass(e->ClassRef())));
        auto* g = dynamic_cast<TAFI2BasicGraph*>(fresh.get());
        ASSERT_TRUE(g);
        QString symbol;
        TVariants values;
        bool isNull = false;
        // Index 0 is the ID, which is set through SetID; the values handed to AddParamValues
        // therefore start at index 1.
        ASSERT_TRUE(e->GetParamValues(0, symbol, values, isNull));
        EXPECT_EQ(symbol, QStringLiteral("ID"));
        EXPECT_EQ(values, TVariants{id});
        g->SetID(id);
        for (int i = 1; e->GetParamValues(i, symbol, values, isNull); ++i)
            EXPECT_TRUE(g->AddParamValues(symbol, values)) << symbol.toStdString();
        EXPECT_EQ(reported(*g), reported(*e));
    }
}

TEST(Afi2PagesAndFiles, ClonePagesShareTheDrawingUpToCloneMax)
{
    struct Case {
        int cloneMax;
        int granted; // of three requests
    };
    // The limit comes from the page's CLX key: 2 grants two of the three requests, -1 sets no
    // limit and 0 allows no clone at all.
    for (const Case c : {Case{2, 2}, Case{-1, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.cloneMax);
        const QString def = QStringLiteral(R"(<root><FDEF SYMBOL="T_1" VERSION="1"><GRAPHICS>
            <PD ID="1"><CLX>%1</CLX><LY ID="2"><S>"dt"</S></LY><PN ID="3"><W>5</W></PN><PL ID="10"><XY>0,0,5,5</XY></PL></PD>
            <PD ID="4"></PD></GRAPHICS></FDEF></root>)")
                                .arg(c.cloneMax);
        TAFI2Formuls set;
        ASSERT_TRUE(set.LoadFromStrings(def));
        TAFI2FormulDefinition* fdef = set.FormulDefinition(0);
        std::vector<int> ids;
        // A refused request returns 0, so ids holds just the clones that were made, oldest first.
        for (int i = 0; i < 3; ++i)
            if (const int id = fdef->ClonePageDefinition(1, 0, true))
                ids.push_back(id);
        EXPECT_EQ(static_cast<int>(ids.size()), c.granted);
        EXPECT_EQ(fdef->FormulDesign()->ClonePageDefCount(1), c.granted);
        EXPECT_EQ(fdef->PageDefCount(), 2 + c.granted);
        if (ids.empty())
            continue;
        // Right after the source, the newest first; the clone draws the source's lines.
        EXPECT_EQ(fdef->FormulDesign()->GetPageDefinition(1)->ID(), ids.back());
        // The oldest clone is compared with its source by recording both whole pages and replaying
        // them under the same active layer.
        TAFI2PageDefinition* clone = fdef->PageDefByID(ids.front());
        auto record = [](TAFI2PageDefinition& p) {
            TAFI2MetaGraphic meta;
            test::TLoggingCanvas measure, out;
            TPaintParams params{&meta, &measure, QString()};
            RecordPage(p, params);
            meta.AddActiveLayer(QStringLiteral("dt"));
            meta.SetCanvas(&out);
            meta.Play();
            return out.log;
        };
        EXPECT_EQ(record(*clone), record(*fdef->PageDefByID(1)));
        // A clone of a clone repeats the real page.
        if (c.cloneMax < 0) {
            // Asked for under the ID 77, the new page gets that ID, and its source is page 1
            // rather than the clone it was requested from.
            const int again = fdef->FormulDesign()->ClonePageDefinition(ids.front(), 77, -1);
            EXPECT_EQ(again, 77);
            EXPECT_EQ(dynamic_cast<TAFI2ClonePageDefinition*>(fdef->PageDefByID(77))->SourcePageDefinition(),
                      fdef->PageDefByID(1));
        }
        // The second call finds no such page any more and reports false.
        EXPECT_TRUE(fdef->DeletePageDefinition(ids.front()));
        EXPECT_FALSE(fdef->DeletePageDefinition(ids.front()));
    }
    // Without any pages there is nothing to clone, and the answer is 0 as for a refusal.
    TAFI2FormulDefinition none;
    EXPECT_EQ(none.ClonePageDefinition(1, 0, false), 0);
}

TEST(Afi2PagesAndFiles, RegisteredFilesBySymbolAndByBareName)
{
    TAFI2RegisteredFormulFiles& files = TAFI2RegisteredFormulFiles::Instance();
    // The registry is one instance shared by the whole process, so it is emptied before and after
    // the test to keep entries from leaking between tests.
    files.Clear();
    EXPECT_EQ(files.Add(QStringLiteral("/opt/forms/PIT37_20.AFI2"), QStringLiteral("PIT37_20"), TAFI2FileType::aft_AFI2XML,
                        QStringLiteral("FORMUL3")),
              0);
    EXPECT_EQ(files.Add(QStringLiteral("/other/x.AFI2"), QStringLiteral("pit37_20"), TAFI2FileType::aft_AFI2XML,
                        QStringLiteral("formul3")),
              0);
    // The second Add differs in case alone and gets index 0 again: the entry already there stays,
    // together with its first path.
    EXPECT_EQ(files.Count(), 1);
    EXPECT_EQ(files.GetFileName(QStringLiteral("Pit37_20"), QStringLiteral("FORMUL3")),
              QStringLiteral("/opt/forms/PIT37_20.AFI2"));
    EXPECT_TRUE(files.GetFileName(QStringLiteral("PIT37_20"), QStringLiteral("2")).isEmpty());
    // The lookup uses the bare file name, ignoring case, and accepts a backslash as separator, so
    // the folder need not match the registered one.
    const TAFI2RegisteredFormulFilesRecord* r = files.GetItemByFileName(QStringLiteral("C:\\x\\pit37_20.afi2"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->FormulSymbol, QStringLiteral("PIT37_20"));
    EXPECT_FALSE(files.GetItemByFileName(QStringLiteral("PIT36_20.AFI2")));
    files.Clear();
}

TEST(Afi2Recording, DrawTextRecordsShiftAndReplayLineByLine)
{
    // The shift moves the first rectangle to x 100 up to 200. Right-aligned, "ab" (20 wide) starts
    // at 180 and "cde" at 170. The single "x" is centred: 100 + (100 - 10) / 2 = 145 across and
    // 500 + (300 - 100) / 2 = 600 down.
    TAFI2MetaGraphic meta;
    meta.SetDXY(QPoint(100, 0));
    meta.DrawText(QStringLiteral("ab\r\ncde"), QRect(0, 0, 100, 400), DT_RIGHT);
    meta.DrawText(QStringLiteral("x"), QRect(0, 500, 100, 300), DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    test::TLoggingCanvas out;
    meta.SetCanvas(&out);
    meta.Play();
    // Lines 100 high (the fake extent), right-aligned in the rectangle moved by 100.
    EXPECT_EQ(out.log, (QStringList{QStringLiteral("text 180,0 \"ab\" []"), QStringLiteral("text 170,100 \"cde\" []"),
                                    QStringLiteral("text 145,600 \"x\" []")}));
    // With DT_CALCRECT the rectangle keeps its top-left corner and takes the size of the text: the
    // longest line "cdef" gives 40, two lines give 200, which is also the return value.
    QRect r(10, 10, 0, 0);
    EXPECT_EQ(out.DrawText(QStringLiteral("ab\ncdef"), r, DT_CALCRECT), 200);
    EXPECT_EQ(r, QRect(10, 10, 40, 200));
}

} // namespace
} // namespace orv::afi2
