/*
 * Splits each child's care days into joint and separate ones for two guardians and numbers the
 * children per guardian and month. The engine TUlgaNaDzieci owns the children and finds them by
 * PESEL or name key, and each child points back to it. Changes compute no amounts; they call
 * mark(), which invalidates the day split and order numbers of every child. Getters rebuild on
 * demand: day counts and order numbers in the child itself, amounts after a call to Przelicz().
 */
#include "formmodel/rules/ulganadzieci.h"

#include "foundation/dates/daynumber.h"

#include <algorithm>
#include <bit>

namespace orv {

namespace {
// Marks an order number not worked out yet. It must stay distinct from 0, which means no care in
// that month, and from real numbers, which stop at 254.
constexpr uint8_t kLpNieustalony = 255;
} // namespace

QString PeselKey(const QString& pesel)
{
    QString out;
    for (QChar c : pesel) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    }
    return out;
}

QString NameKey(const QString& imie, const QString& nazwisko, double dataUrodzenia)
{
    // A child without names has no name key, whatever its birth date.
    if (imie.trimmed().isEmpty() && nazwisko.trimmed().isEmpty())
        return QString();
    // "Ala", "Kot" and 3 May 2010 give "ALA_KOT03052010"; letters outside A-Z drop out. The
    // underscore is always there, so a name key cannot equal a PESEL key, which is digits only,
    // and both can share one map.
    QString raw = imie.trimmed() + QLatin1Char('_') + nazwisko.trimmed();
    const QDate date = dataUrodzenia != 0 ? dateFromDayNumber(dataUrodzenia) : QDate();
    if (date.isValid())
        raw += QLatin1Char(' ') + date.toString(QStringLiteral("dd-MM-yyyy"));
    const QString upper = raw.toUpper();
    QString out;
    for (QChar c : upper) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_'))
            out += c;
    }
    return out;
}

// ---- TDzieckoDoUlgi ----

TDzieckoDoUlgi::TDzieckoDoUlgi(TUlgaNaDzieci* engine, uint16_t rok) : m_engine(engine)
{
    for (auto& row : m_lp)
        row.fill(kLpNieustalony);
    for (auto& d : m_dniOpieki) {
        d = std::make_unique<TDniRoku>();
        // The year is set before the handler is attached, so building a child does not mark the
        // engine. The handler captures this, so the object must stay at one address.
        d->SetRok(rok);
        d->OnChange = [this] { markFromDays(); };
    }
    m_rok = rok;
}

// Gives the later of the two dates. A date of 0 means not given and falls back to the birth date.
double TDzieckoDoUlgi::GetDataPojawieniaWRodzinie(TOpiekun kogo) const
{
    const double d = m_dataPojawienia[size_t(idx(kogo))];
    return d != 0 && d > m_dataUrodzenia ? d : m_dataUrodzenia;
}

void TDzieckoDoUlgi::SetDataPojawieniaWRodzinie(TOpiekun kogo, double value)
{
    double& d = m_dataPojawienia[size_t(idx(kogo))];
    if (d == value)
        return;
    d = value;
    m_engine->resortWgDat(kogo);
    markFromDays();
}

void TDzieckoDoUlgi::SetRok(uint16_t rok)
{
    if (rok == m_rok)
        return;
    m_rok = rok;
    for (auto& d : m_dniOpieki) {
        // The handler is taken off so that the year change does not mark the engine once per
        // guardian. A moved-from std::function has an unspecified value, hence the explicit
        // nullptr. Only this child is flagged here; the caller has to mark the engine.
        auto handler = std::move(d->OnChange);
        d->OnChange = nullptr;
        d->SetRok(rok);
        d->OnChange = std::move(handler);
    }
    m_doPrzeliczenia = true;
}

void TDzieckoDoUlgi::markFromDays()
{
    m_doPrzeliczenia = true;
    m_engine->mark();
}

void TDzieckoDoUlgi::splitIfMarked()
{
    if (m_doPrzeliczenia)
        PrzeliczDniOpieki();
}

void TDzieckoDoUlgi::recalculate()
{
    splitIfMarked();
    m_engine->Przelicz();
}

