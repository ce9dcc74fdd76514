#pragma once
// The key table of the DIG reader: section headers and key names, looked
// up without regard to case.
#include <QHash>
#include <QString>

#include <array>
#include <span>
#include <vector>

namespace orv {

struct TRKeys {
    const char* Key;
    int Id;
};

// Section ids (1-19) and key ids (30-98) of the DIG text.
namespace digid {
enum : int {
    Kolory = 1, KoloryDef, Formularz, Kartka, Obszar, Kreska, Prostokat, Napis, Pole,
    Przelacznik, Rysunek, RysunekBin, Opis, Param, Zestaw, HelpIndex, Scripts, UserScripts,
    Korekty,
    P1X = 30, P1Y, P2X, P2Y, Szer, Wlk, Wys, Gr, Typ, NrPrzel, NrKoloru, NrKolWypel, TypWypel,
    Rodzaj, Id, NrStr, NapisKey, Czcionka, CzyPochyly, CzyOpis, Wyr, TypMarg, Kat, StrKod,
    NrOdPola, NrDoPola, Pola, Nrp, Nrtx, WspMarg, TypPola, NSekcji, Symbol1, Symbol2, NrWar,
    TypWar, Dokl, ObcGr, Zaokr, Ukryte, MaxLinii, MaxZnakow, GrKratki, CzyRowno, TypDan,
    SkladDaty, DlRoku, NrKolKr, Podz, Nazwa, Dane, Symbol, OpisKey, OpisK, Test, Aktualny,
    WewNrWzoru, Build,
    Katalog = 90, PodKatalog, FormatDaty, TloBiale, Autor, OpisK2, NrAkapit, NrGr,
    PustePolaPrzekr,
};
} // namespace digid

class TKeysMan {
public:
    explicit TKeysMan(std::span<const TRKeys> keys);
    // The id of the key, 0 when absent. Short keys (all of the table's) are
    // looked up without making a text: the reader asks once per line.
    int FindID(QStringView key) const;
    int Count() const { return int(m_ids.size()); }

private:
    QHash<QString, int> m_ids; // upper-cased key
    // The keys of up to 16 letters again, packed upper-cased a byte a letter
    // into two words: a line's key is packed in one pass and compared as
    // two words, with no text made and no loop over letters twice.
    static constexpr qsizetype kMaxPacked = 16;
    struct Packed {
        quint64 lo = 0, hi = 0;
        qsizetype size = 0; // 0 for a free slot
        bool operator==(const Packed&) const = default;
    };
    struct Slot {
        Packed key;
        int id = 0;
    };
    static constexpr size_t kSlots = 256; // a power of two, well above the table
    // False when the key has a letter beyond ASCII or is too long to pack.
    static bool pack(QStringView key, Packed& out);
    static size_t slotOf(const Packed& key);
    std::array<Slot, kSlots> m_slots{};
};

std::span<const TRKeys> DigKeyTable();
// The reader's table, built on first use.
const TKeysMan& DigKeys();

} // namespace orv
