/*
 * Puts a TCalcQueue and a plain vector of key and box pairs through the same random steps and
 * compares them after each one, so a difference shows at the step that caused it.
 */
#include "formmodel/boxes/formulfield.h"
#include "formmodel/engine/calcqueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace orv;

namespace {

// An order kept as boxes alone answers as one that keeps each key: a
// seeded run of entries by symbol, by key, changed boxes and sorts is
// checked against a plain list of pairs after every step.
TEST(CalcQueue, EntriesBySymbolAnswerAsEntriesWithTheirKeys) {
    std::vector<std::unique_ptr<TFormulField>> boxes;
    // Chosen for awkward keys: padded numbers, pairs that differ only in case, a Polish letter and
    // an empty symbol.
    const QStringList symbols{"  30", "30", "7", "a", "B", "b", "", " 120", "ż", "Ż"};
    for (const QString& s : symbols) {
        boxes.push_back(std::make_unique<TFormulField>());
        boxes.back()->SetSymbol(s);
    }
    std::mt19937 rng(4242);
    for (int run = 0; run < 40; ++run) {
        TCalcQueue q;
        std::vector<std::pair<QString, TFormulField*>> plain;
        for (int step = 0; step < 30; ++step) {
            TFormulField* f = boxes[rng() % boxes.size()].get();
            // In odd runs each special step comes up about once in 8, in even runs once in 40,
            // which leaves long stretches of plain additions.
            switch (rng() % (run % 2 ? 8 : 40)) {
            case 0: {
                const QString key = symbols[int(rng() % symbols.size())];
                // One addition in three has no box. An empty key adds nothing, so the plain list
                // is left alone too.
                q.Add(rng() % 3 ? f : nullptr, key);
                if (!key.isEmpty())
                    plain.emplace_back(key, q.Field(q.Count() - 1));
                break;
            }
            case 1:
                if (!plain.empty()) {
                    const int i = int(rng() % plain.size());
                    // The box changes but the key stays, even when the new box has another symbol.
                    q.SetField(i, f);
                    plain[size_t(i)].second = f;
                }
                break;
            case 2:
                q.Sort();
                // Stable, so "B" and "b" keep the order in which they were added; the queue's own
                // sort must do the same.
                std::stable_sort(plain.begin(), plain.end(), [](const auto& a, const auto& b) {
                    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                });
                break;
            default:
                q.AddBySymbol(f);
                if (!f->Symbol().isEmpty())
                    plain.emplace_back(f->Symbol(), f);
                break;
            }
            ASSERT_EQ(q.Count(), int(plain.size()));
            for (int i = 0; i < q.Count(); ++i) {
                ASSERT_EQ(q.Key(i), plain[size_t(i)].first) << "run " << run << " step " << step << " at " << i;
                ASSERT_EQ(q.Field(i), plain[size_t(i)].second);
            }
        }
        q.Squeeze();
        ASSERT_EQ(q.Count(), int(plain.size()));
        q.Clear();
        EXPECT_EQ(q.Count(), 0);
    }
}

} // namespace
