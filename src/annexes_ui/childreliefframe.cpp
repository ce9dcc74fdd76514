/*
 * Edits the child relief by binding check boxes and two amounts to the annex's rules. LoadData
 * takes a snapshot of the annex into m_dane and sets controls from it; UpdateControls then feeds
 * the controls' present state, gathered by CurrentData, through StanUlgiProrodzinnej and adjusts
 * what depends on it. SaveData writes the typed amount and the two codes, and compares the codes
 * with m_dane to report which box changed. LoadData has to come first, as it also settles czyMal,
 * which picks the box numbers. Flags keep loading, saving and updating from re-entering
 * themselves.
 */
#include "annexes_ui/childreliefframe.h"

#include "annexes/pito/pito_20.h"
#include "annexes_ui/framecontrols.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/document/formuldata.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orv {

namespace {

// A style sheet: a filled palette of the panel does not show inside the
// frame.
void paintPanel(QWidget* w, bool zolty) {
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The rule matches by object name, so it reaches a widget called Panel3 and no other; the name
    // given in the constructor has to stay the same. The empty sheet takes the colour off again.
    w->setStyleSheet(zolty ? QStringLiteral("#Panel3 { background-color: #ffff00; }") : QString());
}

} // namespace

TFrame_UlgaProrodzinna_2014::TFrame_UlgaProrodzinna_2014(QWidget* owner) : TFrame_SpecialBoxField(owner) {
    setObjectName(QStringLiteral("Frame_UlgaProrodzinna_2014"));
    resize(476, 559);
    FrameLineColor = QColor(128, 0, 0); // maroon
    Panel2 = FrameTitle(this, QStringLiteral("Panel2"), {2, 2, 472, 20});
    Panel2->setText(QStringLiteral("Ulga prorodzinna - poz.%s w PIT/O"));
    FrameLabel(this, QStringLiteral("Label4"),
               QStringLiteral("Kwoty przysługujących odliczeń w części E będą obliczone:"), {8, 28, 460, 18});
    c_samodzielnie =
        FrameCheck(this, QStringLiteral("c_samodzielnie"), QStringLiteral("1. samodzielnie."), {16, 48, 450, 20});
    c_mies = FrameCheck(this, QStringLiteral("c_mies"),
                        QStringLiteral("2. przez program na podstawie ilości pełnych miesięcy wykazanych w części E."),
                        {16, 70, 456, 20});
    c_dzielRowno =
        FrameCheck(this, QStringLiteral("c_dzielRowno"),
                   QStringLiteral("Dziel ulgę jak najbardziej równomiernie na małżonków."), {36, 92, 436, 20});

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 116, 468, 178);
    auto* uwaga = FrameLabel(Panel1, QStringLiteral("ORVHTLabel1"),
                             QStringLiteral("<b>UWAGA!</b> Jeżeli okresy sprawowania opieki przez małżonków są różne, "
                                            "dzieci w części E należy wpisać w kolejności ich przyjęcia do rodziny, "
                                            "ponieważ ulga jest obliczana w kolejności części E."),
                             {4, 0, 460, 48}, true);
    uwaga->setTextFormat(Qt::RichText);
    FrameLabel(Panel1, QStringLiteral("Label2"),
               QStringLiteral("Przypadki uniemożliwiające automatyczne obliczenie ulgi prorodzinnej:"),
               {4, 50, 460, 18});
    l_Warunek2 =
        FrameLabel(Panel1, QStringLiteral("l_Warunek2"),
                   QStringLiteral("* osoba(-y) ze związku małżeńskim sprawuje(-ą) wspólnie opiekę z inną osobą "
                                  "niż jej małżonek;"),
                   {12, 70, 452, 32}, true);
    Label3 = FrameLabel(Panel1, QStringLiteral("Label3"),
                        QStringLiteral("* przynajmniej w jednym miesiącu pełniono różne formy opieki (tzn. stosuje się "
                                       "dzienny sposób naliczana kwoty ulgi);"),
                        {12, 104, 452, 32}, true);
    l_Warunek3 = FrameLabel(Panel1, QStringLiteral("l_Warunek3"),
                            QStringLiteral("* w rozliczeniu wspólnym dla małżonków, jeżeli ma zastosowanie różny limit "
                                           "dot. kryterium odliczenia ulgi na jedno dziecko."),
                            {12, 138, 452, 32}, true);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(4, 298, 468, 130);
    l_DodatkoweWarunki =
        FrameLabel(Panel3, QStringLiteral("l_DodatkoweWarunki"),
                   QStringLiteral("Dodatkowe warunki odliczenia ulgi na jedno dziecko:"), {4, 2, 460, 18});
    Label5 = FrameLabel(Panel3, QStringLiteral("Label5"),
                        QStringLiteral("Dochód po odliczeniu składek na ubezpieczenia społeczne:"), {4, 22, 460, 18});
    // The conditions are long: each check box has its text in a wrapping
    // label beside it, and a click on the label clicks the box.
    const std::pair<QCheckBox**, const char*> warunki[] = {{&c_LaczneDochodyMalzonkow, "c_LaczneDochodyMalzonkow"},
                                                           {&c_DochodOsobySamotnej, "c_DochodOsobySamotnej"},
                                                           {&c_DochodOpiekuna, "c_DochodOpiekuna"}};
    // In the order of warunki, which is the order on screen. It is not tied to the numbering of
    // TWarunekDochodu; Warunek translates that.
    const QString teksty[] = {
        QStringLiteral(
            "\"łączny\" - małżonków będących w związku małż. przez cały rok nie przekracza kwoty 112 tys. zł."),
        QStringLiteral("os. samotnie wychowującej dziecko nie przekracza 112 tys. zł."),
        QStringLiteral("os. nie będącej w związku małż., (także przez część roku) nie przekracza kwoty 56 tys. zł.")};
    for (int k = 0; k < 3; ++k) {
        const QString nazwa = QString::fromLatin1(warunki[k].second);
        QCheckBox* c = FrameCheck(Panel3, nazwa, QString(), {12, 46 + k * 28, 20, 20});
        c->setAccessibleName(teksty[k]);
        *warunki[k].first = c;
        QLabel* l = FrameLabel(Panel3, QStringLiteral("l_") + nazwa, teksty[k], {34, 44 + k * 28, 430, 28}, true);
        // Without the filter a click on the label would not reach eventFilter. The stored pair
        // tells it which box to click, and lets LoadData grey the label with its box.
        l->installEventFilter(this);
        m_etykiety.append({l, c});
    }

    Label18 = FrameLabel(this, QStringLiteral("Label18"),
                         QStringLiteral("Maksymalna kwota ulgi prorodzinnej przysługująca %s obliczona na podstawie "
                                        "danych z części E"),
                         {8, 434, 340, 44}, true);
    e_kw1 = FrameEdit(this, QStringLiteral("e_kw1"), {356, 444, 112, 22});
    l_kw2 = FrameLabel(this, QStringLiteral("l_kw2"),
                       QStringLiteral("Ulga %s na dzieci możliwa do odliczenia - nie więcej niż kwota podatku po "
                                      "odliczeniu składki zdrowotnej i odliczeń z wierszy 1, 2, 4 i 5"),
                       {8, 482, 340, 44}, true);
    e_kw2 = FrameShownEdit(this, QStringLiteral("e_kw2"), {356, 492, 112, 22});
    e_kw2->setFocusPolicy(Qt::ClickFocus); // "Dalej >" leaves the frame from it
    b_help2 = FrameButton(this, QStringLiteral("b_help2"), QStringLiteral("?"), {8, 532, 24, 22});
    SpeedButton4 = FrameButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Dalej >"), {392, 532, 76, 22});

    // The signal is clicked and not toggled, so setChecked calls made by LoadData, UpdateControls
    // and the handlers do not run the handlers again.
    connect(c_samodzielnie, &QCheckBox::clicked, this, [this] { c_samodzielnieClick(); });
    connect(c_mies, &QCheckBox::clicked, this, [this] { c_miesClick(); });
    connect(c_dzielRowno, &QCheckBox::clicked, this, [this] { CheckBoxClick(c_dzielRowno); });
    for (int i = 0; i < 3; ++i)
        connect(Warunek(i), &QCheckBox::clicked, this, [this, i] { WarunekClick(i); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        e_kw2->setFocus();
        NextEdit();
    });
    connect(b_help2, &QToolButton::clicked, this, [this] { GetHelpExec(); });
}

