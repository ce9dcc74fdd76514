/*
 * Runs two in-place editor frames where a pair of squares decides whether an amount comes from the
 * PIT/ZG annexes or is typed by the user. Each constructor lays out the controls and wires the
 * squares through wireOptions. LoadData finds or makes the hidden method box, turns its code into
 * the state of the squares and fills the edits. SaveData writes the edits through the editor,
 * stores the code given by KodSposobu and ends in FinishFrameSave. A save is refused during a
 * load, and while NoChangeValue is set a load stops after its base part.
 */
#include "annexes_ui/foreignincomeframes.h"

#include "annexes/frames/costframes.h"
#include "annexes_ui/framecontrols.h"
#include "docwindow_ui/editing/formuleditor.h"
#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "returns/pit36/pit36_20.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

namespace orv {

namespace {

// Formats the first "%s" of the text.
QString fill(QString t, const QString& s) {
    // Nested calls fill the marks from left to right. A text with no mark left comes back
    // unchanged, so loading the frame again does no harm to its captions.
    const qsizetype i = t.indexOf(QLatin1String("%s"));
    return i < 0 ? t : t.replace(i, 2, s);
}

// A hidden box of the frame, made on first use and saved with the set.
TFormulField* hiddenBox(TFormulData* d, int n, const TFormulField* pattern) {
    if (!d)
        return nullptr;
    // A box that already exists is returned as it stands; the pattern and SaveAll are applied only
    // to one made here.
    if (TFormulField* f = d->FieldList.FieldByNumber(n))
        return f;
    TFormulField* f = d->GetField(QString::number(n), QString(), true, pattern);
    if (f)
        f->SaveAll = true;
    return f;
}

void setPaint(QLineEdit* e, bool silver) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, silver ? QColor(192, 192, 192) : QColor(Qt::white));
    e->setPalette(p);
}

