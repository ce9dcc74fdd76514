/*
 * Turns the command line into work on a list of document windows that this code owns, and answers
 * with an exit status. InitFormuls makes the first window, openArguments fills windows from named
 * files, and runBatch then reads the input text, calculates if asked and writes the output text.
 * The hide flag has to be set before the arguments are opened, since it decides whether loaded
 * documents get views. A data file that fails to open is only remembered in a flag, and runBatch
 * decides later whether that counts. The text reader and writer show their own error messages, so
 * their callers only pass the failure on.
 */
#include "docwindow/mainformformul.h"
#include "docwindow/documenttext.h"
#include "docwindow/textexchange.h"

#include "foundation/text/cmdline.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/safefile.h"
#include "foundation/text/textcodec.h"
#include "foundation/platform/userprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace orv {

namespace {

// runBatch finds damaged documents by comparing their error texts with this one for equality. The
// wording must therefore stay identical to the text recorded in the documents, or the damage
// report finds nothing.
const QString kDamagedDocument =
    QStringLiteral("W odczytanych danych dokumentu stwierdzono uszkodzenia lub celowe zmiany!");

// A batch text holds a few sets of returns; far larger is not one.
constexpr qint64 kMaxBatchText = 256 * 1024 * 1024;

// The value is set only on a match and keeps its own letter case: "-d=Jan.AFDoc" tested against
// "-D=" gives "Jan.AFDoc".
bool startsWithSwitch(const QString& arg, const QString& prefix, QString& value)
{
    if (!arg.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    value = arg.mid(prefix.size());
    return true;
}

} // namespace

TForm_MainFormFormul::TForm_MainFormFormul(TApliParams* params) : ProgramDir(GetAppDir()), m_params(params) {}

TForm_MainFormFormul::~TForm_MainFormFormul() = default;

TFrame_FormulWindow* TForm_MainFormFormul::CreateFormWindow()
{
    // The window joins the list before the hook runs, so the hook can already find it through
    // Window and WindowCount. The returned pointer stays valid while the list grows, because the
    // list moves only the owning pointers, not the windows.
    m_windows.push_back(std::make_unique<TFrame_FormulWindow>(m_params));
    TFrame_FormulWindow* w = m_windows.back().get();
    if (OnCreateWindow)
        OnCreateWindow(w);
    return w;
}

bool TForm_MainFormFormul::CloseFormWindow(TFrame_FormulWindow* window)
{
    const auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const auto& w) { return w.get() == window; });
    // The pointer is looked up before it is used, so null or a window that is not in the list
    // answers false without any save question.
    if (it == m_windows.end() || !window->CloseQuery())
        return false;
    // This destroys the window, so the caller's pointer is dead after a true answer. Later windows
    // move down one place, which also changes the number WindowCaption gives them.
    m_windows.erase(it);
    return true;
}

// For example, the second of two windows, with the file "dane/jan.AFDoc", the default extension
// and the product "P", gives "dane/jan - P (2)". The folder stays in the caption. With neither a
// file name nor a caption, the text starts with the product name and has no dash.
QString TForm_MainFormFormul::WindowCaption(const TFrame_FormulWindow* window, const QString& productName) const
{
    QString c = window->DataFileName();
    if (c.isEmpty()) {
        const TFormulData& t = window->FormulData1();
        c = t.UserCaption.isEmpty() ? t.Caption : t.UserCaption;
    }
    const QString ext = FormulWindowSettings().DataFileExt;
    if (!ext.isEmpty() && c.endsWith(ext, Qt::CaseInsensitive))
        c.chop(ext.size());
    if (!c.isEmpty())
        c += QStringLiteral(" - ");
    c += productName;
    if (m_windows.size() >= 2) {
        for (size_t i = 0; i < m_windows.size(); ++i)
            if (m_windows[i].get() == window)
                c += QStringLiteral(" (%1)").arg(i + 1);
    }
    if (window->ReadOnly)
        c += QStringLiteral(" (Tylko do przeglądania)");
    return c;
}

// "out.txt" is placed in ProgramDir, while "./out.txt" contains a slash and stays relative to the
// current folder. An empty value is returned empty, so it does not turn into the folder itself.
QString TForm_MainFormFormul::batchFile(const QString& value) const
{
    if (value.isEmpty() || value.contains(u'/'))
        return value;
    return QDir(ProgramDir).filePath(value);
}

namespace {

// Offset of the first byte that does not belong to well-formed UTF-8 (the
// size when all does): overlong forms, surrogates and cut sequences count.
qsizetype invalidUtf8At(QByteArrayView b)
{
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        const auto c = uchar(b[i]);
        // The lead byte gives the sequence length. Zero marks bytes that cannot start a character:
        // continuation bytes 80 to BF, C0 and C1 (always overlong), and F5 upwards.
        const int len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The length is checked against the remaining bytes first, so the loop below cannot read
        // past the end when the last character is cut.
        if (len == 0 || len > n - i)
            return i;
        for (int k = 1; k < len; ++k)
            if ((uchar(b[i + k]) & 0xC0) != 0x80)
                return i;
        const auto d = len > 1 ? uchar(b[i + 1]) : uchar(0x80);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
            return i;
        i += len;
    }
    return n;
}

} // namespace

