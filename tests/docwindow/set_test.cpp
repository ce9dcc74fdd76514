// Documents of a set, their family, registration of modules and the
// recalculation of the set.
#include "settest.h"
#include "support/slowdown.h"

#include "docwindow/moduleregistration.h"
#include "formmodel/engine/fieldfunctions.h"
#include "annexes/annexmodules.h"
#include "returns/returnmodules.h"


#include <ctime>

using namespace orv;
using namespace orv::test;

namespace {

// Builds an information procedure that answers only the two codes registration asks for here, the
// project symbol and the file name. Any other code gets an invalid QVariant, which reads as no
// answer; a caller passes the same for fileName to play a module without a file of its own. Both
// values are captured by copy, so the procedure stays usable after the arguments are gone.
TInfoProcOld infoAnswering(const QString& symbol, const QVariant& fileName)
{
    return [symbol, fileName](uint8_t code, TPITFormulCalc*, uint16_t) -> QVariant {
        if (code == kInfoProjectSymbol)
            return symbol;
        if (code == kInfoFileName)
            return fileName;
        return {};
    };
}

// The order of the members matters: settings takes its folder from tmp, and destruction runs
// backwards, so the frame goes first, then the settings are restored, and the folder is deleted
// last.
struct SetTest : ::testing::Test {
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    TFrame_FormulWindow frame;
    TFormulData *pit37 = nullptr, *pito1 = nullptr, *pito2 = nullptr, *pitd = nullptr;

    // Opens four documents in a fixed order, which tests use as indexes: the return, two PIT/O
    // annexes and a PIT/D. The two PIT/O are attached to the return, while pitd is left on its own
    // so that a test can attach it or see it untouched. Only the first load passes false as third
    // argument; the later ones pass true and add to the set.
    void SetUp() override
    {
        RegisterReturnModules();
        RegisterAnnexModules();
        pit37 = frame.LoadProject(QStringLiteral("PIT37_20.AFDef"), nullptr, false, false, false);
        pito1 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pito2 = frame.LoadProject(QStringLiteral("PITO_20.AFDef"), nullptr, true, false, false);
        pitd = frame.LoadProject(QStringLiteral("PITD_24.AFDef"), nullptr, true, false, false);
        // A fatal failure here ends SetUp, and the test framework then skips the test body, so the
        // tests use these pointers without checking them again.
        ASSERT_TRUE(pit37 && pito1 && pito2 && pitd);
        frame.ConnectSubDataToMainData(pito1, QStringLiteral("PITO_Z1"), pit37);
        frame.ConnectSubDataToMainData(pito2, QStringLiteral("PITO_Z2"), pit37);
    }
};

} // namespace

