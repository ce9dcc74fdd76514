/*
 * Sends a set by e-mail: picks an attachment name, saves the set under it in a temporary folder
 * and passes the file to SendMapiMail. The shorter call fills in standard texts and hands over to
 * the overload that does the work. That overload borrows the live frame, changing its file name
 * and one clipboard entry for the save, so it first records the state and leaves the restoring to
 * a local guard.
 */
#include "docwindow/setmail.h"

#include "docwindow/formulwindow.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace orv {

namespace {

// Made on first use, readable by this user only, removed when the program
// ends.
const QTemporaryDir& mailFolder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvpi-mail-XXXXXX"));
    return dir;
}

QString withDataExtension(const QString& name)
{
    const QFileInfo info(name);
    // Only the last suffix goes: zestaw.2.txt is cut to zestaw.2. DataFileExt is then appended as
    // it stands, so it must bring its own dot.
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    return base + FormulWindowSettings().DataFileExt;
}

} // namespace

QString MailAttachmentName(const TFrame_FormulWindow& frame)
{
    // With backslashes turned into slashes, QFileInfo cuts off the folders on every platform:
    // dane\set.txt gives set.txt.
    QString name = QFileInfo(QString(frame.DataFileName()).replace(u'\\', u'/')).fileName();
    if (name.isEmpty())
        name = QFileInfo(FormulWindowSettings().DefaultDataFileName).fileName();
    if (name.isEmpty())
        name = frame.MakeFileName();
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Formularz");
    // A proposed name comes from captions: it must stay one file's name.
    return withDataExtension(ReplaceInvalidFileNameChars(name, u'_'));
}

bool MailSetWithDataFile(TFrame_FormulWindow& frame, const std::function<void()>& refreshMenus)
{
    TSetMailTexts texts;
    texts.attachmentName = MailAttachmentName(frame);
    texts.subject = [](const QString&) { return QStringLiteral("Formularz(e)"); };
    texts.body = QStringLiteral("To jest list zawierający plik z danymi formularza, który może być otwarty "
                                "przy pomocy programu \"%1\"")
                     .arg(userPrompts().applicationTitle());
    return MailSetWithDataFile(frame, texts, refreshMenus);
}

bool MailSetWithDataFile(TFrame_FormulWindow& frame, const TSetMailTexts& texts,
                         const std::function<void()>& refreshMenus)
{
    // The name and the marks are recorded before the first change, because the guard below
    // restores from them.
    const QString keptName = frame.DataFileName();
    const bool keptModified = frame.Modified;
    std::vector<std::pair<TFormulData*, bool>> keptChanged;
    for (int i = 0; i < frame.DocumentCount(); ++i)
        keptChanged.emplace_back(frame.Document(i), frame.Document(i)->Changed());
    TFormulData& set = frame.FormulData1();
    QString file;
    // However the sending ends, the set is the user's own again.
    struct Restore {
        // The guard holds references, so it sees the value file gets later. The locals it refers
        // to are declared before it and therefore outlive it.
        TFrame_FormulWindow& frame;
        TFormulData& set;
        const QString& keptName;
        bool keptModified;
        std::vector<std::pair<TFormulData*, bool>>& keptChanged;
        QString& file;
        const std::function<void()>& refreshMenus;
        ~Restore()
        {
            if (!file.isEmpty())
                QFile::remove(file);
            frame.SetDataFileName(keptName);
            set.SetClipboard(QStringLiteral("dowysylki"), QString());
            // Put back after the name and the clipboard entry, so a mark set by those two calls
            // does not stay.
            frame.Modified = keptModified;
            // A document that has left the frame meanwhile is skipped; its pointer is looked up
            // before it is followed.
            for (const auto& [doc, changed] : keptChanged)
                if (frame.IndexOfDocument(doc) >= 0)
                    doc->SetChanged(changed);
            if (refreshMenus)
                refreshMenus();
        }
    } restore{frame, set, keptName, keptModified, keptChanged, file, refreshMenus};

    set.SetClipboard(QStringLiteral("dowysylki"), QStringLiteral("1"));
    if (!mailFolder().isValid()) {
        AppMessageBox(QStringLiteral("Nie można utworzyć folderu tymczasowego dla wysyłanego pliku."),
                      QStringLiteral("UWAGA!"), mb::IconError);
        return false;
    }
    // A name made from captions must stay one file's name in our folder.
    const QString path = QDir(mailFolder().path()).filePath(ReplaceInvalidFileNameChars(texts.attachmentName, u'_'));
    frame.SetDataFileName(path);
    if (!frame.SaveData(nullptr, false, false, false, false))
        return false;
    // Until this point the guard finds no name and deletes nothing. From here on it removes the
    // file once SendMapiMail has returned.
    file = path;
    // The subject is built from the name actually used on disk, after invalid characters were
    // replaced.
    const QString subject = texts.subject ? texts.subject(QFileInfo(path).fileName()) : QString();
    return SendMapiMail(QString(), QString(), subject, texts.body, u'"' + path + u'"', true);
}

} // namespace orv
