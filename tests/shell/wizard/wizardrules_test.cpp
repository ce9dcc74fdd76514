// The new-declaration wizard's rules: which documents and aliases each
// filing mode and choice yields, and how the buttons enable and release
// each other. Expected lists are read off the pages' rule tables by hand.
#include "shell/wizard/wizardlogic.h"

#include "foundation/platform/scriptedprompts.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Every box shown, answered with OK.
struct PromptsScope {
    // Keeps each request in the order shown, which lets a test compare a whole sequence of
    // messages or prove that there was none.
    ScriptedPrompts prompts;
    QStringList texts() const
    {
        QStringList out;
        for (const MessageRequest& r : prompts.shown)
            out << r.text;
        return out;
    }
    QStringList captions() const
    {
        QStringList out;
        for (const MessageRequest& r : prompts.shown)
            out << r.caption;
        return out;
    }
};

// An expected document: its alias, its file symbol and the positions, in the same list, of the
// returns it belongs to. An empty list marks a document that belongs to no other.
struct Doc {
    const char* alias;
    const char* symbol;
    std::vector<int> mains;
};

// Steps: "b_X" clicks a button, "e_X=n" sets a count, "c_X=n" picks a layout line.
void run(TNewDeclarationLogic& w, const std::vector<const char*>& steps)
{
    // Steps run in the order given, and the order matters: an annex button can be pressed only
    // after the return that enables it, and clicking a pressed button releases it.
    for (const char* s : steps) {
        const QString step = QString::fromLatin1(s);
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // Stops at a misspelt or foreign button name, which might otherwise look like a rule
            // that yields no document.
            ASSERT_NE(w.PageState()->Button(step), nullptr) << s;
            w.Click(step);
        } else if (step.startsWith(QLatin1String("e_"))) {
            // The control name is everything before the =, so "e_IlePITO36=2" sets e_IlePITO36 to
            // 2.
            w.SetCount(step.left(eq), step.mid(eq + 1).toInt());
        } else {
            w.SetLayout(step.left(eq), step.mid(eq + 1).toInt());
        }
    }
}

// Writes one line per document, such as "2 PITD PITD_24 [0,]". The leading position makes the
// numbers in brackets easy to follow when a comparison fails.
std::string describe(const TDocumentList& l)
{
    std::string out;
    for (int i = 0; i < l.Count(); ++i) {
        out += std::to_string(i) + " " + l.GetAliases(i).toStdString() + " " + l.GetFileNames(i).toStdString() + " [";
        for (int m : l.GetItems(i).MainFormuls)
            out += std::to_string(m) + ",";
        out += "]\n";
    }
    return out;
}

// Builds its text in exactly the format of describe, so a change to one needs the same change to
// the other. Comparing whole texts checks the count, order, aliases, symbols and owners at once.
void expectDocs(const TDocumentList& l, const std::vector<Doc>& expected)
{
    std::string want;
    for (size_t i = 0; i < expected.size(); ++i) {
        want += std::to_string(i) + " " + expected[i].alias + " " + expected[i].symbol + " [";
        for (int m : expected[i].mains)
            want += std::to_string(m) + ",";
        want += "]\n";
    }
    EXPECT_EQ(describe(l), want);
}

// One complete run of the wizard: the page, the art. 6a tick, the clicks, and the documents and
// settlement type they must lead to.
struct ModeCase {
    const char* name;
    TWizardPage page;
    bool tick6a;
    std::vector<const char*> steps;
    std::vector<Doc> docs;
    int settlementType; // 1 alone, 2 single parent, 3 jointly, 6 widow(er), 4 separately
};

// Reduces the mode flags to one number. Later checks override earlier ones, so when several flags
// are set at once the last one decides; 1 remains when none is set.
int typeOf(const TNewDeclarationLogic& w)
{
    int t = 1;
    if (w.Samotne())
        t = 2;
    if (w.Wspolne())
        t = 3;
    if (w.WspolneWdow())
        t = 6;
    if (w.Malzonkow())
        t = 4;
    if (w.Separacja())
        t = 5;
    return t;
}

