#include "formmodel/boxes/formulfield.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <cstdint>
#include <map>
#include <vector>

using namespace orv;

namespace {

// A box with more to it: it does not fit a box's place.
class TLargerBox : public TFormulField {
public:
    QString extra = QStringLiteral("dodatek");
    long double more[4] = {1, 2, 3, 4};
};

} // namespace

TEST(BoxPlaces, BoxesMadeAndFreedInAnyOrderKeepTheirOwnValuesAndPlaces)
{
    // Sets are opened and closed in turns, with boxes of other documents
    // made in between: no box may share its place with another one alive.
    std::mt19937 random(42);
    std::vector<std::unique_ptr<TFormulField>> alive;
    int made = 0;
    for (int step = 0; step < 20000; ++step) {
        if (alive.empty() || random() % 3 != 0) {
            std::unique_ptr<TFormulField> f = random() % 7 == 0 ? std::make_unique<TLargerBox>()
                                                                : std::make_unique<TFormulField>();
            f->SetSymbol(QString::number(made++));
            f->TabIndex = made;
            alive.push_back(std::move(f));
        } else {
            const size_t i = random() % alive.size();
            alive[i] = std::move(alive.back());
            alive.pop_back();
        }
    }
    std::map<std::uintptr_t, std::size_t> places; // start, size
    for (const auto& f : alive) {
        const bool larger = dynamic_cast<const TLargerBox*>(f.get()) != nullptr;
        places[reinterpret_cast<std::uintptr_t>(f.get())] = larger ? sizeof(TLargerBox) : sizeof(TFormulField);
        EXPECT_EQ(f->Symbol(), QString::number(f->TabIndex - 1));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(f.get()) % alignof(TFormulField), 0u);
        if (const auto* larger = dynamic_cast<const TLargerBox*>(f.get())) {
            EXPECT_EQ(larger->extra, QStringLiteral("dodatek"));
            EXPECT_EQ(larger->more[3], 4);
        }
    }
    EXPECT_EQ(places.size(), alive.size());
    for (auto it = places.begin(); std::next(it) != places.end(); ++it)
        EXPECT_LE(it->first + it->second, std::next(it)->first) << "boxes overlap";
    EXPECT_GT(alive.size(), 1000u);
}
