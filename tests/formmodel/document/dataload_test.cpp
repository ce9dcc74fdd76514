/*
 * Checks how a document is written to and read back from its saved text: "[PARAM]" lines for the
 * document's settings and "[FormulData]" lines for its boxes. Most tests build a SavedDoc, load a
 * few lines and compare box values, settings and the error list, whose entries errorLines turns
 * into "code:text" strings. The load returns the number of lines it used, which lets several
 * documents share one batch text. Its optional flags add to the present values, clear box
 * attributes and keep the present font settings. The tables at the end try the limits of numeric
 * settings and box types.
 */
#include "saveddoc.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The example document: a printed return with a text box, an amount with a
// formula, a group of check boxes, a two-line text and a box made on load.
QStringList exampleLines() {
    // The text ends with a line break, so the split leaves an empty item at the end. It is dropped
    // to leave the 14 saved lines that the load should count.
    QStringList lines = QString::fromUtf8(readFixtureBytes("saved_example.txt")).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(SavedText, ExampleRoundTripsByteForByte) {
    const QByteArray bytes = readFixtureBytes("saved_example.txt");
    ASSERT_FALSE(bytes.isEmpty());
    SavedDoc d;
    const QStringList lines = exampleLines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(d.load(lines), 14);
    EXPECT_EQ(d.doc.Err.Count(), 0);
    const QStringList saved = d.save();
    EXPECT_EQ(saved, lines);
    // The join puts breaks only between lines, so the last one is added by hand before comparing
    // with the bytes of the fixture. Comparing bytes also covers the encoding and the kind of line
    // break, which the list comparison above cannot show.
    EXPECT_EQ((saved.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), bytes);
}

TEST(SavedText, ExampleRestoresEveryBoxAndSetting) {
    SavedDoc d;
    d.load(exampleLines());
    EXPECT_EQ(d.doc.ID, QStringLiteral("4194304-42114.5634722222-0"));
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("ABC"));
    TFormulField* amount = d.box("45");
    // The amount is compared in grosze: 1000 + 234,56 is 1234,56, or 123456 grosze, so the value
    // and the formula of the line agree.
    EXPECT_EQ(amount->AsCurrency(), Currency::fromGrosz(123456));
    EXPECT_EQ(amount->Formula(), QStringLiteral("1000+234,56"));
    EXPECT_TRUE(d.box("61", "1")->GetAsBoolean());
    EXPECT_FALSE(d.box("61", "2")->GetAsBoolean());
    EXPECT_TRUE(d.box("61", "3")->GetAsBoolean());
    EXPECT_EQ(d.box("120")->ValueText(), QStringLiteral("UL. PRZYKŁADOWA 1\r\n00-001 MIASTO"));
    TFormulField* made = d.box("R1");
    ASSERT_NE(made, nullptr);
    // No definition element stands behind this box: the load made it, so its type and its hidden,
    // locked and no-tab state had to come from somewhere other than the definition.
    EXPECT_EQ(made->Source(), nullptr);
    EXPECT_EQ(made->DataType(), dt_Currency);
    EXPECT_EQ(made->AsCurrency(), Currency::fromZl(2500));
    EXPECT_TRUE(made->Hidden);
    EXPECT_TRUE(made->NoEditOwn());
    EXPECT_TRUE(made->NoTab);
    // 20 April 2015 is day 42114.
    EXPECT_DOUBLE_EQ(d.doc.PrintedDateTime(), 42114 + (14 * 3600 + 35 * 60 + 10) / 86400.0);
    // Day 42115 is the next day, 21 April 2015, and the fraction is 09:02:44, which is 32564 of
    // the day's 86400 seconds. The first and the last printing are kept apart.
    EXPECT_DOUBLE_EQ(d.doc.PrintedDateTimeLast(), 42115 + (9 * 3600 + 2 * 60 + 44) / 86400.0);
    EXPECT_TRUE(d.doc.UpperCaseDoc);
    EXPECT_EQ(d.doc.FontNameDoc, QStringLiteral("Arial"));
    EXPECT_FALSE(d.doc.FontDocDefault);
    EXPECT_EQ(d.doc.StrikeOutDoc(), sof_ByChar);
    EXPECT_FALSE(d.doc.Changed());
}

