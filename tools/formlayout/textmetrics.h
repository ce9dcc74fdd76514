#pragma once
// Widths of static texts as the page view draws them, so that the layout
// can break captions into lines that fit their cells. The page view takes
// a static text's font from its element's height (the font's line height
// equals the element height) and squeezes a text that is too wide.
#include <QString>
#include <QStringList>

namespace orv::layout {

// Advance of a character in thousandths of the em of the form's
// sans-serif face (regular or bold).
int CharAdvance(QChar c, bool bold);

// Width in layout units of a one-line text drawn in an element lineHeight
// units tall; rounded up.
int TextWidth(const QString& text, int lineHeight, bool bold);

// The text broken at spaces into lines no wider than width, filling each
// line as far as it goes. A word wider than width stands on a line of its
// own. An empty text gives no lines.
QStringList BreakLines(const QString& text, int width, int lineHeight, bool bold);

} // namespace orv::layout
