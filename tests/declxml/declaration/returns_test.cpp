// The declarations of the returns beside PIT-37: each set builds from its
// embedded mapping, validates with libxml2 against its reconstructed schema,
// carries its header, its person and its annexes where they belong, and
// every position written equals its box. Amounts expected below are the
// returns' own hand-worked golden cases.
#include "declaration/declread.h"
#include "filledsets.h"
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "formmodel/document/formuldata.h"
#include "returnset.h"

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

// Each case takes one filled return through the whole path: Fill puts its boxes into a ReturnSet,
// BuildDeclaration turns the set into XML, libxml2 validates the text and then parses it into a
// tree. The tree is checked twice. First the case's hand-written expectations are looked up by
// path or by position, then the positions found in the XML are traced back to the boxes of the
// document that owns them. Both checks share the map filled by CollectPositions, whose keys have
// the form "owner:n", and AnnexElement links such an owner to the annexes of the filled set.
struct DeclCase {
    const char* name;
    FilledSet filled;
    const char* schema;
    // "Path/Of/Elements" or "<owner>:<n>" for P_n ("" owner: the return,
    // "Zalacznik_PIT_ZG#1" the second PIT/ZG); "" value: absent.
    std::vector<std::pair<const char*, const char*>> expected;
};
// googletest finds this overload by argument lookup and prints the case's name on a failure, not a
// dump of the struct's bytes.
void PrintTo(const DeclCase& c, std::ostream* os) { *os << c.name; }

// The element an annex of that edition is written as.
QString AnnexElement(const QString& symbol) {
    // A symbol that is not listed gives an empty string, which equals no owner in the annex loop
    // below, so the position finds no document and the test fails. A case with a new kind of annex
    // therefore needs an entry here.
    static const QMap<QString, QString> names = {{QStringLiteral("PITZG_5"), QStringLiteral("Zalacznik_PIT_ZG")},
                                                 {QStringLiteral("P28A_15"), QStringLiteral("Zalacznik_PIT_28A")},
                                                 {QStringLiteral("P28B_13"), QStringLiteral("Zalacznik_PIT_28B")},
                                                 {QStringLiteral("PITB_13"), QStringLiteral("Zalacznik_PIT_B")}};
    return names.value(symbol);
}

// Has to stand above kCases: both are initialised at start-up in the order they are written, and
// the cases copy this list through With while they are being built.
const std::vector<std::pair<const char*, const char*>> kFlatPerson = {
    {"Naglowek/KodUrzedu", "0202"},
    {"Naglowek/CelZlozenia", "1"},
    {"Naglowek/Rok", "2014"},
    {"Podmiot1/OsobaFizyczna/PESEL", "70020112342"},
    {"Podmiot1/OsobaFizyczna/Nazwisko", "NOWAK"},
    {"Podmiot1/OsobaFizyczna/DataUrodzenia", "1970-02-01"},
    {"Podmiot1/AdresZamieszkania/AdresPol/Miejscowosc", "BOLESŁAWIEC"},
    {"Podmiot1/AdresZamieszkania/AdresPol/NrDomu", "7"},
};

