/*
 * Loads a small form definition and checks what the document makes of it: boxes, default
 * parameters, check box groups, hints and help links. Most form tests go through FormDoc, which
 * registers defaults first and then reads the fixture file; others build bare documents by hand.
 * Later tests cover how documents notify their views, step through boxes in tab order, and reach
 * one another through main and linked relations. The last ones cover values exchanged by name, the
 * register of default parameters and the search for a help page. Expected counts and symbols
 * depend on the fixture, so a change to that file must be carried over here.
 */
#include "boxtestdoc.h"
#include "formmodel/boxes/defaultparams.h"
#include "formmodel/document/fieldhelp.h"
#include "foundation/errors/errors.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// FIXTURE_DIR must be a string literal supplied by the build, because it is joined with "/" at
// compile time.
QString fixture(const char* name) { return QStringLiteral(FIXTURE_DIR "/") + QString::fromUtf8(name); }

// The fixture form with its own default-parameter register.
struct FormDoc {
    // The clock and the register are declared before doc because doc is given their addresses.
    // Members are destroyed in reverse order, so both still exist while doc is being destroyed.
    FixedClock clock{QDate(2015, 6, 15)};
    TDefFields defaults;
    TFormulData doc;
    FormDoc() {
        defaults.Add(QStringLiteral("TEST_1"), QStringLiteral("14"), QString(),
                     {{QStringLiteral("DATATYPE"), int(dt_Date)},
                      {QStringLiteral("DATEFORMAT"), QStringLiteral("yyyy")},
                      {QStringLiteral("DATEFORMATVISIBLE"), QStringLiteral("yyyy")}});
        // With 0 decimals and rounding to 100, box 10 shows whole hundreds only.
        defaults.Add(QStringLiteral("TEST_1"), QStringLiteral("10"), QString(),
                     {{QStringLiteral("DECIMAL"), 0}, {QStringLiteral("ROUND"), 100.0}});
        // The form has no field 99. This entry waits until a test asks for that box to be created.
        defaults.Add(QStringLiteral("TEST_1"), QStringLiteral("99"), QString(),
                     {{QStringLiteral("DECIMAL"), 0}, {QStringLiteral("DATATYPE"), int(dt_Number)}});
        doc.SetClock(&clock);
        // The register has to be filled and attached before the file is read, so that the
        // parameters are at hand when the boxes are made.
        doc.SetDefFields(&defaults);
        doc.AddFromFile(fixture("boxes_form.dig"), 1);
    }
    // Without a sub-symbol this finds any box of the symbol, so for a check box group it gives one
    // of the check boxes and not the bits box. An unknown symbol gives nullptr.
    TFormulField* box(const char* symbol, const char* sub = "") {
        return doc.GetField_(QString::fromUtf8(symbol), QString::fromUtf8(sub));
    }
};

TEST(FormDocument, MakesOneBoxPerFieldAndCheckBoxPlusBitsBoxes) {
    FormDoc d;
    int elementsWithBoxes = 0;
    for (const auto& e : d.doc.ElementList) {
        // Only fields and check boxes get a box of their own; other kinds of element are passed
        // over.
        if (e->Kind() != TSourceKind::Field && e->Kind() != TSourceKind::CheckBox)
            continue;
        ++elementsWithBoxes;
        int made = 0;
        // Adds 1 for each box whose source is this element, so a missing box gives 0 and a doubled
        // one gives 2.
        for (const auto& f : d.doc.FieldList)
            made += f->Source() == e.get();
        EXPECT_EQ(made, 1) << e->LongSymbol().toStdString();
    }
    EXPECT_EQ(elementsWithBoxes, 11);
    // 11 boxes come from the elements, and one bits box for each of the two groups makes 13.
    EXPECT_EQ(d.doc.FieldList.Count(), 13); // and the bits boxes of groups 12 and 16
    EXPECT_EQ(d.doc.ProjectSymbol, QStringLiteral("TEST_1"));
    EXPECT_EQ(d.doc.Caption, QStringLiteral("Formularz testowy"));
    EXPECT_EQ(d.doc.ShortCaption, QStringLiteral("FT-1"));
    // The caption of its alias comes before the definition's short caption.
    EXPECT_EQ(d.doc.GetShortCaption(false), QStringLiteral("Zeznanie testowe"));
    EXPECT_EQ(d.doc.AliasCaption(), QStringLiteral("Zeznanie testowe"));
    EXPECT_EQ(d.doc.Pages(), QStringLiteral("1,2"));
    EXPECT_EQ(d.doc.HelpFileName, QStringLiteral("pomoc"));
}

