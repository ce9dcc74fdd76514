/*
 * Prepares the texts of a payment order to a tax office and checks its period box. For the
 * account, OfficeAccountFor tidies the directory entry and hands it to WithSubaccount, which asks
 * SubaccountCode for the symbol's code and puts the check digits in front. NaDwieLinie and
 * NadmiarDwochLinii take the same pair of texts and divide the cases: one fills the two lines when
 * the texts fit, the other the overflow boxes when they do not. Nothing to print comes back as
 * empty strings, while an empty string from CheckPeriod means no objection.
 */
#include "annexes/payment/uspwrules.h"

#include "formmodel/rules/amountwords.h"
#include "formmodel/rules/identifiers.h"

#include <array>

namespace orv::uspw {

namespace {

struct Grupa {
    std::initializer_list<const char*> symbole;
    const char* nrb;
    const char* stary;
};

// Symbols are upper-case and at most three characters long, because SubaccountCode compares them
// with such a key. No symbol stands in two groups, so the order of the groups does not matter.
const std::array<Grupa, 4>& grupy() {
    static const std::array<Grupa, 4> g{{
        {{"CIT"}, "1000000", "-1"},
        {{"VAT", "GL", "POG", "VAI"}, "2000000", "-2"},
        {{"PIT", "PPL", "PPD", "PPE", "PPW"}, "3000000", "-3"},
        {{"PCC", "KP", "SD", "DJB", "GK", "GKP", "NBP", "OPR", "PT", "WZP", "WZS", "WZD", "ZPZ", "POZ"},
         "7000000", "-7"},
    }};
    return g;
}

// A number of at most two digits, -1 otherwise.
int liczba(const QString& s) {
    if (s.isEmpty() || s.size() > 2)
        return -1;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

bool wZakresie(const QString& s, int od, int doo) {
    const int v = liczba(s);
    return v >= od && v <= doo;
}

// Expects m from 1 to 12. February gets 29 days in every year, since the year is not passed in.
int dniMiesiaca(int m) {
    if (m == 2)
        return 29;
    return m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31;
}

void dodaj(QString& t, const QString& s) {
    if (s.isEmpty())
        return;
    if (!t.isEmpty())
        t += u' ';
    t += s;
}

QString domILokal(const TDaneWplacajacego& d) {
    return d.nrLokalu.isEmpty() ? d.nrDomu : d.nrDomu + u'/' + d.nrLokalu;
}

} // namespace

QString Digits(const QString& text) {
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

// Only the first three characters count, in either case: "vat-7" gives the key "VAT" and so
// "2000000" or "-2".
QString SubaccountCode(const QString& symbol, bool nrb) {
    const QString klucz = symbol.left(3).toUpper();
    for (const Grupa& g : grupy())
        for (const char* s : g.symbole)
            if (klucz == QLatin1String(s))
                return QLatin1String(nrb ? g.nrb : g.stary);
    return {};
}

QString WithSubaccount(const QString& account, const QString& symbol, bool nrb) {
    const QString kod = SubaccountCode(symbol, nrb);
    if (kod.isEmpty())
        return account;
    if (!nrb)
        return account + kod;
    // The check digits are computed over base and code together, then put in front: 2 + 17 + 7
    // makes the 26 digits of an NRB.
    return AccountCheckDigits(account + kod) + account + kod;
}

QString OfficeAccountFor(const QString& directoryAccount, const QString& symbol) {
    if (directoryAccount.trimmed().isEmpty())
        return {};
    // Only the answer kAccountNotAccount means old style. Such an entry keeps its punctuation,
    // while an NRB is reduced to digits below.
    const bool nrb = CheckBankAccount(directoryAccount) != kAccountNotAccount;
    if (!nrb)
        return WithSubaccount(directoryAccount, symbol, false);
    QString cyfry = Digits(directoryAccount);
    // A whole NRB already carries check digits and a sub-account: its
    // bank and base part is completed again for this symbol.
    if (cyfry.size() == 26 && !SubaccountCode(symbol, true).isEmpty())
        cyfry = cyfry.mid(2, 17);
    // With no code for the symbol, a 26-digit NRB skips the cut above and comes back whole. Any
    // other length than 17 is also returned as bare digits.
    return cyfry.size() == 17 ? WithSubaccount(cyfry, symbol, true) : cyfry;
}

// Read by position: two digits of the year, the type letter, then two-digit numbers from index 3.
// The first failed test gives the message, so later tests rely on the length already checked.
// "12K03" passes, "12K05" is outside 1-4, and "12K3" is told to use two digits.
QString CheckPeriod(const QString& okres) {
    const qsizetype n = okres.size();
    if (n == 0)
        return {};
    if (n == 1)
        return QStringLiteral("W poz.11 należy wpisać rok w formacie dwucyfrowym.");
    if (liczba(okres.left(2)) < 0)
        return QStringLiteral("W poz. 11 wpisano błędny rok.");
    if (n < 3)
        return QStringLiteral("W poz.11 nie wpisano typu okresu.");
    const QChar typ = okres.at(2).toUpper();
    const QString nr = okres.mid(3, 2);
    switch (typ.unicode()) {
    case u'R':
        return n > 3 ? QStringLiteral("W poz.11 dla roku \"R\" nie wpisuje się dodatkowych cyfr.") : QString();
    case u'P': return n == 3 ? QStringLiteral("W poz.11 nie wpisano oznaczenia półrocza.") : QString();
    case u'K':
        if (n == 3)
            return QStringLiteral("W poz.11 nie wpisano numeru kwartału.");
        if (n == 4)
            return QStringLiteral("Numer kwartału należy wpisać jako dwucyfrowy.");
        if (n == 5)
            return wZakresie(nr, 1, 4) ? QString() : QStringLiteral("W poz.11 wpisano zły numer kwartału.");
        return QStringLiteral("W poz.11 wpisano zbyt dużo cyfr.");
    case u'M':
        if (n == 3)
            return QStringLiteral("W poz.11 nie wpisano numeru miesiąca.");
        if (n == 4)
            return QStringLiteral("Numer miesiąca należy wpisać jako dwucyfrowy.");
        if (n == 5)
            return wZakresie(nr, 1, 12) ? QString() : QStringLiteral("W poz.11 wpisano zły numer miesiąca.");
        return QStringLiteral("Wpisano zbyt dużo cyfr.");
    case u'D':
        if (n <= 6)
            return QStringLiteral("W poz.11 nie wpisano właściwie numeru dekady i miesiąca.");
        if (!wZakresie(nr, 1, 3))
            return QStringLiteral("W poz. 11 wpisano zły numer dekady.");
        return wZakresie(okres.mid(5, 2), 1, 12) ? QString() : QStringLiteral("W poz. 11 wpisano zły numer miesiąca.");
    case u'J': {
        if (n <= 6)
            return QStringLiteral("W poz.11 nie wpisano właściwie numeru dnia i miesiąca.");
        const int m = liczba(okres.mid(5, 2));
        // An unreadable month allows 31 days for now, so the day is judged first and the month
        // gets its own message afterwards. "12J3002" has m = 2 and maks = 29, so its day is
        // refused.
        const int maks = m >= 1 && m <= 12 ? dniMiesiaca(m) : 31;
        if (!wZakresie(nr, 1, maks))
            return QStringLiteral("W poz. 11 wpisano zły numer dnia.");
        return m >= 1 && m <= 12 ? QString() : QStringLiteral("W poz. 11 wpisano zły numer miesiąca.");
    }
    default:
        return QStringLiteral("W poz.11 wpisano zły znak typu okresu. Dopuszczalne znaki to: R-rok, P-półrocze, "
                              "K-kwartał, M-miesiąc, D-dekada, J-dzień.");
    }
}

QString KwotaSlownieUSP(Currency amount, int typ) {
    const Currency grosze = amount.rounded(Round::HalfAwayFromZero, -2);
    // raw() counts ten-thousandths: 123.45 has raw 1234500, which gives 12345 grosze, zl 123 and
    // gr 45. Without the rounding before it, this division would simply cut off the third decimal.
    const int64_t wszystkieGrosze = grosze.raw() / 100;
    const int64_t zl = wszystkieGrosze / 100;
    const int gr = int(std::abs(wszystkieGrosze % 100));
    const QString grTx = QStringLiteral("%1").arg(gr, 2, 10, QChar(u'0'));
    if (typ == 1)
        return AmountInWords(0, QString(), QString(), static_cast<long double>(zl)).trimmed() + grTx +
               QStringLiteral("/100");
    static const char16_t* const sylaby[] = {u"zer", u"jed", u"dwa", u"trz", u"czt",
                                             u"pię", u"sze", u"sie", u"osi", u"dzi"};
    const QString tekst = QString::number(zl) + u',' + grTx;
    QStringList czesci;
    // Goes digit by digit: "120,05" gives jed*dwa*zer*zł*zer*pię, and the closing *gr is added
    // after the loop. A minus sign passes through unchanged.
    for (QChar c : tekst) {
        if (c >= u'0' && c <= u'9')
            czesci << QString::fromUtf16(sylaby[c.unicode() - u'0']);
        else if (c == u',')
            czesci << QStringLiteral("zł");
        else
            czesci << QString(c);
    }
    return czesci.join(u'*') + (czesci.contains(QStringLiteral("zł")) ? QStringLiteral("*gr") : QStringLiteral("*zł"));
}

QString NazwaIAdres(const TDaneWplacajacego& d) {
    QString t;
    dodaj(t, d.nazwisko);
    dodaj(t, d.imie);
    if (d.kraj.trimmed().toUpper() != QStringLiteral("POLSKA"))
        dodaj(t, d.kraj);
    // When the post office has another name than the place, the place goes first, followed by the
    // house number if there is no street. Otherwise one name follows the postal code.
    if (!d.poczta.isEmpty() && d.poczta.toUpper() != d.miejscowosc.toUpper()) {
        dodaj(t, d.miejscowosc);
        if (d.ulica.isEmpty())
            dodaj(t, domILokal(d));
        dodaj(t, d.kod);
        dodaj(t, d.poczta);
    } else {
        dodaj(t, d.kod);
        dodaj(t, d.miejscowosc.isEmpty() ? d.poczta : d.miejscowosc);
    }
    if (!d.ulica.isEmpty()) {
        dodaj(t, d.ulica);
        dodaj(t, domILokal(d));
    }
    // A text made up of separators alone, such as a bare "-", counts as empty. The test strips a
    // copy, so the returned text keeps its separators.
    QString reszta = t;
    for (QChar c : {u' ', u'-', u'.', u'/'})
        reszta.remove(c);
    return reszta.isEmpty() ? QString() : t;
}

TDwieLinie NaDwieLinie(const QString& pierwsza, const QString& druga) {
    if (!druga.isEmpty()) {
        if (pierwsza.size() <= kLinia && druga.size() <= kLinia)
            return {pierwsza, druga};
        return {};
    }
    QString t = pierwsza;
    // The pair must go first, or a Windows line end would become two blanks and lengthen the text.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    t = t.toUpper();
    if (t.size() <= kLinia)
        return {t, QString()};
    if (t.size() >= 2 * kLinia + 1)
        return {};
    // The blank at the break is dropped: 40 characters with the last usable blank at index 20 give
    // lines of 20 and 19. In 54 characters a blank at 25 would leave 28 for the second line, so
    // the text is cut at 27 and 27 instead.
    const qsizetype odstep = t.lastIndexOf(u' ', kLinia - 1);
    if (odstep > 0 && t.size() - odstep - 1 <= kLinia)
        return {t.left(odstep), t.mid(odstep + 1)};
    return {t.left(kLinia), t.mid(kLinia)};
}

TDwieLinie NadmiarDwochLinii(const QString& pierwsza, const QString& druga) {
    if (!druga.isEmpty()) {
        if (pierwsza.size() > kLinia || druga.size() > kLinia)
            return {pierwsza, druga};
        return {};
    }
    QString t = pierwsza;
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    if (t.size() < 2 * kLinia + 1)
        return {};
    const qsizetype pol = t.size() / 2;
    // The break may lie up to ten characters past the middle: for 60 characters the search runs
    // back from index 40. If it finds no blank, the next search takes the first one further on,
    // and a text without blanks is cut in the middle.
    qsizetype odstep = t.lastIndexOf(u' ', pol + 10);
    if (odstep < 0)
        odstep = t.indexOf(u' ', 10);
    if (odstep < 0)
        return {t.left(pol), t.mid(pol)};
    return {t.left(odstep), t.mid(odstep + 1)};
}

} // namespace orv::uspw
