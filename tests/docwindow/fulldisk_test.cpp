// A disk without room: saving a set, its batch output and an exchange file
// fail with their messages, and the files from before (the backup too)
// still open whole.
#include "settest.h"

#include "docwindow/mainformformul.h"
#include "docwindow/textexchange.h"
#include "foundation/settings/iniio.h"
#include "support/fulldisk.h"

using namespace orv;
using namespace orv::test;
using orv::testsupport::FullDisk;

namespace {

// A missing box gives the marker text instead of a null dereference, so a failed comparison shows
// "<no box>". The document at index doc itself must exist, because it is not checked.
QString surname(const TFrame_FormulWindow& frame, int doc = 0)
{
    const TFormulField* f = frame.Document(doc)->GetField_(QStringLiteral("11"), QString());
    return f ? f->ValueText() : QStringLiteral("<no box>");
}

// ASSERT_NE returns from this helper alone: the calling test runs on with the failure recorded and
// the value unset.
void setSurname(TFormulData* doc, const QString& value)
{
    TFormulField* f = doc->GetField_(QStringLiteral("11"), QString());
    ASSERT_NE(f, nullptr);
    f->SetValue(value);
}

// The surnames of a data file's documents as it opens now.
QStringList opened(const QString& file)
{
    // A fresh window reads the file from disk, so the result cannot come from documents still held
    // by the window that saved it.
    TFrame_FormulWindow frame;
    // A load may return true and still leave an error text, so both are checked. The marker is a
    // list of one entry, which fails the surname checks and the checks for two documents alike.
    if (!frame.LoadData(file, false, nullptr, true, false, false, false) || !frame.LastError().isEmpty())
        return {QStringLiteral("<does not open>")};
    QStringList out;
    for (int i = 0; i < frame.DocumentCount(); ++i)
        out << surname(frame, i);
    return out;
}

// Member order matters: settings takes its path from tmp, so tmp has to be built first and
// destroyed last. The timing set in the constructor is global to the process and is put back for
// the tests that follow.
struct FullDiskSave : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    FullDisk disk{1024 * 1024};
    PromptsGuard g;
    FullDiskSave() { setIniTiming({0, 0}); }
    ~FullDiskSave() override { setIniTiming({}); }
};

} // namespace

TEST_F(FullDiskSave, SetIsNotSavedAndTheFileAndItsBackupOpenAsBefore)
{
    // The two names differ by the "~" after the dot; the test depends on SaveData keeping its
    // backup under that second name.
    const QString file = QString::fromStdString(disk.path("zestaw.ZEZNIK2014NG"));
    const QString backup = QString::fromStdString(disk.path("zestaw.~ZEZNIK2014NG"));
    TFrame_FormulWindow frame;
    TFormulData* pit = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    ASSERT_NE(frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false), nullptr);
    frame.SetDataFileName(file);
    setSurname(pit, QStringLiteral("PIERWSZY"));
    // Two saves are needed before the disk fills: the first writes PIERWSZY, the second writes
    // DRUGI and leaves PIERWSZY as the backup.
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    setSurname(pit, QStringLiteral("DRUGI"));
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    ASSERT_EQ(opened(backup).value(0), QStringLiteral("PIERWSZY"));

    disk.fill();
    setSurname(pit, QStringLiteral("TRZECI"));
    // More than the older backup frees when the new one replaces it.
    QByteArray noise(256 * 1024, '\0');
    // Scrambled bytes keep the block from shrinking much if it is compressed. For i = 1 the
    // product 0x9E3779B1 shifted by 13 is 0x4F1BB, and the cast keeps 0xBB.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    // Index 0 offers the one extra block and index 1 ends the list by returning false. The
    // callback stays set, so the save after release() writes the block too.
    frame.OnGetExtraDataBlock = [&noise](int index, QIODevice& stream, QString& name) {
        stream.write(noise);
        name = QStringLiteral("dodatek");
        return index == 0;
    };
    frame.Modified = true;
    EXPECT_FALSE(frame.SaveData(nullptr, false, false, false, false));
    EXPECT_TRUE(frame.LastError().startsWith(QStringLiteral("Nie można zapisać pliku \"") + file))
        << frame.LastError().toStdString();
    EXPECT_TRUE(frame.Modified);
    disk.release();

    EXPECT_EQ(opened(file).value(0), QStringLiteral("DRUGI"));
    EXPECT_EQ(opened(file).size(), 2);
    // The backup holds a whole earlier version: never nothing, never a cut file.
    EXPECT_EQ(opened(backup).size(), 2);
    // With room again the save goes through.
    EXPECT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    // The retry moves the versions on by one step, as if the failed save had not happened: TRZECI
    // in the file, DRUGI in the backup.
    EXPECT_EQ(opened(file).value(0), QStringLiteral("TRZECI"));
    EXPECT_EQ(opened(backup).value(0), QStringLiteral("DRUGI"));
}

TEST_F(FullDiskSave, BatchRunEndsWithOneAndTheEarlierOutputKeepsItsBytes)
{
    TForm_MainFormFormul form;
    form.ProgramDir = tmp.path(QStringLiteral("program"));
    // The input lies outside the full disk, so reading it works and the run can fail at its
    // output.
    const QString in = tmp.path(QStringLiteral("in.txt"));
    writeFile(in, "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_20\r\nDedicationId=ZEZNIK2014NG_2_0\r\n"
                  "[FormulData]\r\n11=NOWAK\r\n[ENDDATA]\r\n");
    const QString out = QString::fromStdString(disk.path("out.txt"));
    writeFile(out, "wynik poprzedniego przebiegu\r\n");
    disk.fill();
    EXPECT_EQ(form.InitFormuls({QStringLiteral("DTX=") + in, QStringLiteral("DTXOUT=") + out, QStringLiteral("HIDE")}),
              1);
    disk.release();
    EXPECT_EQ(readFile(out), QByteArray("wynik poprzedniego przebiegu\r\n"));
    EXPECT_TRUE(g.prompts.texts.contains(QStringLiteral("Wystąpił błąd w zapisie pliku: %1 .").arg(out)))
        << g.prompts.texts.join(u'\n').toStdString();
}

TEST_F(FullDiskSave, ExchangeFileIsNotWrittenAndTheEarlierOneStays)
{
    TFrame_FormulWindow frame;
    TFormulData* pit = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
    setSurname(pit, QStringLiteral("NOWAK"));
    QStringList lines;
    // The lines are made in memory before the disk fills, which leaves the write as the step under
    // test.
    ASSERT_EQ(ExportFormSetText(pit, &lines, false, false), 1);
    const QString file = QString::fromStdString(disk.path("eksport.PIT"));
    writeFile(file, "[Zestawy]\r\nCount=0\r\n");
    disk.fill();
    QString error;
    EXPECT_FALSE(WriteExchangeFile(file, lines, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można zapisać pliku ") + file)) << error.toStdString();
    disk.release();
    EXPECT_EQ(readFile(file), QByteArray("[Zestawy]\r\nCount=0\r\n"));
    // The same lines and path succeed once there is room, so the refusal above came from the full
    // disk and not from the text.
    EXPECT_TRUE(WriteExchangeFile(file, lines, error));
}
