/*
 * Tests the form model from its class register up to a whole set of definitions and documents.
 * Registers map XML keys to classes and value types, and loading uses them to build field
 * definitions and field values. A set then binds each document to the definition with its symbol
 * and version, creating the values the document lacks. Definitions are shared and counted by use,
 * and graphic elements find their text through the field that lists their ID. Most cases load a
 * small XML text and compare values, visible texts and exact error messages.
 */
#include "printdef/model/formuls.h"

#include "foundation/errors/errors.h"

#include <gtest/gtest.h>

namespace orv::afi2 {
namespace {

// A small definition: an amount, a text, a date and a group of two check
// boxes of one group, on pages 5 and 9.
const char* kDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<root>
 <FDEF SYMBOL="PIT37_20" VERSION="FORMUL3">
  <C>"Zeznanie PIT-37"</C>
  <GRAPHICS>
   <PAGEDEF ID="5"><R>0,0,21000,29700</R></PAGEDEF>
   <PAGEDEF ID="9"><R>0,0,21000,29700</R></PAGEDEF>
   <FIELDSDEF>
    <CF ID="10" S="K_40"><GID>47,49</GID><D>2</D><R>0.01</R></CF>
    <SF ID="11" S="K_1"><GID>50</GID></SF>
    <DF ID="12" S="K_4"><GID>51</GID><F>"dd-mm-yyyy"</F></DF>
    <BIF ID="13" S="K_6"><BI>14,15</BI><SV>"6"</SV></BIF>
    <BF ID="14" S="K_6_1"><GID>52</GID><G>1</G><BI>13</BI></BF>
    <BF ID="15" S="K_6_2"><GID>53</GID><G>1</G><BI>13</BI></BF>
   </FIELDSDEF>
  </GRAPHICS>
 </FDEF>
)";

// Closes the root element that kDefinition leaves open, so documents or further definitions can be
// placed after the first one. With an empty argument the set holds only the definition.
QString setText(const QString& docs)
{
    return QString::fromUtf8(kDefinition) + docs + QStringLiteral("</root>");
}

// Gives two of the four values the definition calls for. In K_6 each character is one check box,
// so 01 means the first is clear and the second is checked.
const char* kDoc = R"(<DOCDATA ID="D1"><FDS>"PIT37_20"</FDS><FDV>"FORMUL3"</FDV>
  <S S="K_1"><VV>"Kowalski"</VV></S>
  <B S="K_6"><V>"01"</V></B>
 </DOCDATA>)";

TEST(Afi2Register, LooksUpClassesAndValueKeys)
{
    const TAFI2ClassesRegister& reg = AFI2DesignRegister();
    EXPECT_EQ(reg.KeyNameByClass(ClassOf<TAFI2StringFieldDefinition>()), QStringLiteral("SF"));
    // Keys are found regardless of case, here gid for GID.
    EXPECT_EQ(reg.ValueIDByName(ClassOf<TAFI2StringFieldDefinition>(), QStringLiteral("gid")), 4);
    EXPECT_EQ(reg.ValueTypeByName(ClassOf<TAFI2CurrencyFieldDefinition>(), QStringLiteral("N")), vtCurrency);
    EXPECT_EQ(reg.ValueNameByID(ClassOf<TAFI2CurrencyFieldDefinition>(), 17), QStringLiteral("D"));
    // An unknown value key gives 0, an unregistered class an empty name and an unknown class key a
    // null pointer; none of these lookups throws.
    EXPECT_EQ(reg.ValueIDByName(ClassOf<TAFI2OrdinalFieldDefinition>(), QStringLiteral("TC")), 0);
    EXPECT_EQ(reg.KeyNameByClass(ClassOf<TAFI2Formuls>()), QString());
    EXPECT_EQ(reg.CreateByKeyName(QStringLiteral("nothing")), nullptr);
    // "F" is the float class and the FORMULA key of the data register.
    std::unique_ptr<TAFI2Basic> f(AFI2DataRegister().CreateByKeyName(QStringLiteral("f")));
    EXPECT_NE(dynamic_cast<TAFI2FloatData*>(f.get()), nullptr);
    EXPECT_EQ(AFI2DataRegister().ValueIDByName(ClassOf<TAFI2FloatData>(), QStringLiteral("F")), 3);
}

