// PIT-37 registration, information answers, formatting, Tab order by
// filing method, the edit hook, the script callbacks and the module state.
#include "returnset.h"

#include "returns/pit37/pit37_20.h"

#include "formmodel/engine/fieldfunctions.h"
#include "foundation/platform/scriptedprompts.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Checks the parts of the PIT-37 module around its calculation rules: how it is registered and
// found, what it answers to numbered information requests, how boxes are formatted, linked and
// ordered for Tab, and which routines and prompts a box starts. Most tests type values, calculate
// once and then read box properties or call a module function directly. Dialogs are replaced by
// scripted prompts and small fakes. The fakes are installed through global setters and have to be
// taken out before they go out of scope. P names the form and the first return.
const QString P = QStringLiteral("PIT37_20");
// Alias of a second return in the same set. It is created with P as its form symbol, so both
// returns are run by the same module.
const QString M = QStringLiteral("PIT37_20_M");

// The module finds its own calculator class as dynamic_cast would, a
// class derived from it included.
TEST(Pit37Registration, TheModuleFindsItsCalculatorClassAsDynamicCastWould) {
    // Adds nothing to the base. Its only purpose is to have a different dynamic type, which an
    // exact type comparison would reject.
    struct Derived : TPolaFormulPIT37_20 {};
    TPolaFormulPIT37_20 own;
    Derived derived;
    TPITFormulCalc other;
    // The cast to the base hides the real class from the compiler, so the lookup has to find it at
    // run time.
    EXPECT_EQ(ModuleCalc<TPolaFormulPIT37_20>(static_cast<TPITFormulCalc*>(&own)), &own);
    EXPECT_EQ(ModuleCalc<TPolaFormulPIT37_20>(static_cast<TPITFormulCalc*>(&derived)),
              static_cast<TPolaFormulPIT37_20*>(&derived));
    EXPECT_EQ(ModuleCalc<TPolaFormulPIT37_20>(&other), nullptr);
    // A null pointer gives null back. The cast is needed because nullptr alone has no class to
    // choose the overload by, and it also tries the lookup from the more general base class.
    EXPECT_EQ(ModuleCalc<TPolaFormulPIT37_20>(static_cast<TCustomFormulCalc*>(nullptr)), nullptr);
}

TEST(Pit37Registration, SecondRegistrationIsRefusedAndTheFirstKept) {
    // The result is ignored because the module may already be registered when this test starts.
    // Whichever way the first call ends, the next one must be refused.
    RegisterPIT37_20();
    EXPECT_FALSE(RegisterPIT37_20());
    TRPITUnitManager* r = PITUnitManager().GetRPIT(P);
    // Stops the test here, since the following lines use the pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FileName(), P);
    EXPECT_FALSE(r->AutoWchodzenieWPodpola);
    EXPECT_FALSE(r->OdstepPrzedGroszami);
    EXPECT_EQ(r->Aktualnosc(), 200);
    EXPECT_EQ(r->Name(), QStringLiteral("PIT37"));
    EXPECT_EQ(r->ShortCaption2(), QStringLiteral("PIT-37"));
    EXPECT_TRUE(ReturnModuleEditHook(P) != nullptr);
    // The hook has to be reachable in two ways, by its symbol and by walking over all hooks. Empty
    // hooks are left out, so a symbol in the list stands for a callable one.
    QStringList hooked;
    ForEachReturnModuleEditHook([&](const QString& symbol, const TInfoProc& hook) {
        if (hook)
            hooked << symbol;
    });
    EXPECT_TRUE(hooked.contains(P));
}

TEST(Pit37Registration, ModuleWithoutFileNameIsFiledUnderItsSymbol) {
    // A registry of its own keeps the made-up module out of the program's global one, and makes
    // the count of 1 below meaningful.
    TPITUnitManager registry;
    TFormModuleDef def;
    // Answers only the request for the symbol and returns a null variant for the rest. The file
    // name is therefore unknown, and the symbol has to take its place.
    def.InfoProcOld = [](uint8_t nr, TPITFormulCalc*, uint16_t) -> QVariant {
        return nr == kInfoProjectSymbol ? QVariant(QStringLiteral("TEST_1")) : QVariant();
    };
    EXPECT_TRUE(RegisterReturnModule(def, registry));
    // The same definition is refused the second time, so the derived name counts as a key just as
    // a given one would.
    EXPECT_FALSE(RegisterReturnModule(def, registry));
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.GetRPIT(QStringLiteral("TEST_1"))->FileName(), QStringLiteral("TEST_1"));
}

