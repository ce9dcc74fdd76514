#pragma once
// TForm_MainFormFormul: the program's hidden main form without its widget.
// It makes the first document window and runs the command line: files to
// open, form definitions to load, and the batch mode
//   DTX=in.txt CALC DTXOUT=out.txt HIDE
// (load the text data, calculate, write the set as text, end), which needs
// no display at all.
#include "docwindow/formulwindow.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace orv {

class TApliParams;

class TForm_MainFormFormul {
public:
    explicit TForm_MainFormFormul(TApliParams* params = nullptr);
    ~TForm_MainFormFormul();

    // Runs the arguments (without the program name); answers the exit
    // status: 0, or 1 when a batch file could not be read or written.
    int InitFormuls(const QStringList& args);

    TFrame_FormulWindow* CreateFormWindow();
    TFrame_FormulWindow* FirstWindow() const { return m_windows.empty() ? nullptr : m_windows.front().get(); }
    int WindowCount() const { return int(m_windows.size()); }
    TFrame_FormulWindow* Window(int i) const { return m_windows[size_t(i)].get(); }

    // Closes the window when its set may be closed (the save question);
    // false when it stays. The program ends when the last one is closed.
    bool CloseFormWindow(TFrame_FormulWindow* window);
    bool AllWindowsClosed() const { return m_windows.empty(); }
    // The caption of a window: its file without the data extension (else
    // the set's caption), the product name, its number when several
    // windows are open, and the view-only mark.
    QString WindowCaption(const TFrame_FormulWindow* window, const QString& productName) const;

    // HIDE: no user interface, the program ends after the batch.
    bool Hide() const { return m_hide; }
    // Opens the windows' user interface asks for later (the posted open of
    // a remembered file): the file and whether it goes to a new window.
    struct PendingOpen {
        QString fileName;
        bool newWindow = false;
    };
    const std::vector<PendingOpen>& PendingOpens() const { return m_pending; }

    // Folder of batch files named without one; the program's folder.
    QString ProgramDir;
    // Made for every new document window (the user interface hooks in here).
    std::function<void(TFrame_FormulWindow*)> OnCreateWindow;

private:
    void openArguments(const QStringList& args, TFrame_FormulWindow* first);
    int runBatch(const QStringList& args, TFrame_FormulWindow* first);
    bool readBatchText(const QString& fileName, QStringList& lines);
    bool writeBatchText(const QString& fileName, const QStringList& lines);
    QString batchFile(const QString& value) const;

    TApliParams* m_params;
    std::vector<std::unique_ptr<TFrame_FormulWindow>> m_windows;
    std::vector<PendingOpen> m_pending;
    bool m_hide = false;
    // The data file named on the command line could not be opened.
    bool m_openFailed = false;
};

} // namespace orv
