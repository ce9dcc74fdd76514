#pragma once
// The DIG element blocks of a page: sheet furniture (areas, frames,
// lines), static texts and the data fields and check boxes of the boxes.
#include "formlayout/digblocks.h"
#include "formlayout/formsource.h"

namespace orv::layout {

DigBlock TextBlock(int page, const Rect& r, const QString& caption, bool bold, Align align = Align::Left);
// Lines of a text, lineHeight tall each, one static text per line from y
// down. Each element is sized to its line, because the page view spreads
// a text that nearly fills its element over the whole of it; the
// alignment sets it within x .. x + w - 1. A line wider than w gets the
// whole width and is squeezed there.
QVector<DigBlock> TextLineBlocks(int page, int x, int y, int w, const QStringList& lines, int lineHeight, bool bold,
                                 Align align = Align::Left);
// A printed word that box strikes out when its first mark is set: a text
// element naming the box; the page draws the stroke, never the text.
DigBlock StrikeBlock(int page, const Rect& r, const QString& word, const QString& box);
DigBlock AreaBlock(int page, const Rect& r, int typ);
DigBlock LineBlock(int page, int x1, int y1, int x2, int y2, int width);
// The data field of a box that is not a check box.
DigBlock FieldBlock(int page, const Rect& r, const Cell& c);
DigBlock CheckBoxBlock(int page, const Rect& r, const Cell& c, const Square& s);

// The number printed before a box's caption.
QString PrintedNumber(const Cell& c);

} // namespace orv::layout
