/*
 * Tests how the documents of a set find, read and update each other: two returns, `ret` and
 * `spouse`, and the annexes `anx1` and `anx2` that attachAll hangs under both. Documents hold the
 * links between main documents, sub-documents and linked ones; the manager holds one calculator
 * for each document and brackets calculations with BeginCalc and EndCalc. Calculators reach each
 * other by alias, and boxes with the same link symbol share a value across the set. The remaining
 * tests cover the registry of modules, field functions and the text form of links. Where behaviour
 * comes from a module, its callbacks are set before the calculation that uses them.
 */
#include "calcset.h"

#include "formmodel/rules/aliases.h"
#include "formmodel/engine/fieldfunctions.h"

#include <QElapsedTimer>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Box 30 adds box 5 of both annexes. An annex that is not attached counts as zero, which the
// connecting test relies on when it expects 7 from one annex.
void pitRules(uint16_t n, uint16_t, TPITFormulCalc* c) {
    if (n == 30)
        c->SetWynikKwota(c->GetKwotaEx(QStringLiteral("TANX_Z1"), 5) + c->GetKwotaEx(QStringLiteral("TANX_Z2"), 5));
}

// Copies box 1 to box 5, so an annex has to be calculated itself before a return can read its
// total.
void anxRules(uint16_t n, uint16_t, TPITFormulCalc* c) {
    if (n == 5)
        c->SetWynikKwota(c->GetKwota(1));
}

TEST(CalcSetLinks, AnnexAttachedToTwoReturnsIsListedOnceInEach) {
    CalcSet s;
    s.attachAll();
    EXPECT_EQ(s.anx1.doc->MainDataCount(), 2);
    EXPECT_EQ(s.ret.doc->SubDataCount(), 2);
    EXPECT_EQ(s.spouse.doc->IndexOfSubData(s.anx2.doc.get()), 1);
    // Renaming keeps both attachments and re-sorts: Z0 now comes first.
    s.anx2.doc->SetAliasSymbol(QStringLiteral("TANX_Z0"));
    // The sub-documents are kept in alias order, so the renamed annex moves from second place to
    // first.
    EXPECT_EQ(s.ret.doc->SubData(0), s.anx2.doc.get());
    EXPECT_EQ(s.anx2.doc->MainDataCount(), 2);
}

TEST(CalcSetLinks, SpouseReturnFoundThroughSharedAnnex) {
    CalcSet s;
    s.attachAll();
    // The spouse's return is no annex of `ret`. It is reached through the annexes they share when
    // the second argument is true, and not found when it is false.
    EXPECT_EQ(s.ret.doc->SubDataByAlias(QStringLiteral("tpit_1_m"), true), s.spouse.doc.get());
    EXPECT_EQ(s.ret.doc->SubDataByAlias(QStringLiteral("TPIT_1_M"), false), nullptr);
}

TEST(CalcSetLinks, ReduceLinkedDataMakesADepthFirstChain) {
    TestDoc a{QStringLiteral("X"), QStringLiteral("A")}, b{QStringLiteral("X"), QStringLiteral("B")},
        c{QStringLiteral("X"), QStringLiteral("C")}, d{QStringLiteral("X"), QStringLiteral("D")};
    // C is linked before B, yet the chain comes out as A, B, D, C: B is entered first, its own
    // neighbour D follows, and C is joined on at the end. Afterwards no document has more than two
    // neighbours.
    a.doc->AddLinkedData(c.doc.get());
    a.doc->AddLinkedData(b.doc.get());
    b.doc->AddLinkedData(d.doc.get());
    a.doc->ReduceLinkedData();
    EXPECT_EQ(a.doc->LinkedDatas(), QVector<TFormulData*>{b.doc.get()});
    EXPECT_EQ(b.doc->LinkedDataCount(), 2);
    EXPECT_EQ(d.doc->LinkedDatas(), (QVector<TFormulData*>{b.doc.get(), c.doc.get()}));
    EXPECT_EQ(c.doc->LinkedDatas(), QVector<TFormulData*>{d.doc.get()});
    // D is no direct neighbour of A; the search has to follow the chain.
    EXPECT_EQ(a.doc->LinkedDataByAlias(QStringLiteral("D")), d.doc.get());
}

TEST(CalcSetLinks, AliasTableAnswersInLineOrderAndKeepsItsFirstSequence) {
    TAliases t;
    // An "A_" line ties an alias to a project symbol and an "opis_" line gives the alias its
    // caption. The prefix may be in either case, as the third line shows.
    t.Add(QStringLiteral("A_PITO_Z%n=PITO_20"));
    t.Add(QStringLiteral("opis_PITO_Z%n=PIT/O podatnika"));
    t.Add(QStringLiteral("a_PITO_M%n=PITO_20"));
    QStringList aliases;
    t.GetAliases(QStringLiteral("pito_20"), aliases);
    EXPECT_EQ(aliases, (QStringList{QStringLiteral("PITO_Z%n"), QStringLiteral("PITO_M%n")}));
    EXPECT_EQ(t.SeqAlias(QStringLiteral("PITO_M%n")), 2);
    EXPECT_EQ(t.GetCaption(QStringLiteral("PITO_Z%n")), QStringLiteral("PIT/O podatnika"));
    t.Add(QStringLiteral("A_PIT37_20=PIT37_20"));
    // Four lines have been added, naming two different project symbols.
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.GetProjectSymbol(QStringLiteral("pit37_20")), QStringLiteral("PIT37_20"));
    EXPECT_EQ(InsertAliasNumber(QStringLiteral("PITO_Z%N"), 2), QStringLiteral("PITO_Z2"));
}

