// The command line of the hidden main form and its batch mode.
#include "settest.h"

#include "docwindow/mainformformul.h"
#include "foundation/settings/apliparams.h"
#include "foundation/platform/resources.h"

#include <sys/stat.h>

using namespace orv;
using namespace orv::test;

namespace {

// Shared by the tests below: each gets its own folder, settings and a form that has not yet run.
// The program folder is made here because files named without a folder are looked up in it.
struct MainFormTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TForm_MainFormFormul form;
    MainFormTest() { form.ProgramDir = tmp.path(QStringLiteral("program")); QDir().mkpath(form.ProgramDir); }

    // The surname goes in as raw bytes, so the caller picks the encoding: the same text serves
    // code page 1250, UTF-8 and, after conversion, UTF-16.
    static QByteArray setText(const QByteArray& surname)
    {
        return "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_20\r\nProjectFileName=PIT37_20.AFDef\r\n"
               "DedicationId=ZEZNIK2014NG_2_0\r\n[PARAM]\r\nID=t-1\r\n[FormulData]\r\n11="
               + surname + "\r\n[ENDDATA]\r\n";
    }
};

} // namespace

TEST_F(MainFormTest, BatchFilesWithoutFolderAreTheProgramsAndKeepCodePage1250)
{
    // "ŻÓŁW" in code page 1250; a file of that name in the current folder must not be read.
    writeFile(QDir(form.ProgramDir).filePath(QStringLiteral("in.txt")), setText("\xaf\xd3\xa3W"));
    // The three arguments also cover the spellings of a switch: with a slash, with a dash and with
    // neither.
    const int status = form.InitFormuls({QStringLiteral("/DTX=in.txt"), QStringLiteral("-DTXOUT=out.txt"),
                                         QStringLiteral("HIDE")});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(form.Hide());
    ASSERT_EQ(form.FirstWindow()->DocumentCount(), 1);
    EXPECT_EQ(form.FirstWindow()->Document(0)->GetField_(QStringLiteral("11"), QString())->ValueText(),
              QStringLiteral("ŻÓŁW"));
    // The output is compared as bytes: \xaf\xd3\xa3 must come back unchanged, which shows that it
    // is written in code page 1250 as well.
    const QByteArray out = readFile(QDir(form.ProgramDir).filePath(QStringLiteral("out.txt")));
    EXPECT_TRUE(out.startsWith("[BEGINDATA]\r\n[FileInfo]\r\n"));
    EXPECT_TRUE(out.contains("\r\n11=\xaf\xd3\xa3W\r\n"));
    // Empty boxes are written too.
    EXPECT_TRUE(out.contains("\r\n12=\r\n"));
    EXPECT_TRUE(out.endsWith("[ENDDATA]\r\n"));
}

TEST_F(MainFormTest, ByteOrderMarkChoosesTheInputEncoding)
{
    const QString in = tmp.path(QStringLiteral("in-utf8.txt"));
    // Blank lines around the document (as editors leave them) make no document.
    writeFile(in, "\xEF\xBB\xBF\r\n" + setText("\xC5\xBB\xC3\x93\xC5\x81W") + "\r\n\r\n");
    // Without the mark the input would be taken as code page 1250, as in the test above, and the
    // two bytes of each Polish letter would become two characters.
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("HIDE")}), 0);
    ASSERT_EQ(form.FirstWindow()->DocumentCount(), 1);
    EXPECT_EQ(form.FirstWindow()->Document(0)->GetField_(QStringLiteral("11"), QString())->ValueText(),
              QStringLiteral("ŻÓŁW"));
}

TEST_F(MainFormTest, BigEndianByteOrderMarkIsReadAsSuch)
{
    const QString in = tmp.path(QStringLiteral("in-utf16be.txt"));
    const QString text = QString::fromUtf8(setText("\xC5\xBB\xC3\x93\xC5\x81W"));
    QByteArray bytes("\xFE\xFF");
    // Each UTF-16 unit is written high byte first, to match the FE FF mark. "Ż" is U+017B and
    // becomes 01 7B; read in the other order it would be U+7B01.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    writeFile(in, bytes);
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("HIDE")}), 0);
    ASSERT_EQ(form.FirstWindow()->DocumentCount(), 1);
    const TFormulField* surname = form.FirstWindow()->Document(0)->GetField_(QStringLiteral("11"), QString());
    ASSERT_NE(surname, nullptr);
    EXPECT_EQ(surname->ValueText(), QStringLiteral("ŻÓŁW"));
}

