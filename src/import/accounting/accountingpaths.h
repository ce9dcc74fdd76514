#pragma once
// The accounting-office product's folders and the names read from its INI
// files. Names are matched without regard to case (the product's files come
// from a system that ignores it) and are joined into paths only when they
// stay inside the product's data folder: "..", absolute names and links
// leading out are refused.
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

class TIniFile;

// A name of the product's files resolved under a folder; Error (a Polish
// message naming the INI file the name came from) when refused.
struct TAccountingPath {
    QString Path;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// relative: a folder or file name as the INI file gives it ("\" or "/"
// between parts). The path need not exist; the existing part is matched
// without case and must not leave root through a link.
TAccountingPath ResolveAccountingPath(const QString& root, const QString& relative, const QString& sourceFile);

struct TAccountingFolders {
    QString FormsDir, DataDir; // each ending in "/" or empty
    bool Installed = false;
};

// One forms configuration INI: section "Formularze", keys "katalog" and
// "kat_danych" (defaulting to the forms folder); folders that do not exist
// are left empty.
TAccountingFolders ReadAccountingFormsConfig(const QString& iniFileName);
// The configuration files tried in order, the first giving a forms folder
// wins; ktDir / ktDataDir (the program's settings) override the folders.
TAccountingFolders LocateAccountingFolders(const QStringList& configFiles, const QString& ktDir,
                                           const QString& ktDataDir);

// The product's INI text, read only (a missing file reads as empty).
std::unique_ptr<TIniFile> OpenAccountingIni(const QString& fileName);
QStringList SectionKeys(const QString& fileName, const QString& section);
QStringList SectionLines(const QString& fileName, const QString& section);

} // namespace orv
