/*
 * Checks the rules behind the settings pages as plain functions, with no window involved. One
 * group turns stored values into what a control shows and back, another decides which controls are
 * enabled, and the rest act on a dictionary, a parameter store or a document. Most tests feed
 * small tables of inputs, and the last one uses a new document per row so that its change flag
 * starts clear.
 */
#include "shell/settings/settingsrules.h"

#include "docwindow/editing/typinghistory.h"
#include "formmodel/document/formuldata.h"
#include "foundation/settings/apliparams.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(SettingsRules, ScaleListShowsBuiltInOrStoredWithLocaleSeparator)
{
    struct Case {
        const char* stored;
        QChar sep;
        QStringList shown;
    };
    // Blank text, spaces included, selects the built-in list. In stored text a comma parts the
    // entries, while . and ; both act as the decimal point, which is then shown with the locale's
    // separator. So "12.5,100" gives 12,5 and 100, "33;3,75" gives 33.3 and 75, but "12,5" is two
    // entries, 12 and 5.
    const Case cases[] = {
        {"", QLatin1Char(','), {"30", "50", "100", "125", "150", "200", "300", "400"}},
        {"  ", QLatin1Char(','), {"30", "50", "100", "125", "150", "200", "300", "400"}},
        {"12.5,100", QLatin1Char(','), {"12,5", "100"}},
        {"12,5", QLatin1Char('.'), {"12", "5"}},
        {"33;3,75", QLatin1Char('.'), {"33.3", "75"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleListForDisplay(QString::fromLatin1(c.stored), c.sep), c.shown) << c.stored;
}

TEST(SettingsRules, OtherScaleIsClampedAndZeroShownAsHundred)
{
    // The limits are 10 and 1000; a value between them passes unchanged.
    EXPECT_EQ(ClampOtherScale(5), 10);
    EXPECT_EQ(ClampOtherScale(5000), 1000);
    EXPECT_EQ(ClampOtherScale(125), 125);
    // Zero counts as no scale set and is shown as 100.
    EXPECT_EQ(ShownScale(0), 100);
    EXPECT_EQ(ShownScale(75), 75);
}

TEST(SettingsRules, DefaultScaleGroupOnlyForTheLastScaleChoices)
{
    struct Case {
        int doc, def;
        bool group, defOther, docOther;
    };
    // The default group is open for document choices 2 and 3 only. Its own "other" field also
    // needs default choice 1, so {2, 1} opens it and {3, 0} does not. The document's "other" field
    // depends on document choice 1 alone, and -1, no choice, leaves everything closed.
    const Case cases[] = {
        {0, 1, false, false, false}, {1, 1, false, false, true}, {2, 1, true, true, false},
        {3, 0, true, false, false},  {-1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        const TScaleEnabling e = ScaleEnabling(c.doc, c.def);
        EXPECT_EQ(e.defaultGroup, c.group) << c.doc;
        EXPECT_EQ(e.defaultOther, c.defOther) << c.doc;
        EXPECT_EQ(e.docOther, c.docOther) << c.doc;
    }
}

TEST(SettingsRules, GreyedUpdateBoxKeepsTheStoredValue)
{
    EXPECT_EQ(AutoUpdateState(0), TTriState::Greyed);
    EXPECT_EQ(AutoUpdateState(1), TTriState::Unchecked);
    EXPECT_EQ(AutoUpdateState(2), TTriState::Checked);
    // The second argument is the value stored so far. Greyed hands it back, so opening and closing
    // the page without touching the box changes nothing; the other two states replace it with 1 or
    // 2.
    EXPECT_EQ(AutoUpdateValue(TTriState::Greyed, 0), 0);
    EXPECT_EQ(AutoUpdateValue(TTriState::Unchecked, 0), 1);
    EXPECT_EQ(AutoUpdateValue(TTriState::Checked, 1), 2);
    // Only the value 1 leaves this box clear; 0 and 2 both tick it.
    EXPECT_TRUE(DontAskChecked(0));
    EXPECT_FALSE(DontAskChecked(1));
    EXPECT_TRUE(DontAskChecked(2));
}

TEST(SettingsRules, DictionarySwitchesFollowTheAutoDictionaryBox)
{
    // The first argument is the main box. With it off, all three switches are off, even though the
    // second argument would allow counting; with it on, counting follows the second argument.
    const TDictEnabling off = DictEnabling(false, true);
    EXPECT_FALSE(off.autoFill);
    EXPECT_FALSE(off.autoSave);
    EXPECT_FALSE(off.count);
    EXPECT_TRUE(DictEnabling(true, true).count);
    EXPECT_FALSE(DictEnabling(true, false).count);
}

TEST(SettingsRules, ClearingDictionariesRemovesWordsButKeepsOthersAndLocks)
{
    TAutoComplementDict dict;
    dict.Add(QStringLiteral("nazwisko"), QStringLiteral("Kowalski"));
    dict.Add(QStringLiteral("nazwisko"), QStringLiteral("Nowak"));
    dict.Add(QStringLiteral("ulica"), QStringLiteral("Długa"));
    // The lock belongs to the key and not to its words, so it has to outlast the clearing below.
    dict.SetKeyLocked(QStringLiteral("nazwisko"), true);

    ClearDictionary(dict, QStringLiteral("nazwisko"));
    EXPECT_TRUE(dict.Entries(QStringLiteral("nazwisko")).isEmpty());
    EXPECT_EQ(dict.Entries(QStringLiteral("ulica")), QStringList{QStringLiteral("Długa")});
    EXPECT_TRUE(dict.KeyLocked(QStringLiteral("nazwisko")));

    ClearAllDictionaries(dict);
    EXPECT_TRUE(dict.Entries(QStringLiteral("ulica")).isEmpty());
}

TEST(SettingsRules, DictionaryTableListsEverySectionOnce)
{
    QStringList sections;
    for (const auto& d : SettingsDictionaries())
        sections << QString::fromUtf8(d.section);
    EXPECT_EQ(sections.first(), QStringLiteral("nazwisko"));
    EXPECT_EQ(sections.last(), QStringLiteral("kraj"));
    // Removing duplicates must leave the count as it was, otherwise two rows would edit the same
    // section.
    sections.removeDuplicates();
    EXPECT_EQ(sections.size(), qsizetype(SettingsDictionaries().size()));
}

TEST(SettingsRules, DefaultsAndProductFolders)
{
    TApliParams params;
    // The second argument comes back as the default of AALevel below.
    RegisterSettingsDefaults(params, 1);
    EXPECT_EQ(params.GetParam(QStringLiteral("ScaleStep")).toInt(), 15);
    EXPECT_EQ(params.GetParam(QStringLiteral("FontNameDoc")).toString(), QStringLiteral("Arial"));
    EXPECT_TRUE(params.GetParam(QStringLiteral("UpperCaseDef")).toBool());
    EXPECT_EQ(params.GetParam(QStringLiteral("AALevel")).toInt(), 1);

    // Only KTDir is stored, so the data folder stays empty and is not derived from it.
    params.SetValues(QStringLiteral("Folders"), QStringLiteral("KTDir"), QStringLiteral("/opt/biuro"));
    EXPECT_EQ(GetKTDir(params), QStringLiteral("/opt/biuro"));
    EXPECT_TRUE(GetKTDataDir(params).isEmpty());
}

TEST(SettingsRules, DocumentLookReachesOnlyWhatUsesTheDefaults)
{
    struct Case {
        const char* what;
        bool defaultFont, colourChosen;
        qint64 colour;
        bool changed;
        const char* name;
        int style;
        TColor result;
    };
    // The document starts with Arial, style 0, black.
    const Case cases[] = {
        {"default font and colour", true, false, kFontColorBlue, true, "Tahoma", 3, TColor(kFontColorBlue)},
        {"own font, default colour", false, false, kFontColorBlue, true, "Arial", 0, TColor(kFontColorBlue)},
        {"default font, chosen colour", true, true, kFontColorBlue, true, "Tahoma", 3, clBlack},
        {"own font and colour", false, true, kFontColorBlue, false, "Arial", 0, clBlack},
        {"no colour stored", false, false, -1, false, "Arial", 0, clBlack},
    };
    for (const Case& c : cases) {
        TFormulData doc;
        doc.FontNameDoc = QStringLiteral("Arial");
        doc.FontDocDefault = c.defaultFont;
        doc.FontColorDocSelect = c.colourChosen;
        EXPECT_EQ(PushDocumentLook(doc, QStringLiteral("Tahoma"), 3, c.colour), c.changed) << c.what;
        EXPECT_EQ(doc.Changed(), c.changed) << c.what;
        EXPECT_EQ(doc.FontNameDoc, QString::fromLatin1(c.name)) << c.what;
        EXPECT_EQ(doc.FontStyleDoc, c.style) << c.what;
        EXPECT_EQ(doc.FontColorDoc, c.result) << c.what;
    }
    // The document already looks as requested, so pushing the same values must not mark it as
    // changed.
    TFormulData same;
    same.FontNameDoc = QStringLiteral("Tahoma");
    same.FontStyleDoc = 3;
    same.FontColorDoc = TColor(kFontColorBlue);
    EXPECT_FALSE(PushDocumentLook(same, QStringLiteral("Tahoma"), 3, kFontColorBlue));
    EXPECT_FALSE(same.Changed());
}

} // namespace
} // namespace orv
