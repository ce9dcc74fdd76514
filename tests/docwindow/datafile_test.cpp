// Saving a set as a data file and as text, and opening it again.
#include "settest.h"

#include "foundation/settings/apliparams.h"
#include "foundation/platform/resources.h"
#include "foundation/platform/userprompts.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// Saves sets of tax forms through TFrame_FormulWindow, into a block file or a list of text lines,
// opens them in another frame and compares what came back. The tests work on a temporary folder
// that also holds the definitions folder, and look below the frame with TF3IFile where the stored
// blocks matter. Others damage the bytes, offer foreign or oversized files, or answer the host
// hooks, then check the documents, the message and whether the frame still holds the file name.
// That name decides whether a later save can overwrite the file.
QString value(const TFormulData* d, const char* symbol)
{
    const TFormulField* f = d->GetField_(QString::fromLatin1(symbol), QString());
    return f ? f->ValueText() : QStringLiteral("<no box>");
}

// Has to return void because ASSERT_NE returns from the function it stands in. On a missing box it
// ends this helper alone; the calling test goes on with the failure recorded.
void set(TFormulData* d, const char* symbol, const QString& v)
{
    TFormulField* f = d->GetField_(QString::fromLatin1(symbol), QString());
    ASSERT_NE(f, nullptr) << symbol;
    f->SetValue(v);
}

struct StoredBlock {
    QByteArray id;
    QStringList lines;
};

// Reads the stored blocks without going through a frame, in file order. It stops at the first
// block that does not load, so the number returned can be smaller than the number written.
QVector<StoredBlock> blocksOf(const QString& file)
{
    QVector<StoredBlock> out;
    TF3IFile f(file, false);
    while (!f.Eof()) {
        StoredBlock b;
        if (!f.LoadBlock(b.lines, b.id))
            break;
        out.append(b);
    }
    return out;
}

// The order of the members matters: settings and file are initialised from tmp, so tmp has to come
// first, and it is destroyed last. Definitions that a test writes under defs in this folder are
// found by symbol when data is opened.
struct DataFileTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    QString file = tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG"));

    // A return with two annexes: PIT/O attached as PITO_Z1 and PIT/D.
    TFormulData *pit37 = nullptr, *pito = nullptr, *pitd = nullptr;
    // Fills the fixture's three pointers with documents of the frame passed in. expectSameSet
    // later reads pit37->ID, so that frame has to be alive while an opened set is compared.
    void buildSet(TFrame_FormulWindow& frame)
    {
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(pit37 && pito && pitd);
        set(pit37, "11", QStringLiteral("KOWALSKI"));
        set(pit37, "12", QStringLiteral("JAN"));
        // The annexes carry the return's identifier, as in a real set: once
        // the modules are registered, opening calculates and they follow it.
        set(pit37, "1", QStringLiteral("12345678903"));
        set(pito, "1", QStringLiteral("12345678903"));
        set(pitd, "1", QStringLiteral("12345678903"));
        frame.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), pit37);
        frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
    }

    // Relies on the saved order: the return, then PIT/O, then PIT/D. The links are compared by
    // pointer with the opened frame's own document 0, so an annex still tied to the originally
    // built return would fail here.
    void expectSameSet(const TFrame_FormulWindow& opened)
    {
        // Fatal on purpose, since the lines below take documents 0 to 2 without checking them.
        ASSERT_EQ(opened.DocumentCount(), 3);
        const TFormulData* r = opened.Document(0);
        const TFormulData* o = opened.Document(1);
        const TFormulData* d = opened.Document(2);
        EXPECT_EQ(r->ProjectSymbol, QStringLiteral("PIT37_20"));
        EXPECT_EQ(o->ProjectSymbol, QStringLiteral("PITO_20"));
        EXPECT_EQ(d->ProjectSymbol, QStringLiteral("PITD_24"));
        EXPECT_EQ(value(r, "11"), QStringLiteral("KOWALSKI"));
        EXPECT_EQ(value(r, "12"), QStringLiteral("JAN"));
        EXPECT_EQ(value(o, "1"), QStringLiteral("12345678903"));
        EXPECT_EQ(r->ID, pit37->ID);
        EXPECT_EQ(o->AliasSymbol(), QStringLiteral("PITO_Z1"));
        ASSERT_EQ(o->MainDatas().size(), 1);
        EXPECT_EQ(o->MainDatas().front(), r);
        ASSERT_EQ(d->MainDatas().size(), 1);
        EXPECT_EQ(d->MainDatas().front(), r);
        EXPECT_TRUE(r->MainDatas().isEmpty());
        EXPECT_EQ(opened.FormulCalcOf(o) != nullptr, true);
    }
};

} // namespace

TEST_F(DataFileTest, OneDocumentGivesOneBlockHeadedByTheFileInfo)
{
    TFrame_FormulWindow frame;
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(doc, nullptr);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    const QVector<StoredBlock> blocks = blocksOf(file);
    ASSERT_EQ(blocks.size(), 1);
    const QStringList& l = blocks[0].lines;
    ASSERT_GE(l.size(), 8);
    // The file information comes first and just once, then the [Files] section of the document.
    // The order of these six lines is part of the check; the lines after them are looked up by
    // content.
    EXPECT_EQ(l.mid(0, 6), (QStringList{QStringLiteral("[FileInfo]"), QStringLiteral("UseSymbols=PIT37_20"),
                                        QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                                        QStringLiteral("ProjectFileName=PIT37_20.AFDef"),
                                        QStringLiteral("DedicationId=ZEZNIK2014NG_2_0")}));
    EXPECT_TRUE(l[6].startsWith(QStringLiteral("DedicationName=")));
    EXPECT_TRUE(l[6].endsWith(QStringLiteral(" wersja późniejsza od 1.0.0.0")));
    EXPECT_TRUE(l.contains(QStringLiteral("[PARAM]")));
    EXPECT_TRUE(l.contains(QStringLiteral("[FormulData]")));
    // Ids beginning with # belong to the host's extra blocks, which are written as #000_A and so
    // on.
    EXPECT_FALSE(blocks[0].id.startsWith('#'));
}

