// The set as text: the clipboard texts and the forms product's exchange
// text, both ways.
#include "settest.h"
#include "support/slowdown.h"

#include "docwindow/textexchange.h"
#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include <QElapsedTimer>

using namespace orv;
using namespace orv::test;

namespace {

// A surname with a quote, Polish letters and a line break.
const QString kAwkward = QStringLiteral("ŻÓŁĆ \"Ę\" ąśń\r\nDRUGI WIERSZ");

// A missing box gives a marker text of its own, which keeps it apart from an empty box and lets a
// comparison fail with a readable message instead of following a null pointer.
QString value(const TFormulData* d, const QString& symbol)
{
    const TFormulField* f = d->GetField_(symbol, QString());
    return f ? f->ValueText() : QStringLiteral("<no box>");
}

// The tests share one set: a PIT37 return with two PITO annexes attached to it. The frame is
// declared after the settings guard, so it is destroyed while the guarded settings are still in
// place.
struct TextExchangeTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    PromptsGuard prompts;
    TFrame_FormulWindow frame;
    TFormulData *pit37 = nullptr, *pito1 = nullptr, *pito2 = nullptr;

    void SetUp() override
    {
        // The modules are registered before the first form is loaded. SetUp runs for each test of
        // the fixture, so both calls have to stand being repeated within one process.
        RegisterReturnModules();
        RegisterAnnexModules();
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pito1 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pito2 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito1 && pito2);
        // Both annexes have the same form symbol; only the aliases PITO_Z1 and PITO_Z2 tell them
        // apart, and a text form of the set has to carry them.
        frame.ConnectSubDataToMainData(pito1, QStringLiteral("PITO_Z1"), pit37);
        frame.ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
        // Box 11 gets the text that needs quoting, Polish letters and a line break to survive; box
        // 12 has a plain value next to it, which would show if the line break spilled over into
        // the following box.
        pit37->GetField_(QStringLiteral("11"), QString())->SetValue(kAwkward);
        pit37->GetField_(QStringLiteral("12"), QString())->SetValue(QStringLiteral("JÓZEF"));
    }

    // ASSERT macros need a function returning void, and they leave only this helper: the calling
    // test goes on after a failure here.
    static void expectSameSet(const TFrame_FormulWindow& got)
    {
        // The count is asserted before Document(0) is used, so an import that loaded nothing stops
        // here.
        ASSERT_EQ(got.DocumentCount(), 3);
        const TFormulData* r = got.Document(0);
        EXPECT_EQ(r->ProjectSymbol, QStringLiteral("PIT37_20"));
        EXPECT_EQ(value(r, QStringLiteral("11")), kAwkward);
        EXPECT_EQ(value(r, QStringLiteral("12")), QStringLiteral("JÓZEF"));
        ASSERT_EQ(r->SubDataCount(), 2);
        // Looking up the second alias proves that the aliases came through; the count of two
        // annexes alone would not.
        EXPECT_NE(r->SubDataByAlias(QStringLiteral("PITO_Z2"), false), nullptr);
    }
};

TEST_F(TextExchangeTest, ExchangeTextOfAReturnWithTwoAnnexesReadsBackAsTheSameSet)
{
    QStringList lines;
    // The export is started from an annex, yet FormCount=3 is expected: any document of the set
    // stands for the whole set. The result 1 means success and is not a count of sets, since the
    // import below also returns 1 for 250 of them.
    ASSERT_EQ(ExportFormSetText(pito1, &lines, true, true), 1);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("[Zestawy]"), QStringLiteral("Count=1")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("FormCount=3")));
    for (const char* section : {"[Zest1Form_1]", "[Zest1Form_2]", "[Zest1Form_3]"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(section))) << section;
    EXPECT_FALSE(lines.contains(QStringLiteral("[Zest1Form_4]")));

    // Through a file in code page 1250, as the forms product reads it.
    const QString file = tmp.path(QStringLiteral("zestaw.PIT"));
    QString error;
    ASSERT_TRUE(WriteExchangeFile(file, lines, error)) << error.toStdString();
    // These are the four letters ŻÓŁĆ in code page 1250, one byte each. In UTF-8 each would take
    // two bytes, so the check shows which encoding was written, which reading the file back could
    // not do by itself.
    EXPECT_TRUE(readFile(file).contains(QByteArray("\xaf\xd3\xa3\xc6")));
    QStringList read;
    ASSERT_TRUE(ReadExchangeFile(file, read, error));

    // A new, empty window takes the import, so everything found in it must have come from the
    // text.
    TFrame_FormulWindow opened;
    EXPECT_EQ(ImportFormulsStd(opened, read, false, false), 1);
    expectSameSet(opened);
}

