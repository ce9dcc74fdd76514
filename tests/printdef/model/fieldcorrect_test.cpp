/*
 * Tests how a named set of field corrections moves and stretches the elements that show a field,
 * and how field rectangles react to the mouse. A definition is loaded from XML,
 * MakeCorrectPositions turns one set into a position and scale for each affected element, and
 * RecordPage writes the page into a meta graphic with those applied. Playing the meta graphic onto
 * a logging canvas gives text lines that the tests compare. Other tests cover storing the sets as
 * XML, sharing them through a global list, and adding temporary rectangles to a page.
 */
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"

#include "../fakecanvas.h"

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

// One field shown by three cells side by side, from (1000, 2000) to
// (3999, 2499) edges inclusive, and by a label over the first cell; and a
// field rectangle.
const char* kCorrected = R"(<root>
 <FDEF SYMBOL="T_1" VERSION="3">
  <GRAPHICS>
   <PAGEDEF ID="1"><R>0,0,21000,29700</R>
    <LY ID="2"><S>"dt"</S></LY>
    <FN ID="6"><N>"Arial"</N></FN>
    <CL ID="30"><XY>1000,500,1000,2000,2000,2000,3000,2000</XY></CL>
    <LL ID="31"><R>1000,2000,1999,2499</R></LL>
    <FRC ID="40"><R>3040,700,3510,1000</R><FS>"K_2"</FS></FRC>
   </PAGEDEF>
   <FIELDSDEF><SF ID="20" S="K_1"><GID>30,31</GID></SF><SF ID="21" S="K_2"><GID>40</GID></SF></FIELDSDEF>
   <FSC ID="MOVE" T="Papier A"><FC S="K_1"><XY>1100,2100,4099,2599</XY></FC><FC S="K_1"><XY>1,1,2,2</XY></FC></FSC>
   <FSC T="Papier szeroki"><FC SYMBOL="K_1"><XY>1100,2100,5599,2599</XY></FC></FSC>
   <FSC ID="FLAT"><FC S="K_1"><XY>1100,2100,1099,2599</XY></FC></FSC>
   <FSC ID="BAD"><FC S="K_1"><XY>1,2,3,4</XY></FC><PAGEDEF/><ZZ><Q>1</Q></ZZ></FSC>
  </GRAPHICS>
 </FDEF>
 <DOCDATA ID="D"><FDS>"T_1"</FDS><FDV>"3"</FDV><S S="K_1"><VV>"123"</VV></S></DOCDATA>
</root>)";

// Loads the sample definition afresh for each test, so a test may add elements or temporary texts
// without touching the next one.
class FieldCorrections : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(kCorrected)));
        // The design is reached through the set and is not deleted here, so it is used only while
        // the set lives.
        design = set.FormulDefinition(0)->FormulDesign();
        ASSERT_TRUE(design);
    }
    // The texts the page records for document D, under the set given.
    QStringList texts(const QString& setID)
    {
        // An empty set ID gives empty corrections, which makes the uncorrected page the baseline
        // of the comparison.
        const TCorrectPositions corrections = MakeCorrectPositions(*design, setID);
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure;
        // Recording takes two canvases' worth of roles: meta receives the drawing, while measure
        // is a separate logging canvas whose log is ignored. Only what Play sends to out is
        // examined.
        TPaintParams params{&meta, &measure, QStringLiteral("D"), &corrections};
        RecordPage(*design->PageDefByID(1), params);
        test::TLoggingCanvas out;
        // The layer name has to match the one in the definition's LY element, and it is activated
        // before playing.
        meta.AddActiveLayer(QStringLiteral("dt"));
        meta.SetCanvas(&out);
        meta.Play();
        QStringList t;
        // A text line starts with its position, so the part up to the first comma is the left edge
        // that the callers parse.
        for (const QString& l : out.log)
            if (l.startsWith(u"text "))
                t << l.section(u' ', 1, 2);
        return t;
    }
    TAFI2Formuls set;
    TAFI2FormulDesign* design = nullptr;
};

