/*
 * Turns parameter text into typed values and does integer geometry on points and rectangles.
 * SplitItems cuts an element's text into items, and ParamTextToVariant converts a single item and
 * reports failure through its error argument. Angles are in tenths of a degree and run
 * counter-clockwise on a canvas whose y axis points down.
 */
#include "printdef/model/afi2syntax.h"

#include "foundation/dates/datetext.h"
#include "foundation/money/currency.h"
#include "foundation/text/formatsettings.h"

#include <QDate>

#include <cmath>
#include <numbers>

namespace orv::afi2 {

namespace {

bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// Integer with "#" or "$" for hexadecimal, 32 bits.
bool textToInt(const QString& s, int& value)
{
    if (s.startsWith(u'#') || s.startsWith(u'$')) {
        bool ok = false;
        const qlonglong v = s.mid(1).toLongLong(&ok, 16);
        // The full unsigned 32-bit range is accepted and its bits are reinterpreted, so
        // "$FFFFFFFF" gives -1.
        if (!ok || s.size() < 2 || v > 0xFFFFFFFFLL || v < 0)
            return false;
        value = static_cast<int>(static_cast<uint32_t>(v));
        return true;
    }
    return tryStrToInt(s, value);
}

// Floating point with "." whatever the locale; the whole item is the number.
bool textToFloat(const QString& s, long double& value)
{
    if (s.isEmpty() || isBlank(s.front()) || isBlank(s.back()))
        return false;
    return tryStrToFloat(s, value, u'.');
}

} // namespace

// Blanks separate items just as commas do, and a doubled quote inside quotes stands for one. The
// text a, "b ""c""" d, gives four items: a, then b "c", then d, then an empty one. A quote left
// open runs to the end of the text.
QStringList SplitItems(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !isBlank(text[i]))
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            // Only a comma that is the very last character adds an empty item; "a, " gives just
            // "a".
            if (i == n)
                items << QString();
            skipBlanks();
        }
    }
    return items;
}

QVariant ParamTextToVariant(const QString& item, uint16_t type, const QString& keyName,
                            QString& error)
{
    error.clear();
    switch (type) {
    case vtString:
        return item;
    case vtInteger: {
        int v = 0;
        if (textToInt(item, v))
            return v;
        error = QStringLiteral("Nie udało się zamienić parametru o KeyName=%1 na typ Integer").arg(keyName);
        break;
    }
    case vtSingle:
    case vtDouble: {
        long double v = 0;
        if (textToFloat(item, v)) {
            if (type == vtSingle)
                return static_cast<float>(v);
            return static_cast<double>(v);
        }
        error = QStringLiteral("Nie udało się zamienić parametru o KeyName=%1na typ Float").arg(keyName);
        break;
    }
    case vtCurrency: {
        Currency c;
        // Currency takes the Polish decimal separator, unlike the float types above, which take a
        // point.
        if (tryStrToCurr(item, c, polishFormatSettings().decimalSeparator))
            return QVariant::fromValue(c);
        error = QStringLiteral("Nie udało się zamienić parametru o KeyName=%1 na typ Currency").arg(keyName);
        break;
    }
    case vtDate: {
        const FormatSettings& fs = polishFormatSettings();
        QDate d;
        if (tryStrToDate(item, d, fs.shortDateFormat, fs.dateSeparator, systemClock()))
            return d;
        error = QStringLiteral("Nie udało się zamienić parametru o KeyName=%1 na typ Date").arg(keyName);
        break;
    }
    case vtBoolean: {
        // This conversion cannot fail: anything but empty text, "0" or "false" in any case is
        // true, even "no".
        const QString l = item.toLower();
        return !(item.isEmpty() || l == u"0" || l == u"false");
    }
    default:
        error = QStringLiteral("Nie zdefiniowany typ parametru o KeyName=%1").arg(keyName);
        break;
    }
    // Failed conversions return 1, so callers must look at error and not at the value.
    return 1;
}

QPoint RotatePoint(QPoint p, QPoint c, int angle)
{
    if (angle == 0)
        return p;
    // Taking off a full turn does not change the direction. For (10, 0) about the origin at 900
    // the cosine is 0 and the sine 1, which gives (0, -10), straight up on the canvas.
    const double b = (angle - 3600) * std::numbers::pi / 1800.0;
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    return {static_cast<int>(std::nearbyint(std::cos(b) * dx + c.x() + std::sin(b) * dy)),
            static_cast<int>(std::nearbyint(std::cos(b) * dy + c.y() - std::sin(b) * dx))};
}

void RotatePoints(TPoints& points, QPoint center, int angle)
{
    if (angle == 0)
        return;
    for (QPoint& p : points)
        p = RotatePoint(p, center, angle);
}

void OffsetPoints(TPoints& points, QPoint delta)
{
    for (QPoint& p : points)
        p += delta;
}

QRect PointsBounds(const TPoints& points)
{
    if (points.isEmpty())
        return {};
    int l = points[0].x(), r = l, t = points[0].y(), b = t;
    for (const QPoint& p : points) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    // Both corners are inclusive, so points (0, 0) and (10, 5) give a width of 11 and a height of
    // 6.
    return QRect(QPoint(l, t), QPoint(r, b));
}

TPoints RectToPoints(const QRect& r, bool closed)
{
    TPoints pts{r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(), QPoint(r.left(), r.bottom())};
    if (closed)
        pts << r.topLeft();
    return pts;
}

int PointAngle(QPoint p1, QPoint p2)
{
    if (p1 == p2)
        return -1;
    // The y difference is negated to fit RotatePoint: from (0, 0) to (0, -10) is 900. Equal points
    // have no direction and gave -1 above.
    double a = std::atan2(-(p2.y() - p1.y()), p2.x() - p1.x()) * 1800.0 / std::numbers::pi;
    if (a < 0)
        a += 3600;
    const int r = static_cast<int>(std::nearbyint(a));
    // Rounding can reach a full turn, as 3599.7 becomes 3600, so it is wrapped to keep the result
    // within 0 to 3599.
    return r >= 3600 ? r - 3600 : r;
}

QPoint PointsCenter(const TPoints& points)
{
    const QRect b = PointsBounds(points);
    // Halves are cut off: (0, 0) and (5, 3) give (2, 1). An empty list gives (0, 0).
    return {b.left() + (b.right() - b.left()) / 2, b.top() + (b.bottom() - b.top()) / 2};
}

bool PointInPolygon(QPoint pt, const TPoints& points)
{
    bool inside = false;
    const qsizetype n = points.size();
    // Counts the edges to the right of the point; an odd number means inside. j starts at the last
    // point, which closes the outline whether or not the first point is repeated.
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPoint& a = points[i];
        const QPoint& b = points[j];
        // Half-open in y like the rectangle test: the top edge is inside, the
        // bottom edge outside.
        if ((a.y() > pt.y()) != (b.y() > pt.y())) {
            // The y values differ here, so the division cannot be by zero. The product is 64 bits
            // wide because it can exceed an int.
            const qint64 cross = a.x() + (qint64(b.x() - a.x()) * (pt.y() - a.y())) / (b.y() - a.y());
            if (pt.x() < cross)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace orv::afi2
