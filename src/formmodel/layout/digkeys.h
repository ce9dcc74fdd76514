#pragma once
// The key table of the DIG reader: section headers and key names, looked
// up without regard to case.
#include <QHash>
#include <QString>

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
    // The same keys by length and first and last letter, compared as they
    // are (the reader's lines are mostly upper case ASCII already).
    struct Short {
        QString key;
        int id;
    };
    static constexpr int kBuckets = 256;
    static int bucketOf(QStringView upper);
    std::vector<Short> m_short[kBuckets];
};

std::span<const TRKeys> DigKeyTable();
// The reader's table, built on first use.
const TKeysMan& DigKeys();

} // namespace orv
