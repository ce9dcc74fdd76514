/*
 * Checks reading and writing of a form document's saved text. All tests but the last build a
 * SavedDoc, a form with a fixed clock and its own defaults, pass lines to DataLoad and look at the
 * boxes, settings and error list. Where the writer is tested too, save() gives the text, which is
 * compared or read into a second SavedDoc. DataLoad returns the number of lines it used, which
 * lets a caller go on with the next document in the same text. The last test covers SplitItems,
 * the splitting of one line into items.
 */
#include "boxtestdoc.h"

#include "formmodel/defaultparams.h"
#include "formmodel/savedtext.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv;

namespace {

QString fixture(const char* name) { return QStringLiteral(FIXTURE_DIR "/") + QString::fromUtf8(name); }

QStringList fixtureLines(const char* name) {
    QFile f(fixture(name));
    // A file that cannot be opened gives an empty list, which the caller's check of the line count
    // then reports.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // A text that ends with a line break leaves one empty item after the split. It is dropped so
    // that the count is the number of real lines and the list can be compared with save().
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Only a message equal to the whole text counts; a part of one does not match.
bool errorsContain(const TErrorList& list, const QString& text) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.ErrorText(i) == text)
            return true;
    return false;
}

struct SavedDoc {
    // The clock and the defaults are declared before doc because doc is given their addresses:
    // members are destroyed in reverse order, so both outlive it.
    FixedClock clock{QDate(2015, 6, 15)};
    TDefFields defaults;
    TFormulData doc;
    SavedDoc() {
        doc.SetClock(&clock);
        doc.SetDefFields(&defaults);
        doc.DefThSeparator = u' ';
        // The second part of the definition keeps the bits box of group 61
        // ahead of box 120 in the field list, as in the example text.
        doc.AddFromFile(fixture("saved_form.dig"), 1);
        doc.AddFromFile(fixture("saved_form_more.dig"), 1);
    }
    // Most callers use the result at once without a null check, so the box has to exist by then,
    // from the definition or from a load.
    TFormulField* box(const char* symbol, const char* sub = "") {
        return doc.FieldList.FieldBySymbol(QString::fromUtf8(symbol), QString::fromUtf8(sub), true);
    }
    QStringList save(bool withNull = false, bool sysValues = false, bool extSymbols = false, bool params = true) {
        QStringList s;
        doc.DataSave(s, withNull, sysValues, extSymbols, params);
        return s;
    }
};

TEST(SavedText, ExampleTextRoundTripsByteForByte) {
    const QStringList example = fixtureLines("saved_example.txt");
    ASSERT_EQ(example.size(), 14);
    SavedDoc d;
    EXPECT_EQ(d.doc.DataLoad(&example, false, false, false), 14);
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("ABC"));
    // Raw currency counts ten-thousandths: the formula 1000+234,56 gives 1234,56, which is
    // 12345600 raw.
    EXPECT_EQ(d.box("45")->AsCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(d.box("45")->Formula(), QStringLiteral("1000+234,56"));
    EXPECT_TRUE(d.box("61", "1")->GetAsBoolean());
    EXPECT_FALSE(d.box("61", "2")->GetAsBoolean());
    EXPECT_TRUE(d.box("61", "3")->GetAsBoolean());
    // The box holds a real CR LF although its value takes up a single line of the saved text.
    EXPECT_EQ(d.box("120")->ValueText(), QStringLiteral("UL. PRZYKŁADOWA 1\r\n00-001 MIASTO"));
    TFormulField* r1 = d.box("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->DataType(), dt_Currency);
    EXPECT_TRUE(r1->Hidden && r1->NoEditOwn() && r1->NoTab);
    EXPECT_EQ(d.doc.ID, QStringLiteral("4194304-42114.5634722222-0"));
    EXPECT_TRUE(d.doc.Printed());
    // Loading sets many boxes, yet the document must not count as changed by the user afterwards.
    EXPECT_FALSE(d.doc.Changed());
    // Compares the order of lines too, so it depends on the field order produced by reading the
    // two definition files one after the other.
    EXPECT_EQ(d.save(), example);
}

TEST(SavedText, ReadingWithoutAddClearsOtherBoxesAndWithAddKeepsThem) {
    const QStringList text{QStringLiteral("[FormulData]"), QStringLiteral("5=ABC")};
    for (bool add : {false, true}) {
        SavedDoc d;
        // Box 120 does not occur in the text. Without add it is emptied by the load, with add its
        // X stays.
        d.box("120")->SetValue(QStringLiteral("X"));
        d.doc.DataLoad(&text, false, false, add);
        EXPECT_EQ(d.box("120")->ValueText(), add ? QStringLiteral("X") : QString()) << add;
        EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("ABC"));
    }
    SavedDoc d;
    d.box("45")->SetValue(QStringLiteral("5"));
    // There is no [FormulData] heading here: lines before the first heading are read as box lines.
    // An empty value is still a value, so it empties box 45 even with add.
    const QStringList clear{QStringLiteral("45=")};
    d.doc.DataLoad(&clear, false, false, true);
    EXPECT_EQ(d.box("45")->ValueText(), QString());
}