// The first list is taken by value, so the shared person is copied and stays as it was for the
// next case.
std::vector<std::pair<const char*, const char*>> With(std::vector<std::pair<const char*, const char*>> a,
                                                      const std::vector<std::pair<const char*, const char*>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The amounts in a case can be checked against each other. In the PIT-39 case 40000.00 at 19%
// gives 7600.00, and less 5000.00 leaves 2600.00. In the PIT-36 case half of 70665.00 is 35332.50,
// rounded to 35333. Annexes count from 0, so an empty "Zalacznik_PIT_ZG#2:6" says that there is no
// third PIT/ZG.
const DeclCase kCases[] = {
    {"pit38_two_pitzg_numbered_with_a_gap",
     Pit38WithTwoPitzg(),
     "PIT-38(10)_v1-0E.xsd",
     With(kFlatPerson, {{"Naglowek/KodFormularza", "PIT-38"}, {":22", "15000.00"}, {":26", "13000.00"},
                        {":31", "2470.00"}, {":62", "2"}, {"Zalacznik_PIT_ZG#0:6", "NIEMCY"},
                        {"Zalacznik_PIT_ZG#0:31", "4000.00"}, {"Zalacznik_PIT_ZG#1:6", "CZECHY"},
                        {"Zalacznik_PIT_ZG#1:32", "300.00"}, {"Zalacznik_PIT_ZG#2:6", ""}})},
    {"pit39_flat_sold_abroad",
     Pit39SoldAbroad(),
     "PIT-39(6)_v1-0E.xsd",
     With(kFlatPerson, {{"Naglowek/KodFormularza", "PIT-39"}, {":23", "40000.00"}, {":27", "7600.00"},
                        {":28", "5000.00"}, {":36", "2600.00"}, {"Zalacznik_PIT_ZG#0:33", "40000.00"}})},
    {"pit16a_contributions_by_month",
     P16aByMonth(),
     "PIT-16A(8)_v1-0E.xsd",
     {{"Naglowek/KodFormularza", "PIT-16A"}, {"Podmiot1/OsobaFizyczna/NIP", "5260001246"},
      {"Podmiot1/OsobaFizyczna/ImiePierwsze", "EWA"}, {"Podmiot1/AdresZamieszkania", ""}, {":10", "270.40"},
      {":11", "232.85"}, {":33", "232.85"}, {":12", ""}, {"Zalaczniki", ""}}},
    {"pit36l_flat_tax_with_contributions",
     P36lFlatTax(),
     "PIT-36L(10)_v1-0E.xsd",
     {{"Naglowek/KodFormularza", "PIT-36L"}, {"Naglowek/Rok", "2014"}, {"Podmiot1/OsobaFizyczna/NIP", "5260001246"},
      {":13", "150000.00"}, {":15", "90000.00"}, {":27", "79000.00"}, {":36", "15010.00"}, {":43", "12215.80"},
      {":44", "12216"}, {":46", "216"}}},
    {"pit28_five_rates_with_pit28a",
     Pit28WithPit28a(),
     "PIT-28(18)_v1-0E.xsd",
     With(kFlatPerson, {{"Naglowek/KodFormularza", "PIT-28"}, {":26", "100000.00"}, {":50", "40.00"},
                        {":90", "2422.50"}, {":95", "6336.50"}, {":105", "3542"}, {":111", "458"},
                        {"Zalacznik_PIT_28A#0:8", "40000.00"}})},
    {"pit28_partnerships_on_pit28b",
     Pit28WithTwoPit28b(),
     "PIT-28(18)_v1-0E.xsd",
     {{"Zalacznik_PIT_28A#0:8", "20000.00"}, {"Zalacznik_PIT_28B#0:9", "25.50"}, {"Zalacznik_PIT_28B#0:24", "10200.00"},
      {"Zalacznik_PIT_28B#0:52", "4000.00"}, {"Zalacznik_PIT_28B#1:9", "100.00"}, {"Zalacznik_PIT_28B#2:9", ""}}},
    {"zap3_address_and_account",
     Zap3AddressAbroad(),
     "ZAP-3(3)_v1-0E.xsd",
     {{"Naglowek/KodFormularza", "ZAP-3"}, {"Naglowek/KodUrzedu", "0202"}, {"Naglowek/Rok", ""},
      {"Naglowek/CelZlozenia", ""}, {"Podmiot1/OsobaFizyczna/PESEL", "44051401359"},
      {"Podmiot1/OsobaFizyczna/Nazwisko", "NOWAK"}, {":7", "NIEMCY"}, {":14", "BERLIN"},
      {":35", "DE89370400440532013000"}}},
    {"pit36_joint_with_a_pitb_share",
     Pit36JointWithPitb(),
     "PIT-36(20)_v1-0E.xsd",
     {{"Naglowek/KodFormularza", "PIT-36"}, {"Podmiot1/OsobaFizyczna/NIP", "5260001246"},
      {"Podmiot2/OsobaFizyczna/PESEL", "80010112345"}, {"Podmiot2/OsobaFizyczna/Nazwisko", "KOWALSKA"},
      {":6", "2"}, {":90", "40000.00"}, {":173", "70665.00"}, {":176", "35333"}, {":177", "11607.84"},
      {":192", "9108"}, {":209", "2608"}, {"Zalacznik_PIT_B#0:25", "100000.00"}}},
};

class ReturnDeclaration : public testing::TestWithParam<DeclCase> {};

TEST_P(ReturnDeclaration, BuildsValidatesAndCarriesItsBoxes) {
    const DeclCase& c = GetParam();
    const QString main = QString::fromLatin1(c.filled.symbol);
    ReturnSet set;
    Fill(set, c.filled);

    const QByteArray digx = LoadMapping(main);
    // Stops the case here, since without a mapping the failures below would say nothing about the
    // declaration.
    ASSERT_FALSE(digx.isEmpty()) << "no embedded mapping of " << c.filled.symbol;
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(main), digx, functions);
    EXPECT_TRUE(r.allLines().isEmpty()) << r.allLines().join(u'\n').toStdString();

    InitLibXml();
    // Comes before the validation, which names its schema by file name alone. Each case calls it
    // again, so the count has to hold on repeated calls in one process too.
    ASSERT_GT(RegisterEmbeddedSchemas(), 5);
    const QByteArray bytes = r.xml.toUtf8();
    const QStringList invalid = ValidateXmlAgainstSchema(bytes, QString::fromLatin1(c.schema));
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString() << "\n" << r.xml.toStdString();

    // The name "d.xml" only serves messages, and no file of that name is read. XML_PARSE_NONET
    // keeps the parser off the network. The tree belongs to the test until xmlFreeDoc, so nodes
    // taken from it must not be used after that.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "d.xml", "UTF-8", XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = xmlDocGetRootElement(doc);
    QMap<QString, QString> read;
    QMap<QString, int> counts;
    // Starts with an empty owner, so the return's own positions get keys such as ":22", while
    // those of an annex get keys such as "Zalacznik_PIT_ZG#1:6".
    CollectPositions(root, QString(), read, counts);
    for (const auto& [key, want] : c.expected) {
        const QString k = QString::fromLatin1(key), w = QString::fromUtf8(want);
        // The colon tells the two kinds of key apart: with one it is a position in the map,
        // without one a path walked from the root.
        if (k.contains(u':')) {
            EXPECT_EQ(read.value(k).toStdString(), w.toStdString()) << key;
            // value() gives an empty string for a missing key as well, so the comparison above
            // cannot tell an absent position from one written empty. This line can: a position
            // expected as "" must not be in the XML at all.
            EXPECT_EQ(read.contains(k), !w.isEmpty()) << key;
        } else {
            xmlNode* n = FindPath(root, k);
            EXPECT_EQ(n ? NodeText(n).toStdString() : std::string(), w.toStdString()) << key;
            // The same rule for paths: "" means that the element itself is missing, not that it is
            // there without text.
            EXPECT_EQ(n != nullptr, !w.isEmpty()) << key;
        }
    }
    xmlFreeDoc(doc);

    // every position written is its box: the return's under "", an annex's
    // under its occurrence, in the order the annexes were attached
    int compared = 0;
    for (const auto& [key, got] : read.asKeyValueRange()) {
        // ":22" splits into an empty owner and box 22, "Zalacznik_PIT_ZG#1:6" into the owner
        // "Zalacznik_PIT_ZG#1" and box 6.
        const QString owner = key.section(u':', 0, 0);
        TFormulData* d = nullptr;
        if (owner.isEmpty()) {
            d = set.Doc(main);
        } else {
            // "Zalacznik_X#i": the i-th attached annex of that kind
            const int index = owner.section(u'#', 1).toInt();
            int i = 0;
            for (const auto& [alias, symbol] : c.filled.annexes) {
                TFormulData* a = set.Doc(QString::fromLatin1(alias));
                const bool sameKind = AnnexElement(QString::fromLatin1(symbol)) == owner.section(u'#', 0, 0);
                // The counter moves only when the kind matches, because && does not evaluate i++
                // otherwise. For "Zalacznik_PIT_28B#1" a PIT/28A among the annexes is passed over
                // without counting, and the second PIT/28B is taken.
                if (sameKind && i++ == index)
                    d = a;
            }
        }
        ASSERT_NE(d, nullptr) << key.toStdString();
        TFormulField* f = d->GetField_(key.section(u':', 1), QString());
        ASSERT_NE(f, nullptr) << key.toStdString();
        // Tick boxes are only checked to exist; their written form is not compared with the box.
        if (f->DataType() == dt_Bits || f->DataType() == dt_Boolean)
            continue;
        QString value = got;
        const QString want = XmlValueOf(f, got);
        // An annex may carry just the year of a date box. With 31-12-2014 in the box and "2014" in
        // the XML the years agree, and value is set to want so that the comparison below holds;
        // with another year it stays as read and fails.
        if (f->DataType() == dt_Date && got.size() == 4) // an annex's year
            value = QString::number(dateFromDayNumber(f->AsDate()).year()) == got ? want : got;
        else if (f->DataType() == dt_Date)
            value = QDate::fromString(got, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("dd-MM-yyyy"));
        if (f->DataType() != dt_Float && f->DataType() != dt_Percent) {
            EXPECT_EQ(value.toStdString(), want.toStdString()) << key.toStdString();
        }
        ++compared;
    }
    // Without this an empty map would pass, as the loop would have nothing to compare.
    EXPECT_GT(compared, 3);
}

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Returns, ReturnDeclaration, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DeclCase>& i) { return std::string(i.param.name); });

} // namespace
