// The PIT/O module in its set: numbering and main return, the links, the
// information answers, the edit hook, the set's child-relief engine and
// the layout's numbering.
#include "annexes/pito/pito_20.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/rules/aliases.h"
#include "formmodel/rules/ulganadzieci.h"

#include "returnset.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Used both as the alias of the return and as the name of its form.
const QString P = QStringLiteral("PIT37_20");

// Gives the annex as its own class, to reach members that the base calculator lacks. The result is
// null when the calculator is of another class, and most callers use it unchecked, so the alias
// must be that of a PIT/O added before.
TPolaFormulPITO_20* pito(ReturnSet& s, const char* alias) {
    return dynamic_cast<TPolaFormulPITO_20*>(s.Calc(QString::fromLatin1(alias)));
}

void wholeYearChild(ReturnSet& s, const char* alias, int k, const char* imie) {
    // Each child takes ten box numbers from 91 on, and k counts from 1. For k = 2 the base is 101:
    // first name in 102, surname in 103, birth date in 104 and the whole-year switch in 105. The
    // PESEL box, the base itself, stays empty, so the child is known by its names.
    const int b = 91 + 10 * (k - 1);
    s.Type(alias, QString::number(b + 1), imie);
    s.Type(alias, QString::number(b + 2), "NOWAK");
    s.Type(alias, QString::number(b + 3), "01-02-2008");
    s.Type(alias, QString::number(b + 4), "01");
}

TEST(PitOFrame, AnnexesAreNumberedAndOnlyTheFirstCarriesPartsBAndC) {
    ReturnSet s;
    s.Return(P, P);
    for (const char* a : {"PITO_Z1", "PITO_Z2", "PITO_Z3"})
        s.Annex(a, "PITO_20", P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "50000");
    // The same deduction is typed into two annexes to show that the later one is ignored and not
    // added.
    for (const char* a : {"PITO_Z1", "PITO_Z2"}) {
        s.Type(a, "31", "ULGA");
        s.Type(a, "232", "100");
    }
    s.Calculate();
    int n = 0;
    for (const char* a : {"PITO_Z1", "PITO_Z2", "PITO_Z3"}) {
        SCOPED_TRACE(a);
        ++n;
        // The number is checked twice: as the member that the rules use and as box 4 of the form.
        EXPECT_EQ(pito(s, a)->nrPITO, n);
        EXPECT_EQ(pito(s, a)->ilePITO, 3);
        EXPECT_EQ(pito(s, a)->pit, P);
        EXPECT_EQ(s.Calc(a)->GetNumer(4), n);
    }
    // The 100 zł of the second annex leave no trace: its row is empty and the return deducts 100,
    // not 200.
    EXPECT_EQ(s.Amount("PITO_Z1", "32"), Zl("100"));
    EXPECT_TRUE(s.Empty("PITO_Z2", "32"));
    EXPECT_EQ(s.Amount(P, "105"), Zl("100"));
}

// Only a plain number without leading zeros, 1 to 20, after the pattern's
// text (in any case) numbers an annex.
TEST(PitOFrame, AnAnnexIsNumberedOnlyByAPlainNumberAfterItsPattern) {
    // The refused aliases cover a leading zero, a number above 20, trailing text, no number, a
    // sign, and a digit that is not ASCII. 4294967299 is 2^32 + 3, so a number cut to 32 bits
    // would pass as 3.
    const struct {
        const char* alias;
        int nr;
        const char* wzor;
    } rows[] = {{"pito_z3", 3, "PITO_Z%n"},      {"PITO_M_Z2", 2, "PITO_M_Z%n"}, {"Pito_28_z20", 20, "PITO_28_Z%n"},
                {"PITO_Z03", 0, ""},             {"PITO_Z21", 0, ""},            {"PITO_Z3A", 0, ""},
                {"PITO_Z", 0, ""},               {"PITO_Z+3", 0, ""},            {"PITO_Z4294967299", 0, ""},
                {"PITO_Z\u0663", 0, ""}};
    for (const auto& row : rows) {
        const QString alias = QString::fromUtf8(row.alias); // the last one ends in an Arabic-Indic three
        SCOPED_TRACE(alias.toStdString());
        ReturnSet s;
        s.Return(P, P);
        s.Annex(alias, QStringLiteral("PITO_20"), P);
        s.Type(P, "37", "50000");
        s.Calculate();
        auto* pf = dynamic_cast<TPolaFormulPITO_20*>(s.Calc(alias));
        ASSERT_NE(pf, nullptr);
        // A refused alias leaves number 0 and an empty pattern. An accepted one gets the pattern
        // in its fixed spelling, so pito_z3 still answers PITO_Z%n.
        EXPECT_EQ(pf->nrPITO, row.nr);
        EXPECT_EQ(pf->PITO, QString::fromLatin1(row.wzor));
    }
}

