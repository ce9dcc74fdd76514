// The bytes a save writes stay those of files the program wrote before:
// sets saved now are compared block by block with stored data files (and
// the text of a set with a stored text), so a faster writer cannot change
// what users' files hold. Block ids carry the time of the save and are not
// compared; everything else is: kinds, stored sizes, checksums and the
// unpacked text of every block.
#include "settest.h"

#include "annexes/annexmodules.h"
#include "formmodel/boxes/formulfield.h"
#include "returns/returnmodules.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

QString fixture(const char* name) { return QStringLiteral(FIXTURE_DIR "/") + QString::fromLatin1(name); }

struct Block {
    QByteArray id;
    TInfoBlock info;
    QByteArray data;
};

QVector<Block> blocksOf(const QString& file)
{
    QVector<Block> out;
    TF3IFile f(file, false);
    while (!f.Eof()) {
        Block b;
        if (!f.LoadBlock(b.data, b.id))
            break;
        b.info = f.InfoBlock();
        out.append(b);
    }
    return out;
}

void expectSameBlocks(const QString& saved, const QString& stored)
{
    const QVector<Block> now = blocksOf(saved), before = blocksOf(stored);
    ASSERT_FALSE(before.isEmpty()) << stored.toStdString();
    ASSERT_EQ(now.size(), before.size());
    for (qsizetype i = 0; i < now.size(); ++i) {
        SCOPED_TRACE(i);
        if (before[i].id.startsWith('#')) {
            EXPECT_EQ(now[i].id, before[i].id);
        }
        EXPECT_EQ(now[i].info.isCompress, before[i].info.isCompress);
        EXPECT_EQ(now[i].info.IsBin, before[i].info.IsBin);
        EXPECT_EQ(now[i].info.IsUTF8, before[i].info.IsUTF8);
        EXPECT_EQ(now[i].info.blockSize, before[i].info.blockSize);
        EXPECT_EQ(now[i].info.blockCRC, before[i].info.blockCRC);
        EXPECT_EQ(now[i].data.toStdString(), before[i].data.toStdString());
    }
}

TFormulField* box(TFormulData* d, const char* symbol)
{
    TFormulField* f = d->GetField_(QString::fromLatin1(symbol), QString());
    if (!f)
        ADD_FAILURE() << "no box " << symbol;
    return f;
}

// Every box filled as a user would: amounts in amount boxes, names with
// Polish letters in text boxes.
void fillAll(TFormulData* doc, int seed)
{
    for (int i = 0; i < doc->FieldList.Count(); ++i) {
        TFormulField* f = doc->FieldList[i];
        if (f->NoSave || !f->SubSymbol().isEmpty())
            continue;
        if (f->DataType() == dt_Currency)
            f->SetValue(QStringLiteral("%1,%2").arg(1000 + (seed * 37 + i * 11) % 90000).arg(i % 100, 2, 10, QChar(u'0')));
        else if (f->DataType() == dt_Text)
            f->SetValue(QStringLiteral("ŻÓŁĆ-WIŚNIEWSKA %1").arg(seed * 100 + i));
    }
}

