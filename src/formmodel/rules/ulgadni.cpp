/*
 * Holds care days as one bit per day, a mask per month and twelve months per year. Changes made
 * through the year object fire OnChange only when something really differs, so an owner can
 * recalculate on it.
 */
#include "formmodel/rules/ulgadni.h"

#include <bit>

namespace orv {

// Bounds are clamped to 1..31; a start after the end gives the empty set.
TDniMiesiacaSet DniSet(int fromDay, int toDay)
{
    TDniMiesiacaSet s = 0;
    for (int d = qMax(1, fromDay); d <= qMin(31, toDay); ++d)
        s |= DzienSet(d);
    return s;
}

int TDniMiesiaca::IloscDniOpieki() const
{
    return std::popcount(m_dni & DniSet(1, 30));
}

TDniRoku::TDniRoku()
{
    for (int m = 0; m < 12; ++m)
        m_miesiace[size_t(m)].SetMiesiac(m + 1);
}

void TDniRoku::SetRok(uint16_t rok)
{
    if (rok == m_rok)
        return;
    m_rok = rok;
    for (int m = 0; m < 12; ++m) {
        m_miesiace[size_t(m)].SetRok(rok);
        m_miesiace[size_t(m)].SetMiesiac(m + 1);
    }
    if (OnChange)
        OnChange();
}

TDniMiesiacaSet TDniRoku::GetDniOpiekiWMiesiacu(int miesiac) const
{
    if (miesiac < 1 || miesiac > 12)
        return 0;
    return m_miesiace[size_t(miesiac - 1)].Dni();
}

void TDniRoku::SetDniOpiekiWMiesiacu(int miesiac, TDniMiesiacaSet dni)
{
    if (miesiac < 1 || miesiac > 12)
        return;
    TDniMiesiaca& m = m_miesiace[size_t(miesiac - 1)];
    // Compared after masking, because SetDni drops bit 0 as well; a difference in that bit alone
    // is no change.
    if (m.Dni() == (dni & kDniMiesiacaMask))
        return;
    m.SetDni(dni);
    if (OnChange)
        OnChange();
}

void TDniRoku::SetMaxDniOpiekiWMiesiacu(int miesiac)
{
    if (miesiac >= 1 && miesiac <= 12)
        m_miesiace[size_t(miesiac - 1)].SetMaxIloscDniOpieki();
}

} // namespace orv
