// The small frames of PIT/D and the payment order over a real set: the
// interest relief over PIT/D box 10 and the amount over the order's boxes
// 5 and 6; the factory answers the modules' class names with them.
#include "framewindow.h"

#include "annexes_ui/interestreliefframe.h"
#include "annexes_ui/paymentamountframe.h"
#include "docwindow_ui/frames/fieldframes.h"
#include "formmodel/layout/formutils.h"
#include "foundation/platform/scriptedprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace orv;
using namespace orv::test;

namespace {

const QString P = QStringLiteral("PIT37_20");
const QString D = QStringLiteral("PITD");
const QString U = QStringLiteral("USP1_2");
using E = TUlgaOdsetkowaPresenter;

struct InterestFrame : FrameWindow {
    void SetUp() override {
        FrameWindow::SetUp();
        Return(P, P);
        Annex(D, QStringLiteral("PITD_24"), P);
        Show();
    }
};

// The program's help as a test records it: which document, at which place.
struct HelpRecorder {
    const TFormulData* doc = nullptr;
    QString bookmark;
    bool shows = true;
    HelpRecorder() {
        TFrame_FormulField::SetDocumentHelpHandler([this](QWidget*, const TFormulData* d, const QString& b) {
            doc = d;
            bookmark = b;
            return shows;
        });
    }
    ~HelpRecorder() { TFrame_FormulField::SetDocumentHelpHandler(nullptr); }
};

// A PIT-37 with tax to pay and its payment order.
struct AmountFrame : FrameWindow {
    void SetUp() override {
        FrameWindow::SetUp();
        Return(P, P);
        Annex(U, U, P);
        Type(P, 37, QStringLiteral("50000"));
        Type(P, 438, QStringLiteral("1335"));
        Type(P, 299, QStringLiteral("6855"));
        Show();
    }
};

} // namespace

TEST(AnnexFrameClasses, TheModulesNamesAreRegistered) {
    RegisterAnnexFieldFrames();
    for (const char* n : {"TFrame_UlgaProrodzinna_2014", "TFrame_RehabilitacyjneField_2014",
                          "TFrame_UlgaOdsetkowaField", "TFrame_KwotaUSPField"})
        EXPECT_TRUE(IsFieldFrameClassRegistered(QLatin1String(n))) << n;
}

TEST_F(InterestFrame, OpensOnTheYearSavesEveryInputAndKeepsArithmetic) {
    auto* f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->l_Caption->text(), QStringLiteral("Podpola do poz.10"));
    EXPECT_EQ(focus(), f->EditOf(E::e_RokZakonczeniaInwestycji));
    EXPECT_TRUE(f->EditOf(E::e_Wynik)->isReadOnly());
    Screenshot(f, QStringLiteral("interest_relief_10"));

    type(f->EditOf(E::e_RokZakonczeniaInwestycji), QStringLiteral("2012"));
    type(f->EditOf(E::e_A), QStringLiteral("200000"));
    type(f->EditOf(E::e_B), QStringLiteral("12000+3500"));
    EXPECT_EQ(f->GetSubField(), Box(D, 310));
    EXPECT_TRUE(Close(D));
    EXPECT_EQ(Box(D, 710)->ValueText(), QStringLiteral("2012"));
    EXPECT_EQ(Box(D, 310)->Formula(), QStringLiteral("12000+3500"));
    EXPECT_EQ(Box(D, 310)->AsCurrency(), Currency::fromZl(15500));
    // Below the loan limit of 2012: the whole interest (see the PIT/D cases),
    // worked out by the recalculation after the save.
    EXPECT_EQ(Box(D, 10)->AsCurrency(), Currency::fromZl(15500));

    // An amount worked out by hand: the cursor goes to it next time.
    f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EditOf(E::e_Wynik)->text(), Box(D, 10)->ValueText());
    type(f->EditOf(E::e_KwotaWpisana), QStringLiteral("9000"));
    EXPECT_TRUE(Close(D));
    EXPECT_EQ(Box(D, 810)->AsCurrency(), Currency::fromZl(9000));
    f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    EXPECT_EQ(focus(), f->EditOf(E::e_KwotaWpisana));
}

