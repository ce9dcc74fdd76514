// The cost of the container over bare zlib: 20 compressed text blocks of
// 50 KB of box text, written and read back, beside zlib compress/uncompress
// (level 9) of the same bytes in the same run. The file variant's baseline
// writes the packed blocks into one file through QSaveFile and reads them
// back from it, as the container does; the memory variant's stays in
// memory like its container. "ratio" = container time / zlib time.
#include "zlibfile.h"

#include "foundation/f3i/f3ifile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <random>

namespace {

constexpr int kBlocks = 20;
// With 20 blocks, each pass handles 20 * 51,200 = 1,024,000 bytes of plain text.
constexpr qsizetype kBlockBytes = 50 * 1024;

// Saved-document text of one return: its settings, then one line per box
// with amounts, names and addresses as users type them.
QByteArray boxText(unsigned seed)
{
    // A fixed seed makes the text repeatable, so runs of the same build compress the same bytes.
    std::mt19937 rng(seed);
    static const char* const kNames[] = {"Kowalski", "Wiśniewska", "Zieliński", "Wójcik", "Kamińska", "Lewandowski"};
    static const char* const kStreets[] = {"Marszałkowska", "Długa", "Piłsudskiego", "Ogrodowa", "Łąkowa"};
    static const char* const kTowns[] = {"Warszawa", "Kraków", "Łódź", "Wrocław", "Poznań", "Gdańsk"};
    QByteArray text = "[FileInfo]\r\nProgram=PIT37_20\r\nWersja=1.0.0\r\n[PARAM]\r\nID=" + QByteArray::number(seed)
        + "\r\nUpperCase=0\r\nFontName=Arial\r\nFontStyle=0\r\nFontDef=1\r\n[FormulData]\r\n";
    for (int box = 1; text.size() < kBlockBytes; ++box) {
        text += QByteArray::number(box);
        switch (rng() % 5) {
        case 0:
            // Padding keeps two decimals, as in 7=1234,05,dt=1 for a remainder of 5.
            text += '=' + QByteArray::number(rng() % 1000000) + ',' + QByteArray::number(rng() % 100).rightJustified(2, '0')
                + ",dt=1";
            break;
        case 1:
            // The QByteArray around the first literal is needed because two plain C strings can't
            // be joined with +.
            text += QByteArray("=") + kNames[rng() % 6] + ",vv=" + kNames[rng() % 6];
            break;
        case 2:
            text += QByteArray("=ul. ") + kStreets[rng() % 5] + ' ' + QByteArray::number(rng() % 200) + ", "
                + kTowns[rng() % 6];
            break;
        case 3:
            // Yields lines such as 12/3=450,f=17+240, with a number from 1 to 9 after the slash.
            text += "/" + QByteArray::number(rng() % 9 + 1) + "=" + QByteArray::number(rng() % 10000) + ",f=";
            text += QByteArray::number(rng() % 500) + '+' + QByteArray::number(rng() % 500);
            break;
        default:
            text += "=1,hi=0";
            break;
        }
        text += "\r\n";
    }
    // The loop stops only after passing the limit, so the surplus is cut to give every block
    // exactly kBlockBytes, even in the middle of a line.
    text.truncate(kBlockBytes);
    return text;
}

const std::vector<QByteArray>& blocks()
{
    // Block i comes from seed i + 1, so the blocks differ from one another while container and
    // zlib get identical input.
    static const std::vector<QByteArray> all = [] {
        std::vector<QByteArray> v;
        for (int i = 0; i < kBlocks; ++i)
            v.push_back(boxText(unsigned(i + 1)));
        return v;
    }();
    return all;
}

void viaContainer(const QString& fileName)
{
    {
        // The inner scope closes and destroys the writer before the same file is opened for
        // reading.
        orv::TF3IFile out(fileName, true);
        for (int i = 0; i < kBlocks; ++i)
            out.AddBlock(blocks()[size_t(i)], true, {}, false, "#" + QByteArray::number(i));
        out.Close();
    }
    orv::TF3IFile in(fileName, false);
    while (!in.Eof()) {
        QByteArray data;
        in.LoadBlock(data);
        benchmark::DoNotOptimize(data.data());
        // A failed read stops the program, since a time measured over unread blocks would mean
        // nothing.
        if (in.Err() != 0)
            std::abort();
    }
}

void viaMemoryContainer()
{
    // The cast selects the constructor that takes a device, as a bare nullptr could also be meant
    // for the file name. The result is then fetched through Bytes().
    orv::TF3IFile out(static_cast<QIODevice*>(nullptr), true);
    for (int i = 0; i < kBlocks; ++i)
        out.AddBlock(blocks()[size_t(i)], true, {}, false, "#" + QByteArray::number(i));
    QByteArray bytes = out.Bytes();
    // QBuffer works on the array it is pointed to, so bytes must stay alive until reading ends.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    orv::TF3IFile in(&buffer, false);
    while (!in.Eof()) {
        QByteArray data;
        in.LoadBlock(data);
        benchmark::DoNotOptimize(data.data());
    }
}

void viaZlib()
{
    for (const QByteArray& block : blocks()) {
        // compressBound gives the worst-case size, so compress2 can't run out of room. It then
        // overwrites packedSize with the real length, which uncompress needs as its input length.
        uLongf packedSize = compressBound(uLong(block.size()));
        QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(block.data()),
                  uLong(block.size()), Z_BEST_COMPRESSION);
        // This goes in as the capacity of the output buffer and comes back as the number of bytes
        // written.
        uLongf plainSize = uLongf(block.size());
        QByteArray plain(block.size(), Qt::Uninitialized);
        uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize, reinterpret_cast<const Bytef*>(packed.data()),
                   packedSize);
        benchmark::DoNotOptimize(plain.data());
    }
}

void viaZlibFile(const QString& fileName)
{
    zlibfile::write(fileName, blocks());
    zlibfile::read(fileName, [](const QByteArray& plain) { benchmark::DoNotOptimize(plain.data()); });
}

template <class F>
double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes totals over all iterations. With 0.3 s for the container and 0.2 s for zlib over 10
// iterations, it shows a ratio of 1.5 and 20 ms.
void report(benchmark::State& state, double container, double zlib)
{
    state.counters["zlib_ms"] = zlib * 1000.0 / double(state.iterations());
    state.counters["ratio"] = container / zlib;
}

// Container and zlib alternate within each turn, so a slow spell of the machine tends to affect
// both. The two files keep their names and are written again every turn.
void BM_F3IFileAgainstZlib(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.f3i"));
    const QString zlibName = dir.filePath(QStringLiteral("bench.z"));
    double container = 0;
    double zlib = 0;
    for (auto _ : state) {
        const double c = seconds([&] { viaContainer(fileName); });
        zlib += seconds([&] { viaZlibFile(zlibName); });
        container += c;
        state.SetIterationTime(c);
    }
    report(state, container, zlib);
}
BENCHMARK(BM_F3IFileAgainstZlib)->UseManualTime()->Unit(benchmark::kMillisecond);

// Neither side touches the disk here, so the ratio leaves out file costs.
void BM_F3IMemoryAgainstZlib(benchmark::State& state)
{
    double container = 0;
    double zlib = 0;
    for (auto _ : state) {
        const double c = seconds(viaMemoryContainer);
        zlib += seconds(viaZlib);
        container += c;
        state.SetIterationTime(c);
    }
    report(state, container, zlib);
}
BENCHMARK(BM_F3IMemoryAgainstZlib)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
