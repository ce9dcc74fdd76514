#pragma once
// Days of care of the child relief: one guardian's days in a month and in a
// year, and a child's identity with its last mismatch message.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace orv {

enum class TOpiekun : uint8_t { opiekun1 = 0, opiekun2 = 1 };
constexpr int kOpiekunowie = 2;
inline int idx(TOpiekun k) { return int(k); }
inline TOpiekun other(TOpiekun k) { return k == TOpiekun::opiekun1 ? TOpiekun::opiekun2 : TOpiekun::opiekun1; }

// Bit n for day n of the month (1..31).
using TDniMiesiacaSet = uint32_t;
constexpr TDniMiesiacaSet kDniMiesiacaMask = 0xFFFFFFFEu;

inline TDniMiesiacaSet DzienSet(int day) { return day >= 1 && day <= 31 ? TDniMiesiacaSet(1u) << day : 0u; }
TDniMiesiacaSet DniSet(int fromDay, int toDay);

class TDniMiesiaca {
public:
    TDniMiesiacaSet Dni() const { return m_dni; }
    void SetDni(TDniMiesiacaSet dni) { m_dni = dni & kDniMiesiacaMask; }
    uint16_t Rok() const { return m_rok; }
    void SetRok(uint16_t rok) { m_rok = rok; }
    int Miesiac() const { return m_miesiac; }
    void SetMiesiac(int miesiac) { m_miesiac = miesiac; }
    // Every month counts as 30 days for the relief.
    static int MaxDniWMiesiacu() { return 30; }
    // Days 1..30 of care (day 31 is not counted here).
    int IloscDniOpieki() const;
    void SetMaxIloscDniOpieki() { m_dni = DniSet(1, 30); }

private:
    TDniMiesiacaSet m_dni = 0;
    uint16_t m_rok = 0;
    int m_miesiac = 1;
};

class TDniRoku {
public:
    TDniRoku();
    uint16_t Rok() const { return m_rok; }
    // A different year sets every month's year and fires OnChange.
    void SetRok(uint16_t rok);
    // Months 1..12; others are ignored (read as no care).
    TDniMiesiacaSet GetDniOpiekiWMiesiacu(int miesiac) const;
    void SetDniOpiekiWMiesiacu(int miesiac, TDniMiesiacaSet dni);
    // A whole month of care; fires nothing.
    void SetMaxDniOpiekiWMiesiacu(int miesiac);
    const TDniMiesiaca& GetDniMiesiaca(int miesiac) const { return m_miesiace[size_t(miesiac - 1)]; }
    std::function<void()> OnChange;

private:
    std::array<TDniMiesiaca, 12> m_miesiace;
    uint16_t m_rok = 0;
};

class TDaneDziecka {
public:
    virtual ~TDaneDziecka() = default;
    double DataUrodzenia() const { return m_dataUrodzenia; }
    const QString& Pesel() const { return m_pesel; }
    const QString& Imie() const { return m_imie; }
    const QString& Nazwisko() const { return m_nazwisko; }
    // Only the last message stays.
    void AddError(const QString& text) { m_error = text; }
    int ErrorCount() const { return m_error.isEmpty() ? 0 : 1; }
    QString GetError(int /*index*/) const { return m_error; }

protected:
    double m_dataUrodzenia = 0; // day number, 0: not given
    QString m_pesel, m_nazwisko, m_imie, m_error;
};

} // namespace orv