bool TFrame_UlgaProrodzinna_2014::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease)
        for (const auto& [l, c] : std::as_const(m_etykiety))
            if (watched == l && c->isEnabled()) {
                // click() flips the box and emits clicked, so the label takes the same path as the
                // box itself, handler included. With a disabled box the event goes on to the base
                // class.
                c->click();
                return true;
            }
    return TFrame_FormulField::eventFilter(watched, e);
}

TPolaFormulPITO_20* TFrame_UlgaProrodzinna_2014::Pito() const {
    return dynamic_cast<TPolaFormulPITO_20*>(FormulCalc());
}

// A second PIT/O reads the boxes of the other one if that exists and has data, and otherwise its
// own. Without a PIT/O calculator the frame's own form serves.
TFormulData* TFrame_UlgaProrodzinna_2014::SourceData() const {
    TPolaFormulPITO_20* pf = Pito();
    if (!pf)
        return FormulData();
    TPolaFormulPITO_20* drugi = pf->ToJestPITO_2 ? pf->DajDrugiPITO(1) : nullptr;
    return drugi && drugi->FormulData() ? drugi->FormulData() : pf->FormulData();
}

// Box 242 holds the spouse's amount and 241 the taxpayer's. Until LoadData has set czyMal the
// answer is 241; without source data it is null.
TFormulField* TFrame_UlgaProrodzinna_2014::KwotaField() const {
    TFormulData* d = SourceData();
    return d ? d->FieldList.FieldByNumber(czyMal ? 242 : 241) : nullptr;
}