// The first load runs without the adding flag, so box 140 is emptied although the text gives it no
// value. With the flag set to true, only the boxes named by the text are touched.
TEST(SavedText, LoadClearsOtherBoxesUnlessAdding) {
    SavedDoc d;
    d.box("140")->SetValue(QStringLiteral("7"));
    d.load(exampleLines());
    EXPECT_EQ(d.box("140")->ValueText(), QString());

    SavedDoc kept;
    kept.box("140")->SetValue(QStringLiteral("7"));
    kept.load(exampleLines(), true);
    EXPECT_EQ(kept.box("140")->ValueText(), QStringLiteral("7"));
    EXPECT_EQ(kept.box("5")->ValueText(), QStringLiteral("ABC"));

    // A line with nothing after "=" clears its box; a missing line leaves it alone.
    kept.load("45=", true);
    EXPECT_EQ(kept.box("45")->ValueText(), QString());
    EXPECT_EQ(kept.box("45")->Formula(), QString());
    EXPECT_EQ(kept.box("5")->ValueText(), QStringLiteral("ABC"));
}

// Many boxes are set by one load, but listeners hear of it once, at no cost to the state
// afterwards: neither the document nor the box counts as changed, and change notices are switched
// on again.
TEST(SavedText, LoadAnnouncesOneChangeAndLeavesTheMarkClear) {
    SavedDoc d;
    int changes = 0;
    TDataLink link;
    link.OnDataChange = [&](TDataLink*) { ++changes; };
    d.doc.AddDataLink(&link);
    d.load(exampleLines());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(d.doc.Changed());
    EXPECT_FALSE(d.box("5")->Changed);
    EXPECT_FALSE(d.doc.IsDisableChange());
    // The link is a local declared after the document and so is destroyed before it; it has to be
    // taken off while both exist.
    d.doc.RemoveDataLink(&link);
}

// A null list, a document without boxes and an empty list each give 0 lines used. The early way
// out must also leave change notices enabled, or later edits of that document would go
// unannounced.
TEST(SavedText, AnswersZeroWithoutTextOrBoxes) {
    SavedDoc d;
    EXPECT_EQ(d.doc.DataLoad(nullptr, false, false, false), 0);
    TFormulData empty;
    const QStringList lines = textLines("5=ABC");
    EXPECT_EQ(empty.DataLoad(&lines, false, false, false), 0);
    EXPECT_FALSE(empty.IsDisableChange());
    EXPECT_EQ(d.load(QStringList()), 0);
}

// Lines before the first header count as box lines. The blank line, the one without "=" and the
// one with an empty name are skipped without a message. "140=9" belongs to a foreign section, so
// box 140 stays empty, and "[FORMULDATA]" in capitals resumes the reading.
TEST(SavedText, ReadsBoxLinesBeforeAnyHeaderAndPassesOtherSectionsOver) {
    SavedDoc d;
    d.load("5=ABC\n\nno name here\n=x\n[FileInfo]\n140=9\n[FORMULDATA]\n120=B");
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("ABC"));
    EXPECT_EQ(d.box("140")->ValueText(), QString());
    EXPECT_EQ(d.box("120")->ValueText(), QStringLiteral("B"));
    EXPECT_EQ(d.doc.Err.Count(), 0);
}

TEST(SavedText, TwoDocumentsInOneBatchText) {
    SavedDoc first, second;
    first.box("5")->SetValue(QStringLiteral("PIERWSZY"));
    // Each document gets a different setting and a different text, so anything leaking from one
    // half of the batch into the other would show.
    first.doc.NoCalc = true;
    second.box("5")->SetValue(QStringLiteral("DRUGI"));
    second.doc.NoSubfields = true;
    QStringList batch;
    for (SavedDoc* d : {&first, &second}) {
        batch << QStringLiteral("[BEGINDATA]");
        d->doc.DataSave(batch, false, false, false, true);
        batch << QStringLiteral("[ENDDATA]");
    }
    // The count includes the "[ENDDATA]" line itself: if that line has index 9, the first load
    // must return 10. The next document then starts exactly at the line with that index.
    const int firstLength = int(batch.indexOf(QStringLiteral("[ENDDATA]"))) + 1;

    SavedDoc a, b;
    EXPECT_EQ(a.load(batch), firstLength);
    const QStringList rest = batch.mid(firstLength);
    EXPECT_EQ(b.load(rest), rest.size());
    EXPECT_EQ(a.doc.ID, first.doc.ID);
    EXPECT_EQ(a.box("5")->ValueText(), QStringLiteral("PIERWSZY"));
    EXPECT_TRUE(a.doc.NoCalc);
    EXPECT_EQ(b.doc.ID, second.doc.ID);
    EXPECT_EQ(b.box("5")->ValueText(), QStringLiteral("DRUGI"));
    EXPECT_TRUE(b.doc.NoSubfields);
    // Ended by "[ENDDATA]": no end-of-text messages.
    EXPECT_EQ(a.doc.Err.Count(), 0);
    EXPECT_EQ(b.doc.Err.Count(), 0);
}