// The aliases kept made of the four patterns are the ones made afresh,
// and any other pattern or number is made afresh.
TEST(PitOFrame, TheAliasOfANumberIsThePatternWithTheNumber) {
    // The first four are the kept patterns. The others differ in case, have no place for a number
    // or are nothing but that place, so a lookup that matched too loosely would show here.
    for (const char* wzor : {"PITO_Z%n", "PITO_M_Z%n", "PITO_28_Z%n", "PITO_28_MAL_Z%n", "pito_z%n", "PITO_Z%N",
                             "PITO_Z", "PIT37_20", "", "%n"}) {
        const QString w = QString::fromLatin1(wzor);
        // The range runs past both ends of 1 to 20, so numbers outside the kept aliases are
        // compared as well.
        for (int n = -1; n <= 22; ++n) {
            SCOPED_TRACE(std::string(wzor) + " " + std::to_string(n));
            EXPECT_EQ(AliasPITO(w, n), InsertAliasNumber(w, n));
        }
    }
}

TEST(PitOFrame, SettlementOfTheMainReturn) {
    // The place of the 1 tells which square of box 6 is marked. No mark at all counts as a joint
    // return, the same as the second square, and the fifth stands for a person raising a child
    // alone.
    const struct {
        const char* sposob;
        bool wspolny, samotny;
    } rows[] = {{"", true, false}, {"01", false, false}, {"001", true, false}, {"00001", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sposob);
        ReturnSet s;
        s.Return(P, P);
        s.Annex("PITO_Z1", "PITO_20", P);
        s.Type(P, "6", row.sposob);
        s.Calculate();
        EXPECT_EQ(pito(s, "PITO_Z1")->czyPitWspolny, row.wspolny);
        EXPECT_EQ(pito(s, "PITO_Z1")->czyOsobaSamotna, row.samotny);
    }
}

TEST(PitOFrame, PIT37IsTheMainReturnBesideAPIT36) {
    ReturnSet s;
    // The PIT-36 is added before the PIT-37, so taking the first return found would give the wrong
    // answer.
    s.Bare("PIT36_20", "PIT36_20");
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Calculate();
    EXPECT_EQ(pito(s, "PITO_Z1")->pit, P);
}

