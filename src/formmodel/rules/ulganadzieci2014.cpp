// The amounts and the calculation of the 2014 child relief.
#include "formmodel/rules/ulganadzieci.h"

#include "foundation/money/rounding.h"

#include <algorithm>

namespace orv {

namespace {

Currency toGrosz(Currency c)
{
    return RoundHalfAwayCurr(-2, c);
}

Currency partOf(Currency amount, long double share)
{
    return toGrosz(Currency::fromLongDouble(share * amount.toLongDouble()));
}

Currency nonNegative(Currency c)
{
    return c < Currency() ? Currency() : c;
}

// A month above its cap is shared by the days of each part (joint care,
// each guardian's own care), so that more days never pay less; grosze
// left by rounding down go to the parts with the most days, none above
// what it would get uncapped.
void dzielLimitMiesiaca(Currency cap, std::array<int, 3> dni, Currency& joint, Currency& sep0, Currency& sep1)
{
    std::array<Currency*, 3> part{&joint, &sep0, &sep1};
    const int wszystkie = dni[0] + dni[1] + dni[2];
    if (wszystkie <= 0)
        return;
    const int64_t grosz = Currency::fromGrosz(1).raw();
    std::array<Currency, 3> bez{joint, sep0, sep1};
    Currency dane;
    for (size_t i = 0; i < 3; ++i) {
        const int64_t g = cap.raw() / grosz * dni[i] / wszystkie;
        *part[i] = std::min(bez[i], Currency::fromRaw(g * grosz));
        dane += *part[i];
    }
    std::array<size_t, 3> kolej{0, 1, 2};
    std::stable_sort(kolej.begin(), kolej.end(), [&](size_t a, size_t b) { return dni[a] > dni[b]; });
    Currency reszta = cap - dane;
    for (size_t i : kolej) {
        if (reszta <= Currency())
            break;
        const Currency dodaj = std::min(reszta, bez[i] - *part[i]);
        *part[i] += dodaj;
        reszta -= dodaj;
    }
}

} // namespace

TUlgaNaDzieci2014::TUlgaNaDzieci2014()
{
    m_rok = 2014;
    // Art. 27f ust. 1 of the income tax act (2014): 1112.04 zł a year for the
    // first and second child, 2000.04 zł for the third, 2700 zł from the fourth.
    m_miesieczna = {Currency::fromGrosz(9267), Currency::fromGrosz(9267), Currency::fromGrosz(16667),
                    Currency::fromGrosz(22500)};
    for (size_t i = 0; i < m_dzienna.size(); ++i) {
        const int64_t raw = m_miesieczna[i].raw();
        m_dzienna[i] = Currency::fromRaw((raw + 15) / 30); // nearest unit, no ties here
    }
}

Currency TUlgaNaDzieci2014::KwotaMiesieczna(int lp) const
{
    if (lp <= 0 || lp >= 255)
        return Currency();
    return m_miesieczna[size_t(std::min(lp, 4) - 1)];
}

Currency TUlgaNaDzieci2014::KwotaDzienna(int lp) const
{
    // 255 is a child its guardian never took: no daily amount either.
    if (lp <= 0 || lp >= 255)
        return Currency();
    return m_dzienna[size_t(std::min(lp, 4) - 1)];
}

void TUlgaNaDzieci2014::obliczDziecko(TDzieckoDoUlgi& d, float udzial1)
{
    d.splitIfMarked();
    const TOpiekun g[2] = {TOpiekun::opiekun1, TOpiekun::opiekun2};
    d.m_kwotaWspolnejWRoku = Currency();
    for (TOpiekun k : g)
        d.m_kwotaOsobnejWRoku[size_t(idx(k))] = Currency();

    for (int mc = 1; mc <= 12; ++mc) {
        const size_t mi = size_t(mc - 1);
        int lp[2];
        Currency sep[2];
        for (TOpiekun k : g) {
            const size_t ki = size_t(idx(k));
            lp[ki] = d.GetLpDziecka(k, mc);
            const int s = d.m_dniOsobnej[ki][mi];
            sep[ki] = s == 30 ? KwotaMiesieczna(lp[ki]) : toGrosz(KwotaDzienna(lp[ki]) * s);
        }
        const int j = d.m_dniWspolnej[mi];
        const Currency m1 = j == 30 ? KwotaMiesieczna(lp[0]) : toGrosz(KwotaDzienna(lp[0]) * j);
        const Currency m2 = j == 30 ? KwotaMiesieczna(lp[1]) : toGrosz(KwotaDzienna(lp[1]) * j);
        const Currency joint = m1 < m2 ? m1 : m2;
        if (m2 > m1)
            sep[1] += m2 - m1;
        else
            sep[0] += m1 - m2;

        // Whatever the split of the days (day 31, the daily rounding), a
        // month pays at most the monthly amount of a guardian who cared.
        Currency cap;
        for (TOpiekun k : g) {
            if (d.GetDniOpieki(k).GetDniOpiekiWMiesiacu(mc) != 0)
                cap = std::max(cap, KwotaMiesieczna(lp[idx(k)]));
        }
        Currency jointPaid = joint;
        if (joint + sep[0] + sep[1] > cap)
            dzielLimitMiesiaca(cap, {j, d.m_dniOsobnej[0][mi], d.m_dniOsobnej[1][mi]}, jointPaid, sep[0], sep[1]);

        d.m_kwotaWspolnej[mi] = jointPaid;
        d.m_kwotaWspolnejWRoku += jointPaid;
        for (size_t ki = 0; ki < 2; ++ki) {
            d.m_kwotaOsobnej[ki][mi] = sep[ki];
            d.m_kwotaOsobnejWRoku[ki] += sep[ki];
        }
    }
    const Currency part1 = partOf(d.m_kwotaWspolnejWRoku, udzial1);
    d.m_kwotaWspolnaNaOpiekuna[0] = part1;
    d.m_kwotaWspolnaNaOpiekuna[1] = d.m_kwotaWspolnejWRoku - part1;
}

void TUlgaNaDzieci2014::Przelicz()
{
    if (m_calcLock > 0 || !m_doPrzeliczenia)
        return;
    m_doPrzeliczenia = false;
    // Whole months set since the last calculation mark nothing: number again.
    clearLp();

    float b = 0.5f;
    switch (m_podzial) {
    case TPodzial::pNaLewo: b = 1.0f; break;
    case TPodzial::pNaPrawo: b = 0.0f; break;
    case TPodzial::p50:
    case TPodzial::p50NaLewo:
    case TPodzial::p50NaPrawo: b = 0.5f; break;
    case TPodzial::pProporcjonalny:
    case TPodzial::pProporcjonalnyNaLewo:
    case TPodzial::pProporcjonalnyNaPrawo: {
        const long double t1 = m_podatek[0].toLongDouble();
        const long double sum = t1 + m_podatek[1].toLongDouble();
        b = sum == 0 ? 0.5f : float(t1 / sum);
        break;
    }
    }

    m_wspolnaWRoku = Currency();
    m_osobnaWRoku = {};
    m_wspolnaNaOpiekuna = {};
    for (auto& child : m_dzieci) {
        obliczDziecko(*child, b);
        for (size_t ki = 0; ki < 2; ++ki) {
            m_osobnaWRoku[ki] += child->m_kwotaOsobnejWRoku[ki];
            m_wspolnaNaOpiekuna[ki] += child->m_kwotaWspolnaNaOpiekuna[ki];
        }
        m_wspolnaWRoku += child->m_kwotaWspolnejWRoku;
    }

    if (m_wspolnaWRoku <= Currency())
        return;
    const TOpiekun g1 = TOpiekun::opiekun1, g2 = TOpiekun::opiekun2;
    switch (m_podzial) {
    case TPodzial::pNaLewo:
    case TPodzial::p50NaLewo:
    case TPodzial::pProporcjonalnyNaLewo:
        if (!przeniesUlgeWspolna(g1, g2))
            przeniesUlgeWspolna(g2, g1);
        break;
    case TPodzial::pNaPrawo:
    case TPodzial::p50NaPrawo:
    case TPodzial::pProporcjonalnyNaPrawo:
        if (!przeniesUlgeWspolna(g2, g1))
            przeniesUlgeWspolna(g1, g2);
        break;
    case TPodzial::p50:
    case TPodzial::pProporcjonalny:
        break;
    }
}

bool TUlgaNaDzieci2014::przeniesUlgeWspolna(TOpiekun k, TOpiekun o)
{
    const size_t ki = size_t(idx(k)), oi = size_t(idx(o));
    const Currency w = m_wspolnaWRoku;
    const Currency tk = m_podatek[ki], to = m_podatek[oi];
    const Currency sk = m_osobnaWRoku[ki], so = m_osobnaWRoku[oi];
    const Currency jk = m_wspolnaNaOpiekuna[ki], jo = m_wspolnaNaOpiekuna[oi];

    Currency room = tk - (jk + sk);
    if (room > Currency()) {
        if (to < so + jo) {
            // Guardian o cannot use all of his part: k takes what he can.
            if (w < jk + room) {
                room = w - jk;
                if (room > Currency() && to - so > Currency())
                    room = room - (to - so);
            }
            podzielPonownie(k, (jk + room).toLongDouble() / w.toLongDouble());
        }
        return true;
    }
    // Guardian k keeps only what his tax can absorb, also when he had no
    // part yet; the rest goes to o, and the caller's second move leaves o
    // no more than his own tax has room for.
    const Currency roomK = nonNegative(tk - sk);
    podzielPonownie(k, roomK.toLongDouble() / w.toLongDouble());
    return false;
}

void TUlgaNaDzieci2014::podzielPonownie(TOpiekun k, long double q)
{
    const size_t ki = size_t(idx(k)), oi = 1 - ki;
    m_wspolnaNaOpiekuna = {};
    for (auto& child : m_dzieci) {
        const Currency partK = partOf(child->m_kwotaWspolnejWRoku, q);
        child->m_kwotaWspolnaNaOpiekuna[ki] = partK;
        child->m_kwotaWspolnaNaOpiekuna[oi] = child->m_kwotaWspolnejWRoku - partK;
        m_wspolnaNaOpiekuna[ki] += partK;
        m_wspolnaNaOpiekuna[oi] += child->m_kwotaWspolnejWRoku - partK;
    }
}

} // namespace orv