int TDzieckoDoUlgi::IloscDniOpiekiWspolnej(int miesiac)
{
    if (!validMonth(miesiac))
        return 0;
    splitIfMarked();
    return m_dniWspolnej[m(miesiac)];
}

int TDzieckoDoUlgi::IloscDniOpiekiOsobnej(int miesiac, TOpiekun kogo)
{
    if (!validMonth(miesiac))
        return 0;
    splitIfMarked();
    return m_dniOsobnej[size_t(idx(kogo))][m(miesiac)];
}

// Worked out once and kept until clearLp(). A child with care days that is not on this guardian's
// list stays undetermined, and 255 is returned.
int TDzieckoDoUlgi::GetLpDziecka(TOpiekun kogo, int miesiac)
{
    if (!validMonth(miesiac))
        return 0;
    if (m_lp[size_t(idx(kogo))][m(miesiac)] == kLpNieustalony)
        UstalLpDziecka(kogo, miesiac);
    return m_lp[size_t(idx(kogo))][m(miesiac)];
}

Currency TDzieckoDoUlgi::GetKwotaUlgiWspolnej(int miesiac)
{
    if (!validMonth(miesiac))
        return Currency();
    recalculate();
    return m_kwotaWspolnej[m(miesiac)];
}

Currency TDzieckoDoUlgi::GetKwotaUlgiOsobnej(int miesiac, TOpiekun kogo)
{
    if (!validMonth(miesiac))
        return Currency();
    recalculate();
    return m_kwotaOsobnej[size_t(idx(kogo))][m(miesiac)];
}

Currency TDzieckoDoUlgi::GetKwotaUlgiOsobnejWRoku(TOpiekun kogo)
{
    recalculate();
    return m_kwotaOsobnejWRoku[size_t(idx(kogo))];
}

Currency TDzieckoDoUlgi::GetKwotaWspolnaNaDzieckoWPodzialeNaOpiekunowWRoku(TOpiekun kogo)
{
    recalculate();
    return m_kwotaWspolnaNaOpiekuna[size_t(idx(kogo))];
}

Currency TDzieckoDoUlgi::KwotaUlgiWspolnejWRoku()
{
    recalculate();
    return m_kwotaWspolnejWRoku;
}

// Splits each month into joint days j and separate days s1 and s2. If only one guardian is
// eligible, nothing is joint and the other's days are ignored; if neither is, all three stay 0. A
// month with days 1..30 set is full, whatever day 31 says.
void TDzieckoDoUlgi::PrzeliczDniOpieki()
{
    m_doPrzeliczenia = false;
    const bool e1 = m_engine->Uprawniony(TOpiekun::opiekun1);
    const bool e2 = m_engine->Uprawniony(TOpiekun::opiekun2);
    for (int mc = 1; mc <= 12; ++mc) {
        const TDniMiesiaca& m1 = m_dniOpieki[0]->GetDniMiesiaca(mc);
        const TDniMiesiaca& m2 = m_dniOpieki[1]->GetDniMiesiaca(mc);
        const int d1 = m1.IloscDniOpieki();
        const int d2 = m2.IloscDniOpieki();
        const int full = TDniMiesiaca::MaxDniWMiesiacu();
        int j = 0, s1 = 0, s2 = 0;
        if (d1 == full && d2 == full) {
            if (e1 && e2)
                j = full;
            else if (e1)
                s1 = full;
            else if (e2)
                s2 = full;
        } else if (d1 == full) {
            // Against a full month the other guardian's days are all joint: with d2 = 10, j is 10,
            // s1 is 20 and s2 stays 0.
            if (e1 && e2) {
                j = d2;
                s1 = full - d2;
            } else if (e1) {
                s1 = full;
            } else if (e2) {
                s2 = d2;
            }
        } else if (d2 == full) {
            if (e1 && e2) {
                j = d1;
                s2 = full - d1;
            } else if (e1) {
                s1 = d1;
            } else if (e2) {
                s2 = full;
            }
        } else {
            // Neither month is full: days 1..31 count one by one.
            const TDniMiesiacaSet a = m1.Dni() & DniSet(1, 31);
            const TDniMiesiacaSet b = m2.Dni() & DniSet(1, 31);
            // Days 1..15 against 10..20 give 6 joint days (10..15), 9 for the first guardian and 5
            // for the second.
            if (e1 && e2) {
                j = std::popcount(a & b);
                s1 = std::popcount(a & ~b);
                s2 = std::popcount(b & ~a);
            } else if (e1) {
                s1 = std::popcount(a);
            } else if (e2) {
                s2 = std::popcount(b);
            }
        }
        m_dniWspolnej[m(mc)] = uint8_t(j);
        m_dniOsobnej[0][m(mc)] = int16_t(s1);
        m_dniOsobnej[1][m(mc)] = int16_t(s2);
    }
}