// Two empty classes are needed because the register tells entries apart by class as well as by
// key.
class Dummy : public TAFI2Basic {};
class Dummy2 : public TAFI2Basic {};

TEST(Afi2Register, RefusesDuplicates)
{
    TAFI2ClassesRegister reg;
    reg.RegisterClass<Dummy>({QStringLiteral("StringField"), QStringLiteral("SF")});
    try {
        // The key differs from SF only in case and still counts as a repeat. The message quotes it
        // as given here.
        reg.RegisterClass<Dummy2>({QStringLiteral("sf")});
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Classes Register: Wartość klucza 'sf' powtarza się!"));
    }
    // A class can be registered once only, even under a key that is free.
    EXPECT_THROW(reg.RegisterClass<Dummy>({QStringLiteral("X")}), Exception);
    reg.RegisterValuesKey(ClassOf<Dummy>(), 1, {QStringLiteral("Value")}, vtString);
    EXPECT_THROW(reg.RegisterValuesKey(ClassOf<Dummy>(), 2, {QStringLiteral("VALUE")}, vtString), Exception);
    // A class of another register is ignored.
    reg.RegisterValuesKey(ClassOf<Dummy2>(), 1, {QStringLiteral("Value")}, vtString);
    // The earlier registration of Dummy2 failed, so the class is unknown and its value key was not
    // stored; the lookup gives 0.
    EXPECT_EQ(reg.ValueIDByName(ClassOf<Dummy2>(), QStringLiteral("Value")), 0);
}

TEST(Afi2Basic, ReferencesKeepAnObjectUntilTheLastHolder)
{
    auto* obj = new TAFI2IDBasic;
    TAFI2IDBasicList list;
    list.Add(obj);
    // The list holds one reference and this call adds a second. Clearing the list drops only its
    // own, so the object can still be read afterwards.
    SafeAddRef(obj);
    EXPECT_EQ(obj->RefCount(), 2);
    list.Clear();
    EXPECT_EQ(obj->RefCount(), 1); // still alive: somebody holds it
    // This gives up the last reference, so obj must not be used after it. The null result lets a
    // caller overwrite its pointer in the same statement, and a null argument is accepted.
    EXPECT_EQ(ReleaseAFI2Object(obj, true), nullptr);
    EXPECT_EQ(ReleaseAFI2Object(nullptr, true), nullptr);
}

TEST(Afi2Basic, RootLoadsWhateverTheDocumentElementIsCalled)
{
    for (const char* text : {"<root><FDEF SYMBOL=\"A\"/></root>", "<ROOT><FDEF SYMBOL=\"A\"/></ROOT>",
                             "<other><FDEF SYMBOL=\"A\"/></other>"}) {
        TAFI2FormulDefinition def;
        // Only the children of the document element matter; its name, in any case, is ignored.
        EXPECT_TRUE(def.LoadFromStrings(QString::fromUtf8(text))) << text;
        EXPECT_EQ(def.Symbol(), QStringLiteral("A"));
    }
    TAFI2FormulDefinition bad;
    // Broken XML makes loading fail and leaves exactly one error. Just the start of the message is
    // compared, as the rest depends on the parser.
    EXPECT_FALSE(bad.LoadFromStrings(QStringLiteral("<root><FDEF")));
    ASSERT_EQ(bad.ErrorsList().size(), 1);
    EXPECT_TRUE(bad.ErrorsList()[0].startsWith(QStringLiteral("XML Parser: Błąd w pliku XML: \r\n\r\n")));
}

