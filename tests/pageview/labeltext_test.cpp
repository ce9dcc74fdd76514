/*
 * Checks how label text is measured, fitted, spaced and drawn, down to the pixels it leaves. The
 * measuring tests select a font into a canvas and derive their expected numbers from that canvas's
 * own character and text widths, so they do not depend on exact font metrics. The drawing tests
 * paint on a white image, end the painter and then scan the pixels for dark columns or compare
 * whole images. The final test compares a drawing made on the main thread with the same one made
 * on a new thread, because layouts kept from earlier draws must not show in the result.
 */
#include "pageview/formullabel.h"
#include "pageview/labeltext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

using namespace orv;

namespace {

TLogFont mono(int height) {
    TLogFont f;
    f.FaceName = QStringLiteral("Courier New");
    f.Height = height;
    return f;
}

// Columns of the image that hold dark pixels.
QVector<int> inkColumns(const QImage& img) {
    // Each column is added once, at its first dark pixel, and in rising order, so first() is the
    // leftmost ink. Greys of 128 and above, such as faint smoothing at an edge, do not count.
    QVector<int> cols;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                cols.append(x);
                break;
            }
    return cols;
}

} // namespace

TEST(PitchArray, SpreadsTheDifferenceOverTheGapsThenOnePixelAtATime) {
    TLabelCanvas c;
    c.SetFont(mono(-20)); // 20-pixel em: whole-pixel advances
    const int w = c.CharWidth(u'A');
    ASSERT_GT(w, 0);
    // The expected entries below are written in terms of w, which works only if four characters
    // measure exactly four advances.
    ASSERT_EQ(c.TextWidth(QStringLiteral("ABCD")), 4 * w);
    TPitchArray p(5);
    // 7 more pixels over 3 gaps: 2 each, the last one to entry 1
    BuildPitchArray(c, QStringLiteral("ABCD"), 4 * w + 7, p);
    // The entries add up to (w + 2) + (w + 3) + (w + 2) + w = 4w + 7. The last character has no
    // gap after it, so it keeps its natural advance.
    EXPECT_EQ(p[0], w + 2);
    EXPECT_EQ(p[1], w + 3);
    EXPECT_EQ(p[2], w + 2);
    EXPECT_EQ(p[3], w);
}

TEST(PitchArray, OneCharacterGetsNoAdvance) {
    TLabelCanvas c;
    c.SetFont(mono(20));
    TPitchArray p(2);
    // A value other than zero is put in first, so the zero found afterwards must have been written
    // by the call.
    p[0] = 9;
    BuildPitchArray(c, QStringLiteral("A"), 50, p);
    EXPECT_EQ(p[0], 0);
}

TEST(LabelFitting, TextThatFitsIsLeftAsItIs) {
    TLabelCanvas c;
    c.SetFont(mono(20));
    QString text = QStringLiteral("abc");
    bool multi = false;
    TLogFont lf;
    QRect r(0, 0, 500, 30);
    PrepareLabelFont(c, text, multi, lf, 0, DT_LEFT, 0, 0, r, true, true);
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_FALSE(multi);
    EXPECT_EQ(r, QRect(0, 0, 500, 30));
}

TEST(LabelFitting, TwiceTooWideWithBreakingBecomesTwoLines) {
    TLabelCanvas c;
    c.SetFont(mono(20));
    QString text = QStringLiteral("abcd efgh");
    const int width = c.TextWidth(text);
    bool multi = false;
    TLogFont lf;
    // Nine equal characters halved leave room for four and a bit. With an advance of 10 the text
    // is 90 wide, the rectangle 44 and each word 40, so both words fit once the line is broken.
    QRect r(0, 0, width / 2 - 1, 60);
    PrepareLabelFont(c, text, multi, lf, 0, DT_LEFT, 0, 0, r, false, true);
    EXPECT_TRUE(multi);
    // The break takes the place of the space; it is not added beside it.
    EXPECT_EQ(text, QStringLiteral("abcd\r\nefgh"));
}

