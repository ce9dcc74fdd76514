/*
 * Holds the size rule for edit fields, a widget that draws one straight line, and a label showing
 * simple HTML with links. The line's course follows from the widget's size and pen: Ends gives the
 * two end points, LinePoints the pixels between them, Dots picks some of these for thick broken
 * pens, and paintEvent draws either the line or the dots. The label converts its text once in
 * SetHTText and sends clicked links through linkClicked.
 */
#include "shell_ui/controls/smallcontrols.h"

#include "formmodel/layout/scaler.h"
#include "foundation/platform/shellopen.h"
#include "foundation/platform/waitcursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdlib>

namespace orv {

int EditAutoHeight(int textHeight, int systemTextHeight, bool newStyleControls, bool ctl3D, int borderWidth)
{
    // With a text height of 16 and a border of 1, new style controls with ctl3D give 16 + 8 = 24.
    // The other branch, with a system text height of 13, gives 16 + 4 + 13 / 4 = 23.
    const int extra = newStyleControls ? borderWidth * (ctl3D ? 8 : 6)
                                       : borderWidth * 4 + qMin(systemTextHeight, textHeight) / 4;
    return textHeight + extra;
}

int EditAutoHeight(const QFont& font)
{
    return EditAutoHeight(QFontMetrics(font).height(), QFontMetrics(QApplication::font()).height());
}

void TAdvLineWidget::ScaleBy(int m, int d)
{
    if (m == d || d == 0)
        return;
    // The pen never scales down to 0. Pen and size use the same ratio, so a pen as thick as the
    // widget stays so and Ends still sees a level or upright line.
    PenWidth = qMax(1, MulDiv(PenWidth, m, d));
    const QRect g = geometry();
    setGeometry(MulDiv(g.x(), m, d), MulDiv(g.y(), m, d), MulDiv(g.width(), m, d), MulDiv(g.height(), m, d));
    update();
}


QVector<QPoint> LinePoints(QPoint a, QPoint b)
{
    QVector<QPoint> out;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    // One point per step along the longer axis: (0,0) to (4,2) gives (0,0), (1,1), (2,1), (3,2).
    // Equal ends give 0 steps and an empty result, so the division below is not reached.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Like the platform's line stepping, the end point is not drawn.
    for (int i = 0; i < steps; ++i)
        out.append(QPoint(a.x() + int(std::lround(double(dx) * i / steps)),
                          a.y() + int(std::lround(double(dy) * i / steps))));
    return out;
}

TAdvLineWidget::TAdvLineWidget(QWidget* parent) : QWidget(parent)
{
    // Clicks pass to the widget beneath, as the line's rectangle may cover far more than the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAdvLineWidget::SetColor(const QColor& c)
{
    FColor = c;
    update();
}

void TAdvLineWidget::SetOdbicie(bool on)
{
    FOdbicie = on;
    update();
}

QPair<QPoint, QPoint> TAdvLineWidget::Ends() const
{
    const int h = PenWidth / 2, w = width(), ht = height();
    // A pen as thick as the widget is high means a level line: 100 x 4 with pen 4 runs from (0,2)
    // to (96,2). Otherwise the line is a diagonal moved in by half the pen, and FOdbicie selects
    // the other diagonal.
    if (PenWidth == ht)
        return {QPoint(0, h), QPoint(w - PenWidth, h)};
    if (PenWidth == w)
        return {QPoint(h, 0), QPoint(h, ht - PenWidth)};
    if (FOdbicie)
        return {QPoint(w - h - 1, h), QPoint(h, ht - h - 1)};
    return {QPoint(h, h), QPoint(w - h - 1, ht - h - 1)};
}

QVector<QPoint> TAdvLineWidget::Dots() const
{
    if (PenWidth <= 1 || PenStyle == Qt::SolidLine || PenStyle == Qt::NoPen)
        return {};
    const auto [a, b] = Ends();
    const QVector<QPoint> all = LinePoints(a, b);
    QVector<QPoint> dots;
    // The distance grows with the pen: width 3 takes every 15th point, so a line of 97 points gets
    // 7 dots.
    for (int i = 0; i < all.size(); i += 5 * PenWidth)
        dots.append(all[i]);
    return dots;
}

void TAdvLineWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int h = PenWidth / 2;
    const QVector<QPoint> dots = Dots();
    // Dots is also empty for a thick broken pen on a line without length; the last condition keeps
    // that case from being drawn as a plain line.
    if (dots.isEmpty() && PenStyle != Qt::NoPen && !(PenWidth > 1 && PenStyle != Qt::SolidLine)) {
        p.setPen(QPen(FColor, PenWidth, PenStyle));
        const auto [a, b] = Ends();
        p.drawLine(a, b);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(FColor);
    for (const QPoint& d : dots) {
        // Pens from 4 up get circles; with 2 or 3 the radius is 1, and a small diamond is drawn
        // instead.
        if (h >= 2) {
            p.drawEllipse(d, h, h);
        } else {
            const QPoint diamond[] = {{d.x(), d.y() - h}, {d.x() + h, d.y()}, {d.x(), d.y() + h}, {d.x() - h, d.y()}};
            p.drawPolygon(diamond, 4);
        }
    }
}

QString HTLabelToRichText(const QString& text)
{
    QString t = text;
    static const QRegularExpression colour(QStringLiteral("\\$([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})"));
    // The digits come as blue, green, red and HTML wants red first: $FF8000 becomes #0080FF.
    t.replace(colour, QStringLiteral("#\\3\\2\\1"));
    // Arrows such as "<- Ile PIT/O" and "<< o załączniku" are text, not tags.
    static const QRegularExpression notATag(QStringLiteral("<(?![A-Za-z/!])"));
    t.replace(notATag, QStringLiteral("&lt;"));
    // Must come before the single line feed, otherwise a carriage return would stay in front of
    // each <br>.
    t.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}

TORVHTLabel::TORVHTLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // QLabel emits linkActivated only while it does not open links itself, and linkClicked depends
    // on that signal.
    setOpenExternalLinks(false);
    SetHTText(text);
    connect(this, &QLabel::linkActivated, this, &TORVHTLabel::linkClicked);
    connect(this, &QLabel::linkHovered, this, [this](const QString& link) {
        FIsHyperLink = !link.isEmpty();
        setCursor(FIsHyperLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!FIsHyperLink)
            update();
    });
}

void TORVHTLabel::SetHTText(const QString& text)
{
    setText(HTLabelToRichText(text));
}

void TORVHTLabel::linkClicked(const QString& link)
{
    if (link.contains(QLatin1String("://")) || link.contains(QLatin1String("MAILTO:"), Qt::CaseInsensitive)) {
        WaitCursor wait;
        ShellOpen(link);
    }
    // Called for every link, including those just opened above, so a handler must not open them
    // again.
    if (OnHyperLinkClick)
        OnHyperLinkClick(link);
}

void TORVHTLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (OnMouseEnter)
        OnMouseEnter();
}

void TORVHTLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    // Undoes what the linkHovered handler set, so no hand cursor or link state remains after the
    // mouse has gone.
    FIsHyperLink = false;
    unsetCursor();
    if (OnMouseLeave)
        OnMouseLeave();
}

void TORVHTLabel::paintEvent(QPaintEvent* e)
{
    if (isEnabled()) {
        QLabel::paintEvent(e);
        return;
    }
    // Disabled: the text once in the highlight colour one pixel down and
    // right, then in the shadow colour on top, as engraved.
    QTextDocument doc;
    doc.setDefaultFont(font());
    doc.setHtml(text());
    // The document serves only to turn the HTML into plain text, as drawText would print tags and
    // entities literally.
    const QString plain = doc.toPlainText();
    QPainter p(this);
    const QRect r = contentsRect();
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawText(r.translated(1, 1), flags, plain);
    p.setPen(palette().color(QPalette::Dark));
    p.drawText(r, flags, plain);
}

} // namespace orv