TEST_F(TextExchangeTest, SetClipboardTextReadsBackAndLeavesTheModifiedFlags)
{
    // The flag is set on purpose before the export, because a save normally ends with a clean
    // document; a flag that was false from the start would not show that it had been cleared.
    pit37->SetChanged(true);
    const QString text = SetClipboardExportText(frame);
    ASSERT_TRUE(text.startsWith(QStringLiteral("ZEZNIK2014NG_2_0\r\n[BEGINDATA]\r\n")));
    EXPECT_TRUE(pit37->Changed());
    EXPECT_FALSE(frame.SavetoClip);

    TFrame_FormulWindow opened;
    EXPECT_EQ(ImportSetFromClipboardText(opened, text), TClipboardImport::Loaded);
    expectSameSet(opened);
}

TEST_F(TextExchangeTest, ClipboardTextsThatAreNoSetLoadNothing)
{
    TFrame_FormulWindow opened;
    // One form is loaded first, so that the count of 1 below tells an untouched set from one that
    // was emptied or added to.
    opened.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    const struct {
        QString text;
        TClipboardImport result;
        QString message;
    } cases[] = {
        {QString(), TClipboardImport::Empty, QStringLiteral("Nie ma danych w schowku!")},
        {QStringLiteral("Lista zakupów\r\nchleb"), TClipboardImport::Foreign,
         QStringLiteral("Dane w schowku nie są przeznaczone dla tego programu!")},
    };
    // Both texts go to the same window, so anything the first one left behind would still be seen
    // after the second.
    for (const auto& c : cases) {
        EXPECT_EQ(ImportSetFromClipboardText(opened, c.text), c.result);
        EXPECT_EQ(ClipboardImportMessage(c.result).first, c.message);
        EXPECT_EQ(opened.DocumentCount(), 1) << "the set stays as it was";
    }
}

TEST(ExchangeText, FormsBecomeDataBlocksAttachedToTheFirst)
{
    // The set section names its forms by section: form_1 leads to [A], form_2 to [B]. A has no
    // alias and becomes the main document; B is attached to it as PITO_Z1. Box keys are P or p
    // followed by the number, so P11 becomes 11 and p12 becomes 12, while X13 is dropped.
    const QStringList source{
        QStringLiteral("[Zestawy]"),          QStringLiteral("Count=1"),
        QStringLiteral("[Zest_1]"),           QStringLiteral("FormCount=2"),
        QStringLiteral("form_1=A"),           QStringLiteral("alias_1="),
        QStringLiteral("form_2=B"),           QStringLiteral("alias_2=PITO_Z1"),
        QStringLiteral("[A]"),                QStringLiteral("Symbol=PIT37_20"),
        QStringLiteral("Date=2015-02-01"),    QStringLiteral("edit=1"),
        QStringLiteral("P11=NOWAK \"MAŁY\""), QStringLiteral("p12=a,b c"),
        QStringLiteral("X13=nie pole"),       QStringLiteral("[B]"),
        QStringLiteral("SYMBOL=../../etc/PITO_20"),
    };
    QStringList out;
    ASSERT_EQ(ImportFormSetText(&source, &out, true, false), 1);
    ASSERT_EQ(out.count(QStringLiteral("[BEGINDATA]")), 2);
    // Exactly two blocks were asserted, so the last marker is the start of the second. The first
    // part ends just before it and the annex part begins with it.
    const qsizetype second = out.lastIndexOf(QStringLiteral("[BEGINDATA]"));
    const QStringList first = out.mid(0, second);
    EXPECT_TRUE(first.contains(QStringLiteral("ProjectSymbol=PIT37_20")));
    EXPECT_TRUE(first.contains(QStringLiteral("SysValues=1")));
    EXPECT_FALSE(first.contains(QStringLiteral("ExtSymbols=1")));
    // A value is put in quotes and each quote inside it is doubled: NOWAK "MAŁY" is written as
    // "NOWAK ""MAŁY""".
    EXPECT_TRUE(first.contains(QStringLiteral("11=\"NOWAK \"\"MAŁY\"\"\"")));
    EXPECT_TRUE(first.contains(QStringLiteral("12=\"a,b c\"")));
    // A list's contains() compares whole lines. The lines are joined here so that the text would
    // be found even as part of a longer one.
    EXPECT_FALSE(first.join(u'\n').contains(QStringLiteral("nie pole")));
    EXPECT_FALSE(first.join(u'\n').contains(QStringLiteral("2015-02-01")));

    const QStringList annex = out.mid(second);
    // Not a project symbol: no form is looked for under that name.
    EXPECT_TRUE(annex.contains(QStringLiteral("ProjectSymbol=")));
    EXPECT_TRUE(annex.contains(QStringLiteral("ALIAS=PITO_Z1")));
    // filter() keeps lines that contain ID= anywhere, so the block's own ID line has to come
    // before any other line with those characters. mid(3) then cuts off the key. If nothing
    // matches, value(0) is empty and the assertion below stops the test.
    const QString mainId = first.filter(QStringLiteral("ID=")).value(0).mid(3);
    ASSERT_FALSE(mainId.isEmpty());
    // The annex points to its main document through MDID and must have an ID of its own; a copied
    // one would make the two documents indistinguishable.
    EXPECT_TRUE(annex.contains(QStringLiteral("MDID=") + mainId));
    EXPECT_FALSE(annex.contains(QStringLiteral("ID=") + mainId));
}

