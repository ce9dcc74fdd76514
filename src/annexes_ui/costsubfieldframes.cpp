/*
 * Splits the costs of one tax box among several sub-boxes, so that the form keeps which raised
 * limits applied as well as the amount. The check boxes beside an amount choose its sub-box, and
 * Slot turns the choice into a box number. LoadData folds the sub-boxes back into the controls
 * with WczytajKosztySP or WczytajKosztyDO, and SaveData spreads them again with RozdzielKosztySP
 * or RozdzielKosztyDO. SetMainField has to come before both, because it sets FKto and the main box
 * is the usual base of the numbers.
 */
#include "annexes_ui/costsubfieldframes.h"

#include "annexes/frames/costframes.h"
#include "annexes_ui/framecontrols.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "foundation/platform/userprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {

QString num(int n) { return QString::number(n); }

TFormulField* box(TFrame_FormulField& f, int n) {
    TFormulData* d = f.FormulData();
    return d ? d->FieldList.FieldByNumber(n) : nullptr;
}

QString formulaOf(TFrame_FormulField& f, int n) { return FormulaText(box(f, n)); }

void showText(QLineEdit* e, const QString& t) {
    e->setText(t);
    e->setModified(false);
}

// Writes as typed; the addends of an adding-machine sum follow the amount.
bool write(TFrame_FormulField& f, int n, const QString& value, const QString* addends = nullptr) {
    // The old sum comes off before the amount changes and the new one goes on only after the
    // amount was accepted. A null addends leaves the box's sum alone, while an empty string
    // removes it.
    if (addends)
        if (TFormulField* b = box(f, n))
            b->SetAddendsString(QString());
    if (!f.Editor()->UpdateField(value, num(n), QString()))
        return false;
    if (addends)
        if (TFormulField* b = box(f, n))
            b->SetAddendsString(*addends);
    return true;
}

} // namespace

// --- employment costs ---

TFrame_KosztySPFieldPIT37::TFrame_KosztySPFieldPIT37(QWidget* owner) : TFrame_KosztySPFieldPIT37(owner, Rodzaj::PIT37, 0) {}

TFrame_KosztySPFieldPIT37::TFrame_KosztySPFieldPIT37(QWidget* owner, Rodzaj r, int ANrStart)
    : TFrame_SpecialBoxField(owner), m_rodzaj(r), nrStart(ANrStart) {
    build();
}

