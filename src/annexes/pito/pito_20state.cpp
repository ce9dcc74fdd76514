// The place of a PIT/O in its set (pattern, number, main return, joint or
// not), the annexes it reaches and the links of its identification boxes.
#include "annexes/pito/pito_20.h"

#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/fieldlinklist.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/ulganadzieci.h"

#include <QList>

#include <array>
#include <iterator>
#include <limits>

namespace orv {

namespace {

constexpr int kMaxPITO = 20;
const QString kWzorPITO = QStringLiteral("PITO_Z%n");
const QString kWzorPITO_M = QStringLiteral("PITO_M_Z%n");
const QString kWzorPITO28 = QStringLiteral("PITO_28_Z%n");
const QString kWzorPITO28_M = QStringLiteral("PITO_28_MAL_Z%n");

// The set as the refresh sees it: a lookup of an alias that none of the
// set's calculators carries is spared (a miss walks the whole set). A set
// has a few calculators: looking through their aliases beats hashing them.
struct TZestaw {
    TPolaFormulPITO_20& pf;
    QList<QString> aliasy; // upper case
    bool znany = false;

    explicit TZestaw(TPolaFormulPITO_20& p) : pf(p) {
        if (TFormulCalcManager* m = pf.CalcManager()) {
            znany = true;
            for (int i = 0; i < m->FormulCalcCount(); ++i)
                if (TCustomFormulCalc* c = m->FormulCalc(i))
                    aliasy.append(UpperKey(c->AliasSymbol()));
        }
    }
    bool moze(const QString& alias) const { return !znany || aliasy.contains(UpperKey(alias)); }
    // In the set and connected.
    bool obecny(const QString& alias) { return moze(alias) && pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits()); }
    // The main calculator knows the first annex of the pattern and it is there.
    bool pierwszyZnany(const QString& glowny, const QString& wzor, bool& flaga) {
        TCustomFormulCalc* g = moze(glowny) ? pf.GetCalcByAlias(glowny) : nullptr;
        if (!g)
            return false;
        const QString a = AliasPITO(wzor, 1);
        flaga = g->CzyJestAlias(a) && obecny(a);
        return true;
    }
};

// The number of an alias of the pattern ("PITO_Z3" of "PITO_Z%n" is 3);
// 0 when the alias is not one of the pattern. The number is read in place:
// only a plain decimal without leading zeros that fits an int counts.
int numerAliasu(const QString& wzor, const QString& alias) {
    const qsizetype at = wzor.indexOf(u"%n");
    if (at < 0)
        return 0;
    const QStringView przed = QStringView(wzor).left(at);
    if (!QStringView(alias).startsWith(przed, Qt::CaseInsensitive) || alias.size() == przed.size())
        return 0;
    const QStringView reszta = QStringView(alias).mid(przed.size());
    if (reszta.size() > 1 && reszta.front() == u'0')
        return 0;
    qint64 n = 0;
    for (const QChar c : reszta) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
        if (n > std::numeric_limits<int>::max())
            return 0;
    }
    return int(n);
}

TPolaFormulPITO_20* pito(TPolaFormulPITO_20& pf, const QString& wzor, int n) {
    return ModuleCalc<TPolaFormulPITO_20>(pf.GetCalcByAlias(AliasPITO(wzor, n)));
}

} // namespace

QString AliasPITO(const QString& wzor, int n) {
    // The rules ask for these on almost every box: the aliases of the four
    // patterns are made once.
    static const char16_t* const wzory[] = {u"PITO_Z%n", u"PITO_M_Z%n", u"PITO_28_Z%n", u"PITO_28_MAL_Z%n"};
    static const auto tabela = [] {
        std::array<std::array<QString, kMaxPITO>, std::size(wzory)> t;
        for (size_t w = 0; w < t.size(); ++w)
            for (int i = 1; i <= kMaxPITO; ++i)
                t[w][size_t(i - 1)] = InsertAliasNumber(QString::fromUtf16(wzory[w]), i);
        return t;
    }();
    if (n >= 1 && n <= kMaxPITO)
        for (size_t w = 0; w < std::size(wzory); ++w)
            if (wzor == QStringView(wzory[w]))
                return tabela[w][size_t(n - 1)];
    return InsertAliasNumber(wzor, n);
}

