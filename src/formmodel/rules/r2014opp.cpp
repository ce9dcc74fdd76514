/*
 * Fills and checks the 1% section of a return, one box per call. CheckOPPFields picks the rule for
 * the box being calculated, and the sender box decides which way name, KRS number and purpose are
 * looked up in the pools. CalcOPPTextField is a separate pass that blanks those texts while there
 * is no amount. All state sits in the form behind IOPPCalc, read box by box and changed through
 * its Wynik and Set calls. Box number 0 is treated as a box the form does not have.
 */
#include "formmodel/rules/r2014opp.h"

namespace orv {

namespace {

// One raw unit is 1/10000 zł. Amounts closer to zero than this count as no amount in the
// comparisons below.
const Currency kEps = Currency::fromRaw(10);          // 0.001 zł
const Currency kTenGrosz = Currency::fromGrosz(10);
const Currency kOneZl = Currency::fromZl(1);

bool isZero(Currency c) { return c.raw() > -kEps.raw() && c.raw() < kEps.raw(); }

void setIfBox(IOPPCalc& calc, int box, const QString& text)
{
    if (box != 0)
        calc.SetTekst(box, text);
}

// A box holding only spaces counts as empty.
bool isEmptyText(const IOPPCalc& calc, int box)
{
    return calc.Tekst(box).trimmed().isEmpty();
}

// Ten characters forming a whole number other than zero.
bool isValidKRS(const QString& krs)
{
    if (krs.size() != 10)
        return false;
    bool nonZero = false;
    for (QChar c : krs) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        nonZero = nonZero || c != QLatin1Char('0');
    }
    return nonZero;
}

// Example: a tax of 1234.56 zł is raw 12345600, the division gives 123456, or 12.3456 zł, and
// TruncTo10Grosz then takes that value.
Currency onePercent(const IOPPCalc& calc, int taxBox)
{
    // Integer division: the 1% is cut, never rounded up by the division.
    return TruncTo10Grosz(Currency::fromRaw(calc.Kwota(taxBox).raw() / 100));
}

// Acts only when the KRS box was the sender. A number known to the pools brings its name and
// purpose. For an unknown number the present name is cleared only if the pools know it, since it
// then belongs to another number; a name unknown to the pools stays as typed.
void checkName(IOPPCalc& calc, int sender, const TOPPBoxes& b, const TOPPPools& pools)
{
    if (sender != b.KRSBox)
        return;
    const QString krs = calc.Tekst(b.KRSBox);
    const QString name = pools.NameByKRS(krs);
    if (!name.isEmpty()) {
        calc.WynikTekst(name);
        setIfBox(calc, b.PurposeBox, pools.PurposeByKRS(krs));
    } else if (!pools.KRSByName(calc.Tekst(b.NameBox)).isEmpty()) {
        calc.WynikTekst(QString());
        setIfBox(calc, b.PurposeBox, QString());
    }
}

// Mirrors checkName for a changed name, and for a changed number also pushes name and purpose out
// to their boxes. An unknown entry clears its partner only when the pools know the partner. The
// number is then trimmed and validated, whichever box was the sender.
void checkKRS(IOPPCalc& calc, int sender, const TOPPBoxes& b, const TOPPPools& pools)
{
    if (sender == b.NameBox) {
        const QString krs = pools.KRSByName(calc.Tekst(b.NameBox));
        if (!krs.isEmpty()) {
            calc.WynikTekst(krs);
            setIfBox(calc, b.PurposeBox, pools.PurposeByKRS(krs));
        } else if (!pools.NameByKRS(calc.Tekst(b.KRSBox)).isEmpty()) {
            calc.WynikTekst(QString());
            setIfBox(calc, b.PurposeBox, QString());
        }
    } else if (sender == b.KRSBox) {
        const QString krs = calc.Tekst(b.KRSBox);
        const QString name = pools.NameByKRS(krs);
        if (!name.isEmpty()) {
            setIfBox(calc, b.NameBox, name);
            setIfBox(calc, b.PurposeBox, pools.PurposeByKRS(krs));
        } else if (!pools.KRSByName(calc.Tekst(b.NameBox)).isEmpty()) {
            setIfBox(calc, b.NameBox, QString());
            setIfBox(calc, b.PurposeBox, QString());
        }
    }
    const QString text = calc.Tekst(b.KRSBox);
    // An empty box gives no format error, but a box of spaces does, because it trims to a text
    // isValidKRS refuses.
    if (!text.isEmpty()) {
        const QString trimmed = text.trimmed();
        if (trimmed != text)
            calc.SetTekst(b.KRSBox, trimmed);
        if (!isValidKRS(trimmed))
            calc.Blad1(QStringLiteral("Numer KRS organizacji OPP jest błędny."));
    }
    if (calc.SprawdzanieBledow() && isEmptyText(calc, b.KRSBox) && calc.Kwota(b.AmountBox) > kEps) {
        calc.Blad1(QStringLiteral("Nie wpisano numeru KRS Organizacji Pożytku Publicznego (poz.") + QString::number(b.KRSBox)
                   + QStringLiteral(") ") + QStringLiteral("pomimo zadeklarowania kwoty 1% podatku."));
    }
}

void checkAmount(IOPPCalc& calc, const TOPPBoxes& b)
{
    const Currency one = onePercent(calc, b.TaxBox);
    if (one < kEps) {
        calc.WynikKwotaNZ(Currency());
    } else if ((calc.Tekst(b.NameBox) + calc.Tekst(b.KRSBox)).isEmpty()) {
        calc.WynikKwotaNZ(Currency());
    } else {
        Currency amount = one;
        // An empty limit box sets no cap, while a written 0 caps the amount at zero. With 1% at
        // 12.30 zł, a limit of 10.00 gives 10.00 and one of 20.00 leaves 12.30.
        if (b.LimitBox != 0 && !calc.Tekst(b.LimitBox).isEmpty()) {
            const Currency limit = TruncTo10Grosz(calc.Kwota(b.LimitBox));
            if (one - limit > kEps)
                amount = limit;
        }
        calc.WynikKwotaNZ(amount);
    }
    const Currency asked = calc.Kwota(b.AmountBox);
    // Only a non-zero amount with a zero tax reaches the else branch, which reports the missing
    // tax instead of an exceeded 1%.
    if (isZero(asked) || !isZero(calc.Kwota(b.TaxBox))) {
        if (asked - one > kEps) {
            calc.Blad1(QStringLiteral("Wnioskowana kwota na rzecz Organizacji Pożytku Publicznego nie może przekraczać 1% kwoty podatku z poz.")
                       + calc.NrPolaTx(b.TaxBox) + QStringLiteral(", czyli kwoty ") + calc.KwotaNaTekst(one)
                       + QStringLiteral(" zł."));
        }
    } else {
        calc.Blad1(QStringLiteral("Nie można wnioskować kwoty na rzecz organizacji pożytku publicznego, ponieważ w poz.")
                   + calc.NrPolaTx(b.TaxBox) + QStringLiteral(" nie wystąpił podatek!"));
    }
    // A hint, not an error, given when at least a whole złoty is left unused: with 1% at 12.30 zł,
    // asking for 11.30 brings it and 11.40 does not.
    if (calc.SprawdzanieBledow() && one >= kEps && one >= OPPSettings().OPPLowerLimit && IsBeforeFilingDeadline(calc)
        && asked > kEps && one - asked >= kOneZl) {
        calc.Info0(QStringLiteral("Możesz przekazać dla Organizacji Pożytku Publicznego kwotę ") + calc.KwotaNaTekst(one)
                   + QStringLiteral(" zł, czyli większą niż wnioskowana!"));
    }
}

} // namespace

