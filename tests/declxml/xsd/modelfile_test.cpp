// The DIGX container and the model file: keys, versions, counts, and a
// model written and read back.
#include "declxml/xsd/xsdmodel.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The default blocks supply both elements that loading insists on, so a test can vary the info or
// the model alone. An empty model leaves out the ObjectModel element altogether.
QByteArray digx(const QByteArray& info, const QByteArray& model, const QByteArray& blocks = "<Wartosci/><Warunki/>") {
    return "<PlikPowiazan><Info>" + info + "</Info>" + blocks + (model.isEmpty() ? QByteArray() : "<ObjectModel>" + model + "</ObjectModel>") +
           "</PlikPowiazan>";
}

// An empty result means that the load succeeded. A fresh container is used for each text, so one
// failure cannot colour the next.
std::string loadError(const QByteArray& text) {
    TORVXSDXML x;
    try {
        x.LoadDigXFromStream(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The key is written with _cln_ in place of the colon. With VersionDigx 1 it is turned back and
// found under etd:NIP; with 0 it is not.
TEST(Digx, KeysKeepTheirColonByVersion) {
    const QByteArray blocks = "<Wartosci/><Warunki><Deklaracja.Podmiot1.OsobaFizyczna.choice.etd_cln_NIP>1</Deklaracja.Podmiot1.OsobaFizyczna.choice.etd_cln_NIP></Warunki>";
    TORVXSDXML v1;
    v1.LoadDigXFromStream(digx("<Version>3</Version><VersionDigx>1</VersionDigx>", {}, blocks));
    // The path is in lower case up to the prefix, so this also shows that lookup ignores case.
    EXPECT_NE(v1.ConditionScript(QStringLiteral("deklaracja.podmiot1.osobafizyczna.choice.etd:NIP")), nullptr);
    TORVXSDXML v0;
    v0.LoadDigXFromStream(digx("<Version>3</Version><VersionDigx>0</VersionDigx>", {}, blocks));
    // The path has the stored spelling here, so the null comes from the colon and not from letter
    // case.
    EXPECT_EQ(v0.ConditionScript(QStringLiteral("Deklaracja.Podmiot1.OsobaFizyczna.choice.etd:NIP")), nullptr);
}

// The info block says version 2 and the model's p50 says 3; the model is read later in the
// document and its number stands.
TEST(Digx, ModelVersionWins) {
    TORVXSDXML x;
    x.LoadDigXFromStream(digx("<Version>2</Version><VersionDigx>1</VersionDigx>", "<c1 p50=\"3\" p49=\"1\"><c4><p39>D</p39></c4></c1>"));
    EXPECT_EQ(x.FVersion, 3);
    ASSERT_NE(x.DocumentElement(), nullptr);
    EXPECT_EQ(x.DocumentElement()->FTitle, QStringLiteral("D"));
    EXPECT_TRUE(x.FActive);
}

TEST(Digx, Failures) {
    EXPECT_EQ(loadError("<PlikPowiazan><Info/><Warunki/></PlikPowiazan>"), "Bląd w strumieniu danych: Brak elementu \"Wartosci\"");
    EXPECT_EQ(loadError("<PlikPowiazan><Info/><Wartosci/></PlikPowiazan>"), "Bląd w strumieniu danych: Brak elementu \"Warunki\"");
    // Just the start of the message is compared, because the rest is the XML parser's own wording
    // for the cut-off text.
    EXPECT_EQ(loadError("<PlikPowiazan>").rfind("Bląd w strumieniu danych: ", 0), 0u);
    // The declared count is checked against the items found: cnt is 2 and three follow. The
    // message names the list and has the object model's prefix, not the data stream's.
    EXPECT_EQ(loadError(digx("", "<c1><c4><L3 cnt=\"2\"><itm cpt=\"a\"/><itm cpt=\"b\"/><itm cpt=\"c\"/></L3></c4></c1>")),
              "Bląd przy odczycie modelu obiektów: Niewłaściwa ilość elementów na liście: \"AttributeList\"");
}

// The same empty p4 element reads differently by owner: a class keeps a null default, an attribute
// gets an empty text. Code that tests for a missing default must not treat the two alike.
TEST(Digx, EmptyDefaultsStayNullAttributesGetText) {
    TORVXSDXML x;
    x.LoadDigXFromStream(digx("", "<c1><c4><p4></p4><L3 cnt=\"1\"><itm cpt=\"a\"><p29>a</p29><p4></p4></itm></L3></c4></c1>"));
    EXPECT_TRUE(x.DocumentElement()->FDefault.isNull());
    ASSERT_EQ(x.DocumentElement()->FAttributeList.size(), 1);
    EXPECT_TRUE(x.DocumentElement()->FAttributeList[0].second->FDefault.isString());
}

// The model is filled by hand, written, and read into a second container, so the checks can rely
// on nothing left over in the first.
TEST(Digx, ModelRoundTrips) {
    TORVXSDXML x;
    x.FVersion = 3;
    x.FHTTPXSDFileName = QStringLiteral("http://example.invalid/s.xsd");
    x.FTargetSpaceName = QStringLiteral("tns");
    TXSDClass* root = x.NewClass();
    root->FTitle = QStringLiteral("Deklaracja");
    root->FName = QStringLiteral("element");
    root->FMaxOccurs = 1;
    TXSDClass* p = x.NewClass();
    p->FTitle = QStringLiteral("P_1");
    p->FBaseType = txsdDecimal;
    p->FTotalDigits = 16;
    p->FFractionDigits = 2;
    p->FMinInclusive = Variant(QStringLiteral("0"));
    p->FIsSimpleType = true;
    p->FRestriction = x.make<TXSDRestriction>();
    // The patterns hold a blank, a comma and quotes, the characters that would break a list stored
    // as plain delimited text.
    p->FRestriction->FPattern = {QStringLiteral("a b"), QStringLiteral("x,\"y\"")};
    p->FRestriction->FWhiteSpaces = ws_collapse;
    TXSDEnumeration* e = x.make<TXSDEnumeration>();
    e->FValue = Variant(QStringLiteral("1"));
    e->FDocumentation = QStringLiteral("jeden");
    p->AddEnumerateElement(e);
    root->AddChild(p);
    x.FDocumentElement = root;
    // P_1 is reachable in two ways, as the root's child and under its prefixed key; the list
    // lookup at the end depends on this entry.
    x.FListOfXSDClass.push_back({QStringLiteral("tns:P_1"), p});
    const QByteArray model = x.SaveModelToXml();
    EXPECT_TRUE(model.contains("<itm cpt=\"-1\"") || model.contains("cpt=\"-1\"")) << model.constData();

    TORVXSDXML y;
    // Saving gives the content without its outer element, so the wrapper is added before reading.
    y.LoadModelFromXml("<ObjectModel>" + model + "</ObjectModel>");
    EXPECT_EQ(y.FVersion, 3);
    // The schema's file address was set above and is expected to come back empty: it does not
    // survive the round trip, unlike the target namespace.
    EXPECT_TRUE(y.FHTTPXSDFileName.isEmpty());
    EXPECT_EQ(y.FTargetSpaceName, QStringLiteral("tns"));
    ASSERT_EQ(y.DocumentElement()->ChildCount(), 1);
    const TXSDClass* q = y.DocumentElement()->GetChild(0);
    EXPECT_EQ(q->FBaseType, txsdDecimal);
    EXPECT_EQ(q->FTotalDigits, 16);
    EXPECT_EQ(q->FFractionDigits, 2);
    EXPECT_EQ(q->FMinInclusive.toString(), QStringLiteral("0"));
    EXPECT_TRUE(q->FIsSimpleType);
    ASSERT_NE(q->FRestriction, nullptr);
    EXPECT_EQ(q->FRestriction->FPattern, p->FRestriction->FPattern);
    EXPECT_EQ(q->FRestriction->FWhiteSpaces, ws_collapse);
    ASSERT_EQ(q->FEnumerations.size(), 1);
    // Enumerations added through AddEnumerateElement carry the key -1, and reading must keep it
    // instead of numbering them anew.
    EXPECT_EQ(q->FEnumerations[0].first, QStringLiteral("-1"));
    // The lookup works without the tns: prefix of the stored key, and each line is the
    // documentation followed by the value.
    EXPECT_EQ(y.GetList1(QStringLiteral("P_1")), QStringLiteral("jeden=1"));
}

} // namespace
