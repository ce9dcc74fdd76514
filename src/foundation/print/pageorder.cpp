/*
 * Builds the text that tells which pages go on which sheet, and computes the matrix for a turned
 * page. PrintPageOrder checks the request, numbers the pages and lets one layout function turn
 * them into bracketed sheets. It then works on whole sheets: first the split into odd and even
 * passes, then the reversal. The booklet layouts cut the pages into half-sheets and pair those.
 */
#include "foundation/print/pageorder.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

// A printer run longer than this is a mistake of the caller, not a job.
constexpr qint64 kMaxPages = 100000;

bool isBookletCount(int n)
{
    // n & (n - 1) clears the lowest set bit, so it is 0 for a power of two: 8 & 7 is 0, while 12 &
    // 11 is 8. A count of 1 passes here and gets its own "-2" from PrintPageOrder.
    return n >= 1 && n <= 128 && (n & (n - 1)) == 0;
}

// Half a booklet sheet: its places, each page with one leading blank, an
// empty place empty, joined by ",".
QString halfSheet(const QList<int>& pages, qsizetype from, int places, const QString& pagePrefix)
{
    QStringList items;
    for (int k = 0; k < places; ++k) {
        const qsizetype i = from + k;
        items.append(i < pages.size() ? pagePrefix + QString::number(pages[i]) : QString());
    }
    return items.join(u',');
}

QStringList sequentialSheets(const QList<int>& pages, int n)
{
    QStringList sheets;
    for (qsizetype i = 0; i < pages.size(); i += n)
        sheets.append(u'[' + halfSheet(pages, i, n, QString()) + u']');
    return sheets;
}

QStringList halfSheets(const QList<int>& pages, int places)
{
    QStringList halves;
    for (qsizetype i = 0; i < pages.size(); i += places)
        halves.append(halfSheet(pages, i, places, QStringLiteral(" ")));
    return halves;
}

QString sheet(const QString& a, const QString& b)
{
    return u'[' + a + u',' + b + u']';
}

QStringList bookletSingleSheets(const QList<int>& pages, int n)
{
    const int places = n / 2;
    QStringList halves = halfSheets(pages, places);
    if (halves.isEmpty())
        return {};
    // Halves are paired, so an odd number gets a blank one at the end: pages 1 to 3 at two per
    // sheet give "[, 1],[ 2, 3]".
    if (halves.size() % 2 != 0)
        halves.append(halfSheet({}, 0, places, QString()));
    // The first half-sheet comes upside down on the layouts whose pages lie
    // crosswise (4, 16 and 64 per sheet), so the folded sheet reads on.
    QString first = halves.first();
    if (n == 4 || n == 16 || n == 64)
        first = halfSheet(pages, 0, places, QStringLiteral("A=180 "));
    QStringList sheets{sheet(halves.last(), first)};
    for (qsizetype i = 1; i + 1 < halves.size() - 1; i += 2)
        sheets.append(sheet(halves[i], halves[i + 1]));
    return sheets;
}

QStringList bookletDoubleSheets(const QList<int>& pages, int n)
{
    const int places = n / 2;
    QStringList halves = halfSheets(pages, places);
    // A leaf has two sides of two halves, hence the multiple of 4. Taking one half from each end
    // and swapping their places every time, pages 1 to 8 at two per sheet give "[ 8, 1],[ 2, 7],[
    // 6, 3],[ 4, 5]".
    while (halves.size() % 4 != 0)
        halves.append(halfSheet({}, 0, places, QString()));
    QStringList sheets;
    bool lastFirst = true;
    while (!halves.isEmpty()) {
        const QString first = halves.takeFirst();
        const QString last = halves.takeLast();
        sheets.append(lastFirst ? sheet(last, first) : sheet(first, last));
        lastFirst = !lastFirst;
    }
    return sheets;
}

} // namespace

QString PrintPageOrder(int pagesPerSheet, int mode, int firstPage, int lastPage)
{
    const int n = pagesPerSheet;
    if (n <= 0 || n > kMaxPagesPerSheet)
        return QStringLiteral("-1");
    const bool booklet = (mode & (po_BookletSingle | po_BookletDouble)) != 0;
    if (booklet && !isBookletCount(n))
        return QStringLiteral("-1");
    if (booklet && n == 1)
        return QStringLiteral("-2");
    // Widened to 64 bits because the difference of two ints can overflow; the loop below counts in
    // 64 bits too, so it ends even when lastPage is the largest int.
    if (qint64(lastPage) - firstPage + 1 > kMaxPages)
        return QStringLiteral("-1");

    QList<int> pages;
    for (qint64 p = firstPage; p <= lastPage; ++p)
        pages.append(int(p));

    QStringList items;
    if (mode & po_BookletDouble)
        items = bookletDoubleSheets(pages, n);
    else if (mode & po_BookletSingle)
        items = bookletSingleSheets(pages, n);
    else
        items = sequentialSheets(pages, n);

    if (mode & (po_OddFirst | po_OddFirstEvenRev)) {
        QStringList odd, even;
        for (qsizetype i = 0; i < items.size(); ++i)
            (i % 2 == 0 ? odd : even).append(items[i]);
        if (mode & po_OddFirstEvenRev)
            std::reverse(even.begin(), even.end());
        items = odd;
        // No pause after the last sheet: a pause item with nothing after it
        // would be read as one more, blank, sheet.
        if (!even.isEmpty())
            items << QStringLiteral("S") << even;
    }

    if (mode & po_Descending) {
        // Each pass is reversed on its own and the pause stays between them: "[1],[3],S [2],[4]"
        // becomes "[3],[1],S [4],[2]".
        const qsizetype s = items.indexOf(QStringLiteral("S"));
        const auto pause = s < 0 ? items.end() : items.begin() + s;
        std::reverse(items.begin(), pause);
        if (s >= 0)
            std::reverse(pause + 1, items.end());
    }

    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += items[i - 1] == QLatin1String("S") ? u' ' : u',';
        out += items[i];
    }
    return out;
}

double NormalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    double r = std::fmod(angle, 360.0);
    if (r < 0)
        r += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which lies outside the
    // range. An ordinary one such as -90 becomes 270.
    return r >= 360.0 ? 0.0 : r;
}

void RotationTransform(int& w, int& h, double angle, TXForm& xform)
{
    const double a = angle * std::numbers::pi / 180.0;
    const double c = static_cast<float>(std::cos(a));
    const double s = static_cast<float>(std::sin(a));
    // Corners of the turned page relative to its origin; w and h may be overwritten only after
    // both lists are built. The shift brings the smallest corner to 0: 100 x 200 at 90 degrees
    // becomes 200 x 100 with eDy 100.
    const double xs[] = {0, w * c, h * s, w * c + h * s};
    const double ys[] = {0, -w * s, h * c, -w * s + h * c};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    w = static_cast<int>(std::floor(*maxX - *minX));
    h = static_cast<int>(std::floor(*maxY - *minY));
    xform.eM11 = static_cast<float>(c);
    xform.eM12 = static_cast<float>(-s);
    xform.eM21 = static_cast<float>(s);
    xform.eM22 = static_cast<float>(c);
    xform.eDx = static_cast<float>(-*minX);
    xform.eDy = static_cast<float>(-*minY);
}

} // namespace orv
