/*
 * Keeps the program's names and folder settings in one record behind a mutex and offers small
 * file, text and input helpers beside it. SetFolderSettings supplies reader functions; the folder
 * getters call them on first need and cache what they get, empty results included, until new
 * settings arrive. Creating a folder is a separate step on top of the cached path, so a failed
 * creation can be tried again on a later call.
 */
#include "formmodel/layout/formutils.h"

#include "foundation/containers/memoryfiles.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/platform/userprompts.h"

#include <QBuffer>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace orv {

namespace {

// The optionals tell "not read yet" (nullopt) from "read, but empty", so a missing setting is not
// read again on every call.
struct ProgramTexts {
    QMutex lock;
    QString baseName, displayName;
    TFolderSettings folders;
    std::optional<QString> definitionsDir, documentsDir;
};

// Built on first use, so other static initialisers may call it in any order.
ProgramTexts& program() {
    static ProgramTexts p;
    return p;
}

// An unset reader and a throwing one both give the empty text, which callers treat as "no folder".
QString readSetting(const std::function<QString()>& read) {
    if (!read)
        return {};
    try {
        return read();
    } catch (...) {
        return {};
    }
}

// The folder itself, made when asked; empty when it cannot be made.
QString ensureFolder(const QString& folder, bool forceCreate) {
    if (!forceCreate || folder.isEmpty() || QFileInfo(folder).isDir())
        return folder;
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace

// Just the last extension is dropped: "form.v2.exe" gives "form.v2".
void InitApplicationNames(const QString& executablePath, const QString& productName) {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    p.baseName = QFileInfo(executablePath).completeBaseName();
    p.displayName = productName.isEmpty() ? p.baseName : productName;
}

QString ApplicationBaseName() {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    return p.baseName;
}

QString ApplicationDisplayName() {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    return p.displayName;
}

// Both caches must go with the old readers, or the getters would keep answering paths of the
// former settings.
void SetFolderSettings(TFolderSettings settings) {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    p.folders = std::move(settings);
    p.definitionsDir.reset();
    p.documentsDir.reset();
}

QString IncludeTrailingPathDelimiter(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The reader runs while the lock is held and the mutex is not recursive, so a reader must not call
// back into the functions here that take it.
QString GetDefinitionsDir(bool forceCreate) {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    if (!p.definitionsDir)
        p.definitionsDir = readSetting(p.folders.DefinitionsDir);
    return ensureFolder(*p.definitionsDir, forceCreate);
}

namespace {
// The caller holds the lock. A user folder equal to the registered default counts as not chosen,
// so the machine's folder is used then, as it is when the user's is empty.
QString readDocumentsDirLocked(const TFolderSettings& f, bool forceCreate) {
    QString dir = readSetting(f.UserDocumentsDir);
    if (dir.isEmpty() || dir == readSetting(f.DocumentsDirDefault))
        dir = readSetting(f.MachineDocumentsDir);
    if (dir.isEmpty())
        return {};
    dir = ensureFolder(dir, forceCreate);
    return dir.isEmpty() ? QString() : IncludeTrailingPathDelimiter(dir);
}
} // namespace

// Reads the settings anew on each call and leaves the cache as it was.
QString ReadDocumentsDir(bool forceCreate) {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    return readDocumentsDirLocked(p.folders, forceCreate);
}

QString GetDocumentsDir(bool forceCreate) {
    ProgramTexts& p = program();
    QMutexLocker lock(&p.lock);
    // Cached without creating the folder: a creation that fails here would otherwise store an
    // empty path for good.
    if (!p.documentsDir)
        p.documentsDir = readDocumentsDirLocked(p.folders, false);
    const QString dir = ensureFolder(*p.documentsDir, forceCreate);
    return dir.isEmpty() ? QString() : IncludeTrailingPathDelimiter(dir);
}

QString PortalEditionFile(const QString& executablePath, const QString& suffix) {
    const QFileInfo exe(executablePath);
    return exe.dir().filePath(exe.completeBaseName() + suffix);
}

QString LoadPortalEdition(const QString& executablePath) {
    const QString portal = PortalEditionFile(executablePath, QStringLiteral("_portal.f3i"));
    if (QFileInfo(portal).isFile()) {
        try {
            TF3IFile container(portal, false);
            container.First();
            QByteArray data, id;
            // The block is loaded just when the container has one; an empty container adds no
            // file.
            if (!container.Eof() && container.LoadBlock(data, id)) {
                QBuffer stream(&data);
                stream.open(QIODevice::ReadOnly);
                AddMemFile(QStringLiteral("portal.hta"), stream);
            }
        } catch (const std::exception&) {
            // The portal's help is an extra; the program starts without it.
        }
    }
    // Looked up whether or not the container was there or could be read.
    const QString icon = PortalEditionFile(executablePath, QStringLiteral("_portal.ico"));
    return QFileInfo(icon).isFile() ? icon : QString();
}

// A folder of that name does not count, and an empty name is skipped.
QString FirstExistingFile(const QStringList& fileNames) {
    for (const QString& name : fileNames)
        if (!name.isEmpty() && QFileInfo(name).isFile())
            return name;
    return {};
}

// "7" with n = 3 gives "007"; a text already n or longer is returned uncut.
QString LeftPadZeros(const QString& s, int n) {
    return s.size() >= n ? s : QString(n - s.size(), QLatin1Char('0')) + s;
}

QString ReplaceAll(const QString& s, const QString& oldText, const QString& newText) {
    // QString::replace with an empty search text would insert the new text around every character.
    if (oldText.isEmpty())
        return s;
    QString out = s;
    return out.replace(oldText, newText, Qt::CaseSensitive);
}

// The two sets number their bits differently, so each is mapped by hand: ssShift | ssLeft (9)
// gives 4 | 1 = 5. ssAlt and ssDouble have no counterpart and are dropped.
unsigned ShiftStateToMouseKeys(TShiftState shift) {
    unsigned keys = 0;
    if (shift & ssShift)
        keys |= 4;
    if (shift & ssCtrl)
        keys |= 8;
    if (shift & ssLeft)
        keys |= 1;
    if (shift & ssRight)
        keys |= 2;
    if (shift & ssMiddle)
        keys |= 16;
    return keys;
}

QString TextNotAvailableCaption() { return QStringLiteral("UWAGA !"); }

QString TextNotAvailableText() {
    return QStringLiteral("W tej wersji programu tekst jest jeszcze niedostępny. \n"
                          "Sprawdź czy jest dostępna aktualizacja programu - menu "
                          "\"Pomoc / Program w internecie / Aktualizuj program\".");
}

void ShowTextNotAvailable() {
    AppMessageBox(TextNotAvailableText(), TextNotAvailableCaption(), mb::Ok | mb::IconInformation);
}

} // namespace orv