namespace {

// sets sets, each naming the one form section of 200 boxes forms times.
QStringList sharedSectionText(int sets, int forms)
{
    // The text stays small while the work it asks for grows: 250 sets of 4 forms name the single
    // section 1000 times, which makes 200 000 box lines in the result.
    QStringList text{QStringLiteral("[Zestawy]"), QStringLiteral("Count=%1").arg(sets)};
    for (int n = 1; n <= sets; ++n) {
        text << QStringLiteral("[Zest_%1]").arg(n) << QStringLiteral("FormCount=%1").arg(forms);
        for (int i = 1; i <= forms; ++i)
            text << QStringLiteral("form_%1=Wspolny").arg(i);
    }
    text << QStringLiteral("[Wspolny]") << QStringLiteral("Symbol=PIT37_20");
    // Both %1 marks are replaced by the same number, so each box holds its own number. Box 200 is
    // the last, and finding it in a block shows that the block was not cut short.
    for (int b = 1; b <= 200; ++b)
        text << QStringLiteral("P%1=%1").arg(b);
    return text;
}

} // namespace

TEST(ExchangeText, OneSectionNamedByManySetsIsReadOnceAndTooManyFormsAreRefused)
{
    struct Case {
        const char* name;
        int sets, forms;
        int result;
        int documents;
    };
    // The limit applies to the forms of all sets together: 250 times 4 gives 1000 and passes, 1001
    // times 1 is refused with -2, and so is 300 times 300, or 90 000, although neither factor is
    // large. A refusal leaves no block in the output.
    const Case cases[] = {
        {"within_a_set", 250, 4, 1, 1000},
        {"one_form_too_many", 1001, 1, -2, 0},
        {"many_sets_times_many_forms", 300, 300, -2, 0},
    };
    for (const Case& c : cases) {
        const QStringList source = sharedSectionText(c.sets, c.forms);
        QStringList out;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(ImportFormSetText(&source, &out, true, false), c.result) << c.name;
        // The limit is one second, stretched by kSlowdown; parsing the shared section again for
        // every mention would be the slow way to the same output.
        EXPECT_LT(timer.elapsed(), 1000 * kSlowdown) << c.name;
        EXPECT_EQ(out.count(QStringLiteral("[BEGINDATA]")), c.documents) << c.name;
        if (c.documents > 0) {
            EXPECT_EQ(out.count(QStringLiteral("200=\"200\"")), c.documents) << c.name;
        }
    }
}