// One layout serves four kinds of form. y is the running height, so a row added in the middle
// moves all below it. Edits that a kind lacks are not created, and the other methods test those
// pointers before use.
void TFrame_KosztySPFieldPIT37::build() {
    const bool zg = m_rodzaj == Rodzaj::ZG || m_rodzaj == Rodzaj::ZG2;
    setObjectName(m_rodzaj == Rodzaj::PIT36 ? QStringLiteral("Frame_KosztySPFieldPIT36")
                  : zg                      ? QStringLiteral("Frame_KosztySPFieldZG")
                                            : QStringLiteral("Frame_KosztySPFieldPIT37"));
    resize(476, 400);
    l_Caption = FrameTitle(this, QStringLiteral("l_Caption"), {2, 2, 472, 36});
    l_Caption->setWordWrap(true);
    l_Caption->setText(zg ? QStringLiteral("Podpola do poz.%s. Dochód ze stosunku pracy ...")
                          : QStringLiteral("Podpola do poz.%s.\r\nKoszty uzyskania przychodu %s ze stosunku pracy ..."));
    int y = 44;
    if (zg) {
        FrameLabel(this, QStringLiteral("Label1"),
                   m_rodzaj == Rodzaj::ZG ? QStringLiteral("Przychód:") : QStringLiteral("Kwota przychodu:"),
                   {8, y, 340, 22});
        e_PrzychodSP = FrameEdit(this, QStringLiteral("e_PrzychodSP"), {356, y, 112, 22});
        y += 28;
    }
    if (m_rodzaj == Rodzaj::ZG2) {
        FrameLabel(this, QStringLiteral("Label6"),
                   QStringLiteral("Należności ze stosunku pracy ..., do których osoba NIE stosuje 50% kosztów "
                                  "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy"),
                   {8, y, 460, 36}, true);
        y += 38;
        FrameLabel(this, QStringLiteral("Label7"), QStringLiteral("(pomniejszona o ewentualne diety)"),
                   {8, y, 460, 18});
        y += 22;
    }
    FrameLabel(this, QStringLiteral("l_KosztySP"), QStringLiteral("Kwota kosztów:"), {8, y, 340, 22});
    e_KosztySP = FrameEdit(this, QStringLiteral("e_KosztySP"), {356, y, 112, 22});
    y += 28;
    FrameLabel(this, QStringLiteral("Label2"),
               QStringLiteral("Zaznacz jeśli wystąpiły podwyższone koszty uzyskania przychodu z tytułu:"),
               {8, y, 460, 20}, true);
    y += 22;
    c_WieleSP = FrameCheck(this, QStringLiteral("c_WieleSP"), QStringLiteral("Wielu stosunków pracy"), {16, y, 440, 20});
    y += 22;
    c_Dojazd = FrameCheck(this, QStringLiteral("c_Dojazd"), QStringLiteral("Dojazdów do pracy z innej miejscowości"),
                          {16, y, 440, 20});
    y += 26;
    l_KosztBiletow = FrameLabel(this, QStringLiteral("l_KosztBiletow"),
                                QStringLiteral("Koszty biletów imiennych na dojazd do pracy:"), {8, y, 340, 20});
    e_KosztBiletow = FrameEdit(this, QStringLiteral("e_KosztBiletow"), {356, y, 112, 22});
    y += 20;
    l_KosztBiletow2 = FrameLabel(this, QStringLiteral("l_KosztBiletow2"),
                                 QStringLiteral("z wyjątkiem tych, które dotyczą praw autorskich"), {8, y, 340, 20});
    y += 26;
    if (m_rodzaj != Rodzaj::ZG) {
        FrameLabel(this, QStringLiteral("l_KosztyBezLim"),
                   QStringLiteral("Koszty faktyczne z tytułu praw autorskich (art. 22 ust. 9 pkt 3 ustawy):"),
                   {8, y, 340, 36}, true);
        e_KosztyBezLim = FrameEdit(this, QStringLiteral("e_KosztyBezLim"), {356, y, 112, 22});
        y += 38;
        l_KosztyBezLim2 = FrameLabel(
            this, QStringLiteral("l_KosztyBezLim2"),
            QStringLiteral("(uwaga: wypełnić gdy urząd skarbowy zaleca wypełnienie poz.%s jak koszty faktyczne z "
                           "tytułu praw autorskich w ramach należn. ze stos. pracy przewyższają koszty ustawowe 50% "
                           "ograniczone do limitu)"),
            {8, y, 460, 48}, true);
        y += 52;
    }
    c_Dodatek = FrameCheck(this, QStringLiteral("c_Dodatek"), QStringLiteral("Był wypłacany dodatek za rozłąkę"),
                           {16, y, 440, 20});
    y += 26;
    if (m_rodzaj == Rodzaj::ZG) {
        FrameLabel(this, QStringLiteral("Label3"),
                   QStringLiteral("Koszty uzyskania przychodów (na podstawie art. 22 ust. 9 pkt 3 ustawy) dotyczące "
                                  "praw autorskich w ramach stosunku pracy"),
                   {8, y, 340, 48}, true);
        e_KosztySP_Autorskie50proc = FrameEdit(this, QStringLiteral("e_KosztySP_Autorskie50proc"), {356, y, 112, 22});
        y += 52;
    } else if (m_rodzaj == Rodzaj::ZG2) {
        FrameLabel(this, QStringLiteral("Label5"),
                   QStringLiteral("Przychody, do których osoba stosuje 50% koszty uzyskania\nna podstawie (art. 22 "
                                  "ust.9 pkt 3 ustawy)"),
                   {8, y, 460, 36}, true);
        y += 38;
        FrameLabel(this, QStringLiteral("l_PrzychSP_Autorskie50proc"), QStringLiteral("Przychód:"), {8, y, 340, 22});
        e_PrzychSP_Autorskie50proc = FrameEdit(this, QStringLiteral("e_PrzychSP_Autorskie50proc"), {356, y, 112, 22});
        y += 28;
        FrameLabel(this, QStringLiteral("l_KosztySP_Autorskie50proc"), QStringLiteral("Koszty:"), {8, y, 340, 22});
        e_KosztySP_Autorskie50proc = FrameEdit(this, QStringLiteral("e_KosztySP_Autorskie50proc"), {356, y, 112, 22});
        y += 28;
    }
    SpeedButton3 = FrameButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("?"), {8, y, 24, 22});
    b_Dalej = FrameButton(this, QStringLiteral("b_Dalej"), QStringLiteral("Dalej >"), {392, y, 76, 22});
    resize(476, y + 28);

    connect(c_WieleSP, &QCheckBox::clicked, this, [this] { CheckBoxClick(c_WieleSP); });
    // The handlers receive the box that was clicked, which sets a user's click apart from the call
    // LoadData makes with the frame as sender.
    connect(c_Dojazd, &QCheckBox::clicked, this, [this] { c_DojazdClick(c_Dojazd); });
    connect(c_Dodatek, &QCheckBox::clicked, this, [this] { c_DodatekClick(c_Dodatek); });
    connect(b_Dalej, &QToolButton::clicked, this, [this] {
        // From the last control in Tab order (a square sits below the last
        // amount), so the Tab leaves the frame instead of landing on it.
        const QVector<QWidget*> c = tabControls();
        (c.isEmpty() ? static_cast<QWidget*>(e_KosztySP) : c.last())->setFocus();
        NextEdit();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { GetHelpExec(); });
}

