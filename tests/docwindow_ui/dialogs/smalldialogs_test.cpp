/*
 * Checks three small dialogs: the choice of the return and slot for an annex, the scale, and the
 * document's font. Functions that open a modal dialog do not return until it closes, so the action
 * on it is queued first with whenModal. The other tests build the form, fill it through its
 * setters and read the result without a modal loop. The font test changes state shared by the
 * program, the strikeout flag and the parameter reader, and puts back or clears both at its end.
 */
#include "docwindow_ui/dialogs/fontdocdialog.h"
#include "docwindow_ui/dialogs/scaledialog.h"
#include "docwindow_ui/dialogs/selectmaindata.h"

#include "formmodel/document/savedtext.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulpanel.h"

#include "editingwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Answers the next modal dialog from the event loop.
template <class F>
void whenModal(F f)
{
    // The zero timer fires only once an event loop runs, which is the loop of the dialog opened
    // next. The action is captured by copy because this function has returned by then.
    QTimer::singleShot(0, [f] {
        ASSERT_TRUE(orv::test::WaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        f(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    });
}

class SelectMainDataWindow : public orv::test::EditingWindow {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which builds the set.
        withPitO = true;
        EditingWindow::SetUp();
        // Loaded but not attached: this is the annex that looks for a slot, while the first PIT/O
        // already holds one.
        second = set->LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        ASSERT_TRUE(second);
    }
    TFormulData* second = nullptr;
};

TEST_F(SelectMainDataWindow, OffersTheFreeSlotsOfTheReturnAndMarksTheTakenOne)
{
    TForm_SelectMainData form(window.get());
    form.SetMainDataList(MainDataCandidates(*set));
    form.SetSubData(second);
    ASSERT_EQ(form.MainDataListBox->count(), 1);
    // The only candidate is selected from the start, so its slots are listed without a click.
    EXPECT_EQ(form.GetMainData(), doc);
    // isHidden tells whether the panel itself was hidden. isVisible would be false for any child
    // as long as the form is not shown.
    EXPECT_TRUE(form.PanelInfo1->isHidden());
    // The taxpayer's first slot is taken: it is shown, disabled, before
    // the second; the spouse's first slot is free.
    QStringList texts;
    for (int i = 0; i < form.AliasListBox->count(); ++i)
        texts << form.AliasListBox->item(i)->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("JUŻ ZAŁĄCZONY -> PIT/O podatnika nr 1"),
                                  QStringLiteral("PIT/O podatnika nr 2"), QStringLiteral("PIT/O małżonka nr 1")}));
    EXPECT_FALSE(form.AliasListBox->item(0)->flags() & Qt::ItemIsEnabled);
    // Two free slots: none is ticked for the user.
    EXPECT_TRUE(form.GetAlias().isEmpty());
    // One ticked alias at a time.
    form.AliasListBox->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.GetAlias(), QStringLiteral("PITO_Z2"));
    form.AliasListBox->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.AliasListBox->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.GetAlias(), QStringLiteral("PITO_M_Z1"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    orv::test::Screenshot(&form, QStringLiteral("select_main_data"));
}

TEST_F(SelectMainDataWindow, ReturnsNothingWithoutAReturnOrWhenRefused)
{
    // No return of the set takes this form.
    TFormulData stranger;
    stranger.ProjectSymbol = QStringLiteral("ZAP3_3");
    TForm_SelectMainData none(window.get());
    none.SetMainDataList(MainDataCandidates(*set));
    none.SetSubData(&stranger);
    EXPECT_EQ(none.MainDataListBox->count(), 0);
    EXPECT_FALSE(none.PanelInfo1->isHidden());

    // Starts with a text of its own to show that the call empties it even when there is no return
    // to choose.
    QString alias = QStringLiteral("stale");
    whenModal([](QDialog* d) { d->accept(); });
    EXPECT_EQ(ChooseMainData(set.get(), {&stranger}, alias, window.get()), nullptr);
    EXPECT_TRUE(alias.isEmpty());

    whenModal([](QDialog* d) { d->reject(); });
    EXPECT_EQ(ChooseMainData(set.get(), {second}, alias, window.get()), nullptr);

    whenModal([](QDialog* d) {
        auto* f = static_cast<TForm_SelectMainData*>(d);
        for (int i = 0; i < f->AliasListBox->count(); ++i) {
            // Items that cannot be ticked are passed over; the rest are cleared, so no slot is
            // chosen when the dialog is accepted.
            if (f->AliasListBox->item(i)->flags() & Qt::ItemIsUserCheckable)
                f->AliasListBox->item(i)->setCheckState(Qt::Unchecked);
        }
        d->accept();
    });
    // "Dołącz" with nothing ticked: the return and an empty alias, which the window refuses.
    EXPECT_EQ(ChooseMainData(set.get(), {second}, alias, window.get()), doc);
    EXPECT_TRUE(alias.isEmpty());
    // Without a set no dialog opens. No action is queued for this call, so an opened dialog would
    // wait without end.
    EXPECT_EQ(ChooseMainData(nullptr, {second}, alias), nullptr);
}