TEST(CalcSetLinks, OpenDocumentListKeepsAnIdOnceAndFollowsIdChanges) {
    TFormulDataList list;
    TestDoc a{QStringLiteral("X"), QStringLiteral("A")}, b{QStringLiteral("Y"), QStringLiteral("B")};
    // Gives both documents the same ID apart from case, so the second Add is refused. The field
    // can be set directly because `b` is in no list yet; `a` is listed by the time its ID changes
    // and goes through SetID, which lets the list follow.
    b.doc->ID = a.doc->ID.toLower();
    list.Add(a.doc.get());
    list.Add(b.doc.get());
    EXPECT_EQ(list.Count(), 1);
    b.doc->ID = QStringLiteral("B-1");
    list.Add(b.doc.get());
    a.doc->SetID(QStringLiteral("C-1"));
    EXPECT_EQ(list.DataByID(QStringLiteral("c-1")), a.doc.get());
    // The list is in ID order: once `a` becomes "C-1", "B-1" stands before it.
    EXPECT_EQ(list.FormulData(0), b.doc.get());
    EXPECT_EQ(list.DataBySymbolAlias(QStringLiteral("Y"), QStringLiteral("b")), b.doc.get());
    // A document that is freed takes itself off the list.
    b.doc.reset();
    EXPECT_EQ(list.Count(), 1);
}

TEST(CalcSetAlias, CalculatorsFindEachOtherThroughTheirCommonMain) {
    CalcSet s;
    s.createCalcs();
    s.attachAll();
    s.manager->BeginCalc();
    TPITFormulCalc* spouse = s.calcOf(s.spouse);
    TPITFormulCalc* anx1 = s.calcOf(s.anx1);
    // The two returns are not linked directly. The way from one to the other leads through an
    // annex that both have.
    EXPECT_EQ(spouse->GetCalcByAlias(QStringLiteral("TPIT_1")), s.calcOf(s.ret));
    EXPECT_EQ(anx1->GetCalcByAlias(QStringLiteral("TANX_Z2")), s.calcOf(s.anx2));
    EXPECT_EQ(anx1->GetCalcByAlias(QStringLiteral("NIEMA")), nullptr);
    EXPECT_TRUE(anx1->CzyJestAliasMainForm(QStringLiteral("TPIT_1_M")));
    EXPECT_TRUE(s.calcOf(s.ret)->CzyJestAliasSubForm(QStringLiteral("TANX_Z1")));
    EXPECT_TRUE(anx1->CzyWlasnyAlias(QStringLiteral("tanx_z1")));
    s.manager->EndCalc();
}

// Misses are remembered while a calculation runs, but an annex connected
// meanwhile, or attached before the next calculation, is found.
TEST(CalcSetAlias, AliasMissedInACalculationIsFoundOnceTheAnnexIsThere) {
    CalcSet s;
    s.createCalcs();
    s.ret.doc->AddLinkedData(s.spouse.doc.get());
    TPITFormulCalc* ret = s.calcOf(s.ret);
    s.manager->BeginCalc();
    // Misses are remembered while this flag is set, so it is switched on by hand as no real
    // calculation runs here.
    s.manager->CalculateTime = true;
    EXPECT_EQ(ret->GetCalcByAlias(QStringLiteral("TANX_Z1")), nullptr);
    // Asked a second time so that the answer can come from the remembered miss.
    EXPECT_EQ(ret->GetCalcByAlias(QStringLiteral("TANX_Z1")), nullptr);
    // The annex goes under the spouse's return, not under `ret`. The remembered miss of `ret` must
    // be dropped all the same, because `ret` reaches the annex through its link to the spouse.
    s.manager->ConnectSubDataToMainData(s.anx1.doc.get(), QStringLiteral("TANX_Z1"), s.spouse.doc.get(), false);
    EXPECT_EQ(ret->GetCalcByAlias(QStringLiteral("TANX_Z1")), s.calcOf(s.anx1));
    // Leaves a fresh miss for Z2 behind, which the next bracket must not take over once that annex
    // is attached.
    EXPECT_EQ(ret->GetCalcByAlias(QStringLiteral("TANX_Z2")), nullptr);
    s.manager->CalculateTime = false;
    s.manager->EndCalc();
    s.anx2.doc->AddMainData(s.ret.doc.get());
    s.manager->BeginCalc();
    s.manager->CalculateTime = true;
    EXPECT_EQ(ret->GetCalcByAlias(QStringLiteral("TANX_Z2")), s.calcOf(s.anx2));
    EXPECT_EQ(s.calcOf(s.spouse)->GetCalcByAlias(QStringLiteral("TANX_Z2")), s.calcOf(s.anx2));
    s.manager->CalculateTime = false;
    s.manager->EndCalc();
}