TEST_F(MainFormTest, FailedInputLeavesAnEarlierOutputAsItWas)
{
    const QString out = tmp.path(QStringLiteral("out.txt"));
    writeFile(out, QByteArray("wynik poprzedniego przebiegu\r\n"));
    // The input does not exist, so the run has to fail before it touches the output. Opening the
    // output for writing first would empty it.
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + tmp.path(QStringLiteral("brak.txt")),
                                QStringLiteral("DTXOUT=") + out, QStringLiteral("HIDE")}),
              1);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("wynik poprzedniego przebiegu\r\n"));
}

TEST_F(MainFormTest, UnreadableInputOrUnwritableOutputEndsWithAFailure)
{
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + tmp.path(QStringLiteral("brak.txt")), QStringLiteral("HIDE")}),
              1);
    // The second run gets its own form, so nothing left by the failed first run can decide its
    // result. Its input is good and the missing output folder is the one cause of failure.
    TForm_MainFormFormul second;
    second.ProgramDir = form.ProgramDir;
    const QString in = tmp.path(QStringLiteral("in.txt"));
    writeFile(in, setText("NOWAK"));
    EXPECT_EQ(second.InitFormuls({QStringLiteral("DTX=") + in,
                                  QStringLiteral("DTXOUT=") + tmp.path(QStringLiteral("no/such/folder/out.txt")),
                                  QStringLiteral("HIDE")}),
              1);
}

TEST_F(MainFormTest, FileArgumentsOpenDataAndDefinitionsInTheirWindows)
{
    // A data file of one PIT-37, then "-D=" another one, "-F=" and "-FN=" definitions.
    const QString a = tmp.path(QStringLiteral("a.ZEZNIK2014NG"));
    {
        // The inner block destroys this window before its file is copied and opened again by the
        // form.
        TFrame_FormulWindow w;
        w.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        w.SetDataFileName(a);
        ASSERT_TRUE(w.SaveData(nullptr, false, false, false, false));
    }
    const QString b = tmp.path(QStringLiteral("b.ZEZNIK2014NG"));
    QFile::copy(a, b);
    QByteArray def;
    ASSERT_TRUE(LoadResourceFile(QStringLiteral("PITO_20.AFDef"), def));
    const QString x = tmp.path(QStringLiteral("PITO_20.AFDef"));
    writeFile(x, def);

    // The last argument names no existing file, yet the run still ends with 0: an unknown plain
    // name is passed over here, unlike a missing DTX input.
    EXPECT_EQ(form.InitFormuls({a, QStringLiteral("-D=") + b, QStringLiteral("-FN=") + x,
                                QStringLiteral("nie-ma-takiego-pliku")}),
              0);
    // The windows are the one holding a and the one that "-FN=" opened for the definition. The
    // file b from "-D=" has no window yet; it waits in PendingOpens with newWindow set.
    ASSERT_EQ(form.WindowCount(), 2);
    EXPECT_EQ(form.FirstWindow()->DocumentCount(), 1);
    EXPECT_EQ(form.FirstWindow()->DataFileName(), a);
    EXPECT_EQ(form.Window(1)->Document(0)->ProjectSymbol, QStringLiteral("PITO_20"));
    ASSERT_EQ(form.PendingOpens().size(), 2u);
    EXPECT_EQ(form.PendingOpens()[0].fileName, a);
    EXPECT_FALSE(form.PendingOpens()[0].newWindow);
    EXPECT_EQ(form.PendingOpens()[1].fileName, b);
    EXPECT_TRUE(form.PendingOpens()[1].newWindow);

    // "-F=" loads into the first window; a plain name after a data file is a definition.
    TForm_MainFormFormul other;
    // The switch is in lower case here and in upper case in the broken definition test, so its
    // name has to match in either case.
    EXPECT_EQ(other.InitFormuls({QStringLiteral("-f=") + x}), 0);
    ASSERT_EQ(other.WindowCount(), 1);
    EXPECT_EQ(other.FirstWindow()->Document(0)->ProjectSymbol, QStringLiteral("PITO_20"));
    TForm_MainFormFormul third;
    EXPECT_EQ(third.InitFormuls({a, x}), 0);
    // The count is one, not two: the definition takes the place of the document loaded from a
    // instead of joining its set.
    ASSERT_EQ(third.FirstWindow()->DocumentCount(), 1);
    EXPECT_EQ(third.FirstWindow()->Document(0)->ProjectSymbol, QStringLiteral("PITO_20"));
}

