/*
 * Moves whole INI files between disk and memory, putting up with another program that holds the
 * file for a while. Reading retries a failed open and then asks the user whether to go on; writing
 * retries and then saves a copy under a temporary name. Both sleep on the calling thread between
 * attempts, and the limits come from two shared values that setIniTiming changes.
 */
#include "foundation/settings/iniio.h"

#include "foundation/errors/errors.h"
#include "foundation/platform/safefile.h"
#include "foundation/platform/folders.h"
#include "foundation/platform/userprompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <atomic>
#include <unistd.h>

namespace orv {

namespace {

// Loaded afresh on each pass of the loops, so a new limit also applies to a wait already under
// way.
std::atomic<int> g_lockWaitMs{30000};
std::atomic<int> g_writeRetryMs{10000};
constexpr int kRetryPauseMs = 100;

QString programFileName()
{
    const QString name = QFileInfo(ProgramFilePath()).fileName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    return SafeWriteFile(path, bytes);
}

// Returns the name of the saved copy, or an empty string when any step failed. The caller does the
// reporting.
QString writeFallback(const QByteArray& bytes)
{
    const QString folder = CreatePrivateTempFolder(QStringLiteral("orvpi-ini-"));
    if (folder.isEmpty())
        return QString();
    QTemporaryFile file(folder + QStringLiteral("friXXXXXX"));
    // The copy has to outlive this object, since the user is told to fetch it later. That is why a
    // failed write below removes it explicitly.
    file.setAutoRemove(false);
    if (!file.open())  // QTemporaryFile creates with mode 0600
        return QString();
    // The order counts: flush hands Qt's buffer to the system, and only then can fsync force it to
    // disk.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.remove();
        return QString();
    }
    return file.fileName();
}

} // namespace

IniTiming iniTiming()
{
    return {g_lockWaitMs.load(), g_writeRetryMs.load()};
}

void setIniTiming(IniTiming timing)
{
    g_lockWaitMs.store(timing.lockWaitMs);
    g_writeRetryMs.store(timing.writeRetryMs);
}

IniReadResult readIniFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    // Tells a file that was never there (Missing) from one that disappeared between attempts
    // (Vanished).
    bool seen = false;
    QElapsedTimer sinceFailure;
    for (;;) {
        // Built anew on each pass, because QFileInfo caches what it found and the file may change
        // or go during the wait.
        const QFileInfo info(path);
        if (!info.exists())
            return seen ? IniReadResult::Vanished : IniReadResult::Missing;
        seen = true;
        if (info.isDir())
            throw Exception(QStringLiteral("Nie można odczytać pliku: ") + path
                            + QStringLiteral(" - pod tą nazwą jest folder."));
        if (info.size() > kMaxIniFileSize)
            throw Exception(QStringLiteral("Plik ") + path + QStringLiteral(" jest zbyt duży, by był plikiem ustawień."));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Read by pieces: asking for the whole limit at once would
            // reserve that much memory for a file of a few kilobytes.
            bytes.reserve(int(qMin<qint64>(info.size(), kMaxIniFileSize) + 1));
            while (bytes.size() <= kMaxIniFileSize) {
                // Asks for up to one byte beyond the limit, so a file that grew after the size
                // check is refused below instead of being cut short.
                const QByteArray piece = file.read(qMin<qint64>(1 << 16, kMaxIniFileSize + 1 - bytes.size()));
                if (piece.isEmpty())
                    break;
                bytes += piece;
            }
            if (bytes.size() > kMaxIniFileSize)
                throw Exception(QStringLiteral("Plik ") + path + QStringLiteral(" jest zbyt duży, by był plikiem ustawień."));
            return IniReadResult::Read;
        }
        if (!sinceFailure.isValid())
            sinceFailure.start();
        // Time runs from the first failed open; 30000 ms with pauses of 100 ms allows at most
        // about 300 tries. The timer is not restarted after OK, so a file still locked brings the
        // question back at once.
        if (sinceFailure.elapsed() < g_lockWaitMs.load()) {
            QThread::msleep(kRetryPauseMs);
            continue;
        }
        const int answer = AppMessageBox(QStringLiteral("Zbiór ") + path + QStringLiteral(" jest chwilowo zablokowany.")
                                             + QLatin1Char('\n') + QStringLiteral("Należy czekać ..."),
                                         captionForFlags(mb::IconQuestion), mb::OkCancel | mb::IconQuestion);
        if (answer != id::Ok)
            throw EAbort();
    }
}

bool writeIniFile(const QString& path, const QByteArray& bytes)
{
    QElapsedTimer sinceFailure;
    for (;;) {
        if (writeAtomically(path, bytes))
            return true;
        if (!sinceFailure.isValid())
            sinceFailure.start();
        // Checked after an attempt, so even a limit of 0 gives one try before the fallback.
        if (sinceFailure.elapsed() >= g_writeRetryMs.load())
            break;
        QThread::msleep(kRetryPauseMs);
    }

    const QString temp = writeFallback(bytes);
    if (temp.isEmpty()) {
        const QString text = QStringLiteral("Program nie może zapisać pliku: ") + path
                             + QStringLiteral(" ! Nie udał się też zapis w katalogu tymczasowym.");
        userPrompts().messageBox({text, programFileName(), mb::IconError, false});
        // The exception tells tListaIni::Zapisz that the text exists nowhere on disk, so it marks
        // the store as changed again.
        throw Exception(text);
    }
    userPrompts().messageBox({QStringLiteral("Program nie może zapisać pliku: ") + path + QStringLiteral(" ! ")
                                  + QLatin1Char('\n')
                                  + QStringLiteral("Plik zostanie zapisany po inną nazwą w katalogu tymczasowym. "),
                              programFileName(), mb::IconError, false});
    userPrompts().messageBox({QStringLiteral("Nowa nazwa pliku: ") + temp + QStringLiteral(" .") + QLatin1Char('\n')
                                  + QStringLiteral("Właściwa nazwa pliku: ") + path + QStringLiteral(" .")
                                  + QLatin1Char('\n')
                                  + QStringLiteral("Po usunięciu przyczyny blokady pliku należy zapamiętany plik "
                                                   "skopiować pod właściwą nazwą."),
                              QStringLiteral("Proszę zanotować: "), mb::IconError, false});
    // The text is on disk, though under another name, so the store counts it as saved.
    return false;
}

} // namespace orv