// The number is one more than the count of children ahead in the table who have care in the same
// month. For the third child, with care for the second but not the first, it is 2. A month without
// care gives 0.
void TDzieckoDoUlgi::UstalLpDziecka(TOpiekun kogo, int miesiac)
{
    uint8_t& lp = m_lp[size_t(idx(kogo))][m(miesiac)];
    if (m_dniOpieki[size_t(idx(kogo))]->GetDniOpiekiWMiesiacu(miesiac) == 0) {
        lp = 0;
        return;
    }
    const QList<TDzieckoDoUlgi*>& table = m_engine->tableForLp(kogo);
    const qsizetype pos = table.indexOf(this);
    if (pos < 0)
        return; // not a child of this guardian: stays undetermined
    int before = 0;
    for (qsizetype i = 0; i < pos; ++i) {
        if (table[i]->GetDniOpieki(kogo).GetDniOpiekiWMiesiacu(miesiac) != 0)
            ++before;
    }
    lp = uint8_t(std::min(before + 1, 254));
}

// ---- TUlgaNaDzieci ----

TUlgaNaDzieci::TUlgaNaDzieci() = default;
// The engine holds its children in unique_ptr, so pointers handed out by the getters, FindDziecko
// and AddDziecko die with it.
TUlgaNaDzieci::~TUlgaNaDzieci() = default;

void TUlgaNaDzieci::BeginUpdate()
{
    ++m_calcLock;
    mark();
}

// Calls nest, and only the one that brings the counter to 0 recalculates. A surplus call cannot
// push the counter below 0.
void TUlgaNaDzieci::EndUpdate()
{
    if (m_calcLock > 0)
        --m_calcLock;
    if (m_calcLock == 0)
        Przelicz();
}

void TUlgaNaDzieci::mark()
{
    // Every child is split again: eligibility may have changed with the mark.
    // Order numbers depend on the days and dates of every child, so they are
    // worked out again too.
    m_doPrzeliczenia = true;
    for (auto& d : m_dzieci)
        d->m_doPrzeliczenia = true;
    clearLp();
}

void TUlgaNaDzieci::clearLp()
{
    for (auto& d : m_dzieci) {
        for (auto& row : d->m_lp)
            row.fill(kLpNieustalony);
    }
}

const QList<TDzieckoDoUlgi*>& TUlgaNaDzieci::tableForLp(TOpiekun kogo) const
{
    // AddDziecko puts a child into both tables together, so switching the order needs no rebuild,
    // only new numbers.
    return m_sortowanieWgDat ? m_wgDat[size_t(idx(kogo))] : m_wgDodania[size_t(idx(kogo))];
}

// The stable sort keeps children with equal dates in their present order. AddDziecko searches this
// table with upper_bound, which needs it ordered by the same date.
void TUlgaNaDzieci::resortWgDat(TOpiekun kogo)
{
    auto& t = m_wgDat[size_t(idx(kogo))];
    std::stable_sort(t.begin(), t.end(), [kogo](TDzieckoDoUlgi* a, TDzieckoDoUlgi* b) {
        return a->GetDataPojawieniaWRodzinie(kogo) < b->GetDataPojawieniaWRodzinie(kogo);
    });
}

// A guardian over the income limit stays eligible with two or more children. Adding a child can
// therefore change the day split of those already listed.
bool TUlgaNaDzieci::Uprawniony(TOpiekun kogo) const
{
    return !m_ponadLimit[size_t(idx(kogo))] || IleDzieciNaOpiekuna(kogo, 0) >= 2;
}