TEST_F(MainFormTest, CaptionsNumberTheWindowsAndTheLastOneClosedEndsTheProgram)
{
    PromptsGuard g;
    TFrame_FormulWindow* first = form.CreateFormWindow();
    first->SetDataFileName(QStringLiteral("/dom/zeznania/Kowalski.zeznik2014ng"));
    // The caption keeps the folder and drops the extension, then adds the program name it was
    // given.
    EXPECT_EQ(form.WindowCaption(first, QStringLiteral("Zeznik")), QStringLiteral("/dom/zeznania/Kowalski - Zeznik"));
    TFrame_FormulWindow* second = form.CreateFormWindow();
    second->FormulData1().Caption = QStringLiteral("Nowy dokument");
    second->ReadOnly = true;
    // A window without a data file shows the caption of its data instead. The window number and
    // the read-only note follow the program name, in that order.
    EXPECT_EQ(form.WindowCaption(second, QStringLiteral("Zeznik")),
              QStringLiteral("Nowy dokument - Zeznik (2) (Tylko do przeglądania)"));
    // A modified set whose save question is cancelled stays open.
    first->Modified = true;
    g.prompts.answer = id::Cancel;
    EXPECT_FALSE(form.CloseFormWindow(first));
    // The window is still modified after the cancelled close. With No as the answer it closes and
    // the changes are dropped.
    g.prompts.answer = id::No;
    ASSERT_TRUE(form.CloseFormWindow(first));
    // The number is worked out when the caption is asked for: once the first window is gone, the
    // remaining one loses its "(2)".
    EXPECT_EQ(form.WindowCaption(second, QStringLiteral("Zeznik")),
              QStringLiteral("Nowy dokument - Zeznik (Tylko do przeglądania)"));
    EXPECT_FALSE(form.AllWindowsClosed());
    EXPECT_TRUE(form.CloseFormWindow(second));
    EXPECT_TRUE(form.AllWindowsClosed());
}

TEST_F(MainFormTest, BrokenDefinitionOnTheCommandLineEndsWithItsMessage)
{
    PromptsGuard g;
    const QString x = tmp.path(QStringLiteral("ZLY_1.AFDef"));
    writeFile(x, container({block(layoutHeader(QStringLiteral("ZLY_1")),
                                  {QStringLiteral("[OPIS]"), QStringLiteral("SYMBOL=ZLY_1"), QStringLiteral("[POLE]"),
                                   QStringLiteral("NRSTR=abc"), QStringLiteral("NRP=1"), QStringLiteral("*")})}));
    EXPECT_EQ(form.InitFormuls({QStringLiteral("-F=") + x, QStringLiteral("HIDE")}), 1);
    // back() on an empty list is not allowed, so the test stops here if the run said nothing.
    ASSERT_FALSE(g.prompts.texts.isEmpty());
    EXPECT_TRUE(g.prompts.texts.back().startsWith(QStringLiteral("Błąd w definicji formularza")));
}