TEST(Pit37Info, ModuleCodesAreAnsweredWithoutADocument) {
    // The calculator pointer is null throughout this test: these answers must come from the module
    // alone and can't touch a document. Codes 1 and 201 both give the form symbol.
    EXPECT_EQ(InfoProcOldPIT37_20(1, nullptr, 0).toString(), P);
    EXPECT_EQ(InfoProcOldPIT37_20(201, nullptr, 0).toString(), P);
    EXPECT_EQ(InfoProcOldPIT37_20(4, nullptr, 0).toString(),
              QStringLiteral("PIT-37(20)(za 2014) Zeznanie o wysokości osiągniętego dochodu (poniesionej straty) w roku "
                             "podatkowym"));
    EXPECT_EQ(InfoProcOldPIT37_20(9, nullptr, 0).toString(), QStringLiteral("01. US - Urząd skarbowy"));
    EXPECT_EQ(InfoProcOldPIT37_20(13, nullptr, 0).toString(), QStringLiteral("Podatek dochodowy - PIT\\Deklaracje"));
    // A code without an answer gives a null variant, which a caller can tell apart from an empty
    // text. 99 stands beside 35 as a second such code.
    EXPECT_TRUE(InfoProcOldPIT37_20(35, nullptr, 0).isNull());
    EXPECT_TRUE(InfoProcOldPIT37_20(99, nullptr, 0).isNull());
}

TEST(Pit37Info, DescriptionNamesYearAndPeople) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "11", "KOWALSKI");
    s.Type(P, "12", "JAN");
    s.Calculate();
    // The year is there although box 5 was not typed. The two spaces at the end belong to the
    // expected text; trimming them would fail the comparison.
    EXPECT_EQ(s.Calc(P)->GetDefCaption(), QStringLiteral("PIT-37 - 2014, KOWALSKI JAN  "));
}

TEST(Pit37Info, AdvanceBoxesHoldGrosze) {
    ReturnSet s;
    s.Return(P, P);
    // No calculation runs first, so the two decimals must be set when the return is created.
    for (const char* box : {"41", "67", "98", "127"})
        EXPECT_EQ(s.Box(P, QString::fromLatin1(box))->Decimal, 2) << box;
}

TEST(Pit37Info, SubBoxesGetTheirCaptions) {
    ReturnSet s;
    s.Return(P, P);
    // Box 299 is a sub-box of 99, and its caption says so by starting with "99a". The number used
    // in code and the number shown to the user are different things.
    TFormulField* f = s.Box(P, "299");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption, QStringLiteral("99a. Składki na ubezpieczenia społeczne podatnika"));
    ASSERT_NE(s.Box(P, "443"), nullptr);
    // A line break inside the caption is part of what is expected, so code that shows captions has
    // to cope with more than one line.
    EXPECT_TRUE(s.Box(P, "443")->Caption.str().contains(u'\n'));
}

// The contribution and 1% boxes are listed among their own sub-fields with
// a caption of their own; typing into one and into its sub-field ends (the
// notices are counted and cut off, so a box notifying itself fails here).
TEST(Pit37Info, BoxesListedAmongTheirOwnSubFieldsStayEditableAndCalculate) {
    // A type of its own for the exception, so that a stop caused by this test can't be confused
    // with an error from the calculator.
    struct Runaway {};
    ReturnSet s;
    s.Return(P, P);
    // Being its own sub-field is unusual: such a box has no main field and remains editable, yet
    // finds itself in its own list. With two entries in the list, the second is the real sub-box.
    for (const char* n : {"99", "100", "116", "117", "131", "132"}) {
        TFormulField* f = s.Box(P, QString::fromLatin1(n));
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->MainField(), nullptr) << n;
        EXPECT_FALSE(f->NoEdit()) << n;
        EXPECT_GE(f->SubFieldIndexOf(f), 0) << n;
        EXPECT_EQ(f->SubFieldCount(), 2) << n;
        EXPECT_TRUE(f->Caption.str().startsWith(QString::fromLatin1(n) + QStringLiteral(". "))) << n;
    }
    EXPECT_EQ(s.Box(P, "731")->MainField(), s.Box(P, "131"));
    TFormulField* f99 = s.Box(P, "99");
    int notices = 0;
    // The original handler is kept and called from the new one, so the box still reacts as usual
    // while its notices are counted.
    const auto notify = f99->OnChange;
    f99->OnChange = [&](TFormulField* f) {
        // The check precedes the forwarding call. An endless chain is therefore broken at notice
        // 1001, before it can use up the stack.
        if (++notices > 1000)
            throw Runaway{};
        if (notify)
            notify(f);
    };
    s.Type(P, "6", "001");
    s.Type(P, "37", "20000");
    // 25000 of contributions against 20000 of revenue forces the cut, so this edit changes both
    // the sub-box and the amount in box 99.
    EXPECT_NO_THROW(s.Type(P, "299", "25000"));
    EXPECT_NO_THROW(s.CalculateAfterEdit(P, "299"));
    // Rules out an empty pass: without it the next comparison would also hold if both amounts were
    // zero.
    EXPECT_GT(s.Amount(P, "66"), Currency());
    EXPECT_EQ(s.Amount(P, "99"), s.Amount(P, "66")) << "the contributions are cut to the income";
    // Now the other direction, typing into the listed box itself, where a notice could come
    // straight back to its sender.
    EXPECT_NO_THROW(s.Type(P, "99", "100"));
    EXPECT_NO_THROW(s.CalculateAfterEdit(P, "99"));
    EXPECT_LT(notices, 1000);
}

