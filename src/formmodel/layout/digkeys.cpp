/*
 * Maps the section headers and key names of the DIG text to their ids, whatever the case of the
 * letters. The constructor enters the table twice: in a hash by upper-cased text and, for keys
 * that pack, in a fixed array of slots probed in order. FindID packs the text it is given and
 * searches the slots, and turns to the hash when the text can't be packed. Nothing changes after
 * construction.
 */
#include "formmodel/layout/digkeys.h"


namespace orv {

namespace {
// Ids must match the digid enum. The brackets belong to the key, so "[NAPIS]" gives 8 and "NAPIS"
// gives 46.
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
// 19 headers, 58 keys from 30 to 87 and 9 from 90 to 98 make 86.
static_assert(std::size(kDigKeys) == 86);
} // namespace

TKeysMan::TKeysMan(std::span<const TRKeys> keys) {
    for (const TRKeys& k : keys) {
        const QString key = QString::fromLatin1(k.Key).toUpper();
        m_ids.insert(key, k.Id);
        Packed packed;
        if (!pack(key, packed))
            continue; // found through m_ids alone
        // Linear probing that wraps from slot 255 to 0. It ends because 86 keys leave free slots
        // among 256.
        for (size_t h = slotOf(packed);; h = (h + 1) & (kSlots - 1)) {
            Slot& slot = m_slots[h];
            if (slot.key.size == 0) {
                slot.key = packed;
                slot.id = k.Id;
                break;
            }
            if (slot.key == packed)
                break; // of a doubled key the first stands
        }
    }
}

// Puts letter i in byte i: "id" gives lo = 0x4449, hi = 0, size 2, the same as "ID".
inline bool TKeysMan::pack(QStringView key, Packed& out) {
    const qsizetype size = key.size();
    if (size == 0 || size > kMaxPacked)
        return false;
    const char16_t* units = key.utf16();
    // two words in registers: an indexed pair would go through memory
    quint64 lo = 0, hi = 0;
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        seen |= c;
        const quint64 upper = (c >= u'a' && c <= u'z' ? c - 32u : c) & 0xFF;
        if (i < 8)
            lo |= upper << (i * 8);
        else
            hi |= upper << ((i - 8) * 8);
    }
    // The units were OR-ed together, so one letter beyond ASCII is enough to get here.
    if (seen >= 0x80)
        return false;
    out = Packed{lo, hi, size};
    return true;
}

// Insertion and lookup must both start from this slot. The top byte of the product mix picks one
// of 256.
inline size_t TKeysMan::slotOf(const Packed& key) {
    const quint64 h = key.lo * 0x9E3779B97F4A7C15ull ^ key.hi * 0xC2B2AE3D27D4EB4Full ^ quint64(key.size);
    return size_t(h >> 56) & (kSlots - 1);
}

int TKeysMan::FindID(QStringView key) const {
    Packed packed;
    // beyond ASCII: no key of the table, but let Unicode decide
    if (!pack(key, packed))
        return key.isEmpty() ? 0 : m_ids.value(key.toString().toUpper(), 0);
    for (size_t h = slotOf(packed);; h = (h + 1) & (kSlots - 1)) {
        const Slot& slot = m_slots[h];
        if (slot.key == packed)
            return slot.id;
        // Insertion takes the first free slot and nothing is removed, so a free slot proves the
        // key absent.
        if (slot.key.size == 0)
            return 0;
    }
}

std::span<const TRKeys> DigKeyTable() { return kDigKeys; }

const TKeysMan& DigKeys() {
    static const TKeysMan keys(kDigKeys);
    return keys;
}

} // namespace orv
