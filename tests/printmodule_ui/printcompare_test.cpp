// A calculated PIT-37 handed to the print module as the document window
// hands it (visible texts, dates, squares, strike-outs) prints every box's
// text where the screen page draws it, within half a millimetre at 300 dpi.
#include "../pageview/screenpage.h"
#include "../printmodule/pit37set.h"

#include "formmodel/layout/sourceelement.h"
#include "pageview/definitionsource.h"
#include "pageview/formulpanel.h"
#include "printdef/painter/printrender.h"
#include "printmodule/host/printhost.h"
#include "resources/formdefinition.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::print;

namespace {

constexpr int kDpi = 300;
constexpr int kHalfMm = 6; // 0.5 mm at 300 dpi is 5.9 pixels

TEST(PrintCompare, ACalculatedPit37WithDatesAndSquaresPrintsWhereTheScreenShowsIt)
{
    test::JointPit37Set joint;
    joint.build();
    TFormulData* pit37 = joint.pit37;
    ASSERT_TRUE(pit37);
    // Every date box gets a date and every group of squares still without a
    // mark its first one (the group is a hidden bits box, its squares the
    // check boxes under it).
    int dates = 0, squares = 0;
    for (int i = 0; i < pit37->FieldList.Count(); ++i) {
        TFormulField* f = pit37->FieldList[i];
        if (f->DataType() == dt_Bits && f->SubSymbol().isEmpty() && f->ValueVisible().mid(1).indexOf(u'1') < 0) {
            f->SetValue(QStringLiteral("01"));
            ++squares;
        }
        if (f->Hidden || !f->Source() || !f->SubSymbol().isEmpty())
            continue;
        if (f->DataType() == dt_Date) {
            f->SetValue(QStringLiteral("30-01-2015"));
            ++dates;
        }
    }
    EXPECT_GT(dates, 0);
    EXPECT_GT(squares, 0);
    joint.frame.CalcAll({}, false);

    auto main = GetPrintModuleInterface();
    auto set = main->NewSetForms();
    TTransfer t;
    t.Set = set.get();
    TransferSetToPrintModule(*pit37, t);
    ASSERT_GE(set->Formuls().FormulDataCount(), 1);
    const QString docID = set->Formuls().FormulData(0)->ID();

    const QString symbol = pit37->ProjectSymbol;
    TFormulData empty;
    QString error;
    ASSERT_TRUE(LoadPageSource(empty, symbol, &error)) << error.toStdString();
    afi2::TAFI2Formuls emptySet;
    const QString afi2 = QString::fromUtf8(EmbeddedPrintDefinition(symbol));
    const qsizetype end = afi2.lastIndexOf(QStringLiteral("</root>"));
    ASSERT_GT(end, 0);
    ASSERT_TRUE(emptySet.LoadFromStrings(afi2.left(end) +
                                         afi2::DocumentDataText(QStringLiteral("E"), symbol, QStringLiteral("FORMUL3"), {}) +
                                         QStringLiteral("</root>")));

    int compared = 0, comparedDates = 0, comparedSquares = 0;
    for (int page = 1; page <= pit37->PageCount(); ++page) {
        const QImage screenEmpty = test::RenderScreenPage(empty, page, kDpi);
        const QImage screenFilled = test::RenderScreenPage(*pit37, page, kDpi);
        const QImage printEmpty = afi2::RenderPrintPage(emptySet, QStringLiteral("E"), page, kDpi);
        const QImage printFilled = afi2::RenderPrintPage(set->Formuls(), docID, page, kDpi);
        ASSERT_FALSE(printFilled.isNull()) << page;
        test::ScreenPage screen(*pit37, page, kDpi);
        TFormulPanel& panel = screen.panel;
        for (int i = 0; i < pit37->FieldList.Count(); ++i) {
            TFormulField* f = pit37->FieldList[i];
            if (f->Hidden || !f->Source() || f->Source()->PageNum != page)
                continue;
            // A square prints its group's mark; other boxes their text
            // (strike-outs are compared by the definition's own test).
            const bool square = f->DataType() == dt_Boolean;
            QString printed;
            if (!square && (!f->SubSymbol().isEmpty() || !PrintedText(*f, *pit37, printed) || printed.isEmpty() ||
                            printed.startsWith(QStringLiteral("!!"))))
                continue;
            QRect box;
            if (!panel.GetElementRect(f->Source(), box))
                continue;
            const QRect area = box.adjusted(-12, -12, 12, 12);
            const QRect s = test::ChangedIn(screenEmpty, screenFilled, area);
            if (s.isNull())
                continue;
            const QRect p = test::ChangedIn(printEmpty, printFilled, area);
            ++compared;
            comparedDates += f->DataType() == dt_Date;
            comparedSquares += square;
            ASSERT_FALSE(p.isNull()) << "box " << f->Symbol().toStdString() << " is not printed";
            EXPECT_TRUE(p.left() >= s.left() - kHalfMm && p.right() <= s.right() + kHalfMm &&
                        p.top() >= s.top() - kHalfMm && p.bottom() <= s.bottom() + kHalfMm)
                << "box " << f->Symbol().toStdString() << " (type " << int(f->DataType()) << ") page " << page
                << ": screen " << s.x() << "," << s.y() << " " << s.width() << "x" << s.height() << ", print "
                << p.x() << "," << p.y() << " " << p.width() << "x" << p.height();
        }
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(comparedDates, 0);
    EXPECT_GT(comparedSquares, 0);
}

} // namespace