TPolaFormulPITO_20::TPolaFormulPITO_20() = default;

TPolaFormulPITO_20::~TPolaFormulPITO_20() { ClearTabelaDzieci(); }

void TPolaFormulPITO_20::ClearCalc() {
    TPITFormulCalc::ClearCalc();
    ClearTabelaDzieci();
    // Every full calculation starts a fresh engine, so the tax it reads is
    // this calculation's and a child removed is gone.
    m_ulga.reset();
    czytajKwotePodatku = czytajKwoteDochodu = czytajKwoteDochoduM = czytajKwoteDochoduDoOpodatkowania = true;
}

void RefreshModuleVarsPITO_20(TPolaFormulPITO_20& pf) {
    TZestaw z(pf);
    pf.pit.clear();
    pf.jestP36 = pf.jestP37 = pf.jestP28 = false;
    pf.ilePITO = pf.nrPITO = 0;
    pf.mojAlias.clear();
    pf.ToJestPITO = pf.ToJestPITO_2 = pf.ToJestPITO28 = pf.ToJestPITO28_2 = false;
    pf.PITO.clear();
    const std::pair<const QString*, bool*> wzory[] = {{&kWzorPITO, &pf.ToJestPITO},
                                                      {&kWzorPITO_M, &pf.ToJestPITO_2},
                                                      {&kWzorPITO28, &pf.ToJestPITO28},
                                                      {&kWzorPITO28_M, &pf.ToJestPITO28_2}};
    // The own alias read against the four patterns instead of trying each
    // of their 80 aliases.
    for (const auto& [wzor, flaga] : wzory) {
        const int n = numerAliasu(*wzor, pf.AliasSymbol());
        if (n >= 1 && n <= kMaxPITO) {
            *flaga = true;
            pf.mojAlias = AliasPITO(*wzor, n);
            pf.nrPITO = n;
            pf.PITO = *wzor;
            break;
        }
    }
    if (!pf.PITO.isEmpty()) {
        // Only the aliases the set's calculators carry are looked up.
        QList<int> numery;
        if (TFormulCalcManager* m = pf.CalcManager()) {
            for (int i = 0; i < m->FormulCalcCount(); ++i)
                if (TCustomFormulCalc* c = m->FormulCalc(i)) {
                    const int n = numerAliasu(pf.PITO, c->AliasSymbol());
                    if (n >= 1 && n <= kMaxPITO && !numery.contains(n))
                        numery << n;
                }
        } else {
            for (int i = 1; i <= kMaxPITO; ++i)
                numery << i;
        }
        for (int i : std::as_const(numery))
            if (pf.CzyJestAlias(AliasPITO(pf.PITO, i)))
                ++pf.ilePITO;
    }

    pf.jestP36_2 = z.obecny(QStringLiteral("PIT36_20_M"));
    pf.jestP37_2 = z.obecny(QStringLiteral("PIT37_20_M"));
    if (pf.ToJestPITO) {
        pf.jestP36 = z.obecny(QStringLiteral("PIT36_20"));
        if (pf.jestP36)
            pf.pit = QStringLiteral("PIT36_20");
        pf.jestP37 = z.obecny(QStringLiteral("PIT37_20"));
        if (pf.jestP37)
            pf.pit = QStringLiteral("PIT37_20");
    } else if (pf.ToJestPITO_2) {
        pf.jestP36 = pf.jestP36_2;
        if (pf.jestP36)
            pf.pit = QStringLiteral("PIT36_20_M");
        pf.jestP37 = pf.jestP37_2;
        if (pf.jestP37)
            pf.pit = QStringLiteral("PIT37_20_M");
    }
    pf.jestP28_2 = z.obecny(QStringLiteral("P28_18_M"));
    if (pf.ToJestPITO28 && z.obecny(QStringLiteral("P28_18"))) {
        pf.jestP28 = true;
        pf.pit = QStringLiteral("P28_18");
    } else if (pf.ToJestPITO28_2 && pf.jestP28_2) {
        pf.jestP28 = true;
        pf.pit = QStringLiteral("P28_18_M");
    }
    pf.jestP38_2 = z.obecny(QStringLiteral("PIT38_10_M"));
    pf.jestP39_2 = z.obecny(QStringLiteral("PIT39_6_M"));

    z.pierwszyZnany(QStringLiteral("P28_18"), kWzorPITO28, pf.jestPITO28);
    z.pierwszyZnany(QStringLiteral("P28_18_M"), kWzorPITO28_M, pf.jestPITO28_2);
    if (!z.pierwszyZnany(QStringLiteral("PIT36_20"), kWzorPITO, pf.JestPITO))
        z.pierwszyZnany(QStringLiteral("PIT37_20"), kWzorPITO, pf.JestPITO);
    if (!z.pierwszyZnany(QStringLiteral("PIT36_20_M"), kWzorPITO_M, pf.jestPITO_2))
        z.pierwszyZnany(QStringLiteral("PIT37_20_M"), kWzorPITO_M, pf.jestPITO_2);

    pf.CzyAliasy = pf.jestP36 || pf.jestP37 || pf.jestP28;
    pf.czyPitWspolny = false;
    if (pf.jestP36 || (pf.jestP37 && pf.ToJestPITO)) {
        const bool jakis = pf.TakEx(pf.pit, 6, Znaczniki({1, 2, 3, 4}));
        pf.czyPitWspolny = pf.TakEx(pf.pit, 6, Znaczniki({2, 3})) || !jakis;
    }
    pf.czyPitWspolnyZeZmarlym = pf.czyPitWspolny && pf.TakEx(pf.pit, 6, Znaczniki({3}));
    pf.czyOsobaSamotna = !pf.czyPitWspolny && pf.TakEx(pf.pit, 6, Znaczniki({4}));
    pf.czyIndywidualne = !pf.czyPitWspolny && pf.TakEx(pf.pit, 6, Znaczniki({1}));
}