TEST(SavedText, TwoDocumentsInOneTextAndIdCollisionsRemapped) {
    SavedDoc first, second, open;
    TFormulDataList list;
    open.doc.SetID(QStringLiteral("A-1"));
    list.Add(&open.doc);
    // The second document has to be in the list before it is loaded, since the list is what links
    // it to the open document that already has the ID A-1. The first document stays outside.
    list.Add(&second.doc);
    const QStringList text{
        QStringLiteral("[BEGINDATA]"), QStringLiteral("[PARAM]"),      QStringLiteral("ID=B-1"),
        QStringLiteral("NOCALC=1"),    QStringLiteral("[FormulData]"), QStringLiteral("5=JEDEN"),
        QStringLiteral("[ENDDATA]"),   QStringLiteral("[BEGINDATA]"),  QStringLiteral("[PARAM]"),
        QStringLiteral("ID=A-1"),      QStringLiteral("MDID1=A-1"),    QStringLiteral("mdid2=C-1"),
        QStringLiteral("[FormulData]"), QStringLiteral("5=DWA"),       QStringLiteral("[ENDDATA]"),
    };
    const int next = first.doc.DataLoad(&text, false, false, false);
    // Reading stops after the first [ENDDATA], the seventh line, so the remaining text begins with
    // the next [BEGINDATA].
    EXPECT_EQ(next, 7);
    EXPECT_EQ(first.box("5")->ValueText(), QStringLiteral("JEDEN"));
    EXPECT_EQ(first.doc.Err.Count(), 0) << "no NoCalc note for a framed document";
    const QStringList rest = text.mid(next);
    EXPECT_EQ(second.doc.DataLoad(&rest, false, false, false), 8);
    EXPECT_EQ(second.box("5")->ValueText(), QStringLiteral("DWA"));
    // The text asks for A-1, which is taken, so the document gets another ID, and the list must
    // find it under that one.
    EXPECT_NE(second.doc.ID, QStringLiteral("A-1"));
    EXPECT_EQ(list.DataByID(second.doc.ID), &second.doc);
    // The MDID1 entry named the document's own old ID and follows it to the new one; C-1 is not
    // affected. The key mdid2 in small letters is read as well.
    EXPECT_EQ(second.doc.MainDataIDs, (QStringList{second.doc.ID, QStringLiteral("C-1")}));
}

TEST(SavedText, ValuesWithCommasBlanksAndQuotesSurvive) {
    SavedDoc d;
    const QString tricky = QStringLiteral(" a,b \"c\"");
    d.box("5")->SetValue(tricky);
    d.box("120")->SetValue(QStringLiteral("x"));
    d.box("120")->Note = QStringLiteral("uwaga, ważna");
    const QStringList saved = d.save();
    // A value with commas, blanks or quotes is put in quotes and its inner quotes are doubled. The
    // three quotes at the end are the doubled one after c and the closing one.
    EXPECT_TRUE(saved.contains(QStringLiteral("5=\" a,b \"\"c\"\"\"")));
    SavedDoc back;
    back.doc.DataLoad(&saved, false, false, false);
    EXPECT_EQ(back.box("5")->ValueText(), tricky);
    EXPECT_EQ(back.box("120")->Note, QStringLiteral("uwaga, ważna"));
}

TEST(SavedText, SystemValuesReadWithTheBoxSeparators) {
    SavedDoc d;
    // SysValues=1 switches the number format for the box lines after it: a decimal point instead
    // of the comma used in the example text, and dates as day numbers, here 4.2139E+0004 = 42139
    // with a leading blank.
    const QStringList text{QStringLiteral("[PARAM]"), QStringLiteral("SysValues=1"), QStringLiteral("[FormulData]"),
                           QStringLiteral("45=1234.56"), QStringLiteral("8= 4.2139000000000E+0004")};
    d.doc.DataLoad(&text, false, false, false);
    EXPECT_EQ(d.box("45")->AsCurrency(), Currency::fromRaw(12345600));
    EXPECT_EQ(d.box("8")->AsDate(), 42139.0);
    SavedDoc back;
    // The second argument asks for system values. The reader is not told about it in the call, so
    // the saved text itself has to carry the setting.
    const QStringList saved = d.save(false, true);
    back.doc.DataLoad(&saved, false, false, false);
    EXPECT_EQ(back.box("8")->AsDate(), 42139.0);
    EXPECT_EQ(back.box("45")->AsCurrency(), Currency::fromRaw(12345600));
}

