// The format routine of the payment order: the texts as the bank's form
// prints them, over lines of 27 characters with overflow boxes printed
// over them. The copies on a sheet show the first order's texts.
#include "annexes/payment/uspw_2.h"
#include "annexes/payment/uspwrules.h"

namespace orv {

using namespace uspw;

namespace {

// A copy (101-136, 201-236, 301-336) formats as the box of the first order.
int polePierwszegoOdcinka(int n) {
    if (n > 100 && n < 400 && n % 100 >= 1 && n % 100 <= 36)
        return n % 100;
    return n;
}

QString bez(QString s, std::initializer_list<QChar> znaki) {
    for (QChar c : znaki)
        s.remove(c);
    return s;
}

bool gotowka(TPITFormulCalc& pf) { return pf.GetTekst(900) == QStringLiteral("2"); }

QString slownie(TPITFormulCalc& pf) {
    auto* u = dynamic_cast<TPolaformulUSPW_2*>(&pf);
    return KwotaSlownieUSP(pf.GetKwota(5), u ? u->typKwotySlownie : 0);
}

// Box 6 in transfer mode: the payer's account digits; a text with letters
// is the amount in words left from a cash payment.
QString kontoZobowiazanego(TPITFormulCalc& pf) {
    const QString t = pf.GetTekst(6);
    for (QChar c : t)
        if (c.isLetter() || c == u'*')
            return {};
    return Digits(t);
}

bool slowaWPolu6(TPITFormulCalc& pf, const QString& slowa) {
    return slowa.size() < kLinia && pf.GetTekst(26).isEmpty();
}

} // namespace

void FormatowanieUSPW_2(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int n = polePierwszegoOdcinka(nrPola);
    switch (n) {
    case 0:
        if (auto* u = dynamic_cast<TPolaformulUSPW_2*>(&pf))
            u->ReadSettings();
        break;
    case 1:
    case 2:
    case 7:
    case 8: {
        const int pierwsza = n <= 2 ? 1 : 7;
        const TDwieLinie l = NaDwieLinie(pf.GetTekst(pierwsza), pf.GetTekst(pierwsza + 1));
        pf.SetWynikTekst(n == pierwsza ? l.pierwsza : l.druga);
        break;
    }
    case 21:
    case 22:
    case 27:
    case 28: {
        const int pierwsza = n <= 22 ? 1 : 7;
        const TDwieLinie l = NadmiarDwochLinii(pf.GetTekst(pierwsza), pf.GetTekst(pierwsza + 1));
        pf.SetWynikTekst(n == pierwsza + 20 ? l.pierwsza : l.druga);
        break;
    }
    case 3:
    case 23: {
        const QString d = Digits(pf.GetTekst(3));
        if (n == 3)
            pf.SetWynikTekst(d.size() <= 34 ? d : d.left(10));
        else
            pf.SetWynikTekst(d.size() <= 34 ? QString() : d.mid(10));
        break;
    }
    case 5: pf.SetWynikTekst(bez(pf.VisibleText(QStringLiteral("5")), {u' ', QChar(0x00A0)})); break;
    case 6:
    case 26:
    case 36: {
        if (gotowka(pf)) {
            const QString s = slownie(pf);
            const bool tutaj = slowaWPolu6(pf, s);
            pf.SetWynikTekst(n == 6 ? (tutaj ? s : QString()) : n == 26 ? (tutaj ? QString() : s) : QString());
        } else {
            const QString d = kontoZobowiazanego(pf);
            if (n == 6)
                pf.SetWynikTekst(d.size() <= 26 ? d : d.left(10));
            else if (n == 36)
                pf.SetWynikTekst(d.size() <= 26 ? QString() : d.mid(10));
            else
                pf.SetWynikTekst(QString());
        }
        break;
    }
    case 9: pf.SetWynikTekst(bez(pf.GetTekst(9), {u' ', u'-', u'.', u'/'})); break;
    case 10:
    case 11:
    case 12:
    case 14:
    case 15: pf.SetWynikTekst(pf.VisibleText(QString::number(n)).toUpper()); break;
    case 13:
    case 33: {
        const QString t = pf.GetTekst(13).toUpper();
        const bool krotki = t.size() <= 20;
        pf.SetWynikTekst(n == 13 ? (krotki ? t : QString()) : (krotki ? QString() : t));
        break;
    }
    case 16: pf.SetWynikTekst(Digits(pf.GetTekst(16))); break;
    default: break;
    }
}

} // namespace orv