// Documents without an owner come first, and the numbers of the others point back to them. In the
// second case PIT36_20 is 0 and PIT38_10 is 1, so PITZG38_Z1 carries {1} and PITB_Z1 carries {0}.
// A count of n gives the aliases _Z1 to _Zn, and aliases with _M belong to the second spouse.
// Payment orders get USP5_2 unless a c_ step picks another line. Inserting a return shifts the
// positions after it, so the owner lists have to be updated too.
const ModeCase kModeCases[] = {
    {"alone_pit37_two_pito_housing_payment",
     TWizardPage::Podatnik,
     false,
     {"b_PIT37", "b_PITO36", "e_IlePITO36=2", "b_PITD", "b_PIT2K", "b_Prz", "b_ZAP3"},
     {{"PIT37_20", "PIT37_20", {}},
      {"ZAP3", "ZAP3_3", {}},
      {"PITD", "PITD_24", {0}},
      {"PIT2K", "PIT2K_8", {0}},
      {"PITO_Z1", "PITO_20", {0}},
      {"PITO_Z2", "PITO_20", {0}},
      {"USPW", "USP5_2", {0}}},
     1},
    {"alone_pit36_and_pit38_each_get_their_annexes_and_payment_order",
     TWizardPage::Podatnik,
     false,
     {"b_PIT36", "b_PIT38", "b_PITZG38", "b_PITB36", "b_PITZ", "b_Prz", "c_prz=2"},
     {{"PIT36_20", "PIT36_20", {}},
      {"PIT38_10", "PIT38_10", {}},
      {"PITZG38_Z1", "PITZG_5", {1}},
      {"PITB_Z1", "PITB_13", {0}},
      {"PITZ", "PITZ_5", {0}},
      {"USPW", "USP4_2", {0}},
      {"USPW_38", "USP4_2", {1}}},
     1},
    {"alone_pit2k_belongs_to_the_returns_of_pitd",
     TWizardPage::Podatnik,
     false,
     {"b_PIT28DG", "b_PIT37", "b_PITD", "b_PIT2K", "b_Prz", "c_prz=0"},
     {{"P28_18", "P28_18", {}},
      {"PIT37_20", "PIT37_20", {}},
      {"PITD", "PITD_24", {0, 1}},
      {"PIT2K", "PIT2K_8", {0, 1}},
      {"USPW", "USP1_2", {1}},
      {"USPW_28", "USP1_2", {0}}},
     1},
    {"single_parent_pit37_with_pit38",
     TWizardPage::Samotna,
     false,
     {"b_PIT37", "b_PIT38", "b_PITO36", "b_PITZG38", "e_IlePITZG38=2"},
     {{"PIT37_20", "PIT37_20", {}},
      {"PIT38_10", "PIT38_10", {}},
      {"PITO_Z1", "PITO_20", {0}},
      {"PITZG38_Z1", "PITZG_5", {1}},
      {"PITZG38_Z2", "PITZG_5", {1}}},
     2},
    {"jointly_pit37_with_the_spouses_pit38",
     TWizardPage::MalzonkowieR,
     false,
     {"b_PIT37_w", "b_PITO_w", "e_IlePITO_w=2", "b_PITD_w", "b_PIT38_m", "b_PITZG38_m", "b_Prz_w", "b_ZAP3_p",
      "b_ZAP3_m"},
     {{"PIT37_20", "PIT37_20", {}},
      {"PIT38_10_M", "PIT38_10", {}},
      {"ZAP3", "ZAP3_3", {}},
      {"ZAP3_MAL", "ZAP3_3", {}},
      {"PITD", "PITD_24", {0}},
      {"PITO_Z1", "PITO_20", {0}},
      {"PITO_Z2", "PITO_20", {0}},
      {"USPW", "USP5_2", {0}},
      {"USPW_38_M", "USP5_2", {1}},
      {"PITZG38_M_Z1", "PITZG_5", {1}}},
     3},
    {"with_a_deceased_spouse_pit36_with_both_persons_annexes",
     TWizardPage::MalzonkowieR,
     true,
     {"b_PIT36_w", "b_PITM_p", "b_PITB_m", "e_ILEPITB_m=2", "b_PITZ_m", "b_PIT28N_p", "b_PITO28_wp", "b_PIT28A_p"},
     {{"PIT36_20", "PIT36_20", {}},
      {"P28N_18", "P28_18", {}},
      {"PITO_28_Z1", "PITO_20", {1}},
      {"PITM_Z1", "PITM_6", {0}},
      {"PITB_M_Z1", "PITB_13", {0}},
      {"PITB_M_Z2", "PITB_13", {0}},
      {"PITZ_M", "PITZ_5", {0}},
      {"PIT28A_Z1", "P28A_15", {1}}},
     6},
    {"separately_one_housing_annex_for_the_couple",
     TWizardPage::MalzonkowieO,
     false,
     {"b_PIT37_op", "b_PIT36_om", "b_PITD_op", "b_PIT2K_om", "b_PITO36_op", "b_PITB36_om", "e_ILEPITB_om=2",
      "b_Prz_op", "b_Prz_om", "c_prz_om=0"},
     {{"PIT37_20", "PIT37_20", {}},
      {"PIT36_20_M", "PIT36_20", {}},
      {"PITD", "PITD_24", {0, 1}},
      {"PIT2K", "PIT2K_8", {0, 1}},
      {"PITO_Z1", "PITO_20", {0}},
      {"PITB_M_Z1", "PITB_13", {1}},
      {"PITB_M_Z2", "PITB_13", {1}},
      {"USPW", "USP5_2", {0}},
      {"USPW_M", "USP1_2", {1}}},
     4},
    {"separately_pit36l_of_the_wife_has_its_own_payment_alias",
     TWizardPage::MalzonkowieO,
     false,
     {"b_PIT36L_om", "b_PITB_om", "b_PITZG36L_om", "b_Prz_om"},
     {{"P36L_10_M", "P36L_10", {}},
      {"PITZG36L_M_Z1", "PITZG_5", {0}},
      {"PITB_M_Z1", "PITB_13", {0}},
      {"USPW_36L_M", "USP5_2", {0}}},
     4},
};

class FilingModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FilingModes, YieldTheDocumentsAndAliasesOfTheirTables)
{
    PromptsScope scope;
    const ModeCase& c = GetParam();
    TNewDeclarationLogic w;
    // The page is chosen first because the clicks go to the buttons of the active page.
    w.ActivatePage(c.page);
    w.SetTick6a(c.tick6a);
    run(w, c.steps);
    // A refusal is explained in a message box, so the texts shown are added to the failure.
    ASSERT_TRUE(w.Accept()) << scope.texts().join(QLatin1Char('|')).toStdString();
    expectDocs(w.DocumentList(), c.docs);
    EXPECT_EQ(typeOf(w), c.settlementType);
    // A valid set of choices has to pass without a single question or warning.
    EXPECT_TRUE(scope.texts().isEmpty());
}

// Names each run after its case. GoogleTest accepts only letters, digits and underscores here, and
// the names have to be unique.
INSTANTIATE_TEST_SUITE_P(Wizard, FilingModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WizardRules, SeparationLeavesTheCouplesHousingAnnexesOut)
{
    TWizardPageState state(TWizardPage::MalzonkowieO);
    TLinkControl links;
    TWizardModes separated;
    separated.Separacja = true;
    BuildLinks(links, &state, separated);
    // This rule has to be present first: it shows that the page's rules were built, so the two
    // missing aliases are due to the separation and not to an empty list.
    ASSERT_NE(links.ItemByAlias(QStringLiteral("USPW_M")), nullptr);
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("PITD")), nullptr);
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("PIT2K")), nullptr);
    TWizardModes single;
    single.Podatnika = true;
    // The same link list is built again for another mode. The earlier rules must be gone, and the
    // page, which does not belong to that mode, adds none.
    BuildLinks(links, &state, single);
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("USPW_M")), nullptr) << "no rules of another mode's page";
}