TEST_F(FieldCorrections, SetsLoadWithTheirIDsAndKeepRepeatedSymbols)
{
    // All four FSC elements load, including FLAT and BAD, whose contents are unusable or partly
    // misplaced.
    EXPECT_EQ(design->FieldsCorrectCount(), 4);
    // This set has a title but no ID, so its ID is the title with the blank replaced by an
    // underscore.
    EXPECT_TRUE(design->FieldsCorrectByID(QStringLiteral("Papier_szeroki")));
    TAFI2CustomFieldsCorrect* move = design->FieldsCorrectByID(QStringLiteral("MOVE"));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Title, QStringLiteral("Papier A"));
    EXPECT_EQ(move->FormulSymbol(), QStringLiteral("T_1"));
    ASSERT_EQ(move->Count(), 2); // loading does not drop the repeated symbol
    // With a repeated symbol the first correction wins: left is 1100, not the 1 of the second.
    EXPECT_EQ(move->FieldCorrectByFieldSymbol(QStringLiteral("K_1"))->RectNew.left(), 1100);
    // Adding does.
    auto* again = new TAFI2FieldCorrect;
    again->FieldSymbol = QStringLiteral("K_1");
    // A refused Add returns -1 and does not take the object, so the caller still owns it and
    // deletes it below.
    EXPECT_EQ(move->Add(again), -1);
    EXPECT_EQ(move->Add(nullptr), -1);
    delete again;
    EXPECT_EQ(move->Count(), 2);
    // Misplaced and unknown children inside a set are reported in the design's error list; the set
    // itself is kept.
    EXPECT_TRUE(design->ErrorsList().contains(QStringLiteral("Niewłaściwe miejsce elementu PAGEDEF.")));
    EXPECT_TRUE(design->ErrorsList().contains(QStringLiteral("Nieznany element ZZ.")));
}

// The scale is the new size divided by the size of the box around all of the field's elements,
// edges inclusive. That box is 3000 wide (1000 to 3999) and 500 high. MOVE gives 1100 to 4099,
// again 3000, so the scale is 1; the wide set gives 1100 to 5599, which is 4500, so 1.5.
TEST_F(FieldCorrections, EveryCellOfAFieldMovesAndStretchesTogether)
{
    struct Case {
        const char* set;
        double sw, sh;
        QStringList texts;
    };
    const Case cases[] = {
        // No set: the cells where the definition puts them.
        {"", 1, 1, {}},
        // The same size: moved only, by (100, 100).
        {"MOVE", 1, 1, {}},
        // Half as wide again: from the origin, stretched, placed at (1100, 2100).
        {"Papier_szeroki", 1.5, 1, {}},
    };
    // Collects four left edges per case in the order of the cases: 0 to 3 without a set, 4 to 7
    // moved, 8 to 11 stretched.
    QList<int> lefts;
    for (const Case& c : cases) {
        const TCorrectPositions cp = MakeCorrectPositions(*design, QString::fromLatin1(c.set));
        if (*c.set == 0) {
            EXPECT_TRUE(cp.IsEmpty());
        } else {
            // Only the cells and the label belong to K_1, so the rectangle of K_2 gets no entry.
            // Both entries share one origin and one scale, which keeps the label aligned with the
            // cells.
            ASSERT_EQ(cp.Count(), 2) << c.set;
            for (int id : {30, 31}) {
                const TCorrectPositionElement* e = cp.ForElement(id);
                ASSERT_TRUE(e) << c.set << id;
                EXPECT_DOUBLE_EQ(e->ScaleWidth, c.sw) << c.set;
                EXPECT_DOUBLE_EQ(e->ScaleHeight, c.sh) << c.set;
                EXPECT_EQ(e->OrgPosition, QPoint(1000, 2000));
                EXPECT_EQ(e->NewPosition, QPoint(1100, 2100));
            }
        }
        const QStringList t = texts(QString::fromLatin1(c.set));
        ASSERT_EQ(t.size(), 4) << c.set; // three cells, then the label
        for (const QString& s : t)
            lefts << s.section(u',', 0, 0).toInt();
    }
    // Each cell centres its digit; the corrected cells keep that arrangement.
    ASSERT_EQ(lefts.size(), 12);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lefts[4 + i] - lefts[i], 100) << i;
    for (int i = 0; i < 3; ++i) {
        // A cell 1000 wide becomes 1500 wide, so the cells start at 1100, 2600 and 4100. The digit
        // is checked by range, since its exact place depends on the measured text width.
        const int cellLeft = 1100 + i * 1500;
        EXPECT_GT(lefts[8 + i], cellLeft) << i;
        EXPECT_LT(lefts[8 + i], cellLeft + 1500) << i;
    }
    EXPECT_EQ(lefts[11], 1100); // the label starts where its field now starts
    // The definition itself is unchanged after a corrected paint.
    EXPECT_EQ(dynamic_cast<TAFI2GraphicElement*>(design->GetElementByID(30))->XY().at(2), QPoint(2000, 2000));
}

