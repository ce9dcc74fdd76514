#include "formmodel/layout/digkeys.h"

namespace orv {

namespace {
constexpr TRKeys kDigKeys[] = {
    {"[KOLORY]", 1},      {"[KOLORYDEF]", 2},  {"[FORMULARZ]", 3},    {"[KARTKA]", 4},
    {"[OBSZAR]", 5},      {"[KRESKA]", 6},     {"[PROSTOKAT]", 7},    {"[NAPIS]", 8},
    {"[POLE]", 9},        {"[PRZELACZNIK]", 10}, {"[RYSUNEK]", 11},   {"[RYSUNEK_BIN]", 12},
    {"[OPIS]", 13},       {"[PARAM]", 14},     {"[ZESTAW]", 15},      {"[HELPINDEX]", 16},
    {"[SCRIPTS]", 17},    {"[USERSCRIPTS]", 18}, {"[KOREKTY]", 19},
    {"P1.X", 30},         {"P1.Y", 31},        {"P2.X", 32},          {"P2.Y", 33},
    {"SZER", 34},         {"WLK", 35},         {"WYS", 36},           {"GR", 37},
    {"TYP", 38},          {"NRPRZEL", 39},     {"NRKOLORU", 40},      {"NRKOLWYPEL", 41},
    {"TYPWYPEL", 42},     {"RODZAJ", 43},      {"ID", 44},            {"NRSTR", 45},
    {"NAPIS", 46},        {"CZCIONKA", 47},    {"CZYPOCHYLY", 48},    {"CZYOPIS", 49},
    {"WYR", 50},          {"TYPMARG", 51},     {"KAT", 52},           {"STRKOD", 53},
    {"NRODPOLA", 54},     {"NRDOPOLA", 55},    {"POLA", 56},          {"NRP", 57},
    {"NRTX", 58},         {"WSPMARG", 59},     {"TYPPOLA", 60},       {"NSEKCJI", 61},
    {"SYMBOL1", 62},      {"SYMBOL2", 63},     {"NRWAR", 64},         {"TYPWAR", 65},
    {"DOKL", 66},         {"OBCGR", 67},       {"ZAOKR", 68},         {"UKRYTE", 69},
    {"MAXLINII", 70},     {"MAXZNAKOW", 71},   {"GRKRATKI", 72},      {"CZYROWNO", 73},
    {"TYPDAN", 74},       {"SKLADDATY", 75},   {"DLROKU", 76},        {"NRKOLKR", 77},
    {"PODZ", 78},         {"NAZWA", 79},       {"DANE", 80},          {"SYMBOL", 81},
    {"OPIS", 82},         {"OPISK", 83},       {"TEST", 84},          {"AKTUALNY", 85},
    {"WEWNRWZORU", 86},   {"BUILD", 87},       {"KATALOG", 90},       {"PODKATALOG", 91},
    {"FORMATDATY", 92},   {"TLOBIALE", 93},    {"AUTOR", 94},         {"OPISK2", 95},
    {"NRAKAPIT", 96},     {"NRGR", 97},        {"PUSTEPOLAPRZEKR", 98},
};
static_assert(std::size(kDigKeys) == 86);
} // namespace

TKeysMan::TKeysMan(std::span<const TRKeys> keys) {
    for (const TRKeys& k : keys) {
        const QString key = QString::fromLatin1(k.Key).toUpper();
        m_ids.insert(key, k.Id);
        if (key.size() > kMaxShortKey)
            continue; // found through m_ids alone
        for (size_t h = hashOf(reinterpret_cast<const char16_t*>(key.utf16()), key.size());; h = (h + 1) % kSlots) {
            Slot& slot = m_slots[h];
            if (slot.size == 0) {
                for (qsizetype i = 0; i < key.size(); ++i)
                    slot.key[i] = char(key[i].unicode());
                slot.size = uint8_t(key.size());
                slot.id = k.Id;
                break;
            }
            if (QLatin1StringView(slot.key, slot.size) == key)
                break; // of a doubled key the first stands
        }
    }
}

size_t TKeysMan::hashOf(const char16_t* upper, qsizetype size) {
    size_t h = size_t(size);
    for (qsizetype i = 0; i < size; ++i)
        h = h * 33 + upper[i];
    return (h ^ (h >> 7)) % kSlots;
}

int TKeysMan::FindID(QStringView key) const {
    if (key.isEmpty() || key.size() > kMaxShortKey)
        return m_ids.value(key.toString().toUpper(), 0);
    char16_t upper[kMaxShortKey];
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 0x80) // beyond ASCII: no key of the table, but let Unicode decide
            return m_ids.value(key.toString().toUpper(), 0);
        upper[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    }
    for (size_t h = hashOf(upper, key.size());; h = (h + 1) % kSlots) {
        const Slot& slot = m_slots[h];
        if (slot.size == 0)
            return 0;
        if (slot.size != key.size())
            continue;
        qsizetype i = 0;
        while (i < key.size() && char16_t(uchar(slot.key[i])) == upper[i])
            ++i;
        if (i == key.size())
            return slot.id;
    }
}

std::span<const TRKeys> DigKeyTable() { return kDigKeys; }

const TKeysMan& DigKeys() {
    static const TKeysMan keys(kDigKeys);
    return keys;
}

} // namespace orv
