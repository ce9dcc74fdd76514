// The validator finds what would break a page or the reading of a
// definition.
#include "definitioncheck.h"
#include "formlayout/definition.h"
#include "foundation/f3i/f3ifile.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace orv;
using namespace orv::test;

namespace {

layout::FormSource parse(const QString& body) {
    // Supplies the symbol, the date and the first page, so a test writes just its rows.
    // LoadDefinition must then be asked for T_1.
    return layout::ParseFormSource(QStringLiteral("form T_1\ndate 2015-01-22\npage\n") + body, QStringLiteral("t.form"));
}

// One string holds the whole list, so a single comparison covers the number, wording and order of
// the problems.
std::string lines(const QStringList& l) { return l.join(u'\n').toStdString(); }

// Takes the source through the container and back into a document. The load itself must be free of
// problems, so that what is returned comes from the geometry alone.
std::string geometry(const QString& body) {
    auto d = LoadDefinition(layout::BuildDefinition(parse(body)), QStringLiteral("T_1"));
    EXPECT_TRUE(d.problems.isEmpty()) << d.problems.join(u'\n').toStdString();
    return d.doc ? lines(CheckGeometry(*d.doc)) : "no document";
}

TEST(DefinitionCheck, FindsBoxesPlacedOverEachOther) {
    // Box 1 covers x 100 to 499 and y 100 to 189, box 2 starts at 450,120, inside it.
    EXPECT_EQ(geometry(QStringLiteral("row\n text 1 at=100,100,400,90\n text 2 at=450,120,400,90\n")), "boxes 1/ and 2/ overlap on page 1");
}

TEST(DefinitionCheck, FindsASquareOverABox) {
    EXPECT_EQ(geometry(QStringLiteral("row\n text 1 at=100,100,400,90\n bool 7 at=300,100,400,90\n")), "boxes 1/ and 7/1 overlap on page 1");
}

TEST(DefinitionCheck, FindsABoxNumberUsedTwice) {
    // The source reader refuses this already; a definition made otherwise
    // is still checked.
    TFormulData doc;
    // The two fields lie apart, at y 100 to 149 and 300 to 349, on a full sheet, so the shared
    // number 5 is the one thing left to report.
    doc.LoadProject({"[KARTKA]", "P1.X=0", "P1.Y=0", "SZER=2100", "WYS=2970", "*", "[POLE]", "P1.X=100", "P1.Y=100",
                     "SZER=400", "WYS=50", "NRP=5", "*", "[POLE]", "P1.X=100", "P1.Y=300", "SZER=400", "WYS=50",
                     "NRP=5", "*"},
                    fft_DIG, 1);
    EXPECT_EQ(lines(CheckGeometry(doc)), "box 5/ defined twice");
}

TEST(DefinitionCheck, HiddenBoxesMayShareTheirParking) {
    EXPECT_EQ(geometry(QStringLiteral("row\n text 1\n text 201 hidden\n text 202 hidden\n")), "");
}

TEST(DefinitionCheck, FindsAPageWithoutItsSheetAndElementsOffTheSheet) {
    TFormulData doc;
    // The field runs from x 2000 to 2399, past the sheet's 2100, and there is no [KARTKA]. Element
    // problems come before page problems because the pages are judged after the loop over the
    // elements.
    doc.LoadProject({"[OPIS]", "SYMBOL=T_1", "*", "[POLE]", "NRSTR=1", "P1.X=2000", "P1.Y=100", "SZER=400", "WYS=50",
                     "NRP=1", "*"},
                    fft_DIG, 1);
    EXPECT_EQ(lines(CheckGeometry(doc)), "page 1 element 1/: outside the sheet\npage 1 has no full A4 sheet");
}

// A container whose layout block has the given header.
QByteArray containerWith(const QString& digHeader) {
    // The container is taken from Bytes() at the end, and the buffer just serves the constructor.
    QBuffer none;
    TF3IFile f(&none, true);
    f.AddBlock(QByteArray(".INF_V_1.0.0#U=1#D=2015-01-22#S=T_1##\r\n"), true, {}, false);
    QByteArray dig = digHeader.toLatin1() + "\r\n";
    // The layout text is a real one, so a problem found can come from the given header alone.
    for (const QString& l : layout::DigLayoutLines(parse(QStringLiteral("row\n text 1\n"))))
        dig += l.toUtf8() + "\r\n";
    f.AddBlock(dig, true, {}, false);
    f.AddBlock(QByteArray(".HTM_V_1.0.0#D=2015-01-22#S=T_1#N=T_1.htm##\r\n<html></html>\r\n"), true, {}, false);
    return f.Bytes();
}

TEST(DefinitionCheck, ReadsTheHeaderAsTheLoaderDoes) {
    // A null problem means that the list must be empty. The other rows spoil one field each and
    // expect exactly one line.
    const struct {
        const char* header;
        const char* problem;
    } cases[] = {
        {".DIG_V_1.0.0#U=1#D=2015-01-22#S=T_1##", nullptr},
        {".DIG_V_1.0.0#D=2015-01-22#S=T_1##", "layout is not marked as the program's own (U=1)"},
        {".DIG_V_1.0.0#U=1#D=22-01-2015#S=T_1##", "layout header date: 22-01-2015"},
        {".DIG_V_1.0.0#U=1#D=2015-01-22#S=PIT37_20##", "layout header symbol: PIT37_20"},
        {".DIG_V_2.0.0#U=1#D=2015-01-22#S=T_1##", "layout header version: .DIG_V_2.0.0"},
    };
    for (const auto& c : cases) {
        const auto d = LoadDefinition(containerWith(QLatin1String(c.header)), QStringLiteral("T_1"));
        EXPECT_EQ(lines(d.problems), c.problem ? c.problem : "") << c.header;
    }
}

TEST(DefinitionCheck, ReportsADamagedContainer) {
    QByteArray bytes = layout::BuildDefinition(parse(QStringLiteral("row\n text 1\n")));
    // XOR with a value other than zero is sure to change the byte. The test does not fix the
    // message, just that there is one.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    const auto d = LoadDefinition(bytes, QStringLiteral("T_1"));
    EXPECT_FALSE(d.problems.isEmpty());
    EXPECT_EQ(lines(LoadDefinition({}, QStringLiteral("T_1")).problems), "no definition container");
}

} // namespace