int TUlgaNaDzieci::IleDzieciNaOpiekuna(TOpiekun kogo, int /*miesiac*/) const
{
    return int(m_wgDodania[size_t(idx(kogo))].size());
}

// The PESEL key is tried first and the name key only if that finds nothing. With both keys empty
// there is no match, and dziecko is null on every failure.
bool TUlgaNaDzieci::FindDziecko(TDzieckoDoUlgi*& dziecko, const QString& pesel, const QString& imie,
                                const QString& nazwisko, double dataUrodzenia) const
{
    dziecko = nullptr;
    const QString pk = PeselKey(pesel);
    const QString nk = NameKey(imie, nazwisko, dataUrodzenia);
    if (pk.isEmpty() && nk.isEmpty())
        return false;
    auto it = pk.isEmpty() ? m_klucze.end() : m_klucze.find(pk);
    if (it == m_klucze.end() && !nk.isEmpty())
        it = m_klucze.find(nk);
    if (it == m_klucze.end() || it.value() < 0 || it.value() >= DzieciCount())
        return false;
    dziecko = m_dzieci[size_t(it.value())].get();
    return true;
}

// Finds or creates the child, compares the given identity with the stored one, stores it, then
// lists the child for this guardian. The comparison has to come before the storing, or a mismatch
// could not be seen. A mismatch leaves the old identity and a message on the child, but the call
// still lists the child and returns true.
bool TUlgaNaDzieci::AddDziecko(TOpiekun kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel, const QString& imie,
                               const QString& nazwisko, double dataUrodzenia)
{
    const QString pk = PeselKey(pesel);
    const QString nk = NameKey(imie, nazwisko, dataUrodzenia);
    if (!FindDziecko(dziecko, pesel, imie, nazwisko, dataUrodzenia)) {
        m_dzieci.push_back(std::make_unique<TDzieckoDoUlgi>(this, m_rok));
        dziecko = m_dzieci.back().get();
        const int index = DzieciCount() - 1;
        for (const QString& key : {pk, nk}) {
            if (!key.isEmpty() && !m_klucze.contains(key))
                m_klucze.insert(key, index);
        }
    }

    // A listed child that matches by one key but not by the other gets the
    // mismatch text; returns whether the child is the same one.
    bool mismatch = false;
    auto sameChild = [&](TDzieckoDoUlgi* c) {
        const QString cpk = PeselKey(c->Pesel());
        const QString cnk = NameKey(c->Imie(), c->Nazwisko(), c->DataUrodzenia());
        if (!pk.isEmpty() && pk == cpk) {
            if (!nk.isEmpty() && !cnk.isEmpty() && nk != cnk) {
                c->AddError(QStringLiteral("Wystąpiła niezgodność imienia lub nazwiska lub daty urodzenia dziecka."));
                mismatch = true;
            }
            return true;
        }
        if (!nk.isEmpty() && nk == cnk) {
            if (!pk.isEmpty() && !cpk.isEmpty() && pk != cpk) {
                c->AddError(QStringLiteral("Wystąpiła niezgodność numerów pesel dziecka."));
                mismatch = true;
            }
            return true;
        }
        return false;
    };

    auto& wgDat = m_wgDat[size_t(idx(kogo))];
    const bool listed = std::any_of(wgDat.begin(), wgDat.end(), sameChild);
    // A child listed only for the other guardian is still new to this one. That scan serves just
    // to report a mismatch, so its result is not used.
    if (!listed) {
        for (TDzieckoDoUlgi* c : m_wgDat[size_t(idx(other(kogo)))])
            sameChild(c);
    }
    // After a reported mismatch the listed child keeps its identity.
    if (!mismatch) {
        if (!pesel.isEmpty())
            dziecko->m_pesel = pesel;
        if (!imie.isEmpty())
            dziecko->m_imie = imie;
        if (!nazwisko.isEmpty())
            dziecko->m_nazwisko = nazwisko;
        if (dataUrodzenia != 0)
            dziecko->m_dataUrodzenia = dataUrodzenia;
    }
    if (!listed) {
        // Placed by the date it has now that its birth date is stored: a new
        // child would otherwise sort as born on day 0, ahead of all others.
        const double date = dziecko->GetDataPojawieniaWRodzinie(kogo);
        // upper_bound places the child after those with an equal date, so ties stay in order of
        // adding.
        auto at = std::upper_bound(wgDat.begin(), wgDat.end(), date, [kogo](double d, TDzieckoDoUlgi* c) {
            return d < c->GetDataPojawieniaWRodzinie(kogo);
        });
        wgDat.insert(at, dziecko);
        m_wgDodania[size_t(idx(kogo))].append(dziecko);
    }
    clearLp();
    // SetRok() does not mark the engine, so mark() has to follow it.
    dziecko->SetRok(m_rok);
    mark();
    return true;
}