// Copies the symbols in queue order, so that two filing methods can be compared after the queue
// has changed. It reads the document of P only.
QStringList tabOrder(ReturnSet& s) {
    QStringList out;
    for (int i = 0; i < s.Doc(P)->TabsQueueCount(); ++i)
        out << s.Doc(P)->TabsQueueEntry(i).Symbol;
    return out;
}

TEST(Pit37Info, TabOrderFollowsTheFilingMethod) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    // Square 1 is filing alone: the spouse's income 68, surname 24 and signature 145 are skipped,
    // so Tab doesn't stop at boxes that should stay empty.
    QStringList alone = tabOrder(s);
    EXPECT_TRUE(alone.contains(QStringLiteral("37")));
    EXPECT_FALSE(alone.contains(QStringLiteral("68")));
    EXPECT_FALSE(alone.contains(QStringLiteral("24")));
    EXPECT_FALSE(alone.contains(QStringLiteral("145")));
    EXPECT_TRUE(alone.contains(QStringLiteral("143")));

    // Square 4 of box 6. Each change of method is followed by a calculation before the queue is
    // read again.
    s.Type(P, "6", "00001");
    s.Calculate();
    EXPECT_FALSE(tabOrder(s).contains(QStringLiteral("143")));

    s.Type(P, "6", "001");
    s.Calculate();
    QStringList joint = tabOrder(s);
    EXPECT_TRUE(joint.contains(QStringLiteral("68")));
    EXPECT_TRUE(joint.contains(QStringLiteral("145")));
    // Position matters as well as presence: the cost sub-box 438 is visited before box 39.
    EXPECT_LT(joint.indexOf(QStringLiteral("438")), joint.indexOf(QStringLiteral("39")));

    // Square 3 is joint filing too, but here the spouse's signature box is left out, unlike with
    // square 2 above.
    s.Type(P, "6", "0001");
    s.Calculate();
    EXPECT_FALSE(tabOrder(s).contains(QStringLiteral("145")));
}

// Advances are typed in whole zloty: ",00" is dropped, other grosze stay
// with a warning, except on the totals 67 and 98, which add up advances.
TEST(Pit37Format, AdvancesLoseTheirEmptyGroszeAndOthersWarn) {
    const QString warning = QStringLiteral(
        "Uwaga! Zgodnie z ustawą kwoty zaliczek należy wpisywać zaokrąglone do pełnych złotych. Program umożliwia "
        "wpisanie kwot zaliczek także z groszami (dla przypadku gdy kwoty zostały naliczone niezgodnie z ustawą!) "
        "UWAGA! System \"e-Deklaracje\" przyjmuje tylko kwoty zaliczek zaokrąglone do pełnych zł!");
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "50000");
    // The two advances differ only in their grosze, so the different display and warning can have
    // no other cause.
    s.Type(P, "41", "1000,00");
    s.Type(P, "46", "1000,40");
    s.Calculate();
    // ValueVisible is the text shown on the form. The amount is the same with or without ",00",
    // which is why the text is compared here.
    EXPECT_EQ(s.Box(P, "41")->ValueVisible(), QStringLiteral("1000"));
    EXPECT_FALSE(s.Messages(P, "41").contains(warning)) << s.Messages(P, "41").join(u'|').toStdString();
    EXPECT_EQ(s.Box(P, "46")->ValueVisible(), QStringLiteral("1000,40"));
    EXPECT_TRUE(s.Messages(P, "46").contains(warning)) << s.Messages(P, "46").join(u'|').toStdString();
    // Box 67 adds up 41 and 46: its grosze give no warning.
    EXPECT_EQ(s.Amount(P, "67"), Zl("2000,40"));
    EXPECT_FALSE(s.Messages(P, "67").contains(warning)) << s.Messages(P, "67").join(u'|').toStdString();
}