TEST(PitOFrame, InformationAnswers) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Type(P, "6", "001");
    s.Type(P, "11", "KOWALSKI");
    s.Calculate();
    TPITFormulCalc* c = s.Calc("PITO_Z1");
    // The first argument picks the question, and the answer comes as a variant whose type depends
    // on it: text here, whole numbers for 14 and 28.
    EXPECT_EQ(InfoProcOldPITO_20(0, c, 0).toString(), QStringLiteral("01"));
    EXPECT_EQ(InfoProcOldPITO_20(1, c, 0).toString(), QStringLiteral("PITO_20"));
    EXPECT_EQ(InfoProcOldPITO_20(2, c, 0).toString(), QStringLiteral("PITO"));
    EXPECT_EQ(InfoProcOldPITO_20(3, c, 0).toString(), QStringLiteral("PIT/O(20)(za 2014r)"));
    EXPECT_EQ(InfoProcOldPITO_20(13, c, 0).toString(), QStringLiteral("Podatek dochodowy - PIT\\Załączniki"));
    EXPECT_EQ(InfoProcOldPITO_20(14, c, 0).toInt(), 200);
    EXPECT_EQ(InfoProcOldPITO_20(28, c, 0).toInt(), 3);
    // Equal surnames apart from case are not repeated.
    c->SetTekst(5, QStringLiteral("Kowalski"));
    // The texts are set directly on the calculator and read back with no new calculation, so the
    // answer has to be put together from the boxes at each call.
    c->SetTekst(6, QStringLiteral("JAN"));
    c->SetTekst(8, QStringLiteral("KOWALSKI"));
    c->SetTekst(9, QStringLiteral("ANNA"));
    // The spouse's KOWALSKI in box 8 equals Kowalski in box 5 apart from case, so it is left out;
    // NOWAK below is not.
    EXPECT_EQ(InfoProcOldPITO_20(11, c, 0).toString(), QStringLiteral("PIT/O nr 1, Kowalski JAN ANNA"));
    c->SetTekst(8, QStringLiteral("NOWAK"));
    EXPECT_EQ(InfoProcOldPITO_20(11, c, 0).toString(), QStringLiteral("PIT/O nr 1, Kowalski JAN NOWAK ANNA"));
}

// Records which frame was asked for without making any window. It returns itself so that the hook
// has a pointer that is not null to pass on, and the object is never used as a real frame.
class FakeFrames : public IFieldFrameFactory {
public:
    void* CreateFieldFrame(const QString& frameClass, void*, TPITFormulCalc*, void*, TFormulField*) override {
        last = frameClass;
        return this;
    }
    // Holds the class name of the latest request and has to be cleared between requests, or an
    // earlier name would hide that no frame was asked for.
    QString last;
};

// A PIT-37 filed alone with two PIT/O, calculated.
void twoAnnexesCalculated(ReturnSet& s) {
    // The calculation at the end is part of the setup: the hook and the links tested with this set
    // depend on the annex numbers, which it assigns.
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Annex("PITO_Z2", "PITO_20", P);
    s.Type(P, "6", "01");
    s.Calculate();
}

TEST(PitOFrame, EditHookOpensTheFramesOnlyInTheFirstAnnex) {
    ReturnSet s;
    twoAnnexesCalculated(s);
    FakeFrames frames;
    // The factory is registered by address while it is a local object, so it must be taken back
    // before the test ends.
    SetFieldFrameFactory(&frames);
    const struct {
        const char* alias;
        const char* box;
        const char* frame;
    } rows[] = {{"PITO_Z1", "41", "TFrame_UlgaProrodzinna_2014"},
                {"PITO_Z1", "42", "TFrame_UlgaProrodzinna_2014"},
                {"PITO_Z1", "19", "TFrame_RehabilitacyjneField_2014"},
                {"PITO_Z1", "20", "TFrame_RehabilitacyjneField_2014"},
                {"PITO_Z1", "36", nullptr},
                {"PITO_Z2", "41", nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.alias) + ":" + row.box);
        frames.last.clear();
        // The two checks below go together: a frame must come back exactly when one is expected,
        // and the factory must have been asked for that class and no other.
        void* f = InfoProcPITO_20(kHookEditorFrame, nullptr, s.Calc(row.alias), nullptr, s.Box(row.alias, row.box));
        EXPECT_EQ(f != nullptr, row.frame != nullptr);
        EXPECT_EQ(frames.last, row.frame ? QString::fromLatin1(row.frame) : QString());
    }
    // Ends the use of the local factory. The questions that follow ask about the automatic frame
    // and open none.
    SetFieldFrameFactory(nullptr);
    // The automatic sub-box frame: never for the first boxes of a later
    // annex; for a child's relief only when computed and filed alone.
    EXPECT_NE(InfoProcPITO_20(kHookNoAutoSubFrame, nullptr, s.Calc("PITO_Z2"), nullptr, s.Box("PITO_Z2", "11")),
              nullptr);
    // Here an answer that is not null means "no automatic frame". Box 341 is still empty, so the
    // relief is typed by hand and the frame is held back.
    EXPECT_NE(InfoProcPITO_20(kHookNoAutoSubFrame, nullptr, s.Calc("PITO_Z1"), nullptr, s.Box("PITO_Z1", "99")),
              nullptr);
    // Method 2 makes the relief computed, and the return is filed alone, so the same question now
    // gets null and the frame may open.
    s.Type("PITO_Z1", "341", "2");
    EXPECT_EQ(InfoProcPITO_20(kHookNoAutoSubFrame, nullptr, s.Calc("PITO_Z1"), nullptr, s.Box("PITO_Z1", "99")),
              nullptr);
}