// Both messages carry code 9 and are added once the text ends, after the settings are known. With
// NOEDIT=1 as well, neither is given, though the document and its boxes are locked.
TEST(SavedText, EndOfTextReportsSwitchedOffCalculationAndSubfields) {
    SavedDoc d;
    d.load("[PARAM]\nNOCALC=1\nNOSUBFIELDS=1\n[FormulData]\n5=A");
    EXPECT_EQ(errorLines(d.doc.Err),
              QStringList({QStringLiteral("9:Formularz ma wyłączone przeliczanie i kontrolę błędów."),
                           QStringLiteral("9:Formularz ma wyłączone \"podpola\".")}));
    SavedDoc locked;
    locked.load("[PARAM]\nNOCALC=1\nNOSUBFIELDS=1\nNOEDIT=1\n[FormulData]\n5=A");
    EXPECT_EQ(locked.doc.Err.Count(), 0);
    EXPECT_TRUE(locked.doc.NoEdit);
    EXPECT_TRUE(locked.box("5")->NoEdit());
}

// Open documents of one window.
void openTogether(TFormulDataList& list, std::initializer_list<TFormulData*> docs) {
    // The list entry and the document's own pointer to the list are both set. A document without
    // such a list, like the one named alone below, takes a saved ID as it stands.
    for (TFormulData* d : docs) {
        list.append(d);
        d->FormulDataList = &list;
    }
}

// "doc-a" and "DOC-A" count as the same ID, so the loaded document gets a new one. Its references
// to the old ID, in either case, are rewritten to the new one, while DOC-B, which names some other
// document, is left as it is.
TEST(SavedText, SavedIdOfAnotherOpenDocumentIsReplacedAndItsReferencesFollow) {
    TFormulDataList open;
    SavedDoc other, d;
    other.doc.ID = QStringLiteral("DOC-A");
    openTogether(open, {&other.doc, &d.doc});
    const QString before = d.doc.ID;
    d.load("[PARAM]\nID=doc-a\nMDID1=DOC-A\nMDID2=DOC-B\nLDID1=doc-a\n[FormulData]\n5=A");
    // Compared without regard to case, since keeping "doc-a" would be just as much a collision.
    // The next check rules out falling back to the ID held before the load.
    EXPECT_NE(d.doc.ID.compare(QStringLiteral("DOC-A"), Qt::CaseInsensitive), 0);
    EXPECT_NE(d.doc.ID, before);
    EXPECT_FALSE(d.doc.ID.isEmpty());
    EXPECT_EQ(d.doc.MainDataIDs, QStringList({d.doc.ID, QStringLiteral("DOC-B")}));
    EXPECT_EQ(d.doc.LinkedDataIDs, QStringList({d.doc.ID}));
    EXPECT_EQ(other.doc.ID, QStringLiteral("DOC-A"));
}

TEST(SavedText, SavedIdIsTakenWhenNoOtherOpenDocumentHasIt) {
    TFormulDataList open;
    SavedDoc other, d;
    other.doc.ID = QStringLiteral("DOC-A");
    openTogether(open, {&other.doc, &d.doc});
    d.load("[PARAM]\nID=DOC-C\nMDID1=DOC-A\n[FormulData]\n5=A");
    EXPECT_EQ(d.doc.ID, QStringLiteral("DOC-C"));
    // DOC-A is an open document, yet the reference to it stays: references are rewritten only when
    // they name an ID that had to be replaced.
    EXPECT_EQ(d.doc.MainDataIDs, QStringList({QStringLiteral("DOC-A")}));

    // Reading its own ID again is no collision; nor is a document outside a list.
    d.load("[PARAM]\nID=DOC-C\n[FormulData]\n5=A");
    EXPECT_EQ(d.doc.ID, QStringLiteral("DOC-C"));
    SavedDoc alone;
    alone.load("[PARAM]\nID=DOC-A\n[FormulData]\n5=A");
    EXPECT_EQ(alone.doc.ID, QStringLiteral("DOC-A"));
}