TEST(CalcSetAlias, ReturnSumsItsAnnexesAndSpouseReadsTheReturn) {
    CalcSet s;
    s.pit.calc = [](uint16_t n, uint16_t x, TPITFormulCalc* c) {
        pitRules(n, x, c);
        // Both returns are served by the same module, so the rule asks for the calculator's own
        // alias to act on the spouse's return alone.
        if (n == 10 && c->CzyWlasnyAlias(QStringLiteral("TPIT_1_M")))
            c->SetWynikKwota(c->GetKwotaEx(QStringLiteral("TPIT_1"), 30));
    };
    s.anx.calc = anxRules;
    s.createCalcs();
    s.attachAll();
    s.anx1[QStringLiteral("1")]->SetValue(QStringLiteral("7"));
    s.anx2[QStringLiteral("1")]->SetValue(QStringLiteral("5"));
    // The annexes give 7 and 5, the return adds them to 12 in box 30, and the spouse's box 10
    // reads that 12. The test holds only if values settle in that order.
    s.calcAll();
    EXPECT_EQ(s.ret[QStringLiteral("30")]->AsCurrency(), zl(12));
    EXPECT_EQ(s.spouse[QStringLiteral("10")]->AsCurrency(), zl(12));
}

TEST(CalcSetAlias, ConnectAndDisconnectRecalculateBothSides) {
    CalcSet s;
    s.pit.calc = pitRules;
    s.anx.calc = anxRules;
    s.createCalcs();
    s.anx1[QStringLiteral("1")]->SetValue(QStringLiteral("7"));
    int stateWhileConnecting = 0;
    s.anx.info = [&](uint8_t code, TPITFormulCalc* c, uint16_t) {
        // The states are gathered with "or", because the module may be asked more than once and
        // the bit need show up just once.
        if (code == kInfoRefreshVars && c)
            stateWhileConnecting |= c->DajStanFormul();
        return QVariant();
    };
    // No calcAll follows: with the last argument true, connecting must itself calculate the annex
    // and then the return.
    s.manager->ConnectSubDataToMainData(s.anx1.doc.get(), QStringLiteral("TANX_Z1"), s.ret.doc.get(), true);
    EXPECT_EQ(s.ret[QStringLiteral("30")]->AsCurrency(), zl(7));
    EXPECT_EQ(s.anx1[QStringLiteral("5")]->AsCurrency(), zl(7));
    EXPECT_EQ(stateWhileConnecting & 4, 4);
    // The mark for connecting is set while it runs and must be gone afterwards, or later
    // calculations would still look like part of it.
    EXPECT_EQ(s.manager->FormulStates & fs_AddToMainData, 0);
    s.manager->UnconnectSubData(s.anx1.doc.get(), s.ret.doc.get());
    // The rule writes a zero once the annex is gone, so the box shows "0,00" and is not empty.
    EXPECT_EQ(s.ret[QStringLiteral("30")]->ValueText(), QStringLiteral("0,00"));
    EXPECT_EQ(s.anx1.doc->MainDataCount(), 0);
    EXPECT_FALSE(s.calcOf(s.anx1)->BeforeUnconnect);
    EXPECT_EQ(s.manager->FormulStates, 0);
}

// The set calculated, then the return's box 2 typed and the set calculated from it.
TFormulField* typeTheReturnsNip(CalcSet& s) {
    // Boxes and their link symbols have to be set up before this helper is called. A caller may
    // have made the calculators already to add a link by hand; the same ones must then go on
    // serving, with that link.
    s.createCalcs();
    s.attachAll();
    s.calcAll();
    TFormulField* nip = s.ret[QStringLiteral("2")];
    nip->SetValue(QStringLiteral("1234563218"));
    // Starts from the typed box, so its value counts as the new one and spreads to the linked
    // boxes, which are still empty.
    s.calcAll(nip);
    return nip;
}

TEST(CalcSetAlias, LinkedIdentificationBoxIsPulledAcrossTheSet) {
    CalcSet s;
    for (TestDoc* d : {&s.ret, &s.anx1, &s.anx2}) {
        TFormulField* f = d->box(QStringLiteral("2"), dt_Text);
        // Section and symbol together make the link name "1@NIP"; boxes that share it hold the
        // same value.
        f->LinkSymbols = QStringLiteral("NIP");
        f->LinkSection = QStringLiteral("1");
    }
    TFormulField* nip = typeTheReturnsNip(s);
    EXPECT_EQ(nip->ValueText(), QStringLiteral("1234563218"));
    EXPECT_EQ(s.anx1[QStringLiteral("2")]->ValueText(), QStringLiteral("1234563218"));
    EXPECT_EQ(s.anx2[QStringLiteral("2")]->ValueText(), QStringLiteral("1234563218"));
    EXPECT_EQ(s.calcOf(s.anx1)->FieldLinkList.LinkSymbolByLongSymbol(QStringLiteral("2")), QStringLiteral("1@NIP"));
    // Pushing from an annex reaches the return at once.
    s.anx2[QStringLiteral("2")]->SetValue(QStringLiteral("9999999999"));
    // Nothing is calculated here; the call alone must carry the value over.
    s.calcOf(s.anx2)->SynchronizeLinkedField(s.anx2[QStringLiteral("2")]);
    EXPECT_EQ(nip->ValueText(), QStringLiteral("9999999999"));
}