TEST_F(DataFileTest, ReturnWithTwoAnnexesRoundTripsThroughTheFile)
{
    TFrame_FormulWindow frame;
    buildSet(frame);
    frame.SetDataFileName(file);
    frame.Modified = true;
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_FALSE(frame.Modified);

    const QVector<StoredBlock> blocks = blocksOf(file);
    ASSERT_EQ(blocks.size(), 3);
    // The first block lists the symbols of the whole set, so a reader can learn from it which
    // forms are needed. The later blocks begin directly with [Files].
    EXPECT_EQ(blocks[0].lines.value(1), QStringLiteral("UseSymbols=PIT37_20,PITO_20,PITD_24"));
    EXPECT_EQ(blocks[1].lines.value(0), QStringLiteral("[Files]"));
    EXPECT_FALSE(blocks[2].lines.contains(QStringLiteral("[FileInfo]")));

    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, false, false));
    expectSameSet(opened);
    // Nothing is lost or added on the way: the reopened set writes the same text.
    QStringList before, after;
    frame.SaveData(&before, true, false, false, true);
    opened.SaveData(&after, true, false, false, true);
    // Comparing the full text catches differences that expectSameSet does not look for, such as an
    // extra field or a changed parameter in any of the three documents.
    EXPECT_EQ(after, before);
    EXPECT_EQ(opened.DataFileName(), file);
    EXPECT_EQ(opened.Document(0)->GetClipboard(QStringLiteral("ProjectFileName")).toString(),
              QStringLiteral("PIT37_20.AFDef"));
    EXPECT_FALSE(opened.Modified);
    EXPECT_FALSE(opened.Document(0)->Changed());
}

TEST_F(DataFileTest, ReturnWithTwoAnnexesRoundTripsThroughTheText)
{
    TFrame_FormulWindow frame;
    buildSet(frame);
    QStringList text;
    ASSERT_TRUE(frame.SaveData(&text, true, false, false, true));
    EXPECT_EQ(text.count(QStringLiteral("[BEGINDATA]")), 3);
    EXPECT_EQ(text.count(QStringLiteral("[ENDDATA]")), 3);
    EXPECT_EQ(text.count(QStringLiteral("[FileInfo]")), 1);
    EXPECT_EQ(text.front(), QStringLiteral("[BEGINDATA]"));
    EXPECT_FALSE(QFileInfo::exists(file));

    // LoadData removes the lines it reads from the list it is given, so the original text has to
    // be copied before opening.
    const QStringList written = text;
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(QString(), false, &text, false, false, false, true));
    EXPECT_TRUE(text.isEmpty()); // every line consumed
    expectSameSet(opened);
    QStringList again;
    opened.SaveData(&again, true, false, false, true);
    EXPECT_EQ(again, written);
}

TEST_F(DataFileTest, NozipStoresTheBlocksAsTheyAre)
{
    TApliParams params;
    // The same document is saved once packed and once with NOZIP. The surname is looked for in the
    // raw bytes of the file, so it must be missing in the first round and present in the second.
    for (const bool noZip : {false, true}) {
        params.SetParam(QStringLiteral("NOZIP"), noZip);
        TFrame_FormulWindow frame(&params);
        TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        set(doc, "11", QStringLiteral("NAZWISKOWIDOCZNE"));
        frame.SetDataFileName(file);
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
        EXPECT_EQ(readFile(file).contains("NAZWISKOWIDOCZNE"), noZip);
        // The per-form settings went to the store.
        EXPECT_TRUE(params.GetValues(QStringLiteral("DocParams"), QStringLiteral("PIT37_20")).toString().startsWith(
            QStringLiteral("UC=")));
    }
}

TEST_F(DataFileTest, EachSaveKeepsThePreviousFileAsTheOneBackup)
{
    TFrame_FormulWindow frame;
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    // The backup's name is the file's own with a tilde put before the extension.
    const QString backup = tmp.path(QStringLiteral("zestaw.~ZEZNIK2014NG"));
    QByteArray previous;
    for (const char* name : {"PIERWSZY", "DRUGI", "TRZECI"}) {
        set(doc, "11", QString::fromLatin1(name));
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
        // The first save finds nothing to keep, so no backup may appear. After that the backup
        // must equal the bytes of the save just before: with the third name written, it holds the
        // second one's file and not the first's.
        if (previous.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(backup));
        else
            EXPECT_EQ(readFile(backup), previous) << name;
        previous = readFile(file);
    }
    // Three saves still leave two files, the current one and a single backup. The defs folder is
    // not counted because only files are listed.
    EXPECT_EQ(QDir(tmp.dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(DataFileTest, FailedSaveLeavesTheFileAsItWasAndSaysWhy)
{
    TFrame_FormulWindow frame;
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    const QByteArray before = readFile(file);
    set(doc, "11", QStringLiteral("ZMIANA"));
    frame.Modified = true;
    // The host's block name cannot be a block id: building the file fails.
    frame.OnGetExtraDataBlock = [](int index, QIODevice& stream, QString& name) {
        stream.write("x");
        name = QStringLiteral("z odstępem");
        // Returning true says that a block was supplied for this index. Only index 0 supplies one,
        // and its name contains a space, so the save fails while the file's contents are being put
        // together.
        return index == 0;
    };
    EXPECT_FALSE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_FALSE(frame.LastError().isEmpty());
    EXPECT_EQ(readFile(file), before);
    // A failed save keeps the set marked as modified, so the user is still asked about it on
    // closing. No backup is left either, which shows that the old file was not moved aside.
    EXPECT_TRUE(frame.Modified);
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("zestaw.~ZEZNIK2014NG"))));
}

