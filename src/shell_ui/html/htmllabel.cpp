/*
 * Shows HTML from a caption or from a named section of a bank, and moves between sections by
 * links. SetSectionName records the section being left, and UpdateCaption then fetches the new
 * text; the bank's change event runs UpdateCaption too. The label does not own its bank, so it
 * registers for changes and for the bank's end and must unregister before leaving it.
 * ShowHTMLBankWindow puts such a label into one shared floating window.
 */
#include "shell_ui/html/htmllabel.h"

#include "shell/html/htmlbank.h"
#include "shell_ui/html/htmlview.h"

#include <QPointer>
#include <QVBoxLayout>

namespace orv {

THtmlLabel::THtmlLabel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = CreateHtmlView(this);
    m_view->setDefaultFont(QStringLiteral("Arial"), 12);
    m_view->setSelectable(false);
    layout->addWidget(m_view->widget());
    m_view->setLinkHandler([this](const QString& url, const QString&) { return FollowLink(url); });
}

THtmlLabel::~THtmlLabel()
{
    // The bank's callbacks hold this label's pointer, so they have to be removed before it goes.
    leaveBank();
}

QString THtmlLabel::NotAvailableText()
{
    return QStringLiteral(
        "<p><H4>Text jest niedostępny ! <br><br>Skontaktuj się z obsługą techniczną programu.</H2></p>");
}

void THtmlLabel::SetCaption(const QString& html)
{
    m_caption = html;
    m_view->setHtml(html);
}

void THtmlLabel::UpdateCaption()
{
    // Without a bank or section the present caption stays.
    if (!m_bank || m_section.isEmpty())
        return;
    const QString text = m_bank->GetSection(m_section);
    SetCaption(text.isEmpty() ? NotAvailableText() : text);
}

void THtmlLabel::SetSectionName(const QString& name)
{
    if (name == m_section)
        return;
    // Must come before the new text is loaded, since it reads the scroll position of the section
    // still shown.
    AddToHistory(m_section);
    m_section = name;
    UpdateCaption();
}

void THtmlLabel::AddToHistory(const QString& sectionName)
{
    if (sectionName.isEmpty())
        return;
    // Drops entries already gone back over. With three entries and the index at 1 after one step
    // back, one entry is removed, the new one is added and the index becomes 2.
    while (int(m_history.size()) > m_historyIndex + 1)
        m_history.pop_back();
    m_history.push_back({sectionName, m_view->verticalPosition()});
    m_historyIndex = int(m_history.size()) - 1;
}

void THtmlLabel::GoBack()
{
    if (m_historyIndex < 0)
        return;
    const HistoryRec rec = m_history[size_t(m_historyIndex)];
    // Set directly, because SetSectionName would record this step as a new history entry.
    m_section = rec.section;
    SetCaption(m_bank ? m_bank->GetSection(m_section) : QString());
    // The position belongs to the restored text, so it is set after the caption.
    m_view->setVerticalPosition(rec.vertPos);
    --m_historyIndex;
}

bool THtmlLabel::FollowLink(const QString& url)
{
    // The whole link is lowered, so "#:Intro" asks for the section "intro".
    const QString link = url.toLower();
    if (link.startsWith(QLatin1String("#:"))) {
        SetSectionName(link.mid(2));
        return true;
    }
    if (link.startsWith(QLatin1String("help:"))) {
        ShowHTMLBankWindow(this, m_bank, link.mid(5));
        return true;
    }
    if (link == QLatin1String("back")) {
        GoBack();
        return true;
    }
    return false;
}

void THtmlLabel::leaveBank()
{
    if (!m_bank)
        return;
    m_bank->RemoveChangeEvent(m_changeToken);
    m_bank->RemoveFreeNotification(m_freeToken);
    m_bank = nullptr;
}

void THtmlLabel::SetHTMLBank(THTMLBank* bank)
{
    if (bank == m_bank)
        return;
    // Uses the old pointer and its tokens, so it must run before either is replaced.
    leaveBank();
    m_bank = bank;
    if (m_bank) {
        m_changeToken = m_bank->AddChangeEvent([this](THTMLBank*) { UpdateCaption(); });
        // A bank that is going away just clears the pointer; the text on show stays.
        m_freeToken = m_bank->AddFreeNotification([this] { m_bank = nullptr; });
    }
    UpdateCaption();
}

TForm_HTMLWindow::TForm_HTMLWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Pomoc ..."));
    resize(547, 413);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new THtmlLabel(this);
    m_view->Viewer()->setDefaultFont(QStringLiteral("Arial"), 0);
    layout->addWidget(m_view);
}

namespace {
QPointer<TForm_HTMLWindow>& helpWindow()
{
    static QPointer<TForm_HTMLWindow> window;
    return window;
}
} // namespace

TForm_HTMLWindow* Form_HTMLWindow()
{
    return helpWindow().data();
}

void ShowHTMLBankWindow(QObject*, THTMLBank* bank, const QString& sectionName)
{
    QPointer<TForm_HTMLWindow>& w = helpWindow();
    if (w) {
        w->raise();
    } else {
        w = new TForm_HTMLWindow();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Emptying the name first records the section being left, keeps SetHTMLBank from looking up
    // the old name in the new bank, and makes a repeated request for the same section load again.
    w->HTMLView()->SetSectionName(QString());
    w->HTMLView()->SetHTMLBank(bank);
    w->HTMLView()->SetSectionName(sectionName);
    w->show();
}

} // namespace orv