// Link symbols and aliases are matched without regard to case, by full
// case mapping: plain capitals, small letters, Polish letters and "ß".
TEST(CalcSetAlias, LinkedBoxAndAliasAreFoundWhateverTheirCase) {
    // The last letters are the reason for full case mapping: "ß" becomes "SS" in capitals, so
    // "STRAßE" and "STRASSE" are one name although their lengths differ.
    const struct {
        const char* returnSpelling;
        const char* annexSpelling;
    } cases[] = {{"NIP", "NIP"},   {"NIP", "nip"},         {"nIp_2", "NIP_2"},
                 {"ŻONA", "żona"}, {"STRASSE", "STRAßE"}, {"ŻONA", "ŻONA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annexSpelling);
        CalcSet s;
        s.ret.box(QStringLiteral("2"), dt_Text)->LinkSymbols = QString::fromUtf8(c.returnSpelling);
        s.anx1.box(QStringLiteral("2"), dt_Text)->LinkSymbols = QString::fromUtf8(c.annexSpelling);
        for (TestDoc* d : {&s.ret, &s.anx1})
            (*d)[QStringLiteral("2")]->LinkSection = QStringLiteral("1");
        typeTheReturnsNip(s);
        EXPECT_EQ(s.anx1[QStringLiteral("2")]->ValueText(), QStringLiteral("1234563218"));
    }
    CalcSet s;
    // The annexes have no rule in this set, so the typed 12,50 stays in box 5 and is read back as
    // 1250 groszy.
    s.anx1.box(QStringLiteral("5"))->SetValue(QStringLiteral("12,50"));
    s.createCalcs();
    s.attachAll();
    s.calcAll();
    TPITFormulCalc* c = s.calcOf(s.ret);
    for (const char* alias : {"TANX_Z1", "tanx_z1", "Tanx_Z1"})
        EXPECT_EQ(c->GetKwotaEx(QString::fromLatin1(alias), 5), Currency::fromGrosz(1250)) << alias;
    EXPECT_FALSE(c->CzyJestAlias(QStringLiteral("TANX_Z9")));
}

// An alias asked again within one calculation is answered as the set
// stands at that moment: after an annex takes another alias, after a
// spelling in other letters, and with the annex's calculator taken off.
TEST(CalcSetAlias, AnAliasAskedAgainIsAnsweredAsTheSetStandsNow) {
    CalcSet s;
    s.createCalcs();
    s.attachAll();
    TPITFormulCalc* annex = s.calcOf(s.anx1);
    // Pairs each alias with the calculator found for it, in the order asked, so one comparison
    // covers the whole sequence.
    std::vector<std::pair<std::string, TCustomFormulCalc*>> answers;
    const auto ask = [&](TPITFormulCalc* c, const char* alias) {
        answers.emplace_back(alias, c->GetCalcByAlias(QString::fromLatin1(alias)));
    };
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // The rule is called for both returns and in more than one pass. This lets the questions
        // be asked once, by `ret` alone.
        if (n != 30 || c->FormulData() != s.ret.doc.get() || !answers.empty())
            return;
        ask(c, "TANX_Z1");
        ask(c, "TANX_Z2");
        // Repeats with another alias in between, so the test does not rest on one remembered
        // answer being the latest.
        ask(c, "TANX_Z1");
        ask(c, "tanx_z1");
        ask(c, "TANX_Z2");
        // Renamed in the middle of a calculation. From here Z1 must give nothing and Z9 the annex,
        // while the answer for Z2 stays as it was.
        annex->SetAliasSymbol(QStringLiteral("TANX_Z9"));
        ask(c, "TANX_Z2");
        ask(c, "TANX_Z1");
        ask(c, "TANX_Z9");
        ask(c, "TANX_Z9");
        annex->SetAliasSymbol(QStringLiteral("TANX_Z1"));
        // Z9 was answered twice just before and must now give nothing, since the annex has its old
        // alias back.
        ask(c, "TANX_Z9");
        ask(c, "TANX_Z1");
    };
    s.calcAll();
    TPITFormulCalc* other = s.calcOf(s.anx2);
    const std::vector<std::pair<std::string, TCustomFormulCalc*>> expected = {
        {"TANX_Z1", annex},   {"TANX_Z2", other}, {"TANX_Z1", annex}, {"tanx_z1", annex},
        {"TANX_Z2", other},   {"TANX_Z2", other}, {"TANX_Z1", nullptr}, {"TANX_Z9", annex},
        {"TANX_Z9", annex},   {"TANX_Z9", nullptr}, {"TANX_Z1", annex}};
    EXPECT_EQ(answers, expected);
    // The annex's calculator taken off the manager: asked again, nothing is found.
    answers.clear();
    s.pit.calc = [&](uint16_t n, uint16_t, TPITFormulCalc* c) {
        // Two questions are asked in a call. The first call leaves two answers and the second
        // four, after which this guard stops the rest.
        if (n != 30 || c->FormulData() != s.ret.doc.get() || answers.size() > 2)
            return;
        ask(c, "TANX_Z1");
        // True in the first call only, so the calculator is taken off once, between the two
        // questions.
        if (answers.size() == 1)
            s.manager->Remove(s.anx1.doc.get(), annex);
        ask(c, "TANX_Z1");
    };
    s.calcAll();
    // Later calls may add answers, so at least two are required and just the first two are
    // compared.
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers[0].second, annex);
    EXPECT_EQ(answers[1].second, nullptr);
}

