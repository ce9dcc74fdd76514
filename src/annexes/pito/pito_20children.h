#pragma once
// The children of part E as the PIT/O calculation sees them: one row per
// child of a person's annexes with the months of care and the relief of
// each month, shared with the other guardian or one's own.
#include "foundation/money/currency.h"

#include <QMap>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace orv {

// Shared by both guardians; the annex owner; the spouse.
enum class TKto : uint8_t { razem, pod, mal };

constexpr uint8_t kCalyMiesiac = 255;

struct TRTabeliDzieci {
    QString AliasPITO;
    int nrSekcji = 0; // 1..5
    QString PESEL, Imie, Nazwisko;
    double DataUr = 0;
    std::array<std::array<uint8_t, 12>, 3> Miesiace{};
    std::array<bool, 3> MiesiaceZaznaczoneZaWczesnie{};
    bool Powtorzenie = false;
    Currency kwotaZmniejszenia;

    Currency KwotaUlgi(TKto kto, int miesiac) const { return m_kwota[size_t(kto)][size_t(miesiac - 1)]; }
    void SetKwotaUlgi(TKto kto, int miesiac, Currency v) { m_kwota[size_t(kto)][size_t(miesiac - 1)] = v; }
    // The year's relief of the part.
    Currency KwotaUlgiNaDziecko(TKto kto) const;
    uint8_t& Miesiac(TKto kto, int miesiac) { return Miesiace[size_t(kto)][size_t(miesiac - 1)]; }
    uint8_t Miesiac(TKto kto, int miesiac) const { return Miesiace[size_t(kto)][size_t(miesiac - 1)]; }
    // The annex's date, else the PESEL's.
    double DajDateUrodzenia() const;
    QString Signature() const;

private:
    std::array<std::array<Currency, 12>, 3> m_kwota{};
};

class TTabelaDzieci {
public:
    explicit TTabelaDzieci(TKto kogo) : m_kogo(kogo) {}

    TKto Kogo() const { return m_kogo; }
    // The new row's position; -1 (and the row dropped) when already listed.
    int Add(std::unique_ptr<TRTabeliDzieci> r);
    TRTabeliDzieci* Find(const QString& pesel, const QString& imie, const QString& nazwisko) const;
    TRTabeliDzieci* Find(const TRTabeliDzieci& r) const { return Find(r.PESEL, r.Imie, r.Nazwisko); }
    void Clear();
    int IloscDzieci() const { return int(m_rows.size()); }
    TRTabeliDzieci& operator[](int i) const { return *m_rows[size_t(i)]; }

private:
    TKto m_kogo;
    std::vector<std::unique_ptr<TRTabeliDzieci>> m_rows;
    QMap<QString, int> m_pesel, m_signature;
};

// The PESEL when given, else the surname and first name upper-cased, kept
// to digits, A-Z and the Polish capitals.
QString SygnaturaDziecka(const QString& pesel, const QString& imie, const QString& nazwisko);
// The year's relief for the child of order n (1,112.04; 1,112.04; 2,000.04;
// then 2,700.00) and the sum over orders 1..n.
Currency KwotaRocznaNaDziecko(int n);
Currency SumaKwotUlgi(int n);

} // namespace orv