int TFrame_KosztySPFieldPIT37::Slot(int i) const {
    const int base = nrStart > 0 ? nrStart : (MainField() ? MainField()->Symbol().toInt() : 0);
    return base + 400 + i;
}

// Works out whose box it is and completes the captions left open by build. FKto later picks the
// allowance flag, box 891 for 1 and 892 for 2, so the choice made here decides whose flag is read
// and written.
void TFrame_KosztySPFieldPIT37::SetMainField(TFormulField* f) {
    TFrame_FormulField::SetMainField(f);
    if (!f)
        return;
    const int m = f->Symbol().toInt();
    const bool zg = m_rodzaj == Rodzaj::ZG || m_rodzaj == Rodzaj::ZG2;
    // The ranges below include both ends: in PIT36 box 89 still counts as the taxpayer's and 90 as
    // the spouse's. A number outside the range falls to the spouse, while ZG and ZG2 always give
    // the taxpayer.
    if (zg)
        FKto = 1;
    else if (m_rodzaj == Rodzaj::PIT36)
        FKto = m >= 43 && m <= 89 ? 1 : 2;
    else
        FKto = m >= 37 && m <= 67 ? 1 : 2;
    const QString kto = FKto == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    QString c = l_Caption->text().replace(l_Caption->text().indexOf(QLatin1String("%s")), 2, f->ExtSymbol());
    if (!zg)
        c.replace(c.indexOf(QLatin1String("%s")), 2, kto);
    l_Caption->setText(c);
    if (l_KosztyBezLim2) {
        const QString zakres = m_rodzaj == Rodzaj::ZG2 ? QStringLiteral("43-44 / 90-91") : num(m - 1) + u'-' + num(m);
        l_KosztyBezLim2->setText(l_KosztyBezLim2->text().replace(QLatin1String("%s"), zakres));
    }
}

