/*
 * Takes the first non-empty candidate folder and only then tests that it exists, so a stale
 * candidate leads to the documents folder, not to the next source.
 */
#include "import/previous/previousfolder.h"

#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"

#include <QFileInfo>
#include <QMutex>

namespace orv {

namespace {

QMutex g_lock;
QString g_remembered;

QString withSlash(QString dir)
{
    dir.replace(u'\\', u'/');
    // An empty path stays empty, since a lone slash would mean the root; "c:\data" becomes
    // "c:/data/".
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

void RememberPreviousEditionFolder(const QString& folder)
{
    QMutexLocker lock(&g_lock);
    g_remembered = folder;
}

QString GetPreviousEditionFolder(TApliParams* params, TCustomIniFile* previousRegistry, const QString& documentsDir)
{
    QString folder;
    {
        // The lock covers just this copy and is released before settings, registry or disk are
        // touched.
        QMutexLocker lock(&g_lock);
        folder = g_remembered;
    }
    if (folder.isEmpty() && params)
        folder = params->GetValues(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir")).toString();
    if (folder.isEmpty() && previousRegistry) {
        folder = previousRegistry->ReadString(QStringLiteral("Software\\ORVPI\\Zeznik2013NG\\UserFolders"),
                                              QStringLiteral("DocumentsDir_Def"), QString());
        // Goes to the same setting that is read above, unnormalised and before the existence
        // check.
        if (!folder.isEmpty() && params)
            params->SetValuesEx(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir"), st_CurrentUser, folder);
    }
    if (folder.isEmpty())
        folder = QStringLiteral("c:\\program files\\zeznik\\zeznik2013NG\\");
    folder = withSlash(folder);
    return QFileInfo(folder).isDir() ? folder : withSlash(documentsDir);
}

} // namespace orv
