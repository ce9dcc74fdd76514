/*
 * Fills documents and their boxes, saves them as text lines and compares those lines with the
 * expected ones, so that the spelling, order and presence of each line are pinned down. A saved
 * text has a [PARAM] section for the document's own settings and a [FormulData] section with one
 * line per box. What equals its default is mostly left out, so several tests change a setting and
 * watch a line appear or vanish. The last test also loads the text back, because a line may look
 * right and still change a value when read.
 */
#include "saveddoc.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

TEST(SavedTextWriting, ParamSectionInItsOrder) {
    // The links are set up so that neither order could come about by chance. main2 is attached
    // before main1 and takes MDID1. linkB is attached before linkA but comes second, since a_alias
    // sorts before B_ALIAS when case is ignored; by character code, 'B' (66) would come before 'a'
    // (97).
    SavedDoc d, main1, main2, linkB, linkA;
    d.doc.ID = QStringLiteral("ID-D");
    main1.doc.ID = QStringLiteral("ID-M1");
    main2.doc.ID = QStringLiteral("ID-M2");
    linkB.doc.ID = QStringLiteral("ID-LB");
    linkB.doc.SetAliasSymbol(QStringLiteral("B_ALIAS"));
    linkA.doc.ID = QStringLiteral("ID-LA");
    linkA.doc.SetAliasSymbol(QStringLiteral("a_alias"));
    d.doc.AddMainData(&main2.doc);
    d.doc.AddMainData(&main1.doc);
    d.doc.AddLinkedData(&linkB.doc);
    d.doc.AddLinkedData(&linkA.doc);
    d.doc.SetAliasSymbol(QStringLiteral("ZAPIS_1_M"));
    d.doc.UpperCaseDoc = false;
    d.doc.SetStrikeOutDoc(sof_Ever);
    d.doc.SetStrikeOutTypeDoc(sot_HorzLine);
    d.doc.FontNameDoc = QStringLiteral("Times New Roman");
    d.doc.FontStyleDoc = 3;
    d.doc.FontDocDefault = true;
    d.doc.FontColorDoc = 0xFF0000;
    d.doc.FontColorDocSelect = true;
    d.doc.SetNote(QStringLiteral("pierwsza\r\ndruga"));
    // The whole part counts days and the fraction is the time of day: 42114 is written as
    // 20-04-2015, and 42115.5 as noon of the next day.
    d.doc.SetPrintedDateTime(42114);
    d.doc.SetPrintedDateTimeLast(42115.5);
    d.doc.NoCalc = true;
    d.doc.NoEdit = true;
    d.doc.NoSubfields = true;
    d.doc.Err.Add(QStringLiteral("Ostrzeżenie"), fe_UserTextError2);
    // Lines added by this hook end the parameter section: MOJE=1 comes after NOSUBFIELDS and just
    // before [FormulData].
    d.doc.OnSaveParams = [](TFormulData*, QStringList& s) { s << QStringLiteral("MOJE=1"); };
    const QStringList expected{
        QStringLiteral("[PARAM]"),
        QStringLiteral("ID=ID-D"),
        QStringLiteral("MDID1=ID-M2"), // in the order of attaching
        QStringLiteral("MDID2=ID-M1"),
        QStringLiteral("LDID1=ID-LA"), // by alias
        QStringLiteral("LDID2=ID-LB"),
        QStringLiteral("alias=ZAPIS_1_M"),
        QStringLiteral("SysValues=1"),
        QStringLiteral("EXTSYMBOLS=1"),
        QStringLiteral("UpperCase=0"),
        QStringLiteral("StrikeOut=1"),
        QStringLiteral("StrikeOutType=3"),
        QStringLiteral("FontName=Times New Roman"),
        QStringLiteral("FontStyle=3"),
        QStringLiteral("FontDef=1"),
        QStringLiteral("FontColor=16711680"),
        QStringLiteral("NOTE=pierwsza˙druga"),
        QStringLiteral("print=20-04-2015"),
        QStringLiteral("print2=21-04-2015 12:00:00"),
        QStringLiteral("NOCALC=1"),
        QStringLiteral("NOEDIT=1"),
        QStringLiteral("ERR2=Ostrzeżenie"),
        QStringLiteral("NOSUBFIELDS=1"),
        QStringLiteral("MOJE=1"),
        QStringLiteral("[FormulData]"),
    };
    EXPECT_EQ(d.save(false, true, true), expected);
    // Locals are destroyed in reverse order, so the attached documents would go before d. The
    // links are undone here while all five still exist.
    d.doc.RemoveMainData(&main1.doc);
    d.doc.RemoveMainData(&main2.doc);
    d.doc.RemoveLinkedData(&linkA.doc);
    d.doc.RemoveLinkedData(&linkB.doc);
}

TEST(SavedTextWriting, StrikeOutLinesOnlyWhenTheyDifferFromTheDefaults) {
    SavedDoc d;
    // Saves anew on each call, so every check sees the settings as they are at that moment.
    const auto lines = [&] {
        QStringList out;
        for (const QString& l : d.save())
            if (l.startsWith(u"StrikeOut"))
                out << l;
        return out;
    };
    EXPECT_EQ(lines(), QStringList());
    d.doc.SetStrikeOutDoc(sof_None);
    d.doc.SetStrikeOutTypeDoc(sot_HorzLine);
    // With striking out turned off, only StrikeOut=0 is written; the type, although changed, is
    // left out.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("StrikeOut=0")}));
    d.doc.SetStrikeOutDoc(sof_ByChar);
    // sof_ByChar is the default and gets no line. The type set earlier is still sot_HorzLine and
    // now shows up as 3.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("StrikeOutType=3")}));
}