TEST(PitOFrame, ChildIdentityIsLinkedUnderTheAnnexNumber) {
    ReturnSet s;
    twoAnnexesCalculated(s);
    // Looks up the link by the box's long symbol and gives the name under which the set stores it.
    const auto links = [&](const char* alias, const char* box) {
        return s.Calc(alias)->FieldLinkList.LinkSymbolByLongSymbol(QLatin1String(box));
    };
    EXPECT_EQ(links("PITO_Z1", "91"), QStringLiteral("1_UPR01@pesel"));
    // Box 131 is the fifth child of its annex, as 91 + 10 x 4 = 131. An annex has room for five
    // children, so in the second one it is the tenth of the set, hence UPR10.
    EXPECT_EQ(links("PITO_Z2", "131"), QStringLiteral("1_UPR10@pesel"));
}

TEST(PitOFrame, ChildrenCountTypedOverIsTakenFromPartE) {
    ReturnSet s;
    s.Return("PITO_Z1", "PITO_20");
    wholeYearChild(s, "PITO_Z1", 1, "JAN");
    wholeYearChild(s, "PITO_Z1", 2, "EWA");
    s.Calculate();
    EXPECT_EQ(s.Calc("PITO_Z1")->GetNumer(40), 2);
    // The count is typed over on purpose. The calculation after the edit gives the message, and
    // the next ordinary one puts back the 2 counted from part E.
    s.Type("PITO_Z1", "40", "3");
    s.CalculateAfterEdit("PITO_Z1", "40");
    EXPECT_TRUE(s.Messages("PITO_Z1", "40")
                    .contains(QStringLiteral("Ilość dzieci jest obliczana na podstawie danych w części E "
                                             "załącznika(-ów) PIT/O. Należy poprawnie wpisać dane dzieci w części E.")))
        << s.Messages("PITO_Z1", "40").join(u'|').toStdString();
    s.Calculate();
    EXPECT_EQ(s.Calc("PITO_Z1")->GetNumer(40), 2);
}

// Spouses filing separately, each with a PIT/O: the relief comes from the
// set's engine. Two such sets open at once keep their own children.
void separateCouple(ReturnSet& s) {
    // Both children are listed in the taxpayer's annex alone; the spouse's has the method but no
    // child. The two returns have to be linked for the set to treat them as a couple.
    s.Return(P, P);
    s.Return("PIT37_20_M", P);
    s.Link(P, "PIT37_20_M");
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Annex("PITO_M_Z1", "PITO_20", "PIT37_20_M");
    s.Type(P, "6", "01");
    s.Type(P, "37", "50000");
    s.Type("PIT37_20_M", "6", "01");
    s.Type("PIT37_20_M", "37", "30000");
    s.Type("PITO_Z1", "341", "2");
    s.Type("PITO_Z1", "441", "010");
    s.Type("PITO_M_Z1", "341", "2");
    wholeYearChild(s, "PITO_Z1", 1, "JAN");
    wholeYearChild(s, "PITO_Z1", 2, "EWA");
}

