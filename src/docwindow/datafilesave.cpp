// Saving a set: one F3I container with the host's extra blocks and one
// text block per document, or the same texts as lines (batch, clipboard).
#include "docwindow/documenttext.h"
#include "docwindow/formulwindow.h"

#include "formmodel/document/savedtext.h"
#include "formmodel/rules/aliascaptions.h"
#include "foundation/settings/apliparams.h"
#include "foundation/f3i/f3ifile.h"
#include "foundation/f3i/f3itext.h"
#include "foundation/text/textcodec.h"
#include "foundation/text/textutils.h"
#include "foundation/platform/safefile.h"
#include "foundation/platform/userprompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace orv {

namespace {

const QString kReadOnlyFile = QStringLiteral(
    "Plik istniejący na dysku jest zabezpieczony przed zapisem lub używany przez inną aplikację.\nUsuń "
    "zabezpieczenie i ponów zapis lub zapisz dane do pliku o innej nazwie.");

// The three digits of the ids leave room for this many extra blocks.
constexpr int kMaxExtraBlocks = 1000;

// One entry of a comma text, quoted when it holds a blank, comma or quote.
QString commaItem(const QString& s)
{
    if (!s.contains(u' ') && !s.contains(u',') && !s.contains(u'"'))
        return s;
    return u'"' + QString(s).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The definition by its file name alone: the folder it was loaded from is
// of this computer and is never read back.
QString definitionFileName(const TFormulData* doc)
{
    QString name = doc->GetClipboard(QStringLiteral("ProjectFileName")).toString();
    return QFileInfo(name.replace(u'\\', u'/')).fileName();
}

struct SaveGuard {
    bool& flag;
    explicit SaveGuard(bool& f) : flag(f) { flag = true; }
    ~SaveGuard() { flag = false; }
};

} // namespace

void TFrame_FormulWindow::writeDocumentBlock(TSavedLines& out, TFormulData* doc, bool first,
                                             const QStringList& useSymbols, bool withNull, bool sysValues,
                                             bool extSymbols)
{
    if (first) {
        out << QStringLiteral("[FileInfo]");
        out.Add(u"UseSymbols=", useSymbols.join(u','));
    }
    out << QStringLiteral("[Files]");
    out.Add(u"ProjectSymbol=", doc->ProjectSymbol);
    out.Add(u"ProjectFileName=", definitionFileName(doc));
    out.Add(u"DedicationId=", QStringView(kSavedDocProgramId));
    out.Add(u"DedicationName=", SavedDocCreatorText());
    const QStringList kept = KeptText(doc);
    if (!kept.isEmpty())
        out.Add(kept); // no definition: the data goes back as it was read
    else
        SaveDocumentText(*doc, out, withNull, sysValues, extSymbols);
}

QStringList TFrame_FormulWindow::DocumentBlockLines(TFormulData* doc, bool first, const QStringList& useSymbols,
                                                    bool withNull, bool sysValues, bool extSymbols)
{
    QStringList lines;
    TSavedLines out(lines);
    writeDocumentBlock(out, doc, first, useSymbols, withNull, sysValues, extSymbols);
    return lines;
}

void TFrame_FormulWindow::writeDocParams(const TFormulData* doc) const
{
    if (!m_params || doc->ProjectSymbol.isEmpty())
        return;
    try {
        const QString value = QStringList{doc->UpperCaseDoc ? QStringLiteral("UC=1") : QStringLiteral("UC=0"),
                                          commaItem(QStringLiteral("FN=") + doc->FontNameDoc),
                                          QStringLiteral("FS=") + QString::number(doc->FontStyleDoc)}
                                  .join(u',');
        m_params->SetSectionType(QStringLiteral("DocParams"), TRegSectionType::st_LocalMachine);
        m_params->SetValues(QStringLiteral("DocParams"), doc->ProjectSymbol, value);
    } catch (const std::exception&) {
        // The display settings are a convenience; the save goes on.
    }
}

void TFrame_FormulWindow::saveToStrings(QStringList& dest, const QVector<TFormulData*>& docs, bool withNull,
                                        bool sysValues, bool extSymbols)
{
    QStringList symbols;
    for (const TFormulData* d : docs)
        symbols << d->ProjectSymbol;
    for (int i = 0; i < docs.size(); ++i) {
        const QStringList lines = DocumentBlockLines(docs[i], i == 0, symbols, withNull, sysValues, extSymbols);
        if (!lines.isEmpty())
            dest << QStringLiteral("[BEGINDATA]") << lines << QStringLiteral("[ENDDATA]");
        writeDocParams(docs[i]);
    }
}

QString TFrame_FormulWindow::makeBackup(const QString& fileName) const
{
    if (!BackupD3I || !QFileInfo::exists(fileName))
        return {};
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString backup = info.dir().filePath(base + FormulWindowSettings().BackupDataFileExt);
    // A set saved under the backup's own name has no separate copy; deleting
    // the "older backup" would delete the file itself.
    if (QFileInfo(backup).absoluteFilePath() == info.absoluteFilePath())
        return {};
    // The new backup replaces the old one in one step: at every moment one
    // whole earlier version of the set is on the disk.
    QString why, folder;
    if (!SafeCopyFile(fileName, backup, &why, &folder))
        throw Exception(QStringLiteral("Nie można utworzyć kopii zapasowej: %1 (%2)").arg(backup, why));
    return folder;
}

bool TFrame_FormulWindow::saveToFile(const QVector<TFormulData*>& docs, bool withNull, bool sysValues,
                                     bool extSymbols)
{
    const QString fileName = DataFileName();
    const QFileInfo info(fileName);
    if (!QDir().mkpath(info.absolutePath()))
        throw Exception(QStringLiteral("Nie można utworzyć folderu: %1").arg(info.absolutePath()));
    TF3IFile container(fileName, true);
    if (container.FileReadOnly()) {
        container.NoSave = true;
        fail(kReadOnlyFile, mb::IconError);
        return false;
    }
    try {
        container.Clear();
        const bool compress = !NoZip();
        if (OnGetExtraDataBlock) {
            for (int index = 0; index < kMaxExtraBlocks; ++index) {
                QByteArray bytes;
                QBuffer stream(&bytes);
                stream.open(QIODevice::ReadWrite);
                QString name;
                if (!OnGetExtraDataBlock(index, stream, name))
                    break;
                const QByteArray id = '#' + PadLeftZeros(QString::number(index), 3).toLatin1() + '_' + toCp1250(name);
                container.AddBlock(QByteArrayView(bytes), compress, {}, true, id);
            }
        }
        QStringList symbols;
        for (const TFormulData* d : docs)
            symbols << d->ProjectSymbol;
        // Each block's text is written into one buffer, kept from block to
        // block, and encoded once, the BOM with it.
        QString text;
        for (int i = 0; i < docs.size(); ++i) {
            text.truncate(0);
            text += f3i::kBomChar;
            TSavedLines out(text);
            writeDocumentBlock(out, docs[i], i == 0, symbols, withNull, sysValues, extSymbols);
            container.AddBlock(QByteArrayView(text.toUtf8()), compress, {}, false);
            writeDocParams(docs[i]);
        }
        // The old file is copied first and only then replaced as a whole
        // (written beside it and renamed over it). The backup's folder is
        // synced with the new file, before the rename.
        container.SyncFolderFirst = makeBackup(fileName);
        container.Close();
    } catch (...) {
        container.Clear();
        container.NoSave = true;
        throw;
    }
    // The file may have turned read-only since it was opened; then nothing
    // was written and the save must not count as done.
    if (container.FileReadOnly()) {
        fail(kReadOnlyFile, mb::IconError);
        return false;
    }
    return true;
}

bool TFrame_FormulWindow::SaveData(QStringList* destStrings, bool withNull, bool sysValues, bool extSymbols,
                                   bool noClearModify)
{
    if (m_saveDataTime)
        return false;
    int handled = 0;
    if (OnBeforeSaveData)
        OnBeforeSaveData(handled);
    if (handled == 1)
        return true;
    SaveGuard guard(m_saveDataTime);
    // However the save ends, the host's file to delete belongs to this save
    // only: a later save must not remove it.
    struct ForgetFileToDelete {
        QString& name;
        ~ForgetFileToDelete() { name.clear(); }
    } forget{FileNameToDeleteAfterSave};
    m_lastError.clear();
    const QVector<TFormulData*> docs = SaveOrder();
    if (!destStrings) {
        bool hostHandled = false, save = true;
        if (OnSaveForm)
            OnSaveForm(hostHandled, save);
        if (!save)
            return false;
        if (DataFileName().isEmpty() && !hostHandled && OnChooseSaveFile) {
            QString proposed = FormulWindowSettings().DefaultDataFileName;
            if (proposed.isEmpty())
                proposed = MakeFileName();
            const QString chosen = OnChooseSaveFile(proposed);
            if (chosen.isEmpty())
                return false;
            if (chosen.endsWith(FormulWindowSettings().ProjectFileExt, Qt::CaseInsensitive)
                && AppMessageBox(QStringLiteral("Czy na pewno chcesz zastąpić plik %1 zawierający wzór formularza?")
                                     .arg(QFileInfo(chosen).fileName()),
                                 QStringLiteral("UWAGA!"), mb::YesNo | mb::DefButton2 | mb::IconQuestion)
                       != id::Yes)
                return false;
            SetDataFileName(chosen);
            if (m_params)
                m_params->AddHistory(chosen);
        }
        if (DataFileName().isEmpty())
            return false;
        try {
            if (!saveToFile(docs, withNull, sysValues, extSymbols))
                return false;
        } catch (const std::exception& e) {
            // The file on disk is as it was; say why.
            fail(QString::fromUtf8(e.what()), mb::IconError);
            return false;
        }
    } else {
        saveToStrings(*destStrings, docs, withNull, sysValues, extSymbols);
    }
    if (!noClearModify) {
        Modified = false;
        for (TFormulData* d : docs)
            d->SetChanged(false);
    }
    if (OnAfterSave)
        OnAfterSave();
    if (!FileNameToDeleteAfterSave.isEmpty() && QFileInfo::exists(FileNameToDeleteAfterSave))
        QFile::remove(FileNameToDeleteAfterSave);
    return true;
}

QString TFrame_FormulWindow::MakeFileName() const
{
    QStringList captions;
    for (const auto& d : m_docs)
        if (d->MainDatas().isEmpty())
            captions << d->GetCaption(true);
    QString name = captions.join(QStringLiteral("; "));
    if (OnMakeFileName)
        OnMakeFileName(name);
    for (QChar& c : name)
        if (c == u'/' || c == u'"' || c == u':')
            c = u' ';
    if (name.size() > 250)
        name = name.left(250) + QStringLiteral("...");
    return name;
}

int TFrame_FormulWindow::SaveQuery()
{
    if (NoSave)
        return id::No;
    int answer = id::No;
    // A typed value marks only its document: it counts as much as the set's own flag.
    const bool changed = Modified || std::any_of(m_docs.begin(), m_docs.end(), [](const auto& d) { return d->Changed(); });
    if (changed) {
        answer = AppMessageBox(QStringLiteral("Czy zapisać zmienione dane w formularzach?"),
                               QStringLiteral("UWAGA! Zamykanie dokumentów!"), mb::YesNoCancel | mb::IconQuestion);
        if (answer == id::Yes && !SaveData(nullptr, false, false, false, false))
            answer = id::Cancel;
    }
    if (answer == id::Cancel)
        return answer;
    Modified = false;
    return answer;
}

bool TFrame_FormulWindow::CloseQuery()
{
    if (ReadOnly)
        return true;
    const int answer = SaveQuery();
    return answer == id::Yes || answer == id::No;
}

QString ReplaceInvalidFileNameChars(const QString& text, QChar replacement)
{
    QString out = text;
    for (QChar& c : out)
        if (QStringView(u"'\":?*\\/").contains(c))
            c = replacement;
    return out;
}

} // namespace orv
