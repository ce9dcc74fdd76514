#pragma once
// A help archive as the program's tools write it: the entries, CR LF, the
// directory of NAME=OFFSET,LENGTH lines, and its six-digit length.
#include <QByteArray>

#include <utility>
#include <vector>

namespace orv {

inline QByteArray archiveOf(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray data = "HTA01";
    QByteArray dir;
    for (const auto& [name, content] : entries) {
        dir += name + '=' + QByteArray::number(data.size()) + ',' + QByteArray::number(content.size()) + "\r\n";
        data += content;
    }
    return data + "\r\n" + dir + QByteArray::number(dir.size()).rightJustified(6, '0');
}

} // namespace orv