TEST(Pit37Format, DocumentNumberIsShownOnTwoLines) {
    ReturnSet s;
    s.Return(P, P);
    // Twenty letters, so the break falls inside the number: A to P are the first 16 and QRST moves
    // to the second line.
    s.Type(P, "600", "ABCDEFGHIJKLMNOPQRST");
    s.Calculate();
    // The formatting routine is called directly with the box number, and its result is read from
    // the visible text.
    FormatowaniePIT37_20(600, 0, s.Calc(P));
    EXPECT_EQ(s.Box(P, "600")->ValueVisible(), QStringLiteral("ABCDEFGHIJKLMNOP\nQRST"));
}

// The link of each identification box: "<person>@<symbol>", the person
// 1 for the taxpayer and 2 for the spouse; "" for a box not linked.
QString linkOf(ReturnSet& s, const QString& alias, const char* box) {
    // Looks the box up by its number as text in the link list of the given return, after a
    // calculation has filled that list for the current filing method.
    return s.Calc(alias)->FieldLinkList.LinkSymbolByLongSymbol(QString::fromLatin1(box));
}

// Starts with the tax office, box 9, which has no counterpart for the spouse. From the second
// entry on the order is the same as in the next array.
const char* const kTaxpayerData[] = {"9", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};
// Entry i belongs to entry i + 1 above: 24 to 11, 27 to 14 and 36 to 23. A box added to one array
// needs its partner at the matching place in the other, or the pairwise comparison of links goes
// wrong.
const char* const kSpouseData[] = {"24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36"};

TEST(Pit37Links, IdentifierAndDataOfTheTaxpayerAreLinked) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    EXPECT_EQ(linkOf(s, P, "1"), QStringLiteral("1@NIP_PESEL"));
    // The link list stores the person with the symbol, while the box itself carries the bare
    // symbol.
    EXPECT_EQ(s.Box(P, "1")->LinkSymbols, QStringLiteral("NIP_PESEL"));
    for (const char* box : kTaxpayerData)
        EXPECT_TRUE(linkOf(s, P, box).startsWith(QStringLiteral("1@"))) << box << ": " << linkOf(s, P, box).toStdString();
    // Filing alone, the spouse's boxes are linked to nobody.
    EXPECT_EQ(linkOf(s, P, "2"), QString());
    for (const char* box : kSpouseData)
        EXPECT_EQ(linkOf(s, P, box), QString()) << box;
    // Box 143 carries the identifier's link symbol too; box 600 keeps its case.
    EXPECT_EQ(s.Box(P, "143")->LinkSymbols, QStringLiteral("NIP_PESEL"));
    EXPECT_TRUE(s.Box(P, "600")->NoUpperCase);
    // Squares of a marked box can be addressed singly as "6/1" and "6/2". With square 1 chosen
    // both are locked, in contrast to the joint return in the next test.
    EXPECT_TRUE(s.Box(P, "6/1")->NoEdit());
    EXPECT_TRUE(s.Box(P, "6/2")->NoEdit());
}

TEST(Pit37Links, JointReturnLinksTheSpousesIdentificationAsTheSecondPerson) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Calculate();
    EXPECT_EQ(linkOf(s, P, "1"), QStringLiteral("1@NIP_PESEL"));
    EXPECT_EQ(linkOf(s, P, "2"), QStringLiteral("2@NIP_PESEL"));
    for (const char* box : kSpouseData)
        EXPECT_TRUE(linkOf(s, P, box).startsWith(QStringLiteral("2@"))) << box << ": " << linkOf(s, P, box).toStdString();
    // Each of the spouse's items carries the symbol of the taxpayer's same
    // item, under the second person.
    for (size_t i = 0; i < std::size(kSpouseData); ++i)
        EXPECT_EQ(linkOf(s, P, kTaxpayerData[i + 1]).mid(2), linkOf(s, P, kSpouseData[i]).mid(2))
            << kTaxpayerData[i + 1] << " / " << kSpouseData[i];
    // Joint: marks 2 and 3 stay editable, 1 and 4 do not.
    EXPECT_TRUE(s.Box(P, "6/1")->NoEdit());
    EXPECT_FALSE(s.Box(P, "6/2")->NoEdit());
    EXPECT_FALSE(s.Box(P, "6/3")->NoEdit());
    EXPECT_TRUE(s.Box(P, "6/4")->NoEdit());
}