TEST_F(FieldCorrections, ARectangleWithoutWidthOrAnUnknownSetCorrectsNothing)
{
    // FLAT runs from 1100 to 1099, a width of zero when both edges count, so no scale can be made
    // from it.
    EXPECT_TRUE(MakeCorrectPositions(*design, QStringLiteral("FLAT")).IsEmpty());
    EXPECT_TRUE(MakeCorrectPositions(*design, QStringLiteral("NONE")).IsEmpty());
}

TEST(FieldCorrectSets, WrittenAsTextTheyReadBackTheSame)
{
    TAFI2FieldsCorrect s;
    s.Title = QStringLiteral("Mój \"papier\" <A&B>");
    auto* fc = new TAFI2FieldCorrect;
    fc->FieldSymbol = QStringLiteral("37");
    fc->RectNew.setCoords(5190, 3940, 7760, 4370);
    // Add returns the index of the new correction, and fc stays valid for the comparisons below
    // because the set keeps that same object.
    ASSERT_EQ(s.Add(fc), 0);
    QStringList lines;
    fc->SaveToStrings(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("<FC S=\"37\"><XY>5190,3940,7760,4370</XY></FC>")});
    lines.clear();
    s.SaveToStrings(lines);
    ASSERT_EQ(lines.size(), 3);
    // The set had no ID of its own, so it is written with the one derived from the title. Quotes,
    // angle brackets and ampersands are escaped in both attributes.
    EXPECT_EQ(lines.front(),
              QStringLiteral("<FSC ID=\"Mój_&quot;papier&quot;_&lt;A&amp;B&gt;\" T=\"Mój &quot;papier&quot; &lt;A&amp;B&gt;\">"));
    EXPECT_EQ(lines.back(), QStringLiteral("</FSC>"));

    TAFI2XMLParser parser;
    ASSERT_TRUE(parser.CheckXML(lines.join(u'\n')));
    TAFI2FieldsCorrect back;
    // The text has no enclosing root, so the FSC element is itself the document element and is
    // loaded directly.
    back.LoadFromNode(parser, parser.DocumentElement());
    EXPECT_EQ(back.Title, s.Title);
    EXPECT_EQ(back.ID(), s.ID());
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetFieldCorrect(0)->FieldSymbol, QStringLiteral("37"));
    EXPECT_EQ(back.GetFieldCorrect(0)->RectNew, fc->RectNew);

    // A copy owns copies of the corrections, of their own class.
    TAFI2FieldsCorrect copy;
    back.AssignTo(copy);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.GetFieldCorrect(0), back.GetFieldCorrect(0));
    EXPECT_TRUE(dynamic_cast<TAFI2FieldCorrect*>(copy.GetFieldCorrect(0)));
    EXPECT_EQ(copy.Title, s.Title);
}

// A design lists its own sets first and then the global ones whose form symbol and version match
// its own. The two designs differ only in version, which is enough to hide the set from d2.
TEST(FieldCorrectSets, ADesignSeesTheUsersSetsForItsOwnFormAndVersion)
{
    TAFI2FormulDesign d3, d2;
    d3.FormulSymbol = d2.FormulSymbol = QStringLiteral("S");
    d3.FormulVersion = QStringLiteral("3");
    d2.FormulVersion = QStringLiteral("2");
    auto* own = new TAFI2FieldsCorrect;
    own->SetIDText(QStringLiteral("OWN"));
    own->Design = &d3;
    d3.FieldsCorrects.Add(own);
    auto* user = new TAFI2FieldsCorrect;
    user->SetIDText(QStringLiteral("USER"));
    user->Design = &d3;
    // The list is shared by the whole process. The set points at the local d3, so it has to be
    // taken out before the test ends, or later users of the list would meet a dangling pointer.
    TAFI2FieldsCorrectList& global = GlobalFieldsCorrectList();
    global.Add(user);
    EXPECT_EQ(global.Count(QStringLiteral("S"), QStringLiteral("3")), 1);
    EXPECT_EQ(d3.FieldsCorrectCount(), 2);
    EXPECT_EQ(d3.GetFieldsCorrect(0), own);
    EXPECT_EQ(d3.GetFieldsCorrect(1), user);
    EXPECT_EQ(d3.FieldsCorrectByID(QStringLiteral("USER")), user);
    EXPECT_EQ(d2.FieldsCorrectCount(), 0);
    EXPECT_EQ(d2.FieldsCorrectByID(QStringLiteral("USER")), nullptr);
    const int at = global.IndexOf(user);
    ASSERT_GE(at, 0);
    // Remove returns the index the set had, and -1 once it is no longer in the list.
    EXPECT_EQ(global.Remove(user), at);
    EXPECT_EQ(global.Remove(user), -1);
}