bool TForm_MainFormFormul::readBatchText(const QString& fileName, QStringList& lines)
{
    const auto refuse = [](const QString& text) {
        AppMessageBox(text, QStringLiteral("Uwaga !"), mb::IconError);
        return false;
    };
    const QString unreadable = QStringLiteral("Nie można odczytać pliku: %1 .").arg(fileName);
    // A pipe or a device would be waited on, or read without end.
    const QFileInfo info(fileName);
    // A missing file passes this test and is reported by the failed open below.
    if (info.exists() && !info.isFile())
        return refuse(QStringLiteral("Plik %1 nie jest zwykłym plikiem i nie może być odczytany jako dane.")
                          .arg(fileName));
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return refuse(unreadable);
    // Read with a bound: the size the file reports is not trusted.
    QByteArray bytes;
    if (!ReadBounded(f, kMaxBatchText, bytes))
        return refuse(QStringLiteral("Plik %1 jest zbyt duży na dane zeznań (więcej niż %2 MB).")
                          .arg(fileName)
                          .arg(kMaxBatchText / (1024 * 1024)));
    // Bytes may have arrived before a read error, so the error state is checked before they are
    // taken as the whole text.
    if (f.error() != QFileDevice::NoError)
        return refuse(unreadable);
    int bom = 0;
    if (detectBom(bytes, &bom) == TextEncoding::Utf8) {
        // A text that says it is UTF-8 but is not would lose letters to "?".
        const QByteArrayView body = QByteArrayView(bytes).sliced(bom);
        const qsizetype bad = invalidUtf8At(body);
        if (bad < body.size())
            return refuse(QStringLiteral("Plik %1 zaczyna się znacznikiem UTF-8, ale w wierszu %2 zawiera bajty, które nie "
                                         "są tekstem UTF-8. Dane nie zostały wczytane.")
                              .arg(fileName)
                              .arg(body.first(bad).count('\n') + 1));
        lines = ClipboardLines(QString::fromUtf8(body));
        return true;
    }
    // Lines end in CR LF, LF or a lone CR, as on the clipboard.
    lines = ClipboardLines(decodeText(bytes, TextEncoding::Cp1250));
    return true;
}

bool TForm_MainFormFormul::writeBatchText(const QString& fileName, const QStringList& lines)
{
    QByteArray bytes;
    // Every line gets CR LF, the last one included, so "a" and "b" become six bytes.
    for (const QString& l : lines)
        bytes += toCp1250(l) + "\r\n";
    // The earlier output stays as it was unless the new one is whole on disk.
    const bool ok = SafeWriteFile(fileName, bytes);
    if (!ok)
        AppMessageBox(QStringLiteral("Wystąpił błąd w zapisie pliku: %1 .").arg(fileName), QStringLiteral("Uwaga !"),
                      mb::IconError);
    return ok;
}

void TForm_MainFormFormul::openArguments(const QStringList& args, TFrame_FormulWindow* first)
{
    bool opened = false, projectLoaded = false;
    for (const QString& arg : args) {
        QString value;
        if (!arg.startsWith(u'-')) {
            // Batch words such as HIDE or DTX=in.txt carry no dash and also arrive here. They are
            // passed over because no file has that name.
            if (!QFileInfo(arg).isFile())
                continue;
            if (!opened) {
                // Either a false answer or a remaining error text counts as a failed open. The
                // loop goes on regardless, and the file still joins the pending opens.
                if (!first->LoadData(arg, false, nullptr, true, !m_hide, false, false) || !first->LastError().isEmpty())
                    m_openFailed = true;
                m_pending.push_back({arg, false});
                opened = true;
                continue;
            }
            // A second plain file name is taken as a form definition for the first window, and the
            // arguments after it are not looked at.
            first->LoadProject(arg, nullptr, false, false, !m_hide);
            break;
        }
        if (startsWithSwitch(arg, QStringLiteral("-D="), value)) {
            if (QFileInfo(value).isFile()) {
                if (opened || projectLoaded)
                    m_pending.push_back({value, true});
                opened = true;
            }
        } else if (startsWithSwitch(arg, QStringLiteral("-FN="), value)) {
            // The "=" belongs to the prefix, so "-FN=x" cannot be mistaken for "-F=x". This switch
            // makes a new window for each definition, while "-F=" loads into the first.
            if (QFileInfo(value).isFile()) {
                CreateFormWindow()->LoadProject(value, nullptr, false, false, !m_hide);
                projectLoaded = true;
            }
        } else if (startsWithSwitch(arg, QStringLiteral("-F="), value)) {
            if (QFileInfo(value).isFile()) {
                first->LoadProject(value, nullptr, false, false, !m_hide);
                projectLoaded = true;
            }
        }
    }
}