struct SavedBytes : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    QString file = tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG"));
    TFrame_FormulWindow frame;

    // The returns and annexes calculate as in the program.
    void SetUp() override
    {
        RegisterReturnModules();
        RegisterAnnexModules();
    }

    // A couple's return with its PIT/O and PIT/D, ids fixed.
    QVector<TFormulData*> addReturn(int n)
    {
        TFormulData* ret = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, true, false, false);
        TFormulData* pito = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        TFormulData* pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        if (!ret || !pito || !pitd) {
            ADD_FAILURE() << "definitions missing";
            return {};
        }
        ret->SetID(QStringLiteral("zwrot-%1").arg(n));
        pito->SetID(QStringLiteral("pito-%1").arg(n));
        pitd->SetID(QStringLiteral("pitd-%1").arg(n));
        frame.ConnectSubDataToMainData(pito, QStringLiteral("PITO_Z1"), ret);
        frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), ret);
        return {ret, pito, pitd};
    }

    // Values that need quotes or escapes, shown texts, formulas, notes,
    // changed marks and document settings.
    void addMarkedReturn()
    {
        const QVector<TFormulData*> docs = addReturn(1);
        ASSERT_EQ(docs.size(), 3);
        TFormulData* ret = docs[0];
        box(ret, "11")->SetValue(QStringLiteral("KOWALSKA-\"NOWAK\", JANINA"));
        box(ret, "12")->SetValue(QStringLiteral("ul. Długa 5\r\nm. 7\rlokal\n2"));
        box(ret, "13")->SetValue(QStringLiteral(" "));
        box(ret, "14")->SetValue(QStringLiteral("ÄÖÜ € ½ 漢"));
        box(ret, "14")->Note = QStringLiteral("uwaga, \"ważna\"\r\ndruga linia");
        box(ret, "15")->SetValue(QStringLiteral("JAN"));
        box(ret, "15")->SetValueVisible(QStringLiteral("J A N"));
        box(ret, "16")->SetFormula(QStringLiteral("[11]+\" \"+[15]"));
        box(ret, "17")->SetValue(QStringLiteral("X"));
        box(ret, "17")->Hidden = true;
        box(ret, "17")->NoTab = true;
        box(ret, "18")->SetValue(QStringLiteral("Y"));
        box(ret, "18")->SetNoEdit(true);
        box(ret, "18")->NoCalc = true;
        ret->SetNote(QStringLiteral("Notatka do zeznania,\r\nz drugą linią"));
        ret->UpperCaseDoc = true;
        ret->SetPrintedDateTime(42005.5);
        ret->SetPrintedDateTimeLast(42010.25);
        box(docs[1], "1")->SetValue(QStringLiteral("12345678903"));
        box(docs[2], "1")->SetValue(QStringLiteral("12345678903"));
    }

    // A document whose definition is missing comes back as it was read.
    void addKeptDocument()
    {
        QStringList text{QStringLiteral("[BEGINDATA]"), QStringLiteral("[FileInfo]"), QStringLiteral("UseSymbols=BRAK_1"),
                         QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=BRAK_1"),
                         QStringLiteral("ProjectFileName=BRAK_1.AFDef"), QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"),
                         QStringLiteral("[PARAM]"), QStringLiteral("ID=obcy-1"), QStringLiteral("[FormulData]"),
                         QStringLiteral("10=tekst \"nieznanego\" formularza"), QStringLiteral("20=15,00"),
                         QStringLiteral("[ENDDATA]")};
        ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    }

    void save(bool withNull, bool sysValues, bool extSymbols)
    {
        frame.SetDataFileName(file);
        ASSERT_TRUE(frame.SaveData(nullptr, withNull, sysValues, extSymbols, false)) << frame.LastError().toStdString();
    }
};

TEST_F(SavedBytes, FilledReturnsSaveAsBefore)
{
    for (int n = 0; n < 3; ++n) {
        const QVector<TFormulData*> docs = addReturn(n);
        ASSERT_EQ(docs.size(), 3);
        for (TFormulData* d : docs)
            fillAll(d, n);
    }
    save(false, false, false);
    expectSameBlocks(file, fixture("saved_filled.ZEZNIK2014NG"));
}

TEST_F(SavedBytes, MarkedValuesKeptDocumentAndExtraBlocksSaveAsBefore)
{
    addKeptDocument();
    addMarkedReturn();
    frame.OnGetExtraDataBlock = [](int index, QIODevice& stream, QString& name) {
        if (index > 1)
            return false;
        stream.write(index == 0 ? QByteArray("lista zeznań\r\n") : QByteArray(300, '\x07'));
        name = index == 0 ? QStringLiteral("Spis_ŁÓDŹ") : QStringLiteral("bin");
        return true;
    };
    save(false, false, false);
    expectSameBlocks(file, fixture("saved_marked.ZEZNIK2014NG"));
}

// With the empty boxes, the system form of values and the external symbols.
TEST_F(SavedBytes, EveryBoxInSystemFormWithExternalSymbolsSavesAsBefore)
{
    addMarkedReturn();
    box(frame.Document(0), "19")->SetValue(QStringLiteral("1234,56"));
    save(true, true, true);
    expectSameBlocks(file, fixture("saved_sysext.ZEZNIK2014NG"));
}

TEST_F(SavedBytes, SetAsTextGivesTheSameLinesAsBefore)
{
    addKeptDocument();
    addMarkedReturn();
    QStringList lines;
    ASSERT_TRUE(frame.SaveData(&lines, false, false, false, true));
    QFile stored(fixture("saved_marked.txt"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ((lines.join(u'\n') + u'\n').toStdString(), stored.readAll().toStdString());
}

} // namespace