TEST_F(FieldCorrections, AFieldRectangleTintsOnlyWhileTheMouseIsOverIt)
{
    auto* frc = dynamic_cast<TAFI2FieldRectangle*>(design->GetElementByID(40));
    ASSERT_TRUE(frc);
    EXPECT_EQ(frc->FieldSymbol, QStringLiteral("K_2"));
    // The corners run clockwise on screen from the top left, with right and bottom exactly as
    // written in the R element.
    const TPoints corners{{3040, 700}, {3510, 700}, {3510, 1000}, {3040, 1000}};
    EXPECT_EQ(frc->XY(), corners);
    QString sym;
    TVariants v;
    bool isNull = true;
    ASSERT_TRUE(frc->GetParamValues(0, sym, v, isNull));
    EXPECT_EQ(sym, QStringLiteral("ID"));
    EXPECT_EQ(v, TVariants{40});
    ASSERT_TRUE(frc->GetParamValues(1, sym, v, isNull));
    EXPECT_EQ(sym, QStringLiteral("XY"));
    // Four corners are written as eight numbers, x and y in turn.
    EXPECT_EQ(v.size(), 8);

    // Paints this one element without the rest of the page, for a given panel. The text and
    // parameters are updated before each paint, so a temporary text set in between is picked up.
    auto record = [&](const void* panel) {
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure;
        TPaintParams params{&meta, &measure, QStringLiteral("D"), nullptr, panel};
        frc->UpdateTextAndParam(params);
        frc->Paint(params);
        test::TLoggingCanvas out;
        meta.AddActiveLayer(QStringLiteral("dt"));
        meta.SetCanvas(&out);
        meta.Play();
        return out.log;
    };
    // Only the addresses of these variables matter: they stand for two painters, and the temporary
    // text is kept per element, document and panel.
    int panelA = 0, panelB = 0;
    EXPECT_TRUE(record(&panelA).isEmpty());
    design->SetTempTextForElement(40, QStringLiteral("D"), &panelA, QStringLiteral("mf"));
    EXPECT_TRUE(record(&panelB).isEmpty()); // another painter's mouse
    const QStringList log = record(&panelA);
    const QString poly = QStringLiteral("polygon (3040,700) (3510,700) (3510,1000) (3040,1000)");
    // The tint consists of two polygons over the same corners, with the drawing mode switched just
    // before the first.
    ASSERT_EQ(log.count(poly), 2) << log.join(u'|').toStdString();
    const qsizetype first = log.indexOf(poly);
    EXPECT_EQ(log.at(first - 1), QStringLiteral("rop 5"));
    // The mode it found is put back, so later drawing is not inverted.
    EXPECT_EQ(log.back(), QStringLiteral("rop 13"));
    EXPECT_TRUE(log.contains(QStringLiteral("brush 0 ffffff00"))) << log.join(u'|').toStdString();

    // The hit rectangle grows by the pen's width on every side.
    const int w = frc->Pen()->Width;
    ASSERT_GT(w, 0);
    const TPoints grown{{3040 - w, 700 - w}, {3510 + w, 700 - w}, {3510 + w, 1000 + w}, {3040 - w, 1000 + w}};
    // The second flag adds the pen's width: the left edge goes from 3040 to 3040 - w and the right
    // one from 3510 to 3510 + w. Without it the plain corners come back.
    EXPECT_EQ(frc->GetPoints(true, true), grown);
    EXPECT_EQ(frc->GetPoints(true, false), corners);

    // A null text removes the temporary one, and the rectangle draws nothing again.
    design->SetTempTextForElement(40, QStringLiteral("D"), &panelA, QString());
    EXPECT_TRUE(record(&panelA).isEmpty());
}

