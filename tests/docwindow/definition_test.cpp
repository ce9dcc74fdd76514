// Loading form definition containers into a set.
#include "settest.h"

#include "docwindow/defblockheader.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/containers/memoryfiles.h"
#include "foundation/platform/resources.h"

using namespace orv;
using namespace orv::test;

namespace {

// Quotes V_1.1.0 because the newer-version case in HeaderProblemsAreListedAndTheFormStillLoads
// loads a block with exactly that version. Change the version in one place and the other must
// follow.
const QString kNewVersionText = QStringLiteral(
    "Ta wersja programu nie zna wersji \"V_1.1.0\" formatu danych projektu dokumentu. Dokument może być źle lub "
    "nie być wcale wyświetlany!. Zalecane jest zaktualizowanie programu!");
// One text serves two header faults below: a date written day first and a version that does not
// have the V_ form.
const QString kBrokenHeader = QStringLiteral(
    "Nagłówek wersji projektu dokumentu jest uszkodzony! Dokument może być źle lub nie być wcale wyświetlany!");

// Member order matters. The initialiser of settings reads tmp, so tmp must be declared first;
// destruction runs backwards, so frame and settings are gone before the folder object is.
struct DefinitionTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;

    // Writes the blocks as one container to the same X_1.AFDef on each call and loads it. Unless
    // add is true the set is emptied first, so a document pointer from an earlier call must not be
    // used after the next one.
    TFormulData* load(const QVector<QByteArray>& blocks, bool add = false)
    {
        const QString file = tmp.path(QStringLiteral("X_1.AFDef"));
        writeFile(file, container(blocks));
        return frame.LoadProject(file, nullptr, add, false, false);
    }
};

} // namespace