TEST(SavedText, UnknownBoxesAreMadeOrReportedOncePerName) {
    SavedDoc d;
    // With making of boxes switched off, the load must leave the number of boxes as it was. "zz"
    // is the same name as "ZZ", so three unknown lines give two messages, and the known box after
    // them is still read.
    d.doc.AcceptUndefinedField = false;
    const int boxes = d.doc.FieldList.Count();
    d.load("ZZ=1\nzz=2\nYY=3\n5=A");
    EXPECT_EQ(d.doc.FieldList.Count(), boxes);
    EXPECT_EQ(errorLines(d.doc.Err),
              QStringList({QStringLiteral("11:W dokumencie nie odnaleziono pola: \"ZZ\"!"),
                           QStringLiteral("11:W dokumencie nie odnaleziono pola: \"YY\"!")}));
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("A"));

    SavedDoc accepting;
    // The part after the slash is the second half of the box name, and dt=3 makes the box a
    // dt_Number. Lower-case "zz" is found as "ZZ".
    accepting.load("zz/3=1,dt=3\n5=A");
    TFormulField* made = accepting.box("ZZ", "3");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DataType(), dt_Number);
    EXPECT_EQ(made->AsNumber(), 1);
    EXPECT_FALSE(made->Hidden);
    EXPECT_EQ(accepting.doc.Err.Count(), 0);
}

TEST(SavedText, BoxMadeOnLoadTakesItsTypeFromDefaultsBeforeTheText) {
    SavedDoc d;
    // The defaults say dt_Number and hidden, while the line for R2 says dt=1; the defaults win.
    // For box 45 the text says dt=0, which is dt_Text for a box made on load, but the definition's
    // currency type stays.
    d.defaults.Add(QStringLiteral("ZAPIS_1"), QStringLiteral("R2"), QString(),
                   {{QStringLiteral("DATATYPE"), int(dt_Number)}, {QStringLiteral("HIDE"), true}});
    d.load("R2=5,dt=1\n45=3,dt=0");
    TFormulField* made = d.box("R2");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DataType(), dt_Number);
    EXPECT_TRUE(made->Hidden);
    // Boxes of the definition never take their type from the text.
    EXPECT_EQ(d.box("45")->DataType(), dt_Currency);
}

TEST(SavedText, ValuesInSystemForm) {
    SavedDoc d;
    // In system form the decimal sign is a point and a date is its day number: 4.2114E+0004 is
    // 42114, which is 20-04-2015. What the user sees still uses the comma and the blank between
    // thousands.
    d.load("[PARAM]\nSysValues=1\n[FormulData]\n45=1234.56\n130=\" 4.21140000000000E+0004\"\n160=12.5");
    EXPECT_EQ(d.box("45")->AsCurrency(), Currency::fromGrosz(123456));
    EXPECT_EQ(d.box("45")->ValueText(), QStringLiteral("1 234,56"));
    EXPECT_EQ(d.box("130")->AsDate(), 42114);
    EXPECT_EQ(d.box("130")->ValueText(), QStringLiteral("20-04-2015"));
    EXPECT_EQ(d.box("160")->ValueText(), QStringLiteral("12,5"));

    const QStringList lines = d.boxLines(false, true);
    // Writing in the same form must give back exactly the lines that were read, with the
    // exponent's four digits and the blank inside the quotes.
    EXPECT_EQ(lines, QStringList({QStringLiteral("45=1234.56"), QStringLiteral("130=\" 4.21140000000000E+0004\""),
                                  QStringLiteral("160=12.5")}));
    EXPECT_TRUE(d.save(false, true).contains(QStringLiteral("SysValues=1")));
}

