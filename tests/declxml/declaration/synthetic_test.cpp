// The synthetic mapping end to end: the hand-written mapping joined with
// the model of its schemas, run over a small return with one annex; the
// declaration is compared byte for byte and validated by libxml2.
#include "declxml/declaration/declarationbuild.h"
#include "declxml/libxmlinit.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs the mapping machinery on a small invented form, so that its rules can be tested apart from
// the real returns. ComposeDigx joins the mapping fixture with the schemas that the schemas()
// callback hands it, and BuildDeclaration runs the result over a SyntheticSet, whose boxes are the
// known input of each test. The tests look at the XML, the exported values, the error lines and
// what a build leaves behind in the set, in the mapping and in the functions object. Several of
// them edit the mapping's text before composing it to bring out one behaviour.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(FIXTURE_DIR "/synthetic/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// These addresses serve as keys and nothing is loaded from them: the .invalid domain is reserved
// and never resolves. The same two strings are used for composing and for validating.
const QString kMain = QStringLiteral("http://example.invalid/wzor/synt/synt.xsd");
const QString kTypes = QStringLiteral("http://example.invalid/typy/typy.xsd");

// The callback fills data and returns true for the two known addresses. For any other it returns
// false and leaves data untouched.
TGetStreamEvent schemas() {
    return [](const QString& url, QByteArray& data) {
        if (url == kMain) data = fixture(QStringLiteral("synt.xsd"));
        else if (url == kTypes) data = fixture(QStringLiteral("typy.xsd"));
        else return false;
        return true;
    };
}