// Gives 0 with neither box ticked, 1 for several jobs, 2 for commuting and 3 for both. GetSubField
// and SaveData share it, so the sub-box being edited is also the one that gets the addends.
static int flatSlot(bool wiele, bool dojazd) { return (dojazd ? 2 : 0) + (wiele ? 1 : 0); }

// The costs edit has no fixed box: its sub-box changes with the check boxes. With commuting alone
// ticked, nrStart 0 and main box 37, it is Slot(2), box 439.
TFormulField* TFrame_KosztySPFieldPIT37::GetSubField() {
    if (!FormulData())
        return nullptr;
    if (e_KosztySP->hasFocus())
        return box(*this, Slot(flatSlot(c_WieleSP->isChecked(), c_Dojazd->isChecked())));
    if (e_KosztBiletow->hasFocus())
        return box(*this, Slot(4));
    if (e_KosztyBezLim && e_KosztyBezLim->hasFocus())
        return box(*this, Slot(5));
    if (e_PrzychSP_Autorskie50proc && e_PrzychSP_Autorskie50proc->hasFocus())
        return box(*this, 209);
    if (e_KosztySP_Autorskie50proc && e_KosztySP_Autorskie50proc->hasFocus())
        return box(*this, m_rodzaj == Rodzaj::ZG ? 308 : 309);
    if (e_PrzychodSP && MainField())
        return box(*this, MainField()->Symbol().toInt() + 100);
    return nullptr;
}

// The reverse of GetSubField: it moves the focus to the edit whose sub-box is the current one.
// Slots 0 to 3 are not handled here, so the base class's choice stands for them. The tickets edit
// is tested because a disabled widget can't take the focus.
void TFrame_KosztySPFieldPIT37::SetFocus() {
    TFrame_FormulField::SetFocus();
    const int n = EditField() ? EditField()->Symbol().toInt() : 0;
    if (n == Slot(4) && e_KosztBiletow->isEnabled())
        e_KosztBiletow->setFocus(Qt::OtherFocusReason);
    else if (n == Slot(5) && e_KosztyBezLim)
        e_KosztyBezLim->setFocus(Qt::OtherFocusReason);
    else if ((n == 308 || n == 309) && e_KosztySP_Autorskie50proc)
        e_KosztySP_Autorskie50proc->setFocus(Qt::OtherFocusReason);
    else if (n == 209 && e_PrzychSP_Autorskie50proc)
        e_PrzychSP_Autorskie50proc->setFocus(Qt::OtherFocusReason);
}

// Reads six sub-boxes, lets WczytajKosztySP reduce them to one amount with its check boxes, and
// then applies the rules between the check boxes. While a save holds NoChangeValue up it stops
// after the base class's part, so half-written sub-boxes are not read back.
void TFrame_KosztySPFieldPIT37::LoadData() {
    TFrame_FormulField::LoadData();
    if (!EditManager() || EditManager()->NoChangeValue || !FormulData() || !MainField())
        return;
    TSlotyKosztowSP s;
    for (int i = 0; i < 6; ++i)
        s[size_t(i)] = formulaOf(*this, Slot(i));
    const TKosztySP k = WczytajKosztySP(s);
    showText(e_KosztySP, k.kwota);
    // Nothing typed yet: the squares stay as the user set them.
    if (!(s[0].isEmpty() && s[1].isEmpty() && s[2].isEmpty() && s[3].isEmpty())) {
        c_WieleSP->setChecked(k.wiele);
        c_Dojazd->setChecked(k.dojazd);
    } else if (k.dojazd)
        c_Dojazd->setChecked(true);
    showText(e_KosztBiletow, k.bilety);
    if (e_KosztyBezLim)
        showText(e_KosztyBezLim, k.bezLimitu);
    // Only the text 1 ticks the box and anything else clears it, so a flag of 0 and an empty one
    // look the same.
    c_Dodatek->setChecked(formulaOf(*this, 890 + FKto) == QStringLiteral("1"));
    if (e_PrzychodSP)
        showText(e_PrzychodSP, formulaOf(*this, MainField()->Symbol().toInt() + 100));
    if (e_PrzychSP_Autorskie50proc)
        showText(e_PrzychSP_Autorskie50proc, formulaOf(*this, 209));
    if (e_KosztySP_Autorskie50proc)
        showText(e_KosztySP_Autorskie50proc, formulaOf(*this, m_rodzaj == Rodzaj::ZG ? 308 : 309));
    // The squares' rules run as after a click, without a save.
    const bool wasTransfer = IsTransferData, wasModified = FModified;
    // Both flags are put back to their former values, not to false, because a load may itself run
    // inside a transfer or with edits pending.
    IsTransferData = true;
    // With the frame as sender neither handler unticks the other's box. The second call matters
    // for the tickets row, which it enables, or empties and disables when commuting is not ticked.
    c_DodatekClick(this);
    c_DojazdClick(this);
    IsTransferData = wasTransfer;
    FModified = wasModified;
}