// Callers pass 0 to 2 and use the result unchecked, so those three values must stay covered by the
// switch.
QCheckBox* TFrame_UlgaProrodzinna_2014::Warunek(int i) const {
    switch (TWarunekDochodu(i)) {
    case wdMalzonkowie: return c_LaczneDochodyMalzonkow;
    case wdNiezamezny: return c_DochodOpiekuna;
    case wdSamotny: return c_DochodOsobySamotnej;
    }
    return nullptr;
}

TFormulField* TFrame_UlgaProrodzinna_2014::GetSubField() {
    return e_kw1->hasFocus() && FormulData() ? KwotaField() : nullptr;
}

bool TFrame_UlgaProrodzinna_2014::ControlReadOnly(QWidget* control) {
    return control == e_kw1 && e_kw1->isReadOnly();
}

void TFrame_UlgaProrodzinna_2014::LoadData() {
    TFrame_FormulField::LoadData();
    TPolaFormulPITO_20* pf = Pito();
    // SaveData raises NoChangeValue while it writes, so a reload set off by those writes returns
    // here and leaves the user's choices in place.
    if (TrwaLoadData || !pf || !MainField() || !EditManager() || EditManager()->NoChangeValue)
        return;
    TrwaLoadData = true;
    czyMal = MainField()->Symbol() == QStringLiteral("42");
    TPolaFormulPITO_20* drugi = pf->DajDrugiPITO(1);
    // The replacement uses up the %s marks, so the captions are settled by the first complete load
    // and stay so for the life of the frame.
    if (!captionsDone) {
        captionsDone = true;
        // An annex with ToJestPITO_2 set speaks of the wife, whichever box is open; a first annex
        // beside a second speaks of the husband. With a first annex alone, box 42 gives "małżonka"
        // and box 41 "podatnika".
        const QString kogo = drugi ? (pf->ToJestPITO_2 ? QStringLiteral("żony") : QStringLiteral("męża"))
                                   : (pf->ToJestPITO_2 ? QStringLiteral("żony")
                                      : czyMal         ? QStringLiteral("małżonka")
                                                       : QStringLiteral("podatnika"));
        l_kw2->setText(l_kw2->text().replace(QStringLiteral("%s"), kogo));
        Panel2->setText(Panel2->text().replace(
            QStringLiteral("%s"),
            MainField()->Symbol() + (czyMal ? QStringLiteral(" (małżonka)") : QStringLiteral(" (podatnika)"))));
        Label18->setText(Label18->text().replace(QStringLiteral("%s"), czyMal ? QStringLiteral("małżonkowi")
                                                                              : QStringLiteral("podatnikowi")));
    }
    // Box 241/242 is a sub-field of the main box, saved with the document.
    if (TFormulData* src = SourceData()) {
        const int nr = czyMal ? 242 : 241;
        TFormulField* glowne = src->FieldList.FieldByNumber(czyMal ? 42 : 41);
        TFormulField* f = src->FieldList.FieldByNumber(nr);
        // The sub-box is made anew when it is absent or hangs under a different main field, so the
        // amount is tied to box 41 or 42 before it is shown.
        if (glowne && (!f || f->MainField() != glowne))
            f = src->CreateSubField(QString::number(nr), QString(), glowne,
                                    czyMal ? QStringLiteral("42a") : QStringLiteral("41b"), QString());
        if (f)
            f->SaveAll = true;
    }
    // Kept as the state before editing: SaveData measures the codes against it, and CurrentData
    // takes from it whatever the controls do not show.
    m_dane = DaneUlgiProrodzinnej(*pf);
    const TUlgaProrodzinnaStan s = StanUlgiProrodzinnej(m_dane);
    c_samodzielnie->setChecked(s.samodzielnie);
    l_DodatkoweWarunki->setEnabled(s.tytulWarunkowDostepny);
    Label5->setEnabled(s.tytulWarunkowDostepny);
    l_Warunek2->setEnabled(true);
    l_Warunek3->setEnabled(s.warunek3Dostepny);
    for (int i = 0; i < 3; ++i) {
        Warunek(i)->setEnabled(s.warunekDostepny[size_t(i)]);
        Warunek(i)->setChecked(s.warunek[size_t(i)]);
    }
    for (const auto& [l, c] : std::as_const(m_etykiety))
        l->setEnabled(c->isEnabled());
    TrwaLoadData = false;
    UpdateControls();
}

