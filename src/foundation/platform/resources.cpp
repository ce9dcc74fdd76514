#include "foundation/platform/resources.h"

#include "foundation/text/textcodec.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

} // namespace

QString ResourcePathOf(const QString& fileName)
{
    const QString wanted = resourceName(fileName);
    if (wanted.isEmpty())
        return {};
    // The resource tree is small and may grow while the program runs
    // (tests register their own), so it is walked on each call.
    QString best;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // Several folders may hold the name: the first path in order wins,
        // so the answer does not depend on the walk's order.
        if (best.isEmpty() || path < best)
            best = path;
    }
    return best;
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
