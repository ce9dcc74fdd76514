#pragma once
// The report window "Raport": shows the program-wide report as it grows and
// saves, prints, copies or mails it.
#include "shell/report/raport.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QMenu;
class QPrinter;
class QPushButton;

namespace orv {

class HtmlView;

class Tform_Raport : public QWidget, public TRaportView {
public:
    explicit Tform_Raport(QWidget* owner = nullptr);
    ~Tform_Raport() override;

    void SetShown(bool shown) override;
    void Append(const QStringList& lines, int from) override;
    void Empty() override;
    void Flush() override;

    // The shown lines, each followed by "<br>".
    const QStringList& Memo() const { return m_memo; }
    HtmlView* Viewer() const { return m_viewer; }
    // The viewer's context menu: the buttons' commands and "Zamknij raport".
    QMenu* PopupMenu;
    int Reloads() const { return m_reloads; }

    // Asks for a file and saves; tells the user which code page was used.
    void SaveToFile();
    bool SaveTo(const QString& fileName);
    void PrintTo(QPrinter& printer);
    void PrintAsked();
    // The selection, else the whole text (nothing stays selected).
    QString TakeText() const;
    void CopyToClipboard();
    void SendReport();

    // Tests answer the questions here.
    std::function<QString()> AskFileName;
    std::function<void(const QString& caption, const QString& text)> Tell;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void reload();
    HtmlView* m_viewer;
    QStringList m_memo;
    QTimer m_timer;
    int m_reloads = 0;
};

// Makes the report's window on first need (call once at start-up).
void InstallRaportWindow();
// Shows the report window with every line gathered so far.
void ShowRaport();

} // namespace orv
