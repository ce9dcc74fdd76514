/*
 * Runs the top-level document window around one TFormulWindowFrame and spreads the interface font
 * over the program's other windows. Each document window enters a shared list on construction and
 * leaves it on destruction, and both steps rebuild the captions of the listed windows, since the
 * number and the total may have changed. The first show queues the start-up work to the frame,
 * closing goes through the set's save question, and application messages pass to WindowCtrlKey,
 * which turns Ctrl keys into the frame's actions. The font manager hooks form creation for windows
 * made later, while Update reaches those already open.
 */
#include "docwindow_ui/window/formwindow.h"

#include "docwindow/window/windowrules.h"
#include "foundation/platform/freelist.h"
#include "foundation/platform/userprompts.h"
#include "foundation/platform/versioninfo.h"
#include "foundation/settings/apliparams.h"
#include "pageview/formulerrpanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// A function-local static is built on the first call, so the list exists whenever a constructor
// needs it. It owns nothing: the window's constructor and destructor keep it in step.
std::vector<TForm_FormWindow*>& formWindows()
{
    static std::vector<TForm_FormWindow*> list;
    return list;
}

QString productName()
{
    const QString fromRecord = TVersionInfo(QCoreApplication::applicationFilePath()).ProductName();
    return fromRecord.isEmpty() ? QCoreApplication::applicationName() : fromRecord;
}

} // namespace

const std::vector<TForm_FormWindow*>& TForm_FormWindow::FormWindowList() { return formWindows(); }

TForm_FormWindow::TForm_FormWindow(TApliParams* params, QWidget* owner) : TORVForm(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form_FormWindow"));
    // An accepted close deletes the window, so it has to be created with new, and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Okno formularza"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new TFormulWindowFrame(params, this);
    layout->addWidget(m_frame);
    m_frame->OnChangeFormuls = [this] { UpdateCaption(); };
    // A host that saves the set itself is only told.
    m_frame->OnSaveCommand = [this](bool saveAs) {
        // The result tells the frame's Save whether the command is settled: false lets the frame
        // write the file itself, true ends the save there.
        if (!NoSaveQuery)
            return false;
        if (OnSaveData)
            OnSaveData(saveAs);
        return true;
    };
    formWindows().push_back(this);
    AddAppMessageHandler(this);
    resize(1000, 760);
    // Comes last because UpdateCaption reads the frame, and covers all windows because the total
    // shown in their captions has grown.
    UpdateAllCaptions();
}

TForm_FormWindow::~TForm_FormWindow()
{
    // Set before anything is torn down, so a callback from the dying frame finds UpdateCaption
    // closed.
    m_destroying = true;
    RemoveAppMessageHandler(this);
    auto& list = formWindows();
    // Leaving the list before the closing UpdateAllCaptions keeps that loop off this window; the
    // remaining ones keep their order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The frame goes with the window; the others' numbers change.
    delete m_frame;
    m_frame = nullptr;
    UpdateAllCaptions();
}

void TForm_FormWindow::SetReadOnly(bool on)
{
    FReadOnly = on;
    m_frame->SetReadOnly(on);
    UpdateCaption();
}

void TForm_FormWindow::UpdateCaption()
{
    if (m_destroying || !m_frame)
        return;
    TFrame_FormulWindow& set = m_frame->Set();
    const TFormulData& t = set.FormulData1();
    const auto& frames = TFormulWindowFrame::FormulWindowList();
    // The number is the frame's place in the frame list, counted from one: the second of three
    // frames is found at offset 1 and shown as 2 of 3.
    const int number = int(std::find(frames.begin(), frames.end(), m_frame) - frames.begin()) + 1;
    QString caption = WindowCaption(set.DataFileName(), t.UserCaption.isEmpty() ? t.Caption : t.UserCaption,
                                    FormulWindowSettings().DataFileExt, productName(), number, int(frames.size()),
                                    FReadOnly);
    setWindowTitle(caption);
    // The host gets the caption by reference and may rewrite it, so the title is set again with
    // whatever it left there.
    if (OnGetCaption) {
        OnGetCaption(caption);
        setWindowTitle(caption);
    }
    m_frame->UpdateIconFormCaption();
}

void TForm_FormWindow::UpdateAllCaptions()
{
    for (TForm_FormWindow* w : formWindows())
        w->UpdateCaption();
}

void TForm_FormWindow::showEvent(QShowEvent* e)
{
    TORVForm::showEvent(e);
    // Showing a hidden window again must not repeat the start-up work, which ends by clearing the
    // modified state.
    if (NextShow)
        return;
    NextShow = true;
    // Action 2 is queued, so this runs after the show event has finished. SetModified(false)
    // follows the recalculation and tests, so changes they make don't count as the user's edits.
    m_frame->PostFrameAction(2, [this] {
        m_frame->TabControlChange();
        m_frame->Set().DoChangeFormuls();
        m_frame->Set().TestSet();
        m_frame->ErrPanel()->UpdateErrors();
        m_frame->SetModified(false);
        UpdateAllCaptions();
    });
}

