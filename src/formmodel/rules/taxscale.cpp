#include "formmodel/rules/taxscale.h"


namespace orv {

namespace {

// One scale for 2010-2014: 18 % up to 85 528 zł less the tax-reducing
// amount 556.02 zł, 32 % above with 14 839.02 zł for the lower bracket
// (art. 27 ust. 1 of the personal income tax act).
QStringList builtInScale()
{
    QStringList lines;
    for (int year = 2010; year <= 2014; ++year) {
        const QString y = QString::number(year);
        lines << QStringLiteral("doKwoty_1_%1=85528.00").arg(y)
              << QStringLiteral("kwota_1_%1=-556.02").arg(y)
              << QStringLiteral("proc_1_%1=18.00").arg(y)
              << QStringLiteral("doKwoty_2_%1=0").arg(y)
              << QStringLiteral("kwota_2_%1=14839.02").arg(y)
              << QStringLiteral("proc_2_%1=32.00").arg(y);
    }
    return lines;
}

// The numeric beginning of a text ("12.5abc" reads 12.5); 0 when none.
// Read by hand: the C library would follow the process locale's decimal
// point, and the scale is always written with ".".
long double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    constexpr int kMaxDigits = 18; // keeps the mantissa inside 64 bits
    int64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        if (digits == kMaxDigits)
            break;
        mantissa = mantissa * 10 + (c.unicode() - u'0');
        ++digits;
        if (point)
            ++decimals;
    }
    long double value = static_cast<long double>(mantissa);
    for (int d = 0; d < decimals; ++d)
        value /= 10.0L;
    return negative ? -value : value;
}

constexpr int kMaxBrackets = 20;
constexpr long double kOpenBound = 999999999.0L;

thread_local int t_lastStatus = kTaxScaleApplied;

} // namespace

TTaxManager::TTaxManager() : TTaxManager(builtInScale()) {}

TTaxManager::TTaxManager(QStringList taxList) : m_taxList(std::move(taxList))
{
    for (const QString& line : m_taxList) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !m_values.contains(line.left(eq)))
            m_values.insert(line.left(eq), line.mid(eq + 1));
    }
}

long double TTaxManager::value(const QString& name) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? 0.0L : leadingNumber(*it);
}

long double TTaxManager::PITTax(Currency income, uint16_t year, int& status) const
{
    status = kTaxScaleApplied;
    if (m_taxList.isEmpty()) {
        status = kTaxScaleEmptyList;
        return 0.0L;
    }
    const QString y = QString::number(year);
    const long double amount = income.toLongDouble();
    long double previous = 0.0L;
    for (int i = 1; i <= kMaxBrackets; ++i) {
        const QString suffix = QStringLiteral("_%1_%2").arg(i).arg(y);
        const long double rate = value(QStringLiteral("proc") + suffix);
        long double bound = value(QStringLiteral("doKwoty") + suffix);
        if (bound == 0.0L && rate > 0.0L)
            bound = kOpenBound;
        if (bound == 0.0L) {
            if (i == 1)
                status = kTaxScaleNoYear;
            break;
        }
        // An income exactly on a bound belongs to the next bracket.
        if (amount < bound) {
            const long double tax = (amount - previous) * rate / 100.0L
                + value(QStringLiteral("kwota") + suffix);
            return tax < 0.0L ? 0.0L : tax;
        }
        previous = bound;
    }
    return 0.0L;
}

QString TTaxManager::ScaleText() const
{
    QString text;
    for (const QString& line : m_taxList)
        text += line + QStringLiteral("\r\n");
    return text;
}

const TTaxManager& EnsureTaxManager()
{
    static const TTaxManager manager;
    return manager;
}

long double TaxByScale(uint16_t year, Currency income, int* status)
{
    int s = kTaxScaleApplied;
    const long double tax = EnsureTaxManager().PITTax(income, year, s);
    t_lastStatus = s;
    if (status)
        *status = s;
    return tax;
}

int LastTaxByScaleStatus()
{
    return t_lastStatus;
}

int CompareCurrencyAmounts(Currency a, Currency b)
{
    // 1e-7 zł is below the 1/10000 zł step, so only equal amounts compare 0.
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

} // namespace orv
