/*
 * The layout loader does nothing and the default colour is always black.
 */
#include "formmodel/digreader.h"

namespace orv {

void LoadDigLayout(const QStringList*, TSourceElementList*, int) {}

TColor DigDefaultColor(int, const QVector<TColor>&) { return clBlack; }

} // namespace orv
