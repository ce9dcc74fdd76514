/*
 * Loads small form definitions from XML text and checks what their page elements draw. RecordPage
 * lays a page out into a metagraphic, measuring text on one canvas, and Play then sends the record
 * to a second canvas whose log is compared line by line. The active layers and the output canvas
 * have to be set before Play. Field values come from the DOCDATA whose ID is given in the paint
 * parameters. The layout tests with a real font skip the recording and call Transform on an
 * element directly.
 */
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"

#include "fakecanvas.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

// Layer, pen, brush and font entries act as running state: each holds for the elements after it
// until another of its kind replaces it. So rectangle 10 is on layer bg, and everything after LY 5
// on dt. The field K_1 is tied to cell label 12 by its GID, which is how the value 42 of the data
// gets into the cells.
const char* kSet = R"(<root>
 <FDEF SYMBOL="T_1" VERSION="FORMUL3">
  <GRAPHICS>
   <PEN ID="1"><W>10</W></PEN>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R>
    <LY ID="2"><S>"bg"</S></LY>
    <PN ID="3"><C>0</C><W>20</W><S>Solid</S></PN>
    <BR ID="4"><C>#E0E0E0</C></BR>
    <RC ID="10"><R>0,0,1000,500</R></RC>
    <LY ID="5"><S>"dt"</S></LY>
    <FN ID="6"><N>"Arial CE"</N></FN>
    <LL ID="11"><R>0,0,399,99</R><TX>"a, b"</TX></LL>
    <CL ID="12"><XY>100,200,0,1000,100,1000,200,1000</XY><AL>Right</AL></CL>
    <LL ID="13"><R>0,2000,99,2099</R><TX>"X"</TX><HF>"X"</HF></LL>
    <PN ID="3"/>
    <PL ID="14"><XY>0,0,10,10</XY><A>4</A></PL>
   </PAGEDEF>
   <FIELDSDEF><SF ID="20" S="K_1"><GID>12</GID></SF></FIELDSDEF>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_1"</FDS><FDV>"FORMUL3"</FDV><S S="K_1"><VV>"42"</VV></S></DOCDATA>
</root>)";