namespace {

QByteArray document(const QByteArray& symbolLine, const QByteArray& boxes, const QByteArray& end = "[ENDDATA]\r\n")
{
    return "[BEGINDATA]\r\n[Files]\r\n" + symbolLine + "DedicationId=ZEZNIK2014NG_2_0\r\n[FormulData]\r\n" + boxes + end;
}

// Has to stay above kHostile: objects at namespace scope are initialised in the order they are
// defined, and the table's texts are built from this one.
const QByteArray kPit37 = "ProjectSymbol=PIT37_20\r\n";

// One row of the table below: a batch text and what the run must make of it. The name becomes part
// of the test's name.
struct HostileBatch {
    const char* name;
    // May hold NUL bytes, for which a row must give the length: "[END\0DATA]\r\n" is 12 bytes and
    // would otherwise stop after "[END". In the value with a NUL the literal is split, because
    // "\000" would be read as a single octal escape.
    QByteArray text;
    int status;        // exit status of the run
    // Independent of the status: a failed run may keep what it had read. Of 1001 documents 1000
    // stay in the set and the status is still 1.
    int documents;     // documents in the set afterwards
    // Looked for as a substring of all messages joined, so an empty text matches whatever was
    // said, even nothing.
    const char* said;  // a piece of what the run tells on its error output
    // Rows that leave it out get nullptr, which skips the check of box 11.
    const char* surname = nullptr; // box 11 of the first document, when it must hold
};

// Takes its argument by value, so the replacement changes a copy and the caller's text stays as it
// was.
QByteArray loneCr(QByteArray text)
{
    return text.replace("\r\n", "\r");
}

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Box 11 exists in the form and does not count as unknown. A count of 1001 gives the numbers 70001
// to 71001, one more than the 1000 named in the expected message.
QByteArray unknownBoxes(int count)
{
    QByteArray out = "11=NOWAK\r\n";
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(70001 + i) + "=x\r\n";
    return out;
}

// Batch texts that once lost data or ended with 0 in silence; each is now
// read as far as it can be and the run says what it passed over.
const HostileBatch kHostile[] = {
    {"unquoted_grosze", document(kPit37, "11=NOWAK\r\n37=6000,55\r\n"), 0, 1,
     "Dokument nr 1, wiersz 7, pole 37: pominięto \"55\""},
    {"blank_in_a_name", document(kPit37, "11=JAN KOWALSKI\r\n"), 0, 1, "pole 11: pominięto \"KOWALSKI\""},
    {"no_project_symbol", document("", "11=NOWAK\r\n"), 1, 0,
     "Dokument nr 1 (wiersze 1-6) nie ma symbolu formularza"},
    {"garbage", "to nie są dane\r\nani to\r\n", 1, 0, "Dokument nr 1 (wiersze 1-2) nie ma symbolu formularza"},
    {"unknown_symbol", document(kPit37, "11=NOWAK\r\n") + document("ProjectSymbol=PIT99_1\r\n", "11=KOWALSKI\r\n"), 1,
     2, "Dokument nr 2 (wiersze 8-14): nie znaleziono definicji formularza o symbolu PIT99_1"},
    {"missing_end", document(kPit37, "11=NOWAK\r\n", "") + document(kPit37, "11=KOWALSKI\r\n"), 0, 2,
     "Dokument nr 1 (wiersze 1-6) nie kończy się wierszem \"[ENDDATA]\""},
    {"misspelt_end", document(kPit37, "11=NOWAK\r\n", "[ENDDAT]\r\n") + document(kPit37, "11=KOWALSKI\r\n"), 0, 2,
     "Dokument nr 1 (wiersze 1-7) nie kończy się wierszem \"[ENDDATA]\""},
    {"end_cut_by_nul", document(kPit37, "11=NOWAK\r\n", QByteArray("[END\0DATA]\r\n", 12)) +
                           document(kPit37, "11=KOWALSKI\r\n"),
     0, 2, "nie kończy się wierszem \"[ENDDATA]\""},
    {"amount_too_large", document(kPit37, "11=NOWAK\r\n37=1e400\r\n"), 0, 1,
     "Dokument nr 1 (PIT37_20), pole 37: wartość \"1e400\""},
    {"twenty_nines", document(kPit37, "11=NOWAK\r\n37=99999999999999999999\r\n"), 0, 1,
     "pole 37: wartość \"99999999999999999999\""},
    {"nul_in_a_value", document(kPit37, QByteArray("11=NOWAK\r\n37=60\0" "00\r\n", 20)), 0, 1,
     "pole 37: pominięto \"00\""},
    {"lone_cr_line_ends", loneCr(document(kPit37, "11=NOWAK\r\n")), 0, 1, "", "NOWAK"},
    {"mistyped_section", document(kPit37, "11=NOWAK\r\n[FormularzData]\r\n37=100\r\n"), 0, 1,
     "Dokument nr 1, wiersz 7: nieznana sekcja \"[FormularzData]\"", "NOWAK"},
    {"no_document", "\r\n\r\n", 1, 0, "nie zawiera żadnego dokumentu"},
    {"not_utf8_after_bom", "\xEF\xBB\xBF" + document(kPit37, "11=NOW\xFF" "AK\r\n"), 1, 0,
     "w wierszu 6 zawiera bajty, które nie są tekstem UTF-8"},
    {"huge_value", document(kPit37, "11=NOWAK\r\n37=" + QByteArray(1 << 20, '9') + "\r\n"), 0, 1,
     "... (razem 1048576 znaków)"},
    {"huge_form_symbol", document("ProjectSymbol=" + QByteArray(1 << 20, 'A') + "\r\n", "11=NOWAK\r\n"), 1, 1, ""},
    {"huge_section_header", document(kPit37, "11=NOWAK\r\n[" + QByteArray(1 << 20, 'F') + "]\r\n"), 0, 1,
     "nieznana sekcja", "NOWAK"},
    {"more_than_a_set_holds", repeated(document(kPit37, "11=NOWAK\r\n"), 1001), 1, 1000, "Nic nie zapisano do pliku"},
    {"thousands_of_unknown_boxes", document(kPit37, unknownBoxes(1001)), 1, 0,
     "zawiera więcej niż 1000 pól, których nie ma w jego formularzu"},
};

// Joins the fixture with the table row. GoogleTest builds a new object for each row, so every text
// meets an unused form and an empty folder.
class MainFormHostile : public MainFormTest, public ::testing::WithParamInterface<HostileBatch> {};

} // namespace

