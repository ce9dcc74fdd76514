/*
 * Looks up the namespace or prefix of a key in a tab-separated resource, parsed on the first
 * request into one hash that both functions share; an unknown key gives an empty string.
 */
#include "declxml/declaration/namespaces.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <utility>

namespace orv {

namespace {

// key -> (prefix, namespace), read once.
const QHash<QString, std::pair<QString, QString>>& table() {
    static const QHash<QString, std::pair<QString, QString>> t = [] {
        QHash<QString, std::pair<QString, QString>> out;
        QFile f(QStringLiteral(":/declxml/namespaces.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QStringList cols = line.trimmed().split(u'\t');
            // A row needs exactly three columns after trimming, so blank lines drop out; a key
            // repeated further down replaces the earlier pair.
            if (cols.size() == 3 && !line.startsWith(u'#'))
                out.insert(cols[0], {cols[1], cols[2]});
        }
        return out;
    }();
    return t;
}

} // namespace

QString DeclarationNamespace(const QString& key) { return table().value(key).second; }
QString DeclarationPrefix(const QString& key) { return table().value(key).first; }

} // namespace orv