// A document whose calculator is freed while the document stays, as when a
// module is swapped, must not call the manager when it goes after it
// (CalcSet frees its manager before its documents). A notice that another
// manager set since stays with the document.
TEST(CalcSetLinks, ADocumentOutlivesTheManagerThatFreedItsCalculator) {
    CalcSet s;
    s.createCalcs();
    s.attachAll();
    s.calcAll();
    s.manager->FreeFormulCalc(s.calcOf(s.anx1));
    // The notice would lead to a manager that no longer serves this document, so freeing the
    // calculator clears it. The return still has its calculator and keeps its notice.
    EXPECT_FALSE(s.anx1.doc->OnFreeNotify);
    EXPECT_TRUE(s.ret.doc->OnFreeNotify);
    // Served again, the document is hooked again and still calculates.
    TPITFormulCalc* again = s.calcOf(s.anx1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(s.anx1.doc->OnFreeNotify);
    s.calcAll();
    EXPECT_EQ(s.anx1[QStringLiteral("5")]->Value().toString(), s.anx1[QStringLiteral("1")]->Value().toString());
    // Another manager takes the document over; freeing the old calculator
    // leaves the new manager's notice in place.
    TFormulCalcManager other(&s.registry);
    // Serving the document from a second manager replaces its notice. Freeing the first manager's
    // calculator next may clear a notice only if it is still its own.
    ASSERT_NE(other.CreateFormulCalc(s.anx2.doc.get(), false), nullptr);
    s.manager->FreeFormulCalc(s.calcOf(s.anx2));
    EXPECT_TRUE(s.anx2.doc->OnFreeNotify);
    s.anx2.doc.reset(); // goes before `other`: its notice reaches that manager
    s.manager->FreeFormulCalc(s.calcOf(s.spouse));
}

// A link line names its box by long symbol in any case; the box is
// pulled whatever the case of its own symbol and sub-symbol.
TEST(CalcSetAlias, ALinkLineFindsItsBoxWhateverTheCaseOfItsSymbol) {
    // A line joins symbol and sub-symbol with a slash, so "2/B" names box 2 with sub-symbol "b". A
    // box without a sub-symbol has no slash.
    const struct {
        const char* symbol;
        const char* subSymbol;
        const char* line;
    } cases[] = {{"2", "", "2"},          {"a2", "", "A2"},      {"A2", "", "a2"},
                 {"2", "b", "2/B"},       {"2", "B", "2/b"},     {"ż1", "", "Ż1"},
                 {"STRASSE", "", "straße"}, {"straße", "", "STRASSE"}, {"7", "ą", "7/Ą"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CalcSet s;
        TFormulField* own = s.ret.box(QStringLiteral("2"), dt_Text);
        own->LinkSymbols = QStringLiteral("NIP");
        own->LinkSection = QStringLiteral("1");
        TFormulField* linked = s.anx1.doc->GetField(QString::fromUtf8(c.symbol), QString::fromUtf8(c.subSymbol), 0,
                                                    dt_Text, true);
        ASSERT_NE(linked, nullptr);
        s.createCalcs();
        TPITFormulCalc* annex = s.calcOf(s.anx1);
        // The link is made by hand on this annex, as its box has no link symbols of its own to
        // build one from.
        annex->AddLink(QString::fromUtf8(c.line), QStringLiteral("1@NIP"));
        // If the quick check said no here, the box would be passed over before its line was looked
        // up.
        ASSERT_TRUE(annex->FieldLinkList.MayHaveLine(linked->Symbol(), linked->SubSymbol()));
        typeTheReturnsNip(s);
        EXPECT_EQ(linked->ValueText(), QStringLiteral("1234563218"));
    }
}

// The quick answer of the link list that a box has no line is only ever
// given for a box that has none: a seeded run over symbols of digits,
// letters of both cases, Polish letters and "ß", with and without
// sub-symbols, against the look-up by long symbol.
TEST(FieldLinks, TheQuickNoLineAnswerNeverHidesALine) {
    // The slash must stay last: `text` draws from all letters but the last, so it turns up only
    // where MakeLongSymbol puts it.
    const QString alphabet = QString::fromUtf8("0123456789aAbBzZ_ąĄżŻß/");
    std::mt19937 random(4242);
    const auto text = [&](int maxLength) {
        QString t;
        const int n = int(random() % unsigned(maxLength + 1));
        for (int i = 0; i < n; ++i)
            t += alphabet[int(random() % unsigned(alphabet.size() - 1))]; // "/" only as the joint
        return t;
    };
    // Count how often the quick check rules out a plain symbol without a line. Without this share,
    // a check that always said "maybe" would pass the whole test.
    int dropped = 0, asked = 0;
    for (int round = 0; round < 40; ++round) {
        TFieldLinkList list;
        // An empty list has no line for anything, so the quick answer must be no.
        EXPECT_FALSE(list.MayHaveLine(QStringLiteral("1"), QString()));
        const int lines = 1 + int(random() % 30);
        for (int i = 0; i < lines; ++i) {
            const QString sub = random() % 3 == 0 ? text(2) : QString();
            list.Add(MakeLongSymbol(text(4), sub), QStringLiteral("1@L%1").arg(i));
        }
        for (int q = 0; q < 400; ++q) {
            const QString symbol = text(4), sub = random() % 3 == 0 ? text(2) : QString();
            const bool has = list.IndexByLongSymbol(MakeLongSymbol(symbol, sub)) >= 0;
            const bool may = list.MayHaveLine(symbol, sub);
            // The rule goes one way: "maybe" for a box without a line costs a look-up, but "no"
            // for a box with one would lose its link.
            ASSERT_TRUE(may || !has) << symbol.toStdString() << "/" << sub.toStdString();
            const auto ascii = [](const QString& t) {
                return std::all_of(t.begin(), t.end(), [](QChar ch) { return ch.unicode() < 0x80; });
            };
            // Symbols with letters outside ASCII are left out of the count, as the quick check
            // need not be sharp for them.
            if (!has && ascii(symbol) && ascii(sub)) {
                ++asked;
                dropped += may ? 0 : 1;
            }
        }
        // Every line's own box, also spelled in small or in capital letters.
        for (int i = 0; i < list.Count(); ++i) {
            QString symbol, sub;
            SplitLongSymbol(list.LongSymbols(i), symbol, sub);
            EXPECT_TRUE(list.MayHaveLine(symbol, sub)) << list.LongSymbols(i).toStdString();
            // Changing the case can turn a symbol into one the list does not match. The quick
            // check has to agree only where the real look-up still finds a line.
            for (const auto& [s1, s2] : {std::pair{symbol.toLower(), sub.toLower()}, {symbol.toUpper(), sub.toUpper()}})
                EXPECT_TRUE(list.MayHaveLine(s1, s2) || list.IndexByLongSymbol(MakeLongSymbol(s1, s2)) < 0)
                    << s1.toStdString();
        }
        // Clearing must also reset whatever the quick check keeps, so the answer is again that of
        // an empty list.
        list.Clear();
        EXPECT_FALSE(list.MayHaveLine(QStringLiteral("1"), QString()));
    }
    // Most boxes of plain symbols without a line are told apart without the look-up.
    EXPECT_GT(dropped, asked / 2);
}

TEST(CalcSetAlias, LinkTextSkipsMissingBoxesAndReadsUnderscoreNames) {
    CalcSet s;
    TFormulField* f = s.ret.box(QStringLiteral("2"), dt_Text);
    TPITFormulCalc* c = s.calcOf(s.ret);
    // There is no box 99. Loading must step over this link without failing, and saving must leave
    // it out.
    c->AddLink(QStringLiteral("99"), QStringLiteral("1@REGON"));
    c->AddLinkEx(2, QStringLiteral("1"), QStringLiteral("NIP_PESEL"), false);
    // The first line has an underscore between section and symbol where the link itself has "@".
    // The underscore inside NIP_PESEL belongs to the symbol and must not be taken for the joint.
    EXPECT_TRUE(c->LinkSymbolsDataLoadFromStrings({QStringLiteral("1_NIP_PESEL=5"), QStringLiteral("1@REGON=1")}));
    EXPECT_EQ(f->ValueText(), QStringLiteral("5"));
    QStringList out;
    c->LinkSymbolsDataSaveToStrings(out, false);
    EXPECT_EQ(out, QStringList{QStringLiteral("1@NIP_PESEL=5")});
}

TEST(CalcSetAlias, BoxLinkSymbolsAreReadAsACommaText) {
    CalcSet s;
    TFormulField* f = s.ret.box(QStringLiteral("2"), dt_Text);
    // Quotes are removed, the empty item between the commas is dropped and the blank before PESEL
    // is ignored, which leaves two link symbols for one box.
    f->LinkSymbols = QStringLiteral("\"NIP\",, PESEL");
    f->SetValue(QStringLiteral("5"));
    TPITFormulCalc* c = s.calcOf(s.ret);
    // Starts from an empty list so that the links saved below are those AddLinks makes.
    c->ClearLinks();
    c->AddLinks({2}, QStringLiteral("1"));
    QStringList out;
    c->LinkSymbolsDataSaveToStrings(out, false);
    EXPECT_EQ(out, (QStringList{QStringLiteral("1@NIP=5"), QStringLiteral("1@PESEL=5")}));
}

TEST(CalcSetRegistry, SecondRegistrationOfASymbolIsRefused) {
    TPITUnitManager r;
    // Add gives back the index of the new entry, and -1 when the symbol is taken, whatever its
    // case. The first entry stays as it is.
    EXPECT_EQ(r.Add(QStringLiteral("PIT37_20"), QString(), {}, {}, {}, nullptr, true, false), 0);
    EXPECT_EQ(r.Add(QStringLiteral("pit37_20"), QString(), {}, {}, {}, nullptr, true, false), -1);
    EXPECT_EQ(r.Count(), 1);
    // With no file name given, the symbol serves as one.
    EXPECT_EQ(r.GetRPIT(QStringLiteral("PIT37_20"))->FileName(), QStringLiteral("PIT37_20"));
}

// A module with its family, its rank and whether RefreshActual should mark it as current.
struct Edition {
    const char* symbol;
    const char* family;
    int rank;
    bool current;
};

TEST(CalcSetRegistry, RefreshActualMarksTheHighestRankOfEachFamily) {
    // Equal ranks in D are both current. In C neither is, although C_2 has rank 10000, the same
    // with which B_1, alone in its family, is current.
    const Edition editions[] = {
        {"A_1", "A", 100, false}, {"A_2", "A", 200, true},    {"B_1", "B", 10000, true},
        {"C_1", "C", 300, false}, {"C_2", "C", 10000, false}, {"D_1", "D", 50, true},
        {"D_2", "D", 50, true},
    };
    TPITUnitManager r;
    for (const Edition& e : editions) {
        const QString family = QString::fromLatin1(e.family);
        const int rank = e.rank;
        // Family and rank are captured by value, because the registry calls this function after
        // the loop's variables are gone.
        r.Add(QString::fromLatin1(e.symbol), QString(), {}, {},
              [family, rank](uint8_t code, TPITFormulCalc*, uint16_t) -> QVariant {
                  if (code == kInfoFamily)
                      return family;
                  if (code == kInfoRank)
                      return rank;
                  return {};
              },
              nullptr, true, false);
    }
    // Called after all modules are in, since a rank means something only beside the others of its
    // family.
    r.RefreshActual();
    for (const Edition& e : editions)
        EXPECT_EQ(r.GetRPIT(QString::fromLatin1(e.symbol))->Actual(), e.current) << e.symbol;
}

// A class of its own, so that a dynamic_cast shows whether the manager used the module's factory.
struct Probe : TPITFormulCalc {
    static inline int made = 0;
    Probe() { ++made; }
};

TEST(CalcSetRegistry, ManagerMakesTheModulesClassAndTheBaseWithoutOne) {
    CalcSet s;
    // The last two arguments reach the calculator as AutoWchodzenieWPodpola and
    // OdstepPrzedGroszami; they differ here so that a mix-up would show.
    s.registry.Add(QStringLiteral("PROBE"), QString(), {}, {}, {}, &FormulCalcFactory<Probe>, false, true);
    TestDoc p{QStringLiteral("PROBE"), QStringLiteral("PROBE")}, none{QStringLiteral("NONE"), QStringLiteral("NONE")};
    TPITFormulCalc* pc = s.manager->CreateFormulCalc(p.doc.get(), false);
    EXPECT_NE(dynamic_cast<Probe*>(pc), nullptr);
    EXPECT_FALSE(pc->AutoWchodzenieWPodpola);
    EXPECT_TRUE(pc->OdstepPrzedGroszami);
    // No module is registered for this symbol, and the document still gets a plain calculator.
    EXPECT_NE(dynamic_cast<TFormulCalc*>(s.manager->CreateFormulCalc(none.doc.get(), false)), nullptr);
    // A document that already has a calculator gets the same one back, not a second.
    EXPECT_EQ(s.manager->CreateFormulCalc(p.doc.get(), true), pc);
    EXPECT_EQ(s.manager->FormulCalcByName(QStringLiteral("probe")), pc);
    // A document going away takes its calculator with it.
    p.doc.reset();
    EXPECT_EQ(s.manager->FormulCalcByName(QStringLiteral("PROBE")), nullptr);
}

TEST(CalcSetFunctions, FieldFunctionOfTheOwnModuleWinsAndAsksForCalculatorAndWindow) {
    CalcSet s;
    int windowMarker = 0;
    s.manager->OnGetFormulWindow = [&](TCustomFormulCalc*) { return static_cast<void*>(&windowMarker); };
    s.pit.answers.insert(kInfoFieldFunction, QStringLiteral("PytanieTest"));
    // `seenUnknown` starts at 1 so that the 0 expected below must come from the host's answer.
    quintptr seenCalc = 0, seenWindow = 0, seenUnknown = 1;
    int seenBox = 0;
    // Registered for all modules under the same name. It fails the test if it is picked over the
    // module's own routine.
    FieldFunctions().Register(QString(), QStringLiteral("PytanieTest"),
                              [](TPytanieDoProg, int, int, const TProcPytanieDoProg&, int) { FAIL(); });
    FieldFunctions().Register(QStringLiteral("TPIT_1"), QStringLiteral("PytanieTest"),
                              [&](TPytanieDoProg host, int, int box, const TProcPytanieDoProg& cb, int) {
                                  const QString gpf = QStringLiteral("GPF"), wh = QStringLiteral("gfwh"),
                                                other = QStringLiteral("XYZ");
                                  // The routine asks the host for things by name: "GPF" gives the
                                  // calculator and "gfwh" the window, both as plain numbers to be
                                  // cast back, and an unknown name gives 0.
                                  seenCalc = host(0, &gpf, cb);
                                  seenWindow = host(0, &wh, cb);
                                  seenUnknown = host(0, &other, cb);
                                  seenBox = box;
                              });
    TPITFormulCalc* c = s.calcOf(s.ret);
    EXPECT_TRUE(c->FieldFunctionExec(QStringLiteral("21"), QString()));
    EXPECT_EQ(seenCalc, reinterpret_cast<quintptr>(c));
    EXPECT_EQ(seenWindow, reinterpret_cast<quintptr>(&windowMarker));
    EXPECT_EQ(seenUnknown, 0u);
    EXPECT_EQ(seenBox, 21);
    s.pit.answers.insert(kInfoFieldFunction, QStringLiteral("BrakTakiej"));
    EXPECT_FALSE(c->FieldFunctionExec(QStringLiteral("21"), QString()));
    // The routines hold references to this test's local variables, so they must leave the shared
    // registry before the test ends.
    FieldFunctions().Clear();
}

// Counts how often the manager resets the calculator and has its links built.
struct LinkingModule : TPITFormulCalc {
    int clears = 0, linkBuilds = 0;
    void ClearCalc() override { ++clears; }
    void CreateLinks() override {
        ++linkBuilds;
        // CreateLinks runs again in every pass. Without this, each run would add the same link
        // once more and the count of 1 expected below would not hold.
        ClearLinks();
        AddLinkEx(21, QStringLiteral("1"), QStringLiteral("KWOTA"), false);
    }
};

TEST(CalcSetRegistry, ModuleClassResetsPerBracketAndRebuildsLinksEveryPass) {
    CalcSet s;
    s.registry.Add(QStringLiteral("LINKS_1"), QString(), [](uint16_t, uint16_t, TPITFormulCalc*) {}, {}, {},
                   &FormulCalcFactory<LinkingModule>, true, false);
    TestDoc d{QStringLiteral("LINKS_1"), QStringLiteral("LINKS_1")};
    d.box(QStringLiteral("21"));
    auto* c = dynamic_cast<LinkingModule*>(s.manager->CreateFormulCalc(d.doc.get(), false));
    ASSERT_NE(c, nullptr);
    s.calcAll();
    // A whole calcAll, with all its passes, resets the module once.
    EXPECT_EQ(c->clears, 1);
    // Calculation pass, formatting, test pass and test formatting each start anew.
    EXPECT_GE(c->linkBuilds, 2);
    EXPECT_EQ(c->FieldLinkList.Count(), 1);
    EXPECT_EQ(c->FieldLinkList.LinkSymbols(0), QStringLiteral("1@KWOTA"));
}

} // namespace

TEST(CalcSetAlias, LinkTextPrefersTheOwnSpellingOverAnEarlierUnderscoreLine) {
    CalcSet s;
    TFormulField* f = s.ret.box(QStringLiteral("2"), dt_Text);
    TPITFormulCalc* c = s.calcOf(s.ret);
    c->AddLinkEx(2, QStringLiteral("1"), QStringLiteral("NIP_PESEL"), false);
    // The "_" spelling is only looked for when the "@" one is missing.
    EXPECT_TRUE(c->LinkSymbolsDataLoadFromStrings(
        {QStringLiteral("1_NIP_PESEL=stary"), QStringLiteral("1@NIP_PESEL=nowy")}));
    // Taking the first line that fits in either spelling would give "stary".
    EXPECT_EQ(f->ValueText(), QStringLiteral("nowy"));
}

TEST(CalcSetLinks, MainDocumentAlreadyListingTheAnnexListsItOnce) {
    CalcSet s;
    // The return lists the annex before the annex knows the return, so the link exists from one
    // side only. The first AddMainData completes it without a second entry, and the repeated call
    // changes nothing.
    s.ret.doc->AddSubData(s.anx1.doc.get());
    s.anx1.doc->AddMainData(s.ret.doc.get());
    s.anx1.doc->AddMainData(s.ret.doc.get());
    EXPECT_EQ(s.ret.doc->SubDataCount(), 1);
    EXPECT_EQ(s.anx1.doc->MainDataCount(), 1);
}

// Fifty documents each naming the others as main documents (a damaged or
// hostile data file) once made the walk over related documents follow
// every path: eight of them took seconds. Each is now entered once a walk.
TEST(CalcSetWalk, DocumentsNamingEachOtherAsMainDocumentsCalculateAtOnce) {
    TPITUnitManager registry;
    FakeModule module;
    module.registerIn(registry, QStringLiteral("TPIT_1"));
    // Declared before the documents, so they are destroyed first and their notices still reach a
    // living manager.
    TFormulCalcManager manager(&registry);
    std::vector<std::unique_ptr<TestDoc>> docs;
    for (int i = 0; i < 50; ++i) {
        docs.push_back(std::make_unique<TestDoc>(QStringLiteral("TPIT_1"), QStringLiteral("TPIT_%1").arg(i)));
        docs.back()->box(QStringLiteral("10"));
    }
    // Gives each of the 50 documents the other 49 as main documents, 2450 links in all, so every
    // document can be reached from every other along a huge number of paths.
    for (auto& a : docs)
        for (auto& b : docs)
            if (a != b)
                a->doc->AddMainData(b->doc.get());
    QVector<TCustomFormulCalc*> calcs;
    for (auto& d : docs)
        calcs << manager.CreateFormulCalc(d->doc.get(), true);
    // Started after the set is built, so the limit of 1000 ms covers the calculations alone.
    QElapsedTimer clock;
    clock.start();
    manager.CalcAll(nullptr, false, true, nullptr, true, false);
    // Every document has a main document: none starts a calculation, but
    // each is still cleared once; a calculator started by hand walks all.
    manager.BeginCalc();
    // Started on one calculator, inside a bracket opened by hand; the walk has to reach the other
    // 49 from it.
    calcs[0]->CalcAll(nullptr, false, true, true, false);
    manager.EndCalc();
    EXPECT_LT(clock.elapsed(), 1000);
    // Together with the time limit this shows that the walk is fast because it does not repeat
    // documents, not because it leaves some out.
    EXPECT_GE(module.count(QStringLiteral("10")), 50) << "every document calculated";
}