void TForm_FormWindow::closeEvent(QCloseEvent* e)
{
    // With NoSaveQuery the short circuit skips CloseQuery altogether. Otherwise a refusal there
    // ignores the event and the window stays open.
    if (!NoSaveQuery && !m_frame->Set().CloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
}

void TForm_FormWindow::changeEvent(QEvent* e)
{
    TORVForm::changeEvent(e);
    // Qt sends this event on losing activation as well as on gaining it; only the gain is passed
    // on.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        m_frame->Activated();
}

bool WindowCtrlKey(QWidget* window, TFormulWindowFrame& frame, QObject* receiver, QEvent* event, bool printAndSave)
{
    if (event->type() != QEvent::KeyPress || QApplication::activeWindow() != window)
        return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    // One key press can be offered to several receivers, such as the focused control and then its
    // parents. Taking it only at the focus widget keeps the action from firing twice.
    if (!w || w->window() != window || receiver != QApplication::focusWidget())
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // An exact match: Ctrl+Shift+S, for one, is left to the controls.
    if (k->modifiers() != Qt::ControlModifier)
        return false;
    static const std::pair<int, const char*> keys[] = {{Qt::Key_A, "menu_OpenAdder"}, {Qt::Key_N, "menu_Notes"},
                                                       {Qt::Key_O, "menu_CalcDoc"},   {Qt::Key_P, "menu_Print"},
                                                       {Qt::Key_S, "menu_Save"}};
    // Print and Save must stay last in the table. Without printAndSave the search ends after three
    // entries, so Ctrl+P gives false and travels on to the focused control.
    const auto end = printAndSave ? std::end(keys) : std::begin(keys) + 3;
    const auto it = std::find_if(std::begin(keys), end, [k](const auto& e) { return e.first == k->key(); });
    if (it == end)
        return false;
    if (QAction* a = frame.Action(QString::fromLatin1(it->second)); a && a->isEnabled())
        a->trigger();
    return true;
}

bool TForm_FormWindow::appMessage(QObject* receiver, QEvent* event)
{
    // The window's own keys, before any control sees them.
    return WindowCtrlKey(this, *m_frame, receiver, event, true);
}

// --- interface font ---

TFormFontManager::TFormFontManager()
{
    TORVApplication& app = ORVApplication();
    ocf = app.OnFormCreate;
    // The earlier hook runs first, so the font given here is applied over whatever it did to the
    // form.
    app.OnFormCreate = [this](QWidget* form) {
        if (ocf)
            ocf(form);
        IsUpdate = true;
        AssignToForm(form);
    };
}

TFormFontManager::~TFormFontManager()
{
    // The hook captures this, so it must be replaced by the earlier one before the manager is
    // gone.
    if (TORVApplication* app = TORVApplication::Existing())
        app->OnFormCreate = ocf;
}

// Null params keep the current font and only apply it again. An empty name or a size of 0 leaves
// that part alone, but the style is overwritten each time: 5 sets bold and underline and clears
// italic and strike-out.
void TFormFontManager::Update(const TApliParams* params)
{
    if (params) {
        const QString name = params->GetParam(QStringLiteral("FontName2")).toString();
        const int size = params->GetParam(QStringLiteral("FontSize2")).toInt();
        const int style = params->GetParam(QStringLiteral("FontStyle2")).toInt();
        if (!name.isEmpty())
            m_font.setFamily(name);
        if (size > 0)
            m_font.setPointSize(size);
        // Bold 1, italic 2, underline 4, strike-out 8.
        m_font.setBold(style & 1);
        m_font.setItalic(style & 2);
        m_font.setUnderline(style & 4);
        m_font.setStrikeOut(style & 8);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        AssignToForm(w);
}

void TFormFontManager::AssignToForm(QWidget* form)
{
    // Document windows are left out; their frames take a font of their own from "FontName" in
    // TFormulWindowFrame::UpdateFont.
    if (!form || dynamic_cast<TForm_FormWindow*>(form))
        return;
    if (std::find(excludeList.begin(), excludeList.end(), form) != excludeList.end())
        return;
    // Compares the object's exact run-time class, so a class derived from an excluded one still
    // gets the font.
    if (std::find(excludeClassList.begin(), excludeClassList.end(), std::type_index(typeid(*form))) !=
        excludeClassList.end())
        return;
    form->setFont(m_font);
}

void TFormFontManager::AddExclude(QWidget* form)
{
    if (form && std::find(excludeList.begin(), excludeList.end(), form) == excludeList.end())
        excludeList.push_back(form);
}

void TFormFontManager::AddExcludeClass(const std::type_info& formClass)
{
    const std::type_index t(formClass);
    if (std::find(excludeClassList.begin(), excludeClassList.end(), t) == excludeClassList.end())
        excludeClassList.push_back(t);
}

// The free list takes over the unique_ptr, so callers must not delete the manager.
TFormFontManager& FormFontManager()
{
    // Made on the user-interface thread only.
    static TFormFontManager* manager = AddToFreeList(std::make_unique<TFormFontManager>());
    return *manager;
}

} // namespace orv