TEST_F(DataFileTest, ReadOnlyFileIsLeftAloneWithAMessage)
{
    TFrame_FormulWindow frame;
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    const QByteArray before = readFile(file);
    // The permissions are taken away only after the first save has made the file. A superuser can
    // write to it all the same, so the test is skipped there instead of reporting a false failure.
    QFile::setPermissions(file, QFile::ReadOwner);
    if (QFileInfo(file).isWritable())
        GTEST_SKIP() << "the file stays writable here (running as root)";
    EXPECT_FALSE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_TRUE(frame.LastError().startsWith(QStringLiteral("Plik istniejący na dysku jest zabezpieczony")));
    EXPECT_EQ(readFile(file), before);
}

TEST_F(DataFileTest, ExtraBlocksComeFirstUnderNumberedIdsAndReturnOnOpening)
{
    TFrame_FormulWindow frame;
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    // The hook is asked with rising indexes until it returns false: 0 and 1 give blocks and 2 ends
    // the series.
    frame.OnGetExtraDataBlock = [](int index, QIODevice& stream, QString& name) {
        if (index > 1)
            return false;
        stream.write(index == 0 ? "pierwszy" : "drugi");
        name = index == 0 ? QStringLiteral("A") : QStringLiteral("B");
        return true;
    };
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    const QVector<StoredBlock> blocks = blocksOf(file);
    ASSERT_EQ(blocks.size(), 3);
    // The stored id joins the index, padded to three digits, with the name the host gave. On
    // opening the two are split again, so the other hook receives 0 and A, not #000_A.
    EXPECT_EQ(blocks[0].id, QByteArray("#000_A"));
    EXPECT_EQ(blocks[1].id, QByteArray("#001_B"));

    TFrame_FormulWindow opened;
    QStringList got;
    opened.OnSetExtraDataBlock = [&got](int index, QIODevice& stream, const QString& name) {
        got << QStringLiteral("%1:%2:%3").arg(index).arg(name, QString::fromLatin1(stream.readAll()));
        return true;
    };
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, false, false));
    EXPECT_EQ(got, (QStringList{QStringLiteral("0:A:pierwszy"), QStringLiteral("1:B:drugi")}));
    // The extra blocks go to the hook and are not counted as documents, although the file holds
    // three blocks.
    EXPECT_EQ(opened.DocumentCount(), 1);
}

TEST_F(DataFileTest, DamagedBlockIsMarkedAndTheRestOpens)
{
    TApliParams params;
    // Without packing the surname stands readable in the file, so one letter can be changed in
    // place. In packed data the search below would not find it.
    params.SetParam(QStringLiteral("NOZIP"), true);
    TFrame_FormulWindow frame(&params);
    buildSet(frame);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    QByteArray bytes = readFile(file);
    const qsizetype at = bytes.indexOf("KOWALSKI");
    ASSERT_GT(at, 0);
    // One byte replaces another, so no length or position in the file shifts and the block can
    // still be read with its changed text.
    bytes[at] = 'N'; // a changed letter: the block's checksum no longer fits
    writeFile(file, bytes);

    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, true, false));
    ASSERT_EQ(opened.DocumentCount(), 3);
    const QString damaged = QStringLiteral("W odczytanych danych dokumentu stwierdzono uszkodzenia lub celowe zmiany!");
    EXPECT_TRUE(hasError(opened.Document(0), damaged));
    EXPECT_EQ(value(opened.Document(0), "11"), QStringLiteral("NOWALSKI"));
    EXPECT_FALSE(hasError(opened.Document(1), damaged));
    EXPECT_FALSE(hasError(opened.Document(2), damaged));
    // The mark does not take the damaged return out of the set: the annex is still connected to
    // it.
    EXPECT_EQ(opened.Document(1)->MainDatas().value(0), opened.Document(0));
}

TEST_F(DataFileTest, DocumentWithoutDefinitionKeepsItsDataForTheNextSave)
{
    // These lines follow the [Files] section and have to survive unchanged, though no definition
    // says what boxes 10 and 20 are.
    const QStringList body{QStringLiteral("[PARAM]"), QStringLiteral("ID=obcy-1"), QStringLiteral("[FormulData]"),
                           QStringLiteral("10=tekst nieznanego formularza"), QStringLiteral("20=15,00")};
    QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[FileInfo]"), QStringLiteral("UseSymbols=BRAK_1"),
                     QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=BRAK_1"),
                     QStringLiteral("ProjectFileName=/gdzies/indziej/BRAK_1.AFDef"),
                     QStringLiteral("DedicationId=ZEZNIK2014NG_2_0")};
    text << body << QStringLiteral("[ENDDATA]");
    TFrame_FormulWindow frame;
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_TRUE(frame.LastError().startsWith(QStringLiteral("Nie znaleziono definicji dokumentu o symbolu BRAK_1.")));
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    const QVector<StoredBlock> blocks = blocksOf(file);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks[0].lines.contains(QStringLiteral("ProjectSymbol=BRAK_1")));
    // The folder in the stored path is dropped on saving; only the file name is written back.
    EXPECT_TRUE(blocks[0].lines.contains(QStringLiteral("ProjectFileName=BRAK_1.AFDef")));
    // Takes as many lines from the end of the block as body has, five here, so nothing may be
    // added after them or changed in their order.
    EXPECT_EQ(blocks[0].lines.mid(blocks[0].lines.size() - body.size()), body);
}

