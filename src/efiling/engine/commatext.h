#pragma once
// Items joined by commas; an item holding a blank, a control character, a
// comma or a double quote is quoted with its quotes doubled (the reader is
// SplitCommaText).
#include <QStringList>

namespace orv {

inline QString JoinCommaText(const QStringList& items) {
    QStringList out;
    for (const QString& s : items) {
        bool quote = false;
        for (QChar c : s)
            quote = quote || c.unicode() <= u' ' || c == u'"' || c == u',';
        out << (quote ? u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"' : s);
    }
    return out.join(u',');
}

} // namespace orv
