// A full calculation of a synthetic set (a return and three annexes, 1,500
// boxes in all, each box computed from the three before it) through the
// engine, beside a plain loop that reads and writes the same boxes
// directly. The counter "engine_over_plain" is the engine's time over the
// loop's, measured in the same run.
#include "formmodel/engine/calcmanager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace orv;

constexpr int kDocuments = 4;
constexpr int kBoxesPerDocument = 375; // 1,500 in all

// Boxes 1 to 3 are left alone, so the amounts from setInputs survive a calculation. From box 4 on,
// a box becomes the mean of the three before it: with inputs 102, 103 and 104, box 4 gets 309 / 3
// = 103. plainLoop repeats this formula, and the two must stay alike for the ratio to mean
// anything.
void rule(uint16_t n, uint16_t, TPITFormulCalc* c) {
    if (n > 3)
        c->SetWynikKwota((c->GetKwota(n - 1) + c->GetKwota(n - 2) + c->GetKwota(n - 3)) / 3);
}

// Members are destroyed in reverse order, so the manager goes before the documents and the
// registry whose addresses it was given. Documents are held by unique_ptr, so moving them into
// docs leaves the pointers kept in boxes valid.
struct SyntheticSet {
    TPITUnitManager registry;
    std::vector<std::unique_ptr<TFormulData>> docs;
    std::vector<std::vector<TFormulField*>> boxes;
    std::unique_ptr<TFormulCalcManager> manager;

    SyntheticSet() {
        registry.Add(QStringLiteral("BENCH_1"), QString(), rule, {}, {}, nullptr, true, false);
        for (int d = 0; d < kDocuments; ++d) {
            auto doc = std::make_unique<TFormulData>();
            doc->ProjectSymbol = QStringLiteral("BENCH_1");
            doc->SetAliasSymbol(QStringLiteral("BENCH_%1").arg(d));
            // The extra slot lets a box number serve as the index. Slot 0 stays null, so loops
            // over a list must start at 1 or later.
            std::vector<TFormulField*> list(kBoxesPerDocument + 1, nullptr);
            for (int n = 1; n <= kBoxesPerDocument; ++n) {
                TFormulField* f = doc->GetField(QString::number(n), QString(), 0, dt_Currency, true);
                f->Decimal = 2;
                f->FloatRound = 0.01;
                list[size_t(n)] = f;
            }
            boxes.push_back(std::move(list));
            docs.push_back(std::move(doc));
        }
        // Document 0 becomes the main data of the three others, which stand for its annexes.
        for (int d = 1; d < kDocuments; ++d)
            docs[size_t(d)]->AddMainData(docs[0].get());
        manager = std::make_unique<TFormulCalcManager>(&registry);
        for (auto& doc : docs)
            manager->CreateFormulCalc(doc.get(), false);
    }

    // The amounts repeat after 1,000 seeds: seed 1 gives 102, 103 and 104, and so does seed 1001.
    void setInputs(int64_t seed) {
        for (auto& list : boxes)
            for (int n = 1; n <= 3; ++n)
                list[size_t(n)]->SetAsCurrency(Currency::fromZl(100 + seed % 1000 + n));
    }

    void calcAll() { manager->CalcAll(nullptr, false, false, nullptr, true, false); }

    // The boxes must be taken in ascending order, because each one reads the three results just
    // written before it.
    void plainLoop() {
        for (auto& list : boxes)
            for (int n = 4; n <= kBoxesPerDocument; ++n)
                list[size_t(n)]->SetAsCurrency(
                    (list[size_t(n - 1)]->AsCurrency() + list[size_t(n - 2)]->AsCurrency() +
                     list[size_t(n - 3)]->AsCurrency()) /
                    3);
    }
};

// Engine and loop take turns on the same set. Each gets a new seed first, so neither starts from
// boxes that already hold its own results.
void BM_CalcAllOverSet(benchmark::State& state) {
    SyntheticSet set;
    int64_t seed = 0;
    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        set.setInputs(++seed);
        auto t0 = std::chrono::steady_clock::now();
        set.calcAll();
        auto t1 = std::chrono::steady_clock::now();
        const double engine = std::chrono::duration<double>(t1 - t0).count();
        set.setInputs(++seed);
        t1 = std::chrono::steady_clock::now(); // the inputs are typed outside both timings
        set.plainLoop();
        auto t2 = std::chrono::steady_clock::now();
        engineSeconds += engine;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the engine's time counts as the benchmark's time; the loop's shows up in the
        // counters alone.
        state.SetIterationTime(engine);
        benchmark::DoNotOptimize(set.boxes[0][kBoxesPerDocument]->AsCurrency());
    }
    state.counters["plain_loop_us"] = benchmark::Counter(plainSeconds * 1e6 / double(state.iterations()));
    state.counters["engine_over_plain"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
}
BENCHMARK(BM_CalcAllOverSet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// No manual time is used here, so the reported figure also covers setInputs.
void BM_PlainLoopOverSet(benchmark::State& state) {
    SyntheticSet set;
    int64_t seed = 0;
    for (auto _ : state) {
        set.setInputs(++seed);
        set.plainLoop();
        benchmark::DoNotOptimize(set.boxes[0][kBoxesPerDocument]->AsCurrency());
    }
}
BENCHMARK(BM_PlainLoopOverSet)->Unit(benchmark::kMicrosecond);

} // namespace
