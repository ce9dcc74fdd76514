/*
 * Runs the OPP helpers through a real calculator. The module names a function in its answer to
 * kInfoFieldFunction, FieldFunctionExec looks it up in the registry and runs it, and the message
 * or web page it asks for is caught by ScriptedPrompts and a recording launcher. The last test
 * goes the other way and lets the section rules read and write boxes through TCalcOPPAdapter.
 * Launcher, settings and registry are shared by the whole program, so what a test changes has to
 * be put back.
 */
#include "calcset.h"

#include "formmodel/engine/calcopp.h"
#include "formmodel/engine/fieldfunctions.h"
#include "formmodel/rules/oppdirectory.h"
#include "formmodel/rules/oppsettings.h"
#include "foundation/text/formatsettings.h"
#include "foundation/platform/scriptedprompts.h"
#include "foundation/platform/shellopen.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Puts itself in as the program's launcher for as long as it lives and notes each address instead
// of opening it. The destructor sets the launcher to null and does not bring back an earlier one,
// so two of these must not be nested.
class RecordingLauncher : public ShellLauncher {
public:
    RecordingLauncher() { setShellLauncher(this); }
    ~RecordingLauncher() override { setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        // Reports success, so the caller goes on as if the page had opened.
        return true;
    }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    QStringList opened;
};

// Keeps a copy of the settings and puts it back at the end of the scope, also when a failed ASSERT
// leaves the test early.
class OPPSettingsScope {
public:
    OPPSettingsScope() : m_saved(OPPSettings()) {}
    ~OPPSettingsScope() { SetOPPSettings(m_saved); }

private:
    TOPPSettings m_saved;
};

TEST(OPPFieldFunctions, QuestionNamedByTheModuleRunsThroughTheProgramsRegistry) {
    CalcSet s;
    int windowMarker = 0;
    // Any address that is not null will do as the window, since the test looks only at whether the
    // question is owned.
    s.manager->OnGetFormulWindow = [&](TCustomFormulCalc*) { return static_cast<void*>(&windowMarker); };
    s.pit.answers.insert(kInfoFieldFunction, QStringLiteral("PytanieOPP"));
    TPITFormulCalc* c = s.calcOf(s.ret);
    RecordingLauncher launcher;
    ScriptedPrompts prompts;
    // The answers are used up in this order: Yes for the first question, No for the second.
    prompts.answer(id::Yes);
    prompts.answer(id::No);

    ASSERT_TRUE(c->FieldFunctionExec(QStringLiteral("21"), QString()));
    // An ASSERT, because the next line takes the first element.
    ASSERT_EQ(prompts.shown.size(), 1);
    const MessageRequest& asked = prompts.shown[0];
    EXPECT_EQ(asked.caption, QStringLiteral("UWAGA!"));
    EXPECT_EQ(asked.flags, mb::YesNo | mb::IconQuestion);
    EXPECT_TRUE(asked.ownedByActiveWindow) << "the document's window owns the question";
    EXPECT_EQ(asked.text,
              QStringLiteral("Pamiętaj, że masz prawo wskazać Organizację, której Urząd Skarbowy przekaże 1% podatku "
                             "należnego!\n\nCzy chcesz zobaczyć w internecie stronę o ORGANIZACJACH POŻYTKU "
                             "PUBLICZNEGO?"));
    EXPECT_EQ(launcher.opened, QStringList{QString::fromLatin1(kOPPWebPage)});

    // No: no page; no window for the document: a box of its own.
    s.manager->OnGetFormulWindow = nullptr;
    ASSERT_TRUE(c->FieldFunctionExec(QStringLiteral("21"), QString()));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_FALSE(prompts.shown[1].ownedByActiveWindow);
    // Still the one page from the first answer.
    EXPECT_EQ(launcher.opened.size(), 1);
}