TEST(Afi2Elements, LoadsAttributesAndRecordsAPage)
{
    TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kSet)));
    TAFI2FormulDesign* design = set.FormulDefinition(0)->FormulDesign();
    // The pen before the first page is misplaced and not current.
    EXPECT_EQ(design->ErrorsList(), QStringList{QStringLiteral("Niewłaściwe miejsce elementu PEN.")});
    TAFI2PageDefinition* page = design->PageDefByID(1);
    // Only the five shapes and labels count as elements; the LY, PN, BR and FN entries between
    // them are attached to elements as attributes instead.
    ASSERT_EQ(page->Elements.size(), 5u);
    // The rectangle takes all three attributes current at its place: layer, pen and brush. No font
    // has been named yet.
    auto* rect = dynamic_cast<TAFI2Rectangle*>(page->Elements[0]);
    EXPECT_EQ(rect->AttributeCount(), 3);
    auto* label = dynamic_cast<TAFI2LabelElement*>(page->Elements[1]);
    EXPECT_EQ(label->Text(), QStringLiteral("a, b"));
    // The font is written as "Arial CE" in the definition; the suffix is gone once it is loaded.
    EXPECT_EQ(label->AttributeByClass<TAFI2Font>()->FontName, QStringLiteral("Arial"));
    EXPECT_EQ(label->AttributeCount(), 2); // layer and font; pens and brushes are refused
    // Label 13 has an HF value and reports itself hidden, so its X is missing from the expected
    // log below.
    EXPECT_TRUE(dynamic_cast<TAFI2LabelElement*>(page->Elements[2 + 1])->Hidden());
    // The polyline keeps the current pen (the empty PEN 3 names it again).
    auto* line = dynamic_cast<TAFI2PolyLine*>(page->Elements[4]);
    EXPECT_EQ(line->AttributeByClass<TAFI2Pen>()->Width, 20);
    EXPECT_EQ(line->AttributeByClass<TAFI2Brush>(), nullptr);

    TAFI2MetaGraphic meta;
    test::TLoggingCanvas measure;
    TPaintParams params{&meta, &measure, QStringLiteral("D")};
    RecordPage(*page, params);

    test::TLoggingCanvas out;
    // Only dt is shown. The rectangle on bg leaves no drawing in the log, though its pen and brush
    // are still set on the canvas. The polyline uses that same pen, and no second pen entry comes
    // before it.
    meta.AddActiveLayer(QStringLiteral("dt"));
    meta.SetCanvas(&out);
    meta.Play();
    // The label's box runs from 0 to 399, so it is 400 wide, and its text is 10 + 10 + 8 + 10 = 38
    // wide, which leaves 362. In the cell label, two characters in three cells of 100 leave the
    // first cell empty: 4 is drawn near the middle of the second cell, at 146, and 2 near that of
    // the third, at 246.
    const QStringList expected{
        QStringLiteral("pen 0 20"), QStringLiteral("brush 0 ffe0e0e0"), QStringLiteral("textcolor ff000000"),
        // 362 units to spread: 120 to each of the first three, the last two one each.
        QStringLiteral("font Arial 100"), QStringLiteral("text 0,-7 \"a, b\" [131,131,128,10,0]"),
        // The cell label shows the bound value right-aligned in its three cells.
        QStringLiteral("font Arial 200"), QStringLiteral("text 146,993 \"4\" []"),
        QStringLiteral("text 246,993 \"2\" []"), QStringLiteral("polyline (0,0) (10,10)")};
    EXPECT_EQ(out.log.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

} // namespace
} // namespace orv::afi2

namespace orv::afi2 {
namespace {

// The value "01" of K_6 holds one mark for each of its squares 71 and 72, in that order. Square 71
// leads to draw element 60 and gets 0, square 72 leads to 61 and gets 1. Each element's VF asks
// for "1", so 60 is skipped and 61 drawn, while 62 has no VF and depends on no value.
TEST(Afi2Elements, ADrawElementPlacesItsFigureWhileItsSquareIsChecked)
{
    const char* text = R"(<root><FDEF SYMBOL="T_2" VERSION="FORMUL3"><GRAPHICS>
      <FIGUREDEF ID="50"><LY ID="51"><S>"dt"</S></LY><PN ID="52"><W>30</W></PN>
        <PL ID="53"><XY>0,0,1000,1000</XY></PL></FIGUREDEF>
      <PAGEDEF ID="1">
        <DW ID="60"><E>50</E><RC>0,0,100,100</RC><VF>"1"</VF></DW>
        <DW ID="61"><E>50</E><RC>200,0,300,100</RC><VF>"1"</VF></DW>
        <DW ID="62"><E>50</E><RC>400,0,500,100</RC></DW>
      </PAGEDEF>
      <FIELDSDEF><BIF ID="70" S="K_6"><BI>71,72</BI></BIF>
        <BF ID="71" S="K_6_1"><GID>60</GID><G>1</G><BI>70</BI></BF>
        <BF ID="72" S="K_6_2"><GID>61</GID><G>1</G><BI>70</BI></BF></FIELDSDEF>
      </GRAPHICS></FDEF>
      <DOCDATA ID="D"><FDS>"T_2"</FDS><FDV>"FORMUL3"</FDV><B S="K_6"><V>"01"</V></B></DOCDATA></root>)";
    TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(text)));
    TAFI2FormulDesign* design = set.FormulDefinition(0)->FormulDesign();
    EXPECT_EQ(design->ErrorsList(), QStringList());
    TAFI2MetaGraphic meta;
    test::TLoggingCanvas measure, out;
    TPaintParams params{&meta, &measure, QStringLiteral("D")};
    RecordPage(*design->PageDefByID(1), params);
    meta.AddActiveLayer(QStringLiteral("dt"));
    meta.SetCanvas(&out);
    meta.Play();
    // The first square is not checked; a draw element without a filter always draws.
    EXPECT_EQ(out.log, (QStringList{QStringLiteral("pen 0 30"), QStringLiteral("polyline (200,0) (300,100)"),
                                    QStringLiteral("polyline (400,0) (500,100)")}));
}

} // namespace
} // namespace orv::afi2

