// The element and attribute classes with their value keys, registered by name.
#include "printdef/elements/elements.h"
#include "printdef/elements/elementparts.h"

namespace orv::afi2 {

using namespace elementparts;

// Fills the register with the names of each class and, per class, the numbers behind its parameter
// and value names. AddParamValues of a class looks a symbol up and switches on that number, so an
// id changed here must be changed there too. Each class is registered before its keys. Parameters
// and named values of a class share one set of ids and symbols, so a new entry must clash with
// neither.
void RegisterElementClasses(TAFI2ClassesRegister& reg)
{
    reg.RegisterClass<TAFI2Layer>({QStringLiteral("LAYER"), QStringLiteral("LY")});
    // Ids 1 and 2 select Symbol and Caption in TAFI2Layer::AddParamValues. Short forms may recur
    // between classes: S is SYMBOL here but STYLE for the pen, since a key belongs to its class.
    reg.RegisterValuesKey(ClassOf<TAFI2Layer>(), 1, {QStringLiteral("SYMBOL"), QStringLiteral("S")}, vtString);
    reg.RegisterValuesKey(ClassOf<TAFI2Layer>(), 2, {QStringLiteral("CAPTION"), QStringLiteral("CP")}, vtString);

    reg.RegisterClass<TAFI2Pen>({QStringLiteral("PEN"), QStringLiteral("PN")});
    // This variable is reassigned for later classes. A key added after the next assignment would
    // land in that class instead.
    TAFI2BasicClass c = ClassOf<TAFI2Pen>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("WIDTH"), QStringLiteral("W")}, vtInteger);
    // Declared as an integer, yet TAFI2Pen::AddParamValues also takes the names below, alone or in
    // a list.
    reg.RegisterValuesKey(c, 3, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // The position gives the code, 10 for "Solid" up to 21 for "EndcapFlat", and
    // TAFI2Pen::AddParamValues maps these codes to style bits. The order is not the bit order:
    // "Clear" is 11 here but member 5 there. A name inserted in the middle would shift the codes
    // after it, so new ones belong at the end, with the loop bound and the map extended.
    const char* penNames[] = {"Solid", "Clear", "Dot", "Dash", "DashDot", "DashDotDot", "JoinRound",
                              "JoinMitter", "JoinBevel", "EndcapRound", "EndcapSquare", "EndcapFlat"};
    for (int i = 0; i < 12; ++i)
        reg.RegisterValuesKey(c, 10 + i, {QString::fromLatin1(penNames[i])}, vtString);

    reg.RegisterClass<TAFI2Brush>({QStringLiteral("BRUSH"), QStringLiteral("BR")});
    c = ClassOf<TAFI2Brush>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // Here the order is itself the meaning: TAFI2Brush subtracts 10 from the code and stores the
    // rest as Style. "Horizontal" is third, gets 12, becomes style 2 and is painted as hatch 0.
    const char* brushNames[] = {"Solid", "Clear", "Horizontal", "Vartical", "FDiagonal", "BDiagonal", "Cross", "DiagCross"};
    // The codes end at 17, the upper limit tested in TAFI2Brush::AddParamValues, so a further name
    // needs that test widened as well.
    for (int i = 0; i < 8; ++i)
        reg.RegisterValuesKey(c, 10 + i, {QString::fromLatin1(brushNames[i])}, vtString);

    reg.RegisterClass<TAFI2Font>({QStringLiteral("FONT"), QStringLiteral("FN")});
    c = ClassOf<TAFI2Font>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("COLOR"), QStringLiteral("C")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("NAME"), QStringLiteral("N")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("WEIGHT"), QStringLiteral("W")}, vtInteger);
    // The font accepts this key and keeps nothing from it.
    reg.RegisterValuesKey(c, 5, {QStringLiteral("CHARSET"), QStringLiteral("CS")}, vtInteger);
    // Style names start at 10, clear of the parameter ids 1 to 5, because both are found by the
    // same lookup. TAFI2Font::AddParamValues subtracts 10, so these four must stay consecutive and
    // in this order.
    reg.RegisterValuesKey(c, 10, {QStringLiteral("Bold"), QStringLiteral("B")}, vtString);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("Italic"), QStringLiteral("I")}, vtString);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("Undeline"), QStringLiteral("U")}, vtString);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("StrikeOut"), QStringLiteral("SO")}, vtString);

    // Class names and value keys are registered by separate calls, so a short form can serve both:
    // FN is FILTERNAME here and also the FONT class, RC is RECT here and also the Rectangle class.
    reg.RegisterClass<TAFI2Draw>({QStringLiteral("DRAW"), QStringLiteral("DW")});
    c = ClassOf<TAFI2Draw>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("ELEMENT"), QStringLiteral("E")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("RC")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("VISIBLEFILTER"), QStringLiteral("VF")}, vtString);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("FILTERNAME"), QStringLiteral("FN")}, vtString);
    // The four shapes from here to Rectangle have a single key each and name their class directly;
    // c still refers to TAFI2Draw until the label sets it.
    reg.RegisterClass<TAFI2PolyLine>({QStringLiteral("PolyLine"), QStringLiteral("PL")});
    reg.RegisterValuesKey(ClassOf<TAFI2PolyLine>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Polygon>({QStringLiteral("Polygon"), QStringLiteral("PG")});
    reg.RegisterValuesKey(ClassOf<TAFI2Polygon>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Ellipse>({QStringLiteral("Ellipse"), QStringLiteral("EL")});
    reg.RegisterValuesKey(ClassOf<TAFI2Ellipse>(), 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterClass<TAFI2Rectangle>({QStringLiteral("Rectangle"), QStringLiteral("RC")});
    reg.RegisterValuesKey(ClassOf<TAFI2Rectangle>(), 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);

    reg.RegisterClass<TAFI2LabelElement>({QStringLiteral("Label"), QStringLiteral("LL")});
    c = ClassOf<TAFI2LabelElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    // HIDEFILTER is 4 here, 7 for CellLabel and 14 for MemoLabel. Ids have meaning only within
    // their class, so code for one label cannot be reused for another by number.
    reg.RegisterValuesKey(c, 4, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);

    reg.RegisterClass<TAFI2CellLabelElement>({QStringLiteral("CellLabel"), QStringLiteral("CL")});
    c = ClassOf<TAFI2CellLabelElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    // Ids jump from 3 to 6. They are lookup numbers, not positions, so the gap must not be closed
    // without changing the code that reads them.
    reg.RegisterValuesKey(c, 6, {QStringLiteral("ALIGN"), QStringLiteral("AL")}, vtInteger);
    reg.RegisterValuesKey(c, 7, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);
    // Alignment names start at 21, above the parameter ids, and have the same numbers as in
    // MemoLabel.
    reg.RegisterValuesKey(c, 21, {QStringLiteral("Left")}, vtString);
    reg.RegisterValuesKey(c, 22, {QStringLiteral("Right")}, vtString);
    reg.RegisterValuesKey(c, 23, {QStringLiteral("Center")}, vtString);

    reg.RegisterClass<TAFI2PolyPolygon>({QStringLiteral("PolyPolygon"), QStringLiteral("PPG")});
    c = ClassOf<TAFI2PolyPolygon>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("PC")}, vtInteger);
    reg.RegisterClass<TAFI2PolyBezier>({QStringLiteral("PolyBezier"), QStringLiteral("PB")});
    c = ClassOf<TAFI2PolyBezier>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("STYLE"), QStringLiteral("S")}, vtInteger);
    // The one named value of this class, at 10 to stay apart from ids 1 and 2.
    reg.RegisterValuesKey(c, 10, {QStringLiteral("FILL")}, vtString);
    reg.RegisterClass<TAFI2RoundRect>({QStringLiteral("RoundRect"), QStringLiteral("RR")});
    c = ClassOf<TAFI2RoundRect>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RADIUS"), QStringLiteral("RA")}, vtInteger);
    reg.RegisterClass<TAFI2Bitmap>({QStringLiteral("BitMap"), QStringLiteral("BM")});
    c = ClassOf<TAFI2Bitmap>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    // A picture has two separate keys, a string under BMP and an integer under IDBMP.
    reg.RegisterValuesKey(c, 2, {QStringLiteral("BMP"), QStringLiteral("B")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("IDBMP"), QStringLiteral("IB")}, vtInteger);
    reg.RegisterClass<TAFI2Repeat>({QStringLiteral("REPEAT"), QStringLiteral("RT")});
    c = ClassOf<TAFI2Repeat>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("ELEMENTS"), QStringLiteral("E")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("XY")}, vtInteger);
    // The filter pair is 3 and 4 here but 4 and 5 in TAFI2Draw, which has ANGLE before it.
    reg.RegisterValuesKey(c, 3, {QStringLiteral("VISIBLEFILTER"), QStringLiteral("VF")}, vtString);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("FILTERNAME"), QStringLiteral("FN")}, vtString);
    reg.RegisterClass<TAFI2FieldRectangle>({QStringLiteral("FieldRectangle"), QStringLiteral("FRC")});
    c = ClassOf<TAFI2FieldRectangle>();
    // XY and RECT are both present, as ids 1 and 2, so neither replaces the other.
    reg.RegisterValuesKey(c, 1, {QStringLiteral("XY")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("FIELDSYMBOL"), QStringLiteral("FS")}, vtString);
    reg.RegisterClass<TAFI2MemoElement>({QStringLiteral("MemoLabel"), QStringLiteral("ML")});
    c = ClassOf<TAFI2MemoElement>();
    reg.RegisterValuesKey(c, 1, {QStringLiteral("RECT"), QStringLiteral("R")}, vtInteger);
    reg.RegisterValuesKey(c, 2, {QStringLiteral("TEXT"), QStringLiteral("TX")}, vtString);
    reg.RegisterValuesKey(c, 3, {QStringLiteral("ANGLE"), QStringLiteral("AE")}, vtInteger);
    reg.RegisterValuesKey(c, 4, {QStringLiteral("FONTHEIGHT"), QStringLiteral("FH")}, vtInteger);
    reg.RegisterValuesKey(c, 5, {QStringLiteral("LINESCOUNT"), QStringLiteral("LC")}, vtInteger);
    reg.RegisterValuesKey(c, 6, {QStringLiteral("MAXLINES"), QStringLiteral("MXL")}, vtInteger);
    reg.RegisterValuesKey(c, 7, {QStringLiteral("MAXCHARS"), QStringLiteral("MXC")}, vtInteger);
    reg.RegisterValuesKey(c, 8, {QStringLiteral("ALIGN"), QStringLiteral("AL")}, vtInteger);
    // Stands out of numeric order: the id is passed explicitly, so the sequence of calls does not
    // decide it.
    reg.RegisterValuesKey(c, 14, {QStringLiteral("HIDEFILTER"), QStringLiteral("HF")}, vtString);
    reg.RegisterValuesKey(c, 9, {QStringLiteral("MARGINLEFT"), QStringLiteral("MGL")}, vtInteger);
    // Parameters of this class run up to 14, so 10 is a margin here and not the first named value,
    // as it is for pen, brush and font.
    reg.RegisterValuesKey(c, 10, {QStringLiteral("MARGINRIGHT"), QStringLiteral("MGR")}, vtInteger);
    reg.RegisterValuesKey(c, 11, {QStringLiteral("MARGINLEFTTYPE"), QStringLiteral("MGLT")}, vtInteger);
    reg.RegisterValuesKey(c, 12, {QStringLiteral("MARGINRIGTHTYPE"), QStringLiteral("MGRT")}, vtInteger);
    reg.RegisterValuesKey(c, 13, {QStringLiteral("DECCHAR"), QStringLiteral("DC")}, vtString);
    reg.RegisterValuesKey(c, 21, {QStringLiteral("Left")}, vtString);
    reg.RegisterValuesKey(c, 22, {QStringLiteral("Right")}, vtString);
    reg.RegisterValuesKey(c, 23, {QStringLiteral("Center")}, vtString);
    // Justify and Decimal continue the alignment numbers that CellLabel ends at 23.
    reg.RegisterValuesKey(c, 24, {QStringLiteral("Justify")}, vtString);
    reg.RegisterValuesKey(c, 25, {QStringLiteral("Decimal")}, vtString);
    // Margin names begin a new group at 31, which leaves 26 to 30 free after the alignments and
    // lets the id alone tell the two groups apart.
    reg.RegisterValuesKey(c, 31, {QStringLiteral("MarginFloat"), QStringLiteral("MFL")}, vtString);
    reg.RegisterValuesKey(c, 32, {QStringLiteral("MarginFixed"), QStringLiteral("MFX")}, vtString);
}

} // namespace orv::afi2
