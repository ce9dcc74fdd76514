#pragma once
// The text of AFI2 value elements: splitting into items (comma text) and
// converting an item by the Variant type code its class registered, plus
// the small geometric helpers shared by the print-definition model.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace orv::afi2 {

// The platform's Variant type codes used by the registers.
enum VarType : uint16_t {
    vtEmpty = 0,
    vtInteger = 3,
    vtSingle = 4,
    vtDouble = 5,
    vtCurrency = 6,
    vtDate = 7,
    vtBoolean = 11,
    vtString = 256,
};

using TVariants = QList<QVariant>;
using TPoints = QList<QPoint>;

struct TScaleXY {
    double scaleX = 0;
    double scaleY = 0;
};
inline TScaleXY ScaleXY(double x, double y) { return {x, y}; }

enum class TAFI2TextAlign { ata_Left, ata_Right, ata_Center, ata_Justify, ata_Decimal };

enum class TAFI2RoundType { rt_Nearest = 0, rt_Down = 1, rt_Up = 2, rt_Trunc = 3 };

// Items of a comma text: blanks (codes 1..32) separate, quotes group, a
// doubled quote stands for one, a trailing comma adds an empty item.
QStringList SplitItems(const QString& text);

// Converts one item by the type code; a failure answers integer 1 and sets
// `error` to the Polish message naming `keyName`.
QVariant ParamTextToVariant(const QString& item, uint16_t type, const QString& keyName,
                            QString& error);

// Geometry; angles in tenths of a degree, y axis pointing down.
void RotatePoints(TPoints& points, QPoint center, int angle);
QPoint RotatePoint(QPoint point, QPoint center, int angle);
void OffsetPoints(TPoints& points, QPoint delta);
QRect PointsBounds(const TPoints& points); // right/bottom exclusive-free: edges as given
TPoints RectToPoints(const QRect& rect, bool closed);
int PointAngle(QPoint p1, QPoint p2);
QPoint PointsCenter(const TPoints& points);
bool PointInPolygon(QPoint point, const TPoints& points);

} // namespace orv::afi2
