/*
 * Keeps the program-wide report in a window with an HTML viewer, from which the user can save,
 * copy, print or mail it. Lines come in through Append and gather in m_memo; reload then hands the
 * joined list to the viewer, either shortly after the last batch or at once through Flush. Saving
 * works from m_memo, while copying and mailing take their text from the viewer.
 * InstallRaportWindow has to run before a report needs its window, because it supplies the
 * factory.
 */
#include "shell_ui/report/raportwindow.h"

#include "foundation/platform/shellopen.h"
#include "foundation/platform/userprompts.h"
#include "foundation/settings/apliparams.h"
#include "shell/about/aboutrules.h"
#include "shell_ui/html/htmlview.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QMenu>
#include <QVBoxLayout>

namespace orv {

namespace {
QString appTitle()
{
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QApplication::applicationName() : t;
}
} // namespace

Tform_Raport::Tform_Raport(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Raport"));
    setMinimumWidth(440);
    auto* layout = new QVBoxLayout(this);
    m_viewer = CreateHtmlView(this);
    m_viewer->setDefaultFont(QStringLiteral("Arial"), 10);
    layout->addWidget(m_viewer->widget(), 1);
    auto* panel = new QHBoxLayout;
    auto button = [this, panel](const QString& text, const QString& hint, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        panel->addWidget(b);
    };
    button(QStringLiteral("&Zapisz"), QStringLiteral("Zapisuje do pliku cały tekst raportu"), [this] { SaveToFile(); });
    button(QStringLiteral("&Kopiuj"), QStringLiteral("Kopiuje do schowka cały tekst lub wybraną jego część."),
           [this] { CopyToClipboard(); });
    button(QStringLiteral("&Drukuj raport"), QStringLiteral("Drukuje cały tekst raportu."), [this] { PrintAsked(); });
    button(QStringLiteral("Wyślij raport"),
           QStringLiteral("Wysyła e-mailem do pomocy technicznej cały raport lub zaznaczoną część."),
           [this] { SendReport(); });
    panel->addStretch(1);
    layout->addLayout(panel);
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("Zapisz do pliku"), this, [this] { SaveToFile(); });
    PopupMenu->addAction(QStringLiteral("Zapisz do schowka"), this, [this] { CopyToClipboard(); });
    PopupMenu->addAction(QStringLiteral("Drukuj"), this, [this] { PrintAsked(); });
    PopupMenu->addAction(QStringLiteral("Wyslij raport pocztą"), this, [this] { SendReport(); });
    PopupMenu->addSeparator();
    PopupMenu->addAction(QStringLiteral("Zamknij raport"), this, [this] { close(); });
    // With this policy the viewer emits a signal instead of opening a menu of its own. The
    // position arrives in the viewer's coordinates, so it is mapped to the screen before the
    // popup.
    m_viewer->widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_viewer->widget(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(m_viewer->widget()->mapToGlobal(pos)); });
    // Starting a running timer restarts its 10 ms, so batches arriving at 0, 4 and 8 ms cause one
    // reload at about 18 ms.
    m_timer.setSingleShot(true);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] { reload(); });
    // An empty name stands for a cancelled dialog, and SaveToFile relies on that.
    AskFileName = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz raport do pliku"), QString(),
                                            QStringLiteral("Pliki html (*.html);;Wszystkie pliki (*)"));
    };
    Tell = [this](const QString& caption, const QString& text) { QMessageBox::information(this, caption, text); };
    resize(424, 308);
}

// The report holds a pointer to its view, which must not outlive the window. The comparison leaves
// another registered view alone.
Tform_Raport::~Tform_Raport()
{
    if (Raport().View() == this)
        Raport().ForgetView();
}

// Shows the window without activating it, so a report that appears during work does not take the
// keyboard focus. A window already visible is left as it is.
void Tform_Raport::SetShown(bool shown)
{
    if (shown && !isVisible()) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
    } else if (!shown) {
        hide();
    }
}

