/*
 * Works out tax-year amounts, dates and symbols, and looks up or draws 1% organisations. The
 * functions for amounts, dates and symbols keep no state and answer from their arguments alone.
 * The organisation functions all go through OPPPools(), which builds one shared TOPPPools on first
 * use; after that it is only read. DrawSuggestedOPP joins that pool to the process settings: it
 * gets the pool first, then draws under the settings lock.
 */
#include "formmodel/rules/r2014.h"

#include "foundation/errors/errors.h"
#include "foundation/money/rounding.h"

#include <array>
#include <memory>
#include <mutex>

namespace orv {

// Only the first mark is replaced, in either letter case: "X%s" with 3 gives "XC". A symbol
// without a mark comes back unchanged.
QString ReplaceNumberMarks(const QString& symbol, int n)
{
    QString out = symbol;
    const qsizetype s = symbol.indexOf(QLatin1String("%S"), 0, Qt::CaseInsensitive);
    if (s >= 0)
        return out.replace(s, 2, QChar(64 + n));
    const qsizetype p = symbol.indexOf(QLatin1String("%N"), 0, Qt::CaseInsensitive);
    if (p >= 0)
        return out.replace(p, 2, QString::number(n));
    return out;
}

Currency EmployeeCostLimit(int kind, int year)
{
    struct Row { int from, to; std::array<int64_t, 4> grosz; };
    // Art. 22 ust. 2 of the income tax act, the yearly limits as amended.
    static constexpr Row kRows[] = {
        {2000, 2000, {98208, 147312, 122760, 184140}},
        {2001, 2001, {111072, 166608, 138840, 208260}},
        {2002, 2002, {115512, 173272, 144390, 216590}},
        {2003, 2003, {119952, 179937, 149940, 224921}},
        {2004, 2006, {122700, 184077, 153384, 230094}},
        {2007, 2007, {130200, 195323, 162756, 244154}},
        {2008, 2014, {133500, 200205, 166872, 250256}},
    };
    if (kind < 1 || kind > 4)
        return Currency();
    for (const Row& r : kRows) {
        if (year >= r.from && year <= r.to)
            return Currency::fromGrosz(r.grosz[size_t(kind - 1)]);
    }
    return Currency();
}

Currency TruncTo10Grosz(Currency zl)
{
    // Whole 10 groszy at or below the amount, on the exact units: rounding
    // to three decimals first would turn 12.3996 into 12.40, more than the
    // 1% of the tax that the taxpayer may pass on.
    constexpr int64_t kTenGroszRaw = 1000;
    // Raw units are ten-thousandths of a złoty: 12.3996 is 123996, divided by 1000 gives 123, and
    // times 1000 gives 123000, or 12.30.
    return Currency::fromRaw(zl.raw() / kTenGroszRaw * kTenGroszRaw);
}

Currency RoundToGrosz(long double zl)
{
    return RoundHalfToCurr(-2, zl);
}

QDate FilingDeadline(const QString& projectSymbol)
{
    QDate d = projectSymbol.compare(QLatin1String("P28_18"), Qt::CaseInsensitive) == 0 ? QDate(2015, 1, 31)
                                                                                      : QDate(2015, 4, 30);
    // 31 January 2015 was a Saturday, so "P28_18" gets Monday 2 February; 30 April was a Thursday
    // and stays.
    if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

bool IsBeforeFilingDeadline(const QString& projectSymbol, QDate today)
{
    return today <= FilingDeadline(projectSymbol);
}

TOPPPools::TOPPPools(const TSpisOPP& spis)
{
    for (int i = 0; i < spis.Count(); ++i) {
        const QString krs = spis.DajKRSOPP(i);
        m_names.append({krs, spis.TworzNazweOPP(i)});
        m_purposes.append({krs, spis.DajCelWplat(i)});
        // Shares are whole numbers; a damaged count must not blow the pool up.
        const int shares = qBound(0, spis.DajIloscUdzialow(i), 1000);
        // Each share puts one copy of the KRS number in the pool, so a uniform index gives a
        // weighted draw: with shares 2 and 3, the first has 2 chances in 5. An organisation
        // without shares is known by name but not drawn.
        for (int s = 0; s < shares; ++s)
            m_pool.append(krs);
    }
    // The copy is needed because m_pool grows in the loop: nine appends of it make ten rounds, and
    // the odds stay the same.
    const QStringList once = m_pool;
    for (int r = 1; r < 10; ++r)
        m_pool += once;
}

namespace {

QString byKRS(const QList<QPair<QString, QString>>& map, const QString& krs)
{
    if (krs.isEmpty())
        return QString();
    for (const auto& [k, value] : map) {
        if (k.compare(krs, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QString();
}

} // namespace

QString TOPPPools::NameByKRS(const QString& krs) const
{
    return byKRS(m_names, krs);
}

QString TOPPPools::KRSByName(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    const QString upper = name.toUpper();
    for (const auto& [krs, n] : m_names) {
        if (n.toUpper() == upper)
            return krs;
    }
    return QString();
}

QString TOPPPools::PurposeByKRS(const QString& krs) const
{
    return byKRS(m_purposes, krs);
}

QString TOPPPools::Draw(const TRandomIndex& random) const
{
    if (m_pool.isEmpty())
        return QString();
    // Without a generator, or with an index out of range, the first entry is taken.
    int k = random ? random(int(m_pool.size())) : 0;
    if (k < 0 || k >= m_pool.size())
        k = 0;
    return m_pool[k];
}

const TOPPPools& OPPPools()
{
    static std::once_flag once;
    static std::unique_ptr<TOPPPools> pools;
    std::call_once(once, [] {
        try {
            pools = std::make_unique<TOPPPools>(TSpisOPP());
        } catch (const Exception&) {
            pools = std::make_unique<TOPPPools>(TSpisOPP(QByteArray(), OPPSettings(), TRandomIndex()));
        }
    });
    return *pools;
}

QString DrawOPPFromPool(const TRandomIndex& random)
{
    return OPPPools().Draw(random);
}

// The order matters: building the pool can call OPPSettings(), which takes the same mutex, so
// building it inside the draw would deadlock.
void DrawSuggestedOPP(const TRandomIndex& random)
{
    const TOPPPools& pools = OPPPools(); // built before the settings lock is taken
    SetRecommendedOPPKRSOnce([&] { return pools.Draw(random); });
}

QString OPPNameByKRS(const QString& krs)
{
    return OPPPools().NameByKRS(krs);
}

QString OPPKRSByName(const QString& name)
{
    return OPPPools().KRSByName(name);
}

QString OPPPurposeByKRS(const QString& krs)
{
    return OPPPools().PurposeByKRS(krs);
}

} // namespace orv