// The two options behave as a pair of radio buttons; choosing the own
// amount starts from an empty edit.
void wireOptions(TFrame_FormulField* frame, QCheckBox* auto_, QCheckBox* own, QLineEdit* amount,
                 const std::function<void(QWidget*)>& click) {
    // Qt emits clicked for the user's clicks but not for setChecked, so clearing the other square
    // does not run its handler, and LoadData can set both squares without emptying the amount.
    QObject::connect(auto_, &QCheckBox::clicked, frame, [=] {
        if (auto_->isChecked())
            own->setChecked(false);
        click(auto_);
    });
    QObject::connect(own, &QCheckBox::clicked, frame, [=] {
        // Only when it became checked: unchecking keeps the method, so it
        // must keep the amount typed under it too.
        if (own->isChecked()) {
            auto_->setChecked(false);
            amount->clear();
            // The text was removed by code, not typed, so the edit is marked as modified by hand.
            amount->setModified(true);
        }
        // Runs after the other square is settled, because the callback may read both;
        // updateReadOnly, for one, looks at c_auto.
        click(own);
        if (own->isChecked() && amount->isEnabled() && amount->isVisible()) {
            amount->setReadOnly(false);
            amount->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace

// --- foreign income of PIT-36 ---

TFrame_DochZagrAPIT36::TFrame_DochZagrAPIT36(QWidget* owner) : TFrame_SpecialBoxField(owner) {
    setObjectName(QStringLiteral("Frame_DochZagrAPIT36"));
    Panel2 = FrameTitle(this, QStringLiteral("Panel2"), {2, 2, 476, 20});
    // Both marks stay in the text until the first LoadData: the first takes the person, the second
    // the box's number.
    Panel2->setText(QStringLiteral("Dochody %s osiągnięte za granicą - poz.%s w PIT-36"));
    c_auto = FrameCheck(this, QStringLiteral("c_auto"),
                        QStringLiteral("1. Kwota dochodu będzie obliczona automatycznie na podstawie danych z "
                                       "dołączonego(-ych) załącznika(-ów) PIT/ZG."),
                        {8, 28, 468, 36});
    c_samodzielnie = FrameCheck(this, QStringLiteral("c_samodzielnie"),
                                QStringLiteral("2. Kwota będzie obliczona samodzielnie."), {8, 68, 468, 20});
    FrameLabel(this, QStringLiteral("Label2"),
               QStringLiteral("Należy wpisać samodzielnie obliczoną kwotę dochodu jeśli np.\nz tego samego źródła "
                              "przychodu przynajmniej w jednym z państw wystąpiła\nstrata. Więcej informacji można "
                              "przeczytać w oknie pomocy:"),
               {28, 92, 420, 52}, true);
    b_help2 = FrameButton(this, QStringLiteral("b_help2"), QStringLiteral("?"), {452, 120, 24, 22});
    Label18 = FrameLabel(this, QStringLiteral("Label18"), QStringLiteral("Kwota dochodu %s:"), {8, 152, 240, 22});
    e_kw1 = FrameEdit(this, QStringLiteral("e_kw1"), {256, 152, 120, 22});
    SpeedButton4 = FrameButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Dalej >"), {400, 182, 76, 22});
    resize(480, 210);
    // updateReadOnly comes last, so the edit's state follows the squares as they stand after the
    // click.
    wireOptions(this, c_auto, c_samodzielnie, e_kw1, [this](QWidget* c) {
        CheckBoxClick(c);
        updateReadOnly();
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        // The button takes no focus itself, so focus is put on the frame's amount before NextEdit
        // is called, whichever control had it.
        e_kw1->setFocus();
        NextEdit();
    });
    connect(b_help2, &QToolButton::clicked, this, [this] { GetHelpExec(); });
}

// The main box is reported only while the amount has the focus; on the squares there is no box to
// edit.
TFormulField* TFrame_DochZagrAPIT36::GetSubField() { return e_kw1->hasFocus() ? MainField() : nullptr; }

void TFrame_DochZagrAPIT36::updateReadOnly() {
    const bool ro = c_auto->isChecked();
    e_kw1->setReadOnly(ro);
    setPaint(e_kw1, ro);
    // An automatic amount drops out of the Tab order but can still be clicked into, for instance
    // to copy it.
    e_kw1->setFocusPolicy(ro ? Qt::ClickFocus : Qt::StrongFocus);
}

void TFrame_DochZagrAPIT36::ControlEnter(QWidget* control) {
    // The base goes first, so that the read-only state chosen by the squares is the one that
    // remains.
    TFrame_FormulField::ControlEnter(control);
    updateReadOnly();
}

void TFrame_DochZagrAPIT36::LoadData() {
    TFrame_FormulField::LoadData();
    if (TrwaLoadData || !EditManager() || EditManager()->NoChangeValue || !MainField())
        return;
    // SaveData tests this flag too, so nothing is written back while the controls are half filled.
    TrwaLoadData = true;
    const int n = MainField()->Symbol().toInt();
    const auto* pit36 = dynamic_cast<const TPolaFormulPIT36_20*>(FormulCalc());
    // The spouse is meant in box 175, or in either box when ToJestP36_2 is set. Box 174 without
    // that flag gives "podatnika".
    czyMal = (pit36 && pit36->ToJestP36_2) || n == 175;
    const QString kto = czyMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
    // The captions keep their words once filled.
    Panel2->setText(fill(fill(Panel2->text(), kto), MainField()->ExtSymbol()));
    Label18->setText(fill(Label18->text(), kto));
    // The method box follows the box number, not czyMal: 174 uses 374 even when the caption names
    // the spouse, and any other number uses 375.
    ppSposObliczaniaDochZagr = hiddenBox(FormulData(), n == 174 ? 374 : 375, nullptr);
    const QString kod = ppSposObliczaniaDochZagr ? ppSposObliczaniaDochZagr->ValueText() : QString();
    const bool zPITZG = SposobZPITZG(kod, true);
    // The squares are set by separate tests, so a code that is not "1" and that SposobZPITZG
    // rejects leaves both clear.
    c_samodzielnie->setChecked(kod == QStringLiteral("1"));
    c_auto->setChecked(zPITZG);
    e_kw1->setText(FormulaText(MainField()));
    e_kw1->setModified(false);
    updateReadOnly();
    TrwaLoadData = false;
}

bool TFrame_DochZagrAPIT36::SaveData() {
    if (TrwaSaveData || TrwaLoadData || !Editor() || !EditManager() || !MainField())
        return false;
    TrwaSaveData = true;
    // Taken before anything is written, since FinishFrameSave needs to know whether the user had
    // changed the frame.
    const bool modified = Modified();
    // Holds back value-change events until FinishFrameSave; every path from here on must reach
    // that call, or the manager stays silenced.
    EditManager()->NoChangeValue = true;
    bool ok = Editor()->UpdateField(e_kw1->text(), MainField()->Symbol(), MainField()->SubSymbol());
    // The old code is passed along with the squares, which matters when neither is checked.
    // Without a method box the save counts as failed, though the amount has already been handed to
    // the editor.
    if (ppSposObliczaniaDochZagr)
        ppSposObliczaniaDochZagr->SetValue(KodSposobu(c_auto->isChecked(), c_samodzielnie->isChecked(),
                                                      ppSposObliczaniaDochZagr->ValueText()));
    else
        ok = false;
    TrwaSaveData = false;
    return FinishFrameSave(*this, modified, ok);
}

// --- the abolition relief of PIT-36L ---

TFrame_UlgaAbolicyjnaPIT36L_2014::TFrame_UlgaAbolicyjnaPIT36L_2014(QWidget* owner) : TFrame_SpecialBoxField(owner) {
    setObjectName(QStringLiteral("Frame_UlgaAbolicyjnaPIT36L_2014"));
    Panel2 = FrameTitle(this, QStringLiteral("Panel2"), {2, 2, 476, 20});
    Panel2->setText(QStringLiteral("Ulga, o której mowa w art.27g ustawy - poz.%s w PIT-36L"));
    c_mies = FrameCheck(this, QStringLiteral("c_mies"),
                        QStringLiteral("1. Kwota będzie obliczona automatycznie na podstawie danych z "
                                       "załącznika(-ów) PIT/ZG."),
                        {8, 28, 468, 20});
    c_samodzielnie = FrameCheck(this, QStringLiteral("c_samodzielnie"),
                                QStringLiteral("2. Kwota będzie obliczona samodzielnie."), {8, 50, 468, 20});
    FrameLabel(this, QStringLiteral("Label2"),
               QStringLiteral("Jeśli zaznaczysz kwadrat nr 1 to program jednocześnie przyjmie,\nże podlegasz "
                              "nieograniczonemu obowiązkowi podatkowemu."),
               {28, 74, 448, 36}, true);
    FrameLabel(this, QStringLiteral("Label18"), QStringLiteral("Maksymalna kwota ulgi"), {8, 116, 320, 22});
    e_kw1 = FrameEdit(this, QStringLiteral("e_kw1"), {336, 116, 120, 22});
    FrameLabel(this, QStringLiteral("Label1"),
               QStringLiteral("Kwota ulgi możliwa do odliczenia - nie więcej niż kwota podatku \npo odliczeniu "
                              "składek na ubezpieczenie zdrowotne"),
               {8, 144, 320, 36}, true);
    e_kw2 = FrameEdit(this, QStringLiteral("e_kw2"), {336, 144, 120, 22});
    b_help2 = FrameButton(this, QStringLiteral("b_help2"), QStringLiteral("?"), {8, 188, 24, 22});
    SpeedButton4 = FrameButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Dalej >"), {400, 188, 76, 22});
    resize(480, 216);
    wireOptions(this, c_mies, c_samodzielnie, e_kw1, [this](QWidget* c) { CheckBoxClick(c); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        e_kw2->setFocus();
        NextEdit();
    });
    connect(b_help2, &QToolButton::clicked, this, [this] { GetHelpExec(); });
}

// Only the maximal relief is a sub-box; with the focus in e_kw2, which edits the main box, the
// result is null.
TFormulField* TFrame_UlgaAbolicyjnaPIT36L_2014::GetSubField() {
    return e_kw1->hasFocus() ? ppUlgaAbolicyjna : nullptr;
}

void TFrame_UlgaAbolicyjnaPIT36L_2014::LoadData() {
    TFrame_FormulField::LoadData();
    if (TrwaLoadData || !EditManager() || EditManager()->NoChangeValue || !MainField())
        return;
    TrwaLoadData = true;
    TFormulField* m = MainField();
    Panel2->setText(fill(Panel2->text(), m->ExtSymbol()));
    // Box 242 is made on the pattern of the main box because it holds an amount like it; the
    // method box 342 needs no pattern.
    ppUlgaAbolicyjna = hiddenBox(FormulData(), 242, m);
    ppSposObliczaniaUlgiAbolicyjnej = hiddenBox(FormulData(), 342, nullptr);
    if (ppUlgaAbolicyjna) {
        ppUlgaAbolicyjna->AssignParams(*m);
        // The shown number is derived from the main box: symbol 42 gives "42a".
        ppUlgaAbolicyjna->SetExtSymbol(m->Symbol() + u'a');
        ppUlgaAbolicyjna->SetMainField(m);
        ppUlgaAbolicyjna->AssignParams(*m);
        ppUlgaAbolicyjna->SaveAll = true;
    }
    const QString kod = ppSposObliczaniaUlgiAbolicyjnej ? ppSposObliczaniaUlgiAbolicyjnej->ValueText() : QString();
    const bool zPITZG = SposobZPITZG(kod, false);
    // Unlike the PIT-36 frame, the squares are exact opposites here, so one of them is checked
    // after every full load.
    c_samodzielnie->setChecked(!zPITZG);
    c_mies->setChecked(zPITZG);
    e_kw1->setText(FormulaText(ppUlgaAbolicyjna));
    e_kw1->setModified(false);
    e_kw2->setText(FormulaText(m));
    e_kw2->setModified(false);
    // With the automatic method Tab passes over the maximal relief, while a mouse click still
    // reaches it.
    e_kw1->setFocusPolicy(c_mies->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
    TrwaLoadData = false;
}

bool TFrame_UlgaAbolicyjnaPIT36L_2014::SaveData() {
    if (TrwaSaveData || TrwaLoadData || !Editor() || !EditManager() || !MainField())
        return false;
    TrwaSaveData = true;
    const bool modified = Modified();
    EditManager()->NoChangeValue = true;
    bool ok = Editor()->UpdateField(e_kw1->text(), QStringLiteral("242"), QString());
    // The call stands before "&& ok" so that the main box is written even when box 242 failed; the
    // other order would skip it.
    ok = Editor()->UpdateField(e_kw2->text(), MainField()->Symbol(), MainField()->SubSymbol()) && ok;
    if (ppSposObliczaniaUlgiAbolicyjnej)
        ppSposObliczaniaUlgiAbolicyjnej->SetValue(KodSposobu(c_mies->isChecked(), c_samodzielnie->isChecked(),
                                                             ppSposObliczaniaUlgiAbolicyjnej->ValueText()));
    else
        ok = false;
    // Lowered before FinishFrameSave, which may trigger a recalculation, so the flag covers only
    // the writing itself.
    TrwaSaveData = false;
    return FinishFrameSave(*this, modified, ok);
}

} // namespace orv