TEST(FormDocument, BoxesTakeTheElementParameters) {
    FormDoc d;
    TFormulField* amount = d.box("10");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->DataType(), dt_Currency);
    EXPECT_TRUE(amount->NullVisible);
    EXPECT_TRUE(amount->NoNegativeCurrency);
    EXPECT_EQ(amount->StrikeOut(), sof_ByChar);
    EXPECT_EQ(amount->StrikeOutType(), sot_Cross);
    EXPECT_EQ(amount->StrikeOutChar, QChar(u'X'));
    EXPECT_EQ(amount->PageNum(), 1);
    EXPECT_EQ(d.box("14")->PageNum(), 2);
    EXPECT_EQ(d.box("11")->DataType(), dt_Percent);
    EXPECT_EQ(d.box("11")->Decimal, 1);
    EXPECT_EQ(d.box("13")->DataType(), dt_Number);
    TFormulField* pesel = d.box("15");
    EXPECT_EQ(pesel->ExtSymbol(), QStringLiteral("PESEL"));
    EXPECT_TRUE(pesel->NoEdit());
    // The lookup ignores case: the box's external symbol is PESEL.
    EXPECT_EQ(d.doc.FieldList.FieldByExtSymbol(QStringLiteral("pesel")), pesel);
    EXPECT_EQ(d.box("17")->LinkSymbols, QStringLiteral("PRZYCHOD"));
}

TEST(FormDocument, DefaultParametersChangeBoxAndElement) {
    FormDoc d;
    TFormulField* amount = d.box("10");
    EXPECT_EQ(amount->Decimal, 0);
    EXPECT_EQ(amount->Source()->Decimal, 0);
    EXPECT_EQ(amount->FloatRound, 100.0);
    // 14999 grosz is 149.99 zł; the nearest hundred is 100, shown without decimals.
    amount->SetAsCurrency(Currency::fromGrosz(14999));
    EXPECT_EQ(amount->ValueText(), QStringLiteral("100"));
    // 123450 lies exactly halfway between two hundreds and goes up to 123 500. Rounding halves to
    // the even hundred would give 123 400.
    amount->SetAsCurrency(Currency::fromZl(123450));
    EXPECT_EQ(amount->ValueText(), QStringLiteral("123 500"));

    TFormulField* year = d.box("14");
    EXPECT_EQ(year->DateFormatVisible, QStringLiteral("yyyy"));
    EXPECT_EQ(year->Source()->DateFormatVisible, QStringLiteral("yyyy"));
    // The yyyy format takes a bare year as input; the missing day and month become 1 January.
    year->SetValue(QStringLiteral("2014"));
    EXPECT_EQ(dateFromDayNumber(year->AsDate()), QDate(2014, 1, 1));
    EXPECT_EQ(year->ValueText(), QStringLiteral("2014"));

    // Registered for a box the definition lacks: used when it is made.
    EXPECT_EQ(d.box("99"), nullptr);
    // The third argument asks for the box to be created. The type and decimals come from the
    // register, while Hidden and NoTab, which the register doesn't mention, are set because the
    // box has no place in the form.
    TFormulField* late = d.doc.GetField(QStringLiteral("99"), QString(), true, nullptr);
    EXPECT_EQ(late->DataType(), dt_Number);
    EXPECT_EQ(late->Decimal, 0);
    EXPECT_TRUE(late->Hidden);
    EXPECT_TRUE(late->NoTab);
}

TEST(FormDocument, CheckBoxGroupsShareOneHiddenBitsBox) {
    FormDoc d;
    // The last argument makes the lookup return the bits box of the group rather than a check box.
    TFormulField* bits = d.doc.FieldList.FieldBySymbol(QStringLiteral("12"), QString(), true);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->DataType(), dt_Bits);
    EXPECT_TRUE(bits->Hidden);
    EXPECT_TRUE(bits->NoEditOwn());
    EXPECT_TRUE(bits->NoTab);
    // The group's state is saved through this box alone; its check boxes have NoSave set, so the
    // same state isn't written twice.
    EXPECT_FALSE(bits->NoSave);
    // A fatal check, because the loop below indexes the check boxes and must not run past the end.
    ASSERT_EQ(bits->BoolFieldCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(bits->BoolField(i)->NoSave);
        EXPECT_EQ(bits->BoolField(i)->BitsField(), bits);
        EXPECT_EQ(bits->BoolField(i)->DataSubType(), dst_BoolDepend);
    }
    d.box("12", "2")->SetAsBoolean(true);
    // The digit's position is the sub-number counted from 0, so check box 2 sets the third digit.
    // The text ends at the last digit that is set.
    EXPECT_EQ(bits->ValueText(), QStringLiteral("001"));
    d.box("12", "3")->SetAsBoolean(true);
    // Check boxes of the dst_BoolDepend kind exclude one another: ticking 3 clears 2, and 001
    // becomes 0001.
    EXPECT_EQ(bits->ValueText(), QStringLiteral("0001"));
    EXPECT_FALSE(d.box("12", "2")->GetAsBoolean());

    // The group's own external symbol goes to its bits box.
    TFormulField* consent = d.doc.FieldList.FieldBySymbol(QStringLiteral("16"), QString(), true);
    EXPECT_EQ(consent->ExtSymbolOrg(), QStringLiteral("ZGODA"));
    EXPECT_EQ(d.box("16", "1")->DataSubType(), dst_BoolInd);
    d.box("16", "1")->SetAsBoolean(true);
    d.box("16", "2")->SetAsBoolean(true);
    // The boxes of group 16 are independent (dst_BoolInd), so both ticks stay: digits 1 and 2 are
    // set and digit 0 is not.
    EXPECT_EQ(consent->ValueText(), QStringLiteral("011"));
}