TEST(SavedText, UnknownBoxGivesOneErrorPerNameWhenUndefinedBoxesAreRefused) {
    SavedDoc d;
    d.doc.AcceptUndefinedField = false;
    const QStringList text{QStringLiteral("X1=5"), QStringLiteral("x1=6"), QStringLiteral("X2=7")};
    d.doc.DataLoad(&text, false, false, false);
    // X1 and x1 are one name without regard to case, so three lines give two errors, and the first
    // keeps the spelling met first.
    ASSERT_EQ(d.doc.Err.Count(), 2);
    EXPECT_EQ(d.doc.Err.ErrorText(0), QStringLiteral("W dokumencie nie odnaleziono pola: \"X1\"!"));
    EXPECT_EQ(d.doc.Err.Error(0), de_FieldNotFound);
}

TEST(SavedText, OutOfRangeOrdinalsArePassedOverWithAMessage) {
    SavedDoc d;
    const QStringList text{QStringLiteral("[PARAM]"), QStringLiteral("StrikeOut=200"),
                           QStringLiteral("StrikeOutType=-1"), QStringLiteral("FontStyle=x"),
                           QStringLiteral("print=31-13-2015"), QStringLiteral("[FormulData]"),
                           QStringLiteral("R9=5,dt=99")};
    d.doc.DataLoad(&text, false, false, false);
    EXPECT_EQ(d.doc.StrikeOutDoc(), sof_ByChar);
    EXPECT_EQ(d.doc.StrikeOutTypeDoc(), sot_Cross);
    EXPECT_EQ(d.box("R9")->DataType(), dt_Text);
    EXPECT_EQ(d.box("R9")->ValueText(), QStringLiteral("5"));
    // One message for each bad value: StrikeOut, StrikeOutType, FontStyle, the print date with
    // month 13, and dt=99. The last does not cost the box its value: R9 still gets 5, as a text
    // box.
    EXPECT_EQ(d.doc.Err.Count(), 5);
    EXPECT_TRUE(errorsContain(d.doc.Err, QStringLiteral("W odczytanych danych jest błędna data wydruku.")));
}

TEST(SavedText, MessagesOfANotEditableDocumentKeepTheirLineBreaks) {
    SavedDoc d;
    d.doc.NoEdit = true;
    d.doc.Err.Add(QStringLiteral("Pierwsza\r\nDruga"), fe_UserTextError2);
    d.doc.Err.Add(QStringLiteral("Inna"), de_FieldNotFound);
    const QStringList saved = d.save();
    // Each message has to fit on one line, so its CR LF is written as the character U+02D9 and
    // turned back on reading.
    EXPECT_TRUE(saved.contains(QStringLiteral("ERR2=Pierwsza\u02d9Druga")));
    SavedDoc back;
    back.doc.DataLoad(&saved, false, false, false);
    // Only the user message comes back; the de_FieldNotFound one is not restored from the text.
    ASSERT_EQ(back.doc.Err.Count(), 1);
    EXPECT_EQ(back.doc.Err.ErrorText(0), QStringLiteral("Pierwsza\r\nDruga"));
    EXPECT_EQ(back.doc.Err.Error(0), fe_UserTextError2);
}

TEST(SavedText, NoCalcAndNoSubfieldsAreNotedAtTheEndOfAText) {
    SavedDoc d;
    const QStringList text{QStringLiteral("[PARAM]"), QStringLiteral("NOCALC=1"), QStringLiteral("NOSUBFIELDS=1"),
                           QStringLiteral("[FormulData]")};
    // This text has no frame, so the reader runs to its end, uses all four lines and adds both
    // notes. The framed text with NOCALC=1 in the two-document test adds none.
    EXPECT_EQ(d.doc.DataLoad(&text, false, false, false), 4);
    EXPECT_TRUE(errorsContain(d.doc.Err, QStringLiteral("Formularz ma wyłączone przeliczanie i kontrolę błędów.")));
    EXPECT_TRUE(errorsContain(d.doc.Err, QStringLiteral("Formularz ma wyłączone \"podpola\".")));
}

TEST(SavedText, ItemsSplitLikeTheCommaText) {
    // Empty items count, so ",dt=1" has an empty first item and "a," an empty last one. Blanks
    // around a comma go unless they are quoted, a doubled quote stands for one, and a quote that
    // is never closed takes the rest of the text.
    const struct {
        const char* in;
        QStringList out;
    } cases[] = {
        {"a,b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"\"x, y\",f=1", {QStringLiteral("x, y"), QStringLiteral("f=1")}},
        {",dt=1", {QString(), QStringLiteral("dt=1")}},
        {"a , b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"\"q\"\"q\"", {QStringLiteral("q\"q")}},
        {"\"open", {QStringLiteral("open")}},
        {"a,", {QStringLiteral("a"), QString()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitItems(QString::fromUtf8(c.in)), c.out) << c.in;
}

} // namespace
