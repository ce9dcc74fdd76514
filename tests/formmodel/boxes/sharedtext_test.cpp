#include "formmodel/boxes/formulfield.h"
#include "formmodel/boxes/sharedtext.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace orv;

namespace {

// Equal texts from apart sources end in one kept copy; a box reads back
// what it was given however the text was made.
TEST(SharedText, EqualTextsFromApartSourcesShareOneCopyAndReadBackWhatWasGiven) {
    const QString a = QStringLiteral("dd-mm-") + QStringLiteral("yyyy");
    const QString b = QString::fromUtf16(u"dd-mm-yyyy");
    TFormulField one, two;
    one.DateFormat = a;
    two.DateFormat = b;
    EXPECT_EQ(one.DateFormat, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(&one.DateFormat.get(), &two.DateFormat.get());
    TFormulField three;
    three.AssignParams(one);
    EXPECT_EQ(&three.DateFormat.get(), &one.DateFormat.get());
    // A different text is a different copy; an empty one holds nothing.
    two.DateFormat = QStringLiteral("yyyy");
    EXPECT_EQ(two.DateFormat, QStringLiteral("yyyy"));
    EXPECT_EQ(one.DateFormat, QStringLiteral("dd-mm-yyyy"));
    two.DateFormat = QString();
    EXPECT_TRUE(two.DateFormat.isEmpty());
    EXPECT_EQ(two.DateFormat.get(), QString());
}

// A text over outside characters is copied: changing those characters
// afterwards changes no box, and a later text at the same place with other
// characters is not taken for the first.
TEST(SharedText, OutsideCharactersChangedLaterChangeNoBox) {
    char16_t chars[] = u"mm-yyyy#";
    TSharedText first;
    first = QString::fromRawData(reinterpret_cast<const QChar*>(chars), 7);
    chars[0] = u'X';
    TSharedText second;
    second = QString::fromRawData(reinterpret_cast<const QChar*>(chars), 7);
    EXPECT_EQ(first, QStringLiteral("mm-yyyy"));
    EXPECT_EQ(second, QStringLiteral("Xm-yyyy"));
}

// A long text (a data file may name a box with one) is the box's own: it
// is not kept for the program's lifetime, and it still reads back whole.
TEST(SharedText, ALongTextIsTheBoxsOwnCopy) {
    const QString name = QString(kKeptValueCharsMax + 1, u'x');
    TFormulField one, two;
    one.SetExtSymbol(name);
    two.SetExtSymbol(name);
    EXPECT_EQ(one.ExtSymbolOrg(), name);
    EXPECT_NE(&one.ExtSymbolOrg(), &two.ExtSymbolOrg());
    TFormulField three;
    three.SetExtSymbol(QString(kKeptValueCharsMax, u'x'));
    TFormulField four;
    four.SetExtSymbol(QString(kKeptValueCharsMax, u'x'));
    EXPECT_EQ(&three.ExtSymbolOrg(), &four.ExtSymbolOrg());
}

// Hint lines built line by line are the box's own; handed on, they reach
// another box equal, and changing one leaves the other as it was.
TEST(SharedText, HintLinesBuiltInPlaceStayApartFromTheirCopies) {
    TFormulField made, handed;
    made.AddHint(QStringLiteral("Pierwsza"), QStringLiteral("1"), QStringLiteral("A"), false);
    handed.SetHintLines(made.HintLines());
    made.AddHint(QStringLiteral("Druga"), QStringLiteral("2"), QStringLiteral("A"), false);
    ASSERT_EQ(made.HintLines().size(), 2);
    ASSERT_EQ(handed.HintLines().size(), 1);
    EXPECT_EQ(handed.HintLines().front(), made.HintLines().front());
    EXPECT_TRUE(handed.Hint().contains(QStringLiteral("Pierwsza")));
    EXPECT_FALSE(handed.Hint().contains(QStringLiteral("Druga")));
}

// Values given through the repeat memo read and point exactly as values
// given one by one: runs of one text, texts alternating, empty ones, long
// ones (a box's own copy, never handed on) and texts over outside
// characters that change between the turns.
TEST(SharedText, ARepeatedValueGetsTheCopyItsLookUpWouldGive) {
    char16_t outside[] = u"dd.mm.rrrr";
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(outside), 10);
    const QString longText(kKeptValueCharsMax + 1, u'y');
    const QStringList texts{QStringLiteral("dd.mm.yyyy"), QStringLiteral("dd-mm-yyyy"), QString(),
                            QStringLiteral("yyyy"), longText};
    unsigned seed = 99;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    TSharedRepeat<QString> repeat;
    for (int step = 0; step < 2000; ++step) {
        const unsigned pick = next(unsigned(texts.size()) + 2);
        if (pick == unsigned(texts.size()))
            outside[0] = next(2) ? u'd' : u'D';
        // A run of the same value, as the boxes of a layout come.
        const int run = 1 + int(next(4));
        for (int r = 0; r < run; ++r) {
            const QString value = pick < unsigned(texts.size()) ? texts[int(pick)] : raw;
            TSharedText memo, direct;
            repeat.assign(memo, value);
            direct = value;
            ASSERT_EQ(memo.get(), value) << step;
            ASSERT_EQ(memo.get(), direct.get()) << step;
            if (value.size() > kKeptValueCharsMax)
                ASSERT_NE(&memo.get(), &direct.get()) << step; // each its own copy
            else
                ASSERT_EQ(&memo.get(), &direct.get()) << step;
            ASSERT_EQ(memo.isEmpty(), value.isEmpty());
        }
    }
    // Copies handed out stay what they were when the outside characters change.
    TSharedText before;
    outside[0] = u'd';
    repeat.assign(before, raw);
    outside[0] = u'Q';
    TSharedText after;
    repeat.assign(after, raw);
    EXPECT_EQ(before.get(), QStringLiteral("dd.mm.rrrr"));
    EXPECT_EQ(after.get(), QStringLiteral("Qd.mm.rrrr"));
}

// Threads keeping the same texts at once get one copy each text.
TEST(SharedText, ThreadsKeepingTheSameTextsMeetInOneCopy) {
    constexpr int kThreads = 4, kTexts = 64;
    std::vector<std::vector<const QString*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kTexts; ++i) {
                TSharedText text;
                text = QStringLiteral("wątek-tekst-%1").arg(i);
                seen[size_t(t)].push_back(&text.get());
            }
        });
    for (std::thread& th : threads)
        th.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[size_t(t)], seen[0]);
}

// One handler shared by copies: replacing it on one box keeps the others
// calling the old one, and the old one lives while a copy holds it.
TEST(FieldNotify, CopiesShareTheHandlerAndReplacingOneLeavesTheOthers) {
    int first = 0, second = 0;
    TFormulField a, b;
    a.OnChange = [&first](TFormulField*) { ++first; };
    b.OnChange = a.OnChange;
    const TFieldNotify kept = a.OnChange;
    a.OnChange = [&second, kept](TFormulField* f) {
        ++second;
        kept(f);
    };
    a.DoChanged();
    b.DoChanged();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    b.OnChange = nullptr;
    b.DoChanged();
    EXPECT_EQ(first, 2);
    EXPECT_TRUE(b.Changed);
}

} // namespace