TEST(PitOChildRelief, EachSetHasItsOwnEngine) {
    ReturnSet a, b;
    separateCouple(a);
    separateCouple(b);
    // Both sets are calculated before either is checked, so children kept in shared storage would
    // be mixed up by the time the amounts are read.
    a.Calculate();
    b.Calculate();
    ASSERT_TRUE(pito(a, "PITO_Z1")->UzyjObliczeniaUlgiNaDzieci);
    // Two children at 1 112,04 zł each give 2 224,08. The second child's own share stands in box
    // 109, ten after the first child's 99.
    EXPECT_EQ(a.Amount("PITO_Z1", "241"), Zl("2224,08"));
    EXPECT_EQ(b.Amount("PITO_Z1", "241"), Zl("2224,08"));
    EXPECT_EQ(a.Amount("PITO_Z1", "109"), Zl("1112,04"));

    // Empties all that wholeYearChild typed for the second child, which leaves its row without a
    // name and so without a child.
    for (const char* box : {"102", "103", "104", "105"})
        a.Type("PITO_Z1", box, "");
    a.Calculate();
    // The untouched set is calculated again after the change in the other one. It must still have
    // two children and 2 224,08 zł.
    b.Calculate();
    EXPECT_EQ(a.Amount("PITO_Z1", "241"), Zl("1112,04"));
    EXPECT_TRUE(a.Empty("PITO_Z1", "109"));
    EXPECT_EQ(b.Amount("PITO_Z1", "241"), Zl("2224,08"));
    EXPECT_EQ(pito(a, "PITO_Z1")->FUlgaNaDzieci()->DzieciCount(), 1);
    EXPECT_EQ(pito(b, "PITO_Z1")->FUlgaNaDzieci()->DzieciCount(), 2);
}

// Read once, the form's source: box lines and their options.
struct FormBox {
    // Taken from the form's text and not from a loaded form, so the tests see the numbering as it
    // is written there.
    int number;
    QString caption;
    // Numbers from the line's sub= option, in the order written; empty when the option is absent.
    QList<int> subs;
};

QList<FormBox> formBoxes() {
    // FORMS_DIR has to be defined by the build as a string literal, since it is joined to the file
    // name at compile time.
    QFile f(QStringLiteral(FORMS_DIR "/PITO_20.form"));
    // EXPECT is used because ASSERT can only return from a void function. If the file does not
    // open, the failure is noted and the list stays empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<FormBox> out;
    // The second group is the number, the fourth the caption without its quotes and the fifth the
    // options after it. The caption is optional and is then empty. The pattern is compiled once,
    // as it is applied to each line.
    static const QRegularExpression box(
        QStringLiteral("^\\s*(text|amount|percent|number|date|checks|bits|bool)\\s+(\\d+)\\s*(\"([^\"]*)\")?(.*)$"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const auto m = box.match(line);
        if (!m.hasMatch())
            continue;
        FormBox b{m.captured(2).toInt(), m.captured(4), {}};
        // Searched in the rest of the line only, so a caption that happens to contain "sub=" is
        // not taken for the option. For example, sub=241,541 gives 241 and 541.
        const auto sub = QRegularExpression(QStringLiteral("sub=([0-9,]+)")).match(m.captured(5));
        if (sub.hasMatch())
            for (const QString& n : sub.captured(1).split(u','))
                b.subs << n.toInt();
        out << b;
    }
    return out;
}

TEST(PitOLayout, SubBoxesFollowThePartsNumbering) {
    const QList<FormBox> boxes = formBoxes();
    // All numbers are gathered first, because a sub-box may clash with a box that comes later in
    // the form.
    QSet<int> numbers;
    for (const FormBox& b : boxes)
        numbers.insert(b.number);
    for (const FormBox& b : boxes) {
        SCOPED_TRACE(b.number);
        for (int sub : b.subs)
            EXPECT_FALSE(numbers.contains(sub)) << "sub-box " << sub << " is also a box of its own";
        // Picks 99, 109, 119, 129 and 139, the taxpayer's relief for each of the five children.
        // Each has one sub-box, 200 higher: 119 has 319.
        if (b.number >= 99 && b.number <= 139 && (b.number - 99) % 10 == 0) {
            EXPECT_EQ(b.subs, QList<int>{b.number + 200});
        }
        // A row labelled with its own number would show two numbers.
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^\\d+\\.")).match(b.caption).hasMatch()) << b.caption.toStdString();
    }
}

TEST(PitOLayout, SubBoxesAreMadeUnderTheirMainBoxes) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Calculate();
    // Gives the symbols of a box's sub-boxes, or an empty list when the box is not found. They are
    // sorted as text, so the order in which they were made does not matter and "241" comes before
    // "41".
    const auto subs = [&](const char* box) {
        QStringList out;
        TFormulField* f = s.Box("PITO_Z1", box);
        for (int i = 0; f && i < f->SubFieldCount(); ++i)
            out << f->SubField(i)->Symbol();
        out.sort();
        return out;
    };
    // A box with sub-boxes also has one under its own number, which is why 41 is in its own list.
    // Box 120 has none, not even itself.
    EXPECT_EQ(subs("41"), (QStringList{"241", "41", "541"}));
    EXPECT_EQ(subs("42"), (QStringList{"242", "42"}));
    EXPECT_EQ(subs("119"), (QStringList{"119", "319"}));
    EXPECT_TRUE(subs("120").isEmpty());
    EXPECT_EQ(subs("60"), (QStringList{"260", "360", "460", "560"}));
}

} // namespace