TEST(WizardRules, ReleasingAReturnRunsDownTheChainOfItsAnnexes)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::Podatnik);
    // PIT36 comes first because it enables the annexes, and PITD comes before PIT2K, which depends
    // on it.
    run(w, {"b_PIT36", "b_PITM", "b_PITZG", "b_PITB36", "b_PITZ", "b_PITO36", "b_PITUZ36", "b_PITD", "b_PIT2K",
            "b_Prz"});
    TWizardPageState* s = w.PageState();
    for (const char* n : {"b_PITM", "b_PITZG", "b_PITB36", "b_PITZ", "b_PITUZ36", "b_PIT2K", "b_Prz"})
        EXPECT_TRUE(s->Button(QString::fromLatin1(n))->Down) << n;
    EXPECT_TRUE(s->Editor(QStringLiteral("e_IlePITM"))->Enabled);
    EXPECT_TRUE(s->Chooser(QStringLiteral("c_prz"))->Enabled);
    // A second click on the pressed return releases it. Everything below must then be both up and
    // disabled, including PIT2K, which is reached only through PITD, and the count field and
    // layout list that belong to released buttons.
    w.Click(QStringLiteral("b_PIT36"));
    for (const char* n : {"b_PITM", "b_PITZG", "b_PITB36", "b_PITZ", "b_PITO36", "b_PITUZ36", "b_PITD", "b_PIT2K",
                          "b_Prz"}) {
        EXPECT_FALSE(s->Button(QString::fromLatin1(n))->Down) << n;
        EXPECT_FALSE(s->Button(QString::fromLatin1(n))->Enabled) << n;
    }
    EXPECT_FALSE(s->Editor(QStringLiteral("e_IlePITM"))->Enabled);
    EXPECT_FALSE(s->Chooser(QStringLiteral("c_prz"))->Enabled);
}

TEST(WizardRules, LinearReturnExcludesBusinessAnnexesOfTheScaleReturn)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::Podatnik);
    // Pressing PIT36L leaves PIT36 down but releases and disables its PITB36 annex.
    run(w, {"b_PIT36", "b_PITB36", "b_PIT36L"});
    TWizardPageState* s = w.PageState();
    EXPECT_TRUE(s->Button(QStringLiteral("b_PIT36"))->Down);
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITB36"))->Down);
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITB36"))->Enabled);
    // The annex is now taken from the linear return's own button, so all three copies carry {1},
    // the position of P36L_10, and none belongs to PIT36_20.
    run(w, {"b_PITB", "e_ILEPITB=3"});
    ASSERT_TRUE(w.Accept());
    expectDocs(w.DocumentList(), {{"PIT36_20", "PIT36_20", {}},
                                  {"P36L_10", "P36L_10", {}},
                                  {"PITB_Z1", "PITB_13", {1}},
                                  {"PITB_Z2", "PITB_13", {1}},
                                  {"PITB_Z3", "PITB_13", {1}}});
}