// The help button opens PIT/D's own help page at the relief's place; when
// no help can be shown the user is told so.
TEST_F(InterestFrame, HelpOpensTheFormsPageAtTheReliefsPlace) {
    HelpRecorder help;
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    f->SpeedButton3->click();
    EXPECT_EQ(help.doc, Box(D, 10)->FormulData());
    EXPECT_EQ(help.bookmark, QStringLiteral("pdCB"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    help.shows = false;
    f->SpeedButton3->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, TextNotAvailableText());
}

TEST_F(InterestFrame, AnErasedTypedAmountWithoutLoanDataEmptiesBox10) {
    auto* f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    type(f->EditOf(E::e_KwotaWpisana), QStringLiteral("4000"));
    EXPECT_TRUE(Close(D));
    EXPECT_EQ(Box(D, 10)->AsCurrency(), Currency::fromZl(4000));

    f = Open<TFrame_UlgaOdsetkowaField>(D, 10);
    ASSERT_TRUE(f);
    QLineEdit* kwota = f->EditOf(E::e_KwotaWpisana);
    kwota->setFocus();
    kwota->selectAll();
    key(Qt::Key_Delete);
    EXPECT_TRUE(Close(D));
    EXPECT_TRUE(Box(D, 10)->ValueText().isEmpty());
}

TEST_F(AmountFrame, TheChoicesAndTheAmountAreSavedAndTheSaveSaysSo) {
    auto* f = Open<TFrame_KwotaUSPField>(U, 5);
    ASSERT_TRUE(f);
    Screenshot(f, QStringLiteral("payment_amount_5"));

    f->c_Wplata->click();
    EXPECT_EQ(Box(U, 900)->ValueText(), QStringLiteral("2"));
    EXPECT_TRUE(f->c_Wplata->isChecked());
    EXPECT_FALSE(f->c_Przelew->isChecked());
    EXPECT_TRUE(f->c_rodz1->isEnabled());
    EXPECT_TRUE(f->c_rodz2->isEnabled());
    f->c_rodz2->click();
    EXPECT_EQ(Box(U, 901)->ValueText(), QStringLiteral("1"));
    Screenshot(f, QStringLiteral("payment_amount_5_cash"));

    f->c_Przelew->click();
    EXPECT_EQ(Box(U, 900)->ValueText(), QStringLiteral("1"));
    EXPECT_FALSE(f->c_rodz1->isEnabled());
    EXPECT_FALSE(f->c_rodz2->isEnabled());
    // Unchecking the checked option leaves the box: the reload brings it back.
    f->c_Przelew->click();
    EXPECT_TRUE(f->c_Przelew->isChecked());
    EXPECT_EQ(Box(U, 900)->ValueText(), QStringLiteral("1"));

    // Only the choices changed: the save recalculates and answers success.
    const QString kwota = Box(U, 5)->ValueText();
    EXPECT_TRUE(f->property("StopEdit").toBool());
    EXPECT_EQ(Box(U, 5)->ValueText(), kwota);
    QApplication::processEvents();

    f = Open<TFrame_KwotaUSPField>(U, 5);
    ASSERT_TRUE(f);
    f->e_Kwota->selectAll();
    type(f->e_Kwota, QStringLiteral("1000+970"));
    EXPECT_EQ(f->GetSubField(), Box(U, 5));
    EXPECT_TRUE(Close(U));
    EXPECT_EQ(Box(U, 5)->Formula(), QStringLiteral("1000+970"));
    EXPECT_EQ(Box(U, 5)->AsCurrency(), Currency::fromZl(1970));
}

TEST_F(AmountFrame, ARefusedAmountIsNoSuccessAndStaysToBeCorrected) {
    ScriptedPrompts prompts;
    auto* f = Open<TFrame_KwotaUSPField>(U, 5);
    ASSERT_TRUE(f);
    const Currency before = Box(U, 5)->AsCurrency();
    type(f->e_Kwota, QStringLiteral("999999999999999*1000"));
    prompts.answer(id::Yes); // I shall correct it
    EXPECT_FALSE(Close(U));
    ASSERT_EQ(Manager(U)->Editor() ? Manager(U)->Editor()->Control() : nullptr, f);
    EXPECT_EQ(f->e_Kwota->text(), QStringLiteral("999999999999999*1000"));
    EXPECT_EQ(Box(U, 5)->AsCurrency(), before);
    // Leaving again without a correction is still no success.
    prompts.answer(id::Yes);
    EXPECT_FALSE(Close(U));
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(f->e_Kwota->text(), QStringLiteral("999999999999999*1000"));
    type(f->e_Kwota, QStringLiteral("500"));
    EXPECT_TRUE(Close(U));
    EXPECT_EQ(Box(U, 5)->AsCurrency(), Currency::fromZl(500));
}

TEST_F(AmountFrame, OpensOnBox6InCashMode) {
    Type(U, 900, QStringLiteral("2"));
    set->CalcAll({}, false);
    auto* f = Open<TFrame_KwotaUSPField>(U, 6);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->c_Wplata->isChecked());
    EXPECT_TRUE(f->c_rodz2->isEnabled());
    Screenshot(f, QStringLiteral("payment_amount_6"));
    EXPECT_TRUE(Close(U));
}
