// Placing the gathered ledger amounts on the documents; amounts without a
// box of their own are reported, worded for the taxpayer or the spouse.
#include "import/ledger/importtramel.h"

#include "foundation/text/formatsettings.h"

namespace orv {

namespace {

// Decides what counts as an amount: raw 10 and anything below it, zero and negatives included, is
// treated as nothing to place or report.
bool positive(Currency c) { return c > Currency::fromRaw(10); }

// One row is one grammatical case: p is the taxpayer's word, m the spouse's, w the couple's. All
// three are matched, but ZamienFormySlow writes back p or m, so the words of a row must stay in
// the same case.
struct TSlowa {
    const char16_t *p, *m, *w;
};
const TSlowa kSlowa[] = {{u"podatnik", u"małżonek", u"małżeństwo"},
                         {u"podatnika", u"małżonka", u"małżeństwa"},
                         {u"podatnikowi", u"małżonkowi", u"małżeństwu"}};

// Takes ASCII letters and digits and the code units above 255, where ł, ń and ż lie. Units 128 to
// 255, such as ó, end a word; none of the words in kSlowa has one.
bool wordChar(QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c.unicode() > 255; }

QString zl2(Currency c) { return currToStrFixed(c, 2, u','); }

// Adds to what the box already holds, for boxes that two people share, while put replaces it. Both
// leave the box alone on a null document or an amount that is not positive.
void addTo(TDoc* d, int box, Currency c)
{
    if (d && positive(c))
        d->SetKwota(quint16(box), d->GetKwota(quint16(box)) + c);
}

void put(TDoc* d, int box, Currency c)
{
    if (d && positive(c))
        d->SetKwota(quint16(box), c);
}

// Joins a further description to the one already in the box, which SetTekst alone would replace.
void appendText(TDoc* d, int box, const QString& text)
{
    if (!d || text.isEmpty())
        return;
    const QString old = d->GetTekst(quint16(box));
    d->SetTekst(quint16(box), old.isEmpty() ? text : old + QStringLiteral(", ") + text);
}

} // namespace

// Copies the text word by word and swaps a word found in kSlowa for the person's word in the same
// case; everything else is copied as it stands. With person 2, "podatnika" becomes "małżonka"; a
// person other than 2 gets the taxpayer's form.
QString ZamienFormySlow(const QString& text, int person)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!wordChar(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && wordChar(text[j]))
            ++j;
        QString word = text.mid(i, j - i);
        const QString lower = word.toLower();
        for (const TSlowa& s : kSlowa) {
            if (lower != QString::fromUtf16(s.p) && lower != QString::fromUtf16(s.m) && lower != QString::fromUtf16(s.w))
                continue;
            const QString form = QString::fromUtf16(person == 2 ? s.m : s.p);
            // Two leading capitals are taken for a word in capitals, one for a capitalised word:
            // for person 2 "PODATNIKA" gives "MAŁŻONKA" and "Podatnika" gives "Małżonka".
            if (word.size() >= 2 && word[0].isUpper() && word[1].isUpper())
                word = form.toUpper();
            else if (word[0].isUpper())
                word = form.left(1).toUpper() + form.mid(1);
            else
                word = form;
            break;
        }
        out += word;
        i = j;
    }
    return out;
}

// Settles first whether the advance due was paid, because advance and amounts36L read
// ZaliczkaZapl. The taxpayer must come before the spouse: on a joint PIT-36 the taxpayer's pass
// sets the PIT/O texts and the spouse's pass appends to them. For the same person a PIT-36L takes
// precedence over a PIT-36.
void TImportTRAMEL::RozmiescKwoty()
{
    for (int r = 0; r < 2; ++r) {
        const size_t i = size_t(r);
        if (!positive(Zaliczka[i]))
            continue;
        const QString who = r == 0 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
        const QString q = QStringLiteral("Czy należna zaliczka %1 w kwocie %2 zł. została zapłacona w całości ?")
                              .arg(who, currToStrFixed(Zaliczka[i], 0, u','));
        // Without an Ask callback, or on a No, ZaliczkaZapl keeps what it held and the report
        // tells the user to fill in the paid advance.
        if (Prompts.Ask && Prompts.Ask(q))
            ZaliczkaZapl[i] = Zaliczka[i];
        else
            Report.Html(QStringLiteral("<b>W zeznaniu <u>%1</u> należy samodzielnie usupełnić pole zapłacona zaliczka.</b>").arg(who));
    }
    // Taxpayer.
    if (DocPIT36L[0]) {
        amounts36L(0, DocPIT36L[0]);
    } else if (DocPIT36[0]) {
        rental(0, DocPIT36[0], 569, 570);
        amounts36(0, DocPIT36[0], false);
        // The spouse's rent goes on the spouse's own PIT-36; when the spouse has neither that nor
        // a PIT-36L, it goes into boxes 616 and 617 of the taxpayer's return.
        if (DocPIT36[1])
            rental(1, DocPIT36[1], 569, 570);
        else if (!DocPIT36L[1])
            rental(1, DocPIT36[0], 616, 617);
        advance(0, DocPIT36[0], false);
    }
    // Spouse.
    if (DocPIT36L[1]) {
        amounts36L(1, DocPIT36L[1]);
    } else if (DocPIT36[1]) {
        advance(1, DocPIT36[1], false);
        amounts36(1, DocPIT36[1], false);
    } else {
        // The spouse has no return here, so the amounts go into the spouse's boxes of the
        // taxpayer's PIT-36. Both methods return at once if that document is null.
        advance(1, DocPIT36[0], true);
        amounts36(1, DocPIT36[0], true);
    }
}