namespace {

// A taxpayer with a PIT-37 and a PIT-28, each with its PIT/O: the limits of
// the internet and of each limited rehabilitation expense hold for both.
void twoReturns(ReturnSet& s) {
    // The two returns belong to one person here, so they are linked with each other and each gets
    // its annex under the alias pattern of its kind.
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Return("P28_18", "P28_18");
    s.Annex("PITO_28_Z1", "PITO_20", "P28_18");
    s.Annex("PIT28A_Z1", "P28A_15", "P28_18");
    s.Link(P, "P28_18");
    s.Type(P, "6", "01");
    s.Type(P, "37", "50000");
    // the PIT-28 takes its revenue from its PIT-28/A
    s.Type("PIT28A_Z1", "208", "50000");
}

TEST(PitOAcrossReturns, InternetAndRehabilitationLimitsHoldForBothAnnexes) {
    ReturnSet s;
    twoReturns(s);
    // Each amount is within the limit of 760 zł on its own, and only the sum of 1 000 breaks it. A
    // check of one annex at a time would stay silent.
    s.Type("PITO_Z1", "225", "500");
    s.Type("PITO_28_Z1", "225", "500");
    s.Calculate();
    // What the rehabilitation frames keep: a guide dog in both annexes.
    s.Calc("PITO_Z1")->SetKwota(893, Zl("2000"));
    // The total is set by hand because the frame's helper is not called in this test. 2 000 and 1
    // 000 zł are each below 2 280, while together they make 3 000.
    s.Calc("PITO_Z1")->SetKwota(219, Zl("2000"));
    s.Calc("PITO_28_Z1")->SetKwota(893, Zl("1000"));
    // A second calculation is needed for the rules to see the amounts just stored.
    s.Calculate();
    ASSERT_TRUE(pito(s, "PITO_Z1")->jestPITO28);
    // Going over the common limit is reported and not corrected: the amount stays at 500.
    EXPECT_EQ(s.Amount("PITO_28_Z1", "25"), Zl("500"));
    EXPECT_TRUE(s.Messages("PITO_Z1", "25").contains(QStringLiteral(
        "Suma odliczeń \"internetowych\" na obu PIT/O podatnika nie może przekraczać 760 zł. Odliczenia należy "
        "skorygować!")))
        << s.Messages("PITO_Z1", "25").join(u'|').toStdString();
    // The wording differs from the one above by the space before the last exclamation mark. The
    // lists are searched for the exact text, so both spellings matter.
    EXPECT_TRUE(s.Messages("PITO_28_Z1", "25").contains(QStringLiteral(
        "Suma odliczeń \"internetowych\" na obu PIT/O podatnika nie może przekraczać 760 zł. Odliczenia należy "
        "skorygować !")))
        << s.Messages("PITO_28_Z1", "25").join(u'|').toStdString();
    EXPECT_TRUE(s.Messages("PITO_Z1", "19").contains(QStringLiteral(
        "Suma odliczeń rehabilitacyjnych z tej samej grupy na obu PIT/O podatnika nie może przekraczać 2280zł. "
        "Odliczenia należy skorygować!")))
        << s.Messages("PITO_Z1", "19").join(u'|').toStdString();
}

TEST(PitOAcrossReturns, MinorsPaymentsToIKZEStayWithinTheEmploymentIncome) {
    ReturnSet s;
    s.Return(P, P);
    s.Annex("PITO_Z1", "PITO_20", P);
    s.Type(P, "6", "01");
    s.Type(P, "37", "2000");
    s.Type(P, "47", "2000");
    // Born in 2000, the taxpayer is still a minor in the tax year 2014, so the payments are held
    // against the income from employment.
    s.Type(P, "13", "01-01-2000");
    s.Type("PITO_Z1", "229", "3000");
    s.Calculate();
    EXPECT_EQ(s.Amount(P, "39"), Zl("2000"));
    // The 3 000 zł stay as typed although the income is 2 000. The rule gives a message with the
    // right amount and leaves the correction to the user.
    EXPECT_EQ(s.Amount("PITO_Z1", "29"), Zl("3000"));
    EXPECT_TRUE(s.Messages("PITO_Z1", "29").contains(QStringLiteral(
        "Wpłaty dokonane przez małoletniego na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w danym "
        "roku z pracy wykonywanej na podstawie umowy o pracę wykazanych na PIT-37 lub PIT-36.Należy skorygować "
        "kwotę wpłat na IKZE do wysokości dochodów: 2 000,00zł.")))
        << s.Messages("PITO_Z1", "29").join(u'|').toStdString();
    // With the birth year alone changed to 1980 the message must go, which ties it to age. The
    // filter looks for one word, so other messages on the row do not matter.
    s.Type(P, "13", "01-01-1980");
    s.Calculate();
    EXPECT_TRUE(s.Messages("PITO_Z1", "29").filter(QStringLiteral("małoletniego")).isEmpty());
}

} // namespace