namespace orv::afi2 {
namespace {

// The figure is drawn only when the whole value equals the VF "01"; "10" and an empty value draw
// nothing. Its line at half height, y 500 of 1000, falls at 250 in a box from 200 to 300. No layer
// is activated here and the figure names none, and the stroke is played all the same. The data
// also finds its definition by symbol alone, as neither gives a version.
TEST(Afi2Elements, AStruckWordGetsItsStrokeWhileItsBoxsFirstMarkIsSet)
{
    for (const char* value : {"01", "10", ""}) {
        const QString text = QStringLiteral(R"(<root><FDEF SYMBOL="T_3"><GRAPHICS>
          <FIGUREDEF ID="50"><PL ID="53"><XY>0,500,1000,500</XY></PL></FIGUREDEF>
          <PAGEDEF ID="1"><DW ID="60"><E>50</E><RC>100,200,300,300</RC><VF>"01"</VF></DW></PAGEDEF>
          <FIELDSDEF><SF ID="70" S="201"><GID>60</GID></SF></FIELDSDEF>
          </GRAPHICS></FDEF>
          <DOCDATA ID="D"><FDS>"T_3"</FDS><S S="201"><VV>"%1"</VV></S></DOCDATA></root>)").arg(QString::fromLatin1(value));
        TAFI2Formuls set;
        ASSERT_TRUE(set.LoadFromStrings(text));
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure, out;
        TPaintParams params{&meta, &measure, QStringLiteral("D")};
        RecordPage(*set.FormulDefinition(0)->FormulDesign()->PageDefByID(1), params);
        meta.SetCanvas(&out);
        meta.Play();
        const QStringList struck{QStringLiteral("polyline (100,250) (300,250)")};
        EXPECT_EQ(out.log, QString::fromLatin1(value) == u"01" ? struck : QStringList()) << value;
    }
}

} // namespace
} // namespace orv::afi2

