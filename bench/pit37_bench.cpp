// A joint PIT-37 with two PIT/O and a PIT/D, built from the embedded
// layouts: after one box edit the set is calculated in full (the user's
// wait before the next key), beside a plain loop over the same four
// documents that reads every amount box and writes every amount box the
// calculation writes (its results), each from the two before it, through
// the same box setter; the results are put back untimed, so each edit finds
// the set as the calculation left it. "calc_over_plain" is the ratio of the
// two, measured in the same run.
#include "docwindow/formulwindow.h"
#include "formmodel/engine/calcmanager.h"
#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace orv;

struct JointSet {
    TFrame_FormulWindow window;
    TFormulData* pit = nullptr;
    std::vector<TFormulData*> docs;
    std::vector<TFormulField*> amounts; // every amount box of the four documents
    std::vector<bool> written;          // per amount box: a result the calculation writes
    QSet<TFormulField*> typed;

    TFormulData* load(const char* file, const char* alias, TFormulData* main) {
        TFormulData* d = window.LoadProject(QString::fromLatin1(file), nullptr, true, false, false);
        if (!d)
            return nullptr;
        d->SetAliasSymbol(QString::fromLatin1(alias));
        if (main)
            window.ConnectSubDataToMainData(d, QString::fromLatin1(alias), main);
        return d;
    }
    void type(TFormulData* d, const char* box, const char* text) {
        if (TFormulField* f = d ? d->FieldList.FieldBySymbol(QString::fromLatin1(box), QString(), true) : nullptr) {
            f->SetValue(QString::fromUtf8(text));
            typed.insert(f);
        }
    }

    JointSet() {
        RegisterReturnModules();
        RegisterAnnexModules();
        pit = load("PIT37_20.AFDef", "PIT37_20", nullptr);
        TFormulData* o1 = load("PITO_20.AFDef", "PITO_Z1", pit);
        TFormulData* o2 = load("PITO_20.AFDef", "PITO_Z2", pit);
        TFormulData* d = load("PITD_24.AFDef", "PITD", pit);
        window.CreateCalcFormuls();
        type(pit, "6", "001");
        type(pit, "37", "100000");
        type(pit, "438", "1335");
        type(pit, "41", "15000");
        type(pit, "299", "13710");
        type(pit, "316", "7000");
        type(pit, "68", "20000");
        type(pit, "469", "1335");
        type(pit, "400", "2742");
        type(o1, "34", "1000");
        type(o1, "48", "600");
        type(o2, "49", "400");
        type(d, "12", "800");
        window.CalcAll({}, false);
        typed.insert(pit ? pit->FieldList.FieldBySymbol(QStringLiteral("37"), QString(), true) : nullptr);
        docs = {pit, o1, o2, d};
        for (TFormulData* doc : docs)
            for (int i = 0; doc && i < doc->FieldList.Count(); ++i)
                if (TFormulField* f = doc->FieldList[i]; f->DataType() == dt_Currency) {
                    amounts.push_back(f);
                    written.push_back(f->IsResultField && !typed.contains(f));
                }
    }

    void editAndCalc(int64_t seed) {
        TFormulField* f = pit ? pit->FieldList.FieldBySymbol(QStringLiteral("37"), QString(), true) : nullptr;
        if (!f)
            return;
        f->SetValue(QString::number(100000 + seed % 1000));
        window.RecalculateAfterChange(pit, f);
    }

    // Every amount box read, and each one the calculation writes set from
    // the two before it, as a rule of the form would; the edited box is
    // typed as in editAndCalc.
    void plainLoop(int64_t seed) {
        if (amounts.size() < 3)
            return;
        if (TFormulField* f = pit->FieldList.FieldBySymbol(QStringLiteral("37"), QString(), true))
            f->SetAsCurrency(Currency::fromZl(100000 + seed % 1000));
        Currency before2 = amounts[0]->AsCurrency(), before1 = amounts[1]->AsCurrency();
        for (size_t i = 2; i < amounts.size(); ++i) {
            Currency v = amounts[i]->AsCurrency();
            if (written[i]) {
                v = v + before1 - before2;
                amounts[i]->SetAsCurrency(v);
            }
            before2 = before1;
            before1 = v;
        }
        benchmark::DoNotOptimize(before1);
    }