TEST(LabelFitting, SqueezeNarrowsTheFontToTwoThirds) {
    TLabelCanvas c;
    c.SetFont(mono(30));
    const QString text = QStringLiteral("abcdefghij");
    const int ave = c.AveCharWidth();
    const int width = c.TextWidth(text);
    // The call takes the text by reference, so it gets a copy and the original stays available for
    // measuring afterwards.
    QString t = text;
    bool multi = false;
    TLogFont lf;
    QRect r(0, 0, width * 2 / 3, 40);
    PrepareLabelFont(c, t, multi, lf, 0, DT_LEFT, 0, 0, r, true, false);
    // lf.Width is a whole number while two thirds of the average width need not be, hence a
    // tolerance of about one unit.
    EXPECT_NEAR(lf.Width, ave * 2.0 / 3, 1.01);
    // The test never selects lf itself, so this holds only if the call leaves the narrowed font
    // selected in the canvas.
    EXPECT_LE(c.TextWidth(text), r.width());
}

TEST(LabelFitting, AliasLevelDropsForTallFonts) {
    TLabelCanvas c;
    c.SetFont(mono(8));
    EXPECT_EQ(EffectiveAliasLevel(c, 3), 3); // drawn at 8 times the size
    c.SetFont(mono(12));
    EXPECT_EQ(EffectiveAliasLevel(c, 3), 2); // at 4 times
    // The result is not a plain minimum with a cap per height: a cap that turns 3 into 2 at this
    // height would also turn 9 into 2, not 4.
    EXPECT_EQ(EffectiveAliasLevel(c, 9), 4);
}

TEST(LabelCells, RightAlignedTextFillsTheLastCells) {
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TLabelCanvas c(&p);
    c.SetFont(mono(16));
    DrawTextInCells(c, QStringLiteral("123"), QRect(0, 0, 199, 20), 10, DT_RIGHT);
    p.end();
    const QVector<int> cols = inkColumns(img);
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_GE(cols.first(), 140); // seven blank cells of 20 pixels first
}

TEST(LabelText, EscapementIsKeptWithinAFullTurn) {
    TLabelForFormulLabel l;
    // Angles outside the turn are brought in by 360: -30 becomes 330 and 400 becomes 40. A full
    // 360 stays 360, so a plain remainder, which gives 0, would not do.
    const int cases[][2] = {{-30, 330}, {400, 40}, {360, 360}, {90, 90}};
    for (const auto& c : cases) {
        l.SetEscapement(c[0]);
        EXPECT_EQ(l.Escapement(), c[1]) << c[0];
    }
}

TEST(LabelText, MaskDropsAndKeepsCharacters) {
    // Character 1 in the mask keeps the text's character at that place and character 0 drops it,
    // so "12-3" loses its dash. The mask is joined from single characters so that the zero can
    // stand inside the string.
    const QString mask = QString(QChar(1)) + QChar(1) + QChar(0) + QChar(1);
    EXPECT_EQ(ApplyFieldMask(QStringLiteral("12-3"), mask, DT_LEFT), QStringLiteral("123"));
    // Centred text comes back whole, the mask is not applied to it.
    EXPECT_EQ(ApplyFieldMask(QStringLiteral("12-3"), mask, DT_CENTER), QStringLiteral("12-3"));
    const QString sep = QString(QChar(1)) + QChar(1) + u'-' + QChar(1) + QChar(1);
    // Another character in the mask replaces the one at its place: the dash takes the place of the
    // 3, it does not push it along.
    EXPECT_EQ(ApplyFieldMask(QStringLiteral("12345"), sep, DT_RIGHT), QStringLiteral("12-45"));
}

