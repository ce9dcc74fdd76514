#pragma once
// The windowed program as a user starts it: the application object with
// its event handling, every part registered, every window installed behind
// its seam, the command line run and the first main window shown. main()
// and the whole-program test start it through StartWindowedProgram alone.
#include <QApplication>
#include <QString>

#include <exception>
#include <memory>

namespace orv {

class QtUiHosts;
class TForm_MainFormFormul;

// An exception that escapes an event handler ends no program: it is shown
// as a message, written to the report, and every window stays as it was.
class TProgramApplication : public QApplication {
public:
    TProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The message and the report line for what escaped a handler. Under strict
// checks a fault of the program aborts first (tests see it).
void ReportEscapedException(const std::exception_ptr& e);
// The message shown for it ("" for a silent abort).
QString EscapedExceptionText(const std::exception_ptr& e);

// The program's names: what every run, windowed or not, sets first.
void SetProgramNames(const QString& version);
// The parts every run registers, in this order: the program's folders and
// edition, the form modules, the exported field functions, the shell.
void RegisterProgramParts();

class TWindowedProgram {
public:
    TWindowedProgram(int& argc, char** argv, const QString& version);
    ~TWindowedProgram();
    TWindowedProgram(const TWindowedProgram&) = delete;
    TWindowedProgram& operator=(const TWindowedProgram&) = delete;

    int Exec();
    TForm_MainFormFormul& MainForm() const { return *m_mainForm; }

private:
    std::unique_ptr<TProgramApplication> m_app;
    std::unique_ptr<QtUiHosts> m_hosts;
    std::unique_ptr<TForm_MainFormFormul> m_mainForm;
};

// Starts the windowed program; the arguments after the program's name are
// its command line.
std::unique_ptr<TWindowedProgram> StartWindowedProgram(int& argc, char** argv, const QString& version);

} // namespace orv
