/*
 * Collects report lines in one shared object and passes them on to a view that is made only when
 * first needed. Adding, refreshing and leaving hide mode lead to updateWindow, which hands over
 * just the lines the view has not had yet. Saving is separate: it works on lines given by the
 * caller and picks the encoding from their characters.
 */
#include "shell/report/raport.h"

#include "foundation/text/textcodec.h"
#include "foundation/platform/safefile.h"

#include <QDateTime>

namespace orv {

int TRaport::Add(const QString& line)
{
    int index = -1;
    try {
        // Nowy only sets the flag, so the header carries the time of the first line added
        // afterwards, not of the request.
        if (m_newReport) {
            m_header = QStringLiteral("Raport: ") +
                       QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
            m_newReport = false;
        }
        m_lines << line;
        index = int(m_lines.size()) - 1;
        updateWindow();
    } catch (...) {
        // A report line never stops the job that writes it.
    }
    return index;
}

void TRaport::AddStrings(const QStringList& lines)
{
    m_lines << lines;
    updateWindow();
}

void TRaport::Clear()
{
    m_lines.clear();
    // Must go back to 0 with the lines; otherwise new lines would count as already shown until the
    // list outgrew its old size.
    m_shown = 0;
    if (m_view) {
        m_view->SetShown(false);
        m_view->Empty();
    }
}

void TRaport::updateWindow()
{
    // Hide mode prevents making a view, but one that exists still receives lines below while it
    // stays hidden.
    if (!m_hideMode && !m_view && MakeView)
        m_view = MakeView();
    if (!m_view)
        return;
    m_view->SetShown(!m_hideMode);
    if (m_shown < m_lines.size()) {
        // With 5 lines of which 3 were passed on, the view is told to start at index 3 and m_shown
        // becomes 5.
        m_view->Append(m_lines, m_shown);
        m_shown = int(m_lines.size());
    }
}

void TRaport::Refresh()
{
    updateWindow();
    if (m_view)
        m_view->Flush();
}

void TRaport::SetHideMode(bool on)
{
    // Set before updateWindow runs, because that reads it to decide on making and showing the
    // view.
    m_hideMode = on;
    if (on) {
        if (m_view)
            m_view->SetShown(false);
    } else if (m_view || !m_lines.isEmpty()) {
        updateWindow(); // lines gathered while hidden are shown now
    }
}

TRaport& Raport()
{
    // Made on the first call, so code that runs during static initialisation can use it too.
    static TRaport report;
    return report;
}

void AddToRaport(const QString& line) { Raport().Add(line); }
void NewRaport() { Raport().Nowy(); }
void ClearRaport() { Raport().Clear(); }
void RefreshRaport() { Raport().Refresh(); }
void HideRaport()
{
    if (Raport().View())
        Raport().View()->SetShown(false);
    Raport().SetHideMode(true);
}
void UnhideRaport() { Raport().SetHideMode(false); }

QByteArray ReportFileBytes(const QString& title, const QStringList& shownLines, TReportEncoding* used)
{
    const QString crlf = QStringLiteral("\r\n");
    auto text = [&](const char* charset) {
        QString t = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">"
                                   "<title>%2</title></head><body>")
                        .arg(QLatin1String(charset), title) +
                    crlf;
        for (const QString& l : shownLines)
            t += l + crlf;
        return t + QStringLiteral("</body></html>") + crlf;
    };
    const QString cp = text("windows-1250");
    // The test covers the whole text, title included. If it fails, the text is built anew so that
    // the charset named in the header matches the bytes.
    if (isCp1250Encodable(cp)) {
        if (used)
            *used = TReportEncoding::Cp1250;
        return toCp1250(cp);
    }
    if (used)
        *used = TReportEncoding::Utf8;
    return text("utf-8").toUtf8();
}

TReportSaveResult SaveReportFile(const QString& fileName, const QString& title, const QStringList& shownLines)
{
    TReportSaveResult r;
    const QByteArray bytes = ReportFileBytes(title, shownLines, &r.encoding);
    QString why;
    if (!SafeWriteFile(fileName, bytes, &why)) {
        r.error = QStringLiteral("Nie udało się zapisać raportu do pliku %1: %2").arg(fileName, why);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace orv