TEST(OPPFieldFunctions, PurposeNoteIsShownAndTheProgramsRoutinesOutliveAClear) {
    OPPSettingsScope restore;
    TOPPSettings settings = OPPSettings();
    settings.OPPPurposeNote = QStringLiteral("Cel szczegółowy wpisz tak, jak podała organizacja.");
    SetOPPSettings(settings);
    // Registered under an empty module name, so Clear must drop it. The routine used further down
    // was not registered by this test and has to be found after the same Clear.
    FieldFunctions().Register(QString(), QStringLiteral("ModulePytanie"),
                              [](TPytanieDoProg, int, int, const TProcPytanieDoProg&, int) {});
    FieldFunctions().Clear();
    EXPECT_FALSE(FieldFunctions().Find(QString(), QStringLiteral("ModulePytanie")));

    CalcSet s;
    s.pit.answers.insert(kInfoFieldFunction, QStringLiteral("InfoCelSzczegolowyProc"));
    TPITFormulCalc* c = s.calcOf(s.ret);
    ScriptedPrompts prompts;
    ASSERT_TRUE(c->FieldFunctionExec(QStringLiteral("21"), QString()));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Informacja!"));
    EXPECT_EQ(prompts.shown[0].flags, mb::Ok | mb::IconInformation);
    EXPECT_EQ(prompts.shown[0].text, settings.OPPPurposeNote);
}

TEST(OPPCalcAdapter, SectionRulesReadAndWriteTheCalculatorsBoxes) {
    // Tax 20, name 70, KRS 71, amount 72, consent 73, purpose 74; no limit box.
    const TOPPBoxes boxes{70, 71, 72, 20, 0, 73, 74};
    CalcSet s;
    for (const char* b : {"70", "71", "74"})
        s.ret.box(QString::fromLatin1(b), dt_Text);
    s.ret.box(QStringLiteral("72"));
    s.ret.box(QStringLiteral("73"), dt_Bits)->SetValue(QStringLiteral("01"));
    s.ret[QStringLiteral("20")]->SetValue(QStringLiteral("1234,56"));
    s.ret[QStringLiteral("70")]->SetValue(QStringLiteral("Fundacja"));
    s.ret[QStringLiteral("71")]->SetValue(QStringLiteral("123"));
    // Built from empty data, so the rules run against a list without any organisation.
    const TOPPPools noOrganisations(TSpisOPP(QByteArray(), TOPPSettings(), [](int) { return 0; }));
    s.pit.calc = [&](uint16_t n, uint16_t sender, TPITFormulCalc* c) {
        TCalcOPPAdapter calc(*c);
        // The rules are called for the amount and the KRS number; `sender` is handed on unchanged.
        if (n == 72 || n == 71)
            CheckOPPFields(calc, n, sender, boxes, noOrganisations);
    };
    // Set before the calculation, so that the day the rules see does not depend on the day of the
    // run.
    const FixedClock clock(QDate(2015, 3, 1));
    s.ret.doc->SetClock(&clock);
    TPITFormulCalc* c = s.calcOf(s.ret);
    s.calcAll();

    // 1 % of 1 234,56 zł cut to whole 10 groszy.
    EXPECT_EQ(s.ret[QStringLiteral("72")]->ValueText(), QStringLiteral("12,30"));
    EXPECT_EQ(errorsOf(s.ret[QStringLiteral("71")]->ExtErrors),
              QStringList{QStringLiteral("Numer KRS organizacji OPP jest błędny.")});
    const TCalcOPPAdapter calc(*c);
    // The value "01" typed into box 73 reads as option 1 marked and option 2 not marked.
    EXPECT_TRUE(calc.Tak(73, 1));
    EXPECT_FALSE(calc.Tak(73, 2));
    EXPECT_EQ(calc.Tekst(70), QStringLiteral("Fundacja"));
    EXPECT_EQ(calc.ProjectSymbol(), QStringLiteral("TPIT_1"));
    EXPECT_EQ(calc.Today(), QDate(2015, 3, 1));
}

} // namespace