// A typed amount written by hand or by another program into a data or
// batch file is shown as the box shows one typed on screen.
TEST(SavedText, AmountsReadAsWrittenAreShownInTheBoxFormat) {
    // One line to load, the box to look at, the text it should show and whether it should be
    // marked as wrong.
    struct Case {
        const char* line;
        const char* box;
        const char* shown;
        bool error;
    };
    // Amounts with a comma are in quotes because a bare comma ends the value and starts the
    // attributes. Missing decimals are filled in, as in "-1200,5" shown as "-1 200,50", and an
    // amount already grouped does not get a second blank.
    const Case cases[] = {
        {"45=\"65432,10\"", "45", "65 432,10", false},
        {"45=65432", "45", "65 432,00", false},
        {"45=\"65 432,10\"", "45", "65 432,10", false},
        {"45=\"-1200,5\"", "45", "-1 200,50", false},
        {"45=12a", "45", "12a", true}, // no amount: kept as written, marked
        {"160=\"12,5\"", "160", "12,5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SavedDoc d;
        d.load(c.line);
        TFormulField* f = d.box(c.box);
        EXPECT_EQ(f->ValueVisible(), QString::fromUtf8(c.shown));
        EXPECT_EQ(f->Error() != fe_none, c.error);
    }
    SavedDoc d;
    // The formula contains a comma too, so the whole attribute is quoted together with its "f=".
    // Rewriting the amount into the box format must neither drop the formula nor mark the document
    // as changed.
    d.load("45=\"65432,10\",\"f=65000+432,10\"");
    EXPECT_EQ(d.box("45")->Formula(), QStringLiteral("65000+432,10"));
    EXPECT_FALSE(d.doc.Changed());
}

TEST(SavedText, ExternalSymbolsNameTheBoxes) {
    SavedDoc d;
    d.box("150")->SetValue(QStringLiteral("KOWALSKI"));
    d.box("61", "2")->SetAsBoolean(true);
    // The third flag asks for external symbols. Box 150 is then saved under NAZWISKO, while the
    // group 61 keeps its number and goes into one line of digits.
    const QStringList saved = d.save(false, false, true);
    EXPECT_TRUE(saved.contains(QStringLiteral("EXTSYMBOLS=1")));
    EXPECT_TRUE(saved.contains(QStringLiteral("NAZWISKO=KOWALSKI")));
    EXPECT_TRUE(saved.contains(QStringLiteral("61=001")));

    SavedDoc back;
    // No flag is passed here: the EXTSYMBOLS=1 line in the text is what tells the reader how the
    // boxes are named.
    back.load(saved);
    EXPECT_EQ(back.box("150")->ValueText(), QStringLiteral("KOWALSKI"));
    EXPECT_TRUE(back.box("61", "2")->GetAsBoolean());
    EXPECT_EQ(back.doc.Err.Count(), 0);
}

// Addends 1000 and 234,56 give 1234,56 and put a lock on the box, so the later SetValue of 5 has
// no effect. The load itself has to get past such a lock, or a saved value could not be restored
// over it.
TEST(SavedText, AddendsLockTheValueThatTheLineRestores) {
    SavedDoc d;
    d.load("45=\"1 234,56\",\"as=1000+234,56\"");
    TFormulField* amount = d.box("45");
    EXPECT_EQ(amount->AsCurrency(), Currency::fromGrosz(123456));
    EXPECT_EQ(amount->AddendsString(), QStringLiteral("1000+234,56"));
    EXPECT_EQ(amount->DynamicLockValue, 1);
    amount->SetValue(QStringLiteral("5"));
    EXPECT_EQ(amount->AsCurrency(), Currency::fromGrosz(123456));

    // Read again over the lock, the lock stays one.
    d.load("45=\"2 000,00\",as=2000", true);
    // The lock is a number, so the repeated load has to replace it; adding to it would leave 2.
    EXPECT_EQ(amount->AsCurrency(), Currency::fromZl(2000));
    EXPECT_EQ(amount->DynamicLockValue, 1);

    // Clearing the attributes drops addends and lock.
    d.load("45=5", true, true);
    EXPECT_EQ(amount->AddendsString(), QString());
    EXPECT_EQ(amount->DynamicLockValue, 0);
    EXPECT_EQ(amount->AsCurrency(), Currency::fromZl(5));
}

TEST(SavedText, ClearFieldsDropsNoteMarkDisplayTextAndFormula) {
    // The attributes are told apart by their short keys: vv is the text shown instead of the
    // value, f the formula, nc the NoCalc mark and no the note. The raised dot in the note stands
    // for a line break.
    const char* full = "45=\"1 000,00\",\"vv=tysiąc\",f=500*2,nc=1,\"no=Uwaga˙druga linia\"";
    SavedDoc d;
    d.load(full);
    TFormulField* amount = d.box("45");
    EXPECT_EQ(amount->ValueVisible(), QStringLiteral("tysiąc"));
    EXPECT_EQ(amount->Formula(), QStringLiteral("500*2"));
    EXPECT_TRUE(amount->NoCalc);
    EXPECT_EQ(amount->Note, QStringLiteral("Uwaga\r\ndruga linia"));

    // Without the clearing flag the note and the NoCalc mark outlive a line that does not mention
    // them, but the formula goes, since it belonged to the value just replaced.
    d.load("45=7", true, false);
    EXPECT_EQ(amount->Note, QStringLiteral("Uwaga\r\ndruga linia"));
    EXPECT_TRUE(amount->NoCalc);
    EXPECT_EQ(amount->Formula(), QString());

    // The full line is read again so that the clearing load starts with every attribute present,
    // the formula included.
    d.load(full, true);
    d.load("45=7", true, true);
    EXPECT_EQ(amount->Note, QString());
    EXPECT_FALSE(amount->NoCalc);
    EXPECT_FALSE(amount->IsValueVisible());
    EXPECT_EQ(amount->ValueText(), QStringLiteral("7,00"));
}

TEST(SavedText, ParameterHandlerSeesUpperCasedKeysAndMaySuppressALine) {
    SavedDoc d;
    QStringList seen;
    // The key and the value come by reference, so the handler can alter them; an emptied key makes
    // the load pass the line over. The line is noted before either is changed, which is why the
    // list below shows the values as they stood in the text. Box lines do not reach the handler.
    d.doc.OnLoadParam = [&](TFormulData*, QString& key, QString& value) {
        seen << key + u'=' + value;
        if (key == u"UPPERCASE")
            key.clear();
        if (key == u"MOJE")
            value = QStringLiteral("zmienione");
    };
    d.load("[PARAM]\nUpperCase=0\nmoje=1\nFontName=Courier\n[FormulData]\n5=A");
    EXPECT_EQ(seen, QStringList({QStringLiteral("UPPERCASE=0"), QStringLiteral("MOJE=1"),
                                 QStringLiteral("FONTNAME=Courier")}));
    // Had "UpperCase=0" been applied, this would be false.
    EXPECT_TRUE(d.doc.UpperCaseDoc); // the default, the line passed over
    EXPECT_EQ(d.doc.FontNameDoc, QStringLiteral("Courier"));
}

TEST(SavedText, FontDefaultsComeFromTheParametersUnlessNoDefault) {
    // The reader answers the two named keys, and any other key gets 0xFF0000, which the test looks
    // for in the font colour.
    SetDocParamReader([](const QString& key) -> QVariant {
        if (key == u"FontNameDoc")
            return QStringLiteral("Tahoma");
        if (key == u"FontStyleDoc")
            return 2;
        return 0xFF0000;
    });
    SavedDoc d;
    // Set to false beforehand to show that an ordinary load puts the default, true, back. The
    // second half sets the same value and must find it untouched, as its last flag turns the
    // defaults off.
    d.doc.UpperCaseDoc = false;
    d.load("5=A");
    EXPECT_EQ(d.doc.FontNameDoc, QStringLiteral("Tahoma"));
    EXPECT_EQ(d.doc.FontStyleDoc, 2);
    EXPECT_EQ(d.doc.FontColorDoc, 0xFF0000);
    EXPECT_TRUE(d.doc.UpperCaseDoc);

    SavedDoc kept;
    kept.doc.FontNameDoc = QStringLiteral("Courier");
    kept.doc.UpperCaseDoc = false;
    kept.load(textLines("5=A"), false, false, true);
    EXPECT_EQ(kept.doc.FontNameDoc, QStringLiteral("Courier"));
    EXPECT_FALSE(kept.doc.UpperCaseDoc);
    // The reader is set for the whole process, not for one document. Left in place, it would give
    // Tahoma to documents loaded by later tests.
    SetDocParamReader(nullptr);
}

TEST(SavedText, UserMessagesWithLineBreaksSurviveAReload) {
    SavedDoc d;
    // Of the three entries, the two user messages are saved and the box error is not, so two come
    // back. A line break would split a saved line in two, so it is written as a raised dot and
    // turned back on loading.
    d.doc.NoEdit = true;
    d.doc.Err.Add(QStringLiteral("Zeznanie złożone.\r\nNie zmieniaj danych."), fe_UserTextError1);
    d.doc.Err.Add(QStringLiteral("Informacja"), fe_UserTextError0);
    d.doc.Err.Add(QStringLiteral("Błąd pola"), fe_TextNotValid);
    const QStringList saved = d.save();
    EXPECT_TRUE(saved.contains(QStringLiteral("ERR1=Zeznanie złożone.˙Nie zmieniaj danych.")));
    EXPECT_TRUE(saved.contains(QStringLiteral("ERR0=Informacja")));

    SavedDoc back;
    back.load(saved);
    EXPECT_TRUE(back.doc.NoEdit);
    EXPECT_EQ(errorLines(back.doc.Err),
              QStringList({QStringLiteral("7:Zeznanie złożone.\r\nNie zmieniaj danych."),
                           QStringLiteral("6:Informacja")}));
}

TEST(SavedText, ValuesThatNeedQuotingSurviveTheRoundTrip) {
    // These values could be mistaken for the syntax around them: "x=y,dt=1" looks like a value
    // with an attribute, and the outer blanks would be lost without quotes. A lone line feed must
    // come back as such and not as a carriage return with a line feed.
    for (const QString& value : {QStringLiteral("a,b"), QStringLiteral(" leading blank"), QStringLiteral("trailing "),
                                 QStringLiteral("say \"hi\""), QStringLiteral("\""), QStringLiteral("x=y,dt=1"),
                                 QStringLiteral("two\r\nlines"), QStringLiteral("tab\there"), QStringLiteral("lone\nlf")}) {
        SavedDoc d;
        d.box("5")->SetValue(value);
        // A second box guards the lines that follow: if a quote or a line break in box 5 were
        // written wrongly, the reader could lose its place and box 120 would not read "stop".
        d.box("120")->SetValue(QStringLiteral("stop"));
        SavedDoc back;
        back.load(d.save());
        EXPECT_EQ(back.box("5")->ValueText(), value) << value.toStdString();
        EXPECT_EQ(back.box("120")->ValueText(), QStringLiteral("stop")) << value.toStdString();
    }
}

TEST(SavedText, LinkSymbolTextSkipsNamesWithoutBox) {
    SavedDoc d;
    d.box("5")->LinkSymbols = QStringLiteral("IMIE");
    // A box may list several link symbols, divided by commas, and any one of them finds it: here
    // ULICA does, with no ADRES line in the text. NIEMA and BRAK belong to no box and must not
    // stop the reading.
    d.box("120")->LinkSymbols = QStringLiteral("ADRES,ULICA");
    d.doc.LinkSymbolsDataLoadFromStrings(textLines("NIEMA=1\nIMIE=Jan\nBRAK=2\nULICA=Polna"));
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("Jan"));
    EXPECT_EQ(d.box("120")->ValueText(), QStringLiteral("Polna"));
}

} // namespace