TEST(SavedTextWriting, BoxAttributesWhereTheyDifferFromTheDefinition) {
    SavedDoc d;
    d.box("5")->SetValue(QStringLiteral("A"));
    TFormulField* amount = d.box("45");
    amount->SetValue(QStringLiteral("10"));
    amount->Hidden = true;
    TFormulField* number = d.box("140");
    number->SetValue(QStringLiteral("3"));
    // SaveAll writes the attributes even where they hold their plain values, hence hi=0, ne=0 and
    // nt=0 for box 140.
    number->SaveAll = true;
    TFormulField* text = d.box("120");
    text->SetValue(QStringLiteral("B"));
    text->SetDataType(dt_Number);
    // Lines follow the numeric order of the symbols, not the order of filling: 120 was set after
    // 140 but comes before it, and 5 comes before 45.
    EXPECT_EQ(d.boxLines(), QStringList({QStringLiteral("5=A"), QStringLiteral("45=10,hi=1"),
                                         QStringLiteral("120=B,dt=3"), QStringLiteral("140=3,dt=3,hi=0,ne=0,nt=0")}));

    // A document that may not be edited marks every editable box.
    d.doc.NoEdit = true;
    EXPECT_EQ(d.boxLines()[0], QStringLiteral("5=A,ne=1"));
    // Without the parameters no attributes at all.
    QStringList plain;
    d.doc.DataSave(plain, false, false, false, false);
    EXPECT_EQ(plain, QStringList({QStringLiteral("[FormulData]"), QStringLiteral("5=A"), QStringLiteral("45=10"),
                                  QStringLiteral("120=B"), QStringLiteral("140=3")}));
}

TEST(SavedTextWriting, DisplayTextFormulaAddendsMarkAndNote) {
    SavedDoc d;
    TFormulField* amount = d.box("45");
    // The value contains a comma, which also separates the attributes, so it is written in quotes.
    // The display text, formula and addends have no comma and stay bare.
    amount->SetValue(QStringLiteral("1 000,00"));
    amount->SetFormula(QStringLiteral("500*2"));
    amount->SetValueVisible(QStringLiteral("tysiąc"));
    amount->NoCalc = true;
    amount->Note = QStringLiteral("a\r\nb");
    amount->SetAddendsString(QStringLiteral("500+500"));
    EXPECT_EQ(d.boxLines(), QStringList({QStringLiteral(
                                "45=\"1 000,00\",vv=tysiąc,f=500*2,as=500+500,nc=1,no=a˙b")}));
    // A formula equal to the value is not written.
    TFormulField* text = d.box("5");
    text->SetValue(QStringLiteral("X"));
    text->SetFormula(QStringLiteral("X"));
    // Box 5 sorts before 45, so its line is now the first one.
    EXPECT_EQ(d.boxLines()[0], QStringLiteral("5=X"));
}

TEST(SavedTextWriting, EmptyBoxesOnlyWithNullAndNamedBoxesOnly) {
    SavedDoc d;
    d.box("45")->SetValue(QStringLiteral("10"));
    // Only a formula keeps a box in the text too.
    d.box("140")->SetFormula(QStringLiteral("1+1"));
    EXPECT_EQ(d.boxLines(), QStringList({QStringLiteral("45=10"), QStringLiteral("140=,f=1+1")}));
    const QStringList all = d.boxLines(true);
    EXPECT_EQ(all.size(), 8); // 5, 45, 61, 120, 130, 140, 150, 160: the check boxes are left out, their bits box is in
    EXPECT_TRUE(all.contains(QStringLiteral("5=")));
    EXPECT_TRUE(all.contains(QStringLiteral("61=")));
    EXPECT_FALSE(all.contains(QStringLiteral("61/1=")));

    QStringList named;
    // Names are matched without regard to case, and the lines keep the document's order and
    // spelling: 45 comes first although it was asked for second, and nazwisko comes out as
    // NAZWISKO. An empty box that is named gets its line too.
    d.doc.DataSave(named, QStringList({QStringLiteral("nazwisko"), QStringLiteral("45")}), false, true, false, true);
    EXPECT_EQ(named, QStringList({QStringLiteral("[FormulData]"), QStringLiteral("45=10"), QStringLiteral("NAZWISKO=")}));
}

TEST(SavedTextWriting, AnswersFalseAndAddsNoEndMark) {
    SavedDoc d;
    // The list already holds a line, which must stay in front: saving appends to the list and does
    // not clear it.
    QStringList s{QStringLiteral("[FileInfo]")};
    EXPECT_FALSE(d.doc.DataSave(s, true, false, false, true));
    EXPECT_EQ(s.front(), QStringLiteral("[FileInfo]"));
    EXPECT_FALSE(s.contains(QStringLiteral("[ENDDATA]")));
}

} // namespace

namespace {

// An empty amount reads 0.00 in system form; written so, it would come back as zero.
TEST(SavedTextWriting, EmptyAmountInSystemFormStaysEmpty) {
    SavedDoc d;
    const QStringList lines = d.boxLines(true, true);
    EXPECT_TRUE(lines.contains(QStringLiteral("45=")));
    EXPECT_TRUE(lines.contains(QStringLiteral("160=")));
    SavedDoc back;
    // The text is read into a fresh document, so an empty result can't be left over from the one
    // that was saved.
    back.load(d.save(true, true));
    EXPECT_EQ(back.box("45")->ValueText(), QString());
    EXPECT_EQ(back.box("160")->ValueText(), QString());
}

} // namespace
