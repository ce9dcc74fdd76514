/*
 * Turns the stored codes of the child relief into the state of its controls and back, and adds up
 * the rehabilitation expenses. DaneUlgiProrodzinnej gathers the boxes and the kind of settlement,
 * StanUlgiProrodzinnej derives the controls from them, Kod341 and Kod441 make codes of the
 * choices, and ZapiszKodyUlgiProrodzinnej stores these for both spouses. The rehabilitation total
 * is worked out anew from the sixteen saved sub-boxes at each call, with no running sum kept.
 */
#include "annexes/pito/pito_20frames.h"

#include "annexes/pito/pito_20.h"

#include <QVariant>

namespace orv {

namespace {

// Art. 26 ust. 7a of the income tax act (2014): medicines above 100 zł a
// month; a guide dog, one's own car and guides up to 2 280 zł a year each.
Currency LimitLekow() { return Currency::fromZl(100); }
Currency LimitRehabilitacji() { return Currency::fromZl(2280); }

// Compares text, not numbers: "2" and "4" pass, "1" and an empty code do not.
bool automat(const QString& kod) { return kod.trimmed() >= QStringLiteral("2"); }

} // namespace

TUlgaProrodzinnaStan StanUlgiProrodzinnej(const TUlgaProrodzinnaDane& d) {
    TUlgaProrodzinnaStan s;
    const QString kod = d.kod341.trimmed();
    s.samodzielnie = kod.isEmpty() || kod == QStringLiteral("1");
    s.mies = automat(kod);
    const bool wlasne = s.samodzielnie;
    s.tytulWarunkowDostepny = !wlasne && d.n <= 1;
    s.warunekDostepny[wdMalzonkowie] = (d.indywidualne || d.wspolne) && !wlasne && d.m <= 1;
    s.warunekDostepny[wdSamotny] = (d.indywidualne || d.samotny) && !wlasne && d.n <= 1;
    s.warunekDostepny[wdNiezamezny] = !d.zestawMalzonka && (d.indywidualne || d.zeZmarlym) && !wlasne && d.n <= 1;
    s.warunek3Dostepny = d.wspolne && d.n <= 1;
    bool jakis = false, zaznaczony = false;
    for (int i = 0; i < 3; ++i) {
        // A stored mark counts only while its condition is available. A code shorter than three
        // characters leaves the missing ones unmarked, since mid then returns an empty string.
        s.warunek[size_t(i)] = s.warunekDostepny[size_t(i)] && d.kod441.mid(i, 1) == QStringLiteral("1");
        jakis = jakis || s.warunekDostepny[size_t(i)];
        zaznaczony = zaznaczony || s.warunek[size_t(i)];
    }
    s.dzielRownoDostepny = s.mies && d.drugiPITO;
    s.dzielRowno = d.wspolne || kod == QStringLiteral("4");
    s.kwotaTylkoDoOdczytu = s.mies;
    s.panelZolty = jakis && !zaznaczony;
    return s;
}

QString Kod341(bool samodzielnie, bool mies, bool dzielRowno, const QString& dotychczasowy) {
    // samodzielnie wins over mies when both are set.
    if (samodzielnie)
        return QStringLiteral("1");
    if (mies)
        return dzielRowno ? QStringLiteral("4") : QStringLiteral("2");
    return dotychczasowy;
}

QString Kod441(const TUlgaProrodzinnaStan& s) {
    QString k;
    // Availability is tested again here because ZaznaczWarunek marks a condition without looking
    // at it.
    for (int i = 0; i < 3; ++i)
        k += s.warunekDostepny[size_t(i)] && s.warunek[size_t(i)] ? u'1' : u'0';
    return k;
}

void ZaznaczWarunek(TUlgaProrodzinnaStan& s, TWarunekDochodu w, bool zaznaczony) {
    if (zaznaczony)
        s.warunek = {};
    s.warunek[w] = zaznaczony;
}

TUlgaProrodzinnaDane DaneUlgiProrodzinnej(TPolaFormulPITO_20& pf) {
    TUlgaProrodzinnaDane d;
    TPolaFormulPITO_20* drugi = pf.DajDrugiPITO(1);
    TPolaFormulPITO_20& zrodlo = pf.ToJestPITO_2 && drugi ? *drugi : pf;
    d.kod341 = zrodlo.GetTekst(341);
    d.kod441 = zrodlo.GetTekst(441);
    d.n = zrodlo.GetNumer(40);
    d.m = drugi ? std::min(d.n, drugi->GetNumer(40)) : d.n;
    d.zestawMalzonka = pf.ToJestPITO_2 || pf.jestP36_2 || pf.jestP37_2 || pf.jestP28_2 || pf.jestP38_2 ||
                       pf.jestP39_2;
    d.indywidualne = pf.czyIndywidualne;
    d.wspolne = pf.czyPitWspolny;
    d.samotny = pf.czyOsobaSamotna;
    d.zeZmarlym = pf.czyPitWspolnyZeZmarlym;
    d.drugiPITO = drugi != nullptr;
    return d;
}

void ZapiszKodyUlgiProrodzinnej(TPolaFormulPITO_20& pf, const QString& kod341, const QString& kod441) {
    pf.SetTekst(341, kod341);
    pf.SetTekst(441, kod441);
    if (TPolaFormulPITO_20* drugi = pf.DajDrugiPITO(1)) {
        drugi->SetTekst(341, kod341);
        drugi->SetTekst(441, kod441);
    }
}

Currency LekiDoOdliczenia(Currency wydane) {
    // 80 zł or exactly 100 zł gives nothing, 150 zł gives 50.
    return wydane > LimitLekow() ? wydane - LimitLekow() : Currency();
}

Currency LimitowaneDoOdliczenia(Currency wydane) { return wydane < LimitRehabilitacji() ? wydane : LimitRehabilitacji(); }

Currency SumaRehabilitacyjna(const std::array<Currency, 16>& wpisane) {
    // The threshold is taken off each month apart, not off the year's sum. With 150 zł every
    // month, 500 zł of unlimited expenses and 3,000 zł for one limited expense the total is 600 +
    // 500 + 2,280 = 3,380 zł.
    Currency s;
    for (size_t i = 0; i < 12; ++i)
        s += LekiDoOdliczenia(wpisane[i]);
    s += wpisane[12];
    for (size_t i = 13; i < 16; ++i)
        s += LimitowaneDoOdliczenia(wpisane[i]);
    return s;
}

void UaktualnijSumeRehabilitacyjna(TPITFormulCalc& pf, int glowne) {
    const int p0 = PierwszePodpoleRehabilitacji(glowne);
    std::array<Currency, 16> w{};
    for (int i = 0; i < 16; ++i)
        w[size_t(i)] = pf.GetKwota(p0 + i);
    const Currency suma = SumaRehabilitacyjna(w);
    // Box 19 reads 880 to 895 and writes 219, where part B picks up the entry for box 19.
    const int pole = glowne + 200;
    if (suma == Currency())
        pf.SetTekst(pole, QString());
    else
        pf.SetKwota(pole, suma);
}

} // namespace orv