TEST_F(DataFileTest, FileMeantForAnotherProgramIsRefusedUnlessTheHostGoesOn)
{
    QStringList lines{QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                      QStringLiteral("DedicationId=ZEZNIK2013NG"), QStringLiteral("DedicationName=Zeznik 2013"),
                      QStringLiteral("[FormulData]"), QStringLiteral("11=NOWAK")};
    {
        QBuffer none;
        // The block is written directly through TF3IFile because a frame would put its own
        // DedicationId into it.
        TF3IFile f(&none, true);
        f.AddBlock(lines, true, {}, false);
        writeFile(file, f.Bytes());
    }
    TFrame_FormulWindow frame;
    EXPECT_FALSE(frame.LoadData(file, false, nullptr, true, false, false, false));
    EXPECT_TRUE(frame.LastError().contains(QStringLiteral("są przeznaczone dla programu \"Zeznik 2013\"")));
    EXPECT_EQ(frame.DocumentCount(), 0);

    QString seenId;
    frame.OnDedication = [&seenId](const QString&, QString& id, QString&, const QStringList&) {
        seenId = id;
        // With the answer 2 the opening goes on and the data is read as usual. Without a hook the
        // same file was refused above.
        return 2;
    };
    ASSERT_TRUE(frame.LoadData(file, false, nullptr, true, false, false, false));
    EXPECT_EQ(seenId, QStringLiteral("ZEZNIK2013NG"));
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(value(frame.Document(0), "11"), QStringLiteral("NOWAK"));
}

TEST_F(DataFileTest, OpeningTheSameFileTwiceIntoOneSetIsRefused)
{
    TFrame_FormulWindow frame;
    buildSet(frame);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, false, false));
    // The second argument is true here and the first opening's documents stay. The refusal leaves
    // the set at three documents, so none of the repeated ones was added on the way.
    EXPECT_FALSE(opened.LoadData(file, true, nullptr, true, false, false, false));
    EXPECT_TRUE(opened.LastError().startsWith(QStringLiteral("Dokumenty nie mogą zostać wczytane")));
    EXPECT_EQ(opened.DocumentCount(), 3);
    EXPECT_EQ(opened.FormulDataList().Count(), 3);
}

TEST_F(DataFileTest, UnknownFormatAndMissingFileAreReported)
{
    TFrame_FormulWindow frame;
    EXPECT_FALSE(frame.LoadData(tmp.path(QStringLiteral("brak.ZEZNIK2014NG")), false, nullptr, true, false, false, false));
    EXPECT_TRUE(frame.LastError().startsWith(QStringLiteral("Nie znalazłem pliku: ")));
    writeFile(file, "to nie jest plik danych\r\n");
    EXPECT_FALSE(frame.LoadData(file, false, nullptr, true, false, false, false));
    EXPECT_TRUE(frame.LastError().contains(QStringLiteral("ma nieznany format lub jest uszkodzony")));
    EXPECT_EQ(frame.DocumentCount(), 0);
}