const char kOPPWebPage[] = "http://www.pozytek.gov.pl/";

bool IsBeforeFilingDeadline(const IOPPCalc& calc)
{
    return IsBeforeFilingDeadline(calc.ProjectSymbol(), calc.Today());
}

// Writes the box's text back as its result, blanked while the amount is below 0.001 zł unless the
// KRS box holds the recommended number. A blanked name gives no message, while the KRS and purpose
// boxes each say why.
void CalcOPPTextField(IOPPCalc& calc, int nrPola, const TOPPBoxes& b)
{
    QString text = calc.Tekst(nrPola);
    const bool sectionBox = nrPola != 0 && (nrPola == b.NameBox || nrPola == b.PurposeBox || nrPola == b.KRSBox);
    if (sectionBox && calc.Kwota(b.AmountBox) < kEps && !text.isEmpty()) {
        const QString recommended = OPPSettings().RecommendedOPPKRS;
        // An empty KRS box must not count as the recommended one when none is set.
        if (recommended.isEmpty() || calc.Tekst(b.KRSBox) != recommended) {
            if (nrPola == b.KRSBox)
                calc.Info0(QStringLiteral("Numer KRS będzie widoczny na formularzu gdy wystąpi kwota 1% podatku."));
            else if (nrPola == b.PurposeBox)
                calc.Info0(QStringLiteral("Cel szczegółowy OPP będzie widoczny na formularzu gdy wystąpi kwota 1% podatku."));
            text.clear();
        }
    }
    calc.WynikTekst(text);
}