TEST(ExchangeText, WhatIsNoExchangeText)
{
    const QStringList noSets{QStringLiteral("[Zestawy]"), QStringLiteral("Count=0")};
    const QStringList noSection{QStringLiteral("[Inne]"), QStringLiteral("Count=3")};
    const QStringList huge{QStringLiteral("[Zestawy]"), QStringLiteral("Count=2000000000")};
    QStringList out;
    // A missing source or output gives 0. The same set-less text gives 0 without an output list
    // and -1 with one, so the null check takes precedence over the judgement of the text.
    EXPECT_EQ(ImportFormSetText(nullptr, &out, true, true), 0);
    EXPECT_EQ(ImportFormSetText(&noSets, nullptr, true, true), 0);
    EXPECT_EQ(ImportFormSetText(&noSets, &out, true, true), -1);
    EXPECT_EQ(ImportFormSetText(&noSection, &out, true, true), -1);
    // Count promises two thousand million sets, but no set section follows. The import must not
    // trust that number: it succeeds with nothing to write, and the limit on forms is not reached
    // because no form is named.
    EXPECT_EQ(ImportFormSetText(&huge, &out, true, true), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(ExportFormSetText(nullptr, &out, true, true), 0);
}

TEST(PasteText, RefusalsByTheFirstLines)
{
    const QString notData = QStringLiteral("Dane w schowku nie mają formatu danych dla formularzy");
    const QString setExport = QStringLiteral("Dane w schowku mają format do importu formularzy. \nJeśli chcesz "
                                             "importować formularze wybierz \"Pliki / Importuj\".");
    // An empty refusal means that the lines may be pasted. Section names match in any letter case.
    // The edition's line alone is not enough, and with _2_1 it is not recognised even when a data
    // section follows; only _2_0 with that section earns the hint to use the import instead.
    const struct {
        QStringList lines;
        QString refusal;
    } cases[] = {
        {{QStringLiteral("[formuldata]"), QStringLiteral("10=A")}, QString()},
        {{QStringLiteral("10=A")}, notData},
        {{QStringLiteral("ZEZNIK2014NG_2_0")}, notData},
        {{QStringLiteral("ZEZNIK2014NG_2_1"), QStringLiteral("[BEGINDATA]")}, notData},
        {{QStringLiteral("ZEZNIK2014NG_2_0"), QStringLiteral("[begindata]")}, setExport},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteRefusal(c.lines), c.refusal) << c.lines.join(u'|').toStdString();
}

TEST(PasteText, ValuesWithoutNumbersGoIntoTheBoxesFromTheChosenOne)
{
    // Traced from box 10: JAN goes to 10; the second line is split at its first equals sign only,
    // so a=b goes to 11; the line without a sign leaves 12 empty; X finds no box after 12 and
    // becomes an empty line. The result has as many lines as the input. With no box chosen there
    // is no place to start, so every line is emptied.
    const QStringList fields{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    const QStringList copied{QStringLiteral("1=JAN"), QStringLiteral("2=a=b"), QStringLiteral("bez znaku"),
                             QStringLiteral("4=X")};
    const struct {
        const char* name;
        QString chosen;
        bool noNum;
        QStringList expected;
    } cases[] = {
        {"as copied", QStringLiteral("10"), false, copied},
        {"from box 10, the last value dropped", QStringLiteral("10"), true,
         {QStringLiteral("10=JAN"), QStringLiteral("11=a=b"), QStringLiteral("12="), QString()}},
        {"no box chosen", QString(), true, {QString(), QString(), QString(), QString()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteBoxLines(copied, fields, c.chosen, c.noNum), c.expected) << c.name;
}

TEST_F(TextExchangeTest, CopiedBoxesPasteIntoAnotherReturnWithoutChangingWhatItIs)
{
    TFrame_FormulWindow other;
    TFormulData* target = other.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(target, nullptr);
    // The ID and the number of boxes are noted before the paste, to be compared with what the
    // document has afterwards.
    const QString id = target->ID;
    const int boxes = target->FieldList.Count();

    QStringList lines = ClipboardLines(CopyDataText(*pit37));
    ASSERT_EQ(lines.value(0), QStringLiteral("[FormulData]"));
    // A text from outside may hold sections and boxes the form has not.
    lines << QStringLiteral("[Param]") << QStringLiteral("ID=obcy") << QStringLiteral("99999=X");
    // The added lines try to replace the document's ID and to bring in a box 99999. Neither may
    // take effect, while boxes 11 and 12 must still arrive, and AcceptUndefinedField has to read
    // true once the paste is over.
    PasteIntoDocument(other, *target, lines);
    EXPECT_EQ(value(target, QStringLiteral("11")), kAwkward);
    EXPECT_EQ(value(target, QStringLiteral("12")), QStringLiteral("JÓZEF"));
    EXPECT_EQ(target->ID, id);
    EXPECT_EQ(target->FieldList.Count(), boxes);
    EXPECT_TRUE(target->AcceptUndefinedField);
}

} // namespace