void Tform_Raport::Append(const QStringList& lines, int from)
{
    for (int i = from; i < lines.size(); ++i)
        m_memo << lines[i] + QStringLiteral("<br>");
    m_timer.start(); // a burst of lines reloads once
}

// A timer still running afterwards reloads from the emptied list, so the old lines do not come
// back.
void Tform_Raport::Empty()
{
    m_memo.clear();
    m_viewer->setHtml(QString());
}

// For long work that does not return to the event loop: the pending reload is done now and the
// window painted. processEvents also delivers other waiting events, so a caller must be ready for
// handlers to run inside this call.
void Tform_Raport::Flush()
{
    m_timer.stop();
    reload();
    repaint();
    QApplication::processEvents();
}

void Tform_Raport::reload()
{
    ++m_reloads;
    m_viewer->setHtml(m_memo.join(QStringLiteral("\r\n")));
    // 1 << 30 is 1073741824, far past the end of a report, so that the newest lines are in view.
    m_viewer->setVerticalPosition(1 << 30);
}

// Writes m_memo rather than the viewer's content, so lines still waiting for the timer are saved
// too. A false result means the user has already been told the error.
bool Tform_Raport::SaveTo(const QString& fileName)
{
    const TReportSaveResult r = SaveReportFile(fileName, appTitle(), m_memo);
    if (!r.ok) {
        Tell(QStringLiteral("Błąd"), r.error);
        return false;
    }
    Tell(QStringLiteral("Informacja"),
         r.encoding == TReportEncoding::Cp1250
             ? QStringLiteral("Raport zapisano w kodowaniu Windows-1250.")
             : QStringLiteral("Raport zawiera znaki spoza kodowania Windows-1250, więc zapisano go w kodowaniu UTF-8."));
    return true;
}

void Tform_Raport::SaveToFile()
{
    hide();
    const QString name = AskFileName();
    if (!name.isEmpty())
        SaveTo(name);
    show(); // also after a cancel or a failed write
}

void Tform_Raport::PrintTo(QPrinter& printer)
{
    m_viewer->print(&printer);
}

void Tform_Raport::PrintAsked()
{
    QPrinter printer;
    // The dialog puts the user's settings into this same printer object, which PrintTo then uses.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

QString Tform_Raport::TakeText() const
{
    const QString selected = m_viewer->selectedText();
    return selected.isEmpty() ? m_viewer->plainText() : selected;
}

void Tform_Raport::CopyToClipboard()
{
    QApplication::clipboard()->setText(TakeText());
}

// Yes addresses the mail to the support address from the settings, No opens it with an empty
// address, and Cancel or an unexpected answer sends nothing. The text is taken before the
// question, so it matches the selection at the moment of the command.
void Tform_Raport::SendReport()
{
    const QString text = TakeText();
    const int answer = AppMessageBox(QStringLiteral("Czy wysłać raport do Pomocy technicznej ORV?"),
                                     QStringLiteral("Wysyłanie raportu."),
                                     mb::YesNoCancel | mb::IconQuestion | mb::DefButton2);
    if (answer == id::Cancel || (answer != id::Yes && answer != id::No))
        return;
    const QString address = answer == id::Yes ? LoadAboutContacts(ApliParams()).supportMail : QString();
    SendMapiMail(address, QString(), QStringLiteral("Raport z programu: ") + appTitle(), text, QString(), true);
}

void Tform_Raport::closeEvent(QCloseEvent* e)
{
    Raport().Clear(); // closing empties the report; the window stays for the next one
    // Ignoring the event stops Qt from finishing the close itself, hence the explicit hide.
    e->ignore();
    hide();
}

void InstallRaportWindow()
{
    Raport().MakeView = [] { return new Tform_Raport; };
}

void ShowRaport()
{
    UnhideRaport();
    // The cast gives null both when there is no view and when the view is of another class; then
    // there is nothing to raise.
    if (auto* w = dynamic_cast<Tform_Raport*>(Raport().View())) {
        w->show();
        w->raise();
    }
}

} // namespace orv
