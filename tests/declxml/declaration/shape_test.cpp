// Every filled set's declaration in the shape of its generation. Each XML
// built is left under build/tests/declxml/out/ (one file per filled set) for
// anyone to read or check with xmllint; each validates against its schema,
// carries the taxpayer's person and address in the type set's namespace,
// gives every annex its form variant and its taxpayer, instructs the
// taxpayer (not a payer), and a correction carries its justification as
// ORD-ZU.
#include "declaration/declread.h"
#include "filledsets.h"
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "returnset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Builds each filled set's declaration once and checks it from three sides: the library's own
// validation, the external xmllint run on the written file, and a walk through the parsed tree.
// writeWhole puts the declaration on disk first; SchemasOut then lays the embedded schemas and a
// catalog beside it, so that xmllint resolves the same schemas without a network. The walk looks
// at the taxpayer's part and then at each annex in turn, with inNamespace and elementChildren
// accepting a missing node so that a gap shows as a failed expectation.
const char kEtd[] = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/";
const char kOrdZu[] = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/10/07/eD/ORDZU/";
// Compared as a whole with the text of Pouczenie, so the space that ends the first literal counts:
// the two pieces are joined into one sentence.
const char kTaxpayerNotice[] = "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
                               "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.";

struct ShapeCase {
    const char* name;
    FilledSet filled;
    const char* schema;
    // Looked at only for tax returns. False means that the address element must be absent, not
    // merely that it may be.
    bool withAddress;
    // A tax return: the taxpayer in the type set's structures and the
    // taxpayer's instruction (the NIP-family update form has its own shape).
    bool taxReturn = true;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Rows with four values keep taxReturn at its default of true; the ZAP-3 row sets it to false and
// so skips the person, address and notice checks. The name is also the name of the XML file, so
// two rows with one name would overwrite each other's output.
const ShapeCase kSets[] = {
    {"pit37_joint_with_pito_and_pitd", Pit37JointWithPitoAndPitd(), "PIT-37(20)_v1-0E.xsd", true},
    {"pit37_correction", Pit37Correction(), "PIT-37(20)_v1-0E.xsd", true},
    {"pit38_two_pitzg", Pit38WithTwoPitzg(), "PIT-38(10)_v1-0E.xsd", true},
    {"pit39_sold_abroad", Pit39SoldAbroad(), "PIT-39(6)_v1-0E.xsd", true},
    {"pit16a_by_month", P16aByMonth(), "PIT-16A(8)_v1-0E.xsd", false},
    {"pit36l_flat_tax", P36lFlatTax(), "PIT-36L(10)_v1-0E.xsd", false},
    {"pit28_with_pit28a", Pit28WithPit28a(), "PIT-28(18)_v1-0E.xsd", true},
    {"pit28_two_pit28b", Pit28WithTwoPit28b(), "PIT-28(18)_v1-0E.xsd", true},
    {"pit36_joint_with_pitb", Pit36JointWithPitb(), "PIT-36(20)_v1-0E.xsd", true},
    {"zap3_address_abroad", Zap3AddressAbroad(), "ZAP-3(3)_v1-0E.xsd", false, false},
};

// Takes the result of FindPath as it comes: a null node or a node without a namespace gives false.
// The QByteArray makes == compare the characters and not the two pointers.
bool inNamespace(const xmlNode* n, const char* ns) {
    return n && n->ns && n->ns->href && QByteArray(reinterpret_cast<const char*>(n->ns->href)) == ns;
}

// Text and comment nodes between the elements are left out, so indentation does not change the
// list. A null node gives an empty list.
QStringList elementChildren(xmlNode* n) {
    QStringList out;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            out << NodeName(c);
    return out;
}

// A file written beside and renamed: the cases run as parallel processes,
// and a reader sees the old file or the new one, never half of one.
void writeWhole(const QString& path, const QByteArray& data) {
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
    // Also catches a file that could not be opened or fully written, since commit() then returns
    // false and leaves the old file in place.
    EXPECT_TRUE(f.commit()) << path.toStdString();
}

// The program's schemas beside the written declarations, with a catalog
// that maps each schema location onto its copy: "xmllint --schema" then
// validates offline (XML_CATALOG_FILES=<out>/catalog.xml). The catalog's path.
QString SchemasOut(const QString& out) {
    const QDir dir(out + QStringLiteral("/schemas"));
    QDir().mkpath(dir.path());
    QString catalog = QStringLiteral("<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n");
    // A set, because several schemas can import the same location and the catalog needs it once.
    // The order of the entries does not matter.
    QSet<QString> locations;
    const QDir embedded(QStringLiteral(":/declxml/schemas"));
    for (const QString& name : embedded.entryList(QDir::Files)) {
        QFile in(embedded.filePath(name));
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = in.readAll();
        writeWhole(dir.filePath(name), text);
        static const QRegularExpression location(QStringLiteral("schemaLocation=\"([^\"]+)\""));
        for (auto it = location.globalMatch(QString::fromUtf8(text)); it.hasNext();)
            locations.insert(it.next().captured(1));
    }
    for (const QString& url : locations) {
        // The last part of the location is taken as the file name, so ".../DefinicjeTypy/x.xsd"
        // leads to schemas/x.xsd. Two locations ending in the same name would share one copy.
        const QString file = QUrl::fromLocalFile(dir.filePath(url.section(u'/', -1))).toString();
        // Catalogs look up system identifiers and URIs separately, so each location is entered as
        // both. Both values go in through one arg() call: with two calls, a "%20" in the file URL
        // could be taken for a place marker.
        catalog += QStringLiteral("  <system systemId=\"%1\" uri=\"%2\"/>\n  <uri name=\"%1\" uri=\"%2\"/>\n").arg(url, file);
    }
    catalog += QStringLiteral("</catalog>\n");
    writeWhole(out + QStringLiteral("/catalog.xml"), catalog.toUtf8());
    return out + QStringLiteral("/catalog.xml");
}

class DeclarationShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(DeclarationShape, IsWrittenOutValidAndInTheGenerationsShape) {
    const ShapeCase& c = GetParam();
    ReturnSet set;
    Fill(set, c.filled);
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(QString::fromLatin1(c.filled.symbol)),
                                                 LoadMapping(QString::fromLatin1(c.filled.symbol)), functions);
    ASSERT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();
    const QByteArray bytes = r.xml.toUtf8();