TEST(Afi2FieldDefinition, KeysOfTheKinds)
{
    TAFI2FormulDefinition def;
    ASSERT_TRUE(def.LoadFromStrings(setText({})));
    TAFI2DataFieldsDefinitions* fields = def.FormulDesign()->FieldsDefinitions();
    ASSERT_EQ(fields->Count(), 6);
    auto* amount = dynamic_cast<TAFI2CurrencyFieldDefinition*>(fields->GetFieldDefinition(0));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Symbol(), QStringLiteral("K_40"));
    EXPECT_EQ(amount->Dec(), 2);
    EXPECT_DOUBLE_EQ(amount->Round(), 0.01);
    EXPECT_EQ(amount->GraphicElementCount(), 2);
    EXPECT_EQ(amount->GetGraphicElementID(1), 49);
    // Reading past the end of an ID list gives 0 instead of failing.
    EXPECT_EQ(amount->GetGraphicElementID(2), 0);
    auto* group = dynamic_cast<TAFI2BitsFieldDefinition*>(fields->GetFieldDefinition(3));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->BoolFieldCount(), 2);
    EXPECT_EQ(group->BoolFieldID(5), 0);
    try {
        // Writing is stricter than reading: the same index that reads as 0 throws here.
        group->SetBoolFieldID(5, 1);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Przekoczenie zakresu."));
    }
    // The search goes from a graphic element's ID to the field that lists it in GID, so 53 finds
    // the check box and not its group. An ID that no field lists gives null.
    EXPECT_EQ(fields->GetFieldByElementID(53)->Symbol(), QStringLiteral("K_6_2"));
    EXPECT_EQ(fields->GetFieldByElementID(99), nullptr);
    auto* date = dynamic_cast<TAFI2DateFieldDefinition*>(fields->GetFieldDefinition(2));
    EXPECT_EQ(date->DateFormat(), QStringLiteral("dd-mm-yyyy"));
}

// Decimals are kept within 0 to 10, so 12 becomes 10 and -3 becomes 0. A list value replaces the
// previous one: after 1, 2, 3 and then 7 only one element remains.
TEST(Afi2FieldDefinition, DecimalsAreClampedAndListsReplaced)
{
    TAFI2CurrencyFieldDefinition f;
    f.AddParamValues(QStringLiteral("D"), {12});
    EXPECT_EQ(f.Dec(), 10);
    f.AddParamValues(QStringLiteral("D"), {-3});
    EXPECT_EQ(f.Dec(), 0);
    f.AddParamValues(QStringLiteral("GID"), {1, 2, 3});
    f.AddParamValues(QStringLiteral("GID"), {7});
    EXPECT_EQ(f.GraphicElementCount(), 1);
    // A key the class does not know is refused with false, and the definition stays as it was.
    EXPECT_FALSE(f.AddParamValues(QStringLiteral("V"), {5}));
    EXPECT_EQ(f.RoundType(), TAFI2RoundType::rt_Nearest);
}

TEST(Afi2FieldDefinition, UnknownValueElementReportsOnce)
{
    // Collects the errors that loading reports through AddErr, so their number can be checked as
    // well as their text.
    struct Sink : TAFI2Basic {
        QStringList errors;
        void AddErr(const QString& e) override { errors << e; }
    } sink;
    TAFI2XMLParser p;
    p.CheckXML(QStringLiteral("<ZZ>5</ZZ>"));
    // The result is true although the key is unknown: the element held a value and was dealt with
    // by reporting it. An element with only blanks counts as having no value and returns false.
    EXPECT_TRUE(sink.LoadParamsFromNode(p.DocumentElement(), AFI2DesignRegister()));
    EXPECT_EQ(sink.errors, QStringList{QStringLiteral("Nie zdefiniowany typ parametru o KeyName=ZZ")});
    p.CheckXML(QStringLiteral("<ZZ>  </ZZ>"));
    EXPECT_FALSE(sink.LoadParamsFromNode(p.DocumentElement(), AFI2DesignRegister()));
}

