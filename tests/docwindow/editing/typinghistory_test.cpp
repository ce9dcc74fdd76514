// The typing history's store: keys and key groups, entries that come back
// as typed, and what the list offers.
#include "docwindow/editing/typinghistory.h"
#include "foundation/settings/apliparams.h"

#include <gtest/gtest.h>

using namespace orv;

// KeyOf turns a field's name into the key its history is kept under. Different names can share a
// key, so a first name typed in one field is offered in another. An empty key means that the field
// has no history.
TEST(TypingHistory, KeysAreGroupedLockedOrAbsent) {
    TAutoComplementDict d;
    // The part from the comma on plays no role in the lookup, nor does upper or lower case.
    EXPECT_EQ(d.KeyOf(QStringLiteral("imie_ojca,x")), QStringLiteral("imie1"));
    EXPECT_EQ(d.KeyOf(QStringLiteral("IMIE")), QStringLiteral("imie1"));
    EXPECT_EQ(d.KeyOf(QStringLiteral("telRepr")), QStringLiteral("tel"));
    EXPECT_EQ(d.KeyOf(QStringLiteral("nazwisko")), QStringLiteral("nazwisko"));
    EXPECT_TRUE(d.KeyOf(QStringLiteral("data_wypeln")).isEmpty());
    EXPECT_TRUE(d.KeyOf(QStringLiteral("-")).isEmpty());
    EXPECT_TRUE(d.KeyOf(QString()).isEmpty());
    // A lock works regardless of case as well: locking "ulica" also silences "Ulica".
    d.SetKeyLocked(QStringLiteral("ulica"), true);
    EXPECT_TRUE(d.KeyOf(QStringLiteral("Ulica")).isEmpty());
}

TEST(TypingHistory, EntriesComeBackAsTypedAfterSavingAndLoading) {
    TAutoComplementDict d;
    // The entries contain characters that have a meaning in ini-style text: the equals sign,
    // section brackets, a semicolon, quotes and the percent sign. "%3D" looks like an escaped
    // equals sign and must come back as those three characters, not as "=".
    const QStringList typed{QStringLiteral("Kowalski"), QStringLiteral("a=b"), QStringLiteral("[sekcja]"),
                            QStringLiteral("100%"), QStringLiteral("; nie komentarz"),
                            QStringLiteral("ul. \"Długa\", 5"), QStringLiteral("%3D")};
    for (const QString& t : typed)
        d.Add(QStringLiteral("nazwisko"), t);
    // Adding a known entry returns the index it already has, here 1, and leaves the list as it
    // was.
    EXPECT_EQ(d.Add(QStringLiteral("nazwisko"), QStringLiteral("a=b")), 1); // no duplicate
    d.SetLastUse(QStringLiteral("nazwisko"), 2);

    TAutoComplementDict back;
    back.SetText(d.Text());
    EXPECT_EQ(back.Entries(QStringLiteral("nazwisko")), typed);
    EXPECT_EQ(back.LastUse(QStringLiteral("nazwisko")), 2);
    // A key without entries answers 0, and only the empty key gives -1.
    EXPECT_EQ(back.LastUse(QStringLiteral("imie1")), 0);
    EXPECT_EQ(back.LastUse(QString()), -1);
    EXPECT_TRUE(back.Remove(QStringLiteral("nazwisko"), QStringLiteral("[sekcja]")));
    EXPECT_EQ(back.Entries(QStringLiteral("nazwisko")).size(), typed.size() - 1);
}

TEST(TypingHistory, TheListOffersMatchesOfTheTypedBeginning) {
    const QStringList entries{QStringLiteral("Kowalski"), QStringLiteral("kowal"), QStringLiteral("Nowak")};
    // Matching ignores case, and the result is sorted rather than left in the stored order: kowal
    // moves ahead of Kowalski.
    EXPECT_EQ(MatchHistory(entries, QStringLiteral("KOW")), (QStringList{QStringLiteral("kowal"), QStringLiteral("Kowalski")}));
    EXPECT_TRUE(MatchHistory(entries, QString()).isEmpty());
    QStringList many;
    // Makes Ab00 to Ab30. All 31 match "Ab", which is too many, so nothing is offered rather than
    // a shortened list; "Ab0" narrows them to the ten from Ab00 to Ab09.
    for (int i = 0; i < 31; ++i)
        many << QStringLiteral("Ab%1").arg(i, 2, 10, QChar(u'0'));
    EXPECT_TRUE(MatchHistory(many, QStringLiteral("Ab")).isEmpty());
    EXPECT_EQ(MatchHistory(many, QStringLiteral("Ab0")).size(), 10);

    TAutoComplementOptions o;
    // With the default options a text needs at least four characters to be remembered, and turning
    // AutoSave off stops even those.
    EXPECT_FALSE(ShouldRemember(o, QStringLiteral("abc")));
    EXPECT_TRUE(ShouldRemember(o, QStringLiteral("abcd")));
    o.AutoSave = false;
    EXPECT_FALSE(ShouldRemember(o, QStringLiteral("abcd")));
}

TEST(TypingHistory, TheStoreIsKeptInTheParametersAcrossRuns) {
    TApliParams params; // in memory: nothing is written to disk
    // The dictionary is shared by the whole program, so entries left by earlier code are removed
    // first.
    AutoComplementIni().Clear();
    AutoComplementIni().Add(QStringLiteral("nazwisko"), QStringLiteral("Nowak=Kowalska"));
    SaveAutoComplementDict(params);
    EXPECT_FALSE(params.GetValues(QStringLiteral("Dict"), QStringLiteral("1")).toString().isEmpty());
    // Emptied before loading, so the entry found afterwards can only have come from the
    // parameters.
    AutoComplementIni().Clear();
    LoadAutoComplementDict(params);
    EXPECT_EQ(AutoComplementIni().Entries(QStringLiteral("nazwisko")), QStringList{QStringLiteral("Nowak=Kowalska")});
    AutoComplementIni().Clear();
    // A second load does nothing, even though the parameters still hold the entry, so the
    // dictionary stays empty.
    LoadAutoComplementDict(params); // once per run
    EXPECT_TRUE(AutoComplementIni().Entries(QStringLiteral("nazwisko")).isEmpty());
    SaveAutoComplementDict(params);
}