namespace {

// All three settings are checked for every row, so a bad line for one of them is also shown to
// leave the other two at their defaults: sof_ByChar, sot_Cross and style 0.
struct RangeRow {
    const char* name;
    const char* text;
    const char* message; // the one document entry expected, empty for none
    TStrikeOutField strikeOut;
    TStrikeOutType strikeOutType;
    int fontStyle;
};

class SavedTextRanges : public ::testing::TestWithParam<RangeRow> {};

// Out-of-range or unreadable numbers are passed over with one message;
// the setting keeps what the defaults of the load gave it.
TEST_P(SavedTextRanges, OrdinalsAreCheckedBeforeUse) {
    const RangeRow& r = GetParam();
    SavedDoc d;
    d.load((QStringLiteral("[PARAM]\n") + QString::fromUtf8(r.text) + QStringLiteral("\n[FormulData]\n5=A"))
               .toUtf8()
               .constData());
    const QString message = QString::fromUtf8(r.message);
    // Code 9 is put in front here, so the rows hold only the message text. An empty message means
    // that the error list must be empty.
    EXPECT_EQ(errorLines(d.doc.Err), message.isEmpty() ? QStringList() : QStringList{QStringLiteral("9:") + message});
    EXPECT_EQ(d.doc.StrikeOutDoc(), r.strikeOut);
    EXPECT_EQ(d.doc.StrikeOutTypeDoc(), r.strikeOutType);
    EXPECT_EQ(d.doc.FontStyleDoc, r.fontStyle);
    EXPECT_EQ(d.box("5")->ValueText(), QStringLiteral("A"));
}

// The rows stand on both sides of each limit: 4 and 5 for StrikeOut, 3 and 4 for StrikeOutType, 15
// and 16 for FontStyle. 4294967299 is 2^32 + 3, which cut to 32 bits would become a valid 3, so
// the range has to be checked before narrowing. The row names become parts of test names and must
// be unique, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, SavedTextRanges,
    ::testing::Values(
        RangeRow{"strike_out_highest", "StrikeOut=4", "", sof_ByNullAndChar, sot_Cross, 0},
        RangeRow{"strike_out_none", "StrikeOut=0", "", sof_None, sot_Cross, 0},
        RangeRow{"strike_out_above", "StrikeOut=5",
                 "W odczytanych danych jest błędna wartość parametru STRIKEOUT: \"5\".", sof_ByChar, sot_Cross, 0},
        RangeRow{"strike_out_negative", "StrikeOut=-1",
                 "W odczytanych danych jest błędna wartość parametru STRIKEOUT: \"-1\".", sof_ByChar, sot_Cross, 0},
        RangeRow{"strike_out_huge", "strikeout=4294967299",
                 "W odczytanych danych jest błędna wartość parametru STRIKEOUT: \"4294967299\".", sof_ByChar,
                 sot_Cross, 0},
        RangeRow{"strike_out_text", "StrikeOut=jeden",
                 "W odczytanych danych jest błędna wartość parametru STRIKEOUT: \"jeden\".", sof_ByChar, sot_Cross, 0},
        RangeRow{"strike_out_type_highest", "StrikeOutType=3", "", sof_ByChar, sot_HorzLine, 0},
        RangeRow{"strike_out_type_above", "StrikeOutType=4",
                 "W odczytanych danych jest błędna wartość parametru STRIKEOUTTYPE: \"4\".", sof_ByChar, sot_Cross,
                 0},
        RangeRow{"font_style_all_bits", "FontStyle=15", "", sof_ByChar, sot_Cross, 15},
        RangeRow{"font_style_above", "FontStyle=16",
                 "W odczytanych danych jest błędna wartość parametru FONTSTYLE: \"16\".", sof_ByChar, sot_Cross, 0},
        RangeRow{"font_color_text", "FontColor=czarny",
                 "W odczytanych danych jest błędna wartość parametru FONTCOLOR: \"czarny\".", sof_ByChar, sot_Cross,
                 0},
        RangeRow{"print_time_bad", "print=31-02-2015 10:00:00", "W odczytanych danych jest błędna data wydruku.",
                 sof_ByChar, sot_Cross, 0},
        RangeRow{"print_time_empty", "print2=", "W odczytanych danych jest błędna data wydruku.", sof_ByChar,
                 sot_Cross, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The line makes box R1; type is what the box should end up with, and message is the one entry
// expected, or empty for none.
struct TypeRow {
    const char* name;
    const char* line;
    TDataType type;
    const char* message;
};

class SavedTextBoxTypes : public ::testing::TestWithParam<TypeRow> {};

TEST_P(SavedTextBoxTypes, TypeOfABoxMadeOnLoadIsChecked) {
    const TypeRow& r = GetParam();
    SavedDoc d;
    d.load(r.line);
    TFormulField* made = d.box("R1");
    // The box has to exist even when its type is refused: a bad type costs a message, not the box.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->DataType(), r.type);
    const QString message = QString::fromUtf8(r.message);
    EXPECT_EQ(errorLines(d.doc.Err), message.isEmpty() ? QStringList() : QStringList{QStringLiteral("9:") + message});
}

// 0 and 7 are taken, the key in either case; 8, -2 and "x" each give the message and leave the box
// as dt_Text.
INSTANTIATE_TEST_SUITE_P(
    Rows, SavedTextBoxTypes,
    ::testing::Values(TypeRow{"boolean_highest", "R1=1,dt=7", dt_Boolean, ""},
                      TypeRow{"text", "R1=1,DT=0", dt_Text, ""},
                      TypeRow{"above", "R1=1,dt=8", dt_Text,
                              "W odczytanych danych jest błędny typ pola \"R1\": \"8\"."},
                      TypeRow{"negative", "R1=1,dt=-2", dt_Text,
                              "W odczytanych danych jest błędny typ pola \"R1\": \"-2\"."},
                      TypeRow{"not_a_number", "R1=1,dt=x", dt_Text,
                              "W odczytanych danych jest błędny typ pola \"R1\": \"x\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedTextRangesOther, PrintTimeThatCannotBeReadIsZero) {
    SavedDoc d;
    // A time is set first, so that the zero below comes from the load and not from a fresh
    // document.
    d.doc.SetPrintedDateTime(42000);
    d.load("[PARAM]\nprint=wczoraj\n[FormulData]\n5=A");
    EXPECT_EQ(d.doc.PrintedDateTime(), 0);
}

} // namespace