void TImportTRAMEL::rental(int r, TDoc* d, int przych, int koszty)
{
    put(d, przych, PrzychNajem[size_t(r)]);
    put(d, koszty, KosztyNajem[size_t(r)]);
    // The report line names both boxes when either amount is positive, though put fills just the
    // positive one.
    if (d && (positive(PrzychNajem[size_t(r)]) || positive(KosztyNajem[size_t(r)])))
        Report.Placed(QStringLiteral("przychody i koszty najmu w %1 poz. %2 i %3").arg(d->Alias).arg(przych).arg(koszty));
}

void TImportTRAMEL::advance(int r, TDoc* d, bool joint)
{
    if (!d)
        return;
    const size_t i = size_t(r);
    const int pitbBox = joint ? 424 : 357, ownBox = joint ? 120 : 73, filled = joint ? 116 : 69;
    // A positive PIT/B sum or a filled box 69 (116 for a joint spouse) sends the advance to box
    // 357 (424), otherwise to 73 (120). A joint spouse with no PIT/B sum and an empty box 116 thus
    // gets box 120.
    const int box = positive(SumaPrzychPITB[i]) || !d->GetData(quint16(filled)).isEmpty() ? pitbBox : ownBox;
    put(d, box, Zaliczka[i]);
    // On a joint return both people pay into box 196, so the amounts are summed: 300 and then 200
    // give 500, where put would leave 200.
    addTo(d, 196, ZaliczkaZapl[i]);
    if (positive(Zaliczka[i]))
        Report.Placed(QStringLiteral("zaliczka %1 zł w %2 poz. %3").arg(zl2(Zaliczka[i]), d->Alias).arg(box));
}

void TImportTRAMEL::amounts36(int r, TDoc* d, bool joint)
{
    if (!d)
        return;
    const size_t i = size_t(r);
    // These boxes lie in pairs, the taxpayer's and then the spouse's: SkladkaZUS goes to 345 or
    // 346. On the spouse's own PIT-36 joint is false, so the first box of the pair is used.
    const int o = joint ? 1 : 0;
    put(d, 141 + o, DochodZwolnionyOdPodatkuArt21Ust1pkt63a[i]);
    put(d, 143 + o, StratyZLatUbieglych[i]);
    if (!joint && positive(StratyZLatUbieglych[i]))
        d->SetTekst(335, QStringLiteral("działalność gospodarcza"));
    put(d, 345 + o, SkladkaZUS[i]);
    put(d, 154 + o, DodatkowaObnizkaDochod[i]);
    put(d, 432 + o, SkladkaZdrowotna[i]);
    const auto say = [&](const QString& own, const QString& spouse) {
        // The own text is written for the taxpayer; on the spouse's own return r is 1, so it is
        // reworded for person 2. The joint text already speaks of the spouse.
        Report.Html(joint ? spouse : ZamienFormySlow(own, r + 1));
    };
    if (positive(OdliczOdDoch[i])) {
        const QString head = QStringLiteral("<b><font color=Red>UWAGA !</font> Wystapiła kwota ") + zl2(OdliczOdDoch[i]);
        const QString tail = QStringLiteral("Ponieważ importowane dane nie zawierają szczegółowych informacji o rodzaju odliczenia program nie "
                                            "może umieścić tej kwoty w załączniku. Należy pamiętać o uzupełnieniu załącznika PIT/O !</b><br>");
        say(head + QStringLiteral("zł. odliczenia od dochodu <u>podatnika</u>, która powinna być umieszczona w załaczniku PIT/O. ") + tail,
            head + QStringLiteral("zł. odliczenia od dochodu <u>małżonka</u>, która powinna być umieszczona w załaczniku PIT/O. ") + tail);
    }
    if (positive(KwotyWplywNaZwZmPodstOpod[i])) {
        const QString mid = zl2(KwotyWplywNaZwZmPodstOpod[i]) +
                            QStringLiteral("zł. zwiększająca podstawe opodatkowania/zmniejszająca stratę z tyt.utraty praw do zwolnienia i ulg inwestycyjnych."
                                           "Ponieważ importowane dane nie zawierają szczegółowych informacji o rodzaju kwoty program nie ");
        say(QStringLiteral("<b><font color=Red>UWAGA !</font> W danych <u>podatnika</u> wystapiła kwota ") + mid +
                QStringLiteral("może umieścić tej kwoty w odpowiednim polu podatnika na PIT-36. Należy pamiętać o uzupełnieniu PIT-36 !</b><br>"),
            QStringLiteral("<b><font color=Red>UWAGA !</font> W danych <u>małżonka</u> wystapiła kwota ") + mid +
                QStringLiteral("może umieścić tej kwoty w odpowiednim polu małżonka na PIT-36. Należy pamiętać o uzupełnieniu PIT-36 !</b><br>"));
    }
    // Housing: one PIT/D for both.
    if (!OdliczMieszkOdDoch_opis[i].isEmpty() || positive(OdliczMieszkOdDoch[i])) {
        // Both people may reach this document, hence appending and adding: 1000 from one and 500
        // from the other make 1500 in a box that was empty.
        TDoc* p = pitd();
        appendText(p, 17, OdliczMieszkOdDoch_opis[i]);
        addTo(p, 18, OdliczMieszkOdDoch[i]);
        if (!joint)
            Report.Html(QStringLiteral("Do PIT/D importowano kwotę odliczeń mieszkaniowych"));
        else
            Report.Placed(QStringLiteral("odliczenia mieszkaniowe małżonka w PIT/D poz. 17 i 18"));
    }
    otherReliefs(r, joint);
}

