// The schema reader: prefixes, occurrence bounds, types resolved into the
// document element, and schemas coming only from the host.
#include "declxml/xsd/xsdmodel.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Feeds a small schema to TORVXSDXML and checks the class tree that ValidateXSD leaves under the
// document element. The schema text reaches the component through the FOnGetXSDStream hook, asked
// by the name in FFileName, and FActive has to be set first. The schema declares TKod twice with
// different bases, so the test can tell which declaration K was resolved to.
const QByteArray kSchema =
    "<?xml version=\"1.0\"?>"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"urn:d\" targetNamespace=\"urn:d\" elementFormDefault=\"qualified\">"
    "<xs:simpleType name=\"TKod\"><xs:restriction base=\"xs:token\"><xs:maxLength value=\"4\"/></xs:restriction></xs:simpleType>"
    "<xs:simpleType name=\"TKod\"><xs:restriction base=\"xs:int\"/></xs:simpleType>"
    "<xs:element name=\"D\"><xs:complexType><xs:sequence>"
    "<xs:element name=\"K\" type=\"TKod\"/>"
    "<xs:element name=\"R\" type=\"xs:string\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
    "</xs:sequence></xs:complexType></xs:element>"
    "</xs:schema>";

// Searches depth first but descends only into nodes without a title, such as a sequence package.
// Children of a titled element are not searched, and null is returned when nothing matches.
TXSDClass* child(TXSDClass* c, const QString& title) {
    for (int i = 0; i < c->ChildCount(); ++i) {
        TXSDClass* k = c->GetChild(i);
        if (k->FTitle == title)
            return k;
        if (k->FTitle.isEmpty())
            if (TXSDClass* found = child(k, title))
                return found;
    }
    return nullptr;
}

TEST(XsdReader, ReadsXsPrefixedSchema) {
    TORVXSDXML x;
    x.FOnGetXSDStream = [](const QString& url, QByteArray& data) {
        if (url != u"urn:main.xsd")
            return false;
        data = kSchema;
        return true;
    };
    x.FFileName = QStringLiteral("urn:main.xsd");
    x.FActive = true;
    x.ValidateXSD(false, cuoAll);
    x.FUnboundedValue = 7; // read bounds keep the value of reading time
    EXPECT_EQ(x.FXsdName, QStringLiteral("xs"));
    EXPECT_TRUE(x.FTargetSpaceName.isEmpty());
    ASSERT_NE(x.DocumentElement(), nullptr);
    EXPECT_EQ(x.DocumentElement()->FullTitle(), QStringLiteral("D"));
    TXSDClass* k = child(x.DocumentElement(), QStringLiteral("K"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->FBaseType, txsdToken); // the first TKod read is kept
    EXPECT_EQ(k->FMaxLength, 4);
    TXSDClass* r = child(x.DocumentElement(), QStringLiteral("R"));
    ASSERT_NE(r, nullptr);
    // The unbounded maximum became 100 during reading; the 7 set afterwards must not reach it.
    EXPECT_EQ(r->FMaxOccurs, 100);
    EXPECT_EQ(r->FMinOccurs, 0);
}

TEST(XsdReader, NeverOpensALocationItself) {
    QFile local(QStringLiteral("local_schema.xsd"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(kSchema);
    local.close();
    TORVXSDXML x;
    x.FFileName = QStringLiteral("local_schema.xsd");
    x.FActive = true;
    // The file exists under exactly this name, but no stream hook is set, so the exception shows
    // that the name alone is not enough to get a schema read.
    EXPECT_THROW(x.ValidateXSD(false, cuoAll), std::runtime_error);
    EXPECT_TRUE(x.FRealInternalFiles.isEmpty());
    EXPECT_EQ(x.DocumentElement(), nullptr);
    QFile::remove(local.fileName());
}

TEST(XsdReader, InactiveComponentAsksToBeActivated) {
    TORVXSDXML x;
    EXPECT_EQ(x.ValidateXSD(true, cuoAll), QStringLiteral("Proszę aktywować komponent"));
}

} // namespace
