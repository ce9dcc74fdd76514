// What XML cannot carry never leaves: a control character typed into a box
// is refused by the box's check, the build names the position and leaves
// the character out, and the finished XML is checked against its schema,
// each failure naming its position.
#include "declaration/declread.h"
#include "filledsets.h"
#include "declxml/declaration/declarationbuild.h"
#include "declxml/declaration/declarationcheck.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// A hex escape takes in all hex digits that follow it. It ends here because S is not one; a letter
// from A to F in that place would become part of the character.
const char kSurname[] = "KOWAL\x02SKI";

// Follows one bad character through both barriers: first the box's own messages, then a build made
// in spite of them.
TEST(ControlCharacter, IsRefusedByTheBoxsCheckAndNeverReachesTheXml) {
    ReturnSet set;
    Fill(set, {"PIT38_10", {}, FlatIdentity({{"", "7", kSurname}, {"", "20", "1000"}})});
    const QStringList messages = set.Messages(QStringLiteral("PIT38_10"), QStringLiteral("7"));
    EXPECT_TRUE(messages.contains(QStringLiteral("Pole zawiera niedozwolony znak sterujący (U+0002), którego nie można wysłać w "
                                                 "deklaracji. Proszę go usunąć.")))
        << messages.join(u'|').toStdString();

    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(QStringLiteral("PIT38_10")), LoadMapping(QStringLiteral("PIT38_10")), functions);
    // The result is marked as failed, yet its XML is still filled in, which the last checks here
    // rely on.
    EXPECT_FALSE(r.ok());
    const QString lines = r.allLines().join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Nazwisko"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tekst zawiera znak U+0002, którego nie można zapisać w danych XML"))) << lines.toStdString();
    // The message shows the character in a readable notation, so the raw control character must be
    // missing from the lines as well as from the XML.
    EXPECT_TRUE(lines.contains(QStringLiteral("Wartość: KOWAL[U+0002]SKI"))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QChar(2)));
    EXPECT_FALSE(r.xml.contains(QChar(2)));
    // Dropping the character joins the two halves of the surname; the text around it is kept.
    EXPECT_TRUE(r.xml.contains(QStringLiteral("KOWALSKI")));
}

// One change made to a valid declaration and the start of the first line the check must then give.
// An empty "from" leaves the XML as built.
struct CheckCase {
    const char* name;
    const char* from; // replaced in a valid declaration
    const char* to;
    const char* expected; // "" valid
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase; without it a failure would print the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The expected texts end where the detail of the message begins. With KodUrzedu removed there is
// no such element left to name, so the failure falls on its parent, Naglowek. XML that cannot be
// parsed has no position, and its message gives a line number.
const CheckCase kChecks[] = {
    {"valid", "", "", ""},
    {"amount_not_a_number", "<P_20>1000.00</P_20>", "<P_20>tysiąc</P_20>",
     "Pozycja P_20 (Deklaracja/PozycjeSzczegolowe/P_20) nie jest zgodna ze schematem PIT-38(10)_v1-0E.xsd: "},
    {"required_missing", "<KodUrzedu>0202</KodUrzedu>", "",
     "Pozycja Naglowek (Deklaracja/Naglowek) nie jest zgodna ze schematem PIT-38(10)_v1-0E.xsd: "},
    {"not_well_formed", "</Deklaracja>", "", "Dane XML nie są poprawnym dokumentem XML (wiersz "},
};

class FinishedXml : public testing::TestWithParam<CheckCase> {};

TEST_P(FinishedXml, IsCheckedAgainstItsSchemaNamingThePosition) {
    const CheckCase& c = GetParam();
    ReturnSet set;
    Fill(set, {"PIT38_10", {}, FlatIdentity({{"", "20", "1000"}})});
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(set.Doc(QStringLiteral("PIT38_10")), LoadMapping(QStringLiteral("PIT38_10")), functions);
    // The changes below make sense only on a declaration that was valid to begin with.
    ASSERT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();
    EXPECT_EQ(r.schemaFile, QStringLiteral("PIT-38(10)_v1-0E.xsd"));
    QString xml = r.xml;
    if (*c.from) {
        // Replacing a text that is not there does nothing, and the case would then check the
        // unchanged declaration.
        ASSERT_TRUE(xml.contains(QString::fromUtf8(c.from))) << xml.toStdString();
        xml.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    }
    // Uses the schema name reported by the build, so that name and the check are tested together.
    const QStringList lines = CheckDeclarationXml(xml.toUtf8(), r.schemaFile);
    if (!*c.expected) {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
        return;
    }
    // Must come before first(), which may not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8(c.expected))) << lines.join(u'\n').toStdString();
}

// The case names become parts of test names, where GoogleTest takes letters, digits and
// underscores, and two cases may not share one.
INSTANTIATE_TEST_SUITE_P(Cases, FinishedXml, testing::ValuesIn(kChecks),
                         [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// An empty list means a valid document, so a schema that cannot be found has to produce a line of
// its own.
TEST(FinishedXmlSchema, UnknownSchemaIsSaid) {
    EXPECT_EQ(CheckDeclarationXml("<a/>", QStringLiteral("PIT-99(1)_v1-0E.xsd")),
              QStringList{QStringLiteral("Brak schematu PIT-99(1)_v1-0E.xsd wśród schematów programu.")});
}

} // namespace