TEST(ModuleRegistration, FileNameFallsBackToTheSymbolAndSwitchesBelongToOneModule)
{
    TPITUnitManager registry;
    TFormulInfoProcList hooks;
    // The switch is a global raised before a module registers. The first registration takes it
    // over and lowers it, so AAA_1 ends with true and BBB_1, registered after it, with false.
    PendingOdstepPrzedGroszami = true;
    EXPECT_EQ(RegisterFormModule({}, {}, infoAnswering(QStringLiteral("AAA_1"), QVariant()), {}, nullptr, &registry,
                                 &hooks),
              0);
    EXPECT_FALSE(PendingOdstepPrzedGroszami);
    // This module passes an edit hook, unlike the first one, and answers with a file name that
    // differs from its symbol, so both branches are seen in one registry.
    RegisterFormModule({}, {}, infoAnswering(QStringLiteral("BBB_1"), QStringLiteral("bbb.AFDef")),
                       [](int, void*, TPITFormulCalc*, void*, TFormulField*) -> void* { return nullptr; }, nullptr,
                       &registry, &hooks);
    const TRPITUnitManager* a = registry.GetRPIT(QStringLiteral("AAA_1"));
    const TRPITUnitManager* b = registry.GetRPIT(QStringLiteral("BBB_1"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FFileName, QStringLiteral("AAA_1"));
    EXPECT_TRUE(a->OdstepPrzedGroszami);
    EXPECT_FALSE(b->OdstepPrzedGroszami);
    EXPECT_EQ(b->FFileName, QStringLiteral("bbb.AFDef"));
    // Only the module with an edit hook is in the hook list, found in any letter case.
    EXPECT_EQ(hooks.Count(), 1);
    EXPECT_FALSE(hooks.GetProc(QStringLiteral("AAA_1")));
    EXPECT_TRUE(hooks.GetProc(QStringLiteral("bbb_1")));
    // A symbol registers once.
    EXPECT_EQ(RegisterFormModule({}, {}, infoAnswering(QStringLiteral("aaa_1"), QVariant()), {}, nullptr, &registry,
                                 &hooks),
              -1);
    // The hook list compares without letter case too, but refuses a duplicate by throwing, where
    // the registration above reports it with -1.
    EXPECT_THROW(hooks.Add(QStringLiteral("Bbb_1"), {}), Exception);
}

TEST(ModuleRegistration, ByNameTakesTheModulesSymbolWhenItAnswersOne)
{
    TPITUnitManager registry;
    TFormulInfoProcList hooks;
    // With an empty information procedure nothing can answer, so the name given in the call
    // becomes the symbol.
    RegisterFormModuleByName(QStringLiteral("USP1_2"), {}, {}, {}, {}, nullptr, &registry, &hooks);
    // Here the module answers USP5_2, and that wins over the name in the call: the registry must
    // find USP5_2 and know nothing of USP4_2.
    RegisterFormModuleByName(QStringLiteral("USP4_2"), {}, {}, infoAnswering(QStringLiteral("USP5_2"), QVariant()), {},
                             nullptr, &registry, &hooks);
    EXPECT_NE(registry.GetRPIT(QStringLiteral("USP1_2")), nullptr);
    EXPECT_NE(registry.GetRPIT(QStringLiteral("USP5_2")), nullptr);
    EXPECT_EQ(registry.GetRPIT(QStringLiteral("USP4_2")), nullptr);
    RegisterDocWindowExports();
    for (const char* name : {"MalujSF", "DajMinMaxSF", "DajParamF"})
        EXPECT_TRUE(FieldFunctions().Find(QString(), QString::fromLatin1(name))) << name;
}

TEST_F(SetTest, RemovingAnAnnexWithItsFamilyRemovesTheReturnAndAllItsAnnexes)
{
    // Neither the frame's own FormulData1 nor a null pointer can be removed. Both calls answer
    // false and must leave the set whole for the removal that follows.
    EXPECT_FALSE(frame.RemoveFormul(&frame.FormulData1(), true));
    EXPECT_FALSE(frame.RemoveFormul(nullptr, false));
    // The removal starts from an annex, so it has to go up to pit37 and down again to pito1. Three
    // of the four documents go, and only pitd, which belongs to no family, stays.
    ASSERT_TRUE(frame.RemoveFormul(pito2, true));
    ASSERT_EQ(frame.DocumentCount(), 1);
    EXPECT_EQ(frame.Document(0), pitd);
    EXPECT_EQ(frame.FormulDataList().Count(), 1);
}

TEST_F(SetTest, RemovingOneAnnexLeavesTheReturnWithoutIt)
{
    // With false as second argument the family is left alone: four documents become three, and the
    // return must drop its link to the removed annex while pito2 keeps its calculation object.
    ASSERT_TRUE(frame.RemoveFormul(pito1, false));
    EXPECT_EQ(frame.DocumentCount(), 3);
    EXPECT_EQ(pit37->SubDatas(), QVector<TFormulData*>{pito2});
    EXPECT_EQ(frame.FormulCalcOf(pito2) != nullptr, true);
}

TEST_F(SetTest, KitMergeSkipsIdsOfDocumentsNotOpen)
{
    // The unknown id stands first in each list, so a merge that stopped at the first miss, instead
    // of passing over it, would lose the valid id behind it.
    pitd->MainDataIDs = {QStringLiteral("nie-ma-takiego"), pit37->ID};
    pitd->LinkedDataIDs = {QStringLiteral("tez-nie-ma"), pito1->ID};
    frame.FormulKitMerge();
    EXPECT_EQ(pitd->MainDatas(), QVector<TFormulData*>{pit37});
    EXPECT_EQ(pitd->LinkedDatas(), QVector<TFormulData*>{pito1});
}

TEST_F(SetTest, ChangedBoxRecalculatesItsReturn)
{
    TFormulField* revenue = pit37->GetField_(QStringLiteral("37"), QString());
    TFormulField* costs = pit37->GetField_(QStringLiteral("38"), QString());
    ASSERT_TRUE(revenue && costs);
    revenue->SetValue(QStringLiteral("40000,00"));
    costs->SetValue(QStringLiteral("1335,00"));
    // The call names the document and the box that changed, and the boxes that depend on it are
    // then read back. For the tax, 18% of 38 665 is 6 959,70, and less 556,02 that leaves 6
    // 403,68, written below as 640368 grosz.
    frame.RecalculateAfterChange(pit37, costs);
    // Income 40 000,00 - 1 335,00.
    EXPECT_EQ(pit37->GetField_(QStringLiteral("39"), QString())->AsCurrency(), Currency::fromGrosz(3866500));
    // Tax 18% of 38 665 less 556,02.
    EXPECT_EQ(pit37->GetField_(QStringLiteral("113"), QString())->AsCurrency(), Currency::fromGrosz(640368));
    // Only the revenue changes now. The costs keep their 1 335,00, so the income must become 18
    // 665,00; a result left over from the first calculation would show here.
    revenue->SetValue(QStringLiteral("20000,00"));
    frame.RecalculateAfterChange(pit37, revenue);
    EXPECT_EQ(pit37->GetField_(QStringLiteral("39"), QString())->AsCurrency(), Currency::fromGrosz(1866500));
}

// An annex is calculated by its return: a box typed in the annex
// recalculates from there (the manager passes over attached documents).
TEST_F(SetTest, ChangedBoxOfAnAnnexRecalculatesFromItsReturn)
{
    // The fixture leaves pitd unattached. Without this link there would be no return for the
    // calculation to start from.
    frame.ConnectSubDataToMainData(pitd, QStringLiteral("PITD"), pit37);
    const std::pair<const char*, const char*> typed[] = {{"710", "2012"}, {"210", "200000"}, {"310", "8000"}};
    for (const auto& [box, value] : typed)
        pitd->GetField(QLatin1String(box), QString(), 0, dt_Currency, true)->SetValue(QLatin1String(value));
    TFormulField* interest = pitd->GetField_(QStringLiteral("310"), QString());
    // The annex itself is passed, not pit37, so finding the return is left to the call. Box 10 of
    // the annex then shows that the calculation reached it.
    frame.RecalculateAfterChange(pitd, interest);
    // Below the loan limit of 2012: the whole interest.
    EXPECT_EQ(pitd->GetField_(QStringLiteral("10"), QString())->AsCurrency(), Currency::fromZl(8000));
}

TEST_F(SetTest, AttachmentsStayConnectedAfterTheSetIsReopened)
{
    const QString file = tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG"));
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));
    TFrame_FormulWindow opened;
    ASSERT_TRUE(opened.LoadData(file, false, nullptr, true, false, true, false));
    ASSERT_EQ(opened.DocumentCount(), 4);
    // Documents are looked up by ID or alias because the pointers of the fixture belong to the
    // other frame. The IDs must therefore survive saving and loading.
    TFormulData* r = opened.DocumentByID(pit37->ID);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SubDatas().size(), 2);
    // value(0) gives null for an empty list, so a lost link fails the comparison instead of
    // reading out of range.
    EXPECT_EQ(opened.DocumentByAlias(QStringLiteral("PITO_Z2"))->MainDatas().value(0), r);
    EXPECT_TRUE(opened.DocumentByID(pitd->ID)->MainDatas().isEmpty());
}

