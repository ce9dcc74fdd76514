// The printout and the screen page of a form come from one layout source:
// drawn with the same values at 300 dpi, each box's text stands in the same
// place on both, within half a millimetre.
#include "screenpage.h"

#include "formmodel/boxes/formulfield.h"
#include "formmodel/document/formuldata.h"
#include "formmodel/layout/sourceelement.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"
#include "printdef/elements/elements.h"
#include "printdef/model/formuls.h"
#include "resources/formdefinition.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Screen and print are drawn at this same resolution, which lets their pixel rectangles be
// compared directly.
constexpr int kDpi = 300;
constexpr int kHalfMm = 6; // 0.5 mm at 300 dpi is 5.9 pixels

QImage screenPage(TFormulData& data, int page) { return test::RenderScreenPage(data, page, kDpi); }

// Records one page of the definition set into a metagraphic, then plays it onto a white image. If
// the design or the page is missing the image stays blank, and the test then reports the box as
// not printed.
QImage printPage(const QString& setText, int page, QSize size)
{
    afi2::TAFI2Formuls set;
    EXPECT_TRUE(set.LoadFromStrings(setText));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    afi2::TAFI2FormulDesign* design = set.FormulDefinition(0)->FormulDesign();
    afi2::TAFI2PageDefinition* pd = design ? design->PageDefByID(page) : nullptr;
    if (!pd)
        return img;
    afi2::TAFI2MetaGraphic meta;
    afi2::TAFI2CustomCanvas measure(nullptr, kDpi, kDpi);
    // D is the ID of the DOCDATA element that the test writes into the set's text; the two have to
    // agree.
    afi2::TPaintParams params{&meta, &measure, QStringLiteral("D")};
    afi2::RecordPage(*pd, params);
    QPainter p(&img);
    afi2::TAFI2CustomCanvas canvas(&p, kDpi, kDpi);
    canvas.SetTransform(afi2::ScaleXY(100, 100), 0, QPoint(0, 0));
    meta.AddActiveLayer(QStringLiteral("bg"));
    meta.AddActiveLayer(QStringLiteral("dt"));
    meta.SetCanvas(&canvas);
    meta.Play();
    return img;
}

QString quoted(QString s)
{
    // Doubling comes before escaping, because escaping leaves no plain quotation mark to double.
    // The outer pair is added last and so stays unescaped.
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s.toHtmlEscaped() + u'"';
}

} // namespace

TEST(PrintDefinitionCompare, EachBoxsTextStandsWhereTheScreenDrawsIt)
{
    for (const char* form : {"PIT37_20", "PITO_20", "PITD_24", "PIT2K_8", "PITUZ_1"}) {
        SCOPED_TRACE(form);
        const QString symbol = QString::fromLatin1(form);
        // Each form is loaded twice and only data gets values, so whatever differs between the two
        // drawings of a page is the values' text, without the form's own lines and captions.
        TFormulData empty, data;
        QString error;
        ASSERT_TRUE(LoadPageSource(empty, symbol, &error)) << error.toStdString();
        ASSERT_TRUE(LoadPageSource(data, symbol, &error)) << error.toStdString();
        const QString afi2 = QString::fromUtf8(EmbeddedPrintDefinition(symbol));
        ASSERT_FALSE(afi2.isEmpty());

        // Every visible box that takes a plain value gets one.
        QString doc = QStringLiteral("<DOCDATA ID=\"D\"><FDS>\"%1\"</FDS><FDV>\"FORMUL3\"</FDV>").arg(symbol);
        QVector<TFormulField*> filled;
        for (int i = 0; i < data.FieldList.Count(); ++i) {
            TFormulField* f = data.FieldList[i];
            // Texts and numbers take the same sample; dates and squares show
            // their own marks.
            const TDataType type = f->DataType();
            if (f->Hidden || !f->SubSymbol().isEmpty() || !f->Source() ||
                (type != dt_Text && type != dt_Currency && type != dt_Percent && type != dt_Number))
                continue;
            f->SetValue(QStringLiteral("12"));
            // The print data gets the value as the screen shows it, not the raw 12, so both sides
            // draw the same characters.
            const QString shown = f->ValueVisible();
            if (shown.isEmpty())
                continue;
            filled << f;
            // Both arguments go into one arg call, so a %2 inside a value is not taken for a
            // placeholder.
            doc += QStringLiteral("<S S=\"%1\"><VV>%2</VV></S>").arg(f->Symbol(), quoted(shown));
        }
        doc += QStringLiteral("</DOCDATA>");
        // 6 is the length of the opening root tag. defs is then what stands between the root tags,
        // and a DOCDATA element can be added inside the same root.
        const int start = afi2.indexOf(QStringLiteral("<root>")) + 6;
        const int end = afi2.lastIndexOf(QStringLiteral("</root>"));
        const QString defs = afi2.mid(start, end - start);
        const QString withValues = QStringLiteral("<root>") + defs + doc + QStringLiteral("</root>");
        const QString withoutValues = QStringLiteral("<root>") + defs +
                                      QStringLiteral("<DOCDATA ID=\"D\"><FDS>\"%1\"</FDS><FDV>\"FORMUL3\"</FDV></DOCDATA></root>").arg(symbol);

        int compared = 0;
        for (int page = 1; page <= data.PageCount(); ++page) {
            const QImage screenEmpty = screenPage(empty, page);
            const QImage screenFilled = screenPage(data, page);
            const QImage printEmpty = printPage(withoutValues, page, screenEmpty.size());
            const QImage printFilled = printPage(withValues, page, screenEmpty.size());
            test::ScreenPage screen(data, page, kDpi);
            TFormulPanel& panel = screen.panel;
            for (TFormulField* f : filled) {
                QRect box;
                if (f->Source()->PageNum != page || !panel.GetElementRect(f->Source(), box))
                    continue;
                // 12 pixels are twice the tolerance, so print lying a little outside the box is
                // still measured instead of being cut off.
                const QRect area = box.adjusted(-12, -12, 12, 12);
                const QRect s = test::ChangedIn(screenEmpty, screenFilled, area);
                const QRect p = test::ChangedIn(printEmpty, printFilled, area);
                if (s.isNull())
                    continue;
                ++compared;
                // The screen shows text here, so blank print is an error. ASSERT ends the whole
                // test, leaving later boxes and forms unchecked.
                ASSERT_FALSE(p.isNull()) << "box " << f->Symbol().toStdString() << " is not printed";
                // Print may be smaller than the screen text but may not reach more than 6 pixels
                // past it: with screen text from 100 to 140, print from 94 to 146 passes and a
                // left edge at 93 fails.
                EXPECT_TRUE(p.left() >= s.left() - kHalfMm && p.right() <= s.right() + kHalfMm &&
                            p.top() >= s.top() - kHalfMm && p.bottom() <= s.bottom() + kHalfMm)
                    << "box " << f->Symbol().toStdString() << " page " << page << ": screen " << s.x() << "," << s.y()
                    << " " << s.width() << "x" << s.height() << ", print " << p.x() << "," << p.y() << " "
                    << p.width() << "x" << p.height() << " in " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height() << " src " << f->Source()->OrgP1.x() << "," << f->Source()->OrgP2.x() << " m " << f->Source()->LeftMargin << "," << f->Source()->RightMargin << " t " << int(f->DataType()) << " " << symbol.toStdString();
            }
        }
        // Fails a form whose boxes were all skipped, which would otherwise pass without a single
        // comparison.
        EXPECT_GT(compared, 0);
    }
}