// Raw amounts are ten-thousandths. With a step of 0.01, 23450 is 2.3450: type 0 rounds the half
// away from zero to 2.35, type 1 cuts it to 2.34 and type 2 goes up to 2.35. Negative amounts
// mirror this. A step of 0 leaves rounding to the decimals, so with none 1234.5 becomes 1235, and
// with 10 the amount is unchanged.
TEST(Afi2Values, AmountsAreRoundedByTheirDefinition)
{
    struct Case {
        int dec;
        double round;
        int roundType;
        qint64 raw;
        qint64 expected;
    } cases[] = {
        {2, 0.01, 0, 23450, 23500},   {2, 0.01, 0, -23450, -23500}, {2, 0.01, 1, 23450, 23400},
        {2, 0.01, 1, -23450, -23400}, {2, 0.01, 2, 23450, 23500},   {2, 0.01, 2, -23450, -23500},
        {0, 1, 0, 12345000, 12350000}, {0, 0, 0, 12345000, 12350000}, {10, 0, 0, 12345, 12345},
    };
    for (const Case& c : cases) {
        auto* def = new TAFI2CurrencyFieldDefinition;
        // Declared before the value, so the reference is released after the value that uses the
        // definition is destroyed.
        TAFI2Ref<TAFI2CurrencyFieldDefinition> hold(def);
        def->AddParamValues(QStringLiteral("D"), {c.dec});
        def->AddParamValues(QStringLiteral("R"), {c.round});
        def->AddParamValues(QStringLiteral("RT"), {c.roundType});
        TAFI2CurrencyData v(def, nullptr);
        v.SetValue(0, QVariant::fromValue(Currency::fromRaw(c.raw)));
        EXPECT_EQ(v.GetValue(0).value<Currency>().raw(), c.expected) << c.raw << " type " << c.roundType;
    }
}

TEST(Afi2Values, AmountText)
{
    auto* def = new TAFI2CurrencyFieldDefinition;
    TAFI2Ref<TAFI2CurrencyFieldDefinition> hold(def);
    def->AddParamValues(QStringLiteral("D"), {2});
    def->AddParamValues(QStringLiteral("R"), {0.01});
    TAFI2CurrencyData v(def, nullptr);
    v.AddParamValues(QStringLiteral("DC"), {QStringLiteral(",")});
    v.AddParamValues(QStringLiteral("TC"), {QStringLiteral(" ")});
    v.SetValue(0, QVariant::fromValue(Currency::fromRaw(12345675000)));
    EXPECT_EQ(v.GetValueVisible(0), QStringLiteral("1 234 567,50"));
    // Both separators are now a comma, which would make the amount ambiguous, so the thousands are
    // shown with a dot instead.
    v.AddParamValues(QStringLiteral("TC"), {QStringLiteral(",")});
    v.SetValue(0, QVariant::fromValue(Currency::fromRaw(12345675000)));
    EXPECT_EQ(v.GetValueVisible(0), QStringLiteral("1.234.567,50"));

    // With more decimals than an amount can hold and no rounding step, trailing zeros are dropped:
    // 12.0000 shows as 12 and 1.2500 as 1,25. With two decimals the text above was padded to ,50.
    def->AddParamValues(QStringLiteral("D"), {10});
    def->AddParamValues(QStringLiteral("R"), {0.0});
    for (auto [raw, text] : {std::pair{120000LL, "12"}, std::pair{50000LL, "5"}, std::pair{12500LL, "1,25"}}) {
        v.SetValue(0, QVariant::fromValue(Currency::fromRaw(raw)));
        EXPECT_EQ(v.GetValueVisible(0), QString::fromLatin1(text));
    }
}

TEST(Afi2Values, WrongKindsAndStates)
{
    TAFI2FloatData f;
    f.SetValue(0, 1.5);
    // Text does not fit a float value and is ignored, so 1.5 stays. The null string below is
    // different: it clears the value and leaves an empty visible text.
    f.SetValue(0, QStringLiteral("123,45"));
    EXPECT_DOUBLE_EQ(f.GetValue(0).toDouble(), 1.5);
    f.SetValue(0, QString());
    EXPECT_EQ(f.GetValueVisible(0), QString());
    EXPECT_TRUE(f.State() & ds_Modified);

    TAFI2OrdinalData o;
    o.SetValue(0, 2.5);
    // A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. This differs from
    // amounts, where type 0 rounds a half away from zero.
    EXPECT_EQ(o.GetValue(0).toLongLong(), 2);
    o.SetValue(0, 3.5);
    EXPECT_EQ(o.GetValue(0).toLongLong(), 4);

    TAFI2StringData s;
    s.SetValue(0, QStringLiteral("a"));
    // The flag has to be cleared after the first value is set, or the check below could not show
    // that setting the same value leaves it clear.
    s.ClearModified();
    s.SetValueVisible(0, QStringLiteral("shown"));
    s.SetValue(0, QStringLiteral("a"));
    EXPECT_FALSE(s.State() & ds_Modified); // same value
    // Even an unchanged value discards the separate visible text, so the value itself is shown
    // again.
    EXPECT_EQ(s.GetValueVisible(0), QStringLiteral("a"));
    EXPECT_EQ(s.GetFormula(0), QStringLiteral("a"));
}

