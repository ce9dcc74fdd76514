// The logic of the interest-relief and payment-amount editors, driven
// without widgets over real documents; the editor records what it is told
// to write and writes it as typed.
#include "annexes/frames/amountframe.h"
#include "annexes/frames/interestframe.h"
#include "formmodel/boxes/formulfield.h"
#include "returnset.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

class RecordingEditor : public IFieldEditorSeam {
public:
    RecordingEditor(ReturnSet& s, QString alias) : m_set(s), m_alias(std::move(alias)) {}
    bool UpdateField(const QString& value, const QString& symbol, const QString&) override {
        writes << symbol + u'=' + value;
        if (symbol == refuse)
            return false;
        m_set.Type(m_alias, symbol, value);
        return true;
    }
    QStringList writes;
    QString refuse; // the box whose write the editor refuses

private:
    ReturnSet& m_set;
    QString m_alias;
};

const QString D = QStringLiteral("PITD");

TEST(InterestFrame, CursorGoesToTheYearOrToTheTypedAmount) {
    TUlgaOdsetkowaPresenter f;
    EXPECT_EQ(f.FocusFor(10), TUlgaOdsetkowaPresenter::e_RokZakonczeniaInwestycji);
    f.SetText(TUlgaOdsetkowaPresenter::e_KwotaWpisana, QStringLiteral("5000"));
    EXPECT_EQ(f.FocusFor(10), TUlgaOdsetkowaPresenter::e_KwotaWpisana);
    EXPECT_EQ(f.FocusFor(310), TUlgaOdsetkowaPresenter::e_B);
    EXPECT_EQ(TUlgaOdsetkowaPresenter::Caption(QStringLiteral("10")), QStringLiteral("Podpola do poz.10"));
}

TEST(InterestFrame, SaveWritesEveryEditAndTheAnnexWorksItOut) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Calculate();
    TUlgaOdsetkowaPresenter f;
    f.Load(*s.Calc(D));
    f.SetText(TUlgaOdsetkowaPresenter::e_RokZakonczeniaInwestycji, QStringLiteral("2009"));
    f.SetText(TUlgaOdsetkowaPresenter::e_A, QStringLiteral("400000"));
    f.SetText(TUlgaOdsetkowaPresenter::e_B, QStringLiteral("10000"));
    RecordingEditor editor(s, D);
    EXPECT_TRUE(f.Save(editor));
    EXPECT_EQ(editor.writes, (QStringList{"710=2009", "210=400000", "310=10000", "410=", "510=", "810="}));
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "10"), Zl("6086,50"));
    f.Load(*s.Calc(D));
    EXPECT_EQ(f.Text(TUlgaOdsetkowaPresenter::e_Wynik), s.Calc(D)->WzorTekst(10));
}

TEST(InterestFrame, ErasedTypedAmountLeavesBox10EmptyAtTheNextCalculation) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Type(D, "810", "4321");
    s.Calculate();
    EXPECT_EQ(s.Amount(D, "10"), Zl("4321"));
    TUlgaOdsetkowaPresenter f;
    f.Load(*s.Calc(D));
    f.SetText(TUlgaOdsetkowaPresenter::e_KwotaWpisana, QString());
    EXPECT_TRUE(f.KwotaWpisana());
    RecordingEditor editor(s, D);
    f.Save(editor);
    EXPECT_TRUE(editor.writes.contains(QStringLiteral("610=1")));
    s.Calculate();
    EXPECT_TRUE(s.Empty(D, "10")) << s.Text(D, "10").toStdString();
}

TEST(AmountFrame, WordsOptionsFollowTheCashPayment) {
    ReturnSet s;
    const QString U = QStringLiteral("USP1_2");
    s.Return(U, U);
    s.Type(U, "900", "1");
    s.Type(U, "901", "0");
    s.Calculate();
    TKwotaUSPPresenter f;
    f.Load(*s.Calc(U));
    EXPECT_TRUE(f.Checked(TKwotaUSPPresenter::c_Przelew));
    EXPECT_FALSE(f.WordsEnabled());
    EXPECT_EQ(f.NextFocus(), TKwotaUSPPresenter::c_Wplata);
    f.Click(TKwotaUSPPresenter::c_Wplata);
    EXPECT_FALSE(f.Checked(TKwotaUSPPresenter::c_Przelew));
    EXPECT_TRUE(f.WordsEnabled());
    EXPECT_EQ(f.NextFocus(), TKwotaUSPPresenter::c_rodz2);
    f.Click(TKwotaUSPPresenter::c_rodz2);
    EXPECT_FALSE(f.Checked(TKwotaUSPPresenter::c_rodz1));

    // Only the choices changed: saved, the order recalculated, box 5 kept.
    RecordingEditor editor(s, U);
    EXPECT_TRUE(f.Save(*s.Calc(U), editor));
    EXPECT_TRUE(editor.writes.isEmpty());
    EXPECT_EQ(s.Text(U, "900"), QStringLiteral("2"));
    EXPECT_EQ(s.Text(U, "901"), QStringLiteral("1"));

    // Unchecking the checked option leaves the box; the next load has it.
    f.Click(TKwotaUSPPresenter::c_Wplata);
    f.SetKwota(QStringLiteral("100+23,45"));
    EXPECT_TRUE(f.Save(*s.Calc(U), editor));
    EXPECT_EQ(editor.writes, QStringList{QStringLiteral("5=100+23,45")});
    f.Load(*s.Calc(U));
    EXPECT_TRUE(f.Checked(TKwotaUSPPresenter::c_Wplata));
}

// A write the editor refuses (an amount too large, to be corrected) is no
// success: the frame stays open, the others are written all the same.
TEST(InterestFrame, ARefusedWriteIsNoSuccess) {
    ReturnSet s;
    s.Return(D, QStringLiteral("PITD_24"));
    s.Calculate();
    TUlgaOdsetkowaPresenter f;
    f.Load(*s.Calc(D));
    f.SetText(TUlgaOdsetkowaPresenter::e_B, QStringLiteral("999999999999999*1000"));
    f.SetText(TUlgaOdsetkowaPresenter::e_KwotaWpisana, QStringLiteral("100"));
    RecordingEditor editor(s, D);
    editor.refuse = QStringLiteral("310");
    EXPECT_FALSE(f.Save(editor));
    EXPECT_EQ(s.Amount(D, "810"), Zl("100"));
    editor.refuse.clear();
    f.SetText(TUlgaOdsetkowaPresenter::e_B, QStringLiteral("8000"));
    EXPECT_TRUE(f.Save(editor));
}

// A refused amount is saved again at the next save, not passed over as
// unchanged with the order recalculated and success answered.
TEST(AmountFrame, ARefusedAmountIsNoSuccessUntilItIsSaved) {
    ReturnSet s;
    const QString U = QStringLiteral("USP1_2");
    s.Return(U, U);
    s.Calculate();
    TKwotaUSPPresenter f;
    f.Load(*s.Calc(U));
    f.SetKwota(QStringLiteral("999999999999999*1000"));
    RecordingEditor editor(s, U);
    editor.refuse = QStringLiteral("5");
    EXPECT_FALSE(f.Save(*s.Calc(U), editor));
    EXPECT_FALSE(f.Save(*s.Calc(U), editor));
    EXPECT_EQ(editor.writes.count(QStringLiteral("5=999999999999999*1000")), 2);
    editor.refuse.clear();
    EXPECT_TRUE(f.Save(*s.Calc(U), editor));
}

} // namespace