// The rectangle is 1000 by 500, edges inclusive. WIDE makes it 2001 wide, so the pen of 20 becomes
// 40.02, drawn as 40. TALL makes it 1001 wide and 1501 high; the pen follows the width alone and
// stays 20 although the height triples.
TEST(FieldCorrectionPens, APenStretchedWithItsFieldWidensByTheWidthFactorOnly)
{
    const char* text = R"(<root><FDEF SYMBOL="T_1" VERSION="3"><GRAPHICS>
      <PAGEDEF ID="1"><LY ID="2"><S>"dt"</S></LY><PN ID="3"><W>20</W></PN>
        <RC ID="30"><R>1000,1000,1999,1499</R></RC><RC ID="31"><R>5000,5000,5999,5499</R></RC></PAGEDEF>
      <FIELDSDEF><SF ID="20" S="K_1"><GID>30</GID></SF></FIELDSDEF>
      <FSC ID="WIDE"><FC S="K_1"><XY>1000,1000,3000,1500</XY></FC></FSC>
      <FSC ID="TALL"><FC S="K_1"><XY>1000,1000,2000,2500</XY></FC></FSC>
      </GRAPHICS></FDEF></root>)";
    TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(QString::fromUtf8(text)));
    TAFI2FormulDesign* design = set.FormulDefinition(0)->FormulDesign();
    struct Case {
        const char* set;
        QStringList pens; // the corrected rectangle's, then its neighbour's
    };
    // A pen line is logged only when the pen changes, so where both rectangles use width 20 a
    // single line is expected for the two.
    const Case cases[] = {
        {"WIDE", {QStringLiteral("pen 0 40"), QStringLiteral("pen 0 20")}},
        {"TALL", {QStringLiteral("pen 0 20")}},
        {"", {QStringLiteral("pen 0 20")}},
    };
    for (const Case& c : cases) {
        const TCorrectPositions corrections = MakeCorrectPositions(*design, QString::fromLatin1(c.set));
        TAFI2MetaGraphic meta;
        test::TLoggingCanvas measure, out;
        TPaintParams params{&meta, &measure, QString(), &corrections};
        RecordPage(*design->PageDefByID(1), params);
        meta.AddActiveLayer(QStringLiteral("dt"));
        meta.SetCanvas(&out);
        meta.Play();
        EXPECT_EQ(out.log.filter(QStringLiteral("pen ")), c.pens) << c.set;
    }
    // The stretched width exists only in the recording; the pen in the definition keeps its 20.
    EXPECT_EQ(dynamic_cast<TAFI2GraphicElement*>(design->GetElementByID(30))->AttributeByClass<TAFI2Pen>()->Width, 20);
}

TEST_F(FieldCorrections, FieldsWithoutARectangleGetATemporaryOneForTheMouseFrame)
{
    TAFI2PageDefinition* page = design->PageDefByID(1);
    const size_t before = page->Elements.size();
    // K_1 (cells and a label) gets one over both; K_2 has its own.
    EXPECT_EQ(AppendFieldsRectangle(*page), 1);
    EXPECT_EQ(AppendFieldsRectangle(*page), 0);
    ASSERT_EQ(page->Elements.size(), before + 1);
    auto* frc = dynamic_cast<TAFI2FieldRectangle*>(page->Elements.back());
    ASSERT_TRUE(frc);
    EXPECT_EQ(frc->FieldSymbol, QStringLiteral("K_1"));
    // The flag marks the rectangle as not to be saved with the definition.
    EXPECT_TRUE(frc->State & bgs_noSave);
    // The rectangle spans all elements of the field: three cells from 1000 to 3999, with the label
    // lying inside the first.
    EXPECT_EQ(frc->XY(), (TPoints{{1000, 2000}, {3999, 2000}, {3999, 2499}, {1000, 2499}}));
    const TAFI2FieldDefinition* k1 = design->FieldsDefinitions()->GetFieldDefinition(0);
    ASSERT_EQ(k1->GraphicElementCount(), 3);
    // The new element is also entered in the field's list, after 30 and 31, so finding the field
    // by element works for it as for a loaded one.
    EXPECT_EQ(k1->GetGraphicElementID(2), frc->ID());
    // 40 is the highest ID in the sample, so a greater one cannot clash with an existing element.
    EXPECT_GT(frc->ID(), 40);

    int panel = 0;
    // The added rectangle takes the mouse text through the same call as a defined one and draws
    // the same two polygons.
    design->SetTempTextForElement(frc->ID(), QStringLiteral("D"), &panel, QStringLiteral("mf"));
    TAFI2MetaGraphic meta;
    test::TLoggingCanvas measure, out;
    TPaintParams params{&meta, &measure, QStringLiteral("D"), nullptr, &panel};
    frc->UpdateTextAndParam(params);
    frc->Paint(params);
    meta.AddActiveLayer(QStringLiteral("dt"));
    meta.SetCanvas(&out);
    meta.Play();
    EXPECT_EQ(out.log.filter(QStringLiteral("polygon (1000,2000)")).size(), 2);
}

} // namespace
} // namespace orv::afi2