TEST_P(MainFormHostile, IsReadAsFarAsItGoesAndSaysWhatNot)
{
    const HostileBatch& c = GetParam();
    const QString in = tmp.path(QStringLiteral("in.txt"));
    const QString out = tmp.path(QStringLiteral("out.txt"));
    writeFile(in, c.text);
    // An earlier output is in place for every row, so that a failed run can be shown to leave it
    // alone.
    writeFile(out, "wynik poprzedniego przebiegu\r\n");
    // Has to exist before the run, as it collects the messages that are checked afterwards.
    PromptsGuard g;
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("CALC"), QStringLiteral("DTXOUT=") + out,
                                QStringLiteral("HIDE")}),
              c.status);
    EXPECT_EQ(form.FirstWindow()->DocumentCount(), c.documents);
    const QString told = g.prompts.texts.join(u'\n');
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.said))) << told.toStdString();
    // A note quotes a value, never a whole huge text.
    EXPECT_LT(told.size(), 4000);
    // Whatever made the run fail, the earlier output must keep its bytes. For status 0 the output
    // is not checked here.
    if (c.status != 0) {
        EXPECT_EQ(readFile(out), QByteArray("wynik poprzedniego przebiegu\r\n"));
    }
    if (c.surname) {
        // Stops before Document(0) is asked of an empty set, which would hide the real failure
        // behind a crash.
        ASSERT_GT(form.FirstWindow()->DocumentCount(), 0);
        const TFormulField* f = form.FirstWindow()->Document(0)->GetField_(QStringLiteral("11"), QString());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ValueText(), QString::fromUtf8(c.surname));
    }
}

// The names from the table replace the row indexes in the test names. GoogleTest requires them to
// be unique and made of letters, digits and underscores, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Batch, MainFormHostile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFormTest, DocumentsAroundAMissingEndKeepTheirOwnBoxes)
{
    const QString in = tmp.path(QStringLiteral("in.txt"));
    writeFile(in, document(kPit37, "11=NOWAK\r\n", "") + document(kPit37, "11=KOWALSKI\r\n"));
    PromptsGuard g;
    // The first document has no end line, so the next [BEGINDATA] has to close it. If both were
    // read as one document, the two values would compete for the same box 11.
    ASSERT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("HIDE")}), 0);
    ASSERT_EQ(form.FirstWindow()->DocumentCount(), 2);
    EXPECT_EQ(form.FirstWindow()->Document(0)->GetField_(QStringLiteral("11"), QString())->ValueText(),
              QStringLiteral("NOWAK"));
    EXPECT_EQ(form.FirstWindow()->Document(1)->GetField_(QStringLiteral("11"), QString())->ValueText(),
              QStringLiteral("KOWALSKI"));
}

TEST_F(MainFormTest, QuotedGroszeAreReadWhole)
{
    const QString in = tmp.path(QStringLiteral("in.txt"));
    writeFile(in, document(kPit37, "37=\"6000,55\"\r\n"));
    PromptsGuard g;
    ASSERT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("HIDE")}), 0);
    // The raw value counts ten-thousandths: 6000.55 * 10000 = 60005500. Without the quotes the
    // comma ends the value and "55" is passed over, as the first row of the table shows.
    EXPECT_EQ(form.FirstWindow()->Document(0)->GetField_(QStringLiteral("37"), QString())->AsCurrency(),
              Currency::fromRaw(60005500));
    EXPECT_TRUE(g.prompts.texts.isEmpty()) << g.prompts.texts.join(u'\n').toStdString();
}