// A failed write does not stop the rest: the call stands to the left of && ok, so the later ones
// still run and the failure is remembered. FinishFrameSave gets that result together with the
// state of Modified taken before the first write.
bool TFrame_KosztySPFieldPIT37::SaveData() {
    if (!Editor() || !EditManager() || !MainField())
        return false;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    bool ok = true;
    if (e_PrzychodSP) {
        const int n = MainField()->Symbol().toInt() + 100;
        // Read before the write, since write clears the box's sum first. Handing it back unchanged
        // keeps an adding-machine sum alive through a save.
        const QString addends = box(*this, n) ? box(*this, n)->AddendsString() : QString();
        ok = write(*this, n, e_PrzychodSP->text(), &addends) && ok;
    }
    QString addends;
    // The amount may move to another slot when a check box changes, and its sum has to move with
    // it. The first non-empty sum in slots 0 to 3 is taken, as one edit stands for all four.
    for (int i = 0; i < 4 && addends.isEmpty(); ++i)
        if (TFormulField* b = box(*this, Slot(i)))
            addends = b->AddendsString();
    TSlotyKosztowSP dotad;
    dotad[5] = formulaOf(*this, Slot(5));
    TKosztySP k;
    k.kwota = e_KosztySP->text();
    k.wiele = c_WieleSP->isChecked();
    k.dojazd = c_Dojazd->isChecked();
    k.bilety = e_KosztBiletow->text();
    k.bezLimitu = e_KosztyBezLim ? e_KosztyBezLim->text() : QString();
    const TSlotyKosztowSP s = RozdzielKosztySP(k, dotad, e_KosztyBezLim != nullptr);
    const int routed = flatSlot(k.wiele, k.dojazd);
    // All four slots are written, so the former slot does not keep a sum after the amount has
    // moved. With both boxes ticked, nrStart 0 and main box 37, box 440 receives the sum and 437
    // to 439 lose theirs.
    for (int i = 0; i < 4; ++i) {
        const QString none;
        ok = write(*this, Slot(i), s[size_t(i)], i == routed ? &addends : &none) && ok;
    }
    ok = write(*this, Slot(4), s[4]) && ok;
    // Without its edit the frame leaves what was typed on the form alone.
    if (e_KosztyBezLim)
        ok = write(*this, Slot(5), s[5]) && ok;
    if (TFormulField* flag = FormulData()->GetField(num(890 + FKto), QString(), true, MainField()))
        flag->SetValue(c_Dodatek->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    else
        ok = false;
    if (e_PrzychSP_Autorskie50proc)
        ok = write(*this, 209, e_PrzychSP_Autorskie50proc->text()) && ok;
    if (e_KosztySP_Autorskie50proc)
        ok = write(*this, m_rodzaj == Rodzaj::ZG ? 308 : 309, e_KosztySP_Autorskie50proc->text()) && ok;
    return FinishFrameSave(*this, modified, ok);
}

QString TFrame_KosztySPFieldPIT37::allowanceMessage() const {
    return m_rodzaj == Rodzaj::ZG || m_rodzaj == Rodzaj::ZG2
               ? QStringLiteral("Ponieważ był wypłacany dodatek za rozłąkę, nie można zastosować podwyższonych "
                                "kosztów z tytułu dojazdów !")
               : QStringLiteral("Ponieważ był wypłacany dodatek za rozłąkę, nie można zastosować podwyższonych "
                                "kosztów z tytułu dojazdów!");
}

// Commuting costs and the separation allowance exclude each other, so a click that ticks this box
// unticks the allowance. Without commuting the ticket amount is emptied as well as disabled,
// because SaveData reads the edit whether or not it is enabled.
void TFrame_KosztySPFieldPIT37::c_DojazdClick(QObject* sender) {
    if (sender == c_Dojazd && c_Dojazd->isChecked())
        c_Dodatek->setChecked(false);
    if (!c_Dojazd->isChecked())
        e_KosztBiletow->clear();
    const bool on = c_Dojazd->isChecked();
    e_KosztBiletow->setEnabled(on);
    l_KosztBiletow->setEnabled(on);
    l_KosztBiletow2->setEnabled(on);
    CheckBoxClick(c_Dojazd);
}

// The message is tested first, while both boxes are still ticked; once commuting has been unticked
// the conflict could no longer be seen.
void TFrame_KosztySPFieldPIT37::c_DodatekClick(QObject* sender) {
    if (c_Dojazd->isChecked() && c_Dodatek->isChecked())
        AppMessageBox(allowanceMessage(), QStringLiteral("Informacja..."), mb::Ok | mb::IconInformation);
    if (sender == c_Dodatek && c_Dodatek->isChecked())
        c_Dojazd->setChecked(false);
    CheckBoxClick(c_Dodatek);
}

// The inner resize can raise another resizeEvent, and TrwaResize stops that one from starting
// over. Only PIT36 fits itself to its controls: contents of 461 by 385 give a frame of 476 by 400.
void TFrame_KosztySPFieldPIT37::resizeEvent(QResizeEvent* e) {
    TFrame_FormulField::resizeEvent(e);
    if (m_rodzaj != Rodzaj::PIT36 || TrwaResize)
        return;
    TrwaResize = true;
    const QSize s = CalcControlsSize();
    if (s.isValid())
        resize(s.width() + 15, s.height() + 15);
    TrwaResize = false;
}

// --- activity performed personally ---

TFrame_KosztyDzialOsobField::TFrame_KosztyDzialOsobField(QWidget* owner, bool zg) : TFrame_SpecialBoxField(owner), m_zg(zg) {
    setObjectName(zg ? QStringLiteral("Frame_KosztyDzialOsobFieldZG") : QStringLiteral("Frame_KosztyDzialOsobField"));
    resize(420, 260);
    l_Caption = FrameTitle(this, QStringLiteral("l_Caption"), {2, 2, 416, 36});
    l_Caption->setWordWrap(true);
    l_Caption->setText(zg ? QStringLiteral("Podpola do poz.%s. Dochód \n%s z działalności wykonywanej osobiście")
                          : QStringLiteral("Podpola do poz.%s. Koszty uzyskania przychodu\n%s z działalności "
                                           "wykonywanej osobiście"));
    int y = 44;
    if (zg) {
        FrameLabel(this, QStringLiteral("Label8"), QStringLiteral("Kwota przychodu"), {8, y, 140, 22});
        e_przychod = FrameEdit(this, QStringLiteral("e_przychod"), {156, y, 112, 22});
        y += 28;
    }
    FrameLabel(this, QStringLiteral("Label1"), QStringLiteral("Rodzaj przychodu\nart.13 ustawy"), {8, y, 140, 34}, true);
    FrameLabel(this, QStringLiteral("l_KosztySP"), QStringLiteral("Koszty uzyskania\nprzychodów"), {156, y, 112, 34},
               true);
    FrameLabel(this, QStringLiteral("Label3"), QStringLiteral("Czy limit\npodwyższony?"), {284, y, 120, 34}, true);
    y += 38;
    // These arrays run in step by row, and row r owns slots 2r and 2r + 1. The mixed upper and
    // lower case is part of the object names, so a lookup by name has to match it letter for
    // letter.
    const char* const etykiety[3] = {"Label2", "Label4", "Label5"};
    const char* const punkty[3] = {"pkt 5", "pkt 7", "pkt 9"};
    const char* const edycje[3] = {"e_Koszty_pkt5", "e_Koszty_pkt7", "e_koszty_pkt9"};
    const char* const kwadraty[3] = {"c_Wiele_pkt5", "c_wiele_pkt7", "c_wiele_pkt9"};
    for (int r = 0; r < 3; ++r) {
        FrameLabel(this, QLatin1String(etykiety[r]), QLatin1String(punkty[r]), {8, y, 140, 22});
        e_Koszty[size_t(r)] = FrameEdit(this, QLatin1String(edycje[r]), {156, y, 112, 22});
        c_Wiele[size_t(r)] = FrameCheck(this, QLatin1String(kwadraty[r]), QStringLiteral("tak"), {284, y, 80, 22});
        QCheckBox* c = c_Wiele[size_t(r)];
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckBoxClick(c); });
        y += 28;
    }
    FrameLabel(this, QStringLiteral("Label6"), QStringLiteral("pkt 2, 4, 6, 8"), {8, y, 140, 22});
    e_Koszty_bo = FrameEdit(this, QStringLiteral("e_Koszty_bo"), {156, y, 112, 22});
    FrameLabel(this, QStringLiteral("Label7"), QStringLiteral("nie dotyczy"), {284, y, 120, 22});
    y += 30;
    SpeedButton3 = FrameButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("?"), {8, y, 24, 22});
    b_Dalej = FrameButton(this, QStringLiteral("b_Dalej"), QStringLiteral("Dalej >"), {336, y, 76, 22});
    resize(420, y + 28);
    connect(b_Dalej, &QToolButton::clicked, this, [this] {
        if (c_Wiele[2]->isEnabled() && c_Wiele[2]->isVisible())
            c_Wiele[2]->setFocus();
        NextEdit();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { GetHelpExec(); });
}

