// Update: rewriting a container block by block through its handler.
#include "f3i_fixtures.h"

#include <QTemporaryDir>

#include <unistd.h>

namespace orv {
namespace {

using namespace f3itest;

// Exercises Update, which passes a container's blocks one after another to an optional handler and
// writes what comes out as a new container. The handler can replace, delete or insert, and is then
// offered an empty id to append more. Results are checked through blocksOf, which reads the new
// bytes back in order, or by reading old and new side by side. Other tests cover rewriting a file
// in place and what is left on disk when a rewrite fails.
struct Block {
    QByteArray id;
    QByteArray kind; // as the header names it
    QByteArray data;
};

// Every block with its kind and raw data, read through a second container.
std::vector<Block> blocksOf(const QByteArray& bytes)
{
    std::vector<Block> out;
    auto f = overBytes(bytes);
    while (!f->Eof()) {
        Block b;
        // The position has to be taken before LoadBlock moves past the block. It can serve as an
        // index because the container was built over these same bytes.
        const qint64 at = f->Position();
        const QByteArray head = bytes.mid(at, bytes.indexOf('\n', at) - at);
        // The kind starts at 7, after 3 mark bytes and the 4 characters of "F3I_", and ends at the
        // next underscore. In "F3I_UTF8Z_V_1.0.0" that underscore is at 12, which gives 12 - 7 = 5
        // characters, UTF8Z.
        b.kind = head.mid(7, head.indexOf('_', 7) - 7);
        b.id = f->LoadBlock(b.data);
        EXPECT_EQ(f->Err(), 0) << b.id.toStdString();
        out.push_back(b);
    }
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// With no handler set, Update copies every block. The scrambled C3 and U4 lose the C of their
// kind, and E5 is kept although it holds no bytes.
TEST(F3IUpdate, CopyingUnscramblesAndKeepsIdsAndCompression)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("kopia.f3i"));
    TF3IFile f(fixturePath("golden.f3i"), false);
    f.Update(target, false, TF3IDefaultMode::dm_Text);

    const std::vector<Block> got = blocksOf(fileBytes(target));
    // A fatal check, since the loop below indexes got by the length of want.
    ASSERT_EQ(got.size(), 5u);
    const std::vector<Block> want{{"T1", "UTF8", f3i::kUtf8Bom + "Zażółć gęślą jaźń\r\nPIT-37=1\r\n"},
                                  {"B2", "Bin", bin({0x00, 0x01, 0x02, 0xFE, 0xFD, 0xFF})},
                                  {"C3", "Bin", "ABC"},
                                  {"U4", "UTF8", f3i::kUtf8Bom + "x\r\n"},
                                  {"E5", "Bin", ""}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_EQ(got[i].kind, want[i].kind) << want[i].id.toStdString();
        EXPECT_EQ(got[i].data, want[i].data) << want[i].id.toStdString();
    }
    EXPECT_EQ(fileBytes(fixturePath("golden.f3i")), fixture("golden.f3i")) << "the source is left alone";
}

TEST(F3IUpdate, EightBitTextBlocksBecomeUtf8WithTheSameText)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("utf8.f3i"));
    TF3IFile source(fixturePath("other_writer.f3i"), false);
    source.Update(target, false, TF3IDefaultMode::dm_Text);

    TF3IFile before(fixturePath("other_writer.f3i"), false);
    TF3IFile after(target, false);
    EXPECT_EQ(after.BlockCount(), 6);
    while (!before.Eof()) {
        // Both lists start with the same line because a binary block leaves its list alone. For
        // such a block they stay equal, and the flags below are what is compared.
        QStringList oldLines{QStringLiteral("-")};
        QStringList newLines{QStringLiteral("-")};
        const QByteArray id = before.LoadBlock(oldLines);
        EXPECT_EQ(after.LoadBlock(newLines), id);
        EXPECT_EQ(newLines, oldLines) << id.toStdString();
        // Compression carries over block by block, while scrambling is dropped. The false passed
        // to Update does not undo the compression of existing blocks.
        EXPECT_EQ(after.InfoBlock().isCompress, before.InfoBlock().isCompress);
        EXPECT_FALSE(after.InfoBlock().isCrypt);
        EXPECT_EQ(after.InfoBlock().IsBin, before.InfoBlock().IsBin);
        EXPECT_TRUE(after.InfoBlock().IsUTF8 || after.InfoBlock().IsBin);
    }
    EXPECT_TRUE(after.Eof());
}