TEST_F(DataFileTest, DefinitionContainerOpenedAsDataFileMakesItsEmptyForm)
{
    QByteArray def;
    // The definition is taken from the program's resources and copied to disk, so that it can be
    // opened by path like a data file.
    ASSERT_TRUE(LoadResourceFile(QStringLiteral("PITUZ_1.AFDef"), def));
    const QString defFile = tmp.path(QStringLiteral("PITUZ_1.AFDef"));
    writeFile(defFile, def);
    TFrame_FormulWindow frame;
    ASSERT_TRUE(frame.LoadData(defFile, false, nullptr, true, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(frame.Document(0)->ProjectSymbol, QStringLiteral("PITUZ_1"));
}


TEST_F(DataFileTest, SaveQueryAsksOnlyForAModifiedSetAndSavesOnYes)
{
    PromptsGuard g;
    TFrame_FormulWindow frame;
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    // An unmodified set gives No without a question, and so does a modified one while NoSave is
    // set. The prompt texts have to stay empty up to this point, because the check after Cancel
    // takes the first of them.
    EXPECT_EQ(frame.SaveQuery(), id::No);
    EXPECT_TRUE(g.prompts.texts.isEmpty());
    frame.Modified = true;
    frame.NoSave = true;
    EXPECT_EQ(frame.SaveQuery(), id::No);
    EXPECT_TRUE(g.prompts.texts.isEmpty());
    frame.NoSave = false;
    g.prompts.answer = id::Cancel;
    // Cancel keeps the window open and the set modified, so the Yes below starts from the same
    // state and performs the save.
    EXPECT_FALSE(frame.CloseQuery());
    EXPECT_TRUE(frame.Modified);
    EXPECT_EQ(g.prompts.texts.value(0), QStringLiteral("Czy zapisać zmienione dane w formularzach?"));
    g.prompts.answer = id::Yes;
    EXPECT_TRUE(frame.CloseQuery());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(frame.Modified);
}

TEST_F(DataFileTest, SaveFromInsideTheFileNameChoiceIsRefused)
{
    TFrame_FormulWindow frame;
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    // Starts as true so that the test fails both when the hook is never called and when the inner
    // save is accepted.
    bool inner = true;
    // No file name is set on the frame, so the save has to ask for one, and the hook tries to save
    // again while the outer save is waiting for its answer.
    frame.OnChooseSaveFile = [&](const QString&) {
        inner = frame.SaveData(nullptr, false, false, false, false);
        return file;
    };
    EXPECT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_FALSE(inner);
    EXPECT_EQ(frame.DataFileName(), file);
    EXPECT_EQ(blocksOf(file).size(), 1);
}

TEST(FileNames, InvalidCharactersAreReplaced)
{
    // The quotes, colon, question mark, asterisk and both slashes each become one underscore,
    // while the space is kept. The length of the name does not change.
    EXPECT_EQ(ReplaceInvalidFileNameChars(QStringLiteral("a'b\"c:d?e*f\\g/h i"), u'_'), QStringLiteral("a_b_c_d_e_f_g_h i"));
}

TEST_F(DataFileTest, FileOfThousandsOfDocumentsStopsAtTheLimit)
{
    PromptsGuard g;
    {
        QBuffer none;
        TF3IFile f(&none, true);
        // The 1005 blocks are five more than the limit of 1000. They name a form that has no
        // definition, so the test also shows that its message is given once and not for every
        // document.
        for (int i = 0; i < 1005; ++i)
            f.AddBlock(QStringList{QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=BRAK_1"),
                                   QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[FormulData]")},
                       false, {}, false);
        writeFile(file, f.Bytes());
    }
    TFrame_FormulWindow frame;
    frame.LoadData(file, false, nullptr, true, false, false, false);
    EXPECT_EQ(frame.DocumentCount(), 1000);
    ASSERT_EQ(g.prompts.texts.size(), 2); // the missing form once, then the limit
    EXPECT_TRUE(g.prompts.texts.back().contains(QStringLiteral("zawiera więcej niż 1000 dokumentów")));
}

TEST_F(DataFileTest, FilesThatWouldTakeGigabytesAreRefusedWithTheirMessage)
{
    const QStringList head{QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                           QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[FormulData]"),
                           QStringLiteral("11=NOWAK")};
    // Adds lines for boxes numbered upwards from the given number, after a normal document head.
    // The range begins at 70001 to stay clear of the form's own boxes.
    const auto unknownBoxes = [&](int from, int count) {
        QStringList lines = head;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("%1=x").arg(from + i);
        return lines;
    };
    struct Case {
        const char* name;
        std::vector<QStringList> documents;
        const char* said;
    };
    // The first case is one document of two million lines: its box lines alone take 17,040,002
    // characters, above 16 MB, which is 16,777,216 bytes. The second keeps its documents small,
    // but 25 times 999 makes 24,975 added boxes, above the 20,000 allowed together. The two limits
    // are therefore met separately.
    const Case cases[] = {
        // Packed, a few hundred kilobytes; unpacked, more than a document can be.
        {"huge_unpacked_document", {unknownBoxes(70001, 2'000'000)}, "po rozpakowaniu zajmuje więcej niż 16 MB"},
        {"many_documents_of_unknown_boxes", std::vector<QStringList>(25, unknownBoxes(70001, 999)),
         "razem więcej niż 20000 pól"},
    };
    for (const Case& c : cases) {
        {
            QBuffer none;
            TF3IFile f(&none, true);
            for (const QStringList& d : c.documents)
                f.AddBlock(d, true, {}, false);
            writeFile(file, f.Bytes());
        }
        // The guard is made anew for each case, before the frame, so the prompts of one case do
        // not mix with those of the next.
        PromptsGuard g;
        TFrame_FormulWindow frame;
        EXPECT_FALSE(frame.LoadData(file, false, nullptr, true, false, false, false)) << c.name;
        EXPECT_TRUE(frame.LastError().contains(QString::fromUtf8(c.said))) << frame.LastError().toStdString();
        // Not the set's file any more: a save cannot replace it with what was read.
        EXPECT_TRUE(frame.DataFileName().isEmpty()) << c.name;
    }
}

TEST_F(DataFileTest, ChosenDefinitionLoadsAndAMismatchedSymbolIsReported)
{
    PromptsGuard g;
    // The data names a form the program does not have; the user picks the
    // PIT/UZ definition, whose symbol then differs from the data's.
    QByteArray def;
    ASSERT_TRUE(LoadResourceFile(QStringLiteral("PITUZ_1.AFDef"), def));
    const QString chosen = tmp.path(QStringLiteral("wybrana.AFDef"));
    writeFile(chosen, def);
    QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=WLASNY_7"),
                     QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[FormulData]"),
                     QStringLiteral("[ENDDATA]")};
    TFrame_FormulWindow frame;
    QString askedFor;
    // The hook is asked with the symbol from the data because no definition of that name is found.
    // What it returns is the path of the file to use instead.
    frame.OnChooseDefinition = [&](const QString& symbol, const QString&) {
        askedFor = symbol;
        return chosen;
    };
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    EXPECT_EQ(askedFor, QStringLiteral("WLASNY_7"));
    ASSERT_EQ(frame.DocumentCount(), 1);
    // The document takes the symbol of the chosen definition, not the WLASNY_7 of the data. The
    // difference is told to the user but does not stop the opening.
    EXPECT_EQ(frame.Document(0)->ProjectSymbol, QStringLiteral("PITUZ_1"));
    EXPECT_TRUE(g.prompts.texts.contains(QStringLiteral("Symbol wzoru formularza i symbol danych nie zgadzają się!")));
}

TEST_F(DataFileTest, EachOpeningReadsTheDefinitionsAfresh)
{
    QDir().mkpath(tmp.path(QStringLiteral("defs")));
    const QString def = tmp.path(QStringLiteral("defs/X_1.AFDef"));
    QStringList layout = tinyLayout(QStringLiteral("X_1"));
    // The layout is first written without its last nine lines, the part that brings in box 20,
    // which is why that box is missing from the first opening.
    writeFile(def, container({block(layoutHeader(QStringLiteral("X_1")), layout.mid(0, layout.size() - 9))}));
    QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=X_1"),
                     QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[FormulData]"),
                     QStringLiteral("10=A"), QStringLiteral("[ENDDATA]")};
    // Two copies of the document are opened together, and both use X_1. The second opening below
    // takes one copy.
    const QStringList twice = text + text;
    TFrame_FormulWindow frame;
    QStringList lines = twice;
    ASSERT_TRUE(frame.LoadData(QString(), false, &lines, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 2);
    EXPECT_EQ(frame.Document(1)->GetField_(QStringLiteral("20"), QString()), nullptr);
    // The definition gains box 20: the next opening sees it.
    writeFile(def, container({block(layoutHeader(QStringLiteral("X_1")), layout)}));
    // A fresh copy is needed because the first opening consumed the list. The same frame is used
    // again on purpose: a definition remembered from the first opening would lack box 20.
    lines = text;
    ASSERT_TRUE(frame.LoadData(QString(), false, &lines, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_NE(frame.Document(0)->GetField_(QStringLiteral("20"), QString()), nullptr);
    EXPECT_EQ(frame.Document(0)->GetField_(QStringLiteral("10"), QString())->ValueText(), QStringLiteral("A"));
}

TEST_F(DataFileTest, SavingUnderTheBackupNameWritesTheFileInsteadOfDeletingIt)
{
    TFrame_FormulWindow frame;
    TFormulData* doc = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    // The name already has the tilde that backups get, so the file and its own backup would share
    // one path. The second save must leave the new data there.
    const QString named = tmp.path(QStringLiteral("zestaw.~ZEZNIK2014NG"));
    frame.SetDataFileName(named);
    set(doc, "11", QStringLiteral("PIERWSZY"));
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    set(doc, "11", QStringLiteral("DRUGI"));
    EXPECT_TRUE(frame.SaveData(nullptr, false, false, false, false)) << frame.LastError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(named));
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(named, false, nullptr, true, false, false, false));
    ASSERT_EQ(opened.DocumentCount(), 1);
    // Checking the second name shows that the file holds the last save, and not the previous
    // contents put back as a backup.
    EXPECT_EQ(value(opened.Document(0), "11"), QStringLiteral("DRUGI"));
}

TEST_F(DataFileTest, SaveThatDoesNotHappenForgetsTheFileToDeleteAfterIt)
{
    TFrame_FormulWindow frame;
    frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    frame.SetDataFileName(file);
    const QString old = tmp.path(QStringLiteral("stary.ZEZNIK2014NG"));
    writeFile(old, "stary zestaw");
    frame.FileNameToDeleteAfterSave = old;
    // The host calls the save off here. SaveData then returns false and has to clear the name of
    // the file waiting to be deleted, or the next successful save would delete it.
    frame.OnSaveForm = [](bool&, bool& save) { save = false; };
    EXPECT_FALSE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_TRUE(frame.FileNameToDeleteAfterSave.isEmpty());
    // A later ordinary save does not remove the file the abandoned one named.
    frame.OnSaveForm = nullptr;
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_EQ(readFile(old), QByteArray("stary zestaw"));
}

TEST_F(DataFileTest, DocumentWithoutDefinitionKeepsTheSymbolAsStored)
{
    // The symbol is in mixed case on purpose: with no definition to supply the spelling, it has to
    // come back exactly as stored in all three lines checked below.
    QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=Brak_2"),
                     QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[FormulData]"),
                     QStringLiteral("10=x"), QStringLiteral("[ENDDATA]")};
    TFrame_FormulWindow frame;
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    QStringList out;
    ASSERT_TRUE(frame.SaveData(&out, true, false, false, true));
    EXPECT_TRUE(out.contains(QStringLiteral("UseSymbols=Brak_2"))) << out.join(u'|').toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ProjectSymbol=Brak_2")));
    EXPECT_TRUE(out.contains(QStringLiteral("ProjectFileName=Brak_2.AFDef")));
}

TEST_F(DataFileTest, DefinitionLoadedFromAFolderIsSavedUnderItsFileNameOnly)
{
    QDir().mkpath(tmp.path(QStringLiteral("wzory")));
    // The definition lies outside the defs folder and is loaded by its full path. The saved data
    // must not carry that path, which may not exist on another computer.
    const QString def = tmp.path(QStringLiteral("wzory/X_1.AFDef"));
    writeFile(def, container({block(layoutHeader(QStringLiteral("X_1")), tinyLayout(QStringLiteral("X_1")))}));
    TFrame_FormulWindow frame;
    ASSERT_NE(frame.LoadProject(def, nullptr, false, false, false), nullptr);
    QStringList out;
    ASSERT_TRUE(frame.SaveData(&out, false, false, false, true));
    EXPECT_TRUE(out.contains(QStringLiteral("ProjectFileName=X_1.AFDef"))) << out.join(u'|').toStdString();
}

TEST_F(DataFileTest, RefusedFileDoesNotBecomeTheFileTheSetIsSavedInto)
{
    // A file of unknown format and one meant for another program: after
    // the refusal a save must not write the empty set over either.
    QBuffer none;
    TF3IFile foreign(&none, true);
    foreign.AddBlock(QStringList{QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_19"),
                                 QStringLiteral("DedicationId=ZEZNIK2013NG")},
                     true, {}, false);
    // The first file is refused for its format, the second for the program it is meant for. The
    // frame already has a document in both rounds, so there is something a save could write.
    for (const QByteArray& bytes : {QByteArray("to nie jest plik danych\r\n"), foreign.Bytes()}) {
        writeFile(file, bytes);
        TFrame_FormulWindow frame;
        frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        EXPECT_FALSE(frame.LoadData(file, false, nullptr, true, false, false, false));
        EXPECT_TRUE(frame.DataFileName().isEmpty());
        // The refused name was not kept and no hook offers another, so the save has nowhere to
        // write and returns false.
        EXPECT_FALSE(frame.SaveData(nullptr, false, false, false, false));
        EXPECT_EQ(readFile(file), bytes);
    }
}

TEST_F(DataFileTest, UnreadableDocumentBlockIsToldAndTheFileIsNotSavedOver)
{
    TFrame_FormulWindow frame;
    buildSet(frame);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    // The compressed data of the second block damaged: it cannot be unpacked.
    QByteArray bytes = readFile(file);
    // The inner search finds the first block and the outer one begins a byte after it, giving the
    // start of the second block.
    const qsizetype second = bytes.indexOf(f3i::kBlockStart, bytes.indexOf(f3i::kBlockStart) + 1);
    ASSERT_GT(second, 0);
    const qsizetype data = bytes.indexOf('\n', second) + 1;
    // The data begins after the newline that ends the header. Its first two bytes are left as they
    // are and the next ten are inverted, which changes each of them whatever its value was.
    for (qsizetype i = data + 2; i < data + 12; ++i)
        bytes[i] = char(~bytes[i]);
    writeFile(file, bytes);

    PromptsGuard g;
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, false, false));
    // The two readable documents still open and the loss is told once. The file name is dropped,
    // because saving the two over the file would lose the third for good.
    EXPECT_EQ(opened.DocumentCount(), 2);
    ASSERT_EQ(g.prompts.texts.size(), 1);
    EXPECT_TRUE(g.prompts.texts[0].startsWith(QStringLiteral("Nie udało się odczytać części danych z pliku ")));
    EXPECT_TRUE(opened.DataFileName().isEmpty());
    EXPECT_FALSE(opened.SaveData(nullptr, false, false, false, false));
    EXPECT_EQ(readFile(file), bytes);
}