// ZG uses fixed boxes 459 to 465; otherwise the numbers follow the main box, so 79 gives 479 to
// 485. Slots 0 to 5 come in pairs per row, ordinary then raised limit, and slot 6 holds the costs
// with no such choice.
int TFrame_KosztyDzialOsobField::Slot(int i) const {
    if (m_zg)
        return 459 + i;
    return (MainField() ? MainField()->Symbol().toInt() : 0) + 400 + i;
}

void TFrame_KosztyDzialOsobField::SetMainField(TFormulField* f) {
    TFrame_FormulField::SetMainField(f);
    if (!f)
        return;
    const int m = f->Symbol().toInt();
    // Boxes 79 and 112 are the spouse's, and any other counts as the taxpayer's. ZG always gives 1
    // and fills the person's place in the caption with nothing.
    FKto = !m_zg && (m == 112 || m == 79) ? 2 : 1;
    QString c = l_Caption->text();
    c.replace(c.indexOf(QLatin1String("%s")), 2, f->ExtSymbol());
    const QString kto = m_zg ? QString() : FKto == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    c.replace(c.indexOf(QLatin1String("%s")), 2, kto);
    l_Caption->setText(c);
}

// Ticking the raised limit moves a row to the odd slot of its pair: pkt 7 with the box ticked is
// slot 3, which is box 462 for ZG.
TFormulField* TFrame_KosztyDzialOsobField::GetSubField() {
    if (!FormulData())
        return nullptr;
    for (int r = 0; r < 3; ++r)
        if (e_Koszty[size_t(r)]->hasFocus())
            return box(*this, Slot(2 * r + (c_Wiele[size_t(r)]->isChecked() ? 1 : 0)));
    if (e_Koszty_bo->hasFocus())
        return box(*this, Slot(6));
    if (e_przychod && e_przychod->hasFocus())
        return box(*this, 115);
    return nullptr;
}