TEST_F(SetTest, AttachingAsksAboutDocumentsAlreadyAttachedOrPrinted)
{
    PromptsGuard g;
    // pito1 is attached already, so both the question and the attaching itself refuse. Each shows
    // one box, which makes the two texts counted below, and the alias must stay the old one.
    EXPECT_FALSE(frame.MayConnectToMainForm(pito1));
    EXPECT_FALSE(frame.ConnectToMainForm(pito1, pit37, QStringLiteral("PITO_Z3")));
    ASSERT_EQ(g.prompts.texts.size(), 2);
    for (const QString& t : g.prompts.texts)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Ten dokument jest już załączony jako załącznik do formularza ")));
    EXPECT_EQ(pito1->AliasSymbol(), QStringLiteral("PITO_Z1"));

    // A printed document is a matter of choice, not a refusal: No leaves it unattached, Yes lets
    // it through. Once attached it no longer counts as printed.
    pitd->SetPrinted(true);
    g.prompts.answer = id::No;
    EXPECT_FALSE(frame.MayConnectToMainForm(pitd));
    EXPECT_TRUE(pitd->MainDatas().isEmpty());
    g.prompts.answer = id::Yes;
    ASSERT_TRUE(frame.MayConnectToMainForm(pitd));
    ASSERT_TRUE(frame.ConnectToMainForm(pitd, pit37, QStringLiteral("PITD")));
    EXPECT_EQ(pitd->MainDatas(), QVector<TFormulData*>{pit37});
    EXPECT_EQ(pitd->AliasSymbol(), QStringLiteral("PITD"));
    EXPECT_FALSE(pitd->Printed());
}