TEST(Pit37Callbacks, SpouseAddressIsCopiedOnYes) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Type(P, "14", "POLSKA");
    s.Type(P, "21", "WARSZAWA");
    s.Type(P, "22", "00-950");
    s.Calculate();
    // While this object exists it receives the questions, records them and gives the prepared
    // answers. The answer has to be queued before the routine asks.
    ScriptedPrompts prompts;
    prompts.answer(id::Yes);
    // Runs the routine attached to box 30. The result says that a routine was found and run, not
    // which answer it got.
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("30"), QString()));
    // An assertion that ends the test, because the next lines read the first record.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Pytanie o adres małżonka"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Czy przepisać dane adresowe podatnika do danych adresowych małżonka?"));
    // The copy goes to the spouse's box for the same item: 14 to 27, 21 to 34 and 22 to 35.
    EXPECT_EQ(s.Text(P, "27"), QStringLiteral("POLSKA"));
    EXPECT_EQ(s.Text(P, "34"), QStringLiteral("WARSZAWA"));
    EXPECT_EQ(s.Text(P, "35"), QStringLiteral("00-950"));
}

TEST(Pit37Callbacks, SpouseAddressStaysOnNo) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Type(P, "21", "WARSZAWA");
    s.Calculate();
    ScriptedPrompts prompts;
    prompts.answer(id::No);
    // Still true after a No: the request was handled, and the refusal shows only in the empty box
    // below.
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("30"), QString()));
    EXPECT_TRUE(s.Empty(P, "34"));
}

TEST(Pit37Callbacks, NoSpouseAddressQuestionWhenFilingAlone) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    s.Calculate();
    // With square 1 there is no spouse to copy to, so box 30 offers no routine at all and the user
    // isn't asked.
    EXPECT_FALSE(s.Calc(P)->GetFieldFunction(QStringLiteral("30"), QString()));
}

// Another return's routine of the same name never runs on a PIT-37.
TEST(Pit37Callbacks, SameNameOfAnotherModuleIsNotUsed) {
    bool otherRan = false;
    // Routines are filed under a form symbol and a name together. This one shares only the name
    // with the PIT-37 routine, so it must not be picked.
    FieldFunctions().Register(QStringLiteral("PIT36_20"), QStringLiteral("CzyAdresMalzonka"),
                              [&](TPytanieDoProg, int, int, const TProcPytanieDoProg&, int) { otherRan = true; });
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Calculate();
    ScriptedPrompts prompts;
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("30"), QString()));
    EXPECT_FALSE(otherRan);
    // One prompt proves that the PIT-37's own routine did run; otherwise an unset flag could also
    // mean that nothing happened.
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST(Pit37Callbacks, CostNoticesNameTheirBox) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "001");
    s.Calculate();
    ScriptedPrompts prompts;
    // The requests use sub-boxes 438 and 485, but the texts name the positions they belong to, 38
    // and 79, which are the numbers the user sees on the form.
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("438"), QString()));
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("485"), QString()));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("UWAGA!"));
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Ze względu na różne limity kosztów ze stosunku pracy, należy zwrócić uwagę, aby kwotę "
                             "kosztów wpisać poniżej w odpowiednie podpole poz.38. "));
    EXPECT_EQ(prompts.shown[1].text,
              QStringLiteral("Ze względu na różne limity kosztów z działalności wykon. osobiście, należy zwrócić uwagę, "
                             "aby kwotę kosztów wpisać poniżej w odpowiednie podpole poz.79. "));
}

// The 1% question of a PIT-37 is the program's own routine: its box is
// owned by the document's window only when the document has one.
TEST(Pit37Callbacks, OrganisationQuestionIsTheProgramsOwn) {
    ReturnSet s;
    s.Return(P, P);
    s.Calculate();
    // Only its address is used, as a window handle that isn't null.
    int windowMarker = 0;
    s.Manager().OnGetFormulWindow = [&](TCustomFormulCalc*) { return static_cast<void*>(&windowMarker); };
    ScriptedPrompts prompts;
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("131"), QString()));
    // Taking the callback away gives the second question a document without a window. It also
    // drops the reference to the local marker.
    s.Manager().OnGetFormulWindow = nullptr;
    // Box 731 is the sub-box of 131 and leads to the same question, so the two prompts can be
    // compared for their owner alone.
    EXPECT_TRUE(s.Calc(P)->FieldFunctionExec(QStringLiteral("731"), QString()));
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("UWAGA!"));
    EXPECT_EQ(prompts.shown[0].flags, mb::YesNo | mb::IconQuestion);
    EXPECT_TRUE(prompts.shown[0].ownedByActiveWindow);
    EXPECT_FALSE(prompts.shown[1].ownedByActiveWindow);
}

