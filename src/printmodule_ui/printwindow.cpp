// The print window TPrintForm, its place on screen, and the installation behind the module's seams.
#include "printmodule_ui/printwindow.h"

#include "foundation/text/encodings.h"
#include "foundation/text/textutils.h"
#include "printmodule/module/printmodule.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace orv::print {

// Builds the window around the frame state owned by the TPrintWindow, which must outlive it. The
// default size is set before the stored placement is applied, so it remains when the host has
// none.
TPrintForm::TPrintForm(TPrintWindow& window, QWidget* parent) : QDialog(parent), FWindow(window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FFrame = new TPrinterFrame(window.Frame(), this);
    layout->addWidget(FFrame);
    FFrame->OnClose = [this] { accept(); };
    SetPrintTitle(window.GetPrintTitle());
    resize(900, 640);
    TPrinterFrameState& state = window.Frame();
    if (state.OnDataTransfer) {
        QByteArray stored;
        state.OnDataTransfer(QStringLiteral("PrintWindow"), stored, dtt_WindowParam, dta_Load);
        ApplyPlacementText(Utf8HexToText(QString::fromLatin1(stored)));
    }
    // "Akceptuj" also keeps where the window stands.
    state.OnApply = [this, &state] {
        // A window inside the host's keeps no placement of its own.
        if (!state.OnDataTransfer || FWindow.GetShowMode() >= 2)
            return;
        // The placement travels as the hex form of its UTF-8 text, the reverse of what the
        // constructor decodes.
        QByteArray text = TextToUtf8Hex(PlacementText()).toLatin1();
        state.OnDataTransfer(QStringLiteral("PrintWindow"), text, dtt_WindowParam, dta_Save);
    };
}

// The frame is a child widget, so it still exists in this body. Both handlers capture this window
// and would point at a destroyed object if left in the state.
TPrintForm::~TPrintForm()
{
    // The frame's state outlives the window.
    FFrame->State().OnApply = nullptr;
    FFrame->State().OnAskPDFFileName = nullptr;
    if (IFeedBack* host = FWindow.SetForms().Main().Events())
        host->PrintWindowClosed(FWindow);
}

// Without a host nothing can object, so the window may close.
bool TPrintForm::hostLetsClose()
{
    IFeedBack* host = FWindow.SetForms().Main().Events();
    return !host || host->PrintWindowCloseQuery(FWindow);
}

// Accepting and rejecting both end here, so a host that refuses keeps the dialog open whichever
// way it was dismissed.
void TPrintForm::done(int result)
{
    if (hostLetsClose())
        QDialog::done(result);
}

void TPrintForm::closeEvent(QCloseEvent* e)
{
    if (hostLetsClose())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

// Needs FFrame, so the constructor calls it only after creating the frame.
void TPrintForm::SetPrintTitle(const QString& title)
{
    FFrame->State().PrintTitle = title;
    setWindowTitle(QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: ") + title);
}

// A normal window gives for example "left=100,top=80,width=900,height=640,state=0"; state 1 is
// minimized and 2 maximized.
QString TPrintForm::PlacementText() const
{
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    const QRect g = geometry();
    return QStringLiteral("left=%1,top=%2,width=%3,height=%4,state=%5")
        .arg(g.left())
        .arg(g.top())
        .arg(g.width())
        .arg(g.height())
        .arg(state);
}

// Reads what PlacementText writes, in any order and letter case of the keys. Missing or
// non-numeric values count as 0, and without a positive width the whole text is ignored.
void TPrintForm::ApplyPlacementText(const QString& text)
{
    QHash<QString, int> v;
    for (const QString& item : SplitCommaText(text))
        v.insert(item.section(u'=', 0, 0).toLower(), item.section(u'=', 1).toInt());
    if (v.value(QStringLiteral("width")) <= 0)
        return;
    const int state = v.value(QStringLiteral("state"));
    move(v.value(QStringLiteral("left")), v.value(QStringLiteral("top")));
    // At least 400 by 300 is kept, so a stored 200 by 500 opens as 400 by 500. A window stored
    // minimized gets only its position back and opens in the default size.
    if (state == 0)
        resize(std::max(v.value(QStringLiteral("width")), 400), std::max(v.value(QStringLiteral("height")), 300));
    else if (state == 2)
        setWindowState(Qt::WindowMaximized);
}

// Fills the static hooks through which the print module, which knows no widgets here, opens its
// dialogs; it must run before the first of them is needed.
void InstallPrintWindow()
{
    TPrintWindow::ShowWindow = [](TPrintWindow& window, bool modal) {
        auto* form = new TPrintForm(window, static_cast<QWidget*>(window.ParentWindow));
        // The form deletes itself on closing, so it must not be touched after exec returns; the
        // result is read from the window's state instead.
        form->setAttribute(Qt::WA_DeleteOnClose);
        window.Frame().OnAskPDFFileName = [form](const QString& proposal) {
            QString name = QFileDialog::getSaveFileName(form, QStringLiteral("Ustal nazwę tworzonego pliku PDF"),
                                                        proposal, QStringLiteral("Plik PDF (*.pdf);;Wszystkie pliki (*)"));
            // "faktura" becomes "faktura.PDF", while "faktura.v2" already has a suffix and stays.
            // A cancelled dialog gives an empty name, which is passed on as it is.
            if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
                name += QStringLiteral(".PDF");
            return name;
        };
        auto* parent = static_cast<QWidget*>(window.ParentWindow);
        const int mode = window.GetShowMode();
        // Modes 2 and 3 need a parent and ignore the modal flag; without a parent they fall
        // through to an ordinary window.
        if (parent && mode == 2) {
            // Inside the host's window, without a frame of its own, at its corner.
            form->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
            form->move(0, 0);
            form->show();
        } else if (parent && mode == 3) {
            // A child window among the host's own windows.
            form->setWindowFlags(Qt::SubWindow);
            form->show();
        } else if (modal) {
            form->exec();
        } else {
            form->show();
        }
        // After a plain show this is read while the window is still open, so only the modal path
        // returns the user's final answer.
        return window.Frame().IsCancel;
    };
    TWEKT3LIBPrinter::SetupDialog = [](QPrinter& printer, void* owner) {
        // The owner comes as a void pointer, so it must have been made from a QWidget pointer for
        // this cast to hold.
        QPrintDialog dialog(&printer, static_cast<QWidget*>(owner));
        return dialog.exec() == QDialog::Accepted;
    };
    TWEKT3LIBPDFPrinter::SetupDialog = [](TWEKT3LIBPDFPrinter& printer, void* owner) {
        TPDFPrinterSetupForm form(static_cast<QWidget*>(owner));
        // The form works on loaded values and stores them only when accepted, so cancelling leaves
        // the printer's settings as they were.
        form.Load(printer);
        if (form.exec() != QDialog::Accepted)
            return false;
        form.Store(printer);
        return true;
    };
}

} // namespace orv::print