TEST_F(DataFileTest, DefinitionWithoutALayoutKeepsTheDocumentsData)
{
    // The definitions folder holds a container of that name with nothing
    // but a help page: no form can be built from it.
    QDir().mkpath(tmp.path(QStringLiteral("defs")));
    writeFile(tmp.path(QStringLiteral("defs/X_1.AFDef")),
              container({block(QStringLiteral(".HTM_V_1.0.0#D=2015-01-22#S=X_1#N=x.htm##"), {QStringLiteral("<p>")})}));
    const QStringList body{QStringLiteral("[FormulData]"), QStringLiteral("10=zachowane")};
    QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=X_1"),
                     QStringLiteral("DedicationId=ZEZNIK2014NG_2_0")};
    text << body << QStringLiteral("[ENDDATA]");
    PromptsGuard g;
    TFrame_FormulWindow frame;
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 1);
    QStringList out;
    // The form cannot be built, yet the box line read from the text has to be written out again.
    ASSERT_TRUE(frame.SaveData(&out, true, false, false, true));
    EXPECT_TRUE(out.contains(QStringLiteral("10=zachowane"))) << out.join(u'|').toStdString();
    EXPECT_FALSE(g.prompts.texts.isEmpty());
}

namespace {

// How a saved set of three documents is damaged.
struct FileDamage {
    const char* name;
    bool nozip;
    std::function<void(QByteArray&)> damage;
    int documents;          // documents read back
    const char* said;       // a piece of the message
};

// Counts from zero, so n = 1 is the second block. The search starts at -1 so that a mark at byte 0
// is found. n must be below the number of blocks: after a miss the position is -1 again and the
// next step would search from the beginning.
qsizetype nthBlock(const QByteArray& bytes, int n)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = bytes.indexOf(f3i::kBlockMark, at + 1);
    return at;
}