struct SyntheticSet {
    TFormulData ret, annex;
    SyntheticSet() {
        ret.ProjectSymbol = QStringLiteral("SYNT_1");
        annex.ProjectSymbol = QStringLiteral("ANX");
        annex.SetAliasSymbol(QStringLiteral("ANX_1"));
        // The annex is attached by pointer and stays a member of this struct.
        ret.AddSubData(&annex);
        box(ret, 1, dt_Text, QStringLiteral("Kowalska"));
        box(ret, 2, dt_Text, QStringLiteral("Jan Maria"));
        box(ret, 3, dt_Text, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
        box(ret, 4, dt_Text, QStringLiteral("526-000-12-46"));
        box(ret, 5, dt_Text, QString());
        // An empty box is still created, so the set holds boxes without a value as well as lacking
        // some numbers altogether.
        box(ret, 6, dt_Currency, QStringLiteral("100,50"));
        box(ret, 7, dt_Date, QStringLiteral("30-01-2015"));
        box(ret, 8, dt_Number, QStringLiteral("2014"));
        box(ret, 9, dt_Bits, QStringLiteral("001"));
        box(ret, 10, dt_Bits, QStringLiteral("001"));
        box(ret, 11, dt_Number, QStringLiteral("123"));
        box(ret, 12, dt_Currency, QStringLiteral("20"));
        box(ret, 13, dt_Currency, QStringLiteral("5,25"));
        box(annex, 1, dt_Number, QStringLiteral("2"));
        box(annex, 10, dt_Text, QStringLiteral("Czynsz"));
        box(annex, 11, dt_Text, QStringLiteral("Media"));
        box(annex, 20, dt_Currency, QStringLiteral("10"));
        box(annex, 21, dt_Currency, QStringLiteral("20,5"));
        box(annex, 22, dt_Currency, QString());
    }
    // Members are destroyed in reverse order, annex before ret, so the annex is detached first;
    // otherwise ret would still refer to an object that is gone.
    ~SyntheticSet() { ret.RemoveSubData(&annex); }
    static void box(TFormulData& d, int n, TDataType t, const QString& v) {
        // The document starts without boxes, so this call has to create the box with the given
        // type. Values are typed as a user would, with a decimal comma and the day first.
        d.GetField(QString::number(n), QString(), 0, t, true)->SetValue(v);
    }
};

TEST(SyntheticMapping, GivesItsExpectedDeclaration) {
    const QByteArray digx = ComposeDigx(fixture(QStringLiteral("synt.digx.xml")), schemas());
    SyntheticSet set;
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(&set.ret, digx, functions);
    EXPECT_TRUE(r.allLines().isEmpty()) << r.allLines().join(u'\n').toStdString();
    QString expected = QString::fromUtf8(fixture(QStringLiteral("synt_expected.xml"))).trimmed();
    // The declaration has CRLF line ends and the fixture LF. A fixture checked out with CRLF would
    // end up with doubled carriage returns and fail the comparison.
    expected.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(r.xml.trimmed().toStdString(), expected.toStdString());

    InitLibXml();
    // Registered under the addresses the schemas were composed with, so the validator finds the
    // main schema and the types it imports in memory.
    RegisterXmlResource(kMain, fixture(QStringLiteral("synt.xsd")));
    RegisterXmlResource(kTypes, fixture(QStringLiteral("typy.xsd")));
    const QStringList invalid = ValidateXmlAgainstSchema(r.xml.toUtf8(), kMain);
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString();

    // Stops here on another count, as the entries are then read by index. The values are those the
    // mapping made, not the raw boxes: box 1 holds "Kowalska" and the export "KOWALSKA".
    ASSERT_EQ(r.exports.size(), 2);
    EXPECT_EQ(r.exports[0].first, QStringLiteral("NAZWISKO"));
    EXPECT_EQ(r.exports[0].second.toString(), QStringLiteral("KOWALSKA"));
    EXPECT_EQ(r.exports[1].second.toString(), QStringLiteral("Jan"));
}

TEST(SyntheticMapping, BuildingChangesNothingInTheSet) {
    const QByteArray digx = ComposeDigx(fixture(QStringLiteral("synt.digx.xml")), schemas());
    SyntheticSet set;
    TFormDataFunctions functions;
    BuildDeclaration(&set.ret, digx, functions);
    // GetField_ gives null for a box that is not there and does not create it, so asking does not
    // disturb what is being checked.
    EXPECT_EQ(set.ret.GetField_(QStringLiteral("99"), QString()), nullptr);
    EXPECT_EQ(set.ret.GetField_(QStringLiteral("8"), QString())->DataType(), dt_Number);
}

TEST(SyntheticMapping, ScriptFailureFailsTheDeclaration) {
    QByteArray source = fixture(QStringLiteral("synt.digx.xml"));
    // Points the date at box 77, which the set does not have. If the fixture no longer held this
    // text, nothing would be replaced and the build would succeed, so the test would fail and not
    // pass by accident.
    source.replace("<Deklaracja.PozycjeSzczegolowe.P_3>Data(7)", "<Deklaracja.PozycjeSzczegolowe.P_3>Data(77)");
    const QByteArray digx = ComposeDigx(source, schemas());
    SyntheticSet set;
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(&set.ret, digx, functions);
    EXPECT_FALSE(r.ok());
    // The line must be in the list exactly as written, with its spelling and its spaces.
    EXPECT_TRUE(r.errors.contains(QStringLiteral("Wystąpił błąd: W formularzu SYNT_1 nienane pole 77 . "))) << r.errors.join(u'\n').toStdString();
    // One failing script is reported twice: as its own error, and as the missing date found when
    // the result is validated.
    EXPECT_TRUE(r.validationErrors.join(u'\n').contains(QStringLiteral("Data musi być podana")));
}

// The program keeps a mapping it has loaded for the next build; what one
// build chose (a choice's branch, a count its script set) must not reach
// the next: each gives the declaration its own set gives.
TEST(SyntheticMapping, EachBuildStartsFromTheMappingAsLoaded) {
    const QByteArray digx = ComposeDigx(fixture(QStringLiteral("synt.digx.xml")), schemas());
    SyntheticSet set;
    auto build = [&] {
        // A new functions object for each build leaves the mapping and the set as the things that
        // carry over from one build to the next.
        TFormDataFunctions functions;
        const DeclarationResult r = BuildDeclaration(&set.ret, digx, functions);
        EXPECT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();
        return r.xml;
    };
    auto retype = [&](TFormulData& d, const char* box, const QString& text) {
        d.GetField_(QString::fromLatin1(box), QString())->SetValue(text);
    };
    const QString twoRowsWithNip = build();
    // Emptying box 21 of the annex leaves fewer rows, and emptying box 4 takes away the NIP, so
    // one change affects a count and the other a choice.
    retype(set.annex, "21", QString());
    retype(set.ret, "4", QString());
    const QString oneRowWithPesel = build();
    // If the two declarations were alike, the equalities further down would prove nothing.
    EXPECT_NE(oneRowWithPesel, twoRowsWithNip);
    EXPECT_LT(oneRowWithPesel.count(QStringLiteral("<Wiersz>")), twoRowsWithNip.count(QStringLiteral("<Wiersz>")));
    retype(set.annex, "21", QStringLiteral("20,5"));
    retype(set.ret, "4", QStringLiteral("526-000-12-46"));
    // The builds alternate between the two states, so each state is built once after the other one
    // and must give the same text as the first time.
    EXPECT_EQ(build(), twoRowsWithNip);
    retype(set.annex, "21", QString());
    retype(set.ret, "4", QString());
    EXPECT_EQ(build(), oneRowWithPesel);
}

// A build stopped at its first step, in its middle or at its last step
// gives no XML, no lines and no exported values, and the same functions
// then build the whole declaration as if nothing had happened.
TEST(SyntheticMapping, StoppedBuildLeavesNothingBehind) {
    const QByteArray digx = ComposeDigx(fixture(QStringLiteral("synt.digx.xml")), schemas());
    SyntheticSet set;
    TFormDataFunctions functions;
    int steps = 0;
    // The callback is asked at each step and stops the build by returning true. This run always
    // answers false and only counts, which gives the number of steps for the loop below.
    const DeclarationResult whole = BuildDeclaration(&set.ret, digx, functions, [&steps] {
        ++steps;
        return false;
    });
    ASSERT_TRUE(whole.ok()) << whole.allLines().join(u'\n').toStdString();
    ASSERT_GT(steps, 3);
    // More than 3 steps keep the three points apart: with 4 steps the build is stopped at 1, 2 and
    // 4.
    for (const int stopAt : {1, steps / 2, steps}) {
        int asked = 0;
        // Goes on answering true after the stop, so a build that asked again would raise asked
        // above stopAt.
        const DeclarationResult r = BuildDeclaration(&set.ret, digx, functions, [&asked, stopAt] { return ++asked >= stopAt; });
        EXPECT_TRUE(r.stopped) << stopAt;
        EXPECT_FALSE(r.ok()) << stopAt;
        EXPECT_EQ(asked, stopAt) << "the build asks no more once stopped";
        EXPECT_TRUE(r.xml.isEmpty()) << stopAt;
        EXPECT_TRUE(r.allLines().isEmpty()) << stopAt;
        EXPECT_TRUE(r.exports.isEmpty()) << stopAt;
        EXPECT_TRUE(r.info.isEmpty()) << stopAt;
    }
    // The functions object is the one the stopped builds used, on purpose: anything they left in
    // it would show in this result.
    const DeclarationResult again = BuildDeclaration(&set.ret, digx, functions);
    EXPECT_EQ(again.xml, whole.xml);
    EXPECT_EQ(again.exports.size(), whole.exports.size());
}

// The value shorthands: an empty value of a "P_n" element reads box n, "Pn"
// box n, "-" an empty text that is written, a text in double quotes the
// text itself; a failing value script leaves its error block once, under
// its heading, with the script.
TEST(SyntheticMapping, ValueShorthandsAndTheErrorBlock) {
    QByteArray source = fixture(QStringLiteral("synt.digx.xml"));
    const qsizetype a = source.indexOf("<Deklaracja.PozycjeSzczegolowe.P_1>");
    const qsizetype b = source.indexOf("</Deklaracja.PozycjeSzczegolowe.P_1>");
    ASSERT_TRUE(a >= 0 && b > a);
    // The range from a to b includes the opening tag, so that is put back, and the closing tag at
    // b stays. The element is left with an empty value.
    source.replace(a, b - a, "<Deklaracja.PozycjeSzczegolowe.P_1>");
    source.replace("<Deklaracja.PozycjeSzczegolowe.P_2>Suma([6, 12, 13]) - Kwota(13) * 2 + -(-1)<",
                   "<Deklaracja.PozycjeSzczegolowe.P_2>P6<");
    const qsizetype c = source.indexOf("<Deklaracja.PozycjeSzczegolowe.P_6>");
    const qsizetype d = source.indexOf("</Deklaracja.PozycjeSzczegolowe.P_6>");
    // The mapping is XML, so the ampersand is escaped in it. The value itself is "Ala & kot", and
    // it is escaped again when the declaration is written.
    source.replace(c, d - c, "<Deklaracja.PozycjeSzczegolowe.P_6>\"Ala &amp; kot\"");
    const qsizetype e = source.indexOf("<Deklaracja.PozycjeSzczegolowe.P_7>");
    const qsizetype f = source.indexOf("</Deklaracja.PozycjeSzczegolowe.P_7>");
    source.replace(e, f - e, "<Deklaracja.PozycjeSzczegolowe.P_7>-");
    SyntheticSet set;
    TFormDataFunctions functions;
    const DeclarationResult r = BuildDeclaration(&set.ret, ComposeDigx(source, schemas()), functions);
    EXPECT_TRUE(r.allLines().isEmpty()) << r.allLines().join(u'\n').toStdString();
    // P_2 now reads box 6 and not box 2: the box holds "100,50" and is written as 100.50, where
    // box 2 would have given "Jan Maria".
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<P_1>Kowalska</P_1><P_2>100.50</P_2>"))) << r.xml.toStdString();
    EXPECT_TRUE(r.xml.contains(QStringLiteral("<P_6>Ala &amp; kot</P_6><P_7/>"))) << r.xml.toStdString();

    // Works on the text already edited above, so the failing script stands beside the shorthands.
    source.replace("<Deklaracja.PozycjeSzczegolowe.P_3>Data(7)<", "<Deklaracja.PozycjeSzczegolowe.P_3>Data(77)<");
    const DeclarationResult failed = BuildDeclaration(&set.ret, ComposeDigx(source, schemas()), functions);
    const QStringList& lines = failed.errors;
    const qsizetype head = lines.indexOf(QStringLiteral("[Błędy interpretera skryptu w GetValue]"));
    // indexOf gives -1 when the heading is missing, and the lines below would then be counted from
    // the wrong place. Past the end of the list value() gives an empty string, so a block that is
    // too short fails without a crash.
    ASSERT_GE(head, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.value(head + 1), QStringLiteral("Wystąpił błąd: W formularzu SYNT_1 nienane pole 77 . "));
    EXPECT_EQ(lines.value(head + 2), QStringLiteral("Ciało funkcji:"));
    EXPECT_EQ(lines.value(head + 3), QStringLiteral("Data(77)"));
    EXPECT_EQ(lines.value(head + 4), QStringLiteral("[Koniec - błędy interpretera skryptu]"));
    EXPECT_EQ(lines.count(QStringLiteral("[Błędy interpretera skryptu w GetValue]")), 1);
}

} // namespace
