/*
 * Keeps the children of one person as rows reachable two ways, by PESEL and by a signature made
 * from the name. Add asks Find first, so a child listed already is refused. Both indexes hold
 * positions in the row list, which is why rows leave only together, through Clear. The relief
 * amounts by order of child are worked out apart from the table.
 */
#include "annexes/pito/pito_20children.h"

#include "formmodel/rules/identifiers.h"
#include "foundation/dates/daynumber.h"

namespace orv {

Currency TRTabeliDzieci::KwotaUlgiNaDziecko(TKto kto) const {
    Currency s;
    for (const Currency& c : m_kwota[size_t(kto)])
        s += c;
    return s;
}

double TRTabeliDzieci::DajDateUrodzenia() const {
    if (DataUr != 0 || PESEL.isEmpty())
        return DataUr;
    const QDate d = PESELBirthDate(PESEL);
    // A PESEL without a valid date gives 0, the same as no date at all.
    return d.isValid() ? dayNumberFromDate(d) : 0;
}

// Passing an empty PESEL forces the name form, so a child entered once with a PESEL and once
// without is still found.
QString TRTabeliDzieci::Signature() const { return SygnaturaDziecka(QString(), Imie, Nazwisko); }

QString SygnaturaDziecka(const QString& pesel, const QString& imie, const QString& nazwisko) {
    if (!pesel.isEmpty())
        return pesel;
    static const QString polskie = QStringLiteral("ĄĆĘŁŃÓŚŹŻ");
    QString out;
    // Nowak-Kos, Anna becomes NOWAKKOSANNA, so a hyphen or space typed differently does not make a
    // second child.
    for (QChar c : (nazwisko + imie).toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || polskie.contains(c))
            out += c;
    return out;
}

int TTabelaDzieci::Add(std::unique_ptr<TRTabeliDzieci> r) {
    if (!r || Find(*r))
        return -1;
    const int pos = IloscDzieci();
    if (!r->PESEL.isEmpty())
        m_pesel.insert(r->PESEL, pos);
    const QString s = r->Signature();
    if (!s.isEmpty() && !m_signature.contains(s))
        m_signature.insert(s, pos);
    // The keys are stored before this move, which leaves r empty.
    m_rows.push_back(std::move(r));
    return pos;
}

TRTabeliDzieci* TTabelaDzieci::Find(const QString& pesel, const QString& imie, const QString& nazwisko) const {
    if (!pesel.isEmpty()) {
        const auto it = m_pesel.find(pesel);
        if (it != m_pesel.end())
            return m_rows[size_t(it.value())].get();
    }
    const QString s = SygnaturaDziecka(QString(), imie, nazwisko);
    if (s.isEmpty())
        return nullptr;
    const auto it = m_signature.find(s);
    return it == m_signature.end() ? nullptr : m_rows[size_t(it.value())].get();
}

void TTabelaDzieci::Clear() {
    m_pesel.clear();
    m_signature.clear();
    m_rows.clear();
}

Currency KwotaRocznaNaDziecko(int n) {
    // Art. 27f ust. 1 pkt 2 of the income tax act (2014): 1/6 of the basic
    // relief a month for the first and second child, 166.67 zł for the
    // third and 225.00 zł for the fourth and each further one.
    if (n <= 0)
        return Currency();
    // Twelve months at 92.67 zł: 12 × 9267 = 111204 grosz.
    if (n <= 2)
        return Currency::fromGrosz(111204);
    if (n == 3)
        return Currency::fromGrosz(200004);
    return Currency::fromZl(2700);
}

// Three children give 1,112.04 + 1,112.04 + 2,000.04 = 4,224.12 zł; an n of 0 or less gives zero.
Currency SumaKwotUlgi(int n) {
    Currency s;
    for (int i = 1; i <= n; ++i)
        s += KwotaRocznaNaDziecko(i);
    return s;
}

} // namespace orv