int TForm_MainFormFormul::InitFormuls(const QStringList& args)
{
    TFrame_FormulWindow* first = CreateFormWindow();
    m_hide = HasCmdLineParam(args, QStringLiteral("HIDE"));
    try {
        openArguments(args, first);
        FormulWindowSettings().DefaultDataFileName = GetCmdLineParamValue(args, QStringLiteral("DN"));
        return runBatch(args, first);
    } catch (const std::exception& e) {
        // A failure inside the set ends the batch with its message.
        AppMessageBox(QString::fromUtf8(e.what()), QStringLiteral("Uwaga !"), mb::IconError);
        return 1;
    }
}

int TForm_MainFormFormul::runBatch(const QStringList& args, TFrame_FormulWindow* first)
{
    // A data file that did not open fails a batch run, not a window's.
    const bool batch = m_hide || HasCmdLineParam(args, QStringLiteral("DTXOUT"));
    // The status starts at 1 after a failed open in a batch, and nothing below resets it. A good
    // DTX text therefore cannot hide that failure, and no output is written.
    int status = m_openFailed && batch ? 1 : 0;
    // A data file opened for the batch: its damaged documents are named.
    if (batch) {
        QStringList damaged;
        for (int i = 0; i < first->DocumentCount(); ++i) {
            const TFormulData* d = first->Document(i);
            for (int e = 0; e < d->Err.Count(); ++e)
                if (d->Err.ErrorText(e) == kDamagedDocument)
                    damaged << QStringLiteral("Dokument nr %1 (%2): %3").arg(i + 1).arg(d->AliasSymbol(), kDamagedDocument);
        }
        // Damage is only a warning here: it leaves the status alone, so the run goes on.
        if (!damaged.isEmpty())
            AppMessageBox(damaged.join(u'\n'), QStringLiteral("Uwaga !"), mb::IconWarning);
    }
    // Presence and value are asked separately, so that "DTX=" without a name is an error while a
    // missing DTX simply skips the reading.
    const bool hasIn = HasCmdLineParam(args, QStringLiteral("DTX"));
    const bool hasOut = HasCmdLineParam(args, QStringLiteral("DTXOUT"));
    const QString inValue = GetCmdLineParamValue(args, QStringLiteral("DTX"));
    const QString outValue = GetCmdLineParamValue(args, QStringLiteral("DTXOUT"));
    if (hasIn && inValue.isEmpty()) {
        AppMessageBox(QStringLiteral("Nie podano nazwy pliku z danymi (DTX=plik)."), QStringLiteral("Uwaga !"),
                      mb::IconError);
        status = 1;
    } else if (hasIn) {
        QStringList lines;
        if (!readBatchText(batchFile(inValue), lines)) {
            status = 1;
        } else {
            const bool calculate = HasCmdLineParam(args, QStringLiteral("CALC"));
            // A refused document fails the run even when LoadData itself answers true, so an
            // incomplete set does not replace the earlier output.
            if (!first->LoadData(QString(), false, &lines, false, !m_hide, calculate, true) || first->LoadRefused())
                status = 1;
            QStringList report = first->LoadNotes();
            // An empty set would replace the earlier output with nothing.
            if (status == 0 && first->DocumentCount() == 0) {
                report << QStringLiteral("Plik %1 nie zawiera żadnego dokumentu.").arg(batchFile(inValue));
                status = 1;
            }
            if (status != 0 && hasOut && !outValue.isEmpty())
                report << QStringLiteral("Nic nie zapisano do pliku %1: jego wcześniejsza zawartość pozostaje bez zmian.")
                              .arg(batchFile(outValue));
            // Notes are shown after a successful load too, then with the warning icon instead of
            // the error icon.
            if (!report.isEmpty())
                AppMessageBox(report.join(u'\n'), QStringLiteral("Uwaga !"),
                              status ? mb::IconError : mb::IconWarning);
        }
    }
    if (hasOut && outValue.isEmpty()) {
        AppMessageBox(QStringLiteral("Wystąpił błąd w zapisie pliku: nie podano nazwy pliku (DTXOUT=plik) ."),
                      QStringLiteral("Uwaga !"), mb::IconError);
        return 1;
    }
    // A run whose input failed writes nothing: the output of an earlier
    // run stays as it was instead of becoming an empty set.
    if (status == 0 && hasOut) {
        QStringList lines;
        // The file is touched only after SaveData has filled the lines, so a failed save leaves
        // the earlier output in place.
        if (!first->SaveData(&lines, true, false, false, true) || !writeBatchText(batchFile(outValue), lines))
            status = 1;
    }
    return status;
}

} // namespace orv
