// The joint PIT-37 set with two PIT/O and a PIT/D: its declaration builds
// from the embedded mapping, validates with libxml2 against the
// reconstructed schemas, and every box read back from it equals the box.
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "formmodel/document/formuldata.h"
#include "declaration/declread.h"
#include "filledsets.h"
#include "returnset.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Looked up by this name among the schemas registered below, so validation has to wait for
// RegisterEmbeddedSchemas.
const QString kMainSchema = QStringLiteral("PIT-37(20)_v1-0E.xsd");

// Boxes of an annex that go into its Podmiot blocks, not into P_n.
const QMap<QString, QSet<int>> kAnnexIdentity = {{QStringLiteral("PITO_Z1"), {1, 2, 5, 6, 7, 8, 9, 10}},
                                                 {QStringLiteral("PITO_Z2"), {1, 2, 5, 6, 7, 8, 9, 10}},
                                                 {QStringLiteral("PITD"), {1, 2, 4, 5, 6, 7, 8, 9}}};

// The filled joint return, ready once constructed. Box values come from the shared
// Pit37JointWithPitoAndPitd set, so a change there also changes what this test compares.
struct JointSet {
    ReturnSet set;
    JointSet() { Fill(set, Pit37JointWithPitoAndPitd()); }
};

TEST(Pit37Declaration, BuildsValidatesAndRoundTrips) {
    JointSet js;
    const QByteArray digx = LoadMapping(QStringLiteral("PIT37_20"));
    // The build has nothing to work from without a mapping, so the test ends here when it is
    // missing.
    ASSERT_FALSE(digx.isEmpty()) << "no embedded PIT37_20 mapping";
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(js.set.Doc(QStringLiteral("PIT37_20")), digx, functions);
    EXPECT_TRUE(r.allLines().isEmpty()) << r.allLines().join(u'\n').toStdString();

    InitLibXml();
    // At least six schemas must be registered; with fewer, the validation result would say little
    // about the declaration itself.
    ASSERT_GT(RegisterEmbeddedSchemas(), 5);
    // One array serves validation and parsing alike, and it must live while constData() is in use.
    const QByteArray bytes = r.xml.toUtf8();
    const QStringList invalid = ValidateXmlAgainstSchema(bytes, kMainSchema);
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString() << "\n" << r.xml.toStdString();

    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "d.xml", "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    QMap<QString, QString> read;
    QMap<QString, int> counts;
    // Fills read with keys such as "PIT37:131" and "Zalacznik_PIT_O#0:34", and counts with the
    // number of occurrences of each annex element.
    CollectPositions(xmlDocGetRootElement(doc), QStringLiteral("PIT37"), read, counts);
    xmlFreeDoc(doc);
    EXPECT_EQ(counts.value(QStringLiteral("Zalacznik_PIT_O")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("Zalacznik_PIT_D")), 1);
    EXPECT_EQ(read.value(QStringLiteral("PIT37:131")), QStringLiteral("0000037904"));
    EXPECT_FALSE(read.value(QStringLiteral("PIT37:132")).isEmpty());
    EXPECT_EQ(read.value(QStringLiteral("PIT37:133")), QStringLiteral("Na leczenie Ąny Ćwik i Nguyễna"));

    // every non-empty printed box of the return and its annexes is in its P_n, with its value
    const std::pair<const char*, const char*> docs[] = {
        {"PIT37_20", "PIT37"}, {"PITO_Z1", "Zalacznik_PIT_O#0"}, {"PITO_Z2", "Zalacznik_PIT_O#1"}, {"PITD", "Zalacznik_PIT_D#0"}};
    // Left out for the return alone, along with boxes 11 to 36; annexes have their own list in
    // kAnnexIdentity.
    const QSet<int> header = {1, 2, 3, 4, 5, 9, 10};
    int compared = 0;
    for (const auto& [alias, owner] : docs) {
        TFormulData* d = js.set.Doc(QString::fromLatin1(alias));
        for (const auto& [name, f] : d->GetFieldList()) {
            bool ok = false;
            const int n = f->Symbol().toInt(&ok);
            // A key is made of a plain box number, so symbols that are not numbers, subsymbols and
            // numbers from 200 up have no counterpart to compare with.
            if (!ok || n >= 200 || !f->SubSymbol().isEmpty() || (QLatin1String(owner) == u"PIT37" && (header.contains(n) || (n >= 11 && n <= 36))))
                continue;
            // The return's alias is not in the map, so value() gives an empty set and this skips
            // none of its boxes.
            if (kAnnexIdentity.value(QString::fromLatin1(alias)).contains(n))
                continue;
            if (f->DataType() == dt_Bits || f->DataType() == dt_Boolean)
                continue; // marks: compared as their chosen positions below
            const QString key = QLatin1String(owner) + u':' + QString::number(n);
            // What was written decides the form of the amount: a box of 7888.00 is expected as
            // "7888" if the XML has no decimal point, and as "7888.00" otherwise. With the
            // position missing, the written text is empty and the two decimals stay.
            const QString want = XmlValueOf(f, read.value(key));
            // Zero has to be recognised by value, as its text is "0.00" or "0". Such boxes must
            // leave no element behind.
            const bool empty = want.isEmpty() || (f->DataType() == dt_Currency && f->AsCurrency() == Currency()) ||
                               (f->DataType() == dt_Number && f->AsNumber() == 0);
            if (empty) {
                EXPECT_FALSE(read.contains(key)) << key.toStdString();
                continue;
            }
            ASSERT_TRUE(read.contains(key)) << key.toStdString() << " missing, box holds " << want.toStdString();
            QString got = read.value(key);
            // Four characters are a year, not a full date. If it equals the year of the box, got
            // takes the whole expected text and the comparison passes; if not, the bare year stays
            // and fails against the full date.
            if (f->DataType() == dt_Date && got.size() == 4) // a year of an annex
                got = QString::number(dateFromDayNumber(f->AsDate()).year()) == got ? want : got;
            else if (f->DataType() == dt_Date)
                got = QDate::fromString(got, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd-MM-yyyy"));
            EXPECT_EQ(got.toStdString(), want.toStdString()) << key.toStdString();
            ++compared;
        }
    }
    // Without this the test could pass with nearly all boxes filtered out.
    EXPECT_GT(compared, 10);
    // Marks are skipped in the loop, so the choice in box 6 is checked here by the number written
    // for it.
    EXPECT_EQ(read.value(QStringLiteral("PIT37:6")), QStringLiteral("2"));
}

} // namespace