// The box 0 branch must stay first: after it nrPola is non-zero, so a member left at 0 never
// matches and the rules of absent boxes do not run. That branch only cuts an amount that was
// itself the sender.
void CheckOPPFields(IOPPCalc& calc, int nrPola, int sender, const TOPPBoxes& b, const TOPPPools& pools)
{
    if (nrPola == 0) {
        if (sender == b.AmountBox && sender != 0)
            calc.SetKwota(b.AmountBox, TruncTo10Grosz(calc.Kwota(b.AmountBox)));
    } else if (nrPola == b.NameBox) {
        checkName(calc, sender, b, pools);
    } else if (nrPola == b.KRSBox) {
        checkKRS(calc, sender, b, pools);
    } else if (nrPola == b.AmountBox) {
        checkAmount(calc, b);
    } else if (nrPola == b.ConsentBox) {
        if (calc.Tak(b.ConsentBox, 1)) {
            const Currency amount = calc.Kwota(b.AmountBox);
            if (amount >= kTenGrosz && isEmptyText(calc, b.KRSBox)) {
                calc.Blad0(QStringLiteral("Zaznaczono poz.") + calc.NrPolaTx(b.ConsentBox)
                           + QStringLiteral(" lecz nie wpisano numeru KRS Organizacji Pożytku Publicznego."));
            }
            if (amount < kTenGrosz) {
                calc.Blad0(QStringLiteral("Zaznaczono poz.") + calc.NrPolaTx(b.ConsentBox)
                           + QStringLiteral(" lecz nie wpisano kwoty 1% podatku."));
            }
        }
    } else if (nrPola == b.PurposeBox) {
        if (!isEmptyText(calc, b.PurposeBox) && isEmptyText(calc, b.KRSBox)) {
            calc.Blad0(QStringLiteral("Wpisano cel szczegółowy w poz.") + calc.NrPolaTx(b.PurposeBox)
                       + QStringLiteral(" lecz nie wpisano numeru KRS Organizacji Pożytku Publicznego."));
        }
    } else if (nrPola == b.LimitBox) {
        if (calc.Kwota(b.LimitBox) > kEps && isEmptyText(calc, b.KRSBox)) {
            calc.Blad0(QStringLiteral("Wypełniono poz.") + calc.NrPolaTx(b.AmountBox) + QStringLiteral("a. ")
                       + QStringLiteral("Należy wypełnić także pole na numer KRS Organizacji Pożytku Publicznego."));
        }
    }
}

// The target has to be calculated before the four source boxes, because each source is blanked on
// its own turn. Street "Polna 1" and telephone "123" alone give "adres: Polna 1, tel. 123".
void OPPAddressText(IOPPCalc& calc, int nrPola, int targetBox, int firstBox)
{
    if (nrPola == targetBox) {
        QString text;
        const QString street = calc.Tekst(firstBox);
        if (!street.isEmpty())
            text = QStringLiteral("adres: ") + street;
        const struct { int offset; const char* prefix; } parts[] = {{1, "tel. "}, {2, "fax: "}, {3, "e-mail: "}};
        for (const auto& p : parts) {
            const QString value = calc.Tekst(firstBox + p.offset);
            if (value.isEmpty())
                continue;
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += QLatin1String(p.prefix) + value;
        }
        // With all four sources blank the target is left alone, so a pass after the blanking does
        // not wipe the joined text.
        if (!text.isEmpty())
            calc.SetTekst(targetBox, text);
    } else if (nrPola >= firstBox && nrPola <= firstBox + 3) {
        calc.WynikTekst(QString());
    }
}

void PytanieOPP(IOPPPrompts& prompts)
{
    const QString text = QStringLiteral("Pamiętaj, że masz prawo wskazać Organizację, której Urząd Skarbowy przekaże 1% podatku należnego!")
        + QStringLiteral("\n\n") + QStringLiteral("Czy chcesz zobaczyć w internecie stronę o ORGANIZACJACH POŻYTKU PUBLICZNEGO?");
    if (prompts.AskYesNo(QStringLiteral("UWAGA!"), text))
        prompts.OpenWebPage(QString::fromLatin1(kOPPWebPage));
}

void InfoCelSzczegolowyProc(IOPPPrompts& prompts)
{
    const QString note = OPPSettings().OPPPurposeNote;
    if (!note.isEmpty())
        prompts.ShowInformation(QStringLiteral("Informacja!"), note);
}

} // namespace orv
