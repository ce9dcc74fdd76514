/*
 * Turns names read from the product's INI files into paths under its data folder, and reads
 * sections of those files. ResolveAccountingPath walks a relative name part by part from the
 * canonical root and checks containment again after each part that exists. The section readers
 * accept the empty path of a refused name and return an empty list for it. The folder lookup goes
 * through the same INI opener and hands back folders that end in a slash or are empty.
 */
#include "import/accounting/accountingpaths.h"

#include "foundation/settings/inifile.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

QString withSlash(const QString& dir)
{
    // Empty stays empty: adding a slash would turn "not set" into the root of the file system.
    return dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/';
}

bool inside(const QString& canonicalRoot, const QString& canonicalPath)
{
    // The slash is added before the prefix test so that "/dane/KT2" does not count as lying inside
    // "/dane/KT".
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(withSlash(canonicalRoot));
}

// The entry of dir whose name equals name without regard to case; the
// exact name first.
QString matchEntry(const QDir& dir, const QString& name)
{
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    // No entry matched, so the name is kept as given; this lets a path that does not exist yet
    // still be built.
    return name;
}

} // namespace

TAccountingPath ResolveAccountingPath(const QString& root, const QString& relative, const QString& sourceFile)
{
    const QString refused = QStringLiteral("Nazwa \"%1\" odczytana z pliku %2 wskazuje miejsce poza folderem danych "
                                           "programu Kantorek ORV. Tych danych nie importowano.")
                                .arg(relative, QFileInfo(sourceFile).fileName());
    QString rel = relative.trimmed();
    // Must come before the tests below: only after the change does a name such as "\dir" show the
    // leading slash that gets it refused.
    rel.replace(u'\\', u'/');
    const bool drive = rel.size() >= 2 && rel[1] == u':' && rel[0].isLetter();
    if (rel.isEmpty() || rel.startsWith(u'/') || drive || rel.startsWith(u'~'))
        return {QString(), refused};
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return {QString(), QStringLiteral("Nie znalazłem folderu danych programu Kantorek ORV: ") + root};
    QString path = canonicalRoot;
    for (const QString& part : rel.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // Refused wherever it stands, so even "a/../b", which would end inside the root, is not
        // accepted.
        if (part == QLatin1String(".."))
            return {QString(), refused};
        path = QDir(path).filePath(matchEntry(QDir(path), part));
        // A link anywhere on the way must stay inside.
        const QFileInfo info(path);
        // exists() follows links and is false for one whose target is gone, hence the second test;
        // such a link has an empty canonical path and is refused.
        if (info.exists() || info.isSymLink()) {
            const QString canonical = info.canonicalFilePath();
            if (canonical.isEmpty() || !inside(canonicalRoot, canonical))
                return {QString(), refused};
            path = canonical;
        }
    }
    return {path, QString()};
}

std::unique_ptr<TIniFile> OpenAccountingIni(const QString& fileName)
{
    // Never written: the product's files are only read.
    return std::make_unique<TIniFile>(fileName, iniflag::NoAutoWrite);
}

QStringList SectionKeys(const QString& fileName, const QString& section)
{
    QStringList out;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        OpenAccountingIni(fileName)->ReadSection(section, out);
    return out;
}

QStringList SectionLines(const QString& fileName, const QString& section)
{
    QStringList out;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        OpenAccountingIni(fileName)->ReadSectionValues(section, out);
    return out;
}

TAccountingFolders ReadAccountingFormsConfig(const QString& iniFileName)
{
    TAccountingFolders f;
    if (!QFileInfo(iniFileName).isFile())
        return f;
    auto ini = OpenAccountingIni(iniFileName);
    const auto folder = [](QString dir) {
        dir.replace(u'\\', u'/');
        dir = withSlash(dir);
        return !dir.isEmpty() && QFileInfo(dir).isDir() ? withSlash(QFileInfo(dir).absoluteFilePath()) : QString();
    };
    const QString forms = ini->ReadString(QStringLiteral("Formularze"), QStringLiteral("katalog"));
    f.FormsDir = folder(forms);
    // The raw "katalog" text is the default, so without "kat_danych" both folders come out the
    // same.
    f.DataDir = folder(ini->ReadString(QStringLiteral("Formularze"), QStringLiteral("kat_danych"), forms));
    f.Installed = !f.FormsDir.isEmpty() && QFileInfo(QDir(f.FormsDir).filePath(QStringLiteral("FORMUL.INI"))).isFile();
    return f;
}

TAccountingFolders LocateAccountingFolders(const QStringList& configFiles, const QString& ktDir,
                                           const QString& ktDataDir)
{
    TAccountingFolders f;
    for (const QString& config : configFiles) {
        // Each try replaces the whole result; if no file gives a forms folder, what the last one
        // gave stays, its data folder included.
        f = ReadAccountingFormsConfig(config);
        if (!f.FormsDir.isEmpty())
            break;
    }
    if (!ktDir.isEmpty()) {
        f.FormsDir = withSlash(ktDir);
        // Worked out again because the flag read from the configuration belongs to the folder just
        // replaced.
        f.Installed = QFileInfo(QDir(f.FormsDir).filePath(QStringLiteral("FORMUL.INI"))).isFile();
    }
    if (!ktDataDir.isEmpty())
        f.DataDir = withSlash(ktDataDir);
    return f;
}

} // namespace orv
