#pragma once
// The program-wide report: HTML fragments, one a line, that long jobs add
// as they go. A window (any TRaportView) shows the lines as they come; in
// hide mode lines are only collected. Saving writes one HTML file.
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

// What the report needs of its window.
class TRaportView {
public:
    virtual ~TRaportView() = default;
    virtual void SetShown(bool shown) = 0;
    // The lines from `from` on are new.
    virtual void Append(const QStringList& lines, int from) = 0;
    virtual void Empty() = 0;
    // Show the text now, not after the short delay.
    virtual void Flush() = 0;
};

class TRaport {
public:
    int Add(const QString& line);
    void AddStrings(const QStringList& lines);
    void Clear();
    void Nowy() { m_newReport = true; }
    void Refresh();
    bool HideMode() const { return m_hideMode; }
    void SetHideMode(bool on);
    const QStringList& Lines() const { return m_lines; }
    const QString& Naglowek() const { return m_header; }
    // Made on the first update that is not in hide mode.
    std::function<TRaportView*()> MakeView;
    TRaportView* View() const { return m_view; }
    void ForgetView() { m_view = nullptr; }

private:
    void updateWindow();
    QStringList m_lines;
    int m_shown = 0;
    bool m_hideMode = false;
    bool m_newReport = false;
    QString m_header;
    TRaportView* m_view = nullptr;
};

TRaport& Raport();
void AddToRaport(const QString& line);
void NewRaport();
void ClearRaport();
void RefreshRaport();
void HideRaport();
void UnhideRaport();

// How a saved report was written.
enum class TReportEncoding { Cp1250, Utf8 };
struct TReportSaveResult {
    bool ok = false;
    TReportEncoding encoding = TReportEncoding::Cp1250;
    QString error; // Polish, when not ok
};
// The whole file: header line, the shown lines (each with "<br>"), the
// closing line, CR LF. Code page 1250 as the header says, or UTF-8 (and a
// header that says so) when a character has no place in it.
QByteArray ReportFileBytes(const QString& title, const QStringList& shownLines, TReportEncoding* used = nullptr);
// Writes through a temporary file renamed into place, so a failed write
// leaves an older file whole.
TReportSaveResult SaveReportFile(const QString& fileName, const QString& title, const QStringList& shownLines);

} // namespace orv