// Three source blocks lose DEL and gain one inserted and two appended, 3 - 1 + 1 + 2 = 5. A block
// whose action the handler leaves alone is copied, as KEEP is on its second offer.
TEST(F3IUpdate, HandlerReplacesDeletesInsertsAndAppends)
{
    auto source = newInMemory();
    source->AddBlock(QStringList{QStringLiteral("stary tekst")}, true, {}, false, "#001_opis");
    source->AddBlock(QByteArray("usuń mnie"), false, {}, true, "DEL");
    source->AddBlock(QByteArray("zostaję"), true, {}, true, "KEEP");
    auto f = overBytes(source->Bytes());

    int appended = 0;
    QStringList offered;
    bool insertedBeforeKeep = false;
    f->setOnGetBlock([&](TF3IFile&, const QByteArray& id, QByteArray& stream, QStringList& strings, bool& binary,
                         TF3IAction& action) {
        offered << QString::fromLatin1(id);
        if (id == "#001_opis") {
            strings = QStringList{QStringLiteral("nowy tekst"), QStringLiteral("druga linia")};
            action = TF3IAction::a3i_Update;
        } else if (id == "DEL") {
            action = TF3IAction::a3i_Delete;
        } else if (id == "KEEP" && !insertedBeforeKeep) {
            // After an insert the same block is offered again, so the flag must be set here.
            // Without it the handler would ask for another insert each time KEEP came round.
            insertedBeforeKeep = true;
            stream = "wstawiony";
            // The binary flag says that the content is in stream and not in strings, and makes the
            // new block a Bin kind.
            binary = true;
            action = TF3IAction::a3i_Insert;
        } else if (id.isEmpty() && appended < 2) {
            // For the empty id the action is already Insert, so filling strings is enough to
            // append a block.
            EXPECT_EQ(action, TF3IAction::a3i_Insert);
            strings = QStringList{QStringLiteral("dopisany %1").arg(++appended)};
        }
    });
    // With an empty target name the result stays in the container, where Bytes gives it. The true
    // is the compression for appended blocks, which have no neighbour to take it from.
    f->Update(QString(), true, TF3IDefaultMode::dm_Text);

    // KEEP appears twice because of the insert before it. The third empty id is the offer the
    // handler leaves unfilled, and that ends the appending.
    EXPECT_EQ(offered, (QStringList{"#001_opis", "DEL", "KEEP", "KEEP", "", "", ""}));
    EXPECT_EQ(f->BlockCount(), 5);
    EXPECT_EQ(f->Position(), f->FileHeader().size()) << "reads again from the first block";
    const std::vector<Block> got = blocksOf(f->Bytes());
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].id, "#001_opis");
    EXPECT_EQ(got[0].kind, "UTF8Z");
    EXPECT_EQ(got[0].data, f3i::kUtf8Bom + "nowy tekst\r\ndruga linia\r\n");
    EXPECT_EQ(got[1].kind, "BinZ") << "an inserted block takes the compression of the block it stands before";
    EXPECT_EQ(got[1].data, "wstawiony");
    EXPECT_NE(got[1].id, "KEEP");
    EXPECT_EQ(got[2].id, "KEEP");
    EXPECT_EQ(got[2].data, "zostaję");
    EXPECT_EQ(got[3].kind, "UTF8Z") << "appended blocks are compressed by the default";
    EXPECT_EQ(got[3].data, f3i::kUtf8Bom + "dopisany 1\r\n");
    EXPECT_EQ(got[4].data, f3i::kUtf8Bom + "dopisany 2\r\n");
}

// The handler asks for Update but fills neither stream nor strings, and B2 disappears. E5 is just
// as empty but is copied, since no action was set for it.
TEST(F3IUpdate, UpdateWithNothingDropsTheBlock)
{
    auto f = overBytes(fixture("golden.f3i"));
    f->setOnGetBlock([](TF3IFile&, const QByteArray& id, QByteArray&, QStringList&, bool&, TF3IAction& action) {
        if (id == "B2")
            action = TF3IAction::a3i_Update;
    });
    f->Update(QString(), false, TF3IDefaultMode::dm_Bin);
    EXPECT_EQ(f->BlockCount(), 4);
    std::vector<QByteArray> ids;
    for (const Block& b : blocksOf(f->Bytes()))
        ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<QByteArray>{"T1", "C3", "U4", "E5"}));
}

TEST(F3IUpdate, InPlaceRewritesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dane.f3i"));
    // A copy is used because the container is about to write over the very file it was opened
    // from.
    QFile::copy(fixturePath("golden.f3i"), path);
    {
        TF3IFile f(path, false);
        f.setOnGetBlock([](TF3IFile&, const QByteArray& id, QByteArray& stream, QStringList&, bool& binary,
                           TF3IAction& action) {
            if (id == "B2") {
                stream = "zmienione";
                binary = true;
                action = TF3IAction::a3i_Update;
            }
        });
        // The target is the container's own path. The source must be read completely before it is
        // replaced, and reading then starts again at the first block of the new content.
        f.Update(path, false, TF3IDefaultMode::dm_Text);
        QByteArray data;
        EXPECT_EQ(f.LoadBlock(data), "T1") << "the container reads its new content";
    }
    const std::vector<Block> got = blocksOf(fileBytes(path));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1].id, "B2");
    EXPECT_EQ(got[1].data, "zmienione");
    EXPECT_EQ(got[2].kind, "Bin");
    TF3IFile reread(path, false);
    EXPECT_EQ(reread.BlockCount(), 5);
    EXPECT_EQ(reread.IdFile().isEmpty(), false);
}

TEST(F3IUpdate, FailureLeavesTheTargetUnwritten)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("nowy.f3i"));
    // The id is part of the search text because E5 is a Bin block too, and edited accepts only a
    // single occurrence. The changed block is the second one, so a target written block by block
    // would already hold T1 when the error comes.
    auto f = overBytes(edited(fixture("golden.f3i"), "F3I_Bin_V_1.0.0 B2", "F3I_Data_V_1.0.0 B2"));
    EXPECT_THROW(f->Update(target, false, TF3IDefaultMode::dm_Text), f3i::EF3IError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(F3IUpdate, ReadOnlyTargetIsReportedAndKept)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop writing";
    QTemporaryDir dir;
    const QString target = readOnlyGoldenCopy(dir, QStringLiteral("tylko-odczyt.f3i"));
    auto f = overBytes(fixture("golden.f3i"));
    // Deleting every block makes the result differ from the golden file, so a write that got
    // through would show in the last comparison.
    f->setOnGetBlock([](TF3IFile&, const QByteArray&, QByteArray&, QStringList&, bool&, TF3IAction& action) {
        action = TF3IAction::a3i_Delete;
    });
    try {
        f->Update(target, false, TF3IDefaultMode::dm_Text);
        // Records the failure without leaving the test, so the content of the target is still
        // checked below.
        ADD_FAILURE() << "a rewrite that reached no file passed as done";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(target)) << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(target), fixture("golden.f3i"));
}

} // namespace
} // namespace orv