TPolaFormulPITO_20* TPolaFormulPITO_20::DajGlownyPITO() {
    if (PITO.isEmpty())
        return nullptr;
    if (nrPITO == 1)
        return this;
    return pito(*this, PITO, 1);
}

TPolaFormulPITO_20* TPolaFormulPITO_20::DajDrugiPITO(int n) {
    if (ToJestPITO)
        return pito(*this, kWzorPITO_M, n);
    if (ToJestPITO_2)
        return pito(*this, kWzorPITO, n);
    return nullptr;
}

void TPolaFormulPITO_20::CreateLinks() {
    if (FieldLinkList.Count() > 0 && czyPitWspolny == oldCzyPITWspolny)
        return;
    if (FormulData()) {
        FormulData()->GetField(QStringLiteral("219"), QString(), 0, dt_Currency, true);
        FormulData()->GetField(QStringLiteral("220"), QString(), 0, dt_Currency, true);
    }
    ClearLinks();
    const QString nipPesel = QStringLiteral("NIP_PESEL");
    const bool podatnika = Podatnika();
    const QString ja = podatnika ? QStringLiteral("1") : QStringLiteral("2");
    const QString drugi = podatnika ? QStringLiteral("2") : QStringLiteral("1");
    if (nrPITO == 1) {
        AddLinksEx({1}, true, {nipPesel}, ja);
        AddLinks({5, 6, 7}, ja);
        AddLinksEx({2}, true, {nipPesel}, drugi);
        AddLinks({8, 9, 10}, drugi);
    } else if (nrPITO > 1) {
        AddLinksEx({1}, true, {nipPesel}, ja);
        const bool malzonekOsobno =
            ToJestPITO && (jestP36_2 || jestP37_2 ||
                           (jestP28_2 && !TakEx(pit, 6, Znaczniki({2, 3}))));
        if (!malzonekOsobno)
            AddLinksEx({2}, true, {nipPesel}, drugi);
    }
    if (ZCzesciaE() && nrPITO > 0) {
        for (int k = 1; k <= 5; ++k) {
            const int nn = k + 5 * (nrPITO - 1);
            const QString prefix = ja + QStringLiteral("_UPR") + QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
            const int b = 91 + 10 * (k - 1);
            AddLinks({b, b + 1, b + 2, b + 3}, prefix);
        }
    }
    oldCzyPITWspolny = czyPitWspolny;
}

} // namespace orv
