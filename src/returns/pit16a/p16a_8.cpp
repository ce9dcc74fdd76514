// PIT-16A: the checks of the identification, the year, the purpose and
// the foreign part of the deducted contribution; formatting of the NIP,
// the information routine, the links and the registration.
#include "returns/pit16a/p16a_8.h"

#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"
#include "formmodel/rules/usadr.h"
#include "foundation/dates/daynumber.h"

#include <QDate>

namespace orv {

const char kP16ASymbol[] = "P16A_8";

namespace {

QString nieWypelniono(int n) { return QStringLiteral("Nie wypełniono poz. ") + QString::number(n) + u'.'; }

} // namespace

// Checks one box per call. Reports of boxes left blank wait for pelne, while wrong content is
// reported on every pass, so a half-filled form is not flooded with messages.
void ObliczeniaP16A_8(uint16_t NrPola, uint16_t, TPITFormulCalc* PolaFormul) {
    if (!PolaFormul)
        return;
    TPITFormulCalc& pf = *PolaFormul;
    const int n = NrPola;
    const bool pelne = pf.SprawdzanieBledow();
    const bool pusty = pf.GetTekst(n).trimmed().isEmpty();
    switch (n) {
    case 1:
        if (!pusty && !IsValidNIP(pf.GetTekst(1)))
            pf.Blad1(QStringLiteral("W poz. ") + pf.NrPolaTx(1) + QStringLiteral(" wpisano błędny numer NIP."));
        if (pelne && pusty)
            pf.Blad0(nieWypelniono(1));
        break;
    case 4:
        // A blank box receives 1 January 2014 as a day number; a filled one must fall in 2014, so
        // a date in 2013 is reported.
        if (pusty)
            pf.SetWynikData(dayNumberFromDate(QDate(2014, 1, 1)));
        else if (pf.Data_Rok(4) != 2014)
            pf.Blad1(QStringLiteral("Wpisano nieprawidłowy rok. Formularz służy do rozliczenia 2014 roku."));
        break;
    case 5:
    case 7:
    case 8:
    case 9:
        if (pelne && pusty)
            pf.Blad0(nieWypelniono(n));
        break;
    case 6:
        if (pelne && !pf.Tak(6, {1, 2}))
            pf.Blad0(QStringLiteral("Nie zaznaczono kwadratu w poz. ") + QString::number(6) + u'.');
        break;
    case 34: {
        bool wpisano = false;
        Currency odliczone;
        // The odd boxes 11 to 33 are the twelve monthly deducted amounts. wpisano records whether
        // at least one of them is filled.
        for (int m = 11; m <= 33; m += 2) {
            wpisano = wpisano || !pf.GetPuste(uint16_t(m));
            odliczone += pf.GetKwota(m);
        }
        // With the whole column blank there is nothing to compare against, so an amount in box 34
        // passes. If the months add up to 300, an amount of 400 is reported.
        if (wpisano && Przekracza(pf.GetKwota(34), odliczone))
            pf.Blad0(QStringLiteral("Kwota z poz. ") + pf.NrPolaTx(34) +
                     QStringLiteral(" jest większa od kwot (-y) z kolumny \"Odliczona kwota składki\"."));
        break;
    }
    case 35:
        // The signature is made by hand, so here text is the error and a blank box is right.
        if (!pusty)
            pf.Blad1(QStringLiteral("W poz.") + pf.NrPolaTx(35) + QStringLiteral(" podatnik powinien złożyć własnoręczny podpis."));
        break;
    default: break;
    }
}

void FormatowanieP16A_8(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (polaFormul && nrPola == 1)
        polaFormul->SetWynikTekst(FormatNIPText(polaFormul->GetTekst(1), 0));
}

QVariant InfoProcOldP16A_8(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t NrPola) {
    static const TModuleInfo modul{kP16ASymbol, "P16a_8", "PIT16A",
                                   "PIT-16A(7)(od 2014) Deklaracja o wysokości składki na ubezpieczenie zdrowotne, "
                                   "zapłaconej i odliczonej od karty podatkowej w poszczególnych miesiącach roku "
                                   "podatkowego",
                                   "PIT-16A", 80};
    // The module's own answers come first because they need no document; the codes below read the
    // calculator and give an empty answer without one.
    const QVariant oModule = ModuleInfoAnswer(modul, Nr);
    if (!oModule.isNull())
        return oModule;
    if (!PolaFormul)
        return {};
    switch (Nr) {
    case kInfoDefCaption:
        return PolaFormul->TworzOpis(QStringLiteral("PIT-16A - ") + PolaFormul->GetTekst(7) + u' ' +
                                     PolaFormul->GetTekst(8));
    case kInfoCalcOrder: {
        static const QVector<TPITFormulCalc::TRange> tab = {{1, 36}};
        return PolaFormul->TworzTabKolejnosci(tab);
    }
    case kInfoTabOrder: {
        // Tab skips boxes 2 to 4 and the signature box 35, though the calculation order above
        // still covers them.
        static const QVector<TPITFormulCalc::TRange> tab = {{1, 1}, {5, 34}, {36, 36}};
        return PolaFormul->TworzTabKolejnosci(tab);
    }
    case kInfoSelectList:
        if (NrPola == 5) {
            const TTabWyboruDyn& urzedy = TaxOfficeTable();
            return PolaFormul->TworzTabWyboru0(urzedy.constData(), TaxOfficeTableCount());
        }
        return {};
    default: return {};
    }
}

void TPolaFormulPIT16A_8::CreateLinks() {
    // The links are built once; a second call would add them again.
    if (FieldLinkList.Count() > 0)
        return;
    // The prefix tells whether this document is itself the P16A_8 one ("1") or another ("2"), and
    // both link calls must use the same one.
    const QString prefix = CzyWlasnyAlias(QString::fromLatin1(kP16ASymbol)) ? QStringLiteral("1") : QStringLiteral("2");
    AddLinksEx({1}, false, {QStringLiteral("NIP_PESEL")}, prefix);
    AddLinks({4, 5, 7, 8, 9}, prefix);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

bool RegisterP16A_8() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaP16A_8;
    def.Formatowanie = FormatowanieP16A_8;
    def.InfoProcOld = InfoProcOldP16A_8;
    // The factory has to name this class, otherwise its CreateLinks override would not be used.
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPIT16A_8>;
    def.OdstepPrzedGroszami = true;
    return RegisterReturnModule(def);
}

} // namespace orv
