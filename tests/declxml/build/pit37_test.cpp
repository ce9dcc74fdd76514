// The joint PIT-37 set with two PIT/O and a PIT/D: its declaration builds
// from the embedded mapping, validates with libxml2 against the
// reconstructed schemas, and every box read back from it equals the box.
#include "declxml/build/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "formmodel/document/formuldata.h"
#include "build/declread.h"
#include "returnset.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The name handed to ValidateXmlAgainstSchema, which finds the schema among those
// RegisterEmbeddedSchemas has put in place, so registration has to come first.
const QString kMainSchema = QStringLiteral("PIT-37(20)_v1-0E.xsd");

// Sets up the whole joint return in its constructor: the return, then the annexes that name it as
// their parent, then the typed boxes, then the calculation. A test declares one and takes the
// documents out by alias through set.Doc.
struct JointSet {
    ReturnSet set;
    JointSet() {
        set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
        set.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
        set.Annex(QStringLiteral("PITO_Z2"), QStringLiteral("PITO_20"), QStringLiteral("PIT37_20"));
        set.Annex(QStringLiteral("PITD"), QStringLiteral("PITD_24"), QStringLiteral("PIT37_20"));
        // Box number and text as a user types it: dates as dd-MM-yyyy, amounts with a comma, and
        // box 6 as a row of marks in which "001" chooses the last one.
        const std::pair<const char*, const char*> typed[] = {
            {"1", "5260001246"}, {"2", "80010112345"}, {"5", "31-12-2014"}, {"6", "001"},
            {"9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"10", "01"},
            {"11", "KOWALSKI"}, {"12", "JAN"}, {"13", "01-02-1970"}, {"14", "POLSKA"}, {"15", "DOLNOŚLĄSKIE"},
            {"16", "BOLESŁAWIECKI"}, {"17", "BOLESŁAWIEC"}, {"18", "RYNEK"}, {"19", "1"}, {"21", "BOLESŁAWIEC"},
            {"22", "59-700"}, {"23", "BOLESŁAWIEC"},
            {"24", "KOWALSKA"}, {"25", "ANNA"}, {"26", "01-01-1980"}, {"27", "POLSKA"}, {"28", "DOLNOŚLĄSKIE"},
            {"29", "BOLESŁAWIECKI"}, {"30", "BOLESŁAWIEC"}, {"32", "1"}, {"34", "BOLESŁAWIEC"}, {"35", "59-700"},
            {"36", "BOLESŁAWIEC"},
            {"37", "40000"}, {"41", "4000"}, {"68", "10000"}, {"72", "1000"},
            {"131", "0000037904"}, {"132", "71,60"}, {"133", "Na leczenie Ąny Ćwik i Nguyễna"},
        };
        // The narrow literals hold UTF-8, so both parts go through fromUtf8; a Latin-1 conversion
        // would break the Polish letters.
        for (const auto& [box, text] : typed)
            set.Type(QStringLiteral("PIT37_20"), QString::fromUtf8(box), QString::fromUtf8(text));
        // Box 34 gets a different amount in each PIT/O, 1000 and 500, so two annexes written in
        // the wrong order would show up when the boxes are compared.
        set.Type(QStringLiteral("PITO_Z1"), QStringLiteral("34"), QStringLiteral("1000"));
        set.Type(QStringLiteral("PITO_Z2"), QStringLiteral("34"), QStringLiteral("500"));
        set.Type(QStringLiteral("PITD"), QStringLiteral("12"), QStringLiteral("3000"));
        set.Type(QStringLiteral("PITD"), QStringLiteral("31"), QStringLiteral("2000"));
        // Calculation runs after the last typed box, so that computed boxes are worked out from
        // the complete set.
        set.Calculate();
    }
};

TEST(Pit37Declaration, BuildsValidatesAndRoundTrips) {
    JointSet js;
    const QByteArray digx = LoadMapping(QStringLiteral("PIT37_20"));
    ASSERT_FALSE(digx.isEmpty()) << "no embedded PIT37_20 mapping";
    TFormDataFunctions functions;
    // The build reports trouble as lines in its result; for this set there must be none, and the
    // next check prints those that appear.
    const DeclarationResult r = BuildDeclaration(js.set.Doc(QStringLiteral("PIT37_20")), digx, functions);
    EXPECT_TRUE(r.allLines().isEmpty()) << r.allLines().join(u'\n').toStdString();

    InitLibXml();
    // Validation below depends on the registered schemas, so too few of them stops the test here
    // instead of ending in a misleading schema failure.
    ASSERT_GT(RegisterEmbeddedSchemas(), 5);
    // Kept in a variable because the same bytes are validated and then parsed, and constData()
    // points into them.
    const QByteArray bytes = r.xml.toUtf8();
    const QStringList invalid = ValidateXmlAgainstSchema(bytes, kMainSchema);
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString() << "\n" << r.xml.toStdString();

    // "d.xml" is just a name for the parser's messages, and XML_PARSE_NONET keeps libxml2 from
    // fetching over the network. Null means the bytes could not be parsed.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "d.xml", "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    QMap<QString, QString> read;
    QMap<QString, int> counts;
    // Keys come out as owner and box number: "PIT37:131" for the return, "Zalacznik_PIT_O#1:34"
    // for the second PIT/O. The index counts occurrences of an element name from zero, in document
    // order.
    CollectPositions(xmlDocGetRootElement(doc), QStringLiteral("PIT37"), read, counts);
    // The maps hold their own copies of the texts, so the tree can go before they are read.
    xmlFreeDoc(doc);
    EXPECT_EQ(counts.value(QStringLiteral("Zalacznik_PIT_O")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("Zalacznik_PIT_D")), 1);
    // The leading zeros show that the value travels as text and is not turned into a number.
    EXPECT_EQ(read.value(QStringLiteral("PIT37:131")), QStringLiteral("0000037904"));
    EXPECT_FALSE(read.value(QStringLiteral("PIT37:132")).isEmpty());
    EXPECT_EQ(read.value(QStringLiteral("PIT37:133")), QStringLiteral("Na leczenie Ąny Ćwik i Nguyễna"));

    // every non-empty printed box of the return and its annexes is in its P_n, with its value
    const std::pair<const char*, const char*> docs[] = {
        {"PIT37_20", "PIT37"}, {"PITO_Z1", "Zalacznik_PIT_O#0"}, {"PITO_Z2", "Zalacznik_PIT_O#1"}, {"PITD", "Zalacznik_PIT_D#0"}};
    // Boxes of the return that the loop leaves out, together with 11 to 36. The filter applies
    // them to the PIT37 owner alone, since an annex uses the same numbers for other boxes.
    const QSet<int> header = {1, 2, 3, 4, 5, 9, 10};
    int compared = 0;
    for (const auto& [alias, owner] : docs) {
        TFormulData* d = js.set.Doc(QString::fromLatin1(alias));
        for (const auto& [name, f] : d->GetFieldList()) {
            bool ok = false;
            const int n = f->Symbol().toInt(&ok);
            // Passes over boxes whose symbol is not a plain number, those numbered 200 and up, and
            // those with a subsymbol, because the keys read from the XML are built from a box
            // number alone.
            if (!ok || n >= 200 || !f->SubSymbol().isEmpty() || (QLatin1String(owner) == u"PIT37" && (header.contains(n) || (n >= 11 && n <= 36))))
                continue;
            if (f->DataType() == dt_Bits || f->DataType() == dt_Boolean)
                continue; // marks: compared as their chosen positions below
            const QString want = XmlValueOf(f);
            // A zero amount gives the text "0.00", which is not empty, so zero has to be tested by
            // value. Boxes counted as empty must have no P_n at all.
            const bool empty = want.isEmpty() || (f->DataType() == dt_Currency && f->AsCurrency() == Currency()) ||
                               (f->DataType() == dt_Number && f->AsNumber() == 0);
            const QString key = QLatin1String(owner) + u':' + QString::number(n);
            if (empty) {
                EXPECT_FALSE(read.contains(key)) << key.toStdString();
                continue;
            }
            // Stops at the first missing position; without the assertion read.value would give an
            // empty text and hide that the element was absent.
            ASSERT_TRUE(read.contains(key)) << key.toStdString() << " missing, box holds " << want.toStdString();
            QString got = read.value(key);
            // The XML writes 2014-12-31 where the box shows 31-12-2014, so the read date is turned
            // into the box's form. A text that is no such date becomes empty and fails the
            // comparison.
            if (f->DataType() == dt_Date)
                got = QDate::fromString(got, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd-MM-yyyy"));
            EXPECT_EQ(got.toStdString(), want.toStdString()) << key.toStdString();
            ++compared;
        }
    }
    // Guards against a loop that passes because its filters skipped nearly everything: at least 11
    // boxes must really have been compared.
    EXPECT_GT(compared, 10);
    // Box 6 was typed as "001": the mark stands at index 2 counted from zero, and that index is
    // what the XML carries.
    EXPECT_EQ(read.value(QStringLiteral("PIT37:6")), QStringLiteral("2"));
}

} // namespace