    std::vector<Currency> kept;
    void keepResults() {
        kept.resize(amounts.size());
        for (size_t i = 0; i < amounts.size(); ++i)
            kept[i] = amounts[i]->AsCurrency();
    }
    void restoreResults() {
        for (size_t i = 0; i < amounts.size(); ++i)
            if (written[i])
                amounts[i]->SetAsCurrency(kept[i]);
    }
};

void BM_Pit37JointSetAfterOneEdit(benchmark::State& state) {
    JointSet set;
    if (!set.pit || set.amounts.empty()) {
        state.SkipWithError("the embedded PIT-37 family could not be loaded");
        return;
    }
    int64_t seed = 0;
    double calcSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        set.editAndCalc(++seed);
        auto t1 = std::chrono::steady_clock::now();
        set.keepResults();
        auto t2 = std::chrono::steady_clock::now();
        set.plainLoop(seed);
        auto t3 = std::chrono::steady_clock::now();
        set.restoreResults();
        const double calc = std::chrono::duration<double>(t1 - t0).count();
        calcSeconds += calc;
        plainSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(calc);
    }
    state.counters["plain_loop_us"] = benchmark::Counter(plainSeconds * 1e6 / double(state.iterations()));
    state.counters["boxes_written"] = double(std::count(set.written.begin(), set.written.end(), true));
    state.counters["calc_over_plain"] = plainSeconds > 0 ? calcSeconds / plainSeconds : 0;
}
BENCHMARK(BM_Pit37JointSetAfterOneEdit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The joint set with three children in each PIT/O, the relief computed
// from the months of part E, each child cared for by both all year.
struct ChildrenSet : JointSet {
    ChildrenSet() {
        static const char* const imiona[] = {"ANNA", "PIOTR", "EWA", "JAN", "ZOFIA", "ADAM"};
        int i = 0;
        for (const char* alias : {"PITO_Z1", "PITO_Z2"}) {
            TFormulData* o = window.DocumentByAlias(QString::fromLatin1(alias));
            type(o, "341", "2");
            for (int k = 0; k < 3; ++k, ++i) {
                const int b = 91 + 10 * k;
                type(o, std::to_string(b + 1).c_str(), imiona[i]);
                type(o, std::to_string(b + 2).c_str(), "NOWAK");
                type(o, std::to_string(b + 3).c_str(), "01-02-2008");
                type(o, std::to_string(b + 4).c_str(), "01");
                type(o, std::to_string(b + 5).c_str(), "01");
            }
        }
        window.CalcAll({}, false);
    }
};

void BM_Pit37JointSetWithChildrenAfterOneEdit(benchmark::State& state) {
    ChildrenSet set;
    if (!set.pit || set.amounts.empty()) {
        state.SkipWithError("the embedded PIT-37 family could not be loaded");
        return;
    }
    int64_t seed = 0;
    double calcSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        set.editAndCalc(++seed);
        auto t1 = std::chrono::steady_clock::now();
        set.plainLoop(seed);
        auto t2 = std::chrono::steady_clock::now();
        const double calc = std::chrono::duration<double>(t1 - t0).count();
        calcSeconds += calc;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(calc);
    }
    state.counters["plain_loop_us"] = benchmark::Counter(plainSeconds * 1e6 / double(state.iterations()));
    state.counters["calc_over_plain"] = plainSeconds > 0 ? calcSeconds / plainSeconds : 0;
}
BENCHMARK(BM_Pit37JointSetWithChildrenAfterOneEdit)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