TEST(ResourceLookup, FindsEmbeddedFilesByNameWithoutRegardToCaseOrFolder)
{
    // A dot and an underscore before the extension are equivalent, and leading folders are
    // ignored, even "../". The extension itself is required: PIT37_20 alone finds nothing, and
    // neither does an extension that is not embedded.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"PIT37_20.AFDef", true},   {"pit37_20.afdef", true},     {"PIT37_20_AFDEF", true},
        {"/x/y/PIT37_20.AFDef", true}, {"../PITO_20.AFDef", true}, {"PIT37_20", false},
        // Each form's print definition is embedded beside its definition.
        {"PIT37_20.AFI2", true},    {"pit37_20.afi2", true},      {"PIT37_20.AFX", false},
        {"", false},                {"NOSUCH_1.AFDef", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceFileExists(QString::fromLatin1(c.name)), c.found) << c.name;
    QByteArray bytes;
    EXPECT_TRUE(LoadResourceFile(QStringLiteral("pitd_24.AFDEF"), bytes));
    EXPECT_FALSE(bytes.isEmpty());
    // bytes still holds the previous resource here, so finding it empty afterwards proves that a
    // failed load clears its output instead of leaving old data behind. The lines list is checked
    // the same way further down.
    EXPECT_FALSE(LoadResourceFile(QStringLiteral("NOSUCH_1.AFDef"), bytes));
    EXPECT_TRUE(bytes.isEmpty());
    // A text resource as lines, CR LF taken off: "spisopp.css" is SPISOPP_CSS.
    QStringList lines;
    ASSERT_TRUE(LoadResourceStrings(QStringLiteral("spisopp.css"), lines));
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("body {")));
    EXPECT_FALSE(lines.front().endsWith(u'\r'));
    EXPECT_FALSE(LoadResourceStrings(QStringLiteral("brak.css"), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(DefinitionHeader, SplitsKindVersionAndFields)
{
    // A single # opens a field but does not end the header. Without the closing ## the result
    // stays incomplete, and a start that matches no known kind gives dbk_Unknown.
    const TDefBlockHeader h = ParseDefBlockHeader("#Z\r\n");
    EXPECT_EQ(h.kind, dbk_Unknown);
    EXPECT_FALSE(h.complete);
    const TDefBlockHeader d = ParseDefBlockHeader(".HTM_V_1.0.0#D=2015-01-22#S=A_1, B_2#N=a.htm## rest\r\nbody");
    EXPECT_EQ(d.kind, dbk_HelpPage);
    EXPECT_TRUE(d.complete);
    EXPECT_EQ(d.version, QStringLiteral("V_1.0.0"));
    EXPECT_EQ(d.field("S"), QStringLiteral("A_1, B_2"));
    EXPECT_EQ(d.field("N"), QStringLiteral("a.htm"));
    // Content begins after the line that holds the header, not right after ##. Here the kind and
    // version take 12 bytes, the three fields 13, 11 and 8, the ## 2, " rest" 5 and CR LF 2, which
    // makes 53, the index of the b in body.
    EXPECT_EQ(d.contentStart, 53);
    // Zero means the version can be read, which includes older ones such as V_0.9. One means it is
    // newer than the program knows, and -1 that the text is not a version.
    EXPECT_EQ(CheckDefVersion(QStringLiteral("V_1.0.0")), 0);
    EXPECT_EQ(CheckDefVersion(QStringLiteral("V_0.9")), 0);
    EXPECT_EQ(CheckDefVersion(QStringLiteral("V_1.0.1")), 1);
    EXPECT_EQ(CheckDefVersion(QStringLiteral("1.0")), -1);
    EXPECT_TRUE(IsDefDate(QStringLiteral("2015-01-22")));
    EXPECT_FALSE(IsDefDate(QStringLiteral("22-01-2015")));
    // The pattern fits but February has no 30th day, so the check covers the calendar as well as
    // the shape.
    EXPECT_FALSE(IsDefDate(QStringLiteral("2015-02-30")));
}

TEST(DefinitionHeader, VersionsAndDatesAnswerAlikeHoweverOftenAndInWhateverOrderAsked)
{
    const struct {
        const char* version;
        int known;
    } versions[] = {{"V_1.0.0", 0}, {"V_0.9", 0}, {"V_1.0.1", 1}, {"1.0", -1}, {"V_2", 1}, {"", -1}};
    // 2016 is a leap year and 2015 is not, so 29 February passes in one and fails in the other.
    // "2015-1-022" has the right length of ten characters but its hyphens are in the wrong places.
    const struct {
        const char* date;
        bool valid;
    } dates[] = {{"2015-01-22", true}, {"2016-02-29", true}, {"2015-02-29", false}, {"2015-13-01", false},
                 {"2015-1-022", false}, {"abcd-ef-gh", false}};
    // Repeats the questions in shifted order, so an answer remembered from an earlier call, or
    // left over from the one just before, would show up as a mismatch.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i) {
            const auto& v = versions[(i + round) % 6];
            EXPECT_EQ(CheckDefVersion(QString::fromLatin1(v.version)), v.known) << v.version << " round " << round;
            // Stepping by 5 modulo 6 still visits each date once per round, because 5 and 6 share
            // no factor: round 0 goes 0, 5, 4, 3, 2, 1. Both tables must keep six entries for the
            // indexes here to stay right.
            const auto& d = dates[(i * 5 + round) % 6];
            EXPECT_EQ(IsDefDate(QString::fromLatin1(d.date)), d.valid) << d.date << " round " << round;
        }
    }
}

TEST_F(DefinitionTest, EmbeddedPit37BuildsItsDocumentWithNamedValues)
{
    // A bare name without a folder is enough to reach the embedded definition; no file is written
    // for this test.
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(doc->ProjectSymbol, QStringLiteral("PIT37_20"));
    EXPECT_NE(doc->GetField_(QStringLiteral("11"), QString()), nullptr);
    EXPECT_EQ(doc->GetClipboard(QStringLiteral("ProjectFileName")).toString(), QStringLiteral("PIT37_20.AFDef"));
    EXPECT_EQ(doc->GetClipboard(QStringLiteral("ProjectDate")).toString(), QStringLiteral("2015-01-22"));
    EXPECT_FALSE(doc->GetClipboard(QStringLiteral("ProjectId")).toString().isEmpty());
    EXPECT_TRUE(doc->Active());
    // Filling the boxes during loading must not count as an edit, or a form just opened would
    // already look modified.
    EXPECT_FALSE(doc->Changed());
    // Its help page went to the in-memory files under the name the block gives.
    ASSERT_FALSE(doc->AssociateFileNameList.isEmpty());
    EXPECT_NE(GetMemFile(doc->AssociateFileNameList.front()), nullptr);
}