TEST(FormDocument, GetFieldUnderscoreFindsAnyBoxOfTheSymbol) {
    FormDoc d;
    // The check box made last, not the bits box.
    EXPECT_EQ(d.doc.GetField_(QStringLiteral("12"), QString())->SubSymbol(), QStringLiteral("3"));
    // GetField takes the empty sub-symbol literally, and that belongs to the bits box.
    EXPECT_EQ(d.doc.GetField(QStringLiteral("12"), QString(), false, nullptr)->DataType(), dt_Bits);
}

TEST(FormDocument, HelpIndexAndHintsReachBoxesAndCheckBoxes) {
    FormDoc d;
    EXPECT_EQ(d.box("10")->HelpLink(), QStringLiteral("P10"));
    EXPECT_EQ(d.box("12", "2")->HelpLink(), QStringLiteral("P10"));
    // Help links and hints are assigned separately: check box 12/1 has no help link but does get a
    // hint below.
    EXPECT_TRUE(d.box("12", "1")->HelpLink().isEmpty());
    EXPECT_EQ(d.box("10")->Hint(), QStringLiteral("Przychód"));
    EXPECT_EQ(d.box("12", "1")->Hint(), QStringLiteral("Przychód"));
    EXPECT_TRUE(d.box("13")->Hint().isEmpty());
}

TEST(FormDocument, JumpListSortsNamesRightAligned) {
    FormDoc d;
    QStringList names;
    for (const auto& [name, box] : d.doc.GetFieldList())
        names << name;
    // Shorter names come first, and names of equal length are in alphabetical order, so 17 comes
    // before 12\1 and ZGODA\1 is last. Of the 13 boxes, 15, which can't be edited, and the two
    // hidden bits boxes have no entry.
    EXPECT_EQ(names, QStringList({"10", "11", "13", "14", "17", "12\\1", "12\\2", "12\\3", "16\\2", "ZGODA\\1"}));
}

TEST(FormDocument, ReaderErrorLeavesTheDocumentAsItWas) {
    FormDoc d;
    const int elements = d.doc.ElementList.Count();
    const int boxes = d.doc.FieldList.Count();
    // NRP=50 is valid and is read before the bad page number, so the failure comes when element 50
    // has already been started. Nothing of it may remain in the document.
    const QStringList bad = {QStringLiteral("[POLE]"), QStringLiteral("NRP=50"), QStringLiteral("NRSTR=abc")};
    EXPECT_THROW(d.doc.AddStrings(bad, fft_DIG, 1), Exception);
    EXPECT_EQ(d.doc.ElementList.Count(), elements);
    EXPECT_EQ(d.doc.FieldList.Count(), boxes);
    EXPECT_EQ(d.box("50"), nullptr);
    d.box("10")->SetValue(QStringLiteral("5")); // still usable
    // The raw amount counts ten-thousandths of a złoty, so 5 zł is 50000. The rounding to 100 seen
    // with SetAsCurrency isn't applied to a value set as text.
    EXPECT_EQ(d.box("10")->AsCurrency().raw(), 50000);
}

TEST(FormDocument, OtherTextKindsAreNotRead) {
    TFormulData doc;
    // The same lines would make a box if read as fft_DIG. Another kind is skipped without an
    // exception and leaves the document empty.
    doc.AddStrings({QStringLiteral("[POLE]"), QStringLiteral("NRP=1")}, fft_Other, 1);
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.FieldList.Count(), 0);
}

TEST(FormDocument, MoreTextAddsOnlyItsOwnBoxes) {
    FormDoc d;
    const int boxes = d.doc.FieldList.Count();
    // A second text is added to what is already there: one new box appears, and box 10 keeps the
    // hint it got from the first text.
    d.doc.AddStrings({QStringLiteral("[POLE]"), QStringLiteral("NRP=60"), QStringLiteral("NRSTR=1")}, fft_DIG, 1);
    EXPECT_EQ(d.doc.FieldList.Count(), boxes + 1);
    EXPECT_EQ(d.box("10")->Hint(), QStringLiteral("Przychód"));
}