// Elements are applied in document order. V resets the visible text, so a VV before it is lost,
// while a VV after it is kept next to the value. Whoever writes such XML has to put V first.
TEST(Afi2Values, VisibleThenValueClearsTheVisibleText)
{
    TAFI2XMLParser p;
    p.CheckXML(QStringLiteral("<S S=\"K_1\"><VV>\"shown\"</VV><V>\"x\"</V></S>"));
    TAFI2StringData a;
    EXPECT_TRUE(a.LoadFromNode(p, p.DocumentElement()));
    EXPECT_EQ(a.Symbol(), QStringLiteral("K_1"));
    EXPECT_EQ(a.GetValueVisible(0), QStringLiteral("x"));
    p.CheckXML(QStringLiteral("<S S=\"K_1\"><V>\"x\"</V><VV>\"shown\"</VV></S>"));
    TAFI2StringData b;
    b.LoadFromNode(p, p.DocumentElement());
    EXPECT_EQ(b.GetValueVisible(0), QStringLiteral("shown"));
    EXPECT_EQ(b.GetValue(0).toString(), QStringLiteral("x"));
}

TEST(Afi2Values, DateUsesTheDefinitionsFormat)
{
    auto* def = new TAFI2DateFieldDefinition;
    TAFI2Ref<TAFI2DateFieldDefinition> hold(def);
    def->AddParamValues(QStringLiteral("F"), {QStringLiteral("dd-mm-yyyy")});
    def->AddParamValues(QStringLiteral("DC"), {QStringLiteral(".")});
    TAFI2DateData d(def, nullptr);
    d.SetValue(0, QDate(2015, 4, 30));
    // The dashes come from the format in F; the dot given in DC does not replace them.
    EXPECT_EQ(d.GetValueVisible(0), QStringLiteral("30-04-2015"));
}

TEST(Afi2FormulSet, LoadsBindsAndCountsUses)
{
    TAFI2Formuls set;
    // The second FDEF has the same symbol and version, so it does not become a second definition
    // but adds a use to the first. The unknown XYZ element is reported without making the load
    // fail.
    ASSERT_TRUE(set.LoadFromStrings(setText(QString::fromUtf8(kDoc) +
                                            "<FDEF SYMBOL=\"PIT37_20\" VERSION=\"FORMUL3\"/><XYZ/>")));
    EXPECT_EQ(set.ErrorsList(), QStringList{QStringLiteral("Nie zidentyfikowana wartość o NodeName=XYZ w zbiorze XML")});
    ASSERT_EQ(set.FormulDataCount(), 1);
    ASSERT_EQ(set.FormulDefinitionCount(), 1);
    TAFI2FormulDefinition* def = set.FormulDefinition(0);
    EXPECT_EQ(set.DefinitionList().Uses(def), 3); // two FDEF elements and one document
    TAFI2FormulData* doc = set.FormulData(0);
    EXPECT_EQ(doc->FormulDefinition(), def);
    // Two loaded, two made by binding; check boxes live in their group's value.
    EXPECT_EQ(doc->FieldDataList().Count(), 4);
    EXPECT_NE(dynamic_cast<TAFI2CurrencyData*>(doc->FieldDataList().ItemBySymbol(QStringLiteral("k_40"))), nullptr);

    QString text;
    TRParamForFieldData param;
    TAFI2FormulDesign* design = def->FormulDesign();
    // The text is found from element 50 to field K_1 and then to its value in document D1. The
    // pages here define no graphic elements, so the GID list alone is enough.
    EXPECT_TRUE(design->GetVisibleTextAndParamForElement(50, QStringLiteral("D1"), text, param));
    EXPECT_EQ(text, QStringLiteral("Kowalski"));
    // A check box reads its own square of the group.
    EXPECT_TRUE(design->GetVisibleTextAndParamForElement(52, QStringLiteral("D1"), text, param));
    // Element 52 belongs to the first box and 53 to the second, and the group holds 01, hence 0
    // here and 1 for the other.
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_TRUE(design->GetVisibleTextAndParamForElement(53, QStringLiteral("D1"), text, param));
    EXPECT_EQ(text, QStringLiteral("1"));
    EXPECT_FALSE(design->GetVisibleTextAndParamForElement(99, QStringLiteral("D1"), text, param));

    // Document IDs are matched without regard to case. The definition stays because the uses
    // counted for the two FDEF elements remain after the document gives up its own.
    EXPECT_TRUE(set.FormulDataRemove(QStringLiteral("d1")));
    EXPECT_EQ(set.FormulDefinitionCount(), 1);
}