// Rows that hit a block expect two of the three documents, and their message contains (1). Cutting
// a single byte touches the end of the file and not a document, so that row still expects all
// three. The two cutting rows alone change the length of the file.
const FileDamage kDamages[] = {
    // The mark of the second block's header: the third block must still
    // be found, and the reader must not take the second for part of the first.
    {"header_mark_of_second_block", false, [](QByteArray& b) { b[nthBlock(b, 1) + 1] = 'X'; }, 2, "(1)"},
    {"header_mark_of_second_block_nozip", true, [](QByteArray& b) { b[nthBlock(b, 1) + 1] = 'X'; }, 2, "(1)"},
    // The size of the second block's header.
    {"header_size_of_second_block", false,
     [](QByteArray& b) {
         const qsizetype at = nthBlock(b, 1);
         // The newline found here ends the block's header line. The letter is put three bytes
         // before it, where a size is expected, and the data behind the header stays untouched.
         const qsizetype lf = b.indexOf('\n', at);
         b[lf - 3] = 'Z';
     },
     2, "(1)"},
    // One byte cut from the end: the trailer no longer reads.
    {"cut_by_one_byte", false, [](QByteArray& b) { b.chop(1); }, 3, "jest uszkodzony lub plik jest obcięty"},
    {"cut_in_the_last_block", false, [](QByteArray& b) { b.truncate(nthBlock(b, 2) + 90); }, 2, "(1)"},
};

