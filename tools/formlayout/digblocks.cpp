#include "formlayout/digblocks.h"

namespace orv::layout {

QStringList WriteBlocks(const QVector<DigBlock>& blocks) {
    QStringList out;
    for (const DigBlock& b : blocks) {
        out << b.section;
        for (const auto& kv : b.keys) {
            // A line end inside a value would start a new key line.
            QString v = kv.second;
            v.replace(u'\r', u' ').replace(u'\n', u' ');
            // A key with no value and no "=" stands as a line of its own.
            out << (v.isEmpty() && kv.first.startsWith(u'[') ? kv.first : kv.first + u'=' + v);
        }
        if (b.closed)
            out << QStringLiteral("*");
    }
    return out;
}

} // namespace orv::layout