namespace orv::afi2 {
namespace {

// Text elements of one page laid out with a real font (Liberation Sans).
struct RealPage {
    // Kept beside the page because the page and its elements are reached through the set; use them
    // only while this struct lives.
    TAFI2Formuls set;
    TAFI2PageDefinition* page = nullptr;
    explicit RealPage(const QString& elements)
    {
        const QString text = QStringLiteral("<root><FDEF SYMBOL=\"T_4\"><GRAPHICS><PAGEDEF ID=\"1\">"
                                            "<FN ID=\"2\"><N>\"Arial\"</N></FN>%1</PAGEDEF></GRAPHICS></FDEF></root>")
                                 .arg(elements);
        // A constructor can't use ASSERT, which returns from its function, so a failed load is
        // only reported and the next line still runs.
        EXPECT_TRUE(set.LoadFromStrings(text));
        page = set.FormulDefinition(0)->FormulDesign()->PageDefByID(1);
    }
    // Elements are numbered in the order of the text, without the font before them. The result is
    // null when the element is of another kind; the index is not checked.
    template <class T>
    T* element(int i) const
    {
        return dynamic_cast<T*>(page->Elements[static_cast<size_t>(i)]);
    }
};

TEST(Afi2TextLayout, ALabelSpansItsBoxWithARealFont)
{
    // The first box is 3000 wide, far more than its six characters need; the second has only 200
    // for fifteen, so its text must be squeezed.
    RealPage p(QStringLiteral("<LL ID=\"5\"><R>0,0,2999,399</R><TX>\"PIT-37\"</TX></LL>"
                              "<LL ID=\"6\"><R>0,0,199,399</R><TX>\"ZEZNANIE ROCZNE\"</TX></LL>"));
    TAFI2CustomCanvas canvas(nullptr, 300, 300);
    for (int i = 0; i < 2; ++i) {
        auto* label = p.element<TAFI2LabelElement>(i);
        // The pitches are worked out by Transform, so it has to run first. They hold one entry
        // more than the text has characters, and the sum below leaves that last one out.
        ASSERT_TRUE(label->Transform(canvas));
        const TIntegerDynArray& pitch = label->ArrayPitch();
        ASSERT_EQ(pitch.size(), size_t(label->Text().size()) + 1);
        int sum = 0;
        for (size_t k = 0; k + 1 < pitch.size(); ++k)
            sum += pitch[k];
        // Wider or narrower than the text, the advances add up to the box.
        EXPECT_EQ(sum, label->XY()[1].x() - label->XY()[0].x() + 1) << i;
    }
}

TEST(Afi2TextLayout, CellLabelsSqueezeInOneRowAndCutOverTwo)
{
    // XY starts with the width and height of a cell, then gives the corner of each cell. The first
    // label has three cells in one row, the second two rows of two, at y 0 and 400.
    RealPage p(QStringLiteral("<CL ID=\"5\"><XY>100,300,0,0,100,0,200,0</XY></CL>"
                              "<CL ID=\"6\"><XY>100,300,0,0,100,0,0,400,100,400</XY><AL>Right</AL></CL>"));
    TAFI2CustomCanvas canvas(nullptr, 300, 300);
    auto* row = p.element<TAFI2CellLabelElement>(0);
    // Six characters are too many for both labels. In a single row they can move closer together,
    // so none is lost; over two rows each keeps a cell of its own and the surplus is cut.
    row->SetText(QStringLiteral("123456"));
    ASSERT_TRUE(row->Transform(canvas));
    EXPECT_FALSE(row->Truncate);
    ASSERT_EQ(row->CharPositions().size(), 6u); // all six squeezed into three cells' width
    EXPECT_LT(row->CharPositions()[5].XY.x(), 300);
    auto* two = p.element<TAFI2CellLabelElement>(1);
    two->SetText(QStringLiteral("123456"));
    ASSERT_TRUE(two->Transform(canvas));
    EXPECT_TRUE(two->Truncate);
    // Four cells take four characters. Right alignment drops them from the front, so "123456" is
    // left as 3 and 4 above 5 and 6.
    ASSERT_EQ(two->CharPositions().size(), 4u);
    // Right-aligned and cut: the last four characters, the second row under the first.
    EXPECT_EQ(two->CharPositions()[0].ch, QChar(u'3'));
    EXPECT_EQ(two->CharPositions()[3].ch, QChar(u'6'));
    EXPECT_GE(two->CharPositions()[3].XY.y(), 400);
}

} // namespace
} // namespace orv::afi2

