#include "annexes_ui/rehabilitationframe.h"

#include "annexes/pito/pito_20frames.h"
#include "annexes_ui/framecontrols.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/engine/formulcalc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace orv {

namespace {

const char* const kMiesiace[12] = {"styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czerwiec",
                                   "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

QString etykietaMiesiaca(int i) {
    QString m = QString::fromUtf8(kMiesiace[i]);
    return QString::number(i + 1) + u'.' + m.left(1).toUpper() + m.mid(1) + u':';
}

} // namespace

TFrame_RehabilitacyjneField_2014::TFrame_RehabilitacyjneField_2014(QWidget* owner) : TFrame_FormulField(owner) {
    setObjectName(QStringLiteral("Frame_RehabilitacyjneField_2014"));
    resize(476, 500);
    Panel2 = FrameTitle(this, QStringLiteral("Panel2"), {2, 2, 472, 20});
    Panel2->setText(QStringLiteral("Odliczenia rehabilitacyjne - poz.%s w PIT/O"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 26, 468, 432);
    PageControl1->setFocusPolicy(Qt::NoFocus);

    auto* leki = new QWidget;
    leki->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(leki, QStringLiteral("Leki"));
    FrameLabel(leki, QStringLiteral("Label15"), QStringLiteral("Dolny limit odliczeń w miesiącu:"), {8, 8, 220, 20});
    e_LekiLim = FrameShownEdit(leki, QStringLiteral("e_LekiLim"), {236, 8, 100, 22});
    FrameLabel(leki, QStringLiteral("Label16"), QStringLiteral("Kwota wydana\nna leki:"), {130, 34, 110, 34});
    FrameLabel(leki, QStringLiteral("Label17"), QStringLiteral("Kwota\ndo odliczenia:"), {256, 34, 110, 34});
    for (int i = 0; i < 12; ++i) {
        const int y = 70 + i * 26;
        FrameLabel(leki, QStringLiteral("l_m%1").arg(i + 1), etykietaMiesiaca(i), {8, y, 116, 22});
        EditList[size_t(i)] = FrameEdit(leki, QStringLiteral("e_kw%1").arg(i + 1), {130, y, 110, 22});
        EditList2[size_t(i)] = FrameShownEdit(leki, QStringLiteral("e_%1").arg(i + 1), {256, y, 110, 22});
    }
    auto* help1 = FrameButton(leki, QStringLiteral("b_help1"), QStringLiteral("?"), {8, 384, 24, 22});
    b_Dalej = FrameButton(leki, QStringLiteral("b_Dalej"), QStringLiteral("Dalej >"), {380, 384, 76, 22});

    auto* inne = new QWidget;
    inne->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(inne, QStringLiteral("Inne"));
    FrameLabel(inne, QStringLiteral("Label19"), QStringLiteral(" Odliczenia limitowane:"), {8, 4, 300, 18});
    FrameLabel(inne, QStringLiteral("Label20"), QStringLiteral("Kwota wydana:"), {250, 22, 100, 18});
    FrameLabel(inne, QStringLiteral("Label21"), QStringLiteral("Do odliczenia:"), {356, 22, 100, 18});
    const QString limitowane[3] = {
        QStringLiteral("utrzymanie psa asystującego (osoby niewidome, niesłyszące lub z niepełnosprawnością "
                       "ruchową)"),
        QStringLiteral("używanie samochodu osobowego na potrzeby związane z koniecznym przewozem na zabiegi "
                       "leczniczo-rehabilitacyjne"),
        QStringLiteral("opłacenie przewodników osób niewidomych lub z niepełnosprawnością ruchową")};
    for (int k = 0; k < 3; ++k) {
        const int i = 13 + k, y = 42 + k * 44;
        FrameLabel(inne, QStringLiteral("l_lim%1").arg(k + 1), limitowane[k], {8, y, 236, 42}, true);
        EditList[size_t(i)] = FrameEdit(inne, QStringLiteral("e_kw%1").arg(i + 1), {250, y + 8, 100, 22});
        EditList2[size_t(i)] = FrameShownEdit(inne, QStringLiteral("e_%1").arg(i + 1), {356, y + 8, 100, 22});
    }
    FrameLabel(inne, QStringLiteral("Label22"), QStringLiteral(" Odliczenia nielimitowane:"), {8, 178, 300, 18});
    FrameLabel(inne, QStringLiteral("Label23"),
               QStringLiteral("adaptacja mieszkania i pojazdu, sprzęt rehabilitacyjny, turnusy, zabiegi, opieka "
                              "pielęgniarska, tłumacz języka migowego, kolonie i obozy, przejazdy na zabiegi i inne "
                              "wydatki odliczane w pełnej wysokości"),
               {8, 198, 340, 64}, true);
    FrameLabel(inne, QStringLiteral("Label24"), QStringLiteral("Kwota wydana do odliczenia:"), {8, 266, 236, 20});
    EditList[12] = FrameEdit(inne, QStringLiteral("e_kw13"), {250, 266, 100, 22});
    FrameLabel(inne, QStringLiteral("Label25"),
               QStringLiteral(" Odliczenia osób, na których utrzymaniu są osoby niepełnosprawne"), {8, 296, 440, 18});
    FrameLabel(inne, QStringLiteral("Label26"),
               QStringLiteral("Podatnik, na którego utrzymaniu jest osoba niepełnosprawna, może odliczyć wydatki, "
                              "jeżeli dochód tej osoby nie przekroczył kwoty 9 120 zł."),
               {8, 316, 440, 40}, true);
    auto* help2 = FrameButton(inne, QStringLiteral("b_help2"), QStringLiteral("?"), {8, 384, 24, 22});
    auto* help3 = FrameButton(inne, QStringLiteral("b_help3"), QStringLiteral("?"), {36, 384, 24, 22});
    auto* help4 = FrameButton(inne, QStringLiteral("b_help4"), QStringLiteral("?"), {64, 384, 24, 22});
    SpeedButton4 = FrameButton(inne, QStringLiteral("SpeedButton4"), QStringLiteral("Dalej >"), {380, 384, 76, 22});

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 462, 468, 32);
    FrameLabel(Panel1, QStringLiteral("Label27"), QStringLiteral(" Razem:"), {4, 6, 60, 20});
    e_Razem = FrameShownEdit(Panel1, QStringLiteral("e_Razem"), {66, 6, 110, 22});
    FrameLabel(Panel1, QStringLiteral("Label28"), QStringLiteral(".. do odliczenia:"), {190, 6, 110, 20});
    e_RazemMax = FrameShownEdit(Panel1, QStringLiteral("e_RazemMax"), {306, 6, 110, 22});

    for (QToolButton* h : {help1, help2, help3, help4})
        connect(h, &QToolButton::clicked, this, [this] { GetHelpExec(); });
    connect(b_Dalej, &QToolButton::clicked, this, [this] {
        TabDoInnych = false;
        Typed(11)->setFocus();
        NextEdit();
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        Typed(12)->setFocus();
        NextEdit();
    });
}

void TFrame_RehabilitacyjneField_2014::AfterCreate() {
    TFrame_FormulField::AfterCreate();
    PageControl1->setCurrentIndex(0);
    TabDoInnych = true;
}

QString TFrame_RehabilitacyjneField_2014::Kwota(Currency c) const {
    return FormulCalc() ? FormulCalc()->KwotaNaTekst(c) : QString();
}

TFormulField* TFrame_RehabilitacyjneField_2014::SubBox(int i) const {
    TFormulData* d = FormulData();
    return d && nrp0 ? d->FieldList.FieldByNumber(nrp0 + i) : nullptr;
}

TFormulField* TFrame_RehabilitacyjneField_2014::TotalBox() const {
    TFormulData* d = FormulData();
    return d && MainField() ? d->FieldList.FieldByNumber(MainField()->Symbol().toInt() + 200) : nullptr;
}

int TFrame_RehabilitacyjneField_2014::IndexOf(const QWidget* w) const {
    for (int i = 0; i < kWpisy; ++i)
        if (EditList[size_t(i)] == w)
            return i;
    return -1;
}

void TFrame_RehabilitacyjneField_2014::PrepareFrame() {
    if (Prepared || !MainField())
        return;
    Prepared = true;
    const int glowne = MainField()->Symbol().toInt();
    nrp0 = PierwszePodpoleRehabilitacji(glowne);
    e_LekiLim->setText(Kwota(Currency::fromZl(100)));
    Panel2->setText(Panel2->text().replace(
        QStringLiteral("%s"),
        MainField()->Symbol() + (glowne == 20 ? QStringLiteral(" (małżonka) ") : QStringLiteral(" (podatnika) "))));
}

TFormulField* TFrame_RehabilitacyjneField_2014::GetSubField() {
    const int i = IndexOf(QApplication::focusWidget());
    return i >= 0 ? SubBox(i) : nullptr;
}

void TFrame_RehabilitacyjneField_2014::SetFocus() {
    TFrame_FormulField::SetFocus();
    for (int i = 0; i < kWpisy; ++i)
        if (EditField() && SubBox(i) == EditField()) {
            PageControl1->setCurrentIndex(i <= 11 ? 0 : 1);
            if (Typed(i)->isEnabled())
                Typed(i)->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool TFrame_RehabilitacyjneField_2014::appMessage(QObject* receiver, QEvent* event) {
    if (TabDoInnych && event->type() == QEvent::KeyPress && receiver == Typed(11) && Typed(11)->hasFocus()) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)) {
            PageControl1->setCurrentIndex(1);
            Typed(13)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TFrame_FormulField::appMessage(receiver, event);
}

void TFrame_RehabilitacyjneField_2014::LoadData() {
    TFrame_FormulField::LoadData();
    PrepareFrame();
    TFormulData* d = FormulData();
    TFormulField* main = MainField();
    if (!d || !main || !nrp0 || !EditManager() || EditManager()->NoChangeValue)
        return;
    const int glowne = main->Symbol().toInt();
    auto podpole = [&](int nr, const QString& ext) {
        TFormulField* f = d->FieldList.FieldByNumber(nr);
        if (!f || f->MainField() != main)
            f = d->CreateSubField(QString::number(nr), QString(), main, ext, QString());
        if (f) {
            f->SetExtSymbol(ext);
            f->SaveAll = true;
        }
        return f;
    };
    podpole(glowne + 200, main->Symbol() + u'a');
    for (int i = 0; i < kWpisy; ++i) {
        const QString ext = i < 12 ? main->Symbol() + u' ' + QString::fromUtf8(kMiesiace[i])
                                   : main->Symbol() + QStringLiteral(" inne(%1)").arg(i - 11);
        TFormulField* f = podpole(nrp0 + i, ext);
        Typed(i)->setText(FormulaText(f));
        Typed(i)->setModified(false);
        const Currency wpisane = f ? f->AsCurrency() : Currency();
        if (i < 12)
            Shown(i)->setText(Kwota(LekiDoOdliczenia(wpisane)));
        else if (i > 12)
            Shown(i)->setText(Kwota(LimitowaneDoOdliczenia(wpisane)));
    }
    e_Razem->setText(FormulaText(TotalBox()));
    e_RazemMax->setText(FormulaText(main));
}

bool TFrame_RehabilitacyjneField_2014::SaveData() {
    TFormulEditor* ed = Editor();
    if (!ed || !EditManager() || !nrp0)
        return false;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    bool zapisano = true;
    for (int i = 0; i < kWpisy; ++i) {
        QLineEdit* e = Typed(i);
        if (!e->isModified())
            continue;
        // A refused amount keeps its text in the edit for correction.
        if (ed->UpdateField(QString(e->text()), QString::number(nrp0 + i), QString()))
            e->setModified(false);
        else
            zapisano = false;
    }
    // The total of what the sub-boxes hold now, also after a refused
    // write: never one left from before.
    if (FormulCalc() && MainField())
        UaktualnijSumeRehabilitacyjna(*FormulCalc(), MainField()->Symbol().toInt());
    EditManager()->NoChangeValue = false;
    if (modified)
        EditManager()->DoChangeValue();
    if (zapisano)
        FModified = false;
    return zapisano;
}

} // namespace orv