// Records which frame class was asked for and returns the address of a plain member, so a test can
// recognise the result without creating any window. The returned pointer is valid as long as the
// fake exists.
struct FakeFrames : IFieldFrameFactory {
    QStringList asked;
    int frame = 0;
    void* CreateFieldFrame(const QString& frameClass, void*, TPITFormulCalc*, void*, TFormulField*) override {
        asked << frameClass;
        return &frame;
    }
};

// Plays a user who picks an organisation at once: it fills both output parameters and returns true
// for a completed choice.
struct FakeChooser : IOPPChooserPrompt {
    bool ChooseOPP(QString& name, QString& krs) override {
        name = QStringLiteral("FUNDACJA TESTOWA");
        krs = QStringLiteral("0000012345");
        return true;
    }
};

TEST(Pit37EditHook, CostBoxesAskTheFrameFactory) {
    ReturnSet s;
    s.Return(P, P);
    TPITFormulCalc* c = s.Calc(P);
    // With no factory installed the request for an editor frame gives null, even for a cost box.
    EXPECT_EQ(InfoProcPIT37_20(kHookEditorFrame, nullptr, c, nullptr, s.Box(P, "38")), nullptr);
    FakeFrames frames;
    SetFieldFrameFactory(&frames);
    EXPECT_EQ(InfoProcPIT37_20(kHookEditorFrame, nullptr, c, nullptr, s.Box(P, "79")), &frames.frame);
    EXPECT_EQ(InfoProcPIT37_20(kHookEditorFrame, nullptr, c, nullptr, s.Box(P, "69")), &frames.frame);
    // Box 99 isn't a cost box. The list compared at the end has just two names, so the factory
    // wasn't even asked for it.
    EXPECT_EQ(InfoProcPIT37_20(kHookEditorFrame, nullptr, c, nullptr, s.Box(P, "99")), nullptr);
    // The setter takes the address of a local object, so it must be cleared before the test ends.
    SetFieldFrameFactory(nullptr);
    EXPECT_EQ(frames.asked, (QStringList{QStringLiteral("TFrame_KosztyDzialOsobField"),
                                         QStringLiteral("TFrame_KosztySPFieldPIT37")}));
}

TEST(Pit37EditHook, OrganisationChooserWritesNameAndKRS) {
    ReturnSet s;
    s.Return(P, P);
    TPITFormulCalc* c = s.Calc(P);
    // The answer is a pointer used as yes or no: anything but null means that the box has a
    // chooser of its own.
    EXPECT_NE(InfoProcPIT37_20(kHookOwnChooser, nullptr, c, nullptr, s.Box(P, "131")), nullptr);
    EXPECT_EQ(InfoProcPIT37_20(kHookOwnChooser, nullptr, c, nullptr, s.Box(P, "9")), nullptr);
    // Without a chooser nothing is written, but the request is handled.
    EXPECT_NE(InfoProcPIT37_20(kHookChoose, nullptr, c, nullptr, s.Box(P, "131")), nullptr);
    EXPECT_TRUE(s.Empty(P, "131"));
    FakeChooser chooser;
    SetOPPChooserPrompt(&chooser);
    // The choice is started from 731 this time, yet both boxes are filled: the number goes to 131
    // and the name to 731, whichever of the two was used.
    EXPECT_NE(InfoProcPIT37_20(kHookChoose, nullptr, c, nullptr, s.Box(P, "731")), nullptr);
    SetOPPChooserPrompt(nullptr);
    EXPECT_EQ(s.Text(P, "131"), QStringLiteral("0000012345"));
    EXPECT_EQ(s.Text(P, "731"), QStringLiteral("FUNDACJA TESTOWA"));
}

