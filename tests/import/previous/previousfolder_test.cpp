#include "import/previous/previousfolder.h"

#include "foundation/settings/apliparams.h"
#include "foundation/settings/keystore.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(PreviousEditionFolder, RememberedSettingRegistryThenDocuments)
{
    QTemporaryDir dir;
    const QString docs = dir.filePath(QStringLiteral("dokumenty"));
    const QString old = dir.filePath(QStringLiteral("zeznik2013"));
    QDir().mkpath(old);
    TKeyStoreIniFile registry(dir.filePath(QStringLiteral("registry.ini")), QString(), true, TextEncoding::Utf8, false);
    TApliParams params;
    RememberPreviousEditionFolder(QString());
    // Nothing known, and the previous edition's default is not here.
    EXPECT_EQ(GetPreviousEditionFolder(&params, &registry, docs), docs + u'/');
    // Its registration is taken and kept as the user's setting.
    registry.WriteString(QStringLiteral("Software\\ORVPI\\Zeznik2013NG\\UserFolders"), QStringLiteral("DocumentsDir_Def"), old);
    EXPECT_EQ(GetPreviousEditionFolder(&params, &registry, docs), old + u'/');
    EXPECT_EQ(params.GetValues(QStringLiteral("UserFolders"), QStringLiteral("ImportPopDir")).toString(), old);
    // The folder of this run's choice goes first.
    RememberPreviousEditionFolder(dir.path());
    EXPECT_EQ(GetPreviousEditionFolder(&params, nullptr, docs), dir.path() + u'/');
    RememberPreviousEditionFolder(QString());
}

} // namespace
} // namespace orv
