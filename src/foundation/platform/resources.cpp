#include "foundation/platform/resources.h"

#include "foundation/text/textcodec.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace orv {

namespace {

// Embedded definitions are a few hundred kB; anything far larger is not ours.
constexpr qint64 kMaxResourceSize = 64 * 1024 * 1024;

QString resourceName(const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name[dot] = u'_';
    return name;
}

// Every embedded file by its name folded, the first path in order winning
// where several folders hold one name (so the answer does not depend on the
// walk's order).
QHash<QString, QString> walkResources()
{
    QHash<QString, QString> index;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString& best = index[it.fileName().toCaseFolded()];
        if (best.isEmpty() || path < best)
            best = path;
    }
    return index;
}

} // namespace

QString ResourcePathOf(const QString& fileName)
{
    const QString wanted = resourceName(fileName);
    if (wanted.isEmpty())
        return {};
    // Documents look their definitions up by name again and again: the tree
    // is walked once into an index. The tree may grow while the program runs
    // (resources registered later), so a name the index lacks walks it anew.
    static std::mutex lock;
    static QHash<QString, QString> index;
    const QString key = wanted.toCaseFolded();
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = index.constFind(key); it != index.constEnd())
        return it.value();
    index = walkResources();
    return index.value(key);
}

bool ResourceFileExists(const QString& fileName)
{
    return !ResourcePathOf(fileName).isEmpty();
}

bool LoadResourceFile(const QString& fileName, QByteArray& data)
{
    data.clear();
    const QString path = ResourcePathOf(fileName);
    if (path.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxResourceSize)
        return false;
    data = f.readAll();
    return !data.isEmpty();
}

bool LoadResourceStrings(const QString& fileName, QStringList& strings)
{
    strings.clear();
    QByteArray data;
    if (!LoadResourceFile(fileName, data))
        return false;
    QString text = decodeText(data);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    strings = text.split(u'\n');
    if (!strings.isEmpty() && strings.back().isEmpty())
        strings.removeLast();
    return true;
}

} // namespace orv
