// Building a form document from a DIG layout text of 1,500 elements with
// 600 boxes, against merely splitting the same text into lines in the same
// run; the "ratio" counter is build time over split time.
#include "formmodel/document/formuldata.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using orv::TFormulData;

// Writes one element: its header, page, position, a fixed size of 200 by 40, the extra keys, and a
// line with * that closes it.
QString block(const QString& header, int page, int x, int y, const QStringList& keys) {
    QString s = header + QStringLiteral("\r\nNRSTR=%1\r\nP1.X=%2\r\nP1.Y=%3\r\nSZER=200\r\nWYS=40\r\n").arg(page).arg(x).arg(y);
    for (const QString& k : keys)
        s += k + QStringLiteral("\r\n");
    return s + QStringLiteral("*\r\n");
}

// 450 fields, 50 groups of three check boxes, 450 texts, 300 lines and
// 150 rectangles, plus the document element: 1,501 element blocks.
QString generatedDig() {
    QString s = QStringLiteral("[OPIS]\r\nSYMBOL=BENCH_1\r\nOPIS=Formularz\r\nOPISK=F\r\n");
    int symbol = 1;
    for (int i = 0; i < 450; ++i, ++symbol) {
        // Sixty fields to a page: i = 59 is still on page 1, i = 60 starts page 2, and the last, i
        // = 449, lands on page 8. That leaves page 9 to the check boxes.
        const int page = 1 + i / 60;
        s += block(QStringLiteral("[POLE]"), page, 500, 40 * (i % 60),
                   {QStringLiteral("NRP=%1").arg(symbol), QStringLiteral("TYPPOLA=%1").arg(i % 5),
                    QStringLiteral("WYR=2")});
        // POLA repeats the number of the field written just above, which ties the caption to its
        // field.
        s += block(QStringLiteral("[NAPIS]"), page, 100, 40 * (i % 60),
                   {QStringLiteral("NAPIS=Pole %1").arg(symbol), QStringLiteral("POLA=%1").arg(symbol)});
    }
    // Numbering goes on from 451 to 500. The number advances per group, so the three check boxes
    // of a group share it and differ only in NRPRZEL. These 150 and the 450 fields make up the 600
    // boxes.
    for (int g = 0; g < 50; ++g, ++symbol)
        for (int k = 1; k <= 3; ++k)
            s += block(QStringLiteral("[PRZELACZNIK]"), 9, 100 * k, 40 * g,
                       {QStringLiteral("NRP=%1").arg(symbol), QStringLiteral("NRPRZEL=%1").arg(k),
                        QStringLiteral("TYP=0")});
    // Forty lines to a page, and below twenty rectangles to a page, both fill pages 1 to 8.
    for (int i = 0; i < 300; ++i)
        s += block(QStringLiteral("[KRESKA]"), 1 + i / 40, 10, 7 * i, {QStringLiteral("GR=3")});
    for (int i = 0; i < 150; ++i)
        s += block(QStringLiteral("[PROSTOKAT]"), 1 + i / 20, 20, 13 * i, {QStringLiteral("GR=2")});
    return s;
}

const QString& text() {
    // Generated on first use and kept, so all the benchmarks work on the same text.
    static const QString t = generatedDig();
    return t;
}

void BM_SplitLines(benchmark::State& state) {
    for (auto _ : state) {
        QStringList lines = text().split(QStringLiteral("\r\n"));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

void BM_BuildDocument(benchmark::State& state) {
    // Splitting happens before the loop, so only creating, loading and destroying the document is
    // timed.
    const QStringList lines = text().split(QStringLiteral("\r\n"));
    for (auto _ : state) {
        TFormulData doc;
        doc.LoadProject(lines, orv::fft_DIG, 1);
        benchmark::DoNotOptimize(doc.FieldList.Count());
    }
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond);

// Both in one loop, so the ratio compares runs on the same machine state.
void BM_BuildOverSplit(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double split = 0, build = 0;
    int boxes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QStringList lines = text().split(QStringLiteral("\r\n"));
        const auto t1 = Clock::now();
        TFormulData doc;
        doc.LoadProject(lines, orv::fft_DIG, 1);
        // Taken before the document goes out of scope, so its destruction is not in the build
        // time, unlike in BM_BuildDocument.
        const auto t2 = Clock::now();
        boxes = doc.FieldList.Count();
        split += std::chrono::duration<double>(t1 - t0).count();
        build += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["boxes"] = boxes;
    // These averages rest on the clock readings above; the time the library itself reports for
    // this benchmark covers the whole loop body.
    state.counters["split_ms"] = 1000 * split / double(state.iterations());
    state.counters["build_ms"] = 1000 * build / double(state.iterations());
    state.counters["ratio"] = split > 0 ? build / split : 0;
}
BENCHMARK(BM_BuildOverSplit)->Unit(benchmark::kMillisecond);

} // namespace