// Starts from the snapshot and replaces only the two codes. Kod341 also receives the loaded code,
// so the three boxes are not its only input.
TUlgaProrodzinnaDane TFrame_UlgaProrodzinna_2014::CurrentData() const {
    TUlgaProrodzinnaDane d = m_dane;
    d.kod341 = Kod341(c_samodzielnie->isChecked(), c_mies->isChecked(), c_dzielRowno->isChecked(), m_dane.kod341);
    TUlgaProrodzinnaStan teraz;
    for (int i = 0; i < 3; ++i) {
        teraz.warunekDostepny[size_t(i)] = Warunek(i)->isEnabled();
        teraz.warunek[size_t(i)] = Warunek(i)->isChecked();
    }
    d.kod441 = Kod441(teraz);
    return d;
}

// Runs after a load and after a change of method. The state is computed from the controls as they
// stand, not read from the annex afresh, so a choice shows its effects at once.
void TFrame_UlgaProrodzinna_2014::UpdateControls() {
    if (trwaUpdateControls)
        return;
    trwaUpdateControls = true;
    const TUlgaProrodzinnaStan s = StanUlgiProrodzinnej(CurrentData());
    c_mies->setChecked(s.mies);
    c_dzielRowno->setEnabled(s.dzielRownoDostepny);
    c_dzielRowno->setChecked(s.dzielRowno);
    TFormulField* kwota = KwotaField();
    e_kw1->setText(FormulaText(kwota));
    // SaveData writes e_kw1 only while its modified flag is up, so an amount put in by code must
    // leave the flag down.
    e_kw1->setModified(false);
    e_kw2->setText(FormulaText(MainField()));
    e_kw1->setReadOnly(s.kwotaTylkoDoOdczytu);
    e_kw1->setFocusPolicy(s.kwotaTylkoDoOdczytu ? Qt::ClickFocus : Qt::StrongFocus);
    paintPanel(Panel3, s.panelZolty);
    trwaUpdateControls = false;
}