namespace {

// The strike-out marks over box 1 follow the identifier typed; a NIP is
// shown without its dashes.
TEST(PitOFormatting, MarksFollowTheIdentifier) {
    ReturnSet s;
    s.Return("PITO_Z1", "PITO_20");
    // Eleven digits make a PESEL in box 1, while box 2 gets a NIP with dashes, so both kinds of
    // identifier are covered in one set.
    s.Type("PITO_Z1", "1", "10230512345");
    s.Type("PITO_Z1", "2", "526-025-02-74");
    s.Calculate();
    s.Manager().CalcAll(nullptr, false, false, nullptr, false, true);
    // For the PESEL the mark is in 201 and its partner 202 stays empty. For the NIP in box 2 the
    // mark is in 204.
    EXPECT_EQ(s.Box("PITO_Z1", "201")->ValueVisible(), QStringLiteral("01"));
    EXPECT_TRUE(s.Box("PITO_Z1", "202")->ValueVisible().isEmpty());
    EXPECT_EQ(s.Box("PITO_Z1", "204")->ValueVisible(), QStringLiteral("01"));
    EXPECT_EQ(s.Box("PITO_Z1", "2")->ValueVisible(), QStringLiteral("5260250274"));
}

// Choosing another method clears the reliefs typed per child.
TEST(PitOChildRelief, ANewMethodClearsTheTypedReliefs) {
    ReturnSet s;
    s.Return("PITO_Z1", "PITO_20");
    wholeYearChild(s, "PITO_Z1", 1, "JAN");
    // 1 000 zł is below the 1 112,04 for one child, so it is taken into the sum as typed.
    s.Type("PITO_Z1", "99", "1000");
    s.Calculate();
    EXPECT_EQ(s.Amount("PITO_Z1", "241"), Zl("1000"));
    s.Type("PITO_Z1", "341", "1");
    // The edited box is named in the call, since the clearing is a reaction to this edit and not a
    // step of the ordinary calculation used above.
    s.CalculateAfterEdit("PITO_Z1", "341");
    EXPECT_TRUE(s.Empty("PITO_Z1", "99"));
}

} // namespace