void TImportTRAMEL::otherReliefs(int r, bool joint)
{
    const size_t i = size_t(r);
    // A description without an amount is enough to go on; the three amounts are tested as one sum.
    if (InneUlgiOdDochodu_opis[i].isEmpty() && InneUlgiOdPodatku_opis[i].isEmpty() &&
        !positive(InneUlgiOdDochodu[i] + UlgaZaWyszkolenieUczniow[i] + InneUlgiOdPodatku[i]))
        return;
    // A joint spouse writes on the taxpayer's PIT/O. The texts 31 and 45 are then shared and must
    // be appended, while the amounts have boxes of their own, one above the taxpayer's: 33, 37 and
    // 47.
    TDoc* o = pito(joint ? 0 : r);
    if (!joint) {
        o->SetTekst(31, InneUlgiOdDochodu_opis[i]);
        o->SetTekst(45, InneUlgiOdPodatku_opis[i]);
        if (InneUlgiOdDochodu_opis[i].isEmpty())
            o->SetData(31, QString());
        if (InneUlgiOdPodatku_opis[i].isEmpty())
            o->SetData(45, QString());
        put(o, 32, InneUlgiOdDochodu[i]);
        put(o, 36, UlgaZaWyszkolenieUczniow[i]);
        put(o, 46, InneUlgiOdPodatku[i]);
        if (positive(InneUlgiOdDochodu[i]))
            Report.Html(QStringLiteral("Do PIT/O importowano kwotę innych odliczeń od dochodu."));
        if (positive(UlgaZaWyszkolenieUczniow[i]))
            Report.Html(QStringLiteral("Do PIT/O importowano kwotę ulgi za wyszkolenie uczniów."));
        if (positive(InneUlgiOdPodatku[i]))
            Report.Html(QStringLiteral("Do PIT/O importowano kwotę innych odliczeń od podatku."));
        return;
    }
    appendText(o, 31, InneUlgiOdDochodu_opis[i]);
    appendText(o, 45, InneUlgiOdPodatku_opis[i]);
    put(o, 33, InneUlgiOdDochodu[i]);
    put(o, 37, UlgaZaWyszkolenieUczniow[i]);
    put(o, 47, InneUlgiOdPodatku[i]);
}

// Serves whichever person the return belongs to, with the same boxes and no offset. Unlike
// amounts36 it does not touch PIT/D or PIT/O.
void TImportTRAMEL::amounts36L(int r, TDoc* d)
{
    const size_t i = size_t(r);
    put(d, 17, Zaliczka[i]);
    put(d, 48, ZaliczkaZapl[i]);
    put(d, 123, StratyZLatUbieglych[i]);
    if (positive(StratyZLatUbieglych[i]))
        d->SetTekst(223, QStringLiteral("działalność gospodarcza"));
    put(d, 324, SkladkaZUS[i]);
    put(d, 340, SkladkaZdrowotna[i]);
    // This amount gets no box, just a warning. The index r is 0 or 1 while ZamienFormySlow counts
    // people from 1, hence r + 1.
    if (positive(KwotyWplywNaZwZmPodstOpod[i]))
        Report.Html(ZamienFormySlow(
            QStringLiteral("<b><font color=Red>UWAGA !</font> W danych <u>podatnika</u> wystapiła kwota ") +
                zl2(KwotyWplywNaZwZmPodstOpod[i]) +
                QStringLiteral("zł. zwiększająca podstawe opodatkowania/zmniejszająca stratę z tyt.utraty praw do zwolnienia i ulg inwestycyjnych."
                               "Ponieważ importowane dane nie zawierają szczegółowych informacji o rodzaju kwoty program nie "
                               "może umieścić tej kwoty w odpowiednim polu podatnika na PIT-36L. Należy pamiętać o uzupełnieniu PIT-36L !</b><br>"),
            r + 1));
}

} // namespace orv
