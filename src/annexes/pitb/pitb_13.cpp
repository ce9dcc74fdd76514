// PIT/B: its place in the set, the business and partnership sections, the
// totals of part D over the person's annexes, formatting and registration.
#include "annexes/pitb/pitb_13.h"

#include "formmodel/engine/taxidcheck.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/identifiers.h"
#include "formmodel/rules/idformat.h"

#include <span>

namespace orv {

// The alias other code uses to refer to this module; InfoProcOldPITB_13 hands it out through its
// module description.
const char kPITBSymbol[] = "PITB_13";

namespace {

// Bounds every walk over a person's annexes: the search for the own alias, the count in box 3, and
// the sum in razem, which adds annexes 2 to 5 to the first.
constexpr int kMaxPITB = 5;

bool obecny(TPITFormulCalc& pf, const QString& alias) {
    return pf.CzyJestAlias(alias) && pf.TakEx(alias, 0, TBits());
}

bool tekst(TPITFormulCalc& pf, std::initializer_list<int> boxes) {
    for (int b : boxes)
        if (!pf.GetPuste(b))
            return true;
    return false;
}

// The setter is chosen by whether a source box is filled, not by the value. With boxes 10 and 11
// both holding 100 the zero result still goes through SetWynikKwota; with both empty it goes
// through SetWynikKwotaNZ.
void wynik(TPITFormulCalc& pf, Currency v, std::initializer_list<int> boxes) {
    if (tekst(pf, boxes))
        pf.SetWynikKwota(v);
    else
        pf.SetWynikKwotaNZ(v);
}

QString nrTx(TPITFormulCalc& pf, int n) { return pf.NrPolaTx(n); }

// Empty boxes are passed over, since sekcje and brakDanych report what is missing. Box 1 is
// checked on the first annex only, because pitba is false on the later ones.
void identyfikatory(TPolaFormulPITb_13& pf, int n) {
    if (n == 1 && !pf.GetPuste(1) && pf.pitba)
        CheckTaxIdFieldWithMarks(&pf, 1, 0, pf.ToJestPITB ? QStringLiteral("podatnika") : QStringLiteral("małżonka"),
                                 false, 0, 0);
    if ((n == 21 || n == 32 || n == 43) && !pf.GetPuste(n) && !IsValidNIP(pf.GetTekst(n)))
        pf.Blad0(QStringLiteral("Identyfikator podatkowy NIP spółki w poz.") + nrTx(pf, n) +
                 QStringLiteral(" jest błędny."));
    if ((n == 22 || n == 33 || n == 44) && !pf.GetPuste(n) && !IsValidREGON(pf.GetTekst(n)))
        pf.Blad0(QStringLiteral("REGON spółki w poz.") + nrTx(pf, n) + QStringLiteral(" jest błędny."));
    if ((n == 8 || n == 14) && !pf.GetPuste(n) && !IsValidREGON(pf.GetTekst(n)))
        pf.Blad0(QStringLiteral("REGON w poz.") + nrTx(pf, n) + QStringLiteral(" jest błędny."));
}

// Complains about box n only when it is empty while the rest of its section is in use, so an
// untouched section raises nothing. With box 8 empty and 500 in box 10, a is 7 and the offset 1
// picks the REGON message.
void sekcje(TPolaFormulPITb_13& pf, int n) {
    if (!pf.SprawdzanieBledow() || !pf.GetPuste(n))
        return;
    if (n >= 7 && n <= 17) {
        const int a = n <= 12 ? 7 : 13;
        // The joined texts must be longer than one character, so a single stray character does not
        // make the section count as started.
        const bool wypelniona = !(pf.GetKwota(a + 3) + pf.GetKwota(a + 4)).isZero() ||
                                (pf.GetTekst(a) + pf.GetTekst(a + 1) + pf.GetTekst(a + 2)).size() > 1;
        static const char* const braki[] = {"nie wpisano rodzaju działalności.", "nie wpisano numeru REGON.",
                                            "nie wpisano miejsca prowadzenia działalności.",
                                            "nie wpisano kwoty przychodu.", "nie wpisano kwoty kosztów."};
        // The bound keeps box 12, offset 5, out of the table of five messages; that box is a
        // calculated result.
        if (wypelniona && n - a < 5)
            pf.Blad0(QStringLiteral("W poz.") + nrTx(pf, n) + u' ' + QString::fromUtf8(braki[n - a]));
    } else if (n >= 19 && n <= 51) {
        // The three partnerships take eleven boxes each, so an offset means the same in all of
        // them: box 33 gives 33 - 30 = 3, the REGON. Calculated boxes, such as offsets 6 and 8,
        // end in the default branch without a message.
        const int a = n <= 29 ? 19 : n <= 40 ? 30 : 41;
        const bool wypelniona = pf.GetProcent(a + 1) > 0 || !(pf.GetKwota(a + 5) + pf.GetKwota(a + 7)).isZero() ||
                                (pf.GetTekst(a) + pf.GetTekst(a + 2) + pf.GetTekst(a + 3) + pf.GetTekst(a + 4)).size() > 1;
        if (!wypelniona)
            return;
        QString brak;
        switch (n - a) {
        case 0: brak = QStringLiteral(" nie wpisano nazwy spółki."); break;
        case 1: brak = QStringLiteral(" nie wpisano procentu udziału w przychodach spółki."); break;
        case 2: brak = QStringLiteral(" nie wpisano numeru NIP."); break;
        case 3: brak = QStringLiteral(" nie wpisano numeru REGON."); break;
        case 4: brak = QStringLiteral(" nie wpisano miejsca prowadzenia działalności."); break;
        case 5: brak = QStringLiteral(" nie wpisano kwoty przychodu spółki."); break;
        case 7: brak = QStringLiteral(" nie wpisano kwoty kosztów spółki."); break;
        default: return;
        }
        pf.Blad0(QStringLiteral("W poz.") + nrTx(pf, n) + brak);
    }
}

// Needed only on an unattached annex, where nothing is carried over from a main return. A typed
// "0" counts as missing. The table is indexed by n - 1, so n must lie between 1 and 6.
void brakDanych(TPolaFormulPITb_13& pf, int n) {
    if (pf.CzyAliasy() || !pf.SprawdzanieBledow())
        return;
    if (!pf.GetPuste(n) && pf.GetTekst(n) != QStringLiteral("0"))
        return;
    static const char* const braki[] = {" nie wpisano numeru NIP.",  " nie wpisano roku.",
                                        " nie wpisano liczby załączników PIT/B.", " nie wpisano nazwiska.",
                                        " nie wpisano imienia.",     " nie wpisano daty urodzenia."};
    pf.Blad0(QStringLiteral("W poz.") + nrTx(pf, n) + QString::fromUtf8(braki[n - 1]));
}

// Box 52 (revenue) or 53 (costs): the person's totals over the annexes.
void razem(TPolaFormulPITb_13& pf, int n) {
    // Two businesses and the person's parts in three partnerships. The partnerships' whole
    // amounts, such as boxes 24 and 26, stay out, or the other partners' money would be counted
    // too.
    static const int przychody[] = {10, 16, 25, 36, 47};
    static const int koszty[] = {11, 17, 27, 38, 49};
    const std::span<const int> lista(n == 52 ? przychody : koszty);
    Currency wlasna;
    for (int b : lista)
        wlasna += pf.GetKwota(b);
    // The first annex works the totals out, and so does one whose box 3 says it stands alone. Box
    // 0 clears pitba on an unattached annex, so there the count in box 3 decides.
    if (pf.pitba || pf.GetNumer(3) < 2) {
        if (pf.GetNumer(3) > kMaxPITB)
            pf.SetNieDajBleduNiezgodnosci(true);
        Currency suma = wlasna;
        bool zTekstem = false;
        for (int b : lista)
            zTekstem = zTekstem || !pf.GetPuste(b);
        // Starts at 2 because this annex is number 1 and already in wlasna. With 100 in its box
        // 10, 50 in its box 25 and 30 in box 16 of the second annex, box 52 gets 180. A missing
        // number is skipped and does not end the search.
        if (pf.CzyAliasy() && pf.pitba)
            for (int a = 2; a <= kMaxPITB; ++a) {
                const QString alias = pf.GetAliasy(a);
                if (!obecny(pf, alias))
                    continue;
                for (int b : lista) {
                    suma += pf.GetKwotaEx(alias, b);
                    zTekstem = zTekstem || !pf.GetTekstEx(alias, b).isEmpty();
                }
            }
        if (pf.pitba || zTekstem)
            pf.SetWynikKwota(suma);
        else
            pf.SetWynikKwotaNZ(suma);
        return;
    }
    // An unattached later annex cannot read the others, so its typed total is only held against
    // its own sum: 200 typed against 300 of its own is an error, 500 is accepted.
    if (!pf.CzyAliasy()) {
        if (Przekracza(wlasna, pf.GetKwota(n)))
            pf.Blad1(QStringLiteral("Wpisana w poz.") + nrTx(pf, n) +
                     (n == 52 ? QStringLiteral(" kwota przychodów jest mniejsza od sumy przychodów z poszczególnych "
                                               "działalności.")
                              : QStringLiteral(" kwota kosztów jest mniejsza od sumy kosztów z poszczególnych "
                                               "działalności.")));
    } else if (Dodatnia(pf.GetKwota(n))) {
        pf.Blad0(QStringLiteral("Poz.") + nrTx(pf, n) + QStringLiteral(" wypełnia się tylko na pierwszym PIT/B."));
    }
}

// Derives an empty share from a typed part and the partnership's whole amount, which sits one box
// before the part. With 2000 in box 24 and 500 typed in box 25, box 20 gets 500 / 2000 * 100 = 25.
// A zero whole amount is left alone to avoid dividing by it, and the derived share goes through
// the range checks below.
void udzial(TPolaFormulPITb_13& pf, int n) {
    long double u = pf.GetProcent(n);
    const int s = pf.zmienionyUdzial;
    if (u == 0 && (s == n + 5 || s == n + 7) && !pf.GetKwota(s - 1).isZero()) {
        u = pf.GetKwota(s).toLongDouble() / pf.GetKwota(s - 1).toLongDouble() * 100;
        pf.SetWynikProcentNZ(u);
        // Used once: a share emptied later must not be derived again from the same typing.
        pf.zmienionyUdzial = 0;
    }
    if (u > 100)
        pf.Blad1(QStringLiteral("W poz.") + nrTx(pf, n) + QStringLiteral(" wpisany procent udziału przekracza 100."));
    else if (u < 0)
        pf.Blad1(QStringLiteral("W poz.") + nrTx(pf, n) + QStringLiteral(" procent udziału nie może być ujemny!"));
}

} // namespace

// indexTab picks the column and spouseList the row. Column 3 is the same in both rows, as the
// joint PIT-36 is filed under the taxpayer's alias.
QString TPolaFormulPITb_13::PIT() const {
    static const char* const podatnika[] = {"P36L_10", "PIT36_20", "PIT36_20"};
    static const char* const malzonka[] = {"P36L_10_M", "PIT36_20_M", "PIT36_20"};
    if (indexTab < 1 || indexTab > 3)
        return {};
    return QLatin1String((spouseList ? malzonka : podatnika)[indexTab - 1]);
}

// With indexTab 3 the refresh has turned ToJestPITB_2 off although the annex stands under a spouse
// alias, so the flag is read the other way round there. GetAliasy(2) then still yields the second
// PITB_M_Z alias.
QString TPolaFormulPITb_13::GetAliasy(int a) const {
    const bool wlasne = indexTab != 3;
    const bool malzonka = ToJestPITB_2 ? wlasne : !wlasne;
    return InsertAliasNumber(malzonka ? QStringLiteral("PITB_M_Z%n") : QStringLiteral("PITB_Z%n"), a);
}

void RefreshModuleVarsPITB_13(TPolaFormulPITb_13& pf) {
    pf.jestP36 = pf.jestP36L = pf.jestP36_2 = pf.jestP36L_2 = pf.ToJestPITB_2 = false;
    pf.nrPITB = 0;
    // A removed main return must not leave the annex attached to it.
    pf.indexTab = 0;
    // The first matching alias settles both the number and the person. With no match nrPITB stays
    // 0 and the annex is treated as the taxpayer's.
    for (int n = 1; n <= kMaxPITB; ++n) {
        if (pf.CzyWlasnyAlias(InsertAliasNumber(QStringLiteral("PITB_Z%n"), n))) {
            pf.nrPITB = n;
            break;
        }
        if (pf.CzyWlasnyAlias(InsertAliasNumber(QStringLiteral("PITB_M_Z%n"), n))) {
            pf.nrPITB = n;
            pf.ToJestPITB_2 = true;
            break;
        }
    }
    pf.ToJestPITB = !pf.ToJestPITB_2;
    // Saved before the joint-return branch below turns ToJestPITB round, because CreateLinks still
    // has to know whose annex it is.
    pf.ToJestPITB_Org = pf.ToJestPITB;
    pf.pitb = pf.CzyWlasnyAlias(QStringLiteral("PITB_Z1"));
    pf.pitMal = pf.CzyWlasnyAlias(QStringLiteral("PITB_M_Z1"));
    pf.pitba = pf.pitb || pf.pitMal;
    pf.spouseList = false;
    if (pf.ToJestPITB) {
        pf.jestP36 = obecny(pf, QStringLiteral("PIT36_20"));
        if (pf.jestP36)
            pf.indexTab = 2;
        // Looked up after PIT-36 so that PIT-36L wins when both are present.
        pf.jestP36L = obecny(pf, QStringLiteral("P36L_10"));
        if (pf.jestP36L) {
            pf.indexTab = 1;
            pf.jestP36 = false;
        }
        return;
    }
    pf.jestP36_2 = obecny(pf, QStringLiteral("PIT36_20_M"));
    if (pf.jestP36_2) {
        pf.jestP36 = true;
        pf.spouseList = true;
        pf.indexTab = 2;
    } else {
        // The spouse's annex goes with the taxpayer's joint PIT-36.
        pf.indexTab = 3;
        pf.ToJestPITB = true;
        pf.ToJestPITB_2 = false;
        pf.jestP36 = obecny(pf, QStringLiteral("PIT36_20"));
    }
    // The spouse's PIT-36L overrides either choice above, so it also restores the role flags the
    // joint branch may have turned.
    pf.jestP36L_2 = obecny(pf, QStringLiteral("P36L_10_M"));
    if (pf.jestP36L_2) {
        pf.jestP36L = true;
        pf.spouseList = true;
        pf.indexTab = 1;
        pf.ToJestPITB = false;
        pf.ToJestPITB_2 = true;
    }
}

// Links are made once and kept on later calls. The prefix follows the original role, so a spouse's
// annex under a joint return still gets the spouse's data. Box 3 has no link, as it is counted.
void TPolaFormulPITb_13::CreateLinks() {
    if (FieldLinkList.Count() > 0)
        return;
    const QString prefiks = ToJestPITB_Org ? QStringLiteral("1") : QStringLiteral("2");
    AddLinksEx({1}, true, {QStringLiteral("NIP_PESEL")}, prefiks);
    AddLinks({2, 4, 5, 6}, prefiks);
}

// Calculates one box per call; the identifier and completeness checks run first for whichever box
// it is.
void ObliczeniaPITB_13(uint16_t NrPola, uint16_t NrPolaZmienianego, TPITFormulCalc* PolaFormul) {
    auto* p = dynamic_cast<TPolaFormulPITb_13*>(PolaFormul);
    if (!p)
        return;
    TPolaFormulPITb_13& pf = *p;
    const int n = NrPola;
    identyfikatory(pf, n);
    sekcje(pf, n);
    switch (n) {
    case 0: {
        if (pf.CzyAliasy()) {
            if (!pf.pitba && !obecny(pf, pf.GetAliasy(1)))
                pf.Blad1(QStringLiteral("W zestawie brak pierwszego PIT/B") + u'.' +
                         QStringLiteral(" Należy dołączyć pierwszy PIT/B") + u'.');
        } else {
            // Without a main return the alias says nothing about being first, and razem goes by
            // box 3 instead.
            pf.pitba = false;
        }
        const int z = NrPolaZmienianego;
        // A part is remembered only while its share is 0, which lies 5 boxes before a revenue part
        // and 7 before a cost part. Typing elsewhere forgets it, but a recalculation with no
        // changed box (z is 0) keeps it for udzial.
        if (((z == 25 || z == 36 || z == 47) && pf.GetProcent(z - 5) == 0) ||
            ((z == 27 || z == 38 || z == 49) && pf.GetProcent(z - 7) == 0))
            pf.zmienionyUdzial = z;
        else if (z != 0)
            pf.zmienionyUdzial = 0;
        break;
    }
    case 1:
    case 4:
    case 5:
    case 6: brakDanych(pf, n); break;
    case 2:
        if (pf.CzyAliasy()) {
            // The year sits in box 4 of PIT-36L and in box 5 of PIT-36.
            const QString rok = pf.GetTekstEx(pf.PIT(), pf.indexTab == 1 ? 4 : 5);
            if (rok != pf.GetTekst(2))
                pf.SetWynikTekst(rok);
        } else {
            brakDanych(pf, n);
        }
        break;
    case 3:
        if (pf.CzyAliasy()) {
            int ile = 0;
            // Gaps do not stop the count: annexes 1 and 3 alone give 2.
            for (int a = 1; a <= kMaxPITB; ++a)
                if (obecny(pf, pf.GetAliasy(a)))
                    ++ile;
            pf.SetWynikNumer(ile);
        } else {
            brakDanych(pf, n);
        }
        break;
    case 12:
    case 18: wynik(pf, pf.GetKwota(n - 2) - pf.GetKwota(n - 1), {n - 2, n - 1}); break;
    case 20:
    case 31:
    case 42: udzial(pf, n); break;
    case 25:
    case 27:
    case 36:
    case 38:
    case 47:
    case 49: {
        const int u = n == 25 || n == 27 ? 20 : n == 36 || n == 38 ? 31 : 42;
        // A part typed while the share is still empty is what the share
        // is worked out from: it is not wiped before that happens.
        if (pf.GetProcent(u) == 0 && !pf.GetPuste(uint16_t(n)))
            break;
        pf.SetOrgValue(true);
        // Once the share is known both parts follow from it: 25 percent of 800 in box 26 puts 200
        // in box 27.
        pf.SetWynikKwotaNZ(Currency::fromLongDouble(pf.GetKwota(n - 1).toLongDouble() * pf.GetProcent(u) / 100));
        break;
    }
    case 28:
    case 29:
    case 39:
    case 40:
    case 50:
    // One formula serves two results: box 28 is 24 - 26 for the whole partnership, box 29 is 25 -
    // 27 for the person's part.
    case 51: wynik(pf, pf.GetKwota(n - 4) - pf.GetKwota(n - 2), {n - 4, n - 2}); break;
    case 52:
    case 53: razem(pf, n); break;
    case 54: wynik(pf, NieUjemna(pf.GetKwota(52) - pf.GetKwota(53)), {52, 53}); break;
    case 55: wynik(pf, NieUjemna(pf.GetKwota(53) - pf.GetKwota(52)), {52, 53}); break;
    default: break;
    }
}

void FormatowaniePITB_13(uint16_t nrPola, uint16_t, TPITFormulCalc* polaFormul) {
    if (!polaFormul)
        return;
    TPITFormulCalc& pf = *polaFormul;
    const int n = nrPola;
    if (n == 1 && TaxIdKind(pf.GetTekst(1).trimmed()) == kTaxIdPESEL) {
        // The return's PESEL carried over the link is no NIP: the box of
        // ten cells would show it cut, an invalid identifier.
        pf.SetWynikTekst(QString());
    } else if ((n == 1 || n == 21 || n == 32 || n == 43) && !pf.GetPuste(n)) {
        pf.SetWynikTekst(FormatNIP(pf.GetTekst(n).trimmed(), 0));
    } else if (n == 20 || n == 31 || n == 42) {
        QString t = pf.GetTekst(n).left(30);
        // An empty share stays empty; padding it would leave a bare ",00".
        if (t.isEmpty())
            return;
        // Pads to at least two decimals and never shortens them: "25" becomes "25,00", "12,5"
        // becomes "12,50", "33,333" stays.
        const qsizetype przecinek = t.indexOf(u',');
        if (przecinek < 0)
            t += QStringLiteral(",00");
        else
            while (t.size() - przecinek - 1 < 2)
                t += u'0';
        if (t != pf.GetTekst(n))
            pf.SetWynikTekst(t);
    }
}

QVariant InfoProcOldPITB_13(uint8_t Nr, TPITFormulCalc* PolaFormul, uint16_t) {
    static const TModuleInfo modul{kPITBSymbol, nullptr, "PITB",
                                   "PIT/B(13)(za 2014) Informacja o wysokości dochodu (straty) z pozarolniczej "
                                   "działalności gospodarczej",
                                   "PIT/B", 130};
    // Answered before ModuleInfoAnswer, so these replies take precedence over the shared ones.
    if (Nr == 0)
        return QStringLiteral("01");
    if (Nr == 3)
        return QStringLiteral("PIT/B(13)(za 2014)");
    if (Nr == 28)
        return 3;
    const QVariant oModule = ModuleInfoAnswer(modul, Nr);
    if (!oModule.isNull())
        return oModule;
    auto* pf = dynamic_cast<TPolaFormulPITb_13*>(PolaFormul);
    if (!pf)
        return {};
    switch (Nr) {
    case 10: return int(pf->Data_Rok(2));
    case kInfoDefCaption:
        return pf->TworzOpis(QStringLiteral("PIT/B - liczba zał. ") + pf->GetTekst(3) + u' ' + pf->GetTekst(4) + u' ' +
                             pf->GetTekst(5));
    // Ascending order suits the dependencies: share 20 comes before parts 25 and 27, the sections
    // before totals 52 and 53, and those before 54 and 55.
    case kInfoCalcOrder: return pf->TworzTabKolejnosci(QVector<TPITFormulCalc::TRange>{{1, 55}});
    case kInfoRefreshVars: RefreshModuleVarsPITB_13(*pf); return {};
    default: return {};
    }
}

bool RegisterPITB_13() {
    TFormModuleDef def;
    def.Obliczenia = ObliczeniaPITB_13;
    def.Formatowanie = FormatowaniePITB_13;
    def.InfoProcOld = InfoProcOldPITB_13;
    def.FormulCalcClass = &FormulCalcFactory<TPolaFormulPITb_13>;
    def.AutoWchodzenieWPodpola = true;
    return RegisterReturnModule(def);
}

} // namespace orv