namespace orv::afi2 {
namespace {

TEST(Afi2Elements, TheOtherShapesRecordTheirOwnDrawings)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    {
        QBuffer buf(&bmp);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buf, "BMP"));
    }
    // FD and PD do here what FIGUREDEF and PAGEDEF do above. The PC of the polypolygon splits its
    // six points into two triangles, S set to FILL tells the filled bezier from the open one, and
    // the bitmap travels as the hex digits of a BMP file.
    const QString text = QStringLiteral(R"(<root><FDEF SYMBOL="T_1" VERSION="1"><GRAPHICS>
   <FD ID="50"><LY ID="2"><S>"dt"</S></LY><PL ID="51"><XY>0,0,10,0</XY></PL></FD>
   <PD ID="1"><R>0,0,21000,29700</R>
    <LY ID="3"><S>"dt"</S></LY>
    <PPG ID="10"><XY>0,0,10,0,10,10,20,20,30,20,30,30</XY><PC>3,3</PC></PPG>
    <PB ID="11"><XY>0,0,1,1,2,1,3,0</XY><S>FILL</S></PB>
    <PB ID="12"><XY>0,0,1,1,2,1,3,0</XY></PB>
    <RR ID="13"><R>100,100,200,150</R><RA>10,20</RA></RR>
    <BM ID="14"><XY>0,0,300,200</XY><B>"%1"</B></BM>
    <RT ID="15"><E>50</E><XY>0,100,0,200</XY></RT>
    <RT ID="16"><E>99</E><XY>0,100</XY></RT>
   </PD></GRAPHICS></FDEF></root>)")
                             .arg(QString::fromLatin1(bmp.toHex()));
    TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(text));
    TAFI2FormulDesign* design = set.FormulDefinition(0)->FormulDesign();
    EXPECT_TRUE(design->ErrorsList().isEmpty()) << design->ErrorsList().join(u'|').toStdString();
    TAFI2PageDefinition* page = design->PageDefByID(1);
    // The second repeat counts too, although its figure 99 does not exist: it loads without an
    // error and simply draws nothing.
    ASSERT_EQ(page->Elements.size(), 7u);
    // The figure spans (0,0) to (10,0). Shifted by (0,100) and (0,200), its copies together cover
    // (0,100) to (10,200).
    EXPECT_EQ(dynamic_cast<TAFI2Repeat*>(page->Elements[5])->GetRect(), QRect(QPoint(0, 100), QPoint(10, 200)));

    TAFI2MetaGraphic meta;
    test::TLoggingCanvas measure;
    TPaintParams params{&meta, &measure, QString()};
    RecordPage(*page, params);
    test::TLoggingCanvas out;
    meta.AddActiveLayer(QStringLiteral("dt"));
    meta.SetCanvas(&out);
    meta.Play();
    // Pen and brush entries are left out, so that only the shapes and their order are compared.
    QStringList drawn;
    for (const QString& l : out.log)
        if (!l.startsWith(u"pen") && !l.startsWith(u"brush") && !l.startsWith(u"extpen"))
            drawn << l;
    const QStringList expected{
        QStringLiteral("polypolygon (0,0) (10,0) (10,10) (20,20) (30,20) (30,30) [3,3]"),
        QStringLiteral("bezier filled (0,0) (1,1) (2,1) (3,0)"),
        QStringLiteral("bezier (0,0) (1,1) (2,1) (3,0)"),
        QStringLiteral("roundrect (100,100) (200,150) r10,20"),
        QStringLiteral("image 3x2 (0,0) (300,0) (300,200) (0,200)"),
        // The figure at each offset; an ID naming nothing paints nothing.
        QStringLiteral("polyline (0,100) (10,100)"),
        QStringLiteral("polyline (0,200) (10,200)"),
    };
    EXPECT_EQ(drawn.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

} // namespace
} // namespace orv::afi2

