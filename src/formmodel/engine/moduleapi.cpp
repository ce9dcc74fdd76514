// The vocabulary of the form modules: results, messages, sums, check boxes,
// amount texts, rounding and choices among boxes.
#include "formmodel/engine/calcmanager.h"
#include "formmodel/engine/calctaxscale.h"
#include "foundation/dates/daynumber.h"
#include "foundation/text/formatsettings.h"
#include "foundation/money/rounding.h"

#include <algorithm>
#include <cmath>

namespace orv {

// Helpers that a form's calculation rules call while CalcField works on a box: they read other
// boxes, store the current result, report errors and convert amounts. The result setters share one
// flag, RObject.bylZapisWyniku, raised after storing. Messages go to ActualFieldErr, or to the
// document's list when it is null, and SetNumerPolaOstBledu can then move the last one, so it must
// follow the message. Rounding uses the settings CalcField copies from the current box into
// RObject. The checks on choices rest on countFilled, for which any non-empty text counts.
bool TPITFormulCalc::GetPuste(uint16_t n) {
    QString t = GetTekst(n);
    qsizetype i = 0;
    // Just the plain space is skipped, so a tab counts as content; an empty text gives true.
    while (i < t.size() && t[i] == u' ')
        ++i;
    return i == t.size();
}

// buf needs room for max + 1 characters, as the terminator follows up to max copied ones. A
// negative max must be turned away, since left() would then return the whole text.
void TPITFormulCalc::GetTekstBuf(int n, QChar* buf, int max) {
    if (!buf || max < 0)
        return;
    const QString t = GetTekst(n).left(max);
    std::copy(t.begin(), t.end(), buf);
    buf[t.size()] = QChar();
}

long double TPITFormulCalc::OblPodDoch(Currency kwota, uint16_t rok) {
    int status = 0;
    const long double tax = CalcTaxScaleLookup(kwota, rok, status);
    // The status travels beside the tax, and the next call overwrites it, so a rule has to read it
    // before asking again.
    ResultOblPodDoch = status;
    return tax;
}

// Zero stands for "no such part": an empty, non-finite or invalid date gives it, and so does an
// index outside 1 to 3.
uint16_t TPITFormulCalc::datePart(double d, int index) {
    if (d == 0 || !std::isfinite(d))
        return 0;
    const QDate date = dateFromDayNumber(d);
    if (!date.isValid())
        return 0;
    switch (index) {
    case 1: return uint16_t(date.year());
    case 2: return uint16_t(date.month());
    case 3: return uint16_t(date.day());
    default: return 0;
    }
}

// --- results --------------------------------------------------------------------

void TPITFormulCalc::SetWynikKwota(Currency v) {
    // CalcField clears this flag before running a rule, also when one rule has another box
    // calculated, so a setting does not carry over from box to box.
    SetCurrResult(WszystkieKwotyNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikKwotaNZ(Currency v) {
    // Passes true whatever WszystkieKwotyNZ holds, so a single result can ask for this without
    // changing the flag for later ones.
    SetCurrResult(true, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikProcent(long double v) {
    SetFloatResult(WszystkieKwotyNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikProcentNZ(long double v) {
    SetFloatResult(true, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikNumer(int v) {
    SetNumberResult(WszystkieNumeryNZ, v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikData(double v) {
    SetDateResult(v);
    RObject.bylZapisWyniku = true;
}

void TPITFormulCalc::SetWynikTekst(const QString& v) {
    SetTextResult(v);
    RObject.bylZapisWyniku = true;
}

// --- messages ---------------------------------------------------------------------

void TPITFormulCalc::SetBlad(int index, const QString& tx) {
    static constexpr TFormulError kinds[] = {fe_UserTextError1, fe_UserTextError2, fe_UserTextError3,
                                             fe_UserTextError0};
    // Guards the table lookup. The order is shifted: index 0 picks fe_UserTextError1 and index 3
    // picks fe_UserTextError0.
    if (index < 0 || index > 3)
        return;
    const TFormulError kind = kinds[index];
    if (ActualFieldErr) {
        SetErr(ActualFieldErr, tx, kind);
        return;
    }
    // Reached in the whole-form step, where CalcField sets ActualFieldErr to null before calling
    // the module. Text and kind are kept for SetNumerPolaOstBledu.
    if (FFormulData)
        FFormulData->Err.Add(tx, kind, kCalcSenderId);
    LastErrTx = tx;
    LastErr = kind;
}

void TPITFormulCalc::SetNumerPolaOstBledu(int n) {
    // Only an entry that was really added may be taken back. A message of the
    // whole-form step moves out of the document's list, or it would stand twice.
    if (ActualFieldErr && ActualFieldErr == ActualField && (OnlyTestErrors() || !FCalcManager) &&
        ActualFieldErr->ExtErrors.Count() > 0)
        ActualFieldErr->ExtErrors.DeleteLastErr();
    else if (!ActualFieldErr && FFormulData && FFormulData->Err.Count() > 0)
        FFormulData->Err.DeleteLastErr();
    // With n of zero or less, or when no box is found, the message goes to the document's list
    // instead of being lost.
    if (TFormulField* target = n > 0 ? GetDajPole(n) : nullptr)
        SetErr(target, LastErrTx, LastErr);
    else if (FFormulData)
        FFormulData->Err.Add(LastErrTx, LastErr, kCalcSenderId);
}

// Gives 1 just when the current box is being tested rather than overwritten, or there is no
// manager, and its error is fe_ValueNoComp. BladSys relies on this to know that ActualFieldErr is
// not null.
int TPITFormulCalc::NrBladSys() const {
    return ActualFieldErr && (OnlyTestErrors() || !FCalcManager) && ActualFieldErr->Error() == fe_ValueNoComp ? 1 : 0;
}

QString TPITFormulCalc::BladSys() const { return NrBladSys() ? ActualFieldErr->ErrorText() : QString(); }

void TPITFormulCalc::SetBladSys(const QString& tx) {
    if (ActualFieldErr && (OnlyTestErrors() || !FCalcManager))
        markNoComp(ActualFieldErr, tx, ActualFieldErr);
}

// --- sums and check boxes -------------------------------------------------------------

Currency TPITFormulCalc::Suma(std::initializer_list<int> boxes) {
    // A box listed twice is added twice.
    Currency sum;
    for (int n : boxes)
        sum += GetKwota(n);
    return sum;
}

Currency TPITFormulCalc::SumaEx(const QString& alias, std::initializer_list<int> boxes) {
    Currency sum;
    for (int n : boxes)
        sum += GetKwotaEx(alias, n);
    return sum;
}

// Joins the texts in list order with nothing between them: "12" and "3" give "123".
QString TPITFormulCalc::SumaTx(std::initializer_list<int> boxes) {
    QString s;
    for (int n : boxes)
        s += GetTekst(n);
    return s;
}

QString TPITFormulCalc::SumaTxEx(const QString& alias, std::initializer_list<int> boxes) {
    QString s;
    for (int n : boxes)
        s += GetTekstEx(alias, n);
    return s;
}

// Text made of spaces counts as filled here, unlike in GetPuste, and a repeated number counts each
// time.
int TPITFormulCalc::countFilled(std::initializer_list<uint16_t> boxes) {
    int filled = 0;
    for (uint16_t n : boxes)
        if (!GetTekst(n).isEmpty())
            ++filled;
    return filled;
}

int TPITFormulCalc::IleWypelnionych(std::initializer_list<uint16_t> boxes) { return countFilled(boxes); }

// Lets a rule have the boxes it depends on calculated first. Passing false makes CalcField leave
// boxes already calculated, and it also leaves those in progress, which stops two boxes that need
// each other from recursing endlessly.
void TPITFormulCalc::ObliczajPola(std::initializer_list<int> boxes) {
    for (int n : boxes)
        if (TFormulField* f = GetDajPole(n))
            CalcField(f, false);
}

void TPITFormulCalc::ObliczajPolaEx(const QString& alias, std::initializer_list<int> boxes, bool reset,
                                    bool refresh) {
    // For the form's own boxes reset and refresh have no effect.
    if (alias.isEmpty()) {
        ObliczajPola(boxes);
        return;
    }
    auto* c = dynamic_cast<TPITFormulCalc*>(GetCalcByAlias(alias));
    if (!c)
        return;
    if (refresh) {
        // Raised around the refresh just as StartCalculate does, so the module's handler sees a
        // first refresh, and lowered before the boxes are calculated.
        c->FirstRefreshModuleVars = true;
        c->RefreshModuleVars();
        c->FirstRefreshModuleVars = false;
    }
    for (int n : boxes)
        if (TFormulField* f = c->GetDajPole(n))
            c->CalcField(f, reset);
}

bool TPITFormulCalc::Tak(int n, std::initializer_list<uint8_t> numbers) {
    // The box's marks looked up one by one: what Tak_ finds against a set
    // made of the numbers, without making one (asked on nearly every box).
    TFormulField* f = readField(n);
    if (!f)
        return false;
    const TBits held = f->AsBits();
    return std::any_of(numbers.begin(), numbers.end(), [&](uint8_t b) { return held.test(b); });
}

bool TPITFormulCalc::Tak_(int n, const TBits& bits) { return YesNo(n, bits); }

bool TPITFormulCalc::TakEx(const QString& alias, int n, const TBits& bits) {
    // Box 0 asks about the form itself: whether the alias leads to a calculator that has a
    // document. The marks are not looked at.
    if (n == 0) {
        TCustomFormulCalc* c = extCalc(alias);
        return c && c->FormulData();
    }
    return YesNoExt(alias, n, bits);
}

// --- amounts, dates, rounding ------------------------------------------------------------

QString TPITFormulCalc::KwotaNaTekst(Currency c) const {
    // Equal separators would make the amount unreadable, so thousands are then set apart by a
    // space.
    const QChar th = ThSeparator == DecSeparator ? QChar(u' ') : ThSeparator;
    QString t = currToStrFixed(c, 2, DecSeparator);
    const qsizetype digitsStart = t.startsWith(u'-') ? 1 : 0;
    // Works leftwards from the decimal separator: 1234567,89 gets a separator at 4, then at 1,
    // giving 1 234 567,89. The strict comparison keeps one from landing right after the minus in
    // -123,00.
    for (qsizetype at = t.indexOf(DecSeparator) - 3; at > digitsStart; at -= 3)
        t.insert(at, th);
    return t;
}

Currency TPITFormulCalc::TekstNaKwote(const QString& tx, int& code) const {
    if (tx.isEmpty())
        return Currency();
    QString t = tx;
    // Drops the "no small change" ending, so "100,-" becomes "100"; the next branch does the same
    // for the configured decimal sign.
    qsizetype at = t.indexOf(QLatin1String(",-"));
    if (at >= 0) {
        t.remove(at, 2);
    } else if ((at = t.indexOf(QString(RObject.ZnakDziesietny) + u'-')) >= 0) {
        t.remove(at, 2);
    }
    at = t.indexOf(u',');
    if (at >= 0)
        t[at] = u'.';
    while (t.startsWith(u' '))
        t.remove(0, 1);
    if (t.endsWith(u' ') || t.endsWith(u'%'))
        t.chop(1);
    if (!RObject.ZnakTysiecy.isNull())
        t.remove(RObject.ZnakTysiecy);
    // Code is 0, or the 1-based position of the first character that is no part of a number.
    bool ok = false;
    const double x = t.toDouble(&ok);
    // Amounts are held as 64-bit integers in ten-thousandths, so 9.2e14 becomes 9.2e18, just under
    // the integer limit. Larger values are refused before the conversion can overflow.
    if (!ok || !std::isfinite(x) || std::fabs(x) > 9.2e14) {
        qsizetype bad = 0;
        while (bad < t.size() && (t[bad].isDigit() || t[bad] == u'.' || t[bad] == u'-' || t[bad] == u'+'))
            ++bad;
        // The position refers to the text as cleaned above, not as typed: " 12x" becomes "12x" and
        // gives 3.
        code = int(bad) + 1;
        return Currency();
    }
    code = 0;
    return Currency::fromRaw(int64_t(std::llround(x * 10000.0)));
}

QString TPITFormulCalc::BiezacaData() const { return DataNaTekst(dayNumberFromDateTime(QDateTime::currentDateTime())); }

QString TPITFormulCalc::DataNaTekst(double data) const {
    QString format = FormatDatyFormul;
    // Qt reads "MM" as the month and "mm" as minutes, so yyyy-mm-dd has to become yyyy-MM-dd.
    format.replace(QLatin1String("mm"), QLatin1String("MM"));
    return dateFromDayNumber(data).toString(format);
}

long double TPITFormulCalc::Zaokraglij(long double x) const {
    return Zaokraglij(x, RObject.ZaokraglenieKwot, RObject.DokladnoscKwot, RObject.ObcinanieGroszy);
}

long double TPITFormulCalc::Zaokraglij(long double x, long double zaokr, int dokl, bool obcinanieGr) {
    // Clamping comes before the narrowing cast, which would otherwise wrap: 300 would turn into 44
    // and -1 into 255.
    const int e = OrderOfMagnitude(uint8_t(std::clamp(dokl, 0, 255)), double(zaokr));
    return obcinanieGr ? RoundTrunc(e, x) : RoundHalf(e, x);
}

// --- choices among boxes ------------------------------------------------------------------

bool TPITFormulCalc::SprMozliwosciSkr(std::initializer_list<uint16_t> boxes, uint8_t max, const QString& caption) {
    const int filled = countFilled(boxes);
    const int all = int(boxes.size());
    QString message;
    if (filled == 0)
        message = QStringLiteral("Nie skreślono: ");
    else if (filled == all)
        message = QStringLiteral("Skreślono wszystkie możliwości: ");
    else if (filled > max)
        message = QStringLiteral("Skreślono za dużo możliwości: ");
    else
        return false;
    Blad0(message + caption + QStringLiteral(" ."));
    return true;
}

// The same test as SprMozliwosciSkr, worded for boxes that are chosen rather than struck out.
bool TPITFormulCalc::SprWybory(std::initializer_list<uint16_t> boxes, uint8_t max, const QString& caption) {
    const int filled = countFilled(boxes);
    const int all = int(boxes.size());
    QString message;
    if (filled == 0)
        message = QStringLiteral("Nie wybrano żadnej możliwości: ");
    else if (filled == all)
        message = QStringLiteral("Wybrano wszystkie możliwości: ");
    else if (filled > max)
        message = QStringLiteral("Wybrano za dużo możliwości: ");
    else
        return false;
    Blad0(message + caption + QStringLiteral(" ."));
    return true;
}

void TPITFormulCalc::WylaczPolaSkreslen(std::initializer_list<uint16_t> boxes, uint8_t count, TBits& offsets,
                                        int base) {
    // Acts on an exact match only. With boxes 10, 11, 12, base 10, count 1 and just 11 filled,
    // offsets 0 and 2 are added; marks already in the set stay.
    if (countFilled(boxes) != count)
        return;
    for (uint16_t n : boxes) {
        const int offset = int(n) - base;
        if (offset >= 0 && offset <= 255 && GetTekst(n).isEmpty())
            offsets.set(size_t(offset));
    }
}

void TPITFormulCalc::WypelnijTabPol(std::initializer_list<uint16_t> src, QVector<uint16_t>& dst,
                                    const TBits& excluded, int base) {
    // Only a base of 0 clears the table first; otherwise entries beyond those written keep their
    // old numbers.
    if (base == 0)
        dst.fill(0);
    qsizetype at = 0;
    for (uint16_t n : src) {
        const int offset = int(n) - base;
        // An offset outside 0 to 255 cannot be in the set, so such a box is copied.
        if (offset >= 0 && offset <= 255 && excluded.test(size_t(offset)))
            continue;
        // The table never grows: numbers that no longer fit are dropped.
        if (at < dst.size())
            dst[at++] = n;
    }
}

// Tells whether total n is to be worked out from its sub-fields. A total with all sub-fields empty
// is kept as typed, unless s, the box that set off the calculation, is one of them.
bool TPITFormulCalc::CzyPodpola_(int n, int s, std::initializer_list<int> subfields) {
    if (ZawszeObliczajPodpola() || GetTekst(n).isEmpty())
        return true;
    for (int sub : subfields)
        if (!GetTekst(sub).isEmpty())
            return true;
    for (int sub : subfields)
        if (sub == s) {
            // The last filled sub-field has just been emptied, so the total that came from it is
            // cleared too.
            SetTekst(n, QString());
            break;
        }
    return false;
}

} // namespace orv