bool TUlgaNaDzieci::AddDziecko(const QList<TOpiekun>& kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel,
                               const QString& imie, const QString& nazwisko, double dataUrodzenia)
{
    dziecko = nullptr;
    if (kogo.isEmpty())
        return false;
    // The first guardian's call creates the child and the next finds it by its key, so both
    // guardians share one object.
    for (TOpiekun k : kogo) {
        if (!AddDziecko(k, dziecko, pesel, imie, nazwisko, dataUrodzenia))
            return false;
    }
    return true;
}

bool TUlgaNaDzieci::AddDziecko(const QList<TOpiekun>& kogo, TDzieckoDoUlgi*& dziecko, const QString& pesel,
                               const QString& imie, const QString& nazwisko, const QString& dataUrodzenia)
{
    const QDate d = QDate::fromString(dataUrodzenia.trimmed(), QStringLiteral("dd-MM-yyyy"));
    // A date that does not parse becomes 0, meaning not given; the child is added all the same.
    return AddDziecko(kogo, dziecko, pesel, imie, nazwisko, d.isValid() ? dayNumberFromDate(d) : 0.0);
}

TDzieckoDoUlgi* TUlgaNaDzieci::GetDzieci(int index) const
{
    return index >= 0 && index < DzieciCount() ? m_dzieci[size_t(index)].get() : nullptr;
}

// Reads the date table even when order numbers follow the order of adding.
TDzieckoDoUlgi* TUlgaNaDzieci::GetDzieciWgDat(TOpiekun kogo, int index) const
{
    const auto& t = m_wgDat[size_t(idx(kogo))];
    return index >= 0 && index < t.size() ? t[index] : nullptr;
}

void TUlgaNaDzieci::SetDochodyOpiekunaPrzekroczylyLimit(TOpiekun kogo, bool value)
{
    if (m_ponadLimit[size_t(idx(kogo))] == value)
        return;
    // Uprawniony() reads this flag, so the day splits become stale with it.
    m_ponadLimit[size_t(idx(kogo))] = value;
    mark();
}

void TUlgaNaDzieci::SetKwotaPodatkuPoOdjeciuUlg(TOpiekun kogo, Currency value)
{
    if (m_podatek[size_t(idx(kogo))] == value)
        return;
    m_podatek[size_t(idx(kogo))] = value;
    mark();
}

void TUlgaNaDzieci::SetProponowanyPodzialProcentowyUlgiWspolnejPomiedzyOpiekunow(TPodzial value)
{
    m_podzial = value;
    mark();
}

void TUlgaNaDzieci::SetSortowanieLpDzieciWgDat(bool value)
{
    if (m_sortowanieWgDat == value)
        return;
    m_sortowanieWgDat = value;
    clearLp();
    mark();
}

// The setters only mark, so the yearly getters call Przelicz() before they read a total.
Currency TUlgaNaDzieci::GetObliczonaKwotaUlgiOsobnejOpiekunaWRoku(TOpiekun kogo)
{
    Przelicz();
    return m_osobnaWRoku[size_t(idx(kogo))];
}

Currency TUlgaNaDzieci::GetObliczonaKwotaUlgiWspolnejWPodzialeNaOpiekunowWRoku(TOpiekun kogo)
{
    Przelicz();
    return m_wspolnaNaOpiekuna[size_t(idx(kogo))];
}

Currency TUlgaNaDzieci::ObliczonaKwotaUlgiWspolnejWRoku()
{
    Przelicz();
    return m_wspolnaWRoku;
}

} // namespace orv