    const QString dir = QStringLiteral(ORVPI_DECL_OUT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile out(dir + u'/' + QString::fromLatin1(c.name) + QStringLiteral(".xml"));
    // Written before the validation, so that a declaration that fails it can still be opened and
    // read.
    writeWhole(out.fileName(), bytes);

    InitLibXml();
    ASSERT_GT(RegisterEmbeddedSchemas(), 5);
    const QStringList invalid = ValidateXmlAgainstSchema(bytes, QString::fromLatin1(c.schema));
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString() << "\n" << r.xml.toStdString();

    // the file as anyone would check it
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // A missing xmllint fails the test and does not skip it, so the outside check cannot drop out
    // unnoticed.
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    QProcess lint;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the environment for the child process alone. SchemasOut runs here, before
    // the start, because xmllint needs both the catalog and the schema copies.
    env.insert(QStringLiteral("XML_CATALOG_FILES"), SchemasOut(dir));
    lint.setProcessEnvironment(env);
    // The arguments go as a list without a shell, so the brackets in a name like
    // PIT-37(20)_v1-0E.xsd need no quoting. With --nonet a location that the catalog lacks is not
    // fetched.
    lint.start(xmllint, {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                         dir + QStringLiteral("/schemas/") + QString::fromLatin1(c.schema), out.fileName()});
    // Also false when the process could not start, so the exit code below is read only from a run
    // that ended within 30 seconds.
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "d.xml", "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = xmlDocGetRootElement(doc);
    if (c.taxReturn) {
        xmlNode* person = FindPath(root, QStringLiteral("Podmiot1/OsobaFizyczna"));
        EXPECT_TRUE(inNamespace(person, kEtd)) << "the taxpayer is etd:OsobaFizyczna";
        xmlNode* address = FindPath(root, QStringLiteral("Podmiot1/AdresZamieszkania"));
        EXPECT_EQ(address != nullptr, c.withAddress);
        if (address) {
            EXPECT_TRUE(inNamespace(address, kEtd)) << "the address is etd:AdresZamieszkania";
        }
        xmlNode* notice = FindPath(root, QStringLiteral("Pouczenie"));
        // A missing Pouczenie gives an empty string and fails here, without reaching NodeText with
        // a null node.
        EXPECT_EQ(notice ? NodeText(notice) : QString(), QString::fromUtf8(kTaxpayerNotice));
    }
    int annexes = 0;
    // A declaration without Zalaczniki starts the loop at null and leaves the count at 0.
    for (xmlNode* a = FindPath(root, QStringLiteral("Zalaczniki")) ? FindPath(root, QStringLiteral("Zalaczniki"))->children : nullptr;
         a; a = a->next) {
        if (a->type != XML_ELEMENT_NODE)
            continue;
        ++annexes;
        const QString name = NodeName(a);
        // The lists are compared whole, so an extra header element or the two in another order
        // fails as well. This applies to ORD-ZU too, as it comes before the branch below.
        EXPECT_EQ(elementChildren(FindPath(a, QStringLiteral("Naglowek"))),
                  (QStringList{QStringLiteral("KodFormularza"), QStringLiteral("WariantFormularza")}))
            << name.toStdString();
        // The justification has its own namespace and position and is not checked for a taxpayer,
        // so the loop goes on before Podmiot1 is asked for.
        if (name == u"Zalacznik_ORD-ZU") {
            EXPECT_TRUE(inNamespace(a, kOrdZu));
            EXPECT_EQ(NodeText(FindPath(a, QStringLiteral("PozycjeSzczegolowe/P_13"))), QString::fromUtf8(kJustification));
            continue;
        }
        xmlNode* p1 = FindPath(a, QStringLiteral("Podmiot1"));
        ASSERT_NE(p1, nullptr) << name.toStdString();
        const QStringList ids = elementChildren(p1);
        // The identifier must be the first child. value(0) gives an empty string for an empty
        // Podmiot1, which fails here instead of reading past the list.
        EXPECT_TRUE(ids.value(0) == u"NIP" || ids.value(0) == u"PESEL") << name.toStdString();
        EXPECT_TRUE(inNamespace(FindPath(p1, ids.value(0)), kEtd)) << name.toStdString();
        EXPECT_FALSE(NodeText(FindPath(p1, QStringLiteral("Nazwisko"))).isEmpty()) << name.toStdString();
    }
    // ORD-ZU is not in the set's annex list, so a justification adds one: a set with two annexes
    // and a justification must show three. An annex lost or written twice is caught here.
    EXPECT_EQ(annexes, int(c.filled.annexes.size()) + (c.filled.justification ? 1 : 0));
    xmlFreeDoc(doc);
}

INSTANTIATE_TEST_SUITE_P(FilledSets, DeclarationShape, testing::ValuesIn(kSets),
                         [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

} // namespace