TEST(LabelText, FontsOfTheDefinitionsMapToInstalledOnes) {
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("Arial CE")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("Verdana")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(SubstituteFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
}

TEST(PitchArray, SpreadTextEndsExactlyAtTheTarget) {
    // a narrowed font has fractional advances: the sum must still meet the target
    TLabelCanvas c;
    TLogFont f;
    f.FaceName = QStringLiteral("Arial");
    f.Height = 42;
    f.Width = 7;
    c.SetFont(f);
    const QString text = QStringLiteral("INFORMACJA O ODLICZENIACH OD DOCHODU (PRZYCHODU) I OD PODATKU");
    // One target is narrower than the natural width and one wider, so the difference to be shared
    // out is once negative and once positive.
    for (int target : {c.TextWidth(text) - 25, c.TextWidth(text) + 40}) {
        // The array starts without a size, so the call has to make room for an entry per character
        // before they are read below.
        TPitchArray p;
        BuildPitchArray(c, text, target, p);
        int sum = 0;
        for (int i = 0; i < text.size(); ++i)
            sum += p[i];
        EXPECT_EQ(sum, target);
    }
}

namespace {

// Stems of "i" that keep their dot: runs of columns in which the ink has a
// gap (dot above stem).
int dottedStems(const QImage& img) {
    // Neighbouring dotted columns count as one stem, so a stem two pixels wide is not counted
    // twice. The scan knows nothing of letters: an "e", with several strokes in a column, would
    // count too, so the text must avoid such shapes.
    int stems = 0;
    bool previous = false;
    for (int x = 0; x < img.width(); ++x) {
        int runs = 0;
        bool inInk = false;
        for (int y = 0; y < img.height(); ++y) {
            const bool ink = qGray(img.pixel(x, y)) < 128;
            if (ink && !inInk)
                ++runs;
            inInk = ink;
        }
        const bool dotted = runs >= 2;
        if (dotted && !previous)
            ++stems;
        previous = dotted;
    }
    return stems;
}

// A canvas on a white image, Arial of the given cell height in black.
struct ArialCanvas {
    ArialCanvas(int width, int height, int fontHeight) : img(width, height, QImage::Format_ARGB32_Premultiplied) {
        img.fill(Qt::white);
        p.begin(&img);
        TLogFont f;
        f.FaceName = QStringLiteral("Arial");
        f.Height = fontHeight;
        c.SetFont(f);
        c.Color = Qt::black;
    }
    // Ends the painter before the image is copied out, so it is called after the last drawing.
    QImage done() {
        p.end();
        return img;
    }
    // The order of the members matters: the canvas is built on the address of the painter, and
    // destruction runs backwards, so the painter is gone before the image it paints on.
    QImage img;
    QPainter p;
    TLabelCanvas c{&p};
};

} // namespace

TEST(LabelText, TextWithoutSmoothingKeepsTheDotsOfItsLetters) {
    // the captions' sizes from 85% to 150% (at 8 pixels an "i" has no room for its dot)
    for (int height = 9; height <= 16; ++height)
        for (const bool spread : {false, true}) {
            ArialCanvas a(300, 30, height);
            const QString text = QStringLiteral("i mi ni li ri");
            TLabelMemValues mem;
            const int w = spread ? a.c.TextWidth(text) + 5 : 290; // spread over its element, or left as it is
            DrawLabelText(a.c, text, QRect(2, 4, w, height + 4), mem, 0, 0, 0, false, true, false, false, 0);
            // Each of the five words has one "i", and m, n, l and r leave no gap within a column.
            EXPECT_EQ(dottedStems(a.done()), 5) << height << (spread ? " spread" : " plain");
        }
}

TEST(LabelText, KeptLayoutsFollowTheTextTheFontAndTheSmoothing) {
    // the same canvas settings drawn again give the same pixels; another
    // text, size or smoothing never reuses what was kept for the first
    const auto draw = [](const QString& text, int height, bool smooth, bool spread) {
        // Image, painter and canvas are new in each call, so anything reused between calls must be
        // kept outside them.
        ArialCanvas a(240, 30, height);
        a.c.Antialiased = smooth;
        if (spread) {
            TPitchArray pitches;
            BuildPitchArray(a.c, text, a.c.TextWidth(text) + 9, pitches);
            a.c.DrawTextWithAdvances(text, QPoint(2, 2), pitches);
        } else {
            a.c.DrawText(text, QRect(2, 2, 230, 26), DT_RIGHT);
        }
        return a.done();
    };
    for (const bool spread : {false, true}) {
        const QImage first = draw(QStringLiteral("52000,00"), 16, false, spread);
        EXPECT_EQ(draw(QStringLiteral("52000,00"), 16, false, spread), first);
        EXPECT_NE(draw(QStringLiteral("52000,01"), 16, false, spread), first);
        EXPECT_NE(draw(QStringLiteral("52000,00"), 18, false, spread), first);
        EXPECT_NE(draw(QStringLiteral("52000,00"), 16, true, spread), first);
        // Drawn once more after the four variants, to show that keeping those did not disturb the
        // first.
        EXPECT_EQ(draw(QStringLiteral("52000,00"), 16, false, spread), first);
    }
}

TEST(LabelText, KeptLayoutDrawsAsAFreshOneWhateverWasDrawnBefore) {
    // A line kept from a draw at one zoom, stretch or smoothing and drawn
    // at another must give the pixels of a first draw there. A thread of
    // its own starts with nothing kept.
    struct Look {
        double zoom;
        int width; // average character width, 0 natural
        bool smooth;
        double turn;
    };
    struct Case {
        const char* text;
        int flags;
        Look before, after;
    };
    // Each row changes one property between the two looks: zoom, width or turn. The texts all
    // differ, so no row can draw on a line kept by an earlier row.
    const Case cases[] = {
        {"52 000,00", DT_RIGHT, {1.0, 0, false, 0}, {1.5, 0, false, 0}},
        {"52 000,01", DT_RIGHT, {1.5, 0, false, 0}, {1.0, 0, false, 0}},
        {"Nazwisko", DT_LEFT, {1.0, 0, false, 0}, {1.0, 6, false, 0}},
        {"Nazwisko i imi\u0119", DT_CENTER, {1.0, 5, false, 0}, {1.0, 0, false, 0}},
        {"PIT-37", DT_CENTER | DT_VCENTER, {1.0, 0, true, 0}, {0.25, 0, true, 0}},
        {"Podatek", DT_LEFT, {1.0, 0, false, 0}, {1.0, 0, false, 90}},
        {"Podatek nale\u017Cny", DT_BOTTOM, {1.5, 7, true, 0}, {1.0, 7, true, 0}},
    };
    const auto draw = [](const QString& text, int flags, const Look& look) {
        QImage img(260, 260, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        // Moving the origin first makes the turn and zoom work about the middle: turned by 90 at
        // zoom 1, the 200 wide rectangle stands between rows 30 and 230.
        p.translate(130, 130);
        p.rotate(look.turn);
        p.scale(look.zoom, look.zoom);
        TLabelCanvas c(&p);
        TLogFont f;
        f.FaceName = QStringLiteral("Arial");
        f.Height = 16;
        f.Width = look.width;
        c.SetFont(f);
        c.Antialiased = look.smooth;
        c.DrawText(text, QRect(-100, -20, 200, 40), flags);
        p.end();
        return img;
    };
    for (const Case& k : cases) {
        const QString text = QString::fromUtf8(k.text);
        QImage fresh;
        // Joined at once, so fresh is filled before it is compared and the captured references
        // stay valid.
        std::thread([&] { fresh = draw(text, k.flags, k.after); }).join();
        // The picture is thrown away; the draw is there for what it leaves kept on this thread.
        draw(text, k.flags, k.before);
        EXPECT_EQ(draw(text, k.flags, k.after), fresh) << k.text;
        EXPECT_EQ(draw(text, k.flags, k.after), fresh) << k.text << " again";
    }
}
