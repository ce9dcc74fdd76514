#pragma once
// What the HTML frame does around its viewer, without widgets: where every
// page and picture comes from (a fixed text, the open archive, an in-memory
// file, a loose file, an embedded resource), the archive in use, the
// address and bookmark, the text pages it makes in memory, and whether a
// page is the program's own.
//
// Only the program's own pages may run "cmd:" commands: texts it made,
// embedded data, in-memory files it registered and files in its own
// folder. A page read from anywhere else never does.
#include "shell/html/htafile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

class THTMLFrameModel {
public:
    THTMLFrameModel();
    ~THTMLFrameModel();
    THTMLFrameModel(const THTMLFrameModel&) = delete;
    THTMLFrameModel& operator=(const THTMLFrameModel&) = delete;

    // Folder of loose files; always ends in a separator once set.
    QString Path() const { return FPath; }
    void SetPath(const QString& path);
    const QStringList& StringList() const { return FStringList; }
    void SetStringList(const QStringList& lines) { FStringList = lines; }

    QString HTAFileName() const { return FHTAFileName; }
    // Opens the archive from the file, the "HTML" subfolder, the in-memory
    // file or the embedded resource of that name; answers true when the
    // name changed (the viewer then forgets its history).
    bool SetHTAFileName(const QString& value);
    const tHTAFile* HTAFile() const { return FHTAFile.get(); }
    tHTAFile* HTAFile() { return FHTAFile.get(); }
    bool HTAFromProgram() const { return FHTAFromProgram; }

    // The bytes of an address (anchor and query dropped), unwrapped from an
    // F3I container; raises "Nie odnaleziono danych %s." when the open
    // archive lacks the entry. *fromProgram tells whether the source is the
    // program's own.
    QByteArray Request(const QString& address, bool* fromProgram = nullptr) const;

    // Which page a frame-set page of the archive stands for, or empty: a
    // help document has a page named like the archive with ".HTM" or ".HTML".
    bool IsHelpDocument() const;
    QString HelpDocumentPage() const;

    // A text page kept as an in-memory file under a new name; the previous
    // one goes. Answers the name.
    QString StoreHTMLString(const QString& html);
    QString FileToRemove() const { return FFileToRemove; }

    QString URL;
    QString Bookmark;
    bool NoHelpDoc = false;

private:
    QString FPath;
    QStringList FStringList;
    QString FHTAFileName;
    std::unique_ptr<tHTAFile> FHTAFile;
    bool FHTAFromProgram = false;
    QString FFileToRemove;
};

// Whether a file lies in the program's folder (or below it).
bool IsProgramFile(const QString& fileName);

// The target of the page's <base> element; empty when it names none.
QString BaseTargetOf(const QString& html);
// The frame-set shim: the source of the frame of that name in a page that
// is a frame set, empty when the page has no such frame.
QString FrameSourceOf(const QString& html, const QString& frameName);

} // namespace orv
