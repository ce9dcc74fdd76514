/*
 * Paints text labels into small images and checks from the pixels what they draw and when they
 * leave their area blank. One group drives a bare label tied to a panel and a field; another
 * builds a whole page and reads the label the page made for a box. Two further tests compare
 * images with each other: labels sharing one painter against labels with a painter each, and an
 * empty box's own painting against that of its base class. Labels hold pointers to their panel and
 * field, so these are declared first and outlive them.
 */
#include "formmodel/boxes/formulfield.h"
#include "pageview/formulpanel.h"
#include "testdoc.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The label is 100 x 20 pixels at the origin, the size of the image paint() makes, so the probes
// in the tests can be read directly as places inside the label.
struct BoxLabel : ::testing::Test {
    void SetUp() override {
        label.Parent = &panel;
        label.Field = &field;
        label.SetBoundsRect(QRect(0, 0, 100, 20));
        label.StrikeLineWidth = 2;
        TLabelFont f;
        f.Height = 16;
        label.SetFont(f);
        label.Squeeze = true;
        panel.SetAliasLevel(0);
    }
    // Starts from a fresh white image at each call, so a test can change the label and paint again
    // without ink left from before.
    QImage paint() {
        QImage img(100, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        label.Paint(p);
        return img;
    }
    TFormulPanel panel;
    TFormulField field;
    TLabelForFormulFieldLabel label;
};

// The bounding box of the dark pixels.
QRect inkBounds(const QImage& img) {
    // A default QRect is null, and uniting it with another rectangle gives that other one. The
    // first dark pixel therefore sets the box, later ones widen it, and an image without ink gives
    // a null rectangle the caller can test for. A grey of 128 or lighter is not counted, so faint
    // edges of smoothed letters do not widen the box.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

TEST_F(BoxLabel, EmptyBoxGetsItsStrikeLineOnlyWhenEmpty) {
    field.SetStrikeOut(sof_OnlyNull);
    field.SetStrikeOutType(sot_HorzLine);
    EXPECT_TRUE(hasInk(paint(), QRect(45, 9, 10, 2)));
    // The caption has to be short enough not to reach column 45, or its own ink would be taken for
    // the strike line.
    label.SetCaption(QStringLiteral("12"));
    EXPECT_FALSE(hasInk(paint(), QRect(45, 9, 10, 2)));
}

TEST_F(BoxLabel, CrossedCharacterIsNotWrittenButStruckOut) {
    field.SetStrikeOut(sof_ByChar);
    field.SetStrikeOutType(sot_Cross);
    // The character set here is a capital and the caption a small letter, so the match has to
    // ignore case.
    field.StrikeOutChar = u'X';
    label.SetCaption(QStringLiteral("x"));
    const QImage crossed = paint();
    EXPECT_TRUE(hasInk(crossed, QRect(95, 0, 5, 4)));  // the rising stroke's top end
    EXPECT_FALSE(hasInk(crossed, QRect(30, 0, 40, 4))); // no letter, only the strokes
    // With one more character the caption is no longer the strike-out character alone: the text is
    // written, and the top right corner, where the cross would end, stays white.
    label.SetCaption(QStringLiteral("xy"));
    const QImage written = paint();
    EXPECT_FALSE(hasInk(written, QRect(95, 0, 5, 4)));
    EXPECT_TRUE(hasInk(written, QRect(0, 0, 30, 20)));
}

TEST_F(BoxLabel, LabelTwoPixelsWideDrawsNothing) {
    label.SetCaption(QStringLiteral("123"));
    // The caption is set, so the blank result is owed to the width alone. The probe covers the
    // whole image, which also catches text spilling out to the right of the narrow label.
    label.SetBoundsRect(QRect(0, 0, 2, 20));
    field.SetStrikeOut(sof_None);
    EXPECT_FALSE(hasInk(paint(), QRect(0, 0, 100, 20)));
}

TEST_F(BoxLabel, SubBoxShowsItsOwnValue) {
    TFormulData d;
    // Both fields carry the symbol 53 and differ only in the second key, so a lookup that ignored
    // SubSymbol could come back with the main field's value.
    TFormulField* main = d.GetField(QStringLiteral("53"), QString(), true, nullptr);
    TFormulField* sub = d.GetField(QStringLiteral("53"), QStringLiteral("1"), true, nullptr);
    main->SetValue(QStringLiteral("główne"));
    sub->SetValue(QStringLiteral("pod"));
    label.Symbol = QStringLiteral("53");
    label.SubSymbol = QStringLiteral("1");
    label.UpdateData(&d.FieldList);
    EXPECT_EQ(label.Caption(), QStringLiteral("pod"));
}

TEST(TextLabel, TurnedTextRunsUpItsLabel) {
    TFormulPanel panel;
    panel.SetAliasLevel(0);
    TLabelForFormulLabel l;
    l.Parent = &panel;
    l.SetBoundsRect(QRect(0, 0, 24, 120));
    TLabelFont f;
    f.Height = 20;
    l.SetFont(f);
    l.SetEscapement(90);
    l.SetCaption(QStringLiteral("ABCDEF"));
    QImage img(24, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    l.Paint(p);
    p.end();
    const QRect ink = inkBounds(img);
    ASSERT_FALSE(ink.isNull());
    // Six letters in a row form a strip much longer than it is thick. Turned by 90 degrees, the
    // long side becomes the height, which is what tells turned text from text written across.
    EXPECT_GT(ink.height(), 2 * ink.width());
    // The last row of the image is 119, so this asks for ink in the lowest third.
    EXPECT_GT(ink.bottom(), 80); // it starts at the bottom of the label
}

namespace {

// The document is loaded anew for each test and may be changed before build() makes the elements
// from it. It is declared before the panel and so destroyed after it.
struct BoxElement : ::testing::Test {
    // The page built, and the element of box 37 on it.
    const TFormulFieldLabel* build() {
        panel.SetDeviceMetrics(DeviceMetricsForDpi(96, 96, true));
        panel.SetFormulData(doc.get());
        panel.CreatePage();
        // The cast gives null both when the page has no element of that symbol and when the
        // element is of another kind, so the tests assert on the result before using it.
        return dynamic_cast<const TFormulFieldLabel*>(panel.Elements().ElementByLongSymbol(QStringLiteral("37")));
    }
    std::unique_ptr<TFormulData> doc = loadThreePages();
    TFormulPanel panel;
};

} // namespace

TEST_F(BoxElement, NoLinesGivenTakesTheWholeHeightAsFont) {
    for (const auto& e : doc->ElementList)
        if (e->Symbol == QLatin1String("37")) {
            // With neither a line count nor a default font height to go by, the height of the box
            // is what remains to set the font. Both are changed before build(), while the page
            // does not exist yet.
            e->LineCount = 0;
            e->DefFontHeight = 0;
        }
    const TFormulFieldLabel* box = build();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FontHeight(), box->BoundRect().height());
}

TEST_F(BoxElement, DocumentValueStyleComesAndGoesAtEachUpdate) {
    const TFormulFieldLabel* box = build();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->Text(), nullptr);
    doc->FontStyleDoc = 1 | 2; // bold, italic
    // The element was built before the style was set, so the update has to restyle the existing
    // label and not just labels made later.
    panel.UpdateData();
    EXPECT_TRUE(box->Text()->Font().Bold);
    EXPECT_TRUE(box->Text()->Font().Italic);
    EXPECT_EQ(box->Text()->FontWeight, 700);
    // Clearing the bits must bring the plain style back. Code that only added bold and italic
    // would pass the first half and fail here.
    doc->FontStyleDoc = 0;
    panel.UpdateData();
    EXPECT_FALSE(box->Text()->Font().Bold);
    EXPECT_FALSE(box->Text()->Font().Italic);
    EXPECT_EQ(box->Text()->FontWeight, 400);
}

namespace {

// Labels of each kind in a row down a page, none over another.
struct LabelRow {
    // The labels store the addresses of panel and field, so a LabelRow has to stay where it was
    // built and must not be moved.
    LabelRow() {
        panel.SetAliasLevel(0);
        field.SetStrikeOut(sof_OnlyNull);
        field.SetStrikeOutType(sot_Cross);
        int y = 2;
        // Places a label at the current y and moves y on by its height plus 4. The heights 20, 18,
        // 16, 18, 18, 60 and 18 give tops at 2, 26, 48, 68, 90, 112 and 176. The setUp function
        // runs last, so it can override what is set here.
        const auto add = [&](const QString& caption, int h, auto setUp) {
            auto l = std::make_unique<TLabelForFormulFieldLabel>();
            l->Parent = &panel;
            l->SetBoundsRect(QRect(4, y, 150, h));
            TLabelFont f;
            f.Height = h - 4;
            l->SetFont(f);
            l->Squeeze = true;
            l->SetCaption(caption);
            setUp(*l);
            labels.push_back(std::move(l));
            y += h + 4;
        };
        add(QStringLiteral("52 000,00"), 20, [](auto& l) { l.Alignment = TAlignment::taRightJustify; });
        add(QStringLiteral("Centred"), 18, [](auto& l) { l.Alignment = TAlignment::taCenter; });
        add(QStringLiteral("A text far too long for the box it is in"), 16, [](auto&) {});
        add(QStringLiteral("Opaque"), 18, [](auto& l) {
            l.Transparent = false;
            l.Color = 0x00E0FF;
        });
        // An empty caption with a field that strikes out empty boxes: here the painter goes
        // through the strike lines instead of text.
        add(QString(), 18, [this](auto& l) {
            l.Field = &field;
            l.StrikeLineWidth = 2;
        });
        add(QStringLiteral("Turned"), 60, [](auto& l) { l.SetEscapement(90); });
        add(QStringLiteral("Spread out"), 18, [](auto& l) { l.AutoAdjust = true; });
    }
    QImage blank() const {
        QImage img(260, 260, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        return img;
    }
    TFormulPanel panel;
    TFormulField field;
    std::vector<std::unique_ptr<TLabelForFormulFieldLabel>> labels;
};

} // namespace

TEST(TextLabel, PaintingALabelLeavesThePainterAsItFoundIt) {
    // every label drawn with one painter gives the pixels of each label
    // drawn with a painter of its own, at each zoom and smoothing
    for (const double zoom : {1.0, 1.5})
        for (const int level : {0, 2}) {
            // New labels for each zoom and level, so no fitted text is carried over from the
            // combination before.
            LabelRow row;
            row.panel.SetAliasLevel(level);
            const auto start = [zoom](QPainter& p) {
                p.translate(3, 5);
                p.scale(zoom, zoom);
            };
            QImage together = row.blank();
            {
                QPainter p(&together);
                start(p);
                // Taken after start(), so what a label has to restore is the caller's moved and
                // scaled transform, not the identity.
                const QTransform t = p.worldTransform();
                for (const auto& l : row.labels) {
                    l->Paint(p);
                    EXPECT_EQ(p.worldTransform(), t);
                    EXPECT_FALSE(p.hasClipping());
                }
            }
            QImage apart = row.blank();
            for (const auto& l : row.labels) {
                // A device takes one active painter at a time. This one ends with each pass of the
                // loop, before the next opens on the same image.
                QPainter p(&apart);
                start(p);
                l->Paint(p);
            }
            // Pen, brush, font and hints are not asked for one by one: a setting left behind by
            // one label would show up as different pixels in a later one.
            EXPECT_EQ(together, apart) << "zoom " << zoom << " level " << level;
        }
}

TEST(TextLabel, EmptyBoxDrawsWhatTheWholeDrawingWouldDraw) {
    // an empty box may skip the drawing only where the whole of it would
    // leave the page as it is: the label's own drawing is the reference
    struct Case {
        bool opaque;
        const char* mask; // '1' keeps a character
        int maxChars;
        TStrikeOutField strike;
        int strikeWidth;
        bool squeeze, autoAdjust, combed, paintedBefore;
    };
    // The rows try what can leave a mark in an empty box: an opaque background, characters of the
    // mask itself, strike lines. One strike row has the width 0, since style and width are set
    // apart from each other.
    const Case cases[] = {
        {false, "", 0, sof_None, 0, true, false, false, true},
        {false, "", 0, sof_None, 0, true, false, false, false}, // not fitted yet
        {false, "", 0, sof_None, 0, false, false, false, false},
        {false, "", 0, sof_None, 0, false, true, false, true},
        {true, "", 0, sof_None, 0, true, false, false, true},
        {false, "11-11", 5, sof_None, 0, true, false, false, true},
        {false, "  -  ", 5, sof_None, 0, true, false, false, true}, // a mask of its own characters only
        {false, "", 0, sof_Ever, 2, true, false, false, true},
        {false, "", 0, sof_OnlyNull, 2, true, false, false, true},
        {false, "", 0, sof_ByChar, 2, true, false, false, true},
        {false, "", 0, sof_ByNullAndChar, 2, true, false, false, true},
        {false, "", 0, sof_OnlyNull, 0, true, false, false, true},
        {false, "", 5, sof_None, 0, true, false, true, false},
    };
    for (const Case& k : cases) {
        // Builds panel, field, source and label from nothing at each call, so the two images
        // compared share no state. The caption is never set and stays empty.
        const auto paint = [&](bool whole) {
            TFormulPanel panel;
            panel.SetAliasLevel(0);
            TFormulField field;
            field.SetStrikeOut(k.strike);
            field.SetStrikeOutType(sot_Cross);
            TSourceField source;
            // The mask marks a kept character with the code 1, which the table writes as '1' to
            // stay readable. "11-11" thus becomes two kept characters, a dash of the mask's own
            // and two more kept ones.
            source.Mask = QString::fromLatin1(k.mask).replace(u'1', QChar(1));
            source.MaxChars = k.maxChars;
            source.EqualSpansChar = k.combed;
            TLabelForFormulFieldLabel l;
            l.Parent = &panel;
            l.Field = &field;
            l.Element = &source;
            l.StrikeLineWidth = k.strikeWidth;
            l.SetBoundsRect(QRect(2, 2, 100, 20));
            TLabelFont f;
            f.Height = 16;
            l.SetFont(f);
            l.Squeeze = k.squeeze;
            l.AutoAdjust = k.autoAdjust;
            l.Transparent = !k.opaque;
            l.Color = 0x00E0FF;
            QImage img(104, 24, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            // The first painting lets the label store what it works out, and the fill then removes
            // the ink, so the image shows the second painting alone.
            if (k.paintedBefore) { // a box is empty page after page
                l.Paint(p);
                img.fill(Qt::white);
            }
            // The qualified name calls the base class's Paint() directly, past the override that
            // may take a short way for an empty box.
            if (whole)
                l.TLabelForFormulLabel::Paint(p);
            else
                l.Paint(p);
            p.end();
            return img;
        };
        EXPECT_EQ(paint(false), paint(true)) << "mask '" << k.mask << "' strike " << int(k.strike) << " width "
                                             << k.strikeWidth << (k.opaque ? " opaque" : "")
                                             << (k.paintedBefore ? " painted before" : "");
    }
}