TEST_F(MainFormTest, SwitchesWithoutAFileNameEndWithAMessage)
{
    const QString in = tmp.path(QStringLiteral("in.txt"));
    writeFile(in, setText("NOWAK"));
    PromptsGuard g;
    // An empty name after "DTXOUT=" is an error and does not mean "no output": the run fails
    // although its input is good.
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("DTXOUT="), QStringLiteral("HIDE")}), 1);
    ASSERT_EQ(g.prompts.texts.size(), 1);
    EXPECT_TRUE(g.prompts.texts[0].startsWith(QStringLiteral("Wystąpił błąd w zapisie pliku:")));
    TForm_MainFormFormul second;
    EXPECT_EQ(second.InitFormuls({QStringLiteral("DTX="), QStringLiteral("HIDE")}), 1);
    // The guard collects from both runs, so the count goes from 1 to 2 and the new message is at
    // index 1.
    ASSERT_EQ(g.prompts.texts.size(), 2);
    EXPECT_TRUE(g.prompts.texts[1].contains(QStringLiteral("DTX=plik")));
}

TEST_F(MainFormTest, PipeAsInputIsRefusedInsteadOfWaitedOn)
{
    const QString fifo = tmp.path(QStringLiteral("kolejka"));
    // No process writes to this pipe. Opening it for reading in the usual way would block, and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PromptsGuard g;
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + fifo, QStringLiteral("HIDE")}), 1);
    ASSERT_EQ(g.prompts.texts.size(), 1);
    EXPECT_TRUE(g.prompts.texts[0].contains(QStringLiteral("nie jest zwykłym plikiem"))) << g.prompts.texts[0].toStdString();
    TForm_MainFormFormul second;
    // A device that never reaches its end: reading it to the end would not finish, so it has to be
    // refused like the pipe.
    EXPECT_EQ(second.InitFormuls({QStringLiteral("DTX=/dev/zero"), QStringLiteral("HIDE")}), 1);
}

TEST_F(MainFormTest, UnreadableDataFileLeavesAnEarlierOutputAsItWas)
{
    const QString data = tmp.path(QStringLiteral("zestaw.AFDoc"));
    const QString out = tmp.path(QStringLiteral("out.txt"));
    writeFile(data, "to nie jest plik danych");
    writeFile(out, "wynik poprzedniego przebiegu\r\n");
    PromptsGuard g;
    // The data file is given as a plain argument, not through DTX, so this covers the other way
    // in; the output must survive a failure there too.
    EXPECT_EQ(form.InitFormuls({data, QStringLiteral("DTXOUT=") + out, QStringLiteral("HIDE")}), 1);
    EXPECT_EQ(readFile(out), QByteArray("wynik poprzedniego przebiegu\r\n"));
}

TEST_F(MainFormTest, DamagedDocumentOfADataFileIsNamedByTheBatchRun)
{
    TApliParams params;
    // The test needs the surname to stand as plain text in the saved file, since it searches the
    // bytes for it below. The window gets a pointer to params, which is therefore declared first
    // and outlives it.
    params.SetParam(QStringLiteral("NOZIP"), true);
    TFrame_FormulWindow frame(&params);
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(doc, nullptr);
    doc->GetField_(QStringLiteral("11"), QString())->SetValue(QStringLiteral("KOWALSKI"));
    const QString data = tmp.path(QStringLiteral("zestaw.AFDoc"));
    frame.SetDataFileName(data);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    QByteArray bytes = readFile(data);
    // Changes one letter, KOWALSKI to NOWALSKI, and keeps the length, so the file's layout stays
    // intact and just the content differs from what was saved.
    bytes[bytes.indexOf("KOWALSKI")] = 'N';
    writeFile(data, bytes);
    PromptsGuard g;
    // Damage is reported but does not fail the run: the status stays 0, and the message names the
    // document by number and symbol.
    EXPECT_EQ(form.InitFormuls({data, QStringLiteral("HIDE")}), 0);
    EXPECT_TRUE(g.prompts.texts.join(u'\n').contains(
        QStringLiteral("Dokument nr 1 (PIT37_20): W odczytanych danych dokumentu stwierdzono uszkodzenia")))
        << g.prompts.texts.join(u'\n').toStdString();
}
