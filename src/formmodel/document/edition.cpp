/*
 * Builds the constants of this edition once, on the first call, deriving both file extensions and
 * the dialog filter from one name.
 */
#include "formmodel/document/edition.h"

namespace orv {

const TEditionInfo& Edition() {
    static const TEditionInfo info = [] {
        TEditionInfo e;
        e.Name = QStringLiteral("ZEZNIK2014NG");
        e.DataFileExt = u'.' + e.Name;
        e.BackupFileExt = QStringLiteral(".~") + e.Name;
        e.FileFilter = QStringLiteral("Zeznania PIT za 2014 r.|*.") + e.Name;
        return e;
    }();
    return info;
}

} // namespace orv