// Runs the module's state refresh by itself, without a calculation, so the flags can be read after
// exactly one or two passes. The alias must belong to a PIT-37, since the cast result is used
// unchecked.
TPolaFormulPIT37_20* refreshed(ReturnSet& s, const QString& alias) {
    auto* pf = dynamic_cast<TPolaFormulPIT37_20*>(s.Calc(alias));
    // The flag is raised only for the duration of the call, so each use of this helper counts as a
    // first refresh.
    pf->FirstRefreshModuleVars = true;
    RefreshModuleVarsPIT37_20(*pf);
    pf->FirstRefreshModuleVars = false;
    return pf;
}

// Which PIT-38 is this person's is decided by the role the previous
// refresh found: the spouse's return finds its own at the second refresh.
TEST(Pit37State, Pit38OfTheSpouseIsFoundAtTheSecondRefresh) {
    ReturnSet s;
    s.Return(P, P);
    s.Return(M, P);
    s.Link(P, M);
    s.Bare(QStringLiteral("PIT38_10_M"), QStringLiteral("PIT38_10"));
    s.Link(M, QStringLiteral("PIT38_10_M"));
    TPolaFormulPIT37_20* pf = refreshed(s, M);
    // The role isn't known yet in this pass, so the name without the spouse's suffix is taken and
    // the attached PIT-38 is counted as the other person's.
    EXPECT_EQ(pf->pit38, QStringLiteral("PIT38_10"));
    EXPECT_FALSE(pf->JestP38);
    EXPECT_TRUE(pf->JestP38m);
    EXPECT_TRUE(pf->ToJestP37_2);
    // The first pass has set ToJestP37_2, and this one starts from it: the name gets its suffix
    // and the two PIT-38 flags change places.
    pf = refreshed(s, M);
    EXPECT_EQ(pf->pit38, QStringLiteral("PIT38_10_M"));
    EXPECT_TRUE(pf->JestP38);
    EXPECT_FALSE(pf->JestP38m);
}

TEST(Pit37State, SingleReturnWithPitDAtTheSpousePlaysTheSpousesRole) {
    ReturnSet s;
    s.Return(P, P);
    s.Type(P, "6", "01");
    // Square 2 of box 141 says that the annex is with the spouse's return. On a return filed alone
    // this is enough to take the second role, without any linked return.
    s.Type(P, "141", "001");
    TPolaFormulPIT37_20* pf = refreshed(s, P);
    EXPECT_TRUE(pf->ToJestP37_2);
    EXPECT_FALSE(pf->ToJestP37);
}

TEST(Pit37State, JointReturnKeepsTheTaxpayersRole) {
    ReturnSet s;
    s.Return(P, P);
    // The one difference from the test before is the joint square in box 6, which outweighs the
    // same mark in 141.
    s.Type(P, "6", "001");
    s.Type(P, "141", "001");
    TPolaFormulPIT37_20* pf = refreshed(s, P);
    EXPECT_TRUE(pf->ToJestP37);
}

TEST(Pit37State, PitOAnnexesAreCountedInTheirOrder) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex(QStringLiteral("PITO_Z1"), QStringLiteral("PITO_20"), P);
    s.Annex(QStringLiteral("PITO_Z2"), QStringLiteral("PITO_20"), P);
    // Z3 is left out on purpose. Three annexes are attached, but the count follows the numbers and
    // ends at the gap, so ilePITO_real is 2.
    s.Annex(QStringLiteral("PITO_Z4"), QStringLiteral("PITO_20"), P);
    TPolaFormulPIT37_20* pf = refreshed(s, P);
    EXPECT_TRUE(pf->jestpo);
    EXPECT_EQ(pf->pito, QStringLiteral("PITO_Z1"));
    EXPECT_EQ(pf->ilePITO_real, 2);
}

} // namespace

#include "formmodel/layout/selectlist.h"