// Writes first and announces afterwards: the amount and the codes go in with NoChangeValue up, and
// DoChangeValue follows once both are in place. The codes are written even if the typed amount was
// refused. The result is false for a refused amount and when the save can't run at all.
bool TFrame_UlgaProrodzinna_2014::SaveData() {
    TPolaFormulPITO_20* pf = Pito();
    TFormulEditor* ed = Editor();
    if (TrwaSaveData || TrwaLoadData || !pf || !ed || !EditManager())
        return false;
    TrwaSaveData = true;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    bool zapisano = true, wpisano = false;
    // The amount as typed (arithmetic kept as its formula); a computed
    // amount shown read-only is left to the calculation.
    if (e_kw1->isModified() && !e_kw1->isReadOnly()) {
        wpisano = true;
        // A refused amount keeps its modified flag and the frame is not marked as saved, so the
        // next save tries it again.
        if (ed->UpdateField(KwotaField(), e_kw1->text(), e_kw1))
            e_kw1->setModified(false);
        else
            zapisano = false;
    }
    const TUlgaProrodzinnaDane d = CurrentData();
    ZapiszKodyUlgiProrodzinnej(*pf, d.kod341, d.kod441);
    EditManager()->NoChangeValue = false;
    if (modified) {
        // The annex tells a changed method or condition by its box: the
        // maximal amount then starts afresh.
        TFormulData* doc = pf->FormulData();
        // Only one box can be named, and 341 goes before 441: if both codes changed, 341 is
        // reported. When just the amount was typed, ChangeField is not set here.
        if (doc && d.kod341 != m_dane.kod341)
            EditManager()->ChangeField = doc->FieldList.FieldByNumber(341);
        else if (doc && d.kod441 != m_dane.kod441)
            EditManager()->ChangeField = doc->FieldList.FieldByNumber(441);
        else if (!wpisano)
            EditManager()->ChangeField = MainField();
        EditManager()->DoChangeValue();
    }
    if (zapisano)
        SetModified(false);
    TrwaSaveData = false;
    return zapisano;
}

// isChecked already gives the state after the click. The order matters: SaveData skips a read-only
// amount and an unmodified one, so the edit is opened, emptied and only then marked modified,
// which lets the empty amount be saved over the computed one.
void TFrame_UlgaProrodzinna_2014::c_samodzielnieClick() {
    if (c_samodzielnie->isChecked()) {
        c_mies->setChecked(false);
        // Typed amounts start from nothing, not from the computed one.
        e_kw1->setReadOnly(false);
        e_kw1->clear();
        e_kw1->setModified(true);
        CheckBoxClick(c_samodzielnie);
    } else {
        // Option 1 is switched off only by choosing option 2.
        c_samodzielnie->setChecked(true);
    }
    UpdateControls();
}

void TFrame_UlgaProrodzinna_2014::c_miesClick() {
    if (c_mies->isChecked())
        c_samodzielnie->setChecked(false);
    CheckBoxClick(c_mies);
    UpdateControls();
}

// Ticking one condition clears the other two: with 0 ticked, a click on 2 leaves just 2. Clicking
// a ticked one clears it, so none may be chosen as well, which plain radio buttons would not
// allow.
void TFrame_UlgaProrodzinna_2014::WarunekClick(int i) {
    if (Warunek(i)->isChecked())
        for (int j = 0; j < 3; ++j)
            if (j != i)
                Warunek(j)->setChecked(false);
    CheckBoxClick(Warunek(i));
}

} // namespace orv