void TFrame_KosztyDzialOsobField::SetFocus() {
    TFrame_FormulField::SetFocus();
    const int n = EditField() ? EditField()->Symbol().toInt() : 0;
    QLineEdit* e = nullptr;
    // Halving the distance from Slot(0) turns a box back into its row, whichever limit it stands
    // for: for ZG, box 463 gives (463 - 459) / 2 = 2, the pkt 9 row.
    if (e_przychod && n == 115)
        e = e_przychod;
    else if (n >= Slot(0) && n <= Slot(5))
        e = e_Koszty[size_t((n - Slot(0)) / 2)];
    else if (n == Slot(6))
        e = e_Koszty_bo;
    if (e && e->isEnabled() && e->isVisible())
        e->setFocus(Qt::OtherFocusReason);
}

void TFrame_KosztyDzialOsobField::LoadData() {
    TFrame_FormulField::LoadData();
    if (!EditManager() || EditManager()->NoChangeValue || !FormulData() || !MainField())
        return;
    TSlotyKosztowDO s;
    for (int i = 0; i < 7; ++i)
        s[size_t(i)] = formulaOf(*this, Slot(i));
    const TKosztyDO k = WczytajKosztyDO(s);
    for (int r = 0; r < 3; ++r) {
        showText(e_Koszty[size_t(r)], k.kwota[size_t(r)]);
        // An empty row has no amount to tell its limit by, so the check box stays as the user left
        // it instead of being reset by the load.
        if (!k.kwota[size_t(r)].isEmpty())
            c_Wiele[size_t(r)]->setChecked(k.wiele[size_t(r)]);
    }
    showText(e_Koszty_bo, k.bezLimitu);
    if (e_przychod)
        showText(e_przychod, formulaOf(*this, 115));
}