TEST(FormDocument, MissingFileGivesAPolishMessage) {
    TFormulData doc;
    try {
        doc.AddFromFile(fixture("nie_ma.dig"), 1);
        // FAIL() records the failure and returns from the test; it doesn't throw, so the handler
        // below can't swallow it.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nie można otworzyć pliku")));
    }
}

// --- change notification and activation -------------------------------------------------

TEST(DocumentNotification, LoadAnnouncesOnceAndLeavesChangedFalse) {
    // The view outlives the document: the document tells it when freed.
    TDataLink link;
    TFormulData doc;
    int changes = 0;
    link.OnDataChange = [&](TDataLink*) { ++changes; };
    doc.AddDataLink(&link);
    QFile f(fixture("boxes_form.dig"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the conversion can't fail. Polish letters may
    // come out wrong, but only counts are checked here.
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // Thirteen boxes are made during the load, yet the view hears of a single change, and the
    // document doesn't count as changed afterwards.
    doc.LoadProject(lines, fft_DIG, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(doc.Changed());
    EXPECT_EQ(doc.FieldList.Count(), 13);
}

TEST(DocumentNotification, SuspendedChangesAreToldOnceAtTheEnd) {
    orv::test::BoxDoc d;
    TFormulField* f = d.box(QStringLiteral("1"), dt_Text);
    int changes = 0;
    TDataLink link;
    link.OnDataChange = [&](TDataLink*) { ++changes; };
    d.doc.AddDataLink(&link);
    // Suspensions nest: two calls to DisableChange need two calls to EnableChange, so the first
    // one below announces nothing.
    d.doc.DisableChange();
    d.doc.DisableChange();
    f->SetValue(QStringLiteral("a"));
    f->SetValue(QStringLiteral("b"));
    d.doc.EnableChange();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(d.doc.IsDisableChange());
    d.doc.EnableChange();
    // The two edits are announced together as one change, after which the changed marks on the
    // document and on the box are cleared.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(d.doc.Changed());
    EXPECT_FALSE(f->Changed);
    d.doc.EnableChange(); // at depth 0: nothing
    EXPECT_EQ(changes, 1);
    d.doc.DisableChange();
    d.doc.EnableChange(); // nothing changed: nothing told
    EXPECT_EQ(changes, 1);
    // The link is declared after d and so is destroyed before it; it must be detached while both
    // exist. The edit that follows shows that a detached link hears nothing.
    d.doc.RemoveDataLink(&link);
    f->SetValue(QStringLiteral("c"));
    EXPECT_EQ(changes, 1);
}

TEST(DocumentNotification, ActivationInAttachOrderDeactivationInReverse) {
    // The list and both links are declared before doc, so whatever the handlers use outlives the
    // document.
    QStringList calls;
    TDataLink a, b;
    TFormulData doc;
    a.OnDataActivate = [&](TDataLink*) { calls << "a+"; };
    a.OnDataDeactivate = [&](TDataLink*) { calls << "a-"; };
    b.OnDataActivate = [&](TDataLink*) { calls << "b+"; };
    b.OnDataDeactivate = [&](TDataLink*) { calls << "b-"; };
    doc.OnAfterActivate = [&](TFormulData*) { calls << "after+"; };
    doc.OnAfterDeactivate = [&](TFormulData*) { calls << "after-"; };
    doc.AddDataLink(&a); // told the current state at once
    doc.AddDataLink(&b);
    doc.AddDataLink(&a); // once only
    doc.SetActive(true);
    doc.SetActive(true);
    doc.SetActive(false);
    // The first a- and b- come from attaching to a document that is not active yet. Attaching a
    // again and setting the same state twice add no calls, so one round of activation and one of
    // deactivation follow, each closed by the document's own handler.
    EXPECT_EQ(calls, QStringList({"a-", "b-", "a+", "b+", "after+", "b-", "a-", "after-"}));
}

// --- Tab queue ----------------------------------------------------------------------------

TTabsQueue queue(std::initializer_list<std::pair<const char*, const char*>> entries) {
    TTabsQueue q;
    for (const auto& [s, sub] : entries)
        q.append({QString::fromUtf8(s), QString::fromUtf8(sub)});
    return q;
}

// Gives "nil" for no box, so that a missing result can be compared as text without touching a null
// pointer.
QString longOf(const TFormulField* f) { return f ? f->LongSymbol() : QStringLiteral("nil"); }

TEST(TabQueue, StepsAndWrapsOnlyWithLoop) {
    FormDoc d;
    d.doc.SetTabsQueue(queue({{"10", ""}, {"11", ""}, {"15", ""}, {"12", "1"}, {"13", ""}}));
    auto next = [&](const char* s, const char* sub, bool loop) {
        return longOf(d.doc.GetNextField(QString::fromUtf8(s), QString::fromUtf8(sub), true, true, nullptr, loop));
    };
    auto prev = [&](const char* s, const char* sub, bool loop) {
        return longOf(d.doc.GetPrevField(QString::fromUtf8(s), QString::fromUtf8(sub), true, true, nullptr, loop));
    };
    EXPECT_EQ(next("10", "", false), QStringLiteral("11"));
    EXPECT_EQ(next("11", "", false), QStringLiteral("12/1")); // 15 is not editable
    EXPECT_EQ(next("13", "", false), QStringLiteral("nil"));
    EXPECT_EQ(next("13", "", true), QStringLiteral("10"));
    EXPECT_EQ(prev("10", "", false), QStringLiteral("nil"));
    EXPECT_EQ(prev("10", "", true), QStringLiteral("13"));
    EXPECT_EQ(prev("12", "1", true), QStringLiteral("11"));
    // A sub-box the queue lacks moves among the boxes of its symbol.
    EXPECT_EQ(next("12", "2", false), QStringLiteral("12/3"));
    EXPECT_EQ(prev("12", "2", false), QStringLiteral("12/1"));
    // Two different reasons add up here: 11 is on the skip list and 15 can't be edited, so the
    // step from 10 ends at 12/1.
    const QVector<TFormulField*> skip{d.box("11")};
    EXPECT_EQ(longOf(d.doc.GetNextField(QStringLiteral("10"), QString(), true, true, &skip, false)),
              QStringLiteral("12/1"));
}

TEST(TabQueue, LoopFromTheMiddleReachesEveryEntry) {
    FormDoc d;
    d.doc.SetTabsQueue(queue({{"10", ""}, {"11", ""}, {"13", ""}, {"17", ""}}));
    QStringList seen;
    // Starts away from both ends, so the walk must wrap from 10 to 17. Four steps over four
    // entries end where they began, with no entry missed or repeated.
    QString at = QStringLiteral("11");
    for (int i = 0; i < 4; ++i) {
        at = longOf(d.doc.GetPrevField(at, QString(), false, false, nullptr, true));
        seen << at;
    }
    EXPECT_EQ(seen, QStringList({"10", "17", "13", "11"}));
}

TEST(TabQueue, WithoutQueueTheTabKeysServeAndEndWithoutWrapping) {
    orv::test::BoxDoc d;
    TFormulField* a = d.box(QStringLiteral("1"), dt_Text);
    TFormulField* b = d.box(QStringLiteral("2"), dt_Text);
    TFormulField* c = d.box(QStringLiteral("3"), dt_Text);
    a->TabIndex = 1;
    b->TabIndex = 2;
    c->TabIndex = 3;
    b->NoTab = true;
    // The tab keys were assigned directly on the boxes, so the document has to be told before the
    // walk can rely on the new order.
    for (TFormulField* f : {a, b, c})
        d.doc.FieldKeysChanged(f);
    // When the third argument is true, boxes with NoTab are passed over and the step from 1 goes
    // to 3; when it is false, it stops at 2.
    EXPECT_EQ(d.doc.GetNextField(QStringLiteral("1"), QString(), true, false, nullptr, true), c);
    EXPECT_EQ(d.doc.GetNextField(QStringLiteral("1"), QString(), false, false, nullptr, true), b);
    // Asking for a loop has no effect here: without a queue, the step past the last box gives
    // nullptr.
    EXPECT_EQ(d.doc.GetNextField(QStringLiteral("3"), QString(), false, false, nullptr, true), nullptr);
    EXPECT_EQ(d.doc.GetPrevField(QStringLiteral("3"), QString(), true, false, nullptr, false), a);
}

// --- related documents ----------------------------------------------------------------------

struct Set {
    TFormulDataList open; // outlives the documents that leave it when freed
    TFormulData r1, r2, annex;
    Set() {
        r1.ProjectSymbol = r2.ProjectSymbol = QStringLiteral("PIT37_20");
        r1.ShortCaption = r2.ShortCaption = QStringLiteral("PIT-37");
        r2.UserShortCaption = QStringLiteral("PIT-37 małżonka");
        annex.ProjectSymbol = QStringLiteral("PITO_18");
        annex.SetAliasSymbol(QStringLiteral("PITO_Z1"));
        annex.ShortCaption = QStringLiteral("PIT/O");
        open = {&r1, &r2, &annex};
        for (TFormulData* d : open)
            d->FormulDataList = &open;
        annex.AddMainData(&r1);
        annex.AddMainData(&r2);
    }
};

TEST(RelatedDocuments, ShortCaptionNamesTheReturnsWhenSeveralAreOpen) {
    Set s;
    // Each return is named by its user caption if it has one and otherwise by its short caption,
    // in the order of attaching.
    EXPECT_EQ(s.annex.GetShortCaption(true), QStringLiteral("PIT/O do: PIT-37, PIT-37 małżonka"));
    // The alias entries of the main document give the annex another caption: the first ties the
    // alias PITO_Z1 to the project PITO_18, and the opis_ entry holds the text that replaces
    // PIT/O.
    s.r1.Aliases = {QStringLiteral("A_PITO_Z1=PITO_18"), QStringLiteral("opis_PITO_Z1=PIT/O podatnika")};
    EXPECT_EQ(s.annex.GetShortCaption(true), QStringLiteral("PIT/O podatnika do: PIT-37, PIT-37 małżonka"));
    // r2 must leave both the relations and the list of open documents. With one return left there
    // is nothing to tell apart, and the "do:" part goes.
    s.annex.RemoveMainData(&s.r2);
    s.open.removeAll(&s.r2);
    EXPECT_EQ(s.annex.GetShortCaption(true), QStringLiteral("PIT/O podatnika"));
}

TEST(RelatedDocuments, PrintedRelativeMakesTheSetReadOnly) {
    Set s;
    EXPECT_FALSE(s.annex.IsReadOnly());
    s.r1.SetPrinted(true);
    EXPECT_TRUE(s.r1.Printed());
    EXPECT_TRUE(s.annex.IsReadOnly());
    EXPECT_TRUE(s.r2.IsReadOnly()); // through the annex they share
    // The annex itself isn't printed; the answer comes from r1, to which it is attached.
    EXPECT_TRUE(s.annex.GetPrintedAll(false));
    EXPECT_FALSE(s.annex.Printed());
    // Called on the annex, this takes the mark off r1 as well and sets its print date back to 0.
    s.annex.SetPrintedAll(true, false);
    EXPECT_FALSE(s.r1.Printed());
    EXPECT_EQ(s.r1.PrintedDateTime(), 0);
}

TEST(RelatedDocuments, ClearingAllDataEndsOnCycles) {
    Set s;
    // Closes a circle: the annex has r1 as a main document, and r1 now has the annex as a linked
    // one. Clearing that follows the relations without noting where it has been would never end.
    s.r1.AddLinkedData(&s.annex);
    s.r1.Err.Add(QStringLiteral("A"), fe_UserTextError1, QStringLiteral("calc"));
    s.annex.Err.Add(QStringLiteral("B"), fe_UserTextError1, QStringLiteral("calc"));
    s.annex.Err.Add(QStringLiteral("C"), fe_UserTextError1, QStringLiteral("other"));
    // Errors are removed by the name they were added under: A and B belong to "calc" and go, one
    // of them in the other document, while C belongs to "other" and stays.
    s.annex.ClearAttribField(true, false, false, QStringLiteral("calc"));
    EXPECT_EQ(s.r1.Err.Count(), 0);
    EXPECT_EQ(s.annex.Err.Count(), 1);
}

// Whatever the flags spare stays; the calculated marks and the boxes' own
// error lists go on every box of every document reached, groups included.
TEST(RelatedDocuments, ClearingTheMarksSparesWhatTheFlagsSay) {
    struct Case {
        // allData extends the clearing to related documents; the other two spare the result marks
        // and the boxes' own error codes.
        bool allData, noResultField, noErrors;
    };
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{true, false, true},
                         Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.allData << c.noResultField << c.noErrors);
        Set s;
        // The documents own these boxes; the vector only lists them, so that the same checks can
        // run over all of them.
        std::vector<TFormulField*> boxes;
        for (TFormulData* d : {&s.annex, &s.r1}) {
            TFormulField* amount = d->GetField(QStringLiteral("30"), QString(), 0, dt_Currency, true);
            TFormulField* bits = d->GetField(QStringLiteral("6"), QString(), 0, dt_Bits, true);
            for (int i = 1; i <= 2; ++i) {
                TFormulField* box = d->GetField(QStringLiteral("6"), QString::number(i), 0, dt_Boolean, true);
                box->SubTabIndex = i;
                box->SetBitsField(bits);
                boxes.push_back(box);
            }
            boxes.push_back(amount);
            boxes.push_back(bits);
            amount->SetIsCalculatedFormatMode(true);
            // Both later pushes are done, so the third from the end is check box 6/2, at index 1
            // for the annex and 5 for r1. Marking it marks the whole group, its bits box included.
            boxes[boxes.size() - 3]->SetIsCalculated(true); // the whole group
            // Unlike the mark above, this one stays on the bits box and doesn't spread to the
            // check boxes.
            bits->SetIsCalculatedFormatMode(true);
        }
        for (TFormulField* f : boxes) {
            f->SetError(fe_UserTextError1);
            f->ExtErrors.Add(QStringLiteral("E"), fe_UserTextError1, QStringLiteral("other"));
            f->IsResultField = true;
        }
        s.annex.ClearAttribField(c.allData, c.noResultField, c.noErrors, QStringLiteral("calc"));
        for (TFormulField* f : boxes) {
            SCOPED_TRACE(f->FormulData() == &s.r1 ? "r1 " : "annex ");
            SCOPED_TRACE(f->LongSymbol().toStdString());
            // The annex is cleared in each case, being the document the call is made on. r1 is
            // reached only with allData, so in the last case its boxes show what untouched marks
            // look like.
            const bool reached = c.allData || f->FormulData() == &s.annex;
            // The amounts never got this mark; on the check boxes and bits boxes it survives only
            // in a document that wasn't reached.
            EXPECT_EQ(f->IsCalculated(), !reached && f->DataType() != dt_Currency);
            // This mark was set on the amounts and bits boxes, so the check boxes are the
            // exception here.
            EXPECT_EQ(f->IsCalculatedFormatMode(), !reached && f->DataType() != dt_Boolean);
            EXPECT_EQ(f->Error() == fe_UserTextError1, !reached || c.noErrors);
            // The box's own list is emptied whatever noErrors says, and although its entry was
            // added under "other" and not "calc". The index of the last error goes back to 0 with
            // it.
            EXPECT_EQ(f->ExtErrors.Count(), reached ? 0 : 1);
            EXPECT_EQ(f->ExtErrors.LastErrIndex(), reached ? 0 : 1);
            EXPECT_EQ(f->IsResultField, !reached || c.noResultField);
        }
    }
}

TEST(RelatedDocuments, FreeingADocumentUnlinksIt) {
    // Held by a pointer so that it can be freed while sub is still in use.
    auto main = std::make_unique<TFormulData>();
    TFormulData sub;
    sub.AddMainData(main.get());
    EXPECT_EQ(main->SubDatas().size(), 1);
    main.reset();
    // A relation is kept on both sides, so a document being freed has to remove itself from the
    // other one, or sub would be left with a dangling pointer.
    EXPECT_TRUE(sub.MainDatas().isEmpty());
}

TEST(LinkSymbols, ExchangeValuesByName) {
    FormDoc d;
    d.box("17")->SetValue(QStringLiteral("5"));
    QStringList out;
    d.doc.LinkSymbolsDataSaveToStrings(out, false);
    EXPECT_EQ(out, QStringList({"PRZYCHOD=5"}));
    d.box("17")->LinkSymbols = QStringLiteral("\"A\",\"B\"");
    // The names match without regard to case, and both lines are meant for box 17. The value that
    // stays is 7, that of B, the last name the box lists, and not 6 from the last line.
    d.doc.LinkSymbolsDataLoadFromStrings({QStringLiteral("b=7"), QStringLiteral("a=6")});
    EXPECT_EQ(d.box("17")->ValueText(), QStringLiteral("7"));
    // A comma text as the saved items read it: blanks and tabs separate,
    // an empty item names nothing.
    d.box("17")->LinkSymbols = QStringLiteral("A,,\tB C,");
    out.clear();
    d.doc.LinkSymbolsDataSaveToStrings(out, false);
    // The box is written once under each of its three names, each time with the same value.
    EXPECT_EQ(out, QStringList({"A=7", "B=7", "C=7"}));
}

TEST(NamedValues, ClipboardKeysIgnoreCase) {
    TFormulData doc;
    doc.SetClipboard(QStringLiteral("Plik"), 5);
    EXPECT_EQ(doc.GetClipboard(QStringLiteral("PLIK")).toInt(), 5);
    doc.ClipboardClear();
    EXPECT_FALSE(doc.GetClipboard(QStringLiteral("plik")).isValid());
}

TEST(NamedValues, AssociatedFilesAreRemovedWithTheDocument) {
    // Declared outside the inner block because the handler writes to it while the document is
    // being destroyed at the end of that block.
    QStringList removed;
    {
        TFormulData doc;
        doc.OnRemoveAssociatedFile = [&](const QString& f) { removed << f; };
        doc.AddAssociateFileName(QStringLiteral("a.hta"));
        // The same name added again isn't kept twice, so one removal is reported.
        doc.AddAssociateFileName(QStringLiteral("a.hta"));
    }
    EXPECT_EQ(removed, QStringList({"a.hta"}));
}

TEST(DocumentAssign, FromAnotherDocumentChangesNothing) {
    FormDoc d;
    TFormulData other;
    const int n = d.doc.FieldList.Count();
    // Assigning another document is passed over without an error, whereas assigning nullptr below
    // empties the document, its boxes included.
    d.doc.Assign(&other);
    EXPECT_EQ(d.doc.FieldList.Count(), n);
    d.doc.Assign(nullptr);
    EXPECT_TRUE(d.doc.IsEmpty());
    EXPECT_EQ(d.doc.FieldList.Count(), 0);
}

TEST(DefaultParams, SecondRegistrationReplacesTheFirst) {
    TDefFields defs;
    defs.Add(QStringLiteral("P"), QStringLiteral("1"), QString(), {{QStringLiteral("DECIMAL"), 2}});
    // "P" and "p" name the same project, so this replaces the first entry. The parameters aren't
    // merged: DECIMAL is gone and only HIDE remains.
    defs.Add(QStringLiteral("p"), QStringLiteral("1"), QString(), {{QStringLiteral("HIDE"), true}});
    EXPECT_EQ(defs.Count(QStringLiteral("P")), 1);
    const auto params = defs.ParamsOf(QStringLiteral("P"), QStringLiteral("1"), QString());
    // A fatal check, since the lines below read through the optional.
    ASSERT_TRUE(params.has_value());
    ASSERT_EQ(params->size(), 1);
    EXPECT_EQ(params->front().name, QStringLiteral("HIDE"));
    // Asking about an unknown project gives nullptr and doesn't create an entry, as the count of 0
    // shows.
    EXPECT_EQ(defs.GetParams(QStringLiteral("Q")), nullptr);
    EXPECT_EQ(defs.Count(QStringLiteral("Q")), 0);
    TFormulField f;
    ApplyDefaultParams(&f, {{QStringLiteral("DATATYPE"), 42}, {QStringLiteral("decimal"), 3}});
    EXPECT_EQ(f.DataType(), dt_Text); // out of range and wrong case are passed over
    EXPECT_EQ(f.Decimal, 0);
}

// --- field help ------------------------------------------------------------------------------

struct FakeHelp : IHelpHost {
    QStringList index;
    QString shownAt; // "file|page|bookmark" that succeeds
    QStringList tried;
    int indexReads = 0;
    bool throwAll = false;
    QStringList ReadHelpIndex(const QString& archive) override {
        ++indexReads;
        tried << QStringLiteral("index:") + archive;
        return index;
    }
    bool ShowHelpTopic(const QString& file, const QString& page, const QString& bookmark) override {
        const QString t = file + u'|' + page + u'|' + bookmark;
        // Recorded before the possible throw, so a failing request is listed too.
        tried << t;
        if (throwAll)
            throw Exception(QStringLiteral("Nie można odczytać pomocy."));
        return t == shownAt;
    }
};

TEST(FieldHelp, TriesThePagesInTurnThroughTheIndex) {
    FormDoc d;
    FakeHelp host;
    host.index = {QStringLiteral("TEST_1=T1")};
    // The archive's name is made from the program's file name: the folder and .exe are dropped,
    // HELP is put in front and .HTA behind.
    THelpIndex index(HelpArchiveName(QStringLiteral("/opt/orvpi/PIT2014.exe")));
    EXPECT_EQ(index.ArchiveName(), QStringLiteral("HELPPIT2014.HTA"));
    host.shownAt = QStringLiteral("pomoc|pomoc.htm|P10");
    EXPECT_TRUE(ShowFieldHelp(host, index, d.box("10")));
    // The index turns TEST_1 into T1. The search tries a page for the help link P10, then one for
    // the symbol 10, then the form's common page with a bookmark for each, and last the help file
    // named by the form itself, where the host accepts.
    EXPECT_EQ(host.tried, QStringList({"index:HELPPIT2014.HTA", "HELPPIT2014.HTA|T1_P10.htm|",
                                       "HELPPIT2014.HTA|T1_10.htm|", "HELPPIT2014.HTA|T1.htm|P10",
                                       "HELPPIT2014.HTA|T1.htm|10_", "pomoc|pomoc.htm|P10"}));
    // A recorded topic always holds two bars, so no request can equal the cleared text and each
    // page tried for box 13 is refused.
    host.shownAt.clear();
    EXPECT_FALSE(ShowFieldHelp(host, index, d.box("13")));
    // The index is read from the archive at the first search and kept in THelpIndex, so the second
    // search doesn't read it again.
    EXPECT_EQ(host.indexReads, 1);
    EXPECT_FALSE(ShowFieldHelp(host, index, nullptr));
    host.throwAll = true; // an unreadable archive counts as "not shown"
    EXPECT_FALSE(ShowFieldHelp(host, index, d.box("10")));
}

} // namespace