namespace {

// Spouses filing separately, one child cared for by both all year, each
// listing it in their own PIT/O: the engine gives the year's 1 112,04 zł
// half each when split evenly (code 4), all to the taxpayer otherwise
// (code 2), as the taxpayer's tax takes it.
TEST(PitOChildRelief, SeparateSpousesShareAChildByTheMethod) {
    // An even split gives 1 112,04 / 2 = 556,02 zł to each spouse. Under code 2 the taxpayer takes
    // the whole amount and nothing is left for the spouse.
    const struct {
        const char* kod;
        const char* podatnik;
        const char* malzonek;
    } rows[] = {{"4", "556,02", "556,02"}, {"2", "1112,04", "0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kod);
        ReturnSet s;
        s.Return(P, P);
        s.Return("PIT37_20_M", P);
        s.Link(P, "PIT37_20_M");
        s.Annex("PITO_Z1", "PITO_20", P);
        s.Annex("PITO_M_Z1", "PITO_20", "PIT37_20_M");
        s.Type(P, "6", "01");
        s.Type(P, "37", "50000");
        s.Type("PIT37_20_M", "6", "01");
        s.Type("PIT37_20_M", "37", "30000");
        // The same child is entered in both annexes with equal names and dates, so it has to be
        // recognised as one. Counted twice, it would bring 2 224,08 zł.
        for (const char* a : {"PITO_Z1", "PITO_M_Z1"}) {
            s.Type(a, "341", row.kod);
            // This condition sets the parents' joint income against the limit of 112 000 zł. Here
            // it is 50 000 + 30 000 = 80 000, so the relief for one child is due.
            s.Type(a, "441", "100");
            wholeYearChild(s, a, 1, "JAN");
        }
        s.Calculate();
        // Makes sure that the amounts come from the set's engine; otherwise the checks below could
        // pass without testing it.
        ASSERT_TRUE(pito(s, "PITO_M_Z1")->UzyjObliczeniaUlgiNaDzieci);
        EXPECT_EQ(s.Amount("PITO_Z1", "241"), Zl(row.podatnik));
        EXPECT_EQ(s.Amount("PITO_Z1", "99"), Zl(row.podatnik));
        EXPECT_EQ(s.Amount("PITO_M_Z1", "241"), Zl(row.malzonek));
        // The share is followed into the spouse's return as well, so a right amount in the annex
        // that is not carried over would be noticed.
        EXPECT_EQ(s.Amount("PIT37_20_M", "120"), Zl(row.malzonek));
    }
}

} // namespace

namespace {

// The whole-year switch and the months exclude each other: marking one
// clears the other.
TEST(PitOChildMonths, TheSwitchAndTheMonthsClearEachOther) {
    ReturnSet s;
    s.Return("PITO_Z1", "PITO_20");
    s.Type("PITO_Z1", "92", "JAN");
    s.Type("PITO_Z1", "93", "NOWAK");
    // The second to fourth squares are marked and the whole-year switch is not, so the start is a
    // plain case of single months.
    s.Type("PITO_Z1", "97", "0111");
    s.Calculate();
    s.Type("PITO_Z1", "95", "01");
    // Each edit is calculated with the name of its box. Both boxes are filled at this moment, and
    // that name tells which one came last and therefore stays.
    s.CalculateAfterEdit("PITO_Z1", "95");
    EXPECT_TRUE(s.Empty("PITO_Z1", "97")) << s.Text("PITO_Z1", "97").toStdString();
    s.Type("PITO_Z1", "97", "00001");
    s.CalculateAfterEdit("PITO_Z1", "97");
    // Asks whether the first square of box 95 is marked. The month typed last wins over the
    // switch, just as the switch won over the months before.
    EXPECT_FALSE(s.Calc("PITO_Z1")->Tak(95, {1}));
}

} // namespace
