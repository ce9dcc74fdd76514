#pragma once
// A canvas that keeps, in device pixels at 300 dpi, what a replayed page draws,
// so a benchmark can draw the same page straight with QPainter.
#include "printdef/canvas/canvas.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace benchutil {

struct PageCollector : orv::afi2::TAFI2CustomCanvas {
    struct Text {
        QPoint at; // where the replay put the text, before the drop to its baseline
        QString text;
        int size; // the font's height in pixels when it was drawn
    };

    PageCollector() : TAFI2CustomCanvas(nullptr, 300, 300) {}
    QVector<QRect> rects;
    QVector<QLine> lines;
    QVector<qreal> lineWidths; // beside lines, one for each
    QVector<Text> texts;

    void UseLogFont(const orv::afi2::TLogFont& f) override
    {
        TAFI2CustomCanvas::UseLogFont(f);
        size = std::max(1, WorldTransform().map(QLine(0, 0, 0, std::abs(f.lfHeight))).dy());
    }
    void UseLogPen(const orv::afi2::TLogPen& pen) override
    {
        TAFI2CustomCanvas::UseLogPen(pen);
        penWidth = pen.lopnWidth * WorldTransform().m11();
    }
    void Rectangle(const orv::afi2::TPoints& p) override { rects << WorldTransform().mapRect(QRect(p[0], p[1])); }
    void PolyLine(const orv::afi2::TPoints& p) override
    {
        lines << WorldTransform().map(QLine(p[0], p[1]));
        lineWidths << penWidth;
    }
    void TextOut(int x, int y, const QString& t, const orv::afi2::TIntegerDynArray&) override
    {
        texts.push_back({WorldTransform().map(QPoint(x, y)), t, size});
    }

    // The lines with the pen width each was drawn with.
    QVector<std::pair<QLine, qreal>> WideLines() const
    {
        QVector<std::pair<QLine, qreal>> out;
        for (qsizetype i = 0; i < lines.size(); ++i)
            out.push_back({lines[i], lineWidths[i]});
        return out;
    }

    // The texts at their baselines, dropped by drop(size) pixels below where the replay put them.
    template <class Drop>
    QVector<std::pair<QPoint, QString>> Baselines(Drop drop) const
    {
        QVector<std::pair<QPoint, QString>> out;
        for (const Text& t : texts)
            out.push_back({t.at + QPoint(0, drop(t.size)), t.text});
        return out;
    }

private:
    qreal penWidth = 1;
    int size = 40;
};

} // namespace benchutil