namespace {

TEST(Pit37Info, TaxOfficeBoxesOfferTheOfficeTable) {
    ReturnSet s;
    s.Return(P, P);
    TSelectList list;
    EXPECT_TRUE(s.Calc(P)->GetFieldSelectList(QStringLiteral("9"), QString(), &list));
    // A loose lower bound: it tells a loaded office table from an empty or token list without
    // depending on the exact number of offices.
    EXPECT_GT(list.List().size(), 100);
    // A separate list, so that the offices already loaded can't be mistaken for an answer to box
    // 11.
    TSelectList none;
    EXPECT_FALSE(s.Calc(P)->GetFieldSelectList(QStringLiteral("11"), QString(), &none));
}

TEST(Pit37Info, OrganisationBoxesNameTheQuestion) {
    ReturnSet s;
    s.Return(P, P);
    EXPECT_EQ(InfoProcOldPIT37_20(27, s.Calc(P), 131).toString(), QStringLiteral("PytanieOPP"));
    // A sub-box such as 448 has a routine name of its own, so the request has to be made with the
    // box number actually used and not with its main box.
    EXPECT_EQ(InfoProcOldPIT37_20(27, s.Calc(P), 448).toString(), QStringLiteral("InfoKosztyDzialOsob_pod"));
    EXPECT_TRUE(InfoProcOldPIT37_20(27, s.Calc(P), 133).isNull());
    EXPECT_TRUE(InfoProcOldPIT37_20(27, s.Calc(P), 37).isNull());
}

TEST(Pit37Format, NIPLosesItsDashesAndMarksFollowTheIdentifier) {
    ReturnSet s;
    s.Return(P, P);
    // Ten digits with three dashes. Only the display is expected to lose them, which is why
    // ValueVisible is checked later.
    s.Type(P, "1", "526-025-09-95");
    s.Type(P, "2", "44051401458");
    s.Calculate();
    TPITFormulCalc* c = s.Calc(P);
    c->SetOrgValue(true);
    // The routine is called for each box in turn, first the identifiers and then the marks, since
    // a mark depends on the kind of identifier beside it.
    FormatowaniePIT37_20(1, 0, c);
    FormatowaniePIT37_20(2, 0, c);
    FormatowaniePIT37_20(201, 0, c);
    FormatowaniePIT37_20(202, 0, c);
    FormatowaniePIT37_20(203, 0, c);
    EXPECT_EQ(s.Box(P, "1")->ValueVisible(), QStringLiteral("5260250995"));
    EXPECT_EQ(s.Box(P, "2")->ValueVisible(), QStringLiteral("44051401458"));
    // Box 1 holds a NIP: "numer PESEL" is struck out (202), not "NIP".
    EXPECT_EQ(s.Box(P, "202")->ValueVisible(), QStringLiteral("01"));
    EXPECT_TRUE(s.Box(P, "201")->ValueVisible().isEmpty());
    // Box 2 holds a PESEL: "NIP" is struck out (203).
    EXPECT_EQ(s.Box(P, "203")->ValueVisible(), QStringLiteral("01"));
}

} // namespace

// The chooser's and the spouse-address routine's recalculation once left
// the manager's pass lists filled, so the next calculation of the set
// skipped the documents listed there.
TEST(Pit37EditHook, RecalculationOfARoutineEndsItsBracket) {
    ReturnSet s;
    s.Return(P, P);
    s.Return(QStringLiteral("PIT37_20_M"), P);
    s.Link(P, QStringLiteral("PIT37_20_M"));
    s.Type(P, "6", "001");
    s.Calculate();
    // Looks at all five pass lists. A document left in any of them would count as already done in
    // the next calculation.
    const auto bracketEmpty = [&s] {
        const TFormulCalcManager& m = s.Manager();
        return m.CalcList.isEmpty() && m.CalcOTEList.isEmpty() && m.CalcVList.isEmpty() && m.CalcOTEVList.isEmpty() &&
               m.CalcTempList.isEmpty();
    };
    FakeChooser chooser;
    SetOPPChooserPrompt(&chooser);
    // Two linked returns are in the set, so the recalculation behind the choice has more than one
    // document to enter in those lists and remove again.
    EXPECT_NE(InfoProcPIT37_20(kHookChoose, nullptr, s.Calc(P), nullptr, s.Box(P, "131")), nullptr);
    SetOPPChooserPrompt(nullptr);
    EXPECT_TRUE(bracketEmpty());
    // The address routine gets a set of its own with a single joint return, so the lists checked
    // at the end were touched by nothing but its own calculation and this routine.
    ReturnSet alone;
    alone.Return(P, P);
    alone.Type(P, "6", "001");
    alone.Type(P, "14", "POLSKA");
    alone.Calculate();
    ScriptedPrompts prompts;
    prompts.answer(id::Yes);
    EXPECT_TRUE(alone.Calc(P)->FieldFunctionExec(QStringLiteral("30"), QString()));
    // Confirms that the copy took place; a routine that did nothing would leave the lists empty as
    // well.
    EXPECT_EQ(alone.Text(P, "27"), QStringLiteral("POLSKA"));
    const TFormulCalcManager& m = alone.Manager();
    EXPECT_TRUE(m.CalcList.isEmpty() && m.CalcOTEList.isEmpty() && m.CalcTempList.isEmpty());
}