TEST_F(DefinitionTest, WithoutAddTheSetIsEmptiedFirstAndWithAddItGrows)
{
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
    EXPECT_EQ(frame.DocumentCount(), 2);
    frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, false, false, false);
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(frame.Document(0)->ProjectSymbol, QStringLiteral("PITD_24"));
}

// The help block names form X_1 in its S field, but no such document exists yet when the block is
// first met. It has to wait until the layouts are built and is then attached, with its own date
// stored as HelpDate.
TEST_F(DefinitionTest, HelpBeforeItsLayoutIsAppliedInTheSecondPass)
{
    const QByteArray help = block(QStringLiteral(".HTM_V_1.0.0#D=2015-01-22#S=X_1#N=x1_help_late.htm##"),
                                  {QStringLiteral("<p>pomoc</p>")});
    TFormulData* doc = load({help, block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1")))});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->AssociateFileNameList.contains(QStringLiteral("x1_help_late.htm")));
    // GetMemFile is asked by name alone, without a document, so the help names in these tests are
    // kept distinct. A page of the same name from another test could make this check pass, or the
    // null check for y9_help.htm fail.
    const auto mem = GetMemFile(QStringLiteral("x1_help_late.htm"));
    ASSERT_NE(mem, nullptr);
    EXPECT_TRUE(mem->readAll().contains("pomoc"));
    EXPECT_EQ(doc->GetClipboard(QStringLiteral("HelpDate")).toString(), QStringLiteral("2015-01-22"));
}

// The help block is for Y_9 while the container only has X_1. The page is neither attached to the
// form that did load nor left among the in-memory files.
TEST_F(DefinitionTest, HelpOfAFormNotInTheContainerIsDropped)
{
    const QByteArray help =
        block(QStringLiteral(".HTM_V_1.0.0#D=2015-01-22#S=Y_9#N=y9_help.htm##"), {QStringLiteral("<p>y</p>")});
    TFormulData* doc = load({block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1"))), help});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->AssociateFileNameList.isEmpty());
    EXPECT_EQ(GetMemFile(QStringLiteral("y9_help.htm")), nullptr);
}

TEST_F(DefinitionTest, HeaderProblemsAreListedAndTheFormStillLoads)
{
    // In order: a well-formed but newer version, a date with the day first, and a version that is
    // just a word. Each load replaces the document before it, so an error found belongs to the
    // current case.
    struct Case {
        QString header;
        QString error;
    } cases[] = {
        {layoutHeader(QStringLiteral("X_1"), QStringLiteral("V_1.1.0")), kNewVersionText},
        {layoutHeader(QStringLiteral("X_1"), QStringLiteral("V_1.0.0"), QStringLiteral("22-01-2015")), kBrokenHeader},
        {layoutHeader(QStringLiteral("X_1"), QStringLiteral("wersja")), kBrokenHeader},
    };
    for (const Case& c : cases) {
        TFormulData* doc = load({block(c.header, tinyLayout(QStringLiteral("X_1")))});
        ASSERT_NE(doc, nullptr) << c.header.toStdString();
        EXPECT_TRUE(hasError(doc, c.error)) << c.header.toStdString();
        // Box 20 comes from the layout text, so finding it shows that reading went on past the
        // faulty header.
        EXPECT_NE(doc->GetField_(QStringLiteral("20"), QString()), nullptr);
    }
}

TEST_F(DefinitionTest, UserDefinitionGetsTheUserIdAndDate)
{
    // This header has a U field and no S field. That sends its date to UserProjectDate and leaves
    // ProjectDate null, whereas the embedded form above has its date under ProjectDate.
    TFormulData* doc = load({block(QStringLiteral(".DIG_V_1.0.0#U=0#D=2014-12-01##"), tinyLayout(QStringLiteral("X_1")))});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetClipboard(QStringLiteral("UserProjectDate")).toString(), QStringLiteral("2014-12-01"));
    EXPECT_TRUE(doc->GetClipboard(QStringLiteral("ProjectDate")).isNull());
}

// The bad block comes first, when there is no document to hold its error. The message must be kept
// until the layout after it is built, since it is looked for on that document.
TEST_F(DefinitionTest, BlockWithoutHeaderEndIsSkippedWithAnError)
{
    TFormulData* doc = load({QByteArray("smieci bez naglowka\r\n"),
                             block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1")))});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(frame.DocumentCount(), 1);
    EXPECT_TRUE(hasError(doc, QStringLiteral("Nagłówek bloku danych jest niewłaściwy!")));
}

TEST_F(DefinitionTest, DamagedLayoutLoadsButIsNotTheResult)
{
    QByteArray bytes;
    {
        // TF3IFile takes a pointer to the buffer, so the buffer is declared first and outlives it.
        // The finished container is taken from Bytes() before both go out of scope.
        QBuffer none;
        TF3IFile f(&none, true);
        f.AddBlock(QByteArrayView(block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1")))),
                   false, {}, false);
        bytes = f.Bytes();
    }
    // One letter of the caption changed: the block's checksum no longer fits.
    const qsizetype at = bytes.indexOf("Formularz X_1");
    // indexOf gives -1 when the caption is not found as plain text in the container, and writing
    // to bytes[-1] would be out of range. The test has to stop before that.
    ASSERT_GT(at, 0);
    // Replacing F by f keeps the length, so the block can still be split and parsed and only the
    // checksum disagrees.
    bytes[at] = 'f';
    const QString file = tmp.path(QStringLiteral("X_1.AFDef"));
    writeFile(file, bytes);
    // A null result does not mean that nothing was loaded: the damaged document is in the set with
    // its boxes and errors. Code that needs it must ask the frame, as the next lines do.
    EXPECT_EQ(frame.LoadProject(file, nullptr, false, false, false), nullptr);
    ASSERT_EQ(frame.DocumentCount(), 1);
    TFormulData* doc = frame.Document(0);
    EXPECT_NE(doc->GetField_(QStringLiteral("10"), QString()), nullptr);
    EXPECT_TRUE(hasError(doc, QStringLiteral("W danych z definicją dokumentu stwierdzono uszkodzenia lub celowe zmiany!")));
    EXPECT_TRUE(hasError(doc, QStringLiteral("Blok danych w definicji dokumentu jest uszkodzony! Wielkość uszkodzenia "
                                             "i jego skutki nie są do przewidzenia.")));
}

TEST_F(DefinitionTest, MissingFileAndResourceLoadNothing)
{
    EXPECT_EQ(frame.LoadProject(tmp.path(QStringLiteral("NOSUCH_1.AFDef")), nullptr, false, false, false), nullptr);
    EXPECT_EQ(frame.DocumentCount(), 0);
}

// DefinitionFileFor gives a full path for a definition in the defs folder, a bare name for an
// embedded one, and an empty string when neither the file name nor the symbol leads to one.
TEST_F(DefinitionTest, DataFileNamesOnlyDefinitionsBesideTheProgramOrEmbedded)
{
    QDir().mkpath(tmp.path(QStringLiteral("defs")));
    QDir().mkpath(tmp.path(QStringLiteral("elsewhere")));
    writeFile(tmp.path(QStringLiteral("defs/X_1.AFDef")), container({block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1")))}));
    // Z_1 really exists in the other folder, so the empty answers for it show that the stored path
    // was refused, not that the file was missing.
    writeFile(tmp.path(QStringLiteral("elsewhere/Z_1.AFDef")), container({block(layoutHeader(QStringLiteral("Z_1")), tinyLayout(QStringLiteral("Z_1")))}));
    struct Case {
        QString projectFileName, symbol, expected;
    } cases[] = {
        {QStringLiteral("X_1.AFDef"), QStringLiteral("X_1"), tmp.path(QStringLiteral("defs/X_1.AFDef"))},
        {QStringLiteral("C:\\Program Files\\x\\X_1.AFDEF"), QStringLiteral("X_1"), tmp.path(QStringLiteral("defs/X_1.AFDef"))},
        {QStringLiteral("PIT37_20.AFDef"), QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20.AFDef")},
        // A stored path elsewhere is not followed; only its name counts.
        {tmp.path(QStringLiteral("elsewhere/Z_1.AFDef")), QStringLiteral("Z_1"), QString()},
        {QStringLiteral("../elsewhere/Z_1.AFDef"), QStringLiteral("Z_1"), QString()},
        // A name that is no definition falls back to the symbol.
        {QStringLiteral("/etc/passwd"), QStringLiteral("PITD_24"), QStringLiteral("PITD_24.AFDef")},
        {QStringLiteral("a b.AFDef"), QStringLiteral("../X_1"), QString()},
    };
    // Compared in upper case because the stored name may differ in case from the file, as
    // X_1.AFDEF does. In the last case the symbol "../X_1" is refused too, although X_1.AFDef is
    // there in defs.
    for (const Case& c : cases)
        EXPECT_EQ(frame.DefinitionFileFor(c.projectFileName, c.symbol).toUpper(), c.expected.toUpper())
            << c.projectFileName.toStdString();
}

namespace {

// What a document made of a layout has, box by box, in the order made.
QStringList boxesOf(const TFormulData& d)
{
    // The first entry holds the form's symbol, caption and box count, so a missing or extra box
    // shows at once. Each box then becomes one line of text, which makes a failed comparison
    // readable.
    QStringList out{d.ProjectSymbol + u'|' + d.Caption + u'|' + QString::number(d.FieldList.Count())};
    for (int i = 0; i < d.FieldList.Count(); ++i) {
        const TFormulField* f = d.FieldList[i];
        out << QStringList{f->Symbol(), f->SubSymbol(), f->ExtSymbolOrg(), QString::number(int(f->DataType())),
                           QString::number(f->TabIndex), QString::number(f->SubTabIndex), QString::number(f->Hidden),
                           QString::number(f->NoEdit()), QString::number(f->NoSave), f->HelpLink(),
                           f->HintLines().join(u'~'), f->BitsField() ? f->BitsField()->LongSymbol() : QString(),
                           QString::number(f->Source() ? 1 : 0)}
                   .join(u'|');
    }
    return out;
}

// What a document's look-ups find, by place in its list: each box's keys,
// by symbol, by symbol and sub-symbol, by external symbol, by number, all of
// a symbol, and the Tab order.
QStringList lookUpsOf(const TFormulData& d)
{
    const TFormulFieldList& l = d.FieldList;
    // Two documents have different field objects, so pointers cannot be compared between them. The
    // index in the list can, with -1 standing for a look-up that found nothing.
    const auto at = [&l](const TFormulField* f) { return QString::number(f ? l.IndexOf(f) : -1); };
    QStringList out;
    for (int i = 0; i < l.Count(); ++i) {
        const TFormulField* f = l[i];
        // Declared inside the loop so that each box starts with an empty list and matches of the
        // previous symbol cannot carry over.
        QVector<TFormulField*> all;
        l.FieldsBySymbol(f->Symbol(), QString(), &all);
        QStringList places;
        for (const TFormulField* g : std::as_const(all))
            places << at(g);
        out << QStringList{at(l.FieldBySymbol(f->Symbol())), at(l.FieldBySymbol(f->Symbol(), f->SubSymbol(), true)),
                           at(l.FieldBySymbol(f->Symbol(), QString(), false, true)), at(l.FieldByExtSymbol(f->ExtSymbol())),
                           at(l.FieldByNumber(i)), places.join(u','), at(l.NextFieldByTab(f))}
                   .join(u'|');
    }
    return out;
}

} // namespace

// A document can be built from layout text or from the element list of another document. The
// text-built one sets the expected boxes and look-ups, and the shared ones must match it for each
// layout block of four embedded forms.
TEST(SharedLayout, DocumentsOnSharedElementsGetTheBoxesOfOneThatReadTheTextItself)
{
    int hinted = 0;
    for (const char* name : {"PIT37_20.AFDef", "PITO_20.AFDef", "PITD_24.AFDef", "PIT36_20.AFDef"}) {
        const std::unique_ptr<TF3IFile> container = OpenDefinitionContainer(QString::fromLatin1(name), false);
        ASSERT_TRUE(container) << name;
        const TDefinitionBlocks blocks = ReadDefinitionBlocks(*container);
        int layouts = 0;
        for (const TDefinitionBlock& b : blocks) {
            if (b.header.kind != dbk_Layout)
                continue;
            ++layouts;
            TFormulData own;
            own.LoadProject(b.layoutLines(), fft_DIG, 1);
            // Both snapshots are taken before anything shares the elements, so they describe the
            // document as the text alone made it.
            const QStringList expected = boxesOf(own);
            const QStringList found = lookUpsOf(own);
            ASSERT_GT(own.FieldList.Count(), 0) << name;
            // The first on the shared elements walks what the reader noted;
            // the next ones too, with the first one's texts ready.
            for (int round = 0; round < 2; ++round) {
                TFormulData shared;
                // Uses the elements of own, which stays alive through both rounds, while each
                // shared document is destroyed at the end of its round.
                shared.LoadProject(own.ElementList);
                ASSERT_TRUE(shared.ElementList.IsShared());
                EXPECT_EQ(boxesOf(shared), expected) << name << " round " << round;
                // Its list, filled after the first one's note, finds alike.
                EXPECT_EQ(lookUpsOf(shared), found) << name << " round " << round;
            }
            // Hints are part of the comparison, but two empty hints also compare equal. The count
            // over the four forms makes sure that some real hint text was compared.
            for (int i = 0; i < own.FieldList.Count(); ++i)
                hinted += own.FieldList[i]->HintLines().isEmpty() ? 0 : 1;
        }
        // Without this a container with no layout block would skip the comparisons and still pass.
        EXPECT_GT(layouts, 0) << name;
    }
    EXPECT_GT(hinted, 0) << "the forms give their boxes hints";
}

// A line feed closes a line, and text after the last one counts only if there is some: "\n\n"
// gives two empty lines, not three. One carriage return at most is dropped per line, so "A\r\r\nB"
// keeps "A\r". A leading UTF-8 byte order mark is removed; its literal is split in two because a
// hex escape would otherwise swallow the digits 11 that follow.
TEST(BlockText, LinesEndAtLineFeedsTakingTheCarriageReturnJustBeforeOne)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"empty", "", {}},
        {"one_line", "A=1", {"A=1"}},
        {"crlf", "A=1\r\nB=2\r\n", {"A=1", "B=2"}},
        {"lone_lf", "A=1\nB=2", {"A=1", "B=2"}},
        {"lone_cr_stays", "A=1\rB=2\r\n", {"A=1\rB=2"}},
        {"cr_cr_lf_keeps_one", "A\r\r\nB", {"A\r", "B"}},
        {"cr_at_the_end_stays", "A\r", {"A\r"}},
        {"empty_lines_inside", "A\r\n\r\n\nB\r\n", {"A", "", "", "B"}},
        {"only_line_feeds", "\n\n", {"", ""}},
        {"lf_cr", "A\n\rB", {"A", "\rB"}},
        {"utf8_with_mark", "\xEF\xBB\xBF" "11=Ż\r\n12=ÓW", {"11=Ż", "12=ÓW"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockTextLines(c.bytes), c.lines) << c.name;
}