TEST(Afi2FormulSet, MissingDefinitionAndReplacedDocument)
{
    TAFI2Formuls set;
    const QString doc2 = QStringLiteral("<DOCDATA ID=\"D1\"><FDS>\"PIT37_20\"</FDS><FDV>\"FORMUL3\"</FDV></DOCDATA>");
    const QString orphan = QStringLiteral("<DOCDATA ID=\"D2\"><FDS>\"PIT99\"</FDS><FDV>\"1\"</FDV></DOCDATA>");
    ASSERT_TRUE(set.LoadFromStrings(setText(QString::fromUtf8(kDoc) + doc2 + orphan)));
    // Three documents are loaded but two share the ID D1, so two remain.
    ASSERT_EQ(set.FormulDataCount(), 2);
    // The second D1 replaced the first: its group has no checked box.
    EXPECT_EQ(set.FormulDataByID(QStringLiteral("D1"))->FieldDataList().ItemBySymbol(QStringLiteral("K_6"))->GetValue(0).toString(),
              QString());
    TAFI2FormulData* o = set.FormulDataByID(QStringLiteral("D2"));
    // A document without a definition is still kept, with the error in its own list and not in the
    // set's. Nothing is bound, so it has no values.
    EXPECT_EQ(o->ErrorsList(), QStringList{QStringLiteral("Nie znaleziono definicji formularza PIT99 ver.1")});
    EXPECT_EQ(o->FieldDataList().Count(), 0);
    // One use is for the FDEF element and one for the present D1. The replaced D1 gave its use
    // back, and D2 never had one.
    EXPECT_EQ(set.DefinitionList().Uses(set.FormulDefinition(0)), 2);
}

TEST(Afi2FormulSet, BitsGroupsExcludeEachOther)
{
    TAFI2Formuls set;
    ASSERT_TRUE(set.LoadFromStrings(setText(QString::fromUtf8(kDoc))));
    TAFI2CustomFieldData* g = set.FormulData(0)->FieldDataList().ItemBySymbol(QStringLiteral("K_6"));
    // Index 0 addresses the whole group and 1 onwards the single boxes. Both boxes are in group 1,
    // so checking the first clears the second and 01 becomes 10.
    g->SetValue(1, QStringLiteral("1"));
    EXPECT_EQ(g->GetValue(0).toString(), QStringLiteral("10"));
    // Box 5 lies beyond the two defined ones: the text is extended with zeros to reach it, and no
    // other box is cleared.
    g->SetValue(5, QStringLiteral("1"));
    EXPECT_EQ(g->GetValue(0).toString(), QStringLiteral("10001"));
    // An empty text unchecks a box, which then reads as 0.
    g->SetValue(1, QString());
    EXPECT_EQ(g->GetValue(1).toString(), QStringLiteral("0"));
}