TEST(WizardRules, GroupsAndLumpSumReturnsReleaseEachOther)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::Podatnik);
    TWizardPageState* s = w.PageState();
    // The two returns share a group, so pressing the second releases the first without a click on
    // it.
    run(w, {"b_PIT36", "b_PIT37"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT36"))->Down);
    EXPECT_TRUE(s->Button(QStringLiteral("b_PIT37"))->Down);
    // The three lump-sum buttons exclude one another in the same way, in whichever order they are
    // pressed.
    run(w, {"b_PIT28DG", "b_PIT16A"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT28DG"))->Down);
    EXPECT_TRUE(s->Button(QStringLiteral("b_PIT16A"))->Down);
    run(w, {"b_PIT28N"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT16A"))->Down);
    // Every button may be up.
    run(w, {"b_PIT28N"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT28N"))->Down);

    w.ActivatePage(TWizardPage::MalzonkowieO);
    // PageState() returns the state of the active page, so the pointer has to be fetched again
    // after a page change; the old one still refers to the single-taxpayer page.
    s = w.PageState();
    run(w, {"b_PIT28DG_om", "b_PIT36L_om"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT28DG_om"))->Down);
    EXPECT_TRUE(s->Button(QStringLiteral("b_PIT36L_om"))->Down);
    // The wife's PIT28DG releases her own PIT36L, while the husband's identical choice stays down.
    // Exclusion works within one person's buttons.
    run(w, {"b_PIT28DG_op", "b_PIT28DG_om"});
    EXPECT_TRUE(s->Button(QStringLiteral("b_PIT28DG_op"))->Down) << "the husband's choice is his own";
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT36L_om"))->Down);
}

TEST(WizardRules, SingleParentPageOffersNoLinearReturnAndNeedsAScaleReturn)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::Samotna);
    TWizardPageState* s = w.PageState();
    for (const char* n : {"b_PIT36L", "b_PIT28DG", "b_PIT16A", "b_PITZG36L"})
        EXPECT_FALSE(s->Button(QString::fromLatin1(n))->Visible) << n;
    // PIT38 cannot stand alone on this page; it is enabled only once a scale return is pressed.
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT38"))->Enabled);
    run(w, {"b_PIT37", "b_PIT38", "b_PITZG38"});
    EXPECT_TRUE(s->Button(QStringLiteral("b_PITZG38"))->Down);
    // Releases PIT37 again. That takes PIT38 with it, and PIT38 in turn takes its annex, so the
    // release has to travel two steps.
    run(w, {"b_PIT37"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT38"))->Down);
    EXPECT_FALSE(s->Button(QStringLiteral("b_PIT38"))->Enabled);
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITZG38"))->Down) << "its annex goes with it";
    TLinkControl links;
    BuildLinks(links, s, {});
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("USPW_36")), nullptr);
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("P36L_10")), nullptr);
    EXPECT_EQ(links.ItemByAlias(QStringLiteral("PITZG36L_Z1")), nullptr);
}

TEST(WizardRules, JointPageExtraReturnsWaitForTheJointReturn)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::MalzonkowieR);
    TWizardPageState* s = w.PageState();
    for (const char* n : {"b_PIT38_p", "b_PIT39_m", "b_PIT28N_m", "b_PITM_p", "b_PITZG_m", "b_PITB_p"})
        EXPECT_FALSE(s->Button(QString::fromLatin1(n))->Enabled) << n;
    // The joint PIT-37 is enough for the returns each spouse files separately, but the annexes
    // checked last stay disabled.
    run(w, {"b_PIT37_w"});
    for (const char* n : {"b_PIT38_p", "b_PIT39_m", "b_PIT28N_m"})
        EXPECT_TRUE(s->Button(QString::fromLatin1(n))->Enabled) << n;
    for (const char* n : {"b_PITM_p", "b_PITZG_m", "b_PITB_p"})
        EXPECT_FALSE(s->Button(QString::fromLatin1(n))->Enabled) << n << " needs the joint PIT-36";
}

TEST(WizardRules, WifesHousingButtonsMirrorTheHusbands)
{
    TNewDeclarationLogic w;
    w.ActivatePage(TWizardPage::MalzonkowieO);
    TWizardPageState* s = w.PageState();
    // Without a return of her own, the wife has nothing that this annex could belong to.
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITD_om"))->Enabled);
    // Pressing the wife's button also presses the husband's, because the couple has a single PITD
    // between them.
    run(w, {"b_PIT37_om", "b_PITD_om"});
    EXPECT_TRUE(s->Button(QStringLiteral("b_PITD_op"))->Down);
    EXPECT_TRUE(s->Button(QStringLiteral("b_PITD_om"))->Enabled);
    // Releasing her only return puts her button up and disables it again.
    run(w, {"b_PIT37_om"});
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITD_om"))->Down);
    EXPECT_FALSE(s->Button(QStringLiteral("b_PITD_om"))->Enabled);
    // A husband with PIT-37 and a wife with nothing: one PIT/D for him.
    run(w, {"b_PIT37_op", "b_PITD_op"});
    ASSERT_TRUE(w.Accept());
    expectDocs(w.DocumentList(), {{"PIT37_20", "PIT37_20", {}}, {"PITD", "PITD_24", {0}}});
}

TEST(WizardRules, HiddenSectionsNeverYieldADocument)
{
    PromptsScope scope;
    TNewDeclarationLogic w;
    // The list is filled before the page is chosen, because choosing the page is what turns the
    // open documents into pressed buttons.
    w.DocumentList().Add(QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"));
    w.DocumentList().Add(QStringLiteral("SSER"), QStringLiteral("SSER_2"), {0});
    w.DocumentList().Add(QStringLiteral("UPL1"), QStringLiteral("UPL1_1"), {0});
    w.Modyfikacja = true;
    w.SetPodatnika(true);
    // The button comes back pressed, yet accepting drops SSER and UPL1. A pressed button in a
    // hidden section is therefore not enough to yield a document.
    EXPECT_TRUE(w.PageState()->Button(QStringLiteral("b_SSER"))->Down);
    ASSERT_TRUE(w.Accept());
    expectDocs(w.DocumentList(), {{"PIT36_20", "PIT36_20", {}}});
}

TEST(WizardRules, OpenSetsDocumentsComeBackPressedWithTheirCountsAndLayout)
{
    TNewDeclarationLogic w;
    TDocumentList& open = w.DocumentList();
    open.Add(QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"));
    // A single alias ending in _Z4 is enough: the count is read from the suffix, so the editor
    // shows 4.
    open.Add(QStringLiteral("PITZG_Z4"), QStringLiteral("PITZG_5"), {0});
    open.Add(QStringLiteral("USPW"), QStringLiteral("USP4_2"), {0});
    open.Add(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0});
    w.Modyfikacja = true;
    w.SetPodatnika(true);
    TWizardPageState* s = w.PageState();
    EXPECT_TRUE(s->Button(QStringLiteral("b_PITZG"))->Down);
    EXPECT_EQ(s->Editor(QStringLiteral("e_IlePITZG"))->Value, 4);
    EXPECT_EQ(s->Chooser(QStringLiteral("c_prz"))->ItemIndex, 2);
    // Accepting rebuilds the list instead of keeping the old one. The count of 4 yields PITZG_Z1
    // to PITZG_Z4, and PITO_Z1 moves ahead of them because the order follows the rules and not the
    // open set.
    ASSERT_TRUE(w.Accept());
    expectDocs(w.DocumentList(), {{"PIT36_20", "PIT36_20", {}},
                                  {"PITO_Z1", "PITO_20", {0}},
                                  {"PITZG_Z1", "PITZG_5", {0}},
                                  {"PITZG_Z2", "PITZG_5", {0}},
                                  {"PITZG_Z3", "PITZG_5", {0}},
                                  {"PITZG_Z4", "PITZG_5", {0}},
                                  {"USPW", "USP4_2", {0}}});
    // The joint page has rules for none of the single page's PIT/ZG aliases
    // but its own: the open set's PIT-36 comes back as the joint return.
    TNewDeclarationLogic joint;
    joint.DocumentList().Add(QStringLiteral("PIT36_20"), QStringLiteral("PIT36_20"));
    joint.DocumentList().Add(QStringLiteral("PITZG_M_Z2"), QStringLiteral("PITZG_5"), {0});
    // The buttons are restored here without Modyfikacja being set. PITZG_M_Z2 presses the second
    // spouse's button and sets its count to 2.
    joint.SetWspolne(true);
    EXPECT_TRUE(joint.PageState()->Button(QStringLiteral("b_PIT36_w"))->Down);
    EXPECT_TRUE(joint.PageState()->Button(QStringLiteral("b_PITZG_m"))->Down);
    EXPECT_EQ(joint.PageState()->Editor(QStringLiteral("e_IlePITZG_m"))->Value, 2);
}

TEST(WizardRules, CreateRefusesWithoutAModeOrADocument)
{
    PromptsScope scope;
    TNewDeclarationLogic w;
    // No page has been chosen yet, which is refused before the documents are looked at. With a
    // page active but nothing pressed, the second refusal follows.
    EXPECT_FALSE(w.Accept());
    w.ActivatePage(TWizardPage::Podatnik);
    EXPECT_FALSE(w.Accept());
    EXPECT_EQ(scope.texts(),
              QStringList({QStringLiteral("Wybierz sposób rozliczenia !"), QStringLiteral("Nie wybrano zeznania!")}));
    // The two captions differ by a space before the exclamation mark, so they must not be merged
    // into one constant.
    EXPECT_EQ(scope.captions(), QStringList({QStringLiteral("UWAGA !"), QStringLiteral("UWAGA!")}));
}

TEST(WizardRules, SeparationTickEndsOnTheSingleTaxpayerPage)
{
    PromptsScope scope;
    TNewDeclarationLogic w;
    // The tick is answered with one message and a move to the single-taxpayer page, after which
    // the separation flag is off again.
    w.SetSeparacja(true);
    EXPECT_EQ(w.ActivePage(), TWizardPage::Podatnik);
    ASSERT_EQ(scope.texts().size(), 1);
    EXPECT_TRUE(scope.texts().front().startsWith(QStringLiteral("Dla rozliczenia małżonków będących w separacji")));
    EXPECT_FALSE(w.Separacja());
    // The joint page remembers its art. 6a tick across a page change.
    w.SetWspolneWdow(true);
    EXPECT_TRUE(w.WspolneWdow());
    // The tick is kept with its page, so leaving and coming back must not clear it.
    w.ActivatePage(TWizardPage::Podatnik);
    w.ActivatePage(TWizardPage::MalzonkowieR);
    EXPECT_TRUE(w.WspolneWdow());
}

TEST(WizardRules, PaymentLayoutLinesGiveTheirEditions)
{
    // Declared before the link that keeps a pointer to it, so it outlives that link.
    TLayoutChooser c;
    TRLinkControl r;
    // The two placeholders take the two halves of the chosen line's pair: the third line holds
    // "4,2" and gives USP4_2.
    r.Symbol = QStringLiteral("USP%s_%s");
    r.SymbolCharControl = &c;
    const char* expected[] = {"USP1_2", "USP5_2", "USP4_2"};
    for (int line = 0; line < 3; ++line) {
        c.ItemIndex = line;
        EXPECT_EQ(r.FileSymbol(), QString::fromLatin1(expected[line]));
        // Must agree with FileSymbol() for the same line, though it is given the line instead of
        // reading the chooser.
        EXPECT_EQ(r.FileSymbolAt(line), QString::fromLatin1(expected[line]));
    }
    // One past the last of the three lines; the result is an empty string, not the nearest line.
    c.ItemIndex = 3;
    EXPECT_EQ(r.SymbolChar(), QString());
    // The opposite direction: setting the pair selects the line that holds it.
    r.SetSymbolChar(QStringLiteral("4,2"));
    EXPECT_EQ(c.ItemIndex, 2);
}

TEST(DocumentList, FindsByExactAliasFromAnIndexAndCopiesWithoutDocuments)
{
    TDocumentList l;
    l.Add(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    l.Add(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), {0});
    // Differs from the entry before it in letter case only, and has to count as a different alias.
    l.Add(QStringLiteral("pito_z1"), QStringLiteral("PITO_20"), {0});
    EXPECT_EQ(l.IndexOfAlias(QStringLiteral("PITO_Z1")), 1);
    // The search starts at index 2, after the exact match at 1, and the lower-case entry found
    // there does not match.
    EXPECT_EQ(l.IndexOfAlias(QStringLiteral("PITO_Z1"), 2), -1);
    EXPECT_EQ(l.IndexOfAlias(QStringLiteral("pito_z1"), 0), 2);
    // A start beyond the end of the list finds nothing, even for an alias that is present at 0.
    EXPECT_EQ(l.IndexOfAlias(QStringLiteral("PIT37_20"), 9), -1);
    EXPECT_EQ(l.GetIdMains(1, 0), 0);
    // PITO_Z1 has one owner, so asking for a second gives -1, a value that cannot be a position.
    EXPECT_EQ(l.GetIdMains(1, 1), -1);
    EXPECT_EQ(l.MainDataById(-1), nullptr);
    // A null document is refused and not stored, so the positions of the other entries do not
    // change.
    EXPECT_EQ(l.Add(nullptr), -1);
    TDocumentList copy;
    // The target starts with an entry of its own, so the comparison fails if Assign appends
    // instead of replacing.
    copy.Add(QStringLiteral("X"), QStringLiteral("Y"));
    copy.Assign(l);
    EXPECT_EQ(describe(copy), describe(l));
}

} // namespace
} // namespace orv