class SmallDialogs : public orv::test::EditingWindow {};

TEST_F(SmallDialogs, ScaleDialogChangesTheValueOnlyOnOk)
{
    // The dialog places itself by this widget, so the combo is shown first to have a position on
    // the screen.
    auto* combo = new QComboBox(window.get());
    combo->show();
    double value = 75;
    whenModal([combo](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Zmień skalę..."));
        EXPECT_EQ(d->pos(), ScaleDialogPosition(combo));
        // The new value is set and then refused, so the caller's 75 must survive.
        static_cast<TForm_Scale*>(d)->SetScale(140);
        d->reject();
    });
    EXPECT_FALSE(AskScale(value, combo));
    EXPECT_EQ(value, 75);
    whenModal([](QDialog* d) {
        // Starts from the caller's 75, not from the 140 entered in the dialog that was refused.
        EXPECT_EQ(static_cast<TForm_Scale*>(d)->Scale(), 75);
        static_cast<TForm_Scale*>(d)->SetScale(140);
        d->accept();
    });
    EXPECT_TRUE(AskScale(value, combo));
    EXPECT_EQ(value, 140);
    whenModal([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dodaj skalę"));
        // Adding a scale starts from 0 whatever the variable holds, 140 at this point; the result
        // is still written back to it.
        EXPECT_EQ(static_cast<TForm_Scale*>(d)->Scale(), 0);
        static_cast<TForm_Scale*>(d)->SetScale(33);
        d->accept();
    });
    EXPECT_TRUE(AskUserScale(value, combo));
    EXPECT_EQ(value, 33);
}

TEST_F(SmallDialogs, FontDialogWritesTheChoicesIntoTheDocument)
{
    TApliParams params;
    // Stands in for the program's settings and knows three keys. Any other key gives an invalid
    // QVariant, meaning no value is set.
    SetDocParamReader([](const QString& key) -> QVariant {
        if (key == QLatin1String("FontColorDoc"))
            return 0x123456;
        if (key == QLatin1String("FontNameDoc"))
            return QStringLiteral("Liberation Serif");
        if (key == QLatin1String("FontStyleDoc"))
            return 3;
        return {};
    });
    // Kept because the flag belongs to the whole program and not to the document; it is put back
    // at the end.
    const bool noScreen = StrikeoutNoScreen();
    // The document is prepared before SetFormulData, which reads it into the controls.
    doc->FontDocDefault = false;
    doc->FontColorDocSelect = true;
    doc->FontColorDoc = kDocBlue;
    // The style is a set of bits: 2 checks only b_FontsIDoc, while the 3 from the program's
    // settings has the bit for b_FontsBDoc as well.
    doc->FontStyleDoc = 2;
    doc->SetStrikeOutTypeDoc(sot_HorzLine);

    TForm_FontDoc form(window.get(), &params);
    form.SetFormulData(doc);
    EXPECT_TRUE(form.rg_colorBlue->isChecked());
    EXPECT_TRUE(form.b_FontsIDoc->isChecked());
    EXPECT_FALSE(form.b_FontsBDoc->isChecked());
    EXPECT_TRUE(form.c_Line->isChecked());
    EXPECT_TRUE(form.e_FontsDoc->isEnabled());

    // "domyślna" loads the program's document font and locks the choice.
    form.c_FontDefault->setChecked(true);
    EXPECT_FALSE(form.e_FontsDoc->isEnabled());
    EXPECT_TRUE(form.b_FontsBDoc->isChecked());
    // Chooses no colour for the document itself: FontColorDocSelect becomes false and the colour
    // is taken from the program, 0x123456.
    form.rg_colorDefault->setChecked(true);
    form.c_StrikeOutDoc->setChecked(true);
    form.c_Cross->setChecked(true);
    form.c_UpperCase->setChecked(true);
    // The opposite of the present value, so the change can be seen whichever way the flag stood
    // before the test.
    form.c_StrikeOutNoScreen->setChecked(!noScreen);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    orv::test::Screenshot(&form, QStringLiteral("document_font"));
    // The choices reach the document here. Apply is called directly, with the form still open.
    form.Apply();

    EXPECT_TRUE(doc->FontDocDefault);
    EXPECT_EQ(doc->FontColorDoc, 0x123456);
    EXPECT_FALSE(doc->FontColorDocSelect);
    EXPECT_EQ(doc->FontStyleDoc, 3);
    EXPECT_TRUE(doc->UpperCaseDoc);
    EXPECT_EQ(doc->StrikeOutDoc(), sof_ByNullAndChar);
    EXPECT_EQ(doc->StrikeOutTypeDoc(), sot_Cross);
    EXPECT_EQ(StrikeoutNoScreen(), !noScreen);
    // The flag is written twice, to the running program and to the parameters, so both have to
    // agree.
    EXPECT_EQ(params.GetParam(QStringLiteral("StrikeoutNoScreen")).toBool(), !noScreen);
    SetStrikeoutNoScreen(noScreen);
    // An empty reader takes the test's own values away from whatever runs next.
    SetDocParamReader({});
}

} // namespace