bool TFrame_KosztyDzialOsobField::SaveData() {
    if (!Editor() || !EditManager() || !MainField())
        return false;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    bool ok = true;
    if (e_przychod)
        ok = write(*this, 115, e_przychod->text()) && ok;
    // Each row keeps its own adding-machine sum: one row's addends over
    // another row's amount would misstate (and lock) it.
    std::array<QString, 3> addends;
    // i / 2 is the row, so slots 2 and 3 both serve pkt 7, and the first non-empty sum found in a
    // pair is the one kept.
    for (int i = 0; i < 6; ++i)
        if (TFormulField* b = box(*this, Slot(i)); b && addends[size_t(i / 2)].isEmpty())
            addends[size_t(i / 2)] = b->AddendsString();
    TKosztyDO k;
    for (int r = 0; r < 3; ++r) {
        k.kwota[size_t(r)] = e_Koszty[size_t(r)]->text();
        k.wiele[size_t(r)] = c_Wiele[size_t(r)]->isChecked();
    }
    k.bezLimitu = e_Koszty_bo->text();
    const TSlotyKosztowDO s = RozdzielKosztyDO(k);
    const QString none;
    for (int i = 0; i < 6; ++i) {
        // Odd slots are for the raised limit. For a ticked row 1, slot 3 is the routed one and
        // takes the sum, while slot 2 is written with an empty sum so that none is left behind.
        const bool routed = (i % 2 == 1) == k.wiele[size_t(i / 2)];
        ok = write(*this, Slot(i), s[size_t(i)], routed ? &addends[size_t(i / 2)] : &none) && ok;
    }
    ok = write(*this, Slot(6), s[6]) && ok;
    return FinishFrameSave(*this, modified, ok);
}

} // namespace orv