// Joins the fixture's folder, settings and buildSet with a row of the table, so each kind of
// damage runs as a test of its own on a newly saved set.
class DataFileDamage : public DataFileTest, public ::testing::WithParamInterface<FileDamage> {};

} // namespace

TEST_P(DataFileDamage, IntactDocumentsOpenAndTheDamageIsTold)
{
    const FileDamage& c = GetParam();
    TApliParams params;
    // The setting is given only to the frame that writes. The one that opens the file has no
    // parameters, so it has to tell packed blocks from plain ones by the file itself.
    params.SetParam(QStringLiteral("NOZIP"), c.nozip);
    TFrame_FormulWindow frame(&params);
    buildSet(frame);
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    QByteArray bytes = readFile(file);
    c.damage(bytes);
    writeFile(file, bytes);

    PromptsGuard g;
    TFrame_FormulWindow opened;
    opened.LoadData(file, false, nullptr, true, false, false, false);
    ASSERT_EQ(opened.DocumentCount(), c.documents) << g.prompts.texts.join(u'\n').toStdString();
    // None of the rows damages the first block, so the return must open with its surname whatever
    // happened further on.
    EXPECT_EQ(value(opened.Document(0), "11"), QStringLiteral("KOWALSKI"));
    // No document swallowed the next one.
    for (int i = 0; i < opened.DocumentCount(); ++i)
        EXPECT_LE(opened.Document(i)->FieldList.Count(), 2000);
    // The messages are joined because the expected piece may stand in any of them.
    const QString told = g.prompts.texts.join(u'\n');
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.said))) << told.toStdString();
    // What could not be read stays in the file: the set is not saved over it.
    EXPECT_TRUE(opened.DataFileName().isEmpty());
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Damaged, DataFileDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Each document's messages and, box by box, what the user sees of it.
QStringList stateOf(const TFrame_FormulWindow& frame)
{
    // Makes a list of lines that can be compared as a whole: for each document its alias and
    // number of boxes, then its messages, then one line for each box. Two frames are alike here
    // when all lines match in order.
    QStringList out;
    for (int i = 0; i < frame.DocumentCount(); ++i) {
        const TFormulData* d = frame.Document(i);
        out << d->AliasSymbol() + QStringLiteral(" boxes ") + QString::number(d->FieldList.Count());
        for (int e = 0; e < d->Err.Count(); ++e)
            out << d->Err.ErrorText(e);
        for (int b = 0; b < d->FieldList.Count(); ++b) {
            const TFormulField* f = d->FieldList[b];
            // The symbol and the value come first in the line, and the last check of the file
            // searches for them in that form. Hint lines are joined with a tilde so that a box
            // stays on one line.
            out << QStringList{f->LongSymbol(), f->ValueText(), f->ValueVisible(), QString::number(int(f->Error())),
                               f->HelpLink(), f->HintLines().join(u'~'), QString::number(f->Hidden)}
                       .join(u'|');
        }
    }
    return out;
}

} // namespace

TEST_F(DataFileTest, OpeningTheSetAgainGivesTheSameDocumentsWhetherItsFormsAreStillOpenOrNot)
{
    // Declared outside the blocks below because both are still compared after the frames that
    // produced them are gone.
    QStringList saved, first;
    {
        // The frame that builds the set lives only in this block, so its forms are released before
        // the file is opened for the first time.
        TFrame_FormulWindow frame;
        buildSet(frame);
        set(pit37, "37", QStringLiteral("40000"));
        set(pit37, "38", QStringLiteral("1234,5"));
        frame.SetDataFileName(file);
        ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    }
    {
        TFrame_FormulWindow opened;
        ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, false, false));
        first = stateOf(opened);
        opened.SaveData(&saved, true, false, false, true);
        // Opened again while the first opening still holds the forms...
        TFrame_FormulWindow again;
        // Here opened and again exist together, so anything the two share must not let one opening
        // change what the other shows.
        ASSERT_TRUE(again.LoadData(file, false, nullptr, true, false, false, false));
        EXPECT_EQ(stateOf(again), first);
    }
    // ...and once nothing holds them any more.
    for (int round = 0; round < 2; ++round) {
        // The frame is destroyed at the end of each round, so the second round repeats an opening
        // after a release. A leftover from the round before would show up as a difference from
        // first.
        TFrame_FormulWindow later;
        ASSERT_TRUE(later.LoadData(file, false, nullptr, true, false, false, false));
        EXPECT_EQ(stateOf(later), first) << "round " << round;
        QStringList text;
        later.SaveData(&text, true, false, false, true);
        EXPECT_EQ(text, saved);
    }
    // The box was set to 40000 and must be listed as 37|40 000,00|, with the thousands apart and
    // two decimals. It also shows that the states compared above were not merely alike by being
    // empty.
    EXPECT_FALSE(first.filter(QRegularExpression(QStringLiteral("^37\\|40 000,00\\|"))).isEmpty())
        << "the amount is read in the box's format";
}