TEST_F(SetTest, NewSetAndAddedFiles)
{
    const QString file = tmp.path(QStringLiteral("zestaw.ZEZNIK2014NG"));
    frame.SetDataFileName(file);
    ASSERT_TRUE(frame.SaveData(nullptr, false, false, false, false));

    TFrame_FormulWindow other;
    other.NewSet({QStringLiteral("PIT37_20.AFDef"), QStringLiteral("PITUZ_1.AFDef")}, false);
    ASSERT_EQ(other.DocumentCount(), 2);
    EXPECT_EQ(other.FormulData1().Caption, QStringLiteral("Nowy dokument"));
    EXPECT_FALSE(other.Document(1)->Changed());
    // The saved set brings its four documents to the two already open, giving six. The last of
    // them, at index 5, and the set as a whole must then count as changed, while a document made
    // by NewSet does not.
    other.AddDataFiles({file}, false);
    ASSERT_EQ(other.DocumentCount(), 6);
    EXPECT_TRUE(other.Document(5)->Changed());
    EXPECT_TRUE(other.Modified);
}

TEST_F(SetTest, ProposedFileNameJoinsTheCaptionsOfTheMainDocuments)
{
    // The colon, the slash and each quote turn into one space, and the spaces already there stay,
    // hence the double spaces and the one before the semicolon. The attached PIT/O add no caption
    // of their own.
    pit37->UserCaption = QStringLiteral("Jan: PIT/37 \"2014\"");
    pitd->UserCaption = QStringLiteral("Ulgi");
    EXPECT_EQ(frame.MakeFileName(), QStringLiteral("Jan  PIT 37  2014 ; Ulgi"));
    // The handler has the last word on the name but not on its length: of 300 characters 250 are
    // kept and three dots follow.
    frame.OnMakeFileName = [](QString& name) { name = QString(300, u'x'); };
    EXPECT_EQ(frame.MakeFileName(), QString(250, u'x') + QStringLiteral("..."));
}