TEST(Afi2FormulDefinition, PageLists)
{
    TAFI2FormulDefinition def;
    ASSERT_TRUE(def.LoadFromStrings(setText({})));
    // Without a DP element the pages follow the PAGEDEF elements in order, numbered from 1, so
    // index 1 is page ID 9 with number 2.
    ASSERT_EQ(def.DefaultPageCount(), 2);
    EXPECT_EQ(def.DefaultPages(1).ID, 9);
    EXPECT_EQ(def.DefaultPages(1).PageNum, 2);

    TAFI2FormulDefinition given;
    ASSERT_TRUE(given.LoadFromStrings(QStringLiteral(
        "<root><FDEF SYMBOL=\"X\"><DP>\"1,1\",\"383,2\",\"7,3\"</DP><DPL>\"1=,1\"</DPL></FDEF></root>")));
    ASSERT_EQ(given.DefaultPageCount(), 3);
    // Each DP item is a page ID and a number: 383,2 is page 383 shown as number 2.
    EXPECT_EQ(given.DefaultPages(1).ID, 383);
    // In a pair of pages a side left empty reads as 0, so 1=,1 has no first page and page 1 as the
    // second.
    EXPECT_EQ(given.DualPages(0).Page1ID, 0);
    EXPECT_EQ(given.DualPages(0).Page2ID, 1);
    // With this switch on, an odd number of pages is made even by an empty page at the end: three
    // become four, and the added one continues the numbering. Index 4 is then the first one out of
    // range.
    given.UzupelnijNieparzysteStrony = true;
    EXPECT_EQ(given.DefaultPageCount(), 4);
    EXPECT_TRUE(given.DefaultPages(3).EmptyPage);
    EXPECT_EQ(given.DefaultPages(3).PageNum, 4);
    try {
        given.DefaultPages(4);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Przekroczenie zakresu."));
    }
}

TEST(Afi2FormulDefinition, ErrorsOfLoading)
{
    TAFI2FormulDefinition def;
    // A definition without a symbol cannot be identified, so this error makes the load fail.
    // Misplaced or unknown children, as in d2 below, are only reported and the load still
    // succeeds.
    EXPECT_FALSE(def.LoadFromStrings(QStringLiteral("<root><FDEF/></root>")));
    EXPECT_EQ(def.ErrorsList(),
              QStringList{QStringLiteral("Brak symbolu strony w definicji NodeName=FDEF w zbiorze XML")});
    TAFI2FormulDefinition d2;
    EXPECT_TRUE(d2.LoadFromStrings(QStringLiteral("<root><FDEF SYMBOL=\"X\"><DOCDATA/><Q><x/></Q></FDEF></root>")));
    EXPECT_EQ(d2.ErrorsList(), (QStringList{QStringLiteral("Nieprawidłowe miejsce elementu DOCDATA."),
                                            QStringLiteral("Nieznany element o nazwie Q.")}));
}

TEST(Afi2FormulData, EmptyDataXml)
{
    // The text is compared as a whole, so the order of the elements, the quotes around each value
    // and the header are all part of the contract.
    EXPECT_EQ(NewDocumentDataXml("1", "PIT37_20", "FORMUL3", ",", " ", "-", "dd-mm-yyyy"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UNICODE\"?><root><DOCDATA ID=\"1\"><FORMDEFSYMBOL>\"PIT37_20\"</FORMDEFSYMBOL><FORMDEFVERSION>\"FORMUL3\"</FORMDEFVERSION><DECIMALCHAR>\",\"</DECIMALCHAR><THOUSANDCHAR>\" \"</THOUSANDCHAR><DATECHAR>\"-\"</DATECHAR><DATEFORMAT>\"dd-mm-yyyy\"</DATEFORMAT></DOCDATA></root>"));
    TAFI2FormulData a, b;
    // A new document has an ID without being given one. It stays the same each time it is asked
    // for and differs between two documents.
    EXPECT_EQ(a.ID(), a.ID());
    EXPECT_NE(a.ID(), b.ID());
}

} // namespace
} // namespace orv::afi2
