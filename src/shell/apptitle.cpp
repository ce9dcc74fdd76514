/*
 * Supplies the fixed caption, which carries the tax year 2014.
 */
#include "shell/apptitle.h"

namespace orv {

QString ApplicationTitle()
{
    return QStringLiteral("Zeznik2014 ORV - Rozliczenia PIT za 2014 rok");
}

} // namespace orv