TEST(DamagedSetLinks, RemovingAFamilyWhoseAttachmentsFormACircleEnds)
{
    // X is the main document of S; S and T name each other as main
    // documents, so after merging each is an attachment of the other.
    const auto doc = [](const char* id, QStringList mains) {
        QStringList l{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                      QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[PARAM]"),
                      QStringLiteral("ID=") + QLatin1String(id)};
        // Numbers the main documents from zero: for s the lines are MDID0=x and MDID1=t.
        for (int i = 0; i < mains.size(); ++i)
            l << QStringLiteral("MDID%1=").arg(i) + mains[i];
        // The lambda's deduced return type is a plain QStringList, so the list is copied out
        // before the local one ends, although the stream operator gives a reference.
        return l << QStringLiteral("[FormulData]") << QStringLiteral("[ENDDATA]");
    };
    TempFolder tmp;
    SettingsGuard settings{tmp.path(QStringLiteral("defs"))};
    QStringList text = doc("x", {}) + doc("s", {QStringLiteral("x"), QStringLiteral("t")}) + doc("t", {QStringLiteral("s")});
    TFrame_FormulWindow frame;
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 3);
    TFormulData* x = frame.DocumentByID(QStringLiteral("x"));
    ASSERT_NE(x, nullptr);
    // From x the family leads to s, from s to t, and from t back to s. The removal has to notice
    // documents it has already met, or it would go round without end.
    EXPECT_TRUE(frame.RemoveFormul(x, true));
    EXPECT_EQ(frame.DocumentCount(), 0);
    // Two documents that are each other's only main document: no top one,
    // yet removing either with its family removes both.
    text = doc("p", {QStringLiteral("q")}) + doc("q", {QStringLiteral("p")});
    ASSERT_TRUE(frame.LoadData(QString(), false, &text, false, false, false, false));
    ASSERT_EQ(frame.DocumentCount(), 2);
    EXPECT_TRUE(frame.RemoveFormul(frame.DocumentByID(QStringLiteral("p")), true));
    EXPECT_EQ(frame.DocumentCount(), 0);
}

namespace {

// The processor time of this thread: what the user waits for on an idle
// machine, unlike the wall clock of a test run sharing the machine.
qint64 threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // The seconds are widened to 64 bits before they are multiplied; the nanoseconds are cut to
    // whole milliseconds.
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A PIT-37 with n PIT/O attached, as the batch text of a set names them, each
// PIT/O with an amount; opened and calculated. Milliseconds of processor time
// it took.
qint64 openAndCalculateWithAnnexes(int n)
{
    QStringList lines{QStringLiteral("[BEGINDATA]"), QStringLiteral("[Files]"), QStringLiteral("ProjectSymbol=PIT37_20"),
                      QStringLiteral("DedicationId=ZEZNIK2014NG_2_0"), QStringLiteral("[PARAM]"),
                      QStringLiteral("ID=glowny"), QStringLiteral("[FormulData]"), QStringLiteral("11=NOWAK"),
                      QStringLiteral("[ENDDATA]")};
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("[BEGINDATA]") << QStringLiteral("[Files]") << QStringLiteral("ProjectSymbol=PITO_20")
              << QStringLiteral("DedicationId=ZEZNIK2014NG_2_0") << QStringLiteral("[PARAM]")
              << QStringLiteral("ID=o%1").arg(i) << QStringLiteral("MDID=glowny")
              << QStringLiteral("ALIAS=PITO_Z%1").arg(i) << QStringLiteral("[FormulData]") << QStringLiteral("34=10")
              << QStringLiteral("[ENDDATA]");
    // The frame is made before the clock is read, so only opening and calculating are measured.
    TFrame_FormulWindow frame;
    const qint64 start = threadCpuMs();
    // EXPECT is used because ASSERT needs a function returning void. If the load fails, the counts
    // below report it, so a short time cannot pass for success.
    EXPECT_TRUE(frame.LoadData(QString(), false, &lines, false, false, true, true));
    const qint64 ms = threadCpuMs() - start;
    EXPECT_EQ(frame.DocumentCount(), n + 1);
    EXPECT_EQ(frame.Document(0)->SubDataCount(), n);
    return ms;
}

} // namespace

TEST_F(SetTest, ReturnWithManyAnnexesOpensAndCalculatesInSeconds)
{
    // 160 annexes make a cost that grows faster than their number visible. The limit is five
    // seconds of processor time, stretched by kSlowdown.
    EXPECT_LT(openAndCalculateWithAnnexes(160), 5000 * kSlowdown);
}