namespace orv::afi2 {
namespace {

// Memo lines with the fake metrics: characters 10 wide, blanks 8.
TEST(Afi2TextLayout, MemoMarginsAndDecimalAlignment)
{
    struct Case {
        const char* keys; // after the box and the text
        const char* text;
        // The x at which each line's text starts, one entry for each line drawn.
        QList<int> lefts;
    };
    // The box is 1000 wide. "1 234," takes 58, so with a right margin of 300 it starts at 642 and
    // the decimals 56 reach into the margin. For "1,2345" the decimals need 40, more than the
    // margin of 10, so 40 is used and the text starts at 940. The centred text overruns the 600
    // between its margins by 100, so each gives up 50 and it starts at 150. The alignment may be
    // given by name, in either case, or as 4.
    const Case cases[] = {
        // The separator ends at the right margin, whatever the number's length.
        {"<AL>Decimal</AL><MGR>300</MGR>", "1 234,56", {1000 - 300 - 58}},
        {"<AL>decimal</AL><MGR>300</MGR>", "0,00", {1000 - 300 - 20}},
        // A decimal part wider than the margin widens it.
        {"<AL>4</AL><MGR>10</MGR>", "1,2345", {1000 - 40 - 20}},
        // A whole number ends at the margin; two lines go right-aligned.
        {"<AL>4</AL><MGR>300</MGR>", "1 234", {1000 - 300 - 48}},
        {"<AL>4</AL><MGR>300</MGR>", "1,5\n2,5", {1000 - 300 - 30, 1000 - 300 - 30}},
        // Float margins give way to a wide centred text, half on each side.
        {"<AL>Center</AL><MGL>200</MGL><MGR>200</MGR>", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {150}},
        // A fixed margin holds.
        {"<MGL>100</MGL><MGLT>1</MGLT>", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {100}},
        {"<MGL>100</MGL><MGLT>MarginFloat</MGLT>", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {0}},
        {"<AL>Right</AL><MGR>100</MGR>", "ab", {1000 - 100 - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        QString text = QString::fromUtf8(c.text);
        // The line break goes in as an XML character reference, which loading turns back into a
        // break, so the memo has two lines.
        text.replace(u'\n', QStringLiteral("&#10;"));
        // Both values go in through one arg call, so a percent sign in the first could not be
        // taken for the place of the second.
        const QString def = QStringLiteral(R"(<root><FDEF SYMBOL="T_1" VERSION="1"><GRAPHICS><PD ID="1">
            <LY ID="2"><S>"dt"</S></LY><FN ID="3"><N>"Arial"</N></FN>
            <ML ID="10"><R>0,0,999,299</R><FH>100</FH><TX>"%1"</TX>%2</ML></PD></GRAPHICS></FDEF></root>)")
                                .arg(text, QString::fromUtf8(c.keys));
        TAFI2Formuls set;
        ASSERT_TRUE(set.LoadFromStrings(def));
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure;
        TPaintParams params{&meta, &measure, QString()};
        RecordPage(*set.FormulDefinition(0)->FormulDesign()->PageDefByID(1), params);
        test::TLoggingCanvas out;
        meta.AddActiveLayer(QStringLiteral("dt"));
        meta.SetCanvas(&out);
        meta.Play();
        QList<int> lefts;
        // An entry reads "text x,y ...", so the second word up to its comma is x. Commas in the
        // drawn text come later and do no harm.
        for (const QString& l : out.log)
            if (l.startsWith(u"text "))
                lefts << l.section(u' ', 1, 1).section(u',', 0, 0).toInt();
        EXPECT_EQ(lefts, c.lefts);
    }
}

TEST(Afi2TextLayout, DecimalPartOfATextTable)
{
    struct Case {
        const char* text;
        bool has;
        const char* integer;
        const char* decimal;
    };
    // The separator stays with the integer part, and the decimal part may be empty, as in "12,".
    // What stands before the separator is not checked, so "ab,12" is split too, but "1,5 x" is
    // refused for what follows it.
    const Case cases[] = {
        {"1 234,56", true, "1 234,", "56"}, {"12,", true, "12,", ""},  {"1234", false, "", ""},
        {"ab,12", true, "ab,", "12"},        {"1  2,5", true, "1  2,", "5"}, {"1,5 x", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        QString i, d;
        EXPECT_EQ(TAFI2MemoElement::DecimalPart(QString::fromUtf8(c.text), u',', i, d), c.has) << c.text;
        // The parts are compared only after a successful split; the empty strings in the other
        // rows are mere fillers.
        if (c.has) {
            EXPECT_EQ(i, QString::fromUtf8(c.integer)) << c.text;
            EXPECT_EQ(d, QString::fromUtf8(c.decimal)) << c.text;
        }
    }
}

} // namespace
} // namespace orv::afi2
